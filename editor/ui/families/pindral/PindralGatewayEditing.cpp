#include "editor/ui/families/pindral/PindralGatewayEditing.h"

#include <memory>

#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/PingAddress.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/PindralInterface.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "editor/ui/families/pindral/EditOptionsDlg.h"
#include "editor/ui/families/pindral/PindralMappingSheet.h"
#include "editor/ui/families/pindral/PindralMappingProbelMatrixPage.h"
#include "editor/ui/families/pindral/PindralPanelConfiguration.h"
#include "editor/ui/families/pindral/PindralUserConfigurationDlg.h"
#include "editor/ui/families/stravel/StravelAddMultipleMatricesDlg.h"
#include "editor/widgets/InfoDlg.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

namespace {

PindralEditingAccess& Access() {
  static PindralEditingAccess access;
  return access;
}

CNX_DeviceList* DeviceList() { return Access().deviceList ? Access().deviceList() : nullptr; }
void SetModified() {
  if (Access().setModified) Access().setModified();
}
void FitRouterImage() {
  if (Access().fitRouterImage) Access().fitRouterImage();
}
void SetStatus(const CPindralGateway& gateway, int nStatus, int nFlag = 0) {
  if (CNX_DeviceList* pList = DeviceList()) pList->SetDeviceStatus(gateway.GetDeviceID(), nStatus, nFlag);
}

// Binds the gateway's web-user object and hands it the router database;
// the checksum of the user file (0 without an object).
int FeedWebObject(CPindralGateway& gateway) {
  gateway.BindWebObject(0);
  return gateway.FeedWebObject();
}

// Over an IP router link, a gateway with web data first gets its web
// server's configuration pointed at the configured address; FALSE when
// that failed and the addresses must not be sent. An unreachable gateway
// is warned about and still gets them.
bool UpdateWebServerFirst(CNX_DownloadableDeviceInterface& channel, CPindralGateway& gateway) {
  auto* pChannel = dynamic_cast<CPindralInterface*>(&channel);
  if (!pChannel || GetConnectionType() != 2) return true;
  int nFirst = 0, nSecond = 0;
  pChannel->QueryWebSupport(&nFirst, &nSecond);
  if (nFirst != 1 || nSecond != 1) return true;
  const int frame = gateway.GetFrameId();
  char szUser[64] = {}, szPassword[64] = {};
  char szAddress[64] = {}, szGateway[64] = {}, szMask[64] = {};
  channel.GetFtpLogin(frame, szUser, szPassword);
  channel.GetNetworkSettings(frame, szAddress, szGateway, szMask);
  if (PingAddress(szAddress, 1000)) return gateway.UpdateWebServerConfig(szAddress, szUser, szPassword) != FALSE;
  CString text;
  text.Format(
      "Pindral %d has Vistrel information and therefore needs a valid ethernet connection.  The pindral's active IP "
      "address %s is not reachable from this computer.  Correct problem before redownloading.",
      frame, szAddress);
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
  return true;
}

// The working copies of the gateway's configuration and matrices.
void FillSheet(CPindralConfigurationSheet& sheet, const CPindralGateway& gateway) {
  sheet.m_config = *gateway.GetConfig();
  sheet.SetConfiguredMatrices(*gateway.GetConfiguredMatrices());
  sheet.SetDetectedMatrices(*gateway.GetDetectedMatrices());
}

}  // namespace

const PindralEditingAccess& GetPindralEditingAccess() { return Access(); }

BOOL RunProbelMultipleMatrices(CWnd* pParent, ProbelMultipleMatrices& request) {
  CStravelAddMultipleMatricesDlg dlg(pParent);
  dlg.m_nOnePerMatrix = 0;
  dlg.SetCounts(request.nInputs, request.nOutputs);
  if (dlg.DoModal() != IDOK || dlg.m_nMatrixCount < 1) return FALSE;
  request.Deal(dlg.m_nMatrixCount);
  request.nStartLevel = dlg.m_nStartingLevel;
  request.bSameLevel = dlg.m_nSameLevel ? TRUE : FALSE;
  return TRUE;
}

