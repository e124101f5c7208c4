// The response meter's smoothing, fed with ticks: the live link test only
// shows that the link feeds it, since real answers take what the machine's
// load makes them take.
#include <gtest/gtest.h>

#include <vector>

#include "comms/ResponseMeter.h"

namespace norvex {
namespace {

// Each command answered after `sample` ms, one after the other.
int AfterSamples(CResponseMeter& m, const std::vector<int>& samples) {
  std::uint32_t tick = 0xFFFFFF00u;  // across the wrap of the tick count
  for (int s : samples) {
    m.CommandSent(tick);
    tick += static_cast<std::uint32_t>(s);
    m.ReplySeen(tick);
    tick += 7;
  }
  return m.Get();
}

TEST(ResponseMeterTest, SamplesMoveTheValueAQuarterOfTheWayWithinItsBounds) {
  struct Case {
    const char* what;
    std::vector<int> samples;
    int value;
  } cases[] = {
      {"nothing measured yet", {}, CResponseMeter::kInitialMs},
      {"a fast first answer pulls it down", {4}, 76},
      {"a run of 250 ms answers takes it over", {4, 250, 250, 250, 250, 250, 250}, 217},
      {"and fast ones bring it back", {250, 250, 250, 250, 250, 250, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 16},
      {"never below the floor", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, CResponseMeter::kMinMs},
      {"an answer later than the cap is no answer", {CResponseMeter::kMaxMs + 1}, CResponseMeter::kInitialMs},
      {"an answer at the cap counts", {CResponseMeter::kMaxMs}, 100 + (CResponseMeter::kMaxMs - 100) / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CResponseMeter m;
    EXPECT_EQ(AfterSamples(m, c.samples), c.value);
  }
}

TEST(ResponseMeterTest, OnlyTheFirstCommandBeforeAReplyIsTimedAndResetForgets) {
  CResponseMeter m;
  m.CommandSent(1000);
  m.CommandSent(1300);  // still waiting for the first: not a new start
  m.ReplySeen(1400);    // 400 ms after the first
  EXPECT_EQ(m.Get(), 175);
  m.ReplySeen(1500);  // a second line of the same answer measures nothing
  EXPECT_EQ(m.Get(), 175);
  m.CommandSent(2000);
  m.Reset();
  m.ReplySeen(2100);
  EXPECT_EQ(m.Get(), CResponseMeter::kInitialMs);
}

}  // namespace
}  // namespace norvex
