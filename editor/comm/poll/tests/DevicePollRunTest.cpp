// The device poll's runs against the real engine host and the router
// simulator's device table, on the scaled clock: what the full poll asks and
// in which framing, what it leaves in the working list, the family steps
// through small family implementations, the poll of selected devices, the
// master-control poll and the progress messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/NXTag.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_DevicePollResultsList.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/comm/poll/RouterLinkName.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/comm/poll/NX_DevicePollFamilies.h"
#include "editor/comm/poll/NX_PollThreadServices.h"
#include "editor/link/tests/RelayWindow.h"
#include "editor/link/tests/TraceCapture.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/base/utilities/CopyDataRelay.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/comm/poll/NX_AltrivonPollOperations.h"
#include "editor/comm/poll/NX_MasterControlPollOperations.h"
#include "editor/model/mastercontrol/NX_MasterControlCfgDnldManager.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/mastercontrol/tests/McSimFixture.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "platform/ui/testing/UiHarness.h"
#include "engine/tests/LiveFixture.h"
#include "platform/win/Messages.h"

namespace {

using Channel = CNX_DownloadableDeviceInterface;

// The progress window in small: every progress message, with the text of
// those that carry one.
class CProgressRecorder : public CWnd {
 public:
  struct Message {
    UINT id;
    WPARAM w;
    LPARAM l;
    std::string text;
  };
  CProgressRecorder() {
    CRect rc(0, 0, 40, 40);
    CreateEx(0, nullptr, "progress", WS_OVERLAPPED, rc, nullptr, 0);
  }
  ~CProgressRecorder() override {
    if (GetSafeHwnd()) DestroyWindow();
  }
  std::vector<WPARAM> Of(UINT id) const {
    std::vector<WPARAM> out;
    for (const Message& m : messages)
      if (m.id == id) out.push_back(m.w);
    return out;
  }
  std::vector<std::string> TextsOf(UINT id) const {
    std::vector<std::string> out;
    for (const Message& m : messages)
      if (m.id == id) out.push_back(m.text);
    return out;
  }
  std::vector<Message> messages;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message < 1334 || message > 1348) return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    Message m{message, wParam, lParam, {}};
    if (message == 1343 || message == 1344) m.text.assign(reinterpret_cast<const char*>(lParam), wParam);
    messages.push_back(m);
    *pResult = 0;
    return TRUE;
  }
};

// The Altrivon family in small: per frame what its check, state and read
// give; every call recorded. The state query goes out on the family channel
// so that its framing shows in the simulator's log.
class CFakeAltrivon : public CNX_AltrivonPollFamily {
 public:
  struct Frame {
    int changed = 0, state = 0, read = 0;
  };
  int CheckDetectedConfiguration(CNX_AltrivonFrame&, Channel&, int nFrameID) override {
    calls.push_back("check " + std::to_string(nFrameID));
    return frames[nFrameID].changed;
  }
  int QueryFrameState(Channel& channel, int nFrameID) override {
    char szLine[32];
    std::snprintf(szLine, sizeof szLine, "T,%X,%X,1,:,", channel.GetDeviceAddress(), nFrameID);
    channel.SendCommand(szLine);
    return frames[nFrameID].state;
  }
  void ClearFrameState(Channel&, int nFrameID, WORD wValue) override {
    calls.push_back("clear " + std::to_string(nFrameID) + " " + std::to_string(wValue));
  }
  int UploadDetectedConfiguration(CNX_AltrivonFrame&, Channel&, int nFrameID) override {
    calls.push_back("upload " + std::to_string(nFrameID));
    if (nFrameID == abortAt && poll) poll->Abort();
    return frames[nFrameID].read;
  }
  int PollFrame(CNX_AltrivonFrame&, Channel&, int nFrameID) override {
    calls.push_back("poll " + std::to_string(nFrameID));
    return frames[nFrameID].read;
  }
  int RetrieveProgrammedConfiguration(CNX_AltrivonFrame& frame, Channel&, int nFrameID) override {
    calls.push_back("programmed " + std::to_string(nFrameID));
    if (nFrameID == abortAtProgrammed && poll) poll->Abort();
    if (onProgrammed) onProgrammed(frame);
    return 0;
  }
  int QueryCombinerSystemID(CNX_AltrivonFrame&, Channel&, int) override { return 0; }

  std::map<int, Frame> frames;
  std::vector<std::string> calls;
  int abortAt = -1;
  int abortAtProgrammed = -1;
  CNX_DevicePoll* poll = nullptr;
  // What a programmed read puts into the frame it is given.
  std::function<void(CNX_AltrivonFrame&)> onProgrammed;
};

