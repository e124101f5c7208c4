// The cards and modules of a Stravel frame's matrices: modules for the
// cards the matrices use, component signal types from the card classes,
// the port counts of empty detected cards, the slots of dual-output cards,
// the slot sharing of matrices and the partner links between matrices.
#include <algorithm>
#include <vector>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelTypeHelper.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Trace.h"

namespace {

// The output signal type components get when a covered slot's ports leave
// their matrix.
constexpr int kCoveredSlotSignal = 44;

// The port map entries of one side of a matrix size.
struct PortEntries {
  std::vector<WORD> ports, boards, states;
  int Count() const { return static_cast<int>(std::min({ports.size(), boards.size(), states.size()})); }
};

int CoveredPorts(int nCount) { return std::clamp(nCount, 0, CNX_Component::kMaxPorts); }

// The entries in consecutive blocks of entries / components, in order;
// the entries after the last full block belong to no component.
void DivideInBlocks(const CNX_ComponentManager& components, const PortEntries& entries, bool bInput, int nSignal) {
  const int n = components.GetCount();
  if (n == 0) return;
  const int nShare = CoveredPorts(entries.Count() / n);
  for (int k = 0; k < n; ++k) {
    CNX_Component* pComponent = components.GetComponent(k);
    for (int j = 0; j < nShare; ++j) {
      const std::size_t e = static_cast<std::size_t>(k * nShare + j);
      if (bInput) {
        pComponent->SetInputMappingEntry(j, entries.ports[e], entries.boards[e], entries.states[e]);
      } else {
        pComponent->SetOutputMappingEntry(j, entries.ports[e], entries.boards[e], entries.states[e]);
        if (nSignal != CStravelTypeHelper::kNoSignal) pComponent->SetOutputSignalType(j, nSignal);
      }
    }
    if (bInput) {
      pComponent->SetInputCount(nShare);
    } else {
      pComponent->SetOutputCount(nShare);
    }
  }
}

// The output entries dealt round robin: entry j to component j mod n, as
// its output j div n.
void DivideOutputsInTurn(const CNX_ComponentManager& components, const PortEntries& entries, int nSignal) {
  const int n = components.GetCount();
  if (n == 0) return;
  std::vector<int> counts(static_cast<std::size_t>(n), 0);
  for (int j = 0; j < entries.Count(); ++j) {
    const int nAt = j / n;
    if (nAt >= CNX_Component::kMaxPorts) break;
    CNX_Component* pComponent = components.GetComponent(j % n);
    const std::size_t e = static_cast<std::size_t>(j);
    pComponent->SetOutputMappingEntry(nAt, entries.ports[e], entries.boards[e], entries.states[e]);
    if (nSignal != CStravelTypeHelper::kNoSignal) pComponent->SetOutputSignalType(nAt, nSignal);
    counts[static_cast<std::size_t>(j % n)] = nAt + 1;
  }
  for (int k = 0; k < n; ++k) components.GetComponent(k)->SetOutputCount(counts[static_cast<std::size_t>(k)]);
}

int PhysicalPerCard(bool bInput) {
  return GetEditorContext().GetPreferenceInt(bInput ? "PhysicalPerInputCard" : "PhysicalPerOutputCard", 8);
}

}  // namespace

bool CStravelRouter::CanShareSlot(int nKind, int nOtherKind) {
  if (nKind == 1 || nKind == 4) return nOtherKind != 2 && nOtherKind != 5;
  if (nKind == 2 || nKind == 5) return nOtherKind != 1 && nOtherKind != 4;
  return true;
}

bool CStravelRouter::FindMatrixUsingSlot(int nSkipIndex, bool bInput, int nSlot, int* pMatrixIndex,
                                         int* pMatrixKind) const {
  const CNX_MatrixManager* pMatrices = GetConfiguredMatrixManager();
  for (int i = 0; i < pMatrices->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (i == nSkipIndex || pMatrix == nullptr) continue;
    const CNX_MatrixSize* pSize = pMatrix->GetMatrixSize();
    std::vector<WORD> slots;
    if (bInput) {
      pSize->GetInputBoardSlots(slots);
    } else {
      pSize->GetOutputBoardSlots(slots);
    }
    if (std::find(slots.begin(), slots.end(), static_cast<WORD>(nSlot)) == slots.end()) continue;
    if (pMatrixIndex != nullptr) *pMatrixIndex = i;
    if (pMatrixKind != nullptr) *pMatrixKind = pSize->GetMatrixKind();
    return true;
  }
  return false;
}

