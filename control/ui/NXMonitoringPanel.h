// CNXMonitoringPanel: panel style 2. One monitor destination switches
// among monitoring points: the router's sources come in blocks of P, one
// block per channel, the channel list picks the block and a point button
// the source inside it. A row per level shows what the monitor hears
// there, with a level button to take on that level alone.
//
// CSourceButtonRow is the row of source keys with its scroll bar that this
// panel and the quad splitter panel share.
#pragma once

#include <memory>

#include "common/NXBitFlag.h"
#include "control/ui/NXSoftPanel.h"

class CButton;
class CCellBar;
class CControlMap;
class CCustomButton;
class CIconCombo;
class CNXFontManager;
class CScrollBar;
class CStatusControl;

// The keys of the sources a panel shows, one control-map position each from
// the scroll offset on, and the scroll bar under them.
class CSourceButtonRow {
 public:
  static constexpr int kButtons = 32;
  static constexpr UINT kFirstButtonId = 100;
  static constexpr UINT kScrollBarId = 720;

  CSourceButtonRow();
  ~CSourceButtonRow();
  CSourceButtonRow(const CSourceButtonRow&) = delete;
  CSourceButtonRow& operator=(const CSourceButtonRow&) = delete;

  // The keys and the bar, hidden, in the panel's placeholder rectangle.
  bool Create(CWnd* parent);
  void Destroy();

  CCustomButton* Button(int i) const;
  CScrollBar* ScrollBar() const { return m_pScroll.get(); }
  // Keys in use: the control map's button count (0 without a map).
  int GetCount() const { return m_count; }
  int GetOffset() const { return m_offset; }
  int GetSelected() const { return m_selected; }
  int GetScrollMax() const { return m_scrollMax; }
  // Valid levels of the source on key i (none past the keys).
  CNXBitFlag GetLevels(int i) const;
  // The control-map source of key i (-1 when none).
  int SourceOf(int i) const;

  void SetColours(COLORREF selectedFace, COLORREF selectedText, COLORREF face, COLORREF text);
  // New map: the key count from it, range 0 to (group size - keys), offset 0.
  void Reset(const CControlMap* map);
  // Caption, icon, colours and levels of every key from the map.
  void Refresh(CNXRouterPanel& panel);
  // One key's caption, icon and levels again when it shows the source.
  void RefreshSource(CNXRouterPanel& panel, int source);
  // A key was pressed: the selected colours move to it. False when it was
  // the selected one already.
  bool Select(int i);
  // WM_HSCROLL of the bar; true when the offset changed.
  bool Scroll(UINT code, UINT pos);
  // Enables exactly the keys whose levels meet the usable levels; keys
  // already right are left alone.
  void UpdateEnables(const CNXBitFlag& usable);
  // The key showing a source, -1 when none.
  int FindSource(int source) const;
  // Places the keys in one row; hides the keys beyond the count.
  void PlaceKeys(int x, int y, int width, int height);
  // The bar under the keys, shown only when the group has more sources
  // than keys; returns its bottom (the keys' bottom when hidden).
  int PlaceBar(int x, int y, int right, int keysBottom);
  bool IsBarNeeded() const { return m_groupSize > m_count; }
  // One font for every shown key, as large as the captions allow.
  void FitFont(CNXFontManager& fonts, const LOGFONTA& record);

 private:
  void Colour(int i);
  // The keys show icons the row owns: the panel's icons are new each time.
  void SetIcon(int i, HICON icon);

  std::unique_ptr<CCustomButton> m_buttons[kButtons];
  HICON m_icons[kButtons] = {};
  std::unique_ptr<CScrollBar> m_pScroll;
  const CControlMap* m_pMap = nullptr;
  CNXBitFlag m_levels[kButtons];
  int m_count = 0;
  int m_groupSize = 0;
  int m_offset = 0;
  int m_scrollMax = 0;
  int m_selected = -1;
  COLORREF m_selectedFace = 0, m_selectedText = 0, m_face = 0, m_text = 0;
};

// The panel title: the system name, then ": " and the panel name when set.
CString PanelTitle(const CString& panelName);
// These panels place no salvo or preset group: their children stay hidden.
void HideSalvoChildren(const CNXSoftPanel& panel);
// The 16 engine flags of a level list as a set.
CNXBitFlag LevelSet(const int levels[16]);

// Holds the named mutex "InitializeRouterImage" that serialises image loads
// of every program, while a panel rebuilds for a changed layout.
class CImageLoadLock {
 public:
  CImageLoadLock();
  ~CImageLoadLock();
  CImageLoadLock(const CImageLoadLock&) = delete;
  CImageLoadLock& operator=(const CImageLoadLock&) = delete;

 private:
  HANDLE m_h;
  bool m_owned = false;
};

class CNXMonitoringPanel : public CNXSoftPanel {
  DECLARE_DYNAMIC(CNXMonitoringPanel)

