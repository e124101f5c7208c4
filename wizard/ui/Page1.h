// CPage1: the welcome page, with the wizard's picture.
#pragma once

#include "wizard/ui/WizardPage.h"

class CDC;

class CPage1 : public CWizardPage {
  DECLARE_DYNAMIC(CPage1)
 public:
  CPage1();
  BOOL OnSetActive() override;

  // Paints the welcome picture into a rectangle.
  static void DrawPicture(CDC* pDC, const RECT& rc);

 protected:
  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};
