// CNX_EditVestraMasterControlPanel: "Master Control Panel", the sheet of a
// master-control panel device (a working copy): "Master Assignment" (the
// frames the panel may control, read from and changed on the panel while
// the sheet is open) and "Network" (the panel's host name and address).
// Apply is hidden; after OK StorePanel writes the pages into the panel.
#pragma once

#include <functional>

#include "platform/ui/PropertySheet.h"

class CNX_MasterControlPanel;
class CNX_MasterControlPanelDnldManager;
class CEditMCCPMasterAssign;
class CNX_EditMcPanelNetwork;

class CNX_EditVestraMasterControlPanel : public CPropertySheet {
  DECLARE_DYNAMIC(CNX_EditVestraMasterControlPanel)
 public:
  CNX_EditVestraMasterControlPanel(CNX_MasterControlPanel* pPanel, CWnd* pParent);
  ~CNX_EditVestraMasterControlPanel() override;

  CNX_MasterControlPanel* GetPanel() const { return m_pPanel; }
  void StorePanel();
  CEditMCCPMasterAssign* GetAssignPage() const { return m_pAssignPage; }
  CNX_EditMcPanelNetwork* GetNetworkPage() const { return m_pNetworkPage; }

  // Starts an exchange with the panel for a page: OK and Cancel are grey
  // while it starts, the page gets the manager's notices. False without a
  // manager (nothing happens then).
  bool StartExchange(CWnd* pNotify, const std::function<void(CNX_MasterControlPanelDnldManager&)>& start);

  BOOL OnInitDialog() override;

 private:
  CNX_MasterControlPanel* m_pPanel;
  CEditMCCPMasterAssign* m_pAssignPage = nullptr;
  CNX_EditMcPanelNetwork* m_pNetworkPage = nullptr;
};
