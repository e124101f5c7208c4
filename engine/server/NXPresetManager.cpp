/*
 * Lends a fixed set of slots to windows, where an owner of 0 marks a slot as free. Acquire ties a
 * slot to a window, Preset and StoreTake reach its crosspoints only while it is owned, and Release
 * resets it.
 */
#include "engine/server/NXPresetManager.h"

namespace engine {

int CNXPresetManager::SlotOf(HWND hwnd) const {
  // Free slots have owner 0, so without this test a null window would match one.
  if (hwnd == 0) return -1;
  for (int i = 0; i < kSlots; ++i)
    if (m_slots[i].owner == hwnd) return i;
  return -1;
}

int CNXPresetManager::Acquire(HWND hwnd, int returnMode) {
  if (hwnd == 0) return -1;
  const int own = SlotOf(hwnd);
  // A repeated call keeps the collected crosspoints and the first return mode; the new returnMode
  // is ignored.
  if (own >= 0) return own;
  for (int i = 0; i < kSlots; ++i) {
    if (m_slots[i].owner != 0) continue;
    m_slots[i].owner = hwnd;
    m_slots[i].returnMode = returnMode;
    m_slots[i].preset = CSalvo(i);
    return i;
  }
  return -1;
}

void CNXPresetManager::Release(int slot) {
  if (!ValidSlot(slot)) return;
  m_slots[slot] = Slot{};
}

bool CNXPresetManager::IsActive(int slot) const { return ValidSlot(slot) && m_slots[slot].owner != 0; }

HWND CNXPresetManager::OwnerOf(int slot) const { return ValidSlot(slot) ? m_slots[slot].owner : 0; }

int CNXPresetManager::ReturnModeOf(int slot) const {
  return IsActive(slot) ? m_slots[slot].returnMode : kModeLiveStatus;
}

CSalvo* CNXPresetManager::Preset(int slot) { return IsActive(slot) ? &m_slots[slot].preset : nullptr; }

const CSalvo* CNXPresetManager::Preset(int slot) const {
  return IsActive(slot) ? &m_slots[slot].preset : nullptr;
}

bool CNXPresetManager::StoreTake(int slot, int level, int destination, int source) {
  CSalvo* p = Preset(slot);
  return p && p->SetCrosspoint(level, destination, source);
}

}  // namespace engine
