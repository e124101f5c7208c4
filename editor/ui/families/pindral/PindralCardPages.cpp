/*
 * Builds and runs two property pages that show and edit one CPindralConfig, held only by pointer,
 * which must be set before the pages are created. The control card fills its fields from the
 * configuration, keeps the programmed addresses in its own members while the user switches between
 * the two address views, and writes them back in OnOK. Frame ID, SNMP and advanced changes reach
 * the configuration sooner, when the choice is made or their dialog closes with OK. The
 * detected-cards page hosts a hot-spot picture that draws a single slot, and answers the picture's
 * tool-tip and selection messages.
 */
#include "editor/ui/families/pindral/PindralCardPages.h"

#include <cstdlib>
#include <cstring>

#include "editor/link/SNMPData.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/ui/devicecomm/SNMPDialog.h"
#include "editor/ui/families/pindral/PindralAdvSettings.h"
#include "editor/ui/families/pindral/PindralGatewayEditing.h"
#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNCREATE(CPindralCtrlCard, CPropertyPage)
IMPLEMENT_DYNCREATE(CPindralDetectedCardPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CPindralCardGUI, CNX_HotSpotManager)

namespace {

using Card = CPindralCtrlCard;
using Detected = CPindralDetectedCardPage;

// Shared by the fields that only report values: the text can scroll, but the user cannot type in
// it.
constexpr DWORD kReadOnlyEdit = ES_READONLY | ES_AUTOHSCROLL | WS_BORDER;
// Device type code by which OnDownloadIpInfo knows that the owner is a CPindralGateway.
constexpr int kPindralType = 0x4A;

// The template is built on the first call and the same object serves each page made later. IDs 938
// to 943 belong to labels that OnInitDialog hides as one range outside gateway mode, so a label
// that must stay visible there needs an ID outside it, as the name label has with 937. The ID box
// is owner-drawn for its coloured entries and has no CBS_SORT, so entries stay in the order they
// are added.
const DialogTemplate& CtrlCardTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      Card::IDD,
      "Control Card",
      360,
      190,
      WS_CHILD | WS_CAPTION,
      {
          GROUPBOX("System Information", 507, 7, 4, 346, 92),
          LTEXT("Name:", Card::IDC_NAME_LABEL, 14, 18, 70, 9),
          EDITTEXT(Card::IDC_NAME, 90, 16, 100, 12, kReadOnlyEdit),
          LTEXT("ID:", 938, 14, 34, 70, 9),
          COMBOBOX(Card::IDC_ID, 90, 32, 50, 140,
                   CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP),
          LTEXT("The selected ID is used by another device.  Tolvan recommends using an ID not in use unless this "
                "device is used with an LCP panel.",
                Card::IDC_WARNING, 196, 14, 152, 34),
          LTEXT("Firmware Version:", 939, 14, 52, 70, 9),
          EDITTEXT(Card::IDC_FIRMWARE, 90, 50, 50, 12, kReadOnlyEdit),
          LTEXT("FPGA Version:", 940, 14, 68, 70, 9),
          EDITTEXT(Card::IDC_FPGA, 90, 66, 50, 12, kReadOnlyEdit),
          LTEXT("Dip Switch, Top:", 941, 196, 52, 80, 9),
          EDITTEXT(Card::IDC_DIP_TOP, 280, 50, 60, 12, kReadOnlyEdit),
          LTEXT("Dip Switch, Middle:", 942, 196, 66, 80, 9),
          EDITTEXT(Card::IDC_DIP_MIDDLE, 280, 64, 60, 12, kReadOnlyEdit),
          LTEXT("Dip Switch, Bottom:", Card::IDC_LAST_LABEL, 196, 80, 80, 9),
          EDITTEXT(Card::IDC_DIP_BOTTOM, 280, 78, 60, 12, kReadOnlyEdit),
          GROUPBOX("Network Information", 506, 7, 98, 346, 72),
          AUTORADIOBUTTON("Current", Card::IDC_CURRENT, 14, 108, 60, 10, WS_GROUP | WS_TABSTOP),
          AUTORADIOBUTTON("Programmed", Card::IDC_PROGRAMMED, 80, 108, 70, 10),
          LTEXT("IP Address:", IDC_STATIC, 14, 124, 70, 9),
          CONTROL("", Card::IDC_IP, WC_IPADDRESS, WS_TABSTOP, 90, 122, 100, 13),
          LTEXT("Gateway:", IDC_STATIC, 14, 139, 70, 9),
          CONTROL("", Card::IDC_GATEWAY, WC_IPADDRESS, WS_TABSTOP, 90, 137, 100, 13),
          LTEXT("Subnet Mask:", IDC_STATIC, 14, 154, 70, 9),
          CONTROL("", Card::IDC_MASK, WC_IPADDRESS, WS_TABSTOP, 90, 152, 100, 13),
          LTEXT("MAC Address:", Card::IDC_MAC_LABEL, 200, 124, 60, 9),
          EDITTEXT(Card::IDC_MAC, 262, 122, 84, 12, kReadOnlyEdit),
          PUSHBUTTON("Download IP Info", Card::IDC_DOWNLOAD_IP, 262, 150, 84, 14, WS_TABSTOP),
          PUSHBUTTON("SNMP...", Card::IDC_SNMP, 7, 174, 60, 14, WS_TABSTOP),
          PUSHBUTTON("Advanced...", Card::IDC_ADVANCED, 72, 174, 60, 14, WS_TABSTOP),
      }};
  return t;
}

