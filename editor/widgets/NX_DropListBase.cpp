/*
 * Runs a drop list from gaining the focus to closing. While active it holds the mouse capture; a
 * mouse release or Return leads to Select, which reports to the grid and moves the focus away, and
 * the focus loss then closes the list. The outcome goes back to the cell type through m_pCol and
 * m_pRow.
 */
#include "editor/widgets/NX_DropListBase.h"

#include "editor/widgets/NX_DropListGrid.h"
#include "platform/ui/UiMessages.h"

IMPLEMENT_DYNAMIC(CNX_DropListBase, CListBox)

namespace {

// The answer to WM_MOUSEACTIVATE that activates the window.
constexpr LRESULT kMouseActivate = 1;

}  // namespace

CNX_DropListBase::CNX_DropListBase() {
  MapMessage(WM_MOUSEACTIVATE, [](WPARAM, LPARAM) -> LRESULT { return kMouseActivate; });
  MapMessage(WM_ARMCLOSE, [this](WPARAM, LPARAM) -> LRESULT {
    ArmClose();
    return 1;
  });
}

CNX_DropListBase::~CNX_DropListBase() = default;

void CNX_DropListBase::Select() {
  const int col = m_pCol ? *m_pCol : 0;
  const long row = m_pRow ? *m_pRow : 0;
  // Set before the focus moves, because OnKillFocus would otherwise overwrite the -1 written below
  // with -2.
  m_bSelectionMade = TRUE;
  const int index = GetCurSel();
  CString text;
  if (index >= 0) GetText(index, text);
  // The cell is written only if the grid answers non-zero, and with the position read above,
  // before both numbers become -1.
  if (m_pGrid && m_pGrid->OnCellTypeNotify(m_nCellTypeID, col, row, CNX_DropListGrid::kDropListSelect, index))
    m_pGrid->SetCellText(col, row, text);
  m_bActive = FALSE;
  if (m_pCol) *m_pCol = kClosedWithChoice;
  if (m_pRow) *m_pRow = kClosedWithChoice;
  if (CWnd* parent = GetParent()) parent->SetFocus();
}

void CNX_DropListBase::OnSetFocus(CWnd* pOldWnd) {
  CListBox::OnSetFocus(pOldWnd);
  ReleaseCapture();
  SetCapture();
  m_bActive = TRUE;
  m_bSelectionMade = FALSE;
}

void CNX_DropListBase::OnKillFocus(CWnd* pNewWnd) {
  ReleaseCapture();
  CListBox::OnKillFocus(pNewWnd);
  // This may destroy the window, so the steps after it use just the object's members and the grid.
  CloseList();
  if (!m_bSelectionMade) {
    // The cell type reads -2 as closed without a choice and does not drop
    // the list again for the click that closed it.
    if (m_pCol) *m_pCol = kClosedWithoutChoice;
    if (m_pRow) *m_pRow = kClosedWithoutChoice;
  }
  m_bActive = FALSE;
  m_bSelectionMade = FALSE;
  if (m_pGrid)
    if (CWnd* area = m_pGrid->GetCellArea()) {
      area->Invalidate();
      area->UpdateWindow();
    }
}

void CNX_DropListBase::OnLButtonUp(UINT nFlags, CPoint point) {
  ReleaseCapture();
  CListBox::OnLButtonUp(nFlags, point);
  if (m_hWnd && GetCurSel() != LB_ERR) Select();
}

void CNX_DropListBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_ESCAPE) {
    CloseList();
  } else if (nChar == VK_RETURN) {
    if (GetCurSel() == LB_ERR) {
      m_bActive = FALSE;
      CloseList();
    } else {
      Select();
    }
  }
  // Select and CloseList may have destroyed the window, and the default handling needs one.
  if (m_hWnd) CListBox::OnKeyDown(nChar, nRepCnt, nFlags);
}
