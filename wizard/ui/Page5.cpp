/*
 * Shows a check box for each of eight levels, named from the router database while the engine is
 * briefly attached, and requires one tick before Next. If the engine cannot be attached, the boxes
 * keep their template captions.
 */
#include "wizard/ui/Page5.h"

#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "platform/ui/DataExchange.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CPage5, CWizardPage)

CPage5::CPage5() : CWizardPage(IDD_PAGE5) {}

BOOL CPage5::OnInitDialog() {
  CLumbrixSheet* sheet = GetSheet();
  if (sheet->AttachEngine(this)) {
    int enables[16] = {};
    // When the enables cannot be read, known is false and no level is hidden.
    const bool known = GetLevelEnables(enables) == engine::kOk;
    for (int level = 0; level < 8; ++level) {
      char name[44] = {};
      GetLevelName(level, name);
      // A level without a name keeps its number.
      if (name[0]) SetDlgItemText(IDC_LEVEL1 + level, name);
      // Only the database's own levels are offered: a level it does not
      // have can be neither ticked nor written.
      if (known && !enables[level]) {
        if (CWnd* box = GetDlgItem(IDC_LEVEL1 + level)) box->ShowWindow(SW_HIDE);
        // Cleared before the base call below, so that the first data exchange shows the box
        // unticked and a hidden level cannot satisfy OnWizardNext.
        sheet->m_settings.activeLevels[level] = FALSE;
      }
    }
    sheet->DetachEngine(this);
  }
  return CWizardPage::OnInitDialog();
}

void CPage5::DoDataExchange(CDataExchange* pDX) {
  CWizardPage::DoDataExchange(pDX);
  for (int level = 0; level < 8; ++level)
    DDX_Check(pDX, IDC_LEVEL1 + level, GetSheet()->m_settings.activeLevels[level]);
}

LRESULT CPage5::OnWizardNext() {
  if (!UpdateData(TRUE)) return -1;
  const PanelSettings& s = GetSheet()->m_settings;
  bool any = false;
  for (BOOL on : s.activeLevels) any = any || on;
  if (!any) {
    Report(IDS_NEED_LEVEL, IDS_CAPTION_ERROR_UPPER);
    return -1;
  }
  return CWizardPage::OnWizardNext();
}
