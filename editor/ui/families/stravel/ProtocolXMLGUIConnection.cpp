#include "editor/ui/families/stravel/ProtocolXMLGUIConnection.h"

#include <cstdio>
#include <map>

#include "editor/ui/families/stravel/ProtocolXMLAddConnServ.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIEditSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CProtocolXMLGUIConnection, CProtocolXMLGUIEntryPage)

namespace {

constexpr LPCTSTR kNetClient = "XYNetClient";
constexpr int kNetworkClientIds[] = {CProtocolXMLGUIEntryPage::IDC_SERVER_PORT_LABEL,
                                     CProtocolXMLGUIEntryPage::IDC_SERVER_PORT, CProtocolXMLGUIEntryPage::IDC_SERVER_IP,
                                     CProtocolXMLGUIEntryPage::IDC_SERVER_IP_LABEL,
                                     CProtocolXMLGUIEntryPage::IDC_RECONNECT};

// The fixed ports that take one connection each, with the head of the
// message that names the connections sharing one.
struct FixedPort {
  LPCTSTR lpszPort;
  LPCTSTR lpszHeadline;
};
constexpr FixedPort kFixedPorts[] = {
    {"Serial1", "Serial 1 port can have only one connection.\nPlease consolidate the following connections:\n"},
    {"Serial2", "Serial 2 port can have only one connection.\nPlease consolidate the following connections:\n"},
    {"XY1", "XY 1 port can have only one connection.\nPlease consolidate the following connections:\n"},
    {"XY2", "XY 2 port can have only one connection.\nPlease consolidate the following connections:\n"},
};

}  // namespace

CProtocolXMLGUIConnection::CProtocolXMLGUIConnection(CProtocolXMLGUIEditSheet* pSheet)
    : CProtocolXMLGUIEntryPage(pSheet, {"connection", "Connection Edit Error", "Connection Delete Error",
                                        "Delete Connection"}) {
  MapControl(EN_CHANGE, IDC_SERVER_PORT, [this] { OnServerPortChange(); });
}

int CProtocolXMLGUIConnection::GetEntryCount() { return static_cast<int>(m_pSheet->GetConnections().size()); }

CProtocolXMLGUIEntryPage::Fields CProtocolXMLGUIConnection::GetEntry(int nIndex) {
  ConnectionEntry& e = m_pSheet->GetConnections().at(static_cast<size_t>(nIndex));
  return {&e.strName,         &e.strType,          &e.strEnabled,    &e.strEditable,     &e.strAutoDeviceFilter,
          &e.bConnectsToXY,   &e.destinationRanges, &e.sourceRanges, &e.deviceIdRanges, &e.connectTo,
          &e.settings};
}

void CProtocolXMLGUIConnection::EraseEntry(int nIndex) {
  auto& list = m_pSheet->GetConnections();
  list.erase(list.begin() + nIndex);
}

ConnectionEntry* CProtocolXMLGUIConnection::Current() {
  return m_nCurrentEntry >= 0 ? &m_pSheet->GetConnections().at(static_cast<size_t>(m_nCurrentEntry)) : nullptr;
}

void CProtocolXMLGUIConnection::InitPropertyControls() {
  for (int nId : {IDC_LISTENING_PORT_LABEL, IDC_LISTENING_PORT, IDC_MAX_CLIENTS_LABEL, IDC_MAX_CLIENTS})
    GetDlgItem(nId)->ShowWindow(SW_HIDE);
  static_cast<CEdit*>(GetDlgItem(IDC_SERVER_PORT))->SetLimitText(5);
}

void CProtocolXMLGUIConnection::EnableNetworkClient(bool bEnable) {
  if (!bEnable) {
    SetDlgItemText(IDC_SERVER_PORT, "");
    static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_SERVER_IP))->ClearAddress();
    CheckDlgButton(IDC_RECONNECT, BST_UNCHECKED);
  }
  for (int nId : kNetworkClientIds) GetDlgItem(nId)->EnableWindow(bEnable);
}