// Built once as well. The position of the frame text is only a start: the page's OnInitDialog
// moves it below the picture.
const DialogTemplate& DetectedTemplate() {
  using namespace dlg;
  static const DialogTemplate t{Detected::IDD,
                                "Detected Cards",
                                360,
                                190,
                                WS_CHILD | WS_CAPTION,
                                {
                                    CTEXT("1RU Frame", Detected::IDC_FRAME_TEXT, 40, 110, 60, 20),
                                    GROUPBOX("Card Properties", IDC_STATIC, 170, 7, 183, 72),
                                    LTEXT("Card Type:", IDC_STATIC, 178, 22, 66, 9),
                                    EDITTEXT(Detected::IDC_CARD_TYPE, 248, 20, 98, 12, kReadOnlyEdit),
                                    LTEXT("Back Panel Type:", IDC_STATIC, 178, 40, 66, 9),
                                    EDITTEXT(Detected::IDC_BACK_PANEL, 248, 38, 98, 12, kReadOnlyEdit),
                                    LTEXT("Version:", IDC_STATIC, 178, 58, 66, 9),
                                    EDITTEXT(Detected::IDC_VERSION, 248, 56, 98, 12, kReadOnlyEdit),
                                }};
  return t;
}

// The sheet picks the help topic from its active page, so a page passes the request up and returns
// the sheet's answer. Without a parent sheet the request is reported as handled and nothing opens.
LRESULT ForwardHelp(CPropertyPage& page, WPARAM w, LPARAM l) {
  if (CPropertySheet* sheet = page.GetParentSheet()) return sheet->SendMessage(WM_COMMANDHELP, w, l);
  return TRUE;
}

