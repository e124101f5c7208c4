// Live routing with a real host and the router simulator: takes by window
// mode and link state, the physical-to-logical rule, locks and protects,
// framing of free commands, text forwarding, polls and status resends.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/NX_DatabaseFile.h"
#include "common/RouterImage.h"
#include "comms/Dialect.h"
#include "engine/EngineCodes.h"
#include "engine/MandatedWaits.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "engine/server/LiveRouter.h"
#include "engine/tests/LiveFixture.h"
#include "platform/core/Clock.h"
#include "tools/testclient/TestClientProcess.h"

using namespace engine;

namespace {

// A take line as the link sends it: the text, its checksum, CR.
std::string TakeWire(const std::string& text) { return text + norvex::LineChecksum(text) + "\r"; }

std::vector<std::string> Wires(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  for (const auto& t : texts) out.push_back(TakeWire(t));
  return out;
}

long long Packed(int level, int flags, int source) {
  return static_cast<long long>(PackStatusChanged(level, flags, source));
}

}  // namespace

// ---------------------------------------------------------------------------
// Takes over TCP and over the serial line (the simulator's pty).

class LiveLinkTest : public LiveTest, public ::testing::WithParamInterface<std::string> {};

INSTANTIATE_TEST_SUITE_P(Links, LiveLinkTest, ::testing::Values("tcp", "serial"),
                         [](const auto& info) { return info.param; });

TEST_P(LiveLinkTest, TakesGoOutPhysicalAndComeBackAsLogicalStatus) {
  StartSim();
  AttachWith(GetParam() == "tcp" ? TcpSettings() : SerialSettings());
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 0x2A, "Alpha"), 1);
  EXPECT_EQ(GetConnectionState(), kBusyInUse);
  Sync();

  struct Case {
    const char* what;
    std::array<int, 16> levels;
    int dst, src, override, rc;
    std::vector<std::string> wire;
    std::vector<Status> status;
  };
  const Case cases[] = {
      {"one level", Levels({0}), 2, 3, 0, kOk, {"X:0,2,3,2A"}, {{2, Packed(0, 1, 3)}}},
      {"the output differs on level 1", Levels({1}), 2, 3, 0, kOk, {"X:1,7,3,2A"}, {{2, Packed(1, 1, 3)}}},
      {"levels with the same crosspoint share a line",
       Levels({0, 2}),
       4,
       1,
       0,
       kOk,
       {"X:02,4,1,2A"},
       {{4, Packed(0, 1, 1)}, {4, Packed(2, 1, 1)}}},
      {"a disconnect is source -1, 0xFFFF",
       Levels({0}),
       2,
       -1,
       0,
       kOk,
       {"X:0,2,FFFF,2A"},
       {{2, 0xFFFF0100LL}}},
      {"override takes as 0xFFFF", Levels({2}), 5, 6, 1, kOk, {"X:2,5,6,FFFF"}, {{5, Packed(2, 1, 6)}}},
      {"a shared output shows the lowest source of the input",
       Levels({0}),
       6,
       7,
       0,
       kOk,
       {"X:0,6,5,2A"},
       {{6, Packed(0, 1, 5)}, {7, Packed(0, 1, 5)}}},
      {"a disabled level is never sent", Levels({3}), 2, 3, 0, kNoRouterResponse, {}, {}},
      {"destination out of range", Levels({0}), kDestinations, 3, 0, kOutOfRange, {}, {}},
      {"source out of range", Levels({0}), 2, kSources, 0, kOutOfRange, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMessages();
    const size_t before = SimLines("X:").size();
    EXPECT_EQ(LogicalTake(c.levels.data(), c.dst, c.src, w, c.override), c.rc);
    EXPECT_TRUE(WaitFor([&] { return Statuses(*m_window).size() >= c.status.size(); }));
    Sync();
    EXPECT_EQ(Statuses(*m_window), c.status);
    const std::vector<std::string> all = SimLines("X:");
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), Wires(c.wire));
  }

  // What the window sees now, and the null window's view.
  EXPECT_EQ(QueryDestination(w, 0, 6), 5);
  EXPECT_EQ(QueryDestination(w, 0, 7), 5);
  EXPECT_EQ(QueryDestination(w, 1, 2), 3);
  EXPECT_EQ(QueryDestination(0, 0, 4), 1);
  EXPECT_EQ(QueryDestination(w, 3, 2), kNotFound);  // level 3 is disabled
  EXPECT_EQ(QueryDestination(w, 16, 2), kOutOfRange);
  EXPECT_EQ(QueryDestination(w, 0, kDestinations), kOutOfRange);
}

