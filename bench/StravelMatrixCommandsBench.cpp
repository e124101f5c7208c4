// The Configured Matrices page's matrix commands on the 28RU frame, with
// the shipped definitions: Add Multiple Matrices making 32 matrices on an
// empty frame (goal under 300 ms); assigning all 64 input and 64 output
// slots to one TDM row in "7+1", 112 ports a slot (under 200 ms); Delete
// All of 136 rows (under 200 ms). Each run starts again from the same
// page state, set up outside the timing.
#include <benchmark/benchmark.h>

#include <functional>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelAddMultipleMatricesDlg.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelNewMatrix.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiMessages.h"

namespace {

// Sets up a frame and opens the edit sheet on it through RunPage, whose action holds the timing
// loop, so one open sheet serves all iterations and its opening is not timed. Commands reach the
// page as WM_COMMAND messages, and a dialog that a command opens comes back to the hook RunPage
// installed. The action returns whether each iteration gave the expected rows or ports; a false
// result ends in SkipWithError, so a wrong result is reported as an error and not as a time.
void EmptyFrame(CStravelRouter& frame) {
  frame.SetFrameSize(8);
  frame.ResetCardSlots(true);
  frame.GetMatrixManager()->RemoveAll();
}

// Runs the edit sheet on the frame; the action gets its matrix page once
// it shows. "Add Multiple Matrices" asks for 32 matrices; every question is
// answered Yes.
bool RunPage(CStravelRouter& frame, const std::function<bool(CStravelMatrixPage&)>& action) {
  bool ok = false;
  // The hook runs nested: while the action is still busy inside the call for the sheet, a command
  // that opens another dialog calls it again. The order of the tests decides which kind of window
  // is being answered.
  const ModalHook previous = SetModalHook([&](ModalInfo& info) {
    if (auto* pMultiple = dynamic_cast<CStravelAddMultipleMatricesDlg*>(info.wnd)) {
      auto* pCount = static_cast<CComboBox*>(pMultiple->GetDlgItem(CStravelAddMultipleMatricesDlg::IDC_COUNT));
      // The entry is found by its text, with -1 starting the search at the first one, so the
      // position of "32" in the list does not matter.
      pCount->SetCurSel(pCount->FindStringExact(-1, "32"));
      pMultiple->OnOK();
      return;
    }
    // Without this early return a question would fall through to the sheet's lines, set ok to
    // false and be ended with IDCANCEL.
    if (info.kind == ModalKind::MessageBox) {
      info.end(IDYES);
      return;
    }
    auto* pSheet = dynamic_cast<CStravelEditSheet*>(info.wnd);
    ok = pSheet && action(*pSheet->GetMatrixPage());
    info.end(IDCANCEL);
  });
  CStravelEditSheet sheet(CStravelEditSheet::kEditCaption, CStravelEditSheet::kEditing, &frame);
  // The hook ends the sheet with IDCANCEL, so another result means that it did not run as planned.
  // The result is kept in a variable so that the hook is put back in either case.
  const bool ended = sheet.DoModal() == IDCANCEL;
  // The lambda refers to ok and action, which are gone after the return, so it must not stay
  // installed.
  SetModalHook(previous);
  return ended && ok;
}

// The identifier goes in the low word, with notification code 0 and no control handle, as a menu
// item sends it. SendMessage returns after the handler has run, so a timed call covers the whole
// command.
void Command(CStravelMatrixPage& page, UINT id) { page.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

void BM_StravelAddMultiple32Matrices(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CStravelRouter frame;
  EmptyFrame(frame);
  const bool ok = RunPage(frame, [&state](CStravelMatrixPage& page) {
    bool made = true;
    for (auto _ : state) {
      Command(page, CStravelMatrixPage::ID_ADD_MULTIPLE);
      state.PauseTiming();
      made = made && page.GetList().GetItemCount() == 32;
      // Empties the list for the next iteration; a second add on top of the first would give 64
      // rows and fail the test for 32.
      Command(page, CStravelMatrixPage::IDC_DELETE_ALL);
      // The timer has to be running when an iteration ends, because the loop itself pauses it
      // after the last one.
      state.ResumeTiming();
    }
    return made;
  });
  if (!ok) state.SkipWithError("Add Multiple Matrices did not make 32 rows");
}
BENCHMARK(BM_StravelAddMultiple32Matrices)->Unit(benchmark::kMillisecond);

void BM_StravelAssignAllSlotsToTdmRow(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CStravelRouter frame;
  EmptyFrame(frame);
  frame.SetRedundantPath(1);
  const bool ok = RunPage(frame, [&state, &frame](CStravelMatrixPage& page) {
    bool assigned = true;
    for (auto _ : state) {
      state.PauseTiming();
      // Video modules that take options: the TDM row turns each into its
      // audio form, 112 ports in "7+1".
      for (int slot = 0; slot < 64; ++slot)
        if (CNX_AltrivonMatrixCard* card = frame.GetConfiguredCards()->FindCard(slot, CStravelRouter::kInputCard)) {
          // Set again in each iteration, so that an assign starts from the same class and ID
          // whatever the one before it did to the card.
          card->SetCardClass(8);
          card->SetCardClassDescr("SV-HD-IN+");
          card->SetCardClassIDSyncParameters(83);
        }
      StravelNewMatrix m;
      m.strName = "TDM";
      m.nMatrixType = StravelNewMatrix::kTdm;
      m.nFormat = 2;
      const int row = page.BuildMatrixRow(m);
      page.GetList().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      page.ShowCurrentRow();
      // Marks every entry of both slot columns directly in the list data, without clicks. A column
      // that has no list is passed over.
      for (CRNodeListContainer* column : {&page.GetSlotMap().Inputs(), &page.GetSlotMap().Outputs()}) {
        CRNodeListData* list = column->GetListData();
        for (int i = 0; list && i < list->GetCount(); ++i) list->GetAt(i)->m_nSelected = 1;
      }
      state.ResumeTiming();
      Command(page, CStravelMatrixPage::ID_ASSIGN);
      state.PauseTiming();
      const CMatrixDisplayInfo* current = page.GetCurrentRow();
      // 64 slots of 112 ports make 7168 inputs. The outputs are assigned as well but not counted
      // here.
      assigned = assigned && current && current->GetInputCount() == 64 * 112;
      Command(page, CStravelMatrixPage::IDC_DELETE_ALL);
      state.ResumeTiming();
    }
    return assigned;
  });
  if (!ok) state.SkipWithError("the TDM row did not take 112 ports on every input slot");
}
BENCHMARK(BM_StravelAssignAllSlotsToTdmRow)->Unit(benchmark::kMillisecond);

void BM_StravelDeleteAll136Rows(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  CStravelRouter frame;
  EmptyFrame(frame);
  const bool ok = RunPage(frame, [&state](CStravelMatrixPage& page) {
    bool emptied = true;
    for (auto _ : state) {
      state.PauseTiming();
      CString name;
      for (int i = 0; i < 136; ++i) {
        name.Format("Matrix %d", i + 1);
        // Slots repeat after 64 rows: row index 64 is on slot 0 again. With 136 = 2 x 64 + 8 rows,
        // slots 0 to 7 carry three rows each and the others two.
        page.AddMatrixOfMultiple(name, 0, {static_cast<WORD>(i % 64)}, {static_cast<WORD>(i % 64)});
      }
      state.ResumeTiming();
      Command(page, CStravelMatrixPage::IDC_DELETE_ALL);
      // Read while the timer runs, so the measured time includes this one count.
      emptied = emptied && page.GetList().GetItemCount() == 0;
    }
    return emptied;
  });
  if (!ok) state.SkipWithError("Delete All left rows");
}
BENCHMARK(BM_StravelDeleteAll136Rows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
