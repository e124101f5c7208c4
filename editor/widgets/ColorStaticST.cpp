/*
 * Gives a static control its own text colour by answering the colour request reflected from its
 * parent. OnChildNotify catches the message, and CtlColor sets the colours on the device context
 * and returns the background brush. The brush is made with the object and deleted with the window.
 */
#include "editor/widgets/ColorStaticST.h"

#include "platform/ui/DC.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CColorStaticST, CStatic)

CColorStaticST::CColorStaticST() : m_crText(GetSysColor(COLOR_BTNTEXT)), m_crBk(GetSysColor(COLOR_BTNFACE)) {
  // Text background and brush share m_crBk, so the area behind the letters matches the rest of the
  // control.
  m_brBk.CreateSolidBrush(m_crBk);
}

CColorStaticST::~CColorStaticST() = default;

void CColorStaticST::SetTextColor(COLORREF crText) {
  m_crText = crText == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNTEXT) : crText;
  if (m_hWnd) Invalidate(TRUE);
}

HBRUSH CColorStaticST::CtlColor(CDC* pDC, UINT) {
  if (pDC) {
    pDC->SetTextColor(m_crText);
    pDC->SetBkColor(m_crBk);
  }
  // Only the handle is handed out; m_brBk keeps ownership, so the brush has to live as long as the
  // control can be painted.
  return static_cast<HBRUSH>(m_brBk.m_hObject);
}

BOOL CColorStaticST::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLOR) {
    HBRUSH brush = CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), CTLCOLOR_STATIC);
    // The brush travels back as the message's result, and TRUE stops further handling, which could
    // replace it.
    if (pResult) *pResult = reinterpret_cast<LRESULT>(brush);
    return TRUE;
  }
  return CStatic::OnChildNotify(message, wParam, lParam, pResult);
}

void CColorStaticST::OnDestroy() {
  CStatic::OnDestroy();
  m_brBk.DeleteObject();
}
