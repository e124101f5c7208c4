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

TEST(ResponseMeterTest, TheFirstAnswerReplacesTheGuessLaterOnesMoveItAQuarterOfTheWay) {
  struct Case {
    const char* what;
    std::vector<int> samples;
    int value;
  } cases[] = {
      {"nothing measured yet", {}, CResponseMeter::kInitialMs},
      {"a fast first answer is the value at once", {4}, CResponseMeter::kMinMs},
      {"a slow first answer too", {400}, 400},
      {"then a sample moves it a quarter of the way", {40, 80}, 50},
      {"a run of 250 ms answers takes it over", {4, 250, 250, 250, 250, 250, 250}, 206},
      {"and fast ones bring it back", {250, 250, 250, 250, 250, 250, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, 17},
      {"never below the floor", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, CResponseMeter::kMinMs},
      {"an answer later than the cap is no answer", {CResponseMeter::kMaxMs + 1}, CResponseMeter::kInitialMs},
      {"an answer at the cap counts", {CResponseMeter::kMaxMs}, CResponseMeter::kMaxMs},
      {"the first answer is the first one in time", {CResponseMeter::kMaxMs + 1, 40}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CResponseMeter m;
    EXPECT_EQ(AfterSamples(m, c.samples), c.value);
  }
}

TEST(ResponseMeterTest, AReplyIsTimedFromTheLastCommandAndResetForgets) {
  CResponseMeter m;
  m.CommandSent(1000);
  m.CommandSent(1300);  // the first went unanswered: timed from this one
  m.ReplySeen(1450);
  EXPECT_EQ(m.Get(), 150);
  m.ReplySeen(1500);  // a second line of the same answer measures nothing
  EXPECT_EQ(m.Get(), 150);
  m.CommandSent(2000);
  m.Reset();
  m.ReplySeen(2100);
  EXPECT_EQ(m.Get(), CResponseMeter::kInitialMs);
  // After a reset the next answer is a first one again.
  m.CommandSent(3000);
  m.ReplySeen(3020);
  EXPECT_EQ(m.Get(), 20);
}

// A query no device answers, then the link's keep-alive three seconds later,
// answered at once: the router still answers at once.
TEST(ResponseMeterTest, AnUnansweredQueryIsNotTimedToTheNextCommandsAnswer) {
  CResponseMeter m;
  m.CommandSent(0);
  m.ReplySeen(2);  // the router answers in 2 ms
  m.CommandSent(1000);  // a query for an absent device
  m.CommandSent(4000);  // the keep-alive
  m.ReplySeen(4002);
  EXPECT_EQ(m.Get(), CResponseMeter::kMinMs);
}

}  // namespace
}  // namespace norvex
