// The whole factory table and a device file holding one device of every
// type code it makes.
#include <gtest/gtest.h>

#include <set>

#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devicelist/testing/DeviceListFixtures.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/testing/TestEnv.h"

namespace {

class EveryDeviceTypeTest : public ::testing::Test {
 protected:
  void SetUp() override { CNX_DeviceList registerEverything; }
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
};

TEST_F(EveryDeviceTypeTest, TheFactoryMakesEveryCodeButTheTwoWithoutAClass) {
  for (int nCode = 0; nCode <= 0x60; ++nCode) {
    std::unique_ptr<CNX_DownloadableDevice> p(CNX_DownloadableDevice::CreateDevice(nCode));
    const bool bExpected = nCode <= CNX_DownloadableDevice::kLastTypeCode && nCode != 0x1B && nCode != 0x1E;
    EXPECT_EQ(bExpected, p != nullptr) << std::hex << nCode;
    if (p) {
      EXPECT_EQ(nCode, p->GetDeviceType()) << std::hex << nCode;
    }
  }
}

TEST_F(EveryDeviceTypeTest, AFileOfEveryDeviceTypeStoresTheSameBytesAgain) {
  CNX_DeviceList list;
  device_list_fixtures::AddEveryDeviceType(list);
  ASSERT_EQ(80, list.GetCount());
  std::set<int> codes;
  for (POSITION pos = list.GetHeadPosition(); pos;) codes.insert(list.GetNextDevice(pos)->GetDeviceType());
  EXPECT_EQ(80u, codes.size());

  const std::string dir = testenv::MakeTempDir("every");
  const std::string path = dir + "/system.dev";
  ASSERT_EQ(kStoredFileOk, WriteDeviceFile(path.c_str(), list));
  std::unique_ptr<CNX_DeviceList> pLoaded;
  CString error;
  ASSERT_EQ(kStoredFileOk, ReadDeviceFile(path.c_str(), pLoaded, &error)) << static_cast<LPCTSTR>(error);
  ASSERT_EQ(80, pLoaded->GetCount());

  const StoredBytes first = StoreToBytes([&](CArchive& ar) { list.Serialize(ar); });
  const StoredBytes again = StoreToBytes([&](CArchive& ar) { pLoaded->Serialize(ar); });
  ASSERT_EQ(first.size(), again.size());
  EXPECT_TRUE(first == again);
  // Device by device, in the same order, with the same numbers.
  POSITION a = list.GetHeadPosition();
  POSITION b = pLoaded->GetHeadPosition();
  while (a && b) {
    const CNX_DownloadableDevice* pA = list.GetNextDevice(a);
    const CNX_DownloadableDevice* pB = pLoaded->GetNextDevice(b);
    EXPECT_EQ(pA->GetDeviceType(), pB->GetDeviceType());
    EXPECT_EQ(pA->GetDeviceID(), pB->GetDeviceID());
    for (int nKind = 0; nKind <= 6; ++nKind)
      EXPECT_EQ(CNX_DeviceList::GetKindNumber(pA, nKind), CNX_DeviceList::GetKindNumber(pB, nKind))
          << pA->GetDeviceType() << " kind " << nKind;
  }
  // A load keeps the numbers as a copy does: of the master-control kinds
  // only the frames' IDs are reserved.
  const CNX_DeviceList copy(list);
  for (int n = 0; n < 512; ++n) {
    EXPECT_EQ(copy.IsFrameIDUsed(n), pLoaded->IsFrameIDUsed(n)) << n;
    EXPECT_EQ(list.IsPanelAddressUsed(n), pLoaded->IsPanelAddressUsed(n)) << n;
  }
}

}  // namespace
