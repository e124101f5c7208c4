#include "wizard/PanelFit.h"

#include <algorithm>

namespace {

// The most buttons the control program shows in a row: the multi-bus
// panel's sources and destination controls, the single-bus panel's sources.
constexpr int kMultiBusMaxButtons = 16;
constexpr int kSingleBusMaxSources = 32;

// A count as the control program lowers it: the file's visible count, no
// more than the list holds and the row can show.
int Visible(int numControls, size_t listed, int most) {
  return std::max(0, std::min({numControls, static_cast<int>(listed), most}));
}

struct Row {
  int destinationsRight = 0;
  int sourcesRight = 0;
};

// The multi-bus panel: the destination controls' group and the sources'
// group side by side with the category/index group after the wider one.
Row MultiBusRow(const PanelSettings& s, int M, int sources, int destinations) {
  Row r;
  const int nd = std::max(1, destinations);
  r.destinationsRight = 3 * M + s.destControlWidth + (nd - 1) * s.destControlOffsetX;
  r.sourcesRight = s.presetWindowWidth + 4 * M + s.levelButtonWidth + std::max(1, sources) * s.sourceButtonWidth;
  return r;
}

int MultiBusWidth(const PanelSettings& s, int M, int sources, int destinations) {
  const Row r = MultiBusRow(s, M, sources, destinations);
  return std::max(r.destinationsRight, r.sourcesRight) + s.catIndexWindowWidth + 3 * M;
}

// The single-bus panel: the destination group, two level columns, the
// sources, then the active salvos when shown.
int SingleBusWidth(const PanelSettings& s, int M, int sources) {
  int right = s.destinationWidth + 5 * M + 2 * s.levelButtonWidth + std::max(1, sources) * s.sourceButtonWidth + M;
  if (s.showActiveSalvos) right += M + s.activeSalvosGroupWidth;
  return right + 2 * M;
}

// What the control program finds with these counts on a multi-bus panel.
int MultiBusProblem(const PanelSettings& s, int M, int sources, int destinations, int screenWidth) {
  if (MultiBusWidth(s, M, sources, destinations) > screenWidth) return PANELFIT_TOO_WIDE;
  // The active salvos take the room the sources' group leaves beside the
  // destinations' group; the control program wants 10 pixels at least.
  const Row r = MultiBusRow(s, M, sources, destinations);
  if (s.showActiveSalvos && r.sourcesRight - (r.destinationsRight + M) < 10) return PANELFIT_NO_SALVO_ROOM;
  return PANELFIT_OK;
}

}  // namespace

PanelFit CheckPanelFit(const PanelSettings& s, int margin, int screenWidth) {
  PanelFit fit;
  const int M = std::max(0, margin);
  if (s.panelStyle == WIZARD_STYLE_MULTI_BUS) {
    const int n = Visible(s.numControls, s.sources.size(), kMultiBusMaxButtons);
    const int nd = Visible(s.numDestControls, s.destinations.size(), kMultiBusMaxButtons);
    fit.windowWidth = MultiBusWidth(s, M, n, nd);
    fit.result = MultiBusProblem(s, M, n, nd, screenWidth);
    if (fit.result != PANELFIT_OK)
      for (int k = nd - 1; k >= 1 && !fit.mostVisibleThatFit; --k)
        if (MultiBusProblem(s, M, n, k, screenWidth) == PANELFIT_OK) fit.mostVisibleThatFit = k;
    return fit;
  }
  if (s.panelStyle == WIZARD_STYLE_SINGLE_BUS) {
    const int n = Visible(s.numControls, s.sources.size(), kSingleBusMaxSources);
    fit.windowWidth = SingleBusWidth(s, M, n);
    if (fit.windowWidth > screenWidth) {
      fit.result = PANELFIT_TOO_WIDE;
      for (int k = n - 1; k >= 1 && !fit.mostVisibleThatFit; --k)
        if (SingleBusWidth(s, M, k) <= screenWidth) fit.mostVisibleThatFit = k;
    }
  }
  return fit;
}
