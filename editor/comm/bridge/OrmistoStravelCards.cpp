// The card ports of Stravel matrices: which card slot and card port carries
// each matrix port, as matrix port rows and card-to-matrix links (save step
// 22 from the configured matrices and cards, step 30 from the detected
// ones), and on loading the port counts the detected matrices give their
// placeholder cards.
#include <algorithm>
#include <vector>

#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelTypeHelper.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Collections.h"

namespace {

constexpr int kInputCard = CStravelRouter::kInputCard;
constexpr int kOutputCard = CStravelRouter::kOutputCard;
// The two rows of a matrix's output monitoring.
constexpr int kMonitoringKinds[] = {3, 4};

// The matrix ports (inputs or outputs) on board slot nSlot, only those of
// state nState unless it is 0.
int PortsOnSlot(const std::vector<WORD>& boards, const std::vector<WORD>& states, int nSlot, int nState) {
  int n = 0;
  for (std::size_t i = 0; i < boards.size(); ++i)
    if (boards[i] == static_cast<WORD>(nSlot) && (nState == 0 || (i < states.size() && states[i] == nState))) ++n;
  return n;
}

}  // namespace

void OrmistoDeviceListWrapper::ForEachStravelFrame(const std::function<void(int, CStravelRouter&)>& fn) const {
  for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
    if (m_deviceRows.Int(5, row) != CStravelRouter::kTypeCode) continue;
    if (auto* pFrame = dynamic_cast<CStravelRouter*>(DeviceOfRow(row))) fn(row, *pFrame);
  }
}

void OrmistoDeviceListWrapper::AddCardPortRows(CNX_AltrivonMatrixCard& card, int nIns, int nOuts, int nKind, int nSlot,
                                               int nCard, int nDevice, int nMatrix, int nType) {
  // The counts stand for the time of reading the port list only.
  const int nOldIns = card.GetNumPhysIns();
  const int nOldOuts = card.GetNumPhysOuts();
  if (nIns >= 0) card.SetNumPhysIns(nIns);
  if (nOuts >= 0) card.SetNumPhysOuts(nOuts);
  CWordArray ports, kinds;
  card.GetPortList(ports, kinds);
  card.SetNumPhysIns(nOldIns);
  card.SetNumPhysOuts(nOldOuts);
  for (INT_PTR e = 0; e < ports.GetSize() && e < kinds.GetSize(); ++e)
    m_matrixPorts.AddRow({nKind != 0 ? nKind : kinds.GetAt(e), ports.GetAt(e), nSlot, nCard, nMatrix, nDevice, nType});
}

void OrmistoDeviceListWrapper::AddMonitoringRows(const CNX_Matrix& matrix, int nDevice) {
  if (!matrix.IsOutputMonitoring()) return;
  for (int nKind : kMonitoringKinds)
    m_matrixPorts.AddRow({nKind, 0, matrix.GetOutputMonitoringDrivingSlot(), -1, matrix.GetServiceRecordID(), nDevice,
                          matrix.GetMatrixType()});
}

int OrmistoDeviceListWrapper::CollectStravelConfiguredCardRows() {
  ForEachStravelFrame([&](int row, CStravelRouter& frame) {
    const int nDevice = m_deviceRows.Int(0, row);
    CNX_AltrivonMatrixCardManager& cards = *frame.GetConfiguredCards();
    CNX_MatrixManager& matrices = *frame.GetMatrixManager();
    for (int m = 0; m < matrices.GetCount(); ++m) {
      const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
      if (pMatrix == nullptr) continue;
      const int nMatrix = pMatrix->GetServiceRecordID();
      for (int nCardType : {kInputCard, kOutputCard}) {
        std::vector<int> slots;
        if (nCardType == kInputCard)
          pMatrix->GetMatrixSize()->GetInputBoardSlotList(slots);
        else
          pMatrix->GetMatrixSize()->GetOutputBoardSlotList(slots);
        for (int s : slots) {
          if (!cards.IsCardUsable(s, nCardType)) continue;
          CNX_AltrivonMatrixCard& card = *cards.FindCard(s, nCardType);
          m_links.AddRow({card.GetServiceID(0), nMatrix});
          AddCardPortRows(card, -1, -1, 0, s, card.GetServiceID(0), nDevice, nMatrix, pMatrix->GetMatrixType());
        }
      }
      AddMonitoringRows(*pMatrix, nDevice);
    }
  });
  return 1;
}

