// What the stored model moves to the router service's device table itself:
// a device's entry (added, updated when listed, read, removed), a frame's
// versions of the same, the matrix (nothing sent) and the matrix manager
// (its save removes, then adds); and the device property arrays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/comm/bridge/DefinedData.h"
#include "editor/model/devices/DevicePropertyArrays.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_GenericRouter.h"
#include "engine/service/ServiceActivation.h"
#include "platform/testing/TestEnv.h"
#include "tools/routersvc/testing/DeviceConfiguration.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using routersvc::test::IntColumn;
using routersvc::test::IntsOf;
using routersvc::test::LoggedCall;
using routersvc::test::LogValue;
using routersvc::test::TextColumn;
using routersvc::test::TextsOf;

// An editor context whose defined-data lookups are a loaded CDefinedData,
// as the document's are.
class DefinedDataContext : public CNX_EditorContextFixture {
 public:
  // The context keeps a reference, not a copy, so the CDefinedData passed in must outlive it. The
  // tests pass the fixture's m_data, which outlasts a context local to the test body.
  explicit DefinedDataContext(const CDefinedData& data) : m_data(data) {}
  // A failed lookup returns FALSE and leaves nId as the caller set it, so the result has to be
  // checked before the ID is used.
  BOOL FindDefinedDataId(int nList, LPCTSTR lpszName, int& nId) const override {
    DataEntry entry;
    if (!m_data.FindByName(nList, lpszName, entry)) return FALSE;
    nId = entry.m_nId;
    return TRUE;
  }

 private:
  const CDefinedData& m_data;
};

// GoogleTest builds a new fixture object for each test, and SetUp starts a service for it, so
// entries and logged calls do not carry over between tests.
class DeviceServiceTest : public ::testing::Test {
 protected:
  // A failed ASSERT here is fatal, and GoogleTest then skips the test body, so the tests may use
  // m_device and m_data without checking them again.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(routersvc::test::StartDeviceConfiguration(m_service, testenv::MakeTempDir("devsvc"), m_device, error))
        << error;
    CComPtr<IDefinedData> lists;
    ASSERT_EQ(CreateServiceObject("Ormisto.DefinedData", &lists), S_OK);
    ASSERT_TRUE(m_data.Load(lists.get()));
  }

  // The entries' names and device IDs.
  std::vector<std::string> EntryNames() {
    // The listing fills twelve parallel columns. The third, c[2], holds the names and is the one
    // returned.
    VARIANT c[12];
    m_device->ListDeviceEntries(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]);
    return TextsOf(c[2]);
  }
  std::vector<std::string> Operations() {
    std::vector<std::string> out;
    for (const LoggedCall& call : m_service.Calls()) out.push_back(call.operation);
    return out;
  }

  routersvc::test::CRouterServiceProcess m_service;
  CComPtr<IDevice> m_device;
  CDefinedData m_data;
};

