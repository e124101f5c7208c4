/*
 * Runs the process's message traffic through one shared CMessageLayer, either by handing control
 * to Qt's event loop or by turning its own. Where no Qt application is found, a turn serves sent
 * messages, then posted ones, then timers, and sleeps until there is activity. The two waits at
 * the end repeat a smaller turn: serve, test the condition, sleep for a short slice, until a
 * deadline passes. Callers off the message thread serve nothing and get a plain wait or an
 * immediate return.
 */
#include "platform/win/MessageLoop.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/win/MessageLayer.h"
#include "platform/win/QtBridge.h"
#include "platform/win/WindowBase.h"
#include "platform/win/WindowTable.h"

namespace {

// Waits slice in 10 ms steps, the way a wait keeps serving messages.
constexpr int kSliceMs = 10;

// Monotonic, so setting the system clock does not move a deadline.
long long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// One turn of serving: only sent messages, or everything.
void Serve(UINT flags) {
  CMessageLayer& layer = CMessageLayer::Get();
  if (flags & WAIT_PUMP_ALL)
    PumpMessages();
  else
    layer.ServeSent();
}

// How long a wait may sleep before its next turn.
int SliceFor(UINT flags, long long deadline) {
  int slice = kSliceMs;
  // A negative deadline means no limit. With 4 ms left the slice is 4, and once the deadline has
  // passed it is 0.
  if (deadline >= 0) slice = static_cast<int>(std::clamp<long long>(deadline - NowMs(), 0, slice));
  if (flags & WAIT_PUMP_ALL) {
    CMessageLayer& layer = CMessageLayer::Get();
    // Looked at only when the wait serves posted messages and timers; otherwise a queued message
    // would keep the slice at 0 and the wait would spin.
    if (layer.HasPosted()) return 0;
    int t = layer.NextTimerMs();
    if (t >= 0) slice = std::min(slice, t);
  }
  return slice;
}

}  // namespace

int RunMessageLoop() {
  CMessageLayer& layer = CMessageLayer::Get();
  if (!CMessageLayer::IsMessageThread()) return -1;  // the loop is the main thread's
  layer.EnsureStarted();
  int code = 0;
  if (layer.ConsumeQuit(&code)) return code;
  if (CQtBridge::Sync()) {
    int r = CQtBridge::Exec();
    // The code given to PostQuitMessage wins over the value exec() returned.
    return layer.ConsumeQuit(&code) ? code : r;
  }
  for (;;) {
    layer.ServeSent();
    // Tested after each step, so a handler that posts the quit also stops the later steps of this
    // turn.
    if (layer.IsQuitPosted()) break;
    layer.DispatchQueuedPosted();
    if (layer.IsQuitPosted()) break;
    layer.FireTimers();
    if (layer.IsQuitPosted()) break;
    int timeout = layer.HasPosted() ? 0 : layer.NextTimerMs();
    layer.WaitForActivity(timeout);
  }
  layer.ConsumeQuit(&code);
  return code;
}

void PostQuitMessage(int exitCode) { CMessageLayer::Get().PostQuit(exitCode); }

BOOL IsQuitPosted() { return CMessageLayer::Get().IsQuitPosted() ? TRUE : FALSE; }

BOOL PumpMessages() {
  CMessageLayer& layer = CMessageLayer::Get();
  if (!CMessageLayer::IsMessageThread()) return !layer.IsQuitPosted();
  layer.EnsureStarted();
  bool qt = CQtBridge::Sync();
  layer.ServeSent();
  layer.DispatchPosted(static_cast<std::size_t>(-1));
  layer.FireTimers();
  if (qt) CQtBridge::ProcessEvents();
  return layer.IsQuitPosted() ? FALSE : TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT flags) {
  return CMessageLayer::Get().Peek(msg, hWnd, filterMin, filterMax, flags);
}

