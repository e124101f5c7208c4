/*
 * Offers the panel styles in a list and stores the chosen position in the sheet's settings through
 * DDX_CBIndex.
 */
#include "wizard/ui/Page4.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CPage4, CWizardPage)

CPage4::CPage4() : CWizardPage(IDD_PAGE4) {}

BOOL CPage4::OnInitDialog() {
  // The list's positions are the wizard's style numbers.
  if (auto* styles = dynamic_cast<CComboBox*>(GetDlgItem(IDC_STYLE))) {
    styles->ResetContent();
    for (UINT id : {IDS_STYLE_SINGLE_BUS, IDS_STYLE_MULTI_BUS, IDS_STYLE_MATRIX}) styles->AddString(WizardString(id));
  }
  // Runs after the list is filled, because the base class's first data exchange selects the stored
  // style and needs its entry to exist.
  return CWizardPage::OnInitDialog();
}

BOOL CPage4::OnSetActive() {
  SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return CWizardPage::OnSetActive();
}

void CPage4::DoDataExchange(CDataExchange* pDX) {
  CWizardPage::DoDataExchange(pDX);
  DDX_CBIndex(pDX, IDC_STYLE, GetSheet()->m_settings.panelStyle);
}
