/*
 * Lets the user edit how the program connects: serial, dial-up, TCP/IP or demo. LoadSettings
 * copies the host object's settings into m_values and keeps a second copy in m_loaded; the
 * controls then edit m_values and a separate table of IP addresses. OnOK gathers the controls,
 * checks what the chosen connection type needs, and calls ApplySettings only if the values differ
 * from m_loaded. The address table and its list box are separate and tied by ids: each row's item
 * data holds the id of its table entry, so a handler that changes one must update the other.
 */
#include "editor/ui/devicecomm/NX_CommSettingMain.h"

#include <initializer_list>

#include "comms/Crc16.h"
#include "editor/base/parser/NX_NorvexPacketParser.h"
#include "editor/ui/devicecomm/AddressFields.h"
#include "editor/ui/devicecomm/CommSettingsHost.h"
#include "editor/ui/devicecomm/NX_CommSettingsModifyIPDlg.h"
#include "engine/RouterEngine.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_CommSettingMain, CHelpTopicDialog)

namespace {

using CS = CNX_CommSettingMain;

constexpr const char* kTcpCaption = "TCP/IP Connection Setting";
constexpr const char* kDialUpCaption = "Dial-Up Connection Setting";
constexpr const char* kSelectAddressText = "Please select an IP address.";

// The radio buttons of the connection types, the ports and the baud rates,
// in the order of their values.
constexpr int kTypeButtons[4] = {CS::IDC_SERIAL, CS::IDC_DIALUP, CS::IDC_TCPIP, CS::IDC_DEMO};
// The position here is the baud index of Values, and the host's baud code is that index plus 4:
// 9600 is index 2 and code 6.
constexpr int kBaudButtons[7] = {CS::IDC_BAUD_2400,  CS::IDC_BAUD_4800,  CS::IDC_BAUD_9600,  CS::IDC_BAUD_19200,
                                 CS::IDC_BAUD_38400, CS::IDC_BAUD_57600, CS::IDC_BAUD_115200};
constexpr int kPortCount = 4;
// These are switched on and off together by EnableListButtons; Add is left out because it must
// work on an empty list.
constexpr int kListButtons[5] = {CS::IDC_REMOVE, CS::IDC_UP, CS::IDC_DOWN, CS::IDC_MODIFY, CS::IDC_REMOVE_ALL};

// The controls each connection type shows (dial-up shows the serial group
// too: the modem uses the serial port and baud rate).
const std::initializer_list<int> kSerialGroup = {
    CS::IDC_PORT_FRAME, CS::IDC_COM1,       CS::IDC_COM1 + 1,    CS::IDC_COM1 + 2,  CS::IDC_COM1 + 3,
    CS::IDC_BAUD_FRAME, CS::IDC_BAUD_2400,  CS::IDC_BAUD_4800,   CS::IDC_BAUD_9600, CS::IDC_BAUD_19200,
    CS::IDC_BAUD_38400, CS::IDC_BAUD_57600, CS::IDC_BAUD_115200,
};
const std::initializer_list<int> kDialUpGroup = {
    CS::IDC_PHONE_FRAME,
    CS::IDC_PHONE,
    CS::IDC_MODEM_FRAME,
    CS::IDC_MODEM_STRING,
    CS::IDC_DIAL_FRAME,
    CS::IDC_TONE,
    CS::IDC_PULSE,
    CS::IDC_DIALING_FRAME,
    CS::IDC_MAX_RETRIES_LABEL,
    CS::IDC_MAX_RETRIES,
    CS::IDC_MAX_RETRIES_SPIN,
    CS::IDC_WAIT_PERIOD_LABEL,
    CS::IDC_WAIT_PERIOD,
    CS::IDC_WAIT_PERIOD_SPIN,
    CS::IDC_PAUSE_PERIOD_LABEL,
    CS::IDC_PAUSE_PERIOD,
    CS::IDC_PAUSE_PERIOD_SPIN,
    CS::IDC_WAIT_AFTER_LABEL,
    CS::IDC_WAIT_AFTER_CONNECT,
    CS::IDC_WAIT_AFTER_SPIN,
};
const std::initializer_list<int> kTcpGroup = {
    CS::IDC_HOSTS_FRAME,     CS::IDC_ADDRESS,           CS::IDC_HOSTS,        CS::IDC_ADD,        CS::IDC_MODIFY,
    CS::IDC_REMOVE,          CS::IDC_REMOVE_ALL,        CS::IDC_UP,           CS::IDC_DOWN,       CS::IDC_TOTAL,
    CS::IDC_RECONNECT_FRAME, CS::IDC_CURRENT_HOST_ONLY, CS::IDC_SEARCH_HOSTS, CS::IDC_IP_RETRIES, CS::IDC_TIMES,
};
const std::initializer_list<int> kDemoGroup = {CS::IDC_DEMO_FRAME, CS::IDC_DEMO_TEXT};

// The four numeric edits of the dial-up group with their spin buttons.
struct SpinField {
  int edit;
  int spin;
  // A pointer to member lets OnInitDialog handle the four fields in one loop, each reading its own
  // value from m_values.
  int CS::Values::*value;
};
const SpinField kSpinFields[4] = {
    {CS::IDC_MAX_RETRIES, CS::IDC_MAX_RETRIES_SPIN, &CS::Values::nMaxRetries},
    {CS::IDC_WAIT_PERIOD, CS::IDC_WAIT_PERIOD_SPIN, &CS::Values::nWaitPeriod},
    {CS::IDC_PAUSE_PERIOD, CS::IDC_PAUSE_PERIOD_SPIN, &CS::Values::nPausePeriod},
    {CS::IDC_WAIT_AFTER_CONNECT, CS::IDC_WAIT_AFTER_SPIN, &CS::Values::nWaitAfterConnect},
};

// The four connection groups share the area right of the connection
// type frame; serial and dial-up sit side by side, since dial-up shows both.
const DialogTemplate& CommSettingsTemplate() {
  using namespace dlg;
  // UDS_AUTOBUDDY attaches a spin button to the control created just before it, so in the template
  // each spin must directly follow its edit. UDS_SETBUDDYINT makes the spin write its position
  // into that edit.
  constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
  constexpr DWORD kRadio = WS_TABSTOP;
  static const DialogTemplate t{
      CS::IDD,
      "Communications Settings",
      400,
      206,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Default Connection", IDC_STATIC, 7, 7, 78, 66, WS_GROUP),
          AUTORADIOBUTTON("Serial", CS::IDC_SERIAL, 15, 20, 62, 10, kRadio | WS_GROUP),
          AUTORADIOBUTTON("Dial-Up", CS::IDC_DIALUP, 15, 33, 62, 10, kRadio),
          AUTORADIOBUTTON("TCP/IP", CS::IDC_TCPIP, 15, 46, 62, 10, kRadio),
          AUTORADIOBUTTON("Demo", CS::IDC_DEMO, 15, 59, 62, 10, kRadio),
          // serial
          GROUPBOX("Comm Port", CS::IDC_PORT_FRAME, 92, 7, 70, 66, WS_GROUP),
          AUTORADIOBUTTON("COM1", CS::IDC_COM1, 100, 20, 54, 10, kRadio | WS_GROUP),
          AUTORADIOBUTTON("COM2", CS::IDC_COM1 + 1, 100, 33, 54, 10, kRadio),
          AUTORADIOBUTTON("COM3", CS::IDC_COM1 + 2, 100, 46, 54, 10, kRadio),
          AUTORADIOBUTTON("COM4", CS::IDC_COM1 + 3, 100, 59, 54, 10, kRadio),
          GROUPBOX("Baud Rate", CS::IDC_BAUD_FRAME, 168, 7, 70, 107, WS_GROUP),
          AUTORADIOBUTTON("2400", CS::IDC_BAUD_2400, 176, 20, 54, 10, kRadio | WS_GROUP),
          AUTORADIOBUTTON("4800", CS::IDC_BAUD_4800, 176, 33, 54, 10, kRadio),
          AUTORADIOBUTTON("9600", CS::IDC_BAUD_9600, 176, 46, 54, 10, kRadio),
          AUTORADIOBUTTON("19200", CS::IDC_BAUD_19200, 176, 59, 54, 10, kRadio),
          AUTORADIOBUTTON("38400", CS::IDC_BAUD_38400, 176, 72, 54, 10, kRadio),
          AUTORADIOBUTTON("57600", CS::IDC_BAUD_57600, 176, 85, 54, 10, kRadio),
          AUTORADIOBUTTON("115200", CS::IDC_BAUD_115200, 176, 98, 54, 10, kRadio),
          // dial-up
          GROUPBOX("Phone Number", CS::IDC_PHONE_FRAME, 244, 7, 149, 28, WS_GROUP),
          EDITTEXT(CS::IDC_PHONE, 252, 18, 133, 12, ES_AUTOHSCROLL | WS_GROUP),
          GROUPBOX("Modem Initialization String", CS::IDC_MODEM_FRAME, 244, 38, 149, 28, WS_GROUP),
          EDITTEXT(CS::IDC_MODEM_STRING, 252, 49, 133, 12, ES_AUTOHSCROLL | WS_GROUP),
          GROUPBOX("Dial Mode", CS::IDC_DIAL_FRAME, 244, 69, 149, 24, WS_GROUP),
          AUTORADIOBUTTON("Tone", CS::IDC_TONE, 252, 79, 50, 10, kRadio | WS_GROUP),
          AUTORADIOBUTTON("Pulse", CS::IDC_PULSE, 310, 79, 50, 10, kRadio),
          GROUPBOX("Dialing Properties", CS::IDC_DIALING_FRAME, 244, 96, 149, 76, WS_GROUP),
          LTEXT("Max Retries:", CS::IDC_MAX_RETRIES_LABEL, 252, 110, 74, 10),
          EDITTEXT(CS::IDC_MAX_RETRIES, 330, 108, 40, 12, ES_NUMBER | WS_GROUP),
          CONTROL("", CS::IDC_MAX_RETRIES_SPIN, UPDOWN_CLASS, kSpin, 370, 108, 10, 12),
          LTEXT("Wait Period:", CS::IDC_WAIT_PERIOD_LABEL, 252, 125, 74, 10),
          EDITTEXT(CS::IDC_WAIT_PERIOD, 330, 123, 40, 12, ES_NUMBER | WS_GROUP),
          CONTROL("", CS::IDC_WAIT_PERIOD_SPIN, UPDOWN_CLASS, kSpin, 370, 123, 10, 12),
          LTEXT("Pause Period:", CS::IDC_PAUSE_PERIOD_LABEL, 252, 140, 74, 10),
          EDITTEXT(CS::IDC_PAUSE_PERIOD, 330, 138, 40, 12, ES_NUMBER | WS_GROUP),
          CONTROL("", CS::IDC_PAUSE_PERIOD_SPIN, UPDOWN_CLASS, kSpin, 370, 138, 10, 12),
          LTEXT("Wait After Connect:", CS::IDC_WAIT_AFTER_LABEL, 252, 155, 74, 10),
          EDITTEXT(CS::IDC_WAIT_AFTER_CONNECT, 330, 153, 40, 12, ES_NUMBER | WS_GROUP),
          CONTROL("", CS::IDC_WAIT_AFTER_SPIN, UPDOWN_CLASS, kSpin, 370, 153, 10, 12),
          // TCP/IP
          GROUPBOX("Host IP Search Order:", CS::IDC_HOSTS_FRAME, 92, 7, 301, 120, WS_GROUP),
          CONTROL("", CS::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP | WS_GROUP, 100, 20, 100, 13),
          DEFPUSHBUTTON("Add", CS::IDC_ADD, 206, 19, 50, 14, WS_GROUP),
          LTEXT("Total: 100", CS::IDC_TOTAL, 264, 22, 100, 10),
          LISTBOX(CS::IDC_HOSTS, 100, 38, 156, 82, WS_VSCROLL | LBS_NOINTEGRALHEIGHT | WS_GROUP),
          PUSHBUTTON("Modify...", CS::IDC_MODIFY, 264, 38, 60, 14, WS_GROUP),
          PUSHBUTTON("Remove", CS::IDC_REMOVE, 264, 55, 60, 14),
          PUSHBUTTON("Remove All", CS::IDC_REMOVE_ALL, 264, 72, 60, 14),
          PUSHBUTTON("Up", CS::IDC_UP, 264, 89, 60, 14),
          PUSHBUTTON("Down", CS::IDC_DOWN, 264, 106, 60, 14),
          GROUPBOX("Host IP reconnect preferences", CS::IDC_RECONNECT_FRAME, 92, 131, 301, 44, WS_GROUP),
          AUTORADIOBUTTON("Reconnect only to current host IP", CS::IDC_CURRENT_HOST_ONLY, 100, 143, 180, 10,
                          kRadio | WS_GROUP),
          AUTORADIOBUTTON("Search host IPs list", CS::IDC_SEARCH_HOSTS, 100, 158, 90, 10, kRadio),
          EDITTEXT(CS::IDC_IP_RETRIES, 192, 157, 24, 12, ES_NUMBER | WS_GROUP),
          LTEXT("times", CS::IDC_TIMES, 220, 159, 40, 10),
          // demo
          GROUPBOX("", CS::IDC_DEMO_FRAME, 92, 7, 301, 40, WS_GROUP),
          LTEXT("Vantrel Demonstration Mode.", CS::IDC_DEMO_TEXT, 104, 23, 200, 10),
          // always
          PUSHBUTTON("OK", IDOK, 235, 185, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 289, 185, 50, 14),
          PUSHBUTTON("Help", CS::IDC_HELP_BUTTON, 343, 185, 50, 14),
      }};
  return t;
}

}  // namespace