TEST_F(LiveTest, TakeAnswersByWindowModeAndLinkState) {
  StartSim();
  AttachWith(TcpSettings());
  const HWND w = m_window->GetSafeHwnd();
  CRecordingWindow& plain = AddWindow();
  const auto level0 = Levels({0});
  auto take = [&](HWND hwnd, int src) { return LogicalTake(level0.data(), 1, src, hwnd, 0); };

  EXPECT_EQ(take(plain.GetSafeHwnd(), 2), kNotConnected) << "mode 0";
  EXPECT_EQ(take(0x7777, 2), kNotConnected) << "a window the engine does not know";
  EXPECT_EQ(take(w, 2), kNotConnected) << "mode 0 too: status was never asked for";

  ASSERT_EQ(EnableStatusNotify(w, 7, "Seven"), 1);
  EXPECT_EQ(take(w, 2), kOk);
  Sync();

  // A silent router: three tries of two seconds each, then -73.
  ASSERT_TRUE(m_sim.Control("silence on"));
  ClearMessages();
  const DWORD start = GetTickCount();
  EXPECT_EQ(take(w, 3), kNoRouterResponse);
  EXPECT_GE(GetTickCount() - start, 3u * 2000u - 100u);
  EXPECT_EQ(SimLines("X:0,1,3,7"), std::vector<std::string>(3, TakeWire("X:0,1,3,7")));
  EXPECT_TRUE(Statuses(*m_window).empty());
  ASSERT_TRUE(m_sim.Control("silence off"));

  // Mode 1 while the link is gone (it keeps trying to reconnect).
  ASSERT_TRUE(m_sim.Control("listen off"));
  ASSERT_TRUE(m_sim.Control("drop"));
  ASSERT_TRUE(WaitFor([&] { return !Named(*m_window, {"RTTE_ConnectionChanged"}).empty(); }));
  EXPECT_EQ(GetConnectionState(), kNotConnected);
  EXPECT_EQ(take(w, 4), kNotConnected);
}

TEST_F(LiveTest, DemoTakesAreReportedWithoutALineAndLocksDoNothing) {
  StartSim();
  AttachWith(DemoSettings());
  const HWND w = m_window->GetSafeHwnd();
  ClearMessages();
  ASSERT_EQ(EnableStatusNotify(w, 3, "Demo"), 1);
  EXPECT_EQ(GetConnectionState(), kBusyInUse);
  const auto levels = Levels({0, 1});
  EXPECT_EQ(LogicalTake(levels.data(), 2, 3, w, 0), kOk);
  ASSERT_TRUE(WaitFor([&] { return Statuses(*m_window).size() >= 2; }));
  EXPECT_EQ(Statuses(*m_window), (std::vector<Status>{{2, Packed(0, 1, 3)}, {2, Packed(1, 1, 3)}}));
  EXPECT_EQ(QueryDestination(w, 1, 2), 3);

  EXPECT_EQ(LockDestination(w, levels.data(), 2, 1, 0), kOk);
  EXPECT_EQ(ProtectDestination(w, levels.data(), 2, 1, 0), kOk);
  EXPECT_EQ(IsLogDestLocked2(w, 2), 0);
  EXPECT_EQ(SendRouterCommand("I?T", " ", 4), 0);

  // A poll resends the image: 3 enabled levels x 8 destinations.
  ClearMessages();
  EXPECT_EQ(PollRouter(w), 1);
  ASSERT_TRUE(WaitFor([&] { return Statuses(*m_window).size() >= 24; }));
  EXPECT_EQ(GetConnectionState(), kBusyPolling);
  EXPECT_TRUE(Holds(*m_window, kCopyLockChange).empty());
  EXPECT_TRUE(m_sim.Received().empty()) << "demo mode must not reach the router";

  DisableStatusNotify(w);
  EXPECT_EQ(GetConnectionState(), kNotConnected);
}

TEST_F(LiveTest, DemoWithSingleClientModeConnectsForReal) {
  StartSim();
  CEngineSettingsRecord s = SerialSettings();
  s.demoMode = 1;
  AttachWith(s);
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(SetSingleClientMode(w, 1), 1);
  ASSERT_EQ(EnableStatusNotify(w, 4, "Solo"), 1);
  const auto levels = Levels({0});
  EXPECT_EQ(LogicalTake(levels.data(), 1, 2, w, 0), kOk);
  EXPECT_EQ(SimLines("X:"), Wires({"X:0,1,2,4"}));
  DisableStatusNotify(w);
  EXPECT_EQ(engine::Section()->singleClient, 0) << "ending the link clears single-client mode";
}

// ---------------------------------------------------------------------------
// Locks and protects: the router's rules seen by two owners.

