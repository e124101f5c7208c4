#include "editor/model/families/morvessa/MorvessaLiteFrame.h"

#include "editor/model/families/morvessa/NX_MorvessaRouter.h"

CMorvessaLiteFrame::CMorvessaLiteFrame() { SetDeviceType(kTypeCode); }

CMorvessaLiteFrame::~CMorvessaLiteFrame() = default;

int CMorvessaLiteFrame::Download(CNX_DownloadableDeviceInterface* /*pInterface*/) { return 0; }

void CMorvessaLiteFrame::Edit(CWnd* /*pParent*/) {}

DeviceInfo& CMorvessaLiteFrame::GetDeviceInfo(DeviceInfo& info) const {
  return CNX_MorvessaRouter::FillDeviceInfo(*this, info);
}
