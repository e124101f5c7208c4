/*
 * Draws a rectangle with its resize handles, finds the part under a point and lets the mouse drag
 * that part in a nested event loop. Track picks the part with HitTest, saves the starting state
 * and installs an application-wide filter, which passes client points to MoveTo until the drag
 * ends. MoveTo derives each new rectangle from the saved start, lets AdjustRect limit it and
 * reports changes through OnChangedRect. The handle number links it all: it is the bit in the
 * handle mask, the index into kSides and the choice of cursor.
 */
#include "platform/ui/RectTracker.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <functional>

#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtApp.h"

namespace {

// Which sides a handle moves: left, top, right, bottom (1 moves it).
struct HandleSides {
  int left, top, right, bottom;
};
// Indexed by TrackerHit, so the rows must keep the order of that enum: hitLeft is 7, and row 7
// moves the left side alone. hitNothing is -1 and must never be used as an index.
constexpr HandleSides kSides[9] = {
    {1, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 1}, {1, 0, 0, 1},  // corners
    {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0},  // sides
    {1, 1, 1, 1},                                            // the middle moves all four
};

LPCSTR CursorOf(int nHit) {
  switch (nHit) {
    case CRectTracker::hitTopLeft: case CRectTracker::hitBottomRight: return IDC_SIZENWSE;
    case CRectTracker::hitTopRight: case CRectTracker::hitBottomLeft: return IDC_SIZENESW;
    case CRectTracker::hitTop: case CRectTracker::hitBottom: return IDC_SIZENS;
    case CRectTracker::hitLeft: case CRectTracker::hitRight: return IDC_SIZEWE;
    default: return IDC_SIZEALL;
  }
}

// Takes every mouse and key event while the tracker follows the mouse and
// hands it to the tracker in the window's client coordinates.
class TrackFilter : public QObject {
 public:
  TrackFilter(CWnd* pWnd, std::function<void(CPoint)> move, std::function<void(bool)> end)
      : m_pWnd(pWnd), m_move(std::move(move)), m_end(std::move(end)) {}

 protected:
  // Returning true swallows the event, so no widget reacts to the mouse or to key presses during
  // the drag. Other events, such as paint and timer events, go on to their receivers.
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        // The filter sits on the application, so the event may belong to any widget; only the
        // global position can be converted reliably to m_pWnd's coordinates.
        const QPoint g = me->globalPosition().toPoint();
        CPoint pt(g.x(), g.y());
        m_pWnd->ScreenToClient(&pt);
        if (e->type() == QEvent::MouseMove) m_move(pt);
        else if (e->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
          // Takes the release point as a last move, so the result is right even if no move event
          // came for that point.
          m_move(pt);
          m_end(true);
        } else if (me->button() == Qt::RightButton) m_end(false);
        return true;
      }
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) m_end(false);
        return true;
      default: return false;
    }
  }

 private:
  CWnd* m_pWnd;
  std::function<void(CPoint)> m_move;
  std::function<void(bool)> m_end;
};

}  // namespace

CRectTracker::CRectTracker() = default;
CRectTracker::CRectTracker(LPCRECT lpSrcRect, UINT nStyle) : m_nStyle(nStyle) {
  if (lpSrcRect) m_rect = *lpSrcRect;
}
CRectTracker::~CRectTracker() = default;

UINT CRectTracker::GetHandleMask() const {
  UINT mask = 0x0F;  // the corners always
  CRect rc(m_rect);
  rc.NormalizeRect();
  // Room for three handles along a side. With handle size 4 this is 12, and a middle handle
  // appears only from a length of 17, as 16 - 12 is not above 4.
  const int size = m_nHandleSize * 3;
  // 0x50 is bits 4 and 6, hitTop and hitBottom; 0xA0 below is bits 5 and 7, hitRight and hitLeft.
  if (std::abs(rc.Width()) - size > 4) mask |= 0x50;   // top and bottom
  if (std::abs(rc.Height()) - size > 4) mask |= 0xA0;  // left and right
  return mask;
}

