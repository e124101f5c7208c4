#include "editor/model/frames/NX_GenericRouter.h"

IMPLEMENT_SERIAL(CNX_GenericRouter, CNX_RouterFrame, 1)

CNX_GenericRouter::CNX_GenericRouter() {
  SetDeviceType(kTypeCode);
  SetFrameID(-1);
}

CNX_GenericRouter::~CNX_GenericRouter() = default;

void CNX_GenericRouter::SerializeDevice(CArchive& ar) { SerializeWrapped(ar, "CNX_GenericRouter"); }

DeviceInfo& CNX_GenericRouter::GetDeviceInfo(DeviceInfo& info) const {
  CNX_RouterFrame::GetDeviceInfo(info);
  info.nKind = 19;
  return info;
}
