/*
 * Orders two rows for the base list's sort. Column 0 compares the row pointers themselves, column
 * 1 the values they point to or those values' names, and any other column leaves the rows equal. A
 * descending sort only flips the sign of the result.
 */
#include "editor/ui/families/morvessa/NX_MorvessaSignalListCtrl.h"

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaSignalListCtrl, CSortedListCtrl)

namespace {

int Sign(long long n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

}  // namespace

CNX_MorvessaSignalListCtrl::CNX_MorvessaSignalListCtrl() : CSortedListCtrl(TRUE, FALSE) {}

CNX_MorvessaSignalListCtrl::~CNX_MorvessaSignalListCtrl() = default;

int CNX_MorvessaSignalListCtrl::CompareItems(LPARAM lParam1, LPARAM lParam2) {
  const auto* p = reinterpret_cast<const int*>(lParam1);
  const auto* q = reinterpret_cast<const int*>(lParam2);
  int r = 0;
  switch (GetSortColumn()) {
    case 0:
      r = Sign(p < q ? -1 : (p > q ? 1 : 0));
      break;
    case 1:
      if (p == nullptr || q == nullptr) return 0;
      if (m_bRateNames) {
        const char* (*names)(int) = m_pNames ? m_pNames : &CNX_AltrivonTables::SignalTypeName;
        r = Sign(CompareNoCase(names(*p), names(*q)));
      }
      else
        r = Sign(static_cast<long long>(*p) - *q);
      break;
    default:
      return 0;
  }
  return IsSortAscending() ? r : -r;
}
