// CStravelFramePage: "Stravel Frame", the first page of the add wizard: the
// frame size chosen on a picture with one hot spot per size ("64x64" code
// 9, "128x128" 6, "256x256" 7 with TDM starting slot 16, "512x512" 8 with
// slot 32, redundant switch-over 1 and XpointRendEnable 0; the small sizes
// slot 0). Choosing a size also rebuilds the frame's detected card list
// for it; leaving the page after a size change rebuilds the configured
// card list and drops the matrix and monitor rows. A double click on a size
// goes on to the next page.
//
// The picture "StravelSizes.bmp" comes from the program folder, its
// hot-spot layout "StravelSizes.prf" from the data folder, else the
// program folder; the layout goes back to the data folder when the page
// closes. Without the layout the picture has no hot spots; without the
// picture the background stays empty.
#pragma once

#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/ui/PropertyPage.h"

class CStravelEditSheet;
class CStravelRouter;

class CStravelFramePage : public CPropertyPage {
  DECLARE_DYNAMIC(CStravelFramePage)
 public:
  static constexpr UINT IDD = 436;
  static constexpr int IDC_PICTURE = 1580;
  static constexpr LPCTSTR kPictureFile = "StravelSizes.bmp";
  static constexpr LPCTSTR kLayoutFile = "StravelSizes.prf";

  explicit CStravelFramePage(CStravelEditSheet* pSheet);
  ~CStravelFramePage() override;

  void SetFrame(CStravelRouter* pFrame) { m_pFrame = pFrame; }
  CNX_HotSpotManager& GetPicture() { return m_picture; }
  // Applies a chosen size as the hot-spot selection does.
  void ChooseSize(LPCTSTR lpszName);

  BOOL OnInitDialog() override;
  void OnOK() override {}
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void OnDestroy() override;

 private:
  BOOL LoadLayout();
  void SaveLayout();
  LRESULT OnHotSpotSelected(WPARAM wParam, LPARAM lParam);
  LRESULT OnHotSpotDoubleClick(WPARAM wParam, LPARAM lParam);
  LRESULT OnToolTipText(WPARAM wParam, LPARAM lParam);

  CStravelEditSheet* m_pSheet;
  CNX_HotSpotManager m_picture;
  CStravelRouter* m_pFrame = nullptr;
  int m_nSizeAtActivation = -1;
};
