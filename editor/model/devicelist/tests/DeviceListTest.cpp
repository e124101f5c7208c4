// The device list: numbering, removal, lookups, poll status, the stored
// record and its damaged forms.
#include "editor/model/devicelist/NX_DeviceList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/NXTag.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "editor/model/pollresults/NX_RouterFramePollResult.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_KMTDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devicelist/NX_DeviceListMatrixPartitioningInfo.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/NX_LocalWebUserServer.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/panels/HardControlPanel.h"
#include "platform/core/Collections.h"
#include "platform/testing/TestEnv.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/mastercontrol/NX_MasterControl.h"
#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

class DeviceListTest : public ::testing::Test {
 protected:
  // SetUp runs after the fixture's members exist and before the test body, so CreateDevice knows
  // the codes even in a test that makes a device before its own list.
  void SetUp() override { CNX_DeviceList warmUp; }  // registers every class

  static CNX_DownloadableDevice* Make(int nCode) { return CNX_DownloadableDevice::CreateDevice(nCode); }
  // The casts in these helpers are unchecked: the code must name a class that derives from the
  // type cast to, or the setter writes into a foreign object. The caller holds the result until it
  // is added to a list.
  static CNX_DownloadableDevice* Frame(int nCode, int nFrameID) {
    auto* p = static_cast<CNX_RouterFrame*>(Make(nCode));
    p->SetFrameID(nFrameID);
    return p;
  }
  static CNX_DownloadableDevice* Panel(int nCode, int nAddress) {
    auto* p = static_cast<CControlPanel*>(Make(nCode));
    p->SetPanelId(nAddress);
    return p;
  }
  static CNX_DownloadableDevice* MasterControl(int nCode, int nID) {
    auto* p = static_cast<CNX_MasterControl*>(Make(nCode));
    p->SetMasterControlId(nID);
    return p;
  }
  // Modes 2 and 3 make the frame a member of the system nSystemID; with mode 1 it carries the
  // system's ID but does not count as a member.
  static CNX_AltrivonFrame* Member(int nFrameID, int nSystemID, int nMode) {
    auto* p = static_cast<CNX_AltrivonFrame*>(Frame(0x26, nFrameID));
    p->SetCombinerSystemID(nSystemID);
    p->SetTieLineMode(nMode);
    return p;
  }

  static StoredBytes Store(CNX_DeviceList& list) {
    return StoreToBytes([&](CArchive& ar) { list.Serialize(ar); });
  }

  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
};

// The panel keeps ID 1 while ID 0 is free, and the third device takes 0, not 2. IDs are therefore
// reused and are no lasting name for a device.
TEST_F(DeviceListTest, NewDevicesTakeTheFirstFreeIDAgainAfterARemoval) {
  CNX_DeviceList list;
  EXPECT_EQ(0, list.AddDevice(Frame(0x27, 5)));
  EXPECT_EQ(1, list.AddDevice(Panel(0x00, 7)));
  list.RemoveDevice(0);
  // Removal must free the frame number and drop the poll result along with the device; a result
  // left under ID 0 could be taken for that of the next device to get the ID.
  EXPECT_FALSE(list.IsFrameIDUsed(5));
  EXPECT_EQ(nullptr, list.FindDeviceByID(0));
  EXPECT_EQ(nullptr, list.GetPollResults()->GetResult(0));
  EXPECT_EQ(0, list.AddDevice(Frame(0x28, 6)));
  EXPECT_EQ(2, list.GetCount());
  EXPECT_TRUE(list.IsPanelAddressUsed(7));
  // An ID that no device has changes nothing.
  list.RemoveDevice(42);
  EXPECT_EQ(2, list.GetCount());
}

// A search starts at the preferred number and goes up to 511. A preference of -1 starts at 0,
// while 512 and 900 find nothing. It does not turn back to lower numbers: with 300 as the one free
// frame ID, a search from 301 gives -1.
TEST_F(DeviceListTest, FreeNumbersStayBelow512) {
  CNX_DeviceList list;
  struct Case {
    int preferred;
    int expected;
  };
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{3, 3}, Case{511, 511}, Case{512, -1}, Case{900, -1}}) {
    EXPECT_EQ(c.expected, list.GetFreePanelAddress(c.preferred)) << c.preferred;
    EXPECT_EQ(c.expected, list.GetFreeFrameID(c.preferred)) << c.preferred;
    EXPECT_EQ(c.expected, list.GetFreeGatewayFrameID(c.preferred)) << c.preferred;
  }
  // Combiner systems are numbered from 512, just above the frame range, and the limit of the other
  // numbers does not hold for them: with 512 taken the next is 513.
  EXPECT_EQ(512, list.GetFreeCombinerSystemID());
  list.ReserveCombinerSystemID(512);
  EXPECT_EQ(513, list.GetFreeCombinerSystemID());

  for (int i = 0; i < 512; ++i) list.ReserveFrameID(i);
  EXPECT_EQ(-1, list.GetFreeFrameID(0));
  // Gateways draw on the same pool as frames, so with all 512 frame IDs reserved neither finds a
  // free one.
  EXPECT_EQ(-1, list.GetFreeGatewayFrameID(-1));
  list.ReleaseFrameID(300);
  EXPECT_EQ(300, list.GetFreeFrameID(0));
  EXPECT_EQ(-1, list.GetFreeFrameID(301));
}

TEST_F(DeviceListTest, NumbersAreReservedAndReleasedByKind) {
  CNX_DeviceList list;
  list.AddDevice(Frame(0x29, 10));
  list.AddDevice(Panel(0x20, 20));
  const int nMcFrame = list.AddDevice(MasterControl(0x33, 30));
  const int nMcPanel = list.AddDevice(MasterControl(0x34, 31));
  const int nMcSystem = list.AddDevice(MasterControl(0x39, 32));
  auto* pSystem = static_cast<CNX_AltrivonCombinerSystem*>(Make(0x37));
  pSystem->SetSystemID(512);
  const int nSystem = list.AddDevice(pSystem);
  for (int n : {10, 30, 31, 32}) EXPECT_TRUE(list.IsFrameIDUsed(n)) << n;
  EXPECT_TRUE(list.IsPanelAddressUsed(20));
  EXPECT_TRUE(list.IsCombinerSystemIDUsed(512));
  EXPECT_TRUE(list.HasCombinerSystem(512));

  // Detaching hands the device over and frees what it held; of the
  // master-control IDs only the frame's.
  for (int nID : {nMcFrame, nMcPanel, nMcSystem, nSystem}) {
    // DetachDevice leaves the device alive and hands it to the caller, so the unique_ptr must free
    // it. The object still carries its device ID, but in the list that ID is free again.
    std::unique_ptr<CNX_DownloadableDevice> p(list.DetachDevice(nID));
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(nID, p->GetDeviceID());
    EXPECT_FALSE(list.IsDeviceIDUsed(nID));
  }
  EXPECT_FALSE(list.IsFrameIDUsed(30));
  EXPECT_TRUE(list.IsFrameIDUsed(31));
  EXPECT_TRUE(list.IsFrameIDUsed(32));
  EXPECT_FALSE(list.IsCombinerSystemIDUsed(512));
  EXPECT_EQ(nullptr, list.DetachDevice(nMcFrame));

  // The download state is kept by panel address, so removing the panel must clear it, or the next
  // panel at address 20 would start with it.
  list.SetPanelState(20, CNX_DeviceList::kPanelNeedsDownload);
  list.RemovePanelByAddress(20);
  EXPECT_FALSE(list.IsPanelAddressUsed(20));
  EXPECT_EQ(0, list.GetPanelState(20));
  EXPECT_EQ(1, list.GetCount());
}

