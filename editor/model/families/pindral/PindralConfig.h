// CPindralConfig: the configuration of a Pindral gateway as the database
// keeps it: the protocols of each port, the system data, the FTP user, the
// SNMP agent settings and two flags. A gateway owns one for itself; hard
// control panels and Morvessa frames own one for their gateway part (the
// Pindral-device flag cleared). Ports go in and out as copies.
//
// Port numbers with a fixed role: 0 and 1 serial, 2 Ethernet, 3 the second
// Ethernet port of the second model ("Pindral II", model flag 0), which
// also has ports 4-7.
//
// Stored as an object record (versionable schema 5):
//   count, then per port w16 number + CPindralPort object record   (any schema)
//   CPindralSystemInfo object record, read into a temporary          (1-5)
//   FTP user name (counted string)                                   (2-5)
//   CSNMPData                                                        (3-5)
//   i32 Pindral-device flag                                          (4-5)
//   i32 model flag                                                   (5)
// What a schema does not hold keeps its default. After every load with the
// Pindral-device flag set, AddMissingProtocols completes the ports. A
// schema outside 1-5 reads the ports only (an archive error in a database
// file). A stored object that refers back to another is refused.
#pragma once

#include <map>
#include <memory>

#include "editor/link/SNMPData.h"
#include "editor/model/families/pindral/PindralPort.h"
#include "editor/model/families/pindral/PindralSystemInfo.h"

class CStringArray;

class CPindralConfig : public CObject {
  DECLARE_SERIAL(CPindralConfig)
 public:
  // Protocol IDs and option numbers with a fixed meaning.
  enum PindralProtocolId {
    kSerialProtocol = 0, kNetworkServerA = 3, kNetworkServerB = 4, kNamesClient = 5, kNetworkClient = 6,
    kNetworkServer = 7, kCoaxProtocol = 28
  };
  enum PindralOptionNumber {
    kOptBaudRate = 0, kOptParity = 1, kOptDataBits = 2, kOptStopBits = 3, kOptEnabled = 6, kOptServerAddress = 7,
    kOptBackupServerAddress = 8, kOptListenPort = 9, kOptMaxClients = 10, kOptExtra = 11, kOptCoaxBaudRate = 12
  };

  CPindralConfig();
  CPindralConfig(const CPindralConfig& other);
  ~CPindralConfig() override;
  // Deep copies of the ports under the same numbers, the system data, the
  // FTP user, the SNMP data and both flags.
  CPindralConfig& operator=(const CPindralConfig& other);
  bool operator==(const CPindralConfig& other) const;
  bool operator!=(const CPindralConfig& other) const { return !(*this == other); }
  // Whether everything but the FTP user is equal; *pSameFtpUser tells
  // whether the FTP users are.
  bool CompareConfiguration(const CPindralConfig& other, bool* pSameFtpUser) const;

  void Serialize(CArchive& ar) override;

  // ---- ports
  int GetPortCount() const { return static_cast<int>(m_ports.size()); }
  // The numbers of the ports held, ascending.
  std::vector<int> GetPortNumbers() const;
  // Copies the port; FALSE (out untouched) when there is none.
  BOOL GetPort(int nNumber, CPindralPort& out) const;
  // Assigns into the port of that number, or stores a new copy.
  void SetPort(int nNumber, const CPindralPort& port);
  void RemoveAllPorts() { m_ports.clear(); }
  // The default port of a number as a new gateway gets it: 0, 1, 4 and 5
  // the serial protocol, 2 and 3 the network protocol set, 6 and 7 the
  // coax protocol; other numbers: an empty port.
  static CPindralPort MakeDefaultPort(int nNumber);
  // With fewer than eight ports: stores ports 3-7 with the second model's
  // defaults (replacing ports of those numbers).
  void AddSecondModelPorts();

  // ---- the rest
  CPindralSystemInfo& GetSystemInfo() { return m_systemInfo; }
  const CPindralSystemInfo& GetSystemInfo() const { return m_systemInfo; }
  void SetSystemInfo(const CPindralSystemInfo& info) { m_systemInfo = info; }
  CSNMPData& GetSnmpData() { return m_snmp; }
  const CSNMPData& GetSnmpData() const { return m_snmp; }
  CString GetFtpUserName() const { return m_strFtpUser; }
  void SetFtpUserName(const char* lpsz) { m_strFtpUser = lpsz ? lpsz : ""; }
  int IsPindralDevice() const { return m_nPindralDevice; }
  void SetPindralDevice(int n) { m_nPindralDevice = n; }
  int GetModelFlag() const { return m_nModel; }
  void SetModelFlag(int n) { m_nModel = n; }

  // ---- what the ports say
  // The names-synchronisation servers of the enabled names clients on port
  // 2 (and port 3 of the second model); returns their number.
  int GetNameServers(CStringArray& servers) const;
  // Some port's first protocol is a matrix protocol (22-25) / one with a
  // matrix ID (24, 25).
  BOOL HasMatrixProtocol() const;
  BOOL HasMatrixIdProtocol() const;
  // The load-time completion: options 11 where missing, and the server and
  // client protocols 12, 13, 16 and 17 on port 2.
  void AddMissingProtocols();

 private:
  bool EqualButFtpUser(const CPindralConfig& other) const;
  CPindralPort* FindPort(int nNumber) const;
  BOOL HasFirstProtocolIn(int nLow, int nHigh) const;

  std::map<int, std::unique_ptr<CPindralPort>> m_ports;
  CPindralSystemInfo m_systemInfo;
  CString m_strFtpUser = "norvex";
  CSNMPData m_snmp;
  int m_nPindralDevice = 1;
  int m_nModel = 1;
};
