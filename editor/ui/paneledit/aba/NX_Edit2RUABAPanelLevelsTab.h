// CNX_Edit2RUABAPanelLevelsTab: "Windows + Paging", tab 1 of the two-unit
// ABA panel editor: the picture page on "Lvls2ru.bmp" with the hot spots
// of "hspos2ru.dat" (five windows, 48 keys, four auxiliary keys) and its
// settings in "Edit2RU.ini". Enter ends the sheet with OK, Escape with
// Cancel.
#pragma once

#include "editor/ui/paneledit/aba/NX_EditABALevels.h"

class CNX_Edit2RUABAPanel;

class CNX_Edit2RUABAPanelLevelsTab : public CNX_EditABALevels {
  DECLARE_DYNAMIC(CNX_Edit2RUABAPanelLevelsTab)
 public:
  static constexpr const char* kPositionFile = "hspos2ru.dat";
  static constexpr const char* kPicture = "Lvls2ru.bmp";

  explicit CNX_Edit2RUABAPanelLevelsTab(CNX_Edit2RUABAPanel* pSheet);
  BOOL OnSetActive() override;

 protected:
  void LoadHotSpotPositions() override;
  void SaveHotSpotPositions() override;
  void LoadPanelPicture() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  CNX_Edit2RUABAPanel* m_pSheet;
  int m_nModel = 0;
};
