// The texts and buttons of the lock error dialog for each case the soft
// panel meets: a take stopped by a lock or by another owner's protect, and
// a lock or protect asked for on a destination held by another panel. Kept
// apart from the dialog so that every case can be checked without windows.
#pragma once

#include "platform/core/String.h"

// What the lock error dialog is given before it is shown.
struct LockErrorPrompt {
  CString text;
  // 152 for locks, 36 for protects.
  unsigned icon = 152;
  int overrideEnabled = 0;
  int unlockEnabled = 0;
};

constexpr unsigned kLockIcon = 152;
constexpr unsigned kProtectIcon = 36;

// A take met a lock. ownLock: the panel holds the lock itself.
LockErrorPrompt TakeLockedPrompt(bool ownLock, const char* ownerName, bool allowOverride);
// A take met another owner's protect.
LockErrorPrompt TakeProtectedPrompt(const char* ownerName, bool allowOverride);
// Locking a destination that another owner locked or protected; ownerName
// null when the engine did not know the owner's name.
LockErrorPrompt LockHeldPrompt(const char* destinationName, const char* ownerName, bool allowOverride);
// Protecting a destination that is locked (locked 1) or protected by
// another owner (locked 0).
LockErrorPrompt ProtectHeldPrompt(bool locked, const char* destinationName, const char* ownerName,
                                  bool allowOverride);
