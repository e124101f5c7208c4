// Matrices and frames for the frame tests.
#pragma once

#include <string>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Exception.h"

namespace frame_test {

// A matrix of a type with the given boards and, when nLevel >= 0, one
// component of that level per entry of nComponents.
inline CNX_Matrix* MakeMatrix(int nType, int nInBoards = 0, int nOutBoards = 0, int nComponents = 0,
                              int nLevel = 0) {
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nType);
  pMatrix->GetMatrixSize()->SetInputBoardCount(nInBoards);
  pMatrix->GetMatrixSize()->SetOutputBoardCount(nOutBoards);
  for (int i = 0; i < nComponents; ++i) {
    auto* pComponent = new CNX_Component;
    pComponent->SetLevel(nLevel + i);
    pComponent->SetName(("Comp" + std::to_string(i)).c_str());
    pMatrix->GetComponentManager()->AddComponent(pComponent);
  }
  return pMatrix;
}

// The text of the archive error that fn raises ("" when none).
template <class Fn>
std::string ArchiveErrorOf(Fn fn) {
  try {
    fn();
  } catch (const CArchiveException& e) {
    return e.what();
  }
  return "";
}

}  // namespace frame_test
