#include "editor/comm/transfer/FTPDialog.h"

#include "editor/link/FtpClient.h"
#include "editor/link/FtpTransfer.h"
#include "engine/MandatedWaits.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CFTPDialog, CDialog)

namespace {

// After a transfer the dialog stays for half a second, so that a failure
// text can be read.
constexpr UINT kEndPauseMs = 500;

const DialogTemplate& FtpTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CFTPDialog::IDD, "File Transfer", 232, 58, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("File Name...", CFTPDialog::IDC_STATUS, 7, 10, 218, 18, SS_NOPREFIX),
          PUSHBUTTON("Cancel", IDCANCEL, 91, 36, 50, 14),
      }};
  return t;
}

}  // namespace

CFTPDialog::CFTPDialog(CWnd* pParent) : CDialog(FtpTemplate(), pParent), m_ftp(std::make_unique<CFtpClient>()) {
  MapMessage(OP_RETRIEVE, &CFTPDialog::OnOperation);
  MapMessage(OP_SEND, &CFTPDialog::OnOperation);
  MapMessage(OP_VERIFY, &CFTPDialog::OnOperation);
  MapMessage(WM_COMMANDHELP, &CFTPDialog::OnCommandHelp);
  m_ftp->SetProgressCallback([this](ULONGLONG bytes) { OnProgress(bytes); });
}

CFTPDialog::~CFTPDialog() = default;

INT_PTR CFTPDialog::DoModal() {
  // Nothing of the previous run carries over but the settings.
  m_bTransferActive = 0;
  m_bClosing = false;
  m_bAbortRequested = false;
  return CDialog::DoModal();
}

BOOL CFTPDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_strTitle.IsEmpty()) SetWindowText(m_strTitle);
  PostMessage(m_nOperation);
  return TRUE;
}

void CFTPDialog::SetStatus(const CString& text) {
  SetDlgItemText(IDC_STATUS, text);
}

BOOL CFTPDialog::ConnectStep() {
  m_ftp->SetServerAddress(m_strServer);
  m_ftp->SetUserName(m_strUserName);
  m_ftp->SetPassword(m_strPassword);
  m_ftp->SetTransferType(m_nTransferType);
  if (m_ftp->Connect()) return TRUE;
  m_strFailure = m_ftp->DescribeFailure();
  if (m_bClosing) return FALSE;  // cancelled while connecting: already ended
  if (m_bWarnNoServer) AfxMessageBox("No FTP server found on the specified address.", MB_OK | MB_ICONWARNING);
  m_bClosing = true;
  EndDialog(IDCANCEL);
  return FALSE;
}

LRESULT CFTPDialog::OnOperation(WPARAM, LPARAM) {
  if (m_bClosing) return 0;
  const UINT op = m_nOperation;
  CString text;
  if (op == OP_VERIFY) {
    SetStatus("Verifying FTP connection...Please wait");
  } else {
    text.Format(op == OP_SEND ? "Sending %s..." : "Retrieving %s...", m_strRemoteFile.GetString());
    SetStatus(text);
  }
  if (!ConnectStep()) return 0;
  m_bTransferActive = 1;
  BOOL ok = m_ftp->ChangeFolder(m_strRemoteFolder);
  if (ok && op == OP_SEND) ok = m_ftp->SendFile(m_strLocalPath, m_strRemoteFile);
  if (ok && op == OP_RETRIEVE) ok = m_ftp->ReceiveFile(m_strRemoteFile, m_strLocalPath);
  if (!ok) m_strFailure = m_ftp->DescribeFailure();
  // A user's abort keeps its own line up.
  if (!ok && m_bReportErrors && !m_bClosing && !m_bAbortRequested) {
    if (op == OP_SEND) {
      text.Format(m_ftp->GetErrorCode() == CFtpClient::ERROR_SERVER_FULL
                      ? "Unable to send to %s.  Server may be low on memory"
                      : "An error occurred while sending %s.",
                  m_strRemoteFile.GetString());
      SetStatus(text);
    } else if (op == OP_RETRIEVE) {
      if (m_bShowComponentErrorText)
        text = m_ftp->GetErrorDescription();
      else
        text.Format("An error occurred while retrieving %s.", m_strRemoteFile.GetString());
      SetStatus(text);
    }
  }
  Finish(ok);
  return 0;
}