void CRectTracker::GetHandleRect(int nHandle, CRect* pHandleRect) const {
  CRect rc(m_rect);
  rc.NormalizeRect();
  const int s = m_nHandleSize;
  // Outside handles sit just beyond the rectangle, inside ones just within.
  const int out = (m_nStyle & resizeOutside) ? s : 0;
  // For left 10, right 110 and size 4, outside handles start at x 6 and 110, inside ones at 10 and
  // 106. The middle one starts at 10 + 96 / 2 = 58 in both cases.
  const int x0 = rc.left - out, x1 = rc.right + out - s;
  const int y0 = rc.top - out, y1 = rc.bottom + out - s;
  const int xm = rc.left + (rc.Width() - s) / 2, ym = rc.top + (rc.Height() - s) / 2;
  int x = 0, y = 0;
  switch (nHandle) {
    case hitTopLeft: x = x0; y = y0; break;
    case hitTopRight: x = x1; y = y0; break;
    case hitBottomRight: x = x1; y = y1; break;
    case hitBottomLeft: x = x0; y = y1; break;
    case hitTop: x = xm; y = y0; break;
    case hitRight: x = x1; y = ym; break;
    case hitBottom: x = xm; y = y1; break;
    case hitLeft: x = x0; y = ym; break;
    default: *pHandleRect = CRect(); return;
  }
  *pHandleRect = CRect(x, y, x + s, y + s);
}

void CRectTracker::GetTrueRect(LPRECT lpTrueRect) const {
  CRect rc(m_rect);
  rc.NormalizeRect();
  // The two enlargements add up: with handle size 4 and an outline, a left side at 10 becomes 5.
  if (m_nStyle & resizeOutside) rc.InflateRect(m_nHandleSize, m_nHandleSize);
  if (m_nStyle & (solidLine | dottedLine | hatchedBorder)) rc.InflateRect(1, 1);
  *lpTrueRect = rc;
}

void CRectTracker::Draw(CDC* pDC) const {
  if (!pDC) return;
  const int saved = pDC->SaveDC();
  CRect rc(m_rect);
  rc.NormalizeRect();
  // Without a brush, Rectangle draws the outline alone and leaves the content inside untouched.
  // RestoreDC at the end brings the caller's brush back.
  pDC->SelectStockObject(NULL_BRUSH);
  if (m_nStyle & (solidLine | dottedLine)) {
    CPen pen(m_nStyle & dottedLine ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = pDC->SelectObject(&pen);
    // GDI leaves out the right and bottom edge, so the + 1 puts the line on the first pixel
    // outside the rectangle, as the - 1 does at left and top.
    pDC->Rectangle(rc.left - 1, rc.top - 1, rc.right + 1, rc.bottom + 1);
    // The pen has to leave the DC before it is destroyed at the end of this block.
    pDC->SelectObject(old);
  }
  if (m_nStyle & hatchedBorder) {
    CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 0));
    CRect outer(rc);
    outer.InflateRect(m_nHandleSize, m_nHandleSize);
    // The top and bottom strips include the corners; the left and right ones run only between
    // them, so no area is hatched twice.
    pDC->FillRect(CRect(outer.left, outer.top, outer.right, rc.top), &hatch);
    pDC->FillRect(CRect(outer.left, rc.bottom, outer.right, outer.bottom), &hatch);
    pDC->FillRect(CRect(outer.left, rc.top, rc.left, rc.bottom), &hatch);
    pDC->FillRect(CRect(rc.right, rc.top, outer.right, rc.bottom), &hatch);
  }
  if (m_nStyle & hatchInside) {
    CBrush hatch(HS_BDIAGONAL, RGB(0, 0, 0));
    pDC->FillRect(rc, &hatch);
  }
  // Drawn last so that the hatching does not cover the handles.
  if (m_nStyle & (resizeInside | resizeOutside)) {
    const UINT mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
      if (!(mask & (1u << i))) continue;
      CRect h;
      GetHandleRect(i, &h);
      pDC->FillSolidRect(h, RGB(0, 0, 0));
    }
  }
  pDC->RestoreDC(saved);
}

int CRectTracker::HitTest(CPoint point) const {
  CRect rc(m_rect);
  rc.NormalizeRect();
  // Handles are tested before the body, because inside handles lie within it and would otherwise
  // always give hitMiddle. Where handles overlap, the lowest number wins, so corners come before
  // sides.
  if (m_nStyle & (resizeInside | resizeOutside)) {
    const UINT mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
      if (!(mask & (1u << i))) continue;
      CRect h;
      GetHandleRect(i, &h);
      if (h.PtInRect(point)) return i;
    }
  }
  CRect true_rect;
  GetTrueRect(&true_rect);
  if (!true_rect.PtInRect(point)) return hitNothing;
  return hitMiddle;
}

BOOL CRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const {
  if (!pWnd || nHitTest != HTCLIENT) return FALSE;
  CPoint pt;
  ::GetCursorPos(&pt);
  pWnd->ScreenToClient(&pt);
  const int hit = HitTest(pt);
  // FALSE leaves the cursor alone, so the caller can go on to its default handling.
  if (hit < 0) return FALSE;
  ::SetCursor(::LoadCursor(nullptr, CursorOf(hit)));
  return TRUE;
}

