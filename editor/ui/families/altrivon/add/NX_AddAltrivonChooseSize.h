// CNX_AddAltrivonChooseSize: the "Frame Size" page: a picture of the frame
// heights on which the user clicks the size of an Altrivon frame ("4RU",
// "6RU", "8RU", "Gold") or of a Morvessa frame ("1RU", "2RU", with the
// control style "Standard" or "Enhanced"). Leaving the page after a change
// to or from the tall "Gold" layout deletes the frame's matrices, which
// would not fit the other layout.
//
// The picture's hot spots come from "choosesize.prf" (Altrivon) or
// "ChooseSizeMorvessa.prf" in the editor's data folder, else the copy
// shipped beside the program; the page writes the data-folder copy back
// when its window goes. A missing layout leaves the picture without hot
// spots; a missing picture leaves it blank.
#pragma once

#include <memory>

#include "platform/ui/PropertyPage.h"

class CNX_HotSpotManager;
class CNX_RouterFrame;

class CNX_AddAltrivonChooseSize : public CPropertyPage {
  DECLARE_DYNCREATE(CNX_AddAltrivonChooseSize)
 public:
  enum {
    IDD = 419,
    IDC_ALTRIVON_TITLE = 827,
    IDC_MORVESSA_GROUP = 826,
    IDC_STYLE_GROUP = 829,
    IDC_STANDARD = 228,
    IDC_ENHANCED = 828,
    IDC_PICTURE = 1579,
  };
  static constexpr int kAltrivonType = 0x26;
  static constexpr int kMorvessaType = 0x41;
  static constexpr int kAltrivonHelp = 706;
  static constexpr int kMorvessaHelp = 869;
  static constexpr int kGoldSize = 5;
  static constexpr COLORREF kSelectionColor = 0x00FF00;
  static constexpr const char* kAltrivonLayout = "choosesize.prf";
  static constexpr const char* kMorvessaLayout = "ChooseSizeMorvessa.prf";
  static constexpr const char* kAltrivonPicture = "framesize.bmp";
  static constexpr const char* kMorvessaPicture = "FrameSizeMorvessa.bmp";
  static constexpr const char* kStandardWarning =
      "Morvessa frames with standard resource cards are not programmable.  You must modify the settings from the "
      "terminal and/or dipswitches to match the settings here.  Do you wish to continue?";

  CNX_AddAltrivonChooseSize();
  explicit CNX_AddAltrivonChooseSize(CNX_RouterFrame* pFrame);
  ~CNX_AddAltrivonChooseSize() override;

  void SetFrame(CNX_RouterFrame* pFrame) { m_pFrame = pFrame; }
  CNX_RouterFrame* GetFrame() const { return m_pFrame; }

  // The hot-spot name of a size code; null outside 0-5.
  static const char* SizeName(int nCode);
  // The data-folder layout file of the frame's kind.
  CString GetLayoutPath() const;
  CNX_HotSpotManager* GetPicture() const { return m_pPicture.get(); }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnDestroy() override;

  void OnHotSpotClicked(LPCTSTR lpszName);

 private:
  bool IsAltrivon() const;
  void LoadLayout();
  void SaveLayout();
  void OnStandard();
  void OnEnhanced();
  void RefreshControls();

  std::unique_ptr<CNX_HotSpotManager> m_pPicture;
  CNX_RouterFrame* m_pFrame = nullptr;
  int m_nSizeAtActivation = 0;
  bool m_bActivated = false;
};
