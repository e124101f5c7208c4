// The router's response time: how long the first line takes to come back
// after a command, smoothed, so callers can scale their own deadlines.
#pragma once

#include <cstdint>

namespace norvex {

// Smoothed command-to-first-reply latency in program milliseconds. Until
// the first answer it reports a cautious guess; the first answer replaces
// the guess, so that a router that answers at once is not taken for a slow
// one while the guess wears off (every reply window of the editor grows
// with the value).
class CResponseMeter {
 public:
  static constexpr int kInitialMs = 100;
  static constexpr int kMinMs = 10;
  static constexpr int kMaxMs = 5000;

  // A command went out at `tick`; the next line is timed from it. A
  // command still waiting is given up: one that no device answers (an
  // absent device) would otherwise be timed to the answer of the next
  // command, seconds later, and stretch every reply window after it.
  void CommandSent(std::uint32_t tick);
  // A line came in at `tick`; ends the running measurement, if any. A
  // command that has waited longer than kMaxMs had no answer and is dropped.
  void ReplySeen(std::uint32_t tick);
  void Reset();

  int Get() const { return m_value; }

 private:
  int m_value = kInitialMs;
  bool m_pending = false;
  bool m_measured = false;
  std::uint32_t m_sentTick = 0;
};

}  // namespace norvex
