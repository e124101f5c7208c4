// CNX_UnknownStatusDeviceDlg: the "Device Download" question the router
// window asks before a download when selected devices have an unknown
// status: download them all (0), only those with a known status (1), poll
// first and download what changed (2), or abandon the download (3).
#pragma once

#include "platform/ui/Dialog.h"

class CNX_UnknownStatusDeviceDlg : public CDialog {
  DECLARE_DYNAMIC(CNX_UnknownStatusDeviceDlg)

 public:
  static constexpr UINT IDD = 348;
  static constexpr int IDC_PROCEED = 649;
  static constexpr int IDC_PROCEED_KNOWN = 784;
  static constexpr int IDC_POLL_FIRST = 228;
  static constexpr UINT kHelpTopic = 813;

  static constexpr int kProceed = 0;
  static constexpr int kProceedKnown = 1;
  static constexpr int kPollFirst = 2;
  static constexpr int kAbandon = 3;

  explicit CNX_UnknownStatusDeviceDlg(CWnd* pParent = nullptr);
  ~CNX_UnknownStatusDeviceDlg() override;

  // -1 before the dialog ran; 0, 1 or 2 after OK; 3 after Cancel.
  int GetChoice() const { return m_nChoice; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  int m_nChoice = -1;
};
