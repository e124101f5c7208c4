// The matrix list at its size: 2048 rows added and shown (goal: under
// 200 ms) and sorted by name in natural order (goal: under 50 ms); and the
// card-aware round-robin dealing of 4096 card ports among 100 components
// (goal: under 5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_PortCardOptions.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/qt/QtApp.h"

namespace {

constexpr int kMatrixRows = 2048;

const std::vector<WORD> kBenchColumns = {kMatrixColName, kMatrixColInputs, kMatrixColOutputs, kMatrixColFormat,
                                         kMatrixColColor, kMatrixColLevel, kMatrixColType, kMatrixColPartition};
const std::vector<WORD> kBenchEditors = {1, 2, 2, 3, 4, 2, 0, 0};

// A dialog holding the list, as the frame dialogs hold it.
struct ListHost {
  ListHost() {
    EnsureUiApp();
    using namespace dlg;
    static const DialogTemplate t{0, "Matrices", 560, 300, WS_POPUP | WS_CAPTION, {}};
    dialog.CreateIndirect(t);
    dialog.ShowWindow(SW_SHOW);
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, CRect(10, 10, 830, 440), &dialog, 1200);
    list.SetupColumns(kBenchColumns, kBenchEditors, 0);
  }
  ~ListHost() {
    list.DestroyWindow();
    dialog.DestroyWindow();
  }
  ListHost(const ListHost&) = delete;
  ListHost& operator=(const ListHost&) = delete;
  // The rows, named out of order: "Matrix 1037", "Matrix 74" ...
  void Fill() {
    for (int i = 0; i < kMatrixRows; ++i) {
      auto* row = new CMatrixDisplayInfo;
      row->SetName(("Matrix " + std::to_string((i * 977) % kMatrixRows + 1)).c_str());
      row->SetInputCount(i % 64);
      row->SetFormat(kFormatHDSDI);
      list.AddInfo(row, TRUE);
    }
  }
  CDialog dialog;
  CMatrixListCtrl list;
};

void BM_MatrixListFill(benchmark::State& state) {
  ListHost host;
  for (auto _ : state) {
    host.list.DeleteAllRows();
    host.Fill();
  }
  state.counters["rows"] = kMatrixRows;
}

void BM_MatrixListSortByName(benchmark::State& state) {
  ListHost host;
  host.Fill();
  BOOL bAscending = TRUE;
  for (auto _ : state) {
    host.list.SortByColumn(0, bAscending);
    bAscending = !bAscending;
  }
  state.counters["rows"] = kMatrixRows;
}

// Every fourth card carries the single-port option.
class EveryFourthCard : public CNX_PortCardOptions {
 public:
  BOOL HasSinglePortOption(int nSlot, BOOL) const override { return nSlot % 4 == 0; }
};

void BM_InterleavedDistribution(benchmark::State& state) {
  std::vector<WORD> ports, boards;
  for (int e = 0; e < 4096; ++e) {
    ports.push_back(static_cast<WORD>(e % 16));
    boards.push_back(static_cast<WORD>(e / 16));
  }
  CNX_ComponentManager components;
  for (int k = 0; k < 100; ++k) components.AddComponent(new CNX_Component);
  const EveryFourthCard frame;
  for (auto _ : state) {
    components.DistributeInputsInterleaved(ports, boards, TRUE, &frame, 12);
    benchmark::DoNotOptimize(components.GetComponent(99)->GetInputCount());
  }
  state.counters["ports"] = 4096;
}

}  // namespace

BENCHMARK(BM_MatrixListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixListSortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterleavedDistribution)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
