#include "editor/model/families/morvessa/MorvessaTransferSupport.h"

#include <cstdio>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/PingAddress.h"
#include "editor/model/families/morvessa/NX_MorvessaInterface.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralTransfers.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/FilePath.h"

namespace morvessa {

namespace {

BOOL Ftp(FtpTransferRequest::Operation nOperation, LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword,
         LPCTSTR lpszLocal, LPCTSTR lpszFolder, LPCTSTR lpszFile, CString* pFailure = nullptr) {
  FtpTransferRequest request;
  request.operation = nOperation;
  request.server = lpszHost;
  request.user = lpszUser;
  request.password = lpszPassword;
  request.localPath = lpszLocal ? lpszLocal : "";
  request.remoteFolder = lpszFolder ? lpszFolder : "";
  request.remoteFile = lpszFile ? lpszFile : "";
  request.warnNoServer = 0;
  request.pFailure = pFailure;
  return RunFtpTransfer(request, nullptr);
}

}  // namespace

int OpenFrameAccess(CNX_MorvessaRouter& frame, CNX_DownloadableDeviceInterface* pInterface, FrameAccess& access) {
  access = FrameAccess();
  access.pChannel = dynamic_cast<CNX_MorvessaInterface*>(pInterface);
  if (access.pChannel == nullptr) return -1;
  const int nFrame = frame.GetFrameID();
  access.pChannel->SetFrameID(nFrame);
  access.pChannel->SetTargetFrameID(nFrame);
  access.pChannel->SetCommandFlags(4);
  int nFirst = 0;
  const int nVersions = access.pChannel->QueryDeviceVersions(nFrame, frame.GetTreeIcon(), nFirst, access.nFirmware);
  if (nVersions < 0) {
    // The channel keeps what the frame did; the download names the step.
    access.pChannel->SetFailedStep("the version query");
    return nVersions;
  }
  char szUser[64] = {}, szPassword[64] = {};
  char szAddress[64] = {}, szGateway[64] = {}, szMask[64] = {};
  bool bReachable = false;
  if (access.pChannel->GetFtpLogin(nFrame, szUser, szPassword) == 0 &&
      access.pChannel->GetNetworkSettings(nFrame, szAddress, szGateway, szMask) && PingAddress(szAddress, 1000))
    bReachable = Ftp(FtpTransferRequest::kVerify, szAddress, szUser, szPassword, "", kDeviceFolder, "") != FALSE;
  access.host = szAddress;
  access.user = szUser;
  access.password = szPassword;
  access.bFtp = bReachable && GetConnectionType() == 2 && access.nFirmware >= kFtpFrom;
  return 0;
}

CString DatabaseFolder() {
  char szPath[engine::kDatabasePathChars + 1] = {};
  GetDatabasePath(szPath);
  return szPath[0] != '\0' ? PathFolder(szPath) : CString();
}

CString DatabaseFile(LPCTSTR lpszName) {
  const CString folder = DatabaseFolder();
  return folder.IsEmpty() ? CString() : PathJoin(folder, lpszName);
}

CString SafeFileName(LPCTSTR lpszName) {
  CString name(lpszName ? lpszName : "");
  for (const char c : {'/', '\\', ':'}) {
    const int n = name.ReverseFind(c);
    if (n >= 0) name = name.Mid(n + 1);
  }
  name.Trim();
  if (name.IsEmpty() || name == "." || name == "..") return CString();
  return name;
}

BOOL FtpSend(const FrameAccess& access, LPCTSTR lpszLocal, LPCTSTR lpszFolder, LPCTSTR lpszName, CString* pFailure) {
  return Ftp(FtpTransferRequest::kSend, access.host, access.user, access.password, lpszLocal, lpszFolder, lpszName,
             pFailure);
}

BOOL FtpFetch(const FrameAccess& access, LPCTSTR lpszLocal, LPCTSTR lpszFolder, LPCTSTR lpszName) {
  return Ftp(FtpTransferRequest::kRetrieve, access.host, access.user, access.password, lpszLocal, lpszFolder,
             lpszName);
}

TransferNameScope::TransferNameScope(CNX_MorvessaRouter& frame) {
  CString name;
  frame.GetFrameName(name);
  GetPindralTransfers().SetDeviceName(name);
}

TransferNameScope::~TransferNameScope() { GetPindralTransfers().SetDeviceName(nullptr); }

CString FileSystemPrefix() { return GetEditorContext().GetPreferenceString("MorvessaFileSysPrefix", kDeviceFolder); }

void DeleteIfWanted(LPCTSTR lpszPreference, LPCTSTR lpszPath) {
  if (lpszPath != nullptr && *lpszPath != '\0' && GetEditorContext().GetPreferenceInt(lpszPreference, 0) != 0)
    std::remove(lpszPath);
}

}  // namespace morvessa