// The master-control ID of each master-control kind in the frame-ID
// manager: adding and removing reserve and release it for the frame
// (0x33), the panel (0x34) and the Vestra frame system (0x39); adding
// keeping IDs (copies), loading and detaching only for the frame.
TEST_F(DeviceListTest, MasterControlIDsByKindAndOperation) {
  struct Row {
    int nCode;
    bool bAdded, bKept, bCopied, bLoaded, bAfterDetach;
  } rows[] = {
      {0x33, true, true, true, true, false},
      {0x34, true, false, false, false, true},
      {0x39, true, false, false, false, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nCode);
    CNX_DeviceList added;
    const int nID = added.AddDevice(MasterControl(r.nCode, 50));
    EXPECT_EQ(r.bAdded, added.IsFrameIDUsed(50) != FALSE);
    CNX_DeviceList kept;
    kept.AddDeviceKeepingIDs(MasterControl(r.nCode, 50));
    EXPECT_EQ(r.bKept, kept.IsFrameIDUsed(50) != FALSE);
    // The copy reserves anew instead of taking over the source's reservations, so for 0x34 and
    // 0x39 ID 50 is free in it although it is in use in the source.
    CNX_DeviceList copy(added);
    EXPECT_EQ(r.bCopied, copy.IsFrameIDUsed(50) != FALSE);
    CNX_DeviceList loaded;
    LoadFromBytes(Store(added), [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
    EXPECT_EQ(r.bLoaded, loaded.IsFrameIDUsed(50) != FALSE);
    // Free-ID searches and comparisons follow the frame-ID manager.
    EXPECT_EQ(r.bLoaded ? 51 : 50, loaded.GetFreeFrameID(50));
    // HasChangedFrom compares the reserved frame IDs as well, so for 0x34 and 0x39 a list just
    // loaded from the stored bytes counts as changed.
    EXPECT_EQ(!r.bLoaded, loaded.HasChangedFrom(added) != FALSE);
    delete added.DetachDevice(nID);
    EXPECT_EQ(r.bAfterDetach, added.IsFrameIDUsed(50) != FALSE);

    CNX_DeviceList removed;
    // Unlike DetachDevice, RemoveDevice releases ID 50 for all three kinds.
    removed.RemoveDevice(removed.AddDevice(MasterControl(r.nCode, 50)));
    EXPECT_FALSE(removed.IsFrameIDUsed(50));
  }
}

TEST_F(DeviceListTest, RemovingACombinerSystemRemovesItsMemberFrames) {
  CNX_DeviceList list;
  auto* pSystem = static_cast<CNX_AltrivonCombinerSystem*>(Make(0x37));
  pSystem->SetSystemID(600);
  // Left at its default frame type, the system brings no frames of its own, so the four frames
  // below get device IDs 1 to 4.
  const int nSystem = list.AddDevice(pSystem);
  list.AddDevice(Member(40, 600, 2));
  list.AddDevice(Member(41, 600, 3));
  list.AddDevice(Member(42, 601, 2));  // another system's
  list.AddDevice(Member(43, 600, 1));  // not a member role
  // The result holds device IDs, not frame IDs: frames 40 and 41 are devices 1 and 2. A member
  // needs both the system's ID and mode 2 or 3, which leaves out 42 and 43.
  EXPECT_EQ((std::vector<int>{1, 2}), list.GetSystemMemberDevices(600));
  list.RemoveDevice(nSystem);
  EXPECT_EQ(2, list.GetCount());
  EXPECT_FALSE(list.IsFrameIDUsed(40));
  EXPECT_FALSE(list.IsFrameIDUsed(41));
  EXPECT_TRUE(list.IsFrameIDUsed(42));
  EXPECT_TRUE(list.IsFrameIDUsed(43));
}

TEST_F(DeviceListTest, KindNumbersAndLookups) {
  CNX_DeviceList list;
  list.AddDevice(Frame(0x2A, 12));
  list.AddDevice(Panel(0x05, 3));
  auto* pKMT = static_cast<CNX_KMTDevice*>(Make(0x32));
  pKMT->SetKMTNumber(9);
  list.AddDevice(pKMT);
  auto* pOld = static_cast<CNX_OldDevice*>(Make(0x30));
  pOld->SetNumber(4);
  list.AddDevice(pOld);
  list.AddDevice(MasterControl(0x33, 77));
  // Shares the number 3 with the panel added above but counts as an unknown device, so the lookups
  // have to keep the two apart by kind.
  auto* pUnknown = static_cast<CControlPanel*>(Make(0x1A));
  pUnknown->SetPanelId(3);
  list.AddDevice(pUnknown);

  EXPECT_EQ(12, CNX_DeviceList::GetKindNumber(list.FindDeviceByID(0), CNX_DeviceList::kFrames));
  // A master-control frame has no kind number, so -1 comes back although its master-control ID is
  // 77. A search for -1 must still find nothing, or it would match such a device.
  EXPECT_EQ(-1, CNX_DeviceList::GetKindNumber(list.FindDeviceByID(4), CNX_DeviceList::kMasterControlFrames));
  EXPECT_EQ(nullptr, list.FindDeviceByNumber(CNX_DeviceList::kMasterControlFrames, 77));
  EXPECT_EQ(nullptr, list.FindDeviceByNumber(CNX_DeviceList::kMasterControlFrames, -1));
  EXPECT_EQ(list.FindDeviceByID(0), list.FindDeviceByNumber(CNX_DeviceList::kFrames, 12));
  EXPECT_EQ(list.FindDeviceByID(1), list.FindDeviceByNumber(CNX_DeviceList::kPanels, 3));
  EXPECT_EQ(list.FindDeviceByID(2), list.FindDeviceByNumber(CNX_DeviceList::kTranslators, 9));
  EXPECT_EQ(list.FindDeviceByID(3), list.FindDeviceByNumber(CNX_DeviceList::kOldDevices, 4));
  EXPECT_EQ(list.FindDeviceByID(5), list.FindDeviceByNumber(CNX_DeviceList::kUnknownDevices, 3));
  EXPECT_EQ(list.FindDeviceByID(1), list.FindDeviceByTypeAndNumber(0x05, 3));
  // A code of the unknown kind is not found by type, even with the right number. The search for
  // 0x06 fails because the type must match as well as the number.
  EXPECT_EQ(nullptr, list.FindDeviceByTypeAndNumber(0x1A, 3));
  EXPECT_EQ(nullptr, list.FindDeviceByTypeAndNumber(0x06, 3));
  EXPECT_EQ(list.FindDeviceByID(1), list.FindPanelByAddress(3));

  EXPECT_EQ(1, list.GetPanelCount());
  EXPECT_EQ(1, list.GetCountOfKind(CNX_DeviceList::kMasterControlFrames));
  // GetNextDeviceOfKind passes over other kinds and moves pos on, so the second call finds no
  // further old device and returns null, as GetNextDevice does for a null position.
  POSITION pos = list.GetFirstPositionOfKind(CNX_DeviceList::kOldDevices);
  EXPECT_EQ(list.FindDeviceByID(3), list.GetNextDeviceOfKind(CNX_DeviceList::kOldDevices, pos));
  EXPECT_EQ(nullptr, list.GetNextDeviceOfKind(CNX_DeviceList::kOldDevices, pos));
  POSITION none = nullptr;
  EXPECT_EQ(nullptr, list.GetNextDevice(none));

  std::vector<int> numbers;
  std::vector<CString> names;
  EXPECT_EQ(2, list.GetDeviceNamesAndNumbers(numbers, names));
  EXPECT_EQ((std::vector<int>{12, 3}), numbers);
}

TEST_F(DeviceListTest, DipSwitchModeIsAnAltrivonFrameWhoseActiveCardIsNotInProgramMode) {
  auto altrivon = [&](int nFrameID, int nProgramMode) {
    auto* p = static_cast<CNX_RouterFrame*>(Frame(0x26, nFrameID));
    auto* pCard = new CNX_ControlCard;
    pCard->SetActive(1);
    pCard->SetProgramMode(nProgramMode);
    p->GetControlCardManager()->SetControlCard(0, pCard);
    return p;
  };
  CNX_DeviceList list;
  list.AddDevice(Frame(0x41, 1));  // a Morvessa frame is passed over
  list.AddDevice(altrivon(2, 1));
  EXPECT_FALSE(list.HasAltrivonFrameInDipSwitchMode(nullptr));
  list.AddDevice(altrivon(3, 0));
  EXPECT_TRUE(list.HasAltrivonFrameInDipSwitchMode(nullptr));
  CNXTag set;
  // Bits stand for device IDs, not frame IDs: bit 1 is the frame in program mode, bit 2 the one
  // that is not. The null set used above looks at every device.
  set.Create(1000);
  set.SetBit(1);
  EXPECT_FALSE(list.HasAltrivonFrameInDipSwitchMode(&set));
  set.SetBit(2);
  EXPECT_TRUE(list.HasAltrivonFrameInDipSwitchMode(&set));
}

TEST_F(DeviceListTest, StatusOfAMasterControlFrameReachesItsPanelsAndVestraSystems) {
  CNX_DeviceList list;
  const int nFrame = list.AddDevice(MasterControl(0x33, 1));
  const int nPanel = list.AddDevice(MasterControl(0x34, 2));
  const int nVestraPanel = list.AddDevice(Panel(0x38, 5));
  auto* pSystem = static_cast<CNX_VestraMasterControlFrameSystem*>(Make(0x39));
  // The links are device IDs as returned by AddDevice, so the frame and the panel have to be added
  // before they can be linked.
  pSystem->SetFrameDeviceId(nFrame);
  pSystem->SetPanelDeviceId(nVestraPanel);
  const int nSystem = list.AddDevice(pSystem);

  EXPECT_EQ(0, list.GetDeviceStatus(nSystem));
  // For an ID without a result GetDeviceStatus answers 1 while GetDevicePollStatus answers 0, so
  // the two cannot be exchanged.
  EXPECT_EQ(1, list.GetDeviceStatus(999));  // no result: "Not Found"
  EXPECT_EQ(0, list.GetDevicePollStatus(999));
  // With the panel at 2, setting the frame to 2 gives the system 2, and setting the frame to 1
  // later gives it 12. The master-control panel takes over the frame's status as it is.
  list.SetDeviceStatus(nVestraPanel, 2, 0);
  list.SetDeviceStatus(nFrame, 2, 0);
  EXPECT_EQ(2, list.GetDeviceStatus(nPanel));
  EXPECT_EQ(2, list.GetDeviceStatus(nSystem));
  list.SetDeviceStatus(nFrame, 1, 0);
  EXPECT_EQ(1, list.GetDeviceStatus(nPanel));
  EXPECT_EQ(12, list.GetDeviceStatus(nSystem));  // "Partial Found"
}

// A poll writes its answers into the results one by one, the Vestra
// panel's in a later step than its frame's; afterwards every frame system
// shows what its own two devices show, and one without them keeps its
// status.
TEST_F(DeviceListTest, EveryVestraSystemTakesTheStatusOfItsOwnFrameAndPanel) {
  struct Case {
    int frame, panel, system;
  } cases[] = {
      {2, 2, 2},    // both answered as stored: "OK"
      {2, 1, 12},   // the panel silent: "Partial Found"
      {1, 1, 1},    // neither: "Not Found"
      {2, 6, 4},    // the panel's CRC differs: "Needs Download"
      {7, 2, 13},   // another type answered: "System Errors"
  };
  CNX_DeviceList list;
  struct Ids {
    int frame, panel, system;
  };
  std::vector<Ids> ids;
  for (int n = 0; n < static_cast<int>(std::size(cases)); ++n) {
    auto* pSystem = static_cast<CNX_VestraMasterControlFrameSystem*>(Make(0x39));
    // The system goes in ahead of its frame and panel, so its status must not depend on being
    // listed after them.
    const int nSystem = list.AddDevice(pSystem);
    const int nFrame = list.AddDevice(MasterControl(0x33, 10 + n));
    const int nPanel = list.AddDevice(Panel(0x38, 20 + n));
    pSystem->SetFrameDeviceId(nFrame);
    pSystem->SetPanelDeviceId(nPanel);
    ids.push_back({nFrame, nPanel, nSystem});
  }
  auto* pLone = static_cast<CNX_VestraMasterControlFrameSystem*>(Make(0x39));
  const int nLone = list.AddDevice(pLone);
  // Statuses are written straight into the results, because SetDeviceStatus on a frame would
  // already bring its system up to date and leave nothing for UpdateFrameSystemStatuses to do.
  CNX_DevicePollResultsList& results = *list.GetPollResults();
  results.GetResult(nLone)->SetStatus(3);
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    results.GetResult(ids[n].frame)->SetStatus(cases[n].frame);
    results.GetResult(ids[n].panel)->SetStatus(cases[n].panel);
  }

  list.UpdateFrameSystemStatuses();
  for (std::size_t n = 0; n < std::size(cases); ++n)
    EXPECT_EQ(list.GetDeviceStatus(ids[n].system), cases[n].system) << "frame " << cases[n].frame << ", panel "
                                                                    << cases[n].panel;
  EXPECT_EQ(list.GetDeviceStatus(nLone), 3) << "a system without its devices keeps its status";
}

TEST_F(DeviceListTest, TheFlagClearsAFrameResultsThreadStatus) {
  CNX_DeviceList list;
  const int nFrame = list.AddDevice(Frame(0x26, 1));
  auto* pResult = static_cast<CNX_RouterFramePollResult*>(list.GetPollResults()->GetResult(nFrame));
  pResult->SetThreadStatus(15);
  list.SetDeviceStatus(nFrame, 4, 0);
  EXPECT_EQ(15, list.GetSecondStatusWord(nFrame));
  // With a last argument of 0 the thread status 15 stays; with 1 it is cleared to 0 while the new
  // status is set.
  list.SetDeviceStatus(nFrame, 2, 1);
  EXPECT_EQ(0, list.GetSecondStatusWord(nFrame));
  EXPECT_EQ(2, list.GetDeviceStatus(nFrame));
}

// A list of frames, translators, old and master-control devices whose -1
// fields are given real values, so that a stored list reads back equal.
void FillComparableList(CNX_DeviceList& list) {
  // The order matters to the callers: in an empty list the frame, translator, old device and
  // master-control frame get IDs 0 to 3, and a test casts device 2 to CNX_OldDevice. The loop at
  // the end also counts on IDs without gaps and hands out poll IDs 100 to 103.
  auto* pFrame = static_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(0x27));
  pFrame->SetFrameID(3);
  list.AddDevice(pFrame);
  auto* pKMT = static_cast<CNX_KMTDevice*>(CNX_DownloadableDevice::CreateDevice(0x3B));
  pKMT->SetKMTNumber(6);
  list.AddDevice(pKMT);
  auto* pOld = static_cast<CNX_OldDevice*>(CNX_DownloadableDevice::CreateDevice(0x30));
  pOld->SetNumber(8);
  list.AddDevice(pOld);
  auto* pMc = static_cast<CNX_MasterControl*>(CNX_DownloadableDevice::CreateDevice(0x33));
  pMc->SetMasterControlId(40);
  list.AddDevice(pMc);
  // A result's poll ID of -1 reads back as 65535.
  for (int nID = 0; nID < list.GetCount(); ++nID) list.GetPollResults()->GetResult(nID)->SetPollID(nID + 100);
}

