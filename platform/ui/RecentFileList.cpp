#include "platform/ui/RecentFileList.h"

#include "platform/core/Profile.h"

CRecentFileList::CRecentFileList(int nSize, LPCSTR lpszSection, LPCSTR lpszEntryFormat)
    : m_nSize(nSize > 0 ? nSize : 1), m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat) {}

CString CRecentFileList::GetEntry(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_entries.size())) return CString();
  return m_entries[static_cast<std::size_t>(nIndex)];
}

void CRecentFileList::ReadList() {
  m_entries.clear();
  for (int i = 0; i < m_nSize; ++i) {
    CString key;
    key.Format(m_strEntryFormat, i + 1);
    const CString path = ::GetProfileString(m_strSection, key, "");
    if (!path.IsEmpty()) m_entries.push_back(path);
  }
}

void CRecentFileList::WriteList() const {
  for (int i = 0; i < m_nSize; ++i) {
    CString key;
    key.Format(m_strEntryFormat, i + 1);
    // A free entry has no key.
    ::WriteProfileString(m_strSection, key,
                         i < static_cast<int>(m_entries.size()) ? m_entries[static_cast<std::size_t>(i)].GetString()
                                                                : nullptr);
  }
}

void CRecentFileList::Add(LPCSTR lpszPathName) {
  const CString path = lpszPathName ? lpszPathName : "";
  if (path.IsEmpty()) return;
  ReadList();  // another copy of the program may have written it meanwhile
  std::vector<CString> entries{path};
  for (const CString& e : m_entries) {
    if (e != path && static_cast<int>(entries.size()) < m_nSize) entries.push_back(e);
  }
  m_entries = entries;
  WriteList();
}
