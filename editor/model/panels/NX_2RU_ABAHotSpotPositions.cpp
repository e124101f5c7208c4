#include "editor/model/panels/NX_2RU_ABAHotSpotPositions.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_2RU_ABAHotSpotPositions, CNX_ABAHotSpotPositions, 1)

namespace {
constexpr int kRowsA[] = {0, 9, 18, 27};
constexpr int kRowsB[] = {36, 39, 42, 45};
}  // namespace

CNX_2RU_ABAHotSpotPositions::CNX_2RU_ABAHotSpotPositions() { SetCounts(5, 48, 4, 2); }

void CNX_2RU_ABAHotSpotPositions::Serialize(CArchive& ar) {
  SerializeWithClassWord(ar);
}

void CNX_2RU_ABAHotSpotPositions::Recalculate() {
  m_rcBlockA = KeyBlock(0, 35);
  m_rcBlockB = KeyBlock(36, 47);
  CNX_ABAHotSpotPositions::Recalculate();
}

BOOL CNX_2RU_ABAHotSpotPositions::IsOnKey(int x, int y) const {
  return FindKeyInRows(x, y, kRowsA, 4, 9) >= 0 || FindKeyInRows(x, y, kRowsB, 4, 3) >= 0;
}

CNX_HotSpotDescription* CNX_2RU_ABAHotSpotPositions::HitKey(int x, int y) const {
  if (m_rcBlockA.PtInRect(CPoint(x, y))) return HitKeyInBlock(x, y, m_rcBlockA, kRowsA, 4, 9);
  return HitKeyInBlock(x, y, m_rcBlockB, kRowsB, 4, 3);
}
