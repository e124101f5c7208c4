// CXYControlPanel: the key checks, and what a download of the panel needs.
#include <algorithm>
#include <cstring>
#include <set>

#include "comms/Crc16.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/PanelInterface.h"
#include "editor/link/PingAddress.h"
#include "editor/model/panels/PanelFileTransfer.h"
#include "engine/RouterEngine.h"
#include "platform/core/FilePath.h"
#include "platform/core/Trace.h"
#include "editor/model/panels/HardPanelButtonValidator.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/model/panels/NX_WildPanelReader.h"
#include "editor/model/panels/PanelLCDDownload.h"
#include "editor/model/panels/PanelModelInfo.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/base/support/NX_EditorContext.h"

namespace {

// The entries of the first local salvo in list order with the ID; 0 when none has it.
int SalvoEntryCount(int nSalvoID) {
  const CNX_EditorContext& ctx = GetEditorContext();
  for (int i = 0; i < ctx.GetLocalSalvoCount(); ++i) {
    int nID = -1;
    CString name;
    if (ctx.GetLocalSalvo(i, nID, name) && nID == nSalvoID) return ctx.GetLocalSalvoEntryCount(i);
  }
  return 0;
}

// The destination a key names, through the key's own rules.
int DestinationOf(const ButtonFunctionTriple& key) {
  return CNX_ButtonDefinition(key.code, key.arg1, key.arg2).GetDestination();
}
int SourceOf(const ButtonFunctionTriple& key) {
  return CNX_ButtonDefinition(key.code, key.arg1, key.arg2).GetSource();
}

// Long key records: firmware above 266, and for downloads and step counts
// also a firmware never learned (0).
bool LongRecords(int nFirmware, bool bZeroToo) { return nFirmware > 266 || (bZeroToo && nFirmware == 0); }

}  // namespace

BOOL CXYControlPanel::CheckConfiguration(CNX_ErrorList& errors) {
  CHardPanelButtonValidator validator;
  validator.SetErrorList(&errors);
  return validator.ValidateHardPanel(this);
}

BOOL CXYControlPanel::CheckAllPages(CNX_ErrorList& errors) {
  const int nPages = GetLCDPages().GetPageCount();
  if (nPages == 0) return CheckConfiguration(errors);
  BOOL bResult = TRUE;
  for (int p = 0; p < nPages && bResult; ++p) {
    SelectLCDPage(p);
    bResult = CheckConfiguration(errors);
  }
  SelectLCDPage(0);
  return bResult;
}

int CXYControlPanel::GetMemoryEstimate() const {
  std::set<int> sources, alarmSources, destinations, alarmDestinations, salvos, commands;
  const int nSourceKeys = GetSourceKeyCount() < kKeyCount ? GetSourceKeyCount() : kKeyCount;
  const int nDestinationKeys = GetDestinationKeyCount() < kKeyCount ? GetDestinationKeyCount() : kKeyCount;
  for (int i = 0; i < nSourceKeys; ++i) {
    const ButtonFunctionTriple key = GetButtonFunction(kSourceBank, i);
    if (key.code == CNX_ButtonDefinition::kSource) sources.insert(key.arg2);
    if (key.code == CNX_ButtonDefinition::kSourceAlarm) alarmSources.insert(key.arg2);
    if (key.code == CNX_ButtonDefinition::kSalvo) salvos.insert(key.arg1);
    if (key.code == CNX_ButtonDefinition::kCommandString) commands.insert(key.arg1);
  }
  for (int i = 0; i < nDestinationKeys; ++i) {
    const ButtonFunctionTriple key = GetButtonFunction(kDestinationBank, i);
    if (key.code == CNX_ButtonDefinition::kDestination) destinations.insert(key.arg1);
    if (key.code == CNX_ButtonDefinition::kDestinationAlarm) alarmDestinations.insert(key.arg1);
  }
  int nEstimate = static_cast<int>(std::strlen(GetPanelName()) + std::strlen(GetComment())) + 351;
  nEstimate += 12 * static_cast<int>(sources.size() + alarmSources.size());
  nEstimate += 12 * static_cast<int>(destinations.size() + alarmDestinations.size());
  for (int nSalvoID : salvos) nEstimate += 5 * SalvoEntryCount(nSalvoID) + 8;
  if (const CNX_CommandList* pCommands = GetEditorContext().GetCommandList()) {
    for (int nIndex : commands) {
      CNX_CommandString* pCommand = pCommands->GetCommand(nIndex);
      const char* pszHex = pCommand != nullptr ? pCommand->GetHexText() : nullptr;
      if (pszHex != nullptr) nEstimate += static_cast<int>(std::strlen(pszHex)) / 2 + 8;
    }
  }
  return nEstimate;
}

