#include <gtest/gtest.h>

#include "engine/server/NXWindowList.h"

using namespace engine;

namespace {

ProcessId Proc(int pid) { return ProcessId{pid, 0, 100u + static_cast<uint64_t>(pid)}; }

}  // namespace

TEST(WindowListTest, SessionsOfOneWindowCountSeparatelyAndTheEntryGoesWithTheLast) {
  CNXWindowList list;
  list.Attach(10, Proc(1), 0);
  list.Attach(10, Proc(1), 0);
  list.Attach(11, Proc(2), 0);
  EXPECT_EQ(list.SessionCount(), 3);
  EXPECT_EQ(list.WindowCount(), 2);
  WindowEntry removed;
  removed.hwnd = 0;
  EXPECT_TRUE(list.Detach(10, &removed));
  EXPECT_EQ(removed.hwnd, 0u);  // one session of window 10 is left
  EXPECT_TRUE(list.Detach(10, &removed));
  EXPECT_EQ(removed.hwnd, 10u);
  EXPECT_FALSE(list.Detach(10));  // unknown now: nothing changes
  EXPECT_EQ(list.SessionCount(), 1);
}

TEST(WindowListTest, PingAnswersAndReapingGoByProcess) {
  CNXWindowList list;
  list.Attach(10, Proc(1), 100);
  list.Attach(11, Proc(1), 100);
  list.Attach(12, Proc(2), 100);
  // An answer without a window (the editor's form) marks its process's windows.
  EXPECT_TRUE(list.MarkAnswered(0, Proc(1), 500));
  EXPECT_EQ(list.Find(10)->lastPingAnswer, 500u);
  EXPECT_EQ(list.Find(11)->lastPingAnswer, 500u);
  EXPECT_EQ(list.Find(12)->lastPingAnswer, 100u);
  EXPECT_FALSE(list.MarkAnswered(0, Proc(3), 600));
  EXPECT_EQ(list.LastAnswer(), 500u);
  // Program time wraps: a later answer past the wrap still counts as later.
  EXPECT_TRUE(list.MarkAnswered(12, Proc(2), 5));
  list.Find(10)->lastPingAnswer = 0xFFFFFFF0u;
  list.Find(11)->lastPingAnswer = 0xFFFFFFF0u;
  EXPECT_EQ(list.LastAnswer(), 5u);

  const auto gone = list.Reap([](const ProcessId& p) { return p.pid != 1; });
  ASSERT_EQ(gone.size(), 2u);
  EXPECT_EQ(gone[0].hwnd, 10u);
  EXPECT_EQ(gone[1].hwnd, 11u);
  EXPECT_EQ(list.WindowCount(), 1);
  EXPECT_EQ(list.SessionCount(), 1);
}
