#include "editor/model/xylcd/PanelMonitoredConnectionsContainer.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

PanelMonitoredConnectionsContainer& PanelMonitoredConnectionsContainer::operator=(
    const PanelMonitoredConnectionsContainer& other) {
  m_groups = other.m_groups;
  return *this;
}

bool PanelMonitoredConnectionsContainer::operator==(const PanelMonitoredConnectionsContainer& other) const {
  return m_groups == other.m_groups;
}

void PanelMonitoredConnectionsContainer::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_groups.size());
    for (PanelMonitoredConnectionsGroup& group : m_groups) group.Serialize(ar);
    return;
  }
  WORD version = 0;
  if (!ReadSchema16(ar, version, 1, 1, "PanelMonitoredConnectionsContainer", "version")) return;
  // A group is at least three words.
  const int n = ReadCount16(ar, 0xFFFF, "PanelMonitoredConnectionsContainer", "group count", 6);
  for (int i = 0; i < n; ++i) {
    PanelMonitoredConnectionsGroup group;
    group.Serialize(ar);
    m_groups.push_back(group);
  }
}
