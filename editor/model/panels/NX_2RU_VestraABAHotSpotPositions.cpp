#include "editor/model/panels/NX_2RU_VestraABAHotSpotPositions.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_2RU_VestraABAHotSpotPositions, CNX_ABAHotSpotPositions, 1)

namespace {
constexpr int kRowsVestra[] = {0, 8};
}  // namespace

CNX_2RU_VestraABAHotSpotPositions::CNX_2RU_VestraABAHotSpotPositions() { SetCounts(16, 0, 0, 0); }

void CNX_2RU_VestraABAHotSpotPositions::Serialize(CArchive& ar) {
  SerializeWithClassWord(ar);
}

void CNX_2RU_VestraABAHotSpotPositions::CountEditorKeys() { SetCounts(16, 16, 4, 2); }

void CNX_2RU_VestraABAHotSpotPositions::Recalculate() {
  m_rcBlock = KeyBlock(0, 15);
  CNX_ABAHotSpotPositions::Recalculate();
}

BOOL CNX_2RU_VestraABAHotSpotPositions::IsOnKey(int x, int y) const {
  return GetKeyCount() != 0 && FindKeyInRows(x, y, kRowsVestra, 2, 8) >= 0;
}

CNX_HotSpotDescription* CNX_2RU_VestraABAHotSpotPositions::HitKey(int x, int y) const {
  return GetKeyCount() != 0 ? HitKeyInBlock(x, y, m_rcBlock, kRowsVestra, 2, 8) : nullptr;
}
