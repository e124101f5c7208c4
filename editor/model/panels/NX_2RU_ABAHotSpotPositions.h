// The two-unit ABA panel's picture: 5 windows, block A of keys 0-35 in four
// rows of 9, block B of keys 36-47 in four rows of 3.
#pragma once

#include "editor/model/panels/NX_ABAHotSpotPositions.h"

class CNX_2RU_ABAHotSpotPositions : public CNX_ABAHotSpotPositions {
  DECLARE_SERIAL(CNX_2RU_ABAHotSpotPositions)
 public:
  static constexpr const char* kPictureFile = "aba2ru.bmp";
  static constexpr const char* kPositionFile = "aba2ru.hsp";
  CNX_2RU_ABAHotSpotPositions();
  using CNX_ABAHotSpotPositions::operator=;
  void Serialize(CArchive& ar) override;
  void Recalculate() override;
  BOOL IsOnKey(int x, int y) const override;
  CNX_HotSpotDescription* HitKey(int x, int y) const override;
  const CRect& GetBlockA() const { return m_rcBlockA; }
  const CRect& GetBlockB() const { return m_rcBlockB; }

 private:
  CRect m_rcBlockA;
  CRect m_rcBlockB;
};
