// The router link's life as the engine's windows see it: opening and its
// progress codes, the end of live status, a dropped TCP connection, the
// watchdog, remote inactivity, a settings change and a modem call.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "engine/tests/LiveFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Paths.h"
#include "platform/win/Messages.h"

using namespace engine;

namespace {

const std::vector<std::string> kLinkMessages = {"RTTE_InitError", "RTTE_ConnectionChanged", "RTTE_Dialing"};

}  // namespace

TEST_F(LiveTest, EndOfLiveStatusEndsTheLinkAndTellsEveryWindow) {
  StartSim();
  AttachWith(TcpSettings());
  CRecordingWindow& b = AddWindow();
  CRecordingWindow& c = AddWindow();  // attached, never asks for status
  const HWND a = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(a, 1, "A"), 1);
  ASSERT_EQ(EnableStatusNotify(b.GetSafeHwnd(), 2, "B"), 1);
  Sync();
  ClearMessages();
  b.Clear();
  c.Clear();

  // One window leaving live status changes nothing for the others.
  DisableStatusNotify(b.GetSafeHwnd());
  EXPECT_EQ(GetConnectionState(), kBusyInUse);
  const auto l0 = Levels({0});
  EXPECT_EQ(LogicalTake(l0.data(), 1, 1, b.GetSafeHwnd(), 0), kNotConnected);
  EXPECT_EQ(LogicalTake(l0.data(), 1, 1, a, 0), kOk);

  DisableStatusNotify(0);
  EXPECT_EQ(GetConnectionState(), kNotConnected);
  ASSERT_TRUE(WaitFor([&] {
    return !Named(c, kLinkMessages).empty() && !Named(b, kLinkMessages).empty() &&
           !Named(*m_window, kLinkMessages).empty();
  }));
  WaitFor([] { return false; }, 500);  // nothing more is on its way
  for (CRecordingWindow* w : {m_window.get(), &b, &c})
    EXPECT_EQ(Named(*w, kLinkMessages), (std::vector<std::string>{"RTTE_ConnectionChanged:0:0"}));
  EXPECT_EQ(LogicalTake(l0.data(), 1, 2, a, 0), kNotConnected);
  EXPECT_EQ(SendRouterCommand("Q?", "Q!", 0), 0);
  // The router saw its connection closed.
  EXPECT_TRUE(WaitFor([&] {
    std::ifstream in(m_sim.LogPath());
    for (std::string line; std::getline(in, line);)
      if (line.rfind("LK\t", 0) == 0 && line.find("\tclosed") != std::string::npos) return true;
    return false;
  }));
}

TEST_F(LiveTest, DroppedTcpConnectionGives212Then211WithTheTableIndexes) {
  StartSim();
  // The first entry refuses (nothing listens on 127.0.0.2); failover walks on.
  CEngineSettingsRecord s = TcpSettings({"127.0.0.2", "127.0.0.1"});
  s.ipFailover = 1;
  s.ipRetries = 3;
  AttachWith(s);
  ClearMessages();
  ASSERT_EQ(EnableStatusNotify(m_window->GetSafeHwnd(), 1, "A"), 1);
  ASSERT_TRUE(WaitFor([&] { return Named(*m_window, kLinkMessages).size() >= 6; }));
  EXPECT_EQ(Named(*m_window, kLinkMessages),
            (std::vector<std::string>{"RTTE_InitError:200:1", "RTTE_InitError:200:2", "RTTE_InitError:201:0",
                                      "RTTE_ConnectionChanged:1:0", "RTTE_InitError:210:0",
                                      "RTTE_InitError:100:0"}));
  Sync();  // the simulator has taken the connection in
  ClearMessages();
  ASSERT_TRUE(m_sim.Control("drop"));
  ASSERT_TRUE(WaitFor([&] { return Named(*m_window, kLinkMessages).size() >= 4; }))
      << testing::PrintToString(Named(*m_window, kLinkMessages));
  // Lost entry 1; the walk tries entry 0 (refused), then 1 again.
  EXPECT_EQ(Named(*m_window, kLinkMessages),
            (std::vector<std::string>{"RTTE_InitError:212:1", "RTTE_ConnectionChanged:0:0",
                                      "RTTE_InitError:211:1", "RTTE_ConnectionChanged:1:0"}));
  EXPECT_EQ(GetConnectionState(), kBusyInUse);
  const auto l0 = Levels({0});
  EXPECT_EQ(LogicalTake(l0.data(), 3, 4, m_window->GetSafeHwnd(), 0), kOk);
}

TEST_F(LiveTest, LinkThatCannotOpenRefusesStatusWith2) {
  StartSim();
  CEngineSettingsRecord s = TcpSettings({"127.0.0.2"});
  AttachWith(s);
  ClearMessages();
  EXPECT_EQ(EnableStatusNotify(m_window->GetSafeHwnd(), 1, "A"), 0);
  ASSERT_TRUE(WaitFor([&] { return Named(*m_window, kLinkMessages).size() >= 2; }));
  EXPECT_EQ(Named(*m_window, kLinkMessages),
            (std::vector<std::string>{"RTTE_InitError:200:1", "RTTE_InitError:2:0"}));
  const auto l0 = Levels({0});
  EXPECT_EQ(LogicalTake(l0.data(), 1, 1, m_window->GetSafeHwnd(), 0), kNotConnected) << "still mode 0";
}

