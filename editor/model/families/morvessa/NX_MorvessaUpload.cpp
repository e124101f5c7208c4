// The upload of a Morvessa frame in the advanced control style: its
// snapshot, system configuration, advanced partition, hardware driver,
// SNMP agent file, tie-line file, DB-sync configuration and (by FTP) its
// web users' files fetched and read back, and the frame taken over (a new
// frame) or compared with what the database holds (a known one).
#include <cstdio>
#include <functional>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/link/SNMPData.h"
#include "editor/link/SnmpFileHelper.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/NX_OutOfRangeMatrix.h"
#include "editor/model/families/morvessa/MorvessaTransferSupport.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/morvessa/NX_MorvessaXML.h"
#include "editor/model/families/pindral/PindralTransfers.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/model/families/pindral/documents/PindralReader.h"
#include "platform/core/FilePath.h"
#include "platform/core/Paths.h"

using namespace morvessa;

namespace {

// In the router-link upload this value also tells a partition file that did not arrive from one
// that arrived but could not be read.
constexpr int kTransferFailed = -7;
// Statuses go out through pStatus, apart from the returned result: a compare can return 0 and
// still report 4 or 9.
constexpr int kStatusNotFound = 1, kStatusOK = 2, kStatusNew = 3, kStatusNeedsDownload = 4, kStatusHardware = 9;
constexpr int kStatusTransferError = 25, kStatusParseError = 26;
constexpr LPCTSTR kSystemCaption = "Updating Morvessa System Configuration";

void SetStatus(int* pStatus, int n) {
  if (pStatus) *pStatus = n;
}

// Without a status pointer this gives 0, so BringUpToDate then sees a failure through nResult
// alone.
int Status(const int* pStatus) { return pStatus ? *pStatus : 0; }

// A card file name that is empty or kNone means there is nothing to fetch, which is not a failure.
bool IsNone(const CString& name) { return name.IsEmpty() || name == kNone; }

// What an upload keeps while it runs: the frame's configuration before it,
// the fetched SNMP data and DB-sync setting, the files it fetched.
struct Upload {
  // Has to run before the snapshot is read, because the reader writes into the frame's live matrix
  // managers and card. These copies are what BringUpToDate later compares with and puts back.
  Upload(CNX_MorvessaRouter& f, CNX_MorvessaInterface& c, int* p, BOOL b)
      : frame(f), channel(c), pStatus(p), bCompare(b) {
    configured = *frame.GetMatrixManager();
    detected = *frame.GetDetectedMatrixManager();
    if (const CNX_ControlCard* pCard = frame.GetControlCardManager()->GetControlCard(0)) {
      card0 = *pCard;
      bCard0 = true;
    }
  }
  // Runs on every way out of an upload, early returns included. With the preference at its default
  // of 0 the files stay on disk.
  ~Upload() {
    if (GetEditorContext().GetPreferenceInt("MorvessaDeleteFilesAfterUpload", 0) == 0) return;
    for (const CString& path : fetched) std::remove(path);
  }

  // Fetches a file of the frame (remote folder and name) into the local
  // path; true when it arrived.
  std::function<bool(LPCTSTR lpszFolder, LPCTSTR lpszName, const CString& local, LPCTSTR lpszCaption)> fetch;

  CNX_MorvessaRouter& frame;
  CNX_MorvessaInterface& channel;
  int* pStatus;
  BOOL bCompare;
  // The value the upload returns. It is kept apart from the status because some failures set just
  // one of the two.
  int nResult = 0;
  bool bSnapshotRead = false;
  // These two flags tell data that was really read from the defaults of snmp and nNamesEnabled;
  // BringUpToDate leaves out whatever was not read.
  bool bSnmpRead = false;
  bool bNamesRead = false;
  int nNamesEnabled = 0;
  CSNMPData snmp;
  CNX_MatrixManager configured, detected;
  CNX_ControlCard card0;
  bool bCard0 = false;
  CString snapshot;
  std::vector<CString> fetched;

