#include "editor/ui/panels/NX_PanelMonitoredConnectionsDlg.h"

#include <algorithm>

#include "editor/ui/devicecomm/AddressFields.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CNX_PanelMonitoredConnectionsDlg, CDialog)

namespace {

using Monitored = CNX_PanelMonitoredConnectionsDlg;

const DialogTemplate& MonitoredConnectionsTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      Monitored::IDD,
      "Monitored Connections",
      300,
      155,
      DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          GROUPBOX("Monitored Groups", IDC_STATIC, 7, 7, 110, 120),
          LISTBOX(Monitored::IDC_GROUPS, 14, 19, 96, 70, WS_VSCROLL | LBS_NOINTEGRALHEIGHT),
          PUSHBUTTON("Add", Monitored::IDC_ADD_GROUP, 14, 93, 45, 14, WS_GROUP),
          PUSHBUTTON("Remove", Monitored::IDC_REMOVE_GROUP, 65, 93, 45, 14),
          AUTOCHECKBOX("Enable Alarms", Monitored::IDC_ENABLE_ALARMS, 14, 111, 90, 10, WS_GROUP),
          GROUPBOX("Selected Group IP Addresses", IDC_STATIC, 123, 7, 170, 120, WS_GROUP),
          CONTROL("", Monitored::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP | WS_GROUP, 130, 19, 100, 13),
          PUSHBUTTON("Add", Monitored::IDC_ADD_ADDRESS, 236, 18, 50, 14, WS_GROUP),
          LISTBOX(Monitored::IDC_ADDRESSES, 130, 37, 100, 82, WS_VSCROLL | LBS_NOINTEGRALHEIGHT | WS_GROUP),
          PUSHBUTTON("Modify...", Monitored::IDC_MODIFY_ADDRESS, 236, 37, 50, 14, WS_GROUP),
          PUSHBUTTON("Remove", Monitored::IDC_REMOVE_ADDRESS, 236, 54, 50, 14),
          DEFPUSHBUTTON("OK", IDOK, 189, 134, 50, 14, WS_GROUP),
          PUSHBUTTON("Cancel", IDCANCEL, 243, 134, 50, 14),
      }};
  return t;
}

}  // namespace

CNX_PanelMonitoredConnectionsDlg::CNX_PanelMonitoredConnectionsDlg(CWnd* pParent)
    : CDialog(MonitoredConnectionsTemplate(), pParent) {
  MapControl(LBN_SELCHANGE, IDC_GROUPS, &CNX_PanelMonitoredConnectionsDlg::OnGroupChanged);
  MapCommand(IDC_ADD_GROUP, &CNX_PanelMonitoredConnectionsDlg::OnAddGroup);
  MapCommand(IDC_REMOVE_GROUP, &CNX_PanelMonitoredConnectionsDlg::OnRemoveGroup);
  MapCommand(IDC_ENABLE_ALARMS, &CNX_PanelMonitoredConnectionsDlg::OnEnableAlarms);
  MapCommand(IDC_ADD_ADDRESS, &CNX_PanelMonitoredConnectionsDlg::OnAddAddress);
  MapCommand(IDC_MODIFY_ADDRESS, &CNX_PanelMonitoredConnectionsDlg::OnModifyAddress);
  MapCommand(IDC_REMOVE_ADDRESS, &CNX_PanelMonitoredConnectionsDlg::OnRemoveAddress);
}

CListBox& CNX_PanelMonitoredConnectionsDlg::Groups() const { return *static_cast<CListBox*>(GetDlgItem(IDC_GROUPS)); }

CListBox& CNX_PanelMonitoredConnectionsDlg::Addresses() const {
  return *static_cast<CListBox*>(GetDlgItem(IDC_ADDRESSES));
}

BOOL CNX_PanelMonitoredConnectionsDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillGroups();
  CenterWindow(GetParent());
  return TRUE;
}

PanelMonitoredConnectionsGroup* CNX_PanelMonitoredConnectionsDlg::SelectedGroup() {
  const int sel = Groups().GetCurSel();
  auto& groups = m_connections.Groups();
  return sel >= 0 && sel < static_cast<int>(groups.size()) ? &groups[static_cast<size_t>(sel)] : nullptr;
}

void CNX_PanelMonitoredConnectionsDlg::EnableAddressControls(BOOL bEnable) {
  for (int id : {IDC_ENABLE_ALARMS, IDC_ADDRESS, IDC_ADDRESSES, IDC_REMOVE_GROUP, IDC_ADD_ADDRESS, IDC_MODIFY_ADDRESS,
                 IDC_REMOVE_ADDRESS})
    GetDlgItem(id)->EnableWindow(bEnable);
}

