// CDevicePortSettings: the network settings of one Ethernet port of a
// device's control card, twice over: the values last read from the device
// (current) and the values the user wants the port to have (configured).
//
// Stored record (schema 1 only): w16 1 | u8 IPMode | str current IP,
// gateway, subnet, MAC | u8 flag A, u8 flag B | w16 current port ID | str
// configured IP, gateway, subnet | u8 flag A, u8 flag B | w16 configured
// port ID | u8 Enabled | u8 EnabledState. Bytes are written as 0 or 1, port
// IDs as their low 16 bits and read back without sign (-1 comes back as
// 65535). ChangedFlag is not stored.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class CDevicePortSettings : public CObject {
  DECLARE_SERIAL(CDevicePortSettings)
 public:
  CDevicePortSettings();
  CDevicePortSettings(const CDevicePortSettings& other);
  ~CDevicePortSettings() override;

  void Serialize(CArchive& ar) override;
  // Every field, ChangedFlag included.
  void Copy(const CDevicePortSettings& other);
  CDevicePortSettings& operator=(const CDevicePortSettings& other) {
    Copy(other);
    return *this;
  }
  BOOL IsEqual(const CDevicePortSettings& other) const;
  bool operator==(const CDevicePortSettings& other) const { return IsEqual(other) != FALSE; }
  bool operator!=(const CDevicePortSettings& other) const { return !IsEqual(other); }

  // Configured address, gateway, subnet, both flags and port ID take the
  // current values (and back).
  void CopyCurrentToConfigured();
  void CopyConfiguredToCurrent();
  // The current values to their defaults, IPMode 1, Enabled and
  // EnabledState 0; the configured values stay.
  void ResetCurrent();

  CString GetCurrentIPAddress() const { return m_strCurrentIP; }
  void SetCurrentIPAddress(const char* s) { m_strCurrentIP = s ? s : ""; }
  CString GetCurrentGateway() const { return m_strCurrentGateway; }
  void SetCurrentGateway(const char* s) { m_strCurrentGateway = s ? s : ""; }
  CString GetCurrentSubnet() const { return m_strCurrentSubnet; }
  void SetCurrentSubnet(const char* s) { m_strCurrentSubnet = s ? s : ""; }
  CString GetCurrentMACAddress() const { return m_strCurrentMAC; }
  void SetCurrentMACAddress(const char* s) { m_strCurrentMAC = s ? s : ""; }
  CString GetConfigedIPAddress() const { return m_strConfigedIP; }
  void SetConfigedIPAddress(const char* s) { m_strConfigedIP = s ? s : ""; }
  CString GetConfigedGateway() const { return m_strConfigedGateway; }
  void SetConfigedGateway(const char* s) { m_strConfigedGateway = s ? s : ""; }
  CString GetConfigedSubnet() const { return m_strConfigedSubnet; }
  void SetConfigedSubnet(const char* s) { m_strConfigedSubnet = s ? s : ""; }
  int GetCurrentPortID() const { return m_nCurrentPortID; }
  void SetCurrentPortID(int n) { m_nCurrentPortID = n; }
  int GetConfigedPortID() const { return m_nConfigedPortID; }
  void SetConfigedPortID(int n) { m_nConfigedPortID = n; }
  BYTE GetIPMode() const { return m_byIPMode; }
  void SetIPMode(BYTE b) { m_byIPMode = b ? 1 : 0; }
  BYTE GetEnabled() const { return m_byEnabled; }
  void SetEnabled(BYTE b) { m_byEnabled = b ? 1 : 0; }
  BYTE GetEnabledState() const { return m_byEnabledState; }
  void SetEnabledState(BYTE b) { m_byEnabledState = b ? 1 : 0; }
  BYTE GetConfigedFlagB() const { return m_byConfigedFlagB; }
  void SetConfigedFlagB(BYTE b) { m_byConfigedFlagB = b ? 1 : 0; }
  BYTE GetChangedFlag() const { return m_byChanged; }
  void SetChangedFlag(BYTE b) { m_byChanged = b ? 1 : 0; }

 private:
  CString m_strCurrentIP = "0.0.0.0";
  CString m_strCurrentGateway = "0.0.0.0";
  CString m_strCurrentSubnet = "0.0.0.0";
  CString m_strCurrentMAC;
  BYTE m_byCurrentFlagA = 0;
  BYTE m_byCurrentFlagB = 1;
  int m_nCurrentPortID = -1;
  CString m_strConfigedIP = "0.0.0.0";
  CString m_strConfigedGateway = "0.0.0.0";
  CString m_strConfigedSubnet = "0.0.0.0";
  BYTE m_byConfigedFlagA = 0;
  BYTE m_byConfigedFlagB = 1;
  BYTE m_byEnabled = 0;
  int m_nConfigedPortID = -1;
  BYTE m_byIPMode = 1;
  BYTE m_byChanged = 0;
  BYTE m_byEnabledState = 0;
};
