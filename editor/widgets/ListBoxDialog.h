// CListBoxDialog: the modal dialog that lists numbers one per line, for the
// gateway's Probel mapping pages (the ports a command will unassign).
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CListBoxDialog : public CDialog {
  DECLARE_DYNAMIC(CListBoxDialog)
 public:
  static constexpr UINT IDD = 504;
  static constexpr int IDC_LIST = 1001;
  static constexpr UINT kHelpContext = 44;

  explicit CListBoxDialog(CWnd* pParent = nullptr);
  ~CListBoxDialog() override;

  // The line a stored number shows: "%d" of n + 1, or in paired display
  // "%d-%d" of the 4-bit group and the 12-bit index of n + 1.
  static CString FormatNumber(WORD wNumber, BOOL bPaired);

  // Set before the dialog runs.
  CString m_strTitle;
  CWordArray m_arNumbers;
  BOOL m_bPaired = FALSE;

  BOOL OnInitDialog() override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  LRESULT OnCommandHelp(WPARAM, LPARAM);
};
