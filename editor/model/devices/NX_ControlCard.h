// CNX_ControlCard: one of the two control cards (controllers) of a router
// frame: presence and activity, program mode, firmware and FPGA versions,
// dip switches, alarm-card flags, up to ten serial comm ports, the network
// settings the frame reported (actual) and those the editor will download
// (programmed), the configuration file names, the telnet and VXY ports and
// the time-server settings.
//
// Stored record, version 3 (reads 1-3); w16 values are the field's low 16
// bits and read back unsigned:
//   w16 3 | w16 index, present, active, program mode, firmware type,
//   firmware version, FPGA version | i32 dip switches | i32 alarm flags
//   | w16 port count | per filled port: w16 slot, w16 type, w16 protocol,
//   i32 baud rate | actual MAC: 12 x w16 | u32 actual IP, gateway, mask
//   | name: w16 n + n x w16 (version 1 ends here)
//   | 4 x (i32 n + n bytes): system configuration, hardware, partition,
//   advanced partition file | programmed MAC: 12 x w16 | u32 programmed IP,
//   gateway, mask (version 2 ends here)
//   | i32 telnet port count, telnet socket port, VXY port count, VXY socket
//   port, time server address, time server timeout, time zone
// Ports are read through SetCommPort, so a stored slot above 9 is skipped.
// A name longer than 19 characters and file names longer than 255 are cut.
// Addresses hold their first byte in the most significant byte.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "common/RouterDatabaseObject.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;
struct IDevice;

class CNX_ControlCard : public CObject, public RouterDatabaseObject<IDevice> {
  DECLARE_SERIAL(CNX_ControlCard)
 public:
  static constexpr WORD kVersion = 3;
  static constexpr int kCommPortSlots = 10;
  static constexpr int kMaxNameChars = 19;
  static constexpr int kMaxFileChars = 255;
  static constexpr int kMACChars = 12;
  // The time server of a new card (no time server configured yet: this
  // computer's loopback address).
  static constexpr DWORD kDefaultTimeServerAddress = 0x7F000001;

  struct CommPort {
    int nType = 0;
    int nProtocol = 0;
    int nBaudrate = 0;
  };
  struct Status {
    int nPresent = 0;
    int nActive = 0;
    int nProgramMode = 0;
    int nFirmwareType = 0;
    int nFirmwareVersion = 0;
    int nFPGAVersion = 0;
  };

  // The defaults; the file names from the "MorvessaFileSysPrefix" preference.
  CNX_ControlCard();
  CNX_ControlCard(const CNX_ControlCard& other);
  ~CNX_ControlCard() override;

  void Serialize(CArchive& ar) override;
  CNX_ControlCard& operator=(const CNX_ControlCard& other);
  // Every field but the tie-line file name.
  BOOL operator==(const CNX_ControlCard& other) const;
  BOOL operator!=(const CNX_ControlCard& other) const { return !(*this == other); }

  // What a poll refreshes: index, state, versions, switches, alarm flags,
  // the actual MAC address and the ports.
  void CopyStatusFrom(const CNX_ControlCard& other);

  // A negative index is ignored; otherwise the name becomes "Ctrl Card %d".
  void SetCardIndex(int nIndex);
  int GetCardIndex() const { return m_nCardIndex; }
  CString GetName() const { return m_strName; }

  BOOL IsPresent() const { return m_nPresent != 0; }
  // Setting 0 also clears the active value.
  void SetPresent(int n);
  BOOL IsActive() const { return m_nActive != 0; }
  void SetActive(int n) { m_nActive = n; }
  int GetProgramMode() const { return m_nProgramMode; }
  void SetProgramMode(int n) { m_nProgramMode = n; }
  void SetStatus(int nPresent, int nActive, int nProgramMode, int nFirmwareType, int nFirmwareVersion,
                 int nFPGAVersion);
  Status GetStatus() const;

  int GetFirmwareType() const { return m_nFirmwareType; }
  void SetFirmwareType(int n) { m_nFirmwareType = n; }
  int GetFirmwareVersion() const { return m_nFirmwareVersion; }
  void SetFirmwareVersion(int n) { m_nFirmwareVersion = n; }
  int GetFirmwareMajor() const { return (m_nFirmwareVersion >> 8) & 0xFF; }
  int GetFirmwareMinor() const { return m_nFirmwareVersion & 0xFF; }
  void SetFirmwareMajor(int nMajor);
  // Bits 8-15 kept and the minor ORed in, not masked to 8 bits: the Altrivon
  // and Morvessa pages have always written the word this way (0x112 on 0x250
  // gives 0x312).
  void SetFirmwareMinor(int nMinor);
  int GetFPGAVersion() const { return m_nFPGAVersion; }
  void SetFPGAVersion(int n) { m_nFPGAVersion = n; }
  int GetFPGAMajor() const { return (m_nFPGAVersion >> 8) & 0xFF; }
  int GetFPGAMinor() const { return m_nFPGAVersion & 0xFF; }
  void SetFPGAMajor(int nMajor);
  void SetFPGAMinor(int nMinor);

