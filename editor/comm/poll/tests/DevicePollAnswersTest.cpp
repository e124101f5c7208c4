// The device poll's answer handlers on a working list built here: type
// announcements that add or compare devices, "T" answers compared with the
// frames' own CRC and counted, and the frame definitions kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/pollresults/NX_RouterFramePollResult.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/xylcd/LCDKeySource.h"
#include "editor/model/xylcd/PanelLCDDisplayContainer.h"
#include "editor/model/xylcd/PanelLCDDisplayObject.h"
#include "editor/base/support/NX_EditorContextFixture.h"

namespace {

// The defaults describe a full answer in mode 1. The CRC 0x1234 and firmware 0x0321 are fixed here
// because the tests look for these values in the results and frames made from an announcement.
DeviceTypeAnnouncement Announce(int nAddress, int nType, int nMode = 1, int nVariant = 0, int nForm = 0) {
  DeviceTypeAnnouncement a;
  a.address = nAddress;
  a.typeCode = nType;
  a.mode = nMode;
  a.crc = 0x1234;
  a.firmware = 0x0321;
  a.variant = nVariant;
  a.form = nForm;
  return a;
}

// The payload is positional. Slots 1 and 2, holding 8 and 0x30, come back as firmware 0x0830 in
// the test that adds an unknown frame, and slot 4 carries the CRC that is compared with the
// frame's own.
FrameThreadReply FrameReply(int nFrame, int nCrc, int nFrameType = 2) {
  FrameThreadReply r;
  r.deviceId = nFrame;
  r.values[0] = nFrameType;
  r.values[1] = 8;
  r.values[2] = 0x30;
  r.values[3] = 1;
  r.values[4] = nCrc;
  return r;
}

// Handlers are called directly on a list held in memory, so no link is involved. The list is
// declared before the poll because the poll is built with its address, and it is therefore also
// destroyed after the poll.
class DevicePollAnswers : public ::testing::Test {
 protected:
  void SetUp() override { RegisterDeviceListClasses(); }
  // The number is assigned before the device enters the list, so the device can be found by it
  // from the start. The list holds the pointer from then on; the tests use it but do not delete
  // it.
  CNX_DownloadableDevice* Add(int nType, int nNumber) {
    CNX_DownloadableDevice* pDevice = CNX_DownloadableDevice::CreateDevice(nType);
    CNX_DevicePoll::AssignNumber(pDevice, nNumber, nType);
    m_list.AddDevice(pDevice);
    return pDevice;
  }
  // Results are keyed by the device ID the list assigned, not by the number the device answers
  // with. Looking the result up on each call avoids holding a pointer across a handler that may
  // change it.
  CNX_DevicePollResult* Result(const CNX_DownloadableDevice* pDevice) {
    return m_list.GetPollResults()->GetResult(pDevice->GetDeviceID());
  }
  // The device must be a router frame, as the cast result is used at once.
  WORD FrameCRC(CNX_DownloadableDevice* pDevice) { return dynamic_cast<CNX_RouterFrame*>(pDevice)->CalculateCRC(); }

