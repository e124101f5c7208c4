#include "editor/ui/devicecomm/SnmpIPEditDlg.h"

#include "editor/ui/devicecomm/AddressFields.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CSnmpIPEditDlg, CDialog)

namespace {

const DialogTemplate& ManagerAddressTemplate() {
  using namespace dlg;
  using E = CSnmpIPEditDlg;
  static const DialogTemplate t{E::IDD,
                                "Permitted Manager Destination",
                                186,
                                50,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    LTEXT("Address:", IDC_STATIC, 9, 11, 32, 10),
                                    CONTROL("", E::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP | WS_GROUP, 44, 9, 100, 13),
                                    DEFPUSHBUTTON("OK", IDOK, 71, 30, 50, 14, WS_GROUP),
                                    PUSHBUTTON("Cancel", IDCANCEL, 127, 30, 50, 14),
                                }};
  return t;
}

}  // namespace

CSnmpIPEditDlg::CSnmpIPEditDlg(CWnd* pParent) : CDialog(ManagerAddressTemplate(), pParent) {
  MapMessage(WM_COMMANDHELP, &CSnmpIPEditDlg::PassHelpToParent);
}

BOOL CSnmpIPEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  addressfields::Show(*this, IDC_ADDRESS, {m_address[0], m_address[1], m_address[2], m_address[3]});
  CenterWindow(GetParent());
  return TRUE;
}

void CSnmpIPEditDlg::OnOK() {
  addressfields::Octets octets;
  if (!addressfields::ReadFilled(*this, IDC_ADDRESS, octets) || addressfields::IsZero(octets)) {
    ShowMessageBox(this, addressfields::kInvalidAddressText, "Permitted Manager Destination", MB_OK | MB_ICONWARNING);
    return;
  }
  for (int i = 0; i < 4; ++i) m_address[i] = octets[static_cast<size_t>(i)];
  CDialog::OnOK();
}

BOOL CSnmpIPEditDlg::OnHelpInfo(HELPINFO*) {
  PassHelpToParent(0, 0);
  return TRUE;
}

LRESULT CSnmpIPEditDlg::PassHelpToParent(WPARAM, LPARAM) {
  CWnd* parent = GetParent();
  return parent ? parent->SendMessage(WM_COMMANDHELP, 0, 0) : 0;
}