// The hosts are compared in sequence, so moving an address up or down counts as a change even when
// the set of addresses is the same. A field added to Values must be added here too, or OnOK will
// not notice a change to it.
bool CNX_CommSettingMain::Values::operator==(const Values& o) const {
  return nConnectionType == o.nConnectionType && nPortIndex == o.nPortIndex && nBaudIndex == o.nBaudIndex &&
         nIpFailover == o.nIpFailover && nDialMode == o.nDialMode && nMaxRetries == o.nMaxRetries &&
         nPausePeriod == o.nPausePeriod && nWaitAfterConnect == o.nWaitAfterConnect && nWaitPeriod == o.nWaitPeriod &&
         strPhoneNumber == o.strPhoneNumber && strModemInit == o.strModemInit && nIpRetries == o.nIpRetries &&
         hosts == o.hosts;
}

CNX_CommSettingMain::CNX_CommSettingMain(CWnd* pParent, CCommSettingsHost* pHost)
    : CHelpTopicDialog(CommSettingsTemplate(), pParent, kHelpTopics[0]), m_pHost(pHost), m_hostIds(1000, 1000) {
  // The button's position in kTypeButtons is the connection type itself, and i is captured by
  // value so that each handler keeps its own number.
  for (int i = 0; i < 4; ++i) {
    MapCommand(static_cast<UINT>(kTypeButtons[i]), std::function<void()>([this, i] { SwitchConnectionType(i); }));
  }
  MapCommand(IDC_ADD, &CNX_CommSettingMain::OnAdd);
  MapCommand(IDC_MODIFY, &CNX_CommSettingMain::OnModify);
  MapCommand(IDC_REMOVE, &CNX_CommSettingMain::OnRemove);
  MapCommand(IDC_REMOVE_ALL, &CNX_CommSettingMain::OnRemoveAll);
  MapCommand(IDC_UP, std::function<void()>([this] { OnMove(-1); }));
  MapCommand(IDC_DOWN, std::function<void()>([this] { OnMove(1); }));
  MapCommand(IDC_CURRENT_HOST_ONLY, &CNX_CommSettingMain::OnFailoverChoice);
  MapCommand(IDC_SEARCH_HOSTS, &CNX_CommSettingMain::OnFailoverChoice);
  MapCommand(IDC_HELP_BUTTON, &CNX_CommSettingMain::OnHelpButton);
  // Focus entering the list is what turns on the buttons that work on its rows.
  MapControl(LBN_SETFOCUS, IDC_HOSTS, &CNX_CommSettingMain::OnHostListFocus);
}

