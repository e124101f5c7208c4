// CStravelUserGroupMainDlg: "Group Assignment", the user groups of a
// Stravel frame as a read-only list: each group's id and name, the port
// its users come through (the address for the port "IP") and its access
// rights.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CNX_StravelUserGroup;
class CStravelRouter;

class CStravelUserGroupMainDlg : public CDialog {
  DECLARE_DYNAMIC(CStravelUserGroupMainDlg)
 public:
  static constexpr UINT IDD = 10240;
  static constexpr int IDC_GROUPS = 1000;

  CStravelUserGroupMainDlg(CStravelRouter& frame, CWnd* pParent = nullptr);
  ~CStravelUserGroupMainDlg() override;

  // One line of the list: id, name, port or address and the rights, parted
  // by tabs.
  static CString GroupLine(const CNX_StravelUserGroup& group);

  BOOL OnInitDialog() override;

 private:
  CStravelRouter& m_frame;
};
