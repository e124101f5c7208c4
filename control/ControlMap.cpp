#include "control/ControlMap.h"

#include <algorithm>

#include "platform/core/Profile.h"

namespace {

constexpr int kMaxGroupEntries = 16383;

// A group as the wizard writes it ("Source1" = first logical number,
// 1-based). The group ends at the first value that names no object of the
// database (a missing key among them); a key missing from the group section
// is looked up in the older layout's section, which then holds the rest of
// the group. Every object in order when neither lists one.
std::vector<int> ReadGroup(const CProfileSnapshot& file, const char* section, const char* legacy,
                           const char* format, int count) {
  std::vector<int> group;
  const char* from = section;
  for (int i = 1; i <= kMaxGroupEntries; ++i) {
    CString key;
    key.Format(format, i);
    int v = static_cast<int>(file.GetInt(from, key, -1));
    if (v == -1 && from == section && legacy) {
      from = legacy;
      v = static_cast<int>(file.GetInt(from, key, -1));
    }
    if (v < 1 || v - 1 >= count) break;
    group.push_back(v - 1);
  }
  if (!group.empty()) return group;
  for (int i = 0; i < count; ++i) group.push_back(i);
  return group;
}

}  // namespace

void CControlMap::SetCounts(int sources, int destinations) {
  m_sources = std::max(0, sources);
  m_destinations = std::max(0, destinations);
}

void CControlMap::SetCellSize(int width, int height) {
  m_cellWidth = width;
  m_cellHeight = height;
}

void CControlMap::Build() {
  m_levels.Clear();
  m_sourceGroup.clear();
  m_destinationGroup.clear();
  if (m_panelFile.IsEmpty()) {
    for (int i = 0; i < m_sources; ++i) m_sourceGroup.push_back(i);
    for (int i = 0; i < m_destinations; ++i) m_destinationGroup.push_back(i);
    return;
  }
  // One reading of the file for the thousands of keys a group may have.
  const CProfileSnapshot file(m_panelFile);
  for (int k = 0; k < 8; ++k) {
    CString key;
    key.Format("Level%d", k);
    if (file.GetInt("ActiveLevels", key, 0) != 0) m_levels.SetBit(k);
  }
  m_numControls = static_cast<int>(file.GetInt("LogicalSources", "NumControls", 5));
  m_numDestControls = static_cast<int>(file.GetInt("LogicalDestinations", "NumDestControls", 5));
  m_sourceGroup = ReadGroup(file, "SourceGroup1", "LogicalSources", "Source%d", m_sources);
  m_destinationGroup = ReadGroup(file, "DestGroup1", "LogicalDestinations", "Destination%d", m_destinations);
}

int CControlMap::GetSourceAt(int position) const {
  return position >= 0 && position < GetSourceGroupSize() ? m_sourceGroup[position] : -1;
}

int CControlMap::GetDestinationAt(int position) const {
  return position >= 0 && position < GetDestinationGroupSize() ? m_destinationGroup[position] : -1;
}

int CControlMap::GetVisibleSourceCount(int maxButtons) const {
  return std::max(0, std::min({m_numControls, GetSourceGroupSize(), maxButtons}));
}

int CControlMap::GetVisibleDestinationCount(int maxControls) const {
  return std::max(0, std::min({m_numDestControls, GetDestinationGroupSize(), maxControls}));
}
