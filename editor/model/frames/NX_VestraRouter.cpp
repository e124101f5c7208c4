/*
 * Puts the wrapper word into the device-list record by overriding SerializeDevice, and sets nKind
 * to 19 after the base call has filled info.
 */
#include "editor/model/frames/NX_VestraRouter.h"

IMPLEMENT_SERIAL(CNX_VestraRouter, CNX_RouterFrame, 1)

CNX_VestraRouter::CNX_VestraRouter() {
  SetDeviceType(kTypeCode);
}

CNX_VestraRouter::~CNX_VestraRouter() = default;

void CNX_VestraRouter::SerializeDevice(CArchive& ar) { SerializeWrapped(ar, "CNX_VestraRouter"); }

DeviceInfo& CNX_VestraRouter::GetDeviceInfo(DeviceInfo& info) const {
  CNX_RouterFrame::GetDeviceInfo(info);
  info.nKind = 19;
  return info;
}