TEST_F(LiveTest, DevicesThatNeverAnswerGive7) {
  StartSim();
  AttachWith(TcpSettings());
  ASSERT_TRUE(m_sim.Control("silence on"));
  ClearMessages();
  ASSERT_EQ(EnableStatusNotify(m_window->GetSafeHwnd(), 1, "A"), 1);
  ASSERT_TRUE(WaitFor([&] { return Named(*m_window, kLinkMessages).size() >= 5; }));
  EXPECT_EQ(
      Named(*m_window, kLinkMessages),
      (std::vector<std::string>{"RTTE_InitError:200:1", "RTTE_InitError:201:0", "RTTE_ConnectionChanged:1:0",
                                "RTTE_InitError:210:0", "RTTE_InitError:7:0"}));
}

TEST_F(LiveTest, SettingsChangeKeepsTheLinkClosed) {
  StartSim();
  AttachWith(TcpSettings());
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(AcquireWriteToken(w), 1);
  ASSERT_EQ(BeginSettingsChange(w), kOk);
  ClearMessages();
  EXPECT_EQ(EnableStatusNotify(w, 1, "A"), 0);
  ASSERT_TRUE(WaitFor([&] { return !Named(*m_window, kLinkMessages).empty(); }));
  EXPECT_EQ(Named(*m_window, kLinkMessages), (std::vector<std::string>{"RTTE_InitError:2:0"}));
  EXPECT_TRUE(m_sim.Received().empty());
  ASSERT_EQ(EndSettingsChange(w), kOk);
  EXPECT_EQ(EnableStatusNotify(w, 1, "A"), 1);
  EXPECT_EQ(BeginSettingsChange(w), kCommsOpen);
  ReleaseWriteToken(w);
}

TEST_F(LiveTest, OpenCommMessageOpensTheLink) {
  StartSim();
  AttachWith(TcpSettings());
  const HWND engineWindow = engine::Section()->engineWindow;
  EXPECT_EQ(SendMessage(engineWindow, RegisterWindowMessage(kMsgOpenComm), 0, 0), 1);
  EXPECT_EQ(GetConnectionState(), kBusyInUse);
  ASSERT_TRUE(WaitSimLines("@ ? 3", 1));
}

TEST_F(LiveTest, WatchdogFiresOnceWhenTheRouterFallsSilentAndNotWhileDisabled) {
  SetTimeScale(0.1);  // keep-alives every half second
  StartSim();
  AttachWith(TcpSettings());
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(SetWatchdogEnabled(0), 0);
  ASSERT_EQ(EnableStatusNotify(w, 1, "A"), 1);
  Sync();
  ASSERT_TRUE(m_sim.Control("silence on"));
  ClearMessages();

  // Two keep-alive periods and more: nothing while it is off.
  const DWORD quiet = 2 * 5000 + 2000;
  WaitFor([] { return false; }, quiet);
  EXPECT_TRUE(m_window->Named(kMsgWatchDog).empty());
  EXPECT_TRUE(SimLines("@ ? 3").size() <= 1u) << "no keep-alive while the watchdog is off";

  SetWatchdogEnabled(1);
  ASSERT_TRUE(m_window->WaitForNamed(kMsgWatchDog, 1, 5000 + 2000 + 2000));
  // Silence goes on, keep-alives go unanswered: still a single warning.
  WaitFor([] { return false; }, 2 * 5000);
  ASSERT_EQ(Named(*m_window, {kMsgWatchDog}), (std::vector<std::string>{"WatchDog:0:0"}));
  EXPECT_GE(SimLines("@ ? 3").size(), 3u);

  // The router answers again.
  ASSERT_TRUE(m_sim.Control("silence off"));
  ASSERT_TRUE(m_window->WaitForNamed(kMsgWatchDog, 2, 5000 + 2000 + 2000));
  EXPECT_EQ(Named(*m_window, {kMsgWatchDog}), (std::vector<std::string>{"WatchDog:0:0", "WatchDog:1:0"}));
}

// A full-size router (16 levels x 16383 destinations) answers a poll with
// every crosspoint of every level, and the keep-alives sent meanwhile only
// after all of them; it talks all the while, so no warning may come.
TEST_F(LiveTest, FullSizeStatusReadingRaisesNoWatchdog) {
  SetTimeScale(0.1);  // keep-alives every half second
  StartSim({"--tcp", "0", "--levels", "16", "--destinations", "16383"});
  // Answered after the reading, as the commands before it: the reading's end.
  ASSERT_TRUE(m_sim.Control("script Z?END => R!1,2"));
  AttachWith(TcpSettings(), "", 16);
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "A"), 1);
  Sync();
  ClearMessages();

  const DWORD start = GetTickCount();
  ASSERT_EQ(PollRouter(w), 1);
  ASSERT_EQ(SendRouterCommand("Z?END", " ", 0), 1);
  ASSERT_TRUE(m_window->WaitForNamed(kMsgDeviceReboot, 1, 20 * 60000));
  EXPECT_EQ(Named(*m_window, {kMsgWatchDog}), std::vector<std::string>{});
  // The first keep-alive went out within a period of the connect, before
  // the poll: the reading outlasted its answer time.
  EXPECT_GT(GetTickCount() - start, 5000u + 2000u);
}

