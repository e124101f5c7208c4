/*
 * Keeps a list of id-and-name entries in the order they were added, with a bit set of the ids in
 * use. Add picks free ids from that set, and each change to the list has to keep the two in step.
 * Entries can be walked with the internal cursor or with a position held by the caller. Store
 * filters the list down to what Load accepts, and Load builds a complete new list before replacing
 * this one.
 */
#include "common/NX_CategoryNameManager.h"

#include <cstdint>
#include <cstring>

#include "common/RouterDbSchema.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

using routerdb::kNameLength;

namespace {

// Positions of the caller's walk are the list index + 1, so that the first
// entry is not null.
POSITION ToPosition(std::size_t index) { return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(index + 1)); }
// Null must be ruled out by the caller, since 0 - 1 would wrap to the largest index.
std::size_t FromPosition(POSITION pos) { return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(pos)) - 1; }

// The terminators are compared like other characters, so "ab" and "abc" differ at the third step
// and neither text is read past its end.
bool SameNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    if (Latin1ToUpper(*a) != Latin1ToUpper(*b)) return false;
    if (*a == '\0') return true;
  }
}

}  // namespace

int CNX_CategoryNameManager::IndexOf(int id) const {
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].GetID() == id) return static_cast<int>(i);
  }
  return -1;
}

// Ids outside the bit set are ignored here, although AddEntry still lists them.
void CNX_CategoryNameManager::MarkUsed(int id, bool used) {
  if (id >= 0 && id < kMaxIds) m_used.set(static_cast<std::size_t>(id), used);
}

int CNX_CategoryNameManager::Add(const char* name) {
  const int len = routerdb::BoundedLength(name, kNameLength);
  if (len == 0) return kEmptyName;
  if (len > kNameLength) return kNameTooLong;
  // An exact match returns the existing id instead of adding a second entry; a name that differs
  // only in case counts as new.
  for (const auto& e : m_entries) {
    if (std::strcmp(e.GetName(), name) == 0) return e.GetID();
  }
  // The lowest free id wins, so deleted ids are reused: with 0, 1 and 2 in use and 1 deleted, the
  // next name gets 1 but stands at the end of the list.
  for (int id = 0; id < kMaxIds; ++id) {
    if (!m_used.test(static_cast<std::size_t>(id))) {
      m_entries.emplace_back(id, name);
      MarkUsed(id, true);
      return id;
    }
  }
  return kNoFreeId;
}

void CNX_CategoryNameManager::AddEntry(const CNX_CategoryRecord* record) {
  if (record == nullptr) return;
  // The record's name field need not be terminated.
  char name[routerdb::kNameSlot];
  std::memcpy(name, record->name, kNameLength);
  name[kNameLength] = '\0';
  AddEntry(record->id, name);
}

// Nothing is checked here, so ids and names may repeat; lookups by id then find the earliest
// entry.
void CNX_CategoryNameManager::AddEntry(int id, const char* name) {
  m_entries.emplace_back(id, name);
  MarkUsed(id, true);
}

int CNX_CategoryNameManager::SetName(int id, const char* name) {
  const int len = routerdb::BoundedLength(name, kNameLength);
  if (len == 0) return kEmptyName;
  if (len > kNameLength) return kNameTooLong;
  const int i = IndexOf(id);
  if (i < 0) return kNoSuchId;
  // Other entries are not searched for the same name, so two ids can share one; FindByName then
  // reports the first.
  m_entries[static_cast<std::size_t>(i)].SetName(name);
  return id;
}

// The pointer leads into the entry itself, so adding or deleting entries can invalidate it.
const char* CNX_CategoryNameManager::GetName(int id) const {
  const int i = IndexOf(id);
  return i < 0 ? nullptr : m_entries[static_cast<std::size_t>(i)].GetName();
}

// Removes the first entry with the id and returns 1, or 0 if there is none. With the cursor at 3,
// deleting entry 1 moves it to 2, while deleting entry 3 leaves it at 3, where the follower now
// stands. Positions from GetHeadPosition are plain indexes and are not adjusted.
int CNX_CategoryNameManager::Delete(int id) {
  const int i = IndexOf(id);
  if (i < 0) return 0;
  m_entries.erase(m_entries.begin() + i);
  // An id added unchecked twice stays in use while another entry has it.
  if (IndexOf(id) < 0) MarkUsed(id, false);
  // The walk goes on with the entry that followed the deleted one.
  if (i < m_cursor) --m_cursor;
  return 1;
}

