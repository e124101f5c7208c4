// CNX_CategoryNameManager: a list of (id, name) entries, ids 0 to 999 and
// names of at most 20 characters, kept in the order added. It has its own
// walk (Rewind / GetNext) and a second one whose position the caller keeps
// (GetHeadPosition / GetNextAt). The router image holds two: category names
// and index names.
#pragma once

#include <bitset>
#include <cstddef>
#include <vector>

#include "common/NX_CategoryInfo.h"

class CArchive;
// The collections' position type (platform/core/Collections.h), declared
// here so that the image's users do not pull in the collections.
struct POSITION_;
using POSITION = POSITION_*;

class CNX_CategoryNameManager {
 public:
  static constexpr int kMaxIds = 1000;
  static constexpr WORD kSchema = 1;

  // Results of Add and SetName.
  static constexpr int kEmptyName = -2;
  static constexpr int kNoFreeId = -3;
  static constexpr int kNameTooLong = -4;
  static constexpr int kNoSuchId = -5;

  CNX_CategoryNameManager() = default;

  // The id of the entry named exactly so, or a new entry with the lowest
  // unused id appended at the end; -2 empty name, -4 more than 20
  // characters, -3 when all 1000 ids are used.
  int Add(const char* name);
  // Appends the record's id and name as they are (the name cut at 20
  // characters); the engine's bulk exchange checks them before.
  void AddEntry(const CNX_CategoryRecord* record);
  void AddEntry(int id, const char* name);

  // The id; -2 empty, -4 too long, -5 no such id.
  int SetName(int id, const char* name);
  // The name, or null.
  const char* GetName(int id) const;
  // 1 when found and removed, else 0.
  int Delete(int id);
  // 1 and the id when an entry has the name (exact: byte for byte; else
  // both upper-cased), else 0.
  int FindByName(const char* name, int* id, int exact) const;

  // The walk kept here: GetNext fills the record and returns 1, or 0 after
  // the last entry.
  void Rewind() { m_cursor = 0; }
  int GetNext(CNX_CategoryRecord* out);
  // The walk kept by the caller; the position becomes null after the last
  // entry.
  POSITION GetHeadPosition() const;
  int GetNextAt(POSITION& pos, CNX_CategoryRecord* out) const;

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  int GetMaxCount() const { return kMaxIds; }
  // The entry at a list position, or null.
  const CNX_CategoryInfo* GetAt(int index) const;

  // Deletes every entry and rewinds.
  void RemoveAll();

  bool operator==(const CNX_CategoryNameManager& other) const { return m_entries == other.m_entries; }
  bool operator!=(const CNX_CategoryNameManager& other) const { return !(*this == other); }

  std::size_t GetMemoryFootprint() const;

  // Schema 1: u16 count, then per entry u16 id and the 21-byte name.
  // Entries whose id lies outside 0-999, or repeats an id already stored,
  // are not written (AddEntry takes them unchecked, but no file may hold
  // them). Loading refuses a count above 1000, an id outside 0-999 or a
  // repeated id with CArchiveException, and leaves the list as it was.
  void Serialize(CArchive& ar);
  void Store(CArchive& ar) const;
  void Load(CArchive& ar);

 private:
  int IndexOf(int id) const;
  void MarkUsed(int id, bool used);

  std::vector<CNX_CategoryInfo> m_entries;
  std::bitset<kMaxIds> m_used;
  int m_cursor = 0;
};
