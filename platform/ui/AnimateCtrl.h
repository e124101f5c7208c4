// Animation controls: a short silent animation (an animated picture file of
// the resource table, or any file Qt's movie reader takes: GIF, MNG) shown
// frame by frame. The frames advance on the program clock (VT_TIME_SCALE),
// each after the delay the file gives it (100 ms when it gives none), while
// the control's window lives. Qt's QMovie reads the frames; the control
// never lets it run its own real-time timer.
#pragma once

#include "platform/ui/Wnd.h"

#define ANIMATE_CLASS "SysAnimate32"

constexpr DWORD ACS_CENTER = 0x0001;
constexpr DWORD ACS_TRANSPARENT = 0x0002;
constexpr DWORD ACS_AUTOPLAY = 0x0004;
constexpr DWORD ACS_TIMER = 0x0008;

// lParam: a file name, or MAKEINTRESOURCE of a resource id; 0 closes.
constexpr UINT ACM_OPEN = WM_USER + 100;
// wParam: repeat count (-1 without end); lParam: MAKELONG(first, last),
// last 0xFFFF meaning the last frame.
constexpr UINT ACM_PLAY = WM_USER + 101;
constexpr UINT ACM_STOP = WM_USER + 102;
constexpr UINT ACM_ISPLAYING = WM_USER + 104;
// The frame shown and the number of frames (this layer's own messages).
constexpr UINT ACM_GETFRAME = WM_USER + 120;
constexpr UINT ACM_GETFRAMECOUNT = WM_USER + 121;

class CAnimateCtrl : public CWnd {
  DECLARE_DYNAMIC(CAnimateCtrl)
 public:
  CAnimateCtrl() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Opens a file, or a picture resource of the table (Kind::Other first,
  // then Kind::Bitmap); FALSE when it cannot be read. With ACS_AUTOPLAY it
  // starts playing all frames without end.
  BOOL Open(LPCSTR lpszFileName);
  BOOL Open(UINT nID);
  // Plays frames nFrom to nTo (0xFFFF: the last) nRep times (-1: without
  // end); FALSE when nothing is open or the range is empty.
  BOOL Play(UINT nFrom, UINT nTo, UINT nRep);
  // Stops on the frame shown.
  BOOL Stop();
  // Stops and closes the animation.
  BOOL Close();
  BOOL IsPlaying() const;
  // The frame shown (0-based; -1 when nothing is open) and the count.
  int GetCurrentFrame() const;
  int GetFrameCount() const;
};
