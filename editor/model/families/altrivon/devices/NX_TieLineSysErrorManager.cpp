/*
 * Holds the polled systems in a vector of owned copies, with lookups that go from system ID to
 * index to object. The index from IndexOf drives adding members, setting a status and finding a
 * system, and -1 passes through as "not held". A system must be added before members or a status
 * can reach it, since neither call creates one.
 */
#include "editor/model/families/altrivon/devices/NX_TieLineSysErrorManager.h"

#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/model/tielines/NX_TieLineSysErrorMember.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_TieLineSysErrorManager, CObject, 1)

CNX_TieLineSysErrorManager::CNX_TieLineSysErrorManager() = default;

CNX_TieLineSysErrorManager::CNX_TieLineSysErrorManager(const CNX_TieLineSysErrorManager& other) : CObject() {
  Copy(other);
}

CNX_TieLineSysErrorManager::~CNX_TieLineSysErrorManager() = default;

CNX_TieLineSysErrorManager& CNX_TieLineSysErrorManager::Copy(const CNX_TieLineSysErrorManager& other) {
  // Without this test, copying the list onto itself would clear the source before reading it.
  if (this == &other) return *this;
  m_systems.clear();
  for (const auto& p : other.m_systems) {
    auto pCopy = std::make_unique<CNX_AltrivonCombinerSystem>();
    pCopy->Copy(*p);
    m_systems.push_back(std::move(pCopy));
  }
  return *this;
}

// Order counts: the same systems added in another sequence compare unequal.
BOOL CNX_TieLineSysErrorManager::operator==(const CNX_TieLineSysErrorManager& other) const {
  if (m_systems.size() != other.m_systems.size()) return FALSE;
  for (std::size_t i = 0; i < m_systems.size(); ++i) {
    if (!m_systems[i]->operator==(*other.m_systems[i])) return FALSE;
  }
  return TRUE;
}

int CNX_TieLineSysErrorManager::IndexOf(int nSystemID) const {
  // ID -1 stands for no system, so it never matches a held one.
  if (nSystemID == -1) return -1;
  for (std::size_t i = 0; i < m_systems.size(); ++i) {
    if (m_systems[i]->GetSystemID() == nSystemID) return static_cast<int>(i);
  }
  return -1;
}

int CNX_TieLineSysErrorManager::AddSystem(const CNX_AltrivonCombinerSystem* pSystem) {
  if (pSystem == nullptr || pSystem->GetSystemID() == -1) return -1;
  const int nHeld = IndexOf(pSystem->GetSystemID());
  // Looked up before the limit, so a held ID still gets its index when 16 are held; the held copy
  // is not refreshed.
  if (nHeld >= 0) return nHeld;
  if (GetCount() >= kMaxSystems) return -1;
  auto pCopy = std::make_unique<CNX_AltrivonCombinerSystem>();
  pCopy->Copy(*pSystem);
  m_systems.push_back(std::move(pCopy));
  return GetCount() - 1;
}

int CNX_TieLineSysErrorManager::AddMember(int nSystemID, const CNX_TieLineSysErrorMember& member) {
  const int nIndex = IndexOf(nSystemID);
  if (nIndex >= 0) m_systems[static_cast<std::size_t>(nIndex)]->AddSysError(member);
  return nIndex;
}

int CNX_TieLineSysErrorManager::SetSystemStatus(int nSystemID, int nStatus) {
  const int nIndex = IndexOf(nSystemID);
  if (nIndex >= 0) m_systems[static_cast<std::size_t>(nIndex)]->SetSysErrorStatus(nStatus);
  return nIndex;
}

// The list keeps ownership; the pointer holds until the systems are cleared, copied over or loaded
// anew. FindSystem relies on index -1 giving null.
CNX_AltrivonCombinerSystem* CNX_TieLineSysErrorManager::GetSystem(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_systems[static_cast<std::size_t>(nIndex)].get();
}

CNX_AltrivonCombinerSystem* CNX_TieLineSysErrorManager::FindSystem(int nSystemID) const {
  return GetSystem(IndexOf(nSystemID));
}

// Gives the first member with that frame ID; an unknown system skips the loop and ends in null.
CNX_TieLineSysErrorMember* CNX_TieLineSysErrorManager::FindMember(int nSystemID, int nFrameID) const {
  const CNX_AltrivonCombinerSystem* pSystem = FindSystem(nSystemID);
  for (int i = 0; pSystem != nullptr && i < pSystem->GetSysErrorCount(); ++i) {
    if (pSystem->GetSysError(i)->GetFrameID() == nFrameID) return pSystem->GetSysError(i);
  }
  return nullptr;
}

// Goes by each system's status alone; members added under status 0 do not count as errors.
BOOL CNX_TieLineSysErrorManager::HasErrors() const {
  for (const auto& p : m_systems) {
    if (p->GetSysErrorStatus() != 0) return TRUE;
  }
  return FALSE;
}

void CNX_TieLineSysErrorManager::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "CNX_TieLineSysErrorManager";
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<WORD>(GetCount());
    for (const auto& p : m_systems) p->SerializeDevice(ar);
    return;
  }
  WORD wVersion = 0;
  // A refused version returns before the clear, so the systems held until then stay.
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  m_systems.clear();
  const int nCount = ReadCount16(ar, kMaxSystems, kClass, "count", 2);
  for (int i = 0; i < nCount; ++i) {
    auto pSystem = std::make_unique<CNX_AltrivonCombinerSystem>();
    pSystem->SerializeDevice(ar);
    m_systems.push_back(std::move(pSystem));
  }
}
