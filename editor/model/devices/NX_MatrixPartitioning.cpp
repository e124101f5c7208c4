// CNX_Matrix: dividing the logical ports of the matrix's size among its
// components.
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonTables.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/String.h"

namespace {

constexpr int kAnalogStereoAudio = 6;
constexpr int kMultiRateDigital = 9;
constexpr int kMultiRateInputType = 46;
constexpr int kMultiRateOutputType = 44;

// Default input type per matrix type 0-11 (outputs the same, but type 9).
constexpr int kDefaultSignalType[CNX_Matrix::kTypeCount] = {0, 19, 22, 20, 12, 34, 18, 30, 34, 46, 18, 12};

}  // namespace

void CNX_Matrix::SetPartitionType(int nType, bool bRebuild) {
  m_nPartitionType = nType;
  m_nPartitioned = nType != 0 ? 1 : 0;
  if (bRebuild && GetComponentCount() > 0) SetComponentCount(GetComponentCount());
}

void CNX_Matrix::GetDefaultSignalTypes(int* pInputType, int* pOutputType) const {
  const bool bKnown = m_nType >= 0 && m_nType < kTypeCount;
  int nInput = bKnown ? kDefaultSignalType[m_nType] : kSignalNone;
  int nOutput = m_nType == kMultiRateDigital ? kMultiRateOutputType : nInput;
  if (pInputType) *pInputType = nInput;
  if (pOutputType) *pOutputType = nOutput;
}

CNX_Component* CNX_Matrix::NewComponent(int nIndex) const {
  auto* pComponent = new CNX_Component;
  const bool bStereo = m_nType == kAnalogStereoAudio;
  if (nIndex == 0) {
    pComponent->SetLevel(0);
    pComponent->SetFirstInput(0);
    pComponent->SetFirstOutput(0);
    int nInput = 0, nOutput = 0;
    GetDefaultSignalTypes(&nInput, &nOutput);
    pComponent->SetSignalTypes(nInput, nOutput);
    pComponent->SetColor(0x0000FF);
    pComponent->SetName(bStereo ? "Channel B" : "Red");
    return pComponent;
  }
  const CNX_Component* pFirst = GetComponent(0);
  pComponent->SetLevel(pFirst->GetLevel());
  pComponent->SetFirstInput(pFirst->GetFirstInput());
  pComponent->SetFirstOutput(pFirst->GetFirstOutput());
  if (m_nType == kMultiRateDigital) {
    pComponent->SetSignalTypes(kMultiRateInputType, kMultiRateOutputType);
  } else {
    const int nType = pFirst->GetSignalType();
    pComponent->SetSignalType(nType == CNX_AltrivonTables::kSignalMixed ? pFirst->GetInputSignalType(0) : nType);
  }
  if (nIndex == 1) {
    pComponent->SetColor(0x00FF00);
    pComponent->SetName(bStereo ? "Channel A" : "Green");
  } else if (nIndex == 2) {
    pComponent->SetColor(0xFF0000);
    pComponent->SetName("Blue");
  } else {
    pComponent->SetColor(0x0000FF);
    CString name;
    name.Format("Comp %d", nIndex + 1);
    pComponent->SetName(name);
  }
  return pComponent;
}

void CNX_Matrix::SetComponentCount(int nCount) {
  // The manager refuses a component past its capacity: stop there.
  while (GetComponentCount() < nCount) {
    if (m_pComponents->AddComponent(NewComponent(GetComponentCount())) < 0) break;
  }
  while (GetComponentCount() > nCount && GetComponentCount() > 0) m_pComponents->RemoveComponent(GetComponentCount() - 1);
  switch (m_nPartitionType) {
    case 0: DividePortsNone(); break;
    case 1: DividePortsInterleaved(); break;
    case 2: DividePortsContiguous(); break;
    case 3: DividePortsWild(); break;
    default: break;
  }
}

void CNX_Matrix::DividePortsNone() {
  CNX_Component* pComponent = GetComponent(0);
  if (!pComponent) return;
  const int nInputs = m_pSize->GetLogicalInputs();
  const int nOutputs = m_pSize->GetLogicalOutputs();
  pComponent->SetInputCount(nInputs);
  pComponent->SetOutputCount(nOutputs);
  for (int i = 0; i < nInputs; ++i) pComponent->SetInputPort(i, i);
  for (int i = 0; i < nOutputs; ++i) pComponent->SetOutputPort(i, i);
}

