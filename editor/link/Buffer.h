// CBuffer: a string list that can be stored, used by the device command
// channel as its first-in first-out reply queue: new lines at the tail, the
// head read and dropped.
#pragma once

#include "platform/core/Collections.h"

class CBuffer : public CStringList {
  DECLARE_SERIAL(CBuffer)
 public:
  CBuffer() : CStringList(10) {}

  void Clear() { RemoveAll(); }
  // Removes the head (when there is one); the number of lines left.
  int DropFirst();
  // Schema word 1, then the lines.
  void Serialize(CArchive& ar) override;
};
