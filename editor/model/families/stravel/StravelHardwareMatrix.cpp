#include "editor/model/families/stravel/StravelHardwareMatrix.h"

#include <algorithm>
#include <tuple>

namespace {

std::tuple<int, int, int> PositionOf(const CPhysicalObject& p) { return {p.m_nCardType, p.m_nSlot, p.m_nPort}; }

}  // namespace

CStravelHardwareMatrix::CStravelHardwareMatrix(const CStravelHardwareMatrix& other) : CObject() { *this = other; }

CStravelHardwareMatrix::~CStravelHardwareMatrix() = default;

CStravelHardwareMatrix& CStravelHardwareMatrix::operator=(const CStravelHardwareMatrix& other) {
  if (this == &other) return *this;
  RemoveAllPhysical();
  m_nId = other.m_nId;
  m_nKind = other.m_nKind;
  m_strName = other.m_strName;
  m_nMonitorNumber = other.m_nMonitorNumber;
  m_nSortKey = other.m_nSortKey;
  for (const auto& p : other.m_inputs) m_inputs.push_back(std::make_unique<CPhysicalObject>(*p));
  for (const auto& p : other.m_outputs) m_outputs.push_back(std::make_unique<CPhysicalObject>(*p));
  return *this;
}

bool CStravelHardwareMatrix::operator==(const CStravelHardwareMatrix& other) const {
  auto same = [](const PhysicalList& a, const PhysicalList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) { return *x == *y; });
  };
  return m_nId == other.m_nId && m_nKind == other.m_nKind && m_strName == other.m_strName &&
         m_nMonitorNumber == other.m_nMonitorNumber && m_nSortKey == other.m_nSortKey &&
         same(m_inputs, other.m_inputs) && same(m_outputs, other.m_outputs);
}

int CStravelHardwareMatrix::AddInput(const CPhysicalObject& input) {
  m_inputs.push_back(std::make_unique<CPhysicalObject>(input));
  m_nSortKey = -1;
  return GetInputCount() - 1;
}

int CStravelHardwareMatrix::AddOutput(const CPhysicalObject& output) {
  m_outputs.push_back(std::make_unique<CPhysicalObject>(output));
  m_nSortKey = -1;
  return GetOutputCount() - 1;
}

CPhysicalObject* CStravelHardwareMatrix::GetInputAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetInputCount() ? m_inputs[static_cast<std::size_t>(nIndex)].get() : nullptr;
}

CPhysicalObject* CStravelHardwareMatrix::GetOutputAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetOutputCount() ? m_outputs[static_cast<std::size_t>(nIndex)].get() : nullptr;
}

int CStravelHardwareMatrix::FindNumber(const PhysicalList& list, int nCardType, int nSlot, int nPort) {
  const std::tuple<int, int, int> wanted{nCardType, nSlot, nPort};
  int nLow = 0;
  int nHigh = static_cast<int>(list.size()) - 1;
  while (nLow <= nHigh) {
    const int nMiddle = (nLow + nHigh) / 2;
    const CPhysicalObject& p = *list[static_cast<std::size_t>(nMiddle)];
    const auto here = PositionOf(p);
    if (wanted == here) return p.m_nNumber;
    if (wanted < here) {
      nHigh = nMiddle - 1;
    } else {
      nLow = nMiddle + 1;
    }
  }
  return -1;
}

int CStravelHardwareMatrix::FindInputNumber(int nCardType, int nSlot, int nPort) const {
  return FindNumber(m_inputs, nCardType, nSlot, nPort);
}

int CStravelHardwareMatrix::FindOutputNumber(int nCardType, int nSlot, int nPort) const {
  return FindNumber(m_outputs, nCardType, nSlot, nPort);
}

void CStravelHardwareMatrix::Sort(int nKey) {
  m_nSortKey = nKey;
  auto byKey = [nKey](const std::unique_ptr<CPhysicalObject>& a, const std::unique_ptr<CPhysicalObject>& b) {
    return nKey == kPositionKey ? PositionOf(*a) < PositionOf(*b) : a->m_nNumber < b->m_nNumber;
  };
  std::sort(m_inputs.begin(), m_inputs.end(), byKey);
  std::sort(m_outputs.begin(), m_outputs.end(), byKey);
}

void CStravelHardwareMatrix::RemoveAllPhysical() {
  m_inputs.clear();
  m_outputs.clear();
}
