// CSNMPData: the configuration of a device's SNMP agent: agent settings,
// the mib-2 system values, the authentication-trap switch, the v1/v2c
// community table, the trap destinations, the notify table, the permitted
// managers and the VACM switch. Every router frame and Pindral gateway
// configuration holds one and stores it with its record; the agent file
// (CSnmpFileHelper) is written from it and read into it.
//
// Stored record (i32 version 3, reads 1-3, one layout for all three):
//   i32 port, auth traps, all managers permitted
//   str sysName, sysDescr, sysLocation, sysContact, agent version
//   i32 worker threads, monitor worker threads, not-responding interval
//   str sysObjectID; i32 sysServices; i32 VACM
//   i32 n + n x (i32 number, str address, i32 port, timeout, retries,
//                community number, notify tag number, version)
//   i32 n + n x (i32 number, str address)          permitted managers
//   i32 n + n x (i32 number, str tag, i32 type)    notify tags
//   i32 n + n x (i32 number, str name, i32 access) communities
// Another version reads nothing more (an archive error in a database file).
//
// The defaults of SetDefaults (communities "tarwik" read-only and "lomvesk"
// read-create, every manager permitted) are what the agents ship with;
// sites change them (see README).
#pragma once

#include <memory>
#include <vector>

#include "editor/widgets/ItemInfo.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

// One trap destination (a row of the target address table).
class CTrapAddress : public CItemInfo {
  DECLARE_SERIAL(CTrapAddress)
 public:
  CTrapAddress();
  CTrapAddress(const CTrapAddress& other);
  ~CTrapAddress() override;
  // Copies the eight fields, not the row identifier.
  void Copy(const CTrapAddress& other);
  BOOL IsEqual(const CTrapAddress& other) const;
  using CItemInfo::operator=;
  CTrapAddress& operator=(const CTrapAddress& other) {
    Copy(other);
    return *this;
  }

  int GetNumber() const { return m_nNumber; }
  void SetNumber(int n) { m_nNumber = n; }
  CString GetAddress() const { return m_strAddress; }
  void SetAddress(const char* lpsz) { m_strAddress = lpsz ? lpsz : ""; }
  int GetPort() const { return m_nPort; }
  void SetPort(int n) { m_nPort = n; }
  int GetTimeout() const { return m_nTimeout; }
  void SetTimeout(int n) { m_nTimeout = n; }
  int GetRetryCount() const { return m_nRetryCount; }
  void SetRetryCount(int n) { m_nRetryCount = n; }
  int GetCommunityNumber() const { return m_nCommunityNumber; }
  void SetCommunityNumber(int n) { m_nCommunityNumber = n; }
  int GetNotifyTagNumber() const { return m_nNotifyTagNumber; }
  void SetNotifyTagNumber(int n) { m_nNotifyTagNumber = n; }
  int GetVersion() const { return m_nVersion; }
  void SetVersion(int n) { m_nVersion = n; }
  // "SNMPv1" for 0, "SNMPv2c" for 1, else empty.
  CString GetVersionName() const;

 private:
  int m_nNumber = 0;
  CString m_strAddress;
  int m_nPort = -1;
  int m_nTimeout = 0;
  int m_nRetryCount = 0;
  int m_nCommunityNumber = 0;
  int m_nNotifyTagNumber = 0;
  int m_nVersion = 0;
};

// A manager whose requests the agent processes.
class CPermittedMnger {
 public:
  virtual ~CPermittedMnger() = default;
  int GetNumber() const { return m_nNumber; }
  void SetNumber(int n) { m_nNumber = n; }
  CString GetAddress() const { return m_strAddress; }
  void SetAddress(const char* lpsz) { m_strAddress = lpsz ? lpsz : ""; }
  bool operator==(const CPermittedMnger& o) const { return m_nNumber == o.m_nNumber && m_strAddress == o.m_strAddress; }
  bool operator!=(const CPermittedMnger& o) const { return !(*this == o); }

 private:
  int m_nNumber = 0;
  CString m_strAddress;
};

// A row of the notify table: number, tag and type (1 trap, 2 inform).
class CNotifyTag {
 public:
  virtual ~CNotifyTag() = default;
  int GetNumber() const { return m_nNumber; }
  void SetNumber(int n) { m_nNumber = n; }
  CString GetTag() const { return m_strTag; }
  void SetTag(const char* lpsz) { m_strTag = lpsz ? lpsz : ""; }
  int GetType() const { return m_nType; }
  void SetType(int n) { m_nType = n; }
  // 1 when the text holds the digit 1, else 2 for the digit 2, else 0.
  static int ParseType(const char* lpszText);
  // "trap(1)", "inform(2)"; empty for other codes.
  static CString GetTypeWord(int nType);
  bool operator==(const CNotifyTag& o) const {
    return m_nNumber == o.m_nNumber && m_strTag == o.m_strTag && m_nType == o.m_nType;
  }
  bool operator!=(const CNotifyTag& o) const { return !(*this == o); }

