/*
 * Asks how a download should treat devices of unknown status and keeps the answer in m_nChoice.
 * OnInitDialog preselects the first option, the data exchange moves the choice between the radio
 * buttons and the member, and OnCancel overwrites it with the abandon value. The caller reads
 * GetChoice once the modal loop has ended.
 */
#include "editor/app/shell/NX_UnknownStatusDeviceDlg.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_UnknownStatusDeviceDlg, CDialog)

namespace {

using UnknownDlg = CNX_UnknownStatusDeviceDlg;

const DialogTemplate& UnknownStatusTemplate() {
  using namespace dlg;
  // The order of the three radio buttons is part of the result: DDX_Radio numbers them from the
  // WS_GROUP button on, giving 0, 1 and 2, which must match kProceed, kProceedKnown and
  // kPollFirst. WS_GROUP on the OK button ends the group.
  static const DialogTemplate t{
      UnknownDlg::IDD, "Device Download", 280, 156, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("One or more of the selected devices have an unknown status.  Please select one of the following "
                "options.  Click the Cancel button to abort the download operation.",
                IDC_STATIC, 7, 7, 266, 26),
          AUTORADIOBUTTON("Proceed with the download.", UnknownDlg::IDC_PROCEED, 7, 38, 266, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Proceed with the download of the selected device(s) that currently do not have an unknown "
                          "status.",
                          UnknownDlg::IDC_PROCEED_KNOWN, 7, 52, 266, 18, BS_MULTILINE),
          AUTORADIOBUTTON("Poll the Router System to update the devices' status.  Then download the selected device(s) "
                          "that currently have a different configuration from the current Tessaline database.  Note: a "
                          "device that has an error configuration can not be downloaded.",
                          UnknownDlg::IDC_POLL_FIRST, 7, 74, 266, 42, BS_MULTILINE),
          DEFPUSHBUTTON("OK", IDOK, 165, 135, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 223, 135, 50, 14),
      }};
  return t;
}

}  // namespace

CNX_UnknownStatusDeviceDlg::CNX_UnknownStatusDeviceDlg(CWnd* pParent) : CDialog(UnknownStatusTemplate(), pParent) {
  MapMessage(WM_COMMANDHELP, &CNX_UnknownStatusDeviceDlg::OnCommandHelp);
}

CNX_UnknownStatusDeviceDlg::~CNX_UnknownStatusDeviceDlg() = default;

void CNX_UnknownStatusDeviceDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Names only the group's first button; the exchange finds the others by following the group.
  DDX_Radio(pDX, IDC_PROCEED, m_nChoice);
}

BOOL CNX_UnknownStatusDeviceDlg::OnInitDialog() {
  // Set before the base call, whose data exchange checks the matching button. Set afterwards, the
  // value would not reach the screen.
  m_nChoice = kProceed;
  return CDialog::OnInitDialog();
}

// The base class reads the buttons back into m_nChoice before it closes the dialog.
void CNX_UnknownStatusDeviceDlg::OnOK() { CDialog::OnOK(); }

void CNX_UnknownStatusDeviceDlg::OnCancel() {
  // Cancel runs no data exchange, so the value has to be stored by hand; otherwise the preselected
  // kProceed would be reported.
  m_nChoice = kAbandon;
  CDialog::OnCancel();
}

BOOL CNX_UnknownStatusDeviceDlg::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

// Shared by F1 and the help command; the nonzero result marks the request as handled.
LRESULT CNX_UnknownStatusDeviceDlg::OnCommandHelp(WPARAM, LPARAM) {
  if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
  return 1;
}
