// CSnmpIPEditDlg: "Permitted Manager Destination", the address of one
// permitted manager. The caller sets the four bytes, runs it and reads them
// after OK. Its help is the help of the dialog that opened it.
#pragma once

#include "platform/ui/Dialog.h"

class CSnmpIPEditDlg : public CDialog {
  DECLARE_DYNAMIC(CSnmpIPEditDlg)
 public:
  static constexpr UINT IDD = 431;
  static constexpr int IDC_ADDRESS = 674;

  explicit CSnmpIPEditDlg(CWnd* pParent = nullptr);

  BYTE m_address[4] = {0, 0, 0, 0};

  BOOL OnInitDialog() override;

 protected:
  // Takes only four filled fields that are not all 0.
  void OnOK() override;
  BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

 private:
  LRESULT PassHelpToParent(WPARAM, LPARAM);
};
