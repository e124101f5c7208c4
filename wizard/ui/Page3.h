// CPage3: step 2, the router database the panel controls.
#pragma once

#include "wizard/ui/WizardPage.h"

class CPage3 : public CWizardPage {
  DECLARE_DYNAMIC(CPage3)
 public:
  CPage3();
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  void OnBrowse();
};
