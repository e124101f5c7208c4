/*
 * Keeps heap-allocated name entries beside a bit set of the IDs they use, so that a name added
 * twice gets one ID. Adding, loading and emptying change both together, because an entry without
 * its bit would let AddName give the same ID out again.
 */
#include "editor/model/panels/NX_DownloadNameManager.h"

#include <cstring>

#include "common/NX_CategoryInfo.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_DownloadNameManager, CObject, 1)

namespace {
// One entry: schema, ID and the 21-byte name.
constexpr UINT kEntryBytes = 2 + 2 + 21;
}  // namespace

CNX_DownloadNameManager::CNX_DownloadNameManager() { m_used.Create(kMaxIds); }
CNX_DownloadNameManager::~CNX_DownloadNameManager() { DeleteAll(); }

void CNX_DownloadNameManager::DeleteAll() {
  for (CNX_CategoryInfo* p : m_entries) delete p;
  m_entries.clear();
  m_used.ClearAll();
}

int CNX_DownloadNameManager::AddName(const char* lpszName) {
  if (!lpszName) return kNoName;
  if (std::strlen(lpszName) > static_cast<std::size_t>(kMaxName)) return kNameTooLong;
  for (const CNX_CategoryInfo* p : m_entries) {
    if (std::strcmp(p->GetName(), lpszName) == 0) return p->GetID();
  }
  // ID 0 is tested by itself, and the search runs only once it is taken. With IDs 0, 1 and 3 in
  // use, the new entry gets 2.
  const int id = m_used.TestBit(0) ? m_used.FindNextClear(0) : 0;
  if (id < 0 || id >= kMaxIds) return kNoFreeId;
  m_entries.push_back(new CNX_CategoryInfo(id, lpszName));
  m_used.SetBit(id);
  return id;
}

int CNX_DownloadNameManager::GetName(int nId, char* pOut) const {
  if (!pOut) return 0;
  for (const CNX_CategoryInfo* p : m_entries) {
    if (p->GetID() == nId) {
      std::strcpy(pOut, p->GetName());
      return 1;
    }
  }
  pOut[0] = '\0';
  return 0;
}

void CNX_DownloadNameManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(GetCount());
    for (CNX_CategoryInfo* p : m_entries) p->Serialize(ar);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_DownloadNameManager")) return;
  // The old entries go only after the schema was accepted, so a refused record leaves the list as
  // it was.
  DeleteAll();
  const int count = ReadCount16(ar, kMaxIds, "CNX_DownloadNameManager", "entry count", kEntryBytes);
  for (int i = 0; i < count; ++i) {
    const LONGLONG at = ar.GetOffset();
    auto* entry = new CNX_CategoryInfo;
    try {
      entry->Serialize(ar);
      // The ID is the entry's second word.
      CheckIndexBound(ar, entry->GetID(), kMaxIds - 1, "CNX_CategoryInfo", "ID", at + 2);
    } catch (...) {
      // The entry is not in m_entries yet, so DeleteAll would not free it when the read or the ID
      // check throws.
      delete entry;
      throw;
    }
    m_used.SetBit(entry->GetID());
    m_entries.push_back(entry);
  }
}
