#include "editor/model/panels/NX_1RU_ABAHotSpotPositions.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_1RU_ABAHotSpotPositions, CNX_ABAHotSpotPositions, 1)

namespace {
constexpr int kRows1RU[] = {0, 8};
}  // namespace

CNX_1RU_ABAHotSpotPositions::CNX_1RU_ABAHotSpotPositions() { SetCounts(4, 16, 4, 2); }

void CNX_1RU_ABAHotSpotPositions::Serialize(CArchive& ar) {
  SerializeWithClassWord(ar);
}

void CNX_1RU_ABAHotSpotPositions::Recalculate() {
  m_rcBlock = KeyBlock(0, 15);
  CNX_ABAHotSpotPositions::Recalculate();
}

BOOL CNX_1RU_ABAHotSpotPositions::IsOnKey(int x, int y) const { return FindKeyInRows(x, y, kRows1RU, 2, 8) >= 0; }

CNX_HotSpotDescription* CNX_1RU_ABAHotSpotPositions::HitKey(int x, int y) const {
  return HitKeyInBlock(x, y, m_rcBlock, kRows1RU, 2, 8);
}
