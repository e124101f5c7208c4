#include "editor/model/families/pindral/NX_WebUserService.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "comms/Crc16.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/link/FtpTransfer.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/core/FilePath.h"
#include "platform/core/InstanceFolder.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Paths.h"

namespace {

CNX_WebUserService* g_pService = nullptr;

constexpr LPCTSTR kTempFolderName = "TEVistrelTempFiles";

CString EngineDatabasePath() {
  char szPath[engine::kDatabasePathChars + 1] = {};
  GetDatabasePath(szPath);
  return szPath;
}

// A file whose read-only attribute is set (no write permission for
// anyone), whoever the editor runs as; a missing file is not.
bool IsReadOnly(const CString& path) {
  struct stat st {};
  return ::stat(path, &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

CString JoinLines(const std::vector<CString>& lines) {
  CString text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += "\n";
    text += lines[i];
  }
  return text;
}

CString NameList(int nCount, const std::function<BOOL(int, CString&)>& get) {
  std::vector<CString> lines;
  lines.reserve(static_cast<size_t>(nCount > 0 ? nCount : 0));
  for (int n = 0; n < nCount; ++n) {
    CString name;
    get(n, name);
    lines.push_back(name);
  }
  return JoinLines(lines);
}

// A physical number as the server takes it: -2 when not assigned.
int Physical(int n) { return n < 0 ? -2 : n; }

}  // namespace

CString GetWebUserTempFolder() {
  // Private to this user and this editor: two editors (or two users) on one
  // machine never share it, and "New" in one leaves the other's files.
  const CString folder = GetInstanceTempFolder();
  return folder.IsEmpty() ? CString() : PathJoin(folder, kTempFolderName);
}

CString WebUserFolderName(LPCTSTR lpszKey) {
  CString name(lpszKey ? lpszKey : "");
  for (int i = 0; i < name.GetLength(); ++i)
    if (name[i] == '/' || name[i] == '\\' || name[i] == ':') name.SetAt(i, '_');
  return name;
}

WebUserBinding ResolveWebUserBinding(BOOL bFromEngine, LPCTSTR lpszKey) {
  const CString database = bFromEngine ? EngineDatabasePath() : GetEditorContext().GetDatabasePath();
  const bool bTemporary = database.IsEmpty() || (!bFromEngine && IsReadOnly(database));
  WebUserBinding binding;
  CString base;
  if (bTemporary) {
    base = GetWebUserTempFolder();
    binding.databaseName = kTempFolderName;
    binding.databasePath = base;
  } else {
    base = CompanionFolder(database);
    binding.databaseName = PathFileName(database);
    binding.databasePath = database;
  }
  // No private folder, no file: never one at the top of the file system.
  if (!base.IsEmpty()) binding.userFile = PathJoin(PathJoin(base, WebUserFolderName(lpszKey)), "vistrel.bin");
  return binding;
}

void BindWebUserServerTo(const WebUserBinding& binding, LPCTSTR lpszKey, const WebUserInvoker& invoke) {
  invoke("SetDatabaseName", [&](CNX_WebUserServer& server) { server.SetDatabaseName(binding.databaseName); });
  invoke("SetDatabasePath", [&](CNX_WebUserServer& server) { server.SetDatabasePath(binding.databasePath); });
  invoke("SetFrameKey", [&](CNX_WebUserServer& server) { server.SetFrameKey(lpszKey); });
}

void FeedWebUserServer(LPCTSTR lpszKey, const WebUserInvoker& invoke) {
  const CNX_EditorContext& context = GetEditorContext();
  std::vector<int> levels;
  const DWORD dwEnables = context.GetLevelEnables();
  for (int n = 0; n < CNX_WebUserServer::kLevels; ++n)
    if (dwEnables & (1u << n)) levels.push_back(n);
  const int nSources = context.GetSourceCount();
  const int nDestinations = context.GetDestinationCount();
  invoke("SetFrameKey", [&](CNX_WebUserServer& server) { server.SetFrameKey(lpszKey); });
  const CString destinations =
      NameList(nDestinations, [&](int n, CString& s) { return context.GetDestinationName(n, s); });
  invoke("SetDestinationNames", [&](CNX_WebUserServer& server) { server.SetDestinationNames(destinations); });
  const CString sources = NameList(nSources, [&](int n, CString& s) { return context.GetSourceName(n, s); });
  invoke("SetSourceNames", [&](CNX_WebUserServer& server) { server.SetSourceNames(sources); });
  std::vector<CString> levelLines;
  for (int nLevel : levels) {
    CString name, number;
    context.GetLevelName(nLevel, name);
    number.Format("%d", nLevel);
    levelLines.push_back(name);
    levelLines.push_back(number);
  }
  const CString levelText = JoinLines(levelLines);
  invoke("SetLevels", [&](CNX_WebUserServer& server) { server.SetLevels(levelText); });
  const CString categories =
      NameList(context.GetCategoryCount(), [&](int n, CString& s) { return context.GetCategoryName(n, s); });
  invoke("SetCategoryNames", [&](CNX_WebUserServer& server) { server.SetCategoryNames(categories); });
  const CString indexes =
      NameList(context.GetIndexCount(), [&](int n, CString& s) { return context.GetIndexName(n, s); });
  invoke("SetIndexNames", [&](CNX_WebUserServer& server) { server.SetIndexNames(indexes); });
  invoke("status names", [&](CNX_WebUserServer& server) {
    for (int nLevel : levels) {
      server.BeginStatusNames(nLevel);
      for (int n = 0; n < nSources; ++n) {
        const CString name = context.GetStatusName(nLevel, n);
        server.AddStatusName(nLevel, name == "Unknown" ? "" : name.GetString());
      }
    }
  });
  invoke("sources", [&](CNX_WebUserServer& server) {
    for (int n = 0; n < nSources; ++n) {
      server.AddSource();
      for (int nLevel : levels) server.SetSourcePhysical(n, nLevel, Physical(context.GetPhysicalSource(nLevel, n)));
    }
  });
  invoke("destinations", [&](CNX_WebUserServer& server) {
    for (int n = 0; n < nDestinations; ++n) {
      server.AddDestination();
      for (int nLevel : levels)
        server.SetDestinationPhysical(n, nLevel, Physical(context.GetPhysicalDestination(nLevel, n)));
    }
  });
  invoke("ApplyDatabase", [](CNX_WebUserServer& server) { server.ApplyDatabase(); });
}

CNX_WebUserService& GetWebUserService() {
  static CNX_NullWebUserService nullService;
  return g_pService != nullptr ? *g_pService : nullService;
}

CNX_WebUserService* SetWebUserService(CNX_WebUserService* pService) {
  CNX_WebUserService* pPrevious = g_pService;
  g_pService = pService;
  return pPrevious;
}

std::unique_ptr<CNX_WebUserServer> BindWebUserServer(LPCTSTR lpszFailure) {
  CNX_WebUserService& service = GetWebUserService();
  if (!service.IsAvailable()) return nullptr;
  std::unique_ptr<CNX_WebUserServer> pServer = service.CreateServer();
  if (!pServer) GetEditorContext().ReportMessage(lpszFailure, CNX_EditorContext::kError);
  return pServer;
}

CString FormatDottedAddress(DWORD dw) {
  CString text;
  text.Format("%d.%d.%d.%d", static_cast<int>((dw >> 24) & 0xFF), static_cast<int>((dw >> 16) & 0xFF),
              static_cast<int>((dw >> 8) & 0xFF), static_cast<int>(dw & 0xFF));
  return text;
}

int ComputeWebUserChecksum(LPCTSTR lpszPath) {
  std::FILE* f = lpszPath != nullptr ? std::fopen(lpszPath, "rb") : nullptr;
  if (f == nullptr) return 0;
  CCrc16 crc;
  unsigned char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) crc.UpdateBuffer(buffer, n);
  std::fclose(f);
  return static_cast<int>(crc.GetValue());
}

namespace {

// The web files the server makes and where each goes on the device, in
// the order they are sent.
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

}  // namespace

int SendWebUserFiles(LPCTSTR lpszFolder, LPCTSTR lpszHost, LPCTSTR lpszUser, LPCTSTR lpszPassword, BOOL bBinaryEnds,
                     const std::function<void()>& fnAfterEach) {
  const WebFile* const pLast = &kWebFiles[sizeof kWebFiles / sizeof kWebFiles[0] - 1];
  for (const WebFile& file : kWebFiles) {
    FtpTransferRequest request;
    request.operation = FtpTransferRequest::kSend;
    request.server = lpszHost;
    request.user = lpszUser;
    request.password = lpszPassword;
    request.localPath = PathJoin(lpszFolder, file.name);
    request.remoteFolder = file.folder;
    request.remoteFile = file.name;
    request.textTransfer = bBinaryEnds && (&file == &kWebFiles[0] || &file == pLast) ? 0 : 1;
    request.warnNoServer = 0;
    const BOOL bSent = RunFtpTransfer(request, nullptr);
    if (fnAfterEach) fnAfterEach();
    // The security file's outcome does not count.
    if (!bSent && &file != &kWebFiles[0]) return -2;
  }
  return 0;
}
