/*
 * Holds one entry per level and destination in a flat table, one level after another. The setters
 * write a destination's entries alike on all levels, and the queries stop at the first level with
 * a set bit. A destination outside 0 to 16382 is ignored by the setters and reads as unlocked,
 * unprotected and without owner.
 */
#include "control/NXDestAttributes.h"

#include <cstddef>

// At() indexes this table unchecked: level 2, destination 5 is entry 2 * 16383 + 5 = 32771.
CNXDestAttributes::CNXDestAttributes() : m_entries(static_cast<std::size_t>(kLevels) * kDestinations) {}

void CNXDestAttributes::ClearAll() {
  for (Entry& e : m_entries) e = Entry();
}

void CNXDestAttributes::SetLock(int destination, int on, int owner) {
  if (!InRange(destination)) return;
  for (int l = 0; l < kLevels; ++l) {
    Entry& e = At(l, destination);
    if (on) {
      e.lock = 1;
      // A new lock replaces a protect, so no entry has both bits set.
      e.protect = 0;
      e.owner = static_cast<std::int16_t>(owner);
    } else {
      e.lock = 0;
      e.owner = kNoOwner;
    }
  }
}

void CNXDestAttributes::SetProtect(int destination, int on, int owner) {
  if (!InRange(destination)) return;
  for (int l = 0; l < kLevels; ++l) {
    Entry& e = At(l, destination);
    if (on) {
      e.protect = 1;
      e.lock = 0;
      e.owner = static_cast<std::int16_t>(owner);
    } else {
      e.protect = 0;
      e.owner = kNoOwner;
    }
  }
}

int CNXDestAttributes::IsLocked(int destination) const {
  if (!InRange(destination)) return 0;
  for (int l = 0; l < kLevels; ++l)
    if (At(l, destination).lock) return 1;
  return 0;
}

int CNXDestAttributes::IsProtected(int destination) const {
  if (!InRange(destination)) return 0;
  for (int l = 0; l < kLevels; ++l)
    if (At(l, destination).protect) return 1;
  return 0;
}

int CNXDestAttributes::GetOwner(int destination) const {
  if (!InRange(destination)) return kNoOwner;
  for (int l = 0; l < kLevels; ++l) {
    const Entry& e = At(l, destination);
    if (e.lock || e.protect) return e.owner;
  }
  return kNoOwner;
}