void CRectTracker::AdjustRect(int nHandle, LPRECT lpRect) {
  if (nHandle == hitMiddle) return;
  // The cast requires lpRect to point to a real CRect, also when an override calls this base
  // version.
  CRect& rc = *static_cast<CRect*>(lpRect);
  const HandleSides& s = kSides[nHandle];
  // The side being dragged gives way and the opposite one stays. With a minimum of 20, dragging
  // the left side to 95 against a right side at 100 sets left to 80.
  if (std::abs(rc.Width()) < m_sizeMin.cx) {
    if (s.left) rc.left = rc.right - m_sizeMin.cx;
    else rc.right = rc.left + m_sizeMin.cx;
  }
  if (std::abs(rc.Height()) < m_sizeMin.cy) {
    if (s.top) rc.top = rc.bottom - m_sizeMin.cy;
    else rc.bottom = rc.top + m_sizeMin.cy;
  }
}

void CRectTracker::OnChangedRect(const CRect&) {}

void CRectTracker::MoveTo(CPoint point) {
  const CRect old(m_rect);
  // Measured from the press point and applied to the starting rectangle, not to the last one, so
  // limits applied on one move do not add up over the drag.
  const int dx = point.x - m_ptTrackStart.x, dy = point.y - m_ptTrackStart.y;
  const HandleSides& s = kSides[m_nTrackHit];
  CRect rc(m_rectTrackStart);
  if (s.left) rc.left += dx;
  if (s.top) rc.top += dy;
  if (s.right) rc.right += dx;
  if (s.bottom) rc.bottom += dy;
  if (!m_bAllowInvert) {
    // Stops the moved side at the fixed one. With sides 10 and 50, dragging the left by 60 gives
    // 70, which is set back to 50; AdjustRect then widens the empty result to the minimum.
    if (rc.left > rc.right) (s.left ? rc.left : rc.right) = (s.left ? rc.right : rc.left);
    if (rc.top > rc.bottom) (s.top ? rc.top : rc.bottom) = (s.top ? rc.bottom : rc.top);
  }
  AdjustRect(m_nTrackHit, &rc);
  m_rect = rc;
  // m_rect already holds the new value here, and the argument is the one it replaced. Moves that
  // change nothing are not reported.
  if (m_rect != old) OnChangedRect(old);
}

BOOL CRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd*) {
  if (!pWnd) return FALSE;
  const int hit = HitTest(point);
  if (hit < 0) return FALSE;
  uiqt::EnsureUiApplication();
  m_nTrackHit = hit;
  m_ptTrackStart = point;
  m_rectTrackStart = m_rect;
  m_bAllowInvert = bAllowInvert;
  const CRect before(m_rect);

  QEventLoop loop;
  bool accepted = false;
  bool done = false;
  // Only the first end counts; a later call cannot turn a cancel into an accept.
  auto finish = [&](bool ok) {
    if (done) return;
    done = true;
    accepted = ok;
    loop.quit();
  };
  TrackFilter filter(pWnd, [this](CPoint pt) { MoveTo(pt); }, finish);
  pWnd->SetCapture();
  qApp->installEventFilter(&filter);

  ModalInfo info;
  info.kind = ModalKind::Tracker;
  info.wnd = pWnd;
  // The callback keeps its own copy of this flag and checks it before using finish, which is a
  // local of this call and is gone once Track returns.
  auto alive = info.alive;
  info.end = [&finish, alive](int result) {
    if (*alive) finish(result == IDOK);
  };
  AnnounceModal(info);
  // The announcement may already have ended the drag through info.end. A quit before exec has no
  // effect on the loop, so entering it then would wait for another end.
  if (!done) loop.exec(QEventLoop::DialogExec);
  RetireModal(info);
  qApp->removeEventFilter(&filter);
  // The capture may have gone to another window during the loop, and that window must keep it.
  if (CWnd::GetCapture() == pWnd) ::ReleaseCapture();
  m_nTrackHit = hitNothing;
  // Putting the old rectangle back does not call OnChangedRect, so a caller that draws from that
  // hook must also act on the return from Track.
  if (!accepted) {
    m_rect = before;
    return FALSE;
  }
  // With bAllowInvert the sides may have crossed; they are put in order before the comparison and
  // before the caller sees them.
  m_rect.NormalizeRect();
  return m_rect != before;
}
