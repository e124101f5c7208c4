/*
 * Lays out a panel around a row of source keys and keeps the window no larger than the screen. A
 * panel change enters through RequestLayout, which refreshes the control map, rebuilds the
 * children through the derived class's Rebuild and then calls its Layout. That layout ends in
 * FitWindow, which resizes the window and refits the key font. The flag m_inLayout ties these
 * together: it is set around each MoveWindow, so that OnSize ignores size messages the panel
 * causes itself.
 */
#include "control/ui/NXSourceRowPanel.h"

#include "control/ControlMap.h"
#include "control/Preferences.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/NXFontManager.h"
#include "engine/RouterEngine.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/NonClientArea.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNXSourceRowPanel, CNXSoftPanel)

CNXSourceRowPanel::CNXSourceRowPanel(const char* panelFilePath)
    : CNXSoftPanel(panelFilePath), m_pKeyFonts(std::make_unique<CNXFontManager>()) {
  m_row.SetColours(m_highlight, m_highlightText, m_buttonFace, m_buttonText);
  MapMessage(WM_PANEL_TOO_LARGE, &CNXSourceRowPanel::OnTooLarge);
}

CNXSourceRowPanel::~CNXSourceRowPanel() = default;

void CNXSourceRowPanel::OnDatabaseReload() {
  CNXSoftPanel::OnDatabaseReload();
  if (m_closing) return;
  Rebuild();
}

void CNXSourceRowPanel::SetPanelTitle() { SetWindowText(PanelTitle(m_pPrefs->m_Preferences.panelName)); }

// The counts must reach the control map before Reload, and the map must be reloaded before Rebuild
// draws on it. The image lock ends with its block, so Layout runs without holding up other
// programs.
void CNXSourceRowPanel::RequestLayout() {
  if (m_closing || !m_pControlMap) return;
  m_pControlMap->SetCounts(GetLogicalSources(GetSafeHwnd()), GetLogicalDestinations(GetSafeHwnd()));
  m_pControlMap->Reload();
  {
    CImageLoadLock lock;
    OnDatabaseReload();
  }
  Layout();
}

void CNXSourceRowPanel::OnSize(UINT nType, int cx, int cy) {
  CNXSoftPanel::OnSize(nType, cx, cy);
  if (m_inLayout || !IsBuilt()) return;
  // The first size message after the children exist restores the saved window rectangle; later
  // ones only refit the font.
  if (!m_sized) {
    m_sized = 1;
    // Whole on the screen, as the window was made.
    const CRect r = InsideScreen(m_pPrefs->m_Window);
    m_inLayout = 1;
    MoveWindow(r.left, r.top, r.Width(), r.Height(), FALSE);
    m_inLayout = 0;
    Layout();
  }
  m_row.FitFont(*m_pKeyFonts, m_softPanelFont);
}

void CNXSourceRowPanel::FitWindow(int width, int clientHeight) {
  CRect window;
  GetWindowRect(&window);
  CRect frame(0, 0, width, clientHeight);
  ::CalcWindowRect(GetSafeHwnd(), &frame);
  // Only the height gains the frame: the width passed in is already that of the whole window.
  const int height = frame.Height();
  if (width > GetSystemMetrics(SM_CXSCREEN) || height > GetSystemMetrics(SM_CYSCREEN)) {
    // The box comes from the message queue: the layout may run inside an
    // engine notification that must not be held up by a modal box.
    ShowWindow(SW_HIDE);
    if (!m_tooLarge) PostMessage(WM_PANEL_TOO_LARGE);
    m_tooLarge = 1;
    return;
  }
  m_inLayout = 1;
  MoveWindow(window.left, window.top, width, height, TRUE);
  m_inLayout = 0;
  m_row.FitFont(*m_pKeyFonts, m_softPanelFont);
  if (m_pControlMap) ShowWindow(SW_SHOW);
}

void CNXSourceRowPanel::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (!pScrollBar || pScrollBar != m_row.ScrollBar()) {
    CNXSoftPanel::OnHScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  // Scroll returns false when there is nothing to redraw, and then neither hook runs.
  if (!m_row.Scroll(nSBCode, nPos)) return;
  OnRowScrolling();
  m_row.Refresh(*this);
  m_row.FitFont(*m_pKeyFonts, m_softPanelFont);
  for (int i = 0; i < m_row.GetCount(); ++i) m_row.Button(i)->Invalidate();
  OnRowScrolled();
  m_row.ScrollBar()->SetScrollPos(m_row.GetOffset());
}

void CNXSourceRowPanel::OnPaint() {
  CPaintDC dc(this);
  FillButtonFace(*this, dc);
}

BOOL CNXSourceRowPanel::OnEraseBkgnd(CDC* pDC) {
  FillButtonFace(*this, *pDC);
  return TRUE;
}

LRESULT CNXSourceRowPanel::OnTooLarge(WPARAM, LPARAM) {
  ShowMessageBox(this, kTooLargeText, nullptr, MB_OK | MB_ICONSTOP);
  // Posted rather than sent, so this handler returns before the window starts to close.
  PostMessage(WM_CLOSE);
  return 0;
}
