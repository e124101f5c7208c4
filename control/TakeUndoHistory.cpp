/*
 * Keeps past takes in a fixed array with the newest at m_top.
 */
#include "control/TakeUndoHistory.h"

void CTakeUndoHistory::Remember(const CNXBitFlag& levels, int destination, const int sourcesBefore[kLevels]) {
  if (destination < 0) return;
  if (m_top == kDepth - 1) {
    // A full array moves down by one, so m_top stays 7 and slot 7 is refilled.
    for (int i = 1; i < kDepth; ++i) m_entries[i - 1] = m_entries[i];
  } else {
    ++m_top;
  }
  Entry& e = m_entries[m_top];
  e = Entry();
  e.destination = destination;
  e.levels = levels;
  for (int k = 0; k < kLevels; ++k) {
    e.sources[k] = sourcesBefore[k];
    if (sourcesBefore[k] < 0) e.levels.SetBit(k, 0);
  }
}

void CTakeUndoHistory::DropTop() {
  if (m_top >= 0) --m_top;
}
