// The router window's own share of its commands on a full-size system:
//   - BM_WindowPoll: the window's poll of 64 Altrivon frames and 32 panels in
//     the router simulator's device table, through the engine host, with
//     VT_TIME_SCALE 0.01. The document lacks one of the panels, so each poll
//     finds it: the working copy, the comparison, the copy back, the legacy
//     offer, the router image and the rebuild all run. Its counter
//     window_s is the time outside the device poll itself (goal: under
//     100 ms).
//   - BM_DeleteFramesWithTieLines: 500 selected Altrivon frames, each tied
//     to the next, deleted with their tie-line connections (goal: under 1 s).
// The run uses a private namespace and a folder under TMPDIR, and ends its
// host and the simulator.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/DeviceLink.h"
#include "common/NXTag.h"
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/link/tests/RelayWindow.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/qt/QtApp.h"

namespace {

constexpr int kFrames = 64;
constexpr int kPanels = 32;
constexpr int kFirstPanel = 0x41;
constexpr double kTimeScale = 0.01;
constexpr int kDeletedFrames = 500;

CNX_DeviceList* g_system = nullptr;

// The document, a frame and the router window over it.
struct Window {
  std::unique_ptr<CSadiraDoc> doc = std::make_unique<CSadiraDoc>();
  std::unique_ptr<CFrameWnd> frame = std::make_unique<CFrameWnd>();
  std::unique_ptr<CNX_TessalineMainWnd> view;
  Window() {
    frame->m_bAutoDelete = FALSE;
    frame->Create(nullptr, "Router window", WS_OVERLAPPEDWINDOW);
    frame->MoveWindow(0, 0, 1366, 738);
    view = CNX_TessalineMainWnd::Create(frame.get(), doc.get());
  }
  ~Window() {
    doc->SetModifiedFlag(FALSE);
    view->DestroyWindow();
    frame->DestroyWindow();
  }
};

void BM_WindowPoll(benchmark::State& state) {
  Window w;
  CNX_DeviceList& list = *w.doc->GetDeviceList();
  double outside = 0;
  int polls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    list = *g_system;
    list.RemovePanelByAddress(kFirstPanel + kPanels - 1);
    w.view->RebuildDeviceTree();
    CNXTag none;
    none.Create(CNX_TessalineMainWnd::kDeviceIDs);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    w.view->PollDevices(none, TRUE);
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    outside += total - w.view->GetLastDevicePollSeconds();
    ++polls;
    if (list.FindPanelByAddress(kFirstPanel + kPanels - 1) == nullptr) {
      state.SkipWithError("the poll did not find the missing panel");
      break;
    }
  }
  if (polls > 0) state.counters["window_s"] = outside / polls;
}
BENCHMARK(BM_WindowPoll)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_DeleteFramesWithTieLines(benchmark::State& state) {
  Window w;
  CNX_DeviceList& list = *w.doc->GetDeviceList();
  for (auto _ : state) {
    state.PauseTiming();
    list.RemoveAll();
    for (int n = 0; n < kDeletedFrames; ++n) {
      auto* frame = dynamic_cast<CNX_AltrivonFrame*>(CNX_DownloadableDevice::CreateDevice(0x26));
      frame->SetFrameID(n);
      CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(4);
      auto* part = new CNX_Component;
      part->SetLevel(0);
      part->SetInputCount(8);
      part->SetOutputCount(8);
      matrix->GetComponentManager()->AddComponent(part);
      frame->GetMatrixManager()->AddMatrix(matrix);
      list.AddDevice(frame);
    }
    {
      CNX_TieLineConnectionsManager manager;
      manager.BuildConnections(&list, FALSE);
      for (int n = 0; n + 1 < kDeletedFrames; ++n) {
        auto* tie = new CNX_TieLineConnectionInfo;
        tie->SetSourceFrameID(n);
        tie->SetDestinationFrameID(n + 1);
        tie->SetOutputSignalType(30);
        tie->SetInputSignalType(30);
        manager.AddConnection(tie);
      }
      manager.CommitConnections();
    }
    CNXTag ids;
    ids.Create(CNX_TessalineMainWnd::kDeviceIDs);
    list.WalkDevices([&](CNX_DownloadableDevice* d) {
      ids.SetBit(d->GetDeviceID());
      return true;
    });
    w.view->RebuildDeviceTree();
    state.ResumeTiming();
    w.view->DeleteDevices(ids);
    if (list.GetCount() != 0) {
      state.SkipWithError("frames were left");
      break;
    }
  }
}
BENCHMARK(BM_DeleteFramesWithTieLines)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  if (!bench::StartSimulatorRun("windowbench", "vt-windowbench-", run)) return 1;
  EnsureUiApp();
  RegisterDeviceListClasses();
  CNX_DeviceList system;
  const std::string devices = BuildSystem(system);
  g_system = &system;
  const auto scaleTheHost = [] { setenv("VT_TIME_SCALE", "0.01", 1); };
  const int rc = bench::RunOnSimulator(run.dir, devices, scaleTheHost, [&](CRelayWindow&) {
    SetTimeScale(kTimeScale);
    for (int i = 0; i < 500 && SendRouterCommand("Q?", "Q!", 0) != 1; ++i) usleep(10000);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
  });
  bench::EndPrivateRun(run);
  return rc;
}