 private:
  int m_nNumber = 0;
  CString m_strTag;
  int m_nType = 0;
};

// A row of the community table: number, name and access (1-4).
class CCommunity {
 public:
  virtual ~CCommunity() = default;
  int GetNumber() const { return m_nNumber; }
  void SetNumber(int n) { m_nNumber = n; }
  CString GetName() const { return m_strName; }
  void SetName(const char* lpsz) { m_strName = lpsz ? lpsz : ""; }
  int GetAccess() const { return m_nAccess; }
  void SetAccess(int n) { m_nAccess = n; }
  // The first of the digits 1, 2, 3, 4 the text holds (in that order of
  // testing); 0 when none.
  static int ParseAccess(const char* lpszText);
  // "notify(1)" ... "readCreate(4)"; empty outside 1-4.
  static CString GetAccessWord(int nAccess);
  // The codes 1-4 and their display words.
  static void GetAccessChoices(CDWordArray& codes, CStringArray& words);
  bool operator==(const CCommunity& o) const {
    return m_nNumber == o.m_nNumber && m_strName == o.m_strName && m_nAccess == o.m_nAccess;
  }
  bool operator!=(const CCommunity& o) const { return !(*this == o); }

 private:
  int m_nNumber = 0;
  CString m_strName;
  int m_nAccess = 0;
};

class CSNMPData : public CObject {
  DECLARE_SERIAL(CSNMPData)
 public:
  static constexpr LONG kVersion = 3;
  // Site values of the defaults (change them on site).
  static constexpr const char* kDefaultLocation = "Equipment room";
  static constexpr const char* kDefaultContact = "System administrator";
  static constexpr const char* kDefaultObjectID = "1.3.6.1.4.1.49152.1.1";

  CSNMPData();
  CSNMPData(const CSNMPData& other);
  ~CSNMPData() override;

  void Serialize(CArchive& ar) override;
  virtual CSNMPData& operator=(const CSNMPData& other);
  // The permitted managers are compared only when the left object's "all
  // managers permitted" is 0.
  virtual BOOL operator==(const CSNMPData& other) const;
  virtual BOOL operator!=(const CSNMPData& other) const { return !(*this == other); }

  void SetDefaults(const char* lpszDescription);

  // ---- scalars
  int GetPort() const { return m_nPort; }
  void SetPort(int n) { m_nPort = n; }
  int GetEnableAuthenTraps() const { return m_nAuthenTraps; }
  void SetEnableAuthenTraps(int n) { m_nAuthenTraps = n; }
  int GetAllManagersPermitted() const { return m_nAllManagers; }
  void SetAllManagersPermitted(int n) { m_nAllManagers = n; }
  CString GetSysName() const { return m_strSysName; }
  void SetSysName(const char* lpsz) { m_strSysName = lpsz ? lpsz : ""; }
  CString GetSysDescr() const { return m_strSysDescr; }
  void SetSysDescr(const char* lpsz) { m_strSysDescr = lpsz ? lpsz : ""; }
  CString GetSysLocation() const { return m_strSysLocation; }
  void SetSysLocation(const char* lpsz) { m_strSysLocation = lpsz ? lpsz : ""; }
  CString GetSysContact() const { return m_strSysContact; }
  void SetSysContact(const char* lpsz) { m_strSysContact = lpsz ? lpsz : ""; }
  CString GetAgentVersion() const { return m_strAgentVersion; }
  void SetAgentVersion(const char* lpsz) { m_strAgentVersion = lpsz ? lpsz : ""; }
  CString GetSysObjectID() const { return m_strSysObjectID; }
  void SetSysObjectID(const char* lpsz) { m_strSysObjectID = lpsz ? lpsz : ""; }
  int GetNumWorkerThreads() const { return m_nWorkerThreads; }
  void SetNumWorkerThreads(int n) { m_nWorkerThreads = n; }
  int GetMonitorWorkerThreads() const { return m_nMonitorThreads; }
  void SetMonitorWorkerThreads(int n) { m_nMonitorThreads = n; }
  int GetWorkerNotRespondingInterval() const { return m_nNotRespondingInterval; }
  void SetWorkerNotRespondingInterval(int n) { m_nNotRespondingInterval = n; }
  int GetSysServices() const { return m_nSysServices; }
  void SetSysServices(int n) { m_nSysServices = n; }
  int GetVacmEnable() const { return m_nVacmEnable; }
  void SetVacmEnable(int n) { m_nVacmEnable = n; }

