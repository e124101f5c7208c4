/*
 * Builds the pages that show and edit a port's protocols, and one page holding a single automation
 * flag. Each port page walks the port numbers of the shared configuration, looks up each port's
 * definition and keeps those of its own kind. Rows and combo entries carry a number as item data,
 * and editing goes back from that number to the port. An edit reads the port into a local object,
 * runs the options dialog on a protocol, and on OK stores the whole port and refills the lists.
 * Cancel stores nothing, since the configuration is written only through SetPort.
 */
#include "editor/ui/families/pindral/PindralPortPages.h"

#include <cstdlib>

#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/ui/families/pindral/EditOptionsDlg.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CPindralPortPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CSerialPortsPage, CPindralPortPage)
IMPLEMENT_DYNAMIC(CEthernetControllersPage, CPindralPortPage)
IMPLEMENT_DYNAMIC(CCoaxPortsPage, CPindralPortPage)
IMPLEMENT_DYNAMIC(CPindralMiscPage, CPropertyPage)

using Info = CPindralGatewayConfigurationInformation;

namespace {

// Sorted by the first column's text, so a new row may land anywhere. Code filling such a list must
// use the row InsertItem returns and not the index it asked for.
constexpr DWORD kSortedList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING | WS_BORDER | WS_TABSTOP;
// No sorting here: the Ethernet rows stay in the order in which the port holds its protocols.
constexpr DWORD kPlainList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION;

const DialogTemplate& SerialTemplate() {
  using namespace dlg;
  using P = CSerialPortsPage;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid for each page constructed from it.
  static const DialogTemplate t{P::IDD,
                                "Serial Protocols",
                                360,
                                190,
                                kPageStyle,
                                {
                                    CONTROL("", P::IDC_PORTS, WC_LISTVIEW, kSortedList, 7, 7, 346, 152),
                                    PUSHBUTTON("Edit...", P::IDC_EDIT, 303, 166, 50, 14, WS_TABSTOP),
                                }};
  return t;
}

const DialogTemplate& EthernetTemplate() {
  using namespace dlg;
  using P = CEthernetControllersPage;
  // The buttons 4506 to 4509 have no named constants. OnInitDialog hides them by that ID range, so
  // a control given one of these IDs would disappear as well.
  static const DialogTemplate t{
      P::IDD,
      "Ethernet Protocols",
      360,
      190,
      kPageStyle,
      {
          LTEXT("Ethernet Controller", IDC_STATIC, 7, 9, 70, 9),
          COMBOBOX(P::IDC_CONTROLLER, 80, 7, 120, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
          GROUPBOX("Servers", IDC_STATIC, 7, 26, 346, 78),
          CONTROL("", P::IDC_SERVERS, WC_LISTVIEW, kPlainList, 14, 38, 276, 60),
          PUSHBUTTON("Edit...", P::IDC_EDIT_SERVER, 296, 38, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Add", 4506, 296, 56, 50, 14, 0),
          PUSHBUTTON("Remove", 4507, 296, 74, 50, 14, 0),
          GROUPBOX("Clients", IDC_STATIC, 7, 108, 346, 78),
          CONTROL("", P::IDC_CLIENTS, WC_LISTVIEW, kPlainList, 14, 120, 276, 60),
          PUSHBUTTON("Edit...", P::IDC_EDIT_CLIENT, 296, 120, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Add", 4508, 296, 138, 50, 14, 0),
          PUSHBUTTON("Remove", 4509, 296, 156, 50, 14, 0),
      }};
  return t;
}

const DialogTemplate& CoaxTemplate() {
  using namespace dlg;
  using P = CCoaxPortsPage;
  static const DialogTemplate t{P::IDD,
                                "Coax Protocols",
                                360,
                                190,
                                kPageStyle,
                                {
                                    CONTROL("", P::IDC_PORTS, WC_LISTVIEW, kSortedList, 7, 7, 346, 152),
                                    PUSHBUTTON("Edit...", P::IDC_EDIT, 303, 166, 50, 14, WS_TABSTOP),
                                }};
  return t;
}

const DialogTemplate& MiscTemplate() {
  using namespace dlg;
  using P = CPindralMiscPage;
  static const DialogTemplate t{
      P::IDD,
      "Name Sync",
      360,
      190,
      kPageStyle,
      {
          AUTOCHECKBOX("Allow this device to automate the Logical Database Synchronization", P::IDC_AUTOMATE, 7, 10,
                       340, 12, WS_TABSTOP),
      }};
  return t;
}

// Columns are numbered from 0 in the order given, and the fill methods write cells by these
// numbers. Reordering a caller's list therefore means changing its SetItemText columns too. The
// extended style is added to what the list already has.
void SetUpList(CListCtrl& list, std::initializer_list<std::pair<const char*, int>> columns) {
  list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  int at = 0;
  for (const auto& c : columns) list.InsertColumn(at++, c.first, LVCFMT_LEFT, c.second);
}

void Inform(LPCTSTR lpszText) { AfxMessageBox(lpszText, MB_OK | MB_ICONINFORMATION); }

// Puts the dialog's protocol at the index of the port, or appends it when
// the port holds no protocol there.
void PutProtocol(CPindralPort& port, int nIndex, const CPindralProtocol& protocol) {
  // With one protocol in the port, index 0 replaces it; with none, index 0 is out of range and the
  // protocol is appended, becoming entry 0.
  if (nIndex >= 0 && nIndex < port.GetProtocolCount()) port.SetProtocol(nIndex, protocol);
  else port.AddProtocol(protocol);
}

}  // namespace

// ---------------------------------------------------------------------------
// CPindralPortPage

CPindralPortPage::CPindralPortPage(const DialogTemplate& t) : CPropertyPage(t) {
  // Mapped in the base constructor, so the three port pages get the forwarding without mapping it
  // themselves.
  MapMessage(WM_COMMANDHELP, &CPindralPortPage::OnCommandHelp);
}

LRESULT CPindralPortPage::OnCommandHelp(WPARAM wParam, LPARAM lParam) {
  if (CPropertySheet* sheet = GetParentSheet()) return sheet->SendMessage(WM_COMMANDHELP, wParam, lParam);
  return TRUE;
}

// The search starts at -1, before the first row, so row 0 can be found too. On FALSE the caller's
// data is left as it was.
BOOL CPindralPortPage::SelectedData(CListCtrl& list, DWORD_PTR& data) {
  const int row = list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return FALSE;
  data = list.GetItemData(row);
  return TRUE;
}

// The definition's type decides how the stored text is read. For an enumeration the text is a
// number: "2" becomes 2 and the cell shows the name listed for 2. Text that doesn't start with a
// number counts as 0.
CString CPindralPortPage::OptionText(int nOption, const CString& value, bool bEthernet) const {
  Info::CConfigurationOption def;
  // Missing definitions as a whole are treated like one unknown option: blank on the Ethernet
  // page, the raw value elsewhere.
  if (!m_pInfo || !m_pInfo->GetConfigurationOption(nOption, def)) return bEthernet ? CString() : value;
  switch (def.GetType()) {
    case Info::kEnumeration: return def.GetEnumeration().GetName(std::atoi(value));
    case Info::kIPAddress: return bEthernet ? value : CString();
    default: return value;
  }
}

// ---------------------------------------------------------------------------
// CSerialPortsPage

CSerialPortsPage::CSerialPortsPage() : CPindralPortPage(SerialTemplate()) {
  MapCommand(IDC_EDIT, &CSerialPortsPage::OnEdit);
  // A double click takes the same path as the Edit button, including the check for a selected row,
  // because a double click can also hit the empty part of the list.
  MapNotify(NM_DBLCLK, IDC_PORTS, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT*) { OnEdit(); }));
}

BOOL CSerialPortsPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The list must be attached before SetUpList and FillList use it; FillList does nothing while it
  // has no window.
  m_list.SubclassDlgItem(IDC_PORTS, this);
  SetUpList(m_list, {{"Port", 100}, {"Protocol", 150}, {"Baudrate", 100}, {"Parity", 75}, {"Stop Bits", 75},
                     {"Data Bits", 75}});
  FillList();
  return TRUE;
}

