// The "Edit Logical Database" sheet on the full-size database of the
// logical grids' benchmark (16383 sources and destinations on 16 levels)
// with 1000 categories, every hundredth name of no category:
//   - BM_SheetOpenOnSources: the sheet made and opened on the sources page
//     until its first paint (goal: under 500 ms);
//   - BM_CategoriesPageActivated: the categories page activated and painted:
//     its list, the inaccessible names and the Errors area (goal: under 1 s);
//   - BM_SheetOk: OK on the sources page until the sheet has ended and is
//     gone (goal: under 300 ms).
// A paint is the sheet mapped and exposed (what waits in the queue run) and
// then every window of it painted whole.
// The device list holds no Meshline threads. The sheet's files go to a
// folder under TMPDIR.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "bench/BenchSupport.h"
#include "bench/FullLogicalDatabase.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/ui/logicaldb/LogicalGridResources.h"
#include "editor/ui/logicaldb/NX_EditCategories.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/ui/logicaldb/NX_EditLogicalGrid.h"
#include "editor/ui/logicaldb/NX_EditLogicalSources.h"
#include "editor/widgets/NX_IconsManager.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/win/MessageLoop.h"

namespace {

using Clock = std::chrono::steady_clock;
using Sheet = CNX_EditLogicalDatabase;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

bench::FullLogicalDatabase& Database() {
  static auto* db = new bench::FullLogicalDatabase(1000);
  return *db;
}

// Paints the window and every window under it, whole, now.
void PaintTree(CWnd* wnd) {
  wnd->RedrawWindow();
  for (CWnd* child = wnd->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) PaintTree(child);
}

// The sheet on the screen and painted: what waits runs (the window is
// mapped and exposed), then every window of it is painted.
void PaintNow(CWnd* wnd) {
  PumpMessages();
  PaintTree(wnd);
}

// Opens the sheet on the sources page; `shown` runs once it is on the
// screen and ends it. False when the sheet did not end with OK or Cancel.
bool RunSheet(const std::function<void(Sheet&, ModalInfo&)>& shown, Clock::time_point* pStart = nullptr,
              INT_PTR* pResult = nullptr) {
  bench::FullLogicalDatabase& db = Database();
  CNX_IconsManager icons;
  Sheet::IconHost host;
  host.pIcons = &icons;
  host.changed = [] {};
  bool bSeen = false;
  const ModalHook previous = SetModalHook([&](ModalInfo& info) {
    auto* sheet = dynamic_cast<Sheet*>(info.wnd);
    if (!sheet) {
      // A question or a warning: the benchmark expects none.
      info.end(IDCANCEL);
      return;
    }
    bSeen = true;
    shown(*sheet, info);
  });
  if (pStart) *pStart = Clock::now();
  INT_PTR result = -1;
  {
    Sheet sheet(&db.image, &db.devices, &db.errors, nullptr, "", Sheet::kSources, 3, host);
    result = sheet.DoModal();
  }
  SetModalHook(previous);
  if (pResult) *pResult = result;
  return bSeen;
}

void BM_SheetOpenOnSources(benchmark::State& state) {
  Database();
  for (auto _ : state) {
    Clock::time_point start;
    double seconds = 0;
    bool ok = true;
    const bool seen = RunSheet(
        [&](Sheet& sheet, ModalInfo& info) {
          PaintNow(&sheet);
          seconds = Seconds(start, Clock::now());
          const CNX_EditLogicalGrid* grid = sheet.GetSourcesPage().GetGrid();
          ok = sheet.GetActivePageIndex() == Sheet::kSources && grid && grid->GetNumberRows() > 16383;
          info.end(IDCANCEL);
        },
        &start);
    if (!seen || !ok) {
      state.SkipWithError("the sheet did not open on the sources page");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_CategoriesPageActivated(benchmark::State& state) {
  Database();
  for (auto _ : state) {
    double seconds = 0;
    int inaccessible = 0;
    const bool seen = RunSheet([&](Sheet& sheet, ModalInfo& info) {
      PaintNow(&sheet);
      const auto start = Clock::now();
      sheet.SetActivePage(Sheet::kCategories);
      PaintNow(&sheet);
      seconds = Seconds(start, Clock::now());
      inaccessible = sheet.GetCategoriesPage().GetInaccessibleCount(TRUE);
      info.end(IDCANCEL);
    });
    if (!seen || inaccessible == 0) {
      state.SkipWithError("the categories page did not list the inaccessible sources");
      break;
    }
    state.SetIterationTime(seconds);
    state.counters["inaccessible_sources"] = inaccessible;
  }
}

void BM_SheetOk(benchmark::State& state) {
  Database();
  for (auto _ : state) {
    Clock::time_point start;
    INT_PTR result = 0;
    const bool seen = RunSheet(
        [&](Sheet& sheet, ModalInfo&) {
          PaintNow(&sheet);
          start = Clock::now();
          sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        },
        nullptr, &result);
    // The figure runs to the sheet's end: DoModal returned and the sheet
    // gone (the pages have saved their preferences).
    const double seconds = Seconds(start, Clock::now());
    if (!seen || result != IDOK) {
      state.SkipWithError("OK did not end the sheet");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

BENCHMARK(BM_SheetOpenOnSources)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CategoriesPageActivated)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SheetOk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::PrivateRun run;
  if (!bench::StartPrivateRun("sheetbench", "vt-sheetbench-", run)) return 1;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  EnsureUiApp();
  CWinApp app{"Sadira"};
  logicalgrid::AddResources(CResourceTable::Get());
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::EndPrivateRun(run);
  return 0;
}
