// CNXPresetManager: the engine host's five preset slots. A window in preset
// mode (4) owns one slot; its takes are collected there (CSalvoService
// stores them for live routing) until it takes the whole preset through the
// router or releases it. Each slot also keeps the mode its window had
// before, to go back to afterwards.
#pragma once

#include "engine/server/Salvo.h"
#include "platform/core/WinTypes.h"

namespace engine {

class CNXPresetManager {
 public:
  static constexpr int kSlots = 5;

  // The window's slot; -1 when it has none.
  int SlotOf(HWND hwnd) const;
  // The window's slot, or a free slot given to it (with the mode to return
  // to); -1 when every slot is taken.
  int Acquire(HWND hwnd, int returnMode);
  // Frees the slot and empties it.
  void Release(int slot);

  // 0-4 in use; false for any other number.
  bool IsActive(int slot) const;
  HWND OwnerOf(int slot) const;
  int ReturnModeOf(int slot) const;

  // The slot's crosspoints; null for a slot not in use.
  CSalvo* Preset(int slot);
  const CSalvo* Preset(int slot) const;

  // A take of the slot's window; false when the slot is not in use or a
  // value is out of range.
  bool StoreTake(int slot, int level, int destination, int source);

 private:
  struct Slot {
    HWND owner = 0;
    int returnMode = kModeLiveStatus;
    CSalvo preset;
  };
  static bool ValidSlot(int slot) { return slot >= 0 && slot < kSlots; }

  Slot m_slots[kSlots];
};

}  // namespace engine
