// The one message loop of a process, and the ways to wait without stopping
// it. When the program has made a QCoreApplication (or QApplication), the
// layer rides on Qt's event loop: the message endpoint, posted messages and
// timers are served by it, also inside modal dialogs. A plain tool without
// Qt gets the same behaviour from the loop functions here.
//
// Setting up a program:
//   QApplication app(argc, argv);     // or QCoreApplication, or nothing
//   CMyMainWindow w; w.CreateHandle(true);
//   return RunMessageLoop();          // until PostQuitMessage(code)
//
// The layer belongs to one thread, the message thread: the first thread
// that uses it (normally main). PostMessage and SendNotifyMessage work from
// any thread; SendMessage from another thread is carried out by the message
// thread while the caller waits. Loops, waits and timers are for the
// message thread only.
#pragma once

#include <functional>

#include "platform/core/WinTypes.h"

struct MSG;

// Runs the loop until PostQuitMessage; returns its exit code. With a
// Q*Application this is its exec(). A quit posted before the call makes it
// return at once.
int RunMessageLoop();

// Ends RunMessageLoop (and Qt's exec) with the code.
void PostQuitMessage(int exitCode);

// TRUE once PostQuitMessage was called and RunMessageLoop has not yet
// returned for it.
BOOL IsQuitPosted();

// Handles everything that is waiting, without blocking: sent messages,
// posted messages, due timers and Qt's own events. For the long operations
// that "pump waiting messages" between steps. Returns FALSE when a quit is
// posted, else TRUE.
BOOL PumpMessages();

// PeekMessage-style access to the posted queue (sent messages are served
// first). flags: PM_NOREMOVE or PM_REMOVE. hWnd 0 and filter 0/0 take any
// message. Returns FALSE when nothing matches. WM_QUIT is returned once after
// PostQuitMessage.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT PM_NOYIELD = 0x0002;
BOOL PeekMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT flags);

// Waits for the next posted message (serving sent messages, timers and,
// with a Q*Application, Qt's events meanwhile). Returns FALSE for WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax);

// Hands a message from PeekMessage/GetMessage to its window procedure
// (WM_TIMER with a timer procedure calls the procedure).
LRESULT DispatchMessage(const MSG* msg);
inline BOOL TranslateMessage(const MSG*) { return FALSE; }

// ---------------------------------------------------------------------------
// Timers

// Timer procedure for SetTimer without a window.
using TIMERPROC = void (*)(HWND hWnd, UINT msg, UINT_PTR idEvent, DWORD time);

// Starts (or restarts, for the same window and id) a timer that delivers
// WM_TIMER with wParam = id to the window every elapseMs of program time
// (scaled by the program clock). With hWnd 0 a new id is chosen and
// returned. Returns 0 on failure. Timers fire only on the message thread,
// when it runs its loop, pumps, or waits with WAIT_PUMP_ALL.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR idEvent, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hWnd, UINT_PTR idEvent);

// ---------------------------------------------------------------------------
// Descriptors

// Posts `msg` to the window (wParam = fd, lParam 0) when the descriptor (a
// socket, a tty, a pipe) has something to read or its peer has closed it,
// so that a window hears its line as soon as data arrives instead of on its
// next timer. One notification waits in the queue at a time; once it has
// been taken from the queue the descriptor is watched again, so a handler
// that reads only part of what is there is told again on a later turn.
// The window must belong to this process; the notifications are served
// wherever posted messages are (the loop, pumps, WAIT_PUMP_ALL waits) and
// stop by themselves when the window is gone. Message thread only; FALSE
// (with GetLastError) when the descriptor cannot be watched. A second call
// for the same descriptor replaces the first.
BOOL SetReadNotify(int fd, HWND hWnd, UINT msg);
// Ends the notifications of a descriptor and drops the one still queued;
// call it before closing the descriptor. FALSE when none were set.
BOOL KillReadNotify(int fd);

// ---------------------------------------------------------------------------
// Waiting without stopping the process's message traffic

// What a wait serves between its 10 ms slices.
constexpr UINT WAIT_SERVE_SENT = 0x0000;  // sent messages only (SendMessage's own rule)
constexpr UINT WAIT_PUMP_ALL = 0x0001;    // also posted messages, timers and Qt events (modal style)

// Waits on a kernel object (mutex, event, ...) while serving messages sent
// to this process, the analogue of MsgWaitForMultipleObjects. timeoutMs is
// program time (INFINITE allowed). Returns WAIT_OBJECT_0, WAIT_ABANDONED,
// WAIT_TIMEOUT or WAIT_FAILED as WaitForSingleObject does.
DWORD MsgWaitForObject(HANDLE handle, DWORD timeoutMs, UINT flags = WAIT_SERVE_SENT);

// Waits until done() returns true or timeoutMs of program time has passed,
// serving messages meanwhile. Returns TRUE when done() became true.
BOOL WaitServingMessages(const std::function<bool()>& done, DWORD timeoutMs,
                         UINT flags = WAIT_SERVE_SENT);
