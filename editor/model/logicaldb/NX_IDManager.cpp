/*
 * Keeps one bit per ID, set while the ID is in use, and answers requests from that set. The calls
 * that take an ID compare it with m_nCount before they touch the set, so the set is never asked
 * about a bit outside it. Allocating is a search by FindFreeID followed by a mark.
 */
#include "editor/model/logicaldb/NX_IDManager.h"

IMPLEMENT_SERIAL(CNX_IDManager, CObject, 1)

namespace {
constexpr int kCreatedCount = 1000;
}

CNX_IDManager::CNX_IDManager() : CNX_IDManager(kCreatedCount, kCreatedCount) {}

CNX_IDManager::CNX_IDManager(int nCount, int nSecondCount) : m_nCount(nCount), m_nSecondCount(nSecondCount) {
  // A negative count gets an empty set but stays in m_nCount as it is, so the range tests refuse
  // every ID.
  m_used.Create(nCount > 0 ? nCount : 0);
}

CNX_IDManager::CNX_IDManager(const CNX_IDManager& other)
    : CObject(), m_used(other.m_used), m_nCount(other.m_nCount), m_nSecondCount(other.m_nSecondCount) {}

CNX_IDManager::~CNX_IDManager() = default;

void CNX_IDManager::Serialize(CArchive&) {}

CNX_IDManager& CNX_IDManager::operator=(const CNX_IDManager& other) {
  if (this == &other) return *this;
  m_nCount = other.m_nCount;
  m_nSecondCount = other.m_nSecondCount;
  m_used.Free();
  m_used.Create(m_nCount > 0 ? m_nCount : 0);
  for (int id = 0; id < m_nCount; ++id) {
    if (other.IsUsed(id)) m_used.SetBit(id);
  }
  return *this;
}

BOOL CNX_IDManager::operator==(const CNX_IDManager& other) const {
  return m_nCount == other.m_nCount && m_nSecondCount == other.m_nSecondCount &&
         m_used.GetBitCount() == other.m_used.GetBitCount() && m_used.IsEqual(other.m_used);
}

int CNX_IDManager::FindFreeID(int nPreferred) const {
  if (nPreferred == -1) nPreferred = 0;
  if (nPreferred < 0 || nPreferred >= m_nCount) return nPreferred;
  // With IDs 3 and 4 used, a preferred 3 gives 5, even when 0 is free.
  if (!m_used.TestBit(nPreferred)) return nPreferred;
  // The first free ID above it, a word of the set at a time.
  return m_used.FindNextClear(nPreferred);
}

int CNX_IDManager::AllocateID(int nPreferred) {
  const int id = FindFreeID(nPreferred);
  // Keeps -1 and a preferred ID outside the range from being marked: with a count of 1000, asking
  // for 1000 returns 1000 and sets nothing.
  if (id >= 0 && id < m_nCount) m_used.SetBit(id);
  return id;
}

int CNX_IDManager::ReserveID(int nID) {
  if (nID < 0 || nID >= m_nCount) return 0;
  m_used.SetBit(nID);
  return 1;
}

int CNX_IDManager::ReleaseID(int nID) {
  if (nID < 0 || nID >= m_nCount) return 0;
  m_used.ClearBit(nID);
  return 1;
}

void CNX_IDManager::ReleaseAll() { m_used.ClearAll(); }

int CNX_IDManager::IsUsed(int nID) const {
  if (nID < 0 || nID >= m_nCount) return 0;
  return m_used.TestBit(nID) ? 1 : 0;
}
