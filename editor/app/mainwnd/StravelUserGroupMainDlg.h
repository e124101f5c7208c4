// CStravelUserGroupMainDlg: "Group Assignment", the user groups of a
// Stravel frame: each group's id and name, the port its users come
// through (the address for the port "IP") and its access rights. "Add...",
// "Edit..." (or a double click) and "Delete" work on a copy of the groups;
// OK gives them to the frame, Cancel leaves the frame's as they were.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CListBox;
class CNX_StravelUserGroup;
class CStravelRouter;

class CStravelUserGroupMainDlg : public CDialog {
  DECLARE_DYNAMIC(CStravelUserGroupMainDlg)
 public:
  static constexpr UINT IDD = 10240;
  static constexpr int IDC_GROUPS = 1000;
  static constexpr int IDC_ADD = 1001;
  static constexpr int IDC_EDIT = 1002;
  static constexpr int IDC_DELETE = 1003;

  // frames: the frame numbers the group editor offers.
  CStravelUserGroupMainDlg(CStravelRouter& frame, CWnd* pParent = nullptr, std::vector<int> frames = {});
  ~CStravelUserGroupMainDlg() override;

  // One line of the list: id, name, port or address and the rights, parted
  // by tabs.
  static CString GroupLine(const CNX_StravelUserGroup& group);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Whether OK changed the frame's groups.
  bool HasChanged() const { return m_bChanged; }

 private:
  CListBox& Groups() const;
  void FillGroups(int nSelect);
  void UpdateButtons();
  void OnAdd();
  void OnEdit();
  void OnDelete();

  CStravelRouter& m_frame;
  std::vector<int> m_frames;
  std::vector<std::unique_ptr<CNX_StravelUserGroup>> m_groups;
  bool m_bChanged = false;
};
