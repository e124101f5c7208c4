// The panel editors on a full-size database: 16383 named sources and 16383
// named destinations.
//   - BM_OpenCrosspointKeyFullDatabase: the button-function dialog opened on
//     a Crosspoint key, until both lists are filled and the dialog shows
//     (goal: under 500 ms);
//   - BM_OpenHDSheetOnSourcesDestA: the sheet of a 12x2 key panel of model
//     45 made and opened on its "Sources, Dest-A" page (its last tab) until
//     the page's list holds the 16383 sources and the sheet is painted
//     (goal: under 500 ms);
//   - BM_BackToSBASources: on the SBA panel's sheet, its 16 source keys
//     holding sources across the list, from the "Destination" tab back
//     to "Sources": every entry re-marked and the sheet painted (goal:
//     under 100 ms);
//   - BM_OpenABASheetOnAssignments: the single-unit ABA panel's sheet, every
//     source and destination on the panel, 16 levels and four pages, opened
//     on "Assignments" until its lists show (goal: under 1 s);
//   - BM_ABAAssignAllDestinations: "Assign All" of the destinations on that
//     page (goal: under 2 s);
//   - BM_ABAWindowsRepaint: one repaint of "Windows + Paging" (goal: under
//     20 ms);
//   - BM_OpenVestraSheetOnAssignments: the Vestra ABA panel's sheet, every
//     source on the panel, opened on "Assignments" until its database and
//     panel source lists show (goal: under 1 s).
// A paint is what waits in the queue run (the sheet mapped and exposed)
// and then every window of the sheet painted whole. The sheets' ini files
// go to a folder under /tmp.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/PanelSheetBench.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanel.h"
#include "editor/ui/paneledit/aba/NX_EditABAPanelButnAssignmentsTab.h"
#include "editor/ui/paneledit/aba/NX_EditVestraABAPanel.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/widgets/CustomListBox.h"
#include "editor/ui/paneledit/keypanels/EditSBAPanel.h"
#include "editor/ui/paneledit/keypanels/KeyPanelEditing.h"
#include "editor/ui/paneledit/keypanels/NX_EditHD12x2panel.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/win/MessageLoop.h"

namespace {

constexpr int kNames = 16383;

std::vector<std::string> Names(const char* prefix) { return bench::NumberedNames(prefix, kNames); }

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

using Clock = bench::SheetClock;
using bench::PaintNow;
using bench::Seconds;

// The full-size database and the program around the key-panel sheets.
struct KeyPanelSystem {
  CNX_EditorContextFixture context;
  CNX_DeviceList devices;
  CPreferences preferences;

