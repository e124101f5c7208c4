#include "editor/ui/families/stravel/ProtocolXMLAddConnServ.h"

#include "editor/model/families/stravel/ProtocolXMLParseDefnFile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CProtocolXMLAddConnServ, CDialog)

namespace {

using AddDlg = CProtocolXMLAddConnServ;

const DialogTemplate& AddTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      AddDlg::IDD,
      "Add New Client Connection",
      190,
      86,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Name:", AddDlg::IDC_NAME_LABEL, 10, 12, 30, 9),
          EDITTEXT(AddDlg::IDC_NAME, 45, 10, 135, 12, ES_AUTOHSCROLL | WS_TABSTOP),
          LTEXT("Type:", AddDlg::IDC_TYPE_LABEL, 10, 30, 30, 9),
          COMBOBOX(AddDlg::IDC_TYPE, 45, 28, 135, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          LTEXT("Port:", AddDlg::IDC_PORT_LABEL, 10, 48, 30, 9),
          COMBOBOX(AddDlg::IDC_PORT, 45, 46, 135, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 74, 66, 50, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 130, 66, 50, 14, WS_TABSTOP),
      }};
  return t;
}

// The type name behind a type index.
LPCTSTR TypeName(int nIndex) {
  switch (nIndex) {
    case AddDlg::kCoax: return "XYCoax";
    case AddDlg::kNetClient: return "XYNetClient";
    case AddDlg::kTerminal: return "XYTerminal";
    case AddDlg::kTelnetServer: return "XYTelnetServer";
    case AddDlg::kNetServer: return "XYNetServer";
    case AddDlg::kNrcTcpServer: return "NRCTCPServer";
    case AddDlg::kNrcTerminalServer: return "NRCTerminalServer";
    default: return "";
  }
}

bool IsNameCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

CProtocolXMLAddConnServ::CProtocolXMLAddConnServ(std::vector<StravelPortEntry>* pPorts,
                                                 const ProtocolDefinitions* pDefinitions, BOOL bEditing,
                                                 BOOL bServerMode, CWnd* pParent)
    : CDialog(AddTemplate(), pParent),
      m_pPorts(pPorts),
      m_pDefinitions(pDefinitions),
      m_bServerMode(bServerMode),
      m_bEditing(bEditing) {
  MapControl(EN_CHANGE, IDC_NAME, [this] { OnNameChange(); });
  MapControl(CBN_SELCHANGE, IDC_TYPE, [this] { OnTypeChange(); });
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               if (CWinApp* app = AfxGetApp())
                 app->HtmlHelp(m_bServerMode ? kServerTopic : kConnectionTopic, HH_HELP_CONTEXT);
               return TRUE;
             }));
}

void CProtocolXMLAddConnServ::SetTypeText(LPCTSTR lpszType) {
  m_strTypeText = lpszType;
  if (m_strTypeText == "XYTerminal") m_strTypeText = "Serial";
}

int CProtocolXMLAddConnServ::AddType(LPCTSTR lpszText, int nIndex) {
  auto* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
  const int nItem = pTypes->AddString(lpszText);
  pTypes->SetItemData(nItem, static_cast<DWORD_PTR>(nIndex));
  return nItem;
}

BOOL CProtocolXMLAddConnServ::OnInitDialog() {
  CDialog::OnInitDialog();
  static_cast<CEdit*>(GetDlgItem(IDC_NAME))->SetLimitText(kNameLimit);
  auto* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
  if (!m_bServerMode) {
    SetWindowText(m_bEditing ? "Edit Client Connection" : "Add New Client Connection");
    bool bCoax = false, bSerial = false;
    int nChosen = -1;
    if (m_pPorts) {
      for (const StravelPortEntry& port : *m_pPorts) {
        int nItem = -1;
        if (port.strType == "XYCoax" && !bCoax) {
          bCoax = true;
          nItem = AddType("Coax", kCoax);
        } else if (port.strType == "Serial" && !bSerial) {
          bSerial = true;
          nItem = AddType("Serial", kTerminal);
        }
        if (nItem >= 0 && m_bEditing && port.strType == m_strTypeText) nChosen = nItem;
      }
    }
    const int nClient = AddType("Network Client", kNetClient);
    if (!m_bEditing || m_strTypeText == "XYNetClient") nChosen = nClient;
    // An edited entry whose type is not offered leaves the list without a
    // choice, and keeps its type.
    pTypes->SetCurSel(nChosen);
    // The user types only the name: a new connection is a network client
    // and an edited one keeps its type.
    pTypes->EnableWindow(FALSE);
    GetDlgItem(IDC_PORT)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_PORT_LABEL)->ShowWindow(SW_HIDE);
    OnTypeChange();
  } else {
    SetWindowText(m_bEditing ? "Edit Server Connection" : "Add New Server Connection");
    for (int nId : {IDC_PORT, IDC_PORT_LABEL}) {
      GetDlgItem(nId)->EnableWindow(FALSE);
      GetDlgItem(nId)->ShowWindow(SW_HIDE);
    }
    const int nTcp = AddType("NRC TCP Server", kNrcTcpServer);
    const int nNet = AddType("Network Server", kNetServer);
    const int nTelnet = AddType("Telnet Server", kTelnetServer);
    int nChosen = -1;
    if (!m_bEditing) nChosen = nNet;
    else if (m_strTypeText == "XYTelnetServer") nChosen = nTelnet;
    else if (m_strTypeText == "XYNetServer") nChosen = nNet;
    else if (m_strTypeText == "NRCTCPServer") nChosen = nTcp;
    pTypes->SetCurSel(nChosen);
  }
  if (m_bEditing) SetDlgItemText(IDC_NAME, m_strName);
  return TRUE;
}

