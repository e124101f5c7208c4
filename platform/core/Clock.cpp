#include "platform/core/Clock.h"

#include <sched.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "platform/core/CNumbers.h"

namespace {

using RealClock = std::chrono::steady_clock;

// Program time is a piecewise-linear function of real time: each change of
// scale starts a new piece at the program time already reached, so the tick
// count never jumps or runs backwards when a test changes the scale.
struct ClockState {
  std::mutex lock;
  // Written under the lock, read without it by the waits that scale their
  // time-outs (every sent message asks).
  std::atomic<double> scale{1.0};
  RealClock::time_point realBase = RealClock::now();
  double programBase = 0.0;  // program milliseconds at realBase
};

double SanitizeScale(double s) {
  if (!std::isfinite(s) || s <= 0.0) return 1.0;
  // Keep the arithmetic sane: a thousand-fold speed-up or slow-down is
  // already far beyond what any test wants.
  if (s < 0.001) return 0.001;
  if (s > 1000.0) return 1000.0;
  return s;
}

ClockState& State() {
  static ClockState* state = [] {
    auto* s = new ClockState;
    if (const char* env = std::getenv("VT_TIME_SCALE"); env && *env) {
      double v = 0;
      if (ParseCDouble(env, &v)) s->scale = SanitizeScale(v);
    }
    return s;
  }();
  return *state;
}

double ProgramMsLocked(ClockState& s, RealClock::time_point now) {
  double realMs = std::chrono::duration<double, std::milli>(now - s.realBase).count();
  return s.programBase + realMs / s.scale.load(std::memory_order_relaxed);
}

void RealSleepMs(double ms) {
  if (ms <= 0) {
    sched_yield();
    return;
  }
  timespec ts;
  ts.tv_sec = static_cast<time_t>(ms / 1000.0);
  ts.tv_nsec = static_cast<long>((ms - static_cast<double>(ts.tv_sec) * 1000.0) * 1e6);
  if (ts.tv_nsec >= 1000000000L) ts.tv_nsec = 999999999L;
  if (ts.tv_nsec < 0) ts.tv_nsec = 0;
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

}  // namespace

double GetTimeScale() { return State().scale.load(std::memory_order_relaxed); }

void SetTimeScale(double scale) {
  ClockState& s = State();
  scale = SanitizeScale(scale);
  {
    std::lock_guard<std::mutex> g(s.lock);
    auto now = RealClock::now();
    s.programBase = ProgramMsLocked(s, now);
    s.realBase = now;
    s.scale.store(scale, std::memory_order_relaxed);
  }
  // The shortest text that reads back as the same number.
  CString text;
  text.Format("%.15g", scale);
  if (CAtof(text) != scale) text.Format("%.17g", scale);
  setenv("VT_TIME_SCALE", text, 1);
}

DWORD ScaleTimeout(DWORD programMs) {
  if (programMs == INFINITE || programMs == 0) return programMs;
  double real = std::round(static_cast<double>(programMs) * GetTimeScale());
  if (real < 1.0) return 1;
  // A finite wait must stay finite even when stretched.
  if (real >= static_cast<double>(INFINITE)) return INFINITE - 1;
  return static_cast<DWORD>(real);
}

ULONGLONG GetTickCount64() {
  ClockState& s = State();
  std::lock_guard<std::mutex> g(s.lock);
  double ms = ProgramMsLocked(s, RealClock::now());
  return ms <= 0 ? 0 : static_cast<ULONGLONG>(ms);
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void Sleep(DWORD programMs) {
  if (programMs == INFINITE) {
    for (;;) RealSleepMs(3600.0 * 1000.0);
  }
  if (programMs == 0) {
    sched_yield();
    return;
  }
  RealSleepMs(static_cast<double>(ScaleTimeout(programMs)));
}

bool AnswerSpinHelps() {
  static const bool helps = [] {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 1;
  }();
  return helps;
}

long long RealNowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}