TEST_F(LiveTest, LockAndProtectRulesWithCopyDataToEveryStatusWindow) {
  StartSim();
  AttachWith(TcpSettings());
  CRecordingWindow& b = AddWindow();
  CRecordingWindow& a = *m_window;
  ASSERT_EQ(EnableStatusNotify(a.GetSafeHwnd(), 10, "Alpha"), 1);
  ASSERT_EQ(EnableStatusNotify(b.GetSafeHwnd(), 20, "Bravo"), 1);
  SetWatchdogEnabled(0);
  Sync();

  enum Op { kLock, kProtect, kTake };
  using Hold = std::array<int, 4>;
  struct Step {
    const char* what;
    CRecordingWindow* actor;
    Op op;
    std::array<int, 16> levels;
    int dst;
    int value;  // on, or the source of a take
    int all;    // all owners, or override
    int rc;
    std::vector<Hold> locks, protects;
    std::vector<std::string> wire;
    int locked, isProtected, owner;
  };
  const auto l0 = Levels({0});
  const Step steps[] = {
      {"A locks", &a, kLock, l0, 2, 1, 0, kOk, {{0, 2, 10, 1}}, {}, {"L:0,2,A,1"}, 1, 0, 10},
      {"a lock stops its own owner", &a, kTake, l0, 2, 1, 0, kNoRouterResponse, {}, {}, {}, 1, 0, 10},
      {"and every other", &b, kTake, l0, 2, 1, 0, kNoRouterResponse, {}, {}, {}, 1, 0, 10},
      {"but not the override", &b, kTake, l0, 2, 1, 1, kOk, {}, {}, {"X:0,2,1,FFFF"}, 1, 0, 10},
      {"B cannot take over A's lock",
       &b,
       kLock,
       l0,
       2,
       1,
       0,
       kOk,
       {{0, 2, 10, 1}},
       {},
       {"L:0,2,14,1"},
       1,
       0,
       10},
      {"A unlocks", &a, kLock, l0, 2, 0, 0, kOk, {{0, 2, 10, 0}}, {}, {"L:0,2,A,0"}, 0, 0, -2},
      {"B protects", &b, kProtect, l0, 3, 1, 0, kOk, {}, {{0, 3, 20, 1}}, {"P:0,3,14,1"}, 0, 1, 20},
      {"a protect lets its owner take", &b, kTake, l0, 3, 4, 0, kOk, {}, {}, {"X:0,3,4,14"}, 0, 1, 20},
      {"and stops the others", &a, kTake, l0, 3, 5, 0, kNoRouterResponse, {}, {}, {}, 0, 1, 20},
      {"unless they override", &a, kTake, l0, 3, 5, 1, kOk, {}, {}, {"X:0,3,5,FFFF"}, 0, 1, 20},
      {"unlock for all owners frees lock and protect",
       &a,
       kLock,
       l0,
       3,
       0,
       1,
       kOk,
       {{0, 3, 0xFFFF, 0}},
       {{0, 3, 0xFFFF, 0}},
       {"L:0,3,FFFF,0"},
       0,
       0,
       -2},
      {"on level 1 the output is 9 - d",
       &a,
       kLock,
       Levels({1}),
       4,
       1,
       0,
       kOk,
       {{1, 4, 10, 1}},
       {},
       {"L:1,5,A,1"},
       1,
       0,
       10},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    a.Clear();
    b.Clear();
    const size_t before = m_sim.Received().size();
    const HWND hwnd = s.actor->GetSafeHwnd();
    int rc;
    if (s.op == kTake)
      rc = LogicalTake(s.levels.data(), s.dst, s.value, hwnd, s.all);
    else if (s.op == kLock)
      rc = LockDestination(hwnd, s.levels.data(), s.dst, s.value, s.all);
    else
      rc = ProtectDestination(hwnd, s.levels.data(), s.dst, s.value, s.all);
    EXPECT_EQ(rc, s.rc);
    Sync();
    for (CRecordingWindow* w : {&a, &b}) {
      EXPECT_EQ(Holds(*w, kCopyLockChange), s.locks);
      EXPECT_EQ(Holds(*w, kCopyProtectChange), s.protects);
    }
    std::vector<std::string> sent;
    const auto received = m_sim.Received();
    for (size_t i = before; i < received.size(); ++i)
      if (received[i].compare(0, 2, "Q?") != 0) sent.push_back(received[i]);
    EXPECT_EQ(sent, Wires(s.wire));
    EXPECT_EQ(IsLogDestLocked2(hwnd, s.dst), s.locked);
    EXPECT_EQ(IsLogDestProtected2(hwnd, s.dst), s.isProtected);
    EXPECT_EQ(GetLockProtOwner2(hwnd, s.dst), s.owner);
  }

  // Owner names: windows first, then the router's names, then "Unknown".
  ASSERT_TRUE(m_sim.Control("send N!12C,Desk 3"));
  Sync();
  struct Name {
    int id;
    int rc;
    const char* name;
  };
  for (const Name& n :
       {Name{10, 1, "Alpha"}, Name{20, 1, "Bravo"}, Name{300, 1, "Desk 3"}, Name{301, 1, "Unknown"},
        Name{511, 1, "Unknown"}, Name{512, 0, ""}, Name{-1, 0, ""}}) {
    char out[16] = "junk";
    EXPECT_EQ(GetLockOwnerName(n.id, out), n.rc) << n.id;
    EXPECT_STREQ(out, n.name) << n.id;
  }
  EXPECT_EQ(GetLockProtOwner2(a.GetSafeHwnd(), -1), -2);
  EXPECT_EQ(IsLogDestLocked2(a.GetSafeHwnd(), 16383), 0);
}

