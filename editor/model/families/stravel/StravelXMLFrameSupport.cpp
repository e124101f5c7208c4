// What the Stravel documents carry, derived from the frame: the default
// hardware matrices, the sync values, the TDM cards' crosspoint types, the
// split of physical numbers, and the working lists of the partition
// writer (unassigned ports, pre-scaler inputs, rows grouped into runs).
#include <memory>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelSyncCard.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"

namespace {

// The frame's first sync card; null without one.
CStravelSyncCard* FirstSyncCard(CStravelRouter* pFrame) {
  // Both a missing frame and an empty first card position end in null, so callers test only the
  // returned pointer.
  return pFrame != nullptr ? pFrame->GetSyncCardManager()->GetCard(0) : nullptr;
}

// Every card of the manager's positions.
template <class Visit>
void ForEachCard(const CNX_AltrivonMatrixCardManager& cards, Visit visit) {
  // Two limits apply: the manager's current slot count and its fixed number of positions.
  // Positions that hold no card are passed over, so a visitor gets a reference and needs no null
  // test.
  for (int i = 0; i < cards.GetSlotCount() && i < CNX_AltrivonMatrixCardManager::kPositions; ++i) {
    if (CNX_AltrivonMatrixCard* pCard = cards.GetCard(i)) visit(*pCard);
  }
}

// The words widen to int before the comparison, so a negative slot number matches nothing instead
// of wrapping round to 65535.
bool HoldsSlot(const std::vector<WORD>& slots, int nSlot) {
  for (WORD w : slots) {
    if (w == nSlot) return true;
  }
  return false;
}

}  // namespace

// Starts from an empty list, so a second call replaces the set rather than doubling it. The ids
// run from 0 to 7 without a gap: 0 wideband, 1 TDM, 2 to 5 the monitors, 6 the redundant path, 7
// the virtual matrix. Each matrix goes into the list first and gets its ports afterwards through
// the returned pointer.
void CStravelXML::BuildDefaultHardwareMatrices() {
  m_hardwareMatrices.RemoveAll();
  auto add = [this](int nId, LPCTSTR lpszName, int nKind) {
    auto* pMatrix = new CStravelHardwareMatrix;
    pMatrix->SetId(nId);
    pMatrix->SetName(lpszName);
    pMatrix->SetKind(nKind);
    m_hardwareMatrices.Add(pMatrix);
    return pMatrix;
  };
  AddFramePhysicals(*add(0, "Wideband 1", 1), 8, 8);
  AddFramePhysicals(*add(1, "TDM 1", 2), 128, 128);
  for (int nMonitor = 0; nMonitor < 4; ++nMonitor) {
    CString name;
    // The name counts from 1 while the monitor number counts from 0: the first pass gives "Monitor
    // 1" with id 2 and monitor number 0, the last "Monitor 4" with id 5 and number 3.
    name.Format("Monitor %d", nMonitor + 1);
    CStravelHardwareMatrix* pMonitor = add(2 + nMonitor, name, 3);
    pMonitor->SetMonitorNumber(nMonitor);
    AddMonitorPhysicals(*pMonitor, 8, nMonitor);
  }
  AddFramePhysicals(*add(6, "Redundant Path", 1), 8, 8);
  AddFramePhysicals(*add(7, "Virtual Matrix", 4), 8, 32);
}

// Numbers run on across the slots, and the outputs start again at 0. With 8 ports a slot, port 3
// of the second slot gets number 8 + 3 = 11. Without a frame the slot counts of size code 8 are
// used.
void CStravelXML::AddFramePhysicals(CStravelHardwareMatrix& matrix, int nInPorts, int nOutPorts) {
  const int nSize = m_pFrame != nullptr ? m_pFrame->GetFrameSize() : 8;
  int nNumber = 0;
  for (int s = 0; s < CStravelRouter::GetInputSlotCount(nSize); ++s) {
    for (int p = 0; p < nInPorts; ++p) matrix.AddInput(CPhysicalObject(nNumber++, 1, s, p, 1));
  }
  nNumber = 0;
  for (int s = 0; s < CStravelRouter::GetOutputSlotCount(nSize); ++s) {
    for (int p = 0; p < nOutPorts; ++p) matrix.AddOutput(CPhysicalObject(nNumber++, 2, s, p, 2));
  }
}

