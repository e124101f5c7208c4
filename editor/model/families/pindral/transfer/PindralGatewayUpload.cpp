// The upload of a Pindral gateway: its system configuration, snapshot,
// SNMP agent file, matrix map and DB-sync settings read back into the
// gateway, over the router link or by FTP.
#include <cstdio>
#include <memory>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/SnmpFileHelper.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/PindralInterface.h"
#include "editor/model/families/pindral/PindralTransfers.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/pindral/documents/PindralConfigFiles.h"
#include "editor/model/families/pindral/documents/PindralMapXML.h"
#include "editor/model/families/pindral/documents/PindralSystemReader.h"
#include "editor/model/families/pindral/transfer/PindralGatewayTransfer.h"
#include "platform/core/FilePath.h"
#include "platform/core/Paths.h"

namespace {

constexpr int kRead = 2;
constexpr int kNotRead = 4;
constexpr int kNamesConfigAbove = 785;
constexpr LPCTSTR kRetrieveFailed = "Failed to retrieve configuration for Pindral %d";

void SetStatus(int* pStatus, int nStatus) {
  if (pStatus) *pStatus = nStatus;
}

bool IsRead(const int* pStatus) { return pStatus && *pStatus == kRead; }

BOOL Retrieve(LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword, LPCTSTR lpszLocal, LPCTSTR lpszFolder,
              LPCTSTR lpszFile, int nText = 1) {
  FtpTransferRequest request;
  request.textTransfer = nText;
  request.operation = FtpTransferRequest::kRetrieve;
  request.server = lpszHost;
  request.user = lpszUser;
  request.password = lpszPassword;
  request.localPath = lpszLocal;
  request.remoteFolder = lpszFolder;
  request.remoteFile = lpszFile;
  request.warnNoServer = 0;
  return RunFtpTransfer(request, nullptr);
}

}  // namespace

int CPindralGatewayTransfer::Upload(CNX_DownloadableDeviceInterface* pInterface, int* pStatus, int nCompareOnly) {
  CPindralInterface* pChannel = nullptr;
  int nFirmware = 0;
  bool bFtp = false;
  CString host, user, password;
  const int nPrepared = Prepare(pInterface, pChannel, nFirmware, bFtp, host, user, password);
  if (nPrepared != 0) return nPrepared;
  if (bFtp) return UploadOverFtp(*pChannel, pStatus, nCompareOnly, host, user, password, nFirmware);
  return UploadOverLink(*pChannel, pStatus, nCompareOnly, nFirmware);
}

// ---- the rules

void CPindralGatewayTransfer::ReadSystemConfig(int nFrame, int* pStatus) {
  CPindralConfig config = *m_gateway.GetConfig();
  const CPindralConfigFiles files;
  if (files.ReadSystemConfig(GetPindralConfigurationInfoPath(), GetLocalSystemConfigPath(), config)) {
    SetStatus(pStatus, kRead);
    *m_gateway.GetConfig() = config;
    m_gateway.SetFrameId(nFrame);
  } else {
    SetStatus(pStatus, kNotRead);
    Tell(kRetrieveFailed, false);
  }
}

bool CPindralGatewayTransfer::ReadSnapshot(int* pStatus) {
  CPindralSystemInfo& info = m_gateway.GetConfig()->GetSystemInfo();
  CPindralSystemReader reader;
  *reader.GetSystemInfo() = info;
  if (!reader.ReadSnapshot(GetLocalSnapshotPath())) {
    SetStatus(pStatus, kNotRead);
    Tell(kRetrieveFailed, false);
    return false;
  }
  // The time settings are the editor's, not the gateway's report.
  const DWORD dwTimeServer = info.GetTimeServerAddress();
  const int nTimeout = info.GetTimeServerTimeout();
  const int nZone = info.GetTimeZoneId();
  info = *reader.GetSystemInfo();
  info.SetTimeServerAddress(dwTimeServer);
  info.SetTimeServerTimeout(nTimeout);
  info.SetTimeZoneId(nZone);
  return true;
}

