// The download of a Morvessa frame: its system configuration (fetched from
// the frame, its port sections rewritten), advanced partition, hardware
// driver, SNMP agent file, name mapping file, DB-sync configuration and
// tie-line file, sent over the router link (the XY file transfer) or, on an
// IP connection to recent firmware that answers FTP, by FTP with the web
// users' files after them.
#include <functional>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/link/SnmpFileHelper.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/morvessa/MorvessaTransferSupport.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/NX_MorvessaXML.h"
#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/model/families/pindral/PindralTransfers.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/model/families/pindral/documents/PindralWriter.h"
#include "platform/core/Collections.h"
#include "platform/core/FilePath.h"

using namespace morvessa;

namespace {

constexpr int kFailed = -2;
constexpr LPCTSTR kSystemConfigName = "sysconfig.xml";
constexpr LPCTSTR kNamesName = "names.txt";
constexpr LPCTSTR kNamesConfigName = "namescfg.xml";
constexpr LPCTSTR kSnmpName = "morvessa.xnv";
constexpr LPCTSTR kTieLineName = "tieline.txt";
constexpr LPCTSTR kDeletePreference = "MorvessaDeleteFilesAfterDownload";
constexpr LPCTSTR kNoSystemConfig = "Unable to retrieve System Configure File.";

void Tell(LPCTSTR lpszText, bool bIcon) {
  GetEditorContext().ReportMessage(lpszText, bIcon ? CNX_EditorContext::kError : CNX_EditorContext::kInformation);
}

// A file's fixed error text, with the file and the peer it went to below
// it; the same words become the channel's failed step, so that the
// download's summary names them too.
void TellFileFailed(CNX_DownloadableDeviceInterface& channel, LPCTSTR lpszError, bool bIcon, LPCTSTR lpszFile,
                    const CString& peer, LPCTSTR lpszWhy) {
  CString step;
  step.Format("sending \"%s\" to %s (%s)", lpszFile, peer.GetString(), lpszWhy);
  channel.SetFailedStep(step);
  CString text(lpszError);
  text += "\n\n";
  text += step.Left(1).MakeUpper() + step.Mid(1);
  Tell(text, bIcon);
}

// One file of the download: its local name in the database folder, what
// writes it (TRUE when written), and its texts. bIconOverFtp: the FTP
// sequence shows its message with the error icon too. bClearsHardwareMark:
// the step clears the frame's hardware change mark whatever its outcome.
struct DownloadFile {
  CString name;
  std::function<BOOL(const CString& path)> produce;
  LPCTSTR title;
  LPCTSTR error;
  bool bIconOverFtp;
  bool bClearsHardwareMark;
  // Where the file lies when not in the database folder under its name.
  CString path{};
};

// Steps 2 to 7 of both sequences, in order, with their conditions applied:
// a step that does not apply is left out.
std::vector<DownloadFile> DownloadFiles(CNX_MorvessaRouter& frame, int nFirmware, BOOL bNames, BOOL bNamesWritten,
                                        const CString& tieLinePath) {
  CNX_ControlCard* pCard = frame.GetControlCardManager()->GetControlCard(0);
  CNX_MorvessaRouter* pFrame = &frame;
  std::vector<DownloadFile> files;
  files.push_back({SafeFileName(pCard ? pCard->GetAdvPartitionFile() : CString()),
                   [pFrame](const CString& path) {
                     CNX_MorvessaXML xml(pFrame);
                     return xml.WriteAdvancePartitionFile(path) == 0;
                   },
                   "Downloading Morvessa Advance Partition", "Advance Partition File Transfer Error!", true, false});
  files.push_back({SafeFileName(pCard ? pCard->GetHardwareFile() : CString()),
                   [pFrame](const CString& path) {
                     CNX_MorvessaXML xml(pFrame);
                     return xml.WriteDriverFile(path) == 0;
                   },
                   "Downloading Morvessa Hardware I/O Driver", "Hardware Driver File Transfer Error!", true, true});
  files.push_back({kSnmpName,
                   [pFrame](const CString& path) {
                     CSnmpFileHelper snmp;
                     snmp.SetData(*pFrame->GetSNMPData());
                     return snmp.WriteFile(path, "Morvessa") == 0;
                   },
                   "Downloading Morvessa SNMP Agent", "SNMP Agent File Transfer Error!", false, false});
  if (bNames)
    files.push_back({kNamesName, [bNamesWritten](const CString&) { return bNamesWritten; },
                     "Downloading Name Mapping File", "Name Mapping File Transfer Error!", false, false});
  if (nFirmware >= kNamesConfigFrom)
    files.push_back({kNamesConfigName, [pFrame](const CString& path) { return pFrame->WriteNamesConfigFile(path); },
                     "Downloading Morvessa DB-Sync Configuration", "DB-Sync Configuration File Transfer Error!", false,
                     false});
  if (nFirmware > kSixteenLevelsFrom && frame.HasTieLines())
    files.push_back({kTieLineName, [tieLinePath](const CString&) { return !tieLinePath.IsEmpty(); },
                     "Configuring Meshline", "Thread File Transfer Error!", false, false, tieLinePath});
  return files;
}

}  // namespace