  CNX_ControlCard* Card() const { return frame.GetControlCardManager()->GetControlCard(0); }
  // An empty local path counts as a failed transfer without contacting the frame. Files that
  // arrived are noted, so that the destructor can delete them.
  bool Fetch(LPCTSTR lpszFolder, LPCTSTR lpszName, const CString& local, LPCTSTR lpszCaption) {
    if (local.IsEmpty()) return false;
    const bool bFetched = fetch(lpszFolder, lpszName, local, lpszCaption);
    if (bFetched) fetched.push_back(local);
    return bFetched;
  }
  void Failed(int nResultCode, int nStatus) {
    nResult = nResultCode;
    SetStatus(pStatus, nStatus);
  }
};

// The snapshot: the frame's matrices, cards, system section and frame
// information; false when it did not arrive or could not be read.
bool FetchSnapshot(Upload& up, LPCTSTR lpszFolder, CNX_MorvessaXML& xml) {
  // The path is kept in the upload because FetchPartition reads the same file a second time.
  up.snapshot = up.frame.GetUploadPath("snapshot.xml");
  if (!up.Fetch(lpszFolder, "snapshot.xml", up.snapshot, kSystemCaption)) {
    up.Failed(kTransferFailed, kStatusTransferError);
    return false;
  }
  // Mode 0 reads all sections. A nonzero result is passed on unchanged as the upload's result,
  // with the parse status beside it.
  const int nRead = xml.ReadSnapshot(up.snapshot, 0);
  if (nRead != 0) {
    up.Failed(nRead, kStatusParseError);
    return false;
  }
  up.bSnapshotRead = true;
  return true;
}

// The system configuration's ports into the frame's port configuration.
// 0 read, 1 not fetched, 2 not read.
int FetchSystemConfig(Upload& up, LPCTSTR lpszFolder) {
  const CString local = up.frame.GetUploadPath("sysconfig.xml");
  if (!up.Fetch(lpszFolder, "sysconfig.xml", local, kSystemCaption)) return 1;
  CPindralGatewayConfigurationInformation info;
  if (!info.ReadFile(GetPindralConfigurationInfoPath())) return 2;
  // The reader works on a copy of the frame's port configuration, which is copied back only after
  // a successful read. A file that can't be read therefore leaves the frame's ports as they were.
  CPindralReader reader;
  reader.SetConfigurationInformation(&info);
  *reader.GetConfig() = *up.frame.GetProtocolList();
  if (!reader.ReadPortsFromSystemConfig(local)) return 2;
  *up.frame.GetProtocolList() = *reader.GetConfig();
  return 0;
}

// A card file (advanced partition or hardware) fetched and read. 0, or the
// result (status set).
int FetchCardFile(Upload& up, const CString& cardName, LPCTSTR lpszFolder, LPCTSTR lpszCaption,
                  const std::function<int(const CString&)>& read) {
  // When SafeFileName gives back an empty name, the local path is left empty too, so Fetch refuses
  // it and the case ends as a transfer error. Only the status is set here; storing the returned
  // code in nResult is up to the caller.
  const CString name = SafeFileName(cardName);
  const CString local = name.IsEmpty() ? CString() : up.frame.GetUploadPath(name);
  if (!up.Fetch(lpszFolder, name, local, lpszCaption)) {
    SetStatus(up.pStatus, kStatusTransferError);
    return kTransferFailed;
  }
  const int nRead = read(local);
  if (nRead != 0) SetStatus(up.pStatus, kStatusParseError);
  return nRead;
}

int FetchPartition(Upload& up, CNX_MorvessaXML& xml, LPCTSTR lpszFolder) {
  return FetchCardFile(up, up.Card() ? up.Card()->GetAdvPartitionFile() : CString(), lpszFolder,
                       "Updating Morvessa Advance Partition", [&](const CString& local) {
                         const int nRead = xml.ReadPartitionFile(local);
                         // Once the partition has been read, the snapshot is read again in mode 1,
                         // which takes just the card alarm availability from its FrameInfo
                         // section. The result is dropped, so a problem there does not fail the
                         // partition.
                         if (nRead == 0) xml.ReadSnapshot(up.snapshot, 1);
                         return nRead;
                       });
}

// The driver is read in mode 2 here, where the snapshot's own driver section is read in mode 1.
int FetchHardware(Upload& up, CNX_MorvessaXML& xml, LPCTSTR lpszFolder) {
  return FetchCardFile(up, up.Card() ? up.Card()->GetHardwareFile() : CString(), lpszFolder,
                       "Updating Morvessa Hardware", [&](const CString& local) { return xml.ReadDriverFile(local, 2); });
}

// The SNMP agent file into the upload's fresh data; true when it arrived.
bool FetchSnmp(Upload& up, LPCTSTR lpszFolder) {
  const CString local = up.frame.GetUploadPath("SNMP.xnv");
  if (!up.Fetch(lpszFolder, "morvessa.xnv", local, "Updating Morvessa SNMP Agent")) return false;
  CSnmpFileHelper helper;
  // A file that arrived but can't be read still returns true. bSnmpRead then stays false and the
  // frame's SNMP data is neither compared nor replaced.
  if (helper.ReadFile(local) == 0) {
    up.snmp = *helper.GetData();
    up.bSnmpRead = true;
  }
  return true;
}

// The frame's tie-line file, when it keeps one.
void FetchTieLines(Upload& up, LPCTSTR lpszFolder) {
  const CString cardName = up.Card() ? up.Card()->GetTieLineFileName() : CString();
  // Leaving here keeps the frame's retrieved flag as it was; the flag changes only when a fetch
  // was called for.
  if (!up.frame.SupportsTieLineFiles(&up.channel, 0) || IsNone(cardName)) return;
  CString local;
  up.frame.GetTieLineFilePath(local, FALSE);
  const CString name = SafeFileName(cardName);
  if (!name.IsEmpty() && up.Fetch(lpszFolder, name, local, "Updating Morvessa Tieline File")) {
    up.frame.SetTieLineFileRetrieved(1);
    up.nResult = 0;
  } else {
    up.frame.SetTieLineFileRetrieved(0);
  }
}

// The DB-sync setting; true when the file arrived.
bool FetchNamesConfig(Upload& up, LPCTSTR lpszFolder) {
  const CString local = up.frame.GetUploadPath("namescfg.xml");
  if (!up.Fetch(lpszFolder, "namescfg.xml", local, "Updating Morvessa DB-Sync config")) return false;
  CDeviceXML xml;
  if (xml.ReadNamesConfig(local) == 0) {
    // The notify and retry values are read because the call delivers all three settings together;
    // only the enabled flag is used.
    int nNotify = 0, nRetries = 0;
    xml.GetNamesConfigSettings(&up.nNamesEnabled, &nNotify, &nRetries);
    up.bNamesRead = true;
  }
  return true;
}

// The frame after a good snapshot: taken over or compared.
void BringUpToDate(Upload& up, int nFirmware) {
  CNX_MorvessaRouter& frame = up.frame;
  // The order matters: a frame without configured matrices takes over the detected ones after the
  // first pass, so that the second pass and the frame sizes work on a filled list.
  frame.DeriveModuleOptions(FALSE);
  if (frame.GetMatrixManager()->GetCount() == 0) frame.CopyDetectedToConfigured();
  frame.DeriveModuleOptions(TRUE);
  frame.UpdateFrameSizes();
  // Taken before the code below overwrites the status, since 25 or 26 from an earlier step decides
  // what is reported next.
  const int nStatus = Status(up.pStatus);
  const bool bFailed = nStatus == kStatusTransferError || nStatus == kStatusParseError;
  if (!up.bCompare) {
    // A new frame whose transfer or read failed keeps that status, so the
    // caller tells it: "New" would report the failure as a found frame.
    if (!bFailed) SetStatus(up.pStatus, kStatusNew);
  } else {
    // A known frame whose later step failed is one that needs a download.
    if (*frame.GetDetectedMatrixManager() != up.detected)
      SetStatus(up.pStatus, kStatusHardware);
    else
      SetStatus(up.pStatus, up.nResult != 0 || bFailed ? kStatusNeedsDownload : kStatusOK);
    int nExact = 1;
    // Either branch puts the earlier configuration back, so a compare never changes a known
    // frame's configured matrices. An incompatible list also replaces the status set above: a 9
    // for changed hardware becomes 4.
    if (!frame.GetMatrixManager()->IsCompatible(up.configured, &nExact)) {
      SetStatus(up.pStatus, kStatusNeedsDownload);
      *frame.GetMatrixManager() = up.configured;
    } else if (*frame.GetMatrixManager() != up.configured) {
      *frame.GetMatrixManager() = up.configured;
    }
    if (CNX_ControlCard* pCard = up.Card()) {
      // The three addresses are taken as a set. With address and mask filled in but the gateway 0,
      // bProgrammed is false and all three come from the card's actual values, so that old and new
      // values are never mixed.
      const bool bProgrammed = up.bCard0 && up.card0.GetIPAddress(FALSE) != 0 && up.card0.GetNetMask(FALSE) != 0 &&
                               up.card0.GetGatewayAddress(FALSE) != 0;
      const CNX_ControlCard& from = bProgrammed ? up.card0 : *pCard;
      const BOOL bActual = bProgrammed ? FALSE : TRUE;
      // All three are read before the first is written, because from can be the very card that is
      // being set.
      const DWORD dwAddress = from.GetIPAddress(bActual), dwMask = from.GetNetMask(bActual),
                  dwGateway = from.GetGatewayAddress(bActual);
      pCard->SetIPAddress(dwAddress, FALSE);
      pCard->SetNetMask(dwMask, FALSE);
      pCard->SetGatewayAddress(dwGateway, FALSE);
    }
  }
  // A known frame keeps its own SNMP data and is only marked as needing a download; a new frame
  // takes over what was fetched.
  if (up.bSnmpRead && up.snmp != *frame.GetSNMPData()) {
    if (up.bCompare) {
      SetStatus(up.pStatus, kStatusNeedsDownload);
    } else {
      *frame.GetSNMPData() = up.snmp;
    }
  }
  // Same rule as for SNMP: a difference is reported for a known frame and adopted for a new one.
  if (nFirmware >= kNamesConfigFrom && up.bNamesRead) {
    if (up.bCompare) {
      if (up.nNamesEnabled != frame.GetAutomation()) SetStatus(up.pStatus, kStatusNeedsDownload);
    } else {
      frame.SetAutomation(up.nNamesEnabled);
    }
  }
}

// The frame's users: its security and user files into the server's
// folder and merged, or the folder deleted when either did not arrive.
void FetchWebUsers(Upload& up) {
  CString folder;
  up.frame.GetVistrelFolder(folder);
  if (folder.IsEmpty()) return;
  CreateFolderPath(folder);
  const CString security = PathJoin(folder, "affirm.sec");
  // These two files go through fetch and not Fetch, so they are not on the destructor's delete
  // list and stay in the folder after the upload. A failure here changes neither result nor
  // status.
  const bool bSecurity = up.fetch("devfs:/sys/", "affirm.sec", security, "");
  // The second file is not asked for when the first did not arrive, as the users are merged only
  // with both.
  const bool bUsers = bSecurity && up.fetch("devfs:/apache/htdocs/", "vistrel.bin", PathJoin(folder, "vistrel.bin"), "");
  if (bSecurity && bUsers)
    up.frame.MergeFrameUsers(security);
  else
    up.frame.DeleteVistrelWorkFolder();
}

}  // namespace

