#include "editor/app/mainwnd/StravelUserGroupMainDlg.h"

#include "editor/model/families/stravel/NX_StravelUserGroup.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_DYNAMIC(CStravelUserGroupMainDlg, CDialog)

namespace {

using D = CStravelUserGroupMainDlg;

// The rights' short names, in stored order.
constexpr const char* kRights[] = {"Event Log", "Log Admin", "Group Admin", "Events",
                                   "Communication", "Parameters", "Download"};

const DialogTemplate& GroupsTemplate() {
  using namespace dlg;
  static const DialogTemplate t{
      D::IDD, "Group Assignment", 400, 190, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
      {
          LTEXT("ID", IDC_STATIC, 9, 7, 20, 8),
          LTEXT("Group Name", IDC_STATIC, 33, 7, 80, 8),
          LTEXT("Port / Address", IDC_STATIC, 118, 7, 70, 8),
          LTEXT("Rights", IDC_STATIC, 193, 7, 60, 8),
          LISTBOX(D::IDC_GROUPS, 7, 18, 386, 144, LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL |
                                                      WS_BORDER | WS_TABSTOP),
          DEFPUSHBUTTON("Close", IDOK, 333, 169, 60, 14),
      }};
  return t;
}

}  // namespace

CStravelUserGroupMainDlg::CStravelUserGroupMainDlg(CStravelRouter& frame, CWnd* pParent)
    : CDialog(GroupsTemplate(), pParent), m_frame(frame) {}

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
    rights += kRights[r];
  }
  CString line;
  line.Format("%d\t%s\t%s\t%s", group.GetGroupId(), group.GetName().GetString(), port.GetString(),
              rights.GetString());
  return line;
}

BOOL CStravelUserGroupMainDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_GROUPS));
  if (list) {
    int stops[] = {26, 111, 186};
    list->SetTabStops(3, stops);
    for (const CNX_StravelUserGroup* group = m_frame.GetFirstUserGroup(); group;
         group = m_frame.GetNextUserGroup(group))
      list->AddString(GroupLine(*group));
  }
  CenterWindow(GetParent());
  return TRUE;
}
