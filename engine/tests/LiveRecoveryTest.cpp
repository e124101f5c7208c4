// Recovery of the live side: holds the router kept while no engine ran,
// refusals answered at once, a waiting take that does not stall the other
// clients, a router outage that ends by itself, and a host that dies under
// its clients.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "comms/NorvexLink.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "engine/tests/LiveFixture.h"
#include "platform/core/Clock.h"
#include "tools/testclient/TestClientProcess.h"

using namespace engine;

namespace {

long long Unknown(int level) { return static_cast<long long>(PackStatusChanged(level, kStatusLive, -1)); }

}  // namespace

TEST_F(LiveTest, HoldsTheRouterKeptBeforeTheEngineRanAreKnownAtConnect) {
  StartSim();
  ASSERT_TRUE(m_sim.Control("hold lock 0 3 42 on"));
  ASSERT_TRUE(m_sim.Control("hold protect 2 5 43 on"));
  AttachWith(TcpSettings());
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "One"), 1);
  // Known when the registration returns: the engine asked before it did.
  EXPECT_EQ(IsLogDestLocked2(w, 3), 1);
  EXPECT_EQ(GetLockProtOwner2(w, 3), 42);
  EXPECT_EQ(IsLogDestProtected2(w, 5), 1);
  EXPECT_EQ(IsLogDestLocked2(w, 4), 0);
  EXPECT_EQ(SimLines("@ H?"), (std::vector<std::string>{"@ H?0\r", "@ H?1\r", "@ H?2\r"}));
  // The window, registered now, hears them with the poll that follows.
  ASSERT_EQ(PollRouter(w), 1);
  ASSERT_TRUE(WaitFor([&] { return !Holds(*m_window, kCopyProtectChange).empty(); }));
  EXPECT_EQ(Holds(*m_window, kCopyLockChange), (std::vector<std::array<int, 4>>{{0, 3, 42, 1}}));
  EXPECT_EQ(Holds(*m_window, kCopyProtectChange), (std::vector<std::array<int, 4>>{{2, 5, 43, 1}}));

  // The lock stops the take before anything is sent.
  const auto l0 = Levels({0});
  EXPECT_EQ(LogicalTake(l0.data(), 3, 2, w, 0), kNoRouterResponse);
  EXPECT_TRUE(SimLines("X:0,3,").empty());

  // A poll forgets a hold the router no longer has, and says so.
  ASSERT_TRUE(m_sim.Control("hold lock 0 3 42 off"));
  ClearMessages();
  ASSERT_EQ(PollRouter(w), 1);
  ASSERT_TRUE(WaitFor([&] { return !Holds(*m_window, kCopyLockChange).empty(); }));
  EXPECT_EQ(Holds(*m_window, kCopyLockChange), (std::vector<std::array<int, 4>>{{0, 3, 42, 0}}));
  EXPECT_EQ(IsLogDestLocked2(w, 3), 0);
  EXPECT_EQ(IsLogDestProtected2(w, 5), 1);
}

TEST_F(LiveTest, ATakeTheRouterRefusesIsAnsweredAtOnceAndTeachesTheHold) {
  StartSim();
  AttachWith(TcpSettings());
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "One"), 1);
  // Held at the router behind the engine's back (its report was lost).
  ASSERT_TRUE(m_sim.Control("hold lock 0 4 9 on"));
  const auto l0 = Levels({0});
  const DWORD start = GetTickCount();
  EXPECT_EQ(LogicalTake(l0.data(), 4, 2, w, 0), kNoRouterResponse);
  EXPECT_LT(GetTickCount() - start, norvex::kReplyTimeoutMs) << "a refusal does not wait out a try";
  EXPECT_EQ(SimLines("X:0,4,2,").size(), 1u) << "a refusal is not tried again";
  EXPECT_EQ(IsLogDestLocked2(w, 4), 1);
  EXPECT_EQ(GetLockProtOwner2(w, 4), 9);
  // The next take is stopped by the engine itself.
  EXPECT_EQ(LogicalTake(l0.data(), 4, 3, w, 0), kNoRouterResponse);
  EXPECT_TRUE(SimLines("X:0,4,3,").empty());
}

