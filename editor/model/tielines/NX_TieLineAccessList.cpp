/*
 * Keeps borrowed record pointers sorted by connection number as they are added, and compares lists
 * by the records' contents rather than by address. The pointers are valid only while the owning
 * input lists keep those records.
 */
#include "editor/model/tielines/NX_TieLineAccessList.h"

#include "editor/model/tielines/NX_TieLineIN.h"

IMPLEMENT_SERIAL(CNX_TieLineAccessList, CObject, 1)

CNX_TieLineAccessList::CNX_TieLineAccessList() = default;

CNX_TieLineAccessList::CNX_TieLineAccessList(const CNX_TieLineAccessList& other) : CObject() { *this = other; }

CNX_TieLineAccessList::~CNX_TieLineAccessList() = default;

void CNX_TieLineAccessList::Serialize(CArchive& /*ar*/) {}

CNX_TieLineAccessList& CNX_TieLineAccessList::operator=(const CNX_TieLineAccessList& other) {
  if (this == &other) return *this;
  RemoveAll();
  m_nID = other.m_nID;
  m_references = other.m_references;
  return *this;
}

BOOL CNX_TieLineAccessList::operator==(const CNX_TieLineAccessList& other) const {
  return m_nID == other.m_nID && HasSameReferences(other);
}

int CNX_TieLineAccessList::Add(CNX_TieLineIN* pRecord) {
  if (pRecord == nullptr || GetCount() >= kMaxReferences) return -1;
  const int nNumber = pRecord->GetConnectionNumber();
  // Fast path: a number not below the last one goes at the end, which also keeps equal numbers in
  // the order added.
  if (m_references.empty() || nNumber >= m_references.back()->GetConnectionNumber()) {
    m_references.push_back(pRecord);
    return GetCount() - 1;
  }
  // The last number is known to be larger than nNumber, so the scan stops without a bounds check.
  // Adding 5 to 3, 5, 8 passes 3 and 5 and returns slot 2.
  int nSlot = 0;
  while (m_references[static_cast<std::size_t>(nSlot)]->GetConnectionNumber() <= nNumber) ++nSlot;
  m_references.insert(m_references.begin() + nSlot, pRecord);
  return nSlot;
}

CNX_TieLineIN* CNX_TieLineAccessList::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_references[static_cast<std::size_t>(nIndex)];
}

BOOL CNX_TieLineAccessList::HasSameReferences(const CNX_TieLineAccessList& other) const {
  if (GetCount() != other.GetCount()) return FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    const CNX_TieLineIN* a = GetAt(i);
    const CNX_TieLineIN* b = other.GetAt(i);
    if ((a == nullptr) != (b == nullptr)) return FALSE;
    if (a != nullptr && !(*a == *b)) return FALSE;
  }
  return TRUE;
}
