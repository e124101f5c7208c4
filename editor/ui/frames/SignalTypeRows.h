// What the two signal-type dialogs share: rows whose item data points at
// the row's code in the dialog's per-port array, the comparison of two
// such rows, and the boxes of the matrix's allowed signal types.
#pragma once

#include <functional>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CComboBox;
class CListCtrl;
class CNX_Matrix;

namespace signaltypes {

// The row order: by position in the array (nameColumn sorts by the
// case-blind signal-type name; any other column above it: equal); -1, 0 or
// 1, negated for a descending sort.
int CompareRows(LPARAM lParam1, LPARAM lParam2, int nSortColumn, BOOL bAscending, int nNameColumn);
// The box: the names of the matrix's allowed signal types in list order
// with the code as item value (those the filter takes), the first entry
// selected, enabled when editing is allowed.
void FillBox(CComboBox& box, const CNX_Matrix& matrix, BOOL bEditable, const std::function<bool(int)>& take);
// The box selects the last entry carrying the code, the first when none does.
void SelectCode(CComboBox& box, int nCode);
// The box's code into every selected row (its name into nameColumn).
void ApplyToSelectedRows(CComboBox& box, CListCtrl& list, int nNameColumn);
// The code of the focused or first selected row (-1 when none).
int SelectedRowCode(CListCtrl& list);
// A row number or level as the dialogs write it ("%1d").
CString RowNumber(int n);

}  // namespace signaltypes
