/*
 * Hands delivery to the shared CMessageLayer and keeps no state of its own. The owner lookup
 * instead reads the slot out of the handle and takes the pid from this process or the process
 * table.
 */
#include "platform/win/Messages.h"

#include <unistd.h>

#include "platform/core/Clock.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/LastError.h"
#include "platform/core/ProcessTable.h"
#include "platform/win/MessageLayer.h"
#include "platform/win/WindowTable.h"

UINT RegisterWindowMessage(LPCSTR name) { return RegisterMessageName(name); }

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CMessageLayer::Get().Post(hWnd, msg, wParam, lParam);
}

LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The outcome is dropped, so callers cannot tell a failed send from a window procedure that
  // returned 0; SendMessageTimeout can.
  bool ok = false;
  return CMessageLayer::Get().Send(hWnd, msg, wParam, lParam, INFINITE, &ok);
}

void PrefetchOnNextMessage(const void* p, std::size_t bytes) { CMessageLayer::PrefetchOnNextFrame(p, bytes); }

LRESULT SendMessageTimeout(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT, UINT timeoutMs,
                           DWORD_PTR* result) {
  bool ok = false;
  LRESULT r = CMessageLayer::Get().Send(hWnd, msg, wParam, lParam, ScaleTimeout(timeoutMs), &ok);
  // Stored even when the send failed, so only the return value tells whether it is an answer.
  if (result) *result = static_cast<DWORD_PTR>(r);
  return ok ? 1 : 0;
}

BOOL SendNotifyMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CMessageLayer::Get().Notify(hWnd, msg, wParam, lParam);
}

BOOL SendNotifyBatch(HWND hWnd, const NOTIFYRECORD* records, UINT count) {
  return CMessageLayer::Get().NotifyBatch(hWnd, records, count);
}

BOOL IsWindow(HWND hWnd) { return CMessageLayer::Get().QueryWindow(hWnd); }

DWORD GetWindowThreadProcessId(HWND hWnd, DWORD* processId) {
  // Cleared first, so the early returns below leave 0.
  if (processId) *processId = 0;
  // A high part of 3 means slot 2; 0 gives -1, no owner.
  const int slot = CWindowTable::SlotOf(hWnd);
  if (slot < 0) return 0;
  DWORD pid = 0;
  if (CWindowTable::IsLocal(hWnd)) {
    if (!CWindowTable::Exists(hWnd)) return 0;
    pid = static_cast<DWORD>(getpid());
  } else {
    ProcessSlotInfo info;
    // The window itself is not checked: a destroyed one still yields the pid while its slot lives.
    if (!CProcessTable::IsSlotAlive(slot) || !CProcessTable::GetSlot(slot, &info)) return 0;
    pid = static_cast<DWORD>(info.pid);
  }
  if (processId) *processId = pid;
  return pid;  // windows belong to the main thread, whose id is the pid
}
