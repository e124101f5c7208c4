// CLCDLegendButton: a push button that shows one picture of an LCD legend
// (a 36 x 24 surface: the key's preview in its LED colour, or the panel's
// grey image) centred on a raised face. The LCD Display page makes one per
// key and two for the previews of the working legend.
#pragma once

#include <memory>

#include "platform/ui/Button.h"

class CBitmap;
class CLCDSurface;

class CLCDLegendButton : public CButton {
  DECLARE_DYNAMIC(CLCDLegendButton)
 public:
  CLCDLegendButton();
  ~CLCDLegendButton() override;

  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // Takes a copy of the picture (null shows none) and repaints.
  void SetPicture(const CLCDSurface* pSurface);
  BOOL HasPicture() const;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 private:
  std::unique_ptr<CBitmap> m_pPicture;
};
