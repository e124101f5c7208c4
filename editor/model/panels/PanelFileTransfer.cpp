/*
 * Runs the FTP transfer of a panel's configuration file and, when it fails, shows one message made
 * of the caller's text and the failure details.
 */
#include "editor/model/panels/PanelFileTransfer.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "platform/core/String.h"

BOOL SendPanelFileByFtp(CNX_DownloadableDeviceInterface& channel, const FtpTransferRequest& request,
                        LPCTSTR lpszError) {
  // The request is const, so a copy carries the pointer to the local failure text.
  FtpTransferRequest told = request;
  CString failure;
  told.pFailure = &failure;
  if (RunFtpTransfer(told, nullptr)) return TRUE;
  CString text(lpszError);
  text += "\n\n" + NoteFtpFileFailure(&channel, true, request.remoteFolder, request.remoteFile, request.server, failure);
  GetEditorContext().ReportMessage(text, CNX_EditorContext::kError);
  return FALSE;
}
