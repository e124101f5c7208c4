/*
 * Edits the common sizes through one table that ties each edit control to an integer member of the
 * panel settings. Initialisation walks the table to limit the spins, and the data exchange walks
 * it again to move the values. The exchange works on the sheet's own settings, with no copy held
 * in the page.
 */
#include "wizard/ui/AdvancedPage1.h"

#include "platform/ui/DataExchange.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CAdvancedPage1, CWizardPage)

namespace {

// Each edit with the setting it moves; the spin is the edit's id + 1.
struct CommonRow {
  int id;
  int PanelSettings::*value;
};
// A row added here gets both its range and its exchange, provided that the id following its edit
// belongs to the spin.
constexpr CommonRow kCommonRows[] = {
    {IDC_LEVEL_BUTTON_HEIGHT, &PanelSettings::levelButtonHeight},
    {IDC_LEVEL_VERTICAL_OFFSET, &PanelSettings::levelVerticalOffset},
    {IDC_LEVEL_BUTTON_WIDTH, &PanelSettings::levelButtonWidth},
    {IDC_SOURCE_BUTTON_HEIGHT, &PanelSettings::sourceButtonHeight},
    {IDC_SOURCE_BUTTON_WIDTH, &PanelSettings::sourceButtonWidth},
    {IDC_STATUS_BAR_HEIGHT, &PanelSettings::statusBarHeight},
    {IDC_DEST_CONTROL_OFFSET_X, &PanelSettings::destControlOffsetX},
    {IDC_DEST_CONTROL_WIDTH, &PanelSettings::destControlWidth},
    {IDC_DESTINATION_WIDTH, &PanelSettings::destinationWidth},
    {IDC_ACTIVE_SALVOS_HEIGHT, &PanelSettings::activeSalvosGroupHeight},
    {IDC_ACTIVE_SALVOS_WIDTH, &PanelSettings::activeSalvosGroupWidth},
};

}  // namespace

CAdvancedPage1::CAdvancedPage1() : CWizardPage(IDD_ADVANCED1) {}

BOOL CAdvancedPage1::OnInitDialog() {
  for (const CommonRow& row : kCommonRows) SetSpinRange(row.id + 1, 0, 1000);
  return CWizardPage::OnInitDialog();
}

void CAdvancedPage1::DoDataExchange(CDataExchange* pDX) {
  CWizardPage::DoDataExchange(pDX);
  PanelSettings& s = GetSheet()->m_settings;
  // The member pointer selects the field in `s`; `pDX` decides the direction.
  for (const CommonRow& row : kCommonRows) DDX_Text(pDX, row.id, s.*row.value);
}
