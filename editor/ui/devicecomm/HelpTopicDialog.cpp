/*
 * Both help requests, F1 through OnHelpInfo and the WM_COMMANDHELP message through OnCommandHelp,
 * ask HelpTopic() anew and pass the result to OpenHelpTopic, which does nothing when there is no
 * application object.
 */
#include "editor/ui/devicecomm/HelpTopicDialog.h"

#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CHelpTopicDialog, CDialog)

CHelpTopicDialog::CHelpTopicDialog(const DialogTemplate& tmpl, CWnd* pParent, UINT nHelpTopic)
    : CDialog(tmpl, pParent), m_nHelpTopic(nHelpTopic) {
  MapMessage(WM_COMMANDHELP, &CHelpTopicDialog::OnCommandHelp);
}

void CHelpTopicDialog::OpenHelpTopic(UINT nTopic) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(nTopic, HH_HELP_CONTEXT);
}

BOOL CHelpTopicDialog::OnHelpInfo(HELPINFO*) {
  OpenHelpTopic(HelpTopic());
  return TRUE;
}

LRESULT CHelpTopicDialog::OnCommandHelp(WPARAM, LPARAM) {
  OpenHelpTopic(HelpTopic());
  return TRUE;
}