BOOL CXYControlPanel::FitsPanelMemory() const { return GetMemoryEstimate() < kPanelMemory; }

// ---- the physical panel

void CXYControlPanel::FillPhysicalPanel(CNXPhysicalPanel& physical) const {
  physical.SetAlarms(*GetAlarmsManager());
  physical.SetParametrics(*GetParametricManager());
  const CPanelModelInfo info;
  const int nModel = GetPanelModel();
  // Puts a key of the panel's bank and index on its place of the hardware.
  auto place = [&](int nKind, int nIndex, const ButtonFunctionTriple& key) {
    int nBank = 0;
    int nPosition = -1;
    info.GetPhysicalKeyPosition(nModel, nKind, nIndex, nBank, nPosition);
    if (nPosition >= 0) physical.SetKey(nBank, nPosition, key);
  };
  for (int i = 0; i < 2; ++i) place(kAncillaryBank, i, GetButtonFunction(kAncillaryBank, i));
  const int nSources = GetSourceKeyCount() < kKeyCount ? GetSourceKeyCount() : kKeyCount;
  const int nDestinations = GetDestinationKeyCount() < kKeyCount ? GetDestinationKeyCount() : kKeyCount;
  if (info.IsDualBusPanelModel(nModel)) {
    const int nDestinationA = DestinationOf(GetButtonFunction(kDestinationBank, 0));
    const int nDestinationB = DestinationOf(GetButtonFunction(kDestinationBank, 1));
    for (int i = 0; i < nSources && i + 32 < kKeyCount; ++i) {
      for (int nBus = 0; nBus < 2; ++nBus) {
        const int nIndex = i + 32 * nBus;
        ButtonFunctionTriple key = GetButtonFunction(kSourceBank, nIndex);
        // A source key of a bus switches that bus's destination.
        if (key.code == CNX_ButtonDefinition::kSource)
          key = {CNX_ButtonDefinition::kCrosspoint, nBus == 0 ? nDestinationA : nDestinationB, SourceOf(key)};
        place(kSourceBank, nIndex, key);
      }
    }
  } else if (nModel == 3 || nModel == 54) {
    for (int i = 0; i < nSources; ++i) {
      if (i == 0) {
        int nBank = 0;
        int nPosition = -1;
        info.GetPhysicalKeyPosition(nModel, kSourceBank, 0, nBank, nPosition);
        if (nPosition >= 0) physical.SetKey(nBank, nPosition, GetButtonFunction(kDestinationBank, 0));
      }
      place(kSourceBank, i, GetButtonFunction(kSourceBank, i));
    }
  } else {
    for (int i = 0; i < nDestinations; ++i) place(kDestinationBank, i, GetButtonFunction(kDestinationBank, i));
    for (int i = 0; i < nSources; ++i) place(kSourceBank, i, GetButtonFunction(kSourceBank, i));
  }
  physical.SetValidLevels(*GetValidLevelFlags());
  physical.SetPanelName(GetPanelName());
  physical.SetComment(GetComment());
  physical.SetPanelModel(nModel);
  physical.SetModelArgument(nModel);
}

int CXYControlPanel::LoadPhysicalPanel(CNXPhysicalPanel& physical) const {
  if (GetWildMapping() != 0) {
    CNX_WildPanelReader reader(physical, GetPanelId());
    return reader.ReadPanel();
  }
  FillPhysicalPanel(physical);
  return 1;
}

int CXYControlPanel::ComputeConfigurationCRC() {
  CNXPhysicalPanel physical(GetEditorContext());
  physical.SetLevelCount(GetLevelCount());
  physical.SetLongKeyRecords(LongRecords(GetFirmwareVersion(), false));
  const int nPages = GetLCDPages().GetPageCount();
  if (nPages == 0) {
    if (LoadPhysicalPanel(physical) != 1 && GetWildMapping() != 0) return -2;
    return static_cast<int>(physical.ComputeCrc() & 0xFFFF);
  }
  CCrc16 crc;
  for (int p = 0; p < nPages; ++p) {
    SelectLCDPage(p);
    LoadPhysicalPanel(physical);
    if (p == 0) physical.AddAuxiliaryKeysToCrc(crc);
    physical.AddPageToCrc(crc);
  }
  physical.AddPanelDataToCrc(crc);
  SelectLCDPage(0);
  return static_cast<int>(crc.GetValue() & 0xFFFF);
}

