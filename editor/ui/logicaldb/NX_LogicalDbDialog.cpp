/*
 * Sends the Help button, F1 and WM_COMMANDHELP to the virtual OnHelp, so one override changes all
 * three routes, and gives subclasses the handling of paired check boxes.
 */
#include "editor/ui/logicaldb/NX_LogicalDbDialog.h"

#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_LogicalDbDialog, CDialog)

CNX_LogicalDbDialog::CNX_LogicalDbDialog(const DialogTemplate& tmpl, CWnd* pParent, DWORD nHelpTopic)
    : CDialog(tmpl, pParent), m_nHelpTopic(nHelpTopic) {
  MapCommand(IDC_HELP_BUTTON, [this] { OnHelp(); });
  MapMessage(WM_COMMANDHELP, [this](WPARAM, LPARAM) -> LRESULT {
    OnHelp();
    return TRUE;
  });
}

CNX_LogicalDbDialog::~CNX_LogicalDbDialog() = default;

BOOL CNX_LogicalDbDialog::OnHelpInfo(HELPINFO*) {
  OnHelp();
  return TRUE;
}

void CNX_LogicalDbDialog::OnHelp() {
  // Topic 0 makes the help request a silent no-op; OnHelpInfo still reports it as handled.
  if (!m_nHelpTopic) return;
  if (CWinApp* app = AfxGetApp()) app->WinHelp(m_nHelpTopic, HELP_CONTEXT);
}

bool CNX_LogicalDbDialog::FollowBoxPair(int nClicked, int nPartner) {
  const bool checked = IsDlgButtonChecked(nClicked) != 0;
  // Setting a check from code sends no click, so clearing the partner does not run its handler.
  if (checked) CheckDlgButton(nPartner, 0);
  EnableItem(nPartner, !checked);
  return checked;
}

void CNX_LogicalDbDialog::EnableItem(int nID, BOOL bEnable) {
  if (CWnd* item = GetDlgItem(nID)) item->EnableWindow(bEnable);
}
