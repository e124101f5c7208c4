// One transfer of a device file by FTP, as the model classes ask for it:
// a file sent to or fetched from a device's folder, or only the check that
// the device's server takes the login and has the folder. The editor runs
// it in its FTP transfer dialog (CFTPDialog), which installs itself with
// SetFtpTransferRunner; without a runner the transfer goes straight
// through the FTP client, without a window.
#pragma once

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CNX_DownloadableDeviceInterface;
class CWnd;

struct FtpTransferRequest {
  enum Operation { kRetrieve = 0, kSend = 1, kVerify = 2 };
  Operation operation = kVerify;
  CString server;
  CString user;
  CString password;
  CString localPath;     // the local file (send, retrieve)
  CString remoteFolder;  // "devfs:/" for the panels
  CString remoteFile;    // the name on the device (send, retrieve)
  int textTransfer = 1;
  int warnNoServer = 1;
  int reportErrors = 1;  // 0: a failed transfer shows no message
  // When given: what stopped a failed transfer (CFtpClient::DescribeFailure).
  CString* pFailure = nullptr;
};

// Runs one transfer; TRUE when it ended with OK.
using FtpTransferRunner = BOOL (*)(const FtpTransferRequest& request, CWnd* pParent);
// Installs a runner (null: the windowless one); returns the one before.
FtpTransferRunner SetFtpTransferRunner(FtpTransferRunner fnRun);
BOOL RunFtpTransfer(const FtpTransferRequest& request, CWnd* pParent);

// A device file the FTP server did not take (bSend) or give: the line a
// failure message writes below its fixed text, "Sending "<folder><file>" to
// the FTP server at <host>: <what the server did>". The channel, when
// given, keeps the same as the download's failed step and its reason.
CString NoteFtpFileFailure(CNX_DownloadableDeviceInterface* pChannel, bool bSend, LPCTSTR lpszFolder,
                           LPCTSTR lpszFile, LPCTSTR lpszHost, const CString& failure);
