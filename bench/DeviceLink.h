// What the benchmarks of the device link share: the engine's database and
// the session against the router simulator over loopback TCP.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"

class CNX_DownloadableDeviceInterface;
class CRelayWindow;

namespace bench {

// Writes an engine database of one small level whose router is reached over
// TCP at 127.0.0.1 (the simulator's port comes from "Norvex.ini"); the
// panels' names and levels come from the editor's context, not from it.
bool WriteLoopbackDatabase(const std::string& path);

// Starts the simulator in dir with `devices` as its device table, opens an
// engine session on the loopback database through a relay window with the
// watchdog off, and runs `body`, whose result is the program's exit code;
// then closes everything and waits for the engine host to end. What does not
// come up is said on stderr (exit code 1). `beforeEngine`, if given, runs
// once the simulator is up and before the engine host starts (it inherits
// the environment then).
// `simulatorArgs` go to the simulator after its own ("--files" and a folder:
// the devices' file store).
int RunOnSimulator(const std::string& dir, const std::string& devices, const std::function<void()>& beforeEngine,
                   const std::function<int(CRelayWindow& relay)>& body,
                   const std::vector<std::string>& simulatorArgs = {});

// RunOnSimulator with the engine host and, once attached, this program on
// the time scale, and the device command channel (editor address 0)
// connected through the relay window; `body` runs once the router answers.
int RunChannelOnSimulator(
    const std::string& dir, const std::string& devices, double timeScale,
    const std::function<int(CRelayWindow& relay, CNX_DownloadableDeviceInterface& channel)>& body,
    const std::vector<std::string>& simulatorArgs = {});

// The start of a program that runs the engine host and the simulator: no
// SIGPIPE, the offscreen platform unless another is set, the plain clock
// until the host is attached (it starts slowly on a loaded machine; the body
// scales the clock then) and a private run (StartPrivateRun). False when
// the run's folder cannot be made.
bool StartSimulatorRun(const char* nsPrefix, const char* dirPrefix, PrivateRun& run);

// Sends a line to the control connection of the simulator RunOnSimulator
// runs (from its body); false when none runs or the line was refused.
bool SimulatorControl(const std::string& line);

}  // namespace bench
