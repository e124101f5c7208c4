// CPage8: the options page: shortcuts, running the panel at the end, and
// the way into the advanced options.
#pragma once

#include "wizard/ui/WizardPage.h"

class CPage8 : public CWizardPage {
  DECLARE_DYNAMIC(CPage8)
 public:
  CPage8();
  BOOL OnSetActive() override;
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  void OnAdvanced();
};
