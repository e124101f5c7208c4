// The hard panels' network operations: the update of a panel's Ethernet
// settings over the router link, the transfer of its system configuration,
// name mapping and DB-sync files by FTP or over the router link, and the
// reading of its configuration during a poll.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "editor/link/FtpTransfer.h"
#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/PanelInterface.h"
#include "editor/link/PingAddress.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/PindralSystemInfo.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/PanelTransfers.h"
#include "editor/base/utilities/CopyDataRelay.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/panels/LoneCarriageReturn.h"
#include "engine/RouterEngine.h"
#include "platform/core/Collections.h"
#include "platform/ui/Wnd.h"

namespace {

CNX_PanelTransfers* g_pTransfers = nullptr;
CNX_PanelConfigFiles* g_pConfigFiles = nullptr;

// What a program does that has not installed the gateway family's files
// (CPindralPanelConfigFiles): no file can be read or written, so every
// operation that needs one fails.
class CNoConfigFiles : public CNX_PanelConfigFiles {
 public:
  BOOL UpdateSystemConfig(LPCTSTR, const CPindralConfig&, LPCTSTR) override { return FALSE; }
  BOOL ReadSystemConfig(LPCTSTR, LPCTSTR, CPindralConfig&) override { return FALSE; }
  BOOL WriteNamesConfig(LPCTSTR, int, int, int, const CStringArray&, const std::vector<int>&) override {
    return FALSE;
  }
  BOOL ReadNamesConfig(LPCTSTR, int&) override { return FALSE; }
};

constexpr char kDeviceFolder[] = "devfs:/";
constexpr char kSystemConfigName[] = "sysconfig.xml";
constexpr char kNamesFileName[] = "names.txt";
constexpr char kDBSyncName[] = "namescfg.xml";

// The editor context's message kinds.
constexpr int kInformation = CNX_EditorContext::kInformation;
constexpr int kError = CNX_EditorContext::kError;

BOOL FileExists(const CString& path) {
  struct stat st {};
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

CString ConfigurationInfoPath() { return GetPindralConfigurationInfoPath(); }

// The router link's connection type of the engine (2: IP).
int EngineConnectionType() {
  CCopyDataRelay* pRelay = GetCopyDataRelay();
  CWnd* pMain = pRelay ? pRelay->GetRelayWindow() : nullptr;
  return GetConnectionType(pMain ? pMain->GetSafeHwnd() : 0);
}

}  // namespace

CNX_PanelTransfers* GetPanelTransfers() { return g_pTransfers; }

CNX_PanelTransfers* SetPanelTransfers(CNX_PanelTransfers* pTransfers) {
  CNX_PanelTransfers* pOld = g_pTransfers;
  g_pTransfers = pTransfers;
  return pOld;
}

CNX_PanelConfigFiles& GetPanelConfigFiles() {
  static CNoConfigFiles none;
  return g_pConfigFiles ? *g_pConfigFiles : none;
}

CNX_PanelConfigFiles* SetPanelConfigFiles(CNX_PanelConfigFiles* pFiles) {
  CNX_PanelConfigFiles* pOld = g_pConfigFiles;
  g_pConfigFiles = pFiles;
  return pOld;
}

// ---- places

CString CHardControlPanel::GetDatabaseFolder() {
  char szPath[260] = {0};
  GetDatabasePath(szPath);
  szPath[sizeof(szPath) - 1] = '\0';
  const CString path(szPath);
  const int nSlash = path.ReverseFind('/');
  return nSlash < 0 ? CString() : path.Left(nSlash + 1);
}

CString CHardControlPanel::GetStorageFolder() {
  char szPath[260] = {0};
  GetDatabasePath(szPath);
  szPath[sizeof(szPath) - 1] = '\0';
  CString name(szPath);
  const int nSlash = name.ReverseFind('/');
  if (nSlash < 0) return CString();
  name = name.Mid(nSlash + 1);
  const int nDot = name.ReverseFind('.');
  if (nDot > 0) name = name.Left(nDot);
  return GetDatabaseFolder() + name + "/";
}

CString CHardControlPanel::GetSystemConfigPath() const {
  CString name;
  name.Format("Panel_%04X_sysconfig.xml", static_cast<unsigned>(GetPanelId()));
  return GetStorageFolder() + name;
}

BOOL CHardControlPanel::EnsureStorageFolder() const {
  CString folder = GetStorageFolder();
  if (folder.IsEmpty()) return FALSE;
  folder = folder.Left(folder.GetLength() - 1);
  struct stat st {};
  if (::stat(folder, &st) == 0) return S_ISDIR(st.st_mode) ? TRUE : FALSE;
  return ::mkdir(folder, 0777) == 0 ? TRUE : FALSE;
}

void CHardControlPanel::Tell(LPCTSTR lpszFormat, int nKind) const {
  CString text(lpszFormat);
  text.Replace("%s", GetPanelName());
  GetEditorContext().ReportMessage(text, static_cast<CNX_EditorContext::MessageKind>(nKind));
}

// ---- Ethernet settings

int CHardControlPanel::UpdateEthernetInformation(void* pParent, DWORD dwAddress, DWORD dwGateway, DWORD dwMask) {
  if (!IsIDEPanel() && !(IsABAPanel() && GetTransferMode() == 2)) return 0;
  CNX_PanelTransfers* pTransfers = GetPanelTransfers();
  if (pTransfers) pTransfers->ShowSettingIP(pParent);
  enum { kUpdated, kCannotOpen, kCannotFind, kProblem } result = kProblem;
  const int nEditorAddress = GetEditorContext().GetPreferenceInt("EditorAddress", 0);
  std::unique_ptr<CNX_DownloadableDeviceInterface> channel(
      CNX_DownloadableDeviceInterface::CreateInterfaceForDeviceType(CNX_DownloadableDevice::GetDeviceType(),
                                                                    static_cast<CWnd*>(pParent)));
  if (!channel || channel->Connect(nullptr) != 0) {
    result = kCannotOpen;
  } else {
    channel->SetConnectionKind(0);
    channel->SetDeviceAddress(nEditorAddress);
    channel->SetCommandFlags(12);
    if (auto* pPanel = dynamic_cast<CPanelInterface*>(channel.get())) {
      pPanel->SetPanelId(GetPanelId());
      pPanel->SetPanelModel(GetPanelModel());
    }
    int nFirmware = 0;
    if (!channel->QueryPanel(GetPanelId(), nFirmware)) {
      result = kCannotFind;
    } else {
      // Addressed by the firmware the panel just gave: a panel never polled
      // has none stored.
      const int nAddress = GetLinkAddress(nFirmware);
      const bool bTaken = channel->SetIPAddress(nAddress, dwAddress) == 1 &&
                          channel->SetGateway(nAddress, dwGateway) == 1 &&
                          channel->SetSubnetMask(nAddress, dwMask) == 1;
      result = bTaken && channel->RebootPanels(-1, &nAddress, 1) >= 0 ? kUpdated : kProblem;
      SendLoneCarriageReturn(*channel);
    }
    channel->DetachFromEngine();
  }
  if (pTransfers) pTransfers->HideSettingIP();
  channel.reset();
  switch (result) {
    case kCannotOpen:
      Tell("Cannot open connection.  Check to see if connected.", kError);
      return 0;
    case kCannotFind:
      Tell("Cannot find panel.  Make sure panel is connected and ID is valid.", kError);
      return 0;
    case kProblem:
      Tell("Problem updating information.", kError);
      return 0;
    case kUpdated:
      break;
  }
  Tell("Ethernet Information is updated.  Panel will reboot.", kInformation);
  return 1;
}

// ---- the system configuration

BOOL CHardControlPanel::UpdateStoredSystemConfig() const {
  CPindralConfig config;
  config = *GetNetworkConfig();
  return GetPanelConfigFiles().UpdateSystemConfig(ConfigurationInfoPath(), config, GetSystemConfigPath());
}

int CHardControlPanel::SendProtocolConfigByFtp(int, LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword,
                                               CNX_DownloadableDeviceInterface* pChannel) {
  const CString local = GetSystemConfigPath();
  CNX_PanelTransfers* pTransfers = GetPanelTransfers();
  const CNX_PanelTransfers::FtpTarget target{lpszHost, lpszUser, lpszPassword};
  // A file the server did not give or take: the fixed text, then the file,
  // the server and what it did, which also name the download's step.
  const auto tellFile = [&](bool bSend, const CString& failure) {
    CString text("Failed to send panel protocol configuration, %s");
    text += "\n\n" + NoteFtpFileFailure(pChannel, bSend, kDeviceFolder, kSystemConfigName, lpszHost, failure);
    Tell(text, kError);
  };
  if (!FileExists(local)) {
    if (!EnsureStorageFolder()) {
      Tell("Failed to retrieve panel protocol configuration, %s", kError);
      return -1;
    }
    // A stored file is reused; only a missing one is fetched.
    CString failure;
    if (!pTransfers) {
      Tell("Failed to send panel protocol configuration, %s", kError);
      return -1;
    }
    if (!pTransfers->FtpRetrieve(target, kDeviceFolder, kSystemConfigName, local, &failure)) {
      tellFile(false, failure);
      return -1;
    }
  }
  if (!UpdateStoredSystemConfig() || !pTransfers) {
    Tell("Failed to send panel protocol configuration, %s", kError);
    return -1;
  }
  CString failure;
  if (!pTransfers->FtpSend(target, local, kDeviceFolder, kSystemConfigName, &failure)) {
    tellFile(true, failure);
    return -1;
  }
  return 0;
}

int CHardControlPanel::SendSystemConfigByTransfer(CNX_DownloadableDeviceInterface* pChannel, int nFirmware) {
  const CString local = GetSystemConfigPath();
  CNX_PanelTransfers* pTransfers = GetPanelTransfers();
  const int nEditorAddress = pChannel ? pChannel->GetDeviceAddress() : GetEditorContext().GetPreferenceInt("EditorAddress", 0);
  const int nAddress = GetLinkAddress(nFirmware);
  const CString remote = CString(kDeviceFolder) + kSystemConfigName;
  if (!FileExists(local)) {
    if (!EnsureStorageFolder()) {
      Tell("Failed to retrieve configuration for Panel %s", kError);
      return -1;
    }
    if (!pTransfers || !pTransfers->FetchDeviceFile(nEditorAddress, nAddress, remote, local, GetPanelName(),
                                                    "Updating Panel System Configuration")) {
      Tell("Failed to send configuration for Panel %s", kError);
      return -1;
    }
  }
  if (!UpdateStoredSystemConfig()) {
    Tell("Failed to send configuration for Panel %s", kError);
    return -1;
  }
  if (!pTransfers || !pTransfers->SendDeviceFile(nEditorAddress, nAddress, nAddress - GetPanelId(), local, remote,
                                                 GetPanelName(), "Transferring Panel System Configuration")) {
    Tell("Failed downloading Panel %s configuration.", kError);
    return -1;
  }
  return 0;
}

// ---- the name mapping file

int CHardControlPanel::SendNamesFileByTransfer(int nFirmware) {
  const CString local = GetDatabaseFolder() + kNamesFileName;
  CNX_PanelTransfers* pTransfers = GetPanelTransfers();
  const int nEditorAddress = GetEditorContext().GetPreferenceInt("EditorAddress", 0);
  const int nAddress = GetLinkAddress(nFirmware);
  if (!pTransfers || !pTransfers->WriteNamesFile(local) ||
      !pTransfers->SendDeviceFile(nEditorAddress, nAddress, nAddress - GetPanelId(), local,
                                  CString(kDeviceFolder) + kNamesFileName, GetPanelName(),
                                  "Transferring Panel Name Mapping File")) {
    Tell("Name Mapping File Transfer Error.", kError);
    return -1;
  }
  return 0;
}

int CHardControlPanel::SendNamesFileByFtp(LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword) {
  const CString local = GetDatabaseFolder() + kNamesFileName;
  CNX_PanelTransfers* pTransfers = GetPanelTransfers();
  if (!pTransfers || !pTransfers->WriteNamesFile(local) ||
      !pTransfers->FtpSend(CNX_PanelTransfers::FtpTarget{lpszHost, lpszUser, lpszPassword}, local, kDeviceFolder,
                           kNamesFileName)) {
    Tell("Failed to send panel Name Mapping File.", kError);
    return -1;
  }
  return 0;
}

// ---- the DB-sync configuration

BOOL CHardControlPanel::WriteDBSyncFile(CString& strPath) const {
  strPath = GetDatabaseFolder() + kDBSyncName;
  CStringArray servers;
  std::vector<int> ids;
  if (GetNetworkAddresses(servers) > 0) {
    if (CNX_PanelTransfers* pTransfers = GetPanelTransfers())
      pTransfers->FindDevicesOwningNames(servers, ids, GetDeviceID());
    ids.resize(static_cast<size_t>(servers.GetSize()), -1);
  }
  return GetPanelConfigFiles().WriteNamesConfig(strPath, GetAutomation(), 1, 4, servers, ids);
}

int CHardControlPanel::SendDBSyncConfigByTransfer(int nFirmware) {
  CString local;
  CNX_PanelTransfers* pTransfers = GetPanelTransfers();
  const int nEditorAddress = GetEditorContext().GetPreferenceInt("EditorAddress", 0);
  const int nAddress = GetLinkAddress(nFirmware);
  if (!WriteDBSyncFile(local) || !pTransfers ||
      !pTransfers->SendDeviceFile(nEditorAddress, nAddress, nAddress - GetPanelId(), local,
                                  CString(kDeviceFolder) + kDBSyncName, GetPanelName(),
                                  "Transferring Panel DB-Sync Configuration File")) {
    Tell("DB-Sync Configuration File Transfer Error.", kError);
    return -1;
  }
  return 0;
}

int CHardControlPanel::SendDBSyncConfigByFtp(LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword) {
  CString local;
  CNX_PanelTransfers* pTransfers = GetPanelTransfers();
  if (!WriteDBSyncFile(local) || !pTransfers ||
      !pTransfers->FtpSend(CNX_PanelTransfers::FtpTarget{lpszHost, lpszUser, lpszPassword}, local, kDeviceFolder,
                           kDBSyncName)) {
    Tell("Failed to send panel DB-Sync Configuration File.", kError);
    return -1;
  }
  return 0;
}

// ---- reading a panel's configuration

int CHardControlPanel::ReadPanelConfiguration(CNX_DownloadableDeviceInterface* pChannel, int& nStatus,
                                              BOOL bExistingPanel) {
  if (!pChannel) return -2;
  CNX_DownloadableDeviceInterface& channel = *pChannel;
  if (auto* pPanel = dynamic_cast<CPanelInterface*>(pChannel)) {
    pPanel->SetPanelId(GetPanelId());
    pPanel->SetPanelModel(GetPanelModel());
  }
  CFlagsScope flags(channel, 12);
  int nFirmware = 0;
  if (!channel.QueryPanel(GetPanelId(), nFirmware)) return -2;
  const int nAddress = GetLinkAddress(nFirmware);
  channel.SetCommandFlags(4);

  CString host, user, password;
  BOOL bFtp = FALSE;
  char szUser[64] = {0}, szPassword[64] = {0};
  if (channel.GetFtpLogin(nAddress, szUser, szPassword) == 0) {
    char szAddress[20] = {0}, szGateway[20] = {0}, szMask[20] = {0};
    if (channel.GetNetworkSettings(nAddress, szAddress, szGateway, szMask) && PingAddress(szAddress, 1000)) {
      host = szAddress;
      user = szUser;
      password = szPassword;
      CNX_PanelTransfers* pTransfers = GetPanelTransfers();
      bFtp = pTransfers && pTransfers->FtpVerify(CNX_PanelTransfers::FtpTarget{host, user, password}, kDeviceFolder);
    }
  }
  const BOOL bByFtp = EngineConnectionType() == 2 && bFtp && nFirmware > 785;
  return ReadConfiguration(channel, nAddress, nFirmware, bByFtp, host, user, password, nStatus, bExistingPanel);
}

int CHardControlPanel::ReadConfiguration(CNX_DownloadableDeviceInterface& channel, int nAddress, int nFirmware,
                                         BOOL bByFtp, const CString& strHost, const CString& strUser,
                                         const CString& strPassword, int& nStatus, BOOL bExistingPanel) {
  if (!EnsureStorageFolder()) {
    CString text;
    text.Format("Could not create storage directory:  %s", static_cast<LPCTSTR>(GetStorageFolder()));
    GetEditorContext().ReportMessage(text, CNX_EditorContext::kError);
    return -1;
  }
  CNX_PanelTransfers* pTransfers = GetPanelTransfers();
  const CNX_PanelTransfers::FtpTarget target{strHost, strUser, strPassword};
  const int nEditorAddress = channel.GetDeviceAddress();
  const CString local = GetSystemConfigPath();
  const BOOL bFetched =
      pTransfers && (bByFtp ? pTransfers->FtpRetrieve(target, kDeviceFolder, kSystemConfigName, local)
                            : pTransfers->FetchDeviceFile(nEditorAddress, nAddress,
                                                          CString(kDeviceFolder) + kSystemConfigName, local,
                                                          GetPanelName(), "Updating Panel System Configuration"));
  CPindralSystemInfo& info = GetNetworkConfig()->GetSystemInfo();
  const bool bConfiguredSet = info.GetConfigIpAddress() && info.GetConfigGateway() && info.GetConfigSubnetMask();
  if (bFetched) {
    CPindralConfig read;
    if (!GetPanelConfigFiles().ReadSystemConfig(ConfigurationInfoPath(), local, read)) {
      nStatus = 4;
      Tell("Failed to retrieve configuration for Panel %s", kError);
      return -1;
    }
    nStatus = 2;
    const DWORD dwAddress = info.GetConfigIpAddress(), dwGateway = info.GetConfigGateway(),
                dwMask = info.GetConfigSubnetMask();
    *GetNetworkConfig() = read;
    CPindralSystemInfo& now = GetNetworkConfig()->GetSystemInfo();
    if (bConfiguredSet) {
      now.SetConfigIpAddress(dwAddress);
      now.SetConfigGateway(dwGateway);
      now.SetConfigSubnetMask(dwMask);
    }
    now.SetFrameId(GetPanelId());
  }
  if (nFirmware > 785 && (bFetched || !bByFtp)) {
    CString name;
    name.Format("Panel%2.2X_namescfg.xml", static_cast<unsigned>(GetPanelId()));
    const CString readBack = GetDatabaseFolder() + name;
    const CString prefix = GetEditorContext().GetPreferenceString("MorvessaFileSysPrefix", kDeviceFolder);
    const BOOL bSync = pTransfers && (bByFtp ? pTransfers->FtpRetrieve(target, kDeviceFolder, kDBSyncName, readBack)
                                             : pTransfers->FetchDeviceFile(nEditorAddress, nAddress, prefix + kDBSyncName,
                                                                           readBack, GetPanelName(),
                                                                           "Updating Panel DB-Sync config"));
    int nEnabled = 0;
    if (bSync && GetPanelConfigFiles().ReadNamesConfig(readBack, nEnabled)) {
      if (bExistingPanel) {
        if ((nEnabled != 0) != (GetAutomation() != 0)) nStatus = 4;
      } else {
        SetAutomation(nEnabled ? 1 : 0);
      }
    }
  }
  DWORD dwAddress = 0, dwGateway = 0, dwMask = 0;
  if (channel.GetNetworkAddresses(nAddress, dwAddress, dwGateway, dwMask)) {
    CPindralSystemInfo& now = GetNetworkConfig()->GetSystemInfo();
    const bool bKeep = bExistingPanel && now.GetConfigIpAddress() && now.GetConfigGateway() &&
                       now.GetConfigSubnetMask();
    now.SetActiveIpAddress(dwAddress);
    now.SetActiveGateway(dwGateway);
    now.SetActiveSubnetMask(dwMask);
    if (!bKeep) {
      now.SetConfigIpAddress(dwAddress);
      now.SetConfigGateway(dwGateway);
      now.SetConfigSubnetMask(dwMask);
    }
  }
  return 0;
}