TEST_F(LiveTest, AnotherProcessLocksAndEveryStatusWindowHearsIt) {
  StartSim();
  AttachWith(TcpSettings());
  ASSERT_EQ(EnableStatusNotify(m_window->GetSafeHwnd(), 10, "Alpha"), 1);
  CTestClientProcess other;
  ASSERT_TRUE(other.Start());
  const std::string hb = other.Call("window");
  ASSERT_EQ(other.Call("attach " + hb + " -"), "1");
  ASSERT_EQ(other.Call("live EnableStatusNotify " + hb + " 77 Far%20Desk"), "1");
  ASSERT_EQ(other.Call("live LockDestination " + hb + " 1 3 1 0"), "0");
  ASSERT_TRUE(WaitFor([&] { return !Holds(*m_window, kCopyLockChange).empty(); }));
  EXPECT_EQ(Holds(*m_window, kCopyLockChange), (std::vector<std::array<int, 4>>{{0, 3, 77, 1}}));
  std::string seen;
  for (int i = 0; i < 100 && seen.empty(); ++i) {
    seen = other.Call("copydata " + hb);
    if (seen.empty()) usleep(10000);
  }
  EXPECT_EQ(seen, "1:00000000030000004D00000001000000");  // level 0, destination 3, owner 77, on
  char name[16];
  EXPECT_EQ(GetLockOwnerName(77, name), 1);
  EXPECT_STREQ(name, "Far Desk");
  EXPECT_EQ(other.Call("live GetLockOwnerName 10"), "1 Alpha");
  EXPECT_EQ(other.CallInt("live LogicalTake " + hb + " 1 3 2 0"), kNoRouterResponse)
      << "its own lock stops it";
  EXPECT_EQ(other.CallInt("live LogicalTake " + hb + " 1 3 2 1"), kOk);
  EXPECT_EQ(other.Call("quit"), "ok");
  EXPECT_TRUE(other.WaitExit(10000));
}

TEST_F(LiveTest, LocksOfAWindowWithoutStatusDoNothing) {
  StartSim();
  AttachWith(TcpSettings());
  CRecordingWindow& plain = AddWindow();
  ASSERT_EQ(EnableStatusNotify(m_window->GetSafeHwnd(), 1, "One"), 1);
  const auto l0 = Levels({0});
  EXPECT_EQ(LockDestination(plain.GetSafeHwnd(), l0.data(), 2, 1, 0), kOk);
  Sync();
  EXPECT_TRUE(SimLines("L:").empty());
  EXPECT_EQ(IsLogDestLocked2(0, 2), 0);
  EXPECT_EQ(LockDestination(m_window->GetSafeHwnd(), l0.data(), kDestinations, 1, 0), kOutOfRange);
}

// ---------------------------------------------------------------------------
// Free commands and text forwarding

TEST_F(LiveTest, SendRouterCommandFramesByFlags) {
  StartSim();
  AttachWith(TcpSettings());
  ASSERT_EQ(EnableStatusNotify(m_window->GetSafeHwnd(), 1, "One"), 1);
  SetWatchdogEnabled(0);
  Sync();
  struct Case {
    const char* line;
    int flags;
    int rc;
    const char* wire;  // null: nothing sent
  };
  const Case cases[] = {
      {"I?T", 0, 1, "I?T\r"},
      {"I?T", 4, 1, "@ I?T\r"},
      {"I?T", 2, 1, "I?TDC\r"},
      {"I?T", 8, 1, "I?TD9C1\r"},
      {"I?T", 6, 1, "@ I?T3C\r"},
      {"I?T", 12, 1, "@ I?TD6CB\r"},
      {"I?T\r", 0, 1, "I?T\r"},  // a trailing return is not doubled
      {"\r", 4, 1, "@ \r"},      // the lone carriage return
      {"I?T\rX:0,1,2", 0, 0, nullptr},
      {"I?T\n", 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line << " flags " << c.flags);
    const size_t before = m_sim.Received().size();
    EXPECT_EQ(SendRouterCommand(c.line, " ", c.flags), c.rc);
    Sync();
    const auto received = m_sim.Received();
    std::vector<std::string> got;
    for (size_t i = before; i < received.size(); ++i)
      if (received[i] != "Q?\r") got.push_back(received[i]);
    EXPECT_EQ(got, c.wire ? std::vector<std::string>{c.wire} : std::vector<std::string>{});
  }
  // An expected reply is waited for; a missing one makes the call fail.
  EXPECT_EQ(SendRouterCommand("X?02", "X!0,2", 4), 1);
  ASSERT_TRUE(m_sim.Control("script I?T => I!T,1,2"));
  EXPECT_EQ(SendRouterCommand("I?T", "I!T", 4), 1);
  EXPECT_EQ(SendRouterCommand("F?1", "F:", 4), 0);
  EXPECT_EQ(SendRouterCommand(nullptr, " ", 4), 0);
  EXPECT_GE(GetResponseTime(), 10);
}

