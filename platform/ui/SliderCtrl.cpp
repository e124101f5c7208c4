/*
 * Presents a QSlider as a track bar window. The widget itself holds the range, position and step
 * sizes, so there is no separate data to keep in step: TBM_ messages read and write it directly,
 * and the CSliderCtrl methods mostly just send those messages. Mouse and key input both end in
 * Qt's actionTriggered signal, from which Report sends the parent scroll messages with TB_ codes.
 */
#include "platform/ui/SliderCtrl.h"

#include <QSlider>

#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {

QSlider* SliderOf(const CWnd* w) { return qobject_cast<QSlider*>(w->GetWidget()); }

// hook->wnd is read on each call, so when the parent's handler for one report leaves the hook
// without a window, the report after it stops before touching the slider.
void Report(WndHook* hook, QSlider* s, UINT code, int pos) {
  CWnd* w = hook->wnd;
  CWnd* parent = w ? w->GetParent() : nullptr;
  if (!parent) return;
  parent->SendMessage(s->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL,
                      MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), static_cast<LPARAM>(w->m_hWnd));
}

QWidget* CreateSlider(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  const DWORD style = static_cast<DWORD>(cs.style);
  auto* s = new QSlider((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
  // The least value sits at the top of a vertical slider, as users here know it.
  if (style & TBS_VERT) s->setInvertedAppearance(true);
  s->setRange(0, 100);
  s->setSingleStep(1);
  // A page is a fifth of the default range until TBM_SETPAGESIZE changes it.
  s->setPageStep(20);
  // Without WS_TABSTOP a click still gives the slider the focus, so its keys work after that.
  s->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  // The order settles combined styles: TBS_NOTICKS wins over TBS_BOTH, which wins over TBS_TOP.
  if (style & TBS_NOTICKS) s->setTickPosition(QSlider::NoTicks);
  else if (style & TBS_BOTH) s->setTickPosition(QSlider::TicksBothSides);
  else if (style & TBS_TOP) s->setTickPosition(QSlider::TicksAbove);
  else s->setTickPosition(QSlider::TicksBelow);
  // One tick for each unit. Without this the interval stays 0, and Qt picks the spacing from the
  // line and page steps.
  if (style & TBS_AUTOTICKS) s->setTickInterval(1);
  QObject::connect(s, &QAbstractSlider::actionTriggered, hook, [hook, s](int action) {
    // Trackbar codes are the scroll codes.
    UINT code = 0;
    if (!uiqt::ScrollCodeOfAction(action, code)) return;
    // The slider moves itself (unlike a scroll bar): apply Qt's new
    // position first, so the parent reads it.
    s->setValue(s->sliderPosition());
    // Only a drag carries the position in the message; for the other codes the parent has to ask
    // for it.
    Report(hook, s, code, code == TB_THUMBTRACK ? s->sliderPosition() : 0);
    // A key or channel step is complete at once. A drag gets its TB_ENDTRACK from the release
    // handler below.
    if (code != TB_THUMBTRACK) Report(hook, s, TB_ENDTRACK, 0);
  });
  // The final position goes out before the end code, so a parent that acts on TB_ENDTRACK has
  // already heard it.
  QObject::connect(s, &QAbstractSlider::sliderReleased, hook, [hook, s] {
    Report(hook, s, TB_THUMBPOSITION, s->value());
    Report(hook, s, TB_ENDTRACK, 0);
  });
  return s;
}

bool SliderProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  QSlider* s = SliderOf(w);
  if (!s) return false;
  if (msg == WM_KEYDOWN) {
    // The keys of a trackbar: right and down add a line, PageDown a page,
    // Home and End go to the ends, whatever the orientation.
    QAbstractSlider::SliderAction action;
    switch (wParam) {
      case VK_RIGHT: case VK_DOWN: action = QAbstractSlider::SliderSingleStepAdd; break;
      case VK_LEFT: case VK_UP: action = QAbstractSlider::SliderSingleStepSub; break;
      case VK_NEXT: action = QAbstractSlider::SliderPageStepAdd; break;
      case VK_PRIOR: action = QAbstractSlider::SliderPageStepSub; break;
      case VK_HOME: action = QAbstractSlider::SliderToMinimum; break;
      case VK_END: action = QAbstractSlider::SliderToMaximum; break;
      // Other keys are reported as not handled here.
      default: return false;
    }
    // Raises actionTriggered, so a key reaches the parent by the same path as a click.
    s->triggerAction(action);
    *result = 0;
    return true;
  }
  // Silences the slider for the messages below, so changes made by the program are not reported.
  // The key handling must stay above this line, since it depends on the signal.
  QSignalBlocker block(s);
  switch (msg) {
    case TBM_GETPOS: *result = s->value(); return true;
    case TBM_GETRANGEMIN: *result = s->minimum(); return true;
    case TBM_GETRANGEMAX: *result = s->maximum(); return true;
    // Qt limits the value to the range: 150 in a range of 0 to 100 is stored as 100.
    case TBM_SETPOS: s->setValue(static_cast<int>(lParam)); *result = 0; return true;
    case TBM_SETRANGE:
      // Both ends are packed in 16 bits each, and the SHORT casts bring back the sign: 0xFFF6
      // becomes -10.
      s->setRange(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
      *result = 0;
      return true;
    case TBM_SETRANGEMIN: s->setMinimum(static_cast<int>(lParam)); *result = 0; return true;
    case TBM_SETRANGEMAX: s->setMaximum(static_cast<int>(lParam)); *result = 0; return true;
    case TBM_SETTICFREQ: s->setTickInterval(static_cast<int>(wParam)); *result = 0; return true;
    // The old size is read before it is overwritten, because it is the answer. TBM_SETLINESIZE
    // works the same way.
    case TBM_SETPAGESIZE: *result = s->pageStep(); s->setPageStep(static_cast<int>(lParam)); return true;
    case TBM_GETPAGESIZE: *result = s->pageStep(); return true;
    case TBM_SETLINESIZE: *result = s->singleStep(); s->setSingleStep(static_cast<int>(lParam)); return true;
    case TBM_GETLINESIZE: *result = s->singleStep(); return true;
    default: return false;
  }
}

}  // namespace

namespace uiqt {

// No afterCreate step is needed, as CreateSlider puts the defaults on the widget itself.
void RegisterSliderClass() {
  WndClass c;
  c.name = TRACKBAR_CLASS;
  c.create = CreateSlider;
  c.proc = SliderProc;
  c.qtPaints = true;
  c.qtMouse = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CSliderCtrl); };
  RegisterWndClass(c);
}

}  // namespace uiqt

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(TRACKBAR_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

// SendMessage is not const, hence the cast; the message itself only reads.
int CSliderCtrl::GetPos() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETPOS)); }
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
// Sends two messages instead of TBM_SETRANGE so that both ends keep their full int width. Qt moves
// the other end along when they would cross: from 0..100 to 200..300 the range passes through
// 200..200, and a position of 50 ends up at 200.
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
  SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
  SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
}
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
  nMin = GetRangeMin();
  nMax = GetRangeMax();
}
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETRANGEMAX)); }
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { SendMessage(TBM_SETRANGEMIN, bRedraw, nMin); }
// bRedraw is passed along, but SliderProc does not read it.
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { SendMessage(TBM_SETRANGEMAX, bRedraw, nMax); }
void CSliderCtrl::SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(nFreq)); }
int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, nSize)); }
int CSliderCtrl::GetLineSize() const { return static_cast<int>(const_cast<CSliderCtrl*>(this)->SendMessage(TBM_GETLINESIZE)); }
