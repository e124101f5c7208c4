// CNXMultiBusPanel: the operator panel with a row of destination controls
// that page through the panel's destinations, a row of source keys under
// the level buttons and bars, and two category-and-index areas: one picks
// any destination and a source per level, the other prepares a source per
// level for the selected destination. Both take all their levels at once
// through the engine's preset, so the router switches them together.
#pragma once

#include <memory>
#include <vector>

#include "common/NXBitFlag.h"
#include "control/ui/BusPanelRows.h"
#include "control/ui/NXSoftPanel.h"

class CButton;
class CCICtl;
class CCIPresetCtl;
class CCellBar;
class CCustomButton;
class CDestinationControl;
class CNXDestAttributes;
class CScrollBar;
class CSignalPresenceIndicatorExEx;

class CNXMultiBusPanel : public CNXSoftPanel {
  DECLARE_DYNAMIC(CNXMultiBusPanel)

 public:
  static constexpr int kMaxButtons = 16;
  static constexpr int kLevels = 8;
  enum : UINT {
    IDC_SOURCE_FIRST = 100,
    IDC_SOURCES_GROUP = 201,
    IDC_DESTINATIONS_GROUP = 202,
    IDC_CATEGORY_INDEX = 202,
    IDC_CI_PRESET = 203,
    IDC_CATEGORY_INDEX_GROUP = 204,
    IDC_PRESET_GROUP = 205,
    IDC_LEVEL_BAR_FIRST = 500,
    IDC_LEVEL_BUTTON_FIRST = 600,
    IDC_FOLLOW = 650,
    IDC_SOURCE_SCROLL = 720,
    IDC_DESTINATION_SCROLL = 730,
    IDC_DESTINATION_FIRST = 800,
  };
  enum : UINT {
    ID_DISCONNECT_SOURCE = 1241,
    ID_MOVE_DESTINATIONS = 1242,
    ID_TAKE_MULTIPLE = 32787,
    IDS_PANEL_TOO_LARGE = CBusPanelRows::kIdsPanelTooLarge,
  };

  explicit CNXMultiBusPanel(const char* panelFilePath = nullptr);
  ~CNXMultiBusPanel() override;

  // Places every child from the panel file's sizes and sizes the window;
  // false when the panel does not fit on the screen (it then closes).
  virtual bool LayoutControls();

  // The numbers of a [CategoryIndex] list: comma-separated numbers and
  // ranges "a-b" (both ends, up or down); anything else is skipped.
  static std::vector<int> ParseNumberList(const char* text);

  // ---- overrides of the frame and the soft panel
  void OnDatabaseReload() override;
  void OnPartChanged12() override;
  void OnPartChanged11() override { Rebuild(); }
  void OnPartChanged13() override { Rebuild(); }
  void OnPartChanged14() override { Rebuild(); }
  void OnConnectionChanged(int) override {}
  void OnDatabaseOpened() override;
  void OnCrosspointChanged(int flags, int level, int destination, int source) override;
  void OnProtectChanged(int level, int destination, int owner, int on) override;
  void OnLockChanged(int level, int destination, int owner, int on) override;
  void OnSourceParameter(int level, int source, int value) override;
  void ShowHelpContents() override;
  int GetLastDestination() const override { return m_pControlMap ? m_selectedDestination : -1; }

  // ---- the operator's actions (public so that tests can drive them)
  void OnSourcePress(int button);
  void OnLevelPress(int level);
  void OnFollowPress();
  void OnDestinationPress(int control);
  void OnCategoryIndexNotify(UINT code);
  void OnPresetTakeNotify();
  void TakeMultipleDestinations();

