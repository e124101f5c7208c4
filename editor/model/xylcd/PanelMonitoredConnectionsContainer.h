// PanelMonitoredConnectionsContainer: the monitored address groups of one
// control panel (group 1 first), stored with the panel.
//
// Stored record: w16 1 | w16 group count | the groups. A load appends the
// groups read to those held (a panel loads into a fresh container); another
// version reads nothing more (an archive error in a database file). A
// stored count is checked against the bytes left before anything is kept.
#pragma once

#include <vector>

#include "editor/model/xylcd/PanelMonitoredConnectionsGroup.h"

class CArchive;

class PanelMonitoredConnectionsContainer {
 public:
  PanelMonitoredConnectionsContainer() = default;
  PanelMonitoredConnectionsContainer(const PanelMonitoredConnectionsContainer&) = default;
  virtual ~PanelMonitoredConnectionsContainer() = default;

  virtual PanelMonitoredConnectionsContainer& operator=(const PanelMonitoredConnectionsContainer& other);
  // The same groups in the same order.
  virtual bool operator==(const PanelMonitoredConnectionsContainer& other) const;
  virtual bool operator!=(const PanelMonitoredConnectionsContainer& other) const { return !(*this == other); }
  void Serialize(CArchive& ar);

  std::vector<PanelMonitoredConnectionsGroup>& Groups() { return m_groups; }
  const std::vector<PanelMonitoredConnectionsGroup>& Groups() const { return m_groups; }

 private:
  std::vector<PanelMonitoredConnectionsGroup> m_groups;
};
