// Holds after the router came back: what the router reports when asked
// again is all it holds; the engine forgets the rest and tells every window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "comms/Dialect.h"
#include "comms/NorvexLink.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/tests/LiveFixture.h"

using namespace engine;

namespace {

std::string Connected() { return std::string(kMsgConnectionChanged) + ":1:0"; }

bool HeardLink(const std::vector<std::string>& named, const std::string& what) {
  for (const std::string& n : named)
    if (n == what) return true;
  return false;
}

}  // namespace

// How the router comes back: the line drops and the link returns by
// itself, or the router program starts again and a panel's Yes to "The
// Router is not Connected!" registers again while the link returns.
enum class Back { kByItself, kRestartedAndYes };

class LiveHoldSweepTest : public LiveTest, public ::testing::WithParamInterface<Back> {};

TEST_P(LiveHoldSweepTest, HoldsARestartedRouterNoLongerHasLeaveEveryWindow) {
  const bool restart = GetParam() == Back::kRestartedAndYes;
  StartSim({"--tcp", "0", "--destinations", "10"});
  CEngineSettingsRecord settings = TcpSettings();
  settings.ipRetries = 1;
  AttachWith(settings);
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "One"), 1);
  CRecordingWindow& other = AddWindow();
  const HWND w2 = other.GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w2, 2, "Two"), 1);
  const auto l0 = Levels({0});
  ASSERT_EQ(LockDestination(w, l0.data(), 2, 1, 0), kOk);
  ASSERT_EQ(ProtectDestination(w, l0.data(), 2, 1, 0), kOk);
  ASSERT_EQ(ProtectDestination(w, l0.data(), 4, 1, 0), kOk);
  Sync();
  ASSERT_EQ(IsLogDestProtected2(w2, 2), 1);
  ASSERT_EQ(IsLogDestProtected2(w2, 4), 1);

  ClearMessages();
  other.Clear();
  if (restart) {
    const int port = m_sim.Port();
    m_sim.Stop();
    ASSERT_TRUE(WaitFor([&] { return !Named(*m_window, {kMsgConnectionChanged}).empty(); }));
    ASSERT_EQ(LogicalTake(l0.data(), 2, 3, w2, 0), kNotConnected);
    StartSim({"--tcp", std::to_string(port), "--destinations", "10"});
    // The router answers slowly, so the panels' resends below are made
    // while the sweep still waits for the router's holds.
    ASSERT_TRUE(m_sim.Control("delay 400"));
    ASSERT_EQ(EnableStatusNotify(w2, 2, "Two"), 1);
  } else {
    ASSERT_TRUE(m_sim.Control("hold lock 0 2 1 off"));
    ASSERT_TRUE(m_sim.Control("hold protect 0 2 1 off"));
    ASSERT_TRUE(m_sim.Control("hold protect 0 4 1 off"));
    ASSERT_TRUE(m_sim.Control("drop"));
  }
  ASSERT_TRUE(WaitFor([&] { return HeardLink(Named(*m_window, {kMsgConnectionChanged}), Connected()); },
                      4 * norvex::kReconnectPauseMaxMs));
  if (restart) {
    // Each panel polls when it hears the link is back, the one that asked
    // once more: the sweeps overlap.
    for (HWND h : {w, w2, w2}) {
      ASSERT_EQ(PollRouter(h), 1);
      ASSERT_EQ(RequestAllRouterStatus(h), 1);
    }
  }
  ASSERT_TRUE(WaitFor([&] { return IsLogDestProtected2(w2, 2) == 0 && IsLogDestProtected2(w2, 4) == 0; }))
      << "the sweep after the reconnect drops what the router did not report";
  EXPECT_EQ(IsLogDestLocked2(w2, 2), 0);
  Sync();
  for (CRecordingWindow* win : {m_window.get(), &other}) {
    const auto protects = Holds(*win, kCopyProtectChange);
    EXPECT_NE(std::find(protects.begin(), protects.end(), std::array<int, 4>{0, 2, 1, 0}), protects.end());
    EXPECT_NE(std::find(protects.begin(), protects.end(), std::array<int, 4>{0, 4, 1, 0}), protects.end());
    EXPECT_EQ(std::find(protects.begin(), protects.end(), std::array<int, 4>{0, 2, 1, 1}), protects.end());
  }
  // The other panel's take goes through.
  EXPECT_EQ(LogicalTake(l0.data(), 2, 3, w2, 0), kOk);
}

INSTANTIATE_TEST_SUITE_P(LinkBack, LiveHoldSweepTest, ::testing::Values(Back::kByItself, Back::kRestartedAndYes),
                         [](const ::testing::TestParamInfo<Back>& i) {
                           return i.param == Back::kByItself ? "LineDropped" : "RouterRestarted";
                         });

// A router may report a hold on a level the database does not enable (a
// panel's hold on levels 0-7, another controller's): the next sweep asks
// that level too, keeps the hold while the router has it and drops it after.
TEST_F(LiveTest, ASweepCoversHoldsOnLevelsTheDatabaseDoesNotEnable) {
  StartSim();
  AttachWith(TcpSettings());
  const HWND w = m_window->GetSafeHwnd();
  ASSERT_EQ(EnableStatusNotify(w, 1, "One"), 1);
  ASSERT_TRUE(m_sim.Control("hold protect 3 4 9 on"));
  ASSERT_TRUE(m_sim.Control("send " + norvex::FormatLockReport('P', 3, 4, 9, true)));
  ASSERT_TRUE(WaitFor([&] { return IsLogDestProtected2(w, 4) == 1; }));

  ASSERT_EQ(PollRouter(w), 1);
  Sync();
  EXPECT_EQ(IsLogDestProtected2(w, 4), 1) << "still held at the router";
  EXPECT_EQ(SimLines("@ H?3").size(), 1u);

  ASSERT_TRUE(m_sim.Control("hold protect 3 4 9 off"));
  ClearMessages();
  ASSERT_EQ(PollRouter(w), 1);
  Sync();
  EXPECT_EQ(IsLogDestProtected2(w, 4), 0);
  EXPECT_EQ(Holds(*m_window, kCopyProtectChange), (std::vector<std::array<int, 4>>{{3, 4, 9, 0}}));
}