void CProtocolXMLAddConnServ::OnTypeChange() {
  if (m_bServerMode) return;
  auto* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
  auto* pPorts = static_cast<CComboBox*>(GetDlgItem(IDC_PORT));
  CString portType;
  const int nSel = pTypes->GetCurSel();
  if (nSel >= 0 && m_pDefinitions) {
    if (const ConnectionTypeDefinition* p =
            m_pDefinitions->FindConnectionType(TypeName(static_cast<int>(pTypes->GetItemData(nSel)))))
      portType = p->strUsesPortType;
  }
  pPorts->ResetContent();
  if (portType.IsEmpty()) {
    pPorts->EnableWindow(FALSE);
    GetDlgItem(IDC_PORT_LABEL)->EnableWindow(FALSE);
    return;
  }
  pPorts->EnableWindow(TRUE);
  GetDlgItem(IDC_PORT_LABEL)->EnableWindow(TRUE);
  if (m_pPorts) {
    for (const StravelPortEntry& port : *m_pPorts) {
      if (port.strType != portType) continue;
      const int nItem = pPorts->AddString(port.strName);
      if (m_bEditing && port.strName == m_strPortName) pPorts->SetCurSel(nItem);
    }
  }
  if (pPorts->GetCount() > 0 && pPorts->GetCurSel() < 0) pPorts->SetCurSel(0);
}

void CProtocolXMLAddConnServ::OnNameChange() {
  if (m_bCleaning) return;
  CString name;
  GetDlgItemText(IDC_NAME, name);
  CString cleaned;
  for (int i = 0; i < name.GetLength(); ++i)
    if (IsNameCharacter(name[i])) cleaned += name[i];
  if (cleaned == name) return;
  ShowMessageBox(this,
                 "Name cannot contain any of the following characters, \"/\\,~.!?{}[]|%#@*&^`=+<>;:$()\",\nor any "
                 "non-printable ASCII characters.",
                 "Invalid Name", MB_OK | MB_ICONWARNING);
  m_bCleaning = true;
  SetDlgItemText(IDC_NAME, cleaned);
  m_bCleaning = false;
}

void CProtocolXMLAddConnServ::OnOK() {
  GetDlgItemText(IDC_NAME, m_strName);
  if (m_strName.IsEmpty()) {
    ShowMessageBox(this, "Please enter a connection name.", "Connection Name Error", MB_OK | MB_ICONWARNING);
    return;
  }
  for (INT_PTR i = 0; i < m_existingNames.GetSize(); ++i) {
    if (m_existingNames[i].CompareNoCase(m_strName) == 0 && m_strName != m_strOldName) {
      ShowMessageBox(this,
                     "A connection with the name, " + m_strName + ", already exists.  Please enter a different name.",
                     "Duplicate Connection Name Error", MB_OK | MB_ICONWARNING);
      return;
    }
  }
  auto* pTypes = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
  if (pTypes->GetCurSel() >= 0) {
    pTypes->GetLBText(pTypes->GetCurSel(), m_strTypeText);
    m_nTypeIndex = static_cast<int>(pTypes->GetItemData(pTypes->GetCurSel()));
  }
  auto* pPorts = static_cast<CComboBox*>(GetDlgItem(IDC_PORT));
  if (pPorts->GetCurSel() >= 0) pPorts->GetLBText(pPorts->GetCurSel(), m_strPortName);
  CDialog::OnOK();
}
