/*
 * Runs one dialog in two forms, chosen by device type in OnInitDialog. An Altrivon frame gets a
 * report of cards 0 and 1; any other frame gets its active card on the left and network settings
 * on the right. There the address fields show either the active card's current addresses or the
 * programmed ones, which the page holds in m_ip, m_gateway and m_mask. Edits pass from the fields
 * to those members and then to card 0 in StoreProgrammedAddresses. CheckProgrammedAddresses reads
 * the card, not the page, so it has to run after the store.
 */
#include "editor/ui/framepages/NX_EditRouterFirmware.h"

#include <vector>

#include "editor/link/SNMPData.h"
#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/devices/NX_ControlCardManager.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/ui/devicecomm/AddressFields.h"
#include "editor/ui/devicecomm/SNMPDialog.h"
#include "editor/ui/families/morvessa/NX_MorvessaCtrlCardMain.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "editor/ui/framepages/FramePageSheet.h"
#include "editor/ui/framepages/HardwareModuleTables.h"
#include "editor/ui/frames/FrameHelp.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"

IMPLEMENT_DYNCREATE(CNX_EditRouterFirmware, CPropertyPage)

using FirmwarePage = CNX_EditRouterFirmware;

// The row index ties this table to the label arrays, so a row moved here must move there too. The
// right-hand pair of row 4, 522 and 523, is also IDC_MAC_LABEL and IDC_MAC: the Morvessa form
// reuses those two controls for the MAC address.
const FirmwarePage::Row FirmwarePage::kRows[8] = {
    {503, 502, 505, 504}, {508, 509, 510, 511}, {512, 513, 514, 515}, {516, 517, 518, 519},
    {520, 521, 522, 523}, {524, 525, 526, 527}, {528, 529, 530, 531}, {532, 533, 534, 535},
};

namespace {

constexpr int kFirmwareAltrivonType = 0x26;
constexpr int kFirmwareRowTop = 20;
constexpr int kFirmwareRowStep = 14;

// Indexed by row of kRows; both CPU groups take the same text. The Morvessa form replaces the left
// column in LabelMorvessaControls.
const char* const kAltrivonLabels[8] = {"Present:",      "Active:",           "Mode:",
                                        "Firmware Version:", "FPGA Version:", "Dip Switch, Left:",
                                        "Dip Switch, Right:", "Dip Switch, Internal:"};

const DialogTemplate& FirmwareTemplate() {
  using namespace dlg;
  // Built once, on the first call, because the rows come from a loop and cannot be written as a
  // plain initializer. Row r sits at 20 + 14 * r, so row 7 is at 118, above the radio buttons at
  // 136.
  static const DialogTemplate t = [] {
    std::vector<DialogItem> items{
        GROUPBOX("CPU A", FirmwarePage::IDC_CPU_A, 7, 7, 150, 150),
        GROUPBOX("CPU B", FirmwarePage::IDC_CPU_B, 163, 7, 150, 150),
    };
    for (int r = 0; r < 8; ++r) {
      const int y = kFirmwareRowTop + r * kFirmwareRowStep;
      const auto& row = FirmwarePage::kRows[r];
      items.push_back(LTEXT(kAltrivonLabels[r], row.label0, 13, y, 72, 9));
      items.push_back(LTEXT("", row.field0, 88, y, 64, 9));
      items.push_back(LTEXT(kAltrivonLabels[r], row.label1, 169, y, 72, 9));
      items.push_back(LTEXT("", row.field1, 244, y, 64, 9));
    }
    // Morvessa only: the network settings over card 1's fields.
    const DWORD hidden = WS_TABSTOP | WS_GROUP;
    items.push_back(CONTROL("", FirmwarePage::IDC_IP_ADDRESS, WC_IPADDRESS, hidden, 222, kFirmwareRowTop + kFirmwareRowStep - 2, 86, 12));
    items.push_back(CONTROL("", FirmwarePage::IDC_GATEWAY, WC_IPADDRESS, hidden, 222, kFirmwareRowTop + 2 * kFirmwareRowStep - 2, 86, 12));
    items.push_back(CONTROL("", FirmwarePage::IDC_SUBNET_MASK, WC_IPADDRESS, hidden, 222, kFirmwareRowTop + 3 * kFirmwareRowStep - 2, 86, 12));
    items.push_back(AUTORADIOBUTTON("Current", FirmwarePage::IDC_CURRENT, 169, 136, 60, 10, WS_GROUP | WS_TABSTOP));
    items.push_back(AUTORADIOBUTTON("Programmed", FirmwarePage::IDC_PROGRAMMED, 232, 136, 70, 10));
    items.push_back(PUSHBUTTON("SNMP...", FirmwarePage::IDC_SNMP, 7, 166, 60, 14, WS_TABSTOP));
    items.push_back(PUSHBUTTON("Advanced...", FirmwarePage::IDC_ADVANCED, 73, 166, 60, 14, WS_TABSTOP));
    items.push_back(PUSHBUTTON("Protocols...", FirmwarePage::IDC_PROTOCOLS, 139, 166, 60, 14, WS_TABSTOP));
    items.push_back(PUSHBUTTON("Download IP Info", FirmwarePage::IDC_DOWNLOAD_IP, 233, 166, 80, 14, WS_TABSTOP));
    DialogTemplate tmpl{FirmwarePage::IDD, "Control Card(s)", 320, 190, WS_CHILD | WS_CAPTION, {}};
    tmpl.items = items;
    return tmpl;
  }();
  return t;
}

// The format must take exactly two ints. Firmware uses "%d.%02d", so 2 and 5 give "2.05"; the FPGA
// version uses "%d.%d" and gives "2.5".
CString FirmwareFormat(const char* format, int a, int b) {
  CString text;
  text.Format(format, a, b);
  return text;
}

addressfields::Octets ToOctets(const std::array<BYTE, 4>& a) { return {a[0], a[1], a[2], a[3]}; }

}  // namespace

