/*
 * Supplies the server side of the shared entry page: it gives the base class access to the sheet's
 * server list and handles the two fields of its own, listening port and client limit. Both fields
 * are checked on each change and stored straight into the current entry. Since a correction sets
 * the text again and so fires the same handler, a depth counter and a flag keep that recursion
 * short. AddEntry and EditEntry take name and type from a dialog, and ApplyType turns the type
 * into port and protocols.
 */
#include "editor/ui/families/stravel/ProtocolXMLGUIServer.h"

#include "editor/ui/families/stravel/ProtocolXMLAddConnServ.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIEditSheet.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CProtocolXMLGUIServer, CProtocolXMLGUIEntryPage)

CProtocolXMLGUIServer::CProtocolXMLGUIServer(CProtocolXMLGUIEditSheet* pSheet)
    : CProtocolXMLGUIEntryPage(pSheet, {"server", "Server Edit Error", "Server Delete Error", "Delete Server"}) {
  m_strCaption = "Servers";
  MapControl(EN_CHANGE, IDC_LISTENING_PORT, [this] { OnListeningPortChange(); });
  MapControl(EN_CHANGE, IDC_MAX_CLIENTS, [this] { OnMaxClientsChange(); });
}

BOOL CProtocolXMLGUIServer::OnInitDialog() {
  SetWindowText("Servers");
  return CProtocolXMLGUIEntryPage::OnInitDialog();
}

int CProtocolXMLGUIServer::GetEntryCount() { return static_cast<int>(m_pSheet->GetServers().size()); }

// Hands out pointers into the vector element, in the order in which Fields declares its members.
// They hold only until the server list grows or shrinks.
CProtocolXMLGUIEntryPage::Fields CProtocolXMLGUIServer::GetEntry(int nIndex) {
  ServerEntry& e = m_pSheet->GetServers().at(static_cast<size_t>(nIndex));
  return {&e.strName,       &e.strType,          &e.strEnabled,    &e.strEditable,     &e.strAutoDeviceFilter,
          &e.bConnectsToXY, &e.destinationRanges, &e.sourceRanges, &e.deviceIdRanges, &e.connectTo,
          &e.connectionSettings};
}

// The index is not checked here, so it must be that of an existing entry.
void CProtocolXMLGUIServer::EraseEntry(int nIndex) {
  auto& list = m_pSheet->GetServers();
  list.erase(list.begin() + nIndex);
}

// Null when no entry is selected. The pointer goes stale when the server list changes, so callers
// fetch it anew rather than keep it.
ServerEntry* CProtocolXMLGUIServer::Current() {
  return m_nCurrentEntry >= 0 ? &m_pSheet->GetServers().at(static_cast<size_t>(m_nCurrentEntry)) : nullptr;
}

void CProtocolXMLGUIServer::InitPropertyControls() {
  // These controls do not apply to a server. Each must exist in the dialog, as the pointer is used
  // without a check.
  for (int nId : {IDC_SERVER_PORT_LABEL, IDC_SERVER_PORT, IDC_RECONNECT, IDC_SERVER_IP_LABEL, IDC_SERVER_IP})
    GetDlgItem(nId)->ShowWindow(SW_HIDE);
  SetDlgItemText(IDC_MAX_CLIENTS_LABEL, "Max Clients:");
  static_cast<CEdit*>(GetDlgItem(IDC_LISTENING_PORT))->SetLimitText(6);
  static_cast<CEdit*>(GetDlgItem(IDC_MAX_CLIENTS))->SetLimitText(2);
}

void CProtocolXMLGUIServer::ShowProperties() {
  const ServerEntry* pEntry = Current();
  for (int nId : {IDC_LISTENING_PORT, IDC_MAX_CLIENTS}) GetDlgItem(nId)->EnableWindow(pEntry != nullptr);
  if (!pEntry) return;
  // Read before the port text is set, because setting it runs OnListeningPortChange on this same
  // entry.
  const int nMax = pEntry->nMaxClients;
  SetDlgItemText(IDC_LISTENING_PORT, pEntry->strListeningPort);
  CString text;
  text.Format("%d", nMax);
  SetDlgItemText(IDC_MAX_CLIENTS, text);
}

void CProtocolXMLGUIServer::OnListeningPortChange() {
  ServerEntry* pEntry = Current();
  if (!pEntry) return;
  CString text;
  GetDlgItemText(IDC_LISTENING_PORT, text);
  // The corrections set the text again; their own change runs the checks
  // once more, never further (a "0" that another server has stays).
  if (!text.IsEmpty() && m_nPortDepth < 2) {
    ++m_nPortDepth;
    bool bSet = false;
    if (FindNonDigit(text) >= 0) {
      // Puts back the last stored port, so a typed letter undoes that change.
      SetDlgItemText(IDC_LISTENING_PORT, pEntry->strListeningPort);
      bSet = true;
    } else {
      const long n = ReadPortNumber(text);
      if (n > 65535) {
        SetDlgItemText(IDC_LISTENING_PORT, "65535");
        // "000" shrinks to "0", while "0" and "00" are left alone so that typing can go on.
        bSet = true;
      } else if (n == 0 && text.GetLength() >= 3) {
        SetDlgItemText(IDC_LISTENING_PORT, "0");
        bSet = true;
      } else if (n == 52113) {
        ShowMessageBox(this, kReservedPort, kPortCaption, MB_OK | MB_ICONWARNING);
        SetDlgItemText(IDC_LISTENING_PORT, "0");
        bSet = true;
      }
    }
    // Since the text differs from this entry's own stored port, the loop below cannot match the
    // entry against itself.
    if (!bSet && text != pEntry->strListeningPort) {
      for (const ServerEntry& other : m_pSheet->GetServers()) {
        bool bListens = false;
        // Only servers that carry the XY or NRC protocol count as occupying their port.
        for (const SettingPair& pair : other.connectTo) bListens = bListens || pair.strValue == "XY" || pair.strValue == "NRC";
        if (!bListens || other.strListeningPort != text) continue;
        CString message;
        message.Format("Port %s is being used by %s server.  Please select another port", text.GetString(),
                       other.strName.GetString());
        ShowMessageBox(this, message, kPortCaption, MB_OK | MB_ICONWARNING);
        SetDlgItemText(IDC_LISTENING_PORT, "0");
        break;
      }
    }
    --m_nPortDepth;
  }
  // Fetched again after the message boxes and nested runs. What the control holds now is stored,
  // which may be a corrected text or an empty one.
  pEntry = Current();
  if (pEntry) GetDlgItemText(IDC_LISTENING_PORT, pEntry->strListeningPort);
}

