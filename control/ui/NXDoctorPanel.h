// CNXDoctorPanel: panel style 6, "DoctorPanel". A plain one-destination
// panel: a destination selector with one status line per level naming the
// source routed there, and the panel file's source buttons, each press
// taking its source to the destination on the panel's levels with the soft
// panel's lock and protect checks. The "Salvo..." button and the
// active-salvos box follow the panel file; sizes come from
// [SingleBusSizes]. The VOZ96 panel builds on it.
#pragma once

#include <memory>

#include "control/ui/NXGroupPanel.h"
#include "control/ui/SourceButtonRow.h"

class CButton;
class CComboBox;
class CCustomButton;
class CScrollBar;
class CStatusControl;

class CNXDoctorPanel : public CNXGroupPanel {
  DECLARE_DYNAMIC(CNXDoctorPanel)

 public:
  enum : UINT {
    // + visible position, at most 32 (clear of the soft panel's 100-102)
    IDC_SOURCE_BUTTON = 400,
    IDC_SOURCES_GROUP = 201,
    IDC_DESTINATION_GROUP = 202,
    IDC_LEVEL_STATUS = 218,
    IDC_DESTINATION = 710,
    IDC_SOURCE_SCROLL = 720,
  };
  static constexpr int kMaxButtons = 32;
  static constexpr int kButtonsPerRow = 8;

  // Without a path the application's panel file is used.
  explicit CNXDoctorPanel(const char* panelFilePath = nullptr);
  ~CNXDoctorPanel() override;

  void OnCrosspointChanged(int flags, int level, int destination, int source) override;
  int GetLastDestination() const override { return m_opened ? m_selectedDestination : -1; }

  // ---- operations (the buttons and the selector call them)
  // Takes the source on visible button k to the selected destination.
  int PressSource(int k);
  // Makes a position of the destination group the controlled destination.
  void SelectDestination(int position);
  void ScrollSourcesTo(int first);

  // ---- state
  int GetSelectedDestination() const { return m_selectedDestination; }
  // Position in the source group of the last pressed source; -1 none.
  int GetSelectedSource() const { return m_selectedSource; }
  int GetFirstVisibleSource() const { return m_row.GetOffset(); }
  int GetVisibleSourceCount() const { return m_row.GetCount(); }
  CCustomButton* GetSourceButton(int k) const;
  CComboBox* GetDestinationSelector() const { return m_selector.get(); }
  // The status line of a level (null when the level is not shown).
  CStatusControl* GetLevelStatus(int level) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnClose() override;
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
  CSourceButtonRow* GetSourceKeyRow() override { return &m_row; }
  // After the operator chose another destination.
  virtual void OnDestinationChosen() {}
  void ClearSelectedSource();
  // Opening starts on the preferences' initial destination, a rebuild on
  // the first.
  void OnGroupsRead(bool opening) override;
  bool ReloadPanel() override;
  void LayoutControls() override;

 private:
  void RelabelSources();
  // The bar and the keys follow the row's new offset.
  void ShowScrolled();
  void RefreshStatus();
  int RoutedSourcePosition() const;
  void LightRoutedSource();
  void OnSourceButton(UINT id);
  void OnDestinationChange();
  int SelectedLogicalDestination() const;

  std::unique_ptr<CButton> m_sourcesGroup;
  std::unique_ptr<CButton> m_destinationGroup;
  std::unique_ptr<CComboBox> m_selector;
  // The keys and their bar; the pick stays here, as the doctor colours
  // its keys its own way.
  CSourceButtonRow m_row{kMaxButtons};
  std::unique_ptr<CStatusControl> m_status[8];
  int m_selectedDestination = 0;
  int m_selectedSource = -1;
};
