// CNXTag: a bit set of a fixed size chosen once by Create, indexed from 0.
// Sets are passed by value, so copies are deep. Every operation on an index
// outside the set does nothing and reports 0 (or -1 for searches).
#pragma once

#include <cstdint>
#include <vector>

class CArchive;

class CNXTag {
 public:
  // The largest set Create accepts, so that a size read from a file or
  // passed by mistake cannot allocate without bound (8 MB of bits).
  static constexpr int kMaxBits = 1 << 26;

  CNXTag() = default;
  CNXTag(const CNXTag&) = default;
  CNXTag(CNXTag&&) noexcept = default;
  CNXTag& operator=(const CNXTag&) = default;
  CNXTag& operator=(CNXTag&&) noexcept = default;
  ~CNXTag() = default;

  // 1 and a zeroed set of count bits; 0 and no change when the set already
  // has storage, count is negative or count exceeds kMaxBits.
  int Create(int count);
  // Releases the storage; the set can then be created again.
  void Free();
  bool HasStorage() const { return m_bitCount >= 0; }

  // 1 when set; 0 when clear, outside the set or without storage.
  int TestBit(int index) const;
  // 1 in range, else 0 and nothing changes.
  int SetBit(int index);
  int ClearBit(int index);
  // 0 when there is no storage.
  int ClearAll();
  int SetAll();

  // -1 without storage.
  int GetBitCount() const { return m_bitCount; }
  int CountSet() const;

  // The first matching bit after index; -1 when none or index lies outside.
  int FindNextSet(int index) const;
  int FindNextClear(int index) const;

  // Clears this set, then sets every bit set in other, up to the smaller of
  // the two sizes; this set keeps its size. 0 when either has no storage.
  int CopyBits(const CNXTag& other);

  // Same bit count and same bits.
  bool IsEqual(const CNXTag& other) const;
  bool operator==(const CNXTag& other) const { return IsEqual(other); }
  bool operator!=(const CNXTag& other) const { return !IsEqual(other); }

  // Schema 1: i32 bit count (-1 without storage), then the bits packed
  // eight to a byte, low bit first. Throws CArchiveException on a bad schema
  // or a count above kMaxBits.
  void Serialize(CArchive& ar);

 protected:
  bool InRange(int index) const { return index >= 0 && index < m_bitCount; }

  std::vector<std::uint64_t> m_words;
  int m_bitCount = -1;
};