WORD CXYControlPanel::ComputeNamesCRC() {
  std::set<int> sources, destinations, alarmSources, alarmDestinations;
  const int nSources = GetSourceKeyCount() < kKeyCount ? GetSourceKeyCount() : kKeyCount;
  const int nDestinations = GetDestinationKeyCount() < kKeyCount ? GetDestinationKeyCount() : kKeyCount;
  for (int i = 0; i < nSources; ++i) {
    const ButtonFunctionTriple key = GetButtonFunction(kSourceBank, i);
    if (key.code == CNX_ButtonDefinition::kSource) sources.insert(key.arg2);
    if (key.code == CNX_ButtonDefinition::kSourceAlarm) alarmSources.insert(key.arg2);
  }
  for (int i = 0; i < nDestinations; ++i) {
    const ButtonFunctionTriple key = GetButtonFunction(kDestinationBank, i);
    if (key.code == CNX_ButtonDefinition::kDestination) destinations.insert(key.arg1);
    if (key.code == CNX_ButtonDefinition::kDestinationAlarm) alarmDestinations.insert(key.arg1);
  }
  const CNX_EditorContext& ctx = GetEditorContext();
  CCrc16 crc;
  auto feed = [&](const std::set<int>& items, bool bSource) {
    for (int n : items) {
      for (int level = 0; level < GetLevelCount(); ++level)
        crc.UpdateShort(static_cast<std::uint32_t>(bSource ? ctx.GetPhysicalSource(level, n)
                                                           : ctx.GetPhysicalDestination(level, n)));
    }
  };
  feed(sources, true);
  feed(destinations, false);
  feed(alarmSources, true);
  feed(alarmDestinations, false);
  return static_cast<WORD>(crc.GetValue());
}

int CXYControlPanel::GetDownloadStepCount() const {
  CNXPhysicalPanel physical(GetEditorContext());
  physical.SetLevelCount(GetLevelCount());
  physical.SetLongKeyRecords(LongRecords(GetFirmwareVersion(), true));
  if (LoadPhysicalPanel(physical) != 1 && GetWildMapping() != 0) return -2;
  const int nPages = GetLCDPages().GetPageCount();
  if (nPages == 0) return physical.GetDownloadStepCount();
  // Counting walks the pages as a download does; the keys of page 0 are
  // selected again afterwards.
  auto* pThis = const_cast<CXYControlPanel*>(this);
  int nSteps = 0;
  for (int p = 0; p < nPages; ++p) {
    pThis->SelectLCDPage(p);
    if (LoadPhysicalPanel(physical) == 1) nSteps += physical.GetPageKeyStepCount();
  }
  pThis->SelectLCDPage(0);
  return nSteps + physical.GetCommonStepCount();
}

int CXYControlPanel::GetNetworkStepCount() const {
  if (!CPanelModelInfo().IsIDEPanelModel(GetPanelModel())) return 0;
  const CPindralSystemInfo& system = GetNetworkConfig()->GetSystemInfo();
  return system.GetConfigIpAddress() != 0 && system.GetConfigGateway() != 0 && system.GetConfigSubnetMask() != 0
             ? 4
             : 0;
}

PanelLCDPageObject CXYControlPanel::MakeLegendsPage() const {
  PanelLCDPageObject page;
  for (int i = 0; i < GetLCDLegends().GetCount(); ++i) {
    if (const PanelLCDDisplayObject* pLegend = GetLCDLegends().GetLegend(i)) page.legends.push_back(*pLegend);
  }
  return page;
}

int CXYControlPanel::GetLcdStepCount() {
  CPanelLCDDownload* pDownload = GetPanelLCDDownload();
  if (GetLCDPages().GetPageCount() > 0 || pDownload == nullptr) return 0;
  GetLCDPages().AddPage(MakeLegendsPage());
  const int nSteps = pDownload->GetStepCount(GetLCDPages());
  GetLCDPages().RemoveLastPage();
  return nSteps;
}

