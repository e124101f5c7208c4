#include "editor/ui/families/pindral/PindralUserConfigurationDlg.h"

#include "editor/model/families/pindral/NX_WebUserService.h"
#include "editor/ui/devicecomm/HelpTopicDialog.h"
#include "editor/ui/families/pindral/VistrelUserCreation.h"
#include "editor/ui/families/pindral/WebPanelStyles.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/win/Messages.h"

IMPLEMENT_DYNAMIC(CPindralUserConfigurationDlg, CPropertyPage)

namespace {

using UsersPage = CPindralUserConfigurationDlg;

const DialogTemplate& UsersTemplate() {
  using namespace dlg;
  static const DialogTemplate t = [] {
    DialogTemplate d{UsersPage::IDD,
                     "Web Users",
                     360,
                     190,
                     WS_CHILD | WS_CAPTION,
                     {
                         GROUPBOX("User Settings", IDC_STATIC, 7, 7, 136, 176),
                         LTEXT("Available Users", IDC_STATIC, 14, 19, 80, 9),
                         LISTBOX(UsersPage::IDC_USERS, 14, 30, 122, 128,
                                 LBS_NOTIFY | LBS_SORT | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                         PUSHBUTTON("Add", UsersPage::IDC_ADD, 14, 163, 38, 14, WS_TABSTOP),
                         PUSHBUTTON("Edit", UsersPage::IDC_EDIT, 56, 163, 38, 14, WS_TABSTOP | WS_DISABLED),
                         PUSHBUTTON("Delete", UsersPage::IDC_DELETE, 98, 163, 38, 14, WS_TABSTOP),
                         GROUPBOX("Assigned Configurations", IDC_STATIC, 150, 7, 203, 176),
                     }};
    const std::vector<WebPanelStyle>& styles = WebPanelStyles();
    for (int i = 0; i < 10; ++i) {
      const int y = 22 + i * 16;
      d.items.push_back(LTEXT(styles[i].label, IDC_STATIC, 158, y + 2, 30, 9));
      d.items.push_back(COMBOBOX(UsersPage::kStyleListIds[i], 192, y, 153, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    }
    return d;
  }();
  return t;
}

}  // namespace

CPindralUserConfigurationDlg::CPindralUserConfigurationDlg() : CPropertyPage(UsersTemplate()) {
  MapControl(LBN_SELCHANGE, IDC_USERS, &UsersPage::OnUserSelChange);
  MapControl(LBN_DBLCLK, IDC_USERS, &UsersPage::OnEdit);
  MapCommand(IDC_ADD, &UsersPage::OnAdd);
  MapCommand(IDC_EDIT, &UsersPage::OnEdit);
  MapCommand(IDC_DELETE, std::function<void()>([this] { DeleteUsers(true); }));
  for (int i = 0; i < 10; ++i)
    MapControl(CBN_SELCHANGE, static_cast<UINT>(kStyleListIds[i]), std::function<void()>([this, i] { OnAssign(i); }));
  MapMessage(WM_COMMANDHELP, &UsersPage::OnHelp);
  MapCommand(3, std::function<void()>([this] { OnHelp(0, 0); }));
}

BOOL CPindralUserConfigurationDlg::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_users.SubclassDlgItem(IDC_USERS, this);
  for (int i = 0; i < 10; ++i) m_styles[i].SubclassDlgItem(kStyleListIds[i], this);
  FillUserList();
  GetDlgItem(IDC_DELETE)->EnableWindow(FALSE);
  GetDlgItem(IDC_EDIT)->EnableWindow(FALSE);
  RefreshStyleLists();
  return TRUE;
}

BOOL CPindralUserConfigurationDlg::OnSetActive() {
  const BOOL bOn = CPropertyPage::OnSetActive();
  if (m_users.GetSafeHwnd()) RefreshStyleLists();
  return bOn;
}

BOOL CPindralUserConfigurationDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && m_users.GetSafeHwnd() &&
      pMsg->hwnd == m_users.GetSafeHwnd()) {
    DeleteUsers(false);
    return TRUE;
  }
  return CPropertyPage::PreTranslateMessage(pMsg);
}