// The pause after each command line is a wait the router's pace sets: it
// goes into the tally of mandated waits, a third of the response time the
// engine reported with the line.
TEST_F(LiveTest, SendRouterCommandCountsItsPauseAmongTheMandatedWaits) {
  StartSim();
  AttachWith(TcpSettings());
  ASSERT_EQ(EnableStatusNotify(m_window->GetSafeHwnd(), 1, "One"), 1);  // the link comes up
  SetWatchdogEnabled(0);
  Sync();
  ASSERT_TRUE(m_sim.Control("delay 40"));
  for (int i = 0; i < 4; ++i) ASSERT_EQ(SendRouterCommand("? 3", "! 3", 4), 1);  // the meter takes the slower answers over
  const long before = GetMandatedWaitTotal();
  ASSERT_EQ(SendRouterCommand("? 3", "! 3", 4), 1);
  const long counted = GetMandatedWaitTotal() - before;
  const int responseTime = GetResponseTime();
  EXPECT_GT(responseTime, 30) << "the simulator's delay shows in the response time";
  EXPECT_EQ(counted, responseTime / 3);
}

TEST_F(LiveTest, RouterTextGoesOnlyToWindowsThatAskedForIt) {
  StartSim();
  AttachWith(TcpSettings());
  CRecordingWindow& other = AddWindow();
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "One"), 1);
  SetWatchdogEnabled(0);
  Sync();
  EXPECT_EQ(EnableTextForwarding(0x7777), kNotFound);
  EXPECT_EQ(EnableTextForwarding(w), kOk);
  ClearMessages();
  other.Clear();
  ASSERT_TRUE(m_sim.Control("send I!T,3,FE"));
  ASSERT_TRUE(m_sim.Control("signal 0 1 1"));
  Sync();
  EXPECT_EQ(Texts(*m_window), (std::vector<std::string>{"I!T,3,FE", "E!s,0,1,1", "Q!"}));
  EXPECT_TRUE(Texts(other).empty());

  EXPECT_EQ(DisableTextForwarding(w), kOk);
  EXPECT_EQ(DisableTextForwarding(0x7777), kOk);
  ClearMessages();
  ASSERT_TRUE(m_sim.Control("send I!T,4,FE"));
  Sync();
  EXPECT_TRUE(Texts(*m_window).empty());
}

// ---------------------------------------------------------------------------
// Polls, resends and disconnects

// Panels poll as they open or come back after an engine restart: each
// window's first poll is answered with what the link already read, and
// the router is read once for all of them; a window that polls again asks
// the router anew.
TEST_F(LiveTest, FirstPollsOfManyWindowsReadTheRouterOnceARepeatedPollAgain) {
  StartSim();
  AttachWith(TcpSettings());
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 9, "Nine"), 1);
  SetWatchdogEnabled(0);
  ASSERT_EQ(PollRouter(w), 1);
  ASSERT_EQ(LogicalTake(Levels({0}).data(), 2, 3, w, 0), kOk);
  ASSERT_EQ(ProtectDestination(w, Levels({1}).data(), 4, 1, 0), kOk);
  Sync();

  // Registered after the take and the protect, and told both by its poll.
  CRecordingWindow& late = AddWindow();
  ASSERT_EQ(EnableStatusNotify(late.GetSafeHwnd(), 8, "Eight"), 1);
  late.Clear();
  ASSERT_EQ(PollRouter(late.GetSafeHwnd()), 1);
  Sync();
  ASSERT_TRUE(WaitFor([&] { return !Holds(late, kCopyProtectChange).empty(); }));
  const std::vector<Status> heard = Statuses(late);
  EXPECT_NE(std::find(heard.begin(), heard.end(), Status{2, Packed(0, 1, 3)}), heard.end());
  EXPECT_EQ(Holds(late, kCopyProtectChange), (std::vector<std::array<int, 4>>{{1, 4, 9, 1}}));
  // The connect asked the holds, the first poll the crosspoints.
  EXPECT_EQ(SimLines("@ S?0").size(), 1u);
  EXPECT_EQ(SimLines("@ H?0").size(), 1u);

  ASSERT_EQ(PollRouter(w), 1);
  ASSERT_TRUE(WaitSimLines("@ Q?", 2));
  Sync();
  EXPECT_EQ(SimLines("@ S?0").size(), 2u);
  EXPECT_EQ(SimLines("@ H?0").size(), 2u);
}

