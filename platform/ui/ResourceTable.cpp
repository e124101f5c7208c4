/*
 * Holds a program's resources in maps, keyed by number or by upper-cased name together with a
 * kind, and answers lookups from them. Picture and help files are stored as registered and turned
 * into paths at lookup, so a folder set after registration still applies. The free string
 * functions go through the shared table that Get returns. Registering a key a second time replaces
 * the earlier entry.
 */
#include "platform/ui/ResourceTable.h"

#include <cstring>
#include <filesystem>
#include <map>

#include "platform/core/FileFind.h"
#include "platform/core/Paths.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Menu.h"

// A std::map keeps its elements in place, so a pointer handed out by a Find method survives later
// additions. Registering the same id again changes the object behind that pointer.
struct CResourceTable::Impl {
  CString folder;
  std::map<UINT, CString> strings;
  std::map<UINT, DialogTemplate> dialogs;
  std::map<UINT, MenuTemplate> menus;
  std::map<UINT, std::vector<ACCEL>> accels;
  std::map<UINT, std::vector<UINT>> toolbars;
  // The first half of the key is the Kind as a number, so icon 5 and bitmap 5 are separate
  // entries.
  std::map<std::pair<int, UINT>, CString> filesById;
  std::map<std::pair<int, CString>, CString> filesByName;
};

CResourceTable& CResourceTable::Get() {
  static CResourceTable table;
  return table;
}

CResourceTable::CResourceTable() : m_impl(std::make_unique<Impl>()) {}
CResourceTable::~CResourceTable() = default;

// The folder goes too, so GetFolder falls back to its default. Pointers returned earlier by the
// Find methods dangle after this.
void CResourceTable::Clear() { m_impl = std::make_unique<Impl>(); }

void CResourceTable::SetFolder(LPCSTR lpszFolder) { m_impl->folder = lpszFolder ? lpszFolder : ""; }

CString CResourceTable::GetFolder() const {
  if (!m_impl->folder.IsEmpty()) return m_impl->folder;
  return FindProgramFile("resources");
}


// An empty or null name gives an empty path, and an absolute one comes back as it is, without the
// search that ignores case.
CString CResourceTable::ResolvePath(LPCSTR lpszFile) const {
  if (!lpszFile || !*lpszFile) return "";
  if (lpszFile[0] == '/') return lpszFile;
  // The programs name their files as written on a system that ignores case
  // ("Pellum.chm", "ROUTER.BMP"); the file that exists here, or the path
  // as given.
  CString found = FindFileNoCase(GetFolder(), lpszFile);
  return found.IsEmpty() ? GetFolder() + "/" + lpszFile : found;
}

void CResourceTable::AddString(UINT nID, LPCSTR lpszText) { m_impl->strings[nID] = lpszText ? lpszText : ""; }

void CResourceTable::AddStrings(std::initializer_list<std::pair<UINT, const char*>> strings) {
  for (const auto& s : strings) AddString(s.first, s.second);
}

// A miss empties rString, so no old text is left in it. A string registered as empty still answers
// TRUE, which tells the two cases apart.
BOOL CResourceTable::LoadString(UINT nID, CString& rString) const {
  auto it = m_impl->strings.find(nID);
  if (it == m_impl->strings.end()) {
    rString.Empty();
    return FALSE;
  }
  rString = it->second;
  return TRUE;
}

void CResourceTable::AddDialog(const DialogTemplate& tmpl) { m_impl->dialogs[tmpl.id] = tmpl; }

void CResourceTable::AddDialogs(std::initializer_list<const DialogTemplate*> templates) {
  for (const auto* t : templates)
    if (t) AddDialog(*t);
}

const DialogTemplate* CResourceTable::FindDialog(UINT nID) const {
  auto it = m_impl->dialogs.find(nID);
  return it == m_impl->dialogs.end() ? nullptr : &it->second;
}

void CResourceTable::AddMenu(UINT nID, const MenuTemplate& menu) { m_impl->menus[nID] = menu; }

const MenuTemplate* CResourceTable::FindMenu(UINT nID) const {
  auto it = m_impl->menus.find(nID);
  return it == m_impl->menus.end() ? nullptr : &it->second;
}

void CResourceTable::AddAccelerators(UINT nID, std::initializer_list<ACCEL> accels) { m_impl->accels[nID] = accels; }

