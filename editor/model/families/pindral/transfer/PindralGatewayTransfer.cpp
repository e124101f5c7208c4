/*
 * Sends a gateway its configuration files, over the FTP server on the gateway or over the control
 * link. Download first asks the gateway for its version; the answer sets the number of levels and,
 * with a login, a ping and the connection type, the path taken. Both paths bring a local copy of
 * the system configuration up to date and send it, then write and send the names, DB-Sync, SNMP
 * and matrix map files as they apply, stopping at the first failure. Only the FTP path goes on to
 * the web files. Files already sent stay on the gateway when a later one fails.
 */
#include "editor/model/families/pindral/transfer/PindralGatewayTransfer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/PingAddress.h"
#include "editor/link/SnmpFileHelper.h"
#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/PindralInterface.h"
#include "editor/model/families/pindral/PindralTransfers.h"
#include "editor/model/families/pindral/documents/PindralConfigFiles.h"
#include "editor/model/families/pindral/documents/PindralMapXML.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/Collections.h"
#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Paths.h"

namespace {

// The trailing slash lets a file name be appended directly, as in "devfs:/sysconfig.xml".
constexpr LPCTSTR kDeviceFolder = "devfs:/";
constexpr LPCTSTR kSystemConfigName = "sysconfig.xml";
constexpr LPCTSTR kNamesName = "names.txt";
constexpr LPCTSTR kNamesConfigName = "namescfg.xml";
constexpr LPCTSTR kSnmpName = "morvessa.xnv";
constexpr LPCTSTR kMapName = "mmatrix.xml";
// The gateway's kind in the version answer (its image in the device tree).
constexpr int kVersionFamily = 11;
// Firmware 552 and later gets names for 16 levels, 551 and earlier for 8.
constexpr int kSixteenLevelsFrom = 552;
// Compared in two ways: FTP is allowed from 785 itself, while the DB-Sync file goes only to
// firmware above it, so 786 is the first to get that file.
constexpr int kFtpFrom = 785;
// Steps the progress bar counts for the web files the FTP path did not send.
constexpr int kWebSteps = 13;

CString DatabasePath() {
  // The extra character and the zero fill keep the text terminated, and give an empty string if no
  // path is written.
  char szPath[engine::kDatabasePathChars + 1] = {};
  GetDatabasePath(szPath);
  return szPath;
}

bool Exists(LPCTSTR lpszPath) {
  // The error_code form does not throw; a path that cannot be checked counts as absent.
  std::error_code ec;
  return std::filesystem::exists(lpszPath, ec);
}

// One FTP transfer with the no-server message off; TRUE when it ended with
// OK.
BOOL Ftp(FtpTransferRequest::Operation nOperation, LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword,
         LPCTSTR lpszLocal, LPCTSTR lpszFolder, LPCTSTR lpszFile, int nText = 1, CString* pFailure = nullptr) {
  FtpTransferRequest request;
  request.operation = nOperation;
  request.server = lpszHost;
  request.user = lpszUser;
  request.password = lpszPassword;
  // Null is accepted for the local path, folder and file and becomes an empty string; the host and
  // the login are passed on as given.
  request.localPath = lpszLocal ? lpszLocal : "";
  request.remoteFolder = lpszFolder ? lpszFolder : "";
  request.remoteFile = lpszFile ? lpszFile : "";
  request.textTransfer = nText;
  request.warnNoServer = 0;
  request.pFailure = pFailure;
  return RunFtpTransfer(request, nullptr);
}

int DownloadGateway(CPindralGateway& gateway, CNX_DownloadableDeviceInterface* pInterface) {
  // Each call builds its own transfer object, so nothing but the gateway itself carries over from
  // one transfer to the next.
  return CPindralGatewayTransfer(gateway).Download(pInterface);
}

int UploadGateway(CPindralGateway& gateway, CNX_DownloadableDeviceInterface* pInterface, int* pStatus,
                  int nCompareOnly) {
  return CPindralGatewayTransfer(gateway).Upload(pInterface, pStatus, nCompareOnly);
}

}  // namespace

