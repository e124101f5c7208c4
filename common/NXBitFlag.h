// CNXBitFlag: a 32-bit flag word in which bit n stands for level n. Level
// enables, valid levels and status levels of the router database use it.
#pragma once

#include "platform/core/WinTypes.h"

class CArchive;

class CNXBitFlag {
 public:
  CNXBitFlag() = default;
  explicit CNXBitFlag(DWORD value) : m_value(value) {}

  void SetValue(DWORD value) { m_value = value; }
  DWORD Value() const { return m_value; }

  // Bit i becomes set when element i of the 16 integers is non-zero; bits
  // 16-31 are cleared.
  void SetFromArray(const int values[16]);
  // The low 16 bits as 0 or 1.
  void ToArray(int values[16]) const;

  // Bits outside 0-31 are ignored.
  void SetBit(int bit, int on = 1) {
    if (bit < 0 || bit > 31) return;
    const DWORD mask = DWORD{1} << bit;
    m_value = on ? (m_value | mask) : (m_value & ~mask);
  }
  // 0 or 1; 0 for a bit outside 0-31.
  int TestBit(int bit) const { return bit < 0 || bit > 31 ? 0 : static_cast<int>((m_value >> bit) & 1U); }

  void Clear() { m_value = 0; }
  void CopyFrom(const CNXBitFlag& other) { m_value = other.m_value; }
  // Set bits among 0-31.
  int CountBits() const;

  // The AND of both words, as a value or into result (both forms are used).
  CNXBitFlag operator&(const CNXBitFlag& other) const { return CNXBitFlag(m_value & other.m_value); }
  void And(const CNXBitFlag& other, CNXBitFlag& result) const { result.m_value = m_value & other.m_value; }

  bool operator==(const CNXBitFlag& other) const { return m_value == other.m_value; }
  bool operator!=(const CNXBitFlag& other) const { return m_value != other.m_value; }

  // Stores the word as one 16-bit value: bits 16-31 are not kept, and a
  // loaded word never has them set.
  void Serialize(CArchive& ar);

 private:
  DWORD m_value = 0;
};