  // ---- state and children
  int GetFirstVisibleSource() const { return m_rows.sourceRow.GetOffset(); }
  int GetFirstVisibleDestination() const { return m_firstVisibleDestination; }
  int GetSelectedDestination() const { return m_selectedDestination; }
  int GetHighlightedDestination() const { return m_highlightedDestination; }
  int GetSelectedSource() const { return m_rows.sourceRow.GetSelected(); }
  int GetVisibleSourceCount() const { return m_rows.VisibleSources(); }
  int GetVisibleDestinationCount() const;
  int GetShownLevelCount() const { return m_rows.shownLevels; }
  const CNXBitFlag& GetTakeLevels() const { return m_rows.takeLevels; }
  const CNXBitFlag& GetCategoryLevels() const { return m_categoryLevels; }
  const std::vector<int>& GetCategoryDestinations() const { return m_categoryDestinations; }
  const std::vector<int>& GetCategorySources() const { return m_categorySources; }
  const CNXDestAttributes* GetAttributeCopy() const { return m_attributes.get(); }
  CCustomButton* GetSourceButton(int i) const;
  CDestinationControl* GetDestinationControl(int k) const;
  CCellBar* GetLevelBar(int level) const;
  CCustomButton* GetLevelButton(int level) const;
  CCustomButton* GetFollowButton() const { return m_rows.follow.get(); }
  CScrollBar* GetSourceScrollBar() const { return m_rows.sourceRow.ScrollBar(); }
  CScrollBar* GetDestinationScrollBar() const { return m_destinationScroll.get(); }
  CButton* GetDestinationsGroup() const { return m_destinationsGroup.get(); }
  CButton* GetSourcesGroup() const { return m_sourcesGroup.get(); }
  CButton* GetCategoryIndexGroup() const { return m_categoryGroup.get(); }
  CButton* GetPresetGroup() const { return m_presetGroup.get(); }
  CCICtl* GetCategoryIndexControl() const { return m_categoryIndex.get(); }
  CCIPresetCtl* GetLevelPresetControl() const { return m_levelPreset.get(); }
  CSignalPresenceIndicatorExEx* GetIndicator(int i) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnClose() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  CSourceButtonRow* GetSourceKeyRow() override { return &m_rows.sourceRow; }
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
  void OnSysCommand(UINT nID, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Message boxes of the panel (a test may answer them).
  virtual int PanelMessageBox(const char* text, const char* caption, UINT type);

  bool IsRowLevel(int level) const;
  bool IsShownLevel(int level) const;

 private:
  int CreateChildren();
  void DestroyChildren();
  void Rebuild();
  void RefreshDestinationControls(bool withTexts);
  void FollowReset();
  void ShowCrosspoints();
  void HoldChanged(bool lock, int level, int destination, int owner, int on);
  void ShowDestinationLock(int position);
  void LoadCategoryLists();
  void ShowCategoryDestination();
  // Takes a source per level to one destination as one preset.
  void TakeLevelsAsPreset(int destination, const std::vector<std::pair<int, int>>& levelSources);
  int PositionOfDestination(int destination, int from = 0) const;
  int DestinationAt(int position) const;
  CNXBitFlag DestinationLevels(int destination) const;
  void MoveSourceCommand(int newSource);
  // The position of the destination a destination control shows (-1 when
  // the control shows none or the panel cannot act).
  int PositionOfControl(WPARAM controlId) const;
  LRESULT OnDestinationLockButton(WPARAM wParam, LPARAM lParam);
  LRESULT OnDestinationProtectButton(WPARAM wParam, LPARAM lParam);

  CNXBitFlag m_categoryLevels;
  std::vector<int> m_categoryLevelList;
  std::vector<int> m_categoryDestinations;
  std::vector<int> m_categorySources;
  int m_firstVisibleDestination = 0;
  int m_selectedDestination = 0;
  int m_created = 0;
  // The panel found itself too large for the screen: said once, closing.
  int m_tooLarge = 0;
  CNXBitFlag m_routerPanelLevels;
  int m_highlightedDestination = 0;
  std::unique_ptr<CNXDestAttributes> m_attributes;
  std::unique_ptr<CCIPresetCtl> m_levelPreset;
  std::unique_ptr<CButton> m_presetGroup;
  std::unique_ptr<CButton> m_categoryGroup;
  std::unique_ptr<CCICtl> m_categoryIndex;
  std::unique_ptr<CDestinationControl> m_destinationControls[kMaxButtons];
  std::unique_ptr<CScrollBar> m_destinationScroll;
  std::unique_ptr<CButton> m_sourcesGroup;
  std::unique_ptr<CButton> m_destinationsGroup;
  // The source keys, level keys, bars and Follow with the take levels.
  CBusPanelRows m_rows{*this, m_created, kMaxButtons};
};
