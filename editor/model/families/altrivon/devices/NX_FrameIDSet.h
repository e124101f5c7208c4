// CNX_FrameIDSet: frame IDs 0-511 handed out from a set of taken ones,
// for builds outside the device list (the poll's rebuilds, which number
// the frames afterwards, and tests).
#pragma once

#include <set>

#include "editor/model/families/altrivon/devices/NX_FrameIDSource.h"

class CNX_FrameIDSet : public CNX_FrameIDSource {
 public:
  static constexpr int kLimit = 512;
  int FirstFreeFrameID(int nFrom) const override;
  void ReserveFrameID(int nFrameID) override { m_taken.insert(nFrameID); }
  const std::set<int>& GetTaken() const { return m_taken; }

 private:
  std::set<int> m_taken;
};