BOOL GetMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax) {
  CMessageLayer& layer = CMessageLayer::Get();
  if (!msg || !CMessageLayer::IsMessageThread()) return FALSE;
  layer.EnsureStarted();
  for (;;) {
    if (layer.Peek(msg, hWnd, filterMin, filterMax, PM_REMOVE)) return msg->message != WM_QUIT;
    int timeout = layer.NextTimerMs();
    if (CQtBridge::Sync()) {
      CQtBridge::ProcessEvents();
      // Qt's events are handled only between sleeps here, so a sleep is capped: a timer 250 ms
      // away, or none, gives 10 ms.
      timeout = timeout < 0 ? kSliceMs : std::min(timeout, kSliceMs);
    }
    layer.WaitForActivity(timeout);
  }
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // A non-zero lParam is the timer procedure's address; with zero, WM_TIMER goes to the window
  // like other messages.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, static_cast<UINT_PTR>(msg->wParam), GetTickCount());
    return 0;
  }
  CWindowBase* wnd = msg->hwnd ? CWindowTable::Find(msg->hwnd) : nullptr;
  return wnd ? wnd->WindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

UINT_PTR SetTimer(HWND hWnd, UINT_PTR idEvent, UINT elapseMs, TIMERPROC proc) {
  return CMessageLayer::Get().SetTimer(hWnd, idEvent, elapseMs, proc);
}

BOOL KillTimer(HWND hWnd, UINT_PTR idEvent) { return CMessageLayer::Get().KillTimer(hWnd, idEvent); }

BOOL SetReadNotify(int fd, HWND hWnd, UINT msg) { return CMessageLayer::Get().SetReadNotify(fd, hWnd, msg); }

BOOL KillReadNotify(int fd) { return CMessageLayer::Get().KillReadNotify(fd); }

DWORD MsgWaitForObject(HANDLE handle, DWORD timeoutMs, UINT flags) {
  CMessageLayer& layer = CMessageLayer::Get();
  if (!CMessageLayer::IsMessageThread()) return WaitForSingleObject(handle, timeoutMs);
  layer.EnsureStarted();
  const DWORD real = ScaleTimeout(timeoutMs);
  // The deadline is fixed once, so time spent in handlers counts towards the timeout.
  const long long deadline = real == INFINITE ? -1 : NowMs() + real;
  for (;;) {
    Serve(flags);
    // Look the handle up each turn: a handler may have closed it.
    CKernelObject* obj = CKernelObject::FromHandle(handle);
    if (!obj) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    DWORD slice = static_cast<DWORD>(SliceFor(flags, deadline));
    DWORD r = obj->Wait(slice);
    // WAIT_TIMEOUT here means only that the slice ran out; other results end the wait.
    if (r != WAIT_TIMEOUT) return r;
    if (deadline >= 0 && NowMs() >= deadline) return WAIT_TIMEOUT;
  }
}

BOOL WaitServingMessages(const std::function<bool()>& done, DWORD timeoutMs, UINT flags) {
  CMessageLayer& layer = CMessageLayer::Get();
  if (!CMessageLayer::IsMessageThread()) {
    // Another thread has nothing to serve: a plain polling wait.
    const DWORD real = ScaleTimeout(timeoutMs);
    const long long deadline = real == INFINITE ? -1 : NowMs() + real;
    while (!done()) {
      if (deadline >= 0 && NowMs() >= deadline) return FALSE;
      // A full step even near the deadline: a 25 ms timeout ends after about 30.
      usleep(kSliceMs * 1000);
    }
    return TRUE;
  }
  layer.EnsureStarted();
  const DWORD real = ScaleTimeout(timeoutMs);
  const long long deadline = real == INFINITE ? -1 : NowMs() + real;
  for (;;) {
    Serve(flags);
    // Tested right after serving, so a handler that fulfils the condition ends the wait without
    // another sleep, even with a timeout of 0.
    if (done()) return TRUE;
    if (deadline >= 0 && NowMs() >= deadline) return FALSE;
    layer.WaitForActivity(SliceFor(flags, deadline));
  }
}
