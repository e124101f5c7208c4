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
  static constexpr const char* kNoKmtDownload = "This KMT does not support configuration download.";
  static constexpr const char* kNoAltrivonDownload =
      "This Altrivon does not support configuration download.\n\rPlease, contact your Norvex representative about "
      "getting updated firmware.";
  static constexpr const char* kNoEditing = "This device does not support configuration editing.";

  CNX_OldDevice();
  CNX_OldDevice(const CNX_OldDevice& other);
  ~CNX_OldDevice() override;

  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_OldDevice& operator=(const CNX_OldDevice& other);
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  void SerializeDevice(CArchive& ar) override;
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;
  // Sends nothing: tells the user (through the editor context) that a KMT
  // (0x2F) or an Altrivon (0x30) takes no configuration download; other
  // codes say nothing. 0.
  int Download(CNX_DownloadableDeviceInterface* pInterface) override;
  // Tells the user that the device takes no configuration editing.
  void Edit(CWnd* pParent) override;
  BOOL HasEditor() const override { return TRUE; }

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
