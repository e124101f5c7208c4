// CAdvancedDlg: the advanced options, a modal sheet opened from the
// wizard's options page. Its pages edit the wizard sheet's settings
// directly; the matrix or the category page joins the three common ones
// for those styles.
#pragma once

#include "platform/ui/PropertySheet.h"
#include "wizard/ui/AdvancedPage1.h"
#include "wizard/ui/AdvancedPage2.h"
#include "wizard/ui/AdvancedPage3.h"
#include "wizard/ui/AdvancedPage4.h"
#include "wizard/ui/AdvancedPage5.h"

class CLumbrixSheet;

class CAdvancedDlg : public CPropertySheet {
  DECLARE_DYNAMIC(CAdvancedDlg)
 public:
  CAdvancedDlg(CLumbrixSheet& wizard, CWnd* pParentWnd = nullptr);
  ~CAdvancedDlg() override;

  CLumbrixSheet* GetWizardSheet() const { return m_pWizard; }
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  CAdvancedPage1 m_page1;
  CAdvancedPage2 m_page2;
  CAdvancedPage5 m_page5;
  CAdvancedPage3 m_page3;
  CAdvancedPage4 m_page4;

 protected:
  void OnHelp();

 private:
  CLumbrixSheet* m_pWizard;
};