int CXYControlPanel::GetProgressStepCount(const CNX_DownloadableDeviceInterface& channel) {
  const int nSteps = GetDownloadStepCount();
  if (!CPanelModelInfo().IsIDEPanelModel(GetPanelModel())) return nSteps;
  int nLegends = GetLcdStepCount();
  if (GetLCDPages().GetPageCount() > 0) {
    const CPanelLCDDownload* pDownload = GetPanelLCDDownload();
    nLegends = pDownload != nullptr ? pDownload->GetStepCount(GetLCDPages()) : 0;
  }
  if (LegendsOnly(channel)) return nLegends;
  // The configuration files count as one step.
  return std::max(nSteps, 0) + 1 + nLegends;
}

// ---- the download

namespace {

// The engine's link to the router is a network link.
constexpr int kIpConnection = 2;
// The first firmware that takes its configuration by file, and the last
// whose FTP login is asked at the panel ID + 128.
constexpr int kLastCommandFirmware = 785;
constexpr int kLastShiftedLoginFirmware = 779;

// Writes the channel's queued lines to the file and sends it to the
// panel's "devfs:/"; 0, or -2 with the message of what failed.
int SendBatchFile(CPanelInterface& channel, FtpTransferRequest request, const CString& folder, const char* pszName,
                  const char* pszWriteError, const char* pszTransferError) {
  request.localPath = PathJoin(folder, pszName);
  request.remoteFile = pszName;
  if (!channel.WriteBatchFile(request.localPath)) {
    GetEditorContext().ReportMessage(pszWriteError, CNX_EditorContext::kError);
    return -2;
  }
  return SendPanelFileByFtp(channel, request, pszTransferError) ? 0 : -2;
}

}  // namespace

int CXYControlPanel::Download(CNX_DownloadableDeviceInterface* pInterface) {
  auto* pChannel = dynamic_cast<CPanelInterface*>(pInterface);
  if (pChannel == nullptr) return -2;
  CPanelInterface& channel = *pChannel;
  channel.SetPanelId(GetPanelId());
  channel.SetPanelModel(GetPanelModel());
  channel.SetLevelCount(GetLevelCount());
  CString prefix;
  prefix.Format("MR%X,", channel.GetDeviceAddress());
  channel.SetCommandPrefix(prefix);
  const WORD wFlags = channel.GetCommandFlags();
  channel.SetCommandFlags(12);
  int nResult = -2;
  int nFirmware = 0;
  if (channel.QueryPanel(GetPanelId(), nFirmware)) {
    if (!CPanelModelInfo().IsIDEPanelModel(GetPanelModel())) {
      nResult = DownloadByCommands(channel, nFirmware);
    } else {
      const int nFtpId = GetPanelId() + (nFirmware <= kLastShiftedLoginFirmware ? 128 : 0);
      channel.SetCommandFlags(4);
      char szUser[64] = {};
      char szPassword[64] = {};
      char szAddress[20] = {};
      char szGateway[20] = {};
      char szMask[20] = {};
      BOOL bFtp = FALSE;
      if (channel.GetFtpLogin(nFtpId, szUser, szPassword) >= 0 &&
          channel.GetNetworkSettings(nFtpId, szAddress, szGateway, szMask) && PingAddress(szAddress, 1000)) {
        FtpTransferRequest verify;
        verify.operation = FtpTransferRequest::kVerify;
        verify.warnNoServer = 0;
        verify.server = szAddress;
        verify.user = szUser;
        verify.password = szPassword;
        verify.remoteFolder = "devfs:/";
        bFtp = RunFtpTransfer(verify, nullptr);
      }
      if (::GetConnectionType() == kIpConnection && bFtp && nFirmware > kLastCommandFirmware) {
        nResult = DownloadByFtp(channel, szAddress, szUser, szPassword, nFirmware);
      } else {
        nResult = DownloadByCommands(channel, nFirmware);
      }
    }
  }
  channel.SetCommandFlags(wFlags);
  return nResult;
}

bool CXYControlPanel::LegendsOnly(const CNX_DownloadableDeviceInterface& channel) {
  return channel.GetPanelDownloadMode() == 1 || channel.GetPanelAnswerMode() == 0;
}