// The Morvessa, Stravel and Pindral families in small: each reports one code.
class CFakeMorvessa : public CNX_MorvessaPollFamily {
 public:
  int Poll(CNX_MorvessaRouter&, Channel& channel, std::vector<std::unique_ptr<CObject>>&, BOOL bChangedOnly) override {
    flags.push_back(channel.GetCommandFlags());
    changedOnly.push_back(bChangedOnly);
    return code;
  }
  int code = 2;
  std::vector<WORD> flags;
  std::vector<BOOL> changedOnly;
};
class CFakeStravel : public CNX_StravelPollFamily {
 public:
  int Upload(CNX_DownloadableDevice&, Channel& channel, BOOL bChangedOnly) override {
    changedOnly.push_back(bChangedOnly);
    if (!peer.empty()) {
      channel.NotePeer(peer.c_str());
      channel.SetFailedStep(step.c_str());
    }
    return code;
  }
  int code = 2;
  // What the frame did at the failed step, as the family's channel records it.
  std::string step, peer;
  std::vector<BOOL> changedOnly;
};
class CFakePindral : public CNX_PindralPollFamily {
 public:
  int Upload(CNX_DownloadableDevice&, Channel&, BOOL bChangedOnly) override {
    changedOnly.push_back(bChangedOnly);
    return code;
  }
  int code = 2;
  std::vector<BOOL> changedOnly;
};
class CFakeMasterControl : public CNX_MasterControlPollFamily {
 public:
  int QueryConfiguration(CNX_DownloadableDevice& frame, Channel&, HWND) override {
    const int nResult = results[frame.GetDeviceID()];
    if (frame.GetDeviceID() == abortAt && poll) poll->Abort();
    return nResult;
  }
  std::map<int, int> results;
  int abortAt = -1;
  CNX_DevicePoll* poll = nullptr;
};

Channel* MakePlainChannel(CWnd* pParent) { return new Channel(pParent); }

class DevicePollRunTest : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    RegisterDeviceListClasses();
    // Replies may be one second apart and a whole wait lasts two (program
    // time); the response time does not stretch them.
    Channel::WaitSettings s;
    s.qosWaitFactor = 1000;
    s.replyLocal = 1;
    s.maxWaitLocal = 2;
    Channel::SetWaitSettings(s);
    for (int nKind = 1; nKind <= 5; ++nKind) Channel::RegisterInterfaceCreator(nKind, &MakePlainChannel);
  }
  void TearDown() override {
    for (int nKind = 1; nKind <= 5; ++nKind) {
      Channel::RegisterInterfaceCreator(nKind, nullptr);
      CNX_PollFamily::Register(nKind, nullptr);
    }
    m_poll.reset();
    m_channel.reset();
    if (m_relay) CloseEngineSession(m_relay->GetSafeHwnd());
    SetCopyDataRelay(m_previousRelay);
    m_relay.reset();
    m_progress.reset();
    Channel::SetWaitSettings(Channel::WaitSettings());
    LiveTest::TearDown();
  }

  // The simulator with these device-table lines, the engine on TCP, the
  // relay window, the channel (editor address 0, not attached: the poll's
  // run attaches it) and the poll over m_list with a progress window.
  void Start(const std::string& devices) {
    const std::string table = DbPath("devices.txt");
    std::ofstream(table) << devices;
    StartSim({"--tcp", "0", "--devices", table});
    AttachWith(TcpSettings());
    m_relay = std::make_unique<CRelayWindow>();
    ASSERT_TRUE(OpenEngineSession(nullptr, m_relay->GetSafeHwnd()));
    m_previousRelay = SetCopyDataRelay(m_relay.get());
    m_channel = std::make_unique<Channel>(m_relay.get());
    m_channel->SetDeviceAddress(0);
    // The link is up before the poll starts; the poll's run attaches the
    // channel again and detaches it at its end.
    ASSERT_EQ(m_channel->Connect(nullptr), 0);
    ASSERT_TRUE(WaitFor([] { return SendRouterCommand("Q?", "Q!", 0) == 1; }, 20000));
    m_progress = std::make_unique<CProgressRecorder>();
    m_poll = std::make_unique<CNX_DevicePoll>(&m_list);
    m_poll->SetChannel(m_channel.get());
    m_poll->SetProgressWindow(m_progress->GetSafeHwnd());
  }

  CNX_DownloadableDevice* Add(int nType, int nNumber) {
    CNX_DownloadableDevice* pDevice = CNX_DownloadableDevice::CreateDevice(nType);
    CNX_DevicePoll::AssignNumber(pDevice, nNumber, nType);
    EXPECT_GE(m_list.AddDevice(pDevice), 0);
    return pDevice;
  }
  int Status(const CNX_DownloadableDevice* pDevice) const {
    const CNX_DevicePollResult* pResult = m_list.GetPollResults()->GetResult(pDevice->GetDeviceID());
    return pResult ? pResult->GetStatus() : -1;
  }
  // The poll's lines the simulator received, as "<body> <framing>", in
  // order; the engine's own queries left out.
  std::vector<std::string> PollLines() const {
    std::vector<std::string> out;
    for (const auto& l : m_sim.Log()) {
      if (l.dir != "RX") continue;
      std::string b = l.bytes;
      if (b.compare(0, 2, "@ ") == 0) b.erase(0, 2);
      if (!b.empty() && b.back() == '\r') b.pop_back();
      // The check characters the framing added.
      const size_t nCheck = l.framing.find("check=crc") != std::string::npos   ? 4
                            : l.framing.find("check=sum") != std::string::npos ? 2
                                                                               : 0;
      b.erase(b.size() - std::min(nCheck, b.size()));
      static const char* const kPoll[] = {"I?", "T,", "M?", "F?"};
      bool bPoll = b.empty();
      for (const char* p : kPoll) bPoll = bPoll || b.compare(0, 2, p) == 0;
      if (bPoll) out.push_back((b.empty() ? std::string("\\r") : b) + " " + l.framing);
    }
    return out;
  }

  // A known Altrivon frame; its CRC, as the frame computes it.
  int AddAltrivon(int nFrameID) {
    auto* pFrame = dynamic_cast<CNX_RouterFrame*>(Add(0x26, nFrameID));
    return pFrame ? pFrame->CalculateCRC() : 0;
  }
  static std::string FrameLine(const char* keyword, int nFrameID, int nCrc, int nMode = 1) {
    char line[128];
    std::snprintf(line, sizeof line, "%s %X type=0106 frame=2,8,30,%X,%X\n", keyword, nFrameID, nMode, nCrc);
    return line;
  }

  static constexpr const char* kNone = "prefix=0 check=none cr=1";
  static constexpr const char* kPrefix = "prefix=1 check=none cr=1";
  static constexpr const char* kCrc = "prefix=1 check=crc cr=1";

  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_list;
  std::unique_ptr<CRelayWindow> m_relay;
  std::unique_ptr<Channel> m_channel;
  std::unique_ptr<CProgressRecorder> m_progress;
  std::unique_ptr<CNX_DevicePoll> m_poll;
  CCopyDataRelay* m_previousRelay = nullptr;
};