const std::vector<ACCEL>* CResourceTable::FindAccelerators(UINT nID) const {
  auto it = m_impl->accels.find(nID);
  return it == m_impl->accels.end() ? nullptr : &it->second;
}

void CResourceTable::AddToolBar(UINT nID, std::initializer_list<UINT> buttons) { m_impl->toolbars[nID] = buttons; }

const std::vector<UINT>* CResourceTable::FindToolBar(UINT nID) const {
  auto it = m_impl->toolbars.find(nID);
  return it == m_impl->toolbars.end() ? nullptr : &it->second;
}

void CResourceTable::AddFile(Kind kind, UINT nID, LPCSTR lpszFile) {
  m_impl->filesById[{static_cast<int>(kind), nID}] = lpszFile ? lpszFile : "";
}

// The name is upper-cased here and again in FindFile, so "Logo" and "LOGO" meet in one entry. Both
// places must fold it the same way.
void CResourceTable::AddFile(Kind kind, LPCSTR lpszName, LPCSTR lpszFile) {
  CString key(lpszName ? lpszName : "");
  key.MakeUpper();
  m_impl->filesByName[{static_cast<int>(kind), key}] = lpszFile ? lpszFile : "";
}

CString CResourceTable::FindFile(Kind kind, UINT nID) const {
  auto it = m_impl->filesById.find({static_cast<int>(kind), nID});
  return it == m_impl->filesById.end() ? CString() : ResolvePath(it->second);
}

CString CResourceTable::FindFile(Kind kind, LPCSTR lpszName) const {
  CString key(lpszName ? lpszName : "");
  key.MakeUpper();
  auto it = m_impl->filesByName.find({static_cast<int>(kind), key});
  return it == m_impl->filesByName.end() ? CString() : ResolvePath(it->second);
}

// The unnamed bool only separates this overload from the one that takes a plain name. The integer
// test must come first, because a number packed in the pointer is no address and reading its first
// character would crash. "#102" is looked up as number 102.
CString CResourceTable::FindFile(Kind kind, LPCSTR lpszNameOrId, bool) const {
  if (!lpszNameOrId) return "";
  if (IS_INTRESOURCE(lpszNameOrId)) return FindFile(kind, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszNameOrId)));
  if (lpszNameOrId[0] == '#') return FindFile(kind, static_cast<UINT>(std::atoi(lpszNameOrId + 1)));
  return FindFile(kind, lpszNameOrId);
}

CString AfxLoadString(UINT nID) {
  CString s;
  CResourceTable::Get().LoadString(nID, s);
  return s;
}

BOOL AfxLoadString(UINT nID, CString& rString) { return CResourceTable::Get().LoadString(nID, rString); }

// Returns the number of characters copied, without the terminator. "Hello" into a buffer of 4
// gives "Hel" and returns 3. On a miss a usable buffer is still terminated, so the caller can read
// it.
int LoadString(HINSTANCE, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  CString s;
  if (!CResourceTable::Get().LoadString(uID, s) || !lpBuffer || cchBufferMax <= 0) {
    if (lpBuffer && cchBufferMax > 0) lpBuffer[0] = '\0';
    return 0;
  }
  int n = std::min(s.GetLength(), cchBufferMax - 1);
  std::memcpy(lpBuffer, s.GetString(), static_cast<size_t>(n));
  lpBuffer[n] = '\0';
  return n;
}

// Works in one pass, so a "%1" inside an inserted string is not expanded again. "%2 of %1" with
// "9" and "3" gives "3 of 9". A marker without a string vanishes, and "%10" is read as %1 followed
// by "0".
void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, const LPCSTR* rglpsz, int nString) {
  CString out;
  for (const char* p = lpszFormat ? lpszFormat : ""; *p; ++p) {
    if (*p == '%' && p[1] >= '1' && p[1] <= '9') {
      int i = p[1] - '1';
      if (i < nString && rglpsz[i]) out += rglpsz[i];
      ++p;
    } else {
      out += *p;
    }
  }
  // Assigned at the end, so lpszFormat may point into rString itself.
  rString = out;
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1) {
  LPCSTR a[1] = {lpsz1};
  // The loaded string is a temporary that lives until the call returns, which is long enough for
  // the format pointer. An unknown id formats as empty text.
  AfxFormatStrings(rString, AfxLoadString(nIDS), a, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2) {
  LPCSTR a[2] = {lpsz1, lpsz2};
  AfxFormatStrings(rString, AfxLoadString(nIDS), a, 2);
}