int CXYControlPanel::AskPanelMode(CPanelInterface& channel) {
  const char* pszQuestion = nullptr;
  if (channel.GetPanelDownloadMode() == 1) {
    pszQuestion = "Only LCD displays will be downloaded.";
  } else if (channel.GetPanelAnswerMode() == 0) {
    pszQuestion = "Panel is in dip switch mode.  Only LCD displays will be downloaded.";
  }
  if (pszQuestion == nullptr) return 0;
  return GetEditorContext().AskOkCancel(pszQuestion, GetPanelName()) ? 1 : -2;
}

int CXYControlPanel::SendConfigurationFiles(CPanelInterface& channel, int nFirmware, const char* pszHost,
                                            const char* pszUser, const char* pszPassword) {
  const BOOL bDBSync = nFirmware > kLastCommandFirmware;
  if (pszHost != nullptr) {
    if (SendProtocolConfigByFtp(GetPanelId(), pszHost, pszUser, pszPassword, &channel) != 0) return -2;
    if (NeedsNamesFile(nFirmware) && SendNamesFileByFtp(pszHost, pszUser, pszPassword) != 0) return -2;
    if (bDBSync && SendDBSyncConfigByFtp(pszHost, pszUser, pszPassword) != 0) return -2;
    return 0;
  }
  if (SendSystemConfigByTransfer(&channel, nFirmware) != 0) return -2;
  if (NeedsNamesFile(nFirmware) && SendNamesFileByTransfer(nFirmware) != 0) return -2;
  if (bDBSync && SendDBSyncConfigByTransfer(nFirmware) != 0) return -2;
  return 0;
}

int CXYControlPanel::SendLegends(CPanelInterface& channel) {
  CPanelLCDDownload* pDownload = GetPanelLCDDownload();
  if (pDownload == nullptr) {
    TraceChannel("devicecomm", "panel %d: no LCD download is installed, the legends cannot be sent\n", GetPanelId());
    return -2;
  }
  const BOOL bTemporary = GetLCDPages().GetPageCount() == 0;
  if (bTemporary) GetLCDPages().AddPage(MakeLegendsPage());
  const PanelLCDDisplayContainer& legends = GetLCDLegends();
  LCDPanelSettings settings;
  settings.contrast = legends.contrast;
  settings.aux1Brightness = legends.aux1Brightness;
  settings.aux1Background = legends.aux1Background;
  settings.aux2Brightness = legends.aux2Brightness;
  settings.aux2Background = legends.aux2Background;
  settings.automation = GetAutomation();
  const int nResult = pDownload->Send(GetLCDPages(), *this, settings, channel);
  if (bTemporary) GetLCDPages().RemoveLastPage();
  return nResult == 0 ? 0 : -2;
}

int CXYControlPanel::SendPages(CPanelInterface& channel, CNXPhysicalPanel& physical, BOOL bFramed, DWORD& dwCrc) {
  const int D = GetDestinationKeyCount();
  const int S = GetSourceKeyCount();
  const BOOL bAllBanks = D + S >= 64;
  const BOOL bHalf = (D == 8 && S == 8) || (D < S && S == 16);
  const int nFirst = bHalf ? 16 : 0;
  const int nPageSize = bHalf ? 16 : 32;
  const int nPages = GetLCDPages().GetPageCount();
  CCrc16 crc;
  int nOffset = 0;
  int nResult = 0;
  for (int p = 0; p < nPages && nResult == 0; ++p) {
    SelectLCDPage(p);
    if (LoadPhysicalPanel(physical) != 1) {
      nResult = -2;
      break;
    }
    if (p == 0) {
      if (bFramed && physical.BeginProgramming(channel) != 0) nResult = -2;
      physical.AddAuxiliaryKeysToCrc(crc);
      if (nResult == 0 && physical.SendAuxiliaryKeys(channel) != 0) nResult = -2;
    }
    physical.AddPageToCrc(crc);
    if (nResult == 0 && bAllBanks && physical.SendKeyRange(1, channel, nOffset, nFirst) != 0) nResult = -2;
    if (nResult == 0 && physical.SendKeyRange(2, channel, nOffset, nFirst) != 0) nResult = -2;
    nOffset += nPageSize;
    if (p == nPages - 1) {
      physical.AddPanelDataToCrc(crc);
      if (nResult == 0 && physical.SendPanelData(channel) != 0) nResult = -2;
      if (nResult == 0 && bFramed && physical.VerifyCrc(channel, crc.GetValue()) != 0) nResult = -2;
    }
  }
  SelectLCDPage(0);
  dwCrc = crc.GetValue();
  return nResult;
}

