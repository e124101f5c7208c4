/*
 * Fills and sorts a four-column alarm list whose rows carry pointers to entries held elsewhere.
 * GetCellText() is the one source of cell text: inserting, refreshing and sorting by name go
 * through it. The type names depend on the manager, device type and module, so these must be set
 * before rows are added.
 */
#include "editor/ui/families/morvessa/NX_MorvessaAlarmListCtrl.h"

#include <cstring>

#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaAlarmListCtrl, CSortedListCtrl)

namespace {

int Sign(int n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

}  // namespace

CNX_MorvessaAlarmListCtrl::CNX_MorvessaAlarmListCtrl() : CSortedListCtrl(TRUE, FALSE) {}

CNX_MorvessaAlarmListCtrl::~CNX_MorvessaAlarmListCtrl() = default;

CString CNX_MorvessaAlarmListCtrl::GetCellText(const Entry& entry, int nColumn) const {
  CString text;
  switch (nColumn) {
    case kEnabled:
      text = entry.nEnabled != 0 ? "ENABLE" : "Disable";
      break;
    case kNumber:
      // Stored numbers start at 0 and shown ones at 1: entry 0 reads "1".
      text.Format("%d", entry.nAlarmNumber + 1);
      break;
    case kPortAlarmType:
      // Without a manager the cell stays empty.
      if (m_pManager) text = m_pManager->GetPortAlarmTypeName(m_nDeviceType, m_nModule, entry.nAlarmNumber);
      break;
    case kAlarmType:
      if (m_pManager) text = m_pManager->GetAlarmTypeName(m_nDeviceType, m_nModule, entry.nAlarmNumber);
      break;
    default:
      break;
  }
  return text;
}

int CNX_MorvessaAlarmListCtrl::AddEntry(Entry* pEntry) {
  // The row keeps the pointer itself, so the entry must outlive the row.
  const int nItem = InsertItem(LVIF_TEXT | LVIF_PARAM, GetItemCount(), GetCellText(*pEntry, 0), 0, 0, 0,
                               reinterpret_cast<LPARAM>(pEntry));
  if (nItem >= 0) UpdateRow(nItem);
  return nItem;
}

// Rewrites the texts in place; the row is not moved, even if the sorted column changed.
void CNX_MorvessaAlarmListCtrl::UpdateRow(int nItem) {
  const Entry* pEntry = GetEntry(nItem);
  if (pEntry == nullptr) return;
  for (int c = 0; c < kColumnCount; ++c) SetItemText(nItem, c, GetCellText(*pEntry, c));
}

CNX_MorvessaAlarmListCtrl::Entry* CNX_MorvessaAlarmListCtrl::GetEntry(int nItem) const {
  return reinterpret_cast<Entry*>(GetItemData(nItem));
}

int CNX_MorvessaAlarmListCtrl::CompareItems(LPARAM lParam1, LPARAM lParam2) {
  const auto* a = reinterpret_cast<const Entry*>(lParam1);
  const auto* b = reinterpret_cast<const Entry*>(lParam2);
  if (a == nullptr || b == nullptr) return 0;
  int r = 0;
  switch (const int column = GetSortColumn()) {
    case kEnabled:
      // Comparing instead of subtracting cannot overflow: 0 against 1 gives 0 - 1 = -1.
      r = Sign((a->nEnabled > b->nEnabled) - (a->nEnabled < b->nEnabled));
      break;
    case kNumber:
      r = Sign((a->nAlarmNumber > b->nAlarmNumber) - (a->nAlarmNumber < b->nAlarmNumber));
      break;
    case kPortAlarmType:
    case kAlarmType:
      // Names sort by their shown text, byte by byte, so upper case precedes lower case.
      r = Sign(std::strcmp(GetCellText(*a, column), GetCellText(*b, column)));
      break;
    default:
      return 0;
  }
  return IsSortAscending() ? r : -r;
}
