/*
 * Exchanges the shortcut and run choices with the sheet and opens the advanced options. It only
 * records the three flags; nothing is created or started here.
 */
#include "wizard/ui/Page8.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/ui/AdvancedDlg.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CPage8, CWizardPage)

CPage8::CPage8() : CWizardPage(IDD_PAGE8) { MapCommand(IDC_ADVANCED, &CPage8::OnAdvanced); }

BOOL CPage8::OnSetActive() {
  SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return CWizardPage::OnSetActive();
}

void CPage8::DoDataExchange(CDataExchange* pDX) {
  CWizardPage::DoDataExchange(pDX);
  CLumbrixSheet* sheet = GetSheet();
  DDX_Check(pDX, IDC_DESKTOP, sheet->m_bDesktopShortcut);
  DDX_Check(pDX, IDC_START_MENU, sheet->m_bStartMenuShortcut);
  DDX_Check(pDX, IDC_RUN, sheet->m_bRunWhenComplete);
}

void CPage8::OnAdvanced() {
  // A new sheet each time, so its pages start from the wizard's values.
  CAdvancedDlg dlg(*GetSheet(), this);
  // The call returns once the sheet is closed, and its result is not looked at.
  dlg.DoModal();
}