CPindralGatewayTransfer::CPindralGatewayTransfer(CPindralGateway& gateway) : m_gateway(gateway) {}

void RegisterPindralGatewayTransfer() {
  // Static because the gateway class is handed the address, which must stay valid after this
  // function returns.
  static const CPindralGateway::TransferOperations operations{&DownloadGateway, &UploadGateway};
  CPindralGateway::SetTransferOperations(&operations);
}

// ---- paths

CString CPindralGatewayTransfer::GetStorageFolder() const {
  const CString path = DatabasePath();
  // An empty result means that no database path is set; the path methods below pass the empty
  // string on, and their callers must test for it.
  if (path.IsEmpty()) return CString();
  return CompanionFolder(path);
}

CString CPindralGatewayTransfer::GetLocalSystemConfigPath() const {
  const CString folder = GetStorageFolder();
  if (folder.IsEmpty()) return CString();
  CString name;
  // Eight hex digits keep the names distinct for every frame ID: 261 gives
  // "Pindral_00000105_sysconfig.xml".
  name.Format("Pindral_%08X_sysconfig.xml", static_cast<unsigned>(m_gateway.GetFrameId()));
  return PathJoin(folder, name);
}

CString CPindralGatewayTransfer::GetLocalSnapshotPath() const {
  const CString folder = GetStorageFolder();
  if (folder.IsEmpty()) return CString();
  CString name;
  name.Format("Pindral_%08X_snapshot.xml", static_cast<unsigned>(m_gateway.GetFrameId()));
  return PathJoin(folder, name);
}

CString CPindralGatewayTransfer::GetUploadPath(LPCTSTR lpszName) const {
  return GetTemporaryPath(UploadFileName(m_gateway.GetFrameId(), lpszName));
}

CString CPindralGatewayTransfer::UploadFileName(int nFrameId, LPCTSTR lpszName) {
  // With "names.txt", gateway 5 gives "G05_names.txt" and gateway 261 gives "G105_names.txt".
  CString name;
  // The whole ID, at least two digits: gateways 5 and 261 must not share.
  name.Format("G%2.2X_%s", static_cast<unsigned>(nFrameId), lpszName);
  return name;
}

bool CPindralGatewayTransfer::MakeStorageFolder() const {
  const CString folder = GetStorageFolder();
  return !folder.IsEmpty() && CreateFolderPath(folder);
}

CString CPindralGatewayTransfer::GetTemporaryPath(LPCTSTR lpszName) {
  // The file lies beside the database, not in the companion folder of GetStorageFolder. The name
  // is used as given, so a caller that needs one file per gateway puts the ID into it, as
  // GetUploadPath does.
  const CString path = DatabasePath();
  return path.IsEmpty() ? CString() : PathJoin(PathFolder(path), lpszName);
}

void CPindralGatewayTransfer::DeleteIfWanted(LPCTSTR lpszPath) {
  // Files are kept unless the preference is set. The result of the removal is ignored, so a file
  // that was never written does no harm here.
  if (GetEditorContext().GetPreferenceInt("MorvessaDeleteFilesAfterDownload", 0) != 0) std::remove(lpszPath);
}

void CPindralGatewayTransfer::Tell(LPCTSTR lpszFormat, bool bError) const {
  CString text;
  // The frame ID is the only argument, so a text may hold one %d at most; texts without it simply
  // leave the argument unused.
  text.Format(lpszFormat, m_gateway.GetFrameId());
  GetEditorContext().ReportMessage(text, bError ? CNX_EditorContext::kError : CNX_EditorContext::kInformation);
}

// ---- the files

BOOL CPindralGatewayTransfer::UpdateSystemConfig(LPCTSTR lpszPath) const {
  const CPindralConfigFiles files;
  // Works on the copy at lpszPath, which is why both download paths first fetch the gateway's own
  // file when there is none.
  return files.UpdateSystemConfig(GetPindralConfigurationInfoPath(), *m_gateway.GetConfig(), lpszPath);
}