// A monitor can listen to both sides of the frame, so the ports of the output slots are added as
// inputs too, after those of the input slots and in one running number. With two input and two
// output slots of 8 ports, the input side takes 0 to 15, the output side 16 to 31, and the
// monitor's own input 32. The single output has number 0, and the result of adding it is returned.
int CStravelXML::AddMonitorPhysicals(CStravelHardwareMatrix& matrix, int nPorts, int nMonitor) {
  const int nSize = m_pFrame != nullptr ? m_pFrame->GetFrameSize() : 8;
  int nNumber = 0;
  for (int s = 0; s < CStravelRouter::GetInputSlotCount(nSize); ++s) {
    for (int p = 0; p < nPorts; ++p) matrix.AddInput(CPhysicalObject(nNumber++, 1, s, p, 1));
  }
  for (int s = 0; s < CStravelRouter::GetOutputSlotCount(nSize); ++s) {
    for (int p = 0; p < nPorts; ++p) matrix.AddInput(CPhysicalObject(nNumber++, 2, s, p, 2));
  }
  matrix.AddInput(CPhysicalObject(nNumber, 3, nMonitor, 0, 1));
  return matrix.AddOutput(CPhysicalObject(0, 3, nMonitor, 0, 2));
}

int CStravelXML::GetSyncEnables(CWordArray& ids, CWordArray& enabled) const {
  ids.RemoveAll();
  enabled.RemoveAll();
  for (int i = 0; i < 4; ++i) {
    ids.Add(static_cast<WORD>(i));
    enabled.Add(0);
  }
  if (m_pFrame == nullptr) return 4;
  ForEachCard(*m_pFrame->GetConfiguredCards(), [&](const CNX_AltrivonMatrixCard& card) {
    // Cards without a positive class id do not count. That covers the lower half of a dual-output
    // module, whose id ApplyModuleToCard sets to 0.
    if (card.GetCardClassID() <= 0) return;
    for (int nLine : {card.GetCardOptionFlags(), card.GetAudioRef()}) {
      // Each line number equals its index in the list, so it can be used directly; a value outside
      // 0 to 3 selects no line and must not reach the array.
      if (nLine >= 0 && nLine <= 3) enabled[nLine] = 1;
    }
  });
  return 4;
}

// Mode 1 takes the delay that belongs to the port's sync type, mode 2 the delay set on the port
// itself. In any other mode, or when the port is not found, the answer is false. The timing is
// still written then, as 0, so the caller's variable never stays unset; pTiming may be null.
bool CStravelXML::GetSyncPortTiming(int nPort, int* pTiming) const {
  int nTiming = 0;
  bool bFound = false;
  const CStravelSyncCard* pSync = FirstSyncCard(m_pFrame);
  if (const StravelSyncPort* pPort = pSync != nullptr ? pSync->FindSyncPort(nPort) : nullptr) {
    if (pPort->nSwitchMode == 1) {
      nTiming = m_helper.GetSyncTypeDelay(pPort->nIOSyncType);
      bFound = true;
    } else if (pPort->nSwitchMode == 2) {
      // WriteFrameParameters uses the same formula for its "Sync Timing" list, so the two must
      // change together.
      nTiming = pPort->nDelay * 2 + 2 * CStravelSyncCard::kDelayBias;
      bFound = true;
    }
  }
  if (pTiming != nullptr) *pTiming = nTiming;
  return bFound;
}

// Works out for each configured TDM card which kinds of matrix use its slot, and leaves the answer
// in the card's mixed state. WriteCardGroup reads that state for "Crosspoint Type", so this has to
// run before the groups are written.
void CStravelXML::MarkTdmCardUsage() {
  if (m_pFrame == nullptr) return;
  CNX_AltrivonMatrixCardManager& cards = *m_pFrame->GetConfiguredCards();
  // The states are merged, not assigned, so results of an earlier pass must be cleared first.
  cards.ResetMixedStates();
  const CNX_MatrixManager& matrices = *m_pFrame->GetMatrixManager();
  ForEachCard(cards, [&](CNX_AltrivonMatrixCard& card) {
    if (card.GetCardClass() == CStravelRouter::kNoCardClass || card.IsEmptyModule()) return;
    const CStravelModule* pModule = m_helper.FindModule(card.GetCardClassID());
    if (pModule == nullptr || pModule->IsTDMCard() == 0) return;
    const bool bInput = card.GetCardType() == CStravelRouter::kInputCard;
    for (int m = 0; m < matrices.GetCount(); ++m) {
      const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
      if (pMatrix == nullptr) continue;
      const CNX_MatrixSize& size = *pMatrix->GetMatrixSize();
      std::vector<WORD> slots;
      // Input and output slots are numbered separately, so the card is looked for only among the
      // board slots of its own side.
      if (bInput) {
        size.GetInputBoardSlots(slots);
      } else {
        size.GetOutputBoardSlots(slots);
      }
      if (!HoldsSlot(slots, card.GetSlot())) continue;
      const int nKind = size.GetMatrixKind();
      // Kinds 1 and 4 merge in state 1, kinds 2 and 5 state 0; a matrix of another kind leaves the
      // card as it is. The loop goes on after a hit because several matrices may share one card.
      if (nKind == 1 || nKind == 4) card.MergeState(1);
      if (nKind == 2 || nKind == 5) card.MergeState(0);
    }
  });
}

