/*
 * Paints the wizard's first page, whose picture is drawn by code and not loaded as an image. The
 * owner-drawn control IDC_PICTURE raises OnDrawItem, which passes its device context and rectangle
 * on to the static DrawPicture; other controls go to the base class. Only Next is enabled here.
 */
#include "wizard/ui/Page1.h"

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiStyles.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CPage1, CWizardPage)

CPage1::CPage1() : CWizardPage(IDD_PAGE1) {}

BOOL CPage1::OnSetActive() {
  SetButtons(PSWIZB_NEXT);
  return CWizardPage::OnSetActive();
}

void CPage1::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
  if (nIDCtl != IDC_PICTURE || !lpDIS) {
    CWizardPage::OnDrawItem(nIDCtl, lpDIS);
    return;
  }
  DrawPicture(CDC::FromHandle(lpDIS->hDC), lpDIS->rcItem);
}

void CPage1::DrawPicture(CDC* pDC, const RECT& rcItem) {
  if (!pDC) return;
  const CRect rc(rcItem);
  // A deep blue fading down, like the control program's panels at night.
  const int h = rc.Height() > 0 ? rc.Height() : 1;
  for (int y = 0; y < rc.Height(); ++y) {
    // With h = 170 and y = 85, t is 127 and the row's colour is RGB(0, 45, 114). t stays below
    // 255, so the green and blue parts never pass 66 and 156.
    const int t = 255 * y / h;
    pDC->FillSolidRect(rc.left, rc.top + y, rc.Width(), 1, RGB(0, 24 + t / 6, 72 + t / 3));
  }
  // A crosspoint grid: sources across, destinations down, a few routes lit.
  const int cols = 4;
  const int rows = 6;
  // Dividing by cols + 1 leaves a margin at the sides: a width of 200 gives cells of 40 and
  // columns at 40, 80, 120 and 160.
  const int cell = rc.Width() / (cols + 1);
  const int left = rc.left + (rc.Width() - cell * (cols - 1)) / 2;
  const int top = rc.top + rc.Height() / 5;
  const COLORREF wire = RGB(70, 110, 170);
  for (int c = 0; c < cols; ++c) pDC->FillSolidRect(left + c * cell, top - cell / 2, 1, cell * rows, wire);
  for (int r = 0; r < rows; ++r) pDC->FillSolidRect(left - cell / 2, top + r * cell, cell * cols, 1, wire);
  const int routes[rows] = {1, 3, 0, 2, 3, 1};
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const bool lit = routes[r] == c;
      const int d = lit ? 9 : 5;
      const int x = left + c * cell - d / 2;
      const int y = top + r * cell - d / 2;
      CBrush brush(lit ? RGB(120, 230, 120) : RGB(150, 170, 200));
      CBrush* old = pDC->SelectObject(&brush);
      CPen pen(PS_SOLID, 1, lit ? RGB(230, 255, 230) : RGB(90, 120, 170));
      CPen* oldPen = pDC->SelectObject(&pen);
      pDC->Ellipse(x, y, x + d, y + d);
      // The old pen and brush go back in before the local ones are destroyed at the end of the
      // pass, as GDI objects must not be deleted while selected.
      pDC->SelectObject(oldPen);
      pDC->SelectObject(old);
    }
  }
  // The suite's name under the grid.
  CRect text(rc.left, top + rows * cell, rc.right, top + rows * cell + 24);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(RGB(220, 230, 255));
  pDC->DrawText("Vantrel", &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