CNX_EditRouterFirmware::CNX_EditRouterFirmware() : CPropertyPage(FirmwareTemplate()) {
  MapControl(BN_CLICKED, IDC_CURRENT, &FirmwarePage::OnCurrent);
  MapControl(BN_CLICKED, IDC_PROGRAMMED, &FirmwarePage::OnProgrammed);
  MapControl(BN_CLICKED, IDC_SNMP, &FirmwarePage::OnSNMP);
  MapControl(BN_CLICKED, IDC_ADVANCED, &FirmwarePage::OnAdvanced);
  MapControl(BN_CLICKED, IDC_PROTOCOLS, &FirmwarePage::OnProtocols);
  MapControl(BN_CLICKED, IDC_DOWNLOAD_IP, &FirmwarePage::OnDownloadIPInfo);
  MapMessage(WM_COMMANDHELP, [](WPARAM, LPARAM) { return ShowFrameHelp(kHelpTopic); });
}

// Delegates to the default constructor, which maps all the handlers, so a page made either way
// reacts to the same controls.
CNX_EditRouterFirmware::CNX_EditRouterFirmware(CNX_RouterFrame* pFrame) : CNX_EditRouterFirmware() {
  m_pFrame = pFrame;
}

CString CNX_EditRouterFirmware::DipSwitchText(int nByte) { return hwmodule::BitsText(nByte); }

// The dash goes in before each even position except 0, so "0011AA" becomes "00-11-AA" with none at
// the end. An empty address stays empty.
CString CNX_EditRouterFirmware::MACText(const CString& mac) {
  CString text;
  for (int i = 0; i < mac.GetLength(); ++i) {
    if (i > 0 && i % 2 == 0) text += "-";
    text += mac[i];
  }
  return text;
}

