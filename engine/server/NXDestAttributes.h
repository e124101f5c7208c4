// CNXDestAttributes: the engine's record of the locks and protects the
// router reported, per level and logical destination (16 x 16383): a lock
// bit, a protect bit and the owner that holds them (-2 none). A lock and a
// protect exclude each other: setting one clears the other.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class CNXDestAttributes {
 public:
  static constexpr int kNoOwner = -2;
  // The requester of a take that overrides locks and protects.
  static constexpr int kOverride = 0xFFFF;

  CNXDestAttributes();

  // The router's report of a lock (or protect) change. On: the bit is set,
  // the other bit cleared and the owner stored. Off: the bit is cleared,
  // and the owner goes when no bit is left. False when nothing changed or
  // the level or destination is out of range.
  bool SetLock(int level, int destination, int owner, bool on);
  bool SetProtect(int level, int destination, int owner, bool on);

  bool IsLocked(int level, int destination) const;
  bool IsProtected(int level, int destination) const;
  // -2 when the crosspoint has neither (or is out of range).
  int GetOwner(int level, int destination) const;

  // Over the 16 levels of a destination.
  bool IsLockedOnAnyLevel(int destination) const;
  bool IsProtectedOnAnyLevel(int destination) const;
  // The first destination from `from` up to `to` (excluded) with a lock or
  // protect on any level; `to` when none has (or the range is outside).
  int NextHeldDestination(int from, int to) const;
  // The owner of the first level with a lock or protect; -2 when none.
  int GetLockProtOwner(int destination) const;

  // Whether a take by requester is stopped: a lock stops everyone, its
  // owner included; a protect everyone but its owner; the override passes
  // both.
  bool BlocksTake(int level, int destination, int requester) const;

  // Forgets every lock and protect.
  void Clear();

 private:
  enum : std::uint8_t { kLockBit = 1, kProtectBit = 2 };
  static bool InRange(int level, int destination);
  static std::size_t Index(int level, int destination);
  bool Set(int level, int destination, int owner, bool on, std::uint8_t bit);

  // Destination-major, so that the any-level queries read one short run.
  std::vector<std::uint8_t> m_bits;
  std::vector<std::int32_t> m_owner;
};

}  // namespace engine