CString Dotted(DWORD dw) {
  CString text;
  text.Format("%d.%d.%d.%d", static_cast<int>((dw >> 24) & 0xFF), static_cast<int>((dw >> 16) & 0xFF),
              static_cast<int>((dw >> 8) & 0xFF), static_cast<int>(dw & 0xFF));
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------
// CPindralCtrlCard

CPindralCtrlCard::CPindralCtrlCard() : CPropertyPage(CtrlCardTemplate()) {
  // The ID box reports CBN_SELCHANGE only for a choice made by the user, so SetCurSel in
  // FillSystemInformation does not run OnIdChanged and write the ID back.
  MapCommand(IDC_CURRENT, &CPindralCtrlCard::OnCurrent);
  MapCommand(IDC_PROGRAMMED, &CPindralCtrlCard::OnProgrammed);
  MapCommand(IDC_DOWNLOAD_IP, &CPindralCtrlCard::OnDownloadIpInfo);
  MapCommand(IDC_SNMP, &CPindralCtrlCard::OnSnmp);
  MapCommand(IDC_ADVANCED, &CPindralCtrlCard::OnAdvanced);
  MapControl(CBN_SELCHANGE, IDC_ID, &CPindralCtrlCard::OnIdChanged);
  MapMessage(WM_COMMANDHELP, &CPindralCtrlCard::OnCommandHelp);
}

CPindralCtrlCard::~CPindralCtrlCard() = default;

LRESULT CPindralCtrlCard::OnCommandHelp(WPARAM w, LPARAM l) { return ForwardHelp(*this, w, l); }

// Shifts each bit down to bit 0 and tests it, leading zeros included, so the text has eight
// characters for any byte: 0xA1 gives "10100001".
CString CPindralCtrlCard::DipText(BYTE by) {
  CString text;
  for (int bit = 7; bit >= 0; --bit) text += (by >> bit) & 1 ? '1' : '0';
  return text;
}

// Both halves are printed in decimal without padding, so 0x010A gives "1.10", which is a higher
// version than "1.9". Bits above 15 are dropped.
CString CPindralCtrlCard::VersionText(int nVersion) {
  CString text;
  text.Format("%d.%d", (nVersion >> 8) & 0xFF, nVersion & 0xFF);
  return text;
}

// SetModes, SetConfig and SetNameText must have been called by now, because the choice of visible
// controls and the first values are settled here once.
BOOL CPindralCtrlCard::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // Both controls must be attached before FillSystemInformation runs, since it adds its coloured
  // entries through m_ids.
  m_ids.SubclassDlgItem(IDC_ID, this);
  m_warning.SubclassDlgItem(IDC_WARNING, this);
  m_warning.SetTextColor(kInUseColor);
  if (m_pConfig) {
    const CPindralSystemInfo& info = m_pConfig->GetSystemInfo();
    // The programmed addresses are loaded whichever view opens first: OnProgrammed shows them
    // later, and OnOK compares them with the configuration even if the user never leaves the
    // Current view.
    m_dwIp = info.GetConfigIpAddress();
    m_dwGateway = info.GetConfigGateway();
    m_dwMask = info.GetConfigSubnetMask();
  }
  if (m_nGatewayMode) {
    FillSystemInformation();
  } else {
    // Outside gateway mode the name is the only system information left. The MAC address stays
    // hidden there too, as the later ShowWindow calls test the same mode.
    for (int id : {IDC_SNMP, IDC_ADVANCED, IDC_ID, IDC_FIRMWARE, IDC_FPGA, IDC_DIP_TOP, IDC_DIP_MIDDLE, IDC_DIP_BOTTOM,
                   IDC_WARNING, IDC_MAC_LABEL, IDC_MAC})
      if (CWnd* pItem = GetDlgItem(id)) pItem->ShowWindow(SW_HIDE);
    // Reaches the labels that have no constant of their own; both ends of the range are included.
    for (int id = IDC_FIRST_LABEL; id <= IDC_LAST_LABEL; ++id)
      if (CWnd* pItem = GetDlgItem(id)) pItem->ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_NAME, m_strName.IsEmpty() ? CString("N//A") : " " + m_strName);
  }
  if (m_nAddMode) {
    // Add mode offers the programmed view alone. CheckRadioButton sends no click, so OnProgrammed
    // is called directly to fill and enable the fields.
    GetDlgItem(IDC_CURRENT)->EnableWindow(FALSE);
    CheckRadioButton(IDC_CURRENT, IDC_PROGRAMMED, IDC_PROGRAMMED);
    OnProgrammed();
  } else {
    // Repeats the display part of OnCurrent instead of calling it: OnCurrent first stores the
    // address fields, which are not filled yet, and would replace the programmed addresses loaded
    // above.
    CheckRadioButton(IDC_CURRENT, IDC_PROGRAMMED, IDC_CURRENT);
    if (m_pConfig) {
      const CPindralSystemInfo& info = m_pConfig->GetSystemInfo();
      ShowAddresses(info.GetActiveIpAddress(), info.GetActiveGateway(), info.GetActiveSubnetMask(), FALSE);
      SetDlgItemText(IDC_MAC, info.GetActiveMacAddress());
    }
    GetDlgItem(IDC_MAC_LABEL)->ShowWindow(m_nGatewayMode ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_MAC)->ShowWindow(m_nGatewayMode ? SW_SHOW : SW_HIDE);
    GetDlgItem(IDC_DOWNLOAD_IP)->ShowWindow(SW_HIDE);
  }
  return TRUE;
}

