// The control program's view of a panel file: what it reads at start, each
// value with the control program's own default for a missing key.
#pragma once

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

// The control program's panel styles, the numbers of "PanelStyle".
enum PanelStyle : int {
  PANEL_STYLE_NONE = -1,  // "PanelStyle" matched no name
  PANEL_STYLE_SINGLE_BUS = 0,
  PANEL_STYLE_MULTI_BUS = 1,
  PANEL_STYLE_MONITORING = 2,
  PANEL_STYLE_QUAD_SPLITTER = 3,
  PANEL_STYLE_SALVO_SEQUENCER = 4,
  PANEL_STYLE_MATRIX = 5,
  PANEL_STYLE_DOCTOR = 6,
  PANEL_STYLE_VOZ96 = 7,
  PANEL_STYLE_SINGLE_BUS_VIDEO = 8,
  PANEL_STYLE_AUDIO_SWAP = 9,
};
inline constexpr int kPanelStyleCount = 10;

// "SingleBusPanel" for 0 and so on; nullptr for a number that is no style.
const char* PanelStyleName(int style);
// Exact, case-sensitive match of a "PanelStyle" text; PANEL_STYLE_NONE when
// it matches none.
int PanelStyleFromName(const char* text);
// The size section the control program reads for a style ("SingleBusSizes"
// and so on), or nullptr (salvo sequencer, no style).
const char* PanelSizeSectionName(int style);

// [Preferences] as the control program reads it. Keys that apply only to
// some styles keep their default for the others.
struct PanelPreferences {
  int style = PANEL_STYLE_NONE;
  CString panelName;     // at most 49 characters
  int panelAddress = 0;  // 0 to 511
  BOOL useTake = FALSE;
  BOOL allowFiringSalvos = FALSE;
  BOOL allowEditingSalvos = FALSE;
  BOOL allowLockOverRide = FALSE;
  BOOL allowResizing = FALSE;
  BOOL takeSelectsAFV = TRUE;
  BOOL demonstrationMode = FALSE;
  BOOL rememberLastDest = TRUE;
  int initialDestination = 1;  // 1-based
  BOOL saveWindowOnExit = TRUE;
  BOOL showAlarms = TRUE;
  BOOL showStatus = TRUE;
  BOOL showIndices = FALSE;
  BOOL resetSourceOnNewVenue = FALSE;
  int salvOnLineModeHeight = 50;
  int salvEditModeHeight = 50;
  int activeSalvosGroupHeight = 100;
  int activeSalvosGroupWidth = 120;
  BOOL showActiveSalvos = TRUE;
  COLORREF salvoBackground = RGB(0, 0, 0);
};

// The keys of the style's size section, with the control program's defaults.
struct PanelSizes {
  int margin = 10;
  int destinationWidth = 50;
  int levelButtonWidth = 50;
  int levelButtonHeight = 50;
  int levelVerticalOffset = 50;
  int sourceButtonWidth = 50;
  int sourceButtonHeight = 50;
  int statusBarHeight = 50;
  int topMargin = 5;
  int destinationVerticalOffset = 0;
  int destinationHeight = 10;
  int destControlWidth = 10;
  int destControlHeight = 10;
  int destControlOffsetX = 10;
  int destControlOffsetY = 10;
  int controlButtonWidth = 50;
  int controlButtonHeight = 50;
  int controlSectionWidth = 200;
  int zoomGroupHeight = 50;
  int presetGroupHeight = 50;
  int circleRatio = 100;
  int maxCircleSize = 100;
  int minCircleSize = 0;
  BOOL showEDH = FALSE;
  BOOL useAFVColor = FALSE;
};

// One source or destination group: its name and its 0-based logical
// indices in button order.
struct PanelGroup {
  CString name;  // at most 19 characters
  std::vector<int> members;
};

// The source (or destination) groups of a panel and the number of visible
// buttons, already lowered to the largest group and the logical count.
struct PanelGroupList {
  std::vector<PanelGroup> groups;
  int numControls = 5;
};

// [CategoryIndex] of the multi-bus and audio-swap panels.
struct PanelCategoryIndex {
  CString destinations = ".";
  CString sources = ".";
  CString levels = ".";
  int catIndexWindowWidth = 180;
  int presetWindowWidth = 180;
  BOOL alignWithDestControl = FALSE;
  BOOL usePanelSources = TRUE;
  BOOL usePanelDests = TRUE;
};

