// The upload of a Stravel frame: the frame prepares its files, the editor
// fetches them by FTP into the database folder and reads them back into
// the frame, taking them over or (keep) only comparing them with what the
// frame held.
#include <memory>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/link/SNMPData.h"
#include "editor/link/SnmpFileHelper.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Profile.h"
#include "platform/core/Trace.h"

namespace {

CString LocalFile(LPCTSTR lpszFormat, int nFrameId) {
  CString name;
  name.Format(lpszFormat, nFrameId);
  return MatchFileCase(PathJoin(PathFolder(GetEditorContext().GetDatabasePath()), name));
}

// One file fetched from the frame's folder; 0 or -7.
struct Fetcher : CStravelRouter::FtpLogin {
  int operator()(const CString& folder, LPCTSTR lpszName, const CString& local) const {
    return CStravelRouter::TransferFile(*this, false, local, folder, lpszName);
  }
};

}  // namespace

// What the keep comparison puts back.
struct CStravelRouter::UploadCopy {
  int nFrameSize = 0;
  int nRedundSwtchOver = 0;
  CNX_MatrixManager matrices;
  CNX_AltrivonMatrixCardManager cards;
  CStravelSyncCardMng sync;
  CSNMPData snmp;
  int nAutomation = 0;
};

// The snapshot is named after the workstation configuration (without its
// spaces) when the workstation software started the editor, otherwise
// after the database.
CString CStravelRouter::GetSnapshotFilePath() const {
  CString base = GetEditorContext().GetWorkstationConfigName();
  if (base.IsEmpty()) {
    base = GetEditorContext().GetDatabaseName();
  } else {
    base.Remove(' ');
  }
  CString name;
  name.Format("%s_snap_%d.xml", static_cast<LPCTSTR>(base), GetFrameID());
  return MatchFileCase(PathJoin(PathFolder(GetEditorContext().GetDatabasePath()), name));
}

CString CStravelRouter::GetSnapshotFileBesideDatabase() const {
  if (m_strSnapshotPath.IsEmpty()) return CString();
  const CString database = GetEditorContext().GetDatabasePath();
  if (database.IsEmpty()) return m_strSnapshotPath;
  const CString beside = FindFileAnyCase(PathJoin(PathFolder(database), PathFileName(m_strSnapshotPath)));
  if (!beside.IsEmpty()) return beside;
  // A snapshot fetched into another folder that is still there is read
  // from where it was stored; else the name beside the database.
  if (const CString stored = FindFileAnyCase(m_strSnapshotPath); !stored.IsEmpty()) return stored;
  return MatchFileCase(PathJoin(PathFolder(database), PathFileName(m_strSnapshotPath)));
}

int CStravelRouter::Upload(CNX_DownloadableDeviceInterface* pInterface, int* pStatus, bool bKeep) {
  auto* pStravel = dynamic_cast<CStravelInterface*>(pInterface);
  int nStatus = 1;
  if (pStatus == nullptr) pStatus = &nStatus;
  if (pStravel == nullptr) {
    *pStatus = 1;
    return CStravelRouter::kFailedStep;
  }
  PrepareChannel(pInterface);
  int nMajor = 0, nMinor = 0;
  const int nQueried = pStravel->QueryVersionInfo(nMajor, nMinor);
  if (nQueried != 0) {
    *pStatus = 1;
    return nQueried;
  }
  return nMajor > 1 ? UploadCurrent(pInterface, pStatus, bKeep, nMajor, nMinor)
                    : UploadFiles(pInterface, pStatus, bKeep);
}