// A working copy of the list (the logical database sheet's, the poll's)
// keeps the panels' download states, so taking it back loses none.
TEST_F(DeviceListTest, ACopyKeepsThePanelsDownloadStates) {
  CNX_DeviceList list;
  list.AddDevice(Panel(0x00, 3));
  list.AddDevice(Panel(0x00, 4));
  list.SetPanelState(3, CNX_DeviceList::kPanelNeedsDownload);
  list.SetPanelState(4, 4);
  CNX_DeviceList copy(list);
  EXPECT_EQ(copy.GetPanelState(3), CNX_DeviceList::kPanelNeedsDownload);
  EXPECT_EQ(copy.GetPanelState(4), 4);
  // Assigned from the copy, not from the original, so the state has to survive both ways of
  // copying.
  CNX_DeviceList assigned;
  assigned = copy;
  EXPECT_EQ(assigned.GetPanelState(3), CNX_DeviceList::kPanelNeedsDownload);
}

// A poll and the logical database sheet work on a copy of the list and
// take it back: a master-control panel of the copy is reached where the
// database says (not at a new panel's 172.16.10.211) and keeps its number
// and name, also while an edit of its address is not saved yet.
TEST_F(DeviceListTest, ACopyReachesAMasterControlPanelWhereTheDatabaseSays) {
  // The first part of the address is in the low byte: 0x0100007F holds 7F 00 00 01, which reads as
  // 127.0.0.1.
  constexpr std::uint32_t kLoopback = 0x0100007Fu;  // 127.0.0.1
  constexpr std::uint32_t kEdited = 0x0909090Au;    // 10.9.9.9
  struct Case {
    const char* name;
    bool bEdited;
  } cases[] = {{"as loaded", false}, {"its address edited, not saved", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_DeviceList stored;
    auto* panel = static_cast<CNX_MasterControlPanel*>(Make(0x34));
    McNetworkEntry entry{};
    entry.address = kLoopback;
    std::strcpy(entry.hostName, "VESTRAMC");
    panel->SetNetworkEntry(entry);
    panel->SetMasterControlId(7);
    stored.AddDevice(panel);
    CNX_DeviceList loaded;
    // The saved address is the one read from the file, so the panel has to go through a store and
    // a load. Setting an entry does not make it the saved one, as the edited case shows.
    LoadFromBytes(Store(stored), [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
    auto* original = dynamic_cast<CNX_MasterControlPanel*>(loaded.FindDeviceByID(panel->GetDeviceID()));
    ASSERT_NE(original, nullptr);
    // Set after the load, so the copies can have this name from the object alone and not from the
    // stored bytes.
    original->SetName("Vestra MC");
    ASSERT_EQ(*original->GetSavedAddress(), kLoopback);
    if (c.bEdited) {
      entry.address = kEdited;
      original->SetNetworkEntry(entry);
    }
    CNX_DeviceList copied(loaded);
    CNX_DeviceList assigned;
    assigned = loaded;
    for (CNX_DeviceList* list : {&copied, &assigned}) {
      const auto* copy = dynamic_cast<const CNX_MasterControlPanel*>(list->FindDeviceByID(panel->GetDeviceID()));
      ASSERT_NE(copy, nullptr);
      EXPECT_EQ(*copy->GetSavedAddress(), kLoopback);
      EXPECT_STREQ(copy->GetSavedNetworkEntry().hostName, "VESTRAMC");
      EXPECT_EQ(copy->GetNetworkEntry()->address, c.bEdited ? kEdited : kLoopback);
      EXPECT_EQ(copy->GetMasterControlId(), 7);
      EXPECT_STREQ(copy->GetName(), "Vestra MC");
    }
  }
}

TEST_F(DeviceListTest, AStoredListReadsBackEqualAndACopyIsEqual) {
  CNX_DeviceList list;
  FillComparableList(list);
  list.SetDeviceStatus(1, 2, 0);

  CNX_DeviceList original;
  FillComparableList(original);
  original.SetDeviceStatus(1, 2, 0);
  CNX_DeviceList copy(original);
  EXPECT_TRUE(copy == original);
  EXPECT_FALSE(copy.HasChangedFrom(original));
  // Equality takes the poll statuses into account and HasChangedFrom does not, so a poll alone
  // does not make a list count as changed.
  copy.SetDeviceStatus(1, 3, 0);
  EXPECT_FALSE(copy == original);
  EXPECT_FALSE(copy.HasChangedFrom(original));

  const StoredBytes bytes = Store(list);
  CNX_DeviceList loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  // Loading resets every poll status; with it reset the lists are equal.
  EXPECT_EQ(0, loaded.GetDeviceStatus(1));
  // The statuses of list must be reset too, since device 1 still has 2 there while the loaded list
  // has 0.
  list.GetPollResults()->ResetAll();
  EXPECT_TRUE(loaded == list);
  EXPECT_TRUE(loaded.IsFrameIDUsed(40));
  EXPECT_EQ(Store(list), Store(loaded));

  static_cast<CNX_OldDevice*>(loaded.FindDeviceByID(2))->SetNumber(9);
  EXPECT_TRUE(loaded.HasChangedFrom(list));
}

TEST_F(DeviceListTest, AGenericRouterReadBackReservesNoFrameID) {
  CNX_DeviceList list;
  list.AddDevice(Make(0x42));
  // A generic router has no frame ID, and its -1 must go through the load without reserving
  // anything: 0 is then still the first free frame ID, though device ID 0 is taken.
  EXPECT_EQ(-1, static_cast<CNX_RouterFrame*>(list.FindDeviceByID(0))->GetFrameID());
  CNX_DeviceList loaded;
  LoadFromBytes(Store(list), [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  ASSERT_EQ(1, loaded.GetCount());
  EXPECT_EQ(0, loaded.GetFreeFrameID(-1));
  EXPECT_TRUE(loaded.IsDeviceIDUsed(0));
}

// A hand-built record: schema, count, then per device its code and record.
StoredBytes OldSchemaList(WORD wSchema, bool bWithPollResults) {
  // Devices 0 to 3 come from FillComparableList, 4 is a master-control panel and 5 an Altrivon
  // frame of tie-line mode 2. The test that loads the record expects these six.
  CNX_DeviceList source;
  FillComparableList(source);
  auto* pMcPanel = static_cast<CNX_MasterControl*>(CNX_DownloadableDevice::CreateDevice(0x34));
  pMcPanel->SetMasterControlId(41);
  source.AddDevice(pMcPanel);
  auto* pMember = static_cast<CNX_AltrivonFrame*>(CNX_DownloadableDevice::CreateDevice(0x26));
  pMember->SetFrameID(50);
  pMember->SetTieLineMode(2);
  source.AddDevice(pMember);
  return StoreToBytes([&](CArchive& ar) {
    ar << wSchema << static_cast<WORD>(source.GetCount());
    for (POSITION pos = source.GetHeadPosition(); pos;) {
      CNX_DownloadableDevice* p = source.GetNextDevice(pos);
      // The code comes before the record, because the reader needs it to create the right class
      // before it can read on.
      ar << static_cast<WORD>(p->GetDeviceType());
      p->SerializeDevice(ar);
    }
    // Schema 2 has the poll results after the devices, schema 1 ends with the last device, and
    // neither has the tree.
    if (bWithPollResults) source.GetPollResults()->Serialize(ar);
  });
}

// Writes each node in pre-order as depth, item ID, kind and label: "2 4 2 1" is item 4 of kind 2
// with the label 1, at depth 2.
std::vector<std::string> TreeLines(const CDeviceTree& tree) {
  std::vector<std::string> lines;
  for (const CDeviceTree::Node* p = tree.GetRoot(); p; p = CDeviceTree::NextPreOrder(p))
    lines.push_back(std::to_string(CDeviceTree::Depth(p)) + " " + std::to_string(p->item.m_nID) + " " +
                    std::to_string(p->item.m_nKind) + " " + static_cast<LPCTSTR>(p->item.m_strLabel));
  return lines;
}

TEST_F(DeviceListTest, OlderSchemasGetFreshPollResultsAndTheDefaultTree) {
  for (WORD wSchema : {WORD(1), WORD(2)}) {
    CNX_DeviceList list;
    LoadFromBytes(OldSchemaList(wSchema, wSchema == 2), [&](CArchive& ar) { list.Serialize(ar); }, TRUE);
    ASSERT_EQ(6, list.GetCount()) << wSchema;
    // The statuses must be 0 whether or not the file had results. In the tree expected below, item
    // IDs count up in pre-order while a device's label is its device ID. Both master-control
    // devices share one heading, and device 5 is absent.
    for (int nID = 0; nID < 6; ++nID) {
      const CNX_DevicePollResult* p = list.GetPollResults()->GetResult(nID);
      ASSERT_NE(nullptr, p) << nID;
      EXPECT_EQ(nID, p->GetDeviceID());
      EXPECT_EQ(0, p->GetStatus());
    }
    // The Altrivon member of tie-line mode 2 gets no item.
    EXPECT_EQ((std::vector<std::string>{"0 0 1 Root", "1 1 1 Routers", "2 2 2 0", "1 3 1 KMTs", "2 4 2 1",
                                        "1 5 1 Legacy Devices", "2 6 2 2", "1 7 1 Master Control Frames",
                                        "2 8 2 3", "2 9 2 4"}),
              TreeLines(list.GetDeviceTree()))
        << wSchema;
  }
}

TEST_F(DeviceListTest, ACodeWithoutAClassStopsTheLoadNamingTheCode) {
  for (int nCode : {0x1B, 0x1E, 0x52}) {
    const StoredBytes bytes = StoreToBytes([&](CArchive& ar) {
      // The count says 2 and the first device is a complete router frame, so the load fails in the
      // middle and not at the start.
      ar << WORD(3) << WORD(2) << WORD(0x27);
      CNX_RouterFrame frame;
      frame.SerializeDevice(ar);
      ar << static_cast<WORD>(nCode) << WORD(7);
    });
    CNX_DeviceList list;
    try {
      LoadFromBytes(bytes, [&](CArchive& ar) { list.Serialize(ar); }, TRUE);
      ADD_FAILURE() << "code " << nCode << " loaded";
    } catch (CArchiveException& e) {
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", nCode);
      EXPECT_NE(std::string::npos, std::string(e.what()).find(code)) << e.what();
    }
  }
}

TEST_F(DeviceListTest, AnUnknownSchemaLeavesTheListAsItWas) {
  CNX_DeviceList list;
  list.AddDevice(Frame(0x27, 2));
  for (WORD wSchema : {WORD(0), WORD(4)}) {
    const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { ar << wSchema << WORD(0); });
    // The last argument of LoadFromBytes chooses how a failure arrives: FALSE returns it as a
    // number, here 2, and TRUE throws it. Either way the one device stays.
    EXPECT_EQ(2, LoadFromBytes(bytes, [&](CArchive& ar) { list.Serialize(ar); }, FALSE));
    EXPECT_EQ(1, list.GetCount());
    EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { list.Serialize(ar); }, TRUE), CArchiveException);
    EXPECT_EQ(1, list.GetCount());
  }
}

// A matrix of the type with one component per (level, first input, inputs,
// first output, outputs).
struct ComponentSpec {
  int level, firstInput, inputs, firstOutput, outputs;
};
// Ports are mapped straight through, port i to first + i: {1, 8, 8, 4, 4} is a component on level
// 1 with inputs 8 to 15 and outputs 4 to 7. Callers hand the raw pointer on to a manager with
// AddMatrix.
CNX_Matrix* MatrixWith(int nType, std::initializer_list<ComponentSpec> specs) {
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nType);
  for (const ComponentSpec& c : specs) {
    auto* p = new CNX_Component;
    p->SetLevel(c.level);
    p->SetFirstInput(c.firstInput);
    p->SetInputCount(c.inputs);
    p->SetFirstOutput(c.firstOutput);
    p->SetOutputCount(c.outputs);
    for (int i = 0; i < c.inputs; ++i) p->SetInputPort(i, c.firstInput + i);
    for (int i = 0; i < c.outputs; ++i) p->SetOutputPort(i, c.firstOutput + i);
    pMatrix->GetComponentManager()->AddComponent(p);
  }
  return pMatrix;
}

TEST_F(DeviceListTest, LevelFiguresOverFramesAndGateways) {
  CNX_DeviceList list;
  auto* pFrame = static_cast<CNX_RouterFrame*>(Frame(0x27, 1));
  pFrame->GetMatrixManager()->AddMatrix(MatrixWith(0, {{0, 0, 32, 0, 16}, {1, 8, 8, 4, 4}}));
  list.AddDevice(pFrame);
  auto* pAltrivon = static_cast<CNX_RouterFrame*>(Frame(0x26, 2));
  CNX_Matrix* pMonitored = MatrixWith(4, {{0, 32, 16, 16, 16}});
  // The monitored matrix counts on two levels: on level 0 with its component, and on level 2 with
  // its 24 logical outputs as sources 100 to 123 and the one destination 40.
  pMonitored->GetMatrixSize()->SetLogicalOutputs(24);
  pMonitored->SetOutputMonitoring(1);
  pMonitored->SetOutputMonitoringLevel(2);
  pMonitored->SetOutputMonitoringDestination(40);
  pMonitored->SetOutputMonitoringSourceOffset(100);
  pAltrivon->GetMatrixManager()->AddMatrix(pMonitored);
  list.AddDevice(pAltrivon);
  auto* pGateway = static_cast<CPindralGateway*>(Make(0x4A));
  pGateway->SetFrameId(3);
  pGateway->GetConfiguredMatrices()->AddMatrix(MatrixWith(2, {{0, 64, 8, 40, 8}}));
  list.AddDevice(pGateway);
  auto* pSystem = static_cast<CNX_AltrivonCombinerSystem*>(Make(0x37));
  pSystem->SetSystemID(520);
  // The 300 sources and 200 destinations of the system go into the totals of every level in the
  // table, even of level 3, which has no component.
  pSystem->SetCombNumSources(300);
  pSystem->SetCombNumDests(200);
  list.AddDevice(pSystem);

  // Counts reach from 0 to the highest number, gaps included, while totals add up what is there.
  // On level 0 source 71 gives 72 and destination 47 gives 48, but the inputs add up to 32 + 16 +
  // 8 + 300 = 356. On level 1 inputs 8 to 15 give a count of 16, with 8 as the first.
  struct Case {
    int level, components, sources, firstSource, destinations, firstDestination, inputTotal, outputTotal;
  };
  const Case cases[] = {
      // Level 0: the frame's 0-31, the Altrivon's 32-47 and the gateway's 64-71.
      {0, 3, 72, 0, 48, 0, 32 + 16 + 8 + 300, 16 + 16 + 8 + 200},
      {1, 1, 16, 8, 8, 4, 8 + 300, 4 + 200},
      // Level 2 has only the monitored output: 24 outputs from source 100,
      // destination 40; no component sets the first numbers.
      {2, 0, 124, 0, 41, 0, 24 + 300, 1 + 200},
      {3, 0, 0, 0, 0, 0, 300, 200},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.components, list.CountComponentsOnLevel(c.level)) << c.level;
    EXPECT_EQ(c.sources, list.GetLevelSourceCount(c.level)) << c.level;
    EXPECT_EQ(c.firstSource, list.GetLevelFirstSource(c.level)) << c.level;
    EXPECT_EQ(c.destinations, list.GetLevelDestinationCount(c.level)) << c.level;
    EXPECT_EQ(c.firstDestination, list.GetLevelFirstDestination(c.level)) << c.level;
    EXPECT_EQ(c.inputTotal, list.GetLevelInputTotal(c.level)) << c.level;
    EXPECT_EQ(c.outputTotal, list.GetLevelOutputTotal(c.level)) << c.level;
  }
  EXPECT_EQ(1, list.CountOutputMonitoringMatricesOnLevel(2));
  EXPECT_TRUE(list.IsLevelOffset(0));  // components start off input 0
  EXPECT_FALSE(list.IsLevelOffset(3));
  EXPECT_FALSE(list.HasNoMatrices());
  EXPECT_EQ(3, list.CountFramesAndGateways());

  // A member frame of a combiner system counts in the figures but not in
  // the totals.
  static_cast<CNX_TieLineCapableFrame*>(list.FindDeviceByID(1))->SetTieLineMode(2);
  EXPECT_EQ(72, list.GetLevelSourceCount(0));
  // The 16 inputs of the Altrivon frame, now a member, leave the total: 356 - 16 = 340. The count
  // above stays at 72, which the gateway's inputs 64 to 71 set.
  EXPECT_EQ(32 + 8 + 300, list.GetLevelInputTotal(0));

  const CNX_DeviceListMatrixPartitioningInfo info(&list);
  EXPECT_EQ(3, info.GetComponentCountOfLevel(0));
  EXPECT_EQ(1, info.GetComponentCountOfLevel(3)) << "a level without components counts 1";
  EXPECT_EQ(72, info.GetSourceCount(0));
  // Entries of level 0: the frame's component and the Altrivon's (frames
  // only, in list order); the gateway's is not among them.
  ASSERT_NE(nullptr, info.GetEntry(0, 1));
  EXPECT_EQ(1, info.GetEntry(0, 1)->deviceId);
  // GetEntry returns an entry even where there is no component and marks it with device ID -1, so
  // a loop up to the level's component count of 3 has to check for it.
  EXPECT_EQ(-1, info.GetEntry(0, 2)->deviceId);
  EXPECT_EQ(pFrame->GetMatrixManager()->GetMatrix(0)->GetComponent(1), info.GetComponent(1, 0));
  EXPECT_TRUE(info.IsLevelPartitioned(0));
  EXPECT_FALSE(info.IsLevelPartitioned(3));
  EXPECT_TRUE(info.IsAnyLevelPartitioned());

  std::vector<ILevelComponentSource::FrameComponent> components;
  list.GetFrameComponents(components);
  ASSERT_EQ(4u, components.size());
  EXPECT_EQ(2, components.back().deviceId);  // the gateway's comes last
  // The first argument is a device ID, and for a gateway the configured matrices are the ones
  // searched.
  EXPECT_EQ(pGateway->GetConfiguredMatrices()->GetMatrix(0), list.FindMatrix(2, 0));
}

