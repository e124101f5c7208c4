/*
 * Gives the wizard's pages and the advanced pages their common behaviour: finding the wizard
 * sheet, titles, buttons, help and messages. Pages that fill controls do so before they call
 * OnInitDialog here, since it leads to the first data exchange. The two free functions at the end
 * shorten long paths for display.
 */
#include "wizard/ui/WizardPage.h"

#include "platform/core/FilePath.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/win/Messages.h"
#include "wizard/ui/AdvancedDlg.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CWizardPage, CPropertyPage)

CWizardPage::CWizardPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) { m_psp.dwFlags &= ~PSP_HASHELP; }

CLumbrixSheet* CWizardPage::GetSheet() const {
  CPropertySheet* sheet = GetParentSheet();
  if (auto* wizard = dynamic_cast<CLumbrixSheet*>(sheet)) return wizard;
  if (auto* advanced = dynamic_cast<CAdvancedDlg*>(sheet)) return advanced->GetWizardSheet();
  // Other sheets give null. The pages use the result without a test, so they have to sit in one of
  // the two sheets above.
  return nullptr;
}

BOOL CWizardPage::OnInitDialog() {
  // Controls the layout keeps hidden are hidden outright, so that showing
  // the page does not show them with it.
  if (const DialogTemplate* t = GetTemplate())
    for (const DialogItem& item : t->items)
      if (!(item.style & WS_VISIBLE) && item.id != IDC_STATIC)
        if (CWnd* control = GetDlgItem(item.id)) control->ShowWindow(SW_HIDE);
  return CPropertyPage::OnInitDialog();
}

BOOL CWizardPage::OnSetActive() {
  // A wizard shows the page's caption as its title.
  CPropertySheet* sheet = GetParentSheet();
  if (sheet && sheet->IsWizard() && sheet->GetWidget()) sheet->SetWindowText(GetCaption());
  return CPropertyPage::OnSetActive();
}

void CWizardPage::SetButtons(DWORD dwFlags) {
  if (CPropertySheet* sheet = GetParentSheet()) sheet->SetWizardButtons(dwFlags);
}

void CWizardPage::SetSpinRange(int nSpinID, int nLower, int nUpper) {
  if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(nSpinID))) spin->SetRange32(nLower, nUpper);
}

void CWizardPage::ForwardHelp() {
  // Posted, not sent, so the help command runs after the current message has been handled.
  if (CPropertySheet* sheet = GetParentSheet()) sheet->PostMessage(WM_COMMAND, ID_HELP, 0);
}

BOOL CWizardPage::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
    ForwardHelp();
    return TRUE;
  }
  return CPropertyPage::PreTranslateMessage(pMsg);
}

BOOL CWizardPage::OnHelpInfo(HELPINFO*) {
  ForwardHelp();
  return TRUE;
}

int CWizardPage::ReportText(const CString& text, UINT nIDCaption, UINT nType) {
  return MessageBox(text, WizardString(nIDCaption), nType | MB_ICONEXCLAMATION);
}

int CWizardPage::Report(UINT nIDText, UINT nIDCaption, UINT nType) {
  return ReportText(WizardString(nIDText), nIDCaption, nType);
}

CString AbbreviatePath(const CString& path, int limit) {
  if (path.GetLength() <= limit) return path;
  const int sep = PathLastSeparator(path);
  if (sep < 0) return path;
  const char separator = path[sep];
  const CString file = path.Mid(sep);
  CString folder = path.Left(sep);
  // Each pass drops one folder; without a separator left the folder part is
  // dropped whole, so the loop always ends.
  while (!folder.IsEmpty() && folder.GetLength() + file.GetLength() > limit) {
    // With limit 24, "C:\Router\Panels\Old\North.pan" loses "\Old" and then "\Panels", and the
    // result is "C:\Router\...\North.pan". The limit covers folder and file; the added separator
    // and dots are not counted.
    const int cut = PathLastSeparator(folder);
    folder = cut < 0 ? CString() : folder.Left(cut);
  }
  return folder + separator + "..." + file;
}

// On loading, the edit first gets the full text and then the short form, while the member stays
// whole. The next save puts the short form into the member, so callers keep the full path
// elsewhere.
void DDX_ShownPath(CDataExchange* pDX, int nIDC, CString& shownPath) {
  DDX_Text(pDX, nIDC, shownPath);
  if (shownPath.GetLength() > kShownPathLimit)
    if (CWnd* edit = pDX->PrepareEditCtrl(nIDC)) edit->SetWindowText(AbbreviatePath(shownPath, kShownPathLimit));
}
