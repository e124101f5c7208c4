#include "editor/model/frames/NX_CordaFrame.h"

IMPLEMENT_SERIAL(CNX_CordaFrame, CNX_RouterFrame, 1)

CNX_CordaFrame::CNX_CordaFrame() {
  SetDeviceType(kTypeCode);
}

CNX_CordaFrame::~CNX_CordaFrame() = default;

void CNX_CordaFrame::Serialize(CArchive& ar) { SerializeWrapped(ar, "CNX_CordaFrame"); }

DeviceInfo& CNX_CordaFrame::GetDeviceInfo(DeviceInfo& info) const {
  CNX_RouterFrame::GetDeviceInfo(info);
  info.nKind = HasPartitionedMatrix() ? 25 : 19;
  return info;
}
