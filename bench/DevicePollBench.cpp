// The editor's full device poll of a router system of 64 Altrivon frames and
// 32 control panels in the router simulator's device table, through the
// engine host and the device command channel over loopback TCP, with
// VT_TIME_SCALE 0.01 so that the reply windows of the queries shrink:
//   - BM_PollNetwork: one full poll (results, the lone carriage return,
//     PollNetwork) of a fresh copy of the system's device list; its
//     counters, of the median of five polls: the poll's time outside the
//     reply windows (outside_s), the commands it sent (commands), and those
//     commands times the raw round trip (commands_raw_s), the raw round trip
//     being SendRouterCommand of "M?41,?," waiting in the engine for "MI41",
//     measured just before each poll.
// The run uses a private namespace and a folder under TMPDIR, and ends its
// host and the simulator.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/DeviceLink.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/link/tests/RelayWindow.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/ui/qt/QtApp.h"

namespace {

constexpr int kFrames = 64;
constexpr int kPanels = 32;
constexpr int kFirstPanel = 0x41;
constexpr double kTimeScale = 0.01;
// The queries of a full poll that end when no reply came for one reply
// window: the type query, the frames' "T", the panels' "M?FFFF" and the
// frame slots.
constexpr int kWindowedQueries = 4;

CNX_DownloadableDeviceInterface* g_channel = nullptr;
CNX_DeviceList* g_system = nullptr;

// Counts the commands the channel sent (it tells its notify window of each).
class CSentCounter : public CWnd {
 public:
  CSentCounter() {
    CRect rc(0, 0, 10, 10);
    CreateEx(0, nullptr, "sent", WS_OVERLAPPED, rc, nullptr, 0);
  }
  ~CSentCounter() override {
    if (GetSafeHwnd()) DestroyWindow();
  }
  long sent = 0;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == CNX_DownloadableDeviceInterface::WM_DEVICE_COMMAND_SENT) {
      ++sent;
      *pResult = 0;
      return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
  }
};

double RawRoundTrip() {
  constexpr int kRounds = 20;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i)
    if (SendRouterCommand("M?41,?,", "MI41", 6) != 1) return 0;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kRounds;
}

void BM_PollNetwork(benchmark::State& state) {
  CSentCounter counter;
  g_channel->SetNotifyWindow(&counter);
  std::vector<bench::RatioRun> runs;
  std::vector<double> windows, commands;
  for (auto _ : state) {
    // Beside each poll its own floor: the raw round trip and the reply
    // window (in real seconds, as the queries compute it), taken just
    // before it.
    state.PauseTiming();
    const double raw = RawRoundTrip();
    const double window =
        (g_channel->GetReplyDeadline(1) - CNX_DownloadableDeviceInterface::Clock()) * GetTimeScale() / 1000.0;
    CNX_DeviceList list(*g_system);
    CNX_DevicePoll poll(&list);
    poll.SetChannel(g_channel);
    counter.sent = 0;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    poll.InitResults(nullptr);
    WORD wOld = g_channel->SetCommandFlags(0);
    g_channel->SendCarriageReturn(TRUE);
    g_channel->SetCommandFlags(wOld);
    const int nResult = poll.PollNetwork();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (nResult != 1 || poll.GetFramesFound() != kFrames || poll.GetPanelsFound() != kPanels || raw <= 0 ||
        counter.sent == 0) {
      std::fprintf(stderr, "poll result %d: %d frames and %d panels answered\n", nResult, poll.GetFramesFound(),
                   poll.GetPanelsFound());
      state.SkipWithError("the poll did not find the system");
      break;
    }
    bench::RatioRun run;
    run.figure = took - kWindowedQueries * window;
    run.floor = static_cast<double>(counter.sent) * raw;
    runs.push_back(run);
    windows.push_back(window);
    commands.push_back(static_cast<double>(counter.sent));
  }
  g_channel->SetNotifyWindow(nullptr);
  if (runs.empty() || state.error_occurred()) return;
  bench::ReportMedianRun(state, runs);
  // The median run's figure and floor under the names the table reads.
  const bench::RatioRun median = bench::MedianRun(runs);
  std::size_t m = 0;
  while (runs[m].figure != median.figure || runs[m].floor != median.floor) ++m;
  state.counters["outside_s"] = median.figure;
  state.counters["commands_raw_s"] = median.floor;
  state.counters["window_s"] = windows[m];
  state.counters["commands"] = commands[m];
}
// Five polls, each beside its own floor; the ratio is that of the median.
BENCHMARK(BM_PollNetwork)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The system in the device list, and the simulator's table that answers
// for it: every frame and panel with the CRC the editor computes.
std::string BuildSystem(CNX_DeviceList& list) {
  std::string table;
  char line[128];
  for (int n = 1; n <= kFrames; ++n) {
    auto* pFrame = dynamic_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(0x26));
    CNX_DevicePoll::AssignNumber(pFrame, n, 0x26);
    list.AddDevice(pFrame);
    std::snprintf(line, sizeof line, "device %X type=0106 frame=2,8,30,1,%X\n", n, pFrame->CalculateCRC());
    table += line;
  }
  for (int n = kFirstPanel; n < kFirstPanel + kPanels; ++n) {
    auto* pPanel = dynamic_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(0x43));
    CNX_DevicePoll::AssignNumber(pPanel, n, 0x43);
    pPanel->SetFirmwareVersion(0x0205);
    pPanel->SetVersionWordA(0x0101);
    list.AddDevice(pPanel);
    std::snprintf(line, sizeof line, "device %X panel=0900,0,205,101,%X,31,0\n", n,
                  pPanel->ComputeConfigurationCRC() & 0xFFFF);
    table += line;
  }
  for (int s = 0; s < 16; ++s) {
    std::snprintf(line, sizeof line, "slot %X empty\n", s);
    table += line;
  }
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::PrivateRun run;
  if (!bench::StartSimulatorRun("pollbench", "vt-pollbench-", run)) return 1;
  const std::string& dir = run.dir;
  EnsureUiApp();
  RegisterDeviceListClasses();

  CNX_DeviceList system;
  const std::string devices = BuildSystem(system);
  g_system = &system;
  const auto body = [&](CRelayWindow&, CNX_DownloadableDeviceInterface& channel) {
    g_channel = &channel;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  };
  const int rc = bench::RunChannelOnSimulator(dir, devices, kTimeScale, body);
  bench::EndPrivateRun(run);
  return rc;
}