  DWORD GetDipSwitchSettings() const { return m_dwDipSwitches; }
  void SetDipSwitchSettings(DWORD dw) { m_dwDipSwitches = dw; }
  // Banks 0, 1 and 2: bits 0-7, 8-15 and 16-23.
  BYTE GetDipSwitch0() const { return static_cast<BYTE>(m_dwDipSwitches); }
  BYTE GetDipSwitch1() const { return static_cast<BYTE>(m_dwDipSwitches >> 8); }
  BYTE GetDipSwitch2() const { return static_cast<BYTE>(m_dwDipSwitches >> 16); }
  // OR the low 8 bits into the bank.
  void AddDipSwitch0(int nBits) { m_dwDipSwitches |= static_cast<DWORD>(nBits & 0xFF); }
  void AddDipSwitch1(int nBits) { m_dwDipSwitches |= static_cast<DWORD>(nBits & 0xFF) << 8; }
  void AddDipSwitch2(int nBits) { m_dwDipSwitches |= static_cast<DWORD>(nBits & 0xFF) << 16; }

  DWORD GetAlarmCardFlags() const { return m_dwAlarmCardFlags; }
  void SetAlarmCardFlags(DWORD dw) { m_dwAlarmCardFlags = dw; }

  // Slots 0-9; others are ignored.
  void SetCommPort(int nSlot, int nType, int nProtocol, int nBaudrate);
  void RemoveCommPort(int nSlot);
  void RemoveAllCommPorts();
  int GetCommPortCount() const { return m_nCommPortCount; }
  BOOL HasCommPort(int nSlot) const;
  const CommPort* GetCommPort(int nSlot) const;
  int GetCommPortType(int nSlot) const;
  int GetCommPortProtocol(int nSlot) const;
  int GetCommPortBaudrate(int nSlot) const;

  // bActual: the reported value, else the programmed one.
  CString GetMACAddress(BOOL bActual) const { return bActual ? m_strActualMAC : m_strProgrammedMAC; }
  // Only a text of exactly 12 characters is taken.
  void SetMACAddress(LPCTSTR lpszMAC, BOOL bActual);
  DWORD GetIPAddress(BOOL bActual) const { return bActual ? m_dwActualIP : m_dwProgrammedIP; }
  void SetIPAddress(DWORD dw, BOOL bActual) { (bActual ? m_dwActualIP : m_dwProgrammedIP) = dw; }
  DWORD GetGatewayAddress(BOOL bActual) const { return bActual ? m_dwActualGateway : m_dwProgrammedGateway; }
  void SetGatewayAddress(DWORD dw, BOOL bActual) { (bActual ? m_dwActualGateway : m_dwProgrammedGateway) = dw; }
  DWORD GetNetMask(BOOL bActual) const { return bActual ? m_dwActualMask : m_dwProgrammedMask; }
  void SetNetMask(DWORD dw, BOOL bActual) { (bActual ? m_dwActualMask : m_dwProgrammedMask) = dw; }
  // The four bytes, most significant first.
  void GetIPAddressBytes(BYTE abyOut[4], BOOL bActual) const;
  void SetIPAddressBytes(const BYTE aby[4], BOOL bActual);
  void GetGatewayAddressBytes(BYTE abyOut[4], BOOL bActual) const;
  void SetGatewayAddressBytes(const BYTE aby[4], BOOL bActual);
  void GetNetMaskBytes(BYTE abyOut[4], BOOL bActual) const;
  void SetNetMaskBytes(const BYTE aby[4], BOOL bActual);

  CString GetSysConfigFile() const { return m_strSysConfigFile; }
  void SetSysConfigFile(LPCTSTR lpsz) { m_strSysConfigFile = Cut(lpsz); }
  CString GetHardwareFile() const { return m_strHardwareFile; }
  void SetHardwareFile(LPCTSTR lpsz) { m_strHardwareFile = Cut(lpsz); }
  CString GetPartitionFile() const { return m_strPartitionFile; }
  void SetPartitionFile(LPCTSTR lpsz) { m_strPartitionFile = Cut(lpsz); }
  CString GetAdvPartitionFile() const { return m_strAdvPartitionFile; }
  void SetAdvPartitionFile(LPCTSTR lpsz) { m_strAdvPartitionFile = Cut(lpsz); }
  // Run-time only: never stored, copied or compared.
  CString GetTieLineFileName() const { return m_strTieLineFile; }
  void SetTieLineFileName(LPCTSTR lpsz) { m_strTieLineFile = Cut(lpsz); }

