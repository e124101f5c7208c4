// CAdvancedPage3: "Matrix Settings", the sizes of the matrix panel.
#pragma once

#include "wizard/ui/WizardPage.h"

class CAdvancedPage3 : public CWizardPage {
  DECLARE_DYNAMIC(CAdvancedPage3)
 public:
  CAdvancedPage3();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
