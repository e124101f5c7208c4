/*
 * Draws the parts of a key-cap page: the panel title, the key outlines and the centred legends.
 * All of it works in page units with y growing upwards, so a rectangle's top is larger than its
 * bottom and moving down means subtracting. The drawing methods do nothing without a device
 * context.
 */
#include "editor/model/panels/NX_KeyCapJob.h"

#include <cmath>
#include <cstdlib>

#include "editor/model/panels/LFontPicker.h"
#include "platform/ui/DC.h"
#include "platform/ui/UiStyles.h"

int CNX_KeyCapJob::CornerCut(int nWidth) {
  // Taken in single precision, as the layouts were measured.
  const float cut = static_cast<float>(nWidth * 0.15);
  // A cap of 390 units gives 58.5, so the cut is 59.
  return static_cast<int>(std::ceil(cut));
}

CRect CNX_KeyCapJob::LegendRect() {
  // Gives left 10, top 380, right 380 and bottom 10, measured from the cap's own corner.
  return CRect(kLegendInset, kCapSize - kLegendInset, kCapSize - kLegendInset, kLegendInset);
}

void CNX_KeyCapJob::DrawPanelTitle(CDC* pDC, LPCTSTR lpszText) {
  if (!pDC) return;
  const CRect band(100, 7250, 6100, 6850);
  CLFontPicker picker(pDC);
  picker.SetFitRect(band);
  picker.SetStartHeight(kStartHeight);
  // Zeroed because GetHardPanelFont may answer FALSE and leave it as it was.
  LOGFONT lf{};
  GetHardPanelFont(lf);
  picker.SetLogFont(&lf);
  picker.FitText(lpszText);
  picker.SelectFittedFont();
  CRect rc(band);
  pDC->DrawText(CString(lpszText ? lpszText : ""), &rc, DT_SINGLELINE | DT_LEFT);
  picker.Release();
}

void CNX_KeyCapJob::DrawKeyOutline(CDC* pDC, const CRect& rc) {
  if (!pDC) return;
  const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
  const int e = CornerCut(r - l);
  // Subtracting e from the top and adding it to the bottom both move inwards. The ninth point
  // repeats the first.
  const POINT points[9] = {{l + e, t}, {r - e, t}, {r, t - e}, {r, b + e}, {r - e, b},
                           {l + e, b}, {l, b + e}, {l, t - e}, {l + e, t}};
  pDC->Polygon(points, 9);
}

void CNX_KeyCapJob::DrawCenteredText(CDC* pDC, const CRect& rc, LPCTSTR lpszText) {
  if (!pDC) return;
  const CString text(lpszText ? lpszText : "");
  CRect measured(rc);
  // DT_CALCRECT only measures: it resizes the rectangle and draws nothing.
  pDC->DrawText(text, &measured, DT_CALCRECT | DT_CENTER);
  const int dx = (std::abs(rc.Width()) - std::abs(measured.Width())) / 2;
  const int dy = (std::abs(rc.Height()) - std::abs(measured.Height())) / 2;
  // "Down" on the page: towards the bottom of the cell.
  const int down = rc.bottom < rc.top ? -1 : 1;
  // In a cell 390 high, a block 100 high moves down by 145, which is -145 in y.
  measured.OffsetRect(dx, down * dy);
  pDC->DrawText(text, &measured, DT_CENTER);
}
