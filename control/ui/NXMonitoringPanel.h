// CNXMonitoringPanel: panel style 2. One monitor destination switches
// among monitoring points: the router's sources come in blocks of P, one
// block per channel, the channel list picks the block and a point button
// the source inside it. A row per level shows what the monitor hears
// there, with a level button to take on that level alone.
#pragma once

#include <memory>

#include "common/NXBitFlag.h"
#include "control/ui/NXSourceRowPanel.h"

class CButton;
class CCellBar;
class CCustomButton;
class CIconCombo;
class CNXFontManager;
class CStatusControl;

class CNXMonitoringPanel : public CNXSourceRowPanel {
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

  explicit CNXMonitoringPanel(const char* panelFilePath = nullptr);
  ~CNXMonitoringPanel() override;

  // ---- notifications of the frame and the soft panel
  void OnDatabaseOpened() override;
  void OnCrosspointChanged(int flags, int level, int destination, int source) override;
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
  CCustomButton* GetLevelButton(int k) const { return m_levelButtons[k].get(); }
  CStatusControl* GetStatusLine(int k) const { return m_statusLines[k].get(); }
  CCellBar* GetCellBar(int k) const { return m_cellBars[k].get(); }
  CCustomButton* GetFollowButton() const { return m_pFollow.get(); }
  CIconCombo* GetChannelList() const { return m_pChannels.get(); }
  CButton* GetSourcesGroup() const { return m_pSourcesGroup.get(); }
  CButton* GetChannelsGroup() const { return m_pChannelsGroup.get(); }

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnClose() override;
  bool IsBuilt() const override { return m_pChannels != nullptr; }
  void Rebuild() override;
  void Layout() override;
  void OnRowScrolling() override;
  void OnRowScrolled() override;

 private:
  bool IsShownLevel(int k) const;
  void Follow();
  void UpdateButtonEnables();
  void UpdateCellBars();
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

  std::unique_ptr<CCellBar> m_cellBars[kLevelRows];
  std::unique_ptr<CCustomButton> m_levelButtons[kLevelRows];
  std::unique_ptr<CStatusControl> m_statusLines[kLevelRows];
  std::unique_ptr<CCustomButton> m_pFollow;
  std::unique_ptr<CButton> m_pSourcesGroup;
  std::unique_ptr<CButton> m_pChannelsGroup;
  std::unique_ptr<CIconCombo> m_pChannels;
  std::unique_ptr<CNXFontManager> m_pLevelFonts;
};