void CStravelRouter::AssignModulesToCards(const CStravelModuleHelper& helper) {
  const int nSmall = GetMxFlag(GetFrameSize());
  const CNX_MatrixManager* pMatrices = GetConfiguredMatrixManager();
  for (int i = 0; i < pMatrices->GetCount(); ++i) {
    CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (pMatrix == nullptr) continue;
    CNX_MatrixSize* pSize = pMatrix->GetMatrixSize();
    const int nKind = pSize->GetMatrixKind();
    const int nTdm = nKind == 2 ? 1 : 0;
    const int nClass = CStravelTypeHelper(pMatrix->GetMatrixType()).GetCardClass();
    std::vector<WORD> coveredSlots;
    for (const bool bInput : {true, false}) {
      const int nType = bInput ? kInputCard : kOutputCard;
      const CStravelModule* pPlain = helper.FindModuleByTraits(nClass, nSmall, nTdm, nType);
      const CStravelModule* pOptions = helper.FindModuleByTraitsEx(nClass, nSmall, nTdm, 1, nType);
      if (pPlain == nullptr) pPlain = helper.FindModuleByTraits(8, 0, 0, nType);
      if (pOptions == nullptr) pOptions = helper.FindModuleByTraitsEx(8, 0, 0, 1, nType);
      std::vector<WORD> slots;
      if (bInput) {
        pSize->GetInputBoardSlots(slots);
      } else {
        pSize->GetOutputBoardSlots(slots);
      }
      for (const WORD wSlot : slots) {
        CNX_AltrivonMatrixCard* pCard = m_configuredCards.FindCard(wSlot, nType);
        if (pCard == nullptr) continue;
        if (pCard->GetCardClass() != kNoCardClass) {
          if (!bInput && pCard->IsEmptyModule()) coveredSlots.push_back(wSlot);
          continue;
        }
        int nOtherKind = 0;
        const bool bShared =
            FindMatrixUsingSlot(i, bInput, wSlot, nullptr, &nOtherKind) && !CanShareSlot(nKind, nOtherKind);
        const CStravelModule* pModule = bShared ? pOptions : pPlain;
        if (pModule == nullptr) {
          TraceChannel("stravel", "frame %d: no module for class %d in %s slot %d; the card is left as it was\n",
                       GetFrameID(), nClass, bInput ? "input" : "output", wSlot + 1);
          continue;
        }
        pCard->SetCardClass(nClass);
        pCard->SetCardClassFlags(0);
        pCard->SetCardClassDescr(pModule->GetName());
        pCard->SetCardClassID(pModule->GetId());
        pCard->SetCardGroupID(pModule->GetGroup());
        if (bShared) {
          // The video card also carries the TDM matrix's audio, through its option.
          pCard->SetNumPhysIns(pModule->GetAudioInputs());
          pCard->SetNumPhysOuts(pModule->GetAudioOutputs());
          pCard->AddPluginOption(bInput ? helper.FindInputSubmodule(nClass, "DX")
                                        : helper.FindOutputSubmodule(nClass, "MX"));
        } else {
          pCard->SetNumPhysIns(pModule->GetInputs());
          pCard->SetNumPhysOuts(pModule->GetOutputs());
        }
      }
    }
    if (coveredSlots.empty()) continue;
    // A covered slot carries no ports: the rest are divided again.
    CNX_ComponentManager& components = *pMatrix->GetComponentManager();
    PortEntries entries;
    bool bRemoved = false;
    if (pMatrix->IsOutputMonitoring() != 0) {
      for (const WORD wSlot : coveredSlots) bRemoved = pSize->RemoveInputBoardPorts(wSlot, 2) || bRemoved;
      if (!bRemoved) continue;
      pSize->GetInputPortMaps(entries.ports, entries.boards, entries.states);
      DivideInBlocks(components, entries, true, CStravelTypeHelper::kNoSignal);
    } else {
      for (const WORD wSlot : coveredSlots) bRemoved = pSize->RemoveOutputBoardPorts(wSlot) || bRemoved;
      if (!bRemoved) continue;
      pSize->GetOutputPortMaps(entries.ports, entries.boards, entries.states);
      const int nPartition = pMatrix->GetPartitionType();
      if (nPartition == 1 || nPartition == 5) {
        DivideOutputsInTurn(components, entries, kCoveredSlotSignal);
      } else {
        DivideInBlocks(components, entries, false, kCoveredSlotSignal);
      }
    }
  }
}

void CStravelRouter::UpdateComponentSignalTypes(bool bConfigured) {
  const CNX_AltrivonMatrixCardManager& cards = bConfigured ? m_configuredCards : m_detectedCards;
  const CNX_MatrixManager* pMatrices = bConfigured ? GetConfiguredMatrixManager() : GetDetectedMatrixManager();
  // The card of a port's slot; null for a slot without a card.
  auto cardOf = [&cards](int nBoard, int nType) -> const CNX_AltrivonMatrixCard* {
    const CNX_AltrivonMatrixCard* pCard = cards.FindCard(nBoard, nType);
    return pCard != nullptr && pCard->GetCardClass() != kNoCardClass ? pCard : nullptr;
  };
  for (int i = 0; i < pMatrices->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    for (int c = 0; pMatrix != nullptr && c < pMatrix->GetComponentCount(); ++c) {
      CNX_Component* pComponent = pMatrix->GetComponent(c);
      int nPort = 0, nBoard = 0, nState = 0;
      for (int k = 0; k < CoveredPorts(pComponent->GetInputCount()); ++k) {
        pComponent->GetInputMappingEntry(k, nPort, nBoard, nState);
        if (const CNX_AltrivonMatrixCard* pCard = cardOf(nBoard, kInputCard)) {
          pComponent->SetInputSignalType(k, CStravelTypeHelper::InputSignalTypeFromCardClass(pCard->GetCardClass()));
        }
      }
      for (int k = 0; k < CoveredPorts(pComponent->GetOutputCount()); ++k) {
        pComponent->GetOutputMappingEntry(k, nPort, nBoard, nState);
        if (const CNX_AltrivonMatrixCard* pCard = cardOf(nBoard, kOutputCard)) {
          pComponent->SetOutputSignalType(k, CStravelTypeHelper::OutputSignalTypeFromCardClass(pCard->GetCardClass()));
        }
      }
    }
  }
}

