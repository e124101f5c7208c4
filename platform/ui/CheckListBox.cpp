/*
 * Adds a check box to each item of an owner-drawn list. The check and the disabled mark are stored
 * in the Qt list item itself, so they stay with the item when its index changes. Mouse and space
 * bar input goes through NextCheck and SetCheck and ends in NotifyCheckChange, while drawing
 * starts in OnChildNotify, which paints the box and hands the rest to DrawItem. CheckRect serves
 * both clicking and drawing, so the two agree on where the box is.
 */
#include "platform/ui/CheckListBox.h"

#include <QListWidget>
#include <algorithm>

#include "platform/ui/DC.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

namespace {

// The item roles that hold an item's check and its disabled mark (the
// item data keeps its own role).
constexpr int kCheckRole = Qt::UserRole + 1;
// The mark says disabled rather than enabled because a role never set reads as 0: a new item is
// then enabled and unchecked with no setup.
constexpr int kDisabledRole = Qt::UserRole + 2;
// The box's side and the gap after it.
constexpr int kBoxSide = 13;
constexpr int kBoxGap = 4;

// Null for an index out of range and for a list that has no Qt widget yet, so the callers need
// just one test.
QListWidgetItem* ItemOf(const CWnd* w, int nIndex) {
  auto* l = dynamic_cast<QListWidget*>(w->GetWidget());
  return l && nIndex >= 0 && nIndex < l->count() ? l->item(nIndex) : nullptr;
}

}  // namespace

BOOL CCheckListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // Owner drawn with strings, whatever the caller forgot.
  if ((dwStyle & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) == 0) dwStyle |= LBS_OWNERDRAWFIXED;
  return CListBox::Create(dwStyle | LBS_HASSTRINGS, rect, pParentWnd, nID);
}

// Checks already set are left alone, so an item may keep 2 after a change to a two-state style;
// the next toggle takes it to 1.
void CCheckListBox::SetCheckStyle(UINT nStyle) {
  if (nStyle == BS_CHECKBOX || nStyle == BS_AUTOCHECKBOX || nStyle == BS_3STATE || nStyle == BS_AUTO3STATE)
    m_nStyle = nStyle;
}

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
  QListWidgetItem* item = ItemOf(this, nIndex);
  if (item == nullptr) return;
  const bool threeState = m_nStyle == BS_3STATE || m_nStyle == BS_AUTO3STATE;
  // A value the style does not allow is dropped without a word, and the item keeps its old check.
  if (nCheck < 0 || nCheck > 2 || (nCheck == 2 && !threeState)) return;
  item->setData(kCheckRole, nCheck);
  RedrawItem(nIndex);
}

int CCheckListBox::GetCheck(int nIndex) const {
  const QListWidgetItem* item = ItemOf(this, nIndex);
  return item ? item->data(kCheckRole).toInt() : 0;
}

void CCheckListBox::Enable(int nIndex, BOOL bEnabled) {
  QListWidgetItem* item = ItemOf(this, nIndex);
  if (item == nullptr) return;
  item->setData(kDisabledRole, bEnabled ? 0 : 1);
  RedrawItem(nIndex);
}

BOOL CCheckListBox::IsEnabled(int nIndex) const {
  const QListWidgetItem* item = ItemOf(this, nIndex);
  return item && item->data(kDisabledRole).toInt() == 0 ? TRUE : FALSE;
}

CRect CCheckListBox::OnGetCheckPosition(CRect, CRect rectCheckBox) { return rectCheckBox; }

// For an item 16 high at 0, side is 13 and top is 1, so the box covers 2 to 15 across and 1 to 14
// down. An item 10 high gets a side of 8, and the side never falls below 1.
CRect CCheckListBox::CheckRect(const CRect& rectItem) {
  const int side = std::min<int>(kBoxSide, std::max<int>(rectItem.Height() - 2, 1));
  const int top = rectItem.top + (rectItem.Height() - side) / 2;
  const CRect box(rectItem.left + 2, top, rectItem.left + 2 + side, top + side);
  return OnGetCheckPosition(rectItem, box);
}

// BS_AUTO3STATE goes 0, 1, 2, 0. Otherwise 1 gives 0, and both 0 and 2 give 1.
int CCheckListBox::NextCheck(int nCheck) const {
  if (m_nStyle == BS_AUTO3STATE) return (nCheck + 1) % 3;
  return nCheck == 1 ? 0 : 1;
}

// Callers set the check first, so the parent reads the new state when it asks during this message.
void CCheckListBox::NotifyCheckChange() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), static_cast<LPARAM>(m_hWnd));
}

// True means the point is on a box, even if the item is disabled or the style is not automatic and
// nothing changed. OnLButtonDblClk relies on this to keep such clicks from counting as double
// clicks on the item.
bool CCheckListBox::ToggleAt(CPoint point) {
  BOOL bOutside = TRUE;
  const int nIndex = static_cast<int>(ItemFromPoint(point, bOutside));
  if (bOutside) return false;
  CRect rectItem;
  if (GetItemRect(nIndex, &rectItem) == LB_ERR || !CheckRect(rectItem).PtInRect(point)) return false;
  if (!IsEnabled(nIndex) || (m_nStyle != BS_AUTOCHECKBOX && m_nStyle != BS_AUTO3STATE)) return true;
  SetCheck(nIndex, NextCheck(GetCheck(nIndex)));
  NotifyCheckChange();
  return true;
}

