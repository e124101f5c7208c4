// CPage4: step 3, the panel style.
#pragma once

#include "wizard/ui/WizardPage.h"

// Edits the sheet's panelStyle through the data exchange and has no fields itself.
class CPage4 : public CWizardPage {
  DECLARE_DYNAMIC(CPage4)
 public:
  CPage4();
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
