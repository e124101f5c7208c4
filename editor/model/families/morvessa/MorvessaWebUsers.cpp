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

constexpr LPCTSTR kTempFolderName = "TEVistrelTempFiles";
constexpr int kLevels = 16;

// The web files the server makes and where each goes on the frame, in the
// order they are sent.
struct WebFile {
  LPCTSTR name;
  LPCTSTR folder;
};
constexpr WebFile kWebFiles[] = {
    {"affirm.sec", "devfs:/sys/"},
    {"16x1conf.js", "devfs:/apache/htdocs/16x16pan/"},
    {"16x4conf.js", "devfs:/apache/htdocs/16x16pan/"},
    {"16x8conf.js", "devfs:/apache/htdocs/16x16pan/"},
    {"16x16conf.js", "devfs:/apache/htdocs/16x16pan/"},
    {"32x1conf.js", "devfs:/apache/htdocs/32x32pan/"},
    {"32x4conf.js", "devfs:/apache/htdocs/32x32pan/"},
    {"32x8conf.js", "devfs:/apache/htdocs/32x32pan/"},
    {"32x16conf.js", "devfs:/apache/htdocs/32x32pan/"},
    {"32x32conf.js", "devfs:/apache/htdocs/32x32pan/"},
    {"indexconf.js", "devfs:/apache/htdocs/indexpan/"},
    {"vistrel.bin", "devfs:/apache/htdocs/"},
};

CNX_MorvessaRouter::MergeWindow& MergeWindowHook() {
  static CNX_MorvessaRouter::MergeWindow window;
  return window;
}

CString TemporaryFolder() {
  char temp[MAX_PATH] = "";
  CString folder = GetTempPath(sizeof(temp), temp) > 0 ? CString(temp) : CString("/tmp/");
  folder.TrimRight('/');
  return PathJoin(folder, kTempFolderName);
}

// Where a database's web-user folders lie: beside it, in the folder named
// like it without its extension; under the temporary folder for a
// read-only or unsaved database. The name the server gets goes to strName.
CString ParentFolder(const CString& database, BOOL bReadOnly, CString* pName) {
  if (database.IsEmpty() || bReadOnly) {
    if (pName) *pName = kTempFolderName;
    return TemporaryFolder();
  }
  if (pName) *pName = PathFileName(database);
  return PathJoin(PathFolder(database), PathFileTitle(database));
}

CString EngineDatabasePath() {
  char szPath[engine::kDatabasePathChars + 1] = {};
  GetDatabasePath(szPath);
  return szPath;
}

BOOL IsReadOnly(const CString& path) { return !path.IsEmpty() && ::access(path, F_OK) == 0 && ::access(path, W_OK) != 0; }

CString JoinLines(const std::vector<CString>& lines) {
  CString text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\n";
    text += lines[i];
  }
  return text;
}

std::vector<int> EnabledLevels(const CNX_EditorContext& context) {
  std::vector<int> levels;
  const DWORD dwEnables = context.GetLevelEnables();
  for (int n = 0; n < kLevels; ++n)
    if (dwEnables & (1u << n)) levels.push_back(n);
  return levels;
}

// A physical number as the server takes it: -2 when not assigned.
int Physical(int n) { return n < 0 ? -2 : n; }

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

int CNX_MorvessaRouter::SetVistrelPaths(BOOL bFromEngine) {
  if (!m_pWebUsers) return 0;
  CString database;
  BOOL bReadOnly = FALSE;
  if (bFromEngine) {
    database = EngineDatabasePath();
  } else {
    database = GetEditorContext().GetDatabasePath();
    bReadOnly = IsReadOnly(database);
  }
  CString name;
  const CString parent = ParentFolder(database, bReadOnly, &name);
  const CString path = database.IsEmpty() || bReadOnly ? parent : database;
  const CString key = GetFrameKey();
  m_strWebUserFilePath = PathJoin(PathJoin(parent, key), "vistrel.bin");
  WebUserCall("SetDatabaseName", [&](CNX_WebUserServer& server) { server.SetDatabaseName(name); });
  WebUserCall("SetDatabasePath", [&](CNX_WebUserServer& server) { server.SetDatabasePath(path); });
  WebUserCall("SetFrameKey", [&](CNX_WebUserServer& server) { server.SetFrameKey(key); });
  return 0;
}