BOOL CNX_MorvessaRouter::NeedsNameMappingFile(int nFirmware) const {
  CStringArray servers;
  return nFirmware >= kFtpFrom || GetAutomation() == 0 || GetNameSyncTargets(servers) == 0;
}

BOOL CNX_MorvessaRouter::SupportsTieLineFiles(CNX_DownloadableDeviceInterface* pInterface, int nFirmware) {
  if (nFirmware == 0) {
    int nFirst = 0;
    if (pInterface == nullptr || pInterface->QueryDeviceVersions(GetFrameID(), GetTreeIcon(), nFirst, nFirmware) < 0)
      return FALSE;
  }
  return nFirmware > kSixteenLevelsFrom && GetControlStyle() == kAdvancedStyle;
}

int CNX_MorvessaRouter::Download(CNX_DownloadableDeviceInterface* pInterface) {
  FrameAccess access;
  const int nOpened = OpenFrameAccess(*this, pInterface, access);
  if (nOpened == -1 && access.pChannel == nullptr) return kFailed;
  if (nOpened != 0) return -6;
  const int nLevels = access.nFirmware < kSixteenLevelsFrom ? 8 : 16;
  if (access.bFtp) return DownloadByFtp(pInterface, nLevels, access.host, access.user, access.password, access.nFirmware);
  return DownloadOverRouterLink(pInterface, nLevels, access.nFirmware);
}

int CNX_MorvessaRouter::RetrieveSystemConfigFile(int nDeviceAddress, LPCTSTR lpszLocalPath) {
  return GetPindralTransfers().FetchDeviceFile(nDeviceAddress, GetFrameID(), "devfs:/sysconfig.xml", lpszLocalPath,
                                               "Updating Frame System Configuration")
             ? 0
             : kFailed;
}

BOOL CNX_MorvessaRouter::UpdateSystemConfigPorts(LPCTSTR lpszPath) const {
  CPindralGatewayConfigurationInformation info;
  if (!info.ReadFile(GetPindralConfigurationInfoPath())) return FALSE;
  CPindralWriter writer;
  writer.SetConfigurationInformation(&info);
  writer.SetConfig(m_portConfig);
  return writer.UpdatePortsInSystemConfig(lpszPath, GetControlCardManager()->GetControlCard(0));
}

BOOL CNX_MorvessaRouter::WriteNamesConfigFile(LPCTSTR lpszPath) const {
  CStringArray servers;
  std::vector<int> ids;
  if (GetNameSyncTargets(servers) > 0) GetPindralTransfers().FindDevicesOwningNames(servers, ids, GetDeviceID());
  CDeviceXML names;
  names.ResetNamesConfig();
  names.SetNamesConfigSettings(GetAutomation(), 1, 4);
  names.SetNameServers(servers, ids);
  return names.WriteNamesConfig(lpszPath) == 0;
}

BOOL CNX_MorvessaRouter::PrepareDownload(int nFirmware, int nLevelCount, BOOL& bNames, CString& tieLinePath) {
  const CString names = DatabaseFile(kNamesName);
  bNames = NeedsNameMappingFile(nFirmware);
  BOOL bNamesWritten = FALSE;
  if (bNames && !names.IsEmpty()) bNamesWritten = GetPindralTransfers().WriteNamesFile(names, nLevelCount);
  CNX_ControlCard* pCard = GetControlCardManager()->GetControlCard(0);
  if (HasTieLines()) {
    tieLinePath = kTieLineName;
    if (!WriteTieLineFile(tieLinePath, FALSE, nullptr)) tieLinePath.Empty();
    const CString prefix = FileSystemPrefix();
    if (pCard != nullptr && !prefix.IsEmpty()) pCard->SetTieLineFileName(prefix + kTieLineName);
  } else if (pCard != nullptr) {
    pCard->SetTieLineFileName(kNone);
  }
  return bNamesWritten;
}

