// The Stravel partition dialog on a TDM matrix of 64 input slots of 128
// ports (8192 inputs) and 64 output slots of 128: opened (goal under
// 500 ms); changed to "RGB/Stereo" with 16 partitions, the rules and the
// re-marking of both grids (under 200 ms); one step of the input grid's
// scroll bar (under 20 ms).
#include <benchmark/benchmark.h>

#include <functional>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/families/stravel/IONodeGrid.h"
#include "editor/ui/families/stravel/StravelPartitionDlg.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

namespace {

// Builds one TDM row and hands its address to the partition dialog, which RunDialog shows, passes
// to an action and cancels. The opening benchmark times whole RunDialog calls, closing included,
// while the other two keep one dialog open and loop inside the action. Input is imitated with the
// messages the controls would send, so the dialog's own handlers do the measured work.
constexpr int kSlots = 64;
constexpr int kPorts = 128;
constexpr int kTdmRow = 2;

CMatrixDisplayInfo TdmRow() {
  CMatrixDisplayInfo row;
  row.InitSingleComponent("TDM");
  row.SetMatrixKind(kTdmRow);
  for (int slot = 0; slot < kSlots; ++slot) {
    row.AddInputBoard(slot, kPorts);
    row.AddOutputBoard(slot, kPorts);
  }
  // The counts are synchronised once, after the last board has been added, so that they take in
  // all 64 slots.
  row.SyncInputCount();
  row.SyncOutputCount();
  return row;
}

// Runs the dialog on the row; the action gets it once it shows and every
// question is answered Yes.
bool RunDialog(CMatrixDisplayInfo& row, const std::function<bool(CStravelPartitionDlg&)>& action) {
  CStravelRouter frame;
  bool ok = false;
  const ModalHook previous = SetModalHook([&](ModalInfo& info) {
    if (info.kind == ModalKind::MessageBox) {
      info.end(IDYES);
      return;
    }
    auto* pDlg = dynamic_cast<CStravelPartitionDlg*>(info.wnd);
    // A null action is allowed: the result is then true as soon as the dialog has shown.
    ok = pDlg && (!action || action(*pDlg));
    // Ended with Cancel and not OK, as the opening benchmark passes the same row to the next
    // dialog.
    info.end(IDCANCEL);
  });
  CStravelPartitionDlg dlg(0, &row, &frame, 8, nullptr, nullptr);
  const bool ended = dlg.DoModal() == IDCANCEL;
  SetModalHook(previous);
  return ended && ok;
}

// SetCurSel alone sends no notification, so CBN_SELCHANGE is sent by hand, with the control's
// identifier in the low word and its handle as the LPARAM. The item is a zero-based index.
void Pick(CStravelPartitionDlg& dlg, int nId, int nItem) {
  auto* pCombo = static_cast<CComboBox*>(dlg.GetDlgItem(nId));
  pCombo->SetCurSel(nItem);
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), static_cast<LPARAM>(pCombo->m_hWnd));
}

void BM_StravelPartitionDialogOpens(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CMatrixDisplayInfo row = TdmRow();
  bool ok = true;
  // After one failure the && skips the dialog in the remaining iterations; their short times do
  // not count, since the run is then reported as an error.
  for (auto _ : state) ok = ok && RunDialog(row, nullptr);
  if (!ok) state.SkipWithError("the partition dialog did not open");
}
BENCHMARK(BM_StravelPartitionDialogOpens)->Unit(benchmark::kMillisecond);

void BM_StravelPartitionToSixteenRgb(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CMatrixDisplayInfo row = TdmRow();
  const bool ok = RunDialog(row, [&state](CStravelPartitionDlg& dlg) {
    bool dealt = true;
    for (auto _ : state) {
      Pick(dlg, CStravelPartitionDlg::IDC_TYPE, CStravelPartitionDlg::kRgbStereo);
      // Item 15 stands for 16 partitions, as item 0 is a single one, shown as "None".
      Pick(dlg, CStravelPartitionDlg::IDC_COUNT, 15);
      state.PauseTiming();
      // 8192 inputs over 16 partitions give 512 each. The count is tested first, so index 15 is
      // read only when there are 16 partitions.
      dealt = dealt && dlg.GetPartitionCount() == 16 && dlg.Partitions()[15]->GetInputCount() == 512;
      Pick(dlg, CStravelPartitionDlg::IDC_COUNT, 0);  // back to "None"
      state.ResumeTiming();
    }
    return dealt;
  });
  if (!ok) state.SkipWithError("16 RGB partitions of 512 inputs were not dealt");
}
BENCHMARK(BM_StravelPartitionToSixteenRgb)->Unit(benchmark::kMillisecond);

void BM_StravelPartitionGridScrollStep(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CMatrixDisplayInfo row = TdmRow();
  const bool ok = RunDialog(row, [&state](CStravelPartitionDlg& dlg) {
    CRIONodeListContainer& grid = dlg.GetInputGrid();
    CScrollBar* bar = grid.GetScrollBar();
    // Leaves before the loop has started; the caller turns the false into the error.
    if (!bar) return false;
    int top = 0;
    for (auto _ : state) {
      // Steps down until row 500 is reached, then jumps to the top and starts over, so a long run
      // keeps having rows to scroll to. The jump is timed like a step.
      const UINT code = top < 500 ? SB_LINEDOWN : SB_TOP;
      // The bar's handle in the LPARAM tells the dialog which scroll bar control the message is
      // from.
      dlg.SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), static_cast<LPARAM>(bar->m_hWnd));
      top = grid.GetScrollRow();
    }
    return true;
  });
  if (!ok) state.SkipWithError("the input grid has no scroll bar");
}
BENCHMARK(BM_StravelPartitionGridScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