void CSerialPortsPage::FillList() {
  if (!m_list.GetSafeHwnd()) return;
  m_list.DeleteAllItems();
  // The rows are cleared before this check, so a page without configuration or definitions shows
  // an empty list and no stale rows.
  if (!m_pConfig || !m_pInfo) return;
  for (int number : m_pConfig->GetPortNumbers()) {
    Info::CCommunicationPort def;
    // Port numbers without a definition and ports of another kind are skipped, as the
    // configuration holds all kinds in one set of numbers.
    if (!m_pInfo->GetCommunicationPort(number, def) || def.GetType() != Info::kSerial) continue;
    if (!m_nAllPorts && def.GetValue() != 0) continue;
    const int row = m_list.InsertItem(m_list.GetItemCount(), def.GetName());
    // The port number goes with the row because sorting separates row order from port order;
    // OnEdit reads it back from here.
    m_list.SetItemData(row, static_cast<DWORD_PTR>(number));
    CPindralPort port;
    CPindralProtocol protocol;
    // A port without a protocol keeps its row with only the name filled in, so it can still be
    // selected and given a protocol.
    if (!m_pConfig->GetPort(number, port) || !port.GetProtocol(0, protocol)) continue;
    Info::CProtocol protocolDef;
    m_list.SetItemText(row, 1, m_pInfo->GetProtocol(protocol.GetProtocolId(), protocolDef) ? protocolDef.GetName() : "");
    for (const auto& option : protocol.GetOptions()) {
      int column = -1;
      // Option numbers don't follow the column order: option 3 goes under Stop Bits (column 4) and
      // option 2 under Data Bits (column 5). Options without a column are left out of the list but
      // stay in the protocol.
      switch (option.first) {
        case 0: column = 2; break;
        case 1: column = 3; break;
        case 3: column = 4; break;
        case 2: column = 5; break;
        default: break;
      }
      if (column >= 0) m_list.SetItemText(row, column, OptionText(option.first, option.second, false));
    }
  }
}

