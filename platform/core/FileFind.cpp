/*
 * Lists the entries of a folder that match a pattern, and finds a path whose spelling differs in
 * case. FindFile takes a snapshot: it reads the folder, sorts the matches and stores the details
 * of each, so later changes on disk do not show. FindNextFile then moves an index over that list,
 * and the getters answer from the entry it points at, giving empty or zero values before the first
 * move. FindFileNoCase keeps no state and shares only the case folding and the listing order.
 */
#include "platform/core/FileFind.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/core/FilePath.h"

namespace {

bool HasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

char FoldForMatch(char c) { return Latin1ToLower(c); }

// Plain '*' and '?' matching with backtracking to the last star.
bool GlobMatch(std::string_view pat, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // The test against '*' keeps a star in the pattern from being taken as a literal when the name
    // holds a star too.
    if (p < pat.size() && (pat[p] == '?' || (pat[p] != '*' && FoldForMatch(pat[p]) == FoldForMatch(name[n])))) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last star swallows one more character and matching resumes behind it.
      // For "a*c" and "abcc" the star takes "b", then "bc", until the final "c" ends both strings.
      // Earlier stars never need another try.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

std::string CurrentDir() {
  char buf[4096];
  if (getcwd(buf, sizeof buf)) return buf;
  return ".";
}

bool EntryNameEqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldForMatch(a[i]) != FoldForMatch(b[i])) return false;
  }
  return true;
}

