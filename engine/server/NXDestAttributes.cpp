/*
 * Holds one byte of lock and protect bits and one owner per level and destination, in two parallel
 * arrays that share an index. SetLock and SetProtect both change them through Set, and the queries
 * and BlocksTake read them back. An entry without bits has kNoOwner as its owner, which Set and
 * Clear both preserve. A level or destination out of range is ignored on writing and reads as not
 * held.
 */
#include "engine/server/NXDestAttributes.h"

#include <algorithm>
#include <cstring>

#include "engine/EngineCodes.h"

namespace engine {

CNXDestAttributes::CNXDestAttributes()
    : m_bits(static_cast<std::size_t>(kLevels) * kMaxLogical, 0),
      m_owner(static_cast<std::size_t>(kLevels) * kMaxLogical, kNoOwner) {}

bool CNXDestAttributes::InRange(int level, int destination) {
  return level >= 0 && level < kLevels && destination >= 0 && destination < kMaxLogical;
}

// With 16 levels, destination 2 on level 3 lands at 2 * 16 + 3 = 35. Callers check the range
// first, since nothing is checked here.
std::size_t CNXDestAttributes::Index(int level, int destination) {
  return static_cast<std::size_t>(destination) * kLevels + static_cast<std::size_t>(level);
}

bool CNXDestAttributes::Set(int level, int destination, int owner, bool on, std::uint8_t bit) {
  if (!InRange(level, destination)) return false;
  const std::size_t i = Index(level, destination);
  const std::uint8_t oldBits = m_bits[i];
  const std::int32_t oldOwner = m_owner[i];
  if (on) {
    // Assigned, not ORed in, which is what makes the two holds exclusive: a lock set over a
    // protect turns 2 into 1.
    m_bits[i] = bit;
    m_owner[i] = owner;
  } else {
    // Clearing a hold that is not set leaves the other one and its owner alone: protect off on a
    // locked entry gives 1 & ~2 = 1, and the result is false.
    m_bits[i] = static_cast<std::uint8_t>(m_bits[i] & ~bit);
    if (m_bits[i] == 0) m_owner[i] = kNoOwner;
  }
  // A new owner for the same hold counts as a change too.
  return m_bits[i] != oldBits || m_owner[i] != oldOwner;
}

bool CNXDestAttributes::SetLock(int level, int destination, int owner, bool on) {
  return Set(level, destination, owner, on, kLockBit);
}

bool CNXDestAttributes::SetProtect(int level, int destination, int owner, bool on) {
  return Set(level, destination, owner, on, kProtectBit);
}

bool CNXDestAttributes::IsLocked(int level, int destination) const {
  return InRange(level, destination) && (m_bits[Index(level, destination)] & kLockBit) != 0;
}

bool CNXDestAttributes::IsProtected(int level, int destination) const {
  return InRange(level, destination) && (m_bits[Index(level, destination)] & kProtectBit) != 0;
}

int CNXDestAttributes::GetOwner(int level, int destination) const {
  return InRange(level, destination) ? m_owner[Index(level, destination)] : kNoOwner;
}

bool CNXDestAttributes::IsLockedOnAnyLevel(int destination) const {
  for (int k = 0; k < kLevels; ++k)
    if (IsLocked(k, destination)) return true;
  return false;
}

bool CNXDestAttributes::IsProtectedOnAnyLevel(int destination) const {
  for (int k = 0; k < kLevels; ++k)
    if (IsProtected(k, destination)) return true;
  return false;
}

int CNXDestAttributes::GetLockProtOwner(int destination) const {
  // Level 0 stands in for all levels here, because the loop below indexes without a check.
  if (!InRange(0, destination)) return kNoOwner;
  for (int k = 0; k < kLevels; ++k)
    if (m_bits[Index(k, destination)] != 0) return m_owner[Index(k, destination)];
  return kNoOwner;
}

int CNXDestAttributes::NextHeldDestination(int from, int to) const {
  from = std::max(from, 0);
  const int end = std::min(to, kMaxLogical);
  // A destination's levels are one run of bytes: most are all zero, which
  // reads as a few words.
  static_assert(kLevels % sizeof(std::uint64_t) == 0, "whole words per destination");
  for (int d = from; d < end; ++d) {
    const std::uint8_t* bits = m_bits.data() + Index(0, d);
    std::uint64_t any = 0;
    for (int k = 0; k < kLevels; k += static_cast<int>(sizeof any)) {
      std::uint64_t word;
      std::memcpy(&word, bits + k, sizeof word);
      any |= word;
    }
    if (any != 0) return d;
  }
  // Gives `to` and not the clamped end, so a caller can compare the result with its own limit even
  // when that lies beyond the table.
  return to;
}

bool CNXDestAttributes::BlocksTake(int level, int destination, int requester) const {
  if (!InRange(level, destination) || requester == kOverride) return false;
  const std::size_t i = Index(level, destination);
  if (m_bits[i] & kLockBit) return true;
  // A protect held by owner 7 lets requester 7 pass and stops requester 8.
  return (m_bits[i] & kProtectBit) != 0 && m_owner[i] != requester;
}

void CNXDestAttributes::Clear() {
  std::fill(m_bits.begin(), m_bits.end(), 0);
  std::fill(m_owner.begin(), m_owner.end(), kNoOwner);
}

}  // namespace engine