CNX_CommSettingMain::~CNX_CommSettingMain() = default;

// Follows the type selected at the moment, as SwitchConnectionType updates it on each click; a
// type outside 0 to 3 falls back to the first topic.
UINT CNX_CommSettingMain::HelpTopic() const {
  const int type = m_values.nConnectionType;
  return type >= 0 && type < 4 ? kHelpTopics[type] : kHelpTopics[0];
}

CString CNX_CommSettingMain::FormatHost(const std::array<BYTE, 4>& octets) { return addressfields::Format(octets); }

// ---- loading

void CNX_CommSettingMain::LoadSettings() {
  const CCommSettingsHost& host = Host();
  Values& v = m_values;
  // Demo is a separate flag in the host, not a connection type, and it wins over the stored type.
  // ApplySettings does the reverse and splits type 3 back into the flag and type 0.
  v.nConnectionType = host.IsDemoMode() ? 3 : host.GetConnectionType();
  // Codes 4 to 10 become indexes 0 to 6, so code 4 is 2400 and code 10 is 115200. A lower code
  // gives a negative index and is replaced by the default below.
  v.nBaudIndex = host.GetBaudRateCode() - 4;
  if (v.nBaudIndex < 0) v.nBaudIndex = 4;  // 38400
  v.nPortIndex = host.GetCommPort();
  host.GetPhoneNumber(v.strPhoneNumber);
  host.GetModemInitString(v.strModemInit);
  // Whatever nonzero value the host holds becomes 1, pulse, so the radio buttons and the
  // comparison in OnOK deal with 0 and 1 only.
  v.nDialMode = host.GetDialMode() ? 1 : 0;
  v.nWaitAfterConnect = host.GetWaitAfterConnect();
  v.nWaitPeriod = host.GetWaitPeriod();
  v.nMaxRetries = host.GetMaxRetries();
  v.nPausePeriod = host.GetPausePeriod();
  host.GetIpFailover(v.nIpFailover);
  host.GetIpRetries(v.nIpRetries);

  ClearHosts();
  int nCount = 0;
  host.GetIpAddressCount(nCount);
  const CNX_NorvexPacketParser dots(CNX_NorvexPacketParser::kDot);
  // Loading stops when the table is full, even if the host reports more addresses. An address the
  // host cannot deliver is skipped without ending the loop.
  for (int i = 0; i < nCount && m_nHostCount < kMaxHosts; ++i) {
    CString text;
    if (!host.GetIpAddress(text, i)) continue;
    std::array<BYTE, 4> octets{};
    LPCTSTR p = text.GetString();
    for (BYTE& octet : octets) {
      int value = 0;
      // The returned pointer is where the next token is read from, so four passes take the four
      // numbers of a dotted address from left to right.
      p = dots.GetDecimalToken(p, value);
      octet = static_cast<BYTE>(value & 0xFF);
    }
    if (!addressfields::IsZero(octets)) AppendHost(octets);
  }
  // The hosts must be in m_values before the snapshot is taken. Otherwise m_loaded would have an
  // empty host list, and OK would see a change whenever addresses exist. The snapshot also holds
  // the replaced baud index, so that replacement alone is not a change.
  SyncHostValues();
  m_loaded = m_values;
  m_wSettingsCrc = ComputeSettingsCrc(m_values);
}