TEST_F(LiveTest, PollsResendsAndDisconnectAll) {
  StartSim();
  AttachWith(TcpSettings());
  CRecordingWindow& plain = AddWindow();
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 9, "Nine"), 1);
  SetWatchdogEnabled(0);
  const auto l0 = Levels({0});
  ASSERT_EQ(LogicalTake(l0.data(), 2, 3, w, 0), kOk);
  ASSERT_EQ(LockDestination(w, Levels({2}).data(), 5, 1, 0), kOk);
  // Holds at both ends of the destinations and next to each other, which
  // the resend finds among those without any.
  ASSERT_EQ(ProtectDestination(w, Levels({1}).data(), 0, 1, 0), kOk);
  ASSERT_EQ(ProtectDestination(w, Levels({0}).data(), 6, 1, 0), kOk);
  ASSERT_EQ(LockDestination(w, Levels({1}).data(), 7, 1, 0), kOk);
  Sync();

  EXPECT_EQ(PollRouter(plain.GetSafeHwnd()), 0);
  EXPECT_TRUE(SimLines("@ S?").empty());

  // A repoll forgets the status, so what the router reports is news again.
  ClearMessages();
  EXPECT_EQ(RepollRouter(w), 1);
  EXPECT_EQ(GetConnectionState(), kBusyPolling);
  // The first "@ Q?" ended the hold queries of the connect.
  ASSERT_TRUE(WaitSimLines("@ Q?", 2));
  EXPECT_EQ(SimLines("@ S?"), (std::vector<std::string>{"@ S?0\r", "@ S?1\r", "@ S?2\r"}));
  Sync();
  EXPECT_EQ(Statuses(*m_window), (std::vector<Status>{{2, Packed(0, 1, 3)}}));

  // The whole status: 3 enabled levels x 8 destinations, then the holds in
  // the order of their destinations.
  ClearMessages();
  EXPECT_EQ(RequestAllRouterStatus(plain.GetSafeHwnd()), 0);
  EXPECT_EQ(RequestAllRouterStatus(w), 1);
  ASSERT_TRUE(WaitFor([&] { return Holds(*m_window, kCopyLockChange).size() == 2; }));
  std::vector<Status> expected;
  for (int k = 0; k < 3; ++k)
    for (int d = 0; d < kDestinations; ++d)
      expected.push_back({d, Packed(k, 1, (k == 0 && d == 2) ? 3 : -1)});
  EXPECT_EQ(Statuses(*m_window), expected);
  EXPECT_EQ(Holds(*m_window, kCopyLockChange), (std::vector<std::array<int, 4>>{{2, 5, 9, 1}, {1, 7, 9, 1}}));
  // Destination 7 shares its level-0 output with destination 6.
  EXPECT_EQ(Holds(*m_window, kCopyProtectChange),
            (std::vector<std::array<int, 4>>{{1, 0, 9, 1}, {0, 6, 9, 1}, {0, 7, 9, 1}}));
  EXPECT_TRUE(Statuses(plain).empty());

  // Disconnect all: every crosspoint as -1, then "DoDisconnect", to status windows only.
  ClearMessages();
  plain.Clear();
  DisconnectAllClients();
  ASSERT_TRUE(WaitFor([&] { return !m_window->Named(kMsgDoDisconnect).empty(); }));
  const auto got = Statuses(*m_window);
  ASSERT_EQ(got.size(), 24u);
  for (const Status& s : got) EXPECT_EQ(s.second & 0xFFFF0000LL, 0xFFFF0000LL);
  EXPECT_EQ(Named(*m_window, {kMsgStatusChanged, kMsgDoDisconnect}).back(), "DoDisconnect:0:0");
  EXPECT_EQ(QueryDestination(w, 0, 2), kNotFound);
  EXPECT_TRUE(plain.Named(kMsgDoDisconnect).empty());
}

