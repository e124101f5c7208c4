// The combiner picture of a 512 x 512 system of SDI frames (32 primary and
// 16 combiner frames, every primary output tied to a combiner frame): the
// whole system drawn once on the picture in the "Combiner System" view
// (goal: under 30 ms), and "View System" on the combiner page until the view shows the
// system's 48 members (goal: under 500 ms).
#include <benchmark/benchmark.h>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/families/altrivon/devices/NX_FrameIDSet.h"
#include "editor/model/panels/NX_HotSpotList.h"
#include "editor/ui/families/altrivon/add/NX_CombinerSystemGui.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystem.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystemMain.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystemView.h"
#include "platform/ui/DC.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/qt/QtApp.h"

namespace {

CNX_AltrivonCombinerSystem* MakeSystem() {
  auto* system = new CNX_AltrivonCombinerSystem;
  system->SetSystemID(512);
  system->SetCombFrameType(4);
  system->SetCombSignalType(10);
  system->SetCombNumSources(512);
  system->SetCombNumDests(512);
  system->SetCombStartingFrameID(0);
  system->SetCombStartingSourceOffset(512);
  system->SetCombStartingDestOffset(512);
  system->SetSystemName("Bench");
  return system;
}

void BM_PaintCombinerPicture512(benchmark::State& state) {
  EnsureUiApp();
  std::unique_ptr<CNX_AltrivonCombinerSystem> system(MakeSystem());
  CNX_FrameIDSet ids;
  CNX_AltrivonManager primary, combiner;
  if (!system->BuildSystemFrames(ids, primary, combiner)) {
    state.SkipWithError("no frames were built");
    return;
  }
  int spots = 0;
  bool shown = false;
  const ModalHook previous = SetModalHook([&](ModalInfo& info) {
    auto* view = dynamic_cast<CNX_EditCombinerSystemView*>(info.wnd);
    if (!view) return info.end(IDCANCEL);
    CNX_CombinerSystemGui& picture = view->GetPicture();
    spots = picture.GetHotSpotList().GetCount();
    // The loop has not run yet: the view is shown now, before it paints.
    view->ShowWindow(SW_SHOW);
    shown = picture.IsWindowVisible() != FALSE;
    CClientDC dc(&picture);
    for (auto _ : state) picture.PaintSystem(&dc);
    info.end(IDOK);
  });
  CNX_EditCombinerSystemView view(system.get(), &primary, &combiner, nullptr);
  view.DoModal();
  SetModalHook(previous);
  if (spots != 48 || !shown) state.SkipWithError("the picture does not show the 48 frames");
  state.counters["frames"] = spots;
}
BENCHMARK(BM_PaintCombinerPicture512)->Unit(benchmark::kMillisecond);

void BM_ViewSystem512(benchmark::State& state) {
  EnsureUiApp();
  CNX_DeviceList devices;
  CNX_AltrivonCombinerSystem* system = MakeSystem();
  devices.AddDevice(system);
  CNX_AltrivonCombinerSystem working(*system);
  int spots = 0;
  const ModalHook previous = SetModalHook([&](ModalInfo& info) {
    if (auto* view = dynamic_cast<CNX_EditCombinerSystemView*>(info.wnd)) {
      spots = view->GetPicture().GetHotSpotList().GetCount();
      return info.end(IDOK);
    }
    auto* sheet = dynamic_cast<CNX_EditCombinerSystemMain*>(info.wnd);
    if (!sheet) return info.end(IDCANCEL);
    for (auto _ : state)
      sheet->GetPage()->SendMessage(WM_COMMAND, MAKEWPARAM(CNX_EditCombinerSystem::IDC_VIEW_SYSTEM, BN_CLICKED), 0);
    info.end(IDCANCEL);
  });
  CNX_EditCombinerSystemMain sheet(&working, &devices, nullptr);
  sheet.SetWizardMode();
  sheet.DoModal();
  SetModalHook(previous);
  if (spots != 48) state.SkipWithError("the view does not show the 48 members");
  state.counters["frames"] = spots;
}
BENCHMARK(BM_ViewSystem512)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
