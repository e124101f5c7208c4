/*
 * Owns a list of heap-allocated level entries and answers questions about them by walking it from
 * head to tail. Entries come in through Add, either from a caller, as copies in Assign or from the
 * archive in Serialize, and RemoveAll is where they are deleted. Assign, Serialize and the
 * destructor all rely on RemoveAll.
 */
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"

#include <memory>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_AltrivonTieLineInformationManager, CObject, 1)

CNX_AltrivonTieLineInformationManager::CNX_AltrivonTieLineInformationManager() = default;

CNX_AltrivonTieLineInformationManager::CNX_AltrivonTieLineInformationManager(
    const CNX_AltrivonTieLineInformationManager& other)
    : CObject() {
  Assign(other);
}

CNX_AltrivonTieLineInformationManager::~CNX_AltrivonTieLineInformationManager() { RemoveAll(); }

void CNX_AltrivonTieLineInformationManager::Assign(const CNX_AltrivonTieLineInformationManager& other) {
  // Without this check, self-assignment would delete the entries it is about to copy.
  if (this == &other) return;
  RemoveAll();
  for (POSITION pos = other.GetHeadPosition(); pos != nullptr;) {
    Add(new CNX_AltrivonTieLineInformation(*other.GetNext(pos)));
  }
}

BOOL CNX_AltrivonTieLineInformationManager::IsEqual(const CNX_AltrivonTieLineInformationManager& other) const {
  // Equal counts let both walks end together. Entries are compared in list order, so the same
  // levels added in a different order are unequal.
  if (GetCount() != other.GetCount()) return FALSE;
  POSITION a = GetHeadPosition();
  POSITION b = other.GetHeadPosition();
  while (a != nullptr && b != nullptr) {
    if (!GetNext(a)->IsEqual(*other.GetNext(b))) return FALSE;
  }
  return TRUE;
}

POSITION CNX_AltrivonTieLineInformationManager::Add(CNX_AltrivonTieLineInformation* pInfo) {
  if (pInfo == nullptr) return nullptr;
  // A level already in the list is not rejected; FindByLevel then keeps returning the earlier
  // entry.
  return m_list.AddTail(pInfo);
}

CNX_AltrivonTieLineInformation* CNX_AltrivonTieLineInformationManager::FindByLevel(int nLevel) const {
  for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
    CNX_AltrivonTieLineInformation* pInfo = GetNext(pos);
    if (pInfo->GetLevel() == nLevel) return pInfo;
  }
  return nullptr;
}

BOOL CNX_AltrivonTieLineInformationManager::HasEntries() const {
  for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
    const CNX_AltrivonTieLineInformation* pInfo = GetNext(pos);
    if (pInfo->GetInputCount() > 0 || pInfo->GetOutputCount() > 0) return TRUE;
  }
  return FALSE;
}

int CNX_AltrivonTieLineInformationManager::CountLevelsWithInputs() const {
  int n = 0;
  for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
    // Counts entries, not distinct levels: two entries for level 3 that both have inputs add 2.
    if (GetNext(pos)->GetInputCount() > 0) ++n;
  }
  return n;
}

int CNX_AltrivonTieLineInformationManager::CountLevelsWithOutputs() const {
  int n = 0;
  for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
    if (GetNext(pos)->GetOutputCount() > 0) ++n;
  }
  return n;
}

void CNX_AltrivonTieLineInformationManager::RemoveAll() {
  // GetNext moves pos on before the entry is deleted. The list still holds the old pointers until
  // it is emptied below.
  for (POSITION pos = GetHeadPosition(); pos != nullptr;) delete GetNext(pos);
  m_list.RemoveAll();
}

void CNX_AltrivonTieLineInformationManager::DumpToDebug() const {
  for (POSITION pos = GetHeadPosition(); pos != nullptr;) GetNext(pos)->DumpOutputsToDebug();
}

void CNX_AltrivonTieLineInformationManager::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "CNX_AltrivonTieLineInformationManager";
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<WORD>(GetCount());
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) GetNext(pos)->Serialize(ar);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  // Done only after the version is accepted, so an early return above keeps the held levels.
  RemoveAll();
  // One information per level; a stored count is bounded by the words left.
  const int nCount = ReadCount16(ar, 0xFFFF, kClass, "count", 2);
  for (int i = 0; i < nCount; ++i) {
    // The unique_ptr frees a half-read entry if Serialize throws; ownership passes to the list
    // only once the entry is complete.
    auto pInfo = std::make_unique<CNX_AltrivonTieLineInformation>();
    pInfo->Serialize(ar);
    Add(pInfo.release());
  }
}