  CNX_DeviceList m_list;
  CNX_DevicePoll m_poll{&m_list};
};

// The CRC matches both times, so the change from status 2 to status 5 comes from the second answer
// alone, not from a difference in configuration.
TEST_F(DevicePollAnswers, TwoFramesAnsweringWithOneNumber) {
  CNX_DownloadableDevice* pFrame = Add(0x26, 5);
  m_poll.OnFrameReply(FrameReply(5, FrameCRC(pFrame)));
  EXPECT_EQ(Result(pFrame)->GetStatus(), 2);
  EXPECT_EQ(Result(pFrame)->GetCount(), 1);
  EXPECT_EQ(Result(pFrame)->GetPollID(), 5);
  EXPECT_EQ(Result(pFrame)->GetMode(), 1);

  m_poll.OnFrameReply(FrameReply(5, FrameCRC(pFrame)));
  EXPECT_EQ(Result(pFrame)->GetStatus(), 5);
  EXPECT_EQ(Result(pFrame)->GetCount(), 2);
  // This counts answers, not distinct frames: frame 5 answered twice and the list still holds one
  // device.
  EXPECT_EQ(m_poll.GetFramesFound(), 2);
  EXPECT_EQ(m_list.GetCount(), 1) << "a known frame's answer adds nothing";
}

// Each row sets a stored status and count, sends one answer and reads both back. From status 0 the
// CRC decides between 2 and 6. Status 3 depends on the count: at 0 the answer gives 3 and 1, at 1
// it gives 5 and 2. Statuses 1, 8 and 9 keep both values.
TEST_F(DevicePollAnswers, FrameAnswersByTheStoredStatus) {
  struct Case {
    int status, count;
    bool sameCrc;
    int expectedStatus, expectedCount;
  } cases[] = {
      {0, 0, true, 2, 1},  {0, 0, false, 6, 1},
      {1, 0, true, 1, 0},                          // not found stays
      {3, 0, true, 3, 1},  {3, 1, true, 5, 2},     // a new frame answers once, then again
      {5, 3, true, 5, 4},
      {2, 1, true, 5, 2},  {4, 1, true, 5, 2},  {6, 1, true, 5, 2},  {7, 1, true, 5, 2},
      {8, 1, true, 8, 1},  {9, 1, true, 9, 1},     // settled by a later step
  };
  // Each row gets a frame number of its own, so an answer cannot land on the frame of an earlier
  // row and raise its count.
  int nFrameID = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " count " << c.count);
    CNX_DownloadableDevice* pFrame = Add(0x26, nFrameID);
    Result(pFrame)->SetStatus(c.status);
    Result(pFrame)->SetCount(c.count);
    // XOR with a nonzero mask changes the value for certain, whatever the frame's CRC is, so the
    // mismatch rows cannot match by chance.
    const int nCrc = c.sameCrc ? FrameCRC(pFrame) : (FrameCRC(pFrame) ^ 0x5A5A);
    m_poll.OnFrameReply(FrameReply(nFrameID, nCrc));
    EXPECT_EQ(Result(pFrame)->GetStatus(), c.expectedStatus);
    EXPECT_EQ(Result(pFrame)->GetCount(), c.expectedCount);
    ++nFrameID;
  }
}

// An answer from a number the list does not hold creates the device. There is no stored
// configuration to compare, so the result gets status 3 and keeps the answered CRC.
TEST_F(DevicePollAnswers, AnUnknownFrameNumberAddsAnAltrivonFrame) {
  m_poll.OnFrameReply(FrameReply(0x1A, 0x4321, 5));
  ASSERT_EQ(m_list.GetCount(), 1);
  auto* pFrame = dynamic_cast<CNX_RouterFrame*>(m_list.FindDeviceByNumber(CNX_DeviceList::kFrames, 0x1A));
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->GetDeviceType(), 0x26);
  EXPECT_EQ(pFrame->GetFirmwareVersion(), 0x0830);
  auto* pResult = dynamic_cast<CNX_RouterFramePollResult*>(Result(pFrame));
  ASSERT_NE(pResult, nullptr);
  EXPECT_EQ(pResult->GetStatus(), 3);
  EXPECT_EQ(pResult->GetCount(), 1);
  EXPECT_EQ(pResult->GetPollID(), 0x1A);
  EXPECT_EQ(pResult->GetCRC(), 0x4321);
  EXPECT_EQ(pResult->GetFirmware(), 0x0830);
  // The poll ID checked above is the number from the answer, 0x1A, while the device ID is the
  // list's own key. The result has to carry both.
  EXPECT_EQ(pResult->GetDeviceID(), pFrame->GetDeviceID());
}

