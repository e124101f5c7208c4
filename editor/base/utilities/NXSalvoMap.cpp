#include "editor/base/utilities/NXSalvoMap.h"

#include <cstdio>
#include <cstring>

#include "engine/RouterEngine.h"
#include "platform/core/FilePath.h"
#include "platform/core/LocalPath.h"
#include "platform/core/Process.h"
#include "platform/core/Profile.h"
#include "platform/core/SafeWrite.h"

IMPLEMENT_DYNCREATE(CNXSalvoMap, CObject)

namespace {

const char kSection[] = "SalvoMap";

// Keeps a path unless it is longer than the system opens.
void KeepPath(CString& target, LPCTSTR source) {
  if (source == nullptr) return;
  if (std::strlen(source) > static_cast<size_t>(MaxLocalPathLength())) return;
  target = source;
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

void CNXSalvoMap::SetIniFile(LPCTSTR lpszPath) { KeepPath(m_strPanelFile, lpszPath); }

void CNXSalvoMap::SetBaseFolder(LPCTSTR lpszPath) { KeepPath(m_strBaseFolder, lpszPath); }

void CNXSalvoMap::Clear() {
  m_nCount = 0;
  for (int& id : m_ids) id = -1;
}

void CNXSalvoMap::Load() {
  Clear();
  m_nShowAll = static_cast<int>(GetPrivateProfileInt(kSection, "ShowAllSalvos", 0, m_strPanelFile));
  if (m_nShowAll != 0)
    LoadAllFromEngine();
  else
    LoadFromIni();
  m_nLastSelected = static_cast<int>(GetPrivateProfileInt(kSection, "LastSelectedSalvoID", -1, m_strPanelFile));

  ResolveEditorPanFile(GetPrivateProfileString(kSection, "SalvoEditorPanFile", " ", m_strPanelFile));
  m_strEditorExe = GetPrivateProfileString(kSection, "SalvoEditorExe", " ", m_strPanelFile);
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
    const int id = static_cast<int>(GetPrivateProfileInt(kSection, key, -1, m_strPanelFile));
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
  // A read-only panel file keeps what it holds: the choices live on in
  // memory for this run.
  if (m_strPanelFile.IsEmpty() || IsReadOnlyFile(m_strPanelFile)) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", nValue);
  WritePrivateProfileString(kSection, lpszKey, text, m_strPanelFile);
}

BOOL CNXSalvoMap::Add(int nId) {
  if (Contains(nId) || m_nCount >= kMaxSalvos) return FALSE;
  m_ids[m_nCount++] = nId;
  if (m_nShowAll == 0) WriteList();
  return TRUE;
}

void CNXSalvoMap::Remove(int nId) {
  const int at = IndexOf(nId);
  if (at < 0) return;
  for (int i = at; i + 1 < m_nCount; ++i) m_ids[i] = m_ids[i + 1];
  m_ids[--m_nCount] = -1;
  if (m_nShowAll == 0) WriteList();
}

// The keys are written again whole from the list: the load skips keys of
// salvos the engine no longer holds, so a list position is not a key number
// and a key written by position would overwrite or cut off a listed salvo.
void CNXSalvoMap::WriteList() const {
  if (m_strPanelFile.IsEmpty()) return;
  char key[24];
  for (int i = 0; i < m_nCount; ++i) {
    std::snprintf(key, sizeof key, "Salvo%d", i + 1);
    WriteKeyInt(key, m_ids[i]);
  }
  // -1 ends the list for the next load; older keys after it go.
  std::snprintf(key, sizeof key, "Salvo%d", m_nCount + 1);
  WriteKeyInt(key, -1);
  for (int n = m_nCount + 2; n <= kMaxSalvos; ++n) {
    std::snprintf(key, sizeof key, "Salvo%d", n);
    if (GetPrivateProfileString(kSection, key, "\x01", m_strPanelFile) == "\x01" || IsReadOnlyFile(m_strPanelFile)) break;
    WritePrivateProfileString(kSection, key, nullptr, m_strPanelFile);
  }
}

void CNXSalvoMap::SetLastSelectedSalvoID(int nId) {
  m_nLastSelected = nId;
  WriteKeyInt("LastSelectedSalvoID", nId);
}

// A relative value ("..\\Panels\\salvo.pan") is taken against the panel
// file's own folder, or the base folder when one is set, made absolute so
// that a panel file opened by a bare name still finds it.
void CNXSalvoMap::ResolveEditorPanFile(LPCTSTR lpszValue) {
  m_editorPanFileProblem.Empty();
  m_strEditorPanFile = " ";
  if (!NamesAFile(lpszValue)) return;
  const CString folder = !m_strBaseFolder.IsEmpty() ? AbsolutePath(m_strBaseFolder) : AbsoluteFolderOf(m_strPanelFile);
  CString resolved;
  CString why;
  if (!ResolveStoredPath(lpszValue, folder, resolved, &why)) {
    m_editorPanFileProblem.Format("The salvo editor panel file \"%s\" of %s cannot be used: %s", lpszValue,
                                  static_cast<LPCTSTR>(m_strPanelFile), static_cast<LPCTSTR>(why));
    return;
  }
  m_strEditorPanFile = resolved;
}

// The salvo editor must open the same database as this program.
void CNXSalvoMap::WriteDatabasePath() const {
  if (!NamesAFile(m_strEditorPanFile)) return;
  char path[1024] = {};
  GetDatabasePath(path);
  // Without a database (no engine) the editor file keeps what it has.
  if (path[0] == '\0') return;
  const int cut = PathLastSeparator(path);
  CString folder = cut >= 0 ? CString(path).Left(cut) : CString();
  const char* name = cut >= 0 ? path + cut + 1 : path;
  WritePrivateProfileString("DatabasePath", "Path", folder, m_strEditorPanFile);
  WritePrivateProfileString("DatabasePath", "FileName", name, m_strEditorPanFile);
}

void CNXSalvoMap::BuildEditorArguments(HWND hwndCaller, int nSalvoId, std::vector<CString>& args) const {
  args.clear();
  args.emplace_back(m_strEditorExe);
  args.emplace_back("/pt");
  args.emplace_back(m_strEditorPanFile);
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
  if (!NamesAFile(m_strEditorExe)) return FALSE;
  std::vector<CString> args;
  BuildEditorArguments(hwndCaller, nSalvoId, args);
  args[0] = NormalizeSeparators(m_strEditorExe);
  if (!IsExecutableFile(args[0])) return FALSE;
  return StartDetachedProcess(args);
}
