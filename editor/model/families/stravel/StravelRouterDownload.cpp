// The download of a Stravel frame: its documents and text files written in
// the database folder, sent to the frame by FTP and announced on the
// frame's command channel, in the classic form (firmware before 2.0, one
// notification a file) or the current form (one closing notification).
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/link/SnmpFileHelper.h"
#include "editor/model/families/pindral/PindralTransfers.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelNamesExport.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "platform/core/FilePath.h"
#include "platform/core/Profile.h"

namespace {

constexpr int kNoLogin = CStravelRouter::kNoFtpLogin;
constexpr int kFailedStep = CStravelRouter::kFailedStep;
constexpr int kNoDefinitions = CStravelRouter::kNoDefinitions;

// The frame folders and switches of the profile's "Stravel" section.
struct DownloadSettings {
  CString persistent = GetProfileString("Stravel", "PersistentDir", "vflash:");
  CString nonPersistent = GetProfileString("Stravel", "NonPersistentDir", "ramfs2:");
  BOOL bSnmp = GetProfileInt("Stravel", "EnableSNMP", 0) != 0;
  BOOL bNoConfig = GetEditorContext().GetPreferenceInt("NoDownloadConfig", 0) != 0;
};

// A file of the database folder.
CString LocalPath(LPCTSTR lpszName) {
  return PathJoin(PathFolder(GetEditorContext().GetDatabasePath()), lpszName);
}

// A writer's code as the download's: a document that could not be saved
// fails its step, so no stale file goes to the frame.
int Written(int nCode) { return nCode == 0 ? 0 : kFailedStep; }

// One file sent to the frame's folder under its name; 0 or -7. Nothing
// goes with bSkip.
// The channel is told which file goes, so that a failure names it.
struct Sender : CStravelRouter::FtpLogin {
  BOOL bSkip = FALSE;
  CNX_DownloadableDeviceInterface* pChannel = nullptr;
  int operator()(const CString& local, const CString& folder, LPCTSTR lpszName) const {
    if (bSkip) return 0;
    CString step;
    step.Format("sending \"%s\" to the FTP server at %s", lpszName, host.GetString());
    if (pChannel != nullptr) pChannel->SetFailedStep(step);
    CString failure;
    const int nSent = CStravelRouter::TransferFile(*this, true, local, folder, lpszName, &failure);
    // The step named again keeps what the server did.
    if (nSent != 0 && pChannel != nullptr && !failure.IsEmpty()) {
      pChannel->NotePeer(failure);
      pChannel->SetFailedStep(step);
    }
    return nSent;
  }
};

}  // namespace

int CStravelRouter::Download(CNX_DownloadableDeviceInterface* pInterface) {
  auto* pStravel = dynamic_cast<CStravelInterface*>(pInterface);
  if (pStravel == nullptr) return kFailedStep;
  PrepareChannel(pInterface);
  int nMajor = 0, nMinor = 0;
  const int nQueried = pStravel->QueryVersionInfo(nMajor, nMinor);
  if (nQueried != 0) {
    pInterface->SetFailedStep("the version query");
    return nQueried;
  }
  pInterface->SetFailedStep(nullptr);
  const int nResult = nMajor > 1 ? DownloadCurrent(pInterface, nMajor, nMinor) : DownloadFiles(pInterface);
  // The steps that fail before any file goes.
  if (nResult == kNoLogin) pInterface->SetFailedStep("the FTP login");
  if (nResult == kNoDefinitions) pInterface->SetFailedStep("the module definitions");
  return nResult;
}

