#include "editor/app/mainwnd/StravelUserGroupDlg.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <utility>

#include "editor/base/support/NX_EditorContext.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/IPAddressCtrl.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CStravelUserGroupDlg, CDialog)

namespace {

using D = CStravelUserGroupDlg;

// The rights' check boxes, in the group's order.
constexpr const char* kRights[] = {"Event Log Access",     "Event Log Administration", "Group Administration",
                                   "Event Access",         "Communication Access",     "Frame Parameter Access",
                                   "Download Access"};
// The ports a group's users may come through.
constexpr const char* kPorts[] = {"IP", "XY1", "XY2", "Serial1", "Serial2"};
constexpr const char* kListNames[] = {"Sources", "Destinations", "Levels"};

const DialogTemplate& GroupTemplate() {
  using namespace dlg;
  static const DialogTemplate t = [] {
    DialogTemplate d{D::IDD, "User Group", 446, 300, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, {}};
    auto& items = d.items;
    items.push_back(LTEXT("Group ID", IDC_STATIC, 7, 9, 40, 8));
    items.push_back(EDITTEXT(D::IDC_GROUP_ID, 60, 7, 40, 12, ES_NUMBER | WS_TABSTOP));
    items.push_back(LTEXT("Group Name", IDC_STATIC, 7, 25, 50, 8));
    items.push_back(EDITTEXT(D::IDC_NAME, 60, 23, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP));
    items.push_back(LTEXT("Frame", IDC_STATIC, 7, 41, 50, 8));
    items.push_back(COMBOBOX(D::IDC_FRAME, 60, 39, 60, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(LTEXT("Port", IDC_STATIC, 7, 57, 50, 8));
    items.push_back(COMBOBOX(D::IDC_PORT, 60, 55, 60, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    items.push_back(LTEXT("IP Address", IDC_STATIC, 7, 73, 50, 8));
    items.push_back(CONTROL("", D::IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP, 60, 71, 100, 13));
    items.push_back(GROUPBOX("Access Rights", IDC_STATIC, 180, 4, 259, 86));
    for (int i = 0; i < 7; ++i)
      items.push_back(AUTOCHECKBOX(kRights[i], D::IDC_FIRST_ACCESS + i, 188 + (i / 4) * 125, 16 + (i % 4) * 17, 120, 10,
                                   WS_TABSTOP));
    for (int n = 0; n < 3; ++n) {
      const int x = 7 + n * 146;
      const int id = n * D::kListStep;
      items.push_back(GROUPBOX(kListNames[n], IDC_STATIC, x, 96, 140, 178));
      items.push_back(LTEXT("Available", IDC_STATIC, x + 6, 107, 60, 8));
      items.push_back(LISTBOX(D::IDC_AVAILABLE + id, x + 6, 117, 128, 62,
                              LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP));
      items.push_back(PUSHBUTTON("Add >>", D::IDC_ADD + id, x + 6, 182, 60, 13, WS_TABSTOP));
      items.push_back(PUSHBUTTON("<< Remove", D::IDC_REMOVE + id, x + 74, 182, 60, 13, WS_TABSTOP));
      items.push_back(LTEXT("Accessible", IDC_STATIC, x + 6, 199, 60, 8));
      items.push_back(LISTBOX(D::IDC_ACCESSIBLE + id, x + 6, 209, 128, 60,
                              LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP));
    }
    items.push_back(DEFPUSHBUTTON("OK", IDOK, 325, 280, 55, 14, WS_TABSTOP));
    items.push_back(PUSHBUTTON("Cancel", IDCANCEL, 384, 280, 55, 14, WS_TABSTOP));
    return d;
  }();
  return t;
}

// The group's list of kind n.
CNX_StravelUserGroup::IntList& GroupList(CNX_StravelUserGroup& group, int n) {
  return n == 0 ? group.GetSources() : n == 1 ? group.GetDestinations() : group.GetLevels();
}

// The entries the editor offers for a list: the logical sources and
// destinations and the enabled levels, each by its number and name.
std::vector<std::pair<int, CString>> Offered(int n) {
  const CNX_EditorContext& context = GetEditorContext();
  std::vector<std::pair<int, CString>> out;
  const int nCount = n == 0 ? context.GetSourceCount() : n == 1 ? context.GetDestinationCount() : context.GetLevelCount();
  for (int i = 0; i < nCount; ++i) {
    if (n == 2 && (context.GetLevelEnables() & (1u << i)) == 0) continue;
    CString name;
    if (n == 0) context.GetSourceName(i, name);
    else if (n == 1) context.GetDestinationName(i, name);
    else context.GetLevelName(i, name);
    out.emplace_back(i, name);
  }
  return out;
}

CString EntryText(int nValue, const CString& name) {
  CString text;
  text.Format("%d  %s", nValue + 1, name.GetString());
  return text;
}

}  // namespace

CStravelUserGroupDlg::CStravelUserGroupDlg(CNX_StravelUserGroup& group, const std::vector<int>& frames, CWnd* pParent)
    : CDialog(GroupTemplate(), pParent), m_group(group), m_frames(frames) {
  if (std::find(m_frames.begin(), m_frames.end(), group.GetFrame()) == m_frames.end())
    m_frames.push_back(group.GetFrame());
  std::sort(m_frames.begin(), m_frames.end());
  MapControl(CBN_SELCHANGE, IDC_PORT, &CStravelUserGroupDlg::OnPortChanged);
  for (int n = 0; n < 3; ++n) {
    MapCommand(IDC_ADD + n * kListStep, std::function<void()>([this, n] { Move(n, true); }));
    MapCommand(IDC_REMOVE + n * kListStep, std::function<void()>([this, n] { Move(n, false); }));
    MapControl(LBN_DBLCLK, IDC_AVAILABLE + n * kListStep, std::function<void()>([this, n] { Move(n, true); }));
    MapControl(LBN_DBLCLK, IDC_ACCESSIBLE + n * kListStep, std::function<void()>([this, n] { Move(n, false); }));
  }
}

CStravelUserGroupDlg::~CStravelUserGroupDlg() = default;

CListBox& CStravelUserGroupDlg::List(int nList, bool bAccessible) const {
  return *static_cast<CListBox*>(GetDlgItem((bAccessible ? IDC_ACCESSIBLE : IDC_AVAILABLE) + nList * kListStep));
}

BOOL CStravelUserGroupDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemInt(IDC_GROUP_ID, static_cast<UINT>(std::max(0, m_group.GetGroupId())), FALSE);
  SetDlgItemText(IDC_NAME, m_group.GetName());
  if (auto* name = static_cast<CEdit*>(GetDlgItem(IDC_NAME))) name->SetLimitText(kMaxName);
  auto* frames = static_cast<CComboBox*>(GetDlgItem(IDC_FRAME));
  for (int nFrame : m_frames) {
    CString text;
    text.Format("%d", nFrame);
    const int i = frames->AddString(text);
    frames->SetItemData(i, static_cast<DWORD_PTR>(nFrame));
    if (nFrame == m_group.GetFrame()) frames->SetCurSel(i);
  }
  auto* ports = static_cast<CComboBox*>(GetDlgItem(IDC_PORT));
  int nPort = 0;
  for (int i = 0; i < static_cast<int>(std::size(kPorts)); ++i) {
    ports->AddString(kPorts[i]);
    if (m_group.GetPort() == kPorts[i]) nPort = i;
  }
  ports->SetCurSel(nPort);
  static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_ADDRESS))->SetAddress(m_group.GetIPAddress());
  for (int i = 0; i < CNX_StravelUserGroup::kAccessCount; ++i)
    CheckDlgButton(IDC_FIRST_ACCESS + i, m_group.GetAccess(i) ? BST_CHECKED : BST_UNCHECKED);
  FillLists();
  OnPortChanged();
  CenterWindow(GetParent());
  return TRUE;
}

// Each list: what the group holds under "Accessible" in its order, the
// rest of what the database offers under "Available". A number the
// database no longer has stays accessible with its number alone.
void CStravelUserGroupDlg::FillLists() {
  for (int n = 0; n < 3; ++n) {
    CListBox& available = List(n, false);
    CListBox& accessible = List(n, true);
    available.ResetContent();
    accessible.ResetContent();
    const std::vector<std::pair<int, CString>> offered = Offered(n);
    const CNX_StravelUserGroup::IntList& held = GroupList(m_group, n);
    for (int k = 0; k < held.GetSize(); ++k) {
      const int nValue = held[k];
      const auto it = std::find_if(offered.begin(), offered.end(), [&](const auto& e) { return e.first == nValue; });
      const int i = accessible.AddString(EntryText(nValue, it != offered.end() ? it->second : CString()));
      accessible.SetItemData(i, static_cast<DWORD_PTR>(nValue));
    }
    for (const auto& [nValue, name] : offered) {
      bool bHeld = false;
      for (int k = 0; k < held.GetSize() && !bHeld; ++k) bHeld = held[k] == nValue;
      if (bHeld) continue;
      const int i = available.AddString(EntryText(nValue, name));
      available.SetItemData(i, static_cast<DWORD_PTR>(nValue));
    }
  }
}

void CStravelUserGroupDlg::OnPortChanged() {
  auto* ports = static_cast<CComboBox*>(GetDlgItem(IDC_PORT));
  GetDlgItem(IDC_ADDRESS)->EnableWindow(ports->GetCurSel() == 0);
}

// The selected entries go to the end of the other list, in their order.
void CStravelUserGroupDlg::Move(int nList, bool bToAccessible) {
  CListBox& from = List(nList, !bToAccessible);
  CListBox& to = List(nList, bToAccessible);
  for (int i = 0; i < from.GetCount();) {
    if (from.GetSel(i) <= 0) {
      ++i;
      continue;
    }
    CString text;
    from.GetText(i, text);
    const DWORD_PTR value = from.GetItemData(i);
    from.DeleteString(static_cast<UINT>(i));
    const int j = to.AddString(text);
    to.SetItemData(j, value);
  }
}

void CStravelUserGroupDlg::OnOK() {
  CString name;
  GetDlgItemText(IDC_NAME, name);
  name.Trim();
  if (name.IsEmpty()) {
    ShowMessageBox(this, "UserGroup must have a Group Name!", nullptr, MB_OK | MB_ICONWARNING);
    GetDlgItem(IDC_NAME)->SetFocus();
    return;
  }
  BOOL bNumber = FALSE;
  const UINT nId = GetDlgItemInt(IDC_GROUP_ID, &bNumber, FALSE);
  m_group.SetGroupId(bNumber ? static_cast<int>(nId) : 0);
  m_group.SetName(name);
  auto* frames = static_cast<CComboBox*>(GetDlgItem(IDC_FRAME));
  if (frames->GetCurSel() >= 0) m_group.SetFrame(static_cast<int>(frames->GetItemData(frames->GetCurSel())));
  auto* ports = static_cast<CComboBox*>(GetDlgItem(IDC_PORT));
  m_group.SetPort(kPorts[std::max(0, ports->GetCurSel())]);
  DWORD dwAddress = 0;
  static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_ADDRESS))->GetAddress(dwAddress);
  m_group.SetIPAddress(dwAddress);
  for (int i = 0; i < CNX_StravelUserGroup::kAccessCount; ++i)
    m_group.SetAccess(i, IsDlgButtonChecked(IDC_FIRST_ACCESS + i) == BST_CHECKED ? 1 : 0);
  for (int n = 0; n < 3; ++n) {
    CNX_StravelUserGroup::IntList& list = GroupList(m_group, n);
    list.RemoveAll();
    CListBox& accessible = List(n, true);
    for (int i = 0; i < accessible.GetCount(); ++i) list.Add(static_cast<int>(accessible.GetItemData(i)));
  }
  CDialog::OnOK();
}
