#include "editor/ui/devicecomm/SNMPDialog.h"

#include <cstdlib>
#include <vector>

#include "editor/link/SNMPData.h"
#include "editor/ui/devicecomm/SnmpPermittedDlg.h"
#include "editor/ui/devicecomm/SnmpTexts.h"
#include "editor/ui/devicecomm/SnmpTrapEditDlg.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CSNMPDialog, CHelpTopicDialog)

namespace {

using Snmp = CSNMPDialog;

constexpr const char* kInvalidNameCaption = "Invalid Name";
constexpr const char* kTrapCaption = "Trap Destination";
constexpr const char* kSelectTrapText = "Please select a trap destination.";
constexpr const char* kCommunityNameText =
    "Name cannot contain ~, \\, or any space and non-printable ASCII characters.";
constexpr const char* kSystemNameText = "Name cannot contain ~, \\, or any non-printable ASCII characters.";
constexpr const char* kReadCommunityText = "Please enter a name for the Read Community.";
constexpr const char* kWriteCommunityText = "Please enter a name for the Write Community.";

const DialogTemplate& SnmpAgentTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      Snmp::IDD,
      "SNMP Agent Options",
      330,
      250,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Trap Destination IP Addresses", IDC_STATIC, 7, 7, 316, 112),
          CONTROL("", Snmp::IDC_TRAPS, WC_LISTVIEW, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 14, 19,
                  240, 92),
          PUSHBUTTON("Add...", Snmp::IDC_ADD, 262, 19, 54, 14, WS_GROUP),
          PUSHBUTTON("Modify...", Snmp::IDC_MODIFY, 262, 37, 54, 14),
          PUSHBUTTON("Delete", Snmp::IDC_DELETE, 262, 55, 54, 14),
          PUSHBUTTON("Delete All", Snmp::IDC_DELETE_ALL, 262, 73, 54, 14),
          GROUPBOX("SNMP Agent", IDC_STATIC, 7, 124, 155, 98, WS_GROUP),
          LTEXT("Port Number:", IDC_STATIC, 14, 138, 62, 10),
          EDITTEXT(Snmp::IDC_PORT, 80, 136, 40, 12, ES_NUMBER | WS_GROUP),
          LTEXT("Read Community:", IDC_STATIC, 14, 156, 62, 10),
          EDITTEXT(Snmp::IDC_READ_COMMUNITY, 80, 154, 74, 12, ES_AUTOHSCROLL | WS_GROUP),
          LTEXT("Write Community:", IDC_STATIC, 14, 174, 62, 10),
          EDITTEXT(Snmp::IDC_WRITE_COMMUNITY, 80, 172, 74, 12, ES_AUTOHSCROLL | WS_GROUP),
          AUTOCHECKBOX("Enable Authentication Traps", Snmp::IDC_AUTH_TRAPS, 14, 190, 140, 10, WS_GROUP),
          PUSHBUTTON("Permitted Managers...", Snmp::IDC_PERMITTED, 14, 203, 90, 14, WS_GROUP),
          GROUPBOX("System", IDC_STATIC, 168, 124, 155, 98, WS_GROUP),
          LTEXT("Description:", IDC_STATIC, 175, 138, 44, 10),
          EDITTEXT(Snmp::IDC_DESCRIPTION, 222, 136, 94, 12, ES_AUTOHSCROLL | WS_GROUP),
          LTEXT("Location:", IDC_STATIC, 175, 156, 44, 10),
          EDITTEXT(Snmp::IDC_LOCATION, 222, 154, 94, 12, ES_AUTOHSCROLL | WS_GROUP),
          LTEXT("Contact:", IDC_STATIC, 175, 174, 44, 10),
          EDITTEXT(Snmp::IDC_CONTACT, 222, 172, 94, 12, ES_AUTOHSCROLL | WS_GROUP),
          LTEXT("Name:", IDC_STATIC, 175, 192, 44, 10),
          EDITTEXT(Snmp::IDC_NAME, 222, 190, 94, 12, ES_AUTOHSCROLL | WS_GROUP),
          DEFPUSHBUTTON("OK", IDOK, 219, 229, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 273, 229, 50, 14),
      }};
  return t;
}

