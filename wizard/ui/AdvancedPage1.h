// CAdvancedPage1: "Common Settings", the sizes every style uses.
#pragma once

#include "wizard/ui/WizardPage.h"

class CAdvancedPage1 : public CWizardPage {
  DECLARE_DYNAMIC(CAdvancedPage1)
 public:
  CAdvancedPage1();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
