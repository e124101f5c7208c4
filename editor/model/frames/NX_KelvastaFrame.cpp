#include "editor/model/frames/NX_KelvastaFrame.h"

IMPLEMENT_SERIAL(CNX_KelvastaFrame, CNX_RouterFrame, 1)

CNX_KelvastaFrame::CNX_KelvastaFrame() {
  SetDeviceType(kTypeCode);
}

CNX_KelvastaFrame::~CNX_KelvastaFrame() = default;

void CNX_KelvastaFrame::Serialize(CArchive& ar) { SerializeWrapped(ar, "CNX_KelvastaFrame"); }

DeviceInfo& CNX_KelvastaFrame::GetDeviceInfo(DeviceInfo& info) const {
  CNX_RouterFrame::GetDeviceInfo(info);
  info.nKind = 19;
  return info;
}
