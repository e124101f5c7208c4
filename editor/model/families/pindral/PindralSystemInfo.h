// CPindralSystemInfo: the system data of a Pindral gateway: back panel,
// versions, DIP switches, the network settings it reported (active) and
// those wanted (configured), time server and time zone. Addresses hold the
// first dotted octet in the most significant byte.
//
// Stored as an object record (versionable schema 1), in this order: i32
// back-panel type, i32 back-panel version, description, u8 top, middle and
// bottom DIP switch, i32 firmware, i32 FPGA, u32 active gateway, u32
// configured gateway, u32 active IP, u32 configured IP, active MAC,
// configured MAC, device name, i32 frame ID, u32 active mask, u32
// configured mask, u32 time server, i32 time-server timeout, i32 time zone
// (texts in the counted-string form). Another schema reads nothing (an
// archive error in a database file) and the values stay.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class CPindralSystemInfo : public CObject {
  DECLARE_SERIAL(CPindralSystemInfo)
 public:
  // The time server until one is set: none (0.0.0.0).
  static constexpr DWORD kDefaultTimeServer = 0;

  CPindralSystemInfo();
  CPindralSystemInfo(const CPindralSystemInfo& other) = default;
  CPindralSystemInfo& operator=(const CPindralSystemInfo& other) = default;
  // Every field; texts case-sensitively.
  bool operator==(const CPindralSystemInfo& other) const;
  bool operator!=(const CPindralSystemInfo& other) const { return !(*this == other); }

  void Serialize(CArchive& ar) override;

  int GetBackPanelType() const { return m_nBackPanelType; }
  void SetBackPanelType(int n) { m_nBackPanelType = n; }
  int GetBackPanelVersion() const { return m_nBackPanelVersion; }
  void SetBackPanelVersion(int n) { m_nBackPanelVersion = n; }
  CString GetBackPanelDescription() const { return m_strDescription; }
  void SetBackPanelDescription(const char* lpsz) { m_strDescription = lpsz ? lpsz : ""; }
  CString GetName() const { return m_strName; }
  void SetName(const char* lpsz) { m_strName = lpsz ? lpsz : ""; }
  int GetFrameId() const { return m_nFrameId; }
  void SetFrameId(int n) { m_nFrameId = n; }
  int GetFirmwareVersion() const { return m_nFirmware; }
  void SetFirmwareVersion(int n) { m_nFirmware = n; }
  int GetFpgaVersion() const { return m_nFpga; }
  void SetFpgaVersion(int n) { m_nFpga = n; }
  BYTE GetTopDipSwitch() const { return m_byTopDip; }
  void SetTopDipSwitch(int n) { m_byTopDip = static_cast<BYTE>(n); }
  BYTE GetMiddleDipSwitch() const { return m_byMiddleDip; }
  void SetMiddleDipSwitch(int n) { m_byMiddleDip = static_cast<BYTE>(n); }
  BYTE GetBottomDipSwitch() const { return m_byBottomDip; }
  void SetBottomDipSwitch(int n) { m_byBottomDip = static_cast<BYTE>(n); }
  DWORD GetActiveIpAddress() const { return m_dwActiveIp; }
  void SetActiveIpAddress(DWORD dw) { m_dwActiveIp = dw; }
  DWORD GetActiveGateway() const { return m_dwActiveGateway; }
  void SetActiveGateway(DWORD dw) { m_dwActiveGateway = dw; }
  DWORD GetActiveSubnetMask() const { return m_dwActiveMask; }
  void SetActiveSubnetMask(DWORD dw) { m_dwActiveMask = dw; }
  CString GetActiveMacAddress() const { return m_strActiveMac; }
  void SetActiveMacAddress(const char* lpsz) { m_strActiveMac = lpsz ? lpsz : ""; }
  DWORD GetConfigIpAddress() const { return m_dwConfigIp; }
  void SetConfigIpAddress(DWORD dw) { m_dwConfigIp = dw; }
  DWORD GetConfigGateway() const { return m_dwConfigGateway; }
  void SetConfigGateway(DWORD dw) { m_dwConfigGateway = dw; }
  DWORD GetConfigSubnetMask() const { return m_dwConfigMask; }
  void SetConfigSubnetMask(DWORD dw) { m_dwConfigMask = dw; }
  CString GetConfigMacAddress() const { return m_strConfigMac; }
  void SetConfigMacAddress(const char* lpsz) { m_strConfigMac = lpsz ? lpsz : ""; }
  int GetTimeServerTimeout() const { return m_nTimeServerTimeout; }
  void SetTimeServerTimeout(int n) { m_nTimeServerTimeout = n; }
  DWORD GetTimeServerAddress() const { return m_dwTimeServer; }
  void SetTimeServerAddress(DWORD dw) { m_dwTimeServer = dw; }
  int GetTimeZoneId() const { return m_nTimeZone; }
  void SetTimeZoneId(int n) { m_nTimeZone = n; }

 private:
  int m_nBackPanelType = 0;
  int m_nBackPanelVersion = 0;
  CString m_strDescription;
  CString m_strName;
  int m_nFrameId = 0;
  int m_nFirmware = 0;
  int m_nFpga = 0;
  BYTE m_byTopDip = 0, m_byMiddleDip = 0, m_byBottomDip = 0;
  DWORD m_dwActiveIp = 0, m_dwActiveGateway = 0, m_dwActiveMask = 0;
  CString m_strActiveMac;
  DWORD m_dwConfigIp, m_dwConfigGateway, m_dwConfigMask;
  CString m_strConfigMac;
  int m_nTimeServerTimeout = 5000;
  DWORD m_dwTimeServer = kDefaultTimeServer;
  int m_nTimeZone = 8;
};
