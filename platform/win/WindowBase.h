// The message-layer side of every window of the suite: a handle in the shared
// HWND space and one window procedure. UI windows (platform/ui CWnd), hidden
// engine windows and test windows all derive from it, so a message reaches
// them the same way whether it comes from this process or another.
#pragma once

#include "platform/core/WinTypes.h"

class CWindowBase {
 public:
  CWindowBase();
  virtual ~CWindowBase();  // destroys the handle if still registered

  CWindowBase(const CWindowBase&) = delete;
  CWindowBase& operator=(const CWindowBase&) = delete;

  // Gives the object a new handle in this process's window table. A
  // top-level window receives HWND_BROADCAST messages; a child does not.
  // parent may be 0. Returns the handle.
  HWND CreateHandle(bool topLevel, HWND parent = 0);
  // Removes the handle from the table; later messages to it are dropped
  // (SendMessage to it returns 0).
  void DestroyHandle();

  HWND GetSafeHwnd() const { return m_hWnd; }
  operator HWND() const { return m_hWnd; }

  // Every message for this window arrives here (sent, posted, timers,
  // copy-data, registered messages).
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  // The object behind a handle of this process, or null.
  static CWindowBase* FromHandle(HWND hWnd);

  HWND m_hWnd = 0;
};