int CStravelRouter::DownloadCurrent(CNX_DownloadableDeviceInterface* pInterface, int nMajor, int nMinor) {
  auto* pStravel = dynamic_cast<CStravelInterface*>(pInterface);
  if (pStravel == nullptr) return kFailedStep;
  const DownloadSettings settings;
  Sender send;
  send.pChannel = pInterface;
  send.bSkip = settings.bNoConfig;
  CString noLogin;
  if (!settings.bNoConfig && !FindFtpLogin(send.host, send.user, send.password, &noLogin)) {
    pInterface->NotePeer(noLogin);
    return kNoLogin;
  }
  const BOOL bNames = NeedsNamesFile(nMajor, nMinor);
  const CString names = LocalPath("names.txt");
  // Firmware x.0 takes no salvos in its names file.
  if (bNames) ExportStravelNames(names, settings.bSnmp, nMinor != 0);
  CStravelXML xml(this);
  if (xml.LoadHelperDefinitions() != 0) return kNoDefinitions;
  xml.SetVersion(nMajor, nMinor);
  if (!settings.bNoConfig) {
    const int nAccess = pStravel->RequestFrameAccess(1);
    if (nAccess != 0) {
      pInterface->SetFailedStep("the frame access request");
      return nAccess;
    }
  }
  const bool b33 = nMajor > 3 || (nMajor == 3 && nMinor >= 3);
  const bool b34 = nMajor > 3 || (nMajor == 3 && nMinor >= 4);
  auto separate = [&]() {
    if (!settings.bNoConfig) pInterface->SendCarriageReturn(FALSE);
  };

  const CString hardware = LocalPath("hardware.xml"), matrices = LocalPath("HWMatrix.xml");
  int nResult = Written(xml.WriteHardwareConfig(hardware));
  if (nResult == 0) nResult = send(hardware, settings.persistent, "hardware.xml");
  separate();
  if (nResult == 0) {
    nResult = Written(xml.WriteMatrixConfig(matrices));
    if (nResult == 0) nResult = send(matrices, settings.persistent, "HWMatrix.xml");
    separate();
  }
  if (nResult == 0) {
    const CString partitions = LocalPath("svmp.xml");
    nResult = Written(xml.WritePartitionConfig(partitions));
    if (nResult == 0) nResult = send(partitions, b33 ? settings.nonPersistent : settings.persistent, "svmp.xml");
  }
  if (nResult == 0) {
    CString tieLines;
    const BOOL bWritten = HasTieLines() ? WriteTieLineFile(tieLines, TRUE, nullptr) : WriteEmptyTieLineFile(tieLines);
    nResult = bWritten ? send(tieLines, settings.persistent, "tieline.txt") : kFailedStep;
    if (nResult == 0 && bNames) nResult = send(names, settings.persistent, "names.txt");
    pInterface->SendCarriageReturn(FALSE);
  }
  if (nResult == 0) {
    if (b34) {
      CDeviceXML names;
      names.ResetNamesConfig();
      names.SetNamesConfigSettings(GetAutomation(), 1, 4);
      // Each name server with the device of the database that owns it.
      CStringArray servers;
      GetNameServers(servers);
      std::vector<int> owners;
      if (servers.GetSize() > 0) GetPindralTransfers().FindDevicesOwningNames(servers, owners, GetDeviceID());
      names.SetNameServers(servers, owners);
      const CString config = LocalPath("namescfg.xml");
      nResult = Written(names.WriteNamesConfig(config));
      if (nResult == 0) nResult = send(config, settings.persistent, "namescfg.xml");
    }
    pInterface->SendCarriageReturn(FALSE);
  }
  if (nResult == 0) {
    CSnmpFileHelper snmp;
    snmp.SetData(*GetSNMPData());
    const CString agent = LocalPath("stravel.xnv");
    nResult = Written(snmp.WriteFile(agent, "Stravel"));
    if (nResult == 0) nResult = send(agent, settings.persistent, "stravel.xnv");
  }
  if (nResult == 0 && !settings.bNoConfig) {
    const int nBits = (bNames ? 0x99D : 0x91D) | (b34 ? kStravelNamesConfigFile : 0);
    pInterface->SetFailedStep("the notification of the files sent");
    nResult = pStravel->NotifyFilesSent("CURRENT", nBits);
    pInterface->SendCarriageReturn(FALSE);
  }
  return nResult;
}

int CStravelRouter::DownloadFiles(CNX_DownloadableDeviceInterface* pInterface) {
  auto* pStravel = dynamic_cast<CStravelInterface*>(pInterface);
  if (pStravel == nullptr) return kFailedStep;
  const DownloadSettings settings;
  Sender send;
  send.pChannel = pInterface;
  CString noLogin;
  if (!FindFtpLogin(send.host, send.user, send.password, &noLogin)) {
    pInterface->NotePeer(noLogin);
    return kNoLogin;
  }
  const CString names = LocalPath("names.txt");
  // The classic names file never carries salvos.
  if (settings.bSnmp) ExportStravelNames(names, TRUE, FALSE);
  CStravelXML xml(this);
  if (xml.LoadHelperDefinitions() != 0) return kNoDefinitions;
  // Every transfer goes after a lone carriage return.
  auto sendFile = [&](const CString& local, LPCTSTR lpszName) {
    pInterface->SendCarriageReturn(FALSE);
    return send(local, settings.persistent, lpszName);
  };

  const CString hardware = LocalPath("hardware.xml"), matrices = LocalPath("HWMatrix.xml");
  const CString partitions = LocalPath("svmp.xml");
  int nResult = Written(xml.WriteHardwareConfig(hardware));
  if (nResult == 0) nResult = sendFile(hardware, "hardware.xml");
  if (nResult != 0) return nResult;
  nResult = Written(xml.WriteMatrixConfig(matrices));
  if (nResult == 0) nResult = sendFile(matrices, "HWMatrix.xml");
  if (nResult == 0) nResult = pStravel->NotifyHardwareFilesSent(settings.persistent + "hardware.xml");
  if (nResult != 0) return nResult;
  nResult = Written(xml.WritePartitionConfig(partitions));
  if (nResult == 0) nResult = sendFile(partitions, "svmp.xml");
  if (nResult != 0) return nResult;
  pStravel->NotifyPartitionFileSent("svmp.xml");
  if (settings.bSnmp) {
    CSnmpFileHelper snmp;
    snmp.SetData(*GetSNMPData());
    const CString agent = LocalPath("stravel.xnv");
    nResult = Written(snmp.WriteFile(agent, "Stravel"));
    if (nResult == 0) nResult = sendFile(agent, "stravel.xnv");
    if (nResult != 0) return nResult;
    pStravel->NotifySnmpFileSent("stravel.xnv");
    nResult = sendFile(names, "names.txt");
    if (nResult != 0) return nResult;
    pStravel->NotifyNamesSent("names.txt");
  }
  CString tieLines;
  const BOOL bWritten = HasTieLines() ? WriteTieLineFile(tieLines, TRUE, nullptr) : WriteEmptyTieLineFile(tieLines);
  nResult = bWritten ? sendFile(tieLines, "tieline.txt") : kFailedStep;
  if (nResult != 0) return nResult;
  pStravel->NotifyTieLinesSent("tieline.txt");
  pInterface->SendCarriageReturn(FALSE);
  return 0;
}
