#include "editor/base/utilities/NXSalvoMap.h"

#include <cstdio>
#include <cstring>

#include "engine/RouterEngine.h"
#include "platform/core/FilePath.h"
#include "platform/core/Process.h"
#include "platform/core/Profile.h"

IMPLEMENT_DYNCREATE(CNXSalvoMap, CObject)

namespace {

const char kSection[] = "SalvoMap";

// Copies a path into a fixed buffer unless it is too long for it.
void KeepPath(char* target, LPCTSTR source, int limit) {
  if (source == nullptr) return;
  const size_t len = std::strlen(source);
  if (len >= static_cast<size_t>(limit)) return;
  std::memcpy(target, source, len + 1);
}

void CopyText(char* target, const char* source, int size) {
  std::snprintf(target, static_cast<size_t>(size), "%s", source ? source : "");
}

// A blank or empty value names no file.
bool NamesAFile(const char* path) {
  for (const char* p = path; *p; ++p)
    if (*p != ' ' && *p != '\t') return true;
  return false;
}

}  // namespace

CNXSalvoMap::CNXSalvoMap() { Clear(); }

CNXSalvoMap::CNXSalvoMap(HWND hwndClient) : m_hwndClient(hwndClient), m_nShowAll(1) { Clear(); }

CNXSalvoMap::~CNXSalvoMap() = default;

void CNXSalvoMap::SetIniFile(LPCTSTR lpszPath) { KeepPath(m_szPanelFile, lpszPath, kMaxPath); }

void CNXSalvoMap::SetBaseFolder(LPCTSTR lpszPath) { KeepPath(m_szBaseFolder, lpszPath, kMaxPath); }

void CNXSalvoMap::Clear() {
  m_nCount = 0;
  for (int& id : m_ids) id = -1;
}

void CNXSalvoMap::Load() {
  Clear();
  m_nShowAll = static_cast<int>(GetPrivateProfileInt(kSection, "ShowAllSalvos", 0, m_szPanelFile));
  if (m_nShowAll != 0)
    LoadAllFromEngine();
  else
    LoadFromIni();
  m_nLastSelected = static_cast<int>(GetPrivateProfileInt(kSection, "LastSelectedSalvoID", -1, m_szPanelFile));

  char value[kMaxPath] = {};
  GetPrivateProfileString(kSection, "SalvoEditorPanFile", " ", value, sizeof value, m_szPanelFile);
  ResolveEditorPanFile(value);
  GetPrivateProfileString(kSection, "SalvoEditorExe", " ", m_szEditorExe, kMaxPath, m_szPanelFile);
  WriteDatabasePath();
}

void CNXSalvoMap::LoadAllFromEngine() {
  Clear();
  const int total = GetSalvoCount(m_hwndClient, 1);
  for (int pos = 0; pos < total && m_nCount < kMaxSalvos; ++pos) {
    const int id = GetSalvoID(m_hwndClient, pos, 1);
    // Only real salvo ids: the engine's list never holds more.
    if (id < 0 || id >= kMaxSalvos) continue;
    m_ids[m_nCount++] = id;
  }
}

void CNXSalvoMap::LoadFromIni() {
  Clear();
  for (int n = 1; n <= kMaxSalvos; ++n) {
    char key[24];
    std::snprintf(key, sizeof key, "Salvo%d", n);
    const int id = static_cast<int>(GetPrivateProfileInt(kSection, key, -1, m_szPanelFile));
    if (id < 0) break;
    // Salvos deleted since the panel file was written drop out here.
    if (!IsSalvoIDValid(m_hwndClient, 1, id) || Contains(id)) continue;
    m_ids[m_nCount++] = id;
  }
}

int CNXSalvoMap::GetID(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return -1;
  return m_ids[nIndex];
}

BOOL CNXSalvoMap::Contains(int nId) const { return IndexOf(nId) >= 0 ? TRUE : FALSE; }

int CNXSalvoMap::IndexOf(int nId) const {
  for (int i = 0; i < m_nCount; ++i)
    if (m_ids[i] == nId) return i;
  return -1;
}

void CNXSalvoMap::WriteKeyInt(LPCTSTR lpszKey, int nValue) const {
  if (m_szPanelFile[0] == '\0') return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", nValue);
  WritePrivateProfileString(kSection, lpszKey, text, m_szPanelFile);
}

