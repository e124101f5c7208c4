/*
 * Ends every in-cell edit through one path, the loss of focus. A closing key records in Finish
 * whether to cancel and where to go on, then moves the focus to the grid. OnKillFocus hands the
 * text and that record to the grid, and a refusal posts a message that brings the focus back.
 */
#include "platform/ui/UGEdit.h"

#include "platform/ui/UGArea.h"
#include "platform/ui/UGCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CUGEdit, CEdit)

namespace {

// Posted to the editor when the grid refused its text, so that the focus
// comes back once the focus change that ended the edit is over.
UINT RefocusMessage() {
  static const UINT msg = RegisterWindowMessage("UGEdit_Refocus");
  return msg;
}

}  // namespace

CUGEdit::CUGEdit(CUGCtrl* pCtrl) : m_pCtrl(pCtrl) {
  MapMessage(RefocusMessage(), [this](WPARAM, LPARAM) -> LRESULT {
    SetFocus();
    return 0;
  });
}

CUGEdit::~CUGEdit() {
  if (m_hWnd) DestroyWindow();
}

void CUGEdit::Begin() {
  m_bCancel = FALSE;
  m_bContinue = FALSE;
}

void CUGEdit::Finish(BOOL bCancel, BOOL bContinue, int nCol, long nRow) {
  m_bCancel = bCancel;
  m_bContinue = bContinue;
  m_nContinueCol = nCol;
  m_nContinueRow = nRow;
  // Losing the focus ends the edit (OnKillFocus).
  if (m_pCtrl->m_CUGGrid) m_pCtrl->m_CUGGrid->SetFocus();
}

void CUGEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int col = m_pCtrl->GetCurrentCol();
  const long row = m_pCtrl->GetCurrentRow();
  switch (nChar) {
    case VK_RETURN:
    case VK_DOWN: Finish(FALSE, TRUE, col, row + 1); return;
    case VK_UP: Finish(FALSE, TRUE, col, row - 1); return;
    case VK_TAB: Finish(FALSE, TRUE, GetKeyState(VK_SHIFT) < 0 ? col - 1 : col + 1, row); return;
    case VK_ESCAPE: Finish(TRUE, FALSE, col, row); return;
    default: CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
  }
}

void CUGEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The closing keys were dealt with in OnKeyDown; their characters must not reach the text or the
  // grid's key check.
  if (nChar == VK_RETURN || nChar == VK_TAB || nChar == VK_ESCAPE) return;
  UINT key = nChar;
  if (!m_pCtrl->VerifyEditKey(this, &key)) return;
  CEdit::OnChar(key, nRepCnt, nFlags);
}

void CUGEdit::OnKillFocus(CWnd* pNewWnd) {
  HWND self = m_hWnd;
  CEdit::OnKillFocus(pNewWnd);
  // The base handler may have led to this window being destroyed, so members are touched only
  // while the handle still maps to this object.
  if (CWnd::FromHandlePermanent(self) != this) return;
  CString text;
  GetWindowText(text);
  const BOOL bCancel = m_bCancel;
  const BOOL bContinue = m_bContinue;
  // Cleared before the grid is called, so a later plain loss of focus counts neither as a cancel
  // nor as a move to another cell.
  m_bCancel = m_bContinue = FALSE;
  if (!m_pCtrl->EditCtrlFinished(text, bCancel, bContinue, m_nContinueCol, m_nContinueRow) &&
      CWnd::FromHandlePermanent(self) == this)
    PostMessage(RefocusMessage());
}

UINT CUGEdit::OnGetDlgCode() { return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_WANTTAB; }
