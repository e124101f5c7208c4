/*
 * Shows timing records as rows of text and sorts them by the records' values, not by the texts on
 * show. Each item carries a pointer to its record as item data: AddRow stores it, UpdateRow and
 * CompareItems read it back. A record must therefore stay at its address while its row is in the
 * list, and a changed record shows only after UpdateRow or UpdateAllRows.
 */
#include "editor/ui/families/morvessa/NX_MorvessaSrcTimingSortedList.h"

#include <cstring>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/families/morvessa/NX_MorvessaSourceTiming.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaSrcTimingSortedList, CSortedListCtrl)

namespace {

using TimingRow = CNX_MorvessaSourceTiming;

CString Number(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

// Any negative time shows as dashes, so -1 gives "---" while 0 gives "0".
CString Time(int n) { return n < 0 ? CString("---") : Number(n); }

CString LevelName(int nLevel) {
  CString name;
  GetEditorContext().GetLevelName(nLevel, name);
  return name;
}

int Sign(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

CNX_MorvessaSrcTimingSortedList::CNX_MorvessaSrcTimingSortedList() : CSortedListCtrl(TRUE, FALSE) {}

CString CNX_MorvessaSrcTimingSortedList::GetCellText(const TimingRow& row, int nColumn) {
  switch (nColumn) {
    case kAvailability: return row.m_nIncluded != 0 ? "ENABLE" : "Disable";
    case kLevel: return LevelName(row.m_nLevel);
    // Inputs and sources count from 0 in the record and from 1 on the screen: input 0 reads "1".
    case kLevelInput: return Number(row.m_nLevelInput + 1);
    case kSource: return Number(row.m_nSourceIndex + 1);
    case kVerticalTime: return Time(row.m_nVerticalTime);
    case kHorizontalTime: return Time(row.m_nHorizontalTime);
    // 1 and 0 have words of their own; any other value counts as not known and shows as dashes.
    case kInTime: return row.m_nInTime == 1 ? "Yes" : (row.m_nInTime == 0 ? "No" : "---");
    case kSignal: return row.m_nSignal == 1 ? "Present" : (row.m_nSignal == 0 ? "Lost" : "---");
    default: return CString();
  }
}

int CNX_MorvessaSrcTimingSortedList::AddRow(TimingRow* pRow) {
  const int nItem = InsertItem(LVIF_TEXT | LVIF_PARAM, GetItemCount(), GetCellText(*pRow, 0), 0, 0, 0,
                               reinterpret_cast<LPARAM>(pRow));
  // The insert sets the text of column 0 only; UpdateRow fills the other columns through the
  // pointer just stored. A negative index means the insert failed and goes back to the caller as
  // it is.
  if (nItem >= 0) UpdateRow(nItem);
  return nItem;
}

void CNX_MorvessaSrcTimingSortedList::UpdateRow(int nItem) {
  const TimingRow* pRow = GetRow(nItem);
  if (pRow == nullptr) return;
  for (int c = 0; c < kColumnCount; ++c) SetItemText(nItem, c, GetCellText(*pRow, c));
}

void CNX_MorvessaSrcTimingSortedList::UpdateAllRows() {
  for (int i = 0; i < GetItemCount(); ++i) UpdateRow(i);
  // The rows are drawn by the list itself: the changed texts show at once.
  Invalidate();
  UpdateWindow();
}

CNX_MorvessaSourceTiming* CNX_MorvessaSrcTimingSortedList::GetRow(int nItem) const {
  return reinterpret_cast<TimingRow*>(GetItemData(nItem));
}

int CNX_MorvessaSrcTimingSortedList::CompareItems(LPARAM lParam1, LPARAM lParam2) {
  const auto* a = reinterpret_cast<const TimingRow*>(lParam1);
  const auto* b = reinterpret_cast<const TimingRow*>(lParam2);
  if (a == nullptr || b == nullptr) return 0;
  int r = 0;
  switch (GetSortColumn()) {
    case kAvailability: r = Sign(a->m_nIncluded, b->m_nIncluded); break;
    case kLevel: {
      // Byte by byte as unsigned characters.
      const int c = std::strcmp(LevelName(a->m_nLevel), LevelName(b->m_nLevel));
      r = c < 0 ? -1 : (c > 0 ? 1 : 0);
      break;
    }
    case kLevelInput: r = Sign(a->m_nLevelInput, b->m_nLevelInput); break;
    case kSource: r = Sign(a->m_nSourceIndex, b->m_nSourceIndex); break;
    case kVerticalTime: r = Sign(a->m_nVerticalTime, b->m_nVerticalTime); break;
    case kHorizontalTime: r = Sign(a->m_nHorizontalTime, b->m_nHorizontalTime); break;
    case kInTime: r = Sign(a->m_nInTime, b->m_nInTime); break;
    case kSignal: r = Sign(a->m_nSignal, b->m_nSignal); break;
    default: break;
  }
  return IsSortAscending() ? r : -r;
}
