// PanelMonitoredConnectionsGroup: one group of IPv4 addresses a control
// panel monitors, with the group's alarm switch. An address holds its first
// octet in the most significant byte (192.168.1.20 is 0xC0A80114).
//
// Stored record: w16 1 | w16 alarm enabled | w16 n | n x u32 address. A
// load appends the addresses read to those held; another version reads
// nothing more (an archive error in a database file). The model sets no
// limit (the connection dialog keeps to 7 addresses); a stored count is
// checked against the bytes left before anything is kept.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"

class CArchive;

class PanelMonitoredConnectionsGroup {
 public:
  PanelMonitoredConnectionsGroup() = default;
  PanelMonitoredConnectionsGroup(const PanelMonitoredConnectionsGroup&) = default;
  virtual ~PanelMonitoredConnectionsGroup() = default;

  virtual PanelMonitoredConnectionsGroup& operator=(const PanelMonitoredConnectionsGroup& other);
  // Same addresses in the same order and the same alarm switch.
  virtual bool operator==(const PanelMonitoredConnectionsGroup& other) const;
  virtual bool operator!=(const PanelMonitoredConnectionsGroup& other) const { return !(*this == other); }
  void Serialize(CArchive& ar);

  std::vector<DWORD>& Addresses() { return m_addresses; }
  const std::vector<DWORD>& Addresses() const { return m_addresses; }
  int GetAlarmEnabled() const { return m_nAlarmEnabled; }
  void SetAlarmEnabled(int nOn) { m_nAlarmEnabled = nOn; }

 private:
  std::vector<DWORD> m_addresses;
  int m_nAlarmEnabled = 1;
};
