// CNX_StravelUserGroup: one user group of a Stravel frame: its number and
// name, the frame and port (or IP address) its users come through, seven
// access rights and the sources, destinations and levels they may reach.
//
// Stored record (w16 version 1):
//   w16 1 | i32 group id | counted string name | i32 frame | counted string
//   port | u32 IP address | 7 x i32 access flags | sources, destinations,
//   levels: each a count (the class library's count form) and i32 values
// Another version word reads nothing more and keeps the group (an archive
// error in a database file). Two groups are equal when every stored field
// is, the three lists included.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CArchive;

class CNX_StravelUserGroup : public CObject {
 public:
  static constexpr WORD kVersion = 1;
  using IntList = CArray<int, int>;
  // The access flags, in stored order.
  enum Access {
    kEventLogAccess, kEventLogAdministration, kGroupAdministration, kEventAccess, kCommunicationAccess,
    kFrameParameterAccess, kDownloadAccess, kAccessCount
  };

  CNX_StravelUserGroup();
  CNX_StravelUserGroup(const CNX_StravelUserGroup& other);
  ~CNX_StravelUserGroup() override;
  CNX_StravelUserGroup& operator=(const CNX_StravelUserGroup& other);
  bool operator==(const CNX_StravelUserGroup& other) const;
  bool operator!=(const CNX_StravelUserGroup& other) const { return !operator==(other); }

  void Serialize(CArchive& ar) override;

  int GetGroupId() const { return m_nGroupId; }
  void SetGroupId(int n) { m_nGroupId = n; }
  const CString& GetName() const { return m_strName; }
  void SetName(LPCTSTR lpsz) { m_strName = lpsz != nullptr ? lpsz : ""; }
  int GetFrame() const { return m_nFrame; }
  void SetFrame(int n) { m_nFrame = n; }
  const CString& GetPort() const { return m_strPort; }
  void SetPort(LPCTSTR lpsz) { m_strPort = lpsz != nullptr ? lpsz : ""; }
  // The first dotted number in the most significant byte.
  DWORD GetIPAddress() const { return m_dwIPAddress; }
  void SetIPAddress(DWORD dw) { m_dwIPAddress = dw; }
  int GetAccess(int nAccess) const;
  void SetAccess(int nAccess, int nOn);

  IntList& GetSources() { return m_sources; }
  const IntList& GetSources() const { return m_sources; }
  IntList& GetDestinations() { return m_destinations; }
  const IntList& GetDestinations() const { return m_destinations; }
  IntList& GetLevels() { return m_levels; }
  const IntList& GetLevels() const { return m_levels; }
  void AddSource(int n) { m_sources.Add(n); }
  void AddDestination(int n) { m_destinations.Add(n); }
  void AddLevel(int n) { m_levels.Add(n); }

  // "%3d.%3d.%3d.%3d", the most significant byte first.
  CString GetIPText() const;
  // The port; for the port "IP" followed by " - " and the IP text.
  CString GetAddressText() const;

 private:
  int m_nGroupId = 0;
  CString m_strName;
  int m_nFrame = 0;
  CString m_strPort;
  DWORD m_dwIPAddress = 0;
  int m_access[kAccessCount] = {};
  IntList m_sources;
  IntList m_destinations;
  IntList m_levels;
};