// Follows the list count and the found count side by side, because they differ: a device can be
// counted as found without being added.
TEST_F(DevicePollAnswers, AnnouncementsOfNewDevices) {
  m_poll.OnTypeAnnouncement(Announce(4, 0x2B));  // a type the poll ignores
  EXPECT_EQ(m_list.GetCount(), 0);
  EXPECT_EQ(m_poll.GetDevicesFound(), 0);

  m_poll.OnTypeAnnouncement(Announce(4, 0x1A));
  ASSERT_EQ(m_list.GetCount(), 1);
  auto* pUnknown = dynamic_cast<CControlPanel*>(m_list.FindDeviceByNumber(CNX_DeviceList::kUnknownDevices, 4));
  ASSERT_NE(pUnknown, nullptr);
  EXPECT_STREQ(pUnknown->GetPanelName(), "Unknown   4");
  EXPECT_EQ(Result(pUnknown)->GetStatus(), 3);
  EXPECT_EQ(Result(pUnknown)->GetCount(), 1);

  // In mode 0 the panel is not added, but it still counts towards the devices found.
  m_poll.OnTypeAnnouncement(Announce(7, 0x43, 0));  // a control panel in mode 0
  EXPECT_EQ(m_list.GetCount(), 1);
  m_poll.OnTypeAnnouncement(Announce(8, 0x43, 1));
  ASSERT_EQ(m_list.GetCount(), 2);
  CControlPanel* pPanel = m_list.FindPanelByAddress(8);
  ASSERT_NE(pPanel, nullptr);
  EXPECT_EQ(Result(pPanel)->GetStatus(), 3);
  EXPECT_EQ(Result(pPanel)->GetCRC(), 0x1234);
  // The poll ID is the answered address, and the CRC is taken over from the announcement.
  EXPECT_EQ(Result(pPanel)->GetPollID(), 8);

  // A short answer only asks for the panel poll.
  EXPECT_FALSE(m_poll.GetPanelPollFlag());
  // The last argument sets the form to 1, which marks the short answer. The flag is checked before
  // and after, so it is this announcement that raises it.
  m_poll.OnTypeAnnouncement(Announce(9, 0x44, 1, 0, 1));
  EXPECT_TRUE(m_poll.GetPanelPollFlag());
  EXPECT_EQ(m_list.GetCount(), 2);
  // Four of the five announcements count: the unknown device, the panel in mode 0, the panel in
  // mode 1 and the short answer. The ignored type 0x2B does not, and two of the four added no
  // device.
  EXPECT_EQ(m_poll.GetDevicesFound(), 4);
}

// Both frames arrive in mode 2, with variants 0 and 1. The variant shows up as the control style,
// and the results carry different frame types, 2 and 8.
TEST_F(DevicePollAnswers, AnnouncedFramesByVariant) {
  m_poll.OnTypeAnnouncement(Announce(3, 0x41, 2, 0));
  m_poll.OnTypeAnnouncement(Announce(6, 0x26, 2, 1));
  auto* pMorvessa = dynamic_cast<CNX_RouterFrame*>(m_list.FindDeviceByNumber(CNX_DeviceList::kFrames, 3));
  auto* pAltrivon = dynamic_cast<CNX_RouterFrame*>(m_list.FindDeviceByNumber(CNX_DeviceList::kFrames, 6));
  ASSERT_NE(pMorvessa, nullptr);
  ASSERT_NE(pAltrivon, nullptr);
  EXPECT_EQ(pMorvessa->GetControlStyle(), 0);
  EXPECT_EQ(pAltrivon->GetControlStyle(), 1);
  EXPECT_EQ(pMorvessa->GetFirmwareVersion(), 0x0321);
  EXPECT_EQ(pMorvessa->GetVersionWordA(), 256);
  auto* pMorvessaResult = dynamic_cast<CNX_RouterFramePollResult*>(Result(pMorvessa));
  auto* pAltrivonResult = dynamic_cast<CNX_RouterFramePollResult*>(Result(pAltrivon));
  ASSERT_NE(pMorvessaResult, nullptr);
  ASSERT_NE(pAltrivonResult, nullptr);
  EXPECT_EQ(pMorvessaResult->GetFrameType(), 2);
  EXPECT_EQ(pAltrivonResult->GetFrameType(), 8);
  EXPECT_EQ(pMorvessaResult->GetStatus(), 3);
  EXPECT_EQ(pMorvessaResult->GetFirmware(), 0x0321);
  // Announcing frames also raises flags on the poll: one asking for the frame poll, and one noting
  // the Morvessa type.
  EXPECT_TRUE(m_poll.GetFramePollFlag());
  EXPECT_TRUE(m_poll.GetMorvessaFlag());
}

