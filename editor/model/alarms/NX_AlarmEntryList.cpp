/*
 * Keeps alarm entries in a vector and answers an index outside it with a spare member record, so
 * callers get a usable pointer instead of null.
 */
#include "editor/model/alarms/NX_AlarmEntryList.h"

IMPLEMENT_SERIAL(CNX_AlarmEntryList, CObject, 1)

void CNX_AlarmEntryList::Serialize(CArchive&) {}

int CNX_AlarmEntryList::AddEntry(const AlarmEntryRecord& record) {
  m_entries.push_back(record);
  return GetCount();
}

const AlarmEntryRecord* CNX_AlarmEntryList::GetEntry(int nIndex) const {
  // An empty list takes this path for any index.
  if (nIndex < 0 || nIndex >= GetCount()) return &m_default;
  return &m_entries[static_cast<std::size_t>(nIndex)];
}

AlarmEntryRecord* CNX_AlarmEntryList::GetEntry(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) {
    m_default = AlarmEntryRecord();  // a caller may have written into it
    return &m_default;
  }
  return &m_entries[static_cast<std::size_t>(nIndex)];
}
