/*
 * Edits a copy of the frame's network table: entry 0 is the frame itself, entry 2 the gateway and
 * entry 4 the subnet mask. OnInitDialog fills the fields from the copy and compares entry 0 with
 * the saved table, which is only read, to decide whether the frame's own fields start open. The
 * tick box then shows or hides them, and OnOK writes the fields back to the copy and gives the
 * frame its name directly.
 */
#include "editor/ui/mastercontrol/EditMCNetwork.h"

#include <cstring>

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CEditMCNetwork, CMcFramePage)

namespace {

using NetworkPage = CEditMCNetwork;

const int kFrameFields[] = {NetworkPage::IDC_HOST, NetworkPage::IDC_ADDRESS, NetworkPage::IDC_HOST_LABEL, NetworkPage::IDC_ADDRESS_LABEL};

const DialogTemplate& NetworkTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      NetworkPage::IDD,
      "   Network   ",
      300,
      200,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("The current target frame setting:", IDC_STATIC, 7, 7, 286, 9),
          LTEXT("", NetworkPage::IDC_CURRENT_HOST, 20, 20, 260, 9),
          LTEXT("", NetworkPage::IDC_CURRENT_ADDRESS, 20, 32, 260, 9),
          AUTOCHECKBOX("Change network IP / Host name of the target frame ?", NetworkPage::IDC_CHANGE, 7, 48, 286, 12,
                       WS_TABSTOP),
          LTEXT("Host Name", NetworkPage::IDC_HOST_LABEL, 20, 68, 60, 9),
          EDITTEXT(NetworkPage::IDC_HOST, 86, 66, 80, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("IP Address", NetworkPage::IDC_ADDRESS_LABEL, 20, 86, 60, 9),
          CONTROL("", NetworkPage::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP, 86, 84, 100, 13),
          GROUPBOX("Gateway", IDC_STATIC, 7, 108, 286, 46),
          LTEXT("Host Name", NetworkPage::IDC_GATEWAY_LABEL, 20, 122, 60, 9),
          EDITTEXT(NetworkPage::IDC_GATEWAY_HOST, 86, 120, 80, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("IP Address", IDC_STATIC, 20, 138, 60, 9),
          CONTROL("", NetworkPage::IDC_GATEWAY_ADDRESS, WC_IPADDRESS, WS_TABSTOP, 86, 136, 100, 13),
          GROUPBOX("Subnet Mask", IDC_STATIC, 7, 160, 286, 30),
          CONTROL("", NetworkPage::IDC_SUBNET_MASK, WC_IPADDRESS, WS_TABSTOP, 86, 172, 100, 13),
      }};
  return t;
}

void StoreHost(McNetworkEntry& entry, const CString& host) {
  // strncpy adds no terminator to a name of eight characters, so whatever follows it has to be
  // zero already.
  std::memset(entry.hostName, 0, sizeof(entry.hostName));
  std::strncpy(entry.hostName, host, NetworkPage::kHostLimit);
}

}  // namespace

CEditMCNetwork::CEditMCNetwork(CEditVestraMasterControl* pSheet) : CMcFramePage(NetworkTemplate(), pSheet, kHelpTopic) {
  if (CNX_MasterControlFrame* pFrame = GetFrame()) pFrame->GetNetworkTable(m_table);
  MapControl(BN_CLICKED, IDC_CHANGE, &CEditMCNetwork::OnChange);
  MapControl(EN_CHANGE, IDC_HOST, [this] { DropBlanks(IDC_HOST); });
  MapControl(EN_CHANGE, IDC_GATEWAY_HOST, [this] { DropBlanks(IDC_GATEWAY_HOST); });
}