// False without a frame, which sends OnInitDialog down the Morvessa path; the helpers used there
// cope with a null frame.
bool CNX_EditRouterFirmware::IsAltrivon() const { return m_pFrame && m_pFrame->GetDeviceType() == kFirmwareAltrivonType; }
bool CNX_EditRouterFirmware::IsAdvanced() const {
  return m_pFrame && m_pFrame->GetControlStyle() == CNX_MorvessaRouter::kAdvancedStyle;
}
bool CNX_EditRouterFirmware::IsWizard() const {
  auto* pSheet = dynamic_cast<CNX_FramePageSheet*>(GetParentSheet());
  return pSheet && pSheet->IsAddFrameWizard();
}

// Null when there is no frame, no card manager or no such card, so callers have to test the
// result.
CNX_ControlCard* CNX_EditRouterFirmware::Card(int nIndex) const {
  CNX_ControlCardManager* pCards = m_pFrame ? m_pFrame->GetControlCardManager() : nullptr;
  return pCards ? pCards->GetControlCard(nIndex) : nullptr;
}

void CNX_EditRouterFirmware::Show(int nId, bool bShow) {
  if (CWnd* pWnd = GetDlgItem(nId)) pWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}
void CNX_EditRouterFirmware::Enable(int nId, bool bEnable) {
  if (CWnd* pWnd = GetDlgItem(nId)) pWnd->EnableWindow(bEnable);
}

BOOL CNX_EditRouterFirmware::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Hides the controls that belong to the Morvessa form alone. LabelMorvessaControls shows them
  // again; on an Altrivon frame they stay hidden.
  for (int nId : {int(IDC_IP_ADDRESS), int(IDC_GATEWAY), int(IDC_SUBNET_MASK), int(IDC_CURRENT), int(IDC_PROGRAMMED),
                  int(IDC_SNMP), int(IDC_ADVANCED), int(IDC_PROTOCOLS)})
    Show(nId, false);
  if (IsAltrivon()) {
    ShowAltrivonCards();
  } else {
    // The order matters. The members must be loaded before ShowMorvessaCard displays them, and
    // LabelMorvessaControls disables the address fields and hides the download button, which would
    // undo what OnProgrammed does when ShowMorvessaCard calls it for a frame with no active card.
    LoadProgrammedAddresses();
    LabelMorvessaControls();
    ShowMorvessaCard();
  }
  return TRUE;
}

BOOL CNX_EditRouterFirmware::OnSetActive() {
  // The page offers Finish instead of Next, so it ends the add-frame wizard.
  if (IsWizard()) GetParentSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  return CPropertyPage::OnSetActive();
}

void CNX_EditRouterFirmware::ShowAltrivonCards() {
  for (int c = 0; c < 2; ++c) {
    const CNX_ControlCard* pCard = Card(c);
    // The comparison is strict: version word 592 (2 * 256 + 80) still counts as not reported, and
    // 593 is the first that does.
    const bool bReported = pCard && pCard->IsPresent() && pCard->GetFirmwareVersion() > kFirstReportedFirmware;
    auto field = [c](int r) { return c == 0 ? kRows[r].field0 : kRows[r].field1; };
    auto label = [c](int r) { return c == 0 ? kRows[r].label0 : kRows[r].label1; };
    SetDlgItemText(field(0), bReported ? "Yes" : "NA");
    if (bReported) {
      SetDlgItemText(field(1), pCard->IsActive() ? "Yes" : "No");
      SetDlgItemText(field(2), pCard->GetProgramMode() != 0 ? "Program" : "Dip Switch");
      SetDlgItemText(field(3), FirmwareFormat("%d.%02d", pCard->GetFirmwareMajor(), pCard->GetFirmwareMinor()));
      SetDlgItemText(field(4), FirmwareFormat("%d.%d", pCard->GetFPGAMajor(), pCard->GetFPGAMinor()));
      SetDlgItemText(field(5), DipSwitchText(pCard->GetDipSwitch1()));
      // The left switch is dip switch 1 and the right one is dip switch 0. The Morvessa form keeps
      // the same order for its top and center switches.
      SetDlgItemText(field(6), DipSwitchText(pCard->GetDipSwitch0()));
      SetDlgItemText(field(7), DipSwitchText(pCard->GetDipSwitch2()));
    } else {
      // Row 0 stays visible with "NA" as the only answer for this card; the other seven rows would
      // have nothing to show.
      for (int r = 1; r < 8; ++r) {
        Show(label(r), false);
        Show(field(r), false);
      }
    }
  }
  Show(IDC_DOWNLOAD_IP, false);
}

