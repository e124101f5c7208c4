#include "editor/ui/devicecomm/UpgradeWarningDialog.h"

#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(UpgradeWarningDialog, CDialog)

namespace {

using WarningDlg = UpgradeWarningDialog;

const DialogTemplate& UpgradeWarningTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      WarningDlg::IDD,
      "Upgrade Warning",
      290,
      112,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("CAUTION: Upgrade of certain modules can result in loss of signals,\n\t     please consult the read-me "
                "file before proceeding.\n\t     Loss of power during upgrade can damage cards.",
                WarningDlg::IDC_CAUTION, 7, 7, 276, 36),
          PUSHBUTTON("IMPORTANT:View Read-Me", WarningDlg::IDC_VIEW_README, 7, 50, 110, 14),
          AUTOCHECKBOX("I have read and understood the read-me file", WarningDlg::IDC_READ_README, 7, 70, 200, 10,
                       WS_TABSTOP),
          DEFPUSHBUTTON("Proceed with Upgrade", IDOK, 123, 91, 100, 14, WS_DISABLED),
          PUSHBUTTON("Cancel", IDCANCEL, 229, 91, 54, 14),
      }};
  return t;
}

}  // namespace

UpgradeWarningDialog::UpgradeWarningDialog(CWnd* pParent) : CDialog(UpgradeWarningTemplate(), pParent) {}

BOOL UpgradeWarningDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  GetDlgItem(IDOK)->EnableWindow(FALSE);
  CenterWindow(GetParent());
  return TRUE;
}

BOOL UpgradeWarningDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_READ_README: {
      auto* pBox = static_cast<CButton*>(GetDlgItem(IDC_READ_README));
      GetDlgItem(IDOK)->EnableWindow(pBox != nullptr && pBox->GetCheck() == BST_CHECKED);
      return TRUE;
    }
    case IDC_VIEW_README:
      // The desktop's opener, given the path as one argument.
      StartDetachedProcess({CString("xdg-open"), GetProgramDir() + "/ReadMeFirst.pdf"});
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}