void CStravelRouter::FillEmptyDetectedSlotCounts(const CStravelModuleHelper& /*helper*/) {
  const CNX_MatrixManager* pMatrices = GetDetectedMatrixManager();
  for (int i = 0; i < pMatrices->GetCount(); ++i) {
    const CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (pMatrix == nullptr) continue;
    std::vector<WORD> slots;
    pMatrix->GetMatrixSize()->GetInputBoardSlots(slots);
    for (const WORD wSlot : slots) {
      CNX_AltrivonMatrixCard* pCard = m_detectedCards.FindCard(wSlot, kInputCard);
      if (pCard != nullptr && pCard->GetCardClass() == kNoCardClass) pCard->SetNumPhysIns(PhysicalPerCard(true));
    }
    pMatrix->GetMatrixSize()->GetOutputBoardSlots(slots);
    for (const WORD wSlot : slots) {
      CNX_AltrivonMatrixCard* pCard = m_detectedCards.FindCard(wSlot, kOutputCard);
      if (pCard != nullptr && pCard->GetCardClass() == kNoCardClass) pCard->SetNumPhysOuts(PhysicalPerCard(false));
    }
  }
}

void CStravelRouter::AddDoubleWidthOutputSlots(bool bConfigured) {
  const CNX_AltrivonMatrixCardManager& cards = bConfigured ? m_configuredCards : m_detectedCards;
  const CNX_MatrixManager* pMatrices = bConfigured ? GetConfiguredMatrixManager() : GetDetectedMatrixManager();
  for (int i = 0; i < pMatrices->GetCount(); ++i) {
    CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (pMatrix == nullptr) continue;
    CNX_MatrixSize* pSize = pMatrix->GetMatrixSize();
    std::vector<WORD> slots;
    pSize->GetOutputBoardSlots(slots);
    std::vector<int> covered;
    for (const WORD wSlot : slots) {
      const CNX_AltrivonMatrixCard* pCard = cards.FindCard(wSlot, kOutputCard);
      if (pCard != nullptr && pCard->GetBackPanelFlags() == 7 && wSlot > 0) covered.push_back(wSlot - 1);
    }
    for (const int nSlot : covered) pSize->AddOutputBoardSlot(nSlot);
  }
}

void CStravelRouter::CrossLinkMatrixPartners() {
  const CNX_MatrixManager* pMatrices = GetConfiguredMatrixManager();
  for (int i = 0; i < pMatrices->GetCount(); ++i) {
    CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (pMatrix == nullptr || pMatrix->IsOutputMonitoring() != 0) continue;
    CNX_Matrix* pPartner = pMatrices->GetMatrix(pMatrix->GetLinkedMatrixID());
    if (pPartner == nullptr || pPartner->IsOutputMonitoring() == 0) continue;
    pMatrix->SetLinkedMatrixID(pPartner->GetMatrixID());
    pPartner->SetLinkedMatrixID(pMatrix->GetMatrixID());
  }
}

void CStravelRouter::CrossLinkMatrixPartnersByIndex() {
  const CNX_MatrixManager* pMatrices = GetConfiguredMatrixManager();
  for (int i = 0; i < pMatrices->GetCount(); ++i) {
    CNX_Matrix* pMatrix = pMatrices->GetMatrix(i);
    if (pMatrix == nullptr || pMatrix->IsOutputMonitoring() != 0 || pMatrix->GetLinkedMatrixID() == -1) continue;
    CNX_Matrix* pPartner = pMatrices->FindMatrixByID(pMatrix->GetLinkedMatrixID());
    if (pPartner == nullptr || pPartner->IsOutputMonitoring() == 0) continue;
    pMatrix->SetLinkedMatrixID(pPartner->GetMatrixIndex());
    pPartner->SetLinkedMatrixID(pMatrix->GetMatrixIndex());
  }
}

BOOL CStravelRouter::HasSinglePortOption(int nSlot, BOOL bInput) const {
  const CNX_AltrivonMatrixCard* pCard = m_configuredCards.FindCard(nSlot, bInput ? kInputCard : kOutputCard);
  if (pCard == nullptr) return FALSE;
  return bInput ? pCard->HasPluginOptionDX() : pCard->HasPluginOptionMX();
}
