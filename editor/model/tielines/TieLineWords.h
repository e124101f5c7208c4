// The 16-bit words of the tie-line records and of the frames that carry
// them. Every such value is stored as the low half of its int field; read
// back it is zero-extended, and only the fields a record names turn 0xFFFF
// back into -1.
#pragma once

#include "platform/core/Archive.h"

namespace tieline {

inline void StoreWord(CArchive& ar, int nValue) { ar << static_cast<WORD>(nValue & 0xFFFF); }

inline int LoadWord(CArchive& ar) {
  WORD w = 0;
  ar >> w;
  return static_cast<int>(w);
}

// 0xFFFF reads back as -1.
inline int LoadWordOrNone(CArchive& ar) {
  const int n = LoadWord(ar);
  return n == 0xFFFF ? -1 : n;
}

}  // namespace tieline
