#include "control/ui/VideoMonitorWin.h"

#include "platform/ui/DC.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CVideoMonitorWin, CWnd)

CVideoMonitorWin::CVideoMonitorWin() = default;

CVideoMonitorWin::~CVideoMonitorWin() {
  DisconnectDriver();
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CVideoMonitorWin::Create(CWnd* pParent) {
  if (!CWnd::Create(nullptr, "VidWin", WS_CHILD | WS_VISIBLE | WS_DLGFRAME, CRect(0, 0, 0, 0), pParent, 0))
    return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

HWND CVideoMonitorWin::CreateCaptureWindow(CWnd*, const RECT&) {
  // This system has no video capture interface: there is never a driver
  // window to host.
  return 0;
}

int CVideoMonitorWin::Connect() {
  CRect rc;
  GetClientRect(&rc);
  m_hCapture = CreateCaptureWindow(this, rc);
  // Without a capture window there is no driver to ask.
  if (!m_hCapture) return 0;
  SetDrawMode(0);
  return 1;
}

void CVideoMonitorWin::SetDrawMode(int) {
  // Overlay and preview are the driver's; nothing to switch without one.
  if (!m_hCapture) return;
}

void CVideoMonitorWin::ShowSourceDialog() {
  if (!m_hCapture) return;
}

void CVideoMonitorWin::ShowFormatDialog() {
  if (!m_hCapture) return;
}

void CVideoMonitorWin::DisconnectDriver() { m_hCapture = 0; }

void CVideoMonitorWin::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (!m_hCapture) return;
  if (CWnd* capture = CWnd::FromHandle(m_hCapture)) capture->MoveWindow(1, 1, cx - 2, cy - 2);
}

BOOL CVideoMonitorWin::OnEraseBkgnd(CDC*) { return TRUE; }

void CVideoMonitorWin::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  // A monitor without a picture.
  dc.FillSolidRect(&rc, RGB(0, 0, 0));
}

void CVideoMonitorWin::OnDestroy() {
  DisconnectDriver();
  CWnd::OnDestroy();
}
