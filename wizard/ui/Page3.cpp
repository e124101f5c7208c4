/*
 * Lets the user pick an existing router database and admits only names ending in ".da4". Browse
 * stores the full path in the settings and a second copy for the edit box, which the data exchange
 * may shorten; OnWizardNext checks that shown copy and returns -1 to keep the page open when it
 * does not qualify.
 */
#include "wizard/ui/Page3.h"

#include "platform/core/FilePath.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Edit.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CPage3, CWizardPage)

CPage3::CPage3() : CWizardPage(IDD_PAGE3) { MapCommand(IDC_BROWSE, &CPage3::OnBrowse); }

BOOL CPage3::OnInitDialog() {
  const BOOL result = CWizardPage::OnInitDialog();
  // The box shows the database's path: file system bytes, not the router's
  // code page.
  SetPathEntry(GetDlgItem(IDC_DATABASE_PATH));
  return result;
}

BOOL CPage3::OnSetActive() {
  SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return CWizardPage::OnSetActive();
}

void CPage3::DoDataExchange(CDataExchange* pDX) {
  CWizardPage::DoDataExchange(pDX);
  DDX_ShownPath(pDX, IDC_DATABASE_PATH, GetSheet()->m_strShownDatabasePath);
}

void CPage3::OnBrowse() {
  CLumbrixSheet* sheet = GetSheet();
  const CString filter = WizardString(IDS_DATABASE_FILTER);
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, this);
  // An existing panel's database folder is the likely place (the full
  // path's: the shown one may be abbreviated).
  CString start;
  // start is declared outside this block because the dialog holds a pointer into it until DoModal
  // returns. For "C:\db\x.da4" sep is 5 and start becomes "C:\db".
  if (sheet->m_bPanelFileExists) {
    const int sep = PathLastSeparator(sheet->m_settings.databasePath);
    if (sep > 0) start = sheet->m_settings.databasePath.Left(sep);
    if (!start.IsEmpty()) dlg.m_ofn.lpstrInitialDir = start;
  }
  if (dlg.DoModal() != IDOK) return;
  sheet->m_strShownDatabasePath = dlg.GetPathName();
  // Copied while the shown path is still whole; a later UpdateData(TRUE) can read back the
  // abbreviated text.
  sheet->m_settings.databasePath = sheet->m_strShownDatabasePath;
  UpdateData(FALSE);
}

LRESULT CPage3::OnWizardNext() {
  CLumbrixSheet* sheet = GetSheet();
  if (!UpdateData(TRUE)) return -1;
  CString shown = sheet->m_strShownDatabasePath;
  shown.MakeLower();
  if (shown.GetLength() < 4 || shown.Right(4) != ".da4") {
    Report(IDS_NEED_DATABASE, IDS_CAPTION_ERROR_UPPER);
    return -1;
  }
  return CWizardPage::OnWizardNext();
}
