// CFtpLoginDialog: asks the user for the FTP user name and password of a
// device that does not give its login on request.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CFtpLoginDialog : public CDialog {
  DECLARE_DYNAMIC(CFtpLoginDialog)
 public:
  static constexpr UINT IDD = 400;
  static constexpr int IDC_USERNAME = 970;
  static constexpr int IDC_PASSWORD = 971;

  explicit CFtpLoginDialog(CWnd* pParent = nullptr);
  ~CFtpLoginDialog() override;

  CString m_strPassword;
  CString m_strUserName;
  CString m_strTitle = "FTP Login";

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  LRESULT OnCommandHelp(WPARAM, LPARAM);
};
