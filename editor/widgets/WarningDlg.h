// CWarningDlg: a warning box with Yes and No (or one OK button) and a check
// box that turns the warning off for the future.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CWarningDlg : public CDialog {
  DECLARE_DYNAMIC(CWarningDlg)
 public:
  static constexpr UINT IDD = 487;
  static constexpr int IDC_BUTTON_CENTRE = 3;
  static constexpr int IDC_DONT_SHOW = 1208;
  static constexpr int IDC_MESSAGE = 1209;
  static constexpr int IDC_WARNING_ICON = 1286;

  CWarningDlg(const char* lpszTitle, const char* lpszMessage, CWnd* pParent = nullptr);
  ~CWarningDlg() override;

  // 1: "Yes" and "No"; 0: one centred "OK". Set before DoModal.
  int m_bYesNo = 1;

  // The check box as it was last clicked.
  int GetDontShowAgain() const { return m_bDontShowAgain; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  void OnDontShowClicked();
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  CString m_strTitle;
  CString m_strMessage;
  int m_bDontShowAgain = 0;
};
