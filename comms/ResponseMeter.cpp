#include "comms/ResponseMeter.h"

namespace norvex {

void CResponseMeter::CommandSent(std::uint32_t tick) {
  m_pending = true;
  m_sentTick = tick;
}

void CResponseMeter::ReplySeen(std::uint32_t tick) {
  if (!m_pending) return;
  m_pending = false;
  std::uint32_t sample = tick - m_sentTick;  // wraps correctly with the tick count
  if (sample > static_cast<std::uint32_t>(kMaxMs)) return;
  // A quarter of each new sample: one slow answer moves the value, a run
  // of them takes it over within a handful of commands.
  int value = m_measured ? m_value + (static_cast<int>(sample) - m_value) / 4 : static_cast<int>(sample);
  m_measured = true;
  if (value < kMinMs) value = kMinMs;
  if (value > kMaxMs) value = kMaxMs;
  m_value = value;
}

void CResponseMeter::Reset() {
  m_value = kInitialMs;
  m_pending = false;
  m_measured = false;
}

}  // namespace norvex
