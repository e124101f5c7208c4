/*
 * Walks up from the asked number, at least 0, to the first ID not taken.
 */
#include "editor/model/families/altrivon/devices/NX_FrameIDSet.h"

int CNX_FrameIDSet::FirstFreeFrameID(int nFrom) const {
  for (int id = nFrom < 0 ? 0 : nFrom; id < kLimit; ++id)
    if (!m_taken.count(id)) return id;
  // From 512 on, or with nothing free above the start, the answer is -1.
  return -1;
}
