#include "editor/model/frames/NX_LumoRouter.h"

#include "editor/model/devices/NX_MatrixManager.h"

IMPLEMENT_SERIAL(CNX_LumoRouter, CNX_RouterFrame, 1)

CNX_LumoRouter::CNX_LumoRouter() {
  SetDeviceType(kTypeCode);
}

CNX_LumoRouter::~CNX_LumoRouter() = default;

void CNX_LumoRouter::SerializeDevice(CArchive& ar) { SerializeWrapped(ar, "CNX_LumoRouter"); }

DeviceInfo& CNX_LumoRouter::GetDeviceInfo(DeviceInfo& info) const {
  CNX_RouterFrame::GetDeviceInfo(info);
  info.nKind = GetMatrixManager()->GetCount() == 1 ? 19 : 25;
  return info;
}
