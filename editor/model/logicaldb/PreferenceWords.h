// The 16-bit words that the grid preferences records are written in.
#pragma once

#include "platform/core/Archive.h"
#include "platform/core/WinTypes.h"

namespace preference_words {

inline WORD Word(int n) { return static_cast<WORD>(n); }

inline int ReadWord(CArchive& ar) {
  WORD w = 0;
  ar >> w;
  return w;
}

}  // namespace preference_words
