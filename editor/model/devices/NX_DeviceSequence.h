// CNX_DeviceSequence: the devices of a database's device list in list
// order, for the model classes below the device list that find a partner
// by its place in the list (the device after a master-control frame is its
// buddy panel). The device list implements it.
#pragma once

#include <functional>

class CNX_DownloadableDevice;

class CNX_DeviceSequence {
 public:
  virtual ~CNX_DeviceSequence() = default;
  // Calls fn for the devices in list order until it returns false.
  virtual void WalkDevices(const std::function<bool(CNX_DownloadableDevice*)>& fn) const = 0;
};