TEST_F(DevicePollRunTest, FullPollAsksInOrderAndLeavesNoDeviceUnsettled) {
  struct Case {
    int deleteLegacy;
    bool legacySearch;
  } cases[] = {{0, true}, {1, false}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleteLegacy);
    m_context.SetPreference("DeleteLegacy", c.deleteLegacy);
    m_list.RemoveAll();
    const int nCrc5 = AddAltrivon(5);
    const int nCrc6 = AddAltrivon(6);
    CNX_DownloadableDevice* pSilent = Add(0x26, 8);
    auto* pPanel = dynamic_cast<CControlPanel*>(Add(0x43, 0x14));
    ASSERT_NE(pPanel, nullptr);
    pPanel->SetFirmwareVersion(0x0205);
    pPanel->SetVersionWordA(0x0101);
    const int nPanelCrc = pPanel->ComputeConfigurationCRC() & 0xFFFF;
    CNX_DownloadableDevice* pAbsentPanel = Add(0x43, 0x15);
    char panelLine[128];
    std::snprintf(panelLine, sizeof panelLine, "device 14 panel=0900,0,205,101,%X,31,0\n", nPanelCrc);
    Start(FrameLine("device", 5, nCrc5) +     // a known frame that answers with its own CRC
          FrameLine("device", 6, nCrc6) +     // a known frame answered twice
          FrameLine("device+", 6, nCrc6) +
          "device 9 type=010A\n"              // a Morvessa frame that brings no matrices
          "device 30 type=0016\n" + panelLine +  // an old device and a known panel
          "slot 0 0 10 0 10 7F\n"             // a definition of no known frame
          "slot 1 empty\n");

    ASSERT_EQ(m_poll->RunPoll(nullptr), 1);

    std::vector<std::string> expected = {std::string("\\r ") + kNone, std::string("I?T ") + kPrefix,
                                         std::string("T,0,FFFF,0,?, ") + kCrc, std::string("M?FFFF,?, ") + kCrc};
    if (c.legacySearch)
      for (const char* s : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"})
        expected.push_back(std::string("F?") + s + " " + kPrefix);
    EXPECT_EQ(PollLines(), expected);

    const CNX_DevicePollResult* pTwice = m_list.GetPollResults()->GetResult(m_list.FindDeviceByNumber(0, 6)->GetDeviceID());
    EXPECT_EQ(Status(m_list.FindDeviceByNumber(0, 5)), 2);
    EXPECT_EQ(pTwice->GetStatus(), 5);
    EXPECT_EQ(pTwice->GetCount(), 2);
    EXPECT_EQ(Status(pSilent), 1);
    EXPECT_EQ(Status(pPanel), 2);
    EXPECT_EQ(Status(pAbsentPanel), 1);
    EXPECT_EQ(m_list.FindDeviceByTypeAndNumber(0x30, 0x30) != nullptr, true) << "the old device is added";
    int nLegacy = 0;
    m_list.WalkDevices([&](CNX_DownloadableDevice* pDevice) {
      EXPECT_NE(Status(pDevice), 0) << "device type " << pDevice->GetDeviceType();
      auto* pFrame = dynamic_cast<CNX_RouterFrame*>(pDevice);
      if (pDevice->GetDeviceType() == 0x41) {
        EXPECT_GT(pFrame->GetConfiguredMatrixManager()->GetCount(), 0) << "a Morvessa frame without matrices stays";
      }
      if (pDevice->GetDeviceType() == 0x31) ++nLegacy;
      return true;
    });
    EXPECT_EQ(nLegacy, c.legacySearch ? 1 : 0);

    // The stages shown, and the counts as they grew.
    const std::vector<WPARAM> steps = c.legacySearch ? std::vector<WPARAM>{1, 2, 3, 4, 8, 5, 5}
                                                     : std::vector<WPARAM>{1, 2, 3, 4, 5};
    EXPECT_EQ(m_progress->Of(1335), steps);
    EXPECT_EQ(m_progress->Of(1334), (std::vector<WPARAM>{1, 2, 3, 4, 5}));
    EXPECT_EQ(m_progress->Of(1336), (std::vector<WPARAM>{1, 2, 3}));
    EXPECT_EQ(m_progress->Of(1337), (std::vector<WPARAM>{1}));
    EXPECT_EQ(m_progress->Of(1339), c.legacySearch ? std::vector<WPARAM>{1} : std::vector<WPARAM>{});
    TearDown();
    SetUp();
  }
}

