/*
 * Gives an edit control a background colour by answering its parent's colour messages.
 * SetBackgroundColour makes the brush, and OnChildNotify hands it out through CtlColor whenever
 * the control is about to paint; the control keeps ownership of the brush.
 */
#include "editor/widgets/TEEditControl.h"

#include "platform/ui/DC.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CTEEditControl, CEdit)

CTEEditControl::CTEEditControl() = default;

CTEEditControl::~CTEEditControl() {
  m_brush.DeleteObject();
  if (m_hWnd) DestroyWindow();
}

void CTEEditControl::SetBackgroundColour(COLORREF crColour) {
  m_crBackground = crColour;
  // The old brush must go first, since the object can hold only one handle.
  if (m_brush.m_hObject) m_brush.DeleteObject();
  m_brush.CreateSolidBrush(crColour);
  if (m_hWnd) Invalidate(TRUE);
}

HBRUSH CTEEditControl::CtlColor(CDC* pDC, UINT) {
  if (!m_brush.m_hObject) return nullptr;
  if (pDC) pDC->SetBkColor(m_crBackground);
  return static_cast<HBRUSH>(m_brush.m_hObject);
}

BOOL CTEEditControl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // A read-only or disabled edit asks with WM_CTLCOLORSTATIC, so that message needs the same
  // answer.
  if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC || message == WM_CTLCOLOR) {
    HBRUSH brush = CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), CTLCOLOR_EDIT);
    // Without a colour the parent answers as it would for a plain edit.
    if (!brush) return CEdit::OnChildNotify(message, wParam, lParam, pResult);
    if (pResult) *pResult = reinterpret_cast<LRESULT>(brush);
    return TRUE;
  }
  return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}