// An ID counts as used when a panel or a combiner has it. Without a device list the answer is
// FALSE, so no entry is coloured and the warning stays hidden.
BOOL CPindralCtrlCard::IsIdInUse(int nId) const {
  const PindralEditingAccess& access = GetPindralEditingAccess();
  CNX_DeviceList* pList = access.deviceList ? access.deviceList() : nullptr;
  return pList && (pList->IsPanelAddressUsed(nId) || pList->IsCombinerSystemIDUsed(nId));
}

void CPindralCtrlCard::FillSystemInformation() {
  if (!m_pConfig) return;
  const CPindralSystemInfo& info = m_pConfig->GetSystemInfo();
  const PindralEditingAccess& access = GetPindralEditingAccess();
  CNX_DeviceList* pList = access.deviceList ? access.deviceList() : nullptr;
  const int current = info.GetFrameId();
  m_ids.SetColumnCount(1);
  int selected = -1;
  for (int id = 0; id < 512; ++id) {
    // The list answers with the ID itself when that ID is free. The frame's own ID is added even
    // if it is not free, so that it can be selected; without a device list it is the only entry.
    const bool bFree = pList && pList->GetFreeGatewayFrameID(id) == id;
    if (!bFree && id != current) continue;
    CString text;
    text.Format("%d", id);
    const int at = m_ids.AddString(text);
    if (at < 0) continue;
    // Position and ID differ as soon as one ID is skipped, so the ID is kept with its entry. With
    // current ID 5 and only 0, 1 and 7 free, the box holds 0, 1, 5, 7 and position 2 is selected.
    m_ids.SetItemUserData(at, static_cast<DWORD_PTR>(id));
    m_ids.SetItemTextColor(at, IsIdInUse(id) ? kInUseColor : RGB(0, 0, 0));
    if (id == current) selected = at;
  }
  // Still -1, which selects nothing, when the current ID lies outside 0 to 511 or could not be
  // added.
  m_ids.SetCurSel(selected);
  ShowWarning(current);
  SetDlgItemText(IDC_NAME, m_pConfig->GetModelFlag() ? "Pindral Frame" : "Pindral 2 Frame");
  // One test covers all five fields: while the firmware version is 0, the FPGA and DIP-switch
  // fields stay blank as well.
  if (info.GetFirmwareVersion() != 0) {
    SetDlgItemText(IDC_FIRMWARE, VersionText(info.GetFirmwareVersion()));
    SetDlgItemText(IDC_FPGA, VersionText(info.GetFpgaVersion()));
    SetDlgItemText(IDC_DIP_TOP, DipText(info.GetTopDipSwitch()));
    SetDlgItemText(IDC_DIP_MIDDLE, DipText(info.GetMiddleDipSwitch()));
    SetDlgItemText(IDC_DIP_BOTTOM, DipText(info.GetBottomDipSwitch()));
  }
}

