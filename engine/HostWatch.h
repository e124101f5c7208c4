// CHostWatch: the client side's eye on the engine host. Every window this
// process attached is remembered with its database and the host it reached.
// When that host dies under it (killed, crashed) each such window is posted
// "RTTE_ConnectionChanged" 0 with lParam kConnectionEngineLost within a
// tick, and the next EnableStatusNotify of the window attaches it again
// first, which starts a new host that loads the same database.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

namespace engine {

class CHostWatch {
 public:
  // How often the host is looked at (program time).
  static constexpr UINT kTickMs = 200;

  // A window attached to the host that runs now, with its database.
  static void Attached(HWND hwnd, const std::string& databasePath);
  // The window detached: forgotten.
  static void Detached(HWND hwnd);
  // True when the window's host died since it attached; its database path
  // then goes to *path.
  static bool IsLost(HWND hwnd, std::string* path);
  // One look at the host (the timer's work).
  static void Check();
};

}  // namespace engine