bool LessForListing(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned, so that bytes above 0x7F sort after ASCII where char is signed. Names
    // equal but for case fall through to the raw comparison, which puts "A" before "a" and keeps
    // the order fixed.
    unsigned char x = static_cast<unsigned char>(FoldForMatch(a[i])),
                  y = static_cast<unsigned char>(FoldForMatch(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

}  // namespace

bool MatchFileWildcard(const char* pattern, const char* name) {
  std::string_view pat = pattern ? pattern : "", nm = name ? name : "";
  if (GlobMatch(pat, nm)) return true;
  // The special rules apply to names without a dot only; otherwise "*." would be cut to "*" and
  // match everything. For "README", "*.*" fails above and then matches as "*".
  const bool nameHasDot = nm.find('.') != std::string_view::npos;
  // "x.*" also matches "x"; "x." matches "x" only when it has no dot.
  if (pat.size() >= 2 && pat.substr(pat.size() - 2) == ".*" && !nameHasDot)
    return GlobMatch(pat.substr(0, pat.size() - 2), nm);
  if (!pat.empty() && pat.back() == '.' && !nameHasDot) return GlobMatch(pat.substr(0, pat.size() - 1), nm);
  return false;
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD) {
  Close();
  std::string pattern = NormalizeSeparators(pstrName && *pstrName ? pstrName : "*.*").str();
  SplitPathParts parts = SplitPath(pattern.c_str());
  std::string folder = parts.folder.str();
  std::string mask = parts.name.str();
  if (mask.empty()) return FALSE;
  if (folder.empty()) {
    m_root = CurrentDir();
  } else if (folder[0] == '/') {
    m_root = folder;
  } else {
    m_root = PathJoin(CurrentDir().c_str(), folder.c_str()).str();
  }

  auto add = [this](const std::string& name) {
    std::string full = m_root == "/" ? "/" + name : m_root + "/" + name;
    struct stat st;
    // When stat fails, lstat still lists a link whose target is gone, with the link's own data. A
    // name that vanished since the folder was read is left out.
    if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) return;
    Entry e;
    e.name = name;
    e.directory = S_ISDIR(st.st_mode);
    // Tells whether this process may write the entry, not what its mode bits say.
    e.readOnly = access(full.c_str(), W_OK) != 0;
    e.size = e.directory ? 0 : static_cast<ULONGLONG>(st.st_size);
    e.mtime = st.st_mtime;
    m_entries.push_back(std::move(e));
  };

  if (!HasWildcard(mask)) {
    add(mask);
  } else if (DIR* d = opendir(m_root.c_str())) {
    std::vector<std::string> names;
    while (dirent* ent = readdir(d)) {
      if (MatchFileWildcard(mask.c_str(), ent->d_name)) names.emplace_back(ent->d_name);
    }
    closedir(d);
    std::sort(names.begin(), names.end(), LessForListing);
    for (const std::string& n : names) add(n);
  }
  if (m_entries.empty()) {
    Close();
    return FALSE;
  }
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (m_next >= m_entries.size()) return FALSE;
  // With three entries the calls return TRUE, TRUE and FALSE, and the third entry is current after
  // the last. A further call returns FALSE and stays there.
  m_current = static_cast<long>(m_next++);
  return m_next < m_entries.size() ? TRUE : FALSE;
}

void CFileFind::Close() {
  m_entries.clear();
  m_next = 0;
  m_current = -1;
  m_root.clear();
}

const CFileFind::Entry* CFileFind::Current() const {
  if (m_current < 0 || static_cast<size_t>(m_current) >= m_entries.size()) return nullptr;
  return &m_entries[static_cast<size_t>(m_current)];
}

CString CFileFind::GetFileName() const {
  const Entry* e = Current();
  return e ? CString(e->name) : CString();
}

CString CFileFind::GetFilePath() const {
  const Entry* e = Current();
  return e ? PathJoin(m_root.c_str(), e->name.c_str()) : CString();
}

CString CFileFind::GetFileTitle() const { return PathFileTitle(GetFileName()); }

CString CFileFind::GetRoot() const { return CString(m_root); }

ULONGLONG CFileFind::GetLength() const {
  const Entry* e = Current();
  return e ? e->size : 0;
}

BOOL CFileFind::GetLastWriteTime(time_t& refTime) const {
  const Entry* e = Current();
  if (!e) return FALSE;
  refTime = e->mtime;
  return TRUE;
}

time_t CFileFind::GetLastWriteTime() const {
  const Entry* e = Current();
  return e ? e->mtime : 0;
}

BOOL CFileFind::IsDirectory() const {
  const Entry* e = Current();
  return e && e->directory ? TRUE : FALSE;
}

BOOL CFileFind::IsDots() const {
  const Entry* e = Current();
  return e && e->directory && (e->name == "." || e->name == "..") ? TRUE : FALSE;
}

BOOL CFileFind::IsReadOnly() const {
  const Entry* e = Current();
  return e && e->readOnly ? TRUE : FALSE;
}

BOOL CFileFind::IsHidden() const {
  const Entry* e = Current();
  return e && !e->name.empty() && e->name[0] == '.' && !IsDots() ? TRUE : FALSE;
}

CString FindFileNoCase(LPCTSTR folder, LPCTSTR name) {
  if (!name || !*name) return CString();
  std::string path = NormalizeSeparators(folder && *folder ? folder : ".").str();
  std::string rest = NormalizeSeparators(name).str();
  // A rooted name replaces the folder argument altogether.
  if (!rest.empty() && rest[0] == '/') {
    path = '/';
    rest.erase(0, 1);
  }
  size_t pos = 0;
  while (pos <= rest.size()) {
    size_t slash = rest.find('/', pos);
    if (slash == std::string::npos) slash = rest.size();
    std::string part = rest.substr(pos, slash - pos);
    // Stepping past the slash also ends the loop: for "a/B" pos goes 0, 2, 4, and 4 exceeds the
    // length 3.
    pos = slash + 1;
    if (part.empty() || part == ".") continue;
    std::string exact = PathJoin(path.c_str(), part.c_str()).str();
    struct stat st;
    if (lstat(exact.c_str(), &st) == 0) {
      path = exact;
      continue;
    }
    DIR* d = opendir(path.c_str());
    if (!d) return CString();
    std::string found;
    while (dirent* ent = readdir(d)) {
      // Several spellings of one name: the first in listing order wins, so
      // the answer does not depend on the order the folder lists them.
      if (EntryNameEqualNoCase(ent->d_name, part) && (found.empty() || LessForListing(ent->d_name, found)))
        found = ent->d_name;
    }
    closedir(d);
    // The walk does not go back to try another spelling of a parent folder, so one component
    // without a match ends the search.
    if (found.empty()) return CString();
    path = PathJoin(path.c_str(), found.c_str()).str();
  }
  return CString(path);
}
