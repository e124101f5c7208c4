// The IDE panel editor sheet on a full-size database: a "VPX-32x32 IDE"
// with 20 LCD pages, 16383 named sources and 16 levels.
//   - BM_IdeSourcesPageSwitch: on "Sources", another page picked in the
//     page selector: the current page stored, the picked one loaded, keys
//     and markers refreshed and the sheet painted (goal: under 50 ms);
//   - BM_IdeSmartApply: "From Page Smart Apply" from page 1 over the 19
//     pages below it, sources counted up (goal: under 300 ms);
//   - BM_IdeLcdDisplayActivation: the "LCD Display" tab activated from
//     "Sources": the keys and markers made, every one of the 64 legends
//     (half in a named font, with icons) rendered onto its key, legend 1
//     shown and the sheet painted (goal: under 200 ms).
// The sheet's profile goes to a folder under /tmp.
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
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPages.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPanel.h"
#include "editor/ui/paneledit/xylcd/EditXYPanelLCDEdit.h"
#include "editor/ui/paneledit/xylcd/LCDLegendButton.h"
#include "platform/core/Profile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/win/MessageLoop.h"

namespace {

constexpr int kNames = 16383;
constexpr int kPages = 20;
constexpr int kSourcesTab = 2;
constexpr int kAddressTab = 4;
constexpr int kLcdDisplayTab = 5;

using Clock = bench::SheetClock;
using bench::PaintNow;
using bench::Seconds;

std::vector<std::string> Names(const char* prefix) { return bench::NumberedNames(prefix, kNames); }

// The full-size database, the program around the sheet and the panel with
// its 20 pages: page p's 32 source keys hold sources from 32p on.
struct IdeSystem {
  CNX_EditorContextFixture context;
  CNX_DeviceList devices;
  CPreferences preferences;
  CXYControlPanel panel;