CString CNX_MorvessaRouter::GetUploadPath(LPCTSTR lpszName) const {
  CString name;
  // The frame ID in hexadecimal keeps the files of different frames apart: ID 26 and
  // "snapshot.xml" give "P1A_snapshot.xml".
  name.Format("P%X_%s", static_cast<unsigned>(GetFrameID()), lpszName);
  return DatabaseFile(name);
}

int CNX_MorvessaRouter::Poll(CNX_DownloadableDeviceInterface* pInterface, PollResults* pResults, int* pStatus,
                             BOOL bCompare) {
  // The query path takes no bCompare; comparing with the database is done only in the advanced
  // style.
  if (GetControlStyle() != kAdvancedStyle) return PollByQueries(pInterface, pResults, pStatus);
  FrameAccess access;
  if (OpenFrameAccess(*this, pInterface, access) != 0) return -1;
  if (access.bFtp)
    return UploadByFtp(*access.pChannel, pResults, pStatus, bCompare, access.host, access.user, access.password,
                       access.nFirmware);
  return UploadOverRouterLink(*access.pChannel, pResults, pStatus, bCompare, access.nFirmware);
}

// Goes on after most failures, unlike UploadByFtp, which skips the remaining fetches once nResult
// is nonzero. Only a frame that is not ready or a failed snapshot ends it early.
int CNX_MorvessaRouter::UploadOverRouterLink(CNX_MorvessaInterface& channel, PollResults* pResults, int* pStatus,
                                             BOOL bCompare, int nFirmware) {
  SetVistrelPaths(FALSE);
  PushDatabaseToVistrel();
  Upload up(*this, channel, pStatus, bCompare);
  // Has to be a named object: a temporary would be destroyed at the end of this statement, before
  // the first transfer.
  const TransferNameScope named(*this);
  const int nEditor = channel.GetDeviceAddress();
  // Folder and name are joined as they are, so the folder must bring its own separator: "sfs:"
  // gives "sfs:snapshot.xml".
  up.fetch = [this, nEditor](LPCTSTR lpszFolder, LPCTSTR lpszName, const CString& local, LPCTSTR lpszCaption) {
    return GetPindralTransfers().FetchDeviceFile(nEditor, GetFrameID(), CString(lpszFolder) + lpszName, local,
                                                 lpszCaption) != FALSE;
  };
  CNX_MorvessaXML xml(this);
  xml.SetPollResults(pResults);
  // Cleared first, because BringUpToDate would take a 25 or 26 left over from an earlier call for
  // a failure of this one.
  SetStatus(pStatus, 0);
  const int nReady = channel.QueryFrameReady();
  if (nReady != 0) {
    SetStatus(pStatus, kStatusNotFound);
    return nReady;
  }
  const CString prefix = FileSystemPrefix();
  if (!FetchSnapshot(up, "sfs:", xml)) return up.nResult;
  // Not fetched and not read are treated alike here, and the later files are still tried.
  if (FetchSystemConfig(up, prefix) != 0) {
    up.nResult = kTransferFailed;
    SetStatus(pStatus, kStatusParseError);
  }
  const CNX_ControlCard* pCard = up.Card();
  bool bPartition = false;
  if (pCard != nullptr && !IsNone(pCard->GetAdvPartitionFile())) {
    const int nPartition = FetchPartition(up, xml, prefix);
    // True also when the file arrived but could not be read. With a read result of 3, say, nResult
    // becomes 3 and the hardware file is still fetched.
    bPartition = nPartition != kTransferFailed;
    if (nPartition != 0) up.nResult = nPartition;
  }
  if (bPartition && pCard != nullptr && !IsNone(pCard->GetHardwareFile())) {
    const int nHardware = FetchHardware(up, xml, prefix);
    if (nHardware != 0) up.nResult = nHardware;
    // The results of the SNMP and DB-sync fetches are not looked at, so a missing file does not
    // fail the upload over this link.
    FetchSnmp(up, prefix);
    FetchTieLines(up, prefix);
    if (nFirmware >= kNamesConfigFrom) FetchNamesConfig(up, prefix);
  }
  // Runs after failed steps as well; a nonzero nResult then makes a known frame one that needs a
  // download.
  BringUpToDate(up, nFirmware);
  return up.nResult;
}

