/*
 * Keeps the members of a combiner system in two parallel arrays, where one slot index gives both
 * the device ID and its role. The slots below m_nCount are filled without gaps, and those above it
 * hold -1 and kNoRole. AddFrame refuses duplicates, and the comparison relies on that.
 */
#include "editor/model/tielines/NX_TieLineCombinerSysID.h"

CNX_TieLineCombinerSysID::CNX_TieLineCombinerSysID() {
  m_deviceIDs.fill(-1);
  m_roles.fill(kNoRole);
}

// Assignment copies only the filled slots, so the delegated constructor must first set the rest to
// their empty values.
CNX_TieLineCombinerSysID::CNX_TieLineCombinerSysID(const CNX_TieLineCombinerSysID& other)
    : CNX_TieLineCombinerSysID() {
  *this = other;
}

CNX_TieLineCombinerSysID::~CNX_TieLineCombinerSysID() = default;

CNX_TieLineCombinerSysID& CNX_TieLineCombinerSysID::operator=(const CNX_TieLineCombinerSysID& other) {
  if (this == &other) return *this;
  // Without this, assigning two members over five would leave old values in slots 2 to 4.
  RemoveAll();
  m_nSystemID = other.m_nSystemID;
  m_nCount = other.m_nCount;
  for (int i = 0; i < m_nCount; ++i) {
    m_deviceIDs[static_cast<std::size_t>(i)] = other.m_deviceIDs[static_cast<std::size_t>(i)];
    m_roles[static_cast<std::size_t>(i)] = other.m_roles[static_cast<std::size_t>(i)];
  }
  return *this;
}

BOOL CNX_TieLineCombinerSysID::operator==(const CNX_TieLineCombinerSysID& other) const {
  if (m_nSystemID != other.m_nSystemID || m_nCount != other.m_nCount) return FALSE;
  // Since IDs are unique and the counts are equal, finding each of the other's IDs here proves the
  // same set of members, whatever their order.
  for (int i = 0; i < other.m_nCount; ++i) {
    if (FindFrame(other.m_deviceIDs[static_cast<std::size_t>(i)]) < 0) return FALSE;
    if (m_roles[static_cast<std::size_t>(i)] != other.m_roles[static_cast<std::size_t>(i)]) return FALSE;
  }
  return TRUE;
}

int CNX_TieLineCombinerSysID::AddFrame(int nDeviceID, int nRole) {
  if (m_nCount >= kMaxMembers || FindFrame(nDeviceID) >= 0) return -1;
  m_deviceIDs[static_cast<std::size_t>(m_nCount)] = nDeviceID;
  m_roles[static_cast<std::size_t>(m_nCount)] = nRole;
  return m_nCount++;
}

int CNX_TieLineCombinerSysID::GetFrameAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return -1;
  return m_deviceIDs[static_cast<std::size_t>(nIndex)];
}

int CNX_TieLineCombinerSysID::GetRoleAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return kNoRole;
  return m_roles[static_cast<std::size_t>(nIndex)];
}

int CNX_TieLineCombinerSysID::FindFrame(int nDeviceID) const {
  for (int i = 0; i < m_nCount; ++i) {
    if (m_deviceIDs[static_cast<std::size_t>(i)] == nDeviceID) return i;
  }
  return -1;
}

BOOL CNX_TieLineCombinerSysID::HasCombinerRole() const {
  for (int i = 0; i < m_nCount; ++i) {
    if (m_roles[static_cast<std::size_t>(i)] == 3) return TRUE;
  }
  return FALSE;
}

// Resets just the filled slots, so m_nCount must be cleared last.
void CNX_TieLineCombinerSysID::RemoveAll() {
  for (int i = 0; i < m_nCount; ++i) {
    m_deviceIDs[static_cast<std::size_t>(i)] = -1;
    m_roles[static_cast<std::size_t>(i)] = kNoRole;
  }
  m_nCount = 0;
}