TEST_F(DeviceListTest, StereoHalvesOfTheSummary) {
  CNX_DeviceList list;
  auto* pFrame = static_cast<CNX_RouterFrame*>(Frame(0x28, 1));
  CNX_Matrix* pStereo = MatrixWith(6, {{4, 0, 8, 0, 8}, {4, 8, 8, 8, 8}});
  // With 8 logical inputs, the component starting at input 0 is half 1 and the one starting at
  // input 8 is half 2. An index without a component gives 0.
  pStereo->GetMatrixSize()->SetLogicalInputs(8);
  pFrame->GetMatrixManager()->AddMatrix(pStereo);
  list.AddDevice(pFrame);
  const CNX_DeviceListMatrixPartitioningInfo info(&list);
  EXPECT_EQ(1, info.GetStereoHalf(4, 0));
  EXPECT_EQ(2, info.GetStereoHalf(4, 1));
  EXPECT_EQ(0, info.GetStereoHalf(4, 2));
}

TEST_F(DeviceListTest, DevicesUsingAddresses) {
  CNX_DeviceList list;
  auto* pMorvessa = static_cast<CNX_MorvessaRouter*>(Frame(0x41, 7));
  auto* pCard = new CNX_ControlCard;
  pCard->SetIPAddress(0x0A000001, TRUE);
  pMorvessa->GetControlCardManager()->SetControlCard(0, pCard);
  list.AddDevice(pMorvessa);
  CStringArray morvessaAddress;
  pMorvessa->GetIPAddresses(morvessaAddress);
  ASSERT_EQ(1, morvessaAddress.GetSize());

  auto panel = [&](int nCode, int nAddress, DWORD dwIP, int nTransferMode) {
    auto* p = static_cast<CHardControlPanel*>(Panel(nCode, nAddress));
    p->GetNetworkConfig()->GetSystemInfo().SetConfigIpAddress(dwIP);
    p->SetTransferMode(nTransferMode);
    return list.AddDevice(p);
  };
  const int nABA = panel(0x1F, 20, 0x0A000005, 2);
  panel(0x20, 21, 0x0A000006, 1);  // an ABA panel in another transfer mode has no address
  panel(0x4D, 22, 0x0A000007, 0);  // IDE panels always have theirs

  const std::vector<CString> addresses = {morvessaAddress[0], "10.0.0.5", "10.0.0.6", "10.0.0.7", "10.9.9.9"};
  std::vector<int> owners;
  // owners runs parallel to addresses and gets frame IDs and panel addresses, not device IDs, with
  // -1 where no device uses the address; the return value counts the hits. The last argument is a
  // device ID to leave out, so passing nABA turns the 20 into -1.
  EXPECT_EQ(3, list.FindDevicesUsingAddresses(addresses, owners, -1));
  EXPECT_EQ((std::vector<int>{7, 20, -1, 22, -1}), owners);
  EXPECT_EQ(2, list.FindDevicesUsingAddresses(addresses, owners, nABA));
  EXPECT_EQ((std::vector<int>{7, -1, -1, 22, -1}), owners);
}

