/*
 * Looks up a group by index; a stored group's reference survives later Add calls but not
 * RemoveAll.
 */
#include "editor/app/shell/SalvoEntry.h"

IMPLEMENT_DYNCREATE(CSalvoEntryList, CObject)

const CSalvoEntry& CSalvoEntryList::GetAt(int nIndex) const {
  static const CSalvoEntry kEmpty;
  if (m_entries.empty()) return kEmpty;
  if (nIndex < 0 || nIndex >= GetCount()) nIndex = 0;
  return *m_entries[static_cast<size_t>(nIndex)];
}