BOOL CPindralGatewayTransfer::WriteNamesConfig(LPCTSTR lpszPath) const {
  CStringArray servers;
  std::vector<int> ids;
  if (m_gateway.GetNameServers(servers) > 0)
    GetPindralTransfers().FindDevicesOwningNames(servers, ids, m_gateway.GetDeviceID());
  // Keeps the two lists parallel: with three servers and two IDs found, the third ID becomes -1.
  ids.resize(static_cast<size_t>(servers.GetSize()), -1);
  const CPindralConfigFiles files;
  return files.WriteNamesConfig(lpszPath, m_gateway.GetAutomation(), 1, 4, servers, ids);
}

BOOL CPindralGatewayTransfer::WriteSnmpFile(LPCTSTR lpszPath) const {
  CSnmpFileHelper helper;
  helper.SetData(m_gateway.GetConfig()->GetSnmpData());
  // The helper reports success as 0, which becomes TRUE here so that the writers can be tested
  // alike; WriteMatrixMap does the same.
  return helper.WriteFile(lpszPath, "Morvessa") == 0;
}

BOOL CPindralGatewayTransfer::WriteMatrixMap(LPCTSTR lpszPath) const {
  CPindralMapXML map(m_gateway.GetConfiguredMatrices());
  return map.WriteMap(lpszPath) == 0;
}

// ---- the download

int CPindralGatewayTransfer::Prepare(CNX_DownloadableDeviceInterface* pInterface, CPindralInterface*& pChannel,
                                     int& nFirmware, bool& bFtp, CString& host, CString& user, CString& password) {
  // A null interface or one of another kind leaves pChannel null. Download relies on that to tell
  // this case from a failed version query.
  pChannel = dynamic_cast<CPindralInterface*>(pInterface);
  if (!pChannel) return -1;
  const int nFrame = m_gateway.GetFrameId();
  pChannel->SetFrameId(nFrame);
  pChannel->SetCommandFlags(4);
  int nFirst = 0;
  const int nVersions = pChannel->QueryDeviceVersions(nFrame, kVersionFamily, nFirst, nFirmware);
  if (nVersions != 0) return nVersions;
  // Zero-filled so that host, user and password come out as empty strings when a query below fails
  // or is skipped.
  char szUser[64] = {}, szPassword[64] = {};
  char szAddress[64] = {}, szGateway[64] = {}, szMask[64] = {};
  bFtp = false;
  // The order matters: the ping needs the address from the network settings, and the login is
  // tried only on a host that answered.
  if (pChannel->GetFtpLogin(nFrame, szUser, szPassword) == 0 &&
      pChannel->GetNetworkSettings(nFrame, szAddress, szGateway, szMask) && PingAddress(szAddress, 1000))
    bFtp = Ftp(FtpTransferRequest::kVerify, szAddress, szUser, szPassword, "", kDeviceFolder, "") != FALSE;
  host = szAddress;
  user = szUser;
  password = szPassword;
  // The FTP path needs an IP connection and a gateway that knows it.
  bFtp = bFtp && GetConnectionType() == 2 && nFirmware >= kFtpFrom;
  // 0 says only that the version was read. Whether FTP can be used is in bFtp, and a false there
  // is no error: the link path is taken.
  return 0;
}