void CSerialPortsPage::OnEdit() {
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) {
    Inform("No Item Selected");
    return;
  }
  CEditOptionsDlg dlg(this);
  dlg.m_nPortKind = CEditOptionsDlg::kSerialPort;
  dlg.m_pInfo = m_pInfo;
  dlg.m_pConfigured = m_pConfigured;
  dlg.m_pDetected = m_pDetected;
  // The same flag that widens the list to every serial port also lets the user change the protocol
  // in the dialog.
  dlg.m_bProtocolChoice = m_nAllPorts ? 1 : 0;
  dlg.m_strPortName = m_list.GetItemText(row, 0);
  dlg.m_nPortNumber = static_cast<int>(m_list.GetItemData(row));
  if (!m_pConfig) return;
  CPindralPort port;
  m_pConfig->GetPort(dlg.m_nPortNumber, port);
  CPindralProtocol protocol;
  // Without a first protocol the dialog keeps the one it was constructed with, and PutProtocol
  // later appends the result.
  if (port.GetProtocol(0, protocol)) dlg.m_protocol = protocol;
  if (dlg.DoModal() != IDOK) return;
  PutProtocol(port, 0, dlg.m_protocol);
  m_pConfig->SetPort(dlg.m_nPortNumber, port);
  // The refill rebuilds every row from the configuration, so the row's selection is gone after an
  // edit.
  FillList();
}

// ---------------------------------------------------------------------------
// CEthernetControllersPage

CEthernetControllersPage::CEthernetControllersPage() : CPindralPortPage(EthernetTemplate()) {
  // Choosing another controller refills both lists. The two Edit buttons and the two double clicks
  // share OnEdit and differ only in the flag naming the list.
  MapControl(CBN_SELCHANGE, IDC_CONTROLLER, &CEthernetControllersPage::FillLists);
  MapCommand(IDC_EDIT_SERVER, std::function<void()>([this] { OnEdit(FALSE); }));
  MapCommand(IDC_EDIT_CLIENT, std::function<void()>([this] { OnEdit(TRUE); }));
  MapNotify(NM_DBLCLK, IDC_SERVERS, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT*) { OnEdit(FALSE); }));
  MapNotify(NM_DBLCLK, IDC_CLIENTS, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT*) { OnEdit(TRUE); }));
}

BOOL CEthernetControllersPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_servers.SubclassDlgItem(IDC_SERVERS, this);
  m_clients.SubclassDlgItem(IDC_CLIENTS, this);
  SetUpList(m_servers, {{"Protocol", 160}, {"Enabled", 70}, {"Listening Port", 110}, {"Maximum Clients", 110}});
  SetUpList(m_clients, {{"Protocol", 160}, {"Enabled", 70}, {"Server", 110}, {"Backup Server 1", 110}});
  // The Add and Remove buttons stay in the template but are never shown on this page.
  for (int id = 4506; id <= 4509; ++id)
    if (CWnd* pButton = GetDlgItem(id)) pButton->ShowWindow(SW_HIDE);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROLLER));
  if (m_pConfig && m_pInfo) {
    for (int number : m_pConfig->GetPortNumbers()) {
      Info::CCommunicationPort def;
      if (!m_pInfo->GetCommunicationPort(number, def) || def.GetType() != Info::kEthernet) continue;
      // The combo box sorts its entries, so the number must be attached at the index AddString
      // returns. A negative result means nothing was added.
      const int at = combo->AddString(def.GetName());
      if (at >= 0) combo->SetItemData(at, static_cast<DWORD_PTR>(number));
    }
  }
  // Setting the selection from code sends no CBN_SELCHANGE, so FillLists is called by hand. With
  // no Ethernet port the combo stays without a selection and both lists stay empty.
  combo->SetCurSel(0);
  FillLists();
  return TRUE;
}