// Runs for the first ID shown and again after each choice, so the text follows the selected entry.
void CPindralCtrlCard::ShowWarning(int nId) {
  if (CWnd* pWarning = GetDlgItem(IDC_WARNING)) pWarning->ShowWindow(IsIdInUse(nId) ? SW_SHOW : SW_HIDE);
}

void CPindralCtrlCard::OnIdChanged() {
  const int at = m_ids.GetCurSel();
  if (at < 0 || !m_pConfig) return;
  const int id = static_cast<int>(m_ids.GetItemUserData(at));
  // The configuration changes at once and not in OnOK, so a caller that wants to cancel the choice
  // has to discard this configuration object.
  m_pConfig->GetSystemInfo().SetFrameId(id);
  ShowWarning(id);
}

// Gives 0 when the control is missing, a value that OnDownloadIpInfo refuses.
DWORD CPindralCtrlCard::ReadAddress(int nId) {
  DWORD dw = 0;
  if (auto* pCtrl = static_cast<CIPAddressCtrl*>(GetDlgItem(nId))) pCtrl->GetAddress(dw);
  return dw;
}

// bEnable tells the two views apart: active addresses are shown disabled, programmed ones can be
// edited.
void CPindralCtrlCard::ShowAddresses(DWORD dwIp, DWORD dwGateway, DWORD dwMask, BOOL bEnable) {
  const std::pair<int, DWORD> fields[] = {{IDC_IP, dwIp}, {IDC_GATEWAY, dwGateway}, {IDC_MASK, dwMask}};
  for (const auto& f : fields)
    if (auto* pCtrl = static_cast<CIPAddressCtrl*>(GetDlgItem(f.first))) {
      pCtrl->SetAddress(f.second);
      pCtrl->EnableWindow(bEnable);
    }
}

// Reads whatever the three fields show at that moment, which is why OnOK looks at the radio button
// first.
void CPindralCtrlCard::StoreProgrammed() {
  m_dwIp = ReadAddress(IDC_IP);
  m_dwGateway = ReadAddress(IDC_GATEWAY);
  m_dwMask = ReadAddress(IDC_MASK);
}

void CPindralCtrlCard::OnCurrent() {
  // Must come before ShowAddresses, which puts the active addresses into the same three fields;
  // edits made under Programmed would be lost otherwise.
  StoreProgrammed();
  if (m_pConfig) {
    const CPindralSystemInfo& info = m_pConfig->GetSystemInfo();
    ShowAddresses(info.GetActiveIpAddress(), info.GetActiveGateway(), info.GetActiveSubnetMask(), FALSE);
    SetDlgItemText(IDC_MAC, info.GetActiveMacAddress());
  }
  GetDlgItem(IDC_MAC_LABEL)->ShowWindow(m_nGatewayMode ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_MAC)->ShowWindow(m_nGatewayMode ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_DOWNLOAD_IP)->ShowWindow(SW_HIDE);
}

void CPindralCtrlCard::OnProgrammed() {
  // Shows the members and not the configuration, so edits that OnCurrent kept aside appear again.
  ShowAddresses(m_dwIp, m_dwGateway, m_dwMask, TRUE);
  if (m_pConfig) SetDlgItemText(IDC_MAC, m_pConfig->GetSystemInfo().GetConfigMacAddress());
  GetDlgItem(IDC_MAC_LABEL)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_MAC)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_DOWNLOAD_IP)->ShowWindow(m_nAddMode ? SW_HIDE : SW_SHOW);
}