// Runs all settings through one CRC in a fixed order, so the result depends on the order of the
// hosts as well as on their values. Each octet is fed as a full 32-bit number.
WORD CNX_CommSettingMain::ComputeSettingsCrc(const Values& v) {
  CCrc16 crc;
  crc.UpdateDword(static_cast<std::uint32_t>(v.nConnectionType));
  crc.UpdateDword(static_cast<std::uint32_t>(v.nPortIndex));
  crc.UpdateDword(static_cast<std::uint32_t>(v.nBaudIndex));
  crc.UpdateBuffer(v.strPhoneNumber.GetString(), static_cast<std::size_t>(v.strPhoneNumber.GetLength()));
  crc.UpdateBuffer(v.strModemInit.GetString(), static_cast<std::size_t>(v.strModemInit.GetLength()));
  for (int n :
       {v.nDialMode, v.nWaitAfterConnect, v.nWaitPeriod, v.nMaxRetries, v.nPausePeriod, v.nIpFailover, v.nIpRetries})
    crc.UpdateDword(static_cast<std::uint32_t>(n));
  for (const auto& host : v.hosts)
    for (BYTE octet : host) crc.UpdateDword(octet);
  return static_cast<WORD>(crc.GetValue());
}

// ---- showing

BOOL CNX_CommSettingMain::OnInitDialog() {
  CHelpTopicDialog::OnInitDialog();
  LoadSettings();
  // All groups are hidden before one is shown, because the serial controls belong to both type 0
  // and type 1: hiding type 1 after showing type 0 would blank them again.
  for (int type = 0; type < 4; ++type) ShowGroup(type, FALSE);
  const int type = m_values.nConnectionType;
  // With a type outside the four, no group appears and no type button is checked.
  if (type >= 0 && type < 4) {
    ShowGroup(type, TRUE);
    CheckDlgButton(kTypeButtons[type], BST_CHECKED);
  }
  const CCommSettingsHost& host = Host();
  // When this is nonzero, Demo and Dial-Up cannot be chosen; a type already loaded is still shown.
  if (host.GetWorkstationOperation() != 0) {
    GetDlgItem(IDC_DEMO)->EnableWindow(FALSE);
    GetDlgItem(IDC_DIALUP)->EnableWindow(FALSE);
  }
  for (const SpinField& f : kSpinFields) {
    // Three digits are enough for the largest value, 999, which is the limit of both the spin
    // range and the check in DoDataExchange.
    static_cast<CEdit*>(GetDlgItem(f.edit))->SetLimitText(3);
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(f.spin));
    spin->SetRange(1, 999);
    spin->SetPos(m_values.*f.value);
  }
  static_cast<CEdit*>(GetDlgItem(IDC_PHONE))->SetLimitText(20);
  static_cast<CEdit*>(GetDlgItem(IDC_MODEM_STRING))->SetLimitText(35);
  // No row is selected at the start, and the list buttons stay off until the list receives the
  // focus.
  FillHostList(-1);
  HostList().SetCurSel(-1);
  UpdateTotal();
  EnableListButtons(FALSE);
  static_cast<CEdit*>(GetDlgItem(IDC_IP_RETRIES))->SetLimitText(3);
  // Same rule as OnFailoverChoice, applied here because no button has been clicked yet: the retry
  // count can be edited only when the host list is searched.
  GetDlgItem(IDC_IP_RETRIES)->EnableWindow(m_values.nIpFailover == 1);
  // Here and for the groups below, a value outside the known range checks no button.
  // ReadRadioGroups then finds nothing checked and leaves the value as loaded.
  if (m_values.nPortIndex >= 0 && m_values.nPortIndex < kPortCount)
    CheckDlgButton(IDC_COM1 + m_values.nPortIndex, BST_CHECKED);
  if (m_values.nBaudIndex >= 0 && m_values.nBaudIndex < 7)
    CheckDlgButton(kBaudButtons[m_values.nBaudIndex], BST_CHECKED);
  if (m_values.nDialMode == 0 || m_values.nDialMode == 1)
    CheckDlgButton(m_values.nDialMode == 0 ? IDC_TONE : IDC_PULSE, BST_CHECKED);
  if (m_values.nIpFailover == 0 || m_values.nIpFailover == 1)
    CheckDlgButton(m_values.nIpFailover == 0 ? IDC_CURRENT_HOST_ONLY : IDC_SEARCH_HOSTS, BST_CHECKED);
  // Writes the loaded numbers and strings into the edits, so it must come after LoadSettings.
  UpdateData(FALSE);
  CenterWindow(GetParent());
  return TRUE;
}

