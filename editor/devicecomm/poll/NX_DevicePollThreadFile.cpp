// The thread-file transfers of the poll run through the file dialog,
// modally, while the poll waits.
#include "editor/devicecomm/poll/NX_DevicePoll.h"
#include "editor/devicecomm/ui/DownloadFileDlg.h"

int CNX_DevicePoll::TransferThreadFile(const ThreadFileTransfer& transfer) {
  CDownloadFileDlg dlg(transfer.strFile, transfer.nEditorAddress, transfer.nFrameID, transfer.nMode, transfer.nCrc);
  if (!transfer.strOutputPath.IsEmpty()) dlg.SetOutputPath(transfer.strOutputPath);
  return static_cast<int>(dlg.DoModal());
}
