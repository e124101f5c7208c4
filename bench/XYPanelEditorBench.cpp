// The XY panel editor sheet on a full-size database: 16383 named sources
// and 16 levels.
//   - BM_XYSourcesFirstActivation: a "VPX-16x16p" sheet opened on its
//     auxiliary keys, then its "Sources" page shown for the first time:
//     keys made and laid out, the list filled with the 16383 sources, the
//     markers of the 16 keys set, the sheet painted (goal: under 300 ms);
//   - BM_XYDropMovesSource: on that page, a source held by one key
//     dropped onto another key, which moves it: keys and markers
//     refreshed and the sheet painted (goal: under 30 ms).
// A paint is what waits in the queue run and then every window of the
// sheet painted whole. The sheet's profile goes to a folder under /tmp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/PanelSheetBench.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/xylcd/EditXYPanel.h"
#include "editor/widgets/DragDropControl.h"
#include "platform/core/Profile.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/win/MessageLoop.h"

namespace {

constexpr int kNames = 16383;
constexpr int kSourcesTab = 2;
constexpr int kSourceList = 750;
constexpr int kFirstKey = 500;

using Clock = bench::SheetClock;
using bench::PaintNow;
using bench::Seconds;

std::vector<std::string> Names(const char* prefix) { return bench::NumberedNames(prefix, kNames); }

// The full-size database and the program around the sheet.
struct XYSystem {
  CNX_EditorContextFixture context;
  CNX_DeviceList devices;
  CPreferences preferences;
  CXYControlPanel panel;

  XYSystem() {
    std::vector<std::string> levels;
    for (int i = 0; i < 16; ++i) levels.push_back("Level " + std::to_string(i));
    context.SetLevels(levels, 0xFFFF);
    context.SetSourceNames(Names("SRC "));
    context.SetDestinationNames(Names("DST "));
    context.SetLogicalCounts(kNames, kNames);
    preferences.SetWarnOnPanelReAssignment(0);
    preferences.SetWarnOnDeletePanelAssignments(0);
    InstallPanelEditorAccess({
        [] { return false; },
        [] {},
        [this] { return &devices; },
        {},
        [this] { return &preferences; },
        {},
        [] { return 3; },
    });
    panel.SetPanelModel(6);
    panel.SetPanelId(5);
    panel.SetPanelName("Studio");
    panel.SetTransferMode(1);
    panel.SetLevelCount(16);
    // The 16 source keys hold sources across the whole list.
    for (int k = 0; k < 16; ++k) panel.SetButtonFunction(2, k, {1, 0, k * 1000 + 7});
    WriteProfileInt(xyedit::kProfileSection, "LastTab", 0);
  }
  ~XYSystem() { InstallPanelEditorAccess({}); }
};

using bench::ListCount;

bool RunSheet(CEditXYPanel& sheet, const std::function<void(CEditXYPanel&, ModalInfo&)>& shown) {
  return bench::RunSheet<CEditXYPanel>(sheet, shown);
}

void BM_XYSourcesFirstActivation(benchmark::State& state) {
  XYSystem system;
  CNX_EditorContextScope scope(system.context);
  for (auto _ : state) {
    double seconds = 0;
    bool bShown = false;
    CEditXYPanel sheet(&system.panel, false);
    const bool bEnded = RunSheet(sheet, [&](CEditXYPanel& shown, ModalInfo& info) {
      PaintNow(&shown);
      const auto start = Clock::now();
      shown.SetActivePage(kSourcesTab);
      PaintNow(&shown);
      seconds = Seconds(start, Clock::now());
      bShown = shown.GetActiveIndex() == kSourcesTab && ListCount(shown, kSourcesTab, kSourceList) == kNames;
      info.end(IDCANCEL);
    });
    if (!bEnded || !bShown) {
      state.SkipWithError("the sheet did not show \"Sources\" with its 16383 entries");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_XYSourcesFirstActivation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_XYDropMovesSource(benchmark::State& state) {
  XYSystem system;
  CNX_EditorContextScope scope(system.context);
  CEditXYPanel sheet(&system.panel, false);
  bool bMoved = true;
  const bool bEnded = RunSheet(sheet, [&](CEditXYPanel& shown, ModalInfo& info) {
    shown.SetActivePage(kSourcesTab);
    PaintNow(&shown);
    CWnd* page = shown.GetPage(kSourcesTab);
    // Key 1 is emptied; the source of key 2 goes back and forth between them.
    shown.Keys().SetKey(2, 0, CNX_ButtonDefinition());
    int from = 1, to = 0;
    for (auto _ : state) {
      const auto start = Clock::now();
      DropRecord record;
      record.Reset(static_cast<DWORD>(kFirstKey + to));
      record.info.nSourceID = kFirstKey + from;
      record.SendTo(page, CheckDropObjectMessage());
      record.SendTo(page, AcceptDropObjectMessage());
      PaintNow(&shown);
      state.SetIterationTime(Seconds(start, Clock::now()));
      if (shown.Keys().GetKey(2, to).GetArg2() != 1007 || shown.Keys().GetKey(2, from).GetFunctionCode() != 0)
        bMoved = false;
      std::swap(from, to);
    }
    info.end(IDCANCEL);
  });
  if (!bEnded || !bMoved) state.SkipWithError("the drop did not move the source");
}
BENCHMARK(BM_XYDropMovesSource)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return bench::RunPanelSheetBenchmarks(argc, argv, "xyeditorbench."); }
