/*
 * Paints the base button's background and then draws the chosen frame lines over it. The setters
 * store their values and repaint only if asked and once the window exists.
 */
#include "editor/widgets/FramedButton.h"

#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CFramedButton, CButtonST)

void CFramedButton::SetFrameStyle(int nStyle, BOOL bRepaint) {
  m_nFrameStyle = nStyle;
  if (bRepaint && m_hWnd) Invalidate(TRUE);
}

void CFramedButton::SetFramePen(int nWidth, COLORREF crColor, BOOL bRepaint) {
  m_nLineWidth = nWidth;
  m_crLine = crColor;
  if (bRepaint && m_hWnd) Invalidate(TRUE);
}

DWORD CFramedButton::PaintBackground(CDC* pDC, CRect* pRect) {
  CButtonST::PaintBackground(pDC, pRect);
  const int l = pRect->left, t = pRect->top, r = pRect->right, b = pRect->bottom;
  CPen pen(PS_SOLID, m_nLineWidth, m_crLine);
  CPen* old = pDC->SelectObject(&pen);
  switch (m_nFrameStyle) {
    case 1:
    case 6:
      // LineTo leaves out its end point. In a 20 by 10 rectangle at 0, 0 the bottom line fills x 0
      // to 19 at y 9, and the right one runs up to y 0 by aiming at -1.
      pDC->MoveTo(l, t);
      pDC->LineTo(l, b);
      pDC->MoveTo(l, b - 1);
      pDC->LineTo(r, b - 1);
      pDC->MoveTo(r - 1, b - 1);
      pDC->LineTo(r - 1, t - 1);
      break;
    case 2:
    case 3:
      pDC->MoveTo(l, b);
      pDC->LineTo(l, t);
      pDC->MoveTo(l, t);
      pDC->LineTo(r, t);
      pDC->MoveTo(r - 1, t);
      pDC->LineTo(r - 1, b);
      break;
    case 4:
    case 5:
      pDC->MoveTo(l, t);
      pDC->LineTo(l, b);
      pDC->MoveTo(r - 1, t);
      pDC->LineTo(r - 1, b);
      break;
    default: {
      CBrush frame(m_crLine);
      pDC->FrameRect(pRect, &frame);
      break;
    }
  }
  // The pen is a local object, so it must be deselected before it is destroyed on return.
  pDC->SelectObject(old);
  return BTNST_OK;
}

DWORD CFramedButton::PaintBorder(CDC*, CRect*) { return BTNST_OK; }
