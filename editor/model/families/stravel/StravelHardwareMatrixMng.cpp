#include "editor/model/families/stravel/StravelHardwareMatrixMng.h"

CStravelHardwareMatrixMng::CStravelHardwareMatrixMng() = default;

CStravelHardwareMatrixMng::~CStravelHardwareMatrixMng() = default;

int CStravelHardwareMatrixMng::Add(CStravelHardwareMatrix* pMatrix) {
  if (pMatrix == nullptr) return -1;
  m_matrices.emplace_back(pMatrix);
  return GetCount() - 1;
}

CStravelHardwareMatrix* CStravelHardwareMatrixMng::GetAt(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_matrices[static_cast<std::size_t>(nIndex)].get() : nullptr;
}

CStravelHardwareMatrix* CStravelHardwareMatrixMng::FindById(int nId) const {
  for (const auto& p : m_matrices) {
    if (p->GetId() == nId) return p.get();
  }
  return nullptr;
}

CStravelHardwareMatrix* CStravelHardwareMatrixMng::FindFirstOfType(int nKind) const {
  for (const auto& p : m_matrices) {
    if (p->GetKind() == nKind) return p.get();
  }
  return nullptr;
}

CStravelHardwareMatrix* CStravelHardwareMatrixMng::FindMonitorMatrix(int nMonitorNumber) const {
  for (const auto& p : m_matrices) {
    if (p->GetKind() == 3 && p->GetMonitorNumber() == nMonitorNumber) return p.get();
  }
  return nullptr;
}

void CStravelHardwareMatrixMng::SortAll(int nKey) {
  for (const auto& p : m_matrices) p->Sort(nKey);
}
