#include "platform/ui/UGArea.h"

#include "platform/ui/DC.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/qt/QtAccessible.h"

IMPLEMENT_DYNAMIC(CUGArea, CWnd)

CUGArea::CUGArea(CUGCtrl* pCtrl, CUGCtrl::Area area) : m_pCtrl(pCtrl), m_area(area) {}

CUGArea::~CUGArea() {
  if (m_hWnd) DestroyWindow();
}

BOOL CUGArea::CreateArea(CWnd* pParent, UINT nID) {
  return Create(AfxRegisterWndClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                pParent, nID);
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

void CUGArea::OnKeyDown(UINT nChar, UINT, UINT) {
  if (m_area == CUGCtrl::kGrid) m_pCtrl->AreaKeyDown(nChar);
}

void CUGArea::OnChar(UINT nChar, UINT, UINT) {
  if (m_area == CUGCtrl::kGrid) m_pCtrl->AreaChar(nChar);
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