void CEthernetControllersPage::FillLists() {
  if (!m_servers.GetSafeHwnd()) return;
  m_servers.DeleteAllItems();
  m_clients.DeleteAllItems();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROLLER));
  const int at = combo->GetCurSel();
  CPindralPort port;
  // Both lists are already empty here, so a missing selection, configuration or port leaves no
  // rows of the previous controller behind.
  if (at < 0 || !m_pConfig || !m_pInfo || !m_pConfig->GetPort(static_cast<int>(combo->GetItemData(at)), port)) return;
  for (int i = 0; i < port.GetProtocolCount(); ++i) {
    CPindralProtocol protocol;
    port.GetProtocol(i, protocol);
    Info::CProtocol def;
    // Protocols whose definition is unknown or belongs to another port kind get no row, but they
    // remain in the port. A row's index can therefore differ from the protocol's index in the
    // port.
    if (!m_pInfo->GetProtocol(protocol.GetProtocolId(), def) || def.GetPortType() != Info::kEthernet) continue;
    // Any mode other than client counts as a server.
    const bool bClient = def.GetMode() == Info::kClient;
    CListCtrl& list = bClient ? m_clients : m_servers;
    const int row = list.InsertItem(list.GetItemCount(), def.GetName());
    // The row keeps the protocol's ID, not its position; OnEdit searches the port for that ID.
    list.SetItemData(row, static_cast<DWORD_PTR>(protocol.GetProtocolId()));
    for (const auto& option : protocol.GetOptions()) {
      int column = -1;
      // Option 6 fills Enabled in both lists. The other two columns depend on the list: 9 and 10
      // give a server's Listening Port and Maximum Clients, 7 and 8 a client's Server and Backup
      // Server 1.
      if (option.first == 6) column = 1;
      else if (option.first == (bClient ? 7 : 9)) column = 2;
      else if (option.first == (bClient ? 8 : 10)) column = 3;
      if (column >= 0) list.SetItemText(row, column, OptionText(option.first, option.second, true));
    }
  }
}

void CEthernetControllersPage::OnEdit(BOOL bClients) {
  CListCtrl& list = bClients ? m_clients : m_servers;
  DWORD_PTR data = 0;
  if (!SelectedData(list, data)) {
    Inform("No Item Selected");
    return;
  }
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CONTROLLER));
  const int at = combo->GetCurSel();
  CEditOptionsDlg dlg(this);
  dlg.m_nPortKind = CEditOptionsDlg::kEthernetPort;
  dlg.m_pInfo = m_pInfo;
  if (at >= 0) {
    combo->GetLBText(at, dlg.m_strPortName);
    dlg.m_nPortNumber = static_cast<int>(combo->GetItemData(at));
  }
  CPindralPort port;
  // Ends the edit before the dialog opens when there is no port to store the result in.
  if (at < 0 || !m_pConfig || !m_pConfig->GetPort(dlg.m_nPortNumber, port)) return;
  int index = -1;
  for (int i = 0; i < port.GetProtocolCount(); ++i) {
    CPindralProtocol protocol;
    port.GetProtocol(i, protocol);
    if (protocol.GetProtocolId() != static_cast<int>(data)) continue;
    index = i;
    dlg.m_protocol = protocol;
    if (bClients) break;
  }
  if (index < 0) index = 0;
  if (dlg.DoModal() != IDOK) return;
  PutProtocol(port, index, dlg.m_protocol);
  m_pConfig->SetPort(dlg.m_nPortNumber, port);
  FillLists();
}

// ---------------------------------------------------------------------------
// CCoaxPortsPage