// Numbers start at 1, the port and slot given back at 0. In the plain case number 10 becomes 9,
// which is slot 1, port 1. Either result pointer may be null, and the return value is 1 in every
// case.
int CStravelXML::SplitPhysicalNumber(int nKind, int nNumber, int* pPort, int* pSlot, bool bInput) {
  const int m = nNumber - 1;
  int nSlot = m / 8;
  int nPort = m % 8;
  if (nKind == 2) {
    // Kind 2 has 128 channels to a slot, and the port is the block of 8 within it: number 137
    // becomes 136, so slot 1, and the remaining 8 give port 1.
    nSlot = m / 128;
    nPort = (m % 128) / 8;
  } else if (nKind == 8 && !bInput) {
    nSlot = (m % 32) / 8 + m / 32;
    nPort = m % 8;
  }
  if (pPort != nullptr) *pPort = nPort;
  if (pSlot != nullptr) *pSlot = nSlot;
  return 1;
}

// Copies every mapped port, but books board slots by two rules. Without bStateBoards an input's
// board is an input slot and an output's board an output slot. With it, only the inputs book
// slots, and their state decides the side: 1 for input, 2 for output, any other value for none.
void CStravelXML::CopyComponentMapping(bool bStateBoards, const CNX_Component& component, CNX_MatrixSize& size) {
  for (int i = 0; i < component.GetInputCount() && i < CNX_Component::kMaxPorts; ++i) {
    int nPort = 0, nBoard = 0, nState = 0;
    component.GetInputMappingEntry(i, nPort, nBoard, nState);
    size.AddInputPort(nPort, nBoard, nState);
    if (!bStateBoards || nState == 1) {
      size.AddInputBoardSlot(nBoard);
    } else if (nState == 2) {
      size.AddOutputBoardSlot(nBoard);
    }
  }
  for (int i = 0; i < component.GetOutputCount() && i < CNX_Component::kMaxPorts; ++i) {
    int nPort = 0, nBoard = 0, nState = 0;
    component.GetOutputMappingEntry(i, nPort, nBoard, nState);
    size.AddOutputPort(nPort, nBoard, nState);
    if (!bStateBoards) size.AddOutputBoardSlot(nBoard);
  }
}

// Keeps two parallel lists, the board of each input and that input's number, taken from the first
// component of the first matrix of kind 6. Later matrices of that kind are not looked at, even if
// the first one has no component.
void CStravelXML::BuildScaledInputMap(const CNX_MatrixManager& matrices) {
  m_preScalerBoards.RemoveAll();
  m_preScalerInputs.RemoveAll();
  for (int m = 0; m < matrices.GetCount(); ++m) {
    const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
    if (pMatrix == nullptr || pMatrix->GetMatrixSize()->GetMatrixKind() != 6) continue;
    if (const CNX_Component* pFirst = pMatrix->GetComponent(0)) {
      for (int j = 0; j < pFirst->GetInputCount() && j < CNX_Component::kMaxPorts; ++j) {
        m_preScalerBoards.Add(static_cast<WORD>(pFirst->GetInputBoard(j)));
        m_preScalerInputs.Add(static_cast<WORD>(pFirst->GetFirstInput() + j));
      }
    }
    return;
  }
}

// Gives the first input recorded for the board, or -1 if there is none. With a first input of 17
// and boards 4, 4, 5, board 4 answers 17 and board 5 answers 19.
int CStravelXML::FindScaledInput(int nBoard) const {
  for (INT_PTR i = 0; i < m_preScalerBoards.GetSize() && i < m_preScalerInputs.GetSize(); ++i) {
    if (m_preScalerBoards[i] == nBoard) return m_preScalerInputs[i];
  }
  return -1;
}

