#include "wizard/ui/Page9.h"

#include "platform/ui/PropertySheet.h"
#include "wizard/PanelFile.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CPage9, CWizardPage)

CPage9::CPage9() : CWizardPage(IDD_PAGE9) {}

BOOL CPage9::OnSetActive() {
  SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
  return CWizardPage::OnSetActive();
}

BOOL CPage9::OnWizardFinish() {
  if (!UpdateData(TRUE)) return FALSE;
  CLumbrixSheet* sheet = GetSheet();
  // A wizard opened at step 2 may reach here without a panel path.
  if (sheet->m_strPanelPath.IsEmpty()) {
    Report(IDS_NEED_PANEL_NAME, IDS_CAPTION_ERROR_UPPER);
    sheet->SetActivePage(1);
    return FALSE;
  }
  if (sheet->WritePanelFile() != PANELFILE_OK) {
    CString text;
    text.Format(WizardString(IDS_PANEL_NOT_WRITTEN), sheet->m_strPanelPath.GetString());
    ReportText(text, IDS_CAPTION_ERROR_UPPER);
    return FALSE;
  }
  return CWizardPage::OnWizardFinish();
}