// Serves both directions: filling the edits and reading them back. Each check directly follows the
// transfer of its own control, so that a failure leads the user to that edit. The checks do not
// depend on the connection type, so a bad number in a hidden group also keeps OK from closing the
// dialog.
void CNX_CommSettingMain::DoDataExchange(CDataExchange* pDX) {
  CHelpTopicDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MAX_RETRIES, m_values.nMaxRetries);
  DDV_MinMaxInt(pDX, m_values.nMaxRetries, 1, 999);
  DDX_Text(pDX, IDC_PAUSE_PERIOD, m_values.nPausePeriod);
  DDV_MinMaxInt(pDX, m_values.nPausePeriod, 1, 999);
  DDX_Text(pDX, IDC_WAIT_AFTER_CONNECT, m_values.nWaitAfterConnect);
  DDV_MinMaxInt(pDX, m_values.nWaitAfterConnect, 1, 999);
  DDX_Text(pDX, IDC_WAIT_PERIOD, m_values.nWaitPeriod);
  DDV_MinMaxInt(pDX, m_values.nWaitPeriod, 1, 999);
  DDX_Text(pDX, IDC_IP_RETRIES, m_values.nIpRetries);
  // Zero is accepted here because the count matters only when the host list is searched; OnOK asks
  // for at least 1 in that case.
  DDV_MinMaxInt(pDX, m_values.nIpRetries, 0, 999);
  DDX_Text(pDX, IDC_PHONE, m_values.strPhoneNumber);
  DDV_MaxChars(pDX, m_values.strPhoneNumber, 20);
  DDX_Text(pDX, IDC_MODEM_STRING, m_values.strModemInit);
  DDV_MaxChars(pDX, m_values.strModemInit, 35);
}

