#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"

#include "platform/core/Trace.h"

bool OrmistoDeviceListWrapper::SaveDevices(const CNX_DeviceList&, IRoutingView*) {
  AfxTrace("bridge: the outside router service is not on this system; the devices were not sent to it\n");
  return false;
}

bool OrmistoDeviceListWrapper::LoadDevices(CNX_DeviceList&, IRoutingView*) {
  AfxTrace("bridge: the outside router service is not on this system; no devices were read from it\n");
  return false;
}
