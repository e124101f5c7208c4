// CRecentFileList: the recent-file list of a program, kept in its profile
// (section "Recent File List", keys "File1" to "File<n>"), newest first and
// without doubles. Paths are compared byte for byte.
#pragma once

#include <vector>

#include "platform/core/String.h"

class CCmdUI;

class CRecentFileList {
 public:
  explicit CRecentFileList(int nSize = 4, LPCSTR lpszSection = "Recent File List", LPCSTR lpszEntryFormat = "File%d");

  int GetSize() const { return m_nSize; }
  // Entry nIndex (0 newest); empty for a free entry or an index outside the
  // list.
  CString GetEntry(int nIndex) const;
  // Reads the list from the profile, writes it back.
  void ReadList();
  void WriteList() const;
  // Puts the path first (moving it up when it is in the list already) and
  // writes the list.
  void Add(LPCSTR lpszPathName);
  // The menu's "Recent File" item (the update request of the list's first
  // command id): replaced by one item an entry, "&1 path" and on, with the
  // command ids from that id up; the greyed item itself while the list is
  // empty.
  void UpdateMenu(CCmdUI* pCmdUI);

 private:
  int m_nSize;
  CString m_strSection;
  CString m_strEntryFormat;
  std::vector<CString> m_entries;
  // The placeholder's text, kept from the first update.
  CString m_strOriginal;
};
