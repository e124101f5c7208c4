#include "editor/ui/devicecomm/SnmpPermittedDlg.h"

#include <vector>

#include "editor/link/SNMPData.h"
#include "editor/ui/devicecomm/AddressFields.h"
#include "editor/ui/devicecomm/SnmpIPEditDlg.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CSnmpPermittedDlg, CHelpTopicDialog)

namespace {

using Permitted = CSnmpPermittedDlg;

constexpr const char* kManagerCaption = "Permitted Manager Destination";
constexpr const char* kSelectManagerText = "Please select an IP address.";

const DialogTemplate& PermittedTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      Permitted::IDD,
      "Permitted Managers",
      240,
      176,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("Please specifies the address of the managers whose requests will be processed by the agent.  "
                "NOTE: If no address is specified, all requests will be processed.",
                IDC_STATIC, 9, 7, 222, 26),
          AUTOCHECKBOX("Process all managers' requests", Permitted::IDC_ALL_MANAGERS, 9, 37, 160, 10, WS_GROUP),
          CONTROL("", Permitted::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP | WS_GROUP, 9, 53, 100, 13),
          DEFPUSHBUTTON("Add", Permitted::IDC_ADD, 115, 52, 50, 14, WS_GROUP),
          LISTBOX(Permitted::IDC_MANAGERS, 9, 71, 156, 76,
                  WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_GROUP),
          PUSHBUTTON("Modify...", Permitted::IDC_MODIFY, 173, 71, 58, 14, WS_GROUP),
          PUSHBUTTON("Remove", Permitted::IDC_REMOVE, 173, 88, 58, 14),
          PUSHBUTTON("Remove All", Permitted::IDC_REMOVE_ALL, 173, 105, 58, 14),
          PUSHBUTTON("OK", IDOK, 127, 155, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 181, 155, 50, 14),
      }};
  return t;
}

}  // namespace

CSnmpPermittedDlg::CSnmpPermittedDlg(CSNMPData* pData, CWnd* pParent)
    : CHelpTopicDialog(PermittedTemplate(), pParent, kHelpTopic), m_pData(pData) {
  MapCommand(IDC_ADD, &CSnmpPermittedDlg::OnAdd);
  MapCommand(IDC_MODIFY, &CSnmpPermittedDlg::OnModify);
  MapCommand(IDC_REMOVE, &CSnmpPermittedDlg::OnRemove);
  MapCommand(IDC_REMOVE_ALL, &CSnmpPermittedDlg::OnRemoveAll);
  MapCommand(IDC_ALL_MANAGERS, &CSnmpPermittedDlg::OnAllManagers);
}

CListBox& CSnmpPermittedDlg::List() const { return *static_cast<CListBox*>(GetDlgItem(IDC_MANAGERS)); }

BOOL CSnmpPermittedDlg::OnInitDialog() {
  CHelpTopicDialog::OnInitDialog();
  if (m_pData != nullptr) {
    CheckDlgButton(IDC_ALL_MANAGERS, m_pData->GetAllManagersPermitted() ? BST_CHECKED : BST_UNCHECKED);
    for (const auto& manager : m_pData->GetPermittedManagerArray()) m_working.Add(manager->GetAddress());
  }
  FillList(CString());
  if (List().GetCount() > 0) List().SetSel(0, TRUE);
  CenterWindow(GetParent());
  return TRUE;
}

void CSnmpPermittedDlg::FillList(const CString& strSelect) {
  CListBox& list = List();
  list.ResetContent();
  for (INT_PTR i = 0; i < m_working.GetSize(); ++i) {
    int a = 0, b = 0, c = 0, d = 0;
    if (!CSNMPData::ParseDottedAddress(m_working[i], a, b, c, d)) continue;
    const int at = list.AddString(m_working[i]);
    list.SetItemData(at, static_cast<DWORD_PTR>(i));
    if (!strSelect.IsEmpty() && m_working[i] == strSelect) list.SetSel(at, TRUE);
  }
}

