// CNX_SortedNamesManager: everything an ABA panel can scroll through in
// alphabetical mode, kept in natural order (CompareNames), each entry with
// an ID of its own (0-19999). Every ABA panel owns one and rebuilds it
// before a download.
//
// Stored record: w16 1 | i32 count (at most 20000) | the entries
// (CNX_NameString records); each entry's number is marked used on load.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"

class CArchive;
class CNX_IDManager;
class CNX_NameString;

// Natural order of names: runs of digits compare by value (7 and 007 are
// equal) and come before other runs; other runs compare byte by byte. A
// missing text comes first. Negative, 0 or positive.
int CompareNames(const char* a, const char* b);

class CNX_SortedNamesManager : public CObject {
  DECLARE_SERIAL(CNX_SortedNamesManager)
 public:
  static constexpr int kMaxEntries = 20000;

  CNX_SortedNamesManager();
  CNX_SortedNamesManager(const CNX_SortedNamesManager& other);
  ~CNX_SortedNamesManager() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_SortedNamesManager& operator=(const CNX_SortedNamesManager& other);
  virtual BOOL operator==(const CNX_SortedNamesManager& other) const;
  virtual BOOL operator!=(const CNX_SortedNamesManager& other) const { return !(*this == other); }

  // Takes the entry over and returns its new ID, or the ID of an equal
  // entry already held (the new one is then deleted), or -1 when all 20000
  // IDs are in use (deleted too).
  int Insert(CNX_NameString* pEntry);
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // Sorted position 0..count-1; null outside.
  CNX_NameString* GetAt(int nIndex) const;
  CNX_NameString* FindById(int nId) const;
  // The ID of the first entry standing for the logical source
  // (destination); -1 when none.
  int FindIdBySource(int nSource) const;
  int FindIdByDestination(int nDestination) const;
  // The position of the first entry whose text compares equal; -1 when none.
  int FindIndexByText(const char* lpszText) const;
  void DeleteAll();

 private:
  // The first position whose text does not sort before the text.
  std::size_t LowerBound(const char* lpszText) const;

  std::vector<CNX_NameString*> m_entries;
  std::unique_ptr<CNX_IDManager> m_pIds;
};
