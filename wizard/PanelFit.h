// Whether the panel the wizard writes opens on a screen: the window width
// the control program gives a bus panel from the panel file's sizes and
// counts, worked out as its layout does, so that Finish can say so before
// the control program refuses the panel ("The control panel will not fit on
// the screen...") or its active salvos ("Can't Fit").
#pragma once

#include "wizard/PanelSettings.h"

// What the check found.
enum PanelFitResult : int {
  PANELFIT_OK = 0,
  PANELFIT_TOO_WIDE = 1,        // the window is wider than the screen
  PANELFIT_NO_SALVO_ROOM = 2,   // multi-bus: no room beside the destinations for the active salvos
};

struct PanelFit {
  int result = PANELFIT_OK;
  // The window's width; 0 for a style whose window keeps the size the file
  // gives it (the matrix panel's 640 x 480).
  int windowWidth = 0;
  // With PANELFIT_TOO_WIDE: the most visible destinations (multi-bus) or
  // sources (single bus) that fit, the other count as it is; 0 when none do.
  int mostVisibleThatFit = 0;
};

// The panel's margin is the file's "Margin" of the style's size section,
// which no page of the wizard sets (the control program's default is 10).
PanelFit CheckPanelFit(const PanelSettings& settings, int margin, int screenWidth);
