// Printing the logical database of a full-size database to the PDF printer:
// 16383 logical sources and destinations on 16 levels, levels 1 and 2 each
// split over two components of one frame (so every row is a double row and
// the split levels print their components' ports). The time is the whole
// job from the order question to the closed file, about 3000 pages; the goal
// is under 60 s.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "bench/BenchSupport.h"
#include "common/RouterImage.h"
#include "editor/app/mainwnd/NX_PrintQuillonDatabase.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_SundralFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiStyles.h"
#include "tools/testclient/TestDatabase.h"

namespace {

constexpr int kItems = 16383;
constexpr int kPorts = 8192;

struct FullDatabase {
  CRouterImage image;
  CNX_DeviceList devices;
  FullDatabase() {
    testclient::FillTestDatabase(image, kItems, 1);
    auto* frame = new CNX_SundralFrame;
    frame->SetFrameID(1);
    for (int level = 0; level < 2; ++level) {
      CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(4);
      matrix->GetMatrixSize()->SetSizeCode(CUSTOM_MATRIX_SIZE, 2 * kPorts, 2 * kPorts);
      matrix->GetMatrixSize()->SetLogicalSizeCode(CUSTOM_MATRIX_SIZE, 2 * kPorts, 2 * kPorts);
      for (int c = 0; c < 2; ++c) {
        auto* component = new CNX_Component;
        component->SetLevel(level);
        component->SetInputCount(kPorts);
        component->SetOutputCount(kPorts);
        component->SetFirstInput(c * kPorts);
        component->SetFirstOutput(c * kPorts);
        for (int p = 0; p < kPorts; ++p) {
          component->SetInputPort(p, p);
          component->SetOutputPort(p, p);
        }
        matrix->GetComponentManager()->AddComponent(component);
      }
      frame->GetMatrixManager()->AddMatrix(matrix);
    }
    devices.AddDevice(frame, FALSE);
  }
};

void BM_PrintFullDatabaseWithTwoSplitLevels(benchmark::State& state) {
  static FullDatabase* db = new FullDatabase;
  CNX_EditorContextFixture context;
  const std::string dir = bench::MakeTempDir("vt-bench-print");
  context.SetDatabasePath(dir + "/FULL.da4");
  CNX_EditorContextScope scope(context);
  const CString pdf = (dir + "/full.pdf").c_str();
  int pages = 0;
  // The order by logical index, the PDF file as the printer.
  const ModalHook previous = SetModalHook([&pdf](ModalInfo& info) {
    if (info.kind == ModalKind::PrintDialog) {
      info.answer(pdf);
      info.end(IDOK);
    } else if (info.kind == ModalKind::Dialog && info.templateId != CNX_PrintQuillonDatabase::IDD) {
      info.wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
  });
  for (auto _ : state) {
    CNX_PrintQuillonDatabase dlg(nullptr, &db->image, &db->devices);
    dlg.DoModal();
    pages = dlg.GetPagesPrinted();
    if (pages < 2 * (kItems / 11)) {
      state.SkipWithError("the job did not print every page");
      break;
    }
  }
  SetModalHook(previous);
  state.counters["pages"] = pages;
  bench::RemoveTree(dir);
}
BENCHMARK(BM_PrintFullDatabaseWithTwoSplitLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
