/*
 * Lets the user choose the panel file through a save dialog and checks the choice on Next. The
 * sheet holds the path twice: m_strPanelPath is the full path used for file access, while
 * m_strShownPanelPath follows the edit box and may become an abbreviated form after a data
 * exchange. OnBrowse sets both, and OnWizardNext tests the shown one but opens the full one.
 */
#include "wizard/ui/Page2.h"

#include "platform/core/FilePath.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Edit.h"
#include "platform/ui/PropertySheet.h"
#include "wizard/PanelFile.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CPage2, CWizardPage)

CPage2::CPage2() : CWizardPage(IDD_PAGE2) { MapCommand(IDC_BROWSE, &CPage2::OnBrowse); }

BOOL CPage2::OnInitDialog() {
  const BOOL result = CWizardPage::OnInitDialog();
  // The box shows the panel's path: file system bytes, not the router's
  // code page.
  SetPathEntry(GetDlgItem(IDC_PANEL_PATH));
  return result;
}

BOOL CPage2::OnSetActive() {
  SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return CWizardPage::OnSetActive();
}

void CPage2::DoDataExchange(CDataExchange* pDX) {
  CWizardPage::DoDataExchange(pDX);
  DDX_ShownPath(pDX, IDC_PANEL_PATH, GetSheet()->m_strShownPanelPath);
}

void CPage2::OnBrowse() {
  CLumbrixSheet* sheet = GetSheet();
  UpdateData(TRUE);
  const CString filter = WizardString(IDS_PANEL_FILTER);
  const CString title = WizardString(IDS_PANEL_SAVE_TITLE);
  const CString name = WizardString(IDS_PANEL_DEFAULT_NAME);
  CFileDialog dlg(FALSE, "pan", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, filter, this);
  dlg.m_ofn.lpstrTitle = title;
  // The dialog opens where the panel already is.
  const CString start = PathFolder(sheet->m_strPanelPath);
  // A shown path of three characters or fewer, such as "C:\", sets no start folder. The dialog
  // keeps a pointer to start, which has to live until DoModal returns.
  if (sheet->m_strShownPanelPath.GetLength() > 3 && !start.IsEmpty()) dlg.m_ofn.lpstrInitialDir = start;
  if (dlg.DoModal() != IDOK) return;
  sheet->m_strShownPanelPath = dlg.GetPathName();
  sheet->m_strPanelPath = sheet->m_strShownPanelPath;
  UpdateData(FALSE);
}

LRESULT CPage2::OnWizardNext() {
  CLumbrixSheet* sheet = GetSheet();
  if (!UpdateData(TRUE)) return -1;
  CString shown = sheet->m_strShownPanelPath;
  shown.MakeLower();
  // Abbreviation keeps the file name, so the extension can be tested on the shown path; lower case
  // lets "North.PAN" pass.
  if (shown.IsEmpty() || shown.GetLength() < 4 || shown.Right(4) != ".pan") {
    Report(IDS_NEED_PANEL_NAME, IDS_CAPTION_ERROR_UPPER);
    return -1;
  }
  sheet->m_bPanelFileExists = PanelFile(sheet->m_strPanelPath).Exists();
  if (sheet->m_bPanelFileExists) sheet->ReadPanelFile(sheet->m_strPanelPath);
  return CWizardPage::OnWizardNext();
}
