// The logical grids at full size: 16383 logical sources and destinations on
// 16 levels of 16383 physical inputs and outputs, each level split over 4
// components of one frame (66 columns, 32766 rows), and the status names
// grid over the same image (16 x 16383). Each grid is set up and painted
// once in a 1366 x 768 window; then 100 Page Down steps and a drag of the
// thumb from the top to the bottom in 50 steps, each step painted at once
// (the slowest step is the figure); and one physical index typed at full
// size (stored, the errors updated, the rows that share the index redrawn).
// Goals: set-up and first paint under 300 ms, the slowest step under 16 ms,
// the edit under 20 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/FullLogicalDatabase.h"
#include "editor/model/logicaldb/NX_EditDestinationsPreferences.h"
#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"
#include "editor/model/logicaldb/NX_EditStatusNamesPreferences.h"
#include "editor/ui/logicaldb/NX_EditLogicalDestinationGrid.h"
#include "editor/ui/logicaldb/NX_EditLogicalSourceGrid.h"
#include "editor/ui/logicaldb/NX_EditStatusNamesGrid.h"
#include "editor/ui/logicaldb/NX_LogicalDestinationDataSource.h"
#include "editor/ui/logicaldb/NX_LogicalSourceDataSource.h"
#include "editor/ui/logicaldb/NX_StatusNamesDataSource.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UGArea.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UGDataSource.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/MessageLoop.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

using FullDatabase = bench::FullLogicalDatabase;

FullDatabase& Database() {
  static FullDatabase* db = new FullDatabase;
  return *db;
}

// The 1366 x 768 window the grids are shown in.
CWnd& Host() {
  static CWnd* host = [] {
    auto* wnd = new CWnd;
    wnd->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), "Grids",
                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1366, 768, 0, nullptr);
    PumpMessages();
    return wnd;
  }();
  return *host;
}

// Paints what is waiting in every area of a grid, now.
void PaintNow(CUGCtrl& grid) {
  for (CWnd* area : {static_cast<CWnd*>(grid.m_CUGCnrBtn), static_cast<CWnd*>(grid.m_CUGTopHdg),
                     static_cast<CWnd*>(grid.m_CUGSideHdg), static_cast<CWnd*>(grid.m_CUGGrid)})
    area->UpdateWindow();
}

void PaintAll(CUGCtrl& grid) {
  grid.RedrawAll();
  PaintNow(grid);
}

// The grid made over the whole window, with the source as its default and
// current data source, as a page builds it.
void OpenGrid(CUGCtrl& grid, CUGDataSource& source) {
  CRect rc;
  Host().GetClientRect(&rc);
  grid.CreateGrid(WS_VISIBLE, rc, &Host(), 1234);
  const int index = grid.AddDataSource(&source);
  grid.SetDefDataSource(index);
  grid.SetGridUsingDataSource(index);
}

// A logical grid as its page builds it.
struct LogicalGridPage {
  std::unique_ptr<CNX_EditDatabasePreferences> prefs;
  std::unique_ptr<CNX_EditLogicalGrid> grid;
  std::unique_ptr<CNX_LogicalDatabaseDataSource> source;

  explicit LogicalGridPage(bool sources) {
    FullDatabase& db = Database();
    if (sources) {
      prefs = std::make_unique<CNX_EditSourcesPreferences>(&db.devices);
      grid = std::make_unique<CNX_EditLogicalSourceGrid>();
      source = std::make_unique<CNX_LogicalSourceDataSource>(nullptr, &db.image, &db.errors);
    } else {
      prefs = std::make_unique<CNX_EditDestinationsPreferences>(&db.devices);
      grid = std::make_unique<CNX_EditLogicalDestinationGrid>();
      source = std::make_unique<CNX_LogicalDestinationDataSource>(nullptr, &db.image, &db.errors);
    }
    source->SetPreferences(prefs.get());
    OpenGrid(*grid, *source);
    grid->SetPreferences(prefs.get());
    source->SetupGrid(grid.get());
    grid->SetDataSource(source.get());
  }
  ~LogicalGridPage() {
    grid->DestroyWindow();
    grid.reset();
  }
};

struct StatusNamesPage {
  CNX_EditStatusNamesPreferences prefs;
  std::unique_ptr<CNX_EditStatusNamesGrid> grid;
  std::unique_ptr<CNX_StatusNamesDataSource> source;

