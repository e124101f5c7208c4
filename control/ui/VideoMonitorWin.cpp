#include "control/ui/VideoMonitorWin.h"

#include "control/ui/VideoSettingsDlg.h"
#include "platform/ui/DC.h"
#include "platform/ui/UiStyles.h"
#include "platform/video/VideoCapture.h"

IMPLEMENT_DYNAMIC(CVideoMonitorWin, CWnd)

namespace {

// The picture of a video input goes straight from the input into its
// window: the input counts as one with overlay.
constexpr bool kInputHasOverlay = true;

}  // namespace

CVideoMonitorWin::CVideoMonitorWin() : m_capture(std::make_unique<CVideoCapture>()) {}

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

int CVideoMonitorWin::Connect() {
  CRect rc;
  GetClientRect(&rc);
  // The capture window exists only when the machine has the input.
  m_hCapture = m_capture->Connect(this, m_captureDevice, rc, "Generic Video Window") ? m_capture->GetWindow() : 0;
  if (!m_hCapture) return 0;
  // What the input offers: its formats (for source and format alike), no
  // display settings.
  m_sourceDialog = 1;
  m_formatDialog = 1;
  m_displayDialog = 0;
  SetDrawMode(0);
  return 1;
}

void CVideoMonitorWin::SetDrawMode(int preview) {
  if (!m_hCapture) return;
  if (preview) {
    if (kInputHasOverlay) m_overlay = 0;
    m_preview = 1;  // at the input's own rate (one picture every 33 ms or faster)
    m_capture->Start();
  } else if (kInputHasOverlay) {
    m_preview = 0;
    m_overlay = 1;
    m_capture->Start();
  }
}

void CVideoMonitorWin::ShowSourceDialog() { ShowSettings(); }

void CVideoMonitorWin::ShowFormatDialog() { ShowSettings(); }

void CVideoMonitorWin::ShowSettings() {
  if (!m_hCapture) return;
  CVideoSettingsDlg dlg(m_capture->GetFormats(), m_capture->GetFormat(), GetParent());
  if (dlg.DoModal() == IDOK && dlg.m_chosen >= 0) m_capture->SetFormat(dlg.m_chosen);
}

void CVideoMonitorWin::Restart() {
  if (!m_hCapture) return;
  m_capture->Stop();
  if (m_overlay || m_preview) m_capture->Start();
}

BOOL CVideoMonitorWin::IsRunning() const { return m_hCapture && m_capture->IsRunning(); }

void CVideoMonitorWin::DisconnectDriver() {
  if (m_capture) m_capture->Disconnect();
  m_hCapture = 0;
  m_overlay = 0;
  m_preview = 0;
}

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
  // Black around (or instead of) the picture.
  dc.FillSolidRect(&rc, RGB(0, 0, 0));
}

void CVideoMonitorWin::OnDestroy() {
  DisconnectDriver();
  CWnd::OnDestroy();
}
