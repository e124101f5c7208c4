/*
 * Brings F1, the "Help" button and the help command together in OpenHelp, which does nothing when
 * there is no application object. The button goes through the message queue, so help opens after
 * its click has been handled.
 */
#include "editor/ui/tielines/TieLineHelpDialog.h"

#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CTieLineHelpDialog, CDialog)

CTieLineHelpDialog::CTieLineHelpDialog(const DialogTemplate& tmpl, CWnd* pParent, UINT nHelpContext)
    : CDialog(tmpl, pParent), m_nHelpContext(nHelpContext) {
  MapMessage(WM_COMMANDHELP, &CTieLineHelpDialog::OnCommandHelp);
  // The button posts the help command to the dialog.
  MapCommand(IDC_HELP_BUTTON, std::function<void()>([this] { PostMessage(WM_COMMANDHELP, 0, 0); }));
}

void CTieLineHelpDialog::OpenHelp() const {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(m_nHelpContext, HH_HELP_CONTEXT);
}

BOOL CTieLineHelpDialog::OnHelpInfo(HELPINFO*) {
  OpenHelp();
  return TRUE;
}

// The nonzero result marks the command as handled.
LRESULT CTieLineHelpDialog::OnCommandHelp(WPARAM, LPARAM) {
  OpenHelp();
  return TRUE;
}