int CPindralGatewayTransfer::Download(CNX_DownloadableDeviceInterface* pInterface) {
  CPindralInterface* pChannel = nullptr;
  int nFirmware = 0;
  bool bFtp = false;
  CString host, user, password;
  const int nPrepared = Prepare(pInterface, pChannel, nFirmware, bFtp, host, user, password);
  // The failed step is kept on the channel, so it can be recorded only when there is one.
  if (nPrepared != 0 && pChannel != nullptr) {
    // A malformed answer is dropped by the reader, so silence and nonsense
    // both end here.
    CString step;
    step.Format("the version query of gateway %d (no reply that could be read)", m_gateway.GetFrameId());
    pChannel->SetFailedStep(step);
  }
  // Any failed version query ends as -6, whatever code it gave; -1 stands for an unsuitable
  // interface.
  if (nPrepared != 0) return pChannel ? -6 : -1;
  const int nLevels = nFirmware >= kSixteenLevelsFrom ? 16 : 8;
  // The path is chosen once: a failure over FTP is returned and not retried over the link.
  if (bFtp) return DownloadOverFtp(*pChannel, nLevels, host, user, password, nFirmware);
  return DownloadOverLink(*pChannel, nLevels, nFirmware);
}

int CPindralGatewayTransfer::DownloadOverLink(CPindralInterface& channel, int nLevelCount, int nFirmware) {
  CPindralTransfers& transfers = GetPindralTransfers();
  const int nEditor = channel.GetDeviceAddress();
  const int nFrame = m_gateway.GetFrameId();
  const CString local = GetLocalSystemConfigPath();
  // A copy already in the storage folder is used without asking the gateway; the file is fetched
  // only when it is missing.
  if (local.IsEmpty() || !Exists(local)) {
    if (local.IsEmpty() || !MakeStorageFolder()) {
      Tell("Failed to retrieve configuration for Pindral %d", false);
      return -1;
    }
    const BOOL bFetched = transfers.FetchDeviceFile(nEditor, nFrame, CString(kDeviceFolder) + kSystemConfigName,
                                                    local, "Updating Pindral System Configuration");
    // Sent before the result is looked at, so the gateway gets it after a failed fetch too.
    channel.SendCarriageReturn(FALSE);
    if (!bFetched) {
      Tell("Failed to send configuration for Pindral %d", false);
      return -1;
    }
  }
  if (!UpdateSystemConfig(local)) {
    Tell("Failed to send configuration for Pindral %d", false);
    return -1;
  }
  // Anything but kSent ends the download with the message, a cancel included, unlike in the send
  // helper below. The target here is the full file path, where the helper gives only the folder.
  if (transfers.SendDeviceFile(nEditor, nFrame, local, CString(kDeviceFolder) + kSystemConfigName,
                               "Transferring Pindral Configuration") != CPindralTransfers::kSent) {
    Tell("Failed downloading Pindral %d configuration.", false);
    return -1;
  }
  channel.SendCarriageReturn(FALSE);
  // One file of the database folder into "devfs:/": 0, or nFailure after
  // the message (none when cancelled).
  auto send = [&](LPCTSTR lpszName, LPCTSTR lpszCaption, LPCTSTR lpszError, bool bError, int nFailure) {
    const CString path = GetTemporaryPath(lpszName);
    const int nSent = transfers.SendDeviceFile(nEditor, nFrame, path, kDeviceFolder, lpszCaption);
    // Done before the result is tested, so the preference also clears the file after a failed
    // transfer.
    DeleteIfWanted(path);
    if (nSent == CPindralTransfers::kSent) return 0;
    // A cancel is silent but still returns nFailure, so the files after it are not sent.
    if (nSent != CPindralTransfers::kCancelled) Tell(lpszError, bError);
    return nFailure;
  };
  // Stays 0 when a file is not needed, so a skipped file never stops the ones after it.
  int nResult = 0;
  if (m_gateway.MustSendNamesFile(nFirmware)) {
    if (!transfers.WriteNamesFile(GetTemporaryPath(kNamesName), nLevelCount)) {
      Tell("Name Mapping File Transfer Error.", false);
      nResult = -1;
    } else {
      nResult = send(kNamesName, "Downloading Name Mapping File", "Name Mapping File Transfer Error.", false, -1);
    }
  }
  channel.SendCarriageReturn(FALSE);
  if (nResult != 0) return nResult;
  if (nFirmware > kFtpFrom) {
    // When writing fails, the comma expression shows the message and then yields -2. On this path
    // -1 marks the system configuration or names file, -2 one of the later files.
    nResult = WriteNamesConfig(GetTemporaryPath(kNamesConfigName))
                  ? send(kNamesConfigName, "Downloading Pindral DB-Sync Configuration",
                         "DB-Sync Configuration File Transfer Error!", true, -2)
                  : (Tell("DB-Sync Configuration File Transfer Error!", true), -2);
  }
  channel.SendCarriageReturn(FALSE);
  if (nResult == 0) {
    nResult = WriteSnmpFile(GetTemporaryPath(kSnmpName))
                  ? send(kSnmpName, "Downloading Pindral SNMP Agent", "SNMP Agent File Transfer Error!", true, -2)
                  : (Tell("SNMP Agent File Transfer Error!", true), -2);
    channel.SendCarriageReturn(FALSE);
  }
  if (nResult == 0 && m_gateway.GetConfig()->HasMatrixProtocol()) {
    nResult = WriteMatrixMap(GetTemporaryPath(kMapName))
                  ? send(kMapName, "Downloading Pindral Matrix Map", "Matrix Map File Transfer Error!", true, -2)
                  : (Tell("Matrix Map File Transfer Error!", true), -2);
    channel.SendCarriageReturn(FALSE);
  }
  return nResult;
}