int CStravelRouter::FinishUpload(const UploadCopy& saved, bool bKeep, int nNamesAutomation, bool bCompareAutomation,
                                 const CStravelModuleHelper& helper) {
  int nStatus = 3;
  if (bKeep && saved.matrices.GetCount() > 0) {
    nStatus = 2;
    int nExact = 1;
    if (!GetMatrixManager()->IsCompatible(saved.matrices, &nExact)) {
      TraceChannel("stravel", "frame %d: the uploaded matrices differ from the stored ones\n", GetFrameID());
      *GetMatrixManager() = saved.matrices;
      nStatus = 4;
    } else if (nExact == 0) {
      *GetMatrixManager() = saved.matrices;
    }
    if (m_configuredCards != saved.cards) {
      TraceChannel("stravel", "frame %d: the uploaded cards differ from the stored ones\n", GetFrameID());
      m_configuredCards = saved.cards;
      nStatus = 4;
    }
    CStravelSyncCardMng savedSync(saved.sync);
    savedSync.CopyDetectedSyncTypes(m_syncCards);
    if (!m_syncCards.SettingsEqual(savedSync)) {
      TraceChannel("stravel", "frame %d: the uploaded sync settings differ from the stored ones\n", GetFrameID());
      m_syncCards = savedSync;
      nStatus = 4;
    }
    if (*GetSNMPData() != saved.snmp) {
      TraceChannel("stravel", "frame %d: the uploaded SNMP settings differ from the stored ones\n", GetFrameID());
      *GetSNMPData() = saved.snmp;
      nStatus = 4;
    }
    if (m_nRedundSwtchOver != saved.nRedundSwtchOver) {
      TraceChannel("stravel", "frame %d: the uploaded switch-over mode differs from the stored one\n", GetFrameID());
      m_nRedundSwtchOver = saved.nRedundSwtchOver;
      nStatus = 4;
    }
    if (GetFrameSize() != saved.nFrameSize) SetFrameSize(saved.nFrameSize);
    if (bCompareAutomation && GetAutomation() != nNamesAutomation) {
      TraceChannel("stravel", "frame %d: the uploaded automation differs from the stored one\n", GetFrameID());
      nStatus = 4;
    }
  } else {
    AssignModulesToCards(helper);
    if (bCompareAutomation) SetAutomation(nNamesAutomation);
  }
  FillEmptyDetectedSlotCounts(helper);
  return nStatus;
}

int CStravelRouter::UploadCurrent(CNX_DownloadableDeviceInterface* pInterface, int* pStatus, bool bKeep, int nMajor,
                                  int nMinor) {
  auto* pStravel = dynamic_cast<CStravelInterface*>(pInterface);
  const CString persistent = GetProfileString("Stravel", "PersistentDir", "vflash:");
  const CString nonPersistent = GetProfileString("Stravel", "NonPersistentDir", "ramfs2:");
  const BOOL bSnmp = GetProfileInt("Stravel", "EnableSNMP", 0) != 0;
  const bool b34 = nMajor > 3 || (nMajor == 3 && nMinor >= 4);
  *pStatus = 25;
  auto saved = std::make_unique<UploadCopy>();
  saved->nFrameSize = GetFrameSize();
  saved->nRedundSwtchOver = m_nRedundSwtchOver;
  saved->matrices = *GetMatrixManager();
  saved->cards = m_configuredCards;
  saved->sync = m_syncCards;
  saved->snmp = *GetSNMPData();
  CStravelXML xml(this);
  if (xml.LoadHelperDefinitions() != 0) return kNoDefinitions;
  xml.SetVersion(nMajor, nMinor);

  Fetcher fetch;
  int nResult = RefreshLoginAndAddress(pInterface, fetch.host, fetch.user, fetch.password);
  if (nResult != 0) return nResult;
  nResult = pStravel->RequestAllFilesForUpload("CURRENT");
  if (nResult != 0) return nResult;

  const int nId = GetFrameID();
  const CString snapshot = GetSnapshotFilePath();
  nResult = fetch(nonPersistent, "snapshot.xml", snapshot);
  if (nResult == 0) {
    if (xml.ReadHardwareSnapshot(snapshot) != 0 && !bKeep) {
      ResetCardSlots(true);
      ResetCardSlots(false);
    }
    SetSnapshotPath(snapshot);
    const CString matrices = LocalFile("SV_HWMatrix%d.xml", nId);
    nResult = fetch(nonPersistent, "HWMatrix.xml", matrices);
    if (nResult == 0) xml.ReadMatrixConfig(matrices);
  }
  if (nResult == 0) {
    const CString hardware = LocalFile("SV_Hardware%d.xml", nId);
    if (fetch(persistent, "hardware.xml", hardware) == 0) xml.ReadHardwareConfig(hardware);
    const CString partitions = LocalFile("SV_PPartition%d.xml", nId);
    nResult = fetch(persistent, "partitions.xml", partitions);
    if (nResult == 0) {
      xml.ReadPartitionConfig(partitions, 1);
      AddDoubleWidthOutputSlots(true);
      xml.ReadPartitionConfig(partitions, 0);
      AddDoubleWidthOutputSlots(false);
    }
  }
  if (nResult == 0 && bSnmp) {
    const CString agent = LocalFile("SV_Snmp%d.xnv", nId);
    nResult = fetch(persistent, "stravel.xnv", agent);
    CSnmpFileHelper snmp;
    if (nResult == 0 && snmp.ReadFile(agent) == 0) *GetSNMPData() = *snmp.GetData();
  }
  if (nResult == 0) {
    CString tieLines;
    GetTieLineFilePath(tieLines, bKeep ? TRUE : FALSE);
    fetch(persistent, "tieline.txt", tieLines);
  }
  CStringArray nameServers;
  int nAutomation = 0;
  if (nResult == 0 && b34) {
    CDeviceXML names;
    const CString protocols = LocalFile("SV_Protocols%d.xml", nId);
    if (fetch(persistent, "protocols.xml", protocols) == 0) names.ReadProtocolConnections(protocols, nameServers);
    const CString config = LocalFile("SV_NameConfig%d.xml", nId);
    if (fetch(persistent, "namescfg.xml", config) == 0 && names.ReadNamesConfig(config) == 0) {
      int nNotify = 0, nRetries = 0;
      names.GetNamesConfigSettings(&nAutomation, &nNotify, &nRetries);
    }
  }
  pStravel->SignalFrameAccess(0);
  if (nResult != 0) return nResult;
  *pStatus = FinishUpload(*saved, bKeep, nAutomation, b34, xml.GetModuleHelper());
  SetNameServers(nameServers);
  return 0;
}

