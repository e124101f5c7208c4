/*
 * Composes the text, icon and enabled buttons for each lock or protect conflict and returns them
 * by value, keeping no state between calls. The two take prompts switch override and unlock on
 * together, while the two held prompts can enable unlock but leave override at 0. In each prompt
 * about another owner, allowOverride decides both the wording and the buttons, so the text does
 * not mention a button that is disabled.
 */
#include "control/LockErrorPrompt.h"

namespace {

constexpr const char* kIgnoreLockHint =
    "\r\n\nIf you press the Ignore Lock button, the pending operation will be performed and the destination will "
    "remain locked. Press the UnLock button to remove the lock permanently.";
constexpr const char* kOverRideHint =
    "\r\n\nIf you press the OverRide button, the pending operation will be performed and the destination will "
    "remain protected. Press the UnLock button to leave the destination unprotected.";

// The formats must match the arguments: withOwner takes two %s, destination first and then owner,
// and withoutOwner takes one. Only a null ownerName picks the shorter text; an empty name still
// gives "LOCKED by ".
CString Held(const char* withOwner, const char* withoutOwner, const char* destinationName, const char* ownerName) {
  CString s;
  if (ownerName)
    s.Format(withOwner, destinationName ? destinationName : "", ownerName);
  else
    s.Format(withoutOwner, destinationName ? destinationName : "");
  return s;
}

}  // namespace

LockErrorPrompt TakeLockedPrompt(bool ownLock, const char* ownerName, bool allowOverride) {
  LockErrorPrompt p;
  p.icon = kLockIcon;
  // For the panel's own lock neither ownerName nor allowOverride is consulted, so both buttons are
  // enabled even when allowOverride is false.
  if (ownLock) {
    p.text = CString("You have this destination LOCKED. ") + kIgnoreLockHint;
    p.overrideEnabled = p.unlockEnabled = 1;
    return p;
  }
  p.text.Format("This destination has been LOCKED by %s.", ownerName ? ownerName : "");
  if (allowOverride) {
    p.text += kIgnoreLockHint;
    p.overrideEnabled = p.unlockEnabled = 1;
  }
  return p;
}

LockErrorPrompt TakeProtectedPrompt(const char* ownerName, bool allowOverride) {
  LockErrorPrompt p;
  p.icon = kProtectIcon;
  p.text.Format("This destination has been PROTECTED by %s.", ownerName ? ownerName : "");
  if (allowOverride) {
    p.text += kOverRideHint;
    p.overrideEnabled = p.unlockEnabled = 1;
  }
  return p;
}

LockErrorPrompt LockHeldPrompt(const char* destinationName, const char* ownerName, bool allowOverride) {
  LockErrorPrompt p;
  p.icon = kLockIcon;
  p.text = Held("Destination %s has been LOCKED by %s. ", "Destination %s has been LOCKED. ", destinationName,
                ownerName);
  // overrideEnabled keeps its default 0 in both branches, since no take is pending here that could
  // be performed past the lock.
  if (allowOverride) {
    p.text += "\r\n\nIf you press the UnLock button, you will override the other panel and remove the lock.";
    p.unlockEnabled = 1;
  } else {
    p.text += "That panel is the only one that can change this Lock!";
  }
  return p;
}

LockErrorPrompt ProtectHeldPrompt(bool locked, const char* destinationName, const char* ownerName,
                                  bool allowOverride) {
  LockErrorPrompt p;
  // The locked flag changes only the icon and wording; the unlock button below follows
  // allowOverride in both cases.
  if (locked) {
    p.icon = kLockIcon;
    p.text = Held("Destination %s has been LOCKED by %s. ", "Destination %s has been LOCKED. ", destinationName,
                  ownerName);
    p.text += allowOverride ? "\r\n\nPress the UnLock button to remove its lock."
                            : "That panel is the only one that can remove this lock!";
  } else {
    p.icon = kProtectIcon;
    p.text = Held("Destination %s has been PROTECTED by %s. ", "Destination %s has been PROTECTED. ",
                  destinationName, ownerName);
    p.text += allowOverride ? "\r\n\nPress the UnLock button to remove its protect."
                            : "That panel is the only one that can remove this protect!";
  }
  p.unlockEnabled = allowOverride ? 1 : 0;
  return p;
}