int CXYControlPanel::DownloadByCommands(CPanelInterface& channel, int nFirmware) {
  channel.SetCommandFlags(12);
  if (CPanelModelInfo().IsIDEPanelModel(GetPanelModel())) {
    const int nMode = AskPanelMode(channel);
    if (nMode < 0) return -2;
    if (nMode == 0) {
      if (SendConfigurationFiles(channel, nFirmware, nullptr, nullptr, nullptr) != 0) return -2;
      // The files count as one step of the download's progress.
      if (CWnd* pNotify = channel.GetNotifyWindow(); pNotify != nullptr && pNotify->GetSafeHwnd())
        pNotify->SendMessage(CNX_DownloadableDeviceInterface::WM_DEVICE_COMMAND_SENT);
    }
    if (SendLegends(channel) != 0) return -2;
    if (nMode == 1) return 0;
  }
  CNXPhysicalPanel physical(GetEditorContext());
  physical.SetLevelCount(GetLevelCount());
  physical.SetLongKeyRecords(LongRecords(nFirmware, true));
  if (GetLCDPages().GetPageCount() == 0) {
    if (LoadPhysicalPanel(physical) != 1) return -2;
    return physical.Download(channel) == 0 ? 0 : -2;
  }
  DWORD dwCrc = 0;
  return SendPages(channel, physical, TRUE, dwCrc);
}

int CXYControlPanel::DownloadByFtp(CPanelInterface& channel, const char* pszAddress, const char* pszUser,
                                   const char* pszPassword, int nFirmware) {
  const int nMode = AskPanelMode(channel);
  if (nMode < 0) return -2;
  if (nMode == 0 && SendConfigurationFiles(channel, nFirmware, pszAddress, pszUser, pszPassword) != 0) return -2;
  const CString folder = PathFolder(GetEditorContext().GetDatabasePath());
  FtpTransferRequest request;
  request.operation = FtpTransferRequest::kSend;
  request.warnNoServer = 0;
  request.textTransfer = 1;
  request.server = pszAddress;
  request.user = pszUser;
  request.password = pszPassword;
  request.remoteFolder = "devfs:/";

  channel.SetBatchMode(1);
  int nResult = SendLegends(channel);
  if (nResult == 0) {
    nResult = SendBatchFile(channel, request, folder, "lcddata.txt", "Failed to create panel LCD configuration file!",
                            "Panel LCD configuration file transfer error!");
  }
  channel.SetBatchMode(0);
  if (nMode == 1) {
    if (nResult != 0) return nResult;
    nResult = channel.SendCloseLCDDownload();
    if (nResult == 0) nResult = channel.SendConfigurationQuery(0);
    return nResult;
  }
  if (nResult != 0) return nResult;

  channel.SetBatchMode(1);
  CNXPhysicalPanel physical(GetEditorContext());
  physical.SetLevelCount(GetLevelCount());
  physical.SetLongKeyRecords(LongRecords(nFirmware, true));
  DWORD dwCrc = 0;
  if (GetLCDPages().GetPageCount() > 0) {
    nResult = SendPages(channel, physical, FALSE, dwCrc);
  } else if (LoadPhysicalPanel(physical) != 1 || physical.SendConfiguration(channel) != 0) {
    nResult = -2;
  } else {
    dwCrc = physical.ComputeCrc();
  }
  if (nResult == 0) {
    nResult = SendBatchFile(channel, request, folder, "localpanel.txt", "Failed to create panel configuration file!",
                            "Panel configuration file transfer error!");
  }
  // The file holds the configuration; opening and closing it go over the
  // channel itself.
  channel.SetBatchMode(0);
  channel.SetCommandFlags(12);
  if (nResult != 0) return nResult;
  if (physical.BeginProgramming(channel) != 0) return -2;
  const int nCrc = static_cast<int>(dwCrc & 0xFFFF);
  PanelAnswer answer;
  if (channel.SendConfigurationCheck(answer, nCrc, TRUE) != 0) return -2;
  return channel.CompareConfigurationCRC(answer, nCrc);
}
