// CNX_DevicePollStatusLookup: the poll status of a device of the open
// database, by device ID, as the last poll left it. Devices that derive
// their own status from other devices' (the master-control frame system)
// ask through it; the device list answers from its poll results.
#pragma once

class CNX_DevicePollStatusLookup {
 public:
  virtual ~CNX_DevicePollStatusLookup() = default;
  // The poll status of the device with the ID; 0 (none) for an ID the
  // database does not hold.
  virtual int GetDevicePollStatus(int nDeviceID) const = 0;
};
