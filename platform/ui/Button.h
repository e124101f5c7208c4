// Buttons: push (default), check box (two or three states, automatic or
// not), radio button (automatic radios of one group exclude each other,
// the group running from a WS_GROUP button to the next), group box and
// owner-drawn (WM_DRAWITEM to the parent, reflected to DrawItem). Clicks
// reach the parent as BN_CLICKED; BS_NOTIFY adds BN_SETFOCUS/BN_KILLFOCUS.
#pragma once

#include "platform/ui/Wnd.h"

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  CButton() = default;
  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // These go through the window's messages (BM_*), so subclasses see them.
  int GetCheck() const;
  void SetCheck(int nCheck);
  UINT GetState() const;
  void SetState(BOOL bHighlight);
  UINT GetButtonStyle() const;
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
  // Presses the button as a user would (BN_CLICKED follows).
  void Click();
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
};