void CNX_MorvessaRouter::DeleteVistrelWorkFolder() {
  const CString database = GetEditorContext().GetDatabasePath();
  const CString folder = PathJoin(ParentFolder(database, IsReadOnly(database), nullptr), GetFrameKey());
  DeleteFileOrFolder(folder, TRUE);
}

int CNX_MorvessaRouter::PushDatabaseToVistrel() {
  if (!m_pWebUsers) return 0;
  const CNX_EditorContext& context = GetEditorContext();
  const std::vector<int> levels = EnabledLevels(context);
  const int nSources = context.GetSourceCount();
  const int nDestinations = context.GetDestinationCount();
  auto names = [](int nCount, const std::function<BOOL(int, CString&)>& get) {
    std::vector<CString> lines;
    for (int n = 0; n < nCount; ++n) {
      CString name;
      get(n, name);
      lines.push_back(name);
    }
    return JoinLines(lines);
  };
  const CString key = GetFrameKey();
  WebUserCall("SetFrameKey", [&](CNX_WebUserServer& server) { server.SetFrameKey(key); });
  const CString destinations =
      names(nDestinations, [&](int n, CString& s) { return context.GetDestinationName(n, s); });
  WebUserCall("SetDestinationNames", [&](CNX_WebUserServer& server) { server.SetDestinationNames(destinations); });
  const CString sources = names(nSources, [&](int n, CString& s) { return context.GetSourceName(n, s); });
  WebUserCall("SetSourceNames", [&](CNX_WebUserServer& server) { server.SetSourceNames(sources); });
  std::vector<CString> levelLines;
  for (int nLevel : levels) {
    CString name, number;
    context.GetLevelName(nLevel, name);
    number.Format("%d", nLevel);
    levelLines.push_back(name);
    levelLines.push_back(number);
  }
  const CString levelText = JoinLines(levelLines);
  WebUserCall("SetLevels", [&](CNX_WebUserServer& server) { server.SetLevels(levelText); });
  const CString categories =
      names(context.GetCategoryCount(), [&](int n, CString& s) { return context.GetCategoryName(n, s); });
  WebUserCall("SetCategoryNames", [&](CNX_WebUserServer& server) { server.SetCategoryNames(categories); });
  const CString indexes = names(context.GetIndexCount(), [&](int n, CString& s) { return context.GetIndexName(n, s); });
  WebUserCall("SetIndexNames", [&](CNX_WebUserServer& server) { server.SetIndexNames(indexes); });
  WebUserCall("status names", [&](CNX_WebUserServer& server) {
    for (int nLevel : levels) {
      server.BeginStatusNames(nLevel);
      for (int n = 0; n < nSources; ++n) {
        const CString name = context.GetStatusName(nLevel, n);
        server.AddStatusName(nLevel, name == "Unknown" ? "" : name.GetString());
      }
    }
  });
  WebUserCall("sources", [&](CNX_WebUserServer& server) {
    for (int n = 0; n < nSources; ++n) {
      server.AddSource();
      for (int nLevel : levels) server.SetSourcePhysical(n, nLevel, Physical(context.GetPhysicalSource(nLevel, n)));
    }
  });
  WebUserCall("destinations", [&](CNX_WebUserServer& server) {
    for (int n = 0; n < nDestinations; ++n) {
      server.AddDestination();
      for (int nLevel : levels)
        server.SetDestinationPhysical(n, nLevel, Physical(context.GetPhysicalDestination(nLevel, n)));
    }
  });
  WebUserCall("ApplyDatabase", [](CNX_WebUserServer& server) { server.ApplyDatabase(); });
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
  for (const WebFile& file : kWebFiles) {
    FtpTransferRequest request;
    request.operation = FtpTransferRequest::kSend;
    request.server = lpszAddress;
    request.user = lpszUser;
    request.password = lpszPassword;
    request.localPath = PathJoin(folder, file.name);
    request.remoteFolder = file.folder;
    request.remoteFile = file.name;
    request.warnNoServer = 0;
    const BOOL bSent = RunFtpTransfer(request, nullptr);
    // The security file's outcome does not count.
    if (!bSent && &file != &kWebFiles[0]) return -2;
  }
  return 0;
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
