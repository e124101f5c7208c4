// CSnmpTrapEditDlg: "Add Trap Destination" / "Edit Trap Destination", one
// trap destination of an SNMP agent: address and port, community, message
// version, timeout and retry count. The caller sets the mode and the
// values, fills the version words and the community names, runs it and
// reads the values back after OK.
#pragma once

#include "editor/ui/devicecomm/HelpTopicDialog.h"
#include "platform/core/Collections.h"

class CSnmpTrapEditDlg : public CHelpTopicDialog {
  DECLARE_DYNAMIC(CSnmpTrapEditDlg)
 public:
  static constexpr UINT IDD = 429;
  static constexpr int IDC_ADDRESS = 674;
  static constexpr int IDC_PORT = 1002;
  static constexpr int IDC_COMMUNITY = 437;
  static constexpr int IDC_VERSION = 438;
  static constexpr int IDC_TIMEOUT = 1003;
  static constexpr int IDC_RETRY = 1004;
  static constexpr int IDC_TIMEOUT_SPIN = 1006;
  static constexpr int IDC_RETRY_SPIN = 1007;
  static constexpr UINT kHelpTopic = 933;
  enum { kAddMode = 0, kEditMode = 1 };

  explicit CSnmpTrapEditDlg(CWnd* pParent = nullptr);

  int m_nMode = kEditMode;
  BYTE m_address[4] = {0, 0, 0, 0};
  int m_nPort = 162;
  int m_nTimeout = 5;
  int m_nRetry = 0;
  int m_nVersion = 0;
  // A 1-based position in the community names.
  int m_nCommunity = 1;
  CStringArray m_versionWords;
  CStringArray m_communityNames;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  // Keeps a number edit within 0 and its upper limit as it changes.
  void OnNumberChange(int nId, int nUpper);
  int m_nTimeoutValue = 0;
  int m_nRetryValue = 0;
};
