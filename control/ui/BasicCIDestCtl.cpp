#include "control/ui/BasicCIDestCtl.h"

#include "platform/ui/GdiObject.h"

IMPLEMENT_DYNAMIC(CBasicCIDestCtl, CSrcDestCtrlBox)

CBasicCIDestCtl::CBasicCIDestCtl() = default;

// The window goes while every part of the object still exists: the
// children are members and must not outlive their window's handlers.
CBasicCIDestCtl::~CBasicCIDestCtl() {
  if (GetSafeHwnd()) DestroyWindow();
}

int CBasicCIDestCtl::OnCreate(LPCREATESTRUCT lpcs) {
  if (CSrcDestCtrlBox::OnCreate(lpcs) == -1) return -1;
  SetSelectorLabel("Dest");
  SetFirstButtonText("Lock");
  SetSecondButtonText("Protect");
  // The colours the lock and protect buttons of the panels use.
  SetFirstButtonActiveColour(RGB(255, 0, 0));
  SetFirstButtonActiveTextColour(RGB(255, 255, 255));
  SetSecondButtonActiveColour(RGB(255, 255, 0));
  SetSecondButtonActiveTextColour(RGB(0, 0, 0));
  return 0;
}

void CBasicCIDestCtl::ShowLock(BOOL on) {
  m_lock = on ? TRUE : FALSE;
  SetFirstButtonActive(m_lock);
}

void CBasicCIDestCtl::ShowProtect(BOOL on) {
  m_protect = on ? TRUE : FALSE;
  SetSecondButtonActive(m_protect);
}
