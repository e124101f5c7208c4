// The "Edit Frame" sheet opened on a Lumo frame of 12 matrices (its
// position lists hold 8191 entries each): the page built and shown. The
// time is the whole opening until the sheet shows; the goal is under
// 300 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/frames/NX_EditNonAltrivonFrameMain.h"
#include "editor/ui/frames/NX_EditNonAltrivonFrames.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/qt/QtApp.h"

namespace {

void BM_OpenLumoFrameSheet(benchmark::State& state) {
  EnsureUiApp();
  RegisterRouterFrameClasses();
  std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(0x45));
  auto* frame = dynamic_cast<CNX_RouterFrame*>(device.get());
  for (int i = 0; i < 12; ++i) {
    CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(0);
    matrix->GetSize()->SetSizeCode(67, 0, 0);
    matrix->GetSize()->SetLogicalSizeCode(67, 0, 0);
    matrix->SetComponentCount(1);
    frame->GetMatrixManager()->AddMatrix(matrix);
  }
  bool bShown = true;
  const ModalHook previous = SetModalHook([&bShown](ModalInfo& info) {
    auto* pSheet = dynamic_cast<CNX_EditNonAltrivonFrameMain*>(info.wnd);
    bShown = pSheet && pSheet->GetFramePage() && pSheet->GetFramePage()->GetSafeHwnd();
    info.end(IDCANCEL);
  });
  for (auto _ : state) {
    CNX_EditNonAltrivonFrameMain sheet(frame, nullptr);
    sheet.SetWizardMode();
    if (sheet.DoModal() != IDCANCEL || !bShown) {
      state.SkipWithError("the sheet did not open with its page");
      break;
    }
  }
  SetModalHook(previous);
}
BENCHMARK(BM_OpenLumoFrameSheet)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