  // ---- trap destinations
  int GetTrapAddressCount() const { return static_cast<int>(m_traps.size()); }
  // Throws CInvalidArgException outside the list.
  CTrapAddress* GetTrapAddress(int nIndex) const;
  CTrapAddress* FindTrapAddress(int nNumber) const;
  // Appends a copy and renumbers the list; the new index.
  int AddTrapAddress(const CTrapAddress& trap);
  // From the texts of one agent-file line; appended without renumbering.
  int AddTrapTarget(int nNumber, const char* lpszTarget, int nTimeout, int nRetries, const char* lpszTag,
                    const char* lpszCommunity, const char* lpszVersion);
  void RemoveTrapAddress(int nNumber);
  void RemoveAllTrapAddresses() { m_traps.clear(); }
  void RenumberTrapAddresses();

  // ---- permitted managers
  int GetPermittedManagerCount() const { return static_cast<int>(m_managers.size()); }
  // Throws CInvalidArgException outside the list.
  CPermittedMnger* GetPermittedManager(int nIndex) const;
  CPermittedMnger* FindPermittedManager(int nNumber) const;
  const std::vector<std::unique_ptr<CPermittedMnger>>& GetPermittedManagerArray() const { return m_managers; }
  int AddPermittedManager(int nNumber, const char* lpszAddress);
  int SetPermittedManagerList(const CStringArray& addresses);
  void RemoveAllPermittedManagers() { m_managers.clear(); }

  // ---- notify tags
  CNotifyTag* GetFirstNotifyTag() const { return m_tags.size() > 0 ? m_tags[0].get() : nullptr; }
  CNotifyTag* GetSecondNotifyTag() const { return m_tags.size() > 1 ? m_tags[1].get() : nullptr; }
  // -1 (nothing added) when the type word yields no type.
  int AddNotifyTag(int nNumber, const char* lpszTag, const char* lpszTypeWord);
  int FindNotifyTagNumber(const char* lpszTag) const;
  CString GetNotifyTagName(int nNumber) const;
  void RemoveAllNotifyTags() { m_tags.clear(); }
  int GetNotifyTagCount() const { return static_cast<int>(m_tags.size()); }

  // ---- communities
  CCommunity* GetReadCommunity() const { return m_communities.size() > 0 ? m_communities[0].get() : nullptr; }
  CCommunity* GetWriteCommunity() const { return m_communities.size() > 1 ? m_communities[1].get() : nullptr; }
  const std::vector<std::unique_ptr<CCommunity>>& GetCommunityArray() const { return m_communities; }
  // -1 (nothing added) when the access word yields no code.
  int AddCommunity(int nNumber, const char* lpszName, const char* lpszAccessWord);
  int FindCommunityNumber(const char* lpszName) const;
  CString GetCommunityName(int nNumber) const;
  void RemoveAllCommunities() { m_communities.clear(); }

  // ---- texts
  // "SNMPv2c(1)" for 1, "SNMPv1(0)" otherwise.
  static CString GetVersionWord(int nVersion);
  static void GetVersionChoices(CStringArray& words);
  // 0 when the text holds the digit 0, else 1 for the digit 1, else 0.
  static int ParseVersionWord(const char* lpszText);
  // Four non-negative numbers "%d.%d.%d.%d" (no upper bound).
  static BOOL ParseDottedAddress(const char* lpszText, int& a, int& b, int& c, int& d);
  // "a.b.c.d[:port]" into the address "a.b.c.d" and the port (-1 when
  // absent); an empty address when the octets cannot be read.
  static void SplitTargetAddress(const char* lpszTarget, CString& strAddress, int& nPort);

 private:
  std::vector<std::unique_ptr<CTrapAddress>> m_traps;
  std::vector<std::unique_ptr<CPermittedMnger>> m_managers;
  std::vector<std::unique_ptr<CNotifyTag>> m_tags;
  std::vector<std::unique_ptr<CCommunity>> m_communities;
  int m_nAllManagers = 0;
  int m_nPort = 0;
  int m_nAuthenTraps = 0;
  CString m_strSysName;
  CString m_strSysDescr;
  CString m_strSysLocation;
  CString m_strSysContact;
  CString m_strAgentVersion;
  int m_nWorkerThreads = 0;
  int m_nMonitorThreads = 0;
  int m_nNotRespondingInterval = 0;
  CString m_strSysObjectID;
  int m_nSysServices = 0;
  int m_nVacmEnable = 0;
};
