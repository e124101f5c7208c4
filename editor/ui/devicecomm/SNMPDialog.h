// CSNMPDialog: "SNMP Agent Options", a device's SNMP agent configuration:
// the trap destinations, the agent's port and communities, the
// authentication traps, the permitted managers and the system texts. The
// opening page gives it a copy of the device's configuration, which the
// dialog and its sub-dialogs change directly; the page keeps the copy only
// after OK.
#pragma once

#include "editor/ui/devicecomm/HelpTopicDialog.h"
#include "editor/ui/devicecomm/SnmpSortListCtrl.h"

class CSNMPData;

class CSNMPDialog : public CHelpTopicDialog {
  DECLARE_DYNAMIC(CSNMPDialog)
 public:
  static constexpr UINT IDD = 414;
  static constexpr int IDC_TRAPS = 1001;
  static constexpr int IDC_ADD = 987;
  static constexpr int IDC_MODIFY = 988;
  static constexpr int IDC_DELETE = 989;
  static constexpr int IDC_DELETE_ALL = 1008;
  static constexpr int IDC_PORT = 995;
  static constexpr int IDC_AUTH_TRAPS = 996;
  static constexpr int IDC_PERMITTED = 997;
  static constexpr int IDC_READ_COMMUNITY = 998;
  static constexpr int IDC_WRITE_COMMUNITY = 999;
  static constexpr int IDC_DESCRIPTION = 991;
  static constexpr int IDC_LOCATION = 992;
  static constexpr int IDC_CONTACT = 993;
  static constexpr int IDC_NAME = 994;
  static constexpr UINT kHelpTopic = 923;

  CSNMPDialog(CSNMPData* pData, CWnd* pParent = nullptr);

  CSnmpSortListCtrl& GetList() { return m_list; }

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // The checks in their order; the values before a failing one are kept.
  void OnOK() override;

 private:
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnDeleteAll();
  void OnPermitted();
  // Cleans a name edit after a change, with the warning when it held
  // something it may not.
  void OnNameChange(int nId, bool bCommunity);
  // Leaving a community edit takes its name (an empty one is refused).
  void OnCommunityLeft(int nId);
  void SelectOnly(int nItem);
  // The trap dialog's version words and community names.
  void FillChoices(CStringArray& versions, CStringArray& communities) const;

  CSNMPData* m_pData;
  CSnmpSortListCtrl m_list;
};
