/*
 * Keeps the linked frame IDs as a gapless run at the front of a fixed array and leaves the records
 * themselves to two list objects. The constructor makes both lists, and whatever replaces one
 * later puts another non-null list in its place, so the forwarding methods use the pointers
 * unchecked. Copying and comparing go through Assign and IsEqual, while Serialize reads values in
 * the same order as it writes them.
 */
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"

#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineOutList.h"
#include "editor/model/tielines/TieLineWords.h"

IMPLEMENT_SERIAL(CNX_AltrivonTieLineInformation, CObject, 1)

CNX_AltrivonTieLineInformation::CNX_AltrivonTieLineInformation()
    : m_pInList(std::make_unique<CNX_TieLineInList>()), m_pOutList(std::make_unique<CNX_TieLineOutList>()) {
  // Slots at or past m_nLinkedCount hold -1; the header's initializer alone would leave 0, which
  // could pass for a frame ID.
  m_linkedFrames.fill(-1);
}

CNX_AltrivonTieLineInformation::CNX_AltrivonTieLineInformation(const CNX_AltrivonTieLineInformation& other)
    : CNX_AltrivonTieLineInformation() {
  Assign(other);
}

// Defined here because deleting the lists needs their full types, which the header only
// forward-declares.
CNX_AltrivonTieLineInformation::~CNX_AltrivonTieLineInformation() = default;

void CNX_AltrivonTieLineInformation::Assign(const CNX_AltrivonTieLineInformation& other) {
  if (this == &other) return;
  m_nLevel = other.m_nLevel;
  m_nLinkedCount = other.m_nLinkedCount;
  m_linkedFrames = other.m_linkedFrames;
  m_pInList = std::make_unique<CNX_TieLineInList>(*other.m_pInList);
  m_pOutList = std::make_unique<CNX_TieLineOutList>(*other.m_pOutList);
}

BOOL CNX_AltrivonTieLineInformation::IsEqual(const CNX_AltrivonTieLineInformation& other) const {
  if (m_nLevel != other.m_nLevel || m_nLinkedCount != other.m_nLinkedCount) return FALSE;
  // Only the used slots count, and order matters: frames 4, 7 differ from 7, 4.
  for (int i = 0; i < m_nLinkedCount; ++i) {
    if (m_linkedFrames[static_cast<std::size_t>(i)] != other.m_linkedFrames[static_cast<std::size_t>(i)]) return FALSE;
  }
  return *m_pInList == *other.m_pInList && *m_pOutList == *other.m_pOutList;
}

int CNX_AltrivonTieLineInformation::AddLinkedFrame(int nFrameID) {
  if (m_nLinkedCount >= kMaxLinkedFrames) return -1;
  m_linkedFrames[static_cast<std::size_t>(m_nLinkedCount)] = nFrameID;
  // Returns the slot just filled: with two frames held, the ID goes to slot 2, 2 is returned and
  // the count becomes 3. Duplicates are not looked for.
  return m_nLinkedCount++;
}

int CNX_AltrivonTieLineInformation::GetLinkedFrame(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nLinkedCount) return -1;
  return m_linkedFrames[static_cast<std::size_t>(nIndex)];
}

void CNX_AltrivonTieLineInformation::SetLinkedFrame(int nIndex, int nFrameID) {
  if (nIndex < 0 || nIndex >= m_nLinkedCount) return;
  m_linkedFrames[static_cast<std::size_t>(nIndex)] = nFrameID;
}

void CNX_AltrivonTieLineInformation::RemoveLinkedFrame(int nIndex) {
  if (nIndex < 0 || m_nLinkedCount == 0) return;
  // Closes the gap so the IDs stay contiguous: removing index 1 from 4, 7, 9 gives 4, 9, and the
  // freed slot 2 goes back to -1.
  for (int i = nIndex; i + 1 < m_nLinkedCount; ++i) {
    m_linkedFrames[static_cast<std::size_t>(i)] = m_linkedFrames[static_cast<std::size_t>(i + 1)];
  }
  --m_nLinkedCount;
  m_linkedFrames[static_cast<std::size_t>(m_nLinkedCount)] = -1;
}

void CNX_AltrivonTieLineInformation::SetInList(CNX_TieLineInList* pList) {
  if (pList != nullptr) m_pInList.reset(pList);
}

void CNX_AltrivonTieLineInformation::SetOutList(CNX_TieLineOutList* pList) {
  if (pList != nullptr) m_pOutList.reset(pList);
}

int CNX_AltrivonTieLineInformation::AddInput(CNX_TieLineIN* pRecord) { return m_pInList->Add(pRecord); }

int CNX_AltrivonTieLineInformation::AddOutput(CNX_TieLineOUT* pRecord) { return m_pOutList->Add(pRecord); }

int CNX_AltrivonTieLineInformation::GetInputCount() const { return m_pInList->GetCount(); }

int CNX_AltrivonTieLineInformation::GetOutputCount() const { return m_pOutList->GetCount(); }

void CNX_AltrivonTieLineInformation::DumpOutputsToDebug() const { m_pOutList->DumpToDebug(m_nLevel); }

void CNX_AltrivonTieLineInformation::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "CNX_AltrivonTieLineInformation";
  if (ar.IsStoring()) {
    ar << kVersion;
    tieline::StoreWord(ar, m_nLevel);
    tieline::StoreWord(ar, m_nLinkedCount);
    for (int i = 0; i < m_nLinkedCount; ++i) tieline::StoreWord(ar, m_linkedFrames[static_cast<std::size_t>(i)]);
    m_pInList->Serialize(ar);
    m_pOutList->Serialize(ar);
    return;
  }
  WORD wVersion = 0;
  // Nothing has been changed yet when this returns early.
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  m_nLevel = tieline::LoadWord(ar);
  const int nCount = ReadCount16(ar, kMaxLinkedFrames, kClass, "linked frame count", 2);
  m_linkedFrames.fill(-1);
  m_nLinkedCount = nCount;
  for (int i = 0; i < nCount; ++i) m_linkedFrames[static_cast<std::size_t>(i)] = tieline::LoadWord(ar);
  // Both lists are read into temporaries first, so an exception while reading frees these and
  // leaves the held lists in place.
  auto pIn = std::make_unique<CNX_TieLineInList>();
  pIn->Serialize(ar);
  auto pOut = std::make_unique<CNX_TieLineOutList>();
  pOut->Serialize(ar);
  m_pInList = std::move(pIn);
  m_pOutList = std::move(pOut);
}