int CSnmpPermittedDlg::FindLine(const CString& strText) const {
  CListBox& list = List();
  for (int i = 0; i < list.GetCount(); ++i) {
    CString line;
    list.GetText(i, line);
    if (line.CompareNoCase(strText) == 0) return i;
  }
  return -1;
}

void CSnmpPermittedDlg::OnAdd() {
  addressfields::Octets octets;
  if (!addressfields::ReadFilled(*this, IDC_ADDRESS, octets) || addressfields::IsZero(octets)) {
    ShowMessageBox(this, addressfields::kInvalidAddressText, kManagerCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  CListBox& list = List();
  list.SetSel(-1, FALSE);
  CString text;
  text.Format("%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
  int line = FindLine(text);
  if (line < 0) {
    m_working.Add(text);
    line = list.AddString(text);
    list.SetItemData(line, static_cast<DWORD_PTR>(m_working.GetSize() - 1));
  }
  list.SetSel(line, TRUE);
  CheckDlgButton(IDC_ALL_MANAGERS, BST_UNCHECKED);
}

void CSnmpPermittedDlg::OnModify() {
  CListBox& list = List();
  const int selected = list.GetSelCount();
  if (selected != 1) {
    ShowMessageBox(this, selected == 0 ? kSelectManagerText : "Only one address can be edited at a time.",
                   kManagerCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  int line = -1;
  list.GetSelItems(1, &line);
  const auto entry = static_cast<INT_PTR>(list.GetItemData(line));
  int a = -1, b = -1, c = -1, d = -1;
  CSNMPData::ParseDottedAddress(m_working[entry], a, b, c, d);
  CSnmpIPEditDlg edit(this);
  const int numbers[4] = {a, b, c, d};
  for (int i = 0; i < 4; ++i) edit.m_address[i] = static_cast<BYTE>(numbers[i]);
  if (edit.DoModal() != IDOK) return;
  CString text;
  text.Format("%d.%d.%d.%d", edit.m_address[0], edit.m_address[1], edit.m_address[2], edit.m_address[3]);
  const int found = FindLine(text);
  if (found < 0) {
    m_working[entry] = text;
    FillList(text);
  } else if (static_cast<INT_PTR>(list.GetItemData(found)) != entry) {
    ShowMessageBox(this, "Multiples of the same address are not allowed.", kManagerCaption, MB_OK | MB_ICONWARNING);
  }
}

void CSnmpPermittedDlg::OnRemove() {
  CListBox& list = List();
  const int count = list.GetSelCount();
  if (count <= 0) {
    ShowMessageBox(this, kSelectManagerText, kManagerCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  std::vector<int> lines(static_cast<size_t>(count));
  list.GetSelItems(count, lines.data());
  // From the last selected to the first: the earlier entries keep their places.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    m_working.RemoveAt(static_cast<INT_PTR>(list.GetItemData(*it)));
  FillList(CString());
  if (list.GetCount() > 0) list.SetSel(0, TRUE);
  if (m_working.GetSize() == 0) CheckDlgButton(IDC_ALL_MANAGERS, BST_CHECKED);
}

void CSnmpPermittedDlg::ClearAll() {
  List().ResetContent();
  m_working.RemoveAll();
}

void CSnmpPermittedDlg::OnRemoveAll() {
  if (ShowMessageBox(this, "Are you sure that you want to remove all IP addresses?", kManagerCaption,
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  ClearAll();
  CheckDlgButton(IDC_ALL_MANAGERS, BST_CHECKED);
}

void CSnmpPermittedDlg::OnAllManagers() {
  if (IsDlgButtonChecked(IDC_ALL_MANAGERS) == BST_CHECKED) ClearAll();
}

void CSnmpPermittedDlg::OnOK() {
  if (m_pData != nullptr) {
    m_pData->SetAllManagersPermitted(IsDlgButtonChecked(IDC_ALL_MANAGERS) == BST_CHECKED ? 1 : 0);
    m_pData->SetPermittedManagerList(m_working);
  }
  CHelpTopicDialog::OnOK();
}
