/*
 * Converts the flag word to and from 16 integers and an archive word.
 */
#include "common/NXBitFlag.h"

#include <bit>

#include "platform/core/Archive.h"

void CNXBitFlag::SetFromArray(const int values[16]) {
  DWORD v = 0;
  if (values != nullptr) {
    // Each non-zero entry gives one bit whatever its value: 5 at index 0 and -1 at index 3 give 1
    // | 8 = 9.
    for (int i = 0; i < 16; ++i) v |= static_cast<DWORD>(values[i] != 0) << i;
  }
  m_value = v;
}

void CNXBitFlag::ToArray(int values[16]) const {
  if (values == nullptr) return;
  for (int i = 0; i < 16; ++i) values[i] = static_cast<int>((m_value >> i) & 1U);
}

int CNXBitFlag::CountBits() const { return std::popcount(m_value); }

void CNXBitFlag::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<WORD>(m_value & 0xFFFF);
  } else {
    WORD w = 0;
    ar >> w;
    m_value = w;
  }
}
