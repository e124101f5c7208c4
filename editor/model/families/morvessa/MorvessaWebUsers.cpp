// The web users of a Morvessa frame: the frame's folder for the web-user
// server's files, the logical database handed to the server, the files
// regenerated and their checksum, the files sent by FTP and the frame's
// users merged back.
#include <exception>
#include <unistd.h>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/link/FtpTransfer.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/NX_WebUserService.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/FilePath.h"
#include "platform/core/Paths.h"
#include "platform/core/Trace.h"

namespace {

CNX_MorvessaRouter::MergeWindow& MergeWindowHook() {
  static CNX_MorvessaRouter::MergeWindow window;
  return window;
}

}  // namespace

void CNX_MorvessaRouter::SetMergeWindow(MergeWindow window) { MergeWindowHook() = std::move(window); }

BOOL CNX_MorvessaRouter::WebUserCall(LPCTSTR lpszName, const std::function<void(CNX_WebUserServer&)>& call) {
  if (!m_pWebUsers) return FALSE;
  try {
    call(*m_pWebUsers);
    return TRUE;
  } catch (const std::exception& e) {
    TraceChannel("morvessa", "web-user server: %s failed for %s: %s; step skipped\n", lpszName,
                 GetFrameKey().GetString(), e.what());
  } catch (...) {
    TraceChannel("morvessa", "web-user server: %s failed for %s; step skipped\n", lpszName, GetFrameKey().GetString());
  }
  return FALSE;
}

CString CNX_MorvessaRouter::GetFrameKey() const {
  CString key;
  key.Format("Morvessa_%d", GetFrameID());
  return key;
}

WebUserInvoker CNX_MorvessaRouter::Invoker() {
  return [this](LPCTSTR lpszName, const std::function<void(CNX_WebUserServer&)>& call) { WebUserCall(lpszName, call); };
}

int CNX_MorvessaRouter::SetVistrelPaths(BOOL bFromEngine) {
  if (!m_pWebUsers) return 0;
  const CString key = GetFrameKey();
  const WebUserBinding binding = ResolveWebUserBinding(bFromEngine, key);
  m_strWebUserFilePath = binding.userFile;
  BindWebUserServerTo(binding, key, Invoker());
  return 0;
}

void CNX_MorvessaRouter::DeleteVistrelWorkFolder() {
  DeleteFileOrFolder(PathFolder(ResolveWebUserBinding(FALSE, GetFrameKey()).userFile), TRUE);
}

int CNX_MorvessaRouter::PushDatabaseToVistrel() {
  if (!m_pWebUsers) return 0;
  FeedWebUserServer(GetFrameKey(), Invoker());
  m_nWebUserChecksum = ComputeWebUserChecksum(m_strWebUserFilePath);
  return m_nWebUserChecksum;
}

int CNX_MorvessaRouter::UpdateVistrelFiles(BOOL bPush) {
  if (GetControlStyle() != kAdvancedStyle) {
    m_nWebUserChecksum = 0;
    return 0;
  }
  if (bPush) {
    SetVistrelPaths(FALSE);
    PushDatabaseToVistrel();
  }
  DeleteVistrelWorkFolder();
  SetVistrelPaths(bPush);
  if (!m_pWebUsers) return 0;
  WebUserCall("WriteUserFile", [](CNX_WebUserServer& server) { server.WriteUserFile(); });
  WebUserCall("WritePanelFile", [](CNX_WebUserServer& server) {
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) server.WritePanelFile(n);
  });
  m_nWebUserChecksum = ComputeWebUserChecksum(m_strWebUserFilePath);
  return m_nWebUserChecksum;
}

void CNX_MorvessaRouter::InitialiseWebUsersWhenEmpty() {
  int nUsers = -1;
  WebUserCall("GetUserCount", [&](CNX_WebUserServer& server) { nUsers = server.GetUserCount(); });
  if (nUsers == 0) WebUserCall("InitialiseUsers", [](CNX_WebUserServer& server) { server.InitialiseUsers(); });
}

BOOL CNX_MorvessaRouter::GetVistrelFolder(CString& strFolder) {
  strFolder.Empty();
  SetVistrelPaths(FALSE);
  WebUserCall("GetVistrelFolder", [&](CNX_WebUserServer& server) { strFolder = server.GetVistrelFolder(); });
  return TRUE;
}

int CNX_MorvessaRouter::VistrelNeedsDownload() {
  if (!m_pWebUsers) return 0;
  SetVistrelPaths(FALSE);
  PushDatabaseToVistrel();
  int nChanges = 0;
  WebUserCall("CheckForChanges", [&](CNX_WebUserServer& server) { nChanges = server.CheckForChanges(); });
  return nChanges;
}

int CNX_MorvessaRouter::SendVistrelFiles(LPCTSTR lpszAddress, LPCTSTR lpszUser, LPCTSTR lpszPassword) {
  if (!m_pWebUsers) return -1;
  CString folder;
  GetVistrelFolder(folder);
  PushDatabaseToVistrel();
  WebUserCall("WritePanelFile", [](CNX_WebUserServer& server) {
    for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}) server.WritePanelFile(n);
  });
  if (folder.IsEmpty()) return 0;
  return SendWebUserFiles(folder, lpszAddress, lpszUser, lpszPassword, FALSE, nullptr);
}

void CNX_MorvessaRouter::MergeFrameUsers(LPCTSTR lpszSecurityFile) {
  const CString security(lpszSecurityFile ? lpszSecurityFile : "");
  auto merge = [&]() {
    WebUserCall("ApplyDatabase", [](CNX_WebUserServer& server) { server.ApplyDatabase(); });
    int nUsers = 0;
    WebUserCall("GetUserCount", [&](CNX_WebUserServer& server) { nUsers = server.GetUserCount(); });
    if (nUsers < 1)
      WebUserCall("InitialiseUsers", [](CNX_WebUserServer& server) { server.InitialiseUsers(); });
    else
      WebUserCall("MergeUserFile", [&](CNX_WebUserServer& server) { server.MergeUserFile(security); });
    WebUserCall("WriteUserFile", [](CNX_WebUserServer& server) { server.WriteUserFile(); });
  };
  if (MergeWindowHook())
    MergeWindowHook()(merge);
  else
    merge();
}