void CNX_EditRouterFirmware::LoadProgrammedAddresses() {
  // Cleared first, so that a frame without card 0 shows zero addresses. FALSE in these calls asks
  // for the programmed values, TRUE elsewhere for the current ones.
  m_ip = m_mask = m_gateway = Address{};
  if (const CNX_ControlCard* pCard = Card(0)) {
    pCard->GetIPAddressBytes(m_ip.data(), FALSE);
    pCard->GetNetMaskBytes(m_mask.data(), FALSE);
    pCard->GetGatewayAddressBytes(m_gateway.data(), FALSE);
  }
}

void CNX_EditRouterFirmware::LabelMorvessaControls() {
  SetDlgItemText(IDC_CPU_A, "Control Card");
  SetDlgItemText(IDC_CPU_B, "Network and File Settings");
  const char* const labels[8] = {"Control Style:",     "Frame Size:",         "Mode:",
                                 "Firmware Version:", "FPGA Version:",       "Dip Switch, Top:",
                                 "Dip Switch, Center:", "Dip Switch, Bottom:"};
  for (int r = 0; r < 8; ++r) SetDlgItemText(kRows[r].label0, labels[r]);
  SetDlgItemText(kRows[1].label1, "IP Address:");
  SetDlgItemText(kRows[2].label1, "Gateway:");
  SetDlgItemText(kRows[3].label1, "Subnet Mask:");
  SetDlgItemText(IDC_MAC_LABEL, "MAC Address:");
  CRect mac;
  GetDlgItem(IDC_MAC)->GetWindowRect(&mac);
  // GetWindowRect gives screen coordinates while MoveWindow expects the page's own. The extra 13
  // pixels make room for the dashes MACText adds: 12 digits become 17 characters.
  ScreenToClient(&mac);
  GetDlgItem(IDC_MAC)->MoveWindow(mac.left, mac.top, mac.Width() + 13, mac.Height());

  const CNX_ControlCard* pCard = Card(0);
  // A card that is absent or not active keeps only row 0, relabelled "Present:"; ShowMorvessaCard
  // then writes the value next to it.
  if (pCard && (!pCard->IsPresent() || !pCard->IsActive())) {
    SetDlgItemText(kRows[0].label0, "Present:");
    for (int r = 1; r < 8; ++r) {
      Show(kRows[r].label0, false);
      Show(kRows[r].field0, false);
    }
  }
  // Row 4 is left out because its right-hand pair holds the MAC address. The labels of rows 1 to 3
  // are left out too, as they now name the three address fields.
  for (int nId : {kRows[0].label1, kRows[5].label1, kRows[6].label1, kRows[7].label1, kRows[0].field1,
                  kRows[1].field1, kRows[2].field1, kRows[3].field1, kRows[5].field1, kRows[6].field1,
                  kRows[7].field1})
    Show(nId, false);
  for (int nId : {int(IDC_IP_ADDRESS), int(IDC_GATEWAY), int(IDC_SUBNET_MASK), int(IDC_SNMP), int(IDC_ADVANCED),
                  int(IDC_PROTOCOLS), int(IDC_CURRENT), int(IDC_PROGRAMMED)})
    Show(nId, true);
  Show(IDC_DOWNLOAD_IP, false);
  if (!IsAdvanced())
    for (int nId : {int(IDC_CURRENT), int(IDC_PROGRAMMED), int(IDC_ADVANCED), int(IDC_SNMP), int(IDC_PROTOCOLS)})
      Enable(nId, false);
  // The addresses start out read-only on every Morvessa frame; OnProgrammed is what opens them for
  // editing.
  for (int nId : {int(IDC_IP_ADDRESS), int(IDC_GATEWAY), int(IDC_SUBNET_MASK), int(IDC_MAC)}) Enable(nId, false);
}

