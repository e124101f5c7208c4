// CTakeUndoHistory: the soft panel's memory of its last takes, so that
// "Undo Last Take" can put back the sources a destination had before. It
// keeps the eight newest takes; an older one falls off the bottom.
#pragma once

#include "common/NXBitFlag.h"

class CTakeUndoHistory {
 public:
  static constexpr int kDepth = 8;
  static constexpr int kLevels = 8;

  struct Entry {
    int destination = -1;
    CNXBitFlag levels;
    int sources[kLevels] = {-1, -1, -1, -1, -1, -1, -1, -1};
  };

  // Remembers a take to the destination on the levels, with the sources the
  // destination showed before it (levels 0-7). A level with no source is
  // dropped from the entry, since there is nothing to put back on it. A
  // negative destination is ignored.
  void Remember(const CNXBitFlag& levels, int destination, const int sourcesBefore[kLevels]);

  bool HasEntries() const { return m_top >= 0; }
  int GetCount() const { return m_top + 1; }
  // The newest entry (only while HasEntries).
  const Entry& Top() const { return m_entries[m_top]; }
  void DropTop();
  void Clear() { m_top = -1; }

  bool IsEnabled() const { return m_enabled; }
  void Enable(bool on) { m_enabled = on; }

 private:
  Entry m_entries[kDepth];
  int m_top = -1;
  bool m_enabled = true;
};