// The devices are already in the list, so an announcement may change their results but must not
// add anything. Number 3 is used by both a frame and a translator, so the number alone does not
// identify the device.
TEST_F(DevicePollAnswers, AnnouncementsOfKnownDevices) {
  CNX_DownloadableDevice* pMorvessa = Add(0x41, 3);
  CNX_DownloadableDevice* pAltrivon = Add(0x26, 4);
  CNX_DownloadableDevice* pPanel = Add(0x43, 10);
  CNX_DownloadableDevice* pSBA = Add(0x44, 11);
  // The translators: the NSerial KMT is in a list kind of its own, the
  // other KMT and the gateways in none, so they are found by type.
  CNX_DownloadableDevice* pKMT = Add(0x3A, 3);
  CNX_DownloadableDevice* pNSerial = Add(0x32, 6);
  CNX_DownloadableDevice* pGateway = Add(0x3B, 7);
  // Every result starts from status 0, so a status of 2 or 5 afterwards can only come from the
  // announcement.
  for (auto* p : {pMorvessa, pAltrivon, pPanel, pSBA, pKMT, pNSerial, pGateway}) Result(p)->SetStatus(0);

  struct Case {
    // A poll ID of -1 in a row means unchanged: the value read just before the announcement is
    // expected again. Only the Morvessa row names a new one.
    CNX_DownloadableDevice* device;
    DeviceTypeAnnouncement announcement;
    int status, pollID;
  } cases[] = {
      {pMorvessa, Announce(3, 0x41), 2, 3},   // matches: poll ID and found
      {pAltrivon, Announce(4, 0x26), 0, -1},  // matches, left to its "T" answer
      {pPanel, Announce(10, 0x00), 0, -1},    // the panel answers as type 0
      {pSBA, Announce(11, 0x08), 0, -1},
      {pKMT, Announce(3, 0x3A), 2, -1},
      {pNSerial, Announce(6, 0x32), 2, -1},
      {pGateway, Announce(7, 0x3B), 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device->GetDeviceType());
    // Read before the handler runs; afterwards the old value could no longer be told from a new
    // one.
    const int nPollID = Result(c.device)->GetPollID();
    m_poll.OnTypeAnnouncement(c.announcement);
    EXPECT_EQ(Result(c.device)->GetStatus(), c.status);
    EXPECT_EQ(Result(c.device)->GetPollID(), c.pollID < 0 ? nPollID : c.pollID);
  }
  // Another type answering under a known frame's number.
  m_poll.OnTypeAnnouncement(Announce(4, 0x41));
  // Type 0x41 under number 4, which the list holds as type 0x26, marks the known frame with status
  // 5. It is treated as a clash over the number, not as a new device, so the list stays at seven.
  EXPECT_EQ(Result(pAltrivon)->GetStatus(), 5);
  EXPECT_EQ(m_list.GetCount(), 7);
}

// Sends five definitions more than the limit, numbered from 0. The last one kept is the limit
// minus one, which shows that the earliest are kept and the surplus is dropped without replacing
// any.
TEST_F(DevicePollAnswers, FrameDefinitionsUpToTheLimit) {
  for (int i = 0; i < CNX_DevicePoll::kMaxFrameDefinitions + 5; ++i) {
    FrameSlotRecord record;
    record.frame = i;
    m_poll.OnFrameDefinition(record);
  }
  ASSERT_EQ(static_cast<int>(m_poll.GetFrameDefinitions().size()), CNX_DevicePoll::kMaxFrameDefinitions);
  EXPECT_EQ(m_poll.GetFrameDefinitions().back().frame, CNX_DevicePoll::kMaxFrameDefinitions - 1);
}

}  // namespace