// Follows one entry through its whole life. The steps depend on each other: the update needs the
// entry from the add, and the read and the removal use the ID that the add returned.
TEST_F(DeviceServiceTest, ADevicesEntryIsAddedThenUpdatedWhileListedAndRemoved) {
  DefinedDataContext context(m_data);
  CNX_EditorContextScope scope(context);
  CNX_DownloadableDevice device;
  device.SetDeviceID(12);
  device.SetDeviceType(0x1A);
  device.SetFirmwareVersion(0x0203);

  // A positive answer is the new entry's ID. The ASSERT stops the test on 0 or less, since the
  // read and the removal below would have no entry to name.
  const int entry = device.AddToService(7, m_device.get());
  ASSERT_GT(entry, 0);
  EXPECT_THAT(EntryNames(), ElementsAre("Device 12"));
  const std::vector<LoggedCall> adds = m_service.Calls("AddDeviceEntries");
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].position, 48);
  // The log's arguments start at column 2, so the index is the column less two: a[3] is column 5
  // and a[10] is column 12.
  const std::vector<LogValue>& a = adds[0].args;  // columns 2-12
  ASSERT_EQ(a.size(), 11u);
  EXPECT_THAT(a[0].ints, ElementsAre(12));
  EXPECT_THAT(a[1].texts, ElementsAre("Device 12"));
  EXPECT_THAT(a[2].texts, ElementsAre(""));
  EXPECT_EQ(a[3].type, LogValue::kNull) << "column 5 is sent empty";
  EXPECT_THAT(a[4].ints, ElementsAre(0x1A));
  EXPECT_THAT(a[6].ints, ElementsAre(0x0203));
  EXPECT_THAT(a[8].ints, ElementsAre(7));
  // The category travels as an ID from the loaded lists, so the expected number is looked up by
  // name instead of being written into the test.
  DataEntry unknown;
  ASSERT_TRUE(m_data.FindDeviceCategory("Unknown", unknown));
  EXPECT_THAT(a[10].ints, ElementsAre(unknown.m_nId)) << "an unknown device files under \"Unknown\"";

  // The new version gives the save something to change. Because the device is already listed, the
  // save has to choose the update, and the count of adds below must stay at one.
  device.SetFirmwareVersion(0x0301);
  EXPECT_TRUE(device.SaveToService(7, m_device.get()));
  const std::vector<LoggedCall> updates = m_service.Calls("UpdateDeviceEntries");
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].position, 49);
  EXPECT_EQ(updates[0].args[0].type, LogValue::kNull) << "the update sends no entry IDs";
  EXPECT_THAT(m_service.Calls("AddDeviceEntries"), ::testing::SizeIs(1)) << "no second entry";
  EXPECT_EQ(m_service.Calls("ListDeviceEntries").at(0).position, 46);

  // The read has to come before the removal, which takes the entry out of the table.
  EXPECT_TRUE(device.ReadFromService(7, m_device.get(), entry));
  EXPECT_EQ(m_service.Calls("ReadDeviceEntries").at(0).position, 54);
  EXPECT_TRUE(device.RemoveFromService(7, m_device.get(), entry));
  EXPECT_EQ(m_service.Calls("RemoveDeviceEntries").at(0).position, 52);
  EXPECT_THAT(EntryNames(), IsEmpty());
}

TEST_F(DeviceServiceTest, WithoutTheUnknownDeviceTypeTheAddSendsNothing) {
  // This context answers just the one lookup set here, list 13 with "Unknown". The device type's
  // own lookup finds nothing, which is the case under test.
  CNX_EditorContextFixture context;  // no defined data
  context.SetDefinedDataId(13, "Unknown", 7);
  CNX_EditorContextScope scope(context);
  CNX_DownloadableDevice device;
  device.SetDeviceID(12);
  // The setup may already have logged calls, so the test compares counts before and after instead
  // of expecting an empty log.
  const std::size_t before = m_service.Calls().size();
  // The failed add answers -1, which stays distinct from an entry ID and from the 0 that a frame's
  // add gives.
  EXPECT_EQ(device.AddToService(7, m_device.get()), -1);
  EXPECT_FALSE(device.UpdateInService(7, m_device.get(), 1));
  EXPECT_EQ(m_service.Calls().size(), before);
}

TEST_F(DeviceServiceTest, AFrameRunsTheDevicePartAndAnswersAsAFrame) {
  DefinedDataContext context(m_data);
  CNX_EditorContextScope scope(context);
  CNX_GenericRouter frame;
  frame.SetDeviceID(3);
  EXPECT_EQ(frame.AddToService(1, m_device.get()), 0) << "a frame's add answers 0, not the entry";
  EXPECT_THAT(EntryNames(), ElementsAre("Device 3"));
  // A frame is filed under "Router", where the plain device of the first test went under
  // "Unknown".
  DataEntry router;
  ASSERT_TRUE(m_data.FindDeviceCategory("Router", router));
  EXPECT_THAT(m_service.Calls("AddDeviceEntries").at(0).args[10].ints, ElementsAre(router.m_nId));
  // FALSE from a frame's update does not mean that nothing was sent. The count of one is checked
  // before the save below, which runs an update of its own.
  EXPECT_FALSE(frame.UpdateInService(1, m_device.get(), 0)) << "it sends the update all the same";
  EXPECT_THAT(m_service.Calls("UpdateDeviceEntries"), ::testing::SizeIs(1));
  EXPECT_TRUE(frame.SaveToService(1, m_device.get())) << "the save answers what the update did";
}

