#include "editor/model/tielines/TLM_AccessibleRemoteInputsList.h"

#include <memory>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(TLM_AccessibleRemoteInputsList, CObject, 1)

TLM_AccessibleRemoteInputsList::TLM_AccessibleRemoteInputsList() = default;

TLM_AccessibleRemoteInputsList::TLM_AccessibleRemoteInputsList(const TLM_AccessibleRemoteInputsList& other)
    : CObject(), m_entries(other.m_entries) {}

TLM_AccessibleRemoteInputsList::~TLM_AccessibleRemoteInputsList() = default;

TLM_AccessibleRemoteInputsList& TLM_AccessibleRemoteInputsList::operator=(
    const TLM_AccessibleRemoteInputsList& other) {
  m_entries = other.m_entries;
  return *this;
}

BOOL TLM_AccessibleRemoteInputsList::operator==(const TLM_AccessibleRemoteInputsList& other) const {
  return m_entries.IsEqual(other.m_entries);
}

BOOL TLM_AccessibleRemoteInputsList::ReplaceAt(int nIndex, TLM_RemoteInputs* pEntry) {
  if (pEntry == nullptr || GetAt(nIndex) == nullptr) return FALSE;
  m_entries.ReplaceAt(nIndex, pEntry);
  return TRUE;
}

int TLM_AccessibleRemoteInputsList::FindIndex(int nFrameID, int nLevel) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (GetAt(i)->GetFrameID() == nFrameID && GetAt(i)->GetLevel() == nLevel) return i;
  }
  return -1;
}

int TLM_AccessibleRemoteInputsList::FindEqual(const TLM_RemoteInputs& entry) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (*GetAt(i) == entry) return i;
  }
  return -1;
}

int TLM_AccessibleRemoteInputsList::AddInput(int nFrameID, int nLevel, int nInput) {
  TLM_RemoteInputs* pEntry = GetAt(FindIndex(nFrameID, nLevel));
  if (pEntry == nullptr) {
    if (m_entries.IsFull()) return -1;
    pEntry = new TLM_RemoteInputs(nFrameID, nLevel);
    m_entries.Add(pEntry);
  }
  return pEntry->InsertInput(nInput);
}

void TLM_AccessibleRemoteInputsList::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "TLM_AccessibleRemoteInputsList";
  if (ar.IsStoring()) {
    ar << kVersion << GetCount();
    for (int i = 0; i < GetCount(); ++i) GetAt(i)->Serialize(ar);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  m_entries.RemoveAll();
  const int nCount = ReadCount32(ar, kMaxEntries, kClass, "entry count", 2);
  m_entries.LoadAppended(ar, nCount);
}
