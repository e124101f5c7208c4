/*
 * Asks for confirmation before a factory reset, with an optional choice to reboot the frame. The
 * constructor takes the message and whether to offer the reboot, and OnInitDialog() applies both
 * to the controls. The choice is mirrored in m_nReboot at each click, so it does not have to be
 * read from the checkbox later.
 */
#include "editor/ui/families/morvessa/NX_MorvessaCQDefaults.h"

#include "platform/ui/Button.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_MorvessaCQDefaults, CDialog)

namespace {

using DefaultsDlg = CNX_MorvessaCQDefaults;

const DialogTemplate& DefaultsTemplate() {
  using namespace dlg;
  // Built on first use and shared by later dialogs, so per-dialog differences are applied in
  // OnInitDialog().
  static const DialogTemplate t{
      DefaultsDlg::IDD,
      "Default Factory Settings",
      260,
      104,
      WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
      {
          LTEXT("This operation will reset all clean and quiet switch settings on this frame to factory defaults.  "
                "Do you wish to continue?",
                DefaultsDlg::IDC_MESSAGE, 10, 10, 240, 48),
          AUTOCHECKBOX("Reboot frame (frame needs to reset before factory settings take effect)", DefaultsDlg::IDC_REBOOT, 10,
                       62, 240, 12),
          DEFPUSHBUTTON("Yes", IDOK, 76, 82, 50, 14),
          PUSHBUTTON("No", IDCANCEL, 134, 82, 50, 14),
      }};
  return t;
}

}  // namespace

CNX_MorvessaCQDefaults::CNX_MorvessaCQDefaults(BOOL bOfferReboot, LPCTSTR lpszMessage, CWnd* pParent)
    : CDialog(DefaultsTemplate(), pParent), m_strMessage(lpszMessage), m_nOfferReboot(bOfferReboot ? 1 : 0) {
  MapControl(BN_CLICKED, IDC_REBOOT, &CNX_MorvessaCQDefaults::OnRebootClicked);
}

BOOL CNX_MorvessaCQDefaults::OnInitDialog() {
  CDialog::OnInitDialog();
  // Replaces the template's clean and quiet wording with the caller's message.
  SetDlgItemText(IDC_MESSAGE, m_strMessage);
  auto* reboot = static_cast<CButton*>(GetDlgItem(IDC_REBOOT));
  if (m_nOfferReboot) {
    reboot->SetCheck(BST_CHECKED);
  } else {
    reboot->ShowWindow(SW_HIDE);
    reboot->SetCheck(BST_UNCHECKED);
    // Set by hand, since SetCheck() sends no BN_CLICKED and OnRebootClicked() does not run.
    m_nReboot = 0;
  }
  return TRUE;
}

void CNX_MorvessaCQDefaults::OnRebootClicked() {
  m_nReboot = static_cast<CButton*>(GetDlgItem(IDC_REBOOT))->GetCheck() == BST_CHECKED ? 1 : 0;
}
