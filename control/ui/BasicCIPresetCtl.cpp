/*
 * Sets up one row with a status button and a "Use" button on top of the general selector box. The
 * status caption lives only in the first button's window text, and a change of caption or level
 * name goes through NameStatus to keep the accessible name in step.
 */
#include "control/ui/BasicCIPresetCtl.h"

#include "control/ui/StatusPushbutton.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/GdiObject.h"

IMPLEMENT_DYNAMIC(CBasicCIPresetCtl, CSrcDestCtrlBox)

CBasicCIPresetCtl::CBasicCIPresetCtl() = default;

// The window goes while every part of the object still exists: the
// children are members and must not outlive their window's handlers.
CBasicCIPresetCtl::~CBasicCIPresetCtl() {
  if (GetSafeHwnd()) DestroyWindow();
}

int CBasicCIPresetCtl::OnCreate(LPCREATESTRUCT lpcs) {
  if (CSrcDestCtrlBox::OnCreate(lpcs) == -1) return -1;
  SetFirstButtonText("");
  SetSecondButtonText("Use");
  SetSecondButtonActiveColour(RGB(0, 160, 0));
  SetSecondButtonActiveTextColour(RGB(255, 255, 255));
  return 0;
}

void CBasicCIPresetCtl::SetLevelColour(COLORREF colour) {
  if (CStatusPushbutton* b = GetFirstButton()) {
    b->SetFaceColor(colour);
    // Dark level colours keep a readable caption.
    const int light = GetRValue(colour) * 3 + GetGValue(colour) * 6 + GetBValue(colour);
    // The weighted sum runs from 0 to 2550. Pure red gives 765 and gets white text, pure green
    // gives 1530 and gets black.
    b->SetTextColor(light < 1100 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    if (b->GetSafeHwnd()) b->Invalidate();
  }
}

void CBasicCIPresetCtl::SetStatusText(const char* text) {
  SetFirstButtonText(text);
  NameStatus();
}

void CBasicCIPresetCtl::SetLevelName(const char* name) {
  m_levelName = name ? name : "";
  NameStatus();
}

void CBasicCIPresetCtl::NameStatus() {
  // The level name stands in only while the caption is empty; otherwise an empty name is passed.
  if (CStatusPushbutton* b = GetFirstButton(); b && b->GetSafeHwnd())
    SetAccessibleName(b, GetStatusText().IsEmpty() ? m_levelName : CString());
}

CString CBasicCIPresetCtl::GetStatusText() const {
  CString text;
  if (GetFirstButton()) GetFirstButton()->GetWindowText(text);
  return text;
}

void CBasicCIPresetCtl::ShowChosen(BOOL chosen) {
  m_chosen = chosen ? TRUE : FALSE;
  SetSecondButtonActive(m_chosen);
}
