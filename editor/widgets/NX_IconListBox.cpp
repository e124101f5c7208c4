/*
 * Shows a drop list of icons drawn by the owner-draw handlers. Icon handles live in an array
 * parallel to the list's strings, and the closing behaviour comes from the base class, armed from
 * construction.
 */
#include "editor/widgets/NX_IconListBox.h"

#include <algorithm>

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_IconListBox, CNX_DropListBase)

CNX_IconListBox::CNX_IconListBox() { m_bArmed = TRUE; }

CNX_IconListBox::~CNX_IconListBox() {
  // Destroyed here because a focus loss on the way calls CloseList, which is pure virtual once the
  // base destructor runs.
  if (m_hWnd) DestroyWindow();
}

int CNX_IconListBox::AddIcon(HICON hIcon, const char* lpszText) {
  // DrawItem uses the item number as the index into m_icons, so strings and icons must stay in the
  // same order.
  if (m_nIcons >= kMaxIcons) return 0;
  AddString(lpszText ? lpszText : "");
  m_icons[m_nIcons++] = hIcon;
  return 1;
}

// The end is exclusive and the range is clipped: with 3 icons, -1 to 10 destroys 0, 1 and 2. The
// handles stay in the array, so ResetIcons must follow before anything is drawn.
void CNX_IconListBox::DestroyIcons(int nFirst, int nEnd) {
  const int end = std::min(nEnd, m_nIcons);
  for (int i = std::max(nFirst, 0); i < end; ++i)
    if (m_icons[i]) DestroyIcon(m_icons[i]);
}

// Forgets the handles without destroying them and leaves the list's strings alone.
void CNX_IconListBox::ResetIcons() {
  std::fill(std::begin(m_icons), std::end(m_icons), nullptr);
  m_nIcons = 0;
}

void CNX_IconListBox::CloseList() {
  if (m_bArmed && m_hWnd) DestroyWindow();
}

void CNX_IconListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (!lpMeasureItemStruct) return;
  // The 4 extra pixels leave 2 above and 2 below the icon: 32 gives 36.
  int height = GetSystemMetrics(SM_CYICON) + 4;
  if (m_bShowText) {
    TEXTMETRIC tm{};
    CClientDC dc(this);
    dc.GetTextMetrics(&tm);
    height += tm.tmHeight + tm.tmExternalLeading;
  }
  lpMeasureItemStruct->itemWidth = kItemWidth;
  lpMeasureItemStruct->itemHeight = static_cast<UINT>(height);
  m_nItemHeight = height;
}

void CNX_IconListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (!lpDrawItemStruct || GetCount() == 0) return;
  const UINT action = lpDrawItemStruct->itemAction;
  if (!(action & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (!dc) return;
  const CRect rc(lpDrawItemStruct->rcItem);
  const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  dc->FillSolidRect(&rc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  CBrush black(RGB(0, 0, 0));
  dc->FrameRect(&rc, &black);
  const int item = static_cast<int>(lpDrawItemStruct->itemID);
  // An item number of -1 means no item, and is skipped here.
  if (item >= 0 && item < m_nIcons && m_icons[item]) {
    const int x = rc.left + (rc.Width() - GetSystemMetrics(SM_CXICON)) / 2;
    dc->DrawIcon(x, rc.top + 2, m_icons[item]);
  }
}
