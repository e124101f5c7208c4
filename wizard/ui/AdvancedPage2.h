// CAdvancedPage2: "Options", the panel's switches, its colours and the
// salvo control heights.
#pragma once

#include "editor/widgets/ColorButton.h"
#include "wizard/ui/WizardPage.h"

class CAdvancedPage2 : public CWizardPage {
  DECLARE_DYNAMIC(CAdvancedPage2)
 public:
  CAdvancedPage2();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CColorButton m_follow;
  CColorButton m_lock;
  CColorButton m_protect;
  CColorButton m_salvoBackground;
};
