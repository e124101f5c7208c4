// CNXDestAttributes: the control program's copy of the lock and protect
// state of every destination on every level, kept from the engine's lock
// and protect notices so that a panel can show a destination's state
// without asking the engine.
#pragma once

#include <cstdint>
#include <vector>

class CNXDestAttributes {
 public:
  static constexpr int kLevels = 16;
  static constexpr int kDestinations = 16383;
  static constexpr int kNoOwner = -2;

  CNXDestAttributes();

  void ClearAll();
  // Sets (lock bit on, protect bit off, owner stored) or clears (lock bit
  // off, owner none) the lock of the destination on all 16 levels.
  void SetLock(int destination, int on, int owner);
  // The same for the protect, with the bits exchanged.
  void SetProtect(int destination, int on, int owner);

  int IsLocked(int destination) const;
  int IsProtected(int destination) const;
  // The owner of the first level with a lock or protect; -2 when none.
  int GetOwner(int destination) const;

 private:
  struct Entry {
    std::uint8_t lock = 0;
    std::uint8_t protect = 0;
    std::int16_t owner = kNoOwner;
  };
  static bool InRange(int destination) { return destination >= 0 && destination < kDestinations; }
  Entry& At(int level, int destination) { return m_entries[level * kDestinations + destination]; }
  const Entry& At(int level, int destination) const { return m_entries[level * kDestinations + destination]; }

  std::vector<Entry> m_entries;
};