void CPindralGatewayTransfer::ApplySnmp(LPCTSTR lpszPath, int* pStatus, int nCompareOnly) {
  CSnmpFileHelper helper;
  helper.ReadFile(lpszPath);
  CSNMPData& current = m_gateway.GetConfig()->GetSnmpData();
  if (*helper.GetData() == current) return;
  if (nCompareOnly)
    SetStatus(pStatus, kNotRead);
  else
    current = *helper.GetData();
}

void CPindralGatewayTransfer::ApplyMap(LPCTSTR lpszPath, int nCompareOnly) {
  CNX_MatrixManager read;
  CPindralMapXML map(&read);
  if (map.ReadMap(lpszPath) != 0) return;
  *m_gateway.GetDetectedMatrices() = read;
  if (!nCompareOnly) *m_gateway.GetConfiguredMatrices() = read;
}

void CPindralGatewayTransfer::ApplyNamesConfig(LPCTSTR lpszPath, int* pStatus, int nCompareOnly) {
  CDeviceXML xml;
  if (xml.ReadNamesConfig(lpszPath) != 0) return;
  int nEnabled = 0;
  xml.GetNamesConfigSettings(&nEnabled, nullptr, nullptr);
  if (nCompareOnly) {
    if (nEnabled != m_gateway.GetAutomation()) SetStatus(pStatus, kNotRead);
  } else {
    m_gateway.SetAutomation(nEnabled);
  }
}

// ---- the paths

int CPindralGatewayTransfer::UploadOverLink(CPindralInterface& channel, int* pStatus, int nCompareOnly,
                                            int nFirmware) {
  if (!MakeStorageFolder()) {
    CString text;
    text.Format("Could not create storage directory:  %s", static_cast<LPCTSTR>(GetStorageFolder()));
    GetEditorContext().ReportMessage(text, CNX_EditorContext::kInformation);
    return -1;
  }
  CPindralTransfers& transfers = GetPindralTransfers();
  const int nEditor = channel.GetDeviceAddress();
  const int nFrame = m_gateway.GetFrameId();
  auto fetch = [&](const CString& device, const CString& local, LPCTSTR lpszCaption) {
    return transfers.FetchDeviceFile(nEditor, nFrame, device, local, lpszCaption) != FALSE;
  };
  if (!fetch("devfs:/sysconfig.xml", GetLocalSystemConfigPath(), "Updating Pindral System Configuration")) return 0;
  ReadSystemConfig(channel.GetFrameId(), pStatus);
  if (!IsRead(pStatus)) return 0;
  if (channel.RequestSnapshot() != 0 ||
      !fetch("sfs:snapshot.xml", GetLocalSnapshotPath(), "Updating Pindral System Configuration")) {
    SetStatus(pStatus, kNotRead);
    Tell(kRetrieveFailed, false);
    return 0;
  }
  if (!ReadSnapshot(pStatus)) return 0;
  const CString prefix = GetEditorContext().GetPreferenceString("MorvessaFileSysPrefix", "devfs:/");
  const bool bDelete = GetEditorContext().GetPreferenceInt("MorvessaDeleteFilesAfterUpload", 0) != 0;
  const CString snmp = GetUploadPath("SNMP.xnv");
  if (fetch(prefix + "morvessa.xnv", snmp, "Updating Pindral SNMP Agent")) {
    ApplySnmp(snmp, pStatus, nCompareOnly);
    if (bDelete) std::remove(snmp);
  }
  if (m_gateway.GetConfig()->HasMatrixProtocol()) {
    const CString map = GetUploadPath("MAP.xml");
    if (fetch(prefix + "mmatrix.xml", map, "Updating Pindral Matrix Map")) ApplyMap(map, nCompareOnly);
  } else {
    m_gateway.GetDetectedMatrices()->RemoveAll();
  }
  if (nFirmware > kNamesConfigAbove) {
    const CString names = GetUploadPath("namescfg.xml");
    if (fetch(prefix + "namescfg.xml", names, "Updating Pindral DB-Sync config")) {
      ApplyNamesConfig(names, pStatus, nCompareOnly);
      if (bDelete) std::remove(names);
    }
  }
  return 0;
}

