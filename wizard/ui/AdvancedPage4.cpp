/*
 * Binds the category and index controls straight to the PanelSettings held by the sheet, so an
 * exchange reads or writes the wizard's own values and the page keeps no copy.
 */
#include "wizard/ui/AdvancedPage4.h"

#include "platform/ui/DataExchange.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CAdvancedPage4, CWizardPage)

CAdvancedPage4::CAdvancedPage4() : CWizardPage(IDD_ADVANCED4) {}

BOOL CAdvancedPage4::OnInitDialog() {
  // Each spin control is addressed as its edit's id plus one, so the two ids must stay adjacent in
  // the resources.
  SetSpinRange(IDC_CAT_WINDOW_WIDTH + 1, 0, 32767);
  SetSpinRange(IDC_PRESET_WINDOW_WIDTH + 1, 0, 32767);
  return CWizardPage::OnInitDialog();
}

void CAdvancedPage4::DoDataExchange(CDataExchange* pDX) {
  CWizardPage::DoDataExchange(pDX);
  PanelSettings& s = GetSheet()->m_settings;
  DDX_Text(pDX, IDC_CAT_DESTINATIONS, s.catDestinations);
  DDX_Text(pDX, IDC_CAT_SOURCES, s.catSources);
  DDX_Text(pDX, IDC_CAT_LEVELS, s.catLevels);
  DDX_Text(pDX, IDC_CAT_WINDOW_WIDTH, s.catIndexWindowWidth);
  DDX_Text(pDX, IDC_PRESET_WINDOW_WIDTH, s.presetWindowWidth);
  DDX_Check(pDX, IDC_ALIGN_WITH_DEST, s.alignWithDestControl);
}
