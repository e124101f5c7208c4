// CPindralMappingSheet: the Probel mapping wizard ("Map Probel Inputs and
// Outputs") of a gateway's Probel protocol: the Probel ports page, then
// the mapped matrices page, whose Finish writes the configured matrix
// manager. The options dialog's "Mappings..." opens it in wizard mode.
#pragma once

#include "editor/ui/families/pindral/PindralMappingProbelMatrixPage.h"
#include "editor/ui/families/pindral/PindralMappingProbelSrcDestPage.h"
#include "platform/ui/PropertySheet.h"

class CNX_MatrixManager;

class CPindralMappingSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CPindralMappingSheet)
 public:
  CPindralMappingSheet(UINT nIDCaption, int nProtocol, CNX_MatrixManager* pConfigured,
                       const CNX_MatrixManager* pDetected, CWnd* pParent = nullptr, UINT iSelectPage = 0);
  CPindralMappingSheet(LPCTSTR lpszCaption, int nProtocol, CNX_MatrixManager* pConfigured,
                       const CNX_MatrixManager* pDetected, CWnd* pParent = nullptr, UINT iSelectPage = 0);

  CPindralMappingProbelSrcDestPage& GetPortsPage() { return m_ports; }
  CPindralMappingProbelMatrixPage& GetMatricesPage() { return m_matrices; }

 private:
  void Build(int nProtocol, CNX_MatrixManager* pConfigured, const CNX_MatrixManager* pDetected);

  CPindralMappingProbelSrcDestPage m_ports;
  CPindralMappingProbelMatrixPage m_matrices;
};

// Opens the wizard on the managers in wizard mode (the options dialog's
// "Mappings..."); the configured manager changes only on Finish.
void RunPindralMappingWizard(CWnd* pParent, int nProtocol, CNX_MatrixManager* pConfigured,
                             const CNX_MatrixManager* pDetected);