  StatusNamesPage() {
    grid = std::make_unique<CNX_EditStatusNamesGrid>();
    source = std::make_unique<CNX_StatusNamesDataSource>(grid.get(), &Database().image);
    source->SetPreferences(&prefs);
    OpenGrid(*grid, *source);
    grid->SetPreferences(&prefs);
    source->SetupGrid(grid.get());
    grid->SetDataSource(source.get());
  }
  ~StatusNamesPage() {
    grid->DestroyWindow();
    grid.reset();
  }
};

// Set-up and the first paint, for each kind of grid.
template <class Page, class... Args>
void OpenAndPaint(benchmark::State& state, Args... args) {
  Database();
  Host();
  for (auto _ : state) {
    const auto start = Clock::now();
    auto page = std::make_unique<Page>(args...);
    PaintAll(*page->grid);
    const auto end = Clock::now();
    state.SetIterationTime(Seconds(start, end));
    page.reset();
    PumpMessages();
  }
}

// 100 Page Down steps, then the thumb dragged from the top to the bottom in
// 50 steps; every step painted at once.
template <class Page, class... Args>
void Scroll(benchmark::State& state, Args... args) {
  Database();
  Host();
  auto page = std::make_unique<Page>(args...);
  CUGCtrl& grid = *page->grid;
  PaintAll(grid);
  double slowestPage = 0;
  double slowestThumb = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    grid.SetTopRow(0);
    PaintNow(grid);
    for (int i = 0; i < 100; ++i) {
      const auto a = Clock::now();
      grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), static_cast<LPARAM>(grid.m_CUGVScroll->m_hWnd));
      PaintNow(grid);
      slowestPage = std::max(slowestPage, Seconds(a, Clock::now()));
    }
    const long last = grid.GetNumberRows() - 1;
    for (int i = 0; i <= 50; ++i) {
      const auto a = Clock::now();
      const auto pos = static_cast<WORD>(last * i / 50);
      grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, pos), static_cast<LPARAM>(grid.m_CUGVScroll->m_hWnd));
      PaintNow(grid);
      slowestThumb = std::max(slowestThumb, Seconds(a, Clock::now()));
    }
    state.SetIterationTime(Seconds(start, Clock::now()));
  }
  state.counters["slowest_page_s"] = slowestPage;
  state.counters["slowest_thumb_s"] = slowestThumb;
  page.reset();
  PumpMessages();
}

void BM_SourceGridOpen(benchmark::State& state) { OpenAndPaint<LogicalGridPage>(state, true); }
void BM_DestinationGridOpen(benchmark::State& state) { OpenAndPaint<LogicalGridPage>(state, false); }
void BM_StatusNamesGridOpen(benchmark::State& state) { OpenAndPaint<StatusNamesPage>(state); }
void BM_SourceGridScroll(benchmark::State& state) { Scroll<LogicalGridPage>(state, true); }
void BM_DestinationGridScroll(benchmark::State& state) { Scroll<LogicalGridPage>(state, false); }
void BM_StatusNamesGridScroll(benchmark::State& state) { Scroll<StatusNamesPage>(state); }

// One physical index typed at full size: stored, the error record updated,
// the rows on screen that share the old or new index redrawn.
void BM_PhysicalIndexEdit(benchmark::State& state) {
  Database();
  Host();
  LogicalGridPage page(false);
  CUGCtrl& grid = *page.grid;
  grid.SetTopRow(16000);
  PaintAll(grid);
  const long row = grid.GetTopRow() + 4;
  const int col = 2 + 4 * 5;  // the first column of level 6
  int value = 0;
  for (auto _ : state) {
    // Alternately the physical index of the item above and its own.
    const int item = static_cast<int>(row / 2);
    char text[8];
    std::snprintf(text, sizeof text, "%d", (value++ % 2) ? item + 1 : item);
    const auto start = Clock::now();
    CUGCell cell;
    grid.GetCell(col, row, &cell);
    cell.SetText(text);
    grid.SetCell(col, row, &cell);
    PumpMessages();
    PaintNow(grid);
    state.SetIterationTime(Seconds(start, Clock::now()));
  }
}

BENCHMARK(BM_SourceGridOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DestinationGridOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StatusNamesGridOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SourceGridScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DestinationGridScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StatusNamesGridScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PhysicalIndexEdit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
