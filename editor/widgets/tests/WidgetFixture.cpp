/*
 * Gives the widget tests a real parent window and keeps a log of what reaches it. Open must
 * succeed before a child control is created on it. Record, Handle and the OnCommand override then
 * append to one shared log, which Messages filters by number in order of arrival.
 */
#include "editor/widgets/tests/WidgetFixture.h"

#include "platform/ui/DC.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

CTestHost::CTestHost() = default;

CTestHost::~CTestHost() {
  // Done here, while the log and m_onCommand still exist, because destroying a window sends it
  // further messages.
  if (m_hWnd) DestroyWindow();
}

BOOL CTestHost::Open(int cx, int cy) {
  uitest::InitUi();
  // A popup without border or caption is all client area: Open(200, 100) spans 100 to 300 across
  // and 100 to 200 down.
  if (!CreateEx(0, nullptr, "Widgets", WS_POPUP | WS_VISIBLE, CRect(100, 100, 100 + cx, 100 + cy), nullptr, 0))
    return FALSE;
  SetForegroundWindow();
  uitest::Drain();
  return TRUE;
}

void CTestHost::Record(UINT message, LRESULT answer) {
  MapMessage(message, [this, message, answer](WPARAM w, LPARAM l) -> LRESULT {
    m_log.push_back(HostMessage{message, w, l});
    return answer;
  });
}

void CTestHost::Handle(UINT message, std::function<LRESULT(WPARAM, LPARAM)> handler) {
  MapMessage(message, [this, message, handler](WPARAM w, LPARAM l) -> LRESULT {
    m_log.push_back(HostMessage{message, w, l});
    return handler(w, l);
  });
}

std::vector<HostMessage> CTestHost::Messages(UINT message) const {
  std::vector<HostMessage> out;
  for (const auto& m : m_log)
    if (m.message == message) out.push_back(m);
  return out;
}

BOOL CTestHost::OnCommand(WPARAM wParam, LPARAM lParam) {
  m_commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
  if (m_onCommand) m_onCommand(LOWORD(wParam), HIWORD(wParam));
  // Logged after the hook, so a hook that calls Clear still leaves this command in m_log.
  m_log.push_back(HostMessage{WM_COMMAND, wParam, lParam});
  return CWnd::OnCommand(wParam, lParam);
}

COLORREF PixelOf(CWnd& wnd, int x, int y) {
  wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  CClientDC dc(&wnd);
  return dc.GetPixel(x, y);
}