int CStravelRouter::UploadFiles(CNX_DownloadableDeviceInterface* pInterface, int* pStatus, bool bKeep) {
  auto* pStravel = dynamic_cast<CStravelInterface*>(pInterface);
  const CString persistent = GetProfileString("Stravel", "PersistentDir", "vflash:");
  const CString nonPersistent = GetProfileString("Stravel", "NonPersistentDir", "ramfs2:");
  const BOOL bSnmp = GetProfileInt("Stravel", "EnableSNMP", 0) != 0;
  *pStatus = 1;
  auto saved = std::make_unique<UploadCopy>();
  saved->nFrameSize = GetFrameSize();
  saved->nRedundSwtchOver = m_nRedundSwtchOver;
  saved->matrices = *GetMatrixManager();
  saved->cards = m_configuredCards;
  saved->sync = m_syncCards;
  saved->snmp = *GetSNMPData();
  CStravelXML xml(this);
  if (xml.LoadHelperDefinitions() != 0) return kNoDefinitions;

  Fetcher fetch;
  int nResult = GetLoginAndAddress(pInterface, fetch.host, fetch.user, fetch.password);
  if (nResult != 0) return nResult;
  const int nId = GetFrameID();
  nResult = pStravel->RequestHardwareSnapshot(nonPersistent + "snapshot.xml");
  if (nResult == 0) {
    const CString snapshot = GetSnapshotFilePath();
    nResult = fetch(nonPersistent, "snapshot.xml", snapshot);
    if (nResult == 0) {
      if (xml.ReadHardwareSnapshot(snapshot) != 0 && !bKeep) {
        ResetCardSlots(true);
        ResetCardSlots(false);
      }
      SetSnapshotPath(snapshot);
    }
  }
  if (nResult == 0) {
    const CString matrices = LocalFile("SV_HWMatrix%d.xml", nId);
    nResult = fetch(persistent, "HWMatrix.xml", matrices);
    if (nResult == 0) xml.ReadMatrixConfig(matrices);
  }
  if (nResult == 0) {
    pStravel->RequestPartitionFile("partitions.xml");
    const CString partitions = LocalFile("SV_PPartition%d.xml", nId);
    nResult = fetch(persistent, "partitions.xml", partitions);
    if (nResult == 0) {
      xml.ReadPartitionConfig(partitions, 1);
      AddDoubleWidthOutputSlots(true);
      xml.ReadPartitionConfig(partitions, 0);
      AddDoubleWidthOutputSlots(false);
    }
  }
  if (nResult == 0 && bSnmp) {
    pStravel->RequestSnmpFile("stravel.xnv");
    const CString agent = LocalFile("SV_Snmp%d.xnv", nId);
    nResult = fetch(persistent, "stravel.xnv", agent);
    CSnmpFileHelper snmp;
    if (nResult == 0 && snmp.ReadFile(agent) == 0) *GetSNMPData() = *snmp.GetData();
  }
  if (nResult == 0) {
    pStravel->RequestTieLines(persistent + "tieline.txt");
    CString tieLines;
    GetTieLineFilePath(tieLines, bKeep ? TRUE : FALSE);
    nResult = fetch(persistent, "tieline.txt", tieLines);
  }
  if (nResult != 0) return nResult;
  *pStatus = FinishUpload(*saved, bKeep, 0, false, xml.GetModuleHelper());
  return 0;
}

int CStravelRouter::UploadTieLines(CNX_DownloadableDeviceInterface* pInterface, LPCTSTR lpszLocalPath) {
  const CString persistent = GetProfileString("Stravel", "PersistentDir", "vflash:");
  if (auto* pStravel = dynamic_cast<CStravelInterface*>(pInterface)) {
    PrepareChannel(pInterface);
    pStravel->RequestTieLines(persistent + "tieline.txt");
  }
  return FetchFileByFtp(lpszLocalPath, persistent, "tieline.txt");
}