// On failure *id stays untouched, and a null id just tests whether the name exists.
int CNX_CategoryNameManager::FindByName(const char* name, int* id, int exact) const {
  if (name == nullptr) return 0;
  for (const auto& e : m_entries) {
    const bool match = exact ? std::strcmp(e.GetName(), name) == 0 : SameNoCase(e.GetName(), name);
    if (match) {
      if (id) *id = e.GetID();
      return 1;
    }
  }
  return 0;
}

// A null out skips an entry. At the end the cursor stays there, so further calls keep returning 0.
int CNX_CategoryNameManager::GetNext(CNX_CategoryRecord* out) {
  if (m_cursor < 0 || m_cursor >= GetCount()) return 0;
  if (out) m_entries[static_cast<std::size_t>(m_cursor)].ToRecord(*out);
  ++m_cursor;
  return 1;
}

POSITION CNX_CategoryNameManager::GetHeadPosition() const {
  return m_entries.empty() ? nullptr : ToPosition(0);
}

int CNX_CategoryNameManager::GetNextAt(POSITION& pos, CNX_CategoryRecord* out) const {
  if (pos == nullptr) return 0;
  const std::size_t i = FromPosition(pos);
  // The list may have shrunk since the position was given out; such a position ends the walk.
  if (i >= m_entries.size()) {
    pos = nullptr;
    return 0;
  }
  if (out) m_entries[i].ToRecord(*out);
  pos = i + 1 < m_entries.size() ? ToPosition(i + 1) : nullptr;
  return 1;
}

const CNX_CategoryInfo* CNX_CategoryNameManager::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? &m_entries[static_cast<std::size_t>(index)] : nullptr;
}

void CNX_CategoryNameManager::RemoveAll() {
  m_entries.clear();
  m_used.reset();
  m_cursor = 0;
}

std::size_t CNX_CategoryNameManager::GetMemoryFootprint() const {
  // Counts reserved room, not just entries in use; the names lie inside the entries and need no
  // extra term.
  return sizeof(*this) + m_entries.capacity() * sizeof(CNX_CategoryInfo);
}

void CNX_CategoryNameManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Store(ar);
  } else {
    Load(ar);
  }
}

// The entries to keep are collected first because their count precedes them in the file.
void CNX_CategoryNameManager::Store(CArchive& ar) const {
  std::bitset<kMaxIds> written;
  std::vector<const CNX_CategoryInfo*> keep;
  for (const auto& e : m_entries) {
    const int id = e.GetID();
    // Skips ids that Load would refuse. Of repeated ids the first entry is kept, the same one
    // IndexOf finds.
    if (id < 0 || id >= kMaxIds || written.test(static_cast<std::size_t>(id))) continue;
    written.set(static_cast<std::size_t>(id));
    keep.push_back(&e);
  }
  ar << kSchema << static_cast<WORD>(keep.size());
  for (const auto* e : keep) {
    ar << static_cast<WORD>(e->GetID());
    char name[routerdb::kNameSlot] = {};
    std::memcpy(name, e->GetName(), std::strlen(e->GetName()));
    ar.Write(name, routerdb::kNameSlot);
  }
}

void CNX_CategoryNameManager::Load(CArchive& ar) {
  WORD schema = 0;
  ar >> schema;
  routerdb::CheckSchema(schema, kSchema);
  WORD count = 0;
  ar >> count;
  // Ids must be unique and below kMaxIds, so a larger count cannot be valid; it is refused before
  // memory is reserved for it.
  if (count > kMaxIds) AfxThrowArchiveException(CArchiveException::badIndex);
  CNX_CategoryNameManager loaded;
  loaded.m_entries.reserve(count);
  for (WORD i = 0; i < count; ++i) {
    WORD id = 0;
    ar >> id;
    char name[routerdb::kNameSlot];
    ar.EnsureRead(name, routerdb::kNameSlot);
    name[kNameLength] = '\0';
    // The range test has to come first, because bitset::test throws its own exception for an index
    // outside the set.
    if (id >= kMaxIds || loaded.m_used.test(id)) AfxThrowArchiveException(CArchiveException::badIndex);
    loaded.AddEntry(id, name);
  }
  *this = std::move(loaded);
}