BOOL CEditMCNetwork::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  McNetworkTable saved{};
  if (CNX_MasterControlFrame* pFrame = GetFrame()) pFrame->GetSavedNetworkTable(saved);
  CString text;
  text.Format("Host name: %s", static_cast<LPCTSTR>(HostOf(saved.entries[0])));
  SetDlgItemText(IDC_CURRENT_HOST, text);
  text.Format("IP Address: %s", static_cast<LPCTSTR>(DottedAddress(saved.entries[0].address)));
  SetDlgItemText(IDC_CURRENT_ADDRESS, text);
  // The limit holds for typing only, not for text set by the program, so the names are also cut
  // with Left below.
  static_cast<CEdit*>(GetDlgItem(IDC_HOST))->SetLimitText(kHostLimit);
  static_cast<CEdit*>(GetDlgItem(IDC_GATEWAY_HOST))->SetLimitText(kHostLimit);
  SetDlgItemText(IDC_HOST, HostOf(m_table.entries[0]).Left(kHostLimit));
  GetDlgItem(IDC_HOST)->EnableWindow(FALSE);
  SetDlgItemText(IDC_GATEWAY_HOST, HostOf(m_table.entries[2]).Left(kHostLimit));
  SetAddressControl(IDC_ADDRESS, m_table.entries[0].address);
  SetAddressControl(IDC_GATEWAY_ADDRESS, m_table.entries[2].address);
  SetAddressControl(IDC_SUBNET_MASK, m_table.entries[4].address);
  // A copy that already departs from the saved identity, in name or address, opens the fields at
  // once, so that a pending change is visible.
  const bool bDiffers = HostOf(m_table.entries[0]) != HostOf(saved.entries[0]) ||
                        m_table.entries[0].address != saved.entries[0].address;
  CheckDlgButton(IDC_CHANGE, bDiffers ? BST_CHECKED : BST_UNCHECKED);
  ShowFrameFields(bDiffers);
  return TRUE;
}

void CEditMCNetwork::ShowFrameFields(bool bShow) {
  for (int nId : kFrameFields)
    if (CWnd* pItem = GetDlgItem(nId)) {
      pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
      pItem->EnableWindow(bShow ? TRUE : FALSE);
    }
}

void CEditMCNetwork::OnChange() { ShowFrameFields(IsDlgButtonChecked(IDC_CHANGE) == BST_CHECKED); }

// Setting the text raises EN_CHANGE and so enters this method again; the second pass finds no
// blank and returns, which ends the recursion. The caret would jump to the start, so it is put at
// the end: MC 1 becomes MC1 with the caret at 3.
void CEditMCNetwork::DropBlanks(int nId) {
  CString text;
  GetDlgItemText(nId, text);
  if (text.Find(' ') < 0) return;
  text.Remove(' ');
  SetDlgItemText(nId, text);
  if (auto* pEdit = static_cast<CEdit*>(GetDlgItem(nId))) pEdit->SetSel(text.GetLength(), text.GetLength());
}

CString CEditMCNetwork::ReadHost(int nId) {
  CString text;
  GetDlgItemText(nId, text);
  // Blanks go before the cut, so that they use up none of the eight characters: AB CD EFGHI gives
  // ABCDEFGH, where cutting first would leave only ABCDEF.
  text.Remove(' ');
  return text.Left(kHostLimit);
}

void CEditMCNetwork::OnOK() {
  if (GetSafeHwnd()) {
    const CString host = ReadHost(IDC_HOST);
    if (IsDlgButtonChecked(IDC_CHANGE) == BST_CHECKED) {
      // The address is taken over only while the box is ticked; otherwise entry 0 keeps the one it
      // was loaded with.
      m_table.entries[0].address = GetAddressControl(IDC_ADDRESS);
      StoreHost(m_table.entries[0], host);
    }
    m_table.entries[2].address = GetAddressControl(IDC_GATEWAY_ADDRESS);
    // The gateway's host name as typed (the download carries it).
    StoreHost(m_table.entries[2], ReadHost(IDC_GATEWAY_HOST));
    StoreHost(m_table.entries[0], host);
    // The name goes straight to the frame, while the table stays in the page's copy, to be fetched
    // through GetNetworkTable.
    if (CNX_MasterControlFrame* pFrame = GetFrame()) pFrame->SetName(host);
    m_table.entries[4].address = GetAddressControl(IDC_SUBNET_MASK);
  }
  CPropertyPage::OnOK();
}