void CPindralGatewayTransfer::SynchroniseWebUsers(LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword) {
  if (!m_gateway.GetWebUserServer()) return;
  CString folder;
  m_gateway.GetWebWorkFolder(folder);
  if (folder.IsEmpty()) return;
  const CString security = PathJoin(folder, "affirm.sec");
  if (!CreateFolderPath(folder) ||
      !Retrieve(lpszHost, lpszUser, lpszPassword, security, "devfs:/sys/", "affirm.sec", 0) ||
      !Retrieve(lpszHost, lpszUser, lpszPassword, PathJoin(folder, "vistrel.bin"), "devfs:/apache/htdocs/",
                "vistrel.bin")) {
    m_gateway.DeleteWorkFolder();
    return;
  }
  m_gateway.MergeDeviceUsers(security);
}

int CPindralGatewayTransfer::UploadOverFtp(CPindralInterface& channel, int* pStatus, int nCompareOnly,
                                           LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword, int nFirmware) {
  int nFirst = 0, nSecond = 0;
  channel.QueryWebSupport(&nFirst, &nSecond);
  if (!MakeStorageFolder()) {
    CString text;
    text.Format("Could not create storage directory:  %s", static_cast<LPCTSTR>(GetStorageFolder()));
    GetEditorContext().ReportMessage(text, CNX_EditorContext::kInformation);
    return -1;
  }
  auto retrieve = [&](const CString& local, LPCTSTR lpszFolder, LPCTSTR lpszFile) {
    return Retrieve(lpszHost, lpszUser, lpszPassword, local, lpszFolder, lpszFile) != FALSE;
  };
  bool bLast = retrieve(GetLocalSystemConfigPath(), "devfs:/", "sysconfig.xml");
  if (bLast) {
    ReadSystemConfig(channel.GetFrameId(), pStatus);
    if (IsRead(pStatus)) {
      if (channel.RequestSnapshot() != 0) {
        SetStatus(pStatus, kNotRead);
        Tell(kRetrieveFailed, false);
      } else {
        bLast = retrieve(GetLocalSnapshotPath(), "sfs:/", "snapshot.xml");
        if (!bLast) {
          SetStatus(pStatus, kNotRead);
          Tell(kRetrieveFailed, false);
        } else {
          ReadSnapshot(pStatus);
        }
      }
    }
  }
  if (!bLast) return 0;
  if (IsRead(pStatus)) {
    const CString snmp = GetUploadPath("SNMP.xnv");
    if (!retrieve(snmp, "devfs:/", "morvessa.xnv")) return 0;
    ApplySnmp(snmp, pStatus, nCompareOnly);
    std::remove(snmp);
  }
  if (IsRead(pStatus)) {
    if (m_gateway.GetConfig()->HasMatrixProtocol()) {
      const CString map = GetUploadPath("MAP.xml");
      if (!retrieve(map, "devfs:/", "mmatrix.xml")) return 0;
      ApplyMap(map, nCompareOnly);
      std::remove(map);
    } else {
      m_gateway.GetDetectedMatrices()->RemoveAll();
    }
    if (IsRead(pStatus) && nFirst == 1 && nSecond == 1) SynchroniseWebUsers(lpszHost, lpszUser, lpszPassword);
  }
  if (nFirmware > kNamesConfigAbove) {
    const CString names = GetUploadPath("namescfg.xml");
    if (retrieve(names, "devfs:/", "namescfg.xml")) ApplyNamesConfig(names, pStatus, nCompareOnly);
    std::remove(names);
  }
  return 0;
}
