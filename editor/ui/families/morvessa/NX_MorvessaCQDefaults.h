// CNX_MorvessaCQDefaults: "Default Factory Settings", the question asked
// before a frame's clean-switch and quiet-switch settings go back to their
// factory defaults, with an optional offer to reboot the frame. Yes ends it
// with IDOK, No with IDCANCEL.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Dialog.h"

class CNX_MorvessaCQDefaults : public CDialog {
  DECLARE_DYNAMIC(CNX_MorvessaCQDefaults)
 public:
  static constexpr UINT IDD = 387;
  enum : int { IDC_MESSAGE = 926, IDC_REBOOT = 927 };

  CNX_MorvessaCQDefaults(BOOL bOfferReboot, LPCTSTR lpszMessage, CWnd* pParent = nullptr);

  // 1 when the frame is to be rebooted; always 0 without the offer.
  int GetRebootFlag() const { return m_nReboot; }

  BOOL OnInitDialog() override;

 private:
  void OnRebootClicked();

  CString m_strMessage;
  int m_nOfferReboot;
  int m_nReboot = 1;
};
