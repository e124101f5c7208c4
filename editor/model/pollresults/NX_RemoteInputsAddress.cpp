#include "editor/model/pollresults/NX_RemoteInputsAddress.h"

CNX_RemoteInputsAddress::CNX_RemoteInputsAddress() = default;

CNX_RemoteInputsAddress::CNX_RemoteInputsAddress(const CNX_RemoteInputsAddress& other) { *this = other; }

CNX_RemoteInputsAddress::~CNX_RemoteInputsAddress() = default;

CNX_RemoteInputsAddress& CNX_RemoteInputsAddress::operator=(const CNX_RemoteInputsAddress& other) {
  if (this == &other) return *this;
  RemoveAll();
  m_nCount = other.m_nCount;
  for (int i = 0; i < m_nCount; ++i) m_entries[static_cast<std::size_t>(i)] = other.m_entries[static_cast<std::size_t>(i)];
  return *this;
}

BOOL CNX_RemoteInputsAddress::operator==(const CNX_RemoteInputsAddress& other) const {
  if (m_nCount != other.m_nCount) return FALSE;
  for (int i = 0; i < m_nCount; ++i) {
    if (!(m_entries[static_cast<std::size_t>(i)] == other.m_entries[static_cast<std::size_t>(i)])) return FALSE;
  }
  return TRUE;
}

int CNX_RemoteInputsAddress::Add(int nFrameID, int nLevel, int nMatrixIndex, int nComponentIndex, int nVisited) {
  if (m_nCount >= kMaxEntries) return -1;
  m_entries[static_cast<std::size_t>(m_nCount)] = Entry{nFrameID, nLevel, nMatrixIndex, nComponentIndex, nVisited};
  return m_nCount++;
}

CNX_RemoteInputsAddress::Entry CNX_RemoteInputsAddress::GetEntry(int nPosition) const {
  if (nPosition < 0 || nPosition >= m_nCount) return Entry{};
  return m_entries[static_cast<std::size_t>(nPosition)];
}

void CNX_RemoteInputsAddress::SetEntry(int nPosition, int nFrameID, int nLevel, int nMatrixIndex, int nComponentIndex,
                                       int nVisited) {
  if (nPosition < 0 || nPosition >= m_nCount) return;
  m_entries[static_cast<std::size_t>(nPosition)] = Entry{nFrameID, nLevel, nMatrixIndex, nComponentIndex, nVisited};
}

int CNX_RemoteInputsAddress::RemoveEntry(int nPosition) {
  if (nPosition < 0 || nPosition >= m_nCount) return 0;
  --m_nCount;
  m_entries[static_cast<std::size_t>(nPosition)] = m_entries[static_cast<std::size_t>(m_nCount)];
  m_entries[static_cast<std::size_t>(m_nCount)] = Entry{};
  return 0;
}

void CNX_RemoteInputsAddress::RemoveAll() {
  for (int i = 0; i < m_nCount; ++i) m_entries[static_cast<std::size_t>(i)] = Entry{};
  m_nCount = 0;
}

int CNX_RemoteInputsAddress::Find(int nFrameID, int nLevel, int nMatrixIndex, int nComponentIndex,
                                  int nVisited) const {
  const Entry wanted{nFrameID, nLevel, nMatrixIndex, nComponentIndex, nVisited};
  for (int i = 0; i < m_nCount; ++i) {
    if (m_entries[static_cast<std::size_t>(i)] == wanted) return i;
  }
  return -1;
}

int CNX_RemoteInputsAddress::FindFrameLevel(int nFrameID, int nLevel) const {
  for (int i = 0; i < m_nCount; ++i) {
    const Entry& e = m_entries[static_cast<std::size_t>(i)];
    if (e.nFrameID == nFrameID && e.nLevel == nLevel) return i;
  }
  return -1;
}
