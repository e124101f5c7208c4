#include "editor/ui/logicaldb/NX_EditGridBase.h"

#include "editor/ui/logicaldb/LogicalGridTexts.h"
#include "editor/ui/logicaldb/NX_SearchLogGridDlg.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UGArea.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_EditGridBase, CUGCtrl)

namespace {

bool Forbidden(unsigned char c, bool withComma) { return c == '~' || c == '\\' || c > 128 || (withComma && c == ','); }

}  // namespace

CNX_EditGridBase::CNX_EditGridBase(DWORD nHelpTopic) : m_nHelpTopic(nHelpTopic) {}

CNX_EditGridBase::~CNX_EditGridBase() {
  CloseFindDialog();
  if (m_hWnd) DestroyWindow();
}

void CNX_EditGridBase::OnSetup() {
  EnableMenu(TRUE);
  if (m_edit.Create(WS_CHILD | ES_AUTOHSCROLL | WS_BORDER, CRect(0, 0, 0, 0), m_CUGGrid, IDC_QUICKEN_EDIT)) {
    m_edit.SetGrid(this);
    m_edit.SetNotifyWindow(this);
    m_edit.SetFont(GetDefFont());
    SetNewEditClass(&m_edit);
  }
  SetVScrollMode(UG_SCROLLTRACKING);
  SetDoubleBufferMode(TRUE);
}

BOOL CNX_EditGridBase::VerifyEditKey(int, long, CWnd* pEdit, UINT* pKey) { return CUGCtrl::VerifyEditKey(pEdit, pKey); }

BOOL CNX_EditGridBase::EditFinished(LPCSTR lpszText, BOOL bCancel, BOOL bMove, int nMoveCol, long nMoveRow) {
  if (m_bWarningUp) return TRUE;
  return EditCtrlFinished(lpszText, bCancel, bMove, nMoveCol, nMoveRow);
}

int CNX_EditGridBase::OnCellTypeNotify(long ID, int col, long row, long msg, long param) {
  return CUGCtrl::OnCellTypeNotify(ID, col, row, msg, param);
}

void CNX_EditGridBase::SetCellText(int nCol, long nRow, LPCSTR lpszText) {
  CUGCell cell;
  GetCell(nCol, nRow, &cell);
  cell.SetText(lpszText);
  SetCell(nCol, nRow, &cell);
  RedrawCell(nCol, nRow);
}

void CNX_EditGridBase::ShowHelp() {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(m_nHelpTopic, HH_HELP_CONTEXT);
}

BOOL CNX_EditGridBase::OnHelpInfo(HELPINFO*) {
  ShowHelp();
  return TRUE;
}

BOOL CNX_EditGridBase::AcceptTypedCharacter(CWnd* pEdit, UINT nKey) {
  if (nKey > 0xFF || !Forbidden(static_cast<unsigned char>(nKey), false)) return TRUE;
  auto* edit = dynamic_cast<CEdit*>(pEdit);
  if (edit == &m_edit) {
    int start = 0, end = 0;
    m_edit.GetSel(start, end);
    m_edit.RestoreSelectionOnFocus(start, end);
  }
  HWND self = m_hWnd;
  m_bWarningUp = TRUE;
  MessageBox(logicalgrid::kBadTypedCharacter, nullptr, MB_ICONWARNING);
  if (!FromHandlePermanent(self)) return FALSE;
  m_bWarningUp = FALSE;
  // The editor gets the focus back with the text and caret as they were.
  if (edit && edit->GetSafeHwnd() && IsEditing()) {
    if (CWnd* top = edit->GetTopLevelParent()) top->SetActiveWindow();
    edit->SetFocus();
  }
  return FALSE;
}

BOOL CNX_EditGridBase::AcceptFinishedText(CWnd* pEdit, LPCSTR lpszText) {
  for (const char* p = lpszText ? lpszText : ""; *p; ++p) {
    if (!Forbidden(static_cast<unsigned char>(*p), true)) continue;
    MessageBox(logicalgrid::kBadFinishedText, nullptr, MB_ICONWARNING);
    if (auto* edit = dynamic_cast<CEdit*>(pEdit)) edit->Undo();
    return FALSE;
  }
  return TRUE;
}

void CNX_EditGridBase::CloseFindDialog() {
  if (!m_find) return;
  std::unique_ptr<CNX_SearchLogGridDlg> find = std::move(m_find);
  if (find->GetSafeHwnd()) find->DestroyWindow();
}

void CNX_EditGridBase::OpenFindDialog(int nMode, LPCSTR lpszHeading) {
  CloseFindDialog();
  m_find = std::make_unique<CNX_SearchLogGridDlg>(this, nMode);
  if (!m_find->CreateModeless(this)) {
    m_find.reset();
    return;
  }
  m_find->ShowWindow(SW_SHOW);
  m_find->SetColumnTitle(lpszHeading);
}

long CNX_EditGridBase::FindRowByText(int nCol, CString strWhat, BOOL bMatchCase, BOOL bWholeWord, BOOL bDown) {
  strWhat.Trim(" ");
  if (!bMatchCase) strWhat.MakeUpper();
  const long rows = GetNumberRows();
  const long step = bDown ? 1 : -1;
  for (long row = CUGCtrl::GetCurrentRow() + step; row >= 0 && row < rows; row += step) {
    CString text = QuickGetText(nCol, row);
    if (!bMatchCase) text.MakeUpper();
    if (bWholeWord ? text == strWhat : text.Find(strWhat) >= 0) return row;
  }
  return -1;
}

void CNX_EditGridBase::ShowFoundRow(int nCol, long nRow) {
  SetTopRow(nRow);
  GotoCell(nCol, nRow);
}

CWnd* CNX_EditGridBase::GetCellArea() { return m_CUGGrid; }

void CNX_EditGridBase::CEditor::OnSetFocus(CWnd* pOldWnd) {
  CNX_QuickenEdit::OnSetFocus(pOldWnd);
  if (m_nRestoreStart < 0) return;
  SetSel(m_nRestoreStart, m_nRestoreEnd);
  m_nRestoreStart = m_nRestoreEnd = -1;
}
