// The one-unit ABA panel's picture: 4 windows, 16 keys in two rows of 8.
#pragma once

#include "editor/model/panels/NX_ABAHotSpotPositions.h"

class CNX_1RU_ABAHotSpotPositions : public CNX_ABAHotSpotPositions {
  DECLARE_SERIAL(CNX_1RU_ABAHotSpotPositions)
 public:
  static constexpr const char* kPictureFile = "aba1ru.bmp";
  static constexpr const char* kPositionFile = "aba1ru.hsp";
  CNX_1RU_ABAHotSpotPositions();
  using CNX_ABAHotSpotPositions::operator=;
  void Serialize(CArchive& ar) override;
  void Recalculate() override;
  BOOL IsOnKey(int x, int y) const override;
  CNX_HotSpotDescription* HitKey(int x, int y) const override;
  const CRect& GetKeyBlock() const { return m_rcBlock; }

 private:
  CRect m_rcBlock;
};
