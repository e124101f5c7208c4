// The card records and port rows of the matrices of router frames other
// than Stravel frames, whose matrices carry no board maps: save step 26
// (one card record per card of each configured matrix's slot layout), step
// 43 (one port row per port of those cards, with the record IDs step 28
// gave out) and step 44 (port rows of the detected matrices of Altrivon and
// Morvessa frames against the cards the frame reported).
#include <algorithm>

#include "editor/comm/bridge/OrmistoDeviceListWrapper.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/devices/NX_SlotLayout.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/frames/NX_RouterFrame.h"

namespace {

using L = CNX_SlotLayout;

void BuildLayout(const CNX_Matrix &matrix, int nDeviceType, CNX_SlotLayout &layout) {
  layout.Reset();
  if (nDeviceType == CNX_AltrivonFrame::kTypeCode)
    matrix.BuildSlotLayoutAltrivon(layout);
  else if (nDeviceType == CNX_MorvessaRouter::kTypeCode)
    matrix.BuildSlotLayoutMorvessa(layout);
  else
    matrix.BuildSlotLayoutSingleBoard(layout);
}

int EntryCount(const CNX_SlotLayout &layout) { return std::clamp(layout.nSlotCount, 0, L::kSlots); }

}  // namespace

void OrmistoDeviceListWrapper::ForEachSlotCardFrame(const std::function<void(int, CNX_RouterFrame &)> &fn) const {
  for (int row = 0; row < m_deviceRows.GetRowCount(); ++row) {
    const int nType = m_deviceRows.Int(5, row);
    if (m_deviceRows.Int(4, row) != CNX_DownloadableDevice::kCategoryRouterFrame ||
        nType == CNX_AltrivonCombinerSystem::kTypeCode || nType == CStravelRouter::kTypeCode)
      continue;
    if (auto *pFrame = dynamic_cast<CNX_RouterFrame *>(DeviceOfRow(row))) fn(row, *pFrame);
  }
}

void OrmistoDeviceListWrapper::AddLayoutPortRows(const CNX_SlotLayout &layout, int nEntry, int nSlot, int nCard,
                                                 int nDevice, const CNX_Matrix &matrix) {
  if (nEntry < 0 || nEntry >= EntryCount(layout)) return;
  const int nPorts = std::clamp(layout.anPortCount[nEntry], 0, L::kPorts);
  for (int p = 0; p < nPorts; ++p) {
    m_matrixPorts.AddRow({layout.anPortSide[nEntry][p], layout.anPortNumber[nEntry][p], nSlot, nCard,
                          matrix.GetServiceRecordID(), nDevice, matrix.GetMatrixType()});
  }
}

int OrmistoDeviceListWrapper::CollectSlotCardRecords() {
  m_slotCardPorts.clear();
  ForEachSlotCardFrame([&](int row, CNX_RouterFrame &frame) {
    const int nDevice = m_deviceRows.Int(0, row);
    const int nType = m_deviceRows.Int(5, row);
    CNX_MatrixManager *pMatrices = frame.GetMatrixManager();
    for (int m = 0; pMatrices != nullptr && m < pMatrices->GetCount(); ++m) {
      const CNX_Matrix *pMatrix = pMatrices->GetMatrix(m);
      if (pMatrix == nullptr) continue;
      m_cardMatrixIds.push_back(pMatrix->GetServiceRecordID());
      CNX_SlotLayout layout;
      BuildLayout(*pMatrix, nType, layout);
      const int f = pMatrix->GetFirstSlot();
      const int n = EntryCount(layout);
      int nCard = 0;
      for (int h = f; h < f + n;) {
        const int e = h - f;
        if (layout.anSlotKind[e] == L::kEmpty) {
          ++h;
          continue;
        }
        const int w = layout.anBoardClass[e];
        m_matrixCards.AddRow({nDevice, nCard++, h + 1, w, pMatrix->GetMatrixType(), 1, layout.anSlotKind[e], "0.0", 1,
                              pMatrix->GetServiceRecordID(), -1});
        SlotCardPorts ports;
        for (int k = 0; k < w && e + k < n; ++k) {
          const int nPorts = std::clamp(layout.anPortCount[e + k], 0, L::kPorts);
          for (int p = 0; p < nPorts; ++p) {
            ports.kinds.push_back(layout.anPortSide[e + k][p]);
            ports.numbers.push_back(layout.anPortNumber[e + k][p]);
            ports.slots.push_back(h + 1 + k);
          }
        }
        m_slotCardPorts.push_back(std::move(ports));
        // A width below 1 still moves on by one slot.
        h += std::max(w, 1);
      }
    }
  });
  return 1;
}

