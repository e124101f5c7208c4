/*
 * Keeps a list of owned names in natural order and gives each one an ID that does not depend on
 * its position. Insert takes the ID from m_pIds and the place from LowerBound, which halves the
 * list and so relies on the order CompareNames defines. Because the list is sorted by text, the
 * searches by ID, source or destination walk it from the front. Entries are raw pointers that
 * DeleteAll frees together with their IDs; assignment and loading call it before they fill the
 * list again.
 */
#include "editor/model/panels/NX_SortedNamesManager.h"

#include <cstring>

#include "editor/model/logicaldb/NX_IDManager.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/widgets/NX_CategoryIndexLogical.h"
#include "editor/widgets/NX_NameString.h"
#include "editor/widgets/SortHelper.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_SortedNamesManager, CObject, 1)

namespace {

// A plain range test takes negative char values too, which isdigit does not allow, and ignores the
// locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the run that starts at p.
const char* RunEnd(const char* p) {
  // The first character fixes the kind of run. For a non-empty text the run has at least one
  // character, so the loop in CompareNames moves on each time.
  const bool digits = IsDigit(*p);
  while (*p && IsDigit(*p) == digits) ++p;
  return p;
}

// Two other runs byte by byte as unsigned characters, as strcmp would
// compare the runs on their own.
int CompareTexts(const char* a, const char* aEnd, const char* b, const char* bEnd) {
  for (; a < aEnd && b < bEnd; ++a, ++b) {
    // Unsigned bytes put characters above 0x7F after the ASCII ones, whatever the sign of char on
    // the platform.
    const auto ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a == aEnd && b == bEnd) return 0;
  // With equal bytes so far the shorter run comes first: "Cam" before "Cam ".
  return a == aEnd ? -1 : 1;
}

// Entries the same for Insert: same text byte for byte, same kind and, for
// kind 1, equal category/index entries.
bool SameEntry(const CNX_NameString& a, const CNX_NameString& b) {
  if (std::strcmp(a.GetText(), b.GetText()) != 0) return false;
  const CNX_CategoryIndexLogical* ia = a.GetInfo();
  const CNX_CategoryIndexLogical* ib = b.GetInfo();
  // No info counts as kind 0, so an entry without info matches one whose info has ID 0.
  const int ka = ia ? ia->GetID() : 0;
  const int kb = ib ? ib->GetID() : 0;
  if (ka != kb) return false;
  if (ka != 1) return true;
  return (ia && ib) ? (*ia == *ib) != FALSE : ia == ib;
}

bool IsCategoryIndexEntry(const CNX_NameString* entry) {
  const CNX_CategoryIndexLogical* info = entry->GetInfo();
  return info && info->GetID() == 1;
}

}  // namespace

int CompareNames(const char* a, const char* b) {
  // A null text sorts before an empty one, and two nulls are equal.
  if (!a || !b) return (!a && !b) ? 0 : (!a ? -1 : 1);
  while (*a && *b) {
    const char* aEnd = RunEnd(a);
    const char* bEnd = RunEnd(b);
    const bool da = IsDigit(*a), db = IsDigit(*b);
    int result = 0;
    if (da && db) {
      // "Cam7" comes before "Cam12": the runs "Cam" are equal, then 7 is less than 12. Byte order
      // would put "Cam12" first.
      result = CompareDigitRuns(a, aEnd, b, bEnd);
    } else if (da != db) {
      result = da ? -1 : 1;
    } else {
      result = CompareTexts(a, aEnd, b, bEnd);
    }
    if (result != 0) return result;
    a = aEnd;
    b = bEnd;
  }
  if (!*a && !*b) return 0;
  return !*a ? -1 : 1;
}

CNX_SortedNamesManager::CNX_SortedNamesManager()
    : m_pIds(std::make_unique<CNX_IDManager>(kMaxEntries, kMaxEntries)) {}

// The delegated constructor must run first, since the assignment uses m_pIds.
CNX_SortedNamesManager::CNX_SortedNamesManager(const CNX_SortedNamesManager& other) : CNX_SortedNamesManager() {
  *this = other;
}

CNX_SortedNamesManager::~CNX_SortedNamesManager() { DeleteAll(); }

CNX_SortedNamesManager& CNX_SortedNamesManager::operator=(const CNX_SortedNamesManager& other) {
  // Without this test, DeleteAll would free the entries about to be copied.
  if (this == &other) return *this;
  DeleteAll();
  m_entries.reserve(other.m_entries.size());
  for (const CNX_NameString* p : other.m_entries) m_entries.push_back(new CNX_NameString(*p));
  *m_pIds = *other.m_pIds;
  return *this;
}

