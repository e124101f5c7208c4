/*
 * Edits the sizes of the matrix style by the same table scheme as the common page, with an upper
 * limit for each row. One walk over the table sets the spin ranges, another moves the values
 * between the edits and the sheet's settings.
 */
#include "wizard/ui/AdvancedPage3.h"

#include "platform/ui/DataExchange.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CAdvancedPage3, CWizardPage)

namespace {

struct MatrixRow {
  int id;  // the spin is id + 1
  int PanelSettings::*value;
  // The spin's largest value: 100 for the circle ratio and 1000 for the other rows. The lower end
  // is 0 throughout.
  int upper;
};
constexpr MatrixRow kMatrixRows[] = {
    {IDC_CIRCLE_RATIO, &PanelSettings::circleRatio, 100},
    {IDC_CONTROL_BUTTON_HEIGHT, &PanelSettings::controlButtonHeight, 1000},
    {IDC_CONTROL_BUTTON_WIDTH, &PanelSettings::controlButtonWidth, 1000},
    {IDC_CONTROL_SECTION_WIDTH, &PanelSettings::controlSectionWidth, 1000},
    {IDC_MAX_CIRCLE_SIZE, &PanelSettings::maxCircleSize, 1000},
    {IDC_MIN_CIRCLE_SIZE, &PanelSettings::minCircleSize, 1000},
    {IDC_PRESET_GROUP_HEIGHT, &PanelSettings::presetGroupHeight, 1000},
    {IDC_ZOOM_GROUP_HEIGHT, &PanelSettings::zoomGroupHeight, 1000},
};

}  // namespace

CAdvancedPage3::CAdvancedPage3() : CWizardPage(IDD_ADVANCED3) {}

BOOL CAdvancedPage3::OnInitDialog() {
  for (const MatrixRow& row : kMatrixRows) SetSpinRange(row.id + 1, 0, row.upper);
  return CWizardPage::OnInitDialog();
}

void CAdvancedPage3::DoDataExchange(CDataExchange* pDX) {
  CWizardPage::DoDataExchange(pDX);
  // A reference and not a copy, so values read from the edits land in the wizard's settings at
  // once.
  PanelSettings& s = GetSheet()->m_settings;
  for (const MatrixRow& row : kMatrixRows) DDX_Text(pDX, row.id, s.*row.value);
}
