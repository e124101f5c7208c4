/*
 * Edits a panel's host name and address in a private record, m_record, and can send them to the
 * panel while the sheet is open. The constructor fills the record from the working panel's network
 * entry; the saved entry is shown as the current setting. Update reads the controls, hands the
 * record to the panel manager and starts an exchange, whose progress messages come back to the
 * page. When the identity step reports success, the record goes into the working panel and the
 * document is marked modified. OK reads the controls into the record again.
 */
#include "editor/ui/mastercontrol/NX_EditMcPanelNetwork.h"

#include <cstring>

#include "editor/link/NX_SocketTransaction.h"
#include "editor/model/mastercontrol/NX_MasterControlPanel.h"
#include "editor/model/mastercontrol/NX_MasterControlPanelDnldManager.h"
#include "editor/ui/mastercontrol/MasterControlPanelEditing.h"
#include "editor/ui/mastercontrol/NX_EditVestraMasterControlPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CNX_EditMcPanelNetwork, CPropertyPage)

namespace {

using PanelPage = CNX_EditMcPanelNetwork;
using Manager = CNX_MasterControlPanelDnldManager;

// Everything the check box reveals; a control added to the change section must be listed here too,
// its label included.
const int kChangeSection[] = {PanelPage::IDC_HOST,          PanelPage::IDC_ADDRESS, PanelPage::IDC_HOST_LABEL,
                              PanelPage::IDC_ADDRESS_LABEL, PanelPage::IDC_UPDATE,  PanelPage::IDC_PROGRESS};

const DialogTemplate& PanelNetworkTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      PanelPage::IDD,
      "Network",
      280,
      190,
      WS_CHILD | WS_CAPTION,
      {
          LTEXT("The current control panel network setting:", IDC_STATIC, 7, 7, 266, 9),
          LTEXT("", PanelPage::IDC_CURRENT_HOST, 20, 22, 240, 9),
          LTEXT("", PanelPage::IDC_CURRENT_ADDRESS, 20, 34, 240, 9),
          AUTOCHECKBOX("Change network IP / host name of the existing target control panel ? ", PanelPage::IDC_CHANGE, 7,
                       52, 266, 12, WS_TABSTOP),
          LTEXT("Host Name:", PanelPage::IDC_HOST_LABEL, 20, 74, 50, 9),
          EDITTEXT(PanelPage::IDC_HOST, 76, 72, 80, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("IP Address:", PanelPage::IDC_ADDRESS_LABEL, 20, 94, 50, 9),
          CONTROL("", PanelPage::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP, 76, 92, 100, 13),
          PUSHBUTTON("Update network setting", PanelPage::IDC_UPDATE, 76, 116, 110, 14),
          CONTROL("", PanelPage::IDC_PROGRESS, PROGRESS_CLASS, WS_BORDER | WS_DISABLED, 7, 162, 266, 12),
      }};
  return t;
}

CString HostOf(const McNetworkEntry& entry) {
  char name[sizeof(entry.hostName) + 1] = {0};
  std::memcpy(name, entry.hostName, strnlen(entry.hostName, sizeof(entry.hostName)));
  return CString(name);
}

CString AddressOf(DWORD dwAddress) {
  char text[20] = "";
  CNX_SocketTransaction::FormatAddress(dwAddress, text, sizeof(text));
  return CString(text);
}

}  // namespace

CNX_EditMcPanelNetwork::CNX_EditMcPanelNetwork(CNX_EditVestraMasterControlPanel* pSheet)
    : CPropertyPage(PanelNetworkTemplate()), m_pSheet(pSheet) {
  // Without a sheet or a panel the record stays zeroed by its initializer.
  if (CNX_MasterControlPanel* pPanel = pSheet ? pSheet->GetPanel() : nullptr) m_record = *pPanel->GetNetworkEntry();
  MapControl(BN_CLICKED, IDC_CHANGE, &CNX_EditMcPanelNetwork::OnChange);
  MapControl(BN_CLICKED, IDC_UPDATE, &CNX_EditMcPanelNetwork::OnUpdate);
  MapMessage(Manager::WM_PANEL_PROGRESS, &CNX_EditMcPanelNetwork::OnPanelProgress);
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

BOOL CNX_EditMcPanelNetwork::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  const CNX_MasterControlPanel* pPanel = m_pSheet ? m_pSheet->GetPanel() : nullptr;
  const McNetworkEntry current = pPanel ? pPanel->GetSavedNetworkEntry() : McNetworkEntry{};
  CString text;
  text.Format("Host name: %s", static_cast<LPCTSTR>(HostOf(current)));
  SetDlgItemText(IDC_CURRENT_HOST, text);
  text.Format("IP Address: %s", static_cast<LPCTSTR>(AddressOf(current.address)));
  SetDlgItemText(IDC_CURRENT_ADDRESS, text);
  // The limit holds for typing only: a longer stored name set by the next line is still shown
  // whole.
  static_cast<CEdit*>(GetDlgItem(IDC_HOST))->SetLimitText(8);
  SetDlgItemText(IDC_HOST, HostOf(m_record));
  // The first octet is the lowest byte: 0x0500000A shows as 10.0.0.5.
  const DWORD a = m_record.address;
  static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_ADDRESS))
      ->SetAddress(static_cast<BYTE>(a & 0xFF), static_cast<BYTE>((a >> 8) & 0xFF), static_cast<BYTE>((a >> 16) & 0xFF),
                   static_cast<BYTE>((a >> 24) & 0xFF));
  // An entry that already differs from the saved one opens the section at once; with equal entries
  // the user has to tick the box.
  const bool bDiffers = HostOf(m_record) != HostOf(current) || m_record.address != current.address;
  static_cast<CButton*>(GetDlgItem(IDC_CHANGE))->SetCheck(bDiffers ? BST_CHECKED : BST_UNCHECKED);
  ShowChangeSection(bDiffers);
  ResetProgress();
  return TRUE;
}