TEST_F(DevicePollRunTest, AnswersOfMoreDevicesThanTheQueueHoldsAreAllCounted) {
  // 40 frames answer the type and "T" queries in one burst each.
  constexpr int kFrames = 40;
  std::string devices;
  for (int n = 1; n <= kFrames; ++n) devices += FrameLine("device", n, AddAltrivon(n));
  m_context.SetPreference("DeleteLegacy", 1);
  Start(devices);

  ASSERT_EQ(m_poll->RunPoll(nullptr), 1);
  EXPECT_EQ(m_poll->GetDevicesFound(), kFrames);
  EXPECT_EQ(m_poll->GetFramesFound(), kFrames);
  for (int n = 1; n <= kFrames; ++n) EXPECT_EQ(Status(m_list.FindDeviceByNumber(0, n)), 2) << n;
}

TEST_F(DevicePollRunTest, AltrivonFramesReadWhatChangedThroughTheirFamily) {
  CFakeAltrivon family;
  CNX_PollFamily::Register(CNX_PollFamily::kAltrivon, &family);
  // Known frames 1-5 answer with their own CRC; frame 6 with another; frame
  // 7 is new.
  std::string devices;
  for (int n = 1; n <= 5; ++n) devices += FrameLine("device", n, AddAltrivon(n));
  AddAltrivon(6);
  devices += FrameLine("device", 6, 0xBAD) + FrameLine("device", 7, 0x1234);
  Start(devices);
  struct Row {
    int frame;
    CFakeAltrivon::Frame fake;
    int status;
  } rows[] = {
      {1, {0, 0, 0}, 2},   // nothing changed: not read
      {2, {1, 0, 0}, 9},   // read what changed
      {3, {1, 5, 0}, 10},  // by its state word
      {4, {1, 4, 0}, 11},
      {5, {1, 0, 1}, 6},   // the read failed
      {6, {0, 0, 0}, 6},   // another CRC, nothing changed
      {7, {0, 0, 0}, 3},   // new: read whole, stays new
  };
  for (const Row& r : rows) family.frames[r.frame] = r.fake;

  ASSERT_EQ(m_poll->RunPoll(nullptr), 1);

  for (const Row& r : rows) {
    SCOPED_TRACE(r.frame);
    EXPECT_EQ(Status(m_list.FindDeviceByNumber(0, r.frame)), r.status);
  }
  EXPECT_EQ(family.calls,
            (std::vector<std::string>{"check 1", "check 2", "clear 2 65535", "upload 2", "check 3", "clear 3 65535",
                                      "upload 3", "check 4", "clear 4 65535", "upload 4", "check 5", "clear 5 65535",
                                      "upload 5", "check 6", "clear 7 65535", "poll 7",
                                      // programmed frames that were neither found unchanged nor new
                                      "programmed 2", "programmed 3", "programmed 4", "programmed 5",
                                      "programmed 6"}));
  // 1338: the frame's number, 1 for what it detected, 0 for a new frame
  // and for the programmed configurations.
  std::vector<std::pair<WPARAM, LPARAM>> frames;
  for (const auto& m : m_progress->messages)
    if (m.id == 1338) frames.emplace_back(m.w, m.l);
  EXPECT_EQ(frames, (std::vector<std::pair<WPARAM, LPARAM>>{{2, 1}, {3, 1}, {4, 1}, {5, 1}, {7, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
  // The family channel shares the caller's link and frames with the CRC.
  bool bCrcFramed = false;
  for (const auto& l : m_sim.Log())
    if (l.dir == "RX" && l.bytes.find("T,0,7,1,:,") != std::string::npos) bCrcFramed = l.framing == kCrc;
  EXPECT_TRUE(bCrcFramed);
}

TEST_F(DevicePollRunTest, AnAbortDuringAFrameReadEndsThePoll) {
  CFakeAltrivon family;
  CNX_PollFamily::Register(CNX_PollFamily::kAltrivon, &family);
  const int nCrc2 = AddAltrivon(2);
  const int nCrc3 = AddAltrivon(3);
  Start(FrameLine("device", 2, nCrc2) + FrameLine("device", 3, nCrc3));
  family.frames[2] = {1, 0, 0};
  family.frames[3] = {1, 0, 0};
  family.abortAt = 2;
  family.poll = m_poll.get();

  EXPECT_EQ(m_poll->RunPoll(nullptr), 0);
  EXPECT_EQ(Status(m_list.FindDeviceByNumber(0, 2)), 6);
  EXPECT_EQ(std::count(family.calls.begin(), family.calls.end(), "check 3"), 0) << "no frame after the abort";
  for (const std::string& line : PollLines()) EXPECT_NE(line.compare(0, 2, "M?"), 0) << "no panel step";
  EXPECT_EQ(m_channel->GetCommandFlags(), 6);
}

TEST_F(DevicePollRunTest, AnAbortDuringTheProgrammedConfigurationsEndsThePoll) {
  CFakeAltrivon family;
  CNX_PollFamily::Register(CNX_PollFamily::kAltrivon, &family);
  AddAltrivon(2);
  AddAltrivon(3);
  // Both answer with another CRC: programmed frames that are not found as
  // they are.
  Start(FrameLine("device", 2, 0xBAD) + FrameLine("device", 3, 0xBAD) + "slot 0 0 10 0 10 7F\n");
  family.abortAtProgrammed = 2;
  family.poll = m_poll.get();

  EXPECT_EQ(m_poll->RunPoll(nullptr), 0) << "an abort is no success";
  EXPECT_EQ(std::count(family.calls.begin(), family.calls.end(), "programmed 3"), 0);
  for (const std::string& line : PollLines()) EXPECT_NE(line.compare(0, 2, "F?"), 0) << "no legacy search";
  EXPECT_EQ(m_poll->GetSnapshot(), nullptr);
}

TEST_F(DevicePollRunTest, FrameDefinitionsMeetWhatTheProgrammedReadsFoundInTheSnapshot) {
  CFakeAltrivon family;
  CNX_PollFamily::Register(CNX_PollFamily::kAltrivon, &family);
  AddAltrivon(2);
  // Frame 2 answers with another CRC: a programmed frame not found as it
  // is. Its programmed read finds level 3; the router defines levels 3 and 4.
  Start(FrameLine("device", 2, 0xBAD) + "slot 3 0 10 0 10 -\n" + "slot 4 0 10 0 10 -\n");
  std::vector<const CNX_AltrivonFrame*> read;
  family.onProgrammed = [&read](CNX_AltrivonFrame& frame) {
    read.push_back(&frame);
    auto* pComponent = new CNX_Component;
    pComponent->SetLevel(3);
    pComponent->SetInputCount(16);
    pComponent->SetOutputCount(16);
    CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(4);
    pMatrix->GetComponentManager()->AddComponent(pComponent);
    auto* pDetected = new CNX_MatrixManager;
    pDetected->AddMatrix(pMatrix);
    frame.SetDetectedMatrixManager(pDetected);
  };

  ASSERT_EQ(m_poll->RunPoll(nullptr), 1);

  // The read went into the snapshot's copy of the frame, not the document's.
  const auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(m_list.FindDeviceByNumber(0, 2));
  ASSERT_NE(pFrame, nullptr);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_NE(read[0], pFrame);
  EXPECT_TRUE(pFrame->GetDetectedMatrixManager() == nullptr || pFrame->GetDetectedMatrixManager()->GetCount() == 0);
  // Level 3 is the frame's as read; level 4 belongs to no frame and becomes
  // a legacy frame.
  std::vector<int> legacyLevels;
  m_list.WalkDevices([&](CNX_DownloadableDevice* pDevice) {
    if (auto* pLegacy = dynamic_cast<CNX_UnknownRouterFrame*>(pDevice))
      legacyLevels.push_back(pLegacy->GetReportedConfiguration().nLevel);
    return true;
  });
  EXPECT_EQ(legacyLevels, (std::vector<int>{4}));
}

TEST_F(DevicePollRunTest, AFailedFamilyReadEndsThePollWithTheFlagsPutBack) {
  CFakeMorvessa morvessa;
  CFakeStravel stravel;
  CFakePindral pindral;
  struct Row {
    const char* typeWord;
    int family;
    int type;
    int code;  // what the family reports; -1: no family registered
    const char* message;
    int pollResult, status;
  } rows[] = {
      {"010A", CNX_PollFamily::kMorvessa, 0x41, 25,
       "Failed to retrieve configuration information from a Morvessa frame.  Please try again.", 0, 25},
      {"010F", CNX_PollFamily::kStravel, 0x4B, 25,
       "Failed to retrieve configuration information from a Stravel frame.  Please try again.", 0, 25},
      {"0B01", CNX_PollFamily::kPindral, 0x4A, 25,
       "Failed to retrieve configuration information from an Pindral Gateway.  Please try again.", 0, 25},
      {"010F", CNX_PollFamily::kStravel, 0x4B, 9, "", 1, 9},
      {"010F", CNX_PollFamily::kStravel, 0x4B, -1, "", 1, 3},  // keeps the status its comparison gave
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.typeWord) + " " + std::to_string(r.code));
    TraceCapture trace;
    const size_t nToldBefore = m_context.Messages().size();
    m_list.RemoveAll();
    morvessa.code = stravel.code = pindral.code = r.code;
    CNX_PollFamily* families[] = {nullptr, nullptr, nullptr, &morvessa, &pindral, &stravel};
    if (r.code >= 0) CNX_PollFamily::Register(r.family, families[r.family]);
    m_context.SetPreference("DeleteLegacy", 1);
    Start(std::string("device 9 type=") + r.typeWord + "\n");
    ASSERT_EQ(m_channel->GetCommandFlags(), 6);

    EXPECT_EQ(m_poll->RunPoll(nullptr), r.pollResult);

    EXPECT_EQ(m_channel->GetCommandFlags(), 6) << "the caller's flags come back";
    std::vector<std::string> told;
    for (size_t i = nToldBefore; i < m_context.Messages().size(); ++i) told.push_back(m_context.Messages()[i].text);
    // The fixed text, then the frame and the link the retrieval went over.
    static const char* const kNames[] = {"", "", "", "Morvessa", "Pindral", "Stravel"};
    const std::string expected = std::string(r.message) + "\n\n" + kNames[r.family] +
                                 " 9: the retrieval failed, over " + RouterLinkName().GetString();
    EXPECT_EQ(told, *r.message ? std::vector<std::string>{expected} : std::vector<std::string>{});
    CNX_DownloadableDevice* pDevice = m_list.FindDeviceByTypeAndNumber(r.type, 9);
    if (pDevice == nullptr) pDevice = m_list.FindDeviceByNumber(0, 9);
    ASSERT_NE(pDevice, nullptr);
    EXPECT_EQ(Status(pDevice), r.status);
    if (r.code < 0) {
      EXPECT_TRUE(trace.Said("no Stravel family operations are registered"));
    }
    if (r.pollResult == 0) {
      for (const std::string& line : PollLines()) EXPECT_NE(line.compare(0, 2, "M?"), 0) << "no panel step";
    }
    TearDown();
    SetUp();
  }
  EXPECT_EQ(morvessa.changedOnly, std::vector<BOOL>{FALSE}) << "a new frame is read whole";
  EXPECT_EQ(morvessa.flags, std::vector<WORD>{4});
}

// A failed read names the step the family stopped at and what the frame
// did there, as a failed download does.
TEST_F(DevicePollRunTest, AFailedFamilyReadSaysWhatTheFrameDidAtItsStep) {
  CFakeStravel stravel;
  stravel.code = 25;
  stravel.step = "the hardware document";
  stravel.peer = "\"HWMatrix.xml\" had no answer within 15 s";
  CNX_PollFamily::Register(CNX_PollFamily::kStravel, &stravel);
  const size_t nToldBefore = m_context.Messages().size();
  Start("device 9 type=010F\n");

  EXPECT_EQ(m_poll->RunPoll(nullptr), 0);

  ASSERT_EQ(m_context.Messages().size(), nToldBefore + 1);
  EXPECT_EQ(m_context.Messages().back().text,
            std::string("Failed to retrieve configuration information from a Stravel frame.  Please try again.\n\n"
                        "Stravel 9: the retrieval failed at the hardware document: \"HWMatrix.xml\" had no answer "
                        "within 15 s, over ") +
                RouterLinkName().GetString());
}

TEST_F(DevicePollRunTest, SelectedDevicesAreAskedOneByOne) {
  // The frame's name is part of its CRC.
  auto* pFrame = dynamic_cast<CNX_RouterFrame*>(Add(0x26, 5));
  ASSERT_NE(pFrame, nullptr);
  pFrame->SetFrameName(CString("LEFT"));
  const int nCrc = pFrame->CalculateCRC();
  CNX_DownloadableDevice* pSilentFrame = Add(0x26, 6);
  auto* pPanel = dynamic_cast<CControlPanel*>(Add(0x43, 0x14));
  pPanel->SetPanelName("STUDIO A");
  pPanel->SetFirmwareVersion(0x0205);
  pPanel->SetVersionWordA(0x0101);
  const int nPanelCrc = pPanel->ComputeConfigurationCRC() & 0xFFFF;
  auto* pSilentPanel = dynamic_cast<CControlPanel*>(Add(0x43, 0x15));
  pSilentPanel->SetProvisional(1);
  CNX_DownloadableDevice* pOld = Add(0x30, 3);
  char panelLine[128];
  std::snprintf(panelLine, sizeof panelLine, "device 14 panel=0900,0,205,101,%X,31,0\n", nPanelCrc);
  Start(FrameLine("device", 5, nCrc) + panelLine);
  pFrame->SetProvisional(1);

  CNXTag selection;
  selection.Create(CNX_DeviceList::kIDCount);
  for (const CNX_DownloadableDevice* p : {static_cast<CNX_DownloadableDevice*>(pFrame), pSilentFrame,
                                          static_cast<CNX_DownloadableDevice*>(pPanel),
                                          static_cast<CNX_DownloadableDevice*>(pSilentPanel), pOld})
    selection.SetBit(p->GetDeviceID());
  ASSERT_EQ(m_poll->RunPoll(&selection), 1);

  EXPECT_EQ(PollLines(), (std::vector<std::string>{
                             std::string("\\r ") + kNone, std::string("I?T,B:5,E:5 ") + kPrefix,
                             std::string("T,0,5,0,?, ") + kCrc, std::string("I?T,B:6,E:6 ") + kPrefix,
                             std::string("M?14,?, ") + kCrc, std::string("M?15,?, ") + kCrc}));
  EXPECT_EQ(Status(pFrame), 2);
  EXPECT_EQ(pFrame->GetProvisional(), 0) << "a frame that answered is no longer a discovered one";
  EXPECT_EQ(Status(pSilentFrame), 1);
  EXPECT_EQ(Status(pPanel), 2);
  EXPECT_EQ(Status(pSilentPanel), 1);
  EXPECT_EQ(pSilentPanel->GetProvisional(), 1);
  EXPECT_EQ(Status(pOld), 1) << "statuses still 0 end as 1";
  EXPECT_EQ(m_progress->TextsOf(1343), (std::vector<std::string>{"LEFT", "STUDIO A", pSilentPanel->GetPanelName()}));
}

TEST_F(DevicePollRunTest, ADiscoveredFrameOfACombinerSystemNeedsACompletePoll) {
  const int nCrc = AddAltrivon(5);
  Start(FrameLine("device", 5, nCrc));
  auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(m_list.FindDeviceByNumber(0, 5));
  ASSERT_NE(pFrame, nullptr);
  pFrame->SetProvisional(1);
  pFrame->SetCombinerSystemID(2);
  CNXTag selection;
  selection.Create(CNX_DeviceList::kIDCount);
  selection.SetBit(pFrame->GetDeviceID());

  EXPECT_EQ(m_poll->RunPoll(&selection), 0);
  ASSERT_EQ(m_context.Messages().size(), 1u);
  EXPECT_EQ(m_context.Messages()[0].text,
            "  Altrivon Frame with ID 5 is part of a Combiner System with ID 2.  Because the frame was "
            "\"Discovered\", the user must \ndo a \"Complete Poll\" (not \"Select\") to retrieve all information "
            "for the Combiner System.  Current \"Select Poll\" will be aborted.");
  for (const std::string& line : PollLines()) EXPECT_NE(line.compare(0, 2, "T,"), 0) << "the frame is not asked";
}

TEST_F(DevicePollRunTest, MasterControlFramesTakeTheirStatusFromTheirRead) {
  CFakeMasterControl family;
  CNX_PollFamily::Register(CNX_PollFamily::kMasterControl, &family);
  Start("");
  std::vector<CNX_DownloadableDevice*> frames;
  for (int n = 0; n < 4; ++n) frames.push_back(Add(0x33, n));
  const int results[] = {0, -4, 3, -1};
  const int statuses[] = {2, 1, 6, 6};
  for (int n = 0; n < 4; ++n) family.results[frames[n]->GetDeviceID()] = results[n];
  CNXTag selection;
  selection.Create(CNX_DeviceList::kIDCount);
  for (CNX_DownloadableDevice* p : frames) selection.SetBit(p->GetDeviceID());

  EXPECT_EQ(m_poll->RunPoll(&selection, FALSE), 1);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(Status(frames[n]), statuses[n]) << n;
  EXPECT_EQ(m_progress->Of(1335), std::vector<WPARAM>{9});
  EXPECT_TRUE(PollLines().empty()) << "no network step was asked for";

  // An abort after a frame: that frame 6, the poll 0.
  family.results[frames[1]->GetDeviceID()] = 0;
  family.abortAt = frames[1]->GetDeviceID();
  family.poll = m_poll.get();
  EXPECT_EQ(m_poll->RunPoll(&selection, FALSE), 0);
  EXPECT_EQ(Status(frames[0]), 2);
  EXPECT_EQ(Status(frames[1]), 6);
  EXPECT_EQ(Status(frames[2]), 0) << "not read after the abort";
}

// A Vestra system as the add command makes it: the system, its frame and
// its Vestra ABA panel on the router link; beside it a master-control
// panel, which no poll asks. After an entire-system poll the panel shows
// its frame's status and the system what its frame and its panel show.
TEST_F(DevicePollRunTest, AVestraSystemShowsWhatItsFrameAndPanelAnswered) {
  enum class Panel { kOwnCrc, kOtherCrc, kSilent };
  struct Case {
    int frameRead;
    Panel panel;
    int frame, vestraPanel, masterControlPanel, system;
  } cases[] = {
      {0, Panel::kOwnCrc, 2, 2, 2, 2},     // "OK"
      {0, Panel::kOtherCrc, 2, 6, 2, 4},   // "Needs Download"
      {0, Panel::kSilent, 2, 1, 2, 12},    // "Partial Found"
      {-4, Panel::kOwnCrc, 1, 2, 1, 12},   // "Partial Found"
      {-4, Panel::kSilent, 1, 1, 1, 1},    // "Not Found"
  };
  m_context.SetPreference("DeleteLegacy", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(&c - cases));
    CFakeMasterControl family;
    CNX_PollFamily::Register(CNX_PollFamily::kMasterControl, &family);
    m_list.RemoveAll();
    auto* pSystem = static_cast<CNX_VestraMasterControlFrameSystem*>(Add(0x39, 0));
    CNX_DownloadableDevice* pFrame = Add(0x33, 0);
    auto* pVestraPanel = dynamic_cast<CControlPanel*>(Add(0x38, 0x24));
    ASSERT_NE(pVestraPanel, nullptr);
    pSystem->SetFrameDeviceId(pFrame->GetDeviceID());
    pSystem->SetPanelDeviceId(pVestraPanel->GetDeviceID());
    CNX_DownloadableDevice* pMasterControlPanel = Add(0x34, 0);
    family.results[pFrame->GetDeviceID()] = c.frameRead;
    pVestraPanel->SetFirmwareVersion(0x0205);
    pVestraPanel->SetVersionWordA(0x0101);
    const int nOwnCrc = pVestraPanel->ComputeDownloadedCRC() & 0xFFFF;
    char panelLine[128] = "";
    if (c.panel != Panel::kSilent)
      std::snprintf(panelLine, sizeof panelLine, "device 24 panel=0907,1,205,101,%X,2F,0\n",
                    c.panel == Panel::kOwnCrc ? nOwnCrc : (nOwnCrc + 1) & 0xFFFF);
    Start(panelLine);

    ASSERT_EQ(m_poll->RunPoll(nullptr), 1);
    EXPECT_EQ(Status(pFrame), c.frame);
    EXPECT_EQ(Status(pVestraPanel), c.vestraPanel);
    EXPECT_EQ(Status(pMasterControlPanel), c.masterControlPanel);
    EXPECT_EQ(Status(pSystem), c.system);
    TearDown();
    SetUp();
    m_context.SetPreference("DeleteLegacy", 1);
  }
}

TEST_F(DevicePollRunTest, MasterControlFramesAreReadFromTheFrames) {
  // The first frame reads whole; the second is not there; the frame's
  // answer to the third one's fifth packet names another code.
  const int firstFrame = 2 + static_cast<int>(CNX_MasterControlCfgDnldManager::UploadSteps(10).size());
  mctest::McSim sim;
  ASSERT_TRUE(sim.Start(R"({"faults": [{"at": )" + std::to_string(firstFrame + 5) + R"(, "kind": "wrong_code"}]})"));
  WriteProfileInt("DeviceNetwork", "MasterControlPort", sim.Port());
  RegisterMasterControlPollOperations();
  Start("");
  const DWORD addresses[] = {0x0100007F, 0x0200007F, 0x0100007F};
  std::vector<CNX_DownloadableDevice*> frames;
  for (int n = 0; n < 3; ++n) {
    auto* pFrame = dynamic_cast<CNX_MasterControlFrame*>(Add(0x33, n));
    ASSERT_NE(pFrame, nullptr);
    McNetworkTable table;
    pFrame->GetNetworkTable(table);
    table.entries[0].address = addresses[n];
    pFrame->SetNetworkTable(table);
    StoreToBytes([&](CArchive& ar) { pFrame->SerializeDevice(ar); });
    frames.push_back(pFrame);
  }
  CNXTag selection;
  selection.Create(CNX_DeviceList::kIDCount);
  for (CNX_DownloadableDevice* p : frames) selection.SetBit(p->GetDeviceID());
  {
    uitest::ModalScript script;
    script.MessageBox("Communication Error", "Failed to access the target frame @ 127.0.0.2", IDOK);
    script.MessageBox("Communication Error", "Failed to upload the target frame @ FRAME1", IDOK);
    EXPECT_EQ(m_poll->RunPoll(&selection, FALSE), 1);
  }
  EXPECT_EQ(Status(frames[0]), 2);
  EXPECT_EQ(Status(frames[1]), 1);
  EXPECT_EQ(Status(frames[2]), 6);
  EXPECT_EQ(m_progress->Of(0x541).size(), 3u);
  WriteProfileString("DeviceNetwork", "MasterControlPort", nullptr);
}

TEST_F(DevicePollRunTest, PanelsThatKeepFilesAreAskedAgainForThem) {
  struct Panel {
    int type, id, transferMode;
    bool filesRead;
  } panels[] = {
      {0x4D, 0x21, 0, true},   // IDE
      {0x1F, 0x22, 2, true},   // ABA in transfer mode 2
      {0x1F, 0x23, 0, false},  // ABA in transfer mode 0
      {0x43, 0x24, 0, false},  // XY
  };
  for (const Panel& p : panels) {
    auto* pPanel = dynamic_cast<CControlPanel*>(Add(p.type, p.id));
    ASSERT_NE(pPanel, nullptr);
    pPanel->SetTransferMode(p.transferMode);
  }
  m_context.SetPreference("DeleteLegacy", 1);
  Start("");
  ASSERT_EQ(m_poll->RunPoll(nullptr), 1);
  const auto lines = PollLines();
  for (const Panel& p : panels) {
    char line[64];
    std::snprintf(line, sizeof line, "M?%X,?, %s", p.id, kCrc);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), p.filesRead ? 1 : 0) << line;
  }
}

