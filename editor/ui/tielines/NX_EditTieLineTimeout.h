// CNX_EditTieLineTimeout: "Thread Timeout", the wait time in seconds that
// the Meshline page sets on every selected thread (key T). The caller sets
// m_nTimeout before DoModal (the page sets 60) and reads it after IDOK; OK
// takes 1 to 65535, the range the thread's record stores.
#pragma once

#include "platform/ui/Dialog.h"

class CNX_EditTieLineTimeout : public CDialog {
  DECLARE_DYNAMIC(CNX_EditTieLineTimeout)
 public:
  static constexpr UINT IDD = 346;
  static constexpr int IDC_TIMEOUT = 774;
  static constexpr UINT kMaxTimeout = 65535;

  explicit CNX_EditTieLineTimeout(CWnd* pParent = nullptr);
  ~CNX_EditTieLineTimeout() override;

  UINT m_nTimeout = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
