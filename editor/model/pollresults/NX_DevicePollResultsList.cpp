/*
 * Keeps poll results in a fixed table whose index is the device ID, and owns the objects in it.
 * SetResult, RemoveResult and RemoveAll do the deleting; the destructor, assignment and loading go
 * through them. Copying and loading both ask CNX_DevicePollResult::CreateForKind for an object of
 * the right class and then fill it through a virtual call. An empty slot is a null pointer, which
 * the loops skip or count as zero.
 */
#include "editor/model/pollresults/NX_DevicePollResultsList.h"

#include <memory>

#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/pollresults/NX_RouterFramePollResult.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

IMPLEMENT_SERIAL(CNX_DevicePollResultsList, CObject, 1)

CNX_DevicePollResultsList::CNX_DevicePollResultsList() = default;

// The slots are already null from the member initializer, so the RemoveAll inside the assignment
// has nothing to delete.
CNX_DevicePollResultsList::CNX_DevicePollResultsList(const CNX_DevicePollResultsList& other) : CObject() {
  *this = other;
}

CNX_DevicePollResultsList::~CNX_DevicePollResultsList() { RemoveAll(); }

CNX_DevicePollResultsList& CNX_DevicePollResultsList::operator=(const CNX_DevicePollResultsList& other) {
  if (this == &other) return *this;
  RemoveAll();
  for (int i = 0; i < kSlots; ++i) {
    const CNX_DevicePollResult* pOther = other.m_results[i];
    if (!pOther) continue;
    CNX_DevicePollResult* pCopy = CNX_DevicePollResult::CreateForKind(pOther->GetKind());
    // Kind 6, or a kind without a creator, gives no object; a plain base result then takes the
    // base fields, including the original kind.
    if (!pCopy) pCopy = new CNX_DevicePollResult;
    *pCopy = *pOther;
    m_results[i] = pCopy;
  }
  return *this;
}

BOOL CNX_DevicePollResultsList::operator==(const CNX_DevicePollResultsList& other) const {
  for (int i = 0; i < kSlots; ++i) {
    const CNX_DevicePollResult* a = m_results[i];
    const CNX_DevicePollResult* b = other.m_results[i];
    if (!a && !b) continue;
    if (!a || !b || !(*a == *b)) return FALSE;
  }
  return TRUE;
}

CNX_DevicePollResult* CNX_DevicePollResultsList::GetResult(int nIndex) const {
  if (nIndex < 0 || nIndex >= kSlots) return nullptr;
  return m_results[nIndex];
}

void CNX_DevicePollResultsList::SetResult(int nIndex, CNX_DevicePollResult* pResult) {
  if (nIndex < 0 || nIndex >= kSlots || !pResult) return;
  // Setting the object a slot already holds must stop here, or the delete below would leave the
  // slot pointing at freed memory.
  if (m_results[nIndex] == pResult) return;
  delete m_results[nIndex];
  m_results[nIndex] = pResult;
}

int CNX_DevicePollResultsList::RemoveResult(int nIndex) {
  if (nIndex < 0 || nIndex >= kSlots || !m_results[nIndex]) return 0;
  delete m_results[nIndex];
  m_results[nIndex] = nullptr;
  return 1;
}

void CNX_DevicePollResultsList::RemoveAll() {
  for (auto& pResult : m_results) {
    delete pResult;
    pResult = nullptr;
  }
}

int CNX_DevicePollResultsList::GetResultStatus(int nIndex) const {
  const CNX_DevicePollResult* pResult = GetResult(nIndex);
  return pResult ? pResult->GetStatus() : 0;
}

int CNX_DevicePollResultsList::GetCount() const {
  int nCount = 0;
  for (const auto* pResult : m_results) nCount += pResult ? 1 : 0;
  return nCount;
}

void CNX_DevicePollResultsList::ResetAll() {
  for (auto* pResult : m_results) {
    if (!pResult) continue;
    // Of the base fields only the status goes back; CRC, poll ID, mode and count keep their
    // values.
    pResult->SetStatus(0);
    if (auto* pFrame = dynamic_cast<CNX_RouterFramePollResult*>(pResult)) pFrame->SetThreadStatus(0);
  }
}

void CNX_DevicePollResultsList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // GetCount and the loop below skip the same empty slots, so the stored count matches the
    // entries that follow.
    ar << kSchema << static_cast<WORD>(GetCount());
    for (int i = 0; i < kSlots; ++i) {
      CNX_DevicePollResult* pResult = m_results[i];
      if (!pResult) continue;
      ar << static_cast<WORD>(i) << static_cast<WORD>(pResult->GetKind());
      pResult->Serialize(ar);
    }
    return;
  }
  WORD wSchema = 0;
  if (!ReadSchema16(ar, wSchema, 1, 1, "CNX_DevicePollResultsList")) return;
  // Runs only once the schema is accepted; after a refused one the current results stay.
  RemoveAll();
  // At most one result per slot; each entry holds at least its index, kind
  // and the 16-byte base record.
  const int nCount = ReadCount16(ar, kSlots, "CNX_DevicePollResultsList", "count", 20);
  for (int n = 0; n < nCount; ++n) {
    // Taken before the two words are read, so an error can give the position of the index, and
    // nOffset + 2 that of the kind.
    const LONGLONG nOffset = ar.GetOffset();
    WORD wIndex = 0, wKind = 0;
    ar >> wIndex >> wKind;
    CheckIndexBound(ar, wIndex, kSlots - 1, "CNX_DevicePollResultsList", "index", nOffset);
    // The smart pointer deletes the result if reading its record throws. The release below hands
    // it to the list, where a repeated index replaces the earlier result.
    std::unique_ptr<CNX_DevicePollResult> pResult(CNX_DevicePollResult::CreateForKind(wKind));
    if (!pResult) {
      // A kind above 5, or the Pindral kind when its class is not registered.
      ThrowRecordError(ar, CArchiveException::badIndex, "CNX_DevicePollResultsList", "kind", nOffset + 2);
    }
    pResult->Serialize(ar);
    SetResult(wIndex, pResult.release());
  }
}