int CNX_MorvessaRouter::DownloadOverRouterLink(CNX_DownloadableDeviceInterface* pInterface, int nLevelCount,
                                               int nFirmware) {
  if (pInterface == nullptr) return kFailed;
  const TransferNameScope named(*this);
  BOOL bNames = FALSE;
  CString tieLinePath;
  const BOOL bNamesWritten = PrepareDownload(nFirmware, nLevelCount, bNames, tieLinePath);
  CPindralTransfers& transfers = GetPindralTransfers();
  const int nEditor = pInterface->GetDeviceAddress();
  const CString prefix = FileSystemPrefix();
  // 0 sent, else -2 after the message (none when cancelled).
  CString peer;
  peer.Format("frame %d over the router link", GetFrameID());
  auto send = [&](const CString& path, LPCTSTR lpszTitle, LPCTSTR lpszError) {
    const int nSent = transfers.SendDeviceFile(nEditor, GetFrameID(), path, prefix, lpszTitle);
    DeleteIfWanted(kDeletePreference, path);
    if (nSent == CPindralTransfers::kSent) return 0;
    if (nSent != CPindralTransfers::kCancelled)
      TellFileFailed(*pInterface, lpszError, true, PathFileName(path), peer, "the transfer did not complete");
    return kFailed;
  };
  pInterface->SendCarriageReturn(FALSE);
  const CString systemConfig = DatabaseFile(kSystemConfigName);
  if (systemConfig.IsEmpty() || RetrieveSystemConfigFile(nEditor, systemConfig) != 0) {
    Tell(kNoSystemConfig, true);
    return kFailed;
  }
  int nResult = 0;
  if (UpdateSystemConfigPorts(systemConfig)) {
    nResult = send(systemConfig, "Downloading Morvessa System Configuration", "System Configure File Transfer Error!");
    pInterface->SendCarriageReturn(FALSE);
  }
  for (const DownloadFile& file : DownloadFiles(*this, nFirmware, bNames, bNamesWritten, tieLinePath)) {
    if (nResult != 0) break;
    const CString path = !file.path.IsEmpty() ? file.path : file.name.IsEmpty() ? CString() : DatabaseFile(file.name);
    if (path.IsEmpty() || !file.produce(path)) {
      Tell(file.error, true);
      nResult = kFailed;
    } else {
      nResult = send(path, file.title, file.error);
    }
    if (file.bClearsHardwareMark) m_nHardwareMod = 0;
    pInterface->SendCarriageReturn(FALSE);
  }
  if (nResult == 0 && !(nFirmware > kSixteenLevelsFrom && HasTieLines())) {
    if (CNX_ControlCard* pCard = GetControlCardManager()->GetControlCard(0)) pCard->SetTieLineFileName(kNone);
  }
  if (nResult == 0) {
    pInterface->SendCarriageReturn(FALSE);
    pInterface->SendCarriageReturn(FALSE);
  }
  return nResult;
}

int CNX_MorvessaRouter::DownloadByFtp(CNX_DownloadableDeviceInterface* pInterface, int nLevelCount, LPCTSTR lpszHost,
                                      LPCTSTR lpszUser, LPCTSTR lpszPassword, int nFirmware) {
  if (pInterface == nullptr) return kFailed;
  FrameAccess access;
  access.host = lpszHost;
  access.user = lpszUser;
  access.password = lpszPassword;
  BOOL bNames = FALSE;
  CString tieLinePath;
  const BOOL bNamesWritten = PrepareDownload(nFirmware, nLevelCount, bNames, tieLinePath);
  const CString systemConfig = DatabaseFile(kSystemConfigName);
  if (systemConfig.IsEmpty() || !FtpFetch(access, systemConfig, kDeviceFolder, kSystemConfigName)) {
    Tell(kNoSystemConfig, true);
    return kFailed;
  }
  // 0 sent, else -2 after the message.
  CString peer;
  peer.Format("the FTP server at %s", lpszHost);
  auto send = [&](const CString& path, LPCTSTR lpszName, LPCTSTR lpszError, bool bIcon) {
    CString failure;
    const BOOL bSent = FtpSend(access, path, kDeviceFolder, lpszName, &failure);
    DeleteIfWanted(kDeletePreference, path);
    if (bSent) return 0;
    // The server's own words, or what stopped the session on the way.
    TellFileFailed(*pInterface, lpszError, bIcon, CString(kDeviceFolder) + lpszName, peer,
                   failure.IsEmpty() ? "the transfer did not complete" : failure.GetString());
    return kFailed;
  };
  int nResult = 0;
  if (UpdateSystemConfigPorts(systemConfig)) {
    nResult = send(systemConfig, kSystemConfigName, "System Configure File Transfer Error!", true);
    pInterface->SendCarriageReturn(FALSE);
  }
  for (const DownloadFile& file : DownloadFiles(*this, nFirmware, bNames, bNamesWritten, tieLinePath)) {
    if (nResult != 0) break;
    const CString path = !file.path.IsEmpty() ? file.path : file.name.IsEmpty() ? CString() : DatabaseFile(file.name);
    if (path.IsEmpty() || !file.produce(path)) {
      Tell(file.error, file.bIconOverFtp);
      nResult = kFailed;
    } else {
      nResult = send(path, file.name, file.error, file.bIconOverFtp);
    }
    if (file.bClearsHardwareMark) m_nHardwareMod = 0;
    pInterface->SendCarriageReturn(FALSE);
  }
  if (nResult != 0) return nResult;
  int nFlag1 = 0, nFlag2 = 0;
  auto* pChannel = dynamic_cast<CNX_MorvessaInterface*>(pInterface);
  if (pChannel != nullptr && pChannel->QueryWebUserSupport(nFlag1, nFlag2) == 0 && nFlag1 != 0 && nFlag2 != 0) {
    SetVistrelPaths(FALSE);
    PushDatabaseToVistrel();
    WebUserCall("DownloadStepA", [](CNX_WebUserServer& server) { server.DownloadStepA(); });
    WebUserCall("DownloadStepB", [](CNX_WebUserServer& server) { server.DownloadStepB(); });
    SendVistrelFiles(lpszHost, lpszUser, lpszPassword);
  }
  pInterface->SendCarriageReturn(FALSE);
  return 0;
}