void CProtocolXMLGUIConnection::ShowProperties() {
  const ConnectionEntry* pEntry = Current();
  if (!pEntry || pEntry->strType != kNetClient) {
    EnableNetworkClient(false);
    return;
  }
  EnableNetworkClient(true);
  if (!pEntry->serverAddresses.empty()) {
    const ServerAddress address = pEntry->serverAddresses.front();
    int a = 0, b = 0, c = 0, d = 0;
    if (std::sscanf(address.strHost.GetString(), "%d.%d.%d.%d", &a, &b, &c, &d) == 4)
      static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_SERVER_IP))
          ->SetAddress(static_cast<BYTE>(a), static_cast<BYTE>(b), static_cast<BYTE>(c), static_cast<BYTE>(d));
    SetDlgItemText(IDC_SERVER_PORT, address.strPort);
  }
  CheckDlgButton(IDC_RECONNECT, pEntry->strReconnect == "True" ? BST_CHECKED : BST_UNCHECKED);
}

void CProtocolXMLGUIConnection::StoreNetworkClient() {
  ConnectionEntry* pEntry = Current();
  if (!pEntry || pEntry->strType != kNetClient) return;
  BYTE a = 0, b = 0, c = 0, d = 0;
  static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_SERVER_IP))->GetAddress(a, b, c, d);
  if (pEntry->serverAddresses.empty()) pEntry->serverAddresses.emplace_back();
  pEntry->serverAddresses.front().strHost.Format("%d.%d.%d.%d", a, b, c, d);
  GetDlgItemText(IDC_SERVER_PORT, pEntry->serverAddresses.front().strPort);
  pEntry->strReconnect = IsDlgButtonChecked(IDC_RECONNECT) == BST_CHECKED ? "True" : "";
}

bool CProtocolXMLGUIConnection::StoreProperties() {
  ConnectionEntry* pEntry = Current();
  if (!pEntry || pEntry->strType != kNetClient) return true;
  CString port, message;
  GetDlgItemText(IDC_SERVER_PORT, port);
  if (port.IsEmpty()) {
    message.Format("Please enter a server's port (0 to 65535) for %s connection before continuing.",
                   pEntry->strName.GetString());
    ShowMessageBox(this, message, CProtocolXMLGUIEditSheet::kCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  BYTE a = 0, b = 0, c = 0, d = 0;
  static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_SERVER_IP))->GetAddress(a, b, c, d);
  if (a == 0 || b == 0 || c == 0 || d == 0) {
    message.Format("Please specify server's IP (must be 1 to 255) for %s connection before continuing.",
                   pEntry->strName.GetString());
    ShowMessageBox(this, message, CProtocolXMLGUIEditSheet::kCaption, MB_OK | MB_ICONERROR);
    return false;
  }
  StoreNetworkClient();
  return true;
}

BOOL CProtocolXMLGUIConnection::OnKillActive() {
  if (m_pSheet->IsMakingPages()) return CProtocolXMLGUIEntryPage::OnKillActive();
  ConnectionEntry* pEntry = Current();
  if (pEntry && pEntry->strType == kNetClient) {
    CString message;
    BYTE a = 0, b = 0, c = 0, d = 0;
    static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_SERVER_IP))->GetAddress(a, b, c, d);
    CString port;
    GetDlgItemText(IDC_SERVER_PORT, port);
    if (a == 0 || b == 0 || c == 0 || d == 0) {
      message.Format("Please specify server's IP (must be 1 to 255) for %s connection before continuing.",
                     pEntry->strName.GetString());
      ShowMessageBox(this, message, CProtocolXMLGUIEditSheet::kCaption, MB_OK | MB_ICONERROR);
      GetDlgItem(IDC_SERVER_IP)->SetFocus();
      return FALSE;
    }
    if (port.IsEmpty()) {
      message.Format("Please enter a server's port (0 to 65535) for %s connection before continuing.",
                     pEntry->strName.GetString());
      ShowMessageBox(this, message, CProtocolXMLGUIEditSheet::kCaption, MB_OK | MB_ICONERROR);
      GetDlgItem(IDC_SERVER_PORT)->SetFocus();
      return FALSE;
    }
  }
  // One connection a fixed port, listed or not.
  std::map<CString, std::vector<CString>> byPort;
  for (const ConnectionEntry& entry : m_pSheet->GetConnections())
    if (entry.strType != kNetClient) byPort[entry.strPort].push_back(entry.strName);
  for (const FixedPort& fixed : kFixedPorts) {
    const std::vector<CString>& names = byPort[fixed.lpszPort];
    if (names.size() < 2) continue;
    CString message = fixed.lpszHeadline;
    for (const CString& name : names) message += "\n   " + name;
    ShowMessageBox(this, message, CProtocolXMLGUIEditSheet::kCaption, MB_OK | MB_ICONERROR);
    GetDlgItem(IDC_ENTRIES)->SetFocus();
    return FALSE;
  }
  return CProtocolXMLGUIEntryPage::OnKillActive();
}

