/*
 * Ties the two wizard pages together: both constructors end in Build, which gives the pages their
 * protocol and managers, links the second page to the first and adds them in order.
 */
#include "editor/ui/families/pindral/PindralMappingSheet.h"

#include "editor/ui/devicecomm/HelpTopicDialog.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CPindralMappingSheet, CPropertySheet)

CPindralMappingSheet::CPindralMappingSheet(UINT nIDCaption, int nProtocol, CNX_MatrixManager* pConfigured,
                                           const CNX_MatrixManager* pDetected, CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParent, iSelectPage) {
  Build(nProtocol, pConfigured, pDetected);
}

CPindralMappingSheet::CPindralMappingSheet(LPCTSTR lpszCaption, int nProtocol, CNX_MatrixManager* pConfigured,
                                           const CNX_MatrixManager* pDetected, CWnd* pParent, UINT iSelectPage)
    : CPropertySheet(lpszCaption, pParent, iSelectPage) {
  Build(nProtocol, pConfigured, pDetected);
}

// The ports page reads its protocol and manager in OnInitDialog, so they are set here, before the
// sheet opens. The pages are members passed by address, so they live as long as the sheet that
// shows them.
void CPindralMappingSheet::Build(int nProtocol, CNX_MatrixManager* pConfigured, const CNX_MatrixManager* pDetected) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_ports.SetProtocol(nProtocol);
  m_ports.SetConfigured(pConfigured);
  m_matrices.SetProtocol(nProtocol);
  m_matrices.SetManagers(pConfigured, pDetected);
  m_matrices.SetPortsPage(&m_ports);
  AddPage(&m_ports);
  AddPage(&m_matrices);
  auto help = [this](WPARAM, LPARAM) -> LRESULT {
    const CPropertyPage* pActive = GetActivePage();
    CHelpTopicDialog::OpenHelpTopic(pActive == &m_ports || pActive == &m_matrices ? 44 : 940);
    return TRUE;
  };
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>(help));
  MapMessage(WM_HELP, std::function<LRESULT(WPARAM, LPARAM)>(help));
}

void RunPindralMappingWizard(CWnd* pParent, int nProtocol, CNX_MatrixManager* pConfigured,
                             const CNX_MatrixManager* pDetected) {
  // Wizard mode has to be set before DoModal, which creates the window. The result is dropped,
  // because Finish itself writes the configured manager.
  CPindralMappingSheet sheet("Map Probel Inputs and Outputs", nProtocol, pConfigured, pDetected, pParent);
  sheet.SetWizardMode();
  sheet.DoModal();
}