// The matrix's answers are a mix of FALSE, 0 and TRUE although none of the five calls reaches the
// service. A caller can't tell from them whether anything was stored.
TEST_F(DeviceServiceTest, TheMatrixSendsNothingAndTheManagersSaveRemovesThenAdds) {
  std::unique_ptr<CNX_Matrix> matrix(CNX_Matrix::CreateMatrix(4));
  const std::size_t before = m_service.Calls().size();
  EXPECT_FALSE(matrix->SaveToService(5, m_device.get()));
  EXPECT_FALSE(matrix->ReadFromService(5, m_device.get(), 1));
  EXPECT_EQ(matrix->AddToService(5, m_device.get()), 0);
  EXPECT_TRUE(matrix->UpdateInService(5, m_device.get(), 1));
  EXPECT_TRUE(matrix->RemoveFromService(5, m_device.get(), 1));
  EXPECT_EQ(m_service.Calls().size(), before);

  CNX_MatrixManager manager;
  // The raw pointer goes straight to the manager and the test does not delete it, unlike the first
  // matrix, which a unique_ptr holds.
  manager.AddMatrix(CNX_Matrix::CreateMatrix(4));
  EXPECT_TRUE(manager.SaveToService(5, m_device.get()));
  const std::vector<LoggedCall> calls = m_service.Calls();
  // The earlier count still serves as the baseline because the matrix calls above added nothing to
  // the log. The one extra call is the manager's removal of rows for device 5.
  ASSERT_EQ(calls.size(), before + 1) << "the add sends nothing";
  EXPECT_EQ(calls.back().operation, "RemoveRows");
  EXPECT_EQ(calls.back().position, 85);
  EXPECT_THAT(calls.back().args.at(0).ints, ElementsAre(5));
  // The read succeeds but leaves the manager empty: the matrix added above is gone afterwards, so
  // a read is not free of effects on the model.
  EXPECT_TRUE(manager.ReadFromService(5, m_device.get(), -1));
  EXPECT_EQ(manager.GetCount(), 0);
}

TEST_F(DeviceServiceTest, PropertyArraysTravelAsSentAndTheAnswerReplacesTheRequest) {
  DefinedDataContext context(m_data);
  CNX_EditorContextScope scope(context);
  CNX_DownloadableDevice device;
  device.SetDeviceID(12);
  const int row = device.AddToService(0, m_device.get());

  std::vector<CString> names, values;
  std::vector<int> a, b;
  EXPECT_EQ(PutDevicePropertyArrays(m_device.get(), row, names, a, b, values), S_OK);
  const LoggedCall put = m_service.Calls("WritePropertyArrays").at(0);
  EXPECT_EQ(put.position, 82);
  // Arguments 1 to 4 are the four arrays. An empty vector is sent as a null value, not as an array
  // of length zero.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(put.args.at(i).type, LogValue::kNull) << "empty vectors go empty";

  EXPECT_EQ(PutDevicePropertyArrays(m_device.get(), row, {"TimeZone", "Name"}, {0, 0}, {0, 0}, {"FFFFFF10", "Caf\xE9"}),
            S_OK);
  // The vectors start with lengths 1, 3, 0 and 2, none of them the stored length of 2 with the
  // stored contents. Leftover, appended or uncopied elements would therefore show up in the
  // checks.
  names = {"request"};
  a = {9, 9, 9};
  b = {};
  values = {"x", "y"};
  EXPECT_EQ(GetDevicePropertyArrays(m_device.get(), row, names, a, b, values), S_OK);
  EXPECT_EQ(m_service.Calls("ReadPropertyArrays").at(0).position, 70);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_STREQ(names[1], "Name");
  EXPECT_THAT(a, ElementsAre(0, 0));
  EXPECT_THAT(b, ElementsAre(0, 0));
  // The last character lies outside ASCII, so this also checks that the text conversion keeps such
  // a byte both ways.
  EXPECT_STREQ(values[1], "Caf\xE9");

  // A row without properties still answers S_OK. Callers have to look at the vectors, not the
  // result code, to learn that nothing was stored.
  EXPECT_EQ(GetDevicePropertyArrays(m_device.get(), 999999, names, a, b, values), S_OK);
  EXPECT_TRUE(names.empty() && a.empty() && b.empty() && values.empty()) << "an empty answer empties the vectors";
}

}  // namespace