// Disabling goes with hiding, so a hidden button or field cannot be triggered or take the focus.
void CNX_EditMcPanelNetwork::ShowChangeSection(bool bShow) {
  for (int nId : kChangeSection)
    if (CWnd* pItem = GetDlgItem(nId)) {
      pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
      pItem->EnableWindow(bShow ? TRUE : FALSE);
    }
}

// Changes only what is visible; typed values stay in the controls when the box is cleared.
void CNX_EditMcPanelNetwork::OnChange() {
  ShowChangeSection(static_cast<CButton*>(GetDlgItem(IDC_CHANGE))->GetCheck() == BST_CHECKED);
}

void CNX_EditMcPanelNetwork::ReadControls() {
  CString host;
  GetDlgItemText(IDC_HOST, host);
  // strncpy adds no terminator to a name of 32 or more characters, so the 33rd byte must already
  // be zero from this clear.
  std::memset(m_record.hostName, 0, sizeof(m_record.hostName));
  std::strncpy(m_record.hostName, host, 32);
  BYTE f[4] = {0, 0, 0, 0};
  static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_ADDRESS))->GetAddress(f[0], f[1], f[2], f[3]);
  m_record.address = f[0] | (f[1] << 8) | (f[2] << 16) | (static_cast<DWORD>(f[3]) << 24);
}

void CNX_EditMcPanelNetwork::ResetProgress() {
  auto* pBar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS));
  if (!pBar) return;
  pBar->SetWindowText("");
  pBar->SetRange(0, 100);
  // Two steps of 50 fill the range of 100.
  pBar->SetStep(50);
  pBar->SetPos(0);
  pBar->EnableWindow(FALSE);
}

void CNX_EditMcPanelNetwork::OnUpdate() {
  CNX_MasterControlPanel* pPanel = m_pSheet ? m_pSheet->GetPanel() : nullptr;
  if (!pPanel || !pPanel->GetPanelManager()) return;
  ReadControls();
  // The manager must hold the new record before the exchange starts, as SetPanelIdentity takes no
  // argument to carry it.
  pPanel->GetPanelManager()->SetPanelNetworkEntry(m_record);
  m_pSheet->StartExchange(this, [](Manager& manager) { manager.SetPanelIdentity(); });
  auto* pBar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS));
  pBar->EnableWindow(TRUE);
  pBar->SetWindowText("Update network information");
  pBar->SetRange(0, 100);
  pBar->SetStep(50);
  pBar->SetPos(0);
}

// Each message moves the bar one step, but only a kSetIdentity report with 1 as its second value
// and kIdentitySet as its third goes on to the confirmation; a null pointer ends there too.
LRESULT CNX_EditMcPanelNetwork::OnPanelProgress(WPARAM, LPARAM lParam) {
  const int* pProgress = reinterpret_cast<const int*>(lParam);
  if (auto* pBar = static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS))) pBar->StepIt();
  if (!pProgress || pProgress[0] != Manager::kSetIdentity || pProgress[1] != 1 ||
      pProgress[2] != Manager::kIdentitySet)
    return 0;
  CNX_MasterControlPanel* pPanel = m_pSheet ? m_pSheet->GetPanel() : nullptr;
  // The saved entry supplies the old setting for the message; m_record holds what OnUpdate read.
  const McNetworkEntry current = pPanel ? pPanel->GetSavedNetworkEntry() : McNetworkEntry{};
  CString text = "The network configuration of the target control panel has been updated from:\n";
  CString line;
  line.Format("     Host name: %s    IP Address: %s\n\n", static_cast<LPCTSTR>(HostOf(current)),
              static_cast<LPCTSTR>(AddressOf(current.address)));
  text += line;
  text += "To:\n";
  line.Format("     Host name: %s    IP Address: %s\n\n", static_cast<LPCTSTR>(HostOf(m_record)),
              static_cast<LPCTSTR>(AddressOf(m_record.address)));
  text += line;
  text += "Please reboot the target control panel and save the configuration.";
  // The working panel and the document are updated before the modal message box, so they do not
  // wait for the user's answer.
  if (pPanel) pPanel->SetNetworkEntry(m_record);
  if (const auto& setModified = GetMasterControlDocumentAccess().setModified) setModified();
  ShowMessageBox(this, text, "Update network configuration", MB_OK | MB_ICONWARNING);
  ResetProgress();
  return 0;
}

void CNX_EditMcPanelNetwork::OnOK() {
  // A page whose window was never created has no controls to read and keeps the record from the
  // constructor.
  if (GetSafeHwnd()) ReadControls();
  CPropertyPage::OnOK();
}
