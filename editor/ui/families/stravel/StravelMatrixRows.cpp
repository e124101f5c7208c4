#include "editor/ui/families/stravel/StravelMatrixRows.h"

#include <algorithm>

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace stravelrows {

void FillRowFromMatrix(CMatrixDisplayInfo& row, const CNX_Matrix& matrix, bool bMonitor) {
  const CNX_MatrixSize& size = *matrix.GetMatrixSize();
  row.SetMatrixKind(size.GetMatrixKind());
  row.SetFormat(matrix.GetMatrixType());
  row.SetPartitionType(matrix.GetPartitionType());
  row.SetInputCount(size.GetInputs());
  row.SetOutputCount(size.GetOutputs());
  std::vector<WORD> ports, boards, sides, slots;
  if (bMonitor) {
    size.GetInputPortMaps(ports, boards, sides);
    row.SetInputMapWithKinds(ports, boards, sides);
    size.GetOutputPortMaps(ports, boards, sides);
    row.SetOutputMapWithKinds(ports, boards, sides);
  } else {
    size.GetInputPortMap(ports, boards);
    row.SetInputMap(ports, boards);
    size.GetOutputPortMap(ports, boards);
    row.SetOutputMap(ports, boards);
  }
  size.GetInputBoardSlots(slots);
  for (WORD s : slots) row.AddInputBoardSlot(s);
  size.GetOutputBoardSlots(slots);
  for (WORD s : slots) row.AddOutputBoardSlot(s);
  *row.GetComponentManager() = *matrix.GetComponentManager();
  if (matrix.GetComponentCount() > 0) row.SetName(matrix.GetComponent(0)->GetName());
  row.SetRowID(matrix.GetMatrixID());
  row.SetAuxValue1(matrix.GetLinkedMatrixID());
  row.SetAuxValue2(matrix.GetInitSourceMode());
}

void CopyRowToMatrix(const CMatrixDisplayInfo& row, CNX_Matrix& matrix, bool bMonitor) {
  matrix.SetMatrixID(row.GetRowID());
  CNX_MatrixSize& size = *matrix.GetMatrixSize();
  size.SetCustomSize(row.GetInputCount(), row.GetOutputCount(), true);
  size.SetInputBoardSlots(row.GetInputBoardSlots());
  size.SetOutputBoardSlots(row.GetOutputBoardSlots());
  if (bMonitor) {
    size.SetInputPortMaps(row.GetInputPorts(), row.GetInputBoards(), row.GetInputPortKinds());
    size.SetOutputPortMaps(row.GetOutputPorts(), row.GetOutputBoards(), row.GetOutputPortKinds());
  } else {
    size.SetInputPortMap(row.GetInputPorts(), row.GetInputBoards());
    size.SetOutputPortMap(row.GetOutputPorts(), row.GetOutputBoards());
    size.SetMatrixKind(row.GetMatrixKind());
  }
  matrix.SetPartitionType(row.GetPartitionType(), false);
  *matrix.GetComponentManager() = *row.GetComponentManager();
}

int CompareRowWithMatrix(const CMatrixDisplayInfo& row, const CNX_Matrix& matrix, bool bMonitor) {
  if (matrix.GetMatrixType() != row.GetFormat()) return 1;
  // Against the row the matrix makes, so that a matrix read back as it was
  // stored compares equal whatever its size record holds beyond the row.
  CMatrixDisplayInfo stored;
  FillRowFromMatrix(stored, matrix, bMonitor);
  const bool kinds = !bMonitor || (stored.GetInputPortKinds() == row.GetInputPortKinds() &&
                                   stored.GetOutputPortKinds() == row.GetOutputPortKinds());
  if (stored.GetInputCount() != row.GetInputCount() || stored.GetOutputCount() != row.GetOutputCount() ||
      stored.GetInputBoardSlots() != row.GetInputBoardSlots() ||
      stored.GetOutputBoardSlots() != row.GetOutputBoardSlots() || stored.GetInputPorts() != row.GetInputPorts() ||
      stored.GetInputBoards() != row.GetInputBoards() || stored.GetOutputPorts() != row.GetOutputPorts() ||
      stored.GetOutputBoards() != row.GetOutputBoards() || !kinds)
    return 2;
  if (matrix.GetPartitionType() != row.GetPartitionType() || *matrix.GetComponentManager() != *row.GetComponentManager())
    return 3;
  return 0;
}

void ApplyRows(CNX_MatrixManager& matrices, const std::vector<CMatrixDisplayInfo*>& rows, bool bMonitor,
               const std::function<void(int)>& removed,
               const std::function<void(const CMatrixDisplayInfo&, CNX_Matrix&, bool)>& finish) {
  auto ours = [bMonitor](const CNX_Matrix& m) { return (m.IsOutputMonitoring() != 0) == bMonitor; };
  for (int i = matrices.GetCount() - 1; i >= 0; --i) {
    const CNX_Matrix* pMatrix = matrices.GetMatrix(i);
    if (!pMatrix || !ours(*pMatrix)) continue;
    const int id = pMatrix->GetMatrixID();
    if (std::any_of(rows.begin(), rows.end(), [id](const CMatrixDisplayInfo* r) { return r->GetRowID() == id; }))
      continue;
    if (removed) removed(i);
    matrices.RemoveMatrix(i);
  }
  for (const CMatrixDisplayInfo* row : rows) {
    CNX_Matrix* pMatrix = matrices.FindMatrixByID(row->GetRowID());
    if (pMatrix && !ours(*pMatrix)) pMatrix = nullptr;
    const int compare = pMatrix ? CompareRowWithMatrix(*row, *pMatrix, bMonitor) : 1;
    if (compare == 1) {
      for (int i = 0; pMatrix && i < matrices.GetCount(); ++i)
        if (matrices.GetMatrix(i) == pMatrix) {
          matrices.RemoveMatrix(i);
          break;
        }
      pMatrix = CNX_Matrix::CreateMatrix(row->GetFormat());
      if (!pMatrix) continue;
      if (bMonitor) pMatrix->SetOutputMonitoring(1);
      CopyRowToMatrix(*row, *pMatrix, bMonitor);
      matrices.AddMatrix(pMatrix);
    } else if (compare == 2) {
      CopyRowToMatrix(*row, *pMatrix, bMonitor);
    } else if (compare == 3) {
      pMatrix->SetPartitionType(row->GetPartitionType(), false);
      *pMatrix->GetComponentManager() = *row->GetComponentManager();
    }
    if (finish) finish(*row, *pMatrix, compare == 1);
  }
}

}  // namespace stravelrows
