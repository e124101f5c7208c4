// CNXTag2: the bit set with the extra operations the editors use.
#pragma once

#include "common/NXTag.h"

class CNXTag2 : public CNXTag {
 public:
  using CNXTag::SetBit;
  // Sets (on non-zero) or clears one bit; 1 in range, else 0.
  int SetBit(int index, int on) { return on ? CNXTag::SetBit(index) : CNXTag::ClearBit(index); }
};