// Types 0 and 1 overlap in the serial controls, so a caller that changes type must hide the old
// group first and show the new one afterwards. An unknown type does nothing.
void CNX_CommSettingMain::ShowGroup(int nType, BOOL bShow) {
  auto show = [this, bShow](const std::initializer_list<int>& ids) {
    for (int id : ids)
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  };
  switch (nType) {
    case 0:
      show(kSerialGroup);
      break;
    case 1:
      show(kSerialGroup);
      show(kDialUpGroup);
      break;
    case 2:
      show(kTcpGroup);
      break;
    case 3:
      show(kDemoGroup);
      break;
    default:
      break;
  }
}

void CNX_CommSettingMain::SwitchConnectionType(int nType) {
  if (nType == m_values.nConnectionType) return;
  // Going from dial-up to serial hides the serial controls and then shows them again; in the
  // opposite order they would end up hidden.
  ShowGroup(m_values.nConnectionType, FALSE);
  ShowGroup(nType, TRUE);
  // Updated on the click and not on OK, because HelpTopic, OnAdd and the checks in OnOK read it.
  // Cancel loses nothing, since the host is written only by ApplySettings.
  m_values.nConnectionType = nType;
}

void CNX_CommSettingMain::OnFailoverChoice() {
  GetDlgItem(IDC_IP_RETRIES)->EnableWindow(IsDlgButtonChecked(IDC_SEARCH_HOSTS) ? TRUE : FALSE);
}

// ---- the host table

CCommSettingsHost& CNX_CommSettingMain::Host() const { return m_pHost ? *m_pHost : GetCommSettingsHost(); }

CListBox& CNX_CommSettingMain::HostList() const { return *static_cast<CListBox*>(GetDlgItem(IDC_HOSTS)); }

// Entries and ids are given up together, so no id stays allocated for an entry that is gone.
void CNX_CommSettingMain::ClearHosts() {
  for (HostEntry& e : m_hostTable) e = HostEntry{};
  m_nHostCount = 0;
  m_hostIds.ReleaseAll();
}

// Entries fill the table from the front without gaps: positions 0 to m_nHostCount - 1 are in use.
// Returns the new entry's id, or -1 when the table is full. The list box is not touched; the
// caller adds the row or refills the list.
int CNX_CommSettingMain::AppendHost(const std::array<BYTE, 4>& octets) {
  if (m_nHostCount >= kMaxHosts) return -1;
  const int nId = m_hostIds.AllocateID(-1);
  m_hostTable[static_cast<size_t>(m_nHostCount)] = HostEntry{nId, octets};
  ++m_nHostCount;
  return nId;
}

// Positions shift when entries are moved or removed, but an id stays with its entry, so handlers
// keep the id and look the position up when they need it.
int CNX_CommSettingMain::FindHost(int nId) const {
  for (int i = 0; i < m_nHostCount; ++i)
    if (m_hostTable[static_cast<size_t>(i)].nId == nId) return i;
  return -1;
}

// Closes the gap to keep the table contiguous: removing position 1 of 4 moves entries 2 and 3 to 1
// and 2 and clears slot 3. A position of -1, as FindHost returns for an unknown id, is ignored.
void CNX_CommSettingMain::RemoveHost(int nPos) {
  if (nPos < 0 || nPos >= m_nHostCount) return;
  // The id must be released before the shift below overwrites the entry.
  m_hostIds.ReleaseID(m_hostTable[static_cast<size_t>(nPos)].nId);
  for (int i = nPos; i + 1 < m_nHostCount; ++i)
    m_hostTable[static_cast<size_t>(i)] = m_hostTable[static_cast<size_t>(i) + 1];
  --m_nHostCount;
  m_hostTable[static_cast<size_t>(m_nHostCount)] = HostEntry{};
}

// Between LoadSettings and OnOK the buttons change only the table, so m_values.hosts is out of
// date until this runs again.
void CNX_CommSettingMain::SyncHostValues() {
  m_values.hosts.clear();
  for (int i = 0; i < m_nHostCount; ++i) m_values.hosts.push_back(m_hostTable[static_cast<size_t>(i)].octets);
}

