// What the benchmarks of the device link share: the engine's database for a
// run against the router simulator over loopback TCP.
#pragma once

#include <string>

namespace bench {

// Writes an engine database of one small level whose router is reached over
// TCP at 127.0.0.1 (the simulator's port comes from "Norvex.ini"); the
// panels' names and levels come from the editor's context, not from it.
bool WriteLoopbackDatabase(const std::string& path);

}  // namespace bench
