// CFrameTypeHotSpotPicture: the "Select Router Type" dialog's picture in
// its real form, a hot-spot window named "SelType" over "frametype.bmp"
// whose hot spots carry the models' names. InstallFrameTypePicture makes
// the dialog create it; the editor calls it at start-up.
#pragma once

#include "editor/ui/devices/FrameTypePicture.h"
#include "editor/ui/hotspots/NX_HotSpotManager.h"

class CFrameTypeHotSpotPicture : public IFrameTypePicture {
 public:
  static constexpr COLORREF kSelectionColor = 65280;

  BOOL Create(CWnd* pParent, const CRect& rc, UINT nID) override;
  void ResetToolTips() override;
  // The stored window record; FALSE when it did not read back whole or
  // holds no hot spot (the window then keeps none).
  BOOL Load(CArchive& ar) override;
  void Store(CArchive& ar) override;
  void SetBackgroundImage(LPCTSTR lpszPath) override;
  void SetDrawingDefaults() override;
  void SetEditMode(BOOL bEdit) override;
  void SelectHotSpotByName(LPCTSTR lpszName, BOOL bRedraw) override;

  CNX_HotSpotManager& GetWindow() { return m_window; }

 private:
  CNX_HotSpotManager m_window;
};

void InstallFrameTypePicture();
