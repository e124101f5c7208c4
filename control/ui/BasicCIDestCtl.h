// CBasicCIDestCtl: the destination box of the category/index control: the
// destination selector over the lock (first) and protect (second) buttons.
#pragma once

#include "control/ui/SrcDestCtrlBox.h"

class CBasicCIDestCtl : public CSrcDestCtrlBox {
  DECLARE_DYNAMIC(CBasicCIDestCtl)

 public:
  CBasicCIDestCtl();
  ~CBasicCIDestCtl() override;

  // The lock and protect indicators (the buttons' active look).
  void ShowLock(BOOL on);
  void ShowProtect(BOOL on);
  BOOL IsLockShown() const { return m_lock; }
  BOOL IsProtectShown() const { return m_protect; }

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;

 private:
  BOOL m_lock = FALSE;
  BOOL m_protect = FALSE;
};
