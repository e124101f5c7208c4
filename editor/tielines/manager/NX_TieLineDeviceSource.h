// CNX_TieLineDeviceSource: what the tie-line connections manager asks of
// the device list of a database: its devices in list order, a frame or
// combiner system by its number in list kind 0 (frame ID, or combiner-system
// ID from 512 upward), and a device by type code and number. The device
// list answers through CNX_DeviceListTieLineSource; tests give a few devices
// of their own.
#pragma once

#include <functional>

class CNX_DownloadableDevice;

class CNX_TieLineDeviceSource {
 public:
  virtual ~CNX_TieLineDeviceSource() = default;
  // Calls fn for every device of the list, in list order.
  virtual void ForEachDevice(const std::function<void(CNX_DownloadableDevice*)>& fn) const = 0;
  // The first device of the kind whose number equals nNumber; null when none.
  virtual CNX_DownloadableDevice* FindDeviceByNumber(int nKind, int nNumber) const = 0;
  // The device of that type code whose number equals nNumber; null when none.
  virtual CNX_DownloadableDevice* FindDeviceByTypeAndNumber(int nType, int nNumber) const = 0;
};
