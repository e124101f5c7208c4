#include "platform/ui/UGArea.h"

#include "platform/ui/DC.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/qt/QtAccessible.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CUGArea, CWnd)

CUGArea::CUGArea(CUGCtrl* pCtrl, CUGCtrl::Area area) : m_pCtrl(pCtrl), m_area(area) {}

CUGArea::~CUGArea() {
  if (m_hWnd) DestroyWindow();
}

BOOL CUGArea::CreateArea(CWnd* pParent, UINT nID) {
  // The cells' area is where the keyboard works the grid, so Tab stops
  // there (not on the control, which would only pass the focus on and
  // catch Shift+Tab coming back).
  const DWORD stop = m_area == CUGCtrl::kGrid ? WS_TABSTOP : 0;
  return Create(AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | stop,
                CRect(0, 0, 0, 0), pParent, nID);
}

void CUGArea::OnPaint() {
  CPaintDC dc(this);
  m_pCtrl->PaintArea(m_area, &dc, dc.m_ps.rcPaint);
}

BOOL CUGArea::OnEraseBkgnd(CDC*) { return TRUE; }

void CUGArea::OnLButtonDown(UINT nFlags, CPoint point) { m_pCtrl->AreaMouse(m_area, WM_LBUTTONDOWN, nFlags, point); }
void CUGArea::OnLButtonUp(UINT nFlags, CPoint point) { m_pCtrl->AreaMouse(m_area, WM_LBUTTONUP, nFlags, point); }
void CUGArea::OnLButtonDblClk(UINT nFlags, CPoint point) {
  m_pCtrl->AreaMouse(m_area, WM_LBUTTONDBLCLK, nFlags, point);
}
void CUGArea::OnRButtonDown(UINT nFlags, CPoint point) { m_pCtrl->AreaMouse(m_area, WM_RBUTTONDOWN, nFlags, point); }
void CUGArea::OnRButtonUp(UINT nFlags, CPoint point) { m_pCtrl->AreaMouse(m_area, WM_RBUTTONUP, nFlags, point); }
void CUGArea::OnMouseMove(UINT nFlags, CPoint point) { m_pCtrl->AreaMouse(m_area, WM_MOUSEMOVE, nFlags, point); }

BOOL CUGArea::OnMouseWheel(UINT, short zDelta, CPoint) { return m_pCtrl->AreaWheel(zDelta); }

// Tab and Shift+Tab are the dialog's: they leave the grid for the next
// control as they do from any other.
void CUGArea::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_TAB) CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  else if (m_area == CUGCtrl::kGrid) m_pCtrl->AreaKeyDown(nChar);
}

void CUGArea::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == '\t') CWnd::OnChar(nChar, nRepCnt, nFlags);
  else if (m_area == CUGCtrl::kGrid) m_pCtrl->AreaChar(nChar);
}

void CUGArea::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  // A reader hears the current cell, not the area.
  if (m_area == CUGCtrl::kGrid) uiqt::GridCurrentChanged(m_pCtrl);
}

void CUGArea::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  if (m_area == CUGCtrl::kGrid) m_pCtrl->AreaKillFocus(pNewWnd);
}

UINT CUGArea::OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