void InstallPindralGatewayEditing(const PindralEditingAccess& access) {
  Access() = access;
  CEditOptionsDlg::SetMappingWizard(&RunPindralMappingWizard);
  CPindralMappingProbelMatrixPage::SetMultipleMatricesPrompt(&RunProbelMultipleMatrices);
  // A gateway's sheet shows its web panels and web users on its web-user
  // server.
  CPindralConfigurationSheet::SetWebPagesMaker([](CNX_WebUserServer* pWebUsers, CPindralConfigurationSheet&,
                                                  std::unique_ptr<CPropertyPage>& panels,
                                                  std::unique_ptr<CPropertyPage>& users) {
    auto pPanels = std::make_unique<CPindralPanelConfiguration>();
    pPanels->SetServer(pWebUsers);
    auto pUsers = std::make_unique<CPindralUserConfigurationDlg>();
    pUsers->SetServer(pWebUsers);
    panels = std::move(pPanels);
    users = std::move(pUsers);
  });
  CPindralGateway::SetAddDialog(&RunPindralAddDialog);
  CPindralGateway::SetNetworkSettingsRunner(&ApplyPindralNetworkSettings);
  CNX_DownloadableDevice::InstallEditor(CPindralGateway::kTypeCode, [](CNX_DownloadableDevice& device, CWnd* pParent) {
    if (auto* pGateway = dynamic_cast<CPindralGateway*>(&device)) EditPindralGateway(*pGateway, pParent);
  });
  CNX_RouterWindowFlows::Get().addPindral = [](CWnd* pParent, CNX_DownloadableDevice& device, int nFrameID) {
    auto* pGateway = dynamic_cast<CPindralGateway*>(&device);
    if (!pGateway) return 0;
    pGateway->SetFrameId(nFrameID);
    pGateway->SetDefaultConfiguration(1);
    return pGateway->RunAddDialog(pParent) == IDOK ? 1 : 0;
  };
}

int RunPindralAddDialog(CPindralGateway& gateway, CWnd* pParent) {
  FeedWebObject(gateway);
  const char* caption = gateway.GetModelFlag() ? "Add Pindral" : "Add Pindral II";
  CPindralConfigurationSheet sheet(gateway.GetWebUserServer(), caption, 1, 1, gateway.GetModelFlag(), &gateway,
                                   nullptr, pParent);
  FillSheet(sheet, gateway);
  const INT_PTR result = sheet.DoModal();
  if (result != IDOK) return IDCANCEL;
  *gateway.GetConfig() = sheet.m_config;
  gateway.SetAutomation(sheet.GetAutomation());
  if (gateway.GetConfig()->HasMatrixProtocol()) {
    sheet.AdjustMatrixLevels(gateway.GetConfig()->HasMatrixIdProtocol());
    *gateway.GetConfiguredMatrices() = sheet.GetConfiguredMatrices();
  } else {
    gateway.GetConfiguredMatrices()->RemoveAll();
  }
  FitRouterImage();
  SetModified();
  gateway.RegenerateWebFiles(0);
  return IDOK;
}

