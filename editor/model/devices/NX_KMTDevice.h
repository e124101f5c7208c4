// CNX_KMTDevice: a protocol translator or network gateway on the router link
// (old KMT, NSerial KMT, KMT, the plain, Ethernet, QVS, SNMP and QVS & SNMP
// gateways). The editor only lists and stores it, with the number under
// which the poll found it. One class serves all these codes; the factory
// stores the code.
//
// Stored record (SerializeDevice), schema 1 only:
//   w16 1 | w16 KMT number (0xFFFF reads back as -1) | device record
#pragma once

#include "editor/model/devices/NX_DownloadableDevice.h"

class CNX_KMTDevice : public CNX_DownloadableDevice {
  DECLARE_SERIAL(CNX_KMTDevice)
 public:
  static constexpr WORD kSchema = 1;

  CNX_KMTDevice();
  CNX_KMTDevice(const CNX_KMTDevice& other);
  ~CNX_KMTDevice() override;

  CNX_DownloadableDevice& operator=(const CNX_DownloadableDevice& other) override;
  CNX_KMTDevice& operator=(const CNX_KMTDevice& other);
  BOOL operator==(const CNX_DownloadableDevice& other) const override;
  void SerializeDevice(CArchive& ar) override;
  DeviceInfo& GetDeviceInfo(DeviceInfo& info) const override;

  // Copies the device part and the KMT number (any type codes).
  void Copy(const CNX_KMTDevice& other);
  BOOL IsEqual(const CNX_KMTDevice& other) const;

  int GetKMTNumber() const { return m_nKMTNumber; }
  void SetKMTNumber(int n) { m_nKMTNumber = n; }
  // The model text of the type code; nullptr for a code that is not a
  // translator or gateway.
  LPCTSTR GetGatewayName() const;

 private:
  int m_nKMTNumber = -1;
};
