// CRectTracker: the rectangle a user moves and resizes with the mouse, as
// the class library of the system draws and tracks it: an outline (solid,
// dotted or hatched), eight square resize handles inside or outside the
// rectangle, the cursors of its handles, and modal tracking that follows the
// mouse until the left button comes up (Esc or a right click cancels).
//
// Track announces itself as a modal loop (ModalKind::Tracker), so tests move
// the mouse and release the button from a script.
#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/UiTypes.h"

class CDC;
class CWnd;

class CRectTracker {
 public:
  enum StyleFlags {
    solidLine = 1,
    dottedLine = 2,
    hatchedBorder = 4,
    resizeInside = 8,
    resizeOutside = 16,
    hatchInside = 32,
  };
  enum TrackerHit {
    hitNothing = -1,
    hitTopLeft = 0,
    hitTopRight = 1,
    hitBottomRight = 2,
    hitBottomLeft = 3,
    hitTop = 4,
    hitRight = 5,
    hitBottom = 6,
    hitLeft = 7,
    hitMiddle = 8,
  };

  CRectTracker();
  CRectTracker(LPCRECT lpSrcRect, UINT nStyle);
  virtual ~CRectTracker();

  // The outline and, when a resize style is set, the eight handles.
  void Draw(CDC* pDC) const;
  // The rectangle with the handles drawn outside it.
  void GetTrueRect(LPRECT lpTrueRect) const;
  // Sets the cursor of the handle (or the move cursor) under the mouse when
  // the hit test message is HTCLIENT; TRUE when it did.
  BOOL SetCursor(CWnd* pWnd, UINT nHitTest) const;
  // Follows the mouse from a press at point (client coordinates of pWnd)
  // until the left button comes up. TRUE when the rectangle changed; on a
  // cancel the rectangle is put back and the answer is FALSE.
  BOOL Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert = FALSE, CWnd* pWndClipTo = nullptr);
  // Which part of the tracker the point (client coordinates) lies on.
  int HitTest(CPoint point) const;
  // The handles present (a rectangle too small hides the side handles).
  virtual UINT GetHandleMask() const;
  // The rectangle of handle nHandle (hitTopLeft .. hitLeft).
  void GetHandleRect(int nHandle, CRect* pHandleRect) const;
  // Keeps a resized rectangle at least m_sizeMin wide and high.
  virtual void AdjustRect(int nHandle, LPRECT lpRect);
  // Called whenever the tracked rectangle changes during Track.
  virtual void OnChangedRect(const CRect& rectOld);

  UINT m_nStyle = 0;
  CRect m_rect;
  CSize m_sizeMin;
  int m_nHandleSize = 4;

 private:
  // Applies a mouse move to m_rect during tracking.
  void MoveTo(CPoint point);

  int m_nTrackHit = hitNothing;
  CPoint m_ptTrackStart;
  CRect m_rectTrackStart;
  BOOL m_bAllowInvert = FALSE;
};
