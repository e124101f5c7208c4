// Salvos and presets against the router simulator over TCP: what reaches
// the router when a salvo is fired or a preset taken while another owner
// holds locks, and that a salvo editor's takes never reach it.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "comms/tests/SimProcess.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/SalvoSupport.h"

using namespace engine;
using namespace salvotest;

namespace {

class SalvoRoutingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    ASSERT_TRUE(m_sim.Start({"--tcp", "0", "--levels", "2", "--destinations", "8"}, m_programDir, error)) << error;
    std::ofstream(m_programDir + "/Norvex.ini") << "[Gateway]\nPort=" << m_sim.Port() << "\n";
    m_db = DbPath("studio.da4");
    MakeRoutedDatabase(m_db, 8, 2, "127.0.0.1");
    ASSERT_TRUE(Attach(m_db.c_str()));
    m_w = m_window->GetSafeHwnd();
    ASSERT_EQ(EnableStatusNotify(m_w, 2, "Firing"), 1);
  }
  void TearDown() override {
    EngineTest::TearDown();
    m_sim.Stop();
  }

  // The take lines the router received so far.
  std::vector<std::string> Takes() const {
    std::vector<std::string> out;
    for (const std::string& line : m_sim.Received()) {
      const size_t at = line.find("X:");
      if (at == 0 || at == 2) out.push_back(line.substr(at));
    }
    return out;
  }

  // A client of another owner that locks destinations on both levels.
  void LockByAnotherOwner(Client& locker, const std::vector<int>& destinations) {
    ASSERT_TRUE(locker.Start());
    ASSERT_EQ(locker.Attach("-"), 1);
    ASSERT_EQ(locker.LiveInt("EnableStatusNotify", "7 Locker"), 1);
    for (int d : destinations) {
      locker.Live("LockDestination", "3 " + std::to_string(d) + " 1 0");
      // The lock counts once the router has reported it.
      ASSERT_TRUE(Eventually([&] { return IsLogDestLocked2(m_w, d) != 0; }, 5000)) << d;
    }
  }

  // A salvo of the test window holding the crosspoints (level, dst, src).
  int MakeSalvo(const std::vector<Status>& crosspoints) {
    const int id = NewSalvo(m_w, 1);
    EXPECT_GE(id, 0);
    EXPECT_TRUE(BeginSalvoEdit(m_w, id, 1));
    for (const Status& x : crosspoints) {
      int levels[16] = {};
      levels[x.level] = 1;
      EXPECT_EQ(LogicalTake(levels, x.destination, x.source, m_w, 0), kOk);
    }
    EXPECT_EQ(EndSalvoEdit(m_w, id, 1), 1);
    return id;
  }

  norvex::test::CSimProcess m_sim;
  std::string m_db;
  HWND m_w = 0;
};

}  // namespace

TEST_F(SalvoRoutingTest, EditedSalvoIsNotFiredAndLockedDestinationsAreCounted) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(NewSalvo(m_w, 1), i);
  const int three = MakeSalvo({});
  ASSERT_EQ(three, 3);
  const int four = MakeSalvo({{5, 0, 0, 1}, {5, 1, 0, 1}, {6, 0, 0, 2}});
  ASSERT_EQ(four, 4);
  const size_t takesBefore = Takes().size();

  // The editor's takes go into salvo 3, never to the router.
  Client editor;
  ASSERT_TRUE(editor.Start());
  ASSERT_EQ(editor.Attach("-"), 1);
  ASSERT_EQ(editor.LiveInt("EnableStatusNotify", "1 Editor"), 1);
  ASSERT_EQ(editor.SalvoInt("BeginSalvoEdit", "3 1"), 1);
  EXPECT_EQ(editor.LiveInt("LogicalTake", "3 1 4 0"), 0);
  EXPECT_EQ(editor.LiveInt("LogicalTake", "1 2 3 0"), 0);
  EXPECT_EQ(editor.SalvoInt("GetSalvoCrosspoint", "3 1 1 1"), 4);
  EXPECT_EQ(editor.SalvoInt("GetSalvoCrosspoint", "3 0 2 1"), 3);

  int counts[2] = {-1, -1};
  EXPECT_EQ(FireSalvo(m_w, 3, 1, 0, counts), kSalvoEdited);
  EXPECT_EQ(counts[0], 0);

  // Both destinations of salvo 4 are locked by owner 7.
  Client locker;
  LockByAnotherOwner(locker, {5, 6});
  EXPECT_EQ(FireSalvo(m_w, 4, 1, 0, counts), kOk);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(QueryDestination(0, 0, 5), -1);
  EXPECT_EQ(Takes().size(), takesBefore) << "the router was asked for a take";

  // With the override both switch.
  EXPECT_EQ(FireSalvo(m_w, 4, 1, 1, counts), kOk);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(QueryDestination(0, 0, 5), 1);
  EXPECT_EQ(QueryDestination(0, 1, 5), 1);
  EXPECT_EQ(QueryDestination(0, 0, 6), 2);
  EXPECT_GT(Takes().size(), takesBefore);
  // The editor's salvo is still only in the salvo.
  EXPECT_EQ(QueryDestination(0, 1, 1), -1);
}