namespace {

// The default number 49 answers as the type 0x43 the tests configure. The high type byte carries
// the transfer mode. Firmware 0x0205 and version 0x0101 are the values PanelCRC gives the panel,
// so the two functions have to change together.
PanelAnswer PanelReply(int nPanelId, int nCrc, int nPanelNumber = 49, int nTypeHigh = 0, int nFirmware = 0x0205) {
  PanelAnswer a;
  a.panelId = nPanelId;
  a.panelNumber = nPanelNumber;
  a.firmware = nFirmware;
  a.version = 0x0101;
  a.crc = nCrc;
  a.mode = 1;
  a.typeHigh = nTypeHigh;
  return a;
}

// Adds an editor context for the preferences and levels the panel tests set. The scope is declared
// after the context it refers to, so it closes first. Both are gone before the base class destroys
// the poll and the list.
class DevicePollPanelAnswers : public DevicePollAnswers {
 protected:
  // The CRC the panel computes once it has taken the answer's firmware.
  WORD PanelCRC(CControlPanel* pPanel) {
    // This changes the panel as well as reading it: firmware and version are set first, so the CRC
    // is computed in the state the panel has once the answer is taken.
    pPanel->SetFirmwareVersion(0x0205);
    pPanel->SetVersionWordA(0x0101);
    return static_cast<WORD>(pPanel->ComputeConfigurationCRC());
  }

  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
};

// The first part runs without the preference and ends in status 5 for two answers. The second
// repeats it for another panel with the preference on.
TEST_F(DevicePollPanelAnswers, APanelAnsweringWithItsOwnCRC) {
  auto* pPanel = dynamic_cast<CControlPanel*>(Add(0x43, 20));
  ASSERT_NE(pPanel, nullptr);
  m_poll.OnPanelReply(PanelReply(20, PanelCRC(pPanel)));
  EXPECT_EQ(Result(pPanel)->GetStatus(), 2);
  EXPECT_EQ(Result(pPanel)->GetCount(), 1);
  EXPECT_EQ(Result(pPanel)->GetPollID(), 20);
  EXPECT_EQ(pPanel->GetFirmwareVersion(), 0x0205);
  EXPECT_EQ(pPanel->GetVersionWordA(), 0x0101);
  m_poll.OnPanelReply(PanelReply(20, PanelCRC(pPanel)));
  EXPECT_EQ(Result(pPanel)->GetStatus(), 5) << "two panels answer with one ID";
  EXPECT_EQ(m_poll.GetPanelsFound(), 2);

  // With the preference a second answer changes nothing.
  m_context.SetPreference("SkipMultiPanelStatus", 1);
  auto* pOther = dynamic_cast<CControlPanel*>(Add(0x43, 21));
  m_poll.OnPanelReply(PanelReply(21, PanelCRC(pOther)));
  m_poll.OnPanelReply(PanelReply(21, PanelCRC(pOther)));
  // The first answer is handled as usual and gives status 2 and count 1. The second leaves both
  // alone, where panel 20 went to 5 and 2.
  EXPECT_EQ(Result(pOther)->GetStatus(), 2);
  EXPECT_EQ(Result(pOther)->GetCount(), 1);
}

// From status 0, a matching type and CRC give 2, another CRC gives 6, and another panel type gives
// 7 even though the CRC matches. With the skip preference, a panel that already has a count keeps
// status and count, but status 3 with count 0 still takes its first answer.
TEST_F(DevicePollPanelAnswers, PanelAnswersByTheStoredStatus) {
  struct Case {
    int skip, status, count;
    bool sameCrc;
    int panelNumber;  // 49 answers as the configured type, 48 as another
    int expectedStatus, expectedCount;
  } cases[] = {
      {0, 0, 0, true, 49, 2, 1},  {0, 0, 0, false, 49, 6, 1}, {0, 0, 0, true, 48, 7, 1},
      {0, 1, 0, true, 49, 1, 0},
      {0, 3, 0, true, 49, 3, 1},  {0, 3, 1, true, 49, 5, 2},  {1, 3, 1, true, 49, 3, 1},
      {1, 3, 0, true, 49, 3, 1},
      {0, 5, 2, true, 49, 5, 3},  {1, 5, 2, true, 49, 5, 2},
      {0, 4, 1, true, 49, 5, 2},  {0, 7, 1, true, 49, 5, 2},  {1, 6, 1, true, 49, 6, 1},
      {0, 8, 1, true, 49, 8, 1},
  };
  // A new ID for each row keeps its status and count apart from those of the rows before.
  int nPanelId = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "skip " << c.skip << " status " << c.status << " count " << c.count
                                    << " number " << c.panelNumber);
    // The preference outlives a row, so it is written each time, including the zeros.
    m_context.SetPreference("SkipMultiPanelStatus", c.skip);
    auto* pPanel = dynamic_cast<CControlPanel*>(Add(0x43, nPanelId));
    ASSERT_NE(pPanel, nullptr);
    Result(pPanel)->SetStatus(c.status);
    Result(pPanel)->SetCount(c.count);
    // The mask stays within sixteen bits, so the altered value is still a possible CRC and differs
    // from the real one.
    const int nCrc = c.sameCrc ? PanelCRC(pPanel) : (PanelCRC(pPanel) ^ 0x0F0F);
    m_poll.OnPanelReply(PanelReply(nPanelId, nCrc, c.panelNumber));
    EXPECT_EQ(Result(pPanel)->GetStatus(), c.expectedStatus);
    EXPECT_EQ(Result(pPanel)->GetCount(), c.expectedCount);
    ++nPanelId;
  }
}

