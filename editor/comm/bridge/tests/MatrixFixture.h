// Matrices and tie lines the bridge's tests build: matrices whose
// components each serve one level, and tie-line connections on level 0.
#pragma once

#include <initializer_list>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"

namespace bridge_test {

// A matrix of the type with nPorts inputs and outputs whose components each
// serve one of the levels over nPorts / (number of levels) ports, in order,
// port i on port i of board slot nSlot.
inline CNX_Matrix* LevelMatrix(int nType, int nPorts, std::initializer_list<int> levels, int nSlot = -1) {
  CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(nType);
  pMatrix->GetMatrixSize()->SetSizeCode(CUSTOM_MATRIX_SIZE, nPorts, nPorts);
  pMatrix->GetMatrixSize()->SetLogicalSizeCode(CUSTOM_MATRIX_SIZE, nPorts, nPorts);
  const int nEach = nPorts / static_cast<int>(levels.size());
  int nFirst = 0;
  for (int nLevel : levels) {
    auto* p = new CNX_Component;
    p->SetLevel(nLevel);
    p->SetName("Part");
    p->SetSignalType(12);
    p->SetFirstInput(nFirst);
    p->SetInputCount(nEach);
    p->SetFirstOutput(nFirst);
    p->SetOutputCount(nEach);
    for (int i = 0; i < nEach; ++i) {
      p->SetInputMappingEntry(i, nFirst + i, nSlot, 1);
      p->SetOutputMappingEntry(i, nFirst + i, nSlot, 2);
    }
    pMatrix->GetComponentManager()->AddComponent(p);
    nFirst += nEach;
  }
  return pMatrix;
}

// A tie line on level 0 from an output of one frame to an input of another.
inline CNX_TieLineConnectionInfo* Tie(int nSource, int nOutput, int nDestination, int nInput) {
  auto* p = new CNX_TieLineConnectionInfo;
  p->SetSourceFrameID(nSource);
  p->SetSourceLevel(0);
  p->SetOutputNumber(nOutput);
  p->SetDestinationFrameID(nDestination);
  p->SetDestinationLevel(0);
  p->SetInputNumber(nInput);
  p->SetOutputSignalType(12);
  p->SetInputSignalType(12);
  p->SetThreadTimeout(30);
  return p;
}

}  // namespace bridge_test