TEST_F(DeviceListTest, SetsOfDownloadableDevicesAndPanels) {
  CNX_DeviceList list;
  list.AddDevice(MasterControl(0x33, 1));  // 0
  list.AddDevice(Panel(0x00, 30));         // 1
  list.AddDevice(Member(2, 600, 2));       // 2: a member frame
  list.AddDevice(Member(3, 600, 1));       // 3
  list.AddDevice(Frame(0x27, 4));          // 4: not downloadable
  list.SetDeviceStatus(0, 2, 0);
  CNXTag set;
  // The set is indexed by panel address here, hence bit 30; the next call indexes by device ID,
  // hence bit 1. The count of 1 after it shows that the call replaced the old content.
  list.GetDownloadablePanelAddresses(set);
  EXPECT_EQ(1, set.CountSet());
  EXPECT_TRUE(set.TestBit(30));
  list.GetDownloadablePanelIDs(set);
  EXPECT_EQ(1, set.CountSet());
  EXPECT_TRUE(set.TestBit(1));
  // The flag decides on member frames: with FALSE device 2 is left out, with TRUE it is in. Device
  // 3 carries the system's ID too, but its mode 1 makes it an ordinary frame.
  list.GetDownloadableDeviceIDs(set, FALSE);
  EXPECT_TRUE(set.TestBit(0) && set.TestBit(1) && set.TestBit(3));
  EXPECT_FALSE(set.TestBit(2));
  EXPECT_FALSE(set.TestBit(4));
  list.GetDownloadableDeviceIDs(set, TRUE);
  EXPECT_TRUE(set.TestBit(2));
  // Leaves out device 0, whose status was set to 2 above, and the member frame, while devices 1
  // and 3 with their status of 0 stay in.
  list.GetDevicesToDownload(set);
  EXPECT_FALSE(set.TestBit(0)) << "already OK";
  EXPECT_FALSE(set.TestBit(2)) << "a member frame";
  EXPECT_TRUE(set.TestBit(1) && set.TestBit(3));
}

