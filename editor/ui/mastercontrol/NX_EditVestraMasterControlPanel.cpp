#include "editor/ui/mastercontrol/NX_EditVestraMasterControlPanel.h"

#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/model/mastercontrol/NX_MasterControlPanelDnldManager.h"
#include "editor/ui/mastercontrol/EditMCCPMasterAssign.h"
#include "editor/ui/mastercontrol/NX_EditMcPanelNetwork.h"

IMPLEMENT_DYNAMIC(CNX_EditVestraMasterControlPanel, CPropertySheet)

CNX_EditVestraMasterControlPanel::CNX_EditVestraMasterControlPanel(CNX_MasterControlPanel* pPanel, CWnd* pParent)
    : CPropertySheet("Master Control Panel", pParent, 0), m_pPanel(pPanel) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_pAssignPage = new CEditMCCPMasterAssign(this);
  AddPage(m_pAssignPage);
  m_pNetworkPage = new CNX_EditMcPanelNetwork(this);
  AddPage(m_pNetworkPage);
}

CNX_EditVestraMasterControlPanel::~CNX_EditVestraMasterControlPanel() {
  delete m_pAssignPage;
  delete m_pNetworkPage;
}

BOOL CNX_EditVestraMasterControlPanel::OnInitDialog() {
  const BOOL bResult = CPropertySheet::OnInitDialog();
  if (CWnd* pApply = GetDlgItem(ID_APPLY_NOW)) pApply->ShowWindow(SW_HIDE);
  return bResult;
}

void CNX_EditVestraMasterControlPanel::StorePanel() {
  if (!m_pPanel) return;
  if (m_pAssignPage) m_pPanel->SetAssignedFrames(m_pAssignPage->GetFrameTable(), m_pAssignPage->GetFrameCount());
  if (m_pNetworkPage) m_pPanel->SetNetworkEntry(m_pNetworkPage->GetNetworkRecord());
}

bool CNX_EditVestraMasterControlPanel::StartExchange(
    CWnd* pNotify, const std::function<void(CNX_MasterControlPanelDnldManager&)>& start) {
  CNX_MasterControlPanelDnldManager* pManager = m_pPanel ? m_pPanel->GetPanelManager() : nullptr;
  if (!pManager) return false;
  CWnd* pOk = GetDlgItem(IDOK);
  CWnd* pCancel = GetDlgItem(IDCANCEL);
  if (pOk) pOk->EnableWindow(FALSE);
  if (pCancel) pCancel->EnableWindow(FALSE);
  pManager->SetNotifyWindow(pNotify);
  start(*pManager);
  if (pOk) pOk->EnableWindow(TRUE);
  if (pCancel) pCancel->EnableWindow(TRUE);
  return true;
}
