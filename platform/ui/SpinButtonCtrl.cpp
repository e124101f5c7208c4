/*
 * Draws a pair of arrows on a plain widget and uses them to step a number, usually shown in a
 * neighbouring buddy window. Clicks on the arrows and the Up and Down keys in the buddy meet in
 * Step, which asks the parent first, then limits or wraps the value, updates the buddy and sends a
 * scroll message. With UDS_SETBUDDYINT the text runs both ways: ShowInBuddy writes it and GetPos32
 * reads it back as the current position. SpinData, attached to the window state, is shared by all
 * of this.
 */
#include "platform/ui/SpinButtonCtrl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdlib>
#include <vector>

#include "platform/ui/DC.h"
#include "platform/ui/qt/QtControls.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace {

struct SpinData {
  // The bounds may be reversed. With lower 100 and upper 0 the up arrow makes the number smaller,
  // so code that needs a minimum and maximum sorts them first.
  int lower = 0;
  int upper = 100;
  int pos = 0;
  int base = 10;
  // Kept as a handle and looked up at each use, so a buddy that is destroyed first is found
  // missing instead of leaving a stale pointer.
  HWND buddy = 0;
  int pressed = 0;  // +1 up arrow, -1 down arrow
  // Step uses just the first entry's nInc, so by default a click moves by 1.
  std::vector<UDACCEL> accel{{0, 1}};
  // Turns null by itself when the filter is deleted along with the spin's widget, which owns it.
  QPointer<QObject> arrowKeys;  // the filter on the buddy that takes Up and Down
};

SpinData* SpinDataOf(const CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<SpinData>();
  return static_cast<SpinData*>(st->data.get());
}

CString FormatPos(const CWnd* w, int pos) {
  SpinData* d = SpinDataOf(w);
  CString s;
  // Hexadecimal has no separators, and a negative position shows its bit pattern: -1 becomes
  // 0xFFFFFFFF.
  if (d->base == 16) {
    s.Format("0x%X", static_cast<unsigned>(pos));
    return s;
  }
  s.Format("%d", pos);
  if (!(w->GetState()->style & UDS_NOTHOUSANDS) && (pos >= 1000 || pos <= -1000)) {
    // Thousands separators, as the buddy shows them.
    CString digits = s;
    bool neg = digits[0] == '-';
    // The sign is taken off so that it does not count as a digit in the grouping.
    if (neg) digits = digits.Mid(1);
    CString out;
    int n = digits.GetLength();
    for (int i = 0; i < n; ++i) {
      out += digits[i];
      // A comma follows a digit when the number of digits after it is a multiple of three, except
      // after the last. In 12345 the 2 has three digits behind it, which gives "12,345".
      if ((n - i - 1) % 3 == 0 && i != n - 1) out += ',';
    }
    s = neg ? "-" + out : out;
  }
  return s;
}

// Does nothing without UDS_SETBUDDYINT or when the buddy no longer exists.
void ShowInBuddy(CWnd* w) {
  SpinData* d = SpinDataOf(w);
  if (!(w->GetState()->style & UDS_SETBUDDYINT)) return;
  if (CWnd* buddy = CWnd::FromHandlePermanent(d->buddy)) buddy->SetWindowText(FormatPos(w, d->pos));
}

bool UpIsBigger(const SpinData* d) { return d->upper >= d->lower; }

// With UDS_ARROWKEYS, Up and Down in the buddy step the spin as its arrows
// do: the keyboard's way to change the value.
class ArrowKeysStep : public QObject {
 public:
  ArrowKeysStep(HWND spin, QObject* parent) : QObject(parent), m_spin(spin) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    auto* spin = dynamic_cast<CSpinButtonCtrl*>(CWnd::FromHandlePermanent(m_spin));
    const bool arrow = k->key() == Qt::Key_Up || k->key() == Qt::Key_Down;
    // The keypad flag is ignored because Qt can set it on arrow keys. With Shift, Ctrl or Alt held
    // the key goes to the buddy as usual.
    if (!spin || !arrow || (k->modifiers() & ~Qt::KeypadModifier) || !(spin->GetStyle() & UDS_ARROWKEYS) ||
        !spin->IsWindowEnabled())
      return QObject::eventFilter(watched, e);
    spin->Step(k->key() == Qt::Key_Up ? 1 : -1);
    // Consumes the key, so the buddy does not act on it as well.
    return true;
  }

 private:
  HWND m_spin;
};

