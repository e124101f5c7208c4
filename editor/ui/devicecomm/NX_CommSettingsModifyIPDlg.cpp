#include "editor/ui/devicecomm/NX_CommSettingsModifyIPDlg.h"

#include "editor/ui/devicecomm/AddressFields.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_CommSettingsModifyIPDlg, CHelpTopicDialog)

namespace {

const DialogTemplate& ModifyHostTemplate() {
  using namespace dlg;
  using M = CNX_CommSettingsModifyIPDlg;
  static const DialogTemplate t{M::IDD,
                                "Modify Host",
                                186,
                                50,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("Host IP:", IDC_STATIC, 9, 11, 32, 10),
                                    CONTROL("", M::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP | WS_GROUP, 44, 9, 100, 13),
                                    DEFPUSHBUTTON("OK", IDOK, 71, 30, 50, 14, WS_GROUP),
                                    PUSHBUTTON("Cancel", IDCANCEL, 127, 30, 50, 14),
                                }};
  return t;
}

}  // namespace

CNX_CommSettingsModifyIPDlg::CNX_CommSettingsModifyIPDlg(int nId, const std::array<BYTE, 4>& address, CWnd* pParent)
    : CHelpTopicDialog(ModifyHostTemplate(), pParent, kHelpTopic), m_nId(nId), m_address(address) {}

BOOL CNX_CommSettingsModifyIPDlg::OnInitDialog() {
  CHelpTopicDialog::OnInitDialog();
  addressfields::Show(*this, IDC_ADDRESS, m_address);
  CenterWindow(GetParent());
  return TRUE;
}

void CNX_CommSettingsModifyIPDlg::OnOK() {
  addressfields::Octets typed;
  if (!addressfields::ReadFilled(*this, IDC_ADDRESS, typed) || addressfields::IsZero(typed)) {
    ShowMessageBox(this, addressfields::kInvalidAddressText, "Edit Host IP", MB_OK | MB_ICONWARNING);
    return;
  }
  m_address = typed;
  CHelpTopicDialog::OnOK();
}
