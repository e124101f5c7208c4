// CUGEdit: the grid kit's own in-cell editor: a single-line edit laid over
// the cell being edited. Every typed character is offered to the grid
// first; Enter and the Up and Down keys end the edit and go on in the cell
// above or below, Tab and Shift+Tab in the next or previous column, Esc
// ends it without a change. Owners may replace it (CUGCtrl::SetNewEditClass).
#pragma once

#include "platform/ui/Edit.h"

class CUGCtrl;

class CUGEdit : public CEdit {
  DECLARE_DYNAMIC(CUGEdit)
 public:
  explicit CUGEdit(CUGCtrl* pCtrl);
  ~CUGEdit() override;

  // Called by the grid as an edit starts.
  void Begin();

 protected:
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKillFocus(CWnd* pNewWnd) override;
  UINT OnGetDlgCode() override;

 private:
  void Finish(BOOL bCancel, BOOL bContinue, int nCol, long nRow);

  CUGCtrl* m_pCtrl;
  BOOL m_bCancel = FALSE;
  BOOL m_bContinue = FALSE;
  int m_nContinueCol = 0;
  long m_nContinueRow = 0;
};
