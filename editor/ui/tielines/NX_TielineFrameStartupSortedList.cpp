/*
 * Shows row objects as text and sorts them by their values. The pointer to the object travels as
 * the row's item data: AddRow puts it there, GetRowInfo casts it back, and CompareItems receives
 * it as its two parameters. After changing an object, the caller runs UpdateRow, because the cells
 * hold copies of the text.
 */
#include "editor/ui/tielines/NX_TielineFrameStartupSortedList.h"

#include "editor/ui/tielines/NX_TielineFrameStartupInfo.h"
#include "editor/widgets/SortHelper.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_TielineFrameStartupSortedList, CSortedListCtrl)

CNX_TielineFrameStartupSortedList::CNX_TielineFrameStartupSortedList() : CSortedListCtrl(TRUE, TRUE) {}

CNX_TielineFrameStartupSortedList::~CNX_TielineFrameStartupSortedList() = default;

// A column other than 0 and 1 gives an empty text.
CString CNX_TielineFrameStartupSortedList::GetCellText(const CNX_TielineFrameStartupInfo& info, int nColumn) {
  CString text;
  if (nColumn == 0) text = info.GetFrameName();
  else if (nColumn == 1) text.Format("%d", info.GetDelay());
  return text;
}

// The insert sets the name and the item data; UpdateRow then finds the info through that data and
// fills in the delay. A failed insert returns its negative row and writes no cells.
int CNX_TielineFrameStartupSortedList::AddRow(CNX_TielineFrameStartupInfo* pInfo) {
  const int nRow = InsertItem(LVIF_TEXT | LVIF_PARAM, GetItemCount(), GetCellText(*pInfo, 0), 0, 0, 0,
                              reinterpret_cast<LPARAM>(pInfo));
  if (nRow >= 0) UpdateRow(nRow);
  return nRow;
}

CNX_TielineFrameStartupInfo* CNX_TielineFrameStartupSortedList::GetRowInfo(int nRow) const {
  return reinterpret_cast<CNX_TielineFrameStartupInfo*>(GetItemData(nRow));
}

void CNX_TielineFrameStartupSortedList::UpdateRow(int nRow) {
  if (const CNX_TielineFrameStartupInfo* pInfo = GetRowInfo(nRow)) {
    SetItemText(nRow, 0, GetCellText(*pInfo, 0));
    SetItemText(nRow, 1, GetCellText(*pInfo, 1));
  }
}

// Delays compare as numbers, so -1 comes before 0 and 9 before 10. A missing info or another
// column counts as equal, and descending order just flips the sign.
int CNX_TielineFrameStartupSortedList::CompareItems(LPARAM lParam1, LPARAM lParam2) {
  const auto* a = reinterpret_cast<const CNX_TielineFrameStartupInfo*>(lParam1);
  const auto* b = reinterpret_cast<const CNX_TielineFrameStartupInfo*>(lParam2);
  if (!a || !b) return 0;
  int r = 0;
  if (GetSortColumn() == 1) {
    r = a->GetDelay() < b->GetDelay() ? -1 : (a->GetDelay() > b->GetDelay() ? 1 : 0);
  } else if (GetSortColumn() == 0) {
    r = CSortHelper::CompareNatural(a->GetFrameName(), b->GetFrameName());
  }
  return IsSortAscending() ? r : -r;
}
