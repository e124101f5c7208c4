// CNX_OldDevice: a device that answers the poll but whose firmware is too old
// for the editor to configure (an Altrivon frame, 0x30; a stored KMT as an
// old device, 0x2F). The editor lists and stores it with the number under
// which it answered, and neither edits nor downloads it.
//
// Stored record (SerializeDevice), schema 1 only:
//   w16 1 | w16 number (read unsigned: a stored -1 comes back as 65535)
//   | device record
#pragma once

#include "editor/model/devices/NX_DownloadableDevice.h"

class CNX_OldDevice : public CNX_DownloadableDevice {
  DECLARE_SERIAL(CNX_OldDevice)
 public:
  static constexpr WORD kSchema = 1;

  CNX_OldDevice();
  CNX_OldDevice(const CNX_OldDevice& other);
  ~CNX_OldDevice() override;

  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_OldDevice& operator=(const CNX_OldDevice& other);
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  void SerializeDevice(CArchive& ar) override;
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;

  void Copy(const CNX_OldDevice& other);
  BOOL IsEqual(const CNX_OldDevice& other) const;

  int GetNumber() const { return m_nNumber; }
  void SetNumber(int n) { m_nNumber = n; }
  // "KMT" for 0x2F, "Altrivon" for 0x30, else nullptr.
  LPCTSTR GetFamilyName() const;

 private:
  int m_nNumber = -1;
};

// Registers the device classes of the device communication library with the
// device factory, and the panel channel as interface kind 0. Calling it
// again does nothing.
void RegisterDeviceCommClasses();