// Rebuilds all rows in table order. Resetting the list loses the selection, so it is restored by
// id; callers pass -1 to select none.
void CNX_CommSettingMain::FillHostList(int nSelectId) {
  CListBox& list = HostList();
  list.ResetContent();
  for (int i = 0; i < m_nHostCount; ++i) {
    const HostEntry& e = m_hostTable[static_cast<size_t>(i)];
    const int at = list.AddString(FormatHost(e.octets));
    // The item data is the only link from a row back to its table entry; a row added without it
    // could not be modified, moved or removed.
    list.SetItemData(at, static_cast<DWORD_PTR>(e.nId));
    if (e.nId == nSelectId) list.SetCurSel(at);
  }
}

void CNX_CommSettingMain::UpdateTotal() {
  CString text;
  text.Format("Total: %d", m_nHostCount);
  SetDlgItemText(IDC_TOTAL, text);
}

void CNX_CommSettingMain::EnableListButtons(BOOL bEnable) {
  for (int id : kListButtons) GetDlgItem(id)->EnableWindow(bEnable);
}

int CNX_CommSettingMain::SelectedHostId() const {
  const int sel = HostList().GetCurSel();
  return sel < 0 ? -1 : static_cast<int>(HostList().GetItemData(sel));
}

// Returns TRUE when nothing is selected, after telling the user, so handlers stop on TRUE. It is
// needed because the buttons are enabled by focus, which does not imply a selection.
BOOL CNX_CommSettingMain::WarnNoSelection() const {
  if (HostList().GetCurSel() >= 0) return FALSE;
  ShowMessageBox(const_cast<CNX_CommSettingMain*>(this), kSelectAddressText, kTcpCaption, MB_OK | MB_ICONWARNING);
  return TRUE;
}

void CNX_CommSettingMain::OnHostListFocus() {
  if (HostList().GetCount() > 0) EnableListButtons(TRUE);
}

