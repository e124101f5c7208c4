// The matrix page of a Morvessa frame activated in its sheet: the Frame ID
// list of 512 entries and the two offset lists of 8191 entries filled, the
// picture placed and the matrix shown; and the output monitoring page
// activated with its 16383 destinations. Each iteration builds the sheet
// with the page and shows it; the goals are under 200 ms each.
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/framepages/NX_EditRouterMatrix.h"
#include "editor/ui/framepages/NX_EditRouterMatrixOutputLevel.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/qt/QtApp.h"

namespace {

void AddMatrix(CNX_RouterFrame& frame) {
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(0);
  matrix->GetSize()->SetSizeCode(16, 16, 16);
  matrix->GetSize()->SetLogicalSizeCode(16, 16, 16);
  matrix->SetComponentCount(1);
  matrix->SetOutputMonitoring(1);
  frame.GetMatrixManager()->AddMatrix(matrix);
}

template <class Page>
void ShowPage(benchmark::State& state, Page& page) {
  CPropertySheet sheet("Frame");
  sheet.AddPage(&page);
  if (!sheet.Create() || !page.GetSafeHwnd()) state.SkipWithError("the page did not show");
  sheet.DestroyWindow();
}

void BM_ActivateMatrixPage(benchmark::State& state) {
  EnsureUiApp();
  CNX_MorvessaRouter frame;
  AddMatrix(frame);
  for (auto _ : state) {
    CNX_EditRouterMatrix page(&frame, FALSE);
    ShowPage(state, page);
  }
}
BENCHMARK(BM_ActivateMatrixPage)->Unit(benchmark::kMillisecond);

void BM_ActivateOutputMonitoringPage(benchmark::State& state) {
  EnsureUiApp();
  CNX_MorvessaRouter frame;
  AddMatrix(frame);
  for (auto _ : state) {
    CNX_EditRouterMatrixOutputLevel page(&frame);
    ShowPage(state, page);
  }
}
BENCHMARK(BM_ActivateOutputMonitoringPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
