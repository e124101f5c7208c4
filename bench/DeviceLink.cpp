/*
 * Runs a benchmark body against a router simulator and an engine session, both reached over
 * loopback. RunOnSimulator nests the lifetimes: the simulator outlasts the relay window, which
 * outlasts the session, and teardown runs in reverse. RunChannelOnSimulator wraps its own body in
 * that call, adding the time scale and an attached channel. The running simulator is shared
 * through one file-level pointer, so runs cannot overlap in a process.
 */
#include "bench/DeviceLink.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "bench/BenchEngine.h"
#include "common/EngineSettingsRecord.h"
#include "common/NX_DatabaseFile.h"
#include "common/RouterImage.h"
#include "comms/tests/SimProcess.h"
#include "editor/base/utilities/CopyDataRelay.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/tests/RelayWindow.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"

namespace bench {

namespace {

// Not owned: points at the simulator on RunOnSimulator's stack, and is null outside that call.
norvex::test::CSimProcess* g_sim = nullptr;

}  // namespace

bool WriteLoopbackDatabase(const std::string& path) {
  CRouterImage image;
  image.SetPhysicalSourceCount(0, 16);
  image.SetPhysicalDestinationCount(0, 16);
  image.SetLevelEnableMask(CNXBitFlag(0x1));
  CEngineSettingsRecord settings;
  settings.levelEnables[0] = 1;
  settings.connectionType = CEngineSettingsRecord::kIp;
  settings.ipCount = 1;
  std::snprintf(settings.ipAddresses[0], sizeof settings.ipAddresses[0], "127.0.0.1");
  return CNX_DatabaseFile::Write(path.c_str(), image, settings) == 0;
}

int RunOnSimulator(const std::string& dir, const std::string& devices, const std::function<void()>& beforeEngine,
                   const std::function<int(CRelayWindow& relay)>& body,
                   const std::vector<std::string>& simulatorArgs) {
  std::ofstream(dir + "/devices.txt") << devices;
  norvex::test::CSimProcess sim;
  std::string error;
  std::vector<std::string> args = {"--tcp", "0", "--devices", dir + "/devices.txt"};
  args.insert(args.end(), simulatorArgs.begin(), simulatorArgs.end());
  if (!sim.Start(args, dir, error)) {
    std::fprintf(stderr, "the simulator did not start: %s\n", error.c_str());
    return 1;
  }
  // The port can be written only after Start, and must be in place before the session opens below.
  std::ofstream(dir + "/Norvex.ini") << "[Gateway]\nPort=" << sim.Port() << "\n";
  g_sim = &sim;
  // Stays 1 unless the session opens and the body supplies its own result.
  int rc = 1;
  {
    CRelayWindow relay;
    SetCopyDataRelay(&relay);
    if (beforeEngine) beforeEngine();
    const std::string db = dir + "/bench.da4";
    // The && keeps a failed database write from opening a session, so the close below always pairs
    // with a successful open.
    if (WriteLoopbackDatabase(db) && OpenEngineSession(db.c_str(), relay.GetSafeHwnd())) {
      SetWatchdogEnabled(0);
      rc = body(relay);
      SetWatchdogEnabled(1);
      CloseEngineSession(relay.GetSafeHwnd());
    } else {
      std::fprintf(stderr, "the engine did not start\n");
    }
    // The relay is a local of this block, so its registration is withdrawn before it is destroyed.
    SetCopyDataRelay(nullptr);
    WaitForEngineHostToEnd();
  }
  g_sim = nullptr;
  sim.Stop();
  return rc;
}

int RunChannelOnSimulator(
    const std::string& dir, const std::string& devices, double timeScale,
    const std::function<int(CRelayWindow& relay, CNX_DownloadableDeviceInterface& channel)>& body,
    const std::vector<std::string>& simulatorArgs) {
  // The simulator keeps the plain clock; the engine host gets the scale.
  const std::string scale = std::to_string(timeScale);
  // Capturing by reference is sound because RunOnSimulator calls this before it returns. The text
  // has six decimals: 0.05 becomes "0.050000".
  const auto scaleTheHost = [&scale] { setenv("VT_TIME_SCALE", scale.c_str(), 1); };
  return RunOnSimulator(dir, devices, scaleTheHost, [&](CRelayWindow& relay) {
    SetTimeScale(timeScale);
    auto channel = std::make_unique<CNX_DownloadableDeviceInterface>(&relay);
    channel->SetDeviceAddress(0);
    if (channel->Connect(nullptr) != 0) {
      std::fprintf(stderr, "the channel did not attach\n");
      return 1;
    }
    // The link is open once the simulator answers.
    for (int i = 0; i < 500 && SendRouterCommand("Q?", "Q!", 0) != 1; ++i) usleep(10000);
    const int rc = body(relay, *channel);
    // Detaches while the engine session is still open; RunOnSimulator closes it after this lambda
    // returns.
    channel->DetachFromEngine();
    return rc;
  }, simulatorArgs);
}

bool StartSimulatorRun(const char* nsPrefix, const char* dirPrefix, PrivateRun& run) {
  signal(SIGPIPE, SIG_IGN);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  SetTimeScale(1.0);
  return StartPrivateRun(nsPrefix, dirPrefix, run);
}

bool SimulatorControl(const std::string& line) { return g_sim && g_sim->Control(line); }

}  // namespace bench
