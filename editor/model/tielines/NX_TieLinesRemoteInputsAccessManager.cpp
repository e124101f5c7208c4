/*
 * Owns the numbered remote-inputs lists and derives from them which input records reach each
 * remote input. Both kinds of list are paired with an ID manager that must change with the table:
 * adding allocates or reserves an ID, removing releases it. BuildAccessLists empties the derived
 * tables, walks lists, entries and inputs, and then merges access lists with equal references.
 * Properties refer to access lists by ID, not by pointer, so a change of ID has to pass through
 * RenumberAccessList. Editing the remote-inputs lists does not update the derived tables;
 * BuildAccessLists has to run again.
 */
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"

#include "editor/model/logicaldb/NX_IDManager.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineOutList.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_TieLinesRemoteInputsAccessManager, CObject, 1)

CNX_TieLinesRemoteInputsAccessManager::CNX_TieLinesRemoteInputsAccessManager()
    : m_pListIDs(std::make_unique<CNX_IDManager>(kListIDs, kListIDs)),
      m_pAccessListIDs(std::make_unique<CNX_IDManager>(kMaxAccessLists, kMaxAccessLists)) {}

// Delegating to the default constructor creates both ID managers before Copy uses them.
CNX_TieLinesRemoteInputsAccessManager::CNX_TieLinesRemoteInputsAccessManager(
    const CNX_TieLinesRemoteInputsAccessManager& other)
    : CNX_TieLinesRemoteInputsAccessManager() {
  Copy(other);
}

CNX_TieLinesRemoteInputsAccessManager::~CNX_TieLinesRemoteInputsAccessManager() = default;

void CNX_TieLinesRemoteInputsAccessManager::Copy(const CNX_TieLinesRemoteInputsAccessManager& other) {
  // Without this test a self-copy would empty the source before reading it.
  if (this == &other) return;
  RemoveAllRemoteInputsLists();
  for (int i = 0; i < other.GetRemoteInputsListCount(); ++i) {
    const CNX_TieLineRemoteInputsList* pList = other.GetRemoteInputsList(i);
    m_lists.Add(new CNX_TieLineRemoteInputsList(*pList));
    // The copied list keeps its ID, so the ID is reserved to stop a later allocation from giving
    // it out again.
    m_pListIDs->ReserveID(pList->GetID());
  }
}

BOOL CNX_TieLinesRemoteInputsAccessManager::operator==(const CNX_TieLinesRemoteInputsAccessManager& other) const {
  return m_lists.IsEqual(other.m_lists);
}

int CNX_TieLinesRemoteInputsAccessManager::AddRemoteInputsList(CNX_TieLineRemoteInputsList* pList) {
  // The table is checked before an ID is allocated, so a full table uses up no ID. On -1 the list
  // has not been taken and stays the caller's.
  if (pList == nullptr || m_lists.IsFull()) return -1;
  const int nID = m_pListIDs->AllocateID(-1);
  if (nID < 0) return -1;
  pList->SetID(nID);
  m_lists.Add(pList);
  return nID;
}

CNX_TieLineRemoteInputsList* CNX_TieLinesRemoteInputsAccessManager::FindRemoteInputsList(int nID) const {
  // A list that has not been given an ID holds -1, so -1 must not match one.
  if (nID == -1) return nullptr;
  for (int i = 0; i < m_lists.GetCount(); ++i) {
    if (m_lists.GetAt(i)->GetID() == nID) return m_lists.GetAt(i);
  }
  return nullptr;
}

