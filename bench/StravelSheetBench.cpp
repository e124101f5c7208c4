// The Stravel edit sheet on a full 28RU frame: 64 input and 64 output
// cards programmed, 8 crosspoint cards, 136 configured and 4 monitor
// matrices. Opening (definitions read, every page created, the matrix page
// shown; goal under 500 ms), one scroll step of the slot map (under 20 ms)
// and OK writing the 140 rows into an emptied frame (under 100 ms).
#include <benchmark/benchmark.h>

#include <functional>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMonitorPage.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiMessages.h"

namespace {

// Fills a frame with cards and 140 matrices and opens the edit sheet on it, which shows the
// matrices on two pages: 136 plain ones on the matrix page and the 4 with output monitoring on the
// monitor page. The opening benchmark runs a new sheet in each iteration. The scroll and write
// benchmarks loop inside the action of one open sheet, so its opening stays out of their times.
CNX_Matrix* Matrix(WORD inputSlot, int nMonitor) {
  CNX_Matrix* m = CNX_Matrix::CreateMatrix(9);
  m->GetMatrixSize()->SetCustomSize(8, 8, true);
  m->GetMatrixSize()->SetInputBoardSlots({inputSlot});
  m->GetMatrixSize()->SetMatrixKind(1);
  m->SetComponentCount(1);
  // Monitor numbers start at 0, so a negative value, -1 in this code, stands for a matrix without
  // monitoring.
  if (nMonitor >= 0) {
    m->SetOutputMonitoring(1);
    m->SetBncOutputMonitoring(1, CNX_Matrix::kSignalNone, nMonitor);
  }
  return m;
}

void FullFrame(CStravelRouter& frame) {
  // The size and the slot reset come before any card is looked up; a reset after the loop below
  // would act on the cards it has just programmed.
  frame.SetFrameSize(8);
  frame.ResetCardSlots(true);
  CNX_AltrivonMatrixCardManager& cards = *frame.GetConfiguredCards();
  for (int slot = 0; slot < 64; ++slot)
    for (int type : {CStravelRouter::kInputCard, CStravelRouter::kOutputCard})
      if (CNX_AltrivonMatrixCard* card = cards.FindCard(slot, type)) card->SetCardClass(2);
  // Any crosspoint cards already there are removed first, so that the frame ends up with just the
  // 8 created next.
  frame.GetXpointCardManager()->RemoveAllCards();
  frame.GetXpointCardManager()->CreateCards(8);
  CNX_MatrixManager& matrices = *frame.GetMatrixManager();
  // The slot index wraps at 64: matrix 64 takes slot 0 again, and slots 0 to 7 end up with three
  // of these matrices, the others with two.
  for (int i = 0; i < 136; ++i) matrices.AddMatrix(Matrix(static_cast<WORD>(i % 64), -1));
  // These reuse slots 0 to 3, each with its own monitor number from 0 to 3.
  for (int i = 0; i < 4; ++i) matrices.AddMatrix(Matrix(static_cast<WORD>(i), i));
  // Called after the last matrix is added, so that the numbering covers all 140.
  matrices.SetMatrixIDs();
}

// Runs the edit sheet on the frame; the action gets it once it shows.
bool RunSheet(CStravelRouter& frame, const std::function<bool(CStravelEditSheet&)>& action) {
  bool ok = false;
  // No question is answered Yes here: a window that is not the edit sheet sets ok to false and is
  // ended with IDCANCEL.
  const ModalHook previous = SetModalHook([&](ModalInfo& info) {
    auto* pSheet = dynamic_cast<CStravelEditSheet*>(info.wnd);
    ok = pSheet && action(*pSheet);
    info.end(IDCANCEL);
  });
  CStravelEditSheet sheet(CStravelEditSheet::kEditCaption, CStravelEditSheet::kEditing, &frame);
  const bool ended = sheet.DoModal() == IDCANCEL;
  // Put back before returning, as the lambda refers to ok and action, which do not outlive this
  // call.
  SetModalHook(previous);
  return ended && ok;
}

void BM_OpenStravelSheet(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CStravelRouter frame;
  FullFrame(frame);
  for (auto _ : state) {
    // The time of an iteration covers building the sheet, showing it, the two row counts and
    // closing it again.
    if (!RunSheet(frame, [](CStravelEditSheet& sheet) {
          return sheet.GetMatrixPage()->GetList().GetItemCount() == 136 &&
                 sheet.GetMonitorPage()->GetList().GetItemCount() == 4;
        })) {
      state.SkipWithError("the sheet did not open with its 136 and 4 rows");
      // Once the error is set there is nothing left to measure, so the loop is left at once.
      break;
    }
  }
}
BENCHMARK(BM_OpenStravelSheet)->Unit(benchmark::kMillisecond);

void BM_StravelSlotMapScroll(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CStravelRouter frame;
  FullFrame(frame);
  const bool ok = RunSheet(frame, [&state](CStravelEditSheet& sheet) {
    CStravelMatrixPage& page = *sheet.GetMatrixPage();
    UINT code = SB_LINEDOWN;
    for (auto _ : state) {
      page.ScrollBy(code, 0);
      // Down and up take turns, so the map stays within one step of where it began, however many
      // iterations are run.
      code = code == SB_LINEDOWN ? SB_LINEUP : SB_LINEDOWN;
    }
    return true;
  });
  if (!ok) state.SkipWithError("the sheet did not open");
}
BENCHMARK(BM_StravelSlotMapScroll)->Unit(benchmark::kMillisecond);

void BM_StravelSheetOkWrites140Rows(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CStravelRouter frame;
  FullFrame(frame);
  const bool ok = RunSheet(frame, [&state, &frame](CStravelEditSheet& sheet) {
    bool written = true;
    for (auto _ : state) {
      state.PauseTiming();
      // The open sheet's pages already hold their rows, so emptying the frame leaves them
      // something to write, and the count checked below can come only from the two calls that
      // follow.
      frame.GetMatrixManager()->RemoveAll();
      state.ResumeTiming();
      sheet.GetMatrixPage()->ApplyRowsToFrame();
      sheet.GetMonitorPage()->ApplyToFrame();
      // 136 rows from the matrix page and 4 from the monitor page make 140. This count is read
      // with the timer running.
      written = written && frame.GetMatrixManager()->GetCount() == 140;
    }
    return written;
  });
  if (!ok) state.SkipWithError("the rows were not all written");
}
BENCHMARK(BM_StravelSheetOkWrites140Rows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
