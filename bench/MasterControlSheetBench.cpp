// The master-control frame's sheet opened on a frame: every page object
// built (each copying its records out of the frame) and the first page
// shown. The time is the whole opening until the sheet shows; the goal is
// under 300 ms. And the primary input page showing another input (its
// row chosen): the goal is under 50 ms.
#include <benchmark/benchmark.h>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/ui/mastercontrol/EditMCPrmryInput.h"
#include "editor/ui/mastercontrol/EditVestraMasterControl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/PropertyPage.h"

namespace {

void BM_OpenMasterControlFrameSheet(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CNX_MasterControlFrame frame;
  bool bShown = true;
  const ModalHook previous = SetModalHook([&bShown](ModalInfo& info) {
    auto* pSheet = dynamic_cast<CEditVestraMasterControl*>(info.wnd);
    bShown = pSheet && pSheet->GetActivePage() && pSheet->GetActivePage()->GetSafeHwnd();
    info.end(IDCANCEL);
  });
  for (auto _ : state) {
    CEditVestraMasterControl sheet(&frame, nullptr);
    if (sheet.DoModal() != IDCANCEL || !bShown) {
      state.SkipWithError("the sheet did not open with its first page");
      break;
    }
  }
  SetModalHook(previous);
}
BENCHMARK(BM_OpenMasterControlFrameSheet)->Unit(benchmark::kMillisecond);

void BM_SelectPrimaryInput(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CNX_MasterControlFrame frame;
  bool bRan = false;
  const ModalHook previous = SetModalHook([&](ModalInfo& info) {
    auto* pSheet = dynamic_cast<CEditVestraMasterControl*>(info.wnd);
    CEditMCPrmryInput* pPage = pSheet ? pSheet->GetPrimaryInputPage() : nullptr;
    if (pPage) pSheet->SetActivePage(pSheet->GetPageIndex(pPage));
    if (pPage && pPage->GetSafeHwnd()) {
      auto* pList = static_cast<CListBox*>(pPage->GetDlgItem(CEditMCPrmryInput::IDC_INPUTS));
      int nRow = 0;
      for (auto _ : state) {
        nRow = (nRow + 1) % CCfgMasterControl::kInputs;
        pList->SetCurSel(nRow);
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(CEditMCPrmryInput::IDC_INPUTS, LBN_SELCHANGE),
                           static_cast<LPARAM>(pList->GetSafeHwnd()));
      }
      bRan = pPage->GetCurrentInput() == nRow;
    }
    info.end(IDCANCEL);
  });
  CEditVestraMasterControl sheet(&frame, nullptr);
  sheet.DoModal();
  if (!bRan) state.SkipWithError("the primary input page did not show the chosen inputs");
  SetModalHook(previous);
}
BENCHMARK(BM_SelectPrimaryInput)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
