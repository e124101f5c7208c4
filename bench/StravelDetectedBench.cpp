// The Detected Matrices page of the Stravel edit sheet on a full 28RU
// snapshot: 64 input and 64 output modules, 8 crosspoint and 12 control
// cards, 136 detected matrices. The page made and shown (goal under
// 500 ms) and the detected matrices copied into the configured ones, the
// question answered (under 500 ms). Each figure is the time of that step
// alone (the sheet around it is opened untimed).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/StravelDetectedPage.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiMessages.h"

namespace {

using Clock = std::chrono::steady_clock;

// An 8x8 detected matrix on one input and one output slot.
CNX_Matrix* DetectedSlotMatrix(WORD slot) {
  CNX_Matrix* m = CNX_Matrix::CreateMatrix(9);
  CNX_MatrixSize& size = *m->GetMatrixSize();
  size.SetCustomSize(8, 8, true);
  size.SetInputBoardSlots({slot});
  size.SetOutputBoardSlots({slot});
  // Three parallel lists, one entry per port: for slot 5 they hold ports 0 to 7, eight times 5 and
  // eight times 1. They must stay equally long.
  std::vector<WORD> ports, boards, kinds;
  for (WORD p = 0; p < 8; ++p) {
    ports.push_back(p);
    boards.push_back(slot);
    kinds.push_back(1);
  }
  size.SetInputPortMaps(ports, boards, kinds);
  // Outputs share the port and slot lists with the inputs; only the kind differs, 2 instead of 1.
  size.SetOutputPortMaps(ports, boards, std::vector<WORD>(8, 2));
  size.SetMatrixKind(1);
  // The component has to exist before GetComponent(0) can be used to give it its ports.
  m->SetComponentCount(1);
  m->GetComponent(0)->SetInputCount(8);
  m->GetComponent(0)->SetOutputCount(8);
  return m;
}

// The frame as a full upload leaves it, its snapshot file in the folder.
void DetectedFullFrame(CStravelRouter& frame, const std::string& folder) {
  frame.SetFrameID(1);
  frame.SetFrameSize(8);
  frame.SetDetectedFrameSize(8);
  frame.ResetCardSlots(true);
  frame.ResetCardSlots(false);
  CNX_AltrivonMatrixCardManager& cards = *frame.GetDetectedCards();
  // Looks up an input and an output card in each of 64 slots, 128 in all. The cards are not
  // created here: the lookup follows the slot resets, and a slot without a card of that type is
  // passed over.
  for (int slot = 0; slot < 64; ++slot)
    for (int type : {CStravelRouter::kInputCard, CStravelRouter::kOutputCard})
      if (CNX_AltrivonMatrixCard* card = cards.FindCard(slot, type)) {
        card->SetCardClass(8);
        card->SetCardClassDescr(type == CStravelRouter::kInputCard ? "SV-HD-IN" : "SV-HD-OUT");
        card->SetCardClassID(type == CStravelRouter::kInputCard ? 24 : 34);
        card->SetNumPhysIns(type == CStravelRouter::kInputCard ? 8 : 0);
        card->SetNumPhysOuts(type == CStravelRouter::kInputCard ? 0 : 8);
        // Gives 769, or 0x0301: 3 in the high byte and 1 in the low byte.
        card->SetVersion(3 * 256 + 1);
      }
  // Emptied first, so that the eight cards made next are the only ones.
  frame.GetXpointCardManager()->RemoveAllCards();
  frame.GetXpointCardManager()->CreateCards(8);
  // One configured matrix: the matrix page lets the user leave it.
  frame.GetMatrixManager()->AddMatrix(DetectedSlotMatrix(0));
  frame.GetMatrixManager()->SetMatrixIDs();
  CNX_MatrixManager& detected = *frame.GetDetectedMatrixManager();
  // 136 matrices over 64 slots: slots 0 to 7 get three each and the others two.
  for (int i = 0; i < 136; ++i) detected.AddMatrix(DetectedSlotMatrix(static_cast<WORD>(i % 64)));
  detected.SetMatrixIDs();
  const std::string snapshot = folder + "/bench_snap_1.xml";
  // Opening truncates the file, so a later call with the same folder replaces it. The stream
  // closes when the function returns, which completes the file before a caller opens the sheet.
  std::ofstream out(snapshot);
  out << "<SV-HW-CONFIG><DeviceGroups><Group Name=\"Control Cards\">";
  for (int slot = 1; slot <= 12; ++slot) out << "<Slot Id=\"" << slot << "\"><Detected Device=\"SV-RES\" SWVersion=\"3.12\"/></Slot>";
  out << "</Group><Group Name=\"Crosspoint Cards\">";
  for (int slot = 1; slot <= 8; ++slot) out << "<Slot Id=\"" << slot << "\"><Detected Device=\"SV-XP\" SWVersion=\"2.1\"/></Slot>";
  out << "</Group></DeviceGroups></SV-HW-CONFIG>\n";
  frame.SetSnapshotPath(snapshot.c_str());
}

// Runs the edit sheet; the action gets it once it shows; message boxes
// are answered Yes.
bool RunDetectedSheet(CStravelRouter& frame, const std::function<bool(CStravelEditSheet&)>& action) {
  // Stays false if no sheet of the expected class shows, so the caller learns that its action did
  // not run.
  bool ok = false;
  // The hook also meets message boxes raised while the action is running, so it must tell the two
  // kinds apart before it looks for the sheet.
  const ModalHook previous = SetModalHook([&](ModalInfo& info) {
    if (info.kind == ModalKind::MessageBox) {
      info.end(IDYES);
      return;
    }
    auto* pSheet = dynamic_cast<CStravelEditSheet*>(info.wnd);
    ok = pSheet && action(*pSheet);
    // The sheet is ended whatever the action returned; otherwise DoModal would not come back.
    info.end(IDCANCEL);
  });
  CStravelEditSheet sheet(CStravelEditSheet::kEditCaption, CStravelEditSheet::kEditing, &frame);
  const bool ended = sheet.DoModal() == IDCANCEL;
  // The hook refers to this call's locals, so it must be replaced before they go out of scope.
  SetModalHook(previous);
  return ended && ok;
}

// A temporary folder that lives as long as the object. The process ID in the name keeps runs at
// the same time apart, and the error code keeps a failed removal from throwing out of the
// destructor.
struct BenchFolder {
  BenchFolder() : path((std::filesystem::temp_directory_path() / ("stravel-detected-" + std::to_string(::getpid()))).string()) {
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

void BM_StravelDetectedPageOpens(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  BenchFolder folder;
  for (auto _ : state) {
    // A new frame and sheet for each pass, so the page is made from nothing every time and not
    // merely shown again.
    CStravelRouter frame;
    DetectedFullFrame(frame, folder.path);
    double seconds = 0;
    const bool ok = RunDetectedSheet(frame, [&seconds](CStravelEditSheet& sheet) {
      // The clock covers the page switch alone; the cast and the row count that prove the result
      // come after it.
      const auto start = Clock::now();
      sheet.SetActivePage(sheet.GetSlot(CStravelEditSheet::kDetectedSlot));
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
      auto* page = dynamic_cast<CStravelDetectedPage*>(sheet.GetSlot(CStravelEditSheet::kDetectedSlot));
      return page && page->GetList().GetItemCount() == 136;
    });
    if (!ok) {
      state.SkipWithError("the page did not show its 136 rows");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_StravelDetectedPageOpens)->Unit(benchmark::kMillisecond)->UseManualTime();

// Opens one sheet and runs the whole measuring loop inside its action, so the sheet's opening
// stays out of the figures. The question each copy asks is answered by the hook of
// RunDetectedSheet, within the timed step.
void BM_StravelCopy136DetectedMatrices(benchmark::State& state) {
  CNX_EditorContextFixture context;
  CNX_EditorContextScope scope(context);
  BenchFolder folder;
  CStravelRouter frame;
  DetectedFullFrame(frame, folder.path);
  const bool ok = RunDetectedSheet(frame, [&state](CStravelEditSheet& sheet) {
    sheet.SetActivePage(sheet.GetSlot(CStravelEditSheet::kDetectedSlot));
    auto* page = dynamic_cast<CStravelDetectedPage*>(sheet.GetSlot(CStravelEditSheet::kDetectedSlot));
    if (!page) return false;
    bool copied = true;
    for (auto _ : state) {
      const auto start = Clock::now();
      page->OnCopyToConfigured();
      state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
      // One wrong count spoils the whole run. The count must be 136 after every copy, so a copy
      // has to replace the configured matrices: added to the one already there, they would give
      // 137.
      copied = copied && sheet.GetMatrixPage()->GetList().GetItemCount() == 136;
    }
    return copied;
  });
  // Also reached when the page was not found and the loop never ran.
  if (!ok) state.SkipWithError("the 136 matrices were not copied");
}
BENCHMARK(BM_StravelCopy136DetectedMatrices)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
