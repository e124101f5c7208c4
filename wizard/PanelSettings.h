// The panel settings the wizard edits and keeps in a panel file, with the
// wizard's own defaults: the values before any file was read.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// The three panel styles the wizard offers, numbered as its style page
// lists them (not the control program's style numbers).
enum WizardPanelStyle : int {
  WIZARD_STYLE_SINGLE_BUS = 0,
  WIZARD_STYLE_MULTI_BUS = 1,
  WIZARD_STYLE_MATRIX = 2,
};

// The grey a section colour reads as when the file lacks it.
inline constexpr COLORREF kSectionColorReadDefault = 0x005C5C5C;

// One panel's settings as the wizard's pages edit them.
struct PanelSettings {
  // Full path of the router database, combined from [DatabasePath].
  CString databasePath;

  // [Preferences]
  int panelStyle = WIZARD_STYLE_SINGLE_BUS;
  CString panelName;
  int panelAddress = 0;  // the wizard's page allows 0 to 127
  BOOL useTake = TRUE;
  BOOL allowFiringSalvos = FALSE;
  BOOL allowEditingSalvos = FALSE;
  BOOL allowLockOverRide = FALSE;
  BOOL allowResizing = TRUE;
  BOOL takeSelectsAFV = TRUE;
  BOOL demonstrationMode = FALSE;
  BOOL rememberLastDestination = TRUE;
  BOOL saveWindowOnExit = TRUE;
  BOOL showAlarms = TRUE;
  BOOL showStatus = TRUE;
  int salvOnLineModeHeight = 170;
  int salvEditModeHeight = 250;
  int activeSalvosGroupHeight = 120;
  int activeSalvosGroupWidth = 100;
  BOOL showActiveSalvos = TRUE;
  COLORREF salvoBackground = RGB(0, 0, 255);

  // [ActiveLevels] "Level0" to "Level7"
  BOOL activeLevels[8] = {};

  // [LogicalSources], [SourceGroup1]: 0-based logical source indices in
  // button order.
  int numControls = 0;
  std::vector<int> sources;
  // [LogicalDestinations], [DestGroup1]
  int numDestControls = 0;
  std::vector<int> destinations;

  // One set of sizes for every style; written into the style's sections.
  int destControlOffsetX = 100;
  int destControlWidth = 100;
  int destinationWidth = 120;
  int levelButtonHeight = 25;
  int levelVerticalOffset = 25;
  int levelButtonWidth = 75;
  int sourceButtonHeight = 62;
  int sourceButtonWidth = 62;
  int statusBarHeight = 15;

  // [MatrixSizes] keys of the matrix panel
  int circleRatio = 50;  // the wizard's page allows 0 to 100
  int controlButtonHeight = 25;
  int controlButtonWidth = 60;
  int controlSectionWidth = 250;
  int maxCircleSize = 150;
  int minCircleSize = 5;
  int zoomGroupHeight = 70;
  int presetGroupHeight = 70;
  BOOL showEDH = FALSE;

  // [CategoryIndex] of the multi-bus panel
  CString catDestinations = ".";
  CString catSources = ".";
  CString catLevels = ".";
  int catIndexWindowWidth = 180;
  int presetWindowWidth = 180;
  BOOL alignWithDestControl = FALSE;

  // [LevelColors] "AFVRed", "AFVGreen", "AFVBlue" (the "Follow Button")
  COLORREF afvColor = RGB(255, 255, 255);
  // [Locks&Protects]
  COLORREF lockColor = RGB(255, 0, 0);
  COLORREF protectColor = RGB(255, 255, 0);
  BOOL useBitmap = FALSE;

  // [AdditionalMenuEntries]
  BOOL enableSpecialSwitchCommands = FALSE;
  BOOL enableSourceDisconnect = FALSE;

  // [SalvoMap]
  BOOL showAllSalvos = FALSE;
  // Empty: the salvo editor of this install (DefaultSalvoEditorExe and
  // DefaultSalvoEditorPanFile in PanelFile.h), which the wizard writes.
  CString salvoEditorExe;
  CString salvoEditorPanFile;

  // [SignalPresenceSettings]; section N has presentColors[N] and
  // notPresentColors[N].
  BOOL enableSourceSignalPresenceIndicators = FALSE;
  BOOL useDatabaseLevelColors = TRUE;
  std::vector<COLORREF> presentColors;
  std::vector<COLORREF> notPresentColors;
};