TEST_F(DeviceListTest, ThePollAddsACombinerSystemWithItsFramesAsNew) {
  CNX_DeviceList list;
  list.AddDevice(Panel(0x00, 1));
  auto* pSystem = static_cast<CNX_AltrivonCombinerSystem*>(Make(0x37));
  pSystem->SetSystemID(700);
  CNX_AltrivonManager primary;
  CNX_AltrivonManager combiner;
  primary.AddFrame(Member(60, 700, 2));
  combiner.AddFrame(Member(61, 700, 3));
  combiner.AddFrame(Member(62, 700, 3));
  // Returns the system's device ID, 1; the primary frame then gets 2 and the combiners 3 and 4.
  // The managers must end up empty, or the frames would belong to them and to the list.
  EXPECT_EQ(1, list.AddCombinerSystemWithFrames(pSystem, &primary, &combiner));
  EXPECT_EQ(0, primary.GetFrameCount());
  EXPECT_EQ(0, combiner.GetFrameCount());
  ASSERT_EQ(5, list.GetCount());
  for (int nID = 1; nID <= 4; ++nID) EXPECT_EQ(CNX_DevicePollResult::NewDevice, list.GetDeviceStatus(nID)) << nID;
  EXPECT_EQ((std::vector<int>{2, 3, 4}), list.GetSystemMemberDevices(700));
  for (int n : {60, 61, 62}) EXPECT_TRUE(list.IsFrameIDUsed(n)) << n;
  EXPECT_TRUE(list.IsCombinerSystemIDUsed(700));
}

