// CNXSingleBussPanel: the default operator panel. It controls one
// destination at a time, picked from a drop-down list; each press of a
// source button takes that source to it at once on the take levels, which
// follow the destination unless the level buttons chose them. A status
// display beside each level button names the routed source and a bar of
// cells under the level row lights the buttons of the routed sources.
#pragma once

#include <memory>
#include <vector>

#include "common/NXBitFlag.h"
#include "control/ui/BusPanelRows.h"
#include "control/ui/NXSoftPanel.h"

class CButton;
class CCellBar;
class CCustomButton;
class CIconCombo;
class CNXDestAttributes;
class CNXLockProtectControl;
class CScrollBar;
class CSignalPresenceIndicatorExEx;
class CStatusControl;
class CWnd;

class CNXSingleBussPanel : public CNXSoftPanel {
  DECLARE_DYNAMIC(CNXSingleBussPanel)

 public:
  static constexpr int kMaxSourceButtons = 32;
  static constexpr int kLevels = 8;
  // The salvo group of a salvo editor at least: room for its list, name
  // box and the two columns of edit keys.
  static constexpr int kEditorSalvoGroupWidth = 220;
  static constexpr int kEditorSalvoGroupHeight = 240;
  // Child ids.
  enum : UINT {
    IDC_SOURCE_FIRST = 100,
    IDC_SOURCE_LAST = 131,
    IDC_SOURCES_GROUP = 201,
    IDC_DESTINATION_GROUP = 202,
    IDC_LEVEL_STATUS = 218,
    IDC_LEVEL_BAR_FIRST = 500,
    IDC_LEVEL_BUTTON_FIRST = 600,
    IDC_FOLLOW = 650,
    IDC_DESTINATION_SELECTOR = 710,
    IDC_SOURCE_SCROLL = 720,
    IDC_LOCK_PROTECT = 794,
  };
  enum : UINT {
    ID_TAKE_MULTIPLE = 32787,
    WM_SCROLL_SELECTOR = 1671,
    IDS_PANEL_TOO_LARGE = CBusPanelRows::kIdsPanelTooLarge,
  };

  explicit CNXSingleBussPanel(const char* panelFilePath = nullptr);
  ~CNXSingleBussPanel() override;

  // Places every child from the panel file's sizes and sizes the window.
  virtual void LayoutControls();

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
  void OnDestinationChanged();
  void TakeMultipleDestinations();

  // ---- what the panel shows
  CCustomButton* GetSourceButton(int i) const;
  CCustomButton* GetLevelButton(int level) const;
  CCellBar* GetLevelBar(int level) const;
  CStatusControl* GetStatusDisplay(int level) const;
  CSignalPresenceIndicatorExEx* GetIndicator(int i) const;
  CCustomButton* GetFollowButton() const { return m_rows.follow.get(); }
  CScrollBar* GetSourceScrollBar() const { return m_rows.sourceRow.ScrollBar(); }
  CIconCombo* GetDestinationSelector() const { return m_selector.get(); }
  CButton* GetSourcesGroup() const { return m_sourcesGroup.get(); }
  CButton* GetDestinationGroup() const { return m_destinationGroup.get(); }
  CNXLockProtectControl* GetLockProtectControl() const { return m_lockProtect.get(); }
  const CNXDestAttributes* GetAttributeCopy() const { return m_attributes.get(); }
  int GetFirstVisibleSource() const { return m_rows.sourceRow.GetOffset(); }
  int GetSelectedDestination() const { return m_selectedDestination; }
  int GetSelectedSource() const { return m_rows.sourceRow.GetSelected(); }
  int GetLevelChoiceMode() const { return m_rows.levelChoiceMode; }
  int GetShownLevels() const { return m_rows.shownLevels; }
  const CNXBitFlag& GetTakeLevels() const { return m_rows.takeLevels; }
  const CNXBitFlag& GetRouterLevels() const { return m_rows.routerLevels; }
  const CNXBitFlag& GetDestinationLevels() const { return m_rows.destinationLevels; }
  int IsSourceChosen() const { return m_rows.sourceChosen; }
  int GetVisibleSourceCount() const { return m_rows.VisibleSources(); }

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnClose() override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnSysColorChange() override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  CSourceButtonRow* GetSourceKeyRow() override { return &m_rows.sourceRow; }
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;
  void OnSysCommand(UINT nID, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Creates the children of the single-bus panel (after CreatePanel).
  int CreateChildren();
  // The steps the styles share.
  void Rebuild();
  void FollowReset();
  void ShowCrosspoints();
  void ShowCrosspoint(int level);
  // The lit source key follows the shown destination: the key of the
  // source its first shown level is routed to, none when that is unknown.
  void LightRoutedSourceKey();
  // Places the level keys and their status displays from y0 down; returns
  // the last row's bottom.
  int PlaceLevelRows(int y0, int xButton, int xStatus, int rowTop[kLevels]);
  // Shows the "will not fit" box and closes when the window would leave
  // the screen; otherwise moves the window (top-left kept) to the size and
  // shows it. The height is the client area's or the window's. TRUE when
  // it fits.
  BOOL FitWindowToScreen(int windowWidth, int height, bool clientHeight = true);
  // The soft panel's levels of use: router, active and destination levels.
  bool IsShownLevel(int level) const;
  bool IsRowLevel(int level) const;
  // Shows a box; a test may catch it.
  virtual int PanelMessageBox(const char* text, const char* caption, UINT type);

  int m_selectedDestination = 0;
  int m_created = 0;
  // Set once the panel found itself larger than the screen and asked to close.
  int m_tooLarge = 0;
  std::unique_ptr<CNXDestAttributes> m_attributes;
  std::unique_ptr<CNXLockProtectControl> m_lockProtect;
  std::unique_ptr<CStatusControl> m_statusDisplays[kLevels];
  std::unique_ptr<CIconCombo> m_selector;
  std::unique_ptr<CButton> m_sourcesGroup;
  std::unique_ptr<CButton> m_destinationGroup;
  // The source keys, level keys, bars and Follow with the take levels.
  CBusPanelRows m_rows{*this, m_created, kMaxSourceButtons};

 private:
  LRESULT OnLockButton(WPARAM wParam, LPARAM lParam);
  LRESULT OnProtectButton(WPARAM wParam, LPARAM lParam);
  LRESULT OnScrollSelector(WPARAM wParam, LPARAM lParam);
  void OnSelectorDropDown();
  void DestroyChildren();
  void HoldChanged(bool lock, int level, int destination, int owner, int on);
};
