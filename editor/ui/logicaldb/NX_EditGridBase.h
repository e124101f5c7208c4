// CNX_EditGridBase: what the logical source and destination grids and the
// status names grid share on top of the grid kit: the editor's in-cell
// editor (CNX_QuickenEdit, identifier 125) and what it asks of its grid,
// the drop lists' way back into the grid, the characters names may not
// hold, the Find dialog the grid owns while it is open, and the grid's help
// topic.
#pragma once

#include <memory>

#include "editor/ui/logicaldb/LogGridSearch.h"
#include "editor/widgets/NX_DropListGrid.h"
#include "editor/widgets/NX_QuickenEdit.h"
#include "platform/core/String.h"
#include "platform/ui/UGCtrl.h"

class CNX_SearchLogGridDlg;

class CNX_EditGridBase : public CUGCtrl, public CNX_QuickenGrid, public CNX_DropListGrid, public ILogGridSearch {
  DECLARE_DYNAMIC(CNX_EditGridBase)
 public:
  // The identifier the pages give their grid.
  static constexpr UINT kGridId = 1234;

  explicit CNX_EditGridBase(DWORD nHelpTopic);
  ~CNX_EditGridBase() override;

  CNX_QuickenEdit* GetEditor() { return &m_edit; }
  // The open Find dialog; null when none is open.
  CNX_SearchLogGridDlg* GetFindDialog() const { return m_find.get(); }
  void CloseFindDialog();
  DWORD GetHelpTopic() const { return m_nHelpTopic; }

  // ---- what the editor asks of its grid
  int GetCurrentCol() override { return CUGCtrl::GetCurrentCol(); }
  long GetCurrentRow() override { return CUGCtrl::GetCurrentRow(); }
  LPCSTR GetCurrentCellMask() override { return nullptr; }
  BOOL VerifyEditKey(int nCol, long nRow, CWnd* pEdit, UINT* pKey) override;
  BOOL EditFinished(LPCSTR lpszText, BOOL bCancel, BOOL bMove, int nMoveCol, long nMoveRow) override;

  // ---- what the drop lists ask of their grid
  int OnCellTypeNotify(long ID, int col, long row, long msg, long param) override;
  void SetCellText(int nCol, long nRow, LPCSTR lpszText) override;
  CWnd* GetCellArea() override;

  void ShowSearchHelp() override { ShowHelp(); }
  // The grid's help topic in the program's help file.
  void ShowHelp();

 protected:
  // Pop-up menus, the editor, tracking scroll and double-buffered drawing.
  void OnSetup() override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

  // The check of a typed character: "~", "\" and codes above 128 are
  // refused with the message; the edit goes on where it was.
  BOOL AcceptTypedCharacter(CWnd* pEdit, UINT nKey);
  // The check of a finished text: "~", "\", "," and codes above 128 are
  // refused with the message, and the editor's last change is undone.
  BOOL AcceptFinishedText(CWnd* pEdit, LPCSTR lpszText);
  // Opens a new Find dialog (an open one is closed first) titled for the
  // column heading.
  void OpenFindDialog(int nMode, LPCSTR lpszHeading);
  // The first row after (down) or before the current row whose text in the
  // column matches the search text (trimmed; compared upper-cased unless
  // matching case; whole text or anywhere); -1 when none does.
  long FindRowByText(int nCol, CString strWhat, BOOL bMatchCase, BOOL bWholeWord, BOOL bDown);
  // Puts a row at the top and its cell in the column current.
  void ShowFoundRow(int nCol, long nRow);

  // The grid's editor: after a warning took the focus away, it gets its
  // text and caret back as they were, not selected whole.
  class CEditor : public CNX_QuickenEdit {
   public:
    void RestoreSelectionOnFocus(int nStart, int nEnd) {
      m_nRestoreStart = nStart;
      m_nRestoreEnd = nEnd;
    }

   protected:
    void OnSetFocus(CWnd* pOldWnd) override;

   private:
    int m_nRestoreStart = -1;
    int m_nRestoreEnd = -1;
  };

  CEditor m_edit;
  std::unique_ptr<CNX_SearchLogGridDlg> m_find;
  // A warning is up while the user types: the editor's loss of the focus
  // to it does not end the edit.
  BOOL m_bWarningUp = FALSE;

 private:
  DWORD m_nHelpTopic;
};
