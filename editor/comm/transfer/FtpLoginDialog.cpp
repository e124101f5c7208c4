#include "editor/comm/transfer/FtpLoginDialog.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CFtpLoginDialog, CDialog)

namespace {

const DialogTemplate& LoginTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      CFtpLoginDialog::IDD, "FTP Login", 186, 74, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Username", -1, 7, 10, 50, 10),
          EDITTEXT(CFtpLoginDialog::IDC_USERNAME, 60, 8, 119, 13, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Password", -1, 7, 30, 50, 10),
          EDITTEXT(CFtpLoginDialog::IDC_PASSWORD, 60, 28, 119, 13, ES_AUTOHSCROLL | ES_PASSWORD | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 38, 52, 50, 14),
          PUSHBUTTON("Cancel", IDCANCEL, 98, 52, 50, 14),
      }};
  return t;
}

}  // namespace

CFtpLoginDialog::CFtpLoginDialog(CWnd* pParent) : CDialog(LoginTemplate(), pParent) {
  MapMessage(WM_COMMANDHELP, &CFtpLoginDialog::OnCommandHelp);
}

CFtpLoginDialog::~CFtpLoginDialog() = default;

BOOL CFtpLoginDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_strTitle);
  return TRUE;
}

void CFtpLoginDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
  DDX_Text(pDX, IDC_USERNAME, m_strUserName);
}

BOOL CFtpLoginDialog::OnHelpInfo(HELPINFO*) {
  OnCommandHelp(0, 0);
  return TRUE;
}

LRESULT CFtpLoginDialog::OnCommandHelp(WPARAM, LPARAM) {
  if (CWnd* parent = m_pParentWnd ? m_pParentWnd : GetParent()) parent->PostMessage(WM_COMMAND, ID_HELP, 0);
  return TRUE;
}