int CNX_MorvessaRouter::UploadByFtp(CNX_MorvessaInterface& channel, PollResults* pResults, int* pStatus,
                                    BOOL bCompare, LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword,
                                    int nFirmware) {
  SetVistrelPaths(FALSE);
  PushDatabaseToVistrel();
  Upload up(*this, channel, pStatus, bCompare);
  FrameAccess access;
  access.host = lpszHost;
  access.user = lpszUser;
  access.password = lpszPassword;
  // The lambda holds its own copy of the login data. The caption is dropped, since FtpFetch takes
  // none.
  up.fetch = [access](LPCTSTR lpszFolder, LPCTSTR lpszName, const CString& local, LPCTSTR) {
    return FtpFetch(access, local, lpszFolder, lpszName) != FALSE;
  };
  CNX_MorvessaXML xml(this);
  xml.SetPollResults(pResults);
  SetStatus(pStatus, 0);
  const int nReady = channel.QueryFrameReady();
  if (nReady != 0) {
    SetStatus(pStatus, kStatusNotFound);
    return nReady;
  }
  if (!FetchSnapshot(up, "sfs:/", xml)) return up.nResult;
  const int nSystem = FetchSystemConfig(up, kDeviceFolder);
  // A file that did not arrive sets nResult and so stops the fetches below. One that can't be read
  // sets just the status: the fetches go on and the function can return 0, while BringUpToDate
  // still sees 26 and treats the upload as failed.
  if (nSystem == 1)
    up.Failed(kTransferFailed, kStatusTransferError);
  else if (nSystem == 2)
    SetStatus(pStatus, kStatusParseError);
  const CNX_ControlCard* pCard = up.Card();
  // From here on each step needs nResult to be 0. A card that names no file skips its step without
  // counting as a failure.
  if (up.nResult == 0 && pCard != nullptr && !IsNone(pCard->GetAdvPartitionFile()))
    up.nResult = FetchPartition(up, xml, kDeviceFolder);
  if (up.nResult == 0 && pCard != nullptr && !IsNone(pCard->GetHardwareFile()))
    up.nResult = FetchHardware(up, xml, kDeviceFolder);
  // Over FTP a missing SNMP file fails the upload; one that arrives but can't be read does not.
  if (up.nResult == 0 && !FetchSnmp(up, kDeviceFolder)) up.Failed(kTransferFailed, kStatusTransferError);
  if (up.nResult == 0) FetchTieLines(up, kDeviceFolder);
  if (up.nResult == 0) {
    int nFlag1 = 0, nFlag2 = 0;
    // The user files are fetched only if the query succeeds and both flags come back nonzero.
    if (channel.QueryWebUserSupport(nFlag1, nFlag2) == 0 && nFlag1 != 0 && nFlag2 != 0) FetchWebUsers(up);
  }
  if (up.nResult == 0 && nFirmware >= kNamesConfigFrom) FetchNamesConfig(up, kDeviceFolder);
  BringUpToDate(up, nFirmware);
  return up.nResult;
}