int OrmistoDeviceListWrapper::CollectStravelDetectedCardRows() {
  ForEachStravelFrame([&](int row, CStravelRouter& frame) {
    const int nDevice = m_deviceRows.Int(0, row);
    CNX_AltrivonMatrixCardManager& cards = *frame.GetDetectedCards();
    CNX_MatrixManager& matrices = *frame.GetDetectedMatrixManager();
    std::vector<int> linked;
    for (int m = 0; m < matrices.GetCount(); ++m) {
      const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
      if (pMatrix == nullptr) continue;
      const int nMatrix = pMatrix->GetServiceRecordID();
      const int nType = pMatrix->GetMatrixType();
      const CNX_MatrixSize& size = *pMatrix->GetMatrixSize();
      std::vector<WORD> inPorts, inBoards, inStates, outPorts, outBoards, outStates;
      size.GetInputPortMaps(inPorts, inBoards, inStates);
      size.GetOutputPortMaps(outPorts, outBoards, outStates);
      std::vector<int> slots;
      size.GetInputBoardSlotList(slots);
      for (int s : slots) {
        const int n = PortsOnSlot(inBoards, inStates, s, 1);
        const bool bUsable = cards.IsCardUsable(s, kInputCard) != FALSE;
        // A slot without a card entry of its type writes nothing.
        CNX_AltrivonMatrixCard* pCard = cards.FindCard(s, kInputCard);
        if (pCard == nullptr) continue;
        const int nCard = bUsable ? pCard->GetServiceID(0) : -1;
        if (bUsable) {
          linked.push_back(nCard);
          m_links.AddRow({nCard, nMatrix});
        }
        AddCardPortRows(*pCard, n, -1, 0, s, nCard, nDevice, nMatrix, nType);
      }
      size.GetOutputBoardSlotList(slots);
      for (int s : slots) {
        int o = PortsOnSlot(outBoards, outStates, s, 0);
        const int i = PortsOnSlot(inBoards, inStates, s, 2);
        const bool bUsable = cards.IsCardUsable(s, kOutputCard) != FALSE;
        CNX_AltrivonMatrixCard* pCard = cards.FindCard(s, kOutputCard);
        if (pCard == nullptr) continue;
        const int nCard = bUsable ? pCard->GetServiceID(0) : -1;
        if (bUsable) {
          linked.push_back(nCard);
          m_links.AddRow({nCard, nMatrix});
          // A usable card with a single matrix output on its slot counts
          // none of its outputs.
          if (o == 1) o = 0;
        }
        AddCardPortRows(*pCard, i, o, 2, s, nCard, nDevice, nMatrix, nType);
      }
      AddMonitoringRows(*pMatrix, nDevice);
    }
    // The detected cards no matrix took.
    for (int p = 0; p < cards.GetSlotCount(); ++p) {
      CNX_AltrivonMatrixCard* pCard = cards.GetCard(p);
      if (pCard == nullptr || pCard->GetServiceID(0) <= -1) continue;
      const auto at = std::find(linked.begin(), linked.end(), pCard->GetServiceID(0));
      if (at != linked.end()) {
        linked.erase(at);
        continue;
      }
      AddCardPortRows(*pCard, -1, -1, 0, pCard->GetSlot() + 1, pCard->GetServiceID(0), nDevice, -1,
                      CStravelTypeHelper::TypeFromCardClass(pCard->GetCardClass()));
    }
  });
  return 1;
}

int OrmistoDeviceListWrapper::RebuildStravelDetectedCardCounts(CStravelRouter& frame) {
  CNX_AltrivonMatrixCardManager& cards = *frame.GetDetectedCards();
  CNX_MatrixManager& matrices = *frame.GetDetectedMatrixManager();
  for (int m = 0; m < matrices.GetCount(); ++m) {
    const CNX_Matrix* pMatrix = matrices.GetMatrix(m);
    if (pMatrix == nullptr) continue;
    const CNX_MatrixSize& size = *pMatrix->GetMatrixSize();
    std::vector<WORD> ports, boards, states;
    std::vector<int> slots;
    size.GetInputPortMaps(ports, boards, states);
    size.GetInputBoardSlotList(slots);
    for (int s : slots) {
      CNX_AltrivonMatrixCard* pCard = cards.IsCardUsable(s, kInputCard) ? nullptr : cards.FindCard(s, kInputCard);
      if (pCard == nullptr) continue;
      pCard->SetNumPhysIns(PortsOnSlot(boards, states, s, 0));
      pCard->SetSlot(s);
    }
    size.GetOutputPortMaps(ports, boards, states);
    size.GetOutputBoardSlotList(slots);
    for (int s : slots) {
      CNX_AltrivonMatrixCard* pCard = cards.IsCardUsable(s, kOutputCard) ? nullptr : cards.FindCard(s, kOutputCard);
      if (pCard == nullptr) continue;
      pCard->SetNumPhysOuts(PortsOnSlot(boards, states, s, 0));
      pCard->SetSlot(s);
    }
  }
  return 1;
}
