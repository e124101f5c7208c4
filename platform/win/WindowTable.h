// This process's windows: the handle of each message-layer window, its
// object, and whether it is top-level. Handles are unique across the suite's
// processes: the process slot + 1 in bits 31-22, a serial in bits 21-0 that
// starts at a random point for each process.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"

class CWindowBase;

// Registry of the process's windows (thread-safe).
class CWindowTable {
 public:
  static constexpr int kSerialBits = 22;
  static constexpr HWND kSerialMask = (1u << kSerialBits) - 1;

  // Gives the window a new handle; 0 when the process has no slot.
  static HWND Add(CWindowBase* wnd, bool topLevel, HWND parent);
  static void Remove(HWND hWnd);

  // The object behind a handle of this process, or null.
  static CWindowBase* Find(HWND hWnd);
  static bool Exists(HWND hWnd) { return Find(hWnd) != nullptr; }
  // How many windows went away so far: while it stays the same, an object
  // found before is still the one behind its handle.
  static unsigned long long Removals();

  // Handles of this process's top-level windows, oldest first.
  static std::vector<HWND> TopLevelWindows();

  // The process slot a handle belongs to, -1 for 0 or HWND_BROADCAST.
  static int SlotOf(HWND hWnd);
  // True when the handle belongs to this process.
  static bool IsLocal(HWND hWnd);
};
