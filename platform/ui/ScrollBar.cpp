/*
 * Presents a QScrollBar as a scroll bar window with the system's messages. The numbers live in
 * BarData: SBM_ messages change them and Sync copies them one way into the Qt widget. User input
 * goes the other way, from Qt's signals to WM_HSCROLL or WM_VSCROLL at the parent, which has to
 * set the new position itself for a step to take effect. The press and release handling in BarProc
 * works with the signal handlers in CreateBar to place SB_ENDSCROLL last.
 */
#include "platform/ui/ScrollBar.h"

#include <QScrollBar>

#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

// The bar keeps the system's numbers (page size counts in the range) and
// shows them through a QScrollBar.
struct BarData {
  // Starts with range 0 to 100, no page and position 0.
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 0, 0, 0};
  bool pressed = false;     // the mouse button is down on the bar
  bool endPending = false;  // steps were sent; SB_ENDSCROLL follows the release
};

void SendEnd(CWnd* w, bool vert) {
  if (CWnd* parent = w->GetParent())
    parent->SendMessage(vert ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(SB_ENDSCROLL), 0),
                        static_cast<LPARAM>(w->m_hWnd));
}

// The data is made on first use, so it exists whichever message comes first. The cast relies on
// this window's data slot holding nothing but a BarData.
BarData* BarDataOf(CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<BarData>();
  return static_cast<BarData*>(st->data.get());
}

void Sync(CWnd* w) {
  auto* b = qobject_cast<QScrollBar*>(w->GetWidget());
  if (!b) return;
  const SCROLLINFO& si = BarDataOf(w)->si;
  // Keeps the bar's signals quiet while the program's own numbers are put in.
  QSignalBlocker block(b);
  int page = static_cast<int>(si.nPage);
  // Qt's maximum is the highest position, while nMax also counts the page. Range 0 to 100 with a
  // page of 10 gives 100 - 9 = 91. Pages of 0 and 1 both leave 100, and a page larger than the
  // range leaves nMin.
  b->setRange(si.nMin, std::max(si.nMin, si.nMax - std::max(page - 1, 0)));
  b->setPageStep(std::max(page, 1));
  b->setValue(si.nPos);
}

QWidget* CreateBar(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  const bool vert = (cs.style & SBS_VERT) != 0;
  auto* b = new QScrollBar(vert ? Qt::Vertical : Qt::Horizontal, parent);
  b->setFocusPolicy((cs.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus);
  b->setSingleStep(1);
  QObject::connect(b, &QAbstractSlider::actionTriggered, hook, [hook, b, vert](int action) {
    CWnd* w = hook->wnd;
    if (!w) return;
    UINT code = 0;
    if (!uiqt::ScrollCodeOfAction(action, code)) return;
    int pos = code == SB_THUMBTRACK ? b->sliderPosition() : 0;
    // The message has 16 bits for the position, so 70000 would arrive as 4464. The full number is
    // kept here for a parent that asks with SIF_TRACKPOS.
    BarDataOf(w)->si.nTrackPos = b->sliderPosition();
    CWnd* parent = w->GetParent();
    if (parent)
      parent->SendMessage(vert ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)),
                          static_cast<LPARAM>(w->m_hWnd));
    // The parent's handler may have destroyed the window, so hook->wnd is read again and w is not
    // used past this point.
    if (!hook->wnd) return;
    // The program moves the bar itself, as on the system: the bar shows
    // the position the program set, not Qt's step.
    if (code != SB_THUMBTRACK) b->setSliderPosition(BarDataOf(hook->wnd)->si.nPos);
    // A step by key ends at once; a step by the mouse when the button is let go.
    if (code != SB_THUMBTRACK) {
      // Holding the button can repeat the step many times, so the end is only noted here and sent
      // once from WM_LBUTTONUP.
      if (BarDataOf(hook->wnd)->pressed) BarDataOf(hook->wnd)->endPending = true;
      else SendEnd(hook->wnd, vert);
    }
  });
  // Runs while Qt handles the button release. The end is marked as pending before the parent is
  // told the final position, so WM_LBUTTONUP sends SB_ENDSCROLL after SB_THUMBPOSITION.
  QObject::connect(b, &QAbstractSlider::sliderReleased, hook, [hook, b, vert] {
    CWnd* w = hook->wnd;
    CWnd* parent = w ? w->GetParent() : nullptr;
    if (!parent) return;
    HWND h = w->m_hWnd;
    BarDataOf(w)->endPending = true;
    parent->SendMessage(vert ? WM_VSCROLL : WM_HSCROLL,
                        MAKEWPARAM(static_cast<WORD>(SB_THUMBPOSITION), static_cast<WORD>(b->sliderPosition())), h);
  });
  return b;
}

