#include "editor/model/tielines/TieLineInputSet.h"

#include <algorithm>

int CNX_TieLineInputSet::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return -1;
  return m_inputs[static_cast<std::size_t>(nIndex)];
}

int CNX_TieLineInputSet::SetAt(int nIndex, int nInput) {
  if (nIndex < 0 || nIndex >= m_nCount) return 0;
  m_inputs[static_cast<std::size_t>(nIndex)] = nInput;
  return 1;
}

int CNX_TieLineInputSet::Insert(int nInput) {
  int nSlot = 0;
  for (; nSlot < m_nCount; ++nSlot) {
    const int nHeld = m_inputs[static_cast<std::size_t>(nSlot)];
    if (nHeld == nInput) return nSlot;
    if (nHeld > nInput) break;
  }
  if (m_nCount >= kMaxInputs) return -1;
  for (int i = m_nCount; i > nSlot; --i) {
    m_inputs[static_cast<std::size_t>(i)] = m_inputs[static_cast<std::size_t>(i - 1)];
  }
  m_inputs[static_cast<std::size_t>(nSlot)] = nInput;
  ++m_nCount;
  return nSlot;
}

int CNX_TieLineInputSet::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= m_nCount) return 0;
  for (int i = nIndex; i + 1 < m_nCount; ++i) {
    m_inputs[static_cast<std::size_t>(i)] = m_inputs[static_cast<std::size_t>(i + 1)];
  }
  --m_nCount;
  m_inputs[static_cast<std::size_t>(m_nCount)] = -1;
  return 1;
}

void CNX_TieLineInputSet::RemoveAll() {
  std::fill(m_inputs.begin(), m_inputs.begin() + m_nCount, -1);
  m_nCount = 0;
}

int CNX_TieLineInputSet::Find(int nInput) const {
  for (int i = 0; i < m_nCount; ++i) {
    if (m_inputs[static_cast<std::size_t>(i)] == nInput) return i;
  }
  return -1;
}

BOOL CNX_TieLineInputSet::Append(int nInput) {
  if (m_nCount >= kMaxInputs) return FALSE;
  m_inputs[static_cast<std::size_t>(m_nCount++)] = nInput;
  return TRUE;
}

BOOL CNX_TieLineInputSet::operator==(const CNX_TieLineInputSet& other) const {
  return m_nCount == other.m_nCount && std::equal(m_inputs.begin(), m_inputs.begin() + m_nCount, other.m_inputs.begin());
}
