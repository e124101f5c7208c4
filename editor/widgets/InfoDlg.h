// CInfoDlg: the modeless window that shows one line of progress while a
// long operation runs (a backup, a device initialisation, a web-user
// synchronisation). The operation creates it, sets its title and line as it
// goes and destroys it at the end; it has no button to close it.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CInfoDlg : public CDialog {
  DECLARE_DYNAMIC(CInfoDlg)
 public:
  static constexpr UINT IDD = 524;
  static constexpr int IDC_TEXT = 1372;

  explicit CInfoDlg(CWnd* pParent = nullptr);
  ~CInfoDlg() override;

  // The modeless window (of this class's template whatever the number).
  BOOL Create(UINT nIDTemplate = IDD, CWnd* pParentWnd = nullptr);
  // Stored, and shown at once when the window exists.
  void SetTitle(const char* lpszTitle);
  void SetText(const char* lpszText);
  const CString& GetTitle() const { return m_strTitle; }
  const CString& GetText() const { return m_strText; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  CString m_strTitle;
  CString m_strText;
  CWnd* m_pHelpParent;
};
