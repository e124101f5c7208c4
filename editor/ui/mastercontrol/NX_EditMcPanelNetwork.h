// CNX_EditMcPanelNetwork: "Network", the master-control panel's network
// setting: the current one (under which the editor reaches the panel) and,
// in the change section, a new host name and address that "Update network
// setting" sends to the panel at once.
#pragma once

#include "editor/model/mastercontrol/McRecords.h"
#include "platform/ui/PropertyPage.h"

class CNX_EditVestraMasterControlPanel;

class CNX_EditMcPanelNetwork : public CPropertyPage {
  DECLARE_DYNAMIC(CNX_EditMcPanelNetwork)
 public:
  static constexpr UINT IDD = 324;
  static constexpr int IDC_CURRENT_HOST = 663;
  static constexpr int IDC_CURRENT_ADDRESS = 664;
  static constexpr int IDC_CHANGE = 665;
  static constexpr int IDC_HOST = 653;
  static constexpr int IDC_ADDRESS = 674;
  static constexpr int IDC_HOST_LABEL = 666;
  static constexpr int IDC_ADDRESS_LABEL = 667;
  static constexpr int IDC_UPDATE = 668;
  static constexpr int IDC_PROGRESS = 669;
  static constexpr int kHelpTopic = 873;

  explicit CNX_EditMcPanelNetwork(CNX_EditVestraMasterControlPanel* pSheet);

  const McNetworkEntry& GetNetworkRecord() const { return m_record; }

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void ShowChangeSection(bool bShow);
  void ReadControls();
  void ResetProgress();
  void OnChange();
  void OnUpdate();
  LRESULT OnPanelProgress(WPARAM wParam, LPARAM lParam);

  CNX_EditVestraMasterControlPanel* m_pSheet;
  McNetworkEntry m_record{};
};