void CProtocolXMLGUIServer::OnMaxClientsChange() {
  ServerEntry* pEntry = Current();
  if (!pEntry || m_bSettingMax) return;
  CString text;
  GetDlgItemText(IDC_MAX_CLIENTS, text);
  // Above 64 or with a non-digit, the stored number comes back: with 10 stored, typing "70" shows
  // "10" again.
  if (FindNonDigit(text) >= 0 || ReadPortNumber(text) > kMaxClients) {
    text.Format("%d", pEntry->nMaxClients);
    // Setting the text fires this handler again; the flag makes that inner call return at once.
    m_bSettingMax = true;
    SetDlgItemText(IDC_MAX_CLIENTS, text);
    m_bSettingMax = false;
  }
  pEntry->nMaxClients = static_cast<int>(ReadPortNumber(text));
}

void CProtocolXMLGUIServer::ApplyType(ServerEntry& entry, int nTypeIndex) {
  struct Kind {
    int nIndex;
    LPCTSTR lpszType;
    bool bXY;
    LPCTSTR lpszPort;
    LPCTSTR lpszProtocol;
  };
  static const Kind kKinds[] = {
      {CProtocolXMLAddConnServ::kTelnetServer, "XYTelnetServer", true, "24", "XY"},
      {CProtocolXMLAddConnServ::kNetServer, "XYNetServer", true, "52112", "XY"},
      {CProtocolXMLAddConnServ::kNrcTcpServer, "NRCTCPServer", false, "52116", "NRC"},
      {CProtocolXMLAddConnServ::kNrcTerminalServer, "NRCTerminalServer", false, "52117", "NRC"},
  };
  // The fallback for an index that is not in the table, the net client among them.
  Kind kind = {CProtocolXMLAddConnServ::kNetClient, "XYNetClient", true, "52112", "XY"};
  for (const Kind& k : kKinds)
    if (k.nIndex == nTypeIndex) kind = k;
  entry.strType = kind.lpszType;
  entry.bConnectsToXY = kind.bXY;
  entry.strListeningPort = kind.lpszPort;
  // Replaces the whole protocol list, so protocols of an earlier type do not linger. The telnet
  // server then gets "XYTerm" as its second protocol.
  entry.connectTo.assign(1, {"Protocol", kind.lpszProtocol});
  if (nTypeIndex == CProtocolXMLAddConnServ::kTelnetServer) entry.connectTo.push_back({"Protocol", "XYTerm"});
}

// Returns the index of the new last entry, or -1 on Cancel with the list untouched.
int CProtocolXMLGUIServer::AddEntry() {
  CProtocolXMLAddConnServ dlg(&m_pSheet->GetPorts(), m_pSheet->GetDefinitions(), FALSE, TRUE, this);
  ListNames(dlg.m_existingNames);
  if (dlg.DoModal() != IDOK) return -1;
  ServerEntry entry;
  entry.strName = dlg.GetName();
  entry.strEnabled = "Yes";
  entry.strEditable = "Yes";
  entry.strAutoDeviceFilter = "Yes";
  entry.nMaxClients = 0;
  ApplyType(entry, dlg.GetTypeIndex());
  m_pSheet->GetServers().push_back(entry);
  return GetEntryCount() - 1;
}

bool CProtocolXMLGUIServer::EditEntry(CString& strNewName) {
  // Needs a selected entry, as the pointer is used without a check.
  ServerEntry* pEntry = Current();
  CProtocolXMLAddConnServ dlg(&m_pSheet->GetPorts(), m_pSheet->GetDefinitions(), TRUE, TRUE, this);
  ListNames(dlg.m_existingNames);
  dlg.SetName(pEntry->strName);
  dlg.SetTypeText(pEntry->strType);
  if (dlg.DoModal() != IDOK) return false;
  // The new name goes back to the caller and is not written to the entry here.
  strNewName = dlg.GetName();
  const int nIndex = dlg.GetTypeIndex();
  // A type the dialog did not offer stays as it was.
  if (nIndex < 0) return true;
  pEntry = Current();
  ServerEntry changed = *pEntry;
  ApplyType(changed, nIndex);
  // Applied only if the type really changed; otherwise OK on an unchanged type would reset a port
  // the user had set to the type's default.
  if (changed.strType != pEntry->strType) *pEntry = changed;
  return true;
}
