// The panel list of the panel personality at full size: 512 XY panels, one
// at every address. The goal: the list filled under 100 ms (Release build,
// Qt's offscreen platform).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/BenchSupport.h"
#include "editor/app/mainwnd/MainWindow.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/widgets/NXRightClickListBox.h"
#include "platform/core/Profile.h"
#include "platform/ui/FrameWnd.h"

namespace {

constexpr int kPanels = 512;

struct PanelSystem {
  // The panel features are a profile value: the bench keeps a profile of
  // its own, in a folder that goes with the system.
  bench::CTempDir dir{"panellistbench."};
  std::unique_ptr<CSadiraDoc> doc;
  std::unique_ptr<CFrameWnd> frame = std::make_unique<CFrameWnd>();
  std::unique_ptr<CMainWindow> view;

  PanelSystem() {
    if (dir.Path().empty()) std::exit(1);
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    SetProfileFileName("sadira.ini");
    ::WriteProfileInt("Preferences", "Quillon", 1);
    RegisterDeviceListClasses();
    CMainWindow::RegisterForms();
    doc = std::make_unique<CSadiraDoc>();
    CNX_DeviceList& list = *doc->GetDeviceList();
    for (int a = 0; a < kPanels; ++a) {
      auto* panel = dynamic_cast<CControlPanel*>(CNX_DownloadableDevice::CreateDevice(0x00));
      if (!panel) {
        std::fprintf(stderr, "bench_panel_list: no panel of code 0\n");
        std::exit(1);
      }
      panel->SetPanelId(a);
      CString name;
      name.Format("Panel %3d", a);
      panel->SetPanelName(name);
      if (list.AddDevice(panel) < 0) std::exit(1);
      list.SetPanelState(a, a % 11);
    }
    frame->m_bAutoDelete = FALSE;
    frame->Create(nullptr, "Panels", WS_OVERLAPPEDWINDOW);
    view = CMainWindow::Create(CMainWindow::IDD_PANELS, frame.get(), doc.get());
    if (!view || !view->GetPanelList()) std::exit(1);
  }
  ~PanelSystem() {
    view->DestroyWindow();
    frame->DestroyWindow();
  }
};

PanelSystem& System() {
  static PanelSystem system;
  return system;
}

void BM_FillPanelList(benchmark::State& state) {
  PanelSystem& system = System();
  for (auto _ : state) system.view->FillPanelList();
  state.counters["lines"] = system.view->GetPanelList()->GetCount();
}
BENCHMARK(BM_FillPanelList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // No screen is needed: the list is measured off screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
