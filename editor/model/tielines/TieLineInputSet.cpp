#include "editor/model/tielines/TieLineInputSet.h"

#include <algorithm>

int CNX_TieLineInputSet::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return -1;
  return m_inputs[static_cast<std::size_t>(nIndex)];
}

int CNX_TieLineInputSet::SetAt(int nIndex, int nInput) {
  if (nIndex < 0 || nIndex >= GetCount()) return 0;
  m_inputs[static_cast<std::size_t>(nIndex)] = nInput;
  return 1;
}

int CNX_TieLineInputSet::Insert(int nInput) {
  int nSlot = 0;
  for (; nSlot < GetCount(); ++nSlot) {
    const int nHeld = m_inputs[static_cast<std::size_t>(nSlot)];
    if (nHeld == nInput) return nSlot;
    if (nHeld > nInput) break;
  }
  if (GetCount() >= kMaxInputs) return -1;
  m_inputs.insert(m_inputs.begin() + nSlot, nInput);
  return nSlot;
}

int CNX_TieLineInputSet::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return 0;
  m_inputs.erase(m_inputs.begin() + nIndex);
  return 1;
}

void CNX_TieLineInputSet::RemoveAll() { m_inputs.clear(); }

int CNX_TieLineInputSet::Find(int nInput) const {
  const auto at = std::find(m_inputs.begin(), m_inputs.end(), nInput);
  return at == m_inputs.end() ? -1 : static_cast<int>(at - m_inputs.begin());
}

BOOL CNX_TieLineInputSet::Append(int nInput) {
  if (GetCount() >= kMaxInputs) return FALSE;
  m_inputs.push_back(nInput);
  return TRUE;
}

BOOL CNX_TieLineInputSet::operator==(const CNX_TieLineInputSet& other) const { return m_inputs == other.m_inputs; }