void CNX_PanelMonitoredConnectionsDlg::FillGroups() {
  CListBox& groups = Groups();
  groups.ResetContent();
  for (size_t i = 0; i < m_connections.Groups().size(); ++i) {
    CString line;
    line.Format("Group %d", static_cast<int>(i) + 1);
    groups.AddString(line);
  }
  if (groups.GetCount() > 0) groups.SetCurSel(0);
  OnGroupChanged();
}

void CNX_PanelMonitoredConnectionsDlg::FillAddresses() {
  CListBox& list = Addresses();
  list.ResetContent();
  if (const PanelMonitoredConnectionsGroup* group = SelectedGroup())
    for (DWORD address : group->Addresses()) list.AddString(addressfields::Format(addressfields::FromWord(address)));
}

void CNX_PanelMonitoredConnectionsDlg::OnGroupChanged() {
  const PanelMonitoredConnectionsGroup* group = SelectedGroup();
  EnableAddressControls(group != nullptr);
  if (group != nullptr) CheckDlgButton(IDC_ENABLE_ALARMS, group->GetAlarmEnabled() ? BST_CHECKED : BST_UNCHECKED);
  FillAddresses();
}

void CNX_PanelMonitoredConnectionsDlg::OnAddGroup() {
  auto& groups = m_connections.Groups();
  if (static_cast<int>(groups.size()) >= kMaxGroups) {
    ShowMessageBox(this, "Can only have 1 group.", nullptr, MB_OK);
    return;
  }
  groups.emplace_back();
  CString line;
  line.Format("Group %d", static_cast<int>(groups.size()));
  Groups().SetCurSel(Groups().AddString(line));
  OnGroupChanged();
}

void CNX_PanelMonitoredConnectionsDlg::OnRemoveGroup() {
  const int sel = Groups().GetCurSel();
  auto& groups = m_connections.Groups();
  if (sel < 0 || sel >= static_cast<int>(groups.size())) return;
  groups.erase(groups.begin() + sel);
  FillGroups();
}

void CNX_PanelMonitoredConnectionsDlg::OnEnableAlarms() {
  if (PanelMonitoredConnectionsGroup* group = SelectedGroup())
    group->SetAlarmEnabled(IsDlgButtonChecked(IDC_ENABLE_ALARMS) == BST_CHECKED ? 1 : 0);
}

void CNX_PanelMonitoredConnectionsDlg::OnAddAddress() {
  addressfields::Octets octets;
  if (!addressfields::ReadFilled(*this, IDC_ADDRESS, octets)) {
    ShowMessageBox(this, addressfields::kInvalidAddressText, "TCP/IP Connection Setting", MB_OK | MB_ICONWARNING);
    return;
  }
  if (addressfields::IsZero(octets)) return;
  CListBox& list = Addresses();
  const int listed = list.FindStringExact(-1, addressfields::Format(octets));
  if (listed >= 0) {
    list.SetCurSel(listed);
    return;
  }
  PanelMonitoredConnectionsGroup* group = SelectedGroup();
  if (group == nullptr) return;
  if (static_cast<int>(group->Addresses().size()) >= kMaxAddresses) {
    ShowMessageBox(this, "Only 7 IP addresses can be monitored per group.", nullptr, MB_OK);
    return;
  }
  group->Addresses().push_back(addressfields::ToWord(octets));
  list.SetCurSel(list.AddString(addressfields::Format(octets)));
  list.SetFocus();
  static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_ADDRESS))->ClearAddress();
}

void CNX_PanelMonitoredConnectionsDlg::OnModifyAddress() {
  PanelMonitoredConnectionsGroup* group = SelectedGroup();
  const int sel = Addresses().GetCurSel();
  if (group == nullptr || sel < 0 || sel >= static_cast<int>(group->Addresses().size())) return;
  addressfields::Show(*this, IDC_ADDRESS, addressfields::FromWord(group->Addresses()[static_cast<size_t>(sel)]));
  group->Addresses().erase(group->Addresses().begin() + sel);
  FillAddresses();
}

void CNX_PanelMonitoredConnectionsDlg::OnRemoveAddress() {
  PanelMonitoredConnectionsGroup* group = SelectedGroup();
  const int sel = Addresses().GetCurSel();
  if (group == nullptr || sel < 0 || sel >= static_cast<int>(group->Addresses().size())) return;
  group->Addresses().erase(group->Addresses().begin() + sel);
  FillAddresses();
}
