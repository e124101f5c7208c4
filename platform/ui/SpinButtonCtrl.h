// Up-down (spin) controls: a position in a range, changed by the arrows;
// with UDS_SETBUDDYINT the buddy window shows the number, with
// UDS_AUTOBUDDY the previous control is the buddy, UDS_ALIGNRIGHT puts the
// arrows at its right edge. The parent may refuse a step (UDN_DELTAPOS)
// and then hears WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION.
#pragma once

#include "platform/ui/Wnd.h"

struct UDACCEL {
  UINT nSec;
  UINT nInc;
};

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;
using NM_UPDOWN = NMUPDOWN;

constexpr int UD_MAXVAL = 0x7FFF;
constexpr int UD_MINVAL = -UD_MAXVAL;

class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)
 public:
  CSpinButtonCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int SetPos(int nPos);
  int GetPos() const;
  int SetPos32(int nPos) { return SetPos(nPos); }
  int GetPos32(BOOL* lpbError = nullptr) const;
  void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
  void SetRange32(int nLower, int nUpper);
  DWORD GetRange() const;
  void GetRange(int& lower, int& upper) const;
  void GetRange32(int& lower, int& upper) const { GetRange(lower, upper); }
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const;
  int SetBase(int nBase);
  UINT GetBase() const;
  BOOL SetAccel(int nAccel, UDACCEL* pAccel);
  UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
  // One step of the arrows (+1 up or right), as a click does.
  void Step(int nDelta);
};