void CPindralCtrlCard::OnDownloadIpInfo() {
  if (!m_pOwner) return;
  // Taken from the fields themselves, so edits count here before OnOK has stored them.
  const DWORD dwIp = ReadAddress(IDC_IP);
  const DWORD dwGateway = ReadAddress(IDC_GATEWAY);
  const DWORD dwMask = ReadAddress(IDC_MASK);
  // Only the first zero address is reported, in the order IP address, gateway, subnet mask, and
  // nothing is sent.
  const char* problem = dwIp == 0 ? "Invalid IP Address." : dwGateway == 0 ? "Invalid Gateway Address."
                                                         : dwMask == 0    ? "Invalid Subnet Address."
                                                                          : nullptr;
  if (problem) {
    AfxMessageBox(problem, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  int result = 0;
  // An IDE panel, or an ABA panel that takes its configuration over the
  // network, updates its own addresses over the router link.
  auto* pPanel = dynamic_cast<CHardControlPanel*>(m_pOwner);
  // A hard panel that fits neither case still reaches the device type test below. If no branch
  // applies, result stays 0 and the configuration is left alone.
  if (pPanel && (pPanel->IsIDEPanel() || (pPanel->IsABAPanel() && pPanel->GetTransferMode() == 2)))
    result = pPanel->UpdateEthernetInformation(this, dwIp, dwGateway, dwMask);
  else if (m_pOwner->GetDeviceType() == kPindralType)
    result = static_cast<CPindralGateway&>(*m_pOwner).ApplyNetworkSettings(this, dwIp, dwGateway, dwMask);
  // After a success the active addresses follow the values just sent, so the Current view shows
  // them without asking the device again. The programmed addresses are left to OnOK.
  if (result && m_pConfig) {
    CPindralSystemInfo& info = m_pConfig->GetSystemInfo();
    info.SetActiveIpAddress(dwIp);
    info.SetActiveGateway(dwGateway);
    info.SetActiveSubnetMask(dwMask);
  }
}

void CPindralCtrlCard::OnSnmp() {
  if (!m_pConfig) return;
  // The dialog edits a copy, so Cancel leaves the configuration as it was, and an unchanged copy
  // is not written back.
  CSNMPData copy = m_pConfig->GetSnmpData();
  CSNMPDialog dlg(&copy, this);
  if (dlg.DoModal() == IDOK && copy != m_pConfig->GetSnmpData()) m_pConfig->GetSnmpData() = copy;
}

void CPindralCtrlCard::OnAdvanced() {
  if (!m_pConfig) return;
  CPindralSystemInfo& info = m_pConfig->GetSystemInfo();
  CPindralAdvSettingSheet sheet("Advance Settings", this);
  // The pages take their values before DoModal creates their windows and are read after it
  // returns. Frame ID and active address only go in; the time server settings and the FTP user
  // name come back on OK.
  sheet.GetTimeServerPage().m_nTimeZoneId = info.GetTimeZoneId();
  sheet.GetTimeServerPage().m_nTimeout = info.GetTimeServerTimeout();
  sheet.GetTimeServerPage().m_dwAddress = info.GetTimeServerAddress();
  sheet.GetMapNamePage().m_nDeviceAddress = info.GetFrameId();
  sheet.GetMapNamePage().m_strAddress = Dotted(info.GetActiveIpAddress());
  sheet.GetMapNamePage().m_strFtpUser = m_pConfig->GetFtpUserName();
  if (sheet.DoModal() != IDOK) return;
  info.SetTimeServerAddress(sheet.GetTimeServerPage().m_dwAddress);
  info.SetTimeServerTimeout(sheet.GetTimeServerPage().m_nTimeout);
  info.SetTimeZoneId(sheet.GetTimeServerPage().m_nTimeZoneId);
  m_pConfig->SetFtpUserName(sheet.GetMapNamePage().m_strFtpUser);
}

void CPindralCtrlCard::OnOK() {
  // A page that was never opened has no window, and its address members are still 0 because
  // OnInitDialog has not loaded them. Without this test those zeros would replace the configured
  // addresses.
  if (GetSafeHwnd() && m_pConfig) {
    // In the Current view the fields hold active addresses, so they are not read and the members
    // keep the programmed ones.
    if (IsDlgButtonChecked(IDC_PROGRAMMED) == BST_CHECKED) StoreProgrammed();
    CPindralSystemInfo& info = m_pConfig->GetSystemInfo();
    if (info.GetConfigIpAddress() != m_dwIp) info.SetConfigIpAddress(m_dwIp);
    if (info.GetConfigGateway() != m_dwGateway) info.SetConfigGateway(m_dwGateway);
    if (info.GetConfigSubnetMask() != m_dwMask) info.SetConfigSubnetMask(m_dwMask);
  }
  CPropertyPage::OnOK();
}

// ---------------------------------------------------------------------------
// CPindralCardGUI

CPindralCardGUI::CPindralCardGUI() { SetPictureArea(CNX_RelativeRect(0.02, 0.02, 0.98, 0.98)); }

// Can be called again with another configuration. The selected name is saved before RemoveAll
// drops the spot that holds it, and is used to select the rebuilt spot. A null configuration
// leaves no spots.
void CPindralCardGUI::SetConfig(CPindralConfig* pConfig) {
  m_pConfig = pConfig;
  CString selected;
  if (CNX_HotSpot* pSelected = GetSelectedHotSpot()) selected = pSelected->GetName();
  GetHotSpotList().RemoveAll();
  const int count = m_pConfig && m_pConfig->GetSystemInfo().GetBackPanelVersion() != 0 ? 1 : 0;
  for (int i = 0; i < count; ++i) {
    auto* pSpot = new CNX_HotSpot;
    // Each slot gets an equal share of the height and 85 percent of the width, the area that
    // OnPaint fills. With a count of 1 the slot runs from 0 to 1.0; with 0 the loop, and so the
    // division, is not reached.
    pSpot->SetRect(CNX_RelativeRect(0, static_cast<double>(i) / count, 0.85, static_cast<double>(i + 1) / count));
    CString name;
    // OnToolTip compares against this name, so "Slot0" has to stay the same in both places.
    name.Format("Slot%d", i);
    pSpot->SetName(name);
    pSpot->SetCursorId(102);
    GetHotSpotList().AddHotSpot(pSpot);
  }
  if (!selected.IsEmpty()) SelectHotSpotByName(selected, TRUE, TRUE);
}

// Uses the same version test as SetConfig, so the text agrees with the hot spot. A COLORREF keeps
// blue in its high byte: 0xC00000 is a dark blue, and the empty slot is light grey.
CString CPindralCardGUI::GetSlotDescription(COLORREF& colour) const {
  if (m_pConfig && m_pConfig->GetSystemInfo().GetBackPanelVersion() != 0) {
    colour = 0xC00000;
    return "PINDRAL Backpanel";
  }
  colour = 0xC8C8C8;
  return "Empty Slot";
}

void CPindralCardGUI::OnPaint() {
  // Painting goes from back to front, with the selection last so that the slot's fill does not
  // cover it.
  CPaintDC dc(this);
  DrawBackground(&dc);
  CRect outline;
  RelativeToClientRect(CNX_RelativeRect(0, 0, 0.85, 1.0), outline);
  dc.FillSolidRect(&outline, 0x808080);
  CRect wide;
  RelativeToClientRect(CNX_RelativeRect(0, 0, 1.0, 1.0), wide);
  CPen thin(PS_SOLID, 1, RGB(0, 0, 0));
  CPen thick(PS_SOLID, 2, RGB(0, 0, 0));
  // pOld keeps the pen the context came with. It is selected again before the end because thin and
  // thick are destroyed before dc, and a pen must not be deleted while it is selected.
  CPen* pOld = dc.SelectObject(&thin);
  dc.MoveTo(outline.left, outline.top);
  dc.LineTo(outline.left, outline.bottom);
  dc.MoveTo(outline.right, outline.top);
  dc.LineTo(outline.right, outline.bottom);
  dc.SelectObject(&thick);
  dc.MoveTo(wide.left, wide.top);
  dc.LineTo(wide.right, wide.top);
  dc.MoveTo(wide.left, wide.bottom);
  dc.LineTo(wide.right, wide.bottom);
  COLORREF colour = 0;
  const CString text = GetSlotDescription(colour);
  CRect slot;
  RelativeToClientRect(CNX_RelativeRect(0, 0, 0.85, 1.0), slot);
  // The slot has the same rectangle as the outline, so this covers the grey and the left line; the
  // left and top edges are drawn again after the text.
  dc.FillSolidRect(&slot, colour);
  CFont font;
  font.CreateFont(12, 4, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, FF_ROMAN, nullptr);
  CFont* pOldFont = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.DrawText(text, &slot, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.SelectObject(pOldFont);
  dc.SelectObject(&thin);
  dc.MoveTo(slot.left, slot.bottom);
  dc.LineTo(slot.left, slot.top);
  dc.LineTo(slot.right, slot.top);
  dc.SelectObject(pOld);
  DrawSelection(&dc);
}

// ---------------------------------------------------------------------------
// CPindralDetectedCardPage

CPindralDetectedCardPage::CPindralDetectedCardPage() : CPropertyPage(DetectedTemplate()) {
  // The picture sends both hot-spot messages to this page, its parent. A new selection redraws the
  // whole page.
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_TOOLTIP, &CPindralDetectedCardPage::OnToolTip);
  MapMessage(CNX_HotSpotManager::WM_HOTSPOT_SELECTED, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) {
               RedrawWindow();
               return 0;
             }));
  MapMessage(WM_COMMANDHELP,
             std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM l) { return ForwardHelp(*this, w, l); }));
}