  IdeSystem() {
    std::vector<std::string> levels;
    for (int i = 0; i < 16; ++i) levels.push_back("Level " + std::to_string(i));
    context.SetLevels(levels, 0xFFFF);
    context.SetSourceNames(Names("SRC "));
    context.SetDestinationNames(Names("DST "));
    context.SetLogicalCounts(kNames, kNames);
    InstallPanelEditorAccess({
        [] { return false; },
        [] {},
        [this] { return &devices; },
        {},
        [this] { return &preferences; },
        {},
        [] { return 3; },
    });
    panel.SetPanelModel(53);
    panel.SetPanelId(5);
    panel.SetPanelName("Studio");
    panel.GetLCDLegends().BuildForPanel(panel);
    for (int p = 0; p < kPages; ++p) {
      for (int k = 0; k < 32; ++k) panel.SetButtonFunction(2, k, {1, 0, 32 * p + k});
      panel.GetLCDPages().AddPage(PanelLCDPageObject());
      panel.StoreLCDPage(p);
    }
    panel.SelectLCDPage(0);
    WriteProfileInt(xyedit::kProfileSection, "LastTab", 0);
  }
  ~IdeSystem() { InstallPanelEditorAccess({}); }
};

// Every question on the way is answered OK.
bool RunSheet(CEditXYLCDPanel& sheet, const std::function<void(CEditXYLCDPanel&, ModalInfo&)>& shown) {
  return bench::RunSheet<CEditXYLCDPanel>(sheet, shown, IDOK);
}

void BM_IdeSourcesPageSwitch(benchmark::State& state) {
  IdeSystem system;
  CNX_EditorContextScope scope(system.context);
  CEditXYLCDPanel sheet(&system.panel, false);
  bool bSwitched = true;
  const bool bEnded = RunSheet(sheet, [&](CEditXYLCDPanel& shown, ModalInfo& info) {
    shown.SetActivePage(kSourcesTab);
    PaintNow(&shown);
    CWnd* page = shown.GetPage(kSourcesTab);
    auto* pCombo = static_cast<CComboBox*>(page->GetDlgItem(LcdPageSelector::IDC_PAGES));
    int nPage = 0;
    for (auto _ : state) {
      nPage = (nPage + 7) % kPages;
      const auto start = Clock::now();
      pCombo->SetCurSel(nPage);
      page->SendMessage(WM_COMMAND, MAKEWPARAM(LcdPageSelector::IDC_PAGES, CBN_SELCHANGE),
                        static_cast<LPARAM>(pCombo->m_hWnd));
      PaintNow(&shown);
      state.SetIterationTime(Seconds(start, Clock::now()));
      if (shown.GetCurrentLcdPage() != nPage || shown.GetXYPanel()->GetButtonFunction(2, 0).arg2 != 32 * nPage)
        bSwitched = false;
    }
    info.end(IDCANCEL);
  });
  if (!bEnded || !bSwitched) state.SkipWithError("the page selector did not switch the pages");
}
BENCHMARK(BM_IdeSourcesPageSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_IdeSmartApply(benchmark::State& state) {
  IdeSystem system;
  CNX_EditorContextScope scope(system.context);
  CEditXYLCDPanel sheet(&system.panel, false);
  bool bApplied = true;
  const bool bEnded = RunSheet(sheet, [&](CEditXYLCDPanel& shown, ModalInfo& info) {
    shown.SetActivePage(kAddressTab);
    PaintNow(&shown);
    auto* page = dynamic_cast<CEditXYAddressAndNameLCD*>(shown.GetPage(kAddressTab));
    for (auto _ : state) {
      const auto start = Clock::now();
      page->OnSmartApply();
      state.SetIterationTime(Seconds(start, Clock::now()));
      const PanelLCDPageObject* pLast = shown.GetXYPanel()->GetLCDPages().GetPage(kPages - 1);
      if (pLast == nullptr || pLast->sourceKeys[0].GetAssignment().arg2 != 32 * (kPages - 1)) bApplied = false;
    }
    info.end(IDCANCEL);
  });
  if (!bEnded || !bApplied) state.SkipWithError("Smart Apply did not lay out the pages");
}
BENCHMARK(BM_IdeSmartApply)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IdeLcdDisplayActivation(benchmark::State& state) {
  IdeSystem system;
  // Every other legend in DejaVu Sans with an icon of the document's.
  system.context.SetIcons(std::vector<std::vector<COLORREF>>(8, std::vector<COLORREF>(32 * 32, RGB(0, 0, 160))));
  for (int i = 1; i < 64; i += 2) {
    PanelLCDDisplayObject& legend = *system.panel.GetLCDLegends().GetLegend(i);
    legend.fontName = "DejaVu Sans";
    legend.fontSize = 9;
    legend.showIcon = 1;
    legend.useDefaultIcon = 0;
    legend.iconIndex = i % 8;
  }
  CNX_EditorContextScope scope(system.context);
  CEditXYLCDPanel sheet(&system.panel, false);
  bool bRendered = true;
  const bool bEnded = RunSheet(sheet, [&](CEditXYLCDPanel& shown, ModalInfo& info) {
    for (auto _ : state) {
      shown.SetActivePage(kSourcesTab);
      PaintNow(&shown);
      const auto start = Clock::now();
      shown.SetActivePage(kLcdDisplayTab);
      PaintNow(&shown);
      state.SetIterationTime(Seconds(start, Clock::now()));
      auto* page = dynamic_cast<CEditXYPanelLCDEdit*>(shown.GetActivePage());
      if (page == nullptr || page->GetKeyCount() != 64) {
        bRendered = false;
        continue;
      }
      for (int i = 0; i < 64; ++i)
        if (page->GetKeyButton(i) == nullptr || !page->GetKeyButton(i)->HasPicture()) bRendered = false;
    }
    info.end(IDCANCEL);
  });
  if (!bEnded || !bRendered) state.SkipWithError("the LCD Display page did not render every legend");
}
BENCHMARK(BM_IdeLcdDisplayActivation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return bench::RunPanelSheetBenchmarks(argc, argv, "ideeditorbench."); }