// The high type byte becomes the transfer mode when it is 1 or 2, each with sixteen levels. The
// value 5 is not taken over: it falls back to mode 0 with eight levels, just as 0 does.
TEST_F(DevicePollPanelAnswers, AnUnknownPanelIsAddedInItsTransferMode) {
  struct Case {
    int panelId, typeHigh, transferMode, levels;
  } cases[] = {{40, 2, 2, 16}, {41, 1, 1, 16}, {42, 0, 0, 8}, {43, 5, 0, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panelId);
    // The CRC is an arbitrary value, since a new panel has nothing to compare it with. It is
    // stored in the result with status 3.
    m_poll.OnPanelReply(PanelReply(c.panelId, 0x7777, 49, c.typeHigh));
    CControlPanel* pPanel = m_list.FindPanelByAddress(c.panelId);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->GetDeviceType(), 0x43);
    EXPECT_STREQ(pPanel->GetPanelName(), ("Panel  " + std::to_string(c.panelId)).c_str());
    EXPECT_EQ(pPanel->GetTransferMode(), c.transferMode);
    EXPECT_EQ(pPanel->GetLevelCount(), c.levels);
    EXPECT_EQ(pPanel->GetFirmwareVersion(), 0x0205);
    ASSERT_NE(Result(pPanel), nullptr);
    EXPECT_EQ(Result(pPanel)->GetStatus(), 3);
    EXPECT_EQ(Result(pPanel)->GetCount(), 1);
    EXPECT_EQ(Result(pPanel)->GetCRC(), 0x7777);
  }
}

// A new panel gets the set-up of what it answered as: the models a panel
// number names directly (48 to 52), and an ABA panel in transfer mode 2
// its sixteen valid levels.
TEST_F(DevicePollPanelAnswers, ANewPanelGetsTheSetUpOfItsModelAndTransferMode) {
  // The ID and the panel number are separate inputs: panel 50 answers with number 48 and becomes
  // model 48. In the next answer they are 51 and 50, and the associated frame follows the ID.
  m_poll.OnPanelReply(PanelReply(50, 0x1111, 48));
  CControlPanel* p48 = m_list.FindPanelByAddress(50);
  ASSERT_NE(p48, nullptr);
  EXPECT_EQ(p48->GetDeviceType(), 0x44);
  EXPECT_EQ(p48->GetPanelModel(), 48);
  m_poll.OnPanelReply(PanelReply(51, 0x1111, 50));
  CControlPanel* p50 = m_list.FindPanelByAddress(51);
  ASSERT_NE(p50, nullptr);
  EXPECT_EQ(p50->GetPanelModel(), 50);
  EXPECT_EQ(p50->GetAssociatedFrame(), 51);
  // A model code that stands for model 34, an ABA panel.
  CNX_DownloadableDeviceInterface::SetPanelModelIndexLookup([](int) { return 34; });
  m_poll.OnPanelReply(PanelReply(52, 0x1111, 34, 2));
  CNX_DownloadableDeviceInterface::SetPanelModelIndexLookup(nullptr);
  CControlPanel* aba = m_list.FindPanelByAddress(52);
  ASSERT_NE(aba, nullptr);
  EXPECT_EQ(aba->GetDeviceType(), 0x1F);
  EXPECT_EQ(aba->GetTransferMode(), 2);
  for (int level = 0; level < 16; ++level) EXPECT_TRUE(aba->IsValidLevel(level)) << level;
}

