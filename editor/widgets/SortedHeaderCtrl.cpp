/*
 * Draws the header items of a sorted list and measures the room they need. SetSortImage notes the
 * column and direction and marks the item owner-drawn, after which the header control calls
 * DrawItem to paint it. DrawItem and GetSortedItemWidth share the unit v, twice the width of a
 * space, so a layout change in one must be made in the other.
 */
#include "editor/widgets/SortedHeaderCtrl.h"

#include <cstring>

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CSortedHeaderCtrl, CHeaderCtrl)

CSortedHeaderCtrl::CSortedHeaderCtrl() = default;

CSortedHeaderCtrl::~CSortedHeaderCtrl() = default;

int CSortedHeaderCtrl::SetSortImage(int nColumn, BOOL bAscending) {
  const int previous = m_nSortColumn;
  m_bSortAscending = bAscending;
  m_nSortColumn = nColumn;
  HDITEM item{};
  item.mask = HDI_FORMAT;
  // The format is read first and only added to, so the column keeps its justification. A column
  // the header does not have, such as -1, fails GetItem and no item is touched.
  if (m_hWnd && GetItem(nColumn, &item)) {
    item.fmt |= HDF_OWNERDRAW;
    SetItem(nColumn, &item);
  }
  if (m_hWnd) Invalidate();
  return previous;
}

int CSortedHeaderCtrl::GetSortedItemWidth(int nColumn) const {
  char text[256] = {};
  HDITEM item{};
  item.mask = HDI_TEXT;
  item.pszText = text;
  item.cchTextMax = 255;
  if (!m_hWnd || !GetItem(nColumn, &item)) return 0;
  CFont* font = GetFont();
  if (!font)
    if (CWnd* list = GetParent()) font = list->GetFont();
  CClientDC dc(const_cast<CSortedHeaderCtrl*>(this));
  if (font) dc.SelectObject(font);
  else dc.SelectStockObject(DEFAULT_GUI_FONT);
  // As DrawItem lays the item out: the text inset by v on both sides, the
  // arrow's 3v beside it, and the pressed item's one pixel to the right.
  const int v = 2 * dc.GetTextExtent(" ", 1).cx;
  // With a 3-pixel space v is 6, so a 40-pixel text needs 40 + 30 + 1 = 71 pixels.
  return dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx + 5 * v + 1;
}

void CSortedHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis || !dis->hDC) return;
  CDC* pDC = CDC::FromHandle(dis->hDC);
  if (!pDC) return;
  const CRect itemRect(dis->rcItem);
  pDC->FillSolidRect(&itemRect, GetSysColor(COLOR_BTNFACE));
  const int v = 2 * pDC->GetTextExtent(" ", 1).cx;

  char text[256] = {};
  HDITEM item{};
  item.mask = HDI_TEXT | HDI_FORMAT;
  item.pszText = text;
  item.cchTextMax = 255;
  const int column = static_cast<int>(dis->itemID);
  if (!GetItem(column, &item)) item.fmt = HDF_LEFT;
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER) format |= DT_CENTER;
  else if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT) format |= DT_RIGHT;
  else format |= DT_LEFT;

  CRect textRect = itemRect;
  if (dis->itemState & ODS_SELECTED) {
    textRect.left += 1;
    // The bottom stays where it is, so the vertically centred text drops by about one pixel.
    textRect.top += 2;
    textRect.right += 1;
  }
  const bool sorted = column == m_nSortColumn;
  if (sorted) textRect.right -= 3 * v;
  textRect.left += v;
  textRect.right -= v;
  pDC->DrawText(text, -1, &textRect, format);

  // A column sorted earlier is still owner-drawn and gets its text here without an arrow.
  if (!sorted) return;
  const int r = itemRect.right;
  const int b = itemRect.bottom;
  CPen light(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  CPen* pOld = pDC->SelectObject(&light);
  // With v 6, r 100 and b 20 the up arrow has its tip near (88, 5) and its foot from x 83 to 91 at
  // y 14, inside the 18 pixels taken from the text.
  if (m_bSortAscending) {
    pDC->MoveTo(r - 2 * v, v - 1);
    pDC->LineTo(r - 3 * v / 2, b - v);
    pDC->LineTo(r - 5 * v / 2 - 2, b - v);
    pDC->SelectObject(&shadow);
    pDC->MoveTo(r - 5 * v / 2 - 1, b - v - 1);
    pDC->LineTo(r - 2 * v, v - 2);
  } else {
    pDC->MoveTo(r - 3 * v / 2, v - 1);
    pDC->LineTo(r - 2 * v - 1, b - v + 1);
    pDC->SelectObject(&shadow);
    pDC->MoveTo(r - 2 * v - 1, b - v);
    pDC->LineTo(r - 5 * v / 2 - 1, v - 1);
    pDC->LineTo(r - 3 * v / 2, v - 1);
  }
  // The old pen goes back before light and shadow are destroyed, as a pen still selected in a
  // device context cannot be deleted.
  pDC->SelectObject(pOld);
}
