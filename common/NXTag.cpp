/*
 * Keeps a bit set in 64-bit words, with bit i in word i / 64 at position i % 64. A bit count of -1
 * means no storage, while 0 is a created set without bits. Bits past the size in the last word
 * must stay zero, because CountSet and IsEqual work on whole words; SetAll, CopyBits and Serialize
 * mask them off.
 */
#include "common/NXTag.h"

#include <bit>

#include "common/RouterDbSchema.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

constexpr WORD kTagSchema = 1;

// Rounds up: 64 bits take one word, 65 take two, 0 take none.
int WordCount(int bits) { return (bits + 63) / 64; }

}  // namespace

int CNXTag::Create(int count) {
  if (HasStorage() || count < 0 || count > kMaxBits) return 0;
  m_words.assign(static_cast<std::size_t>(WordCount(count)), 0);
  m_bitCount = count;
  return 1;
}

void CNXTag::Free() {
  m_words.clear();
  m_words.shrink_to_fit();
  m_bitCount = -1;
}

int CNXTag::TestBit(int index) const {
  if (!InRange(index)) return 0;
  return static_cast<int>((m_words[static_cast<std::size_t>(index) / 64] >> (index % 64)) & 1U);
}

int CNXTag::SetBit(int index) {
  if (!InRange(index)) return 0;
  m_words[static_cast<std::size_t>(index) / 64] |= std::uint64_t{1} << (index % 64);
  return 1;
}

int CNXTag::ClearBit(int index) {
  if (!InRange(index)) return 0;
  m_words[static_cast<std::size_t>(index) / 64] &= ~(std::uint64_t{1} << (index % 64));
  return 1;
}

int CNXTag::ClearAll() {
  if (!HasStorage()) return 0;
  for (auto& w : m_words) w = 0;
  return 1;
}

int CNXTag::SetAll() {
  if (!HasStorage()) return 0;
  for (auto& w : m_words) w = ~std::uint64_t{0};
  // Bits beyond the size stay clear so that counts and comparisons hold.
  if (m_bitCount % 64 != 0) m_words.back() &= (std::uint64_t{1} << (m_bitCount % 64)) - 1;
  return 1;
}

int CNXTag::CountSet() const {
  if (!HasStorage()) return -1;
  int n = 0;
  for (auto w : m_words) n += std::popcount(w);
  return n;
}

// The shift drops the bits below i, so the count of trailing zeros is the distance to the next set
// bit. With bits 3 and 70 set and index 3, word 0 shifted by 4 is zero, i jumps to 64, and word 1
// gives 64 + 6 = 70. Bit 0 can never be the result, so a full walk tests it separately.
int CNXTag::FindNextSet(int index) const {
  if (!InRange(index)) return -1;
  int i = index + 1;
  while (i < m_bitCount) {
    std::uint64_t w = m_words[static_cast<std::size_t>(i) / 64] >> (i % 64);
    if (w != 0) {
      const int found = i + std::countr_zero(w);
      return found < m_bitCount ? found : -1;
    }
    i = (i / 64 + 1) * 64;
  }
  return -1;
}

int CNXTag::FindNextClear(int index) const {
  if (!InRange(index)) return -1;
  int i = index + 1;
  while (i < m_bitCount) {
    // Inverting turns the zero bits past the size into ones, so the check against m_bitCount is
    // essential here. In a full set of 70 bits the first hit is 70, which is outside, and the
    // answer is -1.
    std::uint64_t w = ~m_words[static_cast<std::size_t>(i) / 64] >> (i % 64);
    if (w != 0) {
      const int found = i + std::countr_zero(w);
      return found < m_bitCount ? found : -1;
    }
    i = (i / 64 + 1) * 64;
  }
  return -1;
}

int CNXTag::CopyBits(const CNXTag& other) {
  if (!HasStorage() || !other.HasStorage()) return 0;
  // A self-copy must return before the loop below, which would wipe the source.
  if (this == &other) return 1;
  const int bits = m_bitCount < other.m_bitCount ? m_bitCount : other.m_bitCount;
  for (auto& w : m_words) w = 0;
  const int full = bits / 64;
  for (int i = 0; i < full; ++i) m_words[static_cast<std::size_t>(i)] = other.m_words[static_cast<std::size_t>(i)];
  if (bits % 64 != 0) {
    // For 70 common bits, full is 1 and the mask 0x3F keeps bits 64-69; higher bits of a larger
    // source would otherwise land past this set's size.
    const std::uint64_t mask = (std::uint64_t{1} << (bits % 64)) - 1;
    m_words[static_cast<std::size_t>(full)] = other.m_words[static_cast<std::size_t>(full)] & mask;
  }
  return 1;
}

bool CNXTag::IsEqual(const CNXTag& other) const {
  return m_bitCount == other.m_bitCount && m_words == other.m_words;
}

void CNXTag::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kTagSchema;
    ar << static_cast<LONG>(m_bitCount);
    // Sets of size 0 and sets without storage write no bytes. A set of 70 bits writes 9, the last
    // being bits 0-7 of word 1.
    const int bytes = m_bitCount > 0 ? (m_bitCount + 7) / 8 : 0;
    for (int b = 0; b < bytes; ++b) {
      ar << static_cast<BYTE>(m_words[static_cast<std::size_t>(b) / 8] >> ((b % 8) * 8));
    }
    return;
  }
  WORD schema = 0;
  ar >> schema;
  routerdb::CheckSchema(schema, kTagSchema);
  LONG count = 0;
  ar >> count;
  // The count is checked before Create allocates anything; -1 is allowed and gives a set without
  // storage.
  if (count < -1 || count > kMaxBits) AfxThrowArchiveException(CArchiveException::badIndex);
  // Reading into a separate set leaves this one unchanged if the archive throws midway.
  CNXTag loaded;
  if (count >= 0) {
    loaded.Create(count);
    const int bytes = (count + 7) / 8;
    for (int b = 0; b < bytes; ++b) {
      BYTE v = 0;
      ar >> v;
      loaded.m_words[static_cast<std::size_t>(b) / 8] |= static_cast<std::uint64_t>(v) << ((b % 8) * 8);
    }
    // Stray bits beyond the size in the last byte are dropped.
    if (count % 64 != 0) loaded.m_words.back() &= (std::uint64_t{1} << (count % 64)) - 1;
  }
  *this = std::move(loaded);
}
