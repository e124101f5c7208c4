#include "editor/link/tests/RelayWindow.h"

#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/win/Messages.h"

CRelayWindow::CRelayWindow() {
  CRect rc(0, 0, 40, 40);
  CreateEx(0, nullptr, "relay", WS_OVERLAPPED, rc, nullptr, 0);
}

CRelayWindow::~CRelayWindow() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CRelayWindow::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  static const UINT ping = RegisterWindowMessage(engine::kMsgPing);
  if (message == ping) {
    AnswerEnginePing(GetSafeHwnd());
    *pResult = 1;
    return TRUE;
  }
  // SendMessage waits, so the target's own result goes back to the sender. Without a target window
  // the result is 0, but the message still counts as handled.
  if (message == WM_COPYDATA) {
    *pResult = m_pTarget && m_pTarget->GetSafeHwnd()
                   ? ::SendMessage(m_pTarget->GetSafeHwnd(), WM_COPYDATA, wParam, lParam)
                   : 0;
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}
