#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/Clock.h"

namespace {

// Restores the scale (and the environment children see) after each test.
class ClockTest : public testing::Test {
 protected:
  void SetUp() override { saved_ = GetTimeScale(); }
  void TearDown() override { SetTimeScale(saved_); }
  double saved_ = 1.0;
};

long long RealMsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
}

TEST_F(ClockTest, ScaleTimeoutKeepsZeroAndInfiniteAndNeverRoundsToZero) {
  struct Case {
    double scale;
    DWORD programMs;
    DWORD realMs;
  } cases[] = {
      {0.1, 1000, 100},      {0.1, 30000, 3000},        {0.1, 0, 0},      {0.1, INFINITE, INFINITE},
      {0.1, 1, 1},           {0.001, 10, 1},            {1.0, 1234, 1234}, {2.0, 1000, 2000},
      {2.0, INFINITE - 1, INFINITE - 1},  // stretched finite waits stay finite
  };
  for (const Case& c : cases) {
    SetTimeScale(c.scale);
    EXPECT_EQ(ScaleTimeout(c.programMs), c.realMs) << "scale " << c.scale << " ms " << c.programMs;
  }
}

TEST_F(ClockTest, NonsenseScalesFallBackToOne) {
  for (double bad : {0.0, -1.0, std::nan("")}) {
    SetTimeScale(0.5);
    SetTimeScale(bad);
    EXPECT_EQ(GetTimeScale(), 1.0) << bad;
  }
}

TEST_F(ClockTest, SetTimeScaleIsPassedToChildrenThroughTheEnvironment) {
  for (double s : {0.1, 0.25, 3.0}) {
    SetTimeScale(s);
    const char* env = std::getenv("VT_TIME_SCALE");
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(std::strtod(env, nullptr), s) << env;
  }
  SetTimeScale(0.1);
  EXPECT_STREQ(std::getenv("VT_TIME_SCALE"), "0.1");
}

TEST_F(ClockTest, ScaledSleepIsShortInRealTimeButFullInProgramTime) {
  SetTimeScale(0.1);
  auto t0 = std::chrono::steady_clock::now();
  ULONGLONG p0 = GetTickCount64();
  Sleep(1000);
  long long real = RealMsSince(t0);
  ULONGLONG program = GetTickCount64() - p0;
  EXPECT_GE(real, 95);
  EXPECT_LT(real, 800);  // a full second would mean the scale was ignored
  EXPECT_GE(program, 990u);
  EXPECT_LT(program, 8000u);
}

TEST_F(ClockTest, TickCountNeverJumpsWhenTheScaleChanges) {
  SetTimeScale(1.0);
  Sleep(20);
  ULONGLONG before = GetTickCount64();
  SetTimeScale(0.01);  // program time now runs 100 times as fast...
  ULONGLONG after = GetTickCount64();
  EXPECT_GE(after, before);
  EXPECT_LT(after - before, 200u);  // ...but only from this moment on
  Sleep(1000);                      // 10 ms real
  SetTimeScale(1.0);
  ULONGLONG later = GetTickCount64();
  EXPECT_GE(later - after, 1000u);
}

TEST_F(ClockTest, TickCountIsMonotonic) {
  SetTimeScale(0.05);
  ULONGLONG last = GetTickCount64();
  for (int i = 0; i < 10000; ++i) {
    ULONGLONG now = GetTickCount64();
    ASSERT_GE(now, last);
    last = now;
  }
}

}  // namespace