// Resends of several windows share the records of the levels they read;
// what each window gets must still be the status as it is when its resend
// runs, after takes and definition changes between the resends.
TEST_F(LiveTest, ResendsOfSeveralWindowsShowTheStatusAsItIsThen) {
  AttachWith(DemoSettings());
  CRecordingWindow& second = AddWindow();
  const HWND w = m_window->GetSafeHwnd();
  const HWND w2 = second.GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "One"), 1);
  ASSERT_EQ(EnableStatusNotify(w2, 1, "Two"), 1);
  // The whole status the slow path gives: the enabled levels 0-2, every
  // destination valid there unless the case says otherwise.
  const auto whole = [](int source02, bool d3OnLevel1) {
    std::vector<Status> out;
    for (int k = 0; k < 3; ++k)
      for (int d = 0; d < kDestinations; ++d)
        if (k != 1 || d != 3 || d3OnLevel1) out.push_back({d, Packed(k, 1, (k == 0 && d == 2) ? source02 : -1)});
    return out;
  };
  const auto resend = [&](CRecordingWindow& window, size_t n) {
    window.Clear();
    EXPECT_EQ(RequestAllRouterStatus(window.GetSafeHwnd()), 1);
    EXPECT_TRUE(WaitFor([&] { return Statuses(window).size() >= n; }));
    return Statuses(window);
  };

  // Back to back, nothing between: the same records for both.
  ClearMessages();
  second.Clear();
  ASSERT_EQ(RequestAllRouterStatus(w), 1);
  ASSERT_EQ(RequestAllRouterStatus(w2), 1);
  ASSERT_TRUE(WaitFor([&] { return Statuses(*m_window).size() >= 24 && Statuses(second).size() >= 24; }));
  EXPECT_EQ(Statuses(*m_window), whole(-1, true));
  EXPECT_EQ(Statuses(second), whole(-1, true));

  // A take after the first resend: the second shows it.
  EXPECT_EQ(resend(*m_window, 24), whole(-1, true));
  const auto l0 = Levels({0});
  ASSERT_EQ(LogicalTake(l0.data(), 2, 3, w, 0), kOk);
  ASSERT_TRUE(WaitFor([&] { return Statuses(second).size() >= 1; }));
  EXPECT_EQ(resend(second, 24), whole(3, true));

  // A destination no longer valid on level 1.
  EXPECT_EQ(resend(*m_window, 24), whole(3, true));
  ASSERT_EQ(AcquireWriteToken(w), 1);
  ASSERT_EQ(SetDestinationValidLevels(3, Levels({0, 2, 3}).data(), w), kOk);
  EXPECT_EQ(resend(second, 23), whole(3, false));
  EXPECT_EQ(resend(*m_window, 23), whole(3, false));
  ReleaseWriteToken(w);
}

// A resend larger than one slice goes on where its last slice ended, also
// when destinations that are not valid lie at the end of a slice; a resend
// asked for while another is under way shows a take made in between.
TEST_F(LiveTest, ResendsLongerThanASliceGoOnWhereTheSliceEnded) {
  constexpr int kCount = 9000;
  constexpr int kEnabled = 10;
  CRouterImage image;
  for (int k = 0; k < kEnabled; ++k) {
    image.SetPhysicalSourceCount(k, kCount);
    image.SetPhysicalDestinationCount(k, kCount);
  }
  image.SetLevelEnableMask(CNXBitFlag((1u << kEnabled) - 1));
  image.SetLogicalSourceCount(kCount);
  image.SetLogicalDestinationCount(kCount);
  // Level 1 skips every seventh destination, and a run right after the
  // first slice's last record (level 0 gives 9000 of its 16384, level 1's
  // 7384th is destination 8614).
  const auto validOn1 = [](int d) { return d % 7 != 0 && !(d >= 8615 && d < 8630); };
  for (int d = 0; d < kCount; ++d)
    if (!validOn1(d)) image.GetLogicalDestination(d)->SetValidLevels(Levels({0, 2, 3, 4, 5, 6, 7, 8, 9}).data());
  CEngineSettingsRecord settings = DemoSettings();
  for (int k = 0; k < 16; ++k) settings.levelEnables[k] = k < kEnabled ? 1 : 0;
  const std::string db = DbPath("long.da4");
  ASSERT_EQ(CNX_DatabaseFile::Write(db.c_str(), image, settings), 0);
  ASSERT_TRUE(Attach(db.c_str()));
  CRecordingWindow& second = AddWindow();
  const HWND w = m_window->GetSafeHwnd();
  const HWND w2 = second.GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "One"), 1);
  ASSERT_EQ(EnableStatusNotify(w2, 1, "Two"), 1);
  const auto whole = [&](int source) {
    std::vector<Status> out;
    for (int k = 0; k < kEnabled; ++k)
      for (int d = 0; d < kCount; ++d)
        if (k != 1 || validOn1(d)) out.push_back({d, Packed(k, 1, (k == 1 && d == 8000) ? source : -1)});
    return out;
  };
  const size_t n = whole(-1).size();
  ASSERT_GT(n, static_cast<size_t>(5 * CLiveRouter::kSliceRecords));

  // Both at once: their slices take turns.
  ClearMessages();
  second.Clear();
  ASSERT_EQ(RequestAllRouterStatus(w), 1);
  ASSERT_EQ(RequestAllRouterStatus(w2), 1);
  ASSERT_TRUE(WaitFor([&] { return Statuses(*m_window).size() >= n && Statuses(second).size() >= n; }));
  EXPECT_EQ(Statuses(*m_window), whole(-1));
  EXPECT_EQ(Statuses(second), whole(-1));

  // A window of another process has its resend under way (its first slice
  // has read level 1) when the take comes; this window asks after the take.
  CTestClientProcess other;
  ASSERT_TRUE(other.Start());
  const std::string far = other.Call("window");
  ASSERT_EQ(other.Call("attach " + far + " -"), "1");
  ASSERT_EQ(other.Call("live EnableStatusNotify " + far + " 1 Far"), "1");
  ClearMessages();
  ASSERT_EQ(other.Call("live RequestAllRouterStatus " + far), "1");
  ASSERT_EQ(LogicalTake(Levels({1}).data(), 8000, 5, w, 0), kOk);
  ASSERT_EQ(RequestAllRouterStatus(w), 1);
  ASSERT_TRUE(WaitFor([&] { return Statuses(*m_window).size() >= n + 1; }));
  std::vector<Status> expected = whole(5);
  expected.insert(expected.begin(), {8000, Packed(1, 1, 5)});
  EXPECT_EQ(Statuses(*m_window), expected);
  EXPECT_EQ(other.Call("quit"), "ok");
  EXPECT_TRUE(other.WaitExit(10000));
}