  KeyPanelSystem() {
    context.SetLevels({"Video", "Audio1", "L2", "L3", "L4", "Audio5", "L6", "L7"}, 0x23);
    context.SetSourceNames(Names("SRC "));
    context.SetDestinationNames(Names("DST "));
    InstallPanelEditorAccess({
        [] { return false; },
        [] {},
        [this] { return &devices; },
        {},
        [this] { return &preferences; },
        {},
        [] { return 3; },
    });
    InstallKeyPanelEditors();
  }
  ~KeyPanelSystem() { InstallPanelEditorAccess({}); }
};

using bench::ListCount;
using bench::RunSheet;

constexpr int kHDSourcesDestA = 3;
constexpr int kHDSourceList = 752;

void BM_OpenHDSheetOnSourcesDestA(benchmark::State& state) {
  KeyPanelSystem system;
  CNX_EditorContextScope scope(system.context);
  CNX_HD12x2Panel panel;
  panel.SetPanelId(5);
  panel.SetPanelName("Studio A");
  panel.SetPanelModel(45);
  WritePrivateProfileString("Preferences", "LastTab", std::to_string(kHDSourcesDestA).c_str(),
                            PanelEditorDataFile(CNX_EditHD12x2panel::kIniFile));
  for (auto _ : state) {
    const auto start = Clock::now();
    double seconds = 0;
    bool bShown = false;
    CNX_EditHD12x2panel sheet(&panel, false);
    const bool bEnded = RunSheet<CNX_EditHD12x2panel>(sheet, [&](CNX_EditHD12x2panel& shown, ModalInfo& info) {
      PaintNow(&shown);
      seconds = Seconds(start, Clock::now());
      bShown = shown.GetActiveIndex() == kHDSourcesDestA && shown.GetTabTitle(kHDSourcesDestA) == "Sources, Dest-A" &&
               ListCount(shown, kHDSourcesDestA, kHDSourceList) == kNames;
      info.end(IDCANCEL);
    });
    if (!bEnded || !bShown) {
      state.SkipWithError("the sheet did not open on \"Sources, Dest-A\" with its 16383 entries");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_OpenHDSheetOnSourcesDestA)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr int kSBADestination = 2;
constexpr int kSBASources = 3;
constexpr int kSBASourceList = 750;

void BM_BackToSBASources(benchmark::State& state) {
  KeyPanelSystem system;
  CNX_EditorContextScope scope(system.context);
  CNX_16x1SBA panel;
  panel.SetPanelId(6);
  panel.SetPanelName("SBA");
  // The 16 source keys hold sources across the whole list.
  for (int k = 0; k < 16; ++k)
    panel.SetButtonDefinition(1, k, CNX_ButtonDefinition(CNX_ButtonDefinition::kSource, 0, k * 1000 + 7));
  WritePrivateProfileString("Preferences", "LastTab", std::to_string(kSBASources).c_str(),
                            PanelEditorDataFile(CEditSBAPanel::kIniFile));
  CEditSBAPanel sheet(&panel, false);
  bool bShown = false;
  const bool bEnded = RunSheet<CEditSBAPanel>(sheet, [&](CEditSBAPanel& shown, ModalInfo& info) {
    PaintNow(&shown);
    bShown = shown.GetActiveIndex() == kSBASources && shown.GetTabTitle(kSBASources) == "Sources" &&
             ListCount(shown, kSBASources, kSBASourceList) == kNames;
    for (auto _ : state) {
      shown.SetActivePage(kSBADestination);
      PaintNow(&shown);
      const auto start = Clock::now();
      shown.SetActivePage(kSBASources);
      PaintNow(&shown);
      state.SetIterationTime(Seconds(start, Clock::now()));
      if (shown.GetActiveIndex() != kSBASources) bShown = false;
    }
    info.end(IDCANCEL);
  });
  if (!bEnded || !bShown) state.SkipWithError("the sheet did not show \"Sources\" with its 16383 entries");
}
BENCHMARK(BM_BackToSBASources)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The ABA panel of the benchmarks: every source and destination on it, 16
// levels, four pages.
void MakeFullABAPanel(CNX_ABAPanel& panel) {
  panel.SetPanelModel(35);
  panel.SetPanelId(7);
  panel.SetPanelName("Studio ABA");
  panel.SetTransferMode(2);
  panel.SetLevelCount(16);
  panel.GetSourceSet().SetAll();
  panel.GetDestinationSet().SetAll();
  panel.SetPageCount(4);
  for (int p = 0; p < 4; ++p) panel.SetKeyDefinition(12 + p, {CNX_ButtonDefinition::kPage, p, 0});
}

constexpr int kABAWindows = CNX_EditABAPanel::kLevelsTab;
constexpr int kABAAssignments = CNX_EditABAPanel::kAssignmentsTab;

CNX_EditABAPanelButnAssignmentsTab* AssignmentsPage(CNX_EditABAPanel& sheet) {
  return dynamic_cast<CNX_EditABAPanelButnAssignmentsTab*>(sheet.GetPage(kABAAssignments));
}

bool AssignmentListsShow(CNX_EditABAPanel& sheet) {
  CNX_EditABAPanelButnAssignmentsTab* pPage = AssignmentsPage(sheet);
  return sheet.GetActiveIndex() == kABAAssignments && pPage != nullptr &&
         pPage->GetList(abaedit::DropKind::DatabaseSources)->GetCount() == kNames &&
         pPage->GetList(abaedit::DropKind::PanelDestinations)->GetCount() == kNames;
}

void BM_OpenABASheetOnAssignments(benchmark::State& state) {
  KeyPanelSystem system;
  CNX_EditorContextScope scope(system.context);
  CNX_ABAPanel panel;
  MakeFullABAPanel(panel);
  WritePrivateProfileString("Preferences", "LastTab", std::to_string(kABAAssignments).c_str(),
                            CNX_EditABAPanel::GetEditABAIniPath());
  for (auto _ : state) {
    const auto start = Clock::now();
    double seconds = 0;
    bool bShown = false;
    CNX_EditABAPanel sheet(&panel, false);
    const bool bEnded = RunSheet<CNX_EditABAPanel>(sheet, [&](CNX_EditABAPanel& shown, ModalInfo& info) {
      PaintNow(&shown);
      seconds = Seconds(start, Clock::now());
      bShown = AssignmentListsShow(shown);
      info.end(IDCANCEL);
    });
    if (!bEnded || !bShown) {
      state.SkipWithError("the sheet did not open on \"Assignments\" with its 16383 entries");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_OpenABASheetOnAssignments)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The Vestra page's source lists, both holding every source.
bool VestraSourceListsShow(CNX_EditVestraABAPanel& sheet) {
  auto* pPage = dynamic_cast<CNX_EditABAPanelButnAssignmentsTab*>(sheet.GetPage(CNX_EditVestraABAPanel::kAssignmentsTab));
  return sheet.GetActiveIndex() == CNX_EditVestraABAPanel::kAssignmentsTab && pPage != nullptr &&
         pPage->GetList(abaedit::DropKind::DatabaseSources)->GetCount() == kNames &&
         pPage->GetList(abaedit::DropKind::PanelSources)->GetCount() == kNames;
}

void BM_OpenVestraSheetOnAssignments(benchmark::State& state) {
  KeyPanelSystem system;
  CNX_EditorContextScope scope(system.context);
  CNX_VestraABAPanel panel;
  panel.SetPanelId(36);
  panel.SetPanelName("Vestra ABA");
  for (int s = 0; s < kNames; ++s) panel.SetSourceUsed(s, 1);
  WritePrivateProfileString("Preferences", "LastTab", "0", CNX_EditVestraABAPanel::GetEditVestraABAIniPath());
  for (auto _ : state) {
    const auto start = Clock::now();
    double seconds = 0;
    bool bShown = false;
    CNX_EditVestraABAPanel sheet(&panel, CNX_EditVestraABAPanel::kLargeSelector);
    const bool bEnded = RunSheet<CNX_EditVestraABAPanel>(sheet, [&](CNX_EditVestraABAPanel& shown, ModalInfo& info) {
      PaintNow(&shown);
      seconds = Seconds(start, Clock::now());
      bShown = VestraSourceListsShow(shown);
      info.end(IDCANCEL);
    });
    if (!bEnded || !bShown) {
      state.SkipWithError("the sheet did not open on \"Assignments\" with its 16383 sources");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_OpenVestraSheetOnAssignments)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The full panel's sheet opened on a tab and painted; fn runs while it
// shows. False when the sheet did not show or end.
bool RunOnABASheet(int nTab, const std::function<void(CNX_EditABAPanel&)>& fn) {
  KeyPanelSystem system;
  CNX_EditorContextScope scope(system.context);
  CNX_ABAPanel panel;
  MakeFullABAPanel(panel);
  WritePrivateProfileString("Preferences", "LastTab", std::to_string(nTab).c_str(),
                            CNX_EditABAPanel::GetEditABAIniPath());
  CNX_EditABAPanel sheet(&panel, false);
  return RunSheet<CNX_EditABAPanel>(sheet, [&](CNX_EditABAPanel& shown, ModalInfo& info) {
    PaintNow(&shown);
    fn(shown);
    info.end(IDCANCEL);
  });
}

void BM_ABAAssignAllDestinations(benchmark::State& state) {
  bool bDone = false;
  const bool bEnded = RunOnABASheet(kABAAssignments, [&](CNX_EditABAPanel& shown) {
    CNX_EditABAPanelButnAssignmentsTab* pPage = AssignmentsPage(shown);
    bDone = pPage != nullptr;
    for (auto _ : state) {
      if (!bDone) break;
      pPage->RemoveAllDestinations();
      PaintNow(&shown);
      const auto start = Clock::now();
      pPage->AssignAllDestinations();
      PaintNow(&shown);
      state.SetIterationTime(Seconds(start, Clock::now()));
      bDone = shown.GetABAPanel()->GetDestinationSet().CountSet() >= kNames;
    }
  });
  if (!bEnded || !bDone) state.SkipWithError("\"Assign All\" did not put every destination on the panel");
}
BENCHMARK(BM_ABAAssignAllDestinations)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ABAWindowsRepaint(benchmark::State& state) {
  bool bShown = false;
  const bool bEnded = RunOnABASheet(kABAWindows, [&](CNX_EditABAPanel& shown) {
    CPropertyPage* pPage = shown.GetPage(kABAWindows);
    bShown = shown.GetActiveIndex() == kABAWindows && pPage != nullptr;
    for (auto _ : state) {
      if (!bShown) break;
      const auto start = Clock::now();
      pPage->RedrawWindow();
      state.SetIterationTime(Seconds(start, Clock::now()));
    }
  });
  if (!bEnded || !bShown) state.SkipWithError("the sheet did not show \"Windows + Paging\"");
}
BENCHMARK(BM_ABAWindowsRepaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return bench::RunPanelSheetBenchmarks(argc, argv, "paneleditorsbench."); }