TEST_F(DeviceListTest, PanelsAndFramesThatNeedADownload) {
  CNX_DeviceList list;
  const int nPanel = list.AddDevice(Panel(0x00, 3));
  const int nStravel = list.AddDevice(Frame(0x4B, 4));
  const int nMorvessa = list.AddDevice(Frame(0x41, 5));
  // Brings the stored CRC up to date, so that the first marking has nothing to find and the change
  // made below is the one cause of the second result.
  list.RefreshPanelNamesCRC();
  EXPECT_FALSE(list.MarkPanelsWithChangedNames());
  auto* pPanel = static_cast<CHardControlPanel*>(list.FindDeviceByID(nPanel));
  const WORD wCRC = pPanel->GetNamesCRC();
  pPanel->SetNamesCRC(static_cast<WORD>(wCRC ^ 0x5A5A));
  EXPECT_TRUE(list.MarkPanelsWithChangedNames());
  // Marking also puts the current CRC back into the panel; from then on the status holds the need
  // for a download.
  EXPECT_EQ(wCRC, pPanel->GetNamesCRC());
  EXPECT_EQ(CNX_DevicePollResult::NeedsDownload, list.GetDeviceStatus(nPanel));

  // Stravel frames always; Morvessa frames only with pending web-user
  // changes, which the absent web-user service never has.
  EXPECT_TRUE(list.MarkDevicesNeedingDownload());
  EXPECT_EQ(CNX_DevicePollResult::NeedsDownload, list.GetDeviceStatus(nStravel));
  EXPECT_EQ(0, list.GetDeviceStatus(nMorvessa));
}

