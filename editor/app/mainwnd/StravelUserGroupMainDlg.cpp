#include "editor/app/mainwnd/StravelUserGroupMainDlg.h"

#include <algorithm>
#include <functional>

#include "editor/app/mainwnd/StravelUserGroupDlg.h"

#include "editor/model/families/stravel/NX_StravelUserGroup.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CStravelUserGroupMainDlg, CDialog)

namespace {

using M = CStravelUserGroupMainDlg;

// The rights' short names, in stored order.
constexpr const char* kRightNames[] = {"Event Log", "Log Admin", "Group Admin", "Events",
                                   "Communication", "Parameters", "Download"};

const DialogTemplate& GroupsTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      M::IDD, "Group Assignment", 400, 190, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("ID", IDC_STATIC, 9, 7, 20, 8),
          LTEXT("Group Name", IDC_STATIC, 33, 7, 80, 8),
          LTEXT("Port / Address", IDC_STATIC, 118, 7, 70, 8),
          LTEXT("Rights", IDC_STATIC, 193, 7, 60, 8),
          LISTBOX(M::IDC_GROUPS, 7, 18, 386, 144, LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                                                      WS_HSCROLL | WS_BORDER | WS_TABSTOP),
          PUSHBUTTON("Add...", M::IDC_ADD, 7, 169, 55, 14, WS_TABSTOP),
          PUSHBUTTON("Edit...", M::IDC_EDIT, 66, 169, 55, 14, WS_TABSTOP),
          PUSHBUTTON("Delete", M::IDC_DELETE, 125, 169, 55, 14, WS_TABSTOP),
          DEFPUSHBUTTON("OK", IDOK, 279, 169, 55, 14, WS_TABSTOP),
          PUSHBUTTON("Cancel", IDCANCEL, 338, 169, 55, 14, WS_TABSTOP),
      }};
  return t;
}

}  // namespace

CStravelUserGroupMainDlg::CStravelUserGroupMainDlg(CStravelRouter& frame, CWnd* pParent, std::vector<int> frames)
    : CDialog(GroupsTemplate(), pParent), m_frame(frame), m_frames(std::move(frames)) {
  if (m_frames.empty()) m_frames.push_back(frame.GetFrameID());
  for (const CNX_StravelUserGroup* group = frame.GetFirstUserGroup(); group; group = frame.GetNextUserGroup(group))
    m_groups.push_back(std::make_unique<CNX_StravelUserGroup>(*group));
  MapCommand(IDC_ADD, &CStravelUserGroupMainDlg::OnAdd);
  MapCommand(IDC_EDIT, &CStravelUserGroupMainDlg::OnEdit);
  MapCommand(IDC_DELETE, &CStravelUserGroupMainDlg::OnDelete);
  MapControl(LBN_DBLCLK, IDC_GROUPS, &CStravelUserGroupMainDlg::OnEdit);
  MapControl(LBN_SELCHANGE, IDC_GROUPS, &CStravelUserGroupMainDlg::UpdateButtons);
}

CStravelUserGroupMainDlg::~CStravelUserGroupMainDlg() = default;

CString CStravelUserGroupMainDlg::GroupLine(const CNX_StravelUserGroup& group) {
  CString port = group.GetPort();
  if (port == "IP") {
    const DWORD dw = group.GetIPAddress();
    port.Format("%d.%d.%d.%d", static_cast<int>((dw >> 24) & 0xFF), static_cast<int>((dw >> 16) & 0xFF),
                static_cast<int>((dw >> 8) & 0xFF), static_cast<int>(dw & 0xFF));
  }
  CString rights;
  for (int r = 0; r < CNX_StravelUserGroup::kAccessCount; ++r) {
    if (!group.GetAccess(r)) continue;
    if (!rights.IsEmpty()) rights += ", ";
    rights += kRightNames[r];
  }
  CString line;
  line.Format("%d\t%s\t%s\t%s", group.GetGroupId(), group.GetName().GetString(), port.GetString(),
              rights.GetString());
  return line;
}

CListBox& CStravelUserGroupMainDlg::Groups() const { return *static_cast<CListBox*>(GetDlgItem(IDC_GROUPS)); }

BOOL CStravelUserGroupMainDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  int stops[] = {26, 111, 186};
  Groups().SetTabStops(3, stops);
  FillGroups(0);
  CenterWindow(GetParent());
  return TRUE;
}

void CStravelUserGroupMainDlg::FillGroups(int nSelect) {
  CListBox& list = Groups();
  list.ResetContent();
  for (const auto& group : m_groups) list.AddString(GroupLine(*group));
  if (list.GetCount() > 0) list.SetCurSel(std::clamp(nSelect, 0, list.GetCount() - 1));
  UpdateButtons();
}

void CStravelUserGroupMainDlg::UpdateButtons() {
  const bool bSelected = Groups().GetCurSel() >= 0;
  GetDlgItem(IDC_EDIT)->EnableWindow(bSelected);
  GetDlgItem(IDC_DELETE)->EnableWindow(bSelected);
}

// A new group takes the next free group ID and this frame.
void CStravelUserGroupMainDlg::OnAdd() {
  auto group = std::make_unique<CNX_StravelUserGroup>();
  int nId = 1;
  for (const auto& g : m_groups) nId = std::max(nId, g->GetGroupId() + 1);
  group->SetGroupId(nId);
  group->SetFrame(m_frame.GetFrameID());
  group->SetPort("IP");
  CStravelUserGroupDlg dlg(*group, m_frames, this);
  if (dlg.DoModal() != IDOK) return;
  m_groups.push_back(std::move(group));
  FillGroups(static_cast<int>(m_groups.size()) - 1);
}

void CStravelUserGroupMainDlg::OnEdit() {
  const int nSel = Groups().GetCurSel();
  if (nSel < 0 || nSel >= static_cast<int>(m_groups.size())) return;
  CNX_StravelUserGroup edited(*m_groups[static_cast<size_t>(nSel)]);
  CStravelUserGroupDlg dlg(edited, m_frames, this);
  if (dlg.DoModal() != IDOK) return;
  *m_groups[static_cast<size_t>(nSel)] = edited;
  FillGroups(nSel);
}

void CStravelUserGroupMainDlg::OnDelete() {
  const int nSel = Groups().GetCurSel();
  if (nSel < 0 || nSel >= static_cast<int>(m_groups.size())) return;
  m_groups.erase(m_groups.begin() + nSel);
  FillGroups(nSel);
}

void CStravelUserGroupMainDlg::OnOK() {
  // Only a change reaches the frame (and marks the database changed).
  bool bSame = static_cast<int>(m_groups.size()) == m_frame.GetUserGroupCount();
  const CNX_StravelUserGroup* stored = m_frame.GetFirstUserGroup();
  for (size_t i = 0; bSame && i < m_groups.size(); ++i, stored = m_frame.GetNextUserGroup(stored))
    bSame = stored != nullptr && *stored == *m_groups[i];
  if (!bSame) {
    m_frame.RemoveAllUserGroups();
    for (const auto& group : m_groups) m_frame.AddUserGroupCopy(*group);
    m_bChanged = true;
  }
  CDialog::OnOK();
}
