// CNX_CombinerDeviceLookup: what a combiner system asks of the device list
// when it derives its poll status from its member frames or sets theirs:
// the member frames of a system (Altrivon frames that name the system and
// have tie-line role 2 or 3), a device's poll status and the second status
// word of its poll result, and setting a device's status. The device list
// implements it.
#pragma once

#include <vector>

class CNX_CombinerDeviceLookup {
 public:
  virtual ~CNX_CombinerDeviceLookup() = default;
  // The device IDs of the system's member frames, in device-list order.
  virtual std::vector<int> GetSystemMemberDevices(int nSystemID) const = 0;
  // The device's poll status; 1 "Not Found" when it has no poll result.
  virtual int GetDeviceStatus(int nDeviceID) const = 0;
  // The second status word of the device's poll result (0 when none).
  virtual int GetSecondStatusWord(int nDeviceID) const = 0;
  virtual void SetDeviceStatus(int nDeviceID, int nStatus, int nFlag) = 0;
};
