#include "wizard/PanelFit.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

constexpr int kScreen = 1366;
constexpr int kMargin = 10;  // the control program's, which the wizard never writes

std::vector<int> FirstN(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), 0);
  return v;
}

// The wizard's settings of a style with the visible counts its source and
// destination steps give, and that many entries listed.
PanelSettings Panel(int style, int sources, int destinations, BOOL activeSalvos = TRUE) {
  PanelSettings s;
  s.panelStyle = style;
  s.numControls = sources;
  s.sources = FirstN(sources);
  s.numDestControls = destinations;
  s.destinations = FirstN(destinations);
  s.showActiveSalvos = activeSalvos;
  return s;
}

struct FitCase {
  const char* what;
  PanelSettings settings;
  int result;
  int windowWidth;
  int mostVisibleThatFit;
};

TEST(PanelFitTest, TheWizardsPanelsAgainstA1366PixelScreen) {
  const FitCase cases[] = {
      // The counts steps 5 and 6 give each style.
      {"single bus, 5 sources", Panel(WIZARD_STYLE_SINGLE_BUS, 5, 1), PANELFIT_OK, 770, 0},
      {"multi-bus, 8 sources, 6 destinations", Panel(WIZARD_STYLE_MULTI_BUS, 8, 6), PANELFIT_OK, 1001, 0},
      {"matrix keeps its own window", Panel(WIZARD_STYLE_MATRIX, 16, 16), PANELFIT_OK, 0, 0},
      // Six sources and 16 destinations: wider than the screen, and with
      // the active salvos only six destinations leave them room.
      {"multi-bus, 6 sources, 16 destinations", Panel(WIZARD_STYLE_MULTI_BUS, 6, 16), PANELFIT_TOO_WIDE, 1840, 6},
      {"the same without active salvos", Panel(WIZARD_STYLE_MULTI_BUS, 6, 16, FALSE), PANELFIT_TOO_WIDE, 1840, 11},
      {"multi-bus, 11 destinations, no active salvos", Panel(WIZARD_STYLE_MULTI_BUS, 6, 11, FALSE), PANELFIT_OK,
       1340, 0},
      // The destinations' group as wide as the sources': "Can't Fit".
      {"multi-bus, 2 sources, 6 destinations", Panel(WIZARD_STYLE_MULTI_BUS, 2, 6), PANELFIT_NO_SALVO_ROOM, 840, 3},
      {"multi-bus, 1 source, 4 destinations", Panel(WIZARD_STYLE_MULTI_BUS, 1, 4), PANELFIT_NO_SALVO_ROOM, 640, 3},
      {"multi-bus, 1 source, 3 destinations", Panel(WIZARD_STYLE_MULTI_BUS, 1, 3), PANELFIT_OK, 567, 0},
      {"single bus, 14 sources", Panel(WIZARD_STYLE_SINGLE_BUS, 14, 1), PANELFIT_OK, 1328, 0},
      {"single bus, 16 sources", Panel(WIZARD_STYLE_SINGLE_BUS, 16, 1), PANELFIT_TOO_WIDE, 1452, 14},
  };
  for (const FitCase& c : cases) {
    const PanelFit fit = CheckPanelFit(c.settings, kMargin, kScreen);
    EXPECT_EQ(fit.result, c.result) << c.what;
    EXPECT_EQ(fit.windowWidth, c.windowWidth) << c.what;
    EXPECT_EQ(fit.mostVisibleThatFit, c.mostVisibleThatFit) << c.what;
  }
}

// The control program shows no more than the lists hold: 16 visible of
// four listed destinations are four controls.
TEST(PanelFitTest, VisibleCountsAreLoweredToTheListsAsTheControlProgramDoes) {
  PanelSettings s = Panel(WIZARD_STYLE_MULTI_BUS, 8, 4);
  s.numDestControls = 16;
  s.numControls = 40;
  const PanelFit fit = CheckPanelFit(s, kMargin, kScreen);
  EXPECT_EQ(fit.result, PANELFIT_OK);
  EXPECT_EQ(fit.windowWidth, 1001);
}

// The multi-bus layout the control program's own tests measure: sources
// 64 wide after 60-pixel level keys and a 190-pixel preset group, destination
// controls 110 wide and 116 apart, a 200-pixel category group ending at 1012,
// two margins inside the window's edge.
TEST(PanelFitTest, MultiBusWidthIsTheControlProgramsLayout) {
  PanelSettings s = Panel(WIZARD_STYLE_MULTI_BUS, 8, 4);
  s.levelButtonWidth = 60;
  s.sourceButtonWidth = 64;
  s.destControlWidth = 110;
  s.destControlOffsetX = 116;
  s.presetWindowWidth = 190;
  s.catIndexWindowWidth = 200;
  EXPECT_EQ(CheckPanelFit(s, 10, kScreen).windowWidth, 1012 + 2 * 10);
  // The sources' group takes four margins, the window three more.
  EXPECT_EQ(CheckPanelFit(s, 20, kScreen).windowWidth, 1032 + 7 * 10);
}

}  // namespace
