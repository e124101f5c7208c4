// The Pindral configuration sheet opened on a second-model gateway: the
// gateway definitions read, every page built and the first page shown. The
// time is the whole opening until the sheet shows; the goal is under 300 ms.
#include <benchmark/benchmark.h>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/PropertyPage.h"

namespace {

void BM_OpenPindralSheet(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CPindralGateway gateway;
  gateway.SetDefaultConfiguration(0);
  bool bShown = true;
  const ModalHook previous = SetModalHook([&bShown](ModalInfo& info) {
    auto* pSheet = dynamic_cast<CPindralConfigurationSheet*>(info.wnd);
    bShown = pSheet && pSheet->GetActivePage() && pSheet->GetActivePage()->GetSafeHwnd() &&
             pSheet->GetSerialPage().GetList().GetItemCount() > 0;
    info.end(IDCANCEL);
  });
  for (auto _ : state) {
    CPindralConfigurationSheet sheet(nullptr, "Edit Pindral II", 0, 1, 0, &gateway);
    sheet.m_config = *gateway.GetConfig();
    if (sheet.DoModal() != IDCANCEL || !bShown) {
      state.SkipWithError("the sheet did not open with its serial ports listed");
      break;
    }
  }
  SetModalHook(previous);
}
BENCHMARK(BM_OpenPindralSheet)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