void CNX_EditRouterFirmware::ShowMorvessaCard() {
  CNX_ControlCardManager* pCards = m_pFrame ? m_pFrame->GetControlCardManager() : nullptr;
  // The left side describes whichever card is active, while the programmed addresses belong to
  // card 0, so the two may come from different cards.
  const CNX_ControlCard* pCard = pCards ? pCards->GetActiveCard() : nullptr;
  if (!pCard) {
    SetDlgItemText(kRows[0].field0, "N/A");
    if (IsAdvanced()) {
      Enable(IDC_CURRENT, false);
      // With no active card there are no current values, so Current is disabled and Programmed
      // chosen. CheckRadioButton sends no click notification, hence the direct call to
      // OnProgrammed.
      CheckRadioButton(IDC_CURRENT, IDC_PROGRAMMED, IDC_PROGRAMMED);
      OnProgrammed();
    }
    return;
  }
  SetDlgItemText(kRows[0].field0, IsAdvanced() ? "Advance" : "Standard");
  // m_pFrame cannot be null here, because the card was reached through it.
  const int nSize = m_pFrame->GetFrameSize();
  SetDlgItemText(kRows[1].field0, nSize == 0 ? "1RU" : nSize == 1 ? "2RU" : "Unknown");
  const int nMode = pCard->GetProgramMode();
  SetDlgItemText(kRows[2].field0, nMode == 0   ? "Dipswitch"
                                  : nMode == 1 ? "Simple Partition"
                                  : nMode == 2 ? "Advance Partition"
                                               : "Unknown");
  SetDlgItemText(kRows[3].field0, FirmwareFormat("%d.%02d", pCard->GetFirmwareMajor(), pCard->GetFirmwareMinor()));
  SetDlgItemText(kRows[4].field0, FirmwareFormat("%d.%d", pCard->GetFPGAMajor(), pCard->GetFPGAMinor()));
  SetDlgItemText(kRows[5].field0, DipSwitchText(pCard->GetDipSwitch1()));
  SetDlgItemText(kRows[6].field0, DipSwitchText(pCard->GetDipSwitch0()));
  SetDlgItemText(kRows[7].field0, DipSwitchText(pCard->GetDipSwitch2()));
  if (IsAdvanced()) {
    CheckRadioButton(IDC_CURRENT, IDC_PROGRAMMED, IDC_CURRENT);
    Address ip{}, gateway{}, mask{};
    pCard->GetIPAddressBytes(ip.data(), TRUE);
    pCard->GetGatewayAddressBytes(gateway.data(), TRUE);
    pCard->GetNetMaskBytes(mask.data(), TRUE);
    ShowAddresses(ip, gateway, mask);
    SetDlgItemText(IDC_MAC, MACText(pCard->GetMACAddress(TRUE)));
  } else {
    // Read-only: the programmed settings the frame is downloaded with.
    ShowAddresses(m_ip, m_gateway, m_mask);
    if (const CNX_ControlCard* pFirst = Card(0)) SetDlgItemText(IDC_MAC, MACText(pFirst->GetMACAddress(FALSE)));
  }
}

void CNX_EditRouterFirmware::ShowAddresses(const Address& ip, const Address& gateway, const Address& mask) {
  addressfields::Show(*this, IDC_IP_ADDRESS, ToOctets(ip));
  addressfields::Show(*this, IDC_GATEWAY, ToOctets(gateway));
  addressfields::Show(*this, IDC_SUBNET_MASK, ToOctets(mask));
}

