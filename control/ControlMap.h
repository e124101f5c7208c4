// CControlMap: which logical sources and destinations a panel's buttons
// show, in button order, and on which levels the panel acts, as the panel
// file lists them. A panel rebuilds it whenever the database's counts
// change.
#pragma once

#include <vector>

#include "common/NXBitFlag.h"
#include "platform/core/String.h"

class CControlMap {
 public:
  CControlMap() = default;

  void SetCounts(int sources, int destinations);
  void SetCellSize(int width, int height);
  void SetPanelFile(const char* panelFilePath) { m_panelFile = panelFilePath ? panelFilePath : ""; }
  // Reads the groups and levels from the panel file for the counts given.
  void Build();
  // Builds again after new counts.
  void Reload() { Build(); }

  int GetSourceCount() const { return m_sources; }
  int GetDestinationCount() const { return m_destinations; }
  // The logical number at a position of the current group; -1 past its end.
  int GetSourceAt(int position) const;
  int GetDestinationAt(int position) const;
  int GetSourceGroupSize() const { return static_cast<int>(m_sourceGroup.size()); }
  int GetDestinationGroupSize() const { return static_cast<int>(m_destinationGroup.size()); }
  // [ActiveLevels] Level0 to Level7.
  const CNXBitFlag& GetLevels() const { return m_levels; }
  // The buttons a style shows: the smallest of the panel file's count, the
  // group and the style's maximum.
  int GetVisibleSourceCount(int maxButtons) const;
  int GetVisibleDestinationCount(int maxControls) const;

 private:
  CString m_panelFile;
  int m_sources = 0;
  int m_destinations = 0;
  int m_cellWidth = 16;
  int m_cellHeight = 16;
  int m_numControls = 5;
  int m_numDestControls = 5;
  std::vector<int> m_sourceGroup;
  std::vector<int> m_destinationGroup;
  CNXBitFlag m_levels;
};