int CPindralGatewayTransfer::DownloadOverFtp(CPindralInterface& channel, int nLevelCount, LPCTSTR lpszHost,
                                             LPCTSTR lpszUser, LPCTSTR lpszPassword, int nFirmware) {
  // A file the server did not take or give: the fixed text, then the file,
  // the server and what it did, which also name the download's step.
  auto tellFile = [&](LPCTSTR lpszError, bool bSend, LPCTSTR lpszFile, const CString& failure) {
    CString text;
    text.Format(lpszError, m_gateway.GetFrameId());
    // The note is added after Format has run, so a percent sign in a file name or in the server's
    // answer is not taken for a format.
    text += "\n\n" + NoteFtpFileFailure(&channel, bSend, kDeviceFolder, lpszFile, lpszHost, failure);
    GetEditorContext().ReportMessage(text, CNX_EditorContext::kInformation);
  };
  const CString local = GetLocalSystemConfigPath();
  // Kept for the end of the method, where it decides whether one more carriage return is due.
  const bool bFetch = local.IsEmpty() || !Exists(local);
  if (bFetch) {
    if (local.IsEmpty() || !MakeStorageFolder()) {
      Tell("Failed to retrieve configuration for Pindral %d", false);
      return -1;
    }
    CString failure;
    const BOOL bFetched = Ftp(FtpTransferRequest::kRetrieve, lpszHost, lpszUser, lpszPassword, local, kDeviceFolder,
                              kSystemConfigName, 1, &failure);
    channel.SendCarriageReturn(FALSE);
    // The user learns why the download failed, as on the link path.
    if (!bFetched) {
      tellFile("Failed to retrieve configuration for Pindral %d", false, kSystemConfigName, failure);
      return -1;
    }
  }
  if (!UpdateSystemConfig(local)) {
    Tell("Failed to send configuration for Pindral %d", false);
    return -1;
  }
  CString failure;
  if (!Ftp(FtpTransferRequest::kSend, lpszHost, lpszUser, lpszPassword, local, kDeviceFolder, kSystemConfigName, 1,
           &failure)) {
    tellFile("Failed downloading Pindral %d configuration.", true, kSystemConfigName, failure);
    return -1;
  }
  channel.SendCarriageReturn(FALSE);
  // One file of the database folder written and sent into "devfs:/": 0, or
  // -1 after the message.
  auto send = [&](LPCTSTR lpszName, BOOL bWritten, LPCTSTR lpszError) {
    const CString path = GetTemporaryPath(lpszName);
    CString failure;
    // The caller writes the file while building the arguments, so bWritten is known before this
    // runs; a file that was not written is never sent.
    const BOOL bSent = bWritten && Ftp(FtpTransferRequest::kSend, lpszHost, lpszUser, lpszPassword, path,
                                       kDeviceFolder, lpszName, 1, &failure);
    DeleteIfWanted(path);
    if (bSent) return 0;
    // The note about the server is given only when the server was asked. A file that could not be
    // written gets the plain text.
    if (bWritten)
      tellFile(lpszError, true, lpszName, failure);
    else
      Tell(lpszError, false);
    return -1;
  };
  int nResult = 0;
  if (m_gateway.MustSendNamesFile(nFirmware))
    nResult = send(kNamesName, GetPindralTransfers().WriteNamesFile(GetTemporaryPath(kNamesName), nLevelCount),
                   "Name Mapping File Transfer Error.");
  channel.SendCarriageReturn(FALSE);
  if (nResult == 0 && nFirmware > kFtpFrom)
    nResult = send(kNamesConfigName, WriteNamesConfig(GetTemporaryPath(kNamesConfigName)),
                   "DB-Sync Configuration File Transfer Error.");
  channel.SendCarriageReturn(FALSE);
  if (nResult == 0) {
    nResult = send(kSnmpName, WriteSnmpFile(GetTemporaryPath(kSnmpName)), "SNMP Agent File Transfer Error.");
    channel.SendCarriageReturn(FALSE);
  }
  if (nResult == 0 && m_gateway.GetConfig()->HasMatrixProtocol()) {
    nResult = send(kMapName, WriteMatrixMap(GetTemporaryPath(kMapName)), "Matrix Map File Transfer Error.");
    // Leaves without the carriage return, whereas the SNMP file above is followed by one even when
    // it failed.
    if (nResult != 0) return nResult;
    channel.SendCarriageReturn(FALSE);
  }
  if (nResult != 0) return nResult;
  // Start at 0 so that values the query does not fill in count as no web support; both must be 1
  // for the web files to go.
  int nFirst = 0, nSecond = 0;
  channel.QueryWebSupport(&nFirst, &nSecond);
  if (nFirst == 1 && nSecond == 1) {
    // Binding tells the server its database and frame key, which fix where its files go; feeding
    // then supplies names, levels and sources, so it comes second.
    m_gateway.BindWebObject(0);
    m_gateway.FeedWebObject();
    if (CNX_WebUserServer* pServer = m_gateway.GetWebUserServer()) {
      pServer->DownloadStepA();
      pServer->DownloadStepB();
    }
    nResult = SendWebFiles(channel, lpszHost, lpszUser, lpszPassword);
    // Evens out the count: a fetched system configuration has already caused one carriage return
    // above, a local copy has not.
    if (!bFetch) channel.SendCarriageReturn(FALSE);
  } else {
    // The web steps are counted off without sending anything, so that the progress bar still
    // advances by its 13 steps.
    for (int i = 0; i < kWebSteps; ++i) channel.NotifyCommandSent();
  }
  return nResult;
}

int CPindralGatewayTransfer::SendWebFiles(CPindralInterface& channel, LPCTSTR lpszHost, LPCTSTR lpszUser,
                                          LPCTSTR lpszPassword) {
  CNX_WebUserServer* pServer = m_gateway.GetWebUserServer();
  if (!pServer) return -1;
  CString folder;
  m_gateway.GetWebWorkFolder(folder);
  m_gateway.FeedWebObject();
  // The panel files have to be written before SendWebUserFiles sends the folder's contents.
  for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) pServer->WritePanelFile(n);
  // No work folder means nothing to send and counts as success, while a missing server above is a
  // failure.
  if (folder.IsEmpty()) return 0;
  // The callback gives the FTP sending a way to put carriage returns on the control link, which it
  // does not otherwise receive.
  return SendWebUserFiles(folder, lpszHost, lpszUser, lpszPassword, TRUE, [&channel] { channel.SendCarriageReturn(FALSE); });
}
