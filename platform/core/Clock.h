// Program time. Every time-out, timer and sleep of the suite goes through
// here so that tests can run the clock faster: with VT_TIME_SCALE=0.1 a
// 30-second wait lasts 3 real seconds and GetTickCount() runs ten times as
// fast. The scale is read once from the environment (default 1).
#pragma once

#include "platform/core/WinTypes.h"

// Real duration of a program-time interval, in milliseconds (never 0 for a
// non-zero interval; INFINITE stays INFINITE).
DWORD ScaleTimeout(DWORD programMs);

// The scale in force (real seconds per program second).
double GetTimeScale();
// Tests may change it at run time; child processes see VT_TIME_SCALE.
void SetTimeScale(double scale);

// Monotonic program-time milliseconds since an arbitrary start.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

// Sleeps for a program-time interval.
void Sleep(DWORD programMs);

// An answer that mostly comes within tens of microseconds (a local peer's
// reply) is cheaper looked for than slept for: waking a sleeping thread
// costs about as much as the answer itself. A waiter may then read for up to
// kAnswerSpinNs real nanoseconds before it sleeps, where AnswerSpinHelps():
// only when the process may run on more than one processor, so that the
// answering side runs meanwhile.
constexpr long long kAnswerSpinNs = 100 * 1000;
bool AnswerSpinHelps();
// Real monotonic nanoseconds, unscaled: for spins and other short real waits.
long long RealNowNs();