TEST_F(SalvoRoutingTest, FiredSalvoSwitchesWhatIsNotLockedAndCountsTheRest) {
  const int id = MakeSalvo({{1, 0, 0, 4}, {2, 0, 0, 4}, {2, 1, 0, 4}, {3, 0, 0, 5}, {4, 1, 0, 6}});
  // Nothing of the edit reached the router.
  EXPECT_TRUE(Takes().empty());
  Client locker;
  LockByAnotherOwner(locker, {2, 3});
  int counts[2] = {-1, -1};
  ASSERT_EQ(FireSalvo(m_w, id, 1, 0, counts), kOk);
  EXPECT_EQ(counts[0], 4);
  EXPECT_EQ(counts[1], 2);
  EXPECT_EQ(QueryDestination(0, 0, 1), 4);
  EXPECT_EQ(QueryDestination(0, 1, 4), 6);
  EXPECT_EQ(QueryDestination(0, 0, 2), -1);
  EXPECT_EQ(QueryDestination(0, 0, 3), -1);
  // Only the two free destinations were sent.
  const std::vector<std::string> takes = Takes();
  ASSERT_FALSE(takes.empty());
  for (const std::string& t : takes) {
    SCOPED_TRACE(t);
    // "X:<levels>,<dst>,<src>,<requester>" in hex.
    const size_t a = t.find(',');
    ASSERT_NE(a, std::string::npos);
    const int dst = std::stoi(t.substr(a + 1, t.find(',', a + 1) - a - 1), nullptr, 16);
    EXPECT_TRUE(dst == 1 || dst == 4);
  }
}

TEST_F(SalvoRoutingTest, PresetCountsLocksAtSelectionAndSendsTheRestWhenTaken) {
  const int id = MakeSalvo({{1, 0, 0, 3}, {2, 0, 0, 3}, {7, 1, 0, 2}});
  Client locker;
  LockByAnotherOwner(locker, {2});
  int counts[2] = {-1, -1};
  ASSERT_EQ(SelectPresetMode(m_w, id, 1, counts), 1);
  EXPECT_EQ(counts[0], 3);
  EXPECT_EQ(counts[1], 1);
  EXPECT_TRUE(IsPresetActive(0));
  // A take while the preset is selected goes into it.
  int levels[16] = {1, 0};
  ASSERT_EQ(LogicalTake(levels, 0, 6, m_w, 0), kOk);
  EXPECT_TRUE(Takes().empty());

  ASSERT_EQ(TakePreset(m_w, 0, counts), kOk);
  EXPECT_EQ(counts[0], 4);
  EXPECT_EQ(counts[1], 1);
  EXPECT_FALSE(IsPresetActive(0));
  EXPECT_FALSE(Takes().empty());
  EXPECT_EQ(QueryDestination(0, 0, 1), 3);
  EXPECT_EQ(QueryDestination(0, 1, 7), 2);
  EXPECT_EQ(QueryDestination(0, 0, 0), 6);
  EXPECT_EQ(QueryDestination(0, 0, 2), -1);
  // The window is live again: its takes go to the router.
  const size_t sent = Takes().size();
  ASSERT_EQ(LogicalTake(levels, 0, 5, m_w, 0), kOk);
  EXPECT_EQ(Takes().size(), sent + 1);
}
