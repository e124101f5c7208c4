// CPage2: step 1, the panel file's location.
#pragma once

#include "wizard/ui/WizardPage.h"

// Reads and writes both panel path copies in the sheet and keeps none of its own.
class CPage2 : public CWizardPage {
  DECLARE_DYNAMIC(CPage2)
 public:
  CPage2();
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  void OnBrowse();
};