TEST_F(LiveTest, ATakeWaitingForTheRouterDoesNotStallAnotherClient) {
  StartSim();
  AttachWith(TcpSettings());
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "One"), 1);
  CTestClientProcess other;
  ASSERT_TRUE(other.Start());
  const std::string hb = other.Call("window");
  ASSERT_EQ(other.Call("attach " + hb + " -"), "1");
  ASSERT_EQ(other.Call("live EnableStatusNotify " + hb + " 2 Two"), "1");
  // The router swallows every take into destination 6.
  ASSERT_TRUE(m_sim.Control("swallow 6"));
  ASSERT_TRUE(other.Send("live LogicalTake " + hb + " 1 6 2 0"));
  ASSERT_TRUE(WaitSimLines("X:0,6,2,", 1));
  // Meanwhile this client's take is served and answered.
  const auto l0 = Levels({0});
  const DWORD start = GetTickCount();
  EXPECT_EQ(LogicalTake(l0.data(), 2, 3, w, 0), kOk);
  EXPECT_LT(GetTickCount() - start, norvex::kReplyTimeoutMs);
  EXPECT_EQ(QueryDestination(w, 0, 2), 3);
  std::string answer;
  EXPECT_FALSE(other.ReadAnswer(&answer, 0)) << "the swallowed take is still waiting";
  // The silent one ends after its tries.
  ASSERT_TRUE(other.ReadAnswer(&answer, 30000));
  EXPECT_EQ(answer, std::to_string(kNoRouterResponse));
  EXPECT_EQ(SimLines("X:0,6,2,").size(), static_cast<size_t>(norvex::kTakeTries));
  EXPECT_EQ(other.Call("quit"), "ok");
  EXPECT_TRUE(other.WaitExit(10000));
}

TEST_F(LiveTest, AfterAnOutageLongerThanTheRetriesTheLinkComesBackWithTheRoutersState) {
  StartSim();
  CEngineSettingsRecord settings = TcpSettings();
  settings.ipRetries = 1;
  AttachWith(settings);
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "One"), 1);
  const auto l0 = Levels({0});
  ASSERT_EQ(LogicalTake(l0.data(), 2, 3, w, 0), kOk);
  Sync();
  ClearMessages();

  ASSERT_TRUE(m_sim.Control("listen off"));
  ASSERT_TRUE(m_sim.Control("drop"));
  ASSERT_TRUE(WaitFor([&] { return !Named(*m_window, {kMsgConnectionChanged}).empty(); }));
  // Nothing the link reported before can be vouched for.
  EXPECT_EQ(QueryDestination(w, 0, 2), -1);
  EXPECT_EQ(LogicalTake(l0.data(), 2, 4, w, 0), kNotConnected);
  const std::vector<Status> st = Statuses(*m_window);
  EXPECT_NE(std::find(st.begin(), st.end(), Status{2, Unknown(0)}), st.end());
  EXPECT_EQ(st.size(), 3u * kDestinations) << "every crosspoint of the enabled levels";
  EXPECT_EQ(Named(*m_window, {kMsgInitError}), (std::vector<std::string>{"RTTE_InitError:212:0"}));

  // Past the configured retry, into the background attempts; meanwhile a
  // hold appears at the router.
  WaitFor([] { return false; }, 3 * norvex::kReconnectPauseMs + 2000);
  ASSERT_TRUE(m_sim.Control("hold protect 1 9 5 on"));  // level 1: output 9 is destination 0
  ASSERT_TRUE(m_sim.Control("listen on"));
  ASSERT_TRUE(WaitFor(
      [&] {
        const auto n = Named(*m_window, {kMsgInitError});
        return std::find(n.begin(), n.end(), "RTTE_InitError:211:0") != n.end();
      },
      norvex::kReconnectPauseMaxMs + 4000));
  ASSERT_TRUE(WaitFor([&] { return QueryDestination(w, 0, 2) == 3 && IsLogDestProtected2(w, 0) == 1; }));
  EXPECT_EQ(GetLockProtOwner2(w, 0), 5);
  EXPECT_EQ(LogicalTake(l0.data(), 2, 4, w, 0), kOk);
}