CCoaxPortsPage::CCoaxPortsPage() : CPindralPortPage(CoaxTemplate()) {
  MapCommand(IDC_EDIT, &CCoaxPortsPage::OnEdit);
  MapNotify(NM_DBLCLK, IDC_PORTS, std::function<void(NMHDR*, LRESULT*)>([this](NMHDR*, LRESULT*) { OnEdit(); }));
}

BOOL CCoaxPortsPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_list.SubclassDlgItem(IDC_PORTS, this);
  SetUpList(m_list, {{"Port", 100}, {"Protocol", 150}, {"Baudrate", 100}});
  FillList();
  return TRUE;
}

void CCoaxPortsPage::FillList() {
  if (!m_list.GetSafeHwnd()) return;
  m_list.DeleteAllItems();
  if (!m_pConfig || !m_pInfo) return;
  for (int number : m_pConfig->GetPortNumbers()) {
    Info::CCommunicationPort def;
    // Unlike the serial page, this one lists every coax port whatever its definition value.
    if (!m_pInfo->GetCommunicationPort(number, def) || def.GetType() != Info::kCoax) continue;
    const int row = m_list.InsertItem(m_list.GetItemCount(), def.GetName());
    m_list.SetItemData(row, static_cast<DWORD_PTR>(number));
    CPindralPort port;
    CPindralProtocol protocol;
    if (!m_pConfig->GetPort(number, port) || !port.GetProtocol(0, protocol)) continue;
    Info::CProtocol protocolDef;
    m_list.SetItemText(row, 1, m_pInfo->GetProtocol(protocol.GetProtocolId(), protocolDef) ? protocolDef.GetName() : "");
    CString value;
    // Option 12 is the only one with a column here, shown under Baudrate; a protocol without it
    // leaves the cell blank.
    if (protocol.GetOption(12, value)) m_list.SetItemText(row, 2, OptionText(12, value, false));
  }
}

void CCoaxPortsPage::OnEdit() {
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) {
    Inform("Please select a port and try again.");
    return;
  }
  const int number = static_cast<int>(m_list.GetItemData(row));
  // Port number 6 is fixed to its protocol, so it is turned away before the dialog opens. The test
  // uses the stored number and not the row, which depends on sorting, and it covers the double
  // click too.
  if (number == 6) {
    Inform("Coax 1 port must have Norvex XY protocol.  Please\nuse Coax 2 port for protocol other than Norvex XY.");
    return;
  }
  if (!m_pConfig) return;
  CEditOptionsDlg dlg(this);
  dlg.m_nPortKind = CEditOptionsDlg::kCoaxPort;
  dlg.m_pInfo = m_pInfo;
  dlg.m_strPortName = m_list.GetItemText(row, 0);
  dlg.m_nPortNumber = number;
  CPindralPort port;
  m_pConfig->GetPort(number, port);
  CPindralProtocol protocol;
  if (port.GetProtocol(0, protocol)) dlg.m_protocol = protocol;
  if (dlg.DoModal() != IDOK) return;
  PutProtocol(port, 0, dlg.m_protocol);
  m_pConfig->SetPort(number, port);
  FillList();
}

// ---------------------------------------------------------------------------
// CPindralMiscPage

CPindralMiscPage::CPindralMiscPage() : CPropertyPage(MiscTemplate()) {
  // Each click copies the check state into the member, so GetAutomation answers without needing
  // the checkbox window.
  MapCommand(IDC_AUTOMATE,
             std::function<void()>([this] { m_nAutomation = IsDlgButtonChecked(IDC_AUTOMATE) == BST_CHECKED ? 1 : 0; }));
  // The same forwarding as on the port pages, repeated because this page derives from
  // CPropertyPage directly.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM w, LPARAM l) -> LRESULT {
               if (CPropertySheet* sheet = GetParentSheet()) return sheet->SendMessage(WM_COMMANDHELP, w, l);
               return TRUE;
             }));
}

void CPindralMiscPage::SetDevice(CNX_DownloadableDevice* pDevice) {
  m_pDevice = pDevice;
  // A null device leaves the flag at its earlier value, which is 0 on a new page.
  if (m_pDevice) m_nAutomation = m_pDevice->GetAutomation() ? 1 : 0;
}

BOOL CPindralMiscPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The flag is read again when the page is created, so the checkbox starts from the device's
  // present state and not from the one seen in SetDevice.
  if (m_pDevice) m_nAutomation = m_pDevice->GetAutomation() ? 1 : 0;
  CheckDlgButton(IDC_AUTOMATE, m_nAutomation ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}
