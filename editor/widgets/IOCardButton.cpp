#include "editor/widgets/IOCardButton.h"

#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CIOCardButton, CButtonST)

CIOCardButton::CIOCardButton() : m_crFill(GetSysColor(COLOR_BTNFACE)) {}

void CIOCardButton::SetFillColor(COLORREF crFill, BOOL bRepaint) {
  m_crFill = crFill;
  if (bRepaint && m_hWnd) Invalidate(TRUE);
}

DWORD CIOCardButton::PaintBackground(CDC* pDC, CRect* pRect) {
  CButtonST::PaintBackground(pDC, pRect);
  CPen outline(PS_SOLID, m_nOutlineWidth, RGB(0, 0, 0));
  CBrush fill(m_crFill);
  CPen* oldPen = pDC->SelectObject(&outline);
  CBrush* oldBrush = pDC->SelectObject(&fill);
  pDC->Ellipse(pRect);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  return BTNST_OK;
}

DWORD CIOCardButton::PaintBorder(CDC*, CRect*) { return BTNST_OK; }
