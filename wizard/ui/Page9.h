// CPage9: the finish page. Finish writes the panel file; a file that
// cannot be written keeps the wizard open.
#pragma once

#include "wizard/ui/WizardPage.h"

class CPage9 : public CWizardPage {
  DECLARE_DYNAMIC(CPage9)
 public:
  CPage9();
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
};
