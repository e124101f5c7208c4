// CPage9: the finish page. Finish writes the panel file; a panel that
// would not fit the screen, or a file that cannot be written, keeps the
// wizard open.
#pragma once

#include "wizard/ui/WizardPage.h"

class CPage9 : public CWizardPage {
  DECLARE_DYNAMIC(CPage9)
 public:
  CPage9();
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;

 private:
  // Says why the panel would not open on this screen and goes to the page
  // that changes it; true when it fits.
  bool CheckFit();
};