// A panel answering in transfer mode 1 hands its firmware to the new
// panel: a 32x4 panel at 2.04 keeps eight levels, at 2.05 it takes
// sixteen; a CS panel takes sixteen at either.
TEST_F(DevicePollPanelAnswers, ANewPanelInTransferMode1TakesTheLevelsItsFirmwareAllows) {
  // Rows 60 and 62 differ in the panel number but share firmware 0x0204, which separates the
  // model's rule from the firmware's: number 52 gets eight levels, number 49 sixteen.
  struct Case {
    int panelId, panelNumber, firmware, levels;
  } cases[] = {{60, 52, 0x0204, 8}, {61, 52, 0x0205, 16}, {62, 49, 0x0204, 16}, {63, 49, 0x0300, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "number " << c.panelNumber << " firmware " << std::hex << c.firmware);
    // The firmware is passed explicitly here because PanelReply's default, 0x0205, would hide the
    // eight-level case.
    m_poll.OnPanelReply(PanelReply(c.panelId, 0x1111, c.panelNumber, 1, c.firmware));
    CControlPanel* pPanel = m_list.FindPanelByAddress(c.panelId);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->GetTransferMode(), 1);
    EXPECT_EQ(pPanel->GetLevelCount(), c.levels);
    EXPECT_EQ(pPanel->GetFirmwareVersion(), c.firmware);
  }
}

// The layouts of the models a panel number names: the CQS panel's alarms
// and transitions on the frame of its own number, once; the CQX panel's
// crosspoint keys, transitions and timing alarm; the 32x4 panel's source
// keys on four levels and no alarm.
TEST_F(DevicePollPanelAnswers, ANewPanelOfModel50To52GetsItsModelsLayout) {
  // The mask 0x3B is 111011 in binary: levels 0, 1, 3, 4 and 5 are valid and level 2 is not. The
  // gap at level 2 is what the last loop of this test looks for.
  m_context.SetLevels({"V", "A1", "A2", "A3", "A4", "A5"}, 0x3B);
  m_poll.OnPanelReply(PanelReply(70, 0x1111, 50));
  CControlPanel* cqs = m_list.FindPanelByAddress(70);
  ASSERT_NE(cqs, nullptr);
  EXPECT_EQ(cqs->GetDeviceType(), 0x46);
  EXPECT_EQ(cqs->GetAssociatedFrame(), 70);
  ASSERT_EQ(cqs->GetAlarmsManager()->GetCount(), 16);
  EXPECT_EQ(cqs->GetParametricManager()->GetCount(), 7);
  for (int key = 0; key < 16; ++key) {
    SCOPED_TRACE(key);
    // The key refers to its alarm by an ID in its first argument, so the alarm is found through
    // the key and not by position. Alarm types run with the keys: key 0 has type 24 and key 15 has
    // type 39.
    const ButtonFunctionTriple t = cqs->GetButtonFunction(CControlPanel::kSourceBank, key);
    EXPECT_EQ(t.code, 31);
    const CNX_Alarm* alarm = cqs->GetAlarmsManager()->FindAlarm(t.arg1);
    ASSERT_NE(alarm, nullptr);
    ASSERT_EQ(alarm->GetEntryCount(), 1);
    EXPECT_EQ(alarm->GetEntry(0)->frameId, 70) << "the alarm names the panel's frame";
    EXPECT_EQ(alarm->GetEntry(0)->alarmType, 24 + key);
  }
  // Nine keys stay empty between the alarm keys and the transition keys. Keys 25 to 31 are seven,
  // as many as the parametric manager holds entries.
  for (int key = 16; key <= 24; ++key) EXPECT_EQ(cqs->GetButtonFunction(CControlPanel::kSourceBank, key).code, 0);
  for (int key = 25; key <= 31; ++key) EXPECT_EQ(cqs->GetButtonFunction(CControlPanel::kSourceBank, key).code, 33);
  for (int key = 0; key < 8; ++key)
    EXPECT_EQ(cqs->GetButtonFunction(CControlPanel::kDestinationBank, key), (ButtonFunctionTriple{2, key, 0}));

  m_poll.OnPanelReply(PanelReply(71, 0x1111, 51));
  CControlPanel* cqx = m_list.FindPanelByAddress(71);
  ASSERT_NE(cqx, nullptr);
  EXPECT_EQ(cqx->GetDeviceType(), 0x47);
  // The keys form two halves of sixteen. The second value is 0 in the first half and 4 in the
  // second, and the third starts again at 0, so key 20 is {3, 4, 4}.
  for (int key = 0; key < 32; ++key)
    EXPECT_EQ(cqx->GetButtonFunction(CControlPanel::kSourceBank, key),
              (ButtonFunctionTriple{3, key < 16 ? 0 : 4, key % 16}));
  EXPECT_EQ(cqx->GetAlarmsManager()->GetCount(), 1);
  EXPECT_EQ(cqx->GetParametricManager()->GetCount(), 7);
  EXPECT_EQ(cqx->GetButtonFunction(CControlPanel::kDestinationBank, 4).code, 30);

  m_poll.OnPanelReply(PanelReply(72, 0x1111, 52));
  CControlPanel* p52 = m_list.FindPanelByAddress(72);
  ASSERT_NE(p52, nullptr);
  EXPECT_EQ(p52->GetDeviceType(), 0x4C);
  for (int key = 0; key < 32; ++key)
    EXPECT_EQ(p52->GetButtonFunction(CControlPanel::kSourceBank, key), (ButtonFunctionTriple{1, 0, key}));
  EXPECT_EQ(p52->GetAlarmsManager()->GetCount(), 0);
  // A level is valid if it is below 4 and its bit is set in 0x3B, which leaves 0, 1 and 3. Levels
  // 4 and 5 are set in the mask but lie beyond the panel's four.
  for (int level = 0; level < 16; ++level)
    EXPECT_EQ(p52->IsValidLevel(level) != 0, level < 4 && ((0x3B >> level) & 1)) << level;
}