// [AudioSwap] of the audio-swap panel.
struct PanelAudioSwap {
  CString destinations = ".";
  CString sources = ".";
  CString embedders = ".";
  CString deEmbedders = ".";
  CString embedderAudioDests = ".";
};

// [VideoMonitor] of the single-bus video panel.
struct PanelVideoMonitor {
  int height = 240;
  int width = 320;
  int drawMode = 0;
  int insideGroupOffsetY = 15;
  int scrollBarOffsetY = 2;
  int sourceButtonMarginTop = 5;
  int lockProtButnHeight = 20;
  int lockProtMarginX = 5;
  int lockProtOffsetY = 40;
  BOOL logoTransparent = FALSE;
  // The stored path resolved against the panel file's folder ("" when it
  // names nothing here); the default when the file has none.
  CString logoBitmap = "Norvex.bmp";
  int captureDevice = 0;
  int videoInput = 0;
};

// [QuadSplitterMap] of the quad-splitter panel: 1-based numbers.
struct PanelQuadSplitterMap {
  int quadDest[4] = {1, 2, 3, 4};
  int pictureMonitorDest = 5;
  int quadOutputSource = 1;
};

// One "Port%d" of [BidirectionalRouting].
struct PanelBidirectionalPort {
  int first = 0;
  int second = 0;
  CString text;
};

// [BidirectionalRouting] of the matrix panel; the number of ports is the
// number of entries read.
struct PanelBidirectionalRouting {
  BOOL enabled = FALSE;
  std::vector<PanelBidirectionalPort> ports;
};

// [Chop]
struct PanelChop {
  BOOL enabled = FALSE;
  int durationMs = 1000;  // 25 to 3000
};

// [LevelColors]
struct PanelLevelColors {
  COLORREF afv = RGB(0, 0, 0);
  COLORREF levels[16] = {};
};

// [Locks&Protects]
struct PanelLockColors {
  COLORREF lockColor = RGB(255, 0, 0);
  COLORREF protectColor = RGB(255, 255, 0);
  BOOL useBitmap = FALSE;
};

// [AdditionalMenuEntries]
struct PanelMenuEntries {
  BOOL enableSpecialSwitchCommands = FALSE;
  BOOL enableSourceDisconnect = FALSE;
};

// [SalvoMap]
struct PanelSalvoMap {
  BOOL showAllSalvos = FALSE;
  std::vector<int> salvos;  // "Salvo1" on, in order
  int lastSelectedSalvoID = -1;
  // Read with the default " ", whose trailing blank the profile read drops:
  // a missing key gives the empty text. Stored paths are resolved against
  // the panel file's folder; one that names nothing here reads as empty.
  CString salvoEditorExe;
  CString salvoEditorPanFile;
};

// [SignalPresenceSettings]
struct PanelSignalPresence {
  BOOL enableSourceSignalPresenceIndicators = FALSE;
  BOOL useDatabaseLevelColors = FALSE;
  std::vector<COLORREF> presentColors;     // one a section
  std::vector<COLORREF> notPresentColors;  // one a section
};

// One step of the salvo sequencer's [EventList].
struct PanelEvent {
  int timeMs = 0;
  int salvo = 0;
};

// Everything the control program reads from a panel file at start.
struct PanelConfig {
  CString databasePath;  // "" when [DatabasePath] is empty or names nothing here
  CString databaseProblem;  // why a [DatabasePath] that is not empty gave ""
  PanelPreferences preferences;
  PanelSizes sizes;
  RECT window = {8, 8, 8, 8};
  PanelGroupList sources;
  PanelGroupList destinations;
  PanelCategoryIndex categoryIndex;
  PanelAudioSwap audioSwap;
  PanelVideoMonitor videoMonitor;
  PanelQuadSplitterMap quadSplitterMap;
  PanelBidirectionalRouting bidirectionalRouting;
  PanelChop chop;
  PanelLevelColors levelColors;
  PanelLockColors lockColors;
  PanelMenuEntries menuEntries;
  PanelSalvoMap salvoMap;
  PanelSignalPresence signalPresence;
  std::vector<PanelEvent> events;
};
