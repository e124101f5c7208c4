// The device poll's bookkeeping before and while answers arrive: fresh
// results for the devices polled, the numbers and names of devices made for
// an answer, and which answered panel types a configured panel accepts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/NXTag.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/panels/ControlPanel.h"

namespace {

// The relation has a direction: configured 0x01 accepts an answer of 0x00, but configured 0x00
// does not accept 0x01. A type need not accept itself either: 0x0C accepts 0x0A and refuses 0x0C.
TEST(DevicePollNumbers, CompatiblePanelTypes) {
  struct Case {
    int configured;
    int answered;
    BOOL compatible;
  } cases[] = {
      {0x01, 0x00, TRUE},  {0x01, 0x4C, TRUE},  {0x4C, 0x43, TRUE},  {0x00, 0x01, FALSE},
      {0x03, 0x03, TRUE},  {0x03, 0x44, TRUE},  {0x19, 0x44, TRUE},  {0x35, 0x35, TRUE},  {0x44, 0x44, TRUE},
      {0x03, 0x07, FALSE}, {0x25, 0x43, FALSE},
      {0x06, 0x04, TRUE},  {0x06, 0x05, TRUE},  {0x04, 0x06, FALSE},
      {0x0C, 0x0A, TRUE},  {0x0C, 0x0C, FALSE}, {0x0E, 0x0D, TRUE},  {0x0E, 0x0E, FALSE},
      {0x11, 0x0F, TRUE},  {0x11, 0x11, FALSE},
      {0x1F, 0x2E, TRUE},  {0x2D, 0x21, TRUE},  {0x20, 0x22, FALSE},
      {0x24, 0x22, TRUE},  {0x24, 0x24, FALSE},
      {0x26, 0x26, TRUE},  {0x2B, 0x2B, TRUE},  {0x30, 0x30, TRUE},  {0x49, 0x49, TRUE},  {0x48, 0x49, FALSE},
      {0x38, 0x38, TRUE},  {0x38, 0x44, FALSE}, {0x46, 0x46, TRUE},  {0x47, 0x47, TRUE},  {0x47, 0x44, FALSE},
      {0x4D, 0x4E, TRUE},  {0x4E, 0x4D, TRUE},  {0x50, 0x4F, TRUE},  {0x51, 0x44, TRUE},  {0x51, 0x51, TRUE},
      {0x51, 0x50, FALSE},
      // Types without a row accept nothing, not even themselves.
      {0x1A, 0x1A, FALSE}, {0x33, 0x33, FALSE}, {0x4A, 0x4A, FALSE}, {0x4B, 0x4B, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "0x" << c.configured << " answered as 0x" << c.answered);
    EXPECT_EQ(CNX_DevicePoll::IsCompatiblePanelType(c.configured, c.answered), c.compatible);
  }
}

// The number is written through the type and read back through the device's kind, so both mappings
// have to agree for every type listed.
TEST(DevicePollNumbers, AnsweringDevicesTakeTheirNumberByType) {
  RegisterDeviceListClasses();
  struct Case {
    int type;
    int number;
    // The number is padded to three places after a space, so 7 gives "Panel   7", 12 gives "Panel
    // 12" and 200 gives "Panel 200".
    const char* name;  // the panel name, or nullptr for devices without one
  } cases[] = {
      {0x00, 12, "Panel  12"}, {0x21, 7, "Panel   7"},  {0x4E, 200, "Panel 200"},
      {0x1A, 4, "Unknown   4"},
      {0x26, 0x1A, nullptr},   {0x41, 3, nullptr},       {0x4B, 9, nullptr},
      // The other frame models are paired with the database's by this
      // number too.
      {0x27, 2, nullptr},      {0x28, 8, nullptr},       {0x29, 10, nullptr},
      {0x2A, 9, nullptr},      {0x40, 11, nullptr},      {0x45, 12, nullptr},
      {0x2F, 5, nullptr},      {0x3C, 6, nullptr},       {0x30, 8, nullptr},
      {0x4A, 11, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "type 0x" << c.type);
    // The device does not enter a list here, so the test owns it.
    std::unique_ptr<CNX_DownloadableDevice> pDevice(CNX_DownloadableDevice::CreateDevice(c.type));
    ASSERT_NE(pDevice, nullptr);
    CNX_DevicePoll::AssignNumber(pDevice.get(), c.number, c.type);
    const int nKind = CNX_DownloadableDevice::GetKindOfType(c.type);
    EXPECT_EQ(CNX_DeviceList::GetKindNumber(pDevice.get(), nKind), c.number);
    if (c.name != nullptr) {
      auto* pPanel = dynamic_cast<CControlPanel*>(pDevice.get());
      ASSERT_NE(pPanel, nullptr);
      EXPECT_STREQ(pPanel->GetPanelName(), c.name);
    }
  }
  // A type the poll does not number keeps what it has; a null device is
  // left alone.
  std::unique_ptr<CNX_DownloadableDevice> pPanel(CNX_DownloadableDevice::CreateDevice(0x00));
  CNX_DevicePoll::AssignNumber(pPanel.get(), 3, 0x00);
  // The type argument decides, not the device: the same panel took number 3 under type 0x00 and
  // ignores 99 under type 0x33.
  CNX_DevicePoll::AssignNumber(pPanel.get(), 99, 0x33);
  EXPECT_EQ(CNX_DeviceList::GetKindNumber(pPanel.get(), CNX_DeviceList::kPanels), 3);
  CNX_DevicePoll::AssignNumber(nullptr, 1, 0x00);
}

// All results start at status 4. A fresh result has status 0, so the status alone tells which
// devices were renewed. The two devices of type 0x33 are there for the value InitResults returns.
class DevicePollResults : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDeviceListClasses();
    m_nFrame = Add(0x26);
    m_nPanel = Add(0x00);
    m_nMaster1 = Add(0x33);
    m_nMaster2 = Add(0x33);
    for (int nID : {m_nFrame, m_nPanel, m_nMaster1, m_nMaster2}) Results()->GetResult(nID)->SetStatus(4);
  }
  // Returns the list's device ID, which the results and selections are keyed by. The number passed
  // on is a different value, taken from the list count so that each device is offered its own,
  // starting at 10.
  int Add(int nType) {
    CNX_DownloadableDevice* pDevice = CNX_DownloadableDevice::CreateDevice(nType);
    CNX_DevicePoll::AssignNumber(pDevice, 10 + m_list.GetCount(), nType);
    return m_list.AddDevice(pDevice);
  }
  CNX_DevicePollResultsList* Results() { return m_list.GetPollResults(); }
  int Status(int nID) { return Results()->GetResultStatus(nID); }

  CNX_DeviceList m_list;
  CNX_DevicePoll m_poll{&m_list};
  int m_nFrame = -1, m_nPanel = -1, m_nMaster1 = -1, m_nMaster2 = -1;
};

