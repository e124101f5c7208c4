// Static controls: text (left, centred, right, no word wrap, simple, with
// '&' prefixes unless SS_NOPREFIX), icons and bitmaps, rectangles and
// frames, etched lines, owner-drawn. The parent colours them through
// WM_CTLCOLORSTATIC. Without SS_NOTIFY they let the mouse through to their
// parent; with it they report STN_CLICKED and STN_DBLCLK.
#pragma once

#include "platform/ui/Wnd.h"

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  CStatic() = default;
  BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
  HICON SetIcon(HICON hIcon);
  HICON GetIcon() const;
  HBITMAP SetBitmap(HBITMAP hBitmap);
  HBITMAP GetBitmap() const;
};