void CNX_CommSettingMain::OnAdd() {
  // Add is the dialog's default button, which Enter can press even while the TCP/IP group is
  // hidden; for other connection types that must not add an address.
  if (m_values.nConnectionType != 2) return;
  std::array<BYTE, 4> octets{};
  if (!addressfields::ReadFilled(*this, IDC_ADDRESS, octets)) {
    ShowMessageBox(this, addressfields::kInvalidAddressText, kTcpCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (addressfields::IsZero(octets)) return;
  CListBox& list = HostList();
  // Both sides are text made by FormatHost, so equal octets give equal strings. A duplicate is not
  // added; its existing row is selected instead.
  const int listed = list.FindStringExact(-1, FormatHost(octets));
  if (listed >= 0) {
    list.SetCurSel(listed);
    return;
  }
  // Tested after the duplicate search, so entering a known address still selects it when the table
  // is full, and before AppendHost, which would return -1 and leave a row without an entry.
  if (m_nHostCount >= kMaxHosts) {
    ShowMessageBox(this, "Tessaline can only store up to 100 IP addresses.", kTcpCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  const int nId = AppendHost(octets);
  const int at = list.AddString(FormatHost(octets));
  list.SetItemData(at, static_cast<DWORD_PTR>(nId));
  list.SetCurSel(at);
  UpdateTotal();
  // Moving the focus to the list triggers OnHostListFocus, which enables the list buttons now that
  // there is a row.
  list.SetFocus();
}

void CNX_CommSettingMain::OnRemove() {
  if (WarnNoSelection()) return;
  CListBox& list = HostList();
  const int sel = list.GetCurSel();
  // The id comes from the selected row's item data, so the table entry has to go before the row is
  // deleted.
  RemoveHost(FindHost(SelectedHostId()));
  list.DeleteString(static_cast<UINT>(sel));
  if (list.GetCount() > 0) {
    // Selects the row above the removed one, or the new first row: after removing row 3 it is row
    // 2, after removing row 0 it is row 0.
    list.SetCurSel(sel > 0 ? sel - 1 : 0);
  } else {
    EnableListButtons(FALSE);
  }
  UpdateTotal();
}

void CNX_CommSettingMain::OnRemoveAll() {
  if (ShowMessageBox(this, "Are you sure that you want to remove all Host IPs?", kTcpCaption,
                     MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  // The table, the list, the total and the buttons are all reset, because each is kept separately.
  ClearHosts();
  HostList().ResetContent();
  UpdateTotal();
  EnableListButtons(FALSE);
}

// nDelta is -1 for Up and 1 for Down. The entry swaps places with its neighbour, ids included, and
// the refilled list selects the same id, so repeated clicks keep moving the same address. At
// either end nothing happens: Up on position 0 gives -1 and stops.
void CNX_CommSettingMain::OnMove(int nDelta) {
  if (WarnNoSelection()) return;
  const int nId = SelectedHostId();
  const int from = FindHost(nId);
  const int to = from + nDelta;
  if (from < 0 || to < 0 || to >= m_nHostCount) return;
  std::swap(m_hostTable[static_cast<size_t>(from)], m_hostTable[static_cast<size_t>(to)]);
  FillHostList(nId);
}

void CNX_CommSettingMain::OnModify() {
  if (WarnNoSelection()) return;
  const int pos = FindHost(SelectedHostId());
  if (pos < 0) return;
  const HostEntry& entry = m_hostTable[static_cast<size_t>(pos)];
  CNX_CommSettingsModifyIPDlg dlg(entry.nId, entry.octets, this);
  if (dlg.DoModal() != IDOK) return;
  // The entry is looked up again by the id the dialog returns, and only its octets are replaced.
  // Its id and place in the search order stay the same.
  const int changed = FindHost(dlg.GetId());
  if (changed < 0) return;
  m_hostTable[static_cast<size_t>(changed)].octets = dlg.GetAddress();
  FillHostList(dlg.GetId());
}

// ---- confirming

void CNX_CommSettingMain::ReadRadioGroups() {
  // Each value is written only when a button of its group is checked, so a setting no button
  // stands for keeps its loaded value. The connection type is not read here, since
  // SwitchConnectionType already keeps it current.
  for (int i = 0; i < kPortCount; ++i)
    if (IsDlgButtonChecked(IDC_COM1 + i)) m_values.nPortIndex = i;
  for (int i = 0; i < 7; ++i)
    if (IsDlgButtonChecked(kBaudButtons[i])) m_values.nBaudIndex = i;
  if (IsDlgButtonChecked(IDC_TONE)) m_values.nDialMode = 0;
  if (IsDlgButtonChecked(IDC_PULSE)) m_values.nDialMode = 1;
  if (IsDlgButtonChecked(IDC_CURRENT_HOST_ONLY)) m_values.nIpFailover = 0;
  if (IsDlgButtonChecked(IDC_SEARCH_HOSTS)) m_values.nIpFailover = 1;
}

void CNX_CommSettingMain::OnOK() {
  // A failed check leaves the dialog open. The two calls after it complete m_values, and they must
  // run before the tests below, which look at the hosts and the failover choice.
  if (!UpdateData(TRUE)) return;
  ReadRadioGroups();
  SyncHostValues();
  const Values& v = m_values;
  if (v.nConnectionType == 2 && v.hosts.empty()) {
    ShowMessageBox(this, "Please enter at least one IP address for a TCP/IP connection.", kTcpCaption,
                   MB_OK | MB_ICONWARNING);
    return;
  }
  // Type 2 with failover 1 means searching the host list, where the 0 that DoDataExchange lets
  // through is refused.
  if (v.nConnectionType == 2 && v.nIpFailover == 1 && v.nIpRetries < 1) {
    ShowMessageBox(this, "Please enter the number of retries for IP reconnection.", kTcpCaption,
                   MB_OK | MB_ICONWARNING);
    return;
  }
  if (v.nConnectionType == 1 && v.strPhoneNumber.IsEmpty()) {
    ShowMessageBox(this, "Please enter a phone number for a dial-up connection.", kDialUpCaption,
                   MB_OK | MB_ICONWARNING);
    return;
  }
  // The values themselves decide, not their 16-bit CRC: two different
  // settings may share a CRC, and the change would be lost.
  if (m_values != m_loaded) ApplySettings();
  CHelpTopicDialog::OnOK();
}

void CNX_CommSettingMain::ApplySettings() {
  CCommSettingsHost& host = Host();
  const HWND key = host.GetEngineKey();
  const Values& v = m_values;
  DisableStatusNotify(0);
  // The setters run between this call and EndSettingsChange with the same key; a return added in
  // between would leave the change open.
  BeginSettingsChange(key);
  // Demo is stored as type 0 plus the flag. For the other types the flag is cleared, since
  // LoadSettings would otherwise report demo again whatever type is stored.
  if (v.nConnectionType == 3) {
    host.SetConnectionType(0);
    host.SetDemoMode(TRUE);
  } else {
    host.SetDemoMode(FALSE);
    host.SetConnectionType(v.nConnectionType);
  }
  host.SetCommPort(v.nPortIndex);
  // Reverses the subtraction in LoadSettings: index 2, 9600, goes back as code 6.
  host.SetBaudRateCode(v.nBaudIndex + 4);
  host.SetPhoneNumber(v.strPhoneNumber);
  host.SetModemInitString(v.strModemInit);
  host.SetDialMode(v.nDialMode == 1 ? TRUE : FALSE);
  host.SetMaxRetries(v.nMaxRetries);
  host.SetWaitPeriod(v.nWaitPeriod);
  host.SetPausePeriod(v.nPausePeriod);
  host.SetWaitAfterConnect(v.nWaitAfterConnect);
  host.SetIpFailover(v.nIpFailover);
  host.SetIpRetries(v.nIpRetries);
  // The host's list is emptied first and then rebuilt in table order, so removed addresses do not
  // remain and the search order is the one shown in the dialog.
  host.ClearIpAddresses();
  for (const auto& octets : v.hosts) host.AddIpAddress(FormatHost(octets));
  EndSettingsChange(key);
}
