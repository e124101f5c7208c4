/*
 * Keeps a short list of paths in memory and in the profile, and shows it as numbered menu items.
 * Adding a path reads the stored list afresh, puts the path in front and writes everything back,
 * so the profile is the copy that instances share. The menu update works from the list in memory
 * alone and does not read the profile, so ReadList or Add has to come first.
 */
#include "platform/ui/RecentFileList.h"

#include "platform/core/LocalPath.h"
#include "platform/core/Profile.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"

// A size below 1 becomes 1, so Add has room for its path. The entry format must hold one integer
// conversion, which receives the entry number counted from 1.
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
    // Empty keys are skipped, which closes gaps: with only File1 and File3 set, the entries get
    // indexes 0 and 1, and the next WriteList stores them as File1 and File2.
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
    // With size 4 and a, b, c, d stored, adding c gives c, a, b, d; adding e gives e, a, b, c, and
    // d drops out.
    if (e != path && static_cast<int>(entries.size()) < m_nSize) entries.push_back(e);
  }
  m_entries = entries;
  WriteList();
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
  CMenu* menu = pCmdUI ? pCmdUI->m_pMenu : nullptr;
  if (!menu) {
    if (pCmdUI) pCmdUI->Enable(!m_entries.empty());
    return;
  }
  const UINT first = pCmdUI->m_nID;
  // Must run before the deletion below, which removes the item that holds this text. Later updates
  // find m_strOriginal filled and do not take a path for the placeholder.
  if (m_strOriginal.IsEmpty()) menu->GetMenuString(first, m_strOriginal, MF_BYCOMMAND);
  // The items of an earlier update go; the new ones take their place.
  for (int i = 0; i < m_nSize; ++i) menu->DeleteMenu(first + static_cast<UINT>(i), MF_BYCOMMAND);
  // The loop above removes m_nSize ids from first up, however many entries there are now, so no
  // other item of the menu may use an id in that range.
  const UINT at = pCmdUI->m_nIndex;
  if (m_entries.empty()) {
    menu->InsertMenu(at, MF_BYPOSITION | MF_STRING | MF_GRAYED, first,
                     m_strOriginal.IsEmpty() ? "Recent File" : m_strOriginal.GetString());
    return;
  }
  // Entry i gets id first + i. With at = 5 and three entries the items take positions 5, 6 and 7,
  // and m_nIndex ends as 7.
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    CString path = PathAsLabel(m_entries[i]);
    // Has to happen before the text is put together, or the mnemonic's own ampersand would be
    // doubled too.
    path.Replace("&", "&&");  // an ampersand of the path is no mnemonic
    CString text;
    text.Format("&%d %s", static_cast<int>(i) + 1, path.GetString());
    menu->InsertMenu(at + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, first + static_cast<UINT>(i), text);
  }
  // The caller goes on after the last item put in.
  pCmdUI->m_nIndex = at + static_cast<UINT>(m_entries.size()) - 1;
}