void EditPindralGateway(CPindralGateway& gateway, CWnd* pParent) {
  const int nOldChecksum = FeedWebObject(gateway);
  if (CNX_WebUserServer* pServer = gateway.GetWebUserServer())
    if (pServer->GetUserCount() == 0) pServer->InitialiseUsers();
  const char* caption = gateway.GetModelFlag() ? "Edit Pindral" : "Edit Pindral II";
  CPindralConfigurationSheet sheet(gateway.GetWebUserServer(), caption, 0, 1, gateway.GetModelFlag(), &gateway,
                                   nullptr, pParent);
  FillSheet(sheet, gateway);
  const int nOldFrameId = gateway.GetFrameId();
  if (sheet.DoModal() != IDOK) return;

  // A device found by a poll is confirmed by its first edit.
  if (gateway.GetNewDeviceFlag() == 1) {
    gateway.SetNewDeviceFlag(0);
    SetModified();
    SetStatus(gateway, CNX_DevicePollResult::NeedsDownload, 1);
  }
  bool bSameFtpUser = true;
  const bool bSameConfig = gateway.GetConfig()->CompareConfiguration(sheet.m_config, &bSameFtpUser);
  if (!bSameConfig || !bSameFtpUser) {
    *gateway.GetConfig() = sheet.m_config;
    if (gateway.GetFrameId() != nOldFrameId)
      if (CNX_DeviceList* pList = DeviceList()) {
        pList->ReleaseGatewayFrameID(nOldFrameId);
        pList->ReserveGatewayFrameID(gateway.GetFrameId());
      }
  }
  const int nNewChecksum = gateway.RegenerateWebFiles(0);
  bool bMatricesChanged = false;
  if (gateway.GetConfig()->HasMatrixProtocol()) {
    sheet.AdjustMatrixLevels(gateway.GetConfig()->HasMatrixIdProtocol());
    if (*gateway.GetConfiguredMatrices() != sheet.GetConfiguredMatrices()) {
      *gateway.GetConfiguredMatrices() = sheet.GetConfiguredMatrices();
      bMatricesChanged = true;
    }
  } else {
    bMatricesChanged = gateway.GetConfiguredMatrices()->GetCount() != 0;
    gateway.GetConfiguredMatrices()->RemoveAll();
  }
  if (!bSameConfig || !bSameFtpUser || bMatricesChanged) {
    FitRouterImage();
    SetModified();
    if (!bSameConfig || bMatricesChanged) SetStatus(gateway, CNX_DevicePollResult::NeedsDownload);
  }
  if (nNewChecksum != nOldChecksum) {
    SetStatus(gateway, CNX_DevicePollResult::NeedsDownload);
    SetModified();
  }
  if (sheet.GetAutomation() != gateway.GetAutomation()) {
    gateway.SetAutomation(sheet.GetAutomation());
    SetStatus(gateway, CNX_DevicePollResult::NeedsDownload);
    SetModified();
  }
}

int ApplyPindralNetworkSettings(CWnd* pPage, CPindralGateway& gateway, DWORD dwIp, DWORD dwGateway, DWORD dwMask) {
  CInfoDlg wait;
  wait.Create(CInfoDlg::IDD, pPage);
  wait.SetTitle("Setting IP");
  wait.SetText("Setting Device IP Information...\nMay take a few seconds.");
  wait.ShowWindow(SW_SHOW);
  const int editor = static_cast<int>(GetProfileInt("Preferences", "EditorAddress", 0));
  const int frame = gateway.GetFrameId();
  int outcome = 0;
  std::unique_ptr<CNX_DownloadableDeviceInterface> channel(
      CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(gateway.GetDeviceType(), pPage));
  if (channel && channel->Connect(nullptr) == 0) {
    channel->SetConnectionKind(0);
    channel->SetDeviceAddress(editor);
    channel->SetCommandFlags(4);
    if (auto* pPindral = dynamic_cast<CPindralInterface*>(channel.get())) pPindral->SetFrameId(frame);
    int first = 0, version = 0;
    if (channel->QueryDeviceVersions(frame, 11, first, version) != 0) {
      outcome = 1;
    } else {
      outcome = 2;
      if (UpdateWebServerFirst(*channel, gateway) &&
          channel->SetIPAddress(frame, dwIp) && channel->SetGateway(frame, dwGateway) &&
          channel->SetSubnetMask(frame, dwMask)) {
        const int ids[] = {frame};
        if (channel->RebootDevices(-1, ids, 1) >= 0) outcome = 3;
      }
      channel->SendCarriageReturn(FALSE);
    }
    channel->DetachFromEngine();
  }
  wait.DestroyWindow();
  static const char* const kOutcomes[] = {
      "Cannot open connection.  Check to see if connected.",
      "Cannot find Pindral.  Make sure device is connected and ID is valid.",
      "Problem updating information.",
      "Ethernet Information is updated.  Pindral will reboot.",
  };
  AfxMessageBox(kOutcomes[outcome], MB_OK | (outcome == 3 ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
  return 0;
}
