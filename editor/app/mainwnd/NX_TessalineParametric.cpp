// The router window's "&Parametric Settings..." command: the live settings
// of the selected Morvessa frame, and the frame's poll status from their
// result.
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/ui/families/morvessa/MorvessaParametricSettings.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

void CNX_TessalineMainWnd::OnParametricSettings() {
  auto* frame = dynamic_cast<CNX_MorvessaRouter*>(GetSelectedDevice());
  if (frame == nullptr || !HasMorvessaParametricSettings(*frame)) return;
  CSadiraDoc* doc = GetSadiraDoc();
  const int status = RunMorvessaParametricSettings(*frame, this, [doc] {
    if (doc) doc->SetModifiedFlag(TRUE);
  });
  if (status == -1) return;
  if (status == kMorvessaNeedsDownload) AfxMessageBox(kMorvessaReclockerDownloadText, MB_OK);
  if (CNX_DeviceList* devices = Devices()) devices->SetDeviceStatus(frame->GetDeviceID(), status, 0);
  RefreshDevices();
}
