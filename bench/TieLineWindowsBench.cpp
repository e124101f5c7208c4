// The tie-line windows at their size: the thread list filled with 5120
// threads (the connections manager's maximum) and sorted by a column (goal:
// under 200 ms), and the tie-line check after an edit that moves a
// partition of a frame carrying 1024 tie lines (goal: under 200 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/ui/tielines/NX_TieLineConnectionSortedList.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/qt/QtApp.h"

namespace {

constexpr int kThreads = 5120;
constexpr int kFrameTieLines = 1024;

CNX_TieLineConnectionInfo* Thread(int nSrc, int nOutput, int nDst, int nInput) {
  auto* p = new CNX_TieLineConnectionInfo;
  p->SetSourceFrameID(nSrc);
  p->SetSourceLevel(0);
  p->SetOutputNumber(nOutput);
  p->SetDestinationFrameID(nDst);
  p->SetDestinationLevel(0);
  p->SetInputNumber(nInput);
  return p;
}

void BM_ThreadListFillAndSort(benchmark::State& state) {
  EnsureUiApp();
  using namespace dlg;
  static const DialogTemplate t{0, "Meshline", 560, 300, WS_POPUP | WS_CAPTION, {}};
  CDialog host;
  host.CreateIndirect(t);
  host.ShowWindow(SW_SHOW);
  for (auto _ : state) {
    CNX_TieLineConnectionSortedList list;
    list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 830, 440), &host, 1001);
    list.CreateColumns();
    for (int i = 0; i < kThreads; ++i) list.AddRow(Thread(i % 100, (i * 37) % 4096, (i + 1) % 100, (i * 53) % 4096));
    list.SortByColumn(5, FALSE);
    benchmark::DoNotOptimize(list.GetItemCount());
    list.DestroyWindow();
  }
  host.DestroyWindow();
  state.counters["threads"] = kThreads;
}

// Two frames on level 0 with 2048 ports each, 1024 tie lines from the
// first into the second; the first's partition moves by 2048.
void BM_TieLineCheckAfterEdit(benchmark::State& state) {
  for (auto _ : state) {
    CNX_DeviceList list;
    for (int id : {1, 2}) {
      auto* pFrame = new CNX_AltrivonFrame;
      pFrame->SetFrameID(id);
      CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(4);
      auto* pComp = new CNX_Component;
      pComp->SetLevel(0);
      pComp->SetInputCount(2048);
      pComp->SetOutputCount(2048);
      pComp->SetFirstInput(id == 1 ? 0 : 4096);
      pComp->SetFirstOutput(id == 1 ? 0 : 4096);
      pMatrix->GetComponentManager()->AddComponent(pComp);
      pFrame->GetMatrixManager()->AddMatrix(pMatrix);
      list.AddDeviceKeepingIDs(pFrame);
    }
    {
      CNX_TieLineConnectionsManager manager;
      manager.BuildConnections(&list, FALSE);
      for (int i = 0; i < kFrameTieLines; ++i) manager.AddConnection(Thread(1, i, 2, 4096 + i));
      manager.CommitConnections();
    }
    auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(list.FindDeviceByNumber(0, 1));
    CNX_MatrixManager before(*pFrame->GetMatrixManager());
    pFrame->GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetFirstOutput(2048);
    const auto start = std::chrono::steady_clock::now();
    const int nResult = pFrame->CheckTieLinesAfterEdit(&list, 1, before);
    const auto end = std::chrono::steady_clock::now();
    if (nResult != 0) state.SkipWithError("the check refused the edit");
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["tie_lines"] = kFrameTieLines;
}

}  // namespace

BENCHMARK(BM_ThreadListFillAndSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TieLineCheckAfterEdit)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // No screen is needed: the list is measured off screen.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
