// CPage7: step 6, the destinations of the panel.
#pragma once

#include "wizard/ui/SelectionPage.h"

class CPage7 : public CSelectionPage {
  DECLARE_DYNAMIC(CPage7)
 public:
  CPage7();
};
