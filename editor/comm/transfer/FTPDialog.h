// CFTPDialog: the one modal transfer of a device file by FTP. The caller
// fills in server, login, local path, remote folder and remote file name,
// runs the dialog, and learns from its result whether the file went (or the
// connection could be verified). One status line tells what happens; "Cancel"
// aborts. Callers may run it again with changed fields.
#pragma once

#include <memory>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CFtpClient;

class CFTPDialog : public CDialog {
  DECLARE_DYNAMIC(CFTPDialog)
 public:
  static constexpr UINT IDD = 494;
  static constexpr int IDC_STATUS = 1240;
  // The operations: the message the dialog posts to itself when it opens.
  static constexpr UINT OP_RETRIEVE = 1089;
  static constexpr UINT OP_SEND = 1090;
  static constexpr UINT OP_VERIFY = 1092;
  // Timers: success, failure (each 500 ms) and the abort wait (10000 ms).
  static constexpr UINT_PTR TIMER_SUCCESS = 1;
  static constexpr UINT_PTR TIMER_FAILURE = 2;
  static constexpr UINT_PTR TIMER_ABORT = 3;

  explicit CFTPDialog(CWnd* pParent = nullptr);
  ~CFTPDialog() override;

  void SetReportErrors(int bReport) { m_bReportErrors = bReport ? 1 : 0; }
  int GetReportErrors() const { return m_bReportErrors; }
  void SetShowComponentErrorText(int bShow) { m_bShowComponentErrorText = bShow ? 1 : 0; }
  int GetShowComponentErrorText() const { return m_bShowComponentErrorText; }
  // What stopped a transfer that failed (CFtpClient::DescribeFailure).
  const CString& GetFailure() const { return m_strFailure; }

  // The settings, set between construction and DoModal.
  UINT m_nOperation = OP_RETRIEVE;
  int m_nTransferType = 1;  // 1 text, 0 binary
  int m_bWarnNoServer = 1;
  CString m_strTitle;
  CString m_strServer;
  CString m_strUserName;
  CString m_strPassword;
  CString m_strLocalPath;
  CString m_strRemoteFolder;
  CString m_strRemoteFile;

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnCancel() override;

 protected:
  void OnTimer(UINT_PTR nIDEvent) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  LRESULT OnOperation(WPARAM, LPARAM);
  LRESULT OnCommandHelp(WPARAM, LPARAM);
  // Hands the settings to the session and logs in; FALSE (and the dialog
  // ends) when no server answers.
  BOOL ConnectStep();
  void Finish(BOOL bSuccess);
  void SetStatus(const CString& text);
  void OnProgress(ULONGLONG bytes);

  std::unique_ptr<CFtpClient> m_ftp;
  CString m_strFailure;  // what stopped a failed transfer, as it happened
  int m_bReportErrors = 1;
  int m_bShowComponentErrorText = 0;
  int m_bTransferActive = 0;
  bool m_bClosing = false;
  bool m_bAbortRequested = false;
};

// Makes this dialog the runner of the model's FTP transfers
// (RunFtpTransfer); calling it again does nothing more.
void InstallFtpTransferDialog();
