// A device query through the editor's device command channel beside the
// raw engine call it rests on, against the router simulator over loopback
// TCP with one panel in its device table:
//   - BM_RawSendRouterCommand: SendRouterCommand of "M?5,?," waiting (in the
//     engine) for the line beginning "MI5" - the yardstick of the device
//     queries;
//   - BM_QueryPanel: CNX_DownloadableDeviceInterface::QueryPanel of the same
//     panel: the send, the forwarded reply, the queue and the wait loop.
// The run uses a private namespace and a folder under TMPDIR, and ends its
// host and the simulator.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/DeviceLink.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/tests/RelayWindow.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/SharedSection.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Messages.h"

namespace {

CNX_DownloadableDeviceInterface* g_channel = nullptr;

void BM_RawSendRouterCommand(benchmark::State& state) {
  for (auto _ : state) {
    if (SendRouterCommand("M?5,?,", "MI5", 6) != 1) {
      state.SkipWithError("no answer");
      break;
    }
  }
}
BENCHMARK(BM_RawSendRouterCommand)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_QueryPanel(benchmark::State& state) {
  int firmware = 0;
  for (auto _ : state) {
    if (!g_channel->QueryPanel(5, firmware)) {
      state.SkipWithError("no answer");
      break;
    }
  }
}
BENCHMARK(BM_QueryPanel)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  signal(SIGPIPE, SIG_IGN);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  bench::PrivateRun run;
  if (!bench::StartPrivateRun("devbench", "vt-devbench-", run)) return 1;
  const std::string& dir = run.dir;
  EnsureUiApp();

  const int rc = bench::RunOnSimulator(dir, "device 5 panel=0902,0,7,1,1,9,0\n", nullptr, [&](CRelayWindow& relay) {
    auto channel = std::make_unique<CNX_DownloadableDeviceInterface>(&relay);
    channel->SetDeviceAddress(0);
    if (channel->Connect(nullptr) != 0) {
      std::fprintf(stderr, "the channel did not attach\n");
      return 1;
    }
    g_channel = channel.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    channel->DetachFromEngine();
    return 0;
  });
  bench::EndPrivateRun(run);
  return rc;
}
