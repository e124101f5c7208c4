// CPage6: step 5, the sources of the panel.
#pragma once

#include "wizard/ui/SelectionPage.h"

class CPage6 : public CSelectionPage {
  DECLARE_DYNAMIC(CPage6)
 public:
  CPage6();
};