std::vector<CString> CPindralUserConfigurationDlg::SelectedUsers() const {
  std::vector<CString> names;
  for (int i = 0; i < m_users.GetCount(); ++i)
    if (m_users.GetSel(i) > 0) {
      CString text;
      m_users.GetText(i, text);
      names.push_back(text);
    }
  return names;
}

void CPindralUserConfigurationDlg::FillUserList() {
  m_users.ResetContent();
  if (!m_pServer) return;
  for (const CString& name : SplitWebServerList(m_pServer->GetUserNames())) m_users.AddString(name);
  // The other names come too, unless the very same text (case counts) is
  // listed already.
  for (const CString& name : SplitWebServerList(m_pServer->GetOtherUserNames())) {
    bool bListed = false;
    for (int i = 0; i < m_users.GetCount() && !bListed; ++i) {
      CString text;
      m_users.GetText(i, text);
      bListed = text == name;
    }
    if (!bListed) m_users.AddString(name);
  }
}

void CPindralUserConfigurationDlg::RefreshStyleLists() {
  m_bFilling = true;
  for (int i = 0; i < 10; ++i) FillStyleList(i);
  m_bFilling = false;
}

void CPindralUserConfigurationDlg::FillStyleList(int nIndex) {
  if (!m_pServer) return;
  CComboBox& list = m_styles[nIndex];
  const int kind = WebPanelStyles()[nIndex].kind;
  list.ResetContent();
  CString first = "Panel Default";
  const CString def = m_pServer->GetDefaultPanelConfiguration(kind);
  if (!def.IsEmpty()) first += " - " + def;
  list.AddString(first);
  list.SetCurSel(0);
  const CString names = m_pServer->GetPanelConfigurationNames(kind);
  if (m_users.GetSelCount() <= 0 || names.IsEmpty()) {
    list.EnableWindow(FALSE);
    return;
  }
  list.EnableWindow(TRUE);
  const std::vector<CString> split = SplitWebServerList(names);
  for (const CString& name : split) list.AddString(name);
  for (const CString& name : split) {
    if (!m_pServer->IsPanelConfigurationAssigned(kind, name, m_strCurrentUser)) continue;
    // The first entry from the one after "Panel Default" on, wrapping
    // round, whose text begins with the name.
    const int count = list.GetCount();
    for (int step = 0; step < count; ++step) {
      const int at = (1 + step) % count;
      CString text;
      list.GetLBText(at, text);
      if (text.GetLength() >= name.GetLength() && text.Left(name.GetLength()).CompareNoCase(name) == 0) {
        list.SetCurSel(at);
        break;
      }
    }
  }
}

void CPindralUserConfigurationDlg::OnUserSelChange() {
  if (m_users.GetSelCount() <= 0) {
    GetDlgItem(IDC_EDIT)->EnableWindow(FALSE);
    GetDlgItem(IDC_DELETE)->EnableWindow(FALSE);
    RefreshStyleLists();
    return;
  }
  GetDlgItem(IDC_EDIT)->EnableWindow(TRUE);
  GetDlgItem(IDC_DELETE)->EnableWindow(TRUE);
  const int caret = m_users.GetCaretIndex();
  m_strCurrentUser.Empty();
  if (caret >= 0 && caret < m_users.GetCount()) m_users.GetText(caret, m_strCurrentUser);
  RefreshStyleLists();
}

void CPindralUserConfigurationDlg::OnAssign(int nIndex) {
  if (!m_pServer || m_bFilling) return;
  CComboBox& list = m_styles[nIndex];
  const int at = list.GetCurSel();
  if (at < 0) return;
  CString text;
  list.GetLBText(at, text);
  for (const CString& user : SelectedUsers())
    m_pServer->AssignPanelConfiguration(WebPanelStyles()[nIndex].kind, text, user);
}

