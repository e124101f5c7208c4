// CAdvancedPage4: "Category/Index Settings" of the multi-bus panel.
#pragma once

#include "wizard/ui/WizardPage.h"

class CAdvancedPage4 : public CWizardPage {
  DECLARE_DYNAMIC(CAdvancedPage4)
 public:
  CAdvancedPage4();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