// With our web-user server a gateway whose web data was never sent needs a
// download; once its files were prepared for a download, no more.
TEST_F(DeviceListTest, GatewaysWithUnsentWebDataNeedADownload) {
  // service is local but gets installed as the current service, so the previous one must be put
  // back before the function ends. Just EXPECTs are used up to there, since an ASSERT would return
  // early and leave a dangling pointer installed.
  CNX_LocalWebUserService service;
  CNX_WebUserService* pPrevious = SetWebUserService(&service);
  m_context.SetDatabasePath(testenv::MakeTempDir("web-list") + "/site.vtdb");
  {
    // The inner block destroys the list, and with it the gateway, while the service is still
    // installed.
    CNX_DeviceList list;
    auto* pGateway = static_cast<CPindralGateway*>(Make(0x4A));
    pGateway->SetFrameId(6);
    const int nGateway = list.AddDevice(pGateway);
    EXPECT_TRUE(list.MarkDevicesNeedingDownload());
    EXPECT_EQ(CNX_DevicePollResult::NeedsDownload, list.GetDeviceStatus(nGateway));
    // Takes the mark away by hand, so that a second marking would show in the status.
    list.SetDeviceStatus(nGateway, CNX_DevicePollResult::DeviceFound, 0);
    pGateway->GetWebUserServer()->DownloadStepA();
    pGateway->GetWebUserServer()->DownloadStepB();
    EXPECT_FALSE(list.MarkDevicesNeedingDownload());
    EXPECT_EQ(CNX_DevicePollResult::DeviceFound, list.GetDeviceStatus(nGateway));
  }
  SetWebUserService(pPrevious);
}

TEST_F(DeviceListTest, NewABAPanelsGoBackToTheirDefaultsKeepingTheirAddress) {
  CNX_DeviceList list;
  const int nNew = list.AddDevice(Panel(0x1F, 12));
  const int nEdited = list.AddDevice(Panel(0x1F, 13));
  std::unique_ptr<CControlPanel> pDefault(static_cast<CControlPanel*>(Make(0x1F)));
  pDefault->SetDefaults();
  for (int nID : {nNew, nEdited}) {
    auto* p = static_cast<CControlPanel*>(list.FindDeviceByID(nID));
    p->SetSourceKeyCode(0, pDefault->GetSourceKeyCode(0) + 7);
  }
  // The new-device flag is what separates the two panels: the one whose flag is cleared keeps its
  // changed key code.
  list.FindDeviceByID(nEdited)->SetNewDeviceFlag(0);
  list.ResetNewABAPanels();
  const auto* pNew = static_cast<CControlPanel*>(list.FindDeviceByID(nNew));
  EXPECT_EQ(pDefault->GetSourceKeyCode(0), pNew->GetSourceKeyCode(0));
  EXPECT_EQ(12, pNew->GetPanelId());
  EXPECT_EQ(pDefault->GetSourceKeyCode(0) + 7,
            static_cast<CControlPanel*>(list.FindDeviceByID(nEdited))->GetSourceKeyCode(0));
}

}  // namespace

namespace {

// A copy of a list (the sheets' working copies) makes each panel anew with
// its model's default keys before taking the original's: those defaults
// must not add their index names to the database, which a user has made
// without them.
TEST_F(DeviceListTest, CopyingPanelsAddsNoIndexNameToTheDatabase) {
  for (const int nType : {0x1F, 0x21, 0x2C}) {
    SCOPED_TRACE(nType);
    CNX_DeviceList list;
    // Making the panel puts its default index names into the context. The ASSERT makes sure of
    // that, because for a model without such names the rest would prove nothing.
    const int nID = list.AddDevice(Make(nType));
    ASSERT_GT(m_context.GetIndexCount(), 0) << "the model has no default index names";
    // The database's own names, none of the defaults among them.
    m_context.SetIndexNames({"Studio"});
    CNX_DeviceList copy(list);
    EXPECT_EQ(m_context.GetIndexCount(), 1);
    CNX_DeviceList assigned;
    assigned = list;
    EXPECT_EQ(m_context.GetIndexCount(), 1);
    ASSERT_NE(copy.FindDeviceByID(nID), nullptr);
    EXPECT_TRUE(copy == list);
    // A panel made new still names its default indexes.
    std::unique_ptr<CNX_DownloadableDevice> pNew(Make(nType));
    // Holding back the names must end with the copy; if it stayed on, new panels would lose their
    // default names.
    EXPECT_GT(m_context.GetIndexCount(), 1);
    // The context lives through the whole loop, so the names are cleared before the next type.
    m_context.SetIndexNames({});
  }
}

}  // namespace