void CNX_EditRouterFirmware::ReadAddressFields() {
  addressfields::Octets o{};
  // All three reads share one buffer, so each result has to be copied into its member before the
  // next read.
  addressfields::Read(*this, IDC_IP_ADDRESS, o);
  m_ip = {o[0], o[1], o[2], o[3]};
  addressfields::Read(*this, IDC_GATEWAY, o);
  m_gateway = {o[0], o[1], o[2], o[3]};
  addressfields::Read(*this, IDC_SUBNET_MASK, o);
  m_mask = {o[0], o[1], o[2], o[3]};
}

void CNX_EditRouterFirmware::OnCurrent() {
  // Only fields that showed the programmed values hold edits to keep.
  if (m_bShowingProgrammed) ReadAddressFields();
  // Cleared after the fields have been read. A second click on Current then finds it false and
  // does not take the current addresses for programmed ones.
  m_bShowingProgrammed = false;
  CNX_ControlCardManager* pCards = m_pFrame ? m_pFrame->GetControlCardManager() : nullptr;
  const CNX_ControlCard* pCard = pCards ? pCards->GetActiveCard() : nullptr;
  if (pCard && IsAdvanced()) {
    Address ip{}, gateway{}, mask{};
    pCard->GetIPAddressBytes(ip.data(), TRUE);
    pCard->GetGatewayAddressBytes(gateway.data(), TRUE);
    pCard->GetNetMaskBytes(mask.data(), TRUE);
    ShowAddresses(ip, gateway, mask);
    SetDlgItemText(IDC_MAC, MACText(pCard->GetMACAddress(TRUE)));
  }
  for (int nId : {int(IDC_IP_ADDRESS), int(IDC_GATEWAY), int(IDC_SUBNET_MASK)}) Enable(nId, false);
  Show(IDC_MAC_LABEL, true);
  Show(IDC_MAC, true);
  Show(IDC_DOWNLOAD_IP, false);
}

void CNX_EditRouterFirmware::OnProgrammed() {
  // A standard frame never gets past this line, so its address fields stay disabled and its
  // download button hidden.
  if (!IsAdvanced()) return;
  m_bShowingProgrammed = true;
  ShowAddresses(m_ip, m_gateway, m_mask);
  if (const CNX_ControlCard* pCard = Card(0)) SetDlgItemText(IDC_MAC, MACText(pCard->GetMACAddress(FALSE)));
  for (int nId : {int(IDC_IP_ADDRESS), int(IDC_GATEWAY), int(IDC_SUBNET_MASK)}) Enable(nId, true);
  Show(IDC_MAC_LABEL, false);
  Show(IDC_MAC, false);
  // A download belongs to a frame that is already set up, so the wizard does not offer the button.
  Show(IDC_DOWNLOAD_IP, !IsWizard());
}

void CNX_EditRouterFirmware::StoreProgrammedAddresses() {
  auto* pRouter = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame);
  // The members are zero until OnInitDialog loads them; storing them from a page that was never
  // opened would wipe the card's addresses. The cast also stops here for a frame that is not a
  // CNX_MorvessaRouter.
  if (!pRouter || !GetWidget()) return;
  // Under Current the fields hold the active card's addresses, and reading them would make those
  // the programmed ones. The members already hold what was last edited.
  if (IsDlgButtonChecked(IDC_PROGRAMMED)) {
    UpdateData(TRUE);
    ReadAddressFields();
  }
  CNX_ControlCard* pCard = Card(0);
  if (!pCard) return;
  bool bChanged = false;
  // Takes the getter and setter as member pointers so that the three addresses share one
  // compare-and-set. The setter runs only on a difference, and one difference is enough to set
  // bChanged.
  auto store = [&](const Address& page, void (CNX_ControlCard::*get)(BYTE*, BOOL) const,
                   void (CNX_ControlCard::*set)(const BYTE*, BOOL)) {
    Address card{};
    (pCard->*get)(card.data(), FALSE);
    if (card != page) {
      (pCard->*set)(page.data(), FALSE);
      bChanged = true;
    }
  };
  store(m_ip, &CNX_ControlCard::GetIPAddressBytes, &CNX_ControlCard::SetIPAddressBytes);
  store(m_gateway, &CNX_ControlCard::GetGatewayAddressBytes, &CNX_ControlCard::SetGatewayAddressBytes);
  store(m_mask, &CNX_ControlCard::GetNetMaskBytes, &CNX_ControlCard::SetNetMaskBytes);
  // An unchanged page keeps a change that is still waiting for a download.
  if (bChanged) pRouter->SetNetworkModified(1);
}

