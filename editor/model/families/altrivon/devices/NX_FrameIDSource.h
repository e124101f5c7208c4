// CNX_FrameIDSource: where a combiner system's builders take the frame IDs
// of the member frames they build: the first free frame ID at or above a
// number (-1 when none is free), and reserving one. The device list gives
// its own; tests give a set.
#pragma once

class CNX_FrameIDSource {
 public:
  virtual ~CNX_FrameIDSource() = default;
  virtual int FirstFreeFrameID(int nFrom) const = 0;
  virtual void ReserveFrameID(int nFrameID) = 0;
};
