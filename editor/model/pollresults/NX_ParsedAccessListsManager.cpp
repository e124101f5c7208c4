/*
 * Owns parsed access lists together with the ID manager that numbers them. AddList draws an ID,
 * FindList looks a list up by it, and RemoveAll empties both, so the vector and the set of used
 * IDs must change together.
 */
#include "editor/model/pollresults/NX_ParsedAccessListsManager.h"

#include "editor/model/pollresults/NX_ParsedRemoteInputs.h"
#include "editor/model/logicaldb/NX_IDManager.h"

CNX_ParsedAccessListsManager::CNX_ParsedAccessListsManager() : m_pIDs(std::make_unique<CNX_IDManager>(1000, 1000)) {}

// Delegates first because the assignment needs m_pIDs to exist.
CNX_ParsedAccessListsManager::CNX_ParsedAccessListsManager(const CNX_ParsedAccessListsManager& other)
    : CNX_ParsedAccessListsManager() {
  *this = other;
}

CNX_ParsedAccessListsManager::~CNX_ParsedAccessListsManager() { RemoveAll(); }

CNX_ParsedAccessListsManager& CNX_ParsedAccessListsManager::operator=(const CNX_ParsedAccessListsManager& other) {
  if (this == &other) return *this;
  RemoveAll();
  for (const auto& p : other.m_lists) {
    m_lists.push_back(std::make_unique<CNX_ParsedRemoteInputs>(*p));
    // Copied lists keep their IDs, so each one is reserved here; otherwise AddList could hand out
    // an ID that is already in use.
    m_pIDs->ReserveID(p->GetID());
  }
  return *this;
}

BOOL CNX_ParsedAccessListsManager::operator==(const CNX_ParsedAccessListsManager& other) const {
  if (m_lists.size() != other.m_lists.size()) return FALSE;
  for (std::size_t i = 0; i < m_lists.size(); ++i) {
    const auto& a = m_lists[i];
    const auto& b = other.m_lists[i];
    if ((a == nullptr) != (b == nullptr)) return FALSE;
    if (a && *a != *b) return FALSE;
  }
  return TRUE;
}

int CNX_ParsedAccessListsManager::AddList(CNX_ParsedRemoteInputs* pList) {
  if (pList == nullptr || GetCount() >= kMaxLists) return -1;
  const int nID = m_pIDs->AllocateID(-1);
  if (nID < 0) return -1;
  pList->SetID(nID);
  m_lists.emplace_back(pList);
  return nID;
}

CNX_ParsedRemoteInputs* CNX_ParsedAccessListsManager::FindList(int nID) const {
  // A list has the ID -1 until AddList numbers it, so -1 never counts as a match.
  if (nID == -1) return nullptr;
  for (const auto& p : m_lists) {
    if (p->GetID() == nID) return p.get();
  }
  return nullptr;
}

CNX_ParsedRemoteInputs* CNX_ParsedAccessListsManager::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_lists[static_cast<std::size_t>(nIndex)].get();
}

void CNX_ParsedAccessListsManager::RemoveAll() {
  m_lists.clear();
  m_pIDs->ReleaseAll();
}
