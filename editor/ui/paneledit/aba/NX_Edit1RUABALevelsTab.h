// CNX_Edit1RUABALevelsTab: "Windows + Paging", tab 1 of the single-unit ABA
// panel editor: the picture page on "Lvls1ru.BMP" ("Lvl_sc.BMP" for models
// 42-44) with the hot spots of "hspos1ru.dat" and its settings in
// "EditABA.ini". A new panel style (the name page) resets it to window 1
// of page 1 at its next activation.
#pragma once

#include "editor/ui/paneledit/aba/NX_EditABALevels.h"

class CNX_EditABAPanel;

class CNX_Edit1RUABALevelsTab : public CNX_EditABALevels {
  DECLARE_DYNAMIC(CNX_Edit1RUABALevelsTab)
 public:
  static constexpr const char* kPositionFile = "hspos1ru.dat";
  static constexpr const char* kStatusLevelWarning =
      "Warning: You will NOT be able to edit a Window's Status Level on a VGA display. The Status Level will follow "
      "the lowest Controlled Level. ";

  explicit CNX_Edit1RUABALevelsTab(CNX_EditABAPanel* pSheet);
  BOOL OnSetActive() override;
  // The picture file the page shows (empty before the first activation).
  const CString& GetPictureFile() const { return m_strPicture; }

 protected:
  void LoadHotSpotPositions() override;
  void SaveHotSpotPositions() override;
  void LoadPanelPicture() override;

 private:
  CNX_EditABAPanel* m_pSheet;
  int m_nModel = 40;
  CString m_strPicture;
};
