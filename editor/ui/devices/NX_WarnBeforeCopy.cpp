/*
 * Asks a yes/no question with a check box for not asking again. OnInitDialog loads the box from
 * m_nDoNotAskAgain and OnOK, the "YES" path, writes it back, so "NO" leaves the member as the
 * caller set it.
 */
#include "editor/ui/devices/NX_WarnBeforeCopy.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_WarnBeforeCopy, CDialog)

namespace {

using WarnDlg = CNX_WarnBeforeCopy;

const DialogTemplate& WarnTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      WarnDlg::IDD, "Update Configured Matrices", 206, 103, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Do you want to update the configured matrices?", WarnDlg::IDC_QUESTION, 7, 7, 192, 48),
          AUTOCHECKBOX("Click here to disable this message, in the future.", WarnDlg::IDC_DO_NOT_ASK, 7, 60, 192, 10,
                       WS_TABSTOP),
          DEFPUSHBUTTON("YES", IDOK, 45, 80, 50, 14, WS_GROUP),
          PUSHBUTTON("NO", IDCANCEL, 110, 80, 50, 14),
      }};
  return t;
}

}  // namespace

CNX_WarnBeforeCopy::CNX_WarnBeforeCopy(CWnd* pParent) : CDialog(WarnTemplate(), pParent) {}

CNX_WarnBeforeCopy::~CNX_WarnBeforeCopy() = default;

BOOL CNX_WarnBeforeCopy::OnInitDialog() {
  CDialog::OnInitDialog();
  // The full question replaces the template's short text.
  SetDlgItemText(IDC_QUESTION, kQuestion);
  CheckDlgButton(IDC_DO_NOT_ASK, m_nDoNotAskAgain ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CNX_WarnBeforeCopy::OnOK() {
  // Read before CDialog::OnOK ends the dialog, while the check box still exists.
  m_nDoNotAskAgain = IsDlgButtonChecked(IDC_DO_NOT_ASK) == BST_CHECKED ? 1 : 0;
  CDialog::OnOK();
}
