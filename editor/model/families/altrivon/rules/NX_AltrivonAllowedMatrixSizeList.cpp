/*
 * Owns sizes kept in descending order and numbers them through an ID manager of its own. New and
 * loaded sizes come in through AddSize, which picks both the ID and the place; assignment goes
 * round it to keep the source's order and IDs. An ID stays taken until it is released, so the
 * removing methods release it along with the entry. The lookups and the walk return pointers the
 * list still owns, which end when the entry is removed.
 */
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSizeList.h"

#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSize.h"
#include "editor/model/logicaldb/NX_IDManager.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

namespace {
constexpr LPCTSTR kAltrivonAllowedMatrixSizeListClass = "CNX_AltrivonAllowedMatrixSizeList";
// The smallest size record: its version word.
constexpr UINT kMinSizeBytes = 2;
}  // namespace

CNX_AltrivonAllowedMatrixSizeList::CNX_AltrivonAllowedMatrixSizeList()
    : m_pIDs(std::make_unique<CNX_IDManager>(kMaxIDs, kMaxIDs)) {}

CNX_AltrivonAllowedMatrixSizeList::CNX_AltrivonAllowedMatrixSizeList(const CNX_AltrivonAllowedMatrixSizeList& other)
    : CNX_AltrivonAllowedMatrixSizeList() {
  *this = other;
}

CNX_AltrivonAllowedMatrixSizeList::~CNX_AltrivonAllowedMatrixSizeList() { RemoveAll(); }

int CNX_AltrivonAllowedMatrixSizeList::AddSize(CNX_AltrivonAllowedMatrixSize* pSize) {
  // Ownership is taken before an ID is asked for, so the early return below deletes the size.
  std::unique_ptr<CNX_AltrivonAllowedMatrixSize> size(pSize);
  const int id = m_pIDs->AllocateID(-1);
  if (id < 0) return -1;
  size->SetID(id);
  // Steps past the entries larger than the new size and stops at the first that is not. With
  // 128x128, 128x64 and 64x64 present, a new 128x64 passes only the first and goes in at index 1.
  std::size_t at = 0;
  while (at < m_sizes.size() && size->IsLessThan(*m_sizes[at])) ++at;
  m_sizes.insert(m_sizes.begin() + static_cast<std::ptrdiff_t>(at), std::move(size));
  return id;
}

void CNX_AltrivonAllowedMatrixSizeList::RemoveSize(int nID) {
  for (auto it = m_sizes.begin(); it != m_sizes.end(); ++it) {
    if ((*it)->GetID() == nID) {
      m_pIDs->ReleaseID(nID);
      m_sizes.erase(it);
      return;
    }
  }
}

void CNX_AltrivonAllowedMatrixSizeList::RemoveAll() {
  // The IDs are kept in the sizes themselves, so they must be given back before clear destroys
  // them.
  for (const auto& size : m_sizes) m_pIDs->ReleaseID(size->GetID());
  m_sizes.clear();
}

CNX_AltrivonAllowedMatrixSize* CNX_AltrivonAllowedMatrixSizeList::GetSize(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_sizes[static_cast<std::size_t>(nIndex)].get();
}

CNX_AltrivonAllowedMatrixSize* CNX_AltrivonAllowedMatrixSizeList::FindSizeByID(int nID) const {
  for (const auto& size : m_sizes) {
    if (size->GetID() == nID) return size.get();
  }
  return nullptr;
}

CNX_AltrivonAllowedMatrixSize* CNX_AltrivonAllowedMatrixSizeList::GetFirstSize(POSITION& pos) const {
  if (m_sizes.empty()) {
    pos = -1;
    return nullptr;
  }
  pos = 0;
  return GetNextSize(pos);
}

// Returns the size at pos and moves pos on, so on return pos already names the following size. In
// a list of two, GetFirstSize leaves pos at 1 and the next call leaves it at -1; a call with -1
// returns null.
CNX_AltrivonAllowedMatrixSize* CNX_AltrivonAllowedMatrixSizeList::GetNextSize(POSITION& pos) const {
  CNX_AltrivonAllowedMatrixSize* size = GetSize(pos);
  if (!size) {
    pos = -1;
    return nullptr;
  }
  pos = pos + 1 < GetCount() ? pos + 1 : -1;
  return size;
}

CNX_AltrivonAllowedMatrixSizeList& CNX_AltrivonAllowedMatrixSizeList::operator=(
    const CNX_AltrivonAllowedMatrixSizeList& other) {
  if (this == &other) return *this;
  RemoveAll();
  for (const auto& size : other.m_sizes) {
    // AddSize would number the copies afresh and, since it puts a size in front of its equals,
    // would reverse the order of equal sizes.
    m_sizes.push_back(std::make_unique<CNX_AltrivonAllowedMatrixSize>(*size));
    m_pIDs->ReserveID(size->GetID());
  }
  return *this;
}

BOOL CNX_AltrivonAllowedMatrixSizeList::operator==(const CNX_AltrivonAllowedMatrixSizeList& other) const {
  if (GetCount() != other.GetCount()) return FALSE;
  for (const auto& size : m_sizes) {
    // Matching goes by ID, so lists with equal sizes under different IDs are unequal, while the
    // order of the entries plays no part.
    const CNX_AltrivonAllowedMatrixSize* match = other.FindSizeByID(size->GetID());
    if (!match || *size != *match) return FALSE;
  }
  return TRUE;
}

void CNX_AltrivonAllowedMatrixSizeList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_sizes.size());
    for (const auto& size : m_sizes) size->Serialize(ar);
    return;
  }
  WORD version = 0;
  if (!ReadSchema16(ar, version, 1, 1, kAltrivonAllowedMatrixSizeListClass, "version")) return;
  const int n = ReadCount16(ar, kMaxIDs, kAltrivonAllowedMatrixSizeListClass, "size count", kMinSizeBytes);
  // Frees the old IDs so that the loaded sizes can use them again. A refused count has already
  // left by then, with the list untouched.
  RemoveAll();
  for (int i = 0; i < n; ++i) {
    auto size = std::make_unique<CNX_AltrivonAllowedMatrixSize>();
    size->Serialize(ar);
    // Replaces the ID just read from the record with one from this list.
    AddSize(size.release());
  }
}
