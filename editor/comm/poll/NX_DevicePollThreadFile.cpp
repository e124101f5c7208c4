// The thread-file transfers of the poll run through the file dialog,
// modally, while the poll waits.
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/comm/transfer/DownloadFileDlg.h"

int CNX_DevicePoll::TransferThreadFile(const ThreadFileTransfer& transfer) {
  CDownloadFileDlg dlg(transfer.strFile, transfer.nEditorAddress, transfer.nFrameID, transfer.nMode, transfer.nCrc);
  if (!transfer.strOutputPath.IsEmpty()) dlg.SetOutputPath(transfer.strOutputPath);
  return static_cast<int>(dlg.DoModal());
}