void CProtocolXMLGUIConnection::OnServerPortChange() {
  CString text;
  GetDlgItemText(IDC_SERVER_PORT, text);
  if (text.IsEmpty()) return;
  // The corrections set the text again; their own change runs the checks
  // once more, never further.
  if (m_nPortDepth > 1) return;
  ++m_nPortDepth;
  const int nBad = FindNonDigit(text);
  if (nBad >= 0) {
    ShowMessageBox(this, kInvalidPort, kPortCaption, MB_OK | MB_ICONWARNING);
    text.Delete(nBad);
    SetDlgItemText(IDC_SERVER_PORT, text);
  } else {
    const long n = ReadPortNumber(text);
    if (n > 65535) {
      SetDlgItemText(IDC_SERVER_PORT, "65535");
    } else if (n == 0 && text.GetLength() >= 2) {
      SetDlgItemText(IDC_SERVER_PORT, "0");
    } else if (n == 52113) {
      ShowMessageBox(this, kReservedPort, kPortCaption, MB_OK | MB_ICONWARNING);
      SetDlgItemText(IDC_SERVER_PORT, "0");
    }
  }
  --m_nPortDepth;
}

int CProtocolXMLGUIConnection::AddEntry() {
  CProtocolXMLAddConnServ dlg(&m_pSheet->GetPorts(), m_pSheet->GetDefinitions(), FALSE, FALSE, this);
  ListNames(dlg.m_existingNames);
  if (dlg.DoModal() != IDOK) return -1;
  ConnectionEntry entry;
  entry.strName = dlg.GetName();
  entry.strAutoDeviceFilter = "No";
  entry.bConnectsToXY = true;
  entry.strLocal = "Yes";
  entry.strEditable = "Yes";
  entry.strEnabled = "Yes";
  entry.connectTo.push_back({"Protocol", "XY"});
  entry.strPort = dlg.GetPortName();
  switch (dlg.GetTypeIndex()) {
    case CProtocolXMLAddConnServ::kCoax: entry.strType = "XYCoax"; break;
    case CProtocolXMLAddConnServ::kTerminal:
      entry.strType = "XYTerminal";
      entry.connectTo.push_back({"Protocol", "XYTerm"});
      break;
    default:
      entry.strType = kNetClient;
      entry.strReconnect = "True";
      entry.serverAddresses.push_back({"0.0.0.0", "52112"});
      break;
  }
  m_pSheet->GetConnections().push_back(entry);
  return GetEntryCount() - 1;
}

bool CProtocolXMLGUIConnection::EditEntry(CString& strNewName) {
  ConnectionEntry* pEntry = Current();
  CProtocolXMLAddConnServ dlg(&m_pSheet->GetPorts(), m_pSheet->GetDefinitions(), TRUE, FALSE, this);
  ListNames(dlg.m_existingNames);
  dlg.SetName(pEntry->strName);
  dlg.SetTypeText(pEntry->strType);
  dlg.SetPortName(pEntry->strPort);
  if (dlg.DoModal() != IDOK) return false;
  strNewName = dlg.GetName();
  const int nIndex = dlg.GetTypeIndex();
  // A type the dialog did not offer stays as it was.
  if (nIndex < 0) return true;
  pEntry = Current();
  const CString type = nIndex == CProtocolXMLAddConnServ::kCoax       ? CString("XYCoax")
                       : nIndex == CProtocolXMLAddConnServ::kTerminal ? CString("XYTerminal")
                                                                      : CString(kNetClient);
  if (type == pEntry->strType) return true;
  pEntry->strType = type;
  pEntry->strPort = dlg.GetPortName();
  pEntry->connectTo.assign(1, {"Protocol", "XY"});
  pEntry->strReconnect.Empty();
  if (type == kNetClient) {
    pEntry->strReconnect = "True";
  } else {
    if (type == "XYTerminal") pEntry->connectTo.push_back({"Protocol", "XYTerm"});
    pEntry->serverAddresses.clear();
  }
  return true;
}

void CProtocolXMLGUIConnection::FinishOK() { StoreNetworkClient(); }