TEST_F(DevicePollRunTest, ProgressTextsAreCutTo99Characters) {
  CProgressRecorder window;
  struct Row {
    size_t length;
    size_t shown;
  } rows[] = {{0, 0}, {20, 20}, {99, 99}, {100, 99}, {150, 99}};
  for (const Row& r : rows) {
    window.messages.clear();
    const std::string text(r.length, 'n');
    CNX_DevicePoll::SendProgressText(window.GetSafeHwnd(), 1343, text.c_str());
    CNX_DevicePoll::SendProgressText(window.GetSafeHwnd(), 1344, text.c_str());
    ASSERT_EQ(window.messages.size(), 2u);
    for (const auto& m : window.messages) {
      EXPECT_EQ(m.w, r.shown) << r.length;
      EXPECT_EQ(m.text, text.substr(0, r.shown));
    }
  }
  // Without a window nothing is sent.
  CNX_DevicePoll::SendProgressText(0, 1343, "x");
}

// The registered Altrivon operations against a simulated frame: a known
// frame whose CRCs all agree stays OK (2) after its hardware check; one
// whose detected matrices differ is read, and as the frame's CRC still
// differs from what was read the read fails (6).
TEST_F(DevicePollRunTest, AltrivonOperationsCheckAndReadASimulatedFrame) {
  struct Case {
    const char* what;
    bool detectedAgrees;
    int status;
  } cases[] = {{"nothing changed", true, 2}, {"the detected matrices differ", false, 6}};
  // The family's thread services come with its operations; the other tests
  // find the services as before.
  struct Restore {
    CNX_PollThreadServices* previous = GetPollThreadServices();
    ~Restore() { SetPollThreadServices(previous); }
  } restore;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_list.RemoveAll();
    RegisterAltrivonPollOperations();
    auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(Add(0x26, 5));
    ASSERT_NE(pFrame, nullptr);
    // The frame reports the control cards the model holds.
    for (int i = 0; i < 2; ++i) {
      const CNX_ControlCard* pCard = pFrame->GetControlCardManager()->GetControlCard(i);
      ASSERT_TRUE(i == 1 || (pCard && pCard->IsPresent())) << "a new frame holds card 0";
      ASSERT_TRUE(i == 0 || !pCard || !pCard->IsPresent()) << "and no card 1";
    }
    char line[160];
    std::snprintf(line, sizeof line, "altrivon 5 size=4 fw=0830 crc52=%X crc53=%X crc54=%X\n",
                  pFrame->GetControlCardManager()->GetControlCard(0)->ComputeStatusCRC(),
                  c.detectedAgrees ? pFrame->CalculateDetectedCRC() : 0xBEEF, pFrame->CalculateCardsCRC());
    Start(FrameLine("device", 5, pFrame->CalculateCRC()) + line);
    ASSERT_EQ(m_poll->RunPoll(nullptr), 1);
    EXPECT_EQ(Status(pFrame), c.status);
    TearDown();
    SetUp();
  }
}

}  // namespace