bool BarProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  SCROLLINFO& si = BarDataOf(w)->si;
  // Keeps the position where a full page still fits: with range 0 to 100 and page 10, position 95
  // becomes 91. The inner max keeps the upper bound from falling below nMin, which std::clamp
  // requires.
  auto clampPos = [&si] {
    int maxPos = si.nMax - std::max(static_cast<int>(si.nPage) - 1, 0);
    si.nPos = std::clamp(si.nPos, si.nMin, std::max(si.nMin, maxPos));
  };
  switch (msg) {
    case WM_LBUTTONDOWN:
      // Set before Qt sees the press, since the action handler reads the flag to tell a mouse step
      // from a key step. Returning false lets the message go on.
      BarDataOf(w)->pressed = true;
      BarDataOf(w)->endPending = false;
      return false;
    case WM_LBUTTONUP: {
      HWND h = w->m_hWnd;
      // Qt's release comes first because it may raise sliderReleased, which sets endPending.
      // Parent code runs during it, so the window is looked up again by handle before its data is
      // touched.
      uiqt::RunQtDefault(w, msg, result);
      CWnd* self = CWnd::FromHandlePermanent(h);
      if (!self) return true;
      BarData* d = BarDataOf(self);
      d->pressed = false;
      if (d->endPending) {
        d->endPending = false;
        SendEnd(self, (self->GetStyle() & SBS_VERT) != 0);
      }
      *result = 0;
      return true;
    }
    // Answers the position from before the change.
    case SBM_SETPOS: {
      *result = si.nPos;
      si.nPos = static_cast<int>(wParam);
      clampPos();
      Sync(w);
      return true;
    }
    case SBM_GETPOS: *result = si.nPos; return true;
    case SBM_SETRANGE:
      si.nMin = static_cast<int>(wParam);
      si.nMax = static_cast<int>(lParam);
      clampPos();
      Sync(w);
      *result = si.nPos;
      return true;
    case SBM_GETRANGE:
      if (wParam) *reinterpret_cast<int*>(wParam) = si.nMin;
      if (lParam) *reinterpret_cast<int*>(lParam) = si.nMax;
      *result = 0;
      return true;
    // Fields outside the mask keep their values. Clamping waits until all of them are in, so a
    // range and a position sent together are checked against each other and not against the old
    // range.
    case SBM_SETSCROLLINFO: {
      auto* in = reinterpret_cast<LPSCROLLINFO>(lParam);
      if (!in) return true;
      if (in->fMask & SIF_RANGE) { si.nMin = in->nMin; si.nMax = in->nMax; }
      if (in->fMask & SIF_PAGE) si.nPage = in->nPage;
      if (in->fMask & SIF_POS) si.nPos = in->nPos;
      clampPos();
      Sync(w);
      *result = si.nPos;
      return true;
    }
    // The caller's fMask picks the fields to fill; the others are left as they were.
    case SBM_GETSCROLLINFO: {
      auto* out = reinterpret_cast<LPSCROLLINFO>(lParam);
      if (!out) return true;
      if (out->fMask & SIF_RANGE) { out->nMin = si.nMin; out->nMax = si.nMax; }
      if (out->fMask & SIF_PAGE) out->nPage = si.nPage;
      if (out->fMask & SIF_POS) out->nPos = si.nPos;
      if (out->fMask & SIF_TRACKPOS) out->nTrackPos = si.nTrackPos;
      *result = TRUE;
      return true;
    }
    default: return false;
  }
}

}  // namespace

namespace uiqt {

// Also used by the slider. The down and right codes share their values, so one table serves both
// orientations. For an unknown action code is left unchanged.
bool ScrollCodeOfAction(int action, UINT& code) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; return true;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; return true;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; return true;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; return true;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; return true;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; return true;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; return true;
    default: return false;
  }
}

void RegisterScrollBarClass() {
  WndClass c;
  c.name = WC_SCROLLBAR;
  c.create = CreateBar;
  c.proc = BarProc;
  c.qtPaints = true;
  c.qtMouse = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CScrollBar); };
  // Gives the new widget BarData's numbers, as Qt's own default range and page differ from them.
  c.afterCreate = [](CWnd* w, const CREATESTRUCT&) { Sync(w); };
  RegisterWndClass(c);
}

}  // namespace uiqt

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_SCROLLBAR, nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollPos() const { return CWnd::GetScrollPos(SB_CTL); }
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) { return CWnd::SetScrollPos(SB_CTL, nPos, bRedraw); }
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const { CWnd::GetScrollRange(SB_CTL, lpMinPos, lpMaxPos); }
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw) { CWnd::SetScrollRange(SB_CTL, nMinPos, nMaxPos, bRedraw); }
BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw) { return CWnd::SetScrollInfo(SB_CTL, lpScrollInfo, bRedraw); }
BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask) { return CWnd::GetScrollInfo(SB_CTL, lpScrollInfo, nMask); }
int CScrollBar::GetScrollLimit() { return CWnd::GetScrollLimit(SB_CTL); }
void CScrollBar::ShowScrollBar(BOOL bShow) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); }
// Only the value 3 disables the bar. A flag for a single arrow leaves the whole bar enabled.
BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags) { return EnableWindow(nArrowFlags != 3); }
