// CSettingIPDlg: the modeless "Setting IP" window shown over a panel dialog
// while a panel's Ethernet settings are sent over the router link.
#pragma once

#include "platform/ui/Dialog.h"

class CSettingIPDlg : public CDialog {
  DECLARE_DYNAMIC(CSettingIPDlg)
 public:
  static constexpr UINT IDD = 338;
  static constexpr int IDC_LINE1 = 1001;
  static constexpr int IDC_LINE2 = 1002;

  explicit CSettingIPDlg(CWnd* pParent = nullptr);
  ~CSettingIPDlg() override;
  // Creates and shows it.
  BOOL Show(CWnd* pParent);
};
