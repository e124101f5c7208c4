#include "editor/model/panels/PanelFileTransfer.h"

#include "editor/base/support/NX_EditorContext.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "platform/core/String.h"

BOOL SendPanelFileByFtp(CNX_DownloadableDeviceInterface& channel, const FtpTransferRequest& request,
                        LPCTSTR lpszError) {
  FtpTransferRequest told = request;
  CString failure;
  told.pFailure = &failure;
  if (RunFtpTransfer(told, nullptr)) return TRUE;
  CString step;
  step.Format("sending \"%s%s\" to the FTP server at %s", request.remoteFolder.GetString(),
              request.remoteFile.GetString(), request.server.GetString());
  channel.NotePeer(failure);
  channel.SetFailedStep(step);
  CString text(lpszError);
  text += "\n\n" + step.Left(1).MakeUpper() + step.Mid(1);
  if (!failure.IsEmpty()) text += ": " + failure;
  GetEditorContext().ReportMessage(text, CNX_EditorContext::kError);
  return FALSE;
}