// A failed check of OK: its box, and the dialog stays.
void RefuseName(CWnd& dlg, const char* text) {
  ShowMessageBox(&dlg, text, kInvalidNameCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace

CSNMPDialog::CSNMPDialog(CSNMPData* pData, CWnd* pParent)
    : CHelpTopicDialog(SnmpAgentTemplate(), pParent, kHelpTopic), m_pData(pData) {
  MapCommand(IDC_ADD, &CSNMPDialog::OnAdd);
  MapCommand(IDC_MODIFY, &CSNMPDialog::OnModify);
  MapCommand(IDC_DELETE, &CSNMPDialog::OnDelete);
  MapCommand(IDC_DELETE_ALL, &CSNMPDialog::OnDeleteAll);
  MapCommand(IDC_PERMITTED, &CSNMPDialog::OnPermitted);
  MapControl(EN_CHANGE, IDC_PORT, std::function<void()>([this] { snmptexts::CorrectPort(*this, IDC_PORT); }));
  for (int id : {IDC_READ_COMMUNITY, IDC_WRITE_COMMUNITY}) {
    MapControl(EN_CHANGE, static_cast<UINT>(id), std::function<void()>([this, id] { OnNameChange(id, true); }));
    MapControl(EN_KILLFOCUS, static_cast<UINT>(id), std::function<void()>([this, id] { OnCommunityLeft(id); }));
  }
  for (int id : {IDC_DESCRIPTION, IDC_LOCATION, IDC_CONTACT, IDC_NAME})
    MapControl(EN_CHANGE, static_cast<UINT>(id), std::function<void()>([this, id] { OnNameChange(id, false); }));
}

void CSNMPDialog::DoDataExchange(CDataExchange* pDX) {
  CHelpTopicDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TRAPS, m_list);
}

BOOL CSNMPDialog::OnInitDialog() {
  CHelpTopicDialog::OnInitDialog();
  if (m_pData == nullptr) return TRUE;
  CRect client;
  m_list.GetClientRect(&client);
  const int unit = (client.Width() - GetSystemMetrics(SM_CXVSCROLL)) / 6;
  m_list.InsertColumn(CSnmpSortListCtrl::kColAddress, "Address", LVCFMT_LEFT, 2 * unit);
  m_list.InsertColumn(CSnmpSortListCtrl::kColTimeout, "Timeout", LVCFMT_LEFT, unit);
  m_list.InsertColumn(CSnmpSortListCtrl::kColRetry, "Retry", LVCFMT_LEFT, unit);
  m_list.InsertColumn(CSnmpSortListCtrl::kColCommunity, "Community", LVCFMT_LEFT, unit);
  m_list.InsertColumn(CSnmpSortListCtrl::kColVersion, "Version", LVCFMT_LEFT, unit);
  m_list.SetData(m_pData);
  for (int i = 0; i < m_pData->GetTrapAddressCount(); ++i) m_list.AppendRow(m_pData->GetTrapAddress(i));
  m_list.SetOwnerDraw(TRUE);
  m_list.SortByColumn(CSnmpSortListCtrl::kColAddress, TRUE);
  if (m_list.GetItemCount() > 0) m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.SetFocus();

  CheckDlgButton(IDC_AUTH_TRAPS, m_pData->GetEnableAuthenTraps() ? BST_CHECKED : BST_UNCHECKED);
  static_cast<CEdit*>(GetDlgItem(IDC_PORT))->SetLimitText(5);
  CString port;
  port.Format("%d", m_pData->GetPort());
  SetDlgItemText(IDC_PORT, port);
  if (const CCommunity* read = m_pData->GetReadCommunity()) SetDlgItemText(IDC_READ_COMMUNITY, read->GetName());
  if (const CCommunity* write = m_pData->GetWriteCommunity()) SetDlgItemText(IDC_WRITE_COMMUNITY, write->GetName());
  SetDlgItemText(IDC_DESCRIPTION, m_pData->GetSysDescr());
  SetDlgItemText(IDC_LOCATION, m_pData->GetSysLocation());
  SetDlgItemText(IDC_CONTACT, m_pData->GetSysContact());
  SetDlgItemText(IDC_NAME, m_pData->GetSysName());
  CenterWindow(GetParent());
  return FALSE;  // the list has the focus
}

void CSNMPDialog::OnNameChange(int nId, bool bCommunity) {
  CString text;
  GetDlgItemText(nId, text);
  const CString cleaned = snmptexts::CleanName(text, bCommunity);
  if (cleaned == text) return;
  // The edit is clean before the warning takes the focus (and the leaving
  // community edit stores its name).
  SetDlgItemText(nId, cleaned);
  ShowMessageBox(this, bCommunity ? kCommunityNameText : kSystemNameText, kInvalidNameCaption, MB_OK | MB_ICONWARNING);
  static_cast<CEdit*>(GetDlgItem(nId))->SetSel(cleaned.GetLength(), cleaned.GetLength());
}

void CSNMPDialog::OnCommunityLeft(int nId) {
  if (m_pData == nullptr) return;
  const bool read = nId == IDC_READ_COMMUNITY;
  CCommunity* community = read ? m_pData->GetReadCommunity() : m_pData->GetWriteCommunity();
  if (community == nullptr) return;
  CString text;
  GetDlgItemText(nId, text);
  if (text.IsEmpty()) {
    RefuseName(*this, read ? kReadCommunityText : kWriteCommunityText);
    GetDlgItem(nId)->SetFocus();
    return;
  }
  community->SetName(text);
  m_list.RedrawAllRows();
}

void CSNMPDialog::SelectOnly(int nItem) {
  m_list.SetItemState(-1, 0, LVIS_SELECTED);
  if (nItem >= 0) m_list.SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CSNMPDialog::FillChoices(CStringArray& versions, CStringArray& communities) const {
  CSNMPData::GetVersionChoices(versions);
  for (const auto& community : m_pData->GetCommunityArray()) communities.Add(community->GetName());
}

void CSNMPDialog::OnAdd() {
  if (m_pData == nullptr) return;
  CSnmpTrapEditDlg dlg(this);
  dlg.m_nMode = CSnmpTrapEditDlg::kAddMode;
  FillChoices(dlg.m_versionWords, dlg.m_communityNames);
  if (dlg.DoModal() == IDOK) {
    SelectOnly(-1);
    CTrapAddress trap;
    trap.SetTimeout(dlg.m_nTimeout);
    trap.SetRetryCount(dlg.m_nRetry);
    CString address;
    address.Format("%d.%d.%d.%d", dlg.m_address[0], dlg.m_address[1], dlg.m_address[2], dlg.m_address[3]);
    trap.SetAddress(address);
    trap.SetPort(dlg.m_nPort);
    trap.SetVersion(dlg.m_nVersion);
    trap.SetCommunityNumber(dlg.m_nCommunity);
    const CNotifyTag* tag = m_pData->GetFirstNotifyTag();
    trap.SetNotifyTagNumber(tag ? tag->GetNumber() : 0);
    const int stored = m_pData->AddTrapAddress(trap);
    const int row = m_list.AppendRow(m_pData->GetTrapAddress(stored));
    m_list.EnsureVisible(row, FALSE);
    SelectOnly(row);
  }
  m_list.SetFocus();
}

void CSNMPDialog::OnModify() {
  if (m_pData == nullptr) return;
  const UINT selected = m_list.GetSelectedCount();
  if (selected != 1) {
    ShowMessageBox(this, selected == 0 ? kSelectTrapText : "Only one trap destination can be edited at a time.",
                   kTrapCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  CTrapAddress* trap = m_list.GetTrap(row);
  if (trap == nullptr) return;
  CSnmpTrapEditDlg dlg(this);
  dlg.m_nMode = CSnmpTrapEditDlg::kEditMode;
  FillChoices(dlg.m_versionWords, dlg.m_communityNames);
  dlg.m_nPort = trap->GetPort();
  dlg.m_nTimeout = trap->GetTimeout();
  dlg.m_nRetry = trap->GetRetryCount();
  dlg.m_nVersion = trap->GetVersion();
  dlg.m_nCommunity = trap->GetCommunityNumber();
  // An address that does not read shows as 255.255.255.255.
  int numbers[4] = {-1, -1, -1, -1};
  CSNMPData::ParseDottedAddress(trap->GetAddress(), numbers[0], numbers[1], numbers[2], numbers[3]);
  for (int i = 0; i < 4; ++i) dlg.m_address[i] = static_cast<BYTE>(numbers[i]);
  if (dlg.DoModal() == IDOK) {
    trap->SetTimeout(dlg.m_nTimeout);
    trap->SetRetryCount(dlg.m_nRetry);
    CString address;
    address.Format("%d.%d.%d.%d", dlg.m_address[0], dlg.m_address[1], dlg.m_address[2], dlg.m_address[3]);
    trap->SetAddress(address);
    trap->SetPort(dlg.m_nPort);
    trap->SetVersion(dlg.m_nVersion);
    trap->SetCommunityNumber(dlg.m_nCommunity);
    m_list.RedrawRow(row);
    SelectOnly(row);
  }
  m_list.SetFocus();
}

void CSNMPDialog::OnDelete() {
  if (m_pData == nullptr) return;
  const int selected = static_cast<int>(m_list.GetSelectedCount());
  if (selected == 0) {
    ShowMessageBox(this, kSelectTrapText, kTrapCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (selected == m_list.GetItemCount()) {
    OnDeleteAll();
    return;
  }
  CString question;
  question.Format("You are about to delete %d trap destination(s).\nAre you sure you want to continue?", selected);
  if (ShowMessageBox(this, question, kTrapCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(-1, LVNI_SELECTED)) {
    const CTrapAddress* trap = m_list.GetTrap(row);
    const int number = trap ? trap->GetNumber() : -1;
    if (m_list.DeleteItem(row) && trap != nullptr) m_pData->RemoveTrapAddress(number);
  }
}

void CSNMPDialog::OnDeleteAll() {
  if (m_pData == nullptr || m_list.GetItemCount() == 0) return;
  if (ShowMessageBox(this, "You are about to delete all trap destinations.\n\rAre you sure you want to continue?",
                     kTrapCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  m_list.DeleteAllItems();
  m_pData->RemoveAllTrapAddresses();
}

void CSNMPDialog::OnPermitted() {
  CSnmpPermittedDlg dlg(m_pData, this);
  dlg.DoModal();
}

void CSNMPDialog::OnOK() {
  if (m_pData == nullptr) {
    CHelpTopicDialog::OnOK();
    return;
  }
  m_pData->SetEnableAuthenTraps(IsDlgButtonChecked(IDC_AUTH_TRAPS) == BST_CHECKED ? 1 : 0);
  CString text;
  GetDlgItemText(IDC_PORT, text);
  if (!text.IsEmpty()) m_pData->SetPort(std::atoi(text));
  const struct {
    CCommunity* community;
    int id;
    const char* refusal;
  } communities[] = {{m_pData->GetReadCommunity(), IDC_READ_COMMUNITY, kReadCommunityText},
                     {m_pData->GetWriteCommunity(), IDC_WRITE_COMMUNITY, kWriteCommunityText}};
  for (const auto& c : communities) {
    if (c.community == nullptr) continue;
    GetDlgItemText(c.id, text);
    if (text.IsEmpty()) return RefuseName(*this, c.refusal);
    c.community->SetName(text);
  }
  const struct {
    int id;
    void (CSNMPData::*set)(const char*);
    const char* refusal;
  } texts[] = {{IDC_DESCRIPTION, &CSNMPData::SetSysDescr, "Please specify a name for system description."},
               {IDC_LOCATION, &CSNMPData::SetSysLocation, "Please specify a name for system location."},
               {IDC_CONTACT, &CSNMPData::SetSysContact, "Please specify a name for system contact."}};
  for (const auto& t : texts) {
    GetDlgItemText(t.id, text);
    if (text.IsEmpty()) return RefuseName(*this, t.refusal);
    (m_pData->*t.set)(text);
  }
  // The name is taken before its check.
  GetDlgItemText(IDC_NAME, text);
  m_pData->SetSysName(text);
  if (text.IsEmpty()) return RefuseName(*this, "Please specify a system name.");
  CHelpTopicDialog::OnOK();
}