TEST_F(LiveTest, RemoteLinkWithoutTrafficIsReportedInactive) {
  // One minute of program time lasts 1.2 s here.
  SetTimeScale(0.02);
  const std::string sadira = GetConfigDir().str() + "/sadira.ini";
  {
    FILE* f = std::fopen(sadira.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("[Preferences]\nRemoteTimeOutInterval=1\n", f);
    std::fclose(f);
  }
  StartSim();
  // The fixture's ping rounds and start time-out would pass fifty times as
  // fast too: a test process without a turn for a second would lose its host.
  AttachWith(TcpSettings(), "[Engine]\nPingInterval=5\nStartTimeOut=600\n");
  std::remove(sadira.c_str());
  SetWatchdogEnabled(0);
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "A"), 1);
  ClearMessages();
  // The minute counts from the router's last words: the answer to this
  // exchange, which comes after the start is taken, however long the
  // machine kept the test from taking it.
  const DWORD start = GetTickCount();
  Sync();
  ASSERT_TRUE(m_window->WaitForNamed(kMsgRemoteInactive, 1, 10 * 60000));
  EXPECT_GE(GetTickCount() - start, 60000u - 2000u);
  EXPECT_EQ(Named(*m_window, {kMsgRemoteInactive}), (std::vector<std::string>{"RemoteInactive:0:0"}));
}

TEST_F(LiveTest, ModemDialsThroughTheSimulatorCarriesTakesAndHangsUp) {
  StartSim({"--modem"});
  CEngineSettingsRecord s = SerialSettings();
  s.connectionType = CEngineSettingsRecord::kModem;
  std::snprintf(s.phone, sizeof s.phone, "5551234");
  std::snprintf(s.modemInit, sizeof s.modemInit, "ATZ");
  s.dialMode = 'T';
  s.waitPeriod = 10;
  AttachWith(s);
  const HWND w = m_window->GetSafeHwnd();
  ClearMessages();
  ASSERT_EQ(EnableStatusNotify(w, 0x33, "Remote"), 1);
  ASSERT_TRUE(WaitFor([&] { return !m_window->Named(kMsgConnectionChanged).empty(); }));
  ASSERT_TRUE(WaitFor([&] { return Named(*m_window, kLinkMessages).size() >= 6; }));
  EXPECT_EQ(Named(*m_window, kLinkMessages),
            (std::vector<std::string>{"RTTE_InitError:200:0", "RTTE_InitError:201:0", "RTTE_Dialing:1:0",
                                      "RTTE_ConnectionChanged:1:0", "RTTE_InitError:210:0",
                                      "RTTE_InitError:100:0"}));
  EXPECT_EQ(GetConnectionState(), kBusyInUse);

  const auto l0 = Levels({0});
  EXPECT_EQ(LogicalTake(l0.data(), 1, 2, w, 0), kOk);

  ClearMessages();
  DisableStatusNotify(w);
  EXPECT_EQ(GetConnectionState(), kNotConnected);
  ASSERT_TRUE(WaitFor([&] { return Named(*m_window, kLinkMessages).size() >= 2; }));
  EXPECT_EQ(Named(*m_window, kLinkMessages),
            (std::vector<std::string>{"RTTE_InitError:11:0", "RTTE_ConnectionChanged:0:0"}));
  std::vector<std::string> modem;
  for (const std::string& r : m_sim.Received())
    if (r.rfind("AT", 0) == 0 || r == "+++") modem.push_back(r);
  EXPECT_EQ(modem, (std::vector<std::string>{"ATZ\r", "ATDT5551234\r", "+++", "ATH\r"}));
}

TEST_F(LiveTest, ModemStillDiallingCountsAsDialling) {
  StartSim({"--modem"});
  ASSERT_TRUE(m_sim.Control("noanswer 1"));
  CEngineSettingsRecord s = SerialSettings();
  s.connectionType = CEngineSettingsRecord::kModem;
  std::snprintf(s.phone, sizeof s.phone, "5551234");
  s.waitPeriod = 60;
  AttachWith(s);
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "A"), 1) << "registered while the modem dials";
  ASSERT_TRUE(WaitSimLines("ATDT5551234", 1));
  EXPECT_EQ(GetConnectionState(), kBusyDialling);
  const auto l0 = Levels({0});
  EXPECT_EQ(LogicalTake(l0.data(), 1, 2, w, 0), kNotConnected);
  DisableStatusNotify(w);
  EXPECT_EQ(GetConnectionState(), kNotConnected);
}
