/*
 * Builds the sheet of advanced options: three pages are added on construction, and a fourth joins
 * at initialisation if the wizard's current style is matrix or multi-bus. F1 and the help command
 * both end in OnHelp, which opens the help at the topic for these options. The sheet keeps only a
 * pointer to the wizard, so the wizard must outlive it.
 */
#include "wizard/ui/AdvancedDlg.h"

#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"
#include "wizard/ui/LumbrixSheet.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CAdvancedDlg, CPropertySheet)

CAdvancedDlg::CAdvancedDlg(CLumbrixSheet& wizard, CWnd* pParentWnd)
    : CPropertySheet(WizardString(IDS_ADVANCED_CAPTION), pParentWnd), m_pWizard(&wizard) {
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  m_psh.dwFlags &= ~PSH_HASHELP;
  AddPage(&m_page1);
  AddPage(&m_page2);
  AddPage(&m_page5);
  MapCommand(ID_HELP, &CAdvancedDlg::OnHelp);
}

CAdvancedDlg::~CAdvancedDlg() {
  // Closes the window while the page members still exist; they are destroyed only after this body.
  if (GetWidget()) DestroyWindow();
}

BOOL CAdvancedDlg::OnInitDialog() {
  const BOOL result = CPropertySheet::OnInitDialog();
  if (m_pWizard->m_settings.panelStyle == WIZARD_STYLE_MATRIX)
    AddPage(&m_page3);
  else if (m_pWizard->m_settings.panelStyle == WIZARD_STYLE_MULTI_BUS)
    AddPage(&m_page4);
  return result;
}

BOOL CAdvancedDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
    // Posted as a command so that the key takes the same way as the help button; TRUE ends the
    // handling of the key here.
    PostMessage(WM_COMMAND, ID_HELP, 0);
    return TRUE;
  }
  return CPropertySheet::PreTranslateMessage(pMsg);
}

void CAdvancedDlg::OnHelp() {
  // The help window belongs to the wizard's main window.
  CWnd* main = AfxGetMainWnd();
  ::HtmlHelp(main ? main->m_hWnd : m_pWizard->m_hWnd, WizardHelpFile(), HH_HELP_CONTEXT, kHelpContextAdvanced);
}
