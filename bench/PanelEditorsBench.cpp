// The button-function dialog opened on a Crosspoint key of a full-size
// database: 16383 named sources and 16383 named destinations. The time is
// the dialog's whole opening until both lists are filled and the dialog
// shows; the goal is under 500 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "platform/core/Paths.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ModalHook.h"

namespace {

constexpr int kNames = 16383;

std::vector<std::string> Names(const char* prefix) {
  std::vector<std::string> names;
  names.reserve(kNames);
  for (int i = 0; i < kNames; ++i) names.push_back(prefix + std::to_string(i + 1));
  return names;
}

void BM_OpenCrosspointKeyFullDatabase(benchmark::State& state) {
  CNX_EditorContextFixture context;
  context.SetSourceNames(Names("SRC "));
  context.SetDestinationNames(Names("DST "));
  context.SetSourceIconIndexes(std::vector<int>(kNames, 3));
  context.SetDestinationIconIndexes(std::vector<int>(kNames, 5));
  CNX_EditorContextScope scope(context);
  const CString ini = FindProgramFile("editbutn.ini");
  bool bFilled = true;
  const ModalHook previous = SetModalHook([&bFilled](ModalInfo& info) {
    auto* pDestinations = static_cast<CComboBox*>(info.wnd->GetDlgItem(700));
    auto* pSources = static_cast<CComboBox*>(info.wnd->GetDlgItem(510));
    bFilled = pDestinations && pSources && pDestinations->GetCount() == kNames && pSources->GetCount() == kNames;
    info.end(IDCANCEL);
  });
  for (auto _ : state) {
    CNX_ButtonDefinition key(3, 16000, 12000);
    CNXEditButtonFunction dlg;
    dlg.SetButtonDefinition(&key);
    dlg.SetIniFilePath(ini);
    if (dlg.DoModal() != IDCANCEL || !bFilled) {
      state.SkipWithError("the dialog did not open with both lists filled");
      break;
    }
  }
  SetModalHook(previous);
}
BENCHMARK(BM_OpenCrosspointKeyFullDatabase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
