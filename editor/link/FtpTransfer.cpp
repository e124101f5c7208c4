/*
 * Runs one FTP transfer request, through an installed runner when there is one, else directly with
 * a CFtpClient of its own that connects, changes the folder, moves the file and disconnects. It
 * also words the failure line for messages.
 */
#include "editor/link/FtpTransfer.h"

#include "editor/link/FtpClient.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"

namespace {

FtpTransferRunner g_fnRunner = nullptr;

BOOL RunWithoutWindow(const FtpTransferRequest& request) {
  CFtpClient ftp;
  ftp.SetServerAddress(request.server);
  ftp.SetUserName(request.user);
  ftp.SetPassword(request.password);
  ftp.SetTransferType(request.textTransfer ? CFtpClient::TYPE_TEXT : CFtpClient::TYPE_BINARY);
  if (!ftp.Connect()) {
    if (request.pFailure != nullptr) *request.pFailure = ftp.DescribeFailure();
    return FALSE;
  }
  // Each step runs only if the one before succeeded; for kVerify neither file step applies, so the
  // folder change decides the result.
  BOOL bOk = ftp.ChangeFolder(request.remoteFolder);
  if (bOk && request.operation == FtpTransferRequest::kSend) bOk = ftp.SendFile(request.localPath, request.remoteFile);
  if (bOk && request.operation == FtpTransferRequest::kRetrieve)
    bOk = ftp.ReceiveFile(request.remoteFile, request.localPath);
  if (!bOk && request.pFailure != nullptr) *request.pFailure = ftp.DescribeFailure();
  ftp.Disconnect();
  return bOk;
}

}  // namespace

FtpTransferRunner SetFtpTransferRunner(FtpTransferRunner fnRun) {
  const FtpTransferRunner fnPrevious = g_fnRunner;
  g_fnRunner = fnRun;
  return fnPrevious;
}

BOOL RunFtpTransfer(const FtpTransferRequest& request, CWnd* pParent) {
  return g_fnRunner != nullptr ? g_fnRunner(request, pParent) : RunWithoutWindow(request);
}

CString NoteFtpFileFailure(CNX_DownloadableDeviceInterface* pChannel, bool bSend, LPCTSTR lpszFolder,
                           LPCTSTR lpszFile, LPCTSTR lpszHost, const CString& failure) {
  CString step;
  // Folder and file are joined without a separator, so the folder must bring its own slash:
  // "devfs:/" and "a.cfg" give "devfs:/a.cfg".
  step.Format("%s \"%s%s\" %s the FTP server at %s", bSend ? "sending" : "retrieving", lpszFolder, lpszFile,
              bSend ? "to" : "from", lpszHost);
  if (pChannel != nullptr) {
    pChannel->NotePeer(failure);
    pChannel->SetFailedStep(step);
  }
  // The channel keeps the step in lower case; only the returned line starts with a capital.
  CString line = step.Left(1).MakeUpper() + step.Mid(1);
  if (!failure.IsEmpty()) line += ": " + failure;
  return line;
}
