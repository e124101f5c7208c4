// IModeTakeSink: where the takes and views of windows in salvo-edit (2) and
// preset (4) mode go. The live side never sends such a take to the router;
// it hands it to the salvo and preset managers through this interface
// (CEngineServer::SetModeTakeSink wires them in).
#pragma once

#include "platform/core/WinTypes.h"

namespace engine {

struct WindowEntry;

class IModeTakeSink {
 public:
  virtual ~IModeTakeSink() = default;

  // Stores a take of a window in mode 2 or 4: the source (-1 disconnects)
  // on the destination for every level whose entry of levels is non-zero
  // (the caller has already dropped disabled levels and checked the
  // destination 0-16382 and the source -1-16382). The manager echoes the
  // crosspoints to the window as status flag 2 (salvo) or 8 (preset).
  // 0 when stored, -73 when the window's salvo or preset is missing.
  virtual int StoreModeTake(WindowEntry& window, const int levels[16], int destination, int source) = 0;

  // The source a window in mode 2 sees on the destination (its salvo's
  // crosspoint); -1 when none or when the window has no such view.
  virtual int QueryModeDestination(const WindowEntry& window, int level, int destination) = 0;
};

}  // namespace engine
