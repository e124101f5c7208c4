// CPindralConfigurationSheet: the sheet that edits a CPindralConfig: the
// ports with their protocols, the control card's addresses and system
// values, the detected back panel and the automation flag. It works on a
// working configuration and matrix lists that its caller copies in before
// DoModal and takes back after OK. Owners: a Pindral gateway (Add and
// Edit, gateway mode), a hard control panel or a Morvessa frame ("Edit
// Protocols", OpenPindralProtocolsSheet).
//
// Pages in order, each only where it applies: serial ports, Ethernet
// controllers, coax ports (second-model gateways), detected card
// (gateways), control card (not for Morvessa frames), Name Sync, and the
// web panels and web users pages of a gateway (made by the installed web
// pages maker, when there is one).
#pragma once

#include <functional>
#include <memory>

#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/ui/families/pindral/PindralCardPages.h"
#include "editor/ui/families/pindral/PindralPortPages.h"
#include "platform/ui/PropertySheet.h"

class CNX_DownloadableDevice;
class CNX_WebUserServer;

class CPindralConfigurationSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CPindralConfigurationSheet)
 public:
  CPindralConfigurationSheet(CNX_WebUserServer* pWebUsers, LPCTSTR lpszCaption, int nAddMode, int nGatewayMode,
                             int nModelFlag, CNX_DownloadableDevice* pOwner, LPCTSTR lpszName = nullptr,
                             CWnd* pParent = nullptr, UINT iSelectPage = 0);
  CPindralConfigurationSheet(CNX_WebUserServer* pWebUsers, UINT nIDCaption, int nAddMode, int nGatewayMode,
                             int nModelFlag, CNX_DownloadableDevice* pOwner, LPCTSTR lpszName = nullptr,
                             CWnd* pParent = nullptr, UINT iSelectPage = 0);
  ~CPindralConfigurationSheet() override;

  // The working configuration; callers copy in before DoModal and out
  // after OK.
  CPindralConfig m_config;

  int GetAutomation() const { return m_misc.GetAutomation(); }
  // Every configured matrix's combiner level: -1 without a matrix-ID
  // protocol; otherwise -1 becomes 0.
  void AdjustMatrixLevels(int nHasMatrixId);
  void SetConfiguredMatrices(const CNX_MatrixManager& matrices) { m_configured = matrices; }
  CNX_MatrixManager& GetConfiguredMatrices() { return m_configured; }
  void SetDetectedMatrices(const CNX_MatrixManager& matrices) { m_detected = matrices; }
  CNX_MatrixManager& GetDetectedMatrices() { return m_detected; }
  const CPindralGatewayConfigurationInformation& GetConfigurationInfo() const { return m_info; }

  // The help topic of the active page.
  UINT GetHelpTopic() const;

  // The pages (null where the sheet does not show one).
  CSerialPortsPage& GetSerialPage() { return m_serial; }
  CEthernetControllersPage& GetEthernetPage() { return m_ethernet; }
  CCoaxPortsPage* GetCoaxPage() { return HasPage(&m_coax) ? &m_coax : nullptr; }
  CPindralDetectedCardPage* GetDetectedPage() { return HasPage(&m_detectedCard) ? &m_detectedCard : nullptr; }
  CPindralCtrlCard* GetControlCardPage() { return HasPage(&m_control) ? &m_control : nullptr; }
  CPindralMiscPage& GetMiscPage() { return m_misc; }
  CPropertyPage* GetWebPanelsPage() { return m_pWebPanels.get(); }
  CPropertyPage* GetWebUsersPage() { return m_pWebUsers.get(); }

  // Makes the web panels and web users pages of a gateway's sheet (the
  // web-user object; the sheet), filling the two pointers; none: the
  // sheet has no web pages.
  using WebPagesMaker = std::function<void(CNX_WebUserServer* pWebUsers, CPindralConfigurationSheet& sheet,
                                           std::unique_ptr<CPropertyPage>& panels,
                                           std::unique_ptr<CPropertyPage>& users)>;
  static void SetWebPagesMaker(WebPagesMaker fn);

  BOOL OnInitDialog() override;

 private:
  void Build(CNX_WebUserServer* pWebUsers, int nAddMode, int nGatewayMode, int nModelFlag,
             CNX_DownloadableDevice* pOwner, LPCTSTR lpszName);
  bool HasPage(CPropertyPage* pPage) const;

  CPindralGatewayConfigurationInformation m_info;
  CNX_MatrixManager m_configured;
  CNX_MatrixManager m_detected;
  int m_nAddMode = 0;
  int m_nGatewayMode = 1;
  int m_nModelFlag = 1;
  CString m_strName;
  CNX_DownloadableDevice* m_pOwner = nullptr;
  CNX_WebUserServer* m_pWebUserServer = nullptr;

  CSerialPortsPage m_serial;
  CEthernetControllersPage m_ethernet;
  CCoaxPortsPage m_coax;
  CPindralDetectedCardPage m_detectedCard;
  CPindralCtrlCard m_control;
  CPindralMiscPage m_misc;
  std::unique_ptr<CPropertyPage> m_pWebPanels;
  std::unique_ptr<CPropertyPage> m_pWebUsers;
};

// "Edit Protocols" over the gateway part of a hard control panel (the
// name typed on its tab) or a Morvessa frame ("Morvessa"): the sheet on a
// copy of the configuration; after OK the configuration and the owner's
// automation flag are taken. IDOK or IDCANCEL.
int OpenPindralProtocolsSheet(CPindralConfig& config, CNX_DownloadableDevice* pOwner, LPCTSTR lpszName,
                              CWnd* pParent);