// Puts the arrow keys' filter on the spin's buddy (and takes it off the
// one before).
void WatchBuddyKeys(CWnd* w) {
  SpinData* d = SpinDataOf(w);
  // The old filter goes first, or the former buddy would keep stepping this spin.
  delete d->arrowKeys.data();
  CWnd* buddy = CWnd::FromHandlePermanent(d->buddy);
  if (!buddy || !buddy->GetWidget() || !w->GetWidget()) return;
  // Installed whatever the style, since eventFilter checks UDS_ARROWKEYS at each key. The spin's
  // widget owns the filter, so both end together.
  auto* filter = new ArrowKeysStep(w->m_hWnd, w->GetWidget());
  buddy->GetWidget()->installEventFilter(filter);
  d->arrowKeys = filter;
}

void Paint(CWnd* w) {
  CPaintDC dc(w);
  CRect rc;
  w->GetClientRect(&rc);
  SpinData* d = SpinDataOf(w);
  const bool horz = (w->GetState()->style & UDS_HORZ) != 0;
  CRect a = rc, b = rc;
  if (horz) {
    // With an odd size the second arrow gets the extra pixel: a width of 17 splits into 8 and 9.
    a.right = rc.left + rc.Width() / 2;
    b.left = a.right;
  } else {
    a.bottom = rc.top + rc.Height() / 2;
    b.top = a.bottom;
  }
  UINT dis = w->IsWindowEnabled() ? 0 : DFCS_INACTIVE;
  dc.DrawFrameControl(&a, DFC_SCROLL, (horz ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | (d->pressed > 0 ? DFCS_PUSHED : 0) | dis);
  dc.DrawFrameControl(&b, DFC_SCROLL, (horz ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | (d->pressed < 0 ? DFCS_PUSHED : 0) | dis);
}

bool SpinProc(CWnd* w, UINT msg, WPARAM, LPARAM lParam, LRESULT* result) {
  SpinData* d = SpinDataOf(w);
  switch (msg) {
    case WM_PAINT:
      Paint(w);
      *result = 0;
      return true;
    // Claims the background as erased, since Paint's two arrows cover the whole client area.
    case WM_ERASEBKGND:
      *result = 1;
      return true;
    case WM_LBUTTONDOWN:
    // CS_DBLCLKS turns the second of two quick presses into this message, so without it fast
    // clicking would lose steps.
    case WM_LBUTTONDBLCLK: {
      CPoint pt(lParam);
      CRect rc;
      w->GetClientRect(&rc);
      const bool horz = (w->GetState()->style & UDS_HORZ) != 0;
      // Up (or right, for a horizontal spin) adds.
      int delta = horz ? (pt.x >= rc.Width() / 2 ? 1 : -1) : (pt.y < rc.Height() / 2 ? 1 : -1);
      // In pressed, +1 means the arrow drawn first, up or left. Left subtracts, so a horizontal
      // spin flips the sign: a click on the right half has delta 1 and pressed -1, and Paint
      // pushes the right arrow.
      d->pressed = horz ? -delta : delta;
      w->Invalidate(FALSE);
      // Comes last because Step runs parent code that may destroy the spin; w and d are not used
      // after it.
      static_cast<CSpinButtonCtrl*>(w)->Step(delta);
      *result = 0;
      return true;
    }
    case WM_LBUTTONUP:
      d->pressed = 0;
      w->Invalidate(FALSE);
      if (CWnd* parent = w->GetParent())
        parent->SendMessage((w->GetState()->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                            MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(d->pos)), static_cast<LPARAM>(w->m_hWnd));
      *result = 0;
      return true;
    default:
      return false;
  }
}

void SpinAfterCreate(CWnd* w, const CREATESTRUCT& cs) {
  SpinData* d = SpinDataOf(w);
  if (cs.style & UDS_AUTOBUDDY) {
    // The buddy is the window just before the spin in the sibling order, so it has to exist by the
    // time the spin is created.
    if (CWnd* prev = w->GetWindow(GW_HWNDPREV)) d->buddy = prev->m_hWnd;
  }
  CWnd* buddy = CWnd::FromHandlePermanent(d->buddy);
  if (buddy && (cs.style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) {
    // The arrows take the buddy's edge; the buddy gives up that width.
    CRect br, sr;
    buddy->GetWindowRect(&br);
    w->GetWindowRect(&sr);
    if (CWnd* parent = w->GetParent()) {
      // MoveWindow takes a child's place in its parent's coordinates, while GetWindowRect gives
      // screen ones. Only the width of sr is used, so it needs no conversion.
      parent->ScreenToClient(&br);
    }
    int sw = sr.Width();
    if (cs.style & UDS_ALIGNRIGHT) {
      // The two overlap by 2 pixels and together keep the buddy's old width. A buddy from 10 to 70
      // with a spin 16 wide shrinks to 10..56, and the spin takes 54..70.
      buddy->MoveWindow(br.left, br.top, br.Width() - sw + 2, br.Height());
      w->MoveWindow(br.right - sw, br.top, sw, br.Height());
    } else {
      buddy->MoveWindow(br.left + sw - 2, br.top, br.Width() - sw + 2, br.Height());
      w->MoveWindow(br.left, br.top, sw, br.Height());
    }
  }
  // Both calls read the buddy's handle, so they follow the automatic choice above.
  WatchBuddyKeys(w);
  ShowInBuddy(w);
}

}  // namespace

namespace uiqt {

void RegisterSpinClass() {
  WndClass c;
  c.name = UPDOWN_CLASS;
  c.style = CS_DBLCLKS;
  c.create = [](WndHook*, const CREATESTRUCT&, QWidget* parent) -> QWidget* {
    auto* w = new QWidget(parent);
    // A click on the arrows leaves the keyboard focus where it was, such as in the buddy.
    w->setFocusPolicy(Qt::NoFocus);
    return w;
  };
  c.proc = SpinProc;
  c.qtPaints = false;
  c.qtMouse = false;
  c.makeObject = [] { return static_cast<CWnd*>(new CSpinButtonCtrl); };
  c.afterCreate = SpinAfterCreate;
  RegisterWndClass(c);
}

}  // namespace uiqt

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

// The one path for user steps. nDelta is +1 or -1 in terms of the arrows; the order of the bounds
// and the first accel entry turn it into a change of the number.
void CSpinButtonCtrl::Step(int nDelta) {
  SpinData* d = SpinDataOf(this);
  // Reads the buddy's text when it is bound to the spin, so the step starts from what the user
  // typed.
  int cur = GetPos32();
  int delta = UpIsBigger(d) ? nDelta : -nDelta;
  delta *= static_cast<int>(d->accel.empty() ? 1 : d->accel.front().nInc);
  NMUPDOWN nm{};
  nm.iPos = cur;
  nm.iDelta = delta;
  HWND h = m_hWnd;
  // A non-zero answer refuses the step.
  if (uiqt::NotifyParent(this, UDN_DELTAPOS, &nm.hdr)) return;
  // The parent's handler may have destroyed the spin, and d with it.
  if (!FromHandlePermanent(h)) return;
  int lo = std::min(d->lower, d->upper), hi = std::max(d->lower, d->upper);
  // iDelta is read back from the notification, so the parent can change the size of the step.
  int next = cur + nm.iDelta;
  // Wrapping lands on the opposite bound and does not carry the excess over: in 0..10, a step of 5
  // from 9 gives 0, not 3.
  if (next > hi) next = (GetStyle() & UDS_WRAP) ? lo : hi;
  if (next < lo) next = (GetStyle() & UDS_WRAP) ? hi : lo;
  // At a bound without UDS_WRAP nothing changes, so no scroll message is sent.
  if (next == cur && !(GetStyle() & UDS_WRAP)) return;
  d->pos = next;
  // The buddy is updated before the parent hears of it, so a handler that reads the text sees the
  // new number.
  ShowInBuddy(this);
  if (CWnd* parent = GetParent())
    parent->SendMessage((GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                        MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(next)), static_cast<LPARAM>(m_hWnd));
}

// Limits nPos to the range and sends the parent no scroll message. The answer is the last stored
// position, which can differ from text typed since.
int CSpinButtonCtrl::SetPos(int nPos) {
  SpinData* d = SpinDataOf(this);
  int old = d->pos;
  int lo = std::min(d->lower, d->upper), hi = std::max(d->lower, d->upper);
  d->pos = std::clamp(nPos, lo, hi);
  ShowInBuddy(this);
  return old;
}

// The position is in the low word and the error flag in the high word, so callers must split the
// result. Positions beyond 16 bits need GetPos32.
int CSpinButtonCtrl::GetPos() const {
  BOOL err = FALSE;
  int p = GetPos32(&err);
  return static_cast<int>(MAKELONG(static_cast<WORD>(p), err ? 1 : 0));
}

// Although const, this stores the number it reads from the buddy in SpinData. Text that is not a
// number sets the error flag and returns the last stored position.
int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const {
  SpinData* d = SpinDataOf(this);
  if (lpbError) *lpbError = FALSE;
  CWnd* buddy = FromHandlePermanent(d->buddy);
  if (buddy && (GetStyle() & UDS_SETBUDDYINT)) {
    // The buddy's text is the position (a user may have typed it).
    CString t;
    buddy->GetWindowText(t);
    // Takes out the separators that FormatPos put in, as strtol would stop at the first one.
    t.Remove(',');
    t.Trim();
    char* end = nullptr;
    long v = std::strtol(t, &end, d->base == 16 ? 16 : 10);
    if (t.IsEmpty() || (end && *end)) {
      if (lpbError) *lpbError = TRUE;
      return d->pos;
    }
    int lo = std::min(d->lower, d->upper), hi = std::max(d->lower, d->upper);
    // Out of range is an error but still gives a usable value: 150 typed for 0..100 returns and
    // stores 100.
    if (v < lo || v > hi) {
      if (lpbError) *lpbError = TRUE;
      v = std::clamp<long>(v, lo, hi);
    }
    d->pos = static_cast<int>(v);
  }
  return d->pos;
}

// The bounds are stored in the order given, since that order sets the arrows' direction. Sorting
// is just for the clamp.
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
  SpinData* d = SpinDataOf(this);
  d->lower = nLower;
  d->upper = nUpper;
  int lo = std::min(nLower, nUpper), hi = std::max(nLower, nUpper);
  d->pos = std::clamp(d->pos, lo, hi);
}

// The upper bound is in the low word and the lower one in the high word, each cut to 16 bits.
DWORD CSpinButtonCtrl::GetRange() const {
  SpinData* d = SpinDataOf(this);
  return MAKELONG(static_cast<WORD>(d->upper), static_cast<WORD>(d->lower));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  SpinData* d = SpinDataOf(this);
  lower = d->lower;
  upper = d->upper;
}

// The handle must be stored before the two calls that read it. The result is null when there was
// no buddy or it has since been destroyed.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  SpinData* d = SpinDataOf(this);
  CWnd* old = FromHandlePermanent(d->buddy);
  d->buddy = pWndBuddy ? pWndBuddy->m_hWnd : 0;
  WatchBuddyKeys(this);
  ShowInBuddy(this);
  return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return FromHandlePermanent(SpinDataOf(this)->buddy); }

// Bases other than 10 and 16 are refused with 0 and change nothing. The buddy is rewritten from
// the stored position.
int CSpinButtonCtrl::SetBase(int nBase) {
  if (nBase != 10 && nBase != 16) return 0;
  SpinData* d = SpinDataOf(this);
  int old = d->base;
  d->base = nBase;
  ShowInBuddy(this);
  return old;
}

UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(SpinDataOf(this)->base); }

// Copies the whole list, so the caller's array need not outlive the call.
BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel) {
  if (nAccel <= 0 || !pAccel) return FALSE;
  SpinDataOf(this)->accel.assign(pAccel, pAccel + nAccel);
  return TRUE;
}

// Returns the full number of entries even when fewer were copied, so a call with a null array
// tells how much room is needed.
UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const {
  const auto& a = SpinDataOf(this)->accel;
  UINT n = 0;
  for (; pAccel && n < a.size() && static_cast<int>(n) < nAccel; ++n) pAccel[n] = a[n];
  return static_cast<UINT>(a.size());
}