TEST_F(LiveTest, ClientsAreToldWhenTheHostDiesAndAttachAgainOnRegistration) {
  StartSim();
  AttachWith(TcpSettings());
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "One"), 1);
  const auto l0 = Levels({0});
  ASSERT_EQ(LogicalTake(l0.data(), 2, 3, w, 0), kOk);
  ASSERT_TRUE(m_sim.Control("hold lock 0 5 8 on"));
  CTestClientProcess other;
  ASSERT_TRUE(other.Start());
  const std::string hb = other.Call("window");
  ASSERT_EQ(other.Call("attach " + hb + " -"), "1");
  ClearMessages();

  const int host = HostPid();
  ASSERT_GT(host, 0);
  ASSERT_EQ(::kill(host, SIGKILL), 0);
  const std::string lost = std::string(kMsgConnectionChanged) + ":0:" + std::to_string(kConnectionEngineLost);
  ASSERT_TRUE(WaitFor([&] { return Named(*m_window, {kMsgConnectionChanged}) == std::vector<std::string>{lost}; },
                      1000));
  EXPECT_EQ(other.Call("wait " + hb + " RTTE_ConnectionChanged 1 1000"), "1");
  EXPECT_EQ(LogicalTake(l0.data(), 2, 4, w, 0), kNotConnected);

  // Registering again starts a new host with the same database.
  ClearMessages();
  ASSERT_EQ(EnableStatusNotify(w, 1, "One"), 1);
  EXPECT_NE(HostPid(), host);
  ASSERT_TRUE(WaitFor([&] { return !m_window->Named(kMsgDBChanged).empty(); }));
  EXPECT_EQ(IsLogDestLocked2(w, 5), 1) << "the new engine knows the router's holds";
  ASSERT_EQ(PollRouter(w), 1);
  ASSERT_TRUE(WaitFor([&] { return QueryDestination(w, 0, 2) == 3; }));
  EXPECT_EQ(GetLogicalSources(), kSources) << "the saved database came back";
  EXPECT_EQ(other.Call("quit"), "ok");
  EXPECT_TRUE(other.WaitExit(10000));
}

TEST_F(LiveTest, TakesOfSeveralClientsStayExactWhileOneRunsIntoRefusals) {
  // The router has 8 outputs: level 1 output 9 (destination 0) is refused
  // with every take, by the router itself.
  StartSim({"--tcp", "0", "--destinations", "8"});
  AttachWith(TcpSettings());
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "Watch"), 1);
  constexpr int kTakes = 150;
  struct Client {
    CTestClientProcess process;
    std::string window;
    int level, destination;
    int expected;
  };
  Client clients[3];
  const int plan[3][3] = {{0, 2, kOk}, {0, 3, kOk}, {1, 0, kNoRouterResponse}};
  for (int i = 0; i < 3; ++i) {
    Client& c = clients[i];
    ASSERT_TRUE(c.process.Start());
    c.window = c.process.Call("window");
    ASSERT_EQ(c.process.Call("attach " + c.window + " -"), "1");
    ASSERT_EQ(c.process.Call("live EnableStatusNotify " + c.window + " " + std::to_string(i + 2) + " C"), "1");
    c.level = plan[i][0];
    c.destination = plan[i][1];
    c.expected = plan[i][2];
  }
  ClearMessages();
  // Every client's takes queued at once; they run side by side.
  for (Client& c : clients)
    for (int t = 0; t < kTakes; ++t)
      ASSERT_TRUE(c.process.Send("live LogicalTake " + c.window + " " + std::to_string(1 << c.level) + " " +
                                 std::to_string(c.destination) + " " + std::to_string(t % 7) + " 0"));
  for (Client& c : clients) {
    for (int t = 0; t < kTakes; ++t) {
      std::string answer;
      ASSERT_TRUE(c.process.ReadAnswer(&answer, 60000)) << "take " << t;
      ASSERT_EQ(answer, std::to_string(c.expected)) << "take " << t << " into " << c.destination;
    }
  }
  Sync();
  // The watching window heard every switch of both destinations, in order.
  for (int destination : {2, 3}) {
    std::vector<long long> heard, sent;
    for (const Status& s : Statuses(*m_window))
      if (s.first == destination) heard.push_back(s.second);
    for (int t = 0; t < kTakes; ++t) sent.push_back(static_cast<long long>(PackStatusChanged(0, kStatusLive, t % 7)));
    EXPECT_EQ(heard, sent) << "destination " << destination;
  }
  EXPECT_EQ(SimLines("X:1,9,").size(), static_cast<size_t>(kTakes)) << "each refused take was sent once";
  for (Client& c : clients) {
    EXPECT_EQ(c.process.Call("quit"), "ok");
    EXPECT_TRUE(c.process.WaitExit(10000));
  }
}
