/*
 * Wraps a Qt progress bar in a window class driven by CWnd-style calls. Position and range live in
 * the QProgressBar itself, while the step and the two colours live in a ProgressData held by the
 * window's state. RegisterProgressClass supplies the factory behind the class name that Create
 * passes on. Without a bar widget the position calls return 0 and change nothing.
 */
#include "platform/ui/ProgressCtrl.h"

#include <QProgressBar>

#include "platform/ui/GdiObject.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

namespace {

struct ProgressData {
  int step = 10;
  COLORREF bar = CLR_DEFAULT;
  COLORREF bk = CLR_DEFAULT;
};

// The record is made on first use and held by the window's state, so later calls on the same
// window find the same step and colours.
ProgressData* ProgressDataOf(const CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<ProgressData>();
  return static_cast<ProgressData*>(st->data.get());
}

QProgressBar* BarOf(const CWnd* w) { return qobject_cast<QProgressBar*>(w->GetWidget()); }

}  // namespace

namespace uiqt {

void RegisterProgressClass() {
  WndClass c;
  c.name = PROGRESS_CLASS;
  c.create = [](WndHook*, const CREATESTRUCT& cs, QWidget* parent) -> QWidget* {
    auto* b = new QProgressBar(parent);
    b->setTextVisible(false);
    b->setRange(0, 100);
    b->setValue(0);
    b->setOrientation((cs.style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  c.qtPaints = true;
  c.qtMouse = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CProgressCtrl); };
  RegisterWndClass(c);
}

}  // namespace uiqt

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(PROGRESS_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::SetRange32(int nLower, int nUpper) {
  if (QProgressBar* b = BarOf(this)) b->setRange(nLower, std::max(nLower, nUpper));
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  QProgressBar* b = BarOf(this);
  nLower = b ? b->minimum() : 0;
  nUpper = b ? b->maximum() : 0;
}

int CProgressCtrl::SetPos(int nPos) {
  QProgressBar* b = BarOf(this);
  if (!b) return 0;
  // Qt reports minimum - 1 after a reset, for example when a new range leaves out the old value;
  // the caller gets the lower end instead.
  int old = std::max(b->value(), b->minimum());
  b->setValue(std::clamp(nPos, b->minimum(), b->maximum()));
  return old;
}

int CProgressCtrl::GetPos() const {
  QProgressBar* b = BarOf(this);
  return b ? std::max(b->value(), b->minimum()) : 0;
}

int CProgressCtrl::OffsetPos(int nPos) { return SetPos(GetPos() + nPos); }

int CProgressCtrl::SetStep(int nStep) {
  ProgressData* d = ProgressDataOf(this);
  int old = d->step;
  d->step = nStep;
  return old;
}

int CProgressCtrl::StepIt() {
  QProgressBar* b = BarOf(this);
  if (!b) return 0;
  int old = GetPos();
  int next = old + ProgressDataOf(this)->step;
  // The surplus carries over: in 0 to 100, 95 with a step of 10 gives 105, then 0 + 5 - 1 = 4.
  if (next > b->maximum()) next = b->minimum() + (next - b->maximum()) - 1;
  // A negative step that falls below the lower end lands on the upper end, without any surplus.
  if (next < b->minimum()) next = b->maximum();
  b->setValue(next);
  return old;
}

COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar) {
  ProgressData* d = ProgressDataOf(this);
  COLORREF old = d->bar;
  d->bar = clrBar;
  if (QProgressBar* b = BarOf(this)) {
    QPalette p = b->palette();
    // CLR_DEFAULT itself is stored and returned later; only the palette gets the system colour in
    // its place.
    p.setColor(QPalette::Highlight, clrBar == CLR_DEFAULT ? uiqt::QC(GetSysColor(COLOR_HIGHLIGHT)) : uiqt::QC(clrBar));
    b->setPalette(p);
  }
  return old;
}

COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew) {
  ProgressData* d = ProgressDataOf(this);
  COLORREF old = d->bk;
  d->bk = clrNew;
  if (QProgressBar* b = BarOf(this)) {
    QPalette p = b->palette();
    p.setColor(QPalette::Window, clrNew == CLR_DEFAULT ? uiqt::QC(GetSysColor(COLOR_3DFACE)) : uiqt::QC(clrNew));
    p.setColor(QPalette::Base, clrNew == CLR_DEFAULT ? uiqt::QC(GetSysColor(COLOR_3DFACE)) : uiqt::QC(clrNew));
    b->setPalette(p);
  }
  return old;
}