 public:
  static constexpr int kLevelRows = 8;
  enum : UINT {
    IDC_FIRST_POINT = 100,
    IDC_SOURCES_GROUP = 201,
    IDC_CHANNELS_GROUP = 202,
    IDC_STATUS = 218,
    IDC_FIRST_CELL_BAR = 500,
    IDC_FIRST_LEVEL = 600,
    IDC_FOLLOW = 650,
    IDC_CHANNEL_LIST = 710,
    IDC_SCROLL = 720,
  };
  static constexpr const char* kNoSource = "--------";
  static constexpr const char* kTooLargeText =
      "The control panel will not fit on the screen. Try using a higher resolution display or fewer buttons. See "
      "the documentation for instructions on how to set the number of buttons.";

  explicit CNXMonitoringPanel(const char* panelFilePath = nullptr);
  ~CNXMonitoringPanel() override;

  // ---- notifications of the frame and the soft panel
  void OnDatabaseOpened() override;
  void OnDatabaseReload() override;
  void OnCrosspointChanged(int flags, int level, int destination, int source) override;
  void OnPartChanged11() override { RequestLayout(); }
  void OnPartChanged12() override { SetPanelTitle(); }
  void OnPartChanged13() override { RequestLayout(); }
  void OnPartChanged14() override { RequestLayout(); }
  // The per-object changes (the frame's numbered hooks, in this order).
  void OnPanelHook1(int level) override { OnLevelNameChanged(level); }
  void OnPanelHook2(int source) override { OnSourceNameChanged(source); }
  void OnPanelHook3(int source) override { OnSourceIconChanged(source); }
  void OnPanelHook4(int source) override { OnSourceLevelsChanged(source); }
  void OnPanelHook5(int destination) override { OnDestinationChanged(destination); }
  void OnPanelHook6(int destination) override { OnDestinationLevelsChanged(destination); }
  void OnLevelNameChanged(int level);
  void OnSourceNameChanged(int source);
  void OnSourceIconChanged(int source);
  void OnSourceLevelsChanged(int source);
  void OnDestinationChanged(int destination);
  void OnDestinationLevelsChanged(int destination);
  void SetPanelTitle();
  void RequestLayout();

  // ---- commands (public so that tests drive them as the keys do)
  void OnPointButton(UINT id);
  void OnLevelButton(UINT id);
  void OnFollow();
  void OnChannelSelected();

  // ---- state
  int GetPointsPerChannel() const { return m_points; }
  int GetMonitoredPosition() const { return m_monitored; }
  int GetMonitoredDestination() const;
  int GetChannel() const { return m_channel; }
  int GetPoint() const { return m_point; }
  const CNXBitFlag& GetTakeLevels() const { return m_takeLevels; }
  int GetShownLevelCount() const { return m_shownLevels; }
  bool IsBreakaway() const { return m_breakaway != 0; }
  const CSourceButtonRow& GetRow() const { return m_row; }
  CCustomButton* GetLevelButton(int k) const { return m_levelButtons[k].get(); }
  CStatusControl* GetStatusLine(int k) const { return m_statusLines[k].get(); }
  CCellBar* GetCellBar(int k) const { return m_cellBars[k].get(); }
  CCustomButton* GetFollowButton() const { return m_pFollow.get(); }
  CIconCombo* GetChannelList() const { return m_pChannels.get(); }
  CButton* GetSourcesGroup() const { return m_pSourcesGroup.get(); }
  CButton* GetChannelsGroup() const { return m_pChannelsGroup.get(); }

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  void OnClose() override;

 private:
  // Posted by a layout that does not fit on the screen.
  static constexpr UINT WM_PANEL_TOO_LARGE = WM_APP + 216;
  LRESULT OnTooLarge(WPARAM wParam, LPARAM lParam);
  int m_tooLarge = 0;
  bool IsShownLevel(int k) const;
  void Rebuild();
  void Follow();
  void UpdateButtonEnables();
  void UpdateCellBars();
  void Layout();
  void FitLevelFonts();
  void SelectChannel(int channel);
  CNXBitFlag UsableLevels() const;

  int m_points = 5;
  int m_monitored = 0;
  int m_channel = 0;
  int m_point = 0;
  CNXBitFlag m_takeLevels;
  CNXBitFlag m_levelEnables;
  CNXBitFlag m_destLevels;
  int m_breakaway = 0;
  int m_pointPressed = 0;
  int m_shownLevels = 0;
  DWORD m_laidOutRows = 0xFFFFFFFF;
  int m_sized = 0;
  int m_inLayout = 0;

  CSourceButtonRow m_row;
  std::unique_ptr<CCellBar> m_cellBars[kLevelRows];
  std::unique_ptr<CCustomButton> m_levelButtons[kLevelRows];
  std::unique_ptr<CStatusControl> m_statusLines[kLevelRows];
  std::unique_ptr<CCustomButton> m_pFollow;
  std::unique_ptr<CButton> m_pSourcesGroup;
  std::unique_ptr<CButton> m_pChannelsGroup;
  std::unique_ptr<CIconCombo> m_pChannels;
  std::unique_ptr<CNXFontManager> m_pKeyFonts;
  std::unique_ptr<CNXFontManager> m_pLevelFonts;
};