BOOL CNXSalvoMap::Add(int nId) {
  if (Contains(nId) || m_nCount >= kMaxSalvos) return FALSE;
  m_ids[m_nCount++] = nId;
  if (m_nShowAll == 0) {
    char key[24];
    std::snprintf(key, sizeof key, "Salvo%d", m_nCount);
    WriteKeyInt(key, nId);
  }
  return TRUE;
}

void CNXSalvoMap::Remove(int nId) {
  const int at = IndexOf(nId);
  if (at < 0) return;
  for (int i = at; i + 1 < m_nCount; ++i) m_ids[i] = m_ids[i + 1];
  m_ids[--m_nCount] = -1;
  if (m_nShowAll != 0) return;
  char key[24];
  for (int i = at; i < m_nCount; ++i) {
    std::snprintf(key, sizeof key, "Salvo%d", i + 1);
    WriteKeyInt(key, m_ids[i]);
  }
  // The freed last key ends the list for the next load.
  std::snprintf(key, sizeof key, "Salvo%d", m_nCount + 1);
  WriteKeyInt(key, -1);
}

void CNXSalvoMap::SetLastSelectedSalvoID(int nId) {
  m_nLastSelected = nId;
  WriteKeyInt("LastSelectedSalvoID", nId);
}

// A value beginning with ".." is relative to the folder above the panel
// file's (or above the base folder, when one is set).
void CNXSalvoMap::ResolveEditorPanFile(LPCTSTR lpszValue) {
  if (std::strncmp(lpszValue, "..", 2) != 0) {
    CopyText(m_szEditorPanFile, lpszValue, sizeof m_szEditorPanFile);
    return;
  }
  CString anchor = m_szBaseFolder[0] != '\0' ? PathJoin(m_szBaseFolder, "salvo.pan") : CString(m_szPanelFile);
  CString folder = PathFolder(anchor);
  const int cut = PathLastSeparator(folder);
  CString up = cut >= 0 ? folder.Left(cut) : CString();
  const char* rest = std::strlen(lpszValue) > 3 ? lpszValue + 3 : "";
  CString resolved = NormalizeSeparators(up + "/" + rest);
  // Longer than a panel file may name: keep nothing rather than a cut name.
  if (resolved.GetLength() > kMaxPath) {
    CopyText(m_szEditorPanFile, " ", sizeof m_szEditorPanFile);
    return;
  }
  CopyText(m_szEditorPanFile, resolved, sizeof m_szEditorPanFile);
}

// The salvo editor must open the same database as this program.
void CNXSalvoMap::WriteDatabasePath() const {
  if (!NamesAFile(m_szEditorPanFile)) return;
  char path[1024] = {};
  GetDatabasePath(path);
  // Without a database (no engine) the editor file keeps what it has.
  if (path[0] == '\0') return;
  const int cut = PathLastSeparator(path);
  CString folder = cut >= 0 ? CString(path).Left(cut) : CString();
  const char* name = cut >= 0 ? path + cut + 1 : path;
  WritePrivateProfileString("DatabasePath", "Path", folder, m_szEditorPanFile);
  WritePrivateProfileString("DatabasePath", "FileName", name, m_szEditorPanFile);
}

void CNXSalvoMap::BuildEditorArguments(HWND hwndCaller, int nSalvoId, std::vector<CString>& args) const {
  args.clear();
  args.emplace_back(m_szEditorExe);
  args.emplace_back("/pt");
  args.emplace_back(m_szEditorPanFile);
  args.emplace_back("ES");
  char text[24];
  if (nSalvoId < 0) {
    args.emplace_back("N");
  } else {
    std::snprintf(text, sizeof text, "%d", nSalvoId);
    args.emplace_back(text);
  }
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(hwndCaller));
  args.emplace_back(text);
}

BOOL CNXSalvoMap::LaunchEditor(HWND hwndCaller, int nSalvoId) {
  if (hwndCaller == 0) return FALSE;
  // The program comes from a panel file: start only a real executable,
  // by argument vector, so no value is ever read by a shell.
  if (!NamesAFile(m_szEditorExe)) return FALSE;
  std::vector<CString> args;
  BuildEditorArguments(hwndCaller, nSalvoId, args);
  args[0] = NormalizeSeparators(m_szEditorExe);
  if (!IsExecutableFile(args[0])) return FALSE;
  return StartDetachedProcess(args);
}
