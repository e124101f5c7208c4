// CFileFind: lists the files of a folder that match a wildcard pattern, in
// the class library's manner:
//
//   CFileFind ff;
//   BOOL more = ff.FindFile("/data/panels/*.pan");
//   while (more) { more = ff.FindNextFile(); ... ff.GetFilePath() ... }
//
// '*' matches any run of characters, '?' one character; as on Windows,
// "*.*" also matches names without a dot and "*." only those. Wildcards
// match without regard to case (files copied from Windows machines carry
// names like "singlbus.PAN"); a pattern without wildcards names one file
// exactly. Both separators are accepted. Entries come sorted by name,
// "." and ".." included where the pattern matches them (IsDots).
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CFileFind {
 public:
  CFileFind() = default;
  virtual ~CFileFind() = default;

  // nullptr means "*.*" in the current folder. TRUE when something matched.
  virtual BOOL FindFile(LPCTSTR pstrName = nullptr, DWORD dwUnused = 0);
  // Moves to the next match; FALSE when that match is the last one (it is
  // still current and may be used).
  virtual BOOL FindNextFile();
  void Close();

  CString GetFileName() const;
  // Folder of the pattern (made absolute) plus the file name.
  CString GetFilePath() const;
  // The name without its extension.
  CString GetFileTitle() const;
  // The folder searched, absolute, without a trailing separator.
  CString GetRoot() const;
  ULONGLONG GetLength() const;
  BOOL GetLastWriteTime(time_t& refTime) const;
  time_t GetLastWriteTime() const;

  BOOL IsDirectory() const;
  BOOL IsDots() const;
  BOOL IsReadOnly() const;
  // Names starting with '.' are hidden on Linux.
  BOOL IsHidden() const;

 private:
  struct Entry {
    std::string name;
    bool directory = false;
    bool readOnly = false;
    ULONGLONG size = 0;
    time_t mtime = 0;
  };
  const Entry* Current() const;

  std::vector<Entry> m_entries;
  size_t m_next = 0;
  long m_current = -1;
  std::string m_root;
};

// Windows wildcard match of a file name ('*', '?', the "*.*" and "*."
// rules), without regard to case.
bool MatchFileWildcard(const char* pattern, const char* name);

// Finds a file whose relative path (both separators allowed) matches name
// component by component without regard to case, preferring an exact
// match. For names the suite's own programs did not write, whose case may
// differ from the text that refers to them. The real path, or an empty
// string when there is none.
CString FindFileNoCase(LPCTSTR folder, LPCTSTR name);
