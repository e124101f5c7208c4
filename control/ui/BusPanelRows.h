// CBusPanelRows: the source row and the level rows the bus panels share.
// The single-bus and the multi-bus panel both show a row of source keys
// (with their signal presence indicators and a scroll bar) under a row of
// level keys with their cell bars and a Follow key, and both take a
// pressed source on the levels the level keys chose. The panel owns one of
// these and says through the hooks only what its own style decides: which
// levels get a row, what "all levels" means and how it shows crosspoints.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "common/NXBitFlag.h"
#include "control/ui/SourceButtonRow.h"
#include "platform/ui/UiTypes.h"

class CCellBar;
class CCustomButton;
class CDC;
class CMenu;
class CNXDestAttributes;
class CNXFontManager;
class CNXSoftPanel;
class CScrollBar;
class CSignalPresenceIndicatorExEx;
class CWnd;

class CBusPanelRows {
 public:
  static constexpr int kLevels = 8;
  // The "will not fit" text both panels register under this id.
  static constexpr UINT kIdsPanelTooLarge = 61217;

  // What the owning panel decides for its rows.
  struct Hooks {
    std::function<bool(int level)> isRowLevel;
    // The levels whose choice by the level keys means "follow" again.
    std::function<DWORD()> allTakeLevels;
    std::function<void()> showCrosspoints;
    std::function<void()> followReset;
    std::function<void(int button)> pressSource;
    std::function<void(int level)> pressLevel;
    std::function<void()> pressFollow;
  };

  // created is the panel's flag that its children exist.
  CBusPanelRows(CNXSoftPanel& panel, const int& created, int maxSources);
  ~CBusPanelRows();
  void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }

  // ---- children
  // The source keys, their indicators and the source scroll bar.
  int CreateSources(UINT firstId, UINT scrollId);
  // The bars and keys of the levels in the panel's level colours;
  // perLevel adds the panel's own child of a level row.
  int CreateLevels(UINT barFirstId, UINT buttonFirstId, const std::function<bool(int level)>& perLevel = {});
  // The Follow key and the fonts fitted to the keys.
  int CreateFollow(UINT id);
  void Destroy();
  // Which of the rows' keys sent a click: calls the press hook; false when
  // the click is not theirs.
  bool Click(UINT id, HWND from);

  // ---- levels
  bool IsShownLevel(int level) const;
  // The row levels below kLevels as a mask.
  DWORD RowMask() const;
  // Reads the router's levels and asks the router for the source signal
  // presence when the panel shows it.
  void OpenDatabase();
  // Level key, colour, bar and indicator sections of a level from the
  // database.
  void ShowLevel(int level);
  // Back to following the destination: every shown level is taken.
  void ResetLevels(const CNXBitFlag& selectedLevels);
  void FinishFollowReset();
  void EnableSourceButtons();
  void UpdateLevelBarCells();
  void RedrawRouterLevelBars();
  // Fits the level keys' font to the shown level keys and Follow.
  void FitLevelFont();

  // ---- sources
  int VisibleSources() const;
  void RelabelSources(bool redraw);
  void RefitSourceFont();
  // The scroll bar back at the first source for the panel's group size.
  void ResetSourceScroll();
  // WM_HSCROLL of the source bar: the keys show the sources of the new
  // offset; false when the offset stayed.
  bool ScrollSources(UINT code, UINT thumb);
  // Lights the cells of every visible source that shares the routed input.
  void LightSources(int level, int source);
  void ClearLit(int level);
  // The bar of a shown level after the router reported the source.
  void ShowRoutedSource(int level, int source);
  // A crosspoint report the router image can hold.
  bool IsCrosspointInRange(int level, int destination, int source) const;
  bool IsSourceParameterInRange(int level, int source) const;
  void ShowSourceParameter(int level, int source, int value);

  // ---- the operator's actions on the rows
  void PressSource(int button, int destination);
  void PressLevel(int level);
  void TakeMultipleDestinations();

  // ---- layout: each places a part of the rows and shows it
  // Level keys from y0 down at x; perRow places the panel's own child of a
  // row (top is -1 for a hidden row). Returns the last row's bottom.
  int PlaceLevelButtons(int y0, int x, int rowTop[kLevels], const std::function<void(int level, int top)>& perRow = {});
  void PlaceSourceRow(int x, int y, bool withIndicators);
  // Follow and "Salvo..." left of the source row; hideUnused hides them
  // when they have nothing to do rather than leaving them as they were.
  void PlaceFollowAndSalvo(int x, int y, bool hideUnused);
  // The bars beside the level keys, centred on them (the odd pixel up or
  // down).
  void PlaceLevelBars(int x, int right, const int rowTop[kLevels], bool roundUp);
  // The scroll bar under the sources; true when the sources scroll.
  bool PlaceSourceScroll(int x, int top, int width);

  // ---- what both panels do the same way
  void SetTitle();
  // Reloads the control map and hides the panel for the rebuild.
  void ReloadControlMap();
  // The first size moves the window to the panel file's place; true then.
  bool PlaceFromPanelFile();
  void ToggleLock(const CNXDestAttributes& attributes, int position, int destination);
  void ToggleProtect(const CNXDestAttributes& attributes, int position, int destination);
  void ShowHelp(UINT topic);
  static void AppendTakeMultiple(CMenu* menu, UINT id);
  static void FillFace(CWnd& window, CDC& dc);
  // Next position of a scroll bar for a scroll code; page is a page's step.
  static int ScrollTarget(CScrollBar& bar, UINT code, UINT thumb, int page);

  // ---- state
  int levelChoiceMode = 0;
  int sourceChosen = 0;
  int shownLevels = 0;
  int firstSizeDone = 0;
  CNXBitFlag takeLevels;
  CNXBitFlag routerLevels;
  CNXBitFlag destinationLevels;

  // ---- signal presence settings of the panel file
  int signalPresenceOn = 0;
  int sections = 0;
  int databaseLevelColors = 0;
  std::vector<COLORREF> presentColors;
  std::vector<COLORREF> absentColors;

  // ---- children
  // The source keys, their offset and selection and the source scroll bar.
  CSourceButtonRow sourceRow;
  std::vector<std::unique_ptr<CSignalPresenceIndicatorExEx>> indicators;
  std::unique_ptr<CCellBar> levelBars[kLevels];
  std::unique_ptr<CCustomButton> levelButtons[kLevels];
  std::unique_ptr<CCustomButton> follow;
  // The fonts fitted to the level keys and to the source keys.
  std::unique_ptr<CNXFontManager> levelFonts;
  std::unique_ptr<CNXFontManager> sourceFonts;

 private:
  CNXSoftPanel& m_panel;
  const int& m_created;
  const int m_maxSources;
  UINT m_sourceFirstId = 0;
  UINT m_levelFirstId = 0;
  UINT m_followId = 0;
  Hooks m_hooks;
};
