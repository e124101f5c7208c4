/*
 * Shows levels in two columns, name and size, and keeps rows from staying selected or focused by
 * undoing that state in the list's own change notice.
 */
#include "editor/ui/logicaldb/LevelListStatic.h"

IMPLEMENT_DYNAMIC(CLevelListStatic, CListCtrl)

void CLevelListStatic::SetupColumns() {
  InsertColumn(0, "Level", LVCFMT_LEFT, 60);
  InsertColumn(1, "Size", LVCFMT_LEFT, 80);
}

int CLevelListStatic::AddLevelRow(int nIndex, LPCTSTR lpszName, int nInputs, int nOutputs) {
  // The size goes to the row InsertItem returns, which need not be the index asked for.
  const int row = InsertItem(nIndex, lpszName);
  if (row < 0) return row;
  CString size;
  size.Format("%dx%d", nInputs, nOutputs);
  SetItemText(row, 1, size);
  return row;
}

BOOL CLevelListStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_NOTIFY) {
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
    // Clearing the state raises this notice again, but then uNewState holds neither bit, so the
    // test fails and the calls do not go on without end.
    if (nm && nm->hdr.code == LVN_ITEMCHANGED && nm->iItem >= 0 &&
        (nm->uNewState & (LVIS_SELECTED | LVIS_FOCUSED))) {
      SetItemState(nm->iItem, 0, LVIS_SELECTED | LVIS_FOCUSED);
      if (pResult) *pResult = 0;
      return TRUE;
    }
  }
  return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}
