/*
 * Edits and stores an owned table in which frame and level together act as the key. AddInput looks
 * the pair up first and so adds no second entry for it, while the header's Add appends without
 * that check; FindIndex answers with the first match. Copying and comparing cover the list ID as
 * well as the entries.
 */
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"

#include <memory>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/TieLineWords.h"
#include "platform/core/Collections.h"

IMPLEMENT_SERIAL(CNX_TieLineRemoteInputsList, CObject, 1)

CNX_TieLineRemoteInputsList::CNX_TieLineRemoteInputsList() = default;

CNX_TieLineRemoteInputsList::CNX_TieLineRemoteInputsList(const CNX_TieLineRemoteInputsList& other)
    : CObject(), m_nID(other.m_nID), m_entries(other.m_entries) {}

CNX_TieLineRemoteInputsList::~CNX_TieLineRemoteInputsList() = default;

CNX_TieLineRemoteInputsList& CNX_TieLineRemoteInputsList::operator=(const CNX_TieLineRemoteInputsList& other) {
  m_nID = other.m_nID;
  m_entries = other.m_entries;
  return *this;
}

BOOL CNX_TieLineRemoteInputsList::operator==(const CNX_TieLineRemoteInputsList& other) const {
  return m_nID == other.m_nID && m_entries.IsEqual(other.m_entries);
}

int CNX_TieLineRemoteInputsList::FindIndex(int nFrameID, int nLevel) const {
  for (int i = 0; i < GetCount(); ++i) {
    const CNX_TieLineRemoteInputs* p = GetAt(i);
    if (p->GetFrameID() == nFrameID && p->GetLevel() == nLevel) return i;
  }
  return -1;
}

int CNX_TieLineRemoteInputsList::AddInput(int nFrameID, int nLevel, int nInput) {
  CNX_TieLineRemoteInputs* pEntry = FindEntry(nFrameID, nLevel);
  if (pEntry == nullptr) {
    // Fullness is tested before anything is created, so the release below hands the entry to a
    // table with room.
    if (m_entries.IsFull()) return -1;
    auto pNew = std::make_unique<CNX_TieLineRemoteInputs>();
    pNew->SetFrameID(nFrameID);
    pNew->SetLevel(nLevel);
    pEntry = pNew.get();
    m_entries.Add(pNew.release());
  }
  return pEntry->InsertInput(nInput);
}

int CNX_TieLineRemoteInputsList::RemoveFrame(int nFrameID) {
  int nRemoved = 0;
  // The index stays put after a removal because the next entry moves down into the slot: with
  // frames 7, 7, 3 and frame 7 removed, index 0 is deleted twice before 3 is kept.
  for (int i = 0; i < GetCount();) {
    if (GetAt(i)->GetFrameID() == nFrameID) {
      m_entries.RemoveAt(i);
      ++nRemoved;
    } else {
      ++i;
    }
  }
  return nRemoved;
}

int CNX_TieLineRemoteInputsList::RemoveFrameLevelsNotIn(int nFrameID, const CWordArray& levels) {
  int nRemoved = 0;
  for (int i = 0; i < GetCount();) {
    const CNX_TieLineRemoteInputs* p = GetAt(i);
    // Entries of other frames count as kept from the start. An empty levels array therefore
    // deletes all entries of this frame.
    BOOL bKept = p->GetFrameID() != nFrameID;
    for (INT_PTR j = 0; !bKept && j < levels.GetSize(); ++j) {
      if (static_cast<int>(levels.GetAt(j)) == p->GetLevel()) bKept = TRUE;
    }
    if (bKept) {
      ++i;
    } else {
      m_entries.RemoveAt(i);
      ++nRemoved;
    }
  }
  return nRemoved;
}

void CNX_TieLineRemoteInputsList::RemoveAll() {
  m_entries.RemoveAll();
  m_nID = -1;
}

void CNX_TieLineRemoteInputsList::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "CNX_TieLineRemoteInputsList";
  if (ar.IsStoring()) {
    ar << kVersion;
    tieline::StoreWord(ar, m_nID);
    tieline::StoreWord(ar, GetCount());
    for (int i = 0; i < GetCount(); ++i) GetAt(i)->Serialize(ar);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  // Only the table is emptied, since the ID is read next. A refused version returns earlier and
  // leaves the list as it was.
  m_entries.RemoveAll();
  m_nID = tieline::LoadWordOrNone(ar);
  const int nCount = ReadCount16(ar, kMaxEntries, kClass, "count", 2);
  m_entries.LoadAppended(ar, nCount);
}