void CPindralUserConfigurationDlg::OnAdd() {
  CVistrelUserCreation dlg(this);
  dlg.SetMode(CVistrelUserCreation::kAddMode);
  if (dlg.DoModal() != IDOK) return;
  const CString name = dlg.GetName();
  if (name.IsEmpty()) return;
  for (int i = 0; i < m_users.GetCount(); ++i) {
    CString text;
    m_users.GetText(i, text);
    if (text.CompareNoCase(name) == 0) {
      AfxMessageBox("User " + name + " already exists in the user list!", MB_OK);
      return;
    }
  }
  m_users.AddString(name);
  if (m_pServer)
    m_pServer->AddUser(name, dlg.GetPassword(), dlg.GetGroup(), dlg.GetTimeout(), dlg.GetCreationFlag(),
                       dlg.GetPanelId());
}

void CPindralUserConfigurationDlg::OnEdit() {
  if (!m_pServer || m_users.GetSelCount() <= 0) return;
  if (m_users.GetSelCount() > 1) {
    AfxMessageBox("Only one user can be edited at a time.", MB_OK);
    return;
  }
  CString name;
  const int caret = m_users.GetCaretIndex();
  if (caret < 0 || caret >= m_users.GetCount()) return;
  m_users.GetText(caret, name);
  CString password;
  int group = 2, timeout = 60, panel = -1;
  m_pServer->GetUser(name, password, group, timeout, panel);
  const BOOL bAllowGroup = !(m_pServer->HasSeveralAdministrators() == 0 && m_pServer->IsAdministrator(name) == 1);
  CVistrelUserCreation dlg(this);
  dlg.SetMode(CVistrelUserCreation::kEditMode);
  dlg.SetName(name);
  dlg.SetPassword(password);
  dlg.SetConfirmation(password);
  dlg.SetGroup(group);
  dlg.SetTimeout(timeout);
  dlg.SetPanelId(panel);
  dlg.SetAllowGroupChange(bAllowGroup);
  if (dlg.DoModal() != IDOK) return;
  // The user is the listed one, and the password goes as typed: changing
  // their case would address a user the server does not know and change
  // a password behind the user's back.
  const bool bChanged = dlg.GetName() != name || dlg.GetPassword() != password || dlg.GetTimeout() != timeout ||
                        dlg.GetGroup() != group || dlg.GetPanelId() != panel;
  if (bChanged) m_pServer->UpdateUser(name, dlg.GetPassword(), dlg.GetGroup(), dlg.GetTimeout(), dlg.GetPanelId());
}

void CPindralUserConfigurationDlg::DeleteUsers(bool bFromButton) {
  auto disableButtons = [this] {
    GetDlgItem(IDC_EDIT)->EnableWindow(FALSE);
    GetDlgItem(IDC_DELETE)->EnableWindow(FALSE);
  };
  const std::vector<CString> names = SelectedUsers();
  if (!m_pServer || names.empty()) {
    if (bFromButton) disableButtons();
    return;
  }
  const CString question =
      "Delete " + JoinNamesInLines(names) + " and remove from all configurations in all Panel Styles?";
  if (AfxMessageBox(question, MB_YESNO) != IDYES) {
    if (bFromButton) disableButtons();
    return;
  }
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    const CString& name = *it;
    // The only administrator is refused before anything of it goes.
    if (m_pServer->HasSeveralAdministrators() == 0 && m_pServer->IsAdministrator(name) == 1) {
      AfxMessageBox("Only one admin user was found.  User cannot be deleted.", MB_OK);
      continue;
    }
    m_pServer->RemoveUserFromAllPanelConfigurations(name);
    if (name == m_strCurrentUser) m_strCurrentUser.Empty();
    for (int i = 0; i < m_users.GetCount(); ++i) {
      CString text;
      m_users.GetText(i, text);
      if (text.CompareNoCase(name) == 0) {
        m_users.DeleteString(static_cast<UINT>(i));
        break;
      }
    }
    m_pServer->DeleteUser(name);
    RefreshStyleLists();
    FillUserList();
  }
  disableButtons();
}

LRESULT CPindralUserConfigurationDlg::OnHelp(WPARAM, LPARAM) {
  if (m_bHelpOnPage) {
    CHelpTopicDialog::OpenHelpTopic(104);
    return TRUE;
  }
  if (CPropertySheet* pSheet = GetParentSheet()) return pSheet->SendMessage(WM_COMMANDHELP, 0, 0);
  return FALSE;
}
