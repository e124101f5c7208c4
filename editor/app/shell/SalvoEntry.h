// CSalvoEntry: one breakaway group of a local salvo: the levels it switches
// and the one physical destination and source it switches them to.
// CSalvoEntryList: a local salvo's groups, destination by destination; it
// owns copies of what it is given. Neither is ever stored.
#pragma once

#include <memory>
#include <vector>

#include "common/NXBitFlag.h"
#include "platform/core/Object.h"

class CSalvoEntry {
 public:
  CSalvoEntry() = default;
  CSalvoEntry(const CNXBitFlag& levels, int nDestination, int nSource)
      : m_levels(levels), m_nDestination(nDestination), m_nSource(nSource) {}

  const CNXBitFlag& GetLevels() const { return m_levels; }
  int GetDestination() const { return m_nDestination; }
  int GetSource() const { return m_nSource; }

  bool operator==(const CSalvoEntry& o) const {
    return m_levels == o.m_levels && m_nDestination == o.m_nDestination && m_nSource == o.m_nSource;
  }

  CNXBitFlag m_levels;
  int m_nDestination = 0;
  int m_nSource = 0;
};

class CSalvoEntryList : public CObject {
  DECLARE_DYNCREATE(CSalvoEntryList)

 public:
  CSalvoEntryList() = default;
  ~CSalvoEntryList() override = default;
  CSalvoEntryList(const CSalvoEntryList&) = delete;
  CSalvoEntryList& operator=(const CSalvoEntryList&) = delete;

  // Appends a copy.
  void Add(const CSalvoEntry& entry) { m_entries.push_back(std::make_unique<CSalvoEntry>(entry)); }
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // An index outside the list gives the first entry (an empty one when the
  // list is empty).
  const CSalvoEntry& GetAt(int nIndex) const;
  void RemoveAll() { m_entries.clear(); }

 private:
  std::vector<std::unique_ptr<CSalvoEntry>> m_entries;
};