namespace {

// Board and port at one index belong together, so both lists lose the same index. One call removes
// one entry at most: a duplicate pair stays until the next call, and an unknown pair changes
// nothing.
void TakeFirst(CWordArray& boards, CWordArray& ports, int nPort, int nSlot) {
  for (INT_PTR i = 0; i < boards.GetSize() && i < ports.GetSize(); ++i) {
    if (boards[i] == nSlot && ports[i] == nPort) {
      boards.RemoveAt(i);
      ports.RemoveAt(i);
      return;
    }
  }
}

}  // namespace

void CStravelXML::MarkInputUsed(int nPort, int nSlot) {
  TakeFirst(m_unassignedInputBoards, m_unassignedInputPorts, nPort, nSlot);
}

void CStravelXML::MarkOutputUsed(int nPort, int nSlot) {
  TakeFirst(m_unassignedOutputBoards, m_unassignedOutputPorts, nPort, nSlot);
}

// The lists are copied, so MarkInputUsed and MarkOutputUsed can shorten them without touching the
// caller's arrays. Each board list must match its port list entry by entry.
void CStravelXML::SetUnassigned(const CWordArray& inBoards, const CWordArray& inPorts, const CWordArray& outBoards,
                                const CWordArray& outPorts) {
  m_unassignedInputBoards.Copy(inBoards);
  m_unassignedInputPorts.Copy(inPorts);
  m_unassignedOutputBoards.Copy(outBoards);
  m_unassignedOutputPorts.Copy(outPorts);
}

// The run keeps the values of the first row and records how far each number moves to the second: 5
// and 7 give a step of 2. Its repeat count of 1 stands for the second row, so the first row is not
// counted.
CStravelXMLComponent CStravelXML::MakeComponentRun(const CStravelXMLComponent& first,
                                                   const CStravelXMLComponent& second) {
  CStravelXMLComponent run(first);
  for (int n = 0; n < CStravelXMLComponent::kNumberCount; ++n) {
    const auto which = static_cast<CStravelXMLComponent::Number>(n);
    run.SetStep(which, second.GetNumber(which) - first.GetNumber(which));
  }
  run.SetStepPhysType(first.GetPhysType());
  run.SetRepeatCount(1);
  return run;
}

// Folds neighbouring rows whose numbers advance by the same steps into one run. For a number that
// goes 1, 2, 3, 10, 20, the first three rows become one run with step 1, and 10 and 20 stay single
// rows. One or two rows are left as they are.
void CStravelXML::GroupComponentRecords() {
  const int n = GetComponentRecordCount();
  if (n <= 2) return;
  std::vector<std::unique_ptr<CStravelXMLComponent>> grouped;
  auto emit = [&grouped](const CStravelXMLComponent& row) {
    grouped.push_back(std::make_unique<CStravelXMLComponent>(row));
  };
  CStravelXMLComponent run = MakeComponentRun(*m_rows[0], *m_rows[1]);
  for (int i = 2; i < n; ++i) {
    CStravelXMLComponent candidate = MakeComponentRun(*m_rows[static_cast<std::size_t>(i - 1)],
                                                      *m_rows[static_cast<std::size_t>(i)]);
    // The candidate carries the new row's own type here, in place of the preceding row's type that
    // MakeComponentRun put in.
    candidate.SetStepPhysType(m_rows[static_cast<std::size_t>(i)]->GetPhysType());
    if (candidate.IsSameStep(run)) {
      run.AddRepeat();
      // A run is written out only when it breaks, so one that reaches the last row has to be
      // written here.
      if (i == n - 1) emit(run);
      continue;
    }
    emit(run);
    if (i == n - 1) {
      emit(*m_rows[static_cast<std::size_t>(i)]);
    } else if (i + 1 == n - 1) {
      // Only two rows remain and no third could extend them, so both are written as plain rows,
      // not as a run.
      emit(*m_rows[static_cast<std::size_t>(i)]);
      emit(*m_rows[static_cast<std::size_t>(i + 1)]);
      break;
    } else {
      run = MakeComponentRun(*m_rows[static_cast<std::size_t>(i)], *m_rows[static_cast<std::size_t>(i + 1)]);
      // The row after this one is already the second of the new run, so the loop must not compare
      // it again.
      ++i;
    }
  }
  // The old rows are destroyed here, so pointers into them do not outlive the call; emit has
  // stored copies.
  m_rows = std::move(grouped);
}
