// OrmistoDeviceListWrapper: moves the editor's device list to and from the
// outside router service that the workstation software runs. That service is
// not on this system: both directions report failure with a trace line and
// leave the device list as it was.
#pragma once

class CNX_DeviceList;
struct IRoutingView;

class OrmistoDeviceListWrapper {
 public:
  // True when the devices reached the service (never here).
  bool SaveDevices(const CNX_DeviceList& devices, IRoutingView* pService);
  // True when the service's devices replaced the list's (never here).
  bool LoadDevices(CNX_DeviceList& devices, IRoutingView* pService);
};
