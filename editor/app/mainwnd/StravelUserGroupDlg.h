// CStravelUserGroupDlg: the editor of one Stravel user group, opened from
// "Group Assignment": its "Group ID", name, frame and port (with the
// address for the port "IP"), its seven access rights and the sources,
// destinations and levels its users may reach, each moved between an
// "Available" and an "Accessible" list. OK refuses an empty name ("UserGroup
// must have a Group Name!") and rebuilds the group's three lists from the
// "Accessible" lists in their order.
#pragma once

#include <vector>

#include "editor/model/families/stravel/NX_StravelUserGroup.h"
#include "platform/ui/Dialog.h"

class CListBox;

class CStravelUserGroupDlg : public CDialog {
  DECLARE_DYNAMIC(CStravelUserGroupDlg)
 public:
  static constexpr UINT IDD = 10241;
  static constexpr int IDC_GROUP_ID = 1001;
  static constexpr int IDC_NAME = 1002;
  static constexpr int IDC_FRAME = 1003;
  static constexpr int IDC_PORT = 1004;
  static constexpr int IDC_ADDRESS = 1005;
  // The seven rights' check boxes, in the group's order.
  static constexpr int IDC_FIRST_ACCESS = 1010;
  // Per list (0 sources, 1 destinations, 2 levels): available, accessible,
  // add and remove, 10 apart.
  static constexpr int IDC_AVAILABLE = 1020;
  static constexpr int IDC_ACCESSIBLE = 1021;
  static constexpr int IDC_ADD = 1022;
  static constexpr int IDC_REMOVE = 1023;
  static constexpr int kListStep = 10;
  static constexpr int kMaxName = 20;

  // The group is edited in place on OK only; frames are the frame numbers
  // offered under "Frame" (the group's own is added when missing).
  CStravelUserGroupDlg(CNX_StravelUserGroup& group, const std::vector<int>& frames, CWnd* pParent = nullptr);
  ~CStravelUserGroupDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CListBox& List(int nList, bool bAccessible) const;
  void FillLists();
  void OnPortChanged();
  void Move(int nList, bool bToAccessible);

  CNX_StravelUserGroup& m_group;
  std::vector<int> m_frames;
};
