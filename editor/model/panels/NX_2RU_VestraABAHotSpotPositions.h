// The Vestra ABA panel's picture: 16 windows; keys (two rows of 8) only
// when its file gives a key count.
#pragma once

#include "editor/model/panels/NX_ABAHotSpotPositions.h"

class CNX_2RU_VestraABAHotSpotPositions : public CNX_ABAHotSpotPositions {
  DECLARE_SERIAL(CNX_2RU_VestraABAHotSpotPositions)
 public:
  static constexpr const char* kPictureFile = "vestraaba.bmp";
  static constexpr const char* kPositionFile = "vestraaba.hsp";
  CNX_2RU_VestraABAHotSpotPositions();
  using CNX_ABAHotSpotPositions::operator=;
  void Serialize(CArchive& ar) override;
  // The counts of the Vestra editor's picture ("hsposvs.dat"): the sixteen
  // key places, the fixed keys and the window keys besides the windows.
  void CountEditorKeys();
  void Recalculate() override;
  BOOL IsOnKey(int x, int y) const override;
  CNX_HotSpotDescription* HitKey(int x, int y) const override;

 private:
  CRect m_rcBlock;
};
