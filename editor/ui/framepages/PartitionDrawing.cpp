#include "editor/ui/framepages/PartitionDrawing.h"

#include "editor/model/devices/NX_Component.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

namespace partitiondrawing {

void DrawLabel(CDC& dc, const CRect& rc, const CString& text, int w, UINT nFormat) {
  CFont font;
  font.CreateFont(2 * w, w, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_ROMAN, nullptr);
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kBlack);
  CRect box(rc);
  dc.DrawText(text, &box, nFormat);
  dc.SelectObject(old);
}

void DrawFramedFill(CDC& dc, const CRect& rc, COLORREF colour) {
  dc.FillSolidRect(&rc, colour);
  CBrush frame(kBlack);
  dc.FrameRect(&rc, &frame);
}

void DrawComponentBlock(CDC& dc, const CRect& rc, const CNX_Component& component, int nPosition) {
  DrawFramedFill(dc, rc, component.GetColor());
  const int w = rc.Width() / 10;
  CString number;
  number.Format("%d", nPosition + 1);
  const int middle = rc.top + rc.Height() / 2;
  DrawLabel(dc, CRect(rc.left, rc.top, rc.right, middle), number, w, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  DrawLabel(dc, CRect(rc.left, middle, rc.right, rc.bottom), component.GetName(), w,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace partitiondrawing