void CCheckListBox::OnLButtonDown(UINT nFlags, CPoint point) {
  // The parent hears of the new check before the base class handles the click, so the selection
  // may still be the old one then.
  ToggleAt(point);
  // The click selects the item as any click does.
  CListBox::OnLButtonDown(nFlags, point);
}

void CCheckListBox::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A quick second click on the box is a second toggle, not a double click.
  if (ToggleAt(point)) return;
  CListBox::OnLButtonDblClk(nFlags, point);
}

void CCheckListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int nCaret = GetCaretIndex();
  if (nChar != VK_SPACE || nCaret < 0 || (m_nStyle != BS_AUTOCHECKBOX && m_nStyle != BS_AUTO3STATE)) {
    CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  // The key is used up here: a disabled caret item changes nothing, nor do the other selected
  // items.
  if (!IsEnabled(nCaret)) return;
  const int nCheck = NextCheck(GetCheck(nCaret));
  SetCheck(nCaret, nCheck);
  // The others take the caret item's new state instead of each being toggled. With checks 1 and 0
  // and the caret on the second, both end at 1. If the caret item is not selected, it changes
  // alone, and one notification covers them all.
  if ((GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0 && GetSel(nCaret) > 0) {
    for (int i = 0; i < GetCount(); ++i)
      if (i != nCaret && GetSel(i) > 0 && IsEnabled(i)) SetCheck(i, nCheck);
  }
  NotifyCheckChange();
}

BOOL CCheckListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CListBox::OnChildNotify(message, wParam, lParam, pResult);
  auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
  if (dis == nullptr) return TRUE;
  CDC* pDC = CDC::FromHandle(dis->hDC);
  const CRect rectItem(dis->rcItem);
  const int nIndex = static_cast<int>(dis->itemID);
  // An itemID of -1 marks an empty list; no box is drawn then, but DrawItem is still called for
  // the background and focus.
  if (nIndex >= 0 && nIndex < GetCount()) {
    // The strip is 13 + 4 + 2 = 19 wide and is where item.rcItem starts below. DrawItem fills
    // everything right of it afterwards.
    pDC->FillSolidRect(CRect(rectItem.left, rectItem.top, rectItem.left + kBoxSide + kBoxGap + 2, rectItem.bottom),
                       GetSysColor(COLOR_WINDOW));
    CRect box = CheckRect(rectItem);
    UINT state = DFCS_BUTTONCHECK;
    if (GetCheck(nIndex) != 0) state |= DFCS_CHECKED;
    // An indeterminate item shows as a greyed tick, since it also has DFCS_CHECKED from the line
    // before.
    if (GetCheck(nIndex) == 2 || !IsEnabled(nIndex) || !IsWindowEnabled()) state |= DFCS_INACTIVE;
    pDC->DrawFrameControl(&box, DFC_BUTTON, state);
  }
  // The item itself goes right of the box.
  DRAWITEMSTRUCT item = *dis;
  item.rcItem.left = rectItem.left + kBoxSide + kBoxGap + 2;
  // Puts the mark in the copied structure, so a derived DrawItem learns of it from itemState.
  if (nIndex >= 0 && nIndex < GetCount() && !IsEnabled(nIndex)) item.itemState |= ODS_DISABLED;
  DrawItem(&item);
  return TRUE;
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const CRect rc(lpDrawItemStruct->rcItem);
  const int nIndex = static_cast<int>(lpDrawItemStruct->itemID);
  const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  const bool disabled = (lpDrawItemStruct->itemState & ODS_DISABLED) != 0 || !IsWindowEnabled();
  // Filled before the index test, so the area is cleared even when there is no item to draw.
  pDC->FillSolidRect(&rc, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (nIndex < 0 || nIndex >= GetCount()) return;
  CString text;
  GetText(nIndex, text);
  pDC->SetBkMode(TRANSPARENT);
  // Disabled goes before selected, so a selected disabled item has grey text on the highlight
  // colour.
  pDC->SetTextColor(GetSysColor(disabled ? COLOR_GRAYTEXT : (selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
  TEXTMETRIC tm;
  pDC->GetTextMetrics(&tm);
  pDC->TextOut(rc.left + 1, rc.top + (rc.Height() - tm.tmHeight) / 2, text);
  if (lpDrawItemStruct->itemState & ODS_FOCUS) pDC->DrawFocusRect(&rc);
}

void CCheckListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  // Room for the box at least.
  if (lpMeasureItemStruct->itemHeight < static_cast<UINT>(kBoxSide + 2)) lpMeasureItemStruct->itemHeight = kBoxSide + 2;
}