BOOL CNX_SortedNamesManager::operator==(const CNX_SortedNamesManager& other) const {
  if (GetCount() != other.GetCount()) return FALSE;
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (!(*m_entries[i] == *other.m_entries[i])) return FALSE;
  }
  return TRUE;
}

void CNX_SortedNamesManager::DeleteAll() {
  // The vector holds plain pointers, so clearing it alone would leak the entries.
  for (CNX_NameString* p : m_entries) delete p;
  m_entries.clear();
  m_pIds->ReleaseAll();
}

std::size_t CNX_SortedNamesManager::LowerBound(const char* lpszText) const {
  // The list is kept in natural order, which is a consistent order, so the
  // first entry the new text does not sort after is found by halving.
  std::size_t lo = 0, hi = m_entries.size();
  // With "A1", "A2", "A10" and the text "A2": mid 1 compares equal, so hi becomes 1; mid 0 sorts
  // before, so lo becomes 1, and 1 is returned.
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (CompareNames(lpszText, m_entries[mid]->GetText()) > 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

int CNX_SortedNamesManager::Insert(CNX_NameString* pEntry) {
  if (!pEntry) return -1;
  // A text that sorts after the last entry can have no equal in the list, so names arriving in
  // order need one comparison and no search.
  const bool append = m_entries.empty() || CompareNames(pEntry->GetText(), m_entries.back()->GetText()) > 0;
  std::size_t at = m_entries.size();
  if (!append) {
    // An equal entry has an equal text, so it lies among the entries whose
    // text compares equal: the run that starts at the lower bound.
    at = LowerBound(pEntry->GetText());
    for (std::size_t i = at; i < m_entries.size() && CompareNames(pEntry->GetText(), m_entries[i]->GetText()) == 0;
         ++i) {
      // Comparing equal is not enough: "7" and "007" compare equal but differ in bytes, so both
      // are kept, the later one in front.
      if (SameEntry(*m_entries[i], *pEntry)) {
        const int id = m_entries[i]->GetNumber();
        // The caller's pointer is dead after this, as it is after a failure; only the returned ID
        // may be used.
        delete pEntry;
        return id;
      }
    }
  }
  const int id = m_pIds->AllocateID(-1);
  // IDs and entries are limited separately, so an ID obtained while the list is full is given
  // back.
  if (id < 0 || static_cast<int>(m_entries.size()) >= kMaxEntries) {
    if (id >= 0) m_pIds->ReleaseID(id);
    delete pEntry;
    return -1;
  }
  pEntry->SetNumber(id);
  m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), pEntry);
  return id;
}

CNX_NameString* CNX_SortedNamesManager::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_entries[static_cast<std::size_t>(nIndex)];
}

CNX_NameString* CNX_SortedNamesManager::FindById(int nId) const {
  for (CNX_NameString* p : m_entries) {
    if (p->GetNumber() == nId) return p;
  }
  return nullptr;
}

int CNX_SortedNamesManager::FindIdBySource(int nSource) const {
  for (const CNX_NameString* p : m_entries) {
    // An entry with source -1 is passed over, so asking for -1 finds nothing.
    if (IsCategoryIndexEntry(p) && p->GetInfo()->GetSource() != -1 && p->GetInfo()->GetSource() == nSource)
      return p->GetNumber();
  }
  return -1;
}

int CNX_SortedNamesManager::FindIdByDestination(int nDestination) const {
  for (const CNX_NameString* p : m_entries) {
    if (IsCategoryIndexEntry(p) && p->GetInfo()->GetDestination() != -1 &&
        p->GetInfo()->GetDestination() == nDestination)
      return p->GetNumber();
  }
  return -1;
}

int CNX_SortedNamesManager::FindIndexByText(const char* lpszText) const {
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (CompareNames(m_entries[i]->GetText(), lpszText) == 0) return static_cast<int>(i);
  }
  return -1;
}

void CNX_SortedNamesManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<LONG>(GetCount());
    for (CNX_NameString* p : m_entries) p->Serialize(ar);
    return;
  }
  WORD schema = 0;
  // A refused schema leaves the present list as it was, because DeleteAll comes later.
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_SortedNamesManager")) return;
  DeleteAll();
  // The smallest entry: schema, number, an empty text, the info flag.
  const int count = ReadCount32(ar, kMaxEntries, "CNX_SortedNamesManager", "count", 2 + 4 + 2 + 2);
  m_entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto* entry = new CNX_NameString;
    try {
      entry->Serialize(ar);
    } catch (...) {
      // The entry is not in the list yet, so nothing else would free it.
      delete entry;
      throw;
    }
    m_pIds->ReserveID(entry->GetNumber());
    // Entries stay in stored order and are not sorted again; LowerBound depends on that order
    // being the natural one.
    m_entries.push_back(entry);
  }
}