void CFTPDialog::Finish(BOOL bSuccess) {
  m_bTransferActive = 0;
  if (m_ftp->GetState() == CFtpClient::STATE_CONNECTED) m_ftp->Disconnect();
  if (m_bClosing) return;
  SetTimer(bSuccess ? TIMER_SUCCESS : TIMER_FAILURE, kEndPauseMs);
  AddMandatedWait(kEndPauseMs);
}

void CFTPDialog::OnProgress(ULONGLONG bytes) {
  CString text;
  text.Format(m_nOperation == OP_RETRIEVE ? "Retrieving %s... %s bytes" : "Sending %s... %s bytes",
              m_strRemoteFile.GetString(), FormatTransferSize(bytes).GetString());
  SetStatus(text);
}

void CFTPDialog::OnCancel() {
  if (!m_bTransferActive) {
    // Nothing under way that needs winding down (a connection attempt is
    // simply dropped).
    m_bClosing = true;
    m_ftp->SetAbort();
    KillTimer(TIMER_ABORT);
    EndDialog(IDCANCEL);
    return;
  }
  m_bAbortRequested = true;
  SetStatus("Aborting file transfer operation...Please wait.");
  m_ftp->SetAbort();
  SetTimer(TIMER_ABORT, 10000);
}

void CFTPDialog::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case TIMER_SUCCESS:
    case TIMER_FAILURE:
      KillTimer(TIMER_SUCCESS);
      KillTimer(TIMER_FAILURE);
      KillTimer(TIMER_ABORT);
      m_bClosing = true;
      EndDialog(nIDEvent == TIMER_SUCCESS ? IDOK : IDCANCEL);
      break;
    case TIMER_ABORT: {
      if (m_bTransferActive) {
        m_bTransferActive = 0;
        if (m_ftp->GetState() == CFtpClient::STATE_CONNECTED) m_ftp->Disconnect();
        break;
      }
      if (m_ftp->GetState() != CFtpClient::STATE_NOT_CONNECTED) break;
      KillTimer(TIMER_ABORT);
      m_bClosing = true;
      EndDialog(IDCANCEL);
      break;
    }
    default:
      CDialog::OnTimer(nIDEvent);
  }
}

BOOL CFTPDialog::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

LRESULT CFTPDialog::OnCommandHelp(WPARAM, LPARAM) {
  if (CWnd* parent = m_pParentWnd ? m_pParentWnd : GetParent()) parent->PostMessage(WM_COMMAND, ID_HELP, 0);
  return TRUE;
}

namespace {

BOOL RunInDialog(const FtpTransferRequest& request, CWnd* pParent) {
  CFTPDialog dlg(pParent);
  static const UINT kOperations[] = {CFTPDialog::OP_RETRIEVE, CFTPDialog::OP_SEND, CFTPDialog::OP_VERIFY};
  dlg.m_nOperation = kOperations[request.operation];
  dlg.m_nTransferType = request.textTransfer ? 1 : 0;
  dlg.m_bWarnNoServer = request.warnNoServer;
  dlg.SetReportErrors(request.reportErrors);
  dlg.m_strServer = request.server;
  dlg.m_strUserName = request.user;
  dlg.m_strPassword = request.password;
  dlg.m_strLocalPath = request.localPath;
  dlg.m_strRemoteFolder = request.remoteFolder;
  dlg.m_strRemoteFile = request.remoteFile;
  const BOOL bOk = dlg.DoModal() == IDOK;
  if (!bOk && request.pFailure != nullptr) *request.pFailure = dlg.GetFailure();
  return bOk;
}

}  // namespace

void InstallFtpTransferDialog() { SetFtpTransferRunner(&RunInDialog); }