BOOL CPindralDetectedCardPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const int h = client.Height();
  // Centred at a fifth of the width and three eighths of the height. A client area of 600 by 320
  // gives left 20, top 100, right 220 and bottom 140, and the frame text then starts at 90, 145.
  const CRect picture(w / 5 - w / 6, 3 * h / 8 - h / 16, w / 5 + w / 6, 3 * h / 8 + h / 16);
  m_picture.Create(nullptr, "PindralCard", WS_CHILD | WS_VISIBLE | WS_BORDER, picture, this, CPindralCardGUI::kId);
  if (CWnd* pText = GetDlgItem(IDC_FRAME_TEXT)) pText->MoveWindow(w / 5 - 30, picture.bottom + 5, 60, 35);
  m_picture.SetEditMode(FALSE);
  m_picture.SetBackgroundImage("");
  m_picture.SetSelectionColor(RGB(255, 255, 255));
  m_picture.SetSelectionPenWidth(3);
  m_picture.SetSelectionMargin(-1);
  m_picture.SetPaintNotify(TRUE);
  m_picture.SetConfig(m_pConfig);
  // A missing configuration is treated like version 0: the three fields stay empty. Version 0x0102
  // is shown as "1.2".
  const int version = m_pConfig ? m_pConfig->GetSystemInfo().GetBackPanelVersion() : 0;
  if (version != 0) {
    CString text;
    text.Format("%d.%d", (version >> 8) & 0xFF, version & 0xFF);
    SetDlgItemText(IDC_VERSION, text);
    SetDlgItemText(IDC_CARD_TYPE, "PINDRAL Backpanel");
    SetDlgItemText(IDC_BACK_PANEL, "Non-GPIO");
  }
  return TRUE;
}

// The tool tip of the slot names its card.
LRESULT CPindralDetectedCardPage::OnToolTip(WPARAM, LPARAM lParam) {
  auto* record = reinterpret_cast<HotSpotToolTipRecord*>(lParam);
  if (!record || record->nMaxLength <= 0) return 0;
  // The extra zeroed byte keeps the text terminated even when strncpy fills the whole length: with
  // a maximum of 10, 11 bytes hold "PINDRAL Ba" and a zero. For a name other than "Slot0" the text
  // is empty.
  record->pszText = static_cast<char*>(std::calloc(static_cast<std::size_t>(record->nMaxLength) + 1, 1));
  if (record->pszText && CString(record->szName) == "Slot0")
    std::strncpy(record->pszText, "PINDRAL Backpanel", static_cast<std::size_t>(record->nMaxLength));
  return 0;
}