void CNX_Matrix::DividePortsInterleaved() {
  const int n = GetComponentCount();
  if (n == 0) return;
  const int nFactor = m_nType == kAnalogStereoAudio ? 2 : 1;
  const int nInputs = m_pSize->GetLogicalInputs() * nFactor / n;
  const int nOutputs = m_pSize->GetLogicalOutputs() * nFactor / n;
  for (int j = 0; j < n; ++j) {
    CNX_Component* pComponent = GetComponent(j);
    pComponent->SetInputCount(nInputs);
    pComponent->SetOutputCount(nOutputs);
    for (int c = 0; c < nInputs; ++c) pComponent->SetInputPort(c, c * n + j);
    for (int c = 0; c < nOutputs; ++c) pComponent->SetOutputPort(c, c * n + j);
  }
}

void CNX_Matrix::SetDividedCounts(bool bSplitStereo) {
  const int n = GetComponentCount();
  const int nInputs = m_pSize->GetLogicalInputs();
  const int nOutputs = m_pSize->GetLogicalOutputs();
  const bool bStereo = bSplitStereo && m_nType == kAnalogStereoAudio && n >= 2;
  const int nShare = bStereo ? n - 1 : n;
  for (int j = 0; j < n; ++j) {
    CNX_Component* pComponent = GetComponent(j);
    const bool bWhole = bStereo && j == 0;
    pComponent->SetInputCount(bWhole ? nInputs : nInputs / nShare);
    pComponent->SetOutputCount(bWhole ? nOutputs : nOutputs / nShare);
  }
}

void CNX_Matrix::DividePortsContiguous() {
  if (GetComponentCount() == 0) return;
  SetDividedCounts(true);
  RenumberContiguousPorts();
}

void CNX_Matrix::DividePortsWild() {
  if (GetComponentCount() == 0) return;
  SetDividedCounts(true);
  ResetWildPortMaps();
}

void CNX_Matrix::RenumberContiguousPorts() {
  int nNextInput = 0, nNextOutput = 0;
  for (int j = 0; j < GetComponentCount(); ++j) {
    CNX_Component* pComponent = GetComponent(j);
    for (int i = 0; i < pComponent->GetInputCount(); ++i) pComponent->SetInputPort(i, nNextInput++);
    for (int i = 0; i < pComponent->GetOutputCount(); ++i) pComponent->SetOutputPort(i, nNextOutput++);
  }
}

void CNX_Matrix::ResetWildPortMaps() {
  for (int j = 0; j < GetComponentCount(); ++j) {
    CNX_Component* pComponent = GetComponent(j);
    for (int i = 0; i < pComponent->GetInputCount(); ++i) pComponent->SetInputPort(i, i);
    for (int i = 0; i < pComponent->GetOutputCount(); ++i) pComponent->SetOutputPort(i, i);
  }
}

void CNX_Matrix::MapAddedWildPorts(int nFirst, int nComponent, bool bInputs) {
  CNX_Component* pComponent = GetComponent(nComponent);
  if (!pComponent) return;
  if (nFirst < 0) nFirst = 0;
  if (bInputs) {
    for (int i = nFirst; i < pComponent->GetInputCount(); ++i) pComponent->SetInputPort(i, i);
    return;
  }
  // Free physical outputs, ascending; a flag per port keeps the walk linear.
  const int nPool = m_pSize->GetLogicalOutputs() > 0 ? m_pSize->GetLogicalOutputs() : 0;
  std::vector<char> bFree(static_cast<std::size_t>(nPool), 1);
  auto take = [&](int nPort) {
    if (nPort >= 0 && nPort < nPool) bFree[static_cast<std::size_t>(nPort)] = 0;
  };
  const int nHeld = nFirst < pComponent->GetOutputCount() ? nFirst : pComponent->GetOutputCount();
  for (int i = 0; i < nHeld; ++i) take(pComponent->GetOutputPort(i));
  int nLowest = 0;
  for (int i = nFirst; i < pComponent->GetOutputCount(); ++i) {
    if (i < nPool && bFree[static_cast<std::size_t>(i)]) {
      pComponent->SetOutputPort(i, i);
      take(i);
      continue;
    }
    while (nLowest < nPool && !bFree[static_cast<std::size_t>(nLowest)]) ++nLowest;
    if (nLowest >= nPool) continue;  // no free output left: the port stays
    pComponent->SetOutputPort(i, nLowest);
    take(nLowest);
  }
}