  int GetTelnetPortCount() const { return m_nTelnetPortCount; }
  void SetTelnetPortCount(int n) { m_nTelnetPortCount = n; }
  int GetTelnetSocketPort() const { return m_nTelnetSocketPort; }
  void SetTelnetSocketPort(int n) { m_nTelnetSocketPort = n; }
  int GetVXYPortCount() const { return m_nVXYPortCount; }
  void SetVXYPortCount(int n) { m_nVXYPortCount = n; }
  int GetVXYSocketPort() const { return m_nVXYSocketPort; }
  void SetVXYSocketPort(int n) { m_nVXYSocketPort = n; }

  DWORD GetTimeServerAddress() const { return m_dwTimeServer; }
  void SetTimeServerAddress(DWORD dw) { m_dwTimeServer = dw; }
  void GetTimeServerAddressBytes(BYTE abyOut[4]) const;
  void SetTimeServerAddressBytes(const BYTE aby[4]);
  int GetServerTimeout() const { return m_nServerTimeout; }
  void SetServerTimeout(int n) { m_nServerTimeout = n; }
  int GetTimeZone() const { return m_nTimeZone; }
  void SetTimeZone(int n) { m_nTimeZone = n; }

  // The record ID of the card's row in the router service's card table
  // (-1 until stored); copied with the card, not compared.
  int GetServiceRecordID() const { return m_nServiceRecordID; }
  void SetServiceRecordID(int n) { m_nServiceRecordID = n; }

  // CRC-16 of what a poll reports, to see whether a polled card changed.
  WORD ComputeStatusCRC() const;

  // ---- the router service: the card is a child row of its frame's device
  // row, its settings that row's property arrays (names, column A, column
  // B, values): 28 rows "TimeZone" ... "DipSwitchSettings", numbers as
  // "%08X", texts as they are, then per filled comm-port slot in slot order
  // "CommPortType", "CommPortProtocol" and "CommPortBaudrate" with the
  // port's running number among the filled slots in column B. The firmware
  // version word, the card index and the tie-line file travel elsewhere.
  // Stores the rows under the card's row (nOwner); false when the arrays
  // could not be made. A failing service call is thrown on (CComError).
  bool SaveToService(int nOwner, IDevice* pService) override;
  // Reads the rows of nRowId and applies them (ApplyServiceRows).
  bool ReadFromService(int nOwner, IDevice* pService, int nRowId) override;
  int AddToService(int, IDevice*) override { return 0; }
  bool UpdateInService(int, IDevice*, int) override { return false; }
  bool RemoveFromService(int, IDevice*, int) override { return false; }
  // The rows the save writes, in order.
  void BuildServiceRows(std::vector<CString>& names, std::vector<int>& columnA, std::vector<int>& columnB,
                        std::vector<CString>& values) const;
  // Applies rows as read, in order, names compared exactly: a number row
  // whose value is no hexadecimal number, a comm-port row whose column B
  // (its slot) is outside 0-9, and a row of another name leave the card as
  // it was. Texts are cut to their fields (MAC 12, name 19, files 255). A
  // comm-port row makes the slot's port when it has none; the port count
  // comes from "CommPortCount" alone.
  void ApplyServiceRows(const std::vector<CString>& names, const std::vector<int>& columnB,
                        const std::vector<CString>& values);

 private:
  // One property of the card's service rows: a number (an int or a DWORD
  // field) or a text of at most nLimit characters.
  struct ServiceField {
    const char* pszName;
    int* pInt;
    DWORD* pDword;
    CString* pText;
    int nLimit;
  };
  std::vector<ServiceField> GetServiceFields();
  static CString Cut(LPCTSTR lpsz);

  int m_nServiceRecordID = -1;
  int m_nCardIndex = 0;
  int m_nPresent = 1;
  int m_nActive = 1;
  int m_nProgramMode = 0;
  int m_nFirmwareType = 0;
  int m_nFirmwareVersion = 0x250;
  int m_nFPGAVersion = 0x507;
  DWORD m_dwDipSwitches = 0;
  DWORD m_dwAlarmCardFlags = 0;
  int m_nCommPortCount = 0;
  std::array<std::optional<CommPort>, kCommPortSlots> m_ports;
  CString m_strActualMAC;
  DWORD m_dwActualIP = 0;
  DWORD m_dwActualGateway = 0;
  DWORD m_dwActualMask = 0;
  CString m_strName;
  CString m_strSysConfigFile;
  CString m_strHardwareFile;
  CString m_strPartitionFile;
  CString m_strAdvPartitionFile;
  CString m_strProgrammedMAC;
  DWORD m_dwProgrammedIP = 0;
  DWORD m_dwProgrammedGateway = 0;
  DWORD m_dwProgrammedMask = 0;
  int m_nTelnetPortCount = 4;
  int m_nTelnetSocketPort = 23;
  int m_nVXYPortCount = 4;
  int m_nVXYSocketPort = 52112;
  DWORD m_dwTimeServer = kDefaultTimeServerAddress;
  int m_nServerTimeout = 5000;
  int m_nTimeZone = -240;
  CString m_strTieLineFile;
};
