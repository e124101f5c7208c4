// CNX_PanelMonitoredConnectionsDlg: "Monitored Connections", the groups of
// IP addresses a control panel monitors, each with its alarm switch (at
// most one group of seven addresses). The LCD panel's address page gives
// it a copy of the panel's connections and takes the result back after OK.
#pragma once

#include "editor/model/xylcd/PanelMonitoredConnectionsContainer.h"
#include "platform/ui/Dialog.h"

class CListBox;

class CNX_PanelMonitoredConnectionsDlg : public CDialog {
  DECLARE_DYNAMIC(CNX_PanelMonitoredConnectionsDlg)
 public:
  static constexpr UINT IDD = 490;
  static constexpr int IDC_GROUPS = 1002;
  static constexpr int IDC_ADD_GROUP = 731;
  static constexpr int IDC_REMOVE_GROUP = 732;
  static constexpr int IDC_ENABLE_ALARMS = 1233;
  static constexpr int IDC_ADDRESS = 674;
  static constexpr int IDC_ADDRESSES = 1001;
  static constexpr int IDC_ADD_ADDRESS = 729;
  static constexpr int IDC_MODIFY_ADDRESS = 759;
  static constexpr int IDC_REMOVE_ADDRESS = 730;
  static constexpr int kMaxGroups = 1;
  static constexpr int kMaxAddresses = 7;

  explicit CNX_PanelMonitoredConnectionsDlg(CWnd* pParent = nullptr);

  void SetConnections(PanelMonitoredConnectionsContainer connections) { m_connections = std::move(connections); }
  void GetConnections(PanelMonitoredConnectionsContainer& connections) const { connections = m_connections; }

  BOOL OnInitDialog() override;

 private:
  CListBox& Groups() const;
  CListBox& Addresses() const;
  // The selected group; null when none.
  PanelMonitoredConnectionsGroup* SelectedGroup();
  void FillGroups();
  void FillAddresses();
  void EnableAddressControls(BOOL bEnable);
  void OnGroupChanged();
  void OnAddGroup();
  void OnRemoveGroup();
  void OnEnableAlarms();
  void OnAddAddress();
  void OnModifyAddress();
  void OnRemoveAddress();

  PanelMonitoredConnectionsContainer m_connections;
};