int OrmistoDeviceListWrapper::CollectSlotCardPortRows() {
  const CServiceTable &cards = m_matrixCards;
  const std::size_t count = std::min(m_slotCardPorts.size(), static_cast<std::size_t>(cards.GetRowCount()));
  for (std::size_t c = 0; c < count; ++c) {
    const int row = static_cast<int>(c);
    const SlotCardPorts &ports = m_slotCardPorts[c];
    for (std::size_t p = 0; p < ports.kinds.size(); ++p) {
      m_matrixPorts.AddRow({ports.kinds[p], ports.numbers[p], ports.slots[p], cards.Int(10, row), cards.Int(9, row),
                            cards.Int(0, row), cards.Int(4, row)});
    }
  }
  return 1;
}

int OrmistoDeviceListWrapper::CollectDetectedSlotCardPortRows() {
  ForEachSlotCardFrame([&](int row, CNX_RouterFrame &frame) {
    const int nType = m_deviceRows.Int(5, row);
    const CNX_AltrivonMatrixCardManager *pCards = nullptr;
    if (auto *pAltrivon = dynamic_cast<CNX_AltrivonFrame *>(&frame))
      pCards = pAltrivon->GetCardManager();
    else if (auto *pMorvessa = dynamic_cast<CNX_MorvessaRouter *>(&frame))
      pCards = pMorvessa->GetCardManager();
    if (pCards == nullptr) return;
    const int nDevice = m_deviceRows.Int(0, row);
    CNX_MatrixManager *pMatrices = frame.GetDetectedMatrixManager();
    for (int m = 0; pMatrices != nullptr && m < pMatrices->GetCount(); ++m) {
      const CNX_Matrix *pMatrix = pMatrices->GetMatrix(m);
      if (pMatrix == nullptr) continue;
      CNX_SlotLayout layout;
      BuildLayout(*pMatrix, nType, layout);
      const int n = EntryCount(layout);
      if (frame.GetDetectedFrameSize() == kTallFrameSize) {
        // One port row set per present daughter card; an empty position
        // passes over its four entries.
        int e = 0;
        for (int position = 0; position < kTallPositions; ++position) {
          const CNX_AltrivonMatrixCard *pCard = pCards->GetCard(position);
          if (pCard == nullptr) {
            e += kDaughterPositions;
            continue;
          }
          for (int d = 0; d < kDaughterPositions; ++d, ++e) {
            if (pCard->IsDaughterCardPresent(d))
              AddLayoutPortRows(layout, e, e + 1, pCard->GetServiceID(1 + d), nDevice, *pMatrix);
          }
        }
        continue;
      }
      const int f = pMatrix->GetFirstSlot();
      for (int s = f; s < f + n;) {
        const CNX_AltrivonMatrixCard *pCard = pCards->IsCardInstalled(s) ? pCards->GetCard(s) : nullptr;
        if (pCard == nullptr) {
          ++s;
          continue;
        }
        const int w = std::max(layout.anBoardClass[s - f], 1);
        for (int k = 0; k < w; ++k)
          AddLayoutPortRows(layout, s - f + k, s + k + 1, pCard->GetServiceID(0), nDevice, *pMatrix);
        s += w;
      }
    }
  });
  return 1;
}
