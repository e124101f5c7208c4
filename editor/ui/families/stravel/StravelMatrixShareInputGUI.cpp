#include "editor/ui/families/stravel/StravelMatrixShareInputGUI.h"

#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/panels/NX_RelativeRect.h"

namespace {

// The entry of the partition that compares first by board, then port.
int FindExtremeInput(const CMatrixDisplayInfo& partition, bool bHighest) {
  const auto& boards = partition.GetInputBoards();
  const auto& ports = partition.GetInputPorts();
  int found = -1;
  for (std::size_t k = 0; k < boards.size() && k < ports.size(); ++k) {
    if (found < 0) {
      found = static_cast<int>(k);
      continue;
    }
    const auto f = static_cast<std::size_t>(found);
    const bool below = boards[k] < boards[f] || (boards[k] == boards[f] && ports[k] < ports[f]);
    const bool above = boards[k] > boards[f] || (boards[k] == boards[f] && ports[k] > ports[f]);
    if (bHighest ? above : below) found = static_cast<int>(k);
  }
  return found;
}

}  // namespace

CStravelMatrixShareInputGUI::CStravelMatrixShareInputGUI() {
  SetPictureArea(CNX_RelativeRect(0.015, 0, 0.985, 0.985));
}

int CStravelMatrixShareInputGUI::FindLowestInput(const CMatrixDisplayInfo& partition) {
  return FindExtremeInput(partition, false);
}

int CStravelMatrixShareInputGUI::FindHighestInput(const CMatrixDisplayInfo& partition) {
  return FindExtremeInput(partition, true);
}

int CStravelMatrixShareInputGUI::MatrixPosition(const CMatrixDisplayInfo& partition, int nEntry) const {
  if (!m_pMatrix || nEntry < 0) return -1;
  const auto at = static_cast<std::size_t>(nEntry);
  return m_pMatrix->FindInput(partition.GetInputPorts()[at], partition.GetInputBoards()[at]);
}

double CStravelMatrixShareInputGUI::BlockLeft(const CMatrixDisplayInfo& partition, double) const {
  if (partition.GetInputCount() >= InputTotal()) return 0;
  const int k = MatrixPosition(partition, FindLowestInput(partition));
  return k < 0 ? 0 : static_cast<double>(k) / InputTotal();
}

int CStravelMatrixShareInputGUI::NumberFontWidth(const CRect& block) const { return block.Height() / 5; }

int CStravelMatrixShareInputGUI::NumberFontHeight(const CRect& block) const { return 2 * (block.Height() / 5); }

bool CStravelMatrixShareInputGUI::DragInputs(int nZone, int nPartition, CPoint point, int nStep) {
  m_bDragged = TRUE;
  CMatrixDisplayInfo* p = Partition(nPartition);
  if (!p || !m_pMatrix) return false;
  const auto& boards = m_pMatrix->GetInputBoards();
  const auto& ports = m_pMatrix->GetInputPorts();
  if (nZone == kZoneRight) {
    if (point.x >= m_anchor.x + nStep && p->GetInputCount() < InputTotal()) {
      const int k = MatrixPosition(*p, FindHighestInput(*p));
      if (k < 0 || k + 1 >= static_cast<int>(boards.size())) return false;
      p->AppendInput(ports[static_cast<std::size_t>(k + 1)], boards[static_cast<std::size_t>(k + 1)], TRUE);
      m_anchor.x += nStep;
      return true;
    }
    if (point.x <= m_anchor.x - nStep && p->GetInputCount() > m_nMinInputs) {
      p->RemoveInputAtByLast(FindHighestInput(*p), TRUE);
      m_anchor.x -= nStep;
      return true;
    }
    return false;
  }
  if (point.x <= m_anchor.x - nStep && p->GetInputCount() < InputTotal()) {
    const int k = MatrixPosition(*p, FindLowestInput(*p));
    if (k < 1) return false;
    p->PrependInput(ports[static_cast<std::size_t>(k - 1)], boards[static_cast<std::size_t>(k - 1)], TRUE);
    m_anchor.x -= nStep;
    return true;
  }
  if (point.x >= m_anchor.x + nStep && p->GetInputCount() > m_nMinInputs) {
    p->RemoveInputAtByFirst(FindLowestInput(*p), TRUE);
    m_anchor.x += nStep;
    return true;
  }
  return false;
}
