/*
 * Collects the panel's address and name and refuses Next until both are usable. OnWizardNext first
 * reads the controls, then checks the range, the name and last the address against other panel
 * files, so the file search runs only for values that passed the simpler tests.
 */
#include "wizard/ui/Page4A.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "wizard/PanelFile.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CPage4A, CWizardPage)

CPage4A::CPage4A() : CWizardPage(IDD_PAGE4A) {}

BOOL CPage4A::OnInitDialog() {
  if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_ADDRESS_SPIN))) spin->SetRange32(0, kMaxPanelAddress);
  return CWizardPage::OnInitDialog();
}

void CPage4A::DoDataExchange(CDataExchange* pDX) {
  CWizardPage::DoDataExchange(pDX);
  CLumbrixSheet* sheet = GetSheet();
  DDX_Text(pDX, IDC_ADDRESS, sheet->m_settings.panelAddress);
  DDX_Text(pDX, IDC_NAME, sheet->m_settings.panelName);
}

LRESULT CPage4A::OnWizardNext() {
  if (!UpdateData(TRUE)) return -1;
  const PanelSettings& s = GetSheet()->m_settings;
  // Repeated here because the spin's range does not limit what is typed into the edit.
  if (s.panelAddress < 0 || s.panelAddress > kMaxPanelAddress) {
    CString text;
    text.Format(WizardString(IDS_ADDRESS_RANGE), kMaxPanelAddress);
    ReportText(text, IDS_CAPTION_ERROR_UPPER);
    return -1;
  }
  if (s.panelName.IsEmpty()) {
    Report(IDS_NEED_NAME, IDS_CAPTION_ERROR_UPPER);
    return -1;
  }
  // Two panels of one database on one address take each other's locks
  // and protects for their own: the address must be the panel's alone.
  const CString other = PanelFile(GetSheet()->m_strPanelPath).FindPanelWithAddress(s.databasePath, s.panelAddress);
  // An empty result means that no other panel claims the address; otherwise it is the file shown
  // in the message.
  if (!other.IsEmpty()) {
    CString text;
    text.Format(WizardString(IDS_ADDRESS_IN_USE), s.panelAddress, other.GetString());
    ReportText(text, IDS_CAPTION_ERROR_UPPER);
    return -1;
  }
  return CWizardPage::OnWizardNext();
}