BOOL CNX_TieLinesRemoteInputsAccessManager::ReplaceRemoteInputsList(CNX_TieLineRemoteInputsList* pList) {
  if (pList == nullptr) return FALSE;
  for (int i = 0; i < m_lists.GetCount(); ++i) {
    if (m_lists.GetAt(i)->GetID() == pList->GetID()) {
      // The match is by ID, so the reservation already held covers the new list and the ID manager
      // is not touched.
      m_lists.ReplaceAt(i, pList);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CNX_TieLinesRemoteInputsAccessManager::RemoveRemoteInputsListByID(int nID) {
  for (int i = 0; i < m_lists.GetCount(); ++i) {
    if (m_lists.GetAt(i)->GetID() == nID) return RemoveRemoteInputsListAt(i);
  }
  return FALSE;
}

BOOL CNX_TieLinesRemoteInputsAccessManager::RemoveRemoteInputsListAt(int nIndex) {
  const CNX_TieLineRemoteInputsList* pList = m_lists.GetAt(nIndex);
  if (pList == nullptr) return FALSE;
  // The ID is read and released first, because RemoveAt deletes the list that pList points to.
  m_pListIDs->ReleaseID(pList->GetID());
  m_lists.RemoveAt(nIndex);
  return TRUE;
}

void CNX_TieLinesRemoteInputsAccessManager::RemoveAllRemoteInputsLists() {
  m_lists.RemoveAll();
  m_pListIDs->ReleaseAll();
}

CNX_TieLineIN* CNX_TieLinesRemoteInputsAccessManager::FindInputByRemoteInputsList(
    int nID, const CNX_AltrivonTieLineInformationManager& info) {
  for (POSITION pos = info.GetHeadPosition(); pos != nullptr;) {
    const CNX_TieLineInList* pInputs = info.GetNext(pos)->GetInList();
    for (int i = 0; i < pInputs->GetCount(); ++i) {
      if (pInputs->GetAt(i)->GetRemoteInputsID() == nID) return pInputs->GetAt(i);
    }
  }
  return nullptr;
}

int CNX_TieLinesRemoteInputsAccessManager::AddAccessList(CNX_TieLineAccessList* pList) {
  if (pList == nullptr || m_accessLists.IsFull()) return -1;
  const int nID = m_pAccessListIDs->AllocateID(-1);
  if (nID < 0) return -1;
  pList->SetID(nID);
  m_accessLists.Add(pList);
  return nID;
}

CNX_TieLineAccessList* CNX_TieLinesRemoteInputsAccessManager::FindAccessList(int nID) const {
  for (int i = 0; i < m_accessLists.GetCount(); ++i) {
    if (m_accessLists.GetAt(i)->GetID() == nID) return m_accessLists.GetAt(i);
  }
  return nullptr;
}

void CNX_TieLinesRemoteInputsAccessManager::RemoveAllAccessLists() {
  m_accessLists.RemoveAll();
  m_pAccessListIDs->ReleaseAll();
}

int CNX_TieLinesRemoteInputsAccessManager::AddProperty(int nLevel, CNX_RemoteInputProperty* pProperty) {
  if (!IsLevel(nLevel)) return -1;
  return m_properties[static_cast<std::size_t>(nLevel)].Add(pProperty);
}

int CNX_TieLinesRemoteInputsAccessManager::GetPropertyCount(int nLevel) const {
  if (!IsLevel(nLevel)) return -1;
  return m_properties[static_cast<std::size_t>(nLevel)].GetCount();
}

CNX_RemoteInputProperty* CNX_TieLinesRemoteInputsAccessManager::GetProperty(int nLevel, int nIndex) const {
  if (!IsLevel(nLevel)) return nullptr;
  return m_properties[static_cast<std::size_t>(nLevel)].GetAt(nIndex);
}

CNX_RemoteInputProperty* CNX_TieLinesRemoteInputsAccessManager::FindProperty(int nLevel, int nInputNumber) const {
  if (!IsLevel(nLevel)) return nullptr;
  const PropertyTable& table = m_properties[static_cast<std::size_t>(nLevel)];
  for (int i = 0; i < table.GetCount(); ++i) {
    if (table.GetAt(i)->GetInputNumber() == nInputNumber) return table.GetAt(i);
  }
  return nullptr;
}

void CNX_TieLinesRemoteInputsAccessManager::RenumberAccessList(int nOldID, int nNewID) {
  // Access lists are shared across levels, so the properties of every level are searched.
  for (const PropertyTable& table : m_properties) {
    for (int i = 0; i < table.GetCount(); ++i) {
      if (table.GetAt(i)->GetAccessListID() == nOldID) table.GetAt(i)->SetAccessListID(nNewID);
    }
  }
}

void CNX_TieLinesRemoteInputsAccessManager::RemoveAllProperties() {
  for (PropertyTable& table : m_properties) table.RemoveAll();
}

int CNX_TieLinesRemoteInputsAccessManager::BuildAccessLists(CNX_AltrivonTieLineInformationManager& info) {
  RemoveAllAccessLists();
  RemoveAllProperties();
  for (POSITION pos = info.GetHeadPosition(); pos != nullptr;) {
    CNX_AltrivonTieLineInformation* pLevel = info.GetNext(pos);
    pLevel->GetInList()->RenumberPositions();
    pLevel->GetOutList()->RenumberPositions();
  }
  for (int l = 0; l < m_lists.GetCount(); ++l) {
    const CNX_TieLineRemoteInputsList* pList = m_lists.GetAt(l);
    // One lookup serves the whole list, as its entries are all reached through the same input
    // record.
    CNX_TieLineIN* pRecord = FindInputByRemoteInputsList(pList->GetID(), info);
    for (int e = 0; e < pList->GetCount(); ++e) {
      const CNX_TieLineRemoteInputs* pEntry = pList->GetAt(e);
      const int nLevel = pEntry->GetLevel();
      // This also skips a stored level of -1, which loads as 65535.
      if (!IsLevel(nLevel)) continue;
      for (int k = 0; k < pEntry->GetInputCount(); ++k) {
        const int nInput = pEntry->GetInputAt(k);
        CNX_TieLineAccessList* pAccess = nullptr;
        // An input already seen on this level reuses its access list. If two lists both hold input
        // 5 on level 2, the first creates the property and the access list, and the second only
        // adds its own record to that access list.
        if (const CNX_RemoteInputProperty* pHeld = FindProperty(nLevel, nInput)) {
          pAccess = FindAccessList(pHeld->GetAccessListID());
        } else {
          auto pProperty = std::make_unique<CNX_RemoteInputProperty>(nInput, nLevel, pEntry->GetFrameID(), -1);
          auto pNewAccess = std::make_unique<CNX_TieLineAccessList>();
          // When the level's table is full, both objects are still owned here and are deleted on
          // continue.
          if (AddProperty(nLevel, pProperty.get()) < 0) continue;
          CNX_RemoteInputProperty* pAdded = pProperty.release();
          const int nID = AddAccessList(pNewAccess.get());
          // With no room for another access list the property stays in the table with access list
          // ID -1, and later lists naming the same input find no access list to add to.
          if (nID >= 0) {
            pAccess = pNewAccess.release();
            pAdded->SetAccessListID(nID);
          }
        }
        if (pAccess != nullptr) pAccess->Add(pRecord);
      }
    }
  }
  MergeEqualAccessLists();
  return 0;
}

// Folds each later list that equals an earlier one into it and fills the gap from the end, so that
// no hole is left in the IDs. With IDs 0 to 3 in slots 0 to 3 and list 1 equal to list 0,
// properties of 1 go to 0, list 3 moves to slot 1 as ID 1, and ID 3 is freed.
void CNX_TieLinesRemoteInputsAccessManager::MergeEqualAccessLists() {
  for (int a = 0; a < m_accessLists.GetCount(); ++a) {
    const CNX_TieLineAccessList* pA = m_accessLists.GetAt(a);
    // The index advances only on a difference, since a removal puts a list not yet compared into
    // the same slot.
    for (int b = a + 1; b < m_accessLists.GetCount();) {
      CNX_TieLineAccessList* pB = m_accessLists.GetAt(b);
      if (!pA->HasSameReferences(*pB)) {
        ++b;
        continue;
      }
      const int nFreedID = pB->GetID();
      // This has to come before the moved list takes the freed ID; afterwards its properties could
      // not be told from those being merged.
      RenumberAccessList(nFreedID, pA->GetID());
      const int nLast = m_accessLists.GetCount() - 1;
      // In the last slot there is nothing to move and no later list left to compare with pA.
      if (b == nLast) {
        m_pAccessListIDs->ReleaseID(nFreedID);
        m_accessLists.RemoveAt(b);
        break;
      }
      // The last list moves into the slot and takes the freed ID.
      CNX_TieLineAccessList* pMoved = m_accessLists.GetAt(nLast);
      const int nMovedID = pMoved->GetID();
      RenumberAccessList(nMovedID, nFreedID);
      m_pAccessListIDs->ReleaseID(nMovedID);
      pMoved->SetID(nFreedID);
      m_accessLists.RemoveAtMovingLast(b);
    }
  }
}

void CNX_TieLinesRemoteInputsAccessManager::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "CNX_TieLinesRemoteInputsAccessManager";
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<WORD>(m_lists.GetCount());
    for (int i = 0; i < m_lists.GetCount(); ++i) m_lists.GetAt(i)->Serialize(ar);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  RemoveAllRemoteInputsLists();
  const int nCount = ReadCount16(ar, kMaxLists, kClass, "count", 2);
  for (int i = 0; i < nCount; ++i) {
    auto pList = std::make_unique<CNX_TieLineRemoteInputsList>();
    pList->Serialize(ar);
    // The stored ID is kept rather than a new one allocated, since input records refer to their
    // list by it.
    m_pListIDs->ReserveID(pList->GetID());
    m_lists.Add(pList.release());
  }
}
