#include "editor/model/frames/NX_HDKelvastaFrame.h"

IMPLEMENT_SERIAL(CNX_HDKelvastaFrame, CNX_RouterFrame, 1)

CNX_HDKelvastaFrame::CNX_HDKelvastaFrame() {
  SetDeviceType(kTypeCode);
}

CNX_HDKelvastaFrame::~CNX_HDKelvastaFrame() = default;

void CNX_HDKelvastaFrame::Serialize(CArchive& ar) { SerializeWrapped(ar, "CNX_HDKelvastaFrame"); }

DeviceInfo& CNX_HDKelvastaFrame::GetDeviceInfo(DeviceInfo& info) const {
  CNX_RouterFrame::GetDeviceInfo(info);
  info.nKind = 19;
  return info;
}