// One hardware code serves several models: the new panel takes the model
// its number names with that model's own keys, and an IDE panel its
// legends for them. A 32x32 code answering as a dual-bus panel gets the
// dual-bus keys; a 32x32 IDE code answering as a 64x1 IDE panel the 64x1's
// legends.
TEST_F(DevicePollPanelAnswers, ANewPanelTakesTheKeysAndLegendsOfTheModelItsNumberNames) {
  CNX_DownloadableDeviceInterface::SetPanelModelIndexLookup([](int) { return 1; });
  m_poll.OnPanelReply(PanelReply(80, 0x1111, 2));
  CNX_DownloadableDeviceInterface::SetPanelModelIndexLookup([](int) { return 53; });
  m_poll.OnPanelReply(PanelReply(81, 0x1111, 54));
  // Cleared before the first ASSERT, so a failing check cannot leave the hook set for later tests.
  CNX_DownloadableDeviceInterface::SetPanelModelIndexLookup(nullptr);

  CControlPanel* dual = m_list.FindPanelByAddress(80);
  ASSERT_NE(dual, nullptr);
  EXPECT_EQ(dual->GetPanelModel(), 2);
  EXPECT_EQ(dual->GetButtonFunction(CControlPanel::kAncillaryBank, 1).code, 0) << "no Lock key on a dual-bus panel";
  // The source keys of this panel start again after 32: key 40 carries source 8.
  EXPECT_EQ(dual->GetButtonFunction(CControlPanel::kSourceBank, 40), (ButtonFunctionTriple{1, 0, 8}));

  CControlPanel* ide = m_list.FindPanelByAddress(81);
  ASSERT_NE(ide, nullptr);
  EXPECT_EQ(ide->GetPanelModel(), 54);
  EXPECT_EQ(ide->GetDeviceType(), 0x4E);
  // A second panel of type 0x4E, made directly, serves as the reference for the legends. It does
  // not enter the list, so the unique_ptr owns it.
  std::unique_ptr<CNX_DownloadableDevice> made(CNX_DownloadableDevice::CreateDevice(0x4E));
  auto* expected = dynamic_cast<CControlPanel*>(made.get());
  ASSERT_NE(expected, nullptr);
  // Equal counts are required before the loop, because its index is used on both panels' legends.
  ASSERT_EQ(ide->GetLCDLegends().GetCount(), expected->GetLCDLegends().GetCount());
  for (int i = 0; i < expected->GetLCDLegends().GetCount(); ++i) {
    SCOPED_TRACE(i);
    const PanelLCDDisplayObject* legend = ide->GetLCDLegends().GetLegend(i);
    const PanelLCDDisplayObject* want = expected->GetLCDLegends().GetLegend(i);
    ASSERT_NE(legend, nullptr);
    ASSERT_NE(want, nullptr);
    EXPECT_EQ(legend->bank, want->bank);
    EXPECT_EQ(legend->index, want->index);
  }
}

}  // namespace
