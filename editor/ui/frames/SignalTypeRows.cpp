/*
 * Holds the row and box helpers that work on signal-type codes through pointers stored as list
 * item data. Boxes carry the code as item data, so no name is ever turned back into a code.
 */
#include "editor/ui/frames/SignalTypeRows.h"

#include "editor/base/utilities/EditorUtilities.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListCtrl.h"

namespace signaltypes {

int CompareRows(LPARAM lParam1, LPARAM lParam2, int nSortColumn, BOOL bAscending, int nNameColumn) {
  const auto* p1 = reinterpret_cast<const unsigned*>(lParam1);
  const auto* p2 = reinterpret_cast<const unsigned*>(lParam2);
  int nResult = 0;
  if (nSortColumn >= 0 && nSortColumn < nNameColumn) {
    // Both pointers lead into one array, so address order is port order whatever the codes are.
    nResult = p1 < p2 ? -1 : p1 > p2 ? 1 : 0;
  } else if (nSortColumn == nNameColumn) {
    nResult = CompareNoCase(CNX_AltrivonTables::SignalTypeName(static_cast<int>(*p1)),
                            CNX_AltrivonTables::SignalTypeName(static_cast<int>(*p2)));
  }
  return bAscending ? nResult : -nResult;
}

void FillBox(CComboBox& box, const CNX_Matrix& matrix, BOOL bEditable, const std::function<bool(int)>& take) {
  box.ResetContent();
  for (int i = 0; i < matrix.GetAllowedSignalCount(); ++i) {
    const int nCode = matrix.GetAllowedSignal(i);
    if (!take(nCode)) continue;
    const int nItem = box.AddString(CNX_AltrivonTables::SignalTypeName(nCode));
    box.SetItemData(nItem, static_cast<DWORD_PTR>(nCode));
  }
  // On an empty box there is no entry 0 to select, so nothing becomes selected.
  box.SetCurSel(0);
  box.EnableWindow(bEditable);
}

void SelectCode(CComboBox& box, int nCode) {
  int nFound = 0;
  // There is no early exit, so a later duplicate wins; nFound stays 0 without a match.
  for (int i = 0; i < box.GetCount(); ++i)
    if (static_cast<int>(box.GetItemData(i)) == nCode) nFound = i;
  box.SetCurSel(box.GetCount() > 0 ? nFound : -1);
}

void ApplyToSelectedRows(CComboBox& box, CListCtrl& list, int nNameColumn) {
  const int nSel = box.GetCurSel();
  // Without a chosen entry there is no code to write, so the rows stay as they are.
  if (nSel < 0) return;
  const auto nCode = static_cast<unsigned>(box.GetItemData(nSel));
  // Each search starts after the row just handled, and -1 starts it before row 0.
  for (int nRow = list.GetNextItem(-1, LVNI_SELECTED); nRow >= 0; nRow = list.GetNextItem(nRow, LVNI_SELECTED)) {
    *reinterpret_cast<unsigned*>(list.GetItemData(nRow)) = nCode;
    list.SetItemText(nRow, nNameColumn, CNX_AltrivonTables::SignalTypeName(static_cast<int>(nCode)));
  }
}

int SelectedRowCode(CListCtrl& list) {
  const int nRow = list.GetNextItem(-1, LVNI_SELECTED);
  // Codes are read as unsigned and returned as int, which leaves -1 free to mean no selected row.
  return nRow < 0 ? -1 : static_cast<int>(*reinterpret_cast<const unsigned*>(list.GetItemData(nRow)));
}

CString RowNumber(int n) {
  CString text;
  text.Format("%1d", n);
  return text;
}

}  // namespace signaltypes
