// CPage5: step 4, the active levels, captioned with the database's level
// names.
#pragma once

#include "wizard/ui/WizardPage.h"

class CPage5 : public CWizardPage {
  DECLARE_DYNAMIC(CPage5)
 public:
  CPage5();
  BOOL OnInitDialog() override;
  LRESULT OnWizardNext() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
