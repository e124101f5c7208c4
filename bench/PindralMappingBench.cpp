// The Probel mapping wizard at its largest: "1-4095" added on each of the
// 16 Probel levels (65520 inputs, protocol 24), goal under 2 s; and the
// mapped matrices page becoming active on those lists with 16 matrices
// holding them, goal under 1 s. Each time is what the user waits for, read
// inside the open wizard.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/families/pindral/PindralMappingSheet.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/PropertySheet.h"
#include "platform/win/Messages.h"

namespace {

using Ports = CPindralMappingProbelSrcDestPage;
using Clock = std::chrono::steady_clock;

// Runs the wizard on the managers; the step is timed, then the wizard is
// cancelled. Seconds, or a negative value when the step did not run.
double TimeInWizard(CNX_MatrixManager& configured, CNX_MatrixManager& detected,
                    const std::function<bool(CPindralMappingSheet&)>& step) {
  double seconds = -1;
  const ModalHook previous = SetModalHook([&](ModalInfo& info) {
    auto* pSheet = dynamic_cast<CPindralMappingSheet*>(info.wnd);
    if (pSheet) {
      const auto start = Clock::now();
      const bool bDone = step(*pSheet);
      if (bDone) seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    info.end(IDCANCEL);
  });
  CPindralMappingSheet sheet("Map Probel Inputs and Outputs", 24, &configured, &detected);
  sheet.SetWizardMode();
  sheet.DoModal();
  SetModalHook(previous);
  return seconds;
}

void BM_AddSixteenLevelsOfProbelInputs(benchmark::State& state) {
  for (auto _ : state) {
    CNX_MatrixManager configured, detected;
    std::vector<WORD> inputs, zeros;
    const double seconds = TimeInWizard(configured, detected, [&](CPindralMappingSheet& sheet) {
      Ports& page = sheet.GetPortsPage();
      auto* pLevel = static_cast<CComboBox*>(page.GetDlgItem(Ports::IDC_INPUT_LEVEL));
      page.SetDlgItemText(Ports::IDC_INPUT_RANGE, "1-4095");
      for (int level = 0; level < 16; ++level) {
        pLevel->SetCurSel(level);
        page.SendMessage(WM_COMMAND, Ports::IDC_INPUT_ADD, 0);
      }
      page.GetInputs(inputs, zeros);
      return inputs.size() == 65520;
    });
    if (seconds < 0) {
      state.SkipWithError("the 65520 inputs were not all listed");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_AddSixteenLevelsOfProbelInputs)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// 16 matrices, one a level, each with that level's 4095 inputs and 16 outputs.
void FillSixteenMatrices(CNX_MatrixManager& manager) {
  for (int level = 0; level < 16; ++level) {
    std::vector<WORD> ins, outs;
    for (int n = 1; n <= 4095; ++n) ins.push_back(static_cast<WORD>(level * 4096 + n - 1));
    for (int n = 1; n <= 16; ++n) outs.push_back(static_cast<WORD>(level * 4096 + n - 1));
    CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(9);
    pMatrix->SetOutputMonitoringLevel(level);
    auto* pComponent = new CNX_Component;
    pComponent->SetLevel(level);
    pComponent->SetInputMappings(ins, std::vector<WORD>(ins.size(), 0));
    pComponent->SetOutputMappings(outs, std::vector<WORD>(outs.size(), 0));
    pMatrix->GetComponentManager()->AddComponent(pComponent);
    pMatrix->GetMatrixSize()->SetCustomSize(static_cast<int>(ins.size()), static_cast<int>(outs.size()), true);
    manager.AddMatrix(pMatrix);
  }
}

void BM_MappedMatricesPageBecomesActive(benchmark::State& state) {
  CNX_MatrixManager configured, detected;
  FillSixteenMatrices(configured);
  for (auto _ : state) {
    const double seconds = TimeInWizard(configured, detected, [](CPindralMappingSheet& sheet) {
      sheet.SendMessage(WM_COMMAND, ID_WIZNEXT, 0);
      return sheet.GetActivePage() == &sheet.GetMatricesPage() &&
             sheet.GetMatricesPage().GetList().GetItemCount() == 16;
    });
    if (seconds < 0) {
      state.SkipWithError("the mapped matrices page did not show the 16 matrices");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_MappedMatricesPageBecomesActive)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
BENCHMARK_MAIN();
