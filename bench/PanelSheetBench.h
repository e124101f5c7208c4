// What the panel editor benchmarks share: numbered names for a full-size
// database, painting a sheet whole, running a sheet modal with a hook that
// measures it, and the program around the benchmarks (a data folder of their
// own, the offscreen application).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/win/MessageLoop.h"

namespace bench {

using SheetClock = std::chrono::steady_clock;

inline double Seconds(SheetClock::time_point a, SheetClock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// "<prefix>1" ... "<prefix><count>".
inline std::vector<std::string> NumberedNames(const char* prefix, int nCount) {
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(nCount));
  for (int i = 0; i < nCount; ++i) names.push_back(prefix + std::to_string(i + 1));
  return names;
}

// Paints the window and every window under it, whole, now.
inline void PaintTree(CWnd* wnd) {
  wnd->RedrawWindow();
  for (CWnd* child = wnd->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) PaintTree(child);
}

// What is pending first, then the whole window.
inline void PaintNow(CWnd* wnd) {
  PumpMessages();
  PaintTree(wnd);
}

// The count of the list of a sheet's page; -1 when there is none.
inline int ListCount(CPropertySheet& sheet, int nPage, int nListId) {
  CPropertyPage* pPage = sheet.GetPage(nPage);
  auto* pList = pPage != nullptr ? static_cast<CListBox*>(pPage->GetDlgItem(nListId)) : nullptr;
  return pList != nullptr ? pList->GetCount() : -1;
}

// Runs the sheet modal; `shown` runs once it is on the screen and ends it.
// Any other modal window on the way (a question, a warning) is ended with
// nOtherAnswer. False when no sheet showed or the sheet did not end with
// Cancel.
template <class Sheet>
bool RunSheet(Sheet& sheet, const std::function<void(Sheet&, ModalInfo&)>& shown, int nOtherAnswer = IDCANCEL) {
  bool bSeen = false;
  const ModalHook previous = SetModalHook([&](ModalInfo& info) {
    auto* pSheet = dynamic_cast<Sheet*>(info.wnd);
    if (pSheet == nullptr) {
      info.end(nOtherAnswer);
      return;
    }
    bSeen = true;
    shown(*pSheet, info);
  });
  const INT_PTR result = sheet.DoModal();
  SetModalHook(previous);
  return bSeen && result == IDCANCEL;
}

// The program: the sheets keep their last tab and settings in the data
// folder, so the run keeps a folder of its own (named from the prefix),
// removed at the end.
inline int RunPanelSheetBenchmarks(int argc, char** argv, const char* lpszDirPrefix) {
  benchmark::Initialize(&argc, argv);
  const std::string dir = MakeTempDir(lpszDirPrefix);
  if (dir.empty()) return 1;
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  EnsureUiApp();
  CWinApp app{"Sadira"};
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RemoveTree(dir);
  return 0;
}

}  // namespace bench