TEST_F(LiveTest, ParameterAndRebootReportsReachEveryWindow) {
  StartSim();
  AttachWith(TcpSettings());
  CRecordingWindow& plain = AddWindow();
  ASSERT_EQ(EnableStatusNotify(m_window->GetSafeHwnd(), 1, "One"), 1);
  SetWatchdogEnabled(0);
  Sync();
  ClearMessages();
  plain.Clear();
  ASSERT_TRUE(m_sim.Control("signal 0 5 1"));    // input 5 is sources 5 and 7 on level 0
  ASSERT_TRUE(m_sim.Control("send E!d,1,7,3"));  // output 7 of level 1 is destination 2
  ASSERT_TRUE(m_sim.Control("send R!2,2"));
  Sync();
  const std::vector<std::string> expected = {"SrcParamStatusChanged:5:65537", "SrcParamStatusChanged:7:65537",
                                             "DestParamStatusChanged:65538:196609", "DeviceReboot:2:2"};
  const std::vector<std::string> names = {kMsgSrcParamStatusChanged, kMsgDestParamStatusChanged,
                                          kMsgDeviceReboot};
  EXPECT_EQ(Named(*m_window, names), expected);
  EXPECT_EQ(Named(plain, names), expected);
}

TEST_F(LiveTest, DamagedRouterLinesAreLoggedAndDroppedWithNoStateLost) {
  StartSim();
  AttachWith(TcpSettings());
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "One"), 1);
  SetWatchdogEnabled(0);
  const auto l0 = Levels({0});
  ASSERT_EQ(LogicalTake(l0.data(), 2, 3, w, 0), kOk);
  ASSERT_EQ(LockDestination(w, l0.data(), 4, 1, 0), kOk);
  Sync();
  ClearMessages();

  const std::string tooLong = "X!0,2,5" + std::string(300, '0');
  ASSERT_TRUE(m_sim.Control("sendraw " + tooLong + "\\r"));
  ASSERT_TRUE(m_sim.Control("sendraw X!0,2,\\x01\\xFF5\\r"));  // binary bytes
  ASSERT_TRUE(m_sim.Control("sendraw X!0,2,500\\r"));          // bad checksum
  ASSERT_TRUE(m_sim.Control("send X!0,2"));                    // truncated
  ASSERT_TRUE(m_sim.Control("send X!0,2,5,7,9"));              // too many fields
  ASSERT_TRUE(m_sim.Control("send L!0,4,1,5"));                // on must be 0 or 1
  ASSERT_TRUE(m_sim.Control("send Z!0,2,5"));                  // not a report at all
  Sync();

  EXPECT_TRUE(Statuses(*m_window).empty());
  EXPECT_EQ(QueryDestination(w, 0, 2), 3);
  EXPECT_EQ(IsLogDestLocked2(w, 4), 1);
  EXPECT_EQ(LogicalTake(l0.data(), 2, 6, w, 0), kOk);
  EXPECT_EQ(QueryDestination(w, 0, 2), 6);

  // The host writes its protocol log out on its timer.
  const char* const dropped[] = {"dropped: line too long", "dropped: binary bytes", "dropped: bad checksum",
                                 "dropped: malformed report", "not a report, forwarded only"};
  std::string log;
  WaitFor([&] {
    std::ifstream in(DbPath("live.log"));
    std::stringstream text;
    text << in.rdbuf();
    log = text.str();
    return std::all_of(std::begin(dropped), std::end(dropped),
                       [&](const char* what) { return log.find(what) != std::string::npos; });
  });
  for (const char* what : dropped) EXPECT_NE(log.find(what), std::string::npos) << what;
}
