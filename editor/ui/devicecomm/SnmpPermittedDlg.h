// CSnmpPermittedDlg: "Permitted Managers", the managers whose requests an
// SNMP agent processes, or all of them. It edits a working list of address
// texts and gives it to the configuration on OK.
#pragma once

#include "editor/ui/devicecomm/HelpTopicDialog.h"
#include "platform/core/Collections.h"

class CSNMPData;
class CListBox;

class CSnmpPermittedDlg : public CHelpTopicDialog {
  DECLARE_DYNAMIC(CSnmpPermittedDlg)
 public:
  static constexpr UINT IDD = 417;
  static constexpr int IDC_ALL_MANAGERS = 1005;
  static constexpr int IDC_ADDRESS = 674;
  static constexpr int IDC_ADD = 729;
  static constexpr int IDC_MANAGERS = 1001;
  static constexpr int IDC_MODIFY = 759;
  static constexpr int IDC_REMOVE = 730;
  static constexpr int IDC_REMOVE_ALL = 758;
  static constexpr UINT kHelpTopic = 932;

  CSnmpPermittedDlg(CSNMPData* pData, CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;

 protected:
  void OnOK() override;

 private:
  CListBox& List() const;
  // Refills the list with the working entries that read as addresses and
  // selects the line with the text (none when empty).
  void FillList(const CString& strSelect);
  // The list line with the text, without regard to case; -1 when none.
  int FindLine(const CString& strText) const;
  void OnAdd();
  void OnModify();
  void OnRemove();
  void OnRemoveAll();
  void OnAllManagers();
  void ClearAll();

  CSNMPData* m_pData;
  CStringArray m_working;
};
