#include "editor/model/xylcd/PanelMonitoredConnectionsGroup.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

PanelMonitoredConnectionsGroup& PanelMonitoredConnectionsGroup::operator=(const PanelMonitoredConnectionsGroup& other) {
  m_addresses = other.m_addresses;
  m_nAlarmEnabled = other.m_nAlarmEnabled;
  return *this;
}

bool PanelMonitoredConnectionsGroup::operator==(const PanelMonitoredConnectionsGroup& other) const {
  return m_addresses == other.m_addresses && m_nAlarmEnabled == other.m_nAlarmEnabled;
}

void PanelMonitoredConnectionsGroup::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_nAlarmEnabled) << static_cast<WORD>(m_addresses.size());
    for (DWORD address : m_addresses) ar << address;
    return;
  }
  WORD version = 0;
  if (!ReadSchema16(ar, version, 1, 1, "PanelMonitoredConnectionsGroup", "version")) return;
  WORD alarm = 0;
  ar >> alarm;
  m_nAlarmEnabled = alarm;
  const int n = ReadCount16(ar, 0xFFFF, "PanelMonitoredConnectionsGroup", "address count", sizeof(DWORD));
  for (int i = 0; i < n; ++i) {
    DWORD address = 0;
    ar >> address;
    m_addresses.push_back(address);
  }
}