TEST_F(DevicePollResults, EveryDeviceStartsAFullPollWithAFreshResult) {
  Results()->SetResult(900, CNX_DevicePollResult::CreateForDeviceType(0x00));  // a result without a device
  // The return value follows the devices of type 0x33 that were renewed: two here, one in the
  // selection below, none when nothing is selected. A null selection means a full poll, which also
  // drops the result that has no device.
  EXPECT_EQ(m_poll.InitResults(nullptr), 2);
  for (int nID : {m_nFrame, m_nPanel, m_nMaster1, m_nMaster2}) {
    SCOPED_TRACE(nID);
    ASSERT_NE(Results()->GetResult(nID), nullptr);
    EXPECT_EQ(Status(nID), 0);
    EXPECT_EQ(Results()->GetResult(nID)->GetDeviceID(), nID);
  }
  EXPECT_EQ(Results()->GetResult(m_nFrame)->GetKind(), 0);
  EXPECT_EQ(Results()->GetResult(m_nPanel)->GetKind(), 1);
  EXPECT_EQ(Results()->GetResult(900), nullptr);
}

// The bits of the selection are device IDs. Devices outside it keep their old result and status 4.
TEST_F(DevicePollResults, ASelectionRenewsOnlyItsDevices) {
  CNXTag selection;
  selection.Create(1024);
  selection.SetBit(m_nFrame);
  selection.SetBit(m_nMaster2);
  // The tag has 1024 bits, so 500 is a valid bit. It names no device, and no result may be created
  // for it.
  selection.SetBit(500);  // no device
  EXPECT_EQ(m_poll.InitResults(&selection), 1);
  EXPECT_EQ(Status(m_nFrame), 0);
  EXPECT_EQ(Status(m_nMaster2), 0);
  EXPECT_EQ(Status(m_nPanel), 4);
  EXPECT_EQ(Status(m_nMaster1), 4);
  EXPECT_EQ(Results()->GetResult(500), nullptr);

  // A selection starting at 1000 or more names no device.
  CNXTag beyond;
  // The tag is made larger so that bit 1000 fits into it.
  beyond.Create(2048);
  beyond.SetBit(1000);
  // The frame was renewed above, so it is marked again; otherwise its status 0 could not show that
  // this call left it alone.
  Results()->GetResult(m_nFrame)->SetStatus(4);
  EXPECT_EQ(m_poll.InitResults(&beyond), 0);
  EXPECT_EQ(Status(m_nFrame), 4);
}

}  // namespace