bool CNX_EditRouterFirmware::CheckProgrammedAddresses() {
  const CNX_ControlCard* pCard = Card(0);
  // Without card 0 there is nothing to check and the caller may go on.
  if (!pCard) return true;
  const char* message = nullptr;
  // Only a value of 0 is refused, and one message is shown at a time: with mask and gateway both
  // 0, the user sees the mask message first.
  if (pCard->GetNetMask(FALSE) == 0)
    message = kNoMaskMessage;
  else if (pCard->GetGatewayAddress(FALSE) == 0)
    message = kNoGatewayMessage;
  else if (pCard->GetIPAddress(FALSE) == 0)
    message = kNoAddressMessage;
  if (!message) return true;
  AfxMessageBox(message, MB_OK);
  return false;
}

LRESULT CNX_EditRouterFirmware::OnWizardBack() {
  StoreProgrammedAddresses();
  return CPropertyPage::OnWizardBack();
}

void CNX_EditRouterFirmware::OnOK() {
  StoreProgrammedAddresses();
  CPropertyPage::OnOK();
}

BOOL CNX_EditRouterFirmware::OnWizardFinish() {
  StoreProgrammedAddresses();
  if (IsAdvanced()) {
    // Set even when no address changed, so that a newly added frame is marked for its first
    // network download.
    if (auto* pRouter = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame)) pRouter->SetNetworkModified(1);
    // FALSE keeps the wizard open. The addresses are already on the card by then and stay there
    // while the user corrects them.
    if (!CheckProgrammedAddresses()) return FALSE;
  }
  return CPropertyPage::OnWizardFinish();
}

void CNX_EditRouterFirmware::OnDownloadIPInfo() {
  StoreProgrammedAddresses();
  auto* pRouter = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame);
  if (IsAdvanced()) {
    if (pRouter) pRouter->SetNetworkModified(1);
    // Stops before anything is sent; the stored addresses and the modified mark remain.
    if (!CheckProgrammedAddresses()) return;
  }
  if (pRouter) pRouter->UpdateEthernetSettings(this);
}

void CNX_EditRouterFirmware::OnSNMP() {
  if (!m_pFrame) return;
  // The dialog edits a copy, so Cancel leaves the frame's data as it was. On OK the frame is
  // written only if the copy differs.
  CSNMPData copy(*m_pFrame->GetSNMPData());
  CSNMPDialog dlg(&copy, this);
  if (dlg.DoModal() == IDOK && copy != *m_pFrame->GetSNMPData()) *m_pFrame->GetSNMPData() = copy;
}

void CNX_EditRouterFirmware::OnAdvanced() {
  auto* pRouter = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame);
  if (!pRouter) return;
  // The sheet is handed card 0 itself rather than a copy; the login text is written back to the
  // router only on OK.
  CNX_MorvessaCtrlCardMain sheet("Control Card", Card(0), pRouter->GetFrameID(), pRouter->GetFtpLogin(), this);
  if (sheet.DoModal() == IDOK) pRouter->SetFtpLogin(sheet.GetMapName());
}

void CNX_EditRouterFirmware::OnProtocols() {
  auto* pRouter = dynamic_cast<CNX_MorvessaRouter*>(m_pFrame);
  if (!pRouter) return;
  // Edited as a copy and written back whole on OK, so a cancelled sheet changes nothing in the
  // router's list.
  CPindralConfig copy(*pRouter->GetProtocolList());
  if (OpenPindralProtocolsSheet(copy, pRouter, "Morvessa", this) == IDOK) *pRouter->GetProtocolList() = copy;
}
