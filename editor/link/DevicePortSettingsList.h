// CDevicePortSettingsList: the ordered ports of a device (a Stravel frame
// has ENET 1 and ENET 2). It has no record of its own: it stores its ports'
// records one after the other, without a count, and so reads exactly as
// many records as it already holds.
#pragma once

#include <vector>

#include "editor/link/DevicePortSettings.h"
#include "platform/core/Object.h"

class CArchive;

class CDevicePortSettingsList : public CObject {
  DECLARE_SERIAL(CDevicePortSettingsList)
 public:
  CDevicePortSettingsList();
  CDevicePortSettingsList(const CDevicePortSettingsList& other);
  ~CDevicePortSettingsList() override;

  void Serialize(CArchive& ar) override;
  void Assign(const CDevicePortSettingsList& other) { m_ports = other.m_ports; }
  CDevicePortSettingsList& operator=(const CDevicePortSettingsList& other) {
    Assign(other);
    return *this;
  }
  // Record n equals the other's record n for every n of this list; a
  // shorter other list is unequal.
  BOOL IsEqual(const CDevicePortSettingsList& other) const;
  bool operator==(const CDevicePortSettingsList& other) const { return IsEqual(other) != FALSE; }
  bool operator!=(const CDevicePortSettingsList& other) const { return !IsEqual(other); }

  std::vector<CDevicePortSettings>& GetPorts() { return m_ports; }
  const std::vector<CDevicePortSettings>& GetPorts() const { return m_ports; }
  void RemoveAll() { m_ports.clear(); }

  // By port index (below the count).
  CString GetFtpAddress(int n) const { return m_ports.at(n).GetCurrentIPAddress(); }
  void SetFtpAddress(int n, const char* s) { m_ports.at(n).SetCurrentIPAddress(s); }
  CString GetConfigedIPAddress(int n) const { return m_ports.at(n).GetConfigedIPAddress(); }
  void SetConfigedIPAddress(int n, const char* s) { m_ports.at(n).SetConfigedIPAddress(s); }
  CString GetConfigedGateway(int n) const { return m_ports.at(n).GetConfigedGateway(); }
  CString GetConfigedSubnet(int n) const { return m_ports.at(n).GetConfigedSubnet(); }
  int GetConfigedPortID(int n) const { return m_ports.at(n).GetConfigedPortID(); }
  CString GetCurrentGateway(int n) const { return m_ports.at(n).GetCurrentGateway(); }
  CString GetCurrentSubnet(int n) const { return m_ports.at(n).GetCurrentSubnet(); }
  CString GetCurrentMACAddress(int n) const { return m_ports.at(n).GetCurrentMACAddress(); }
  int GetCurrentPortID(int n) const { return m_ports.at(n).GetCurrentPortID(); }
  BYTE GetIPMode(int n) const { return m_ports.at(n).GetIPMode(); }
  BYTE GetEnabled(int n) const { return m_ports.at(n).GetEnabled(); }
  BYTE GetEnabledState(int n) const { return m_ports.at(n).GetEnabledState(); }

 private:
  std::vector<CDevicePortSettings> m_ports;
};
