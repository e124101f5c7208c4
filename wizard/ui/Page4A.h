// CPage4A: step 3a, the panel's address and name.
#pragma once

#include "wizard/ui/WizardPage.h"

class CPage4A : public CWizardPage {
  DECLARE_DYNAMIC(CPage4A)
 public:
  CPage4A();
  BOOL OnInitDialog() override;
  LRESULT OnWizardNext() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
