// CStravelHardwareMatrixMng: the hardware matrices of one Stravel frame
// description (owned), in order, with the finders the partition documents
// choose a frame matrix's hardware matrix by.
#pragma once

#include <memory>
#include <vector>

#include "editor/model/families/stravel/StravelHardwareMatrix.h"
#include "platform/core/Object.h"

class CStravelHardwareMatrixMng : public CObject {
 public:
  CStravelHardwareMatrixMng();
  ~CStravelHardwareMatrixMng() override;
  CStravelHardwareMatrixMng(const CStravelHardwareMatrixMng&) = delete;
  CStravelHardwareMatrixMng& operator=(const CStravelHardwareMatrixMng&) = delete;

  int GetCount() const { return static_cast<int>(m_matrices.size()); }
  // Takes the matrix over (null is refused with -1); its index.
  int Add(CStravelHardwareMatrix* pMatrix);
  CStravelHardwareMatrix* GetAt(int nIndex) const;
  CStravelHardwareMatrix* FindById(int nId) const;
  // The first matrix of kind 1 (2, 4); null when none.
  CStravelHardwareMatrix* FindWidebandMatrix() const { return FindFirstOfType(1); }
  CStravelHardwareMatrix* FindTdmMatrix() const { return FindFirstOfType(2); }
  CStravelHardwareMatrix* FindVirtualMatrix() const { return FindFirstOfType(4); }
  CStravelHardwareMatrix* FindFirstOfType(int nKind) const;
  // The first monitor matrix (kind 3) of that monitor number.
  CStravelHardwareMatrix* FindMonitorMatrix(int nMonitorNumber) const;
  CStravelHardwareMatrix* FindMonitor(int nMonitorNumber) const { return FindMonitorMatrix(nMonitorNumber); }
  void SortAll(int nKey);
  void SortPhysicals(int nKey) { SortAll(nKey); }
  void RemoveAll() { m_matrices.clear(); }

 private:
  std::vector<std::unique_ptr<CStravelHardwareMatrix>> m_matrices;
};
