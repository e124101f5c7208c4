// The LCD download's file form at its largest: 20 pages of 64 legends,
// each with two text lines and an icon, drawn and turned into the panel's
// lines. The goal is under 300 ms per build.
#include <benchmark/benchmark.h>

#include "editor/link/PanelInterface.h"
#include "editor/model/xylcd/LCDKeySource.h"
#include "editor/model/xylcd/LCDSurface.h"
#include "editor/model/xylcd/PanelLCDPageContainer.h"

namespace {

// A panel with 8 icons: squares of a grey each.
class Icons : public CNX_LCDKeySource {
 public:
  int GetDeviceType() const override { return 0x4D; }
  ButtonFunctionTriple GetButtonFunction(int, int) const override { return {}; }
  CString GetKeyDisplayText(const ButtonFunctionTriple&) const override { return ""; }
  BOOL GetAlarmName(int, CString&) const override { return FALSE; }
  BOOL GetRuleSetName(int, CString&) const override { return FALSE; }
  int GetSourceIconIndex(int) const override { return -1; }
  int GetDestinationIconIndex(int) const override { return -1; }
  int GetIconCount() const override { return 8; }
  BOOL DrawIconAt(int nIndex, CLCDSurface& surface) const override {
    surface.FillRect(4, 4, 24, 24, CLCDSurface::GreyColour(nIndex));
    return TRUE;
  }
};

PanelLCDPageContainer LargestPages() {
  PanelLCDPageContainer pages;
  for (int p = 0; p < 20; ++p) {
    PanelLCDPageObject page;
    for (int i = 0; i < 64; ++i) {
      PanelLCDDisplayObject legend;
      legend.code = i % 9 == 0 ? 30 : 1;
      legend.useDefaultText = 0;
      legend.useDefaultIcon = 0;
      legend.line1.Format("P%d", p + 1);
      legend.line2.Format("KEY %d", i + 1);
      legend.iconIndex = i % 8;
      legend.iconSize = 16;
      page.legends.push_back(legend);
    }
    pages.AddPage(page);
  }
  return pages;
}

void BM_BuildLCDFile(benchmark::State& state) {
  PanelLCDPageContainer pages = LargestPages();
  const Icons icons;
  for (auto _ : state) {
    CPanelInterface channel(nullptr);
    channel.SetBatchMode(1);
    benchmark::DoNotOptimize(pages.BuildDownloadCommands(icons, channel, LCDPanelSettings()));
    benchmark::DoNotOptimize(channel.GetQueuedLines().size());
  }
}
BENCHMARK(BM_BuildLCDFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
