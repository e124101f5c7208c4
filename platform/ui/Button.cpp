/*
 * Implements the window class behind CButton: each button window gets a Qt widget chosen by its
 * BS_ type, and window messages are translated to calls on that widget. CreateButton picks the
 * widget, ButtonProc answers the messages, and CButton's own methods merely send those messages. A
 * click travels from Qt through nextCheckState, which changes the check, and then the clicked
 * signal to OnClicked, which clears the rest of a radio group and tells the parent. Check state
 * lives in the widget when it is checkable, otherwise in ButtonData. RegisterButtonClass ties
 * these functions to the class name that CButton::Create asks for.
 */
#include "platform/ui/Button.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/DC.h"
#include "platform/ui/qt/QtAccessible.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace {

// Pictures a button shows (BM_SETIMAGE).
struct ButtonData {
  // Handles are only remembered here so they can be handed back; nothing in this code frees them,
  // so ownership stays with whoever set them.
  HICON icon = nullptr;
  HBITMAP bitmap = nullptr;
  // Holds the raw value from BM_SETCHECK and is read back only when the widget itself cannot be
  // checked.
  int check = 0;  // owner-drawn and push buttons keep a state of their own
};

// Creates the data on first use, so a button without pictures or a check of its own never
// allocates it. The cast is unchecked: for button windows st->data must hold nothing but a
// ButtonData.
ButtonData* ButtonDataOf(CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<ButtonData>();
  return static_cast<ButtonData*>(st->data.get());
}

// The type is a number in the masked bits, not a set of flags, so compare it with == and never
// test it with &. BS_CHECKBOX is 2 and BS_AUTOCHECKBOX is 3, for example, which share a bit.
DWORD ButtonTypeOf(CWnd* w) { return w->GetState()->style & BS_TYPEMASK; }

bool IsCheck(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

// Check boxes that change state only when the style says automatic.
class VtCheckBox : public QCheckBox {
 public:
  VtCheckBox(WndHook* hook, QWidget* parent) : QCheckBox(parent), m_hook(hook) {}

 protected:
  // The whole window takes clicks, as the system's check boxes do.
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  // Qt calls this on a click before it emits clicked, so the parent already sees the new state
  // when BN_CLICKED arrives. The type is read at every click, so a change by BM_SETSTYLE takes
  // effect at once. For the types that are not automatic nothing changes here, yet clicked still
  // follows and the program can set the check itself.
  void nextCheckState() override {
    CWnd* w = m_hook->wnd;
    DWORD t = w ? ButtonTypeOf(w) : BS_AUTOCHECKBOX;
    // An indeterminate box becomes checked here, since only Qt::Checked leads to unchecked. The
    // three-state branch below cycles unchecked, checked, indeterminate, unchecked.
    if (t == BS_AUTOCHECKBOX) setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    else if (t == BS_AUTO3STATE)
      setCheckState(checkState() == Qt::Unchecked ? Qt::Checked
                    : checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
  }

 private:
  WndHook* m_hook;
};

// A check box with the push-like style: a push button that stays down while
// checked, with the check box's rules for changing state.
class VtPushLikeCheck : public QPushButton {
 public:
  VtPushLikeCheck(WndHook* hook, QWidget* parent) : QPushButton(parent), m_hook(hook) {
    setCheckable(true);
    // Qt makes push buttons in a dialog auto-default, which would let Enter press this one; a
    // check box must not take that role.
    setAutoDefault(false);
  }

 protected:
  void nextCheckState() override {
    CWnd* w = m_hook->wnd;
    const DWORD t = w ? ButtonTypeOf(w) : BS_AUTOCHECKBOX;
    if (t == BS_AUTOCHECKBOX || t == BS_AUTO3STATE) setChecked(!isChecked());
  }

 private:
  WndHook* m_hook;
};

// Radio buttons: automatic ones check themselves (the group is cleared in
// the click handler); others leave the state to the program.
class VtRadioButton : public QRadioButton {
 public:
  // Qt's own exclusion works on all radio buttons with the same parent widget and knows nothing of
  // WS_GROUP. It is turned off so that two groups in one dialog do not clear each other.
  VtRadioButton(WndHook* hook, QWidget* parent) : QRadioButton(parent), m_hook(hook) { setAutoExclusive(false); }

 protected:
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
  // Only ever checks, so a second click on a checked radio button leaves it checked.
  void nextCheckState() override {
    CWnd* w = m_hook->wnd;
    if (w && ButtonTypeOf(w) == BS_AUTORADIOBUTTON) setChecked(true);
  }

 private:
  WndHook* m_hook;
};

// The buttons of w's group, w included, of w's class and of a kind the
// predicate takes: the group runs from the last WS_GROUP sibling at or before
// w to the next one.
template <typename Kind>
std::vector<CWnd*> GroupOf(CWnd* w, Kind kind) {
  // Stays empty when w has no parent or is not found among its siblings, so callers must not count
  // on w being in the result.
  std::vector<CWnd*> out;
  CWnd* parent = w->GetParent();
  if (!parent) return out;
  std::vector<CWnd*> sib;
  // Collects the siblings in window order, which is what decides the group's limits.
  for (CWnd* c = parent->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) sib.push_back(c);
  auto it = std::find(sib.begin(), sib.end(), w);
  if (it == sib.end()) return out;
  // With siblings A (WS_GROUP), B, C, D (WS_GROUP) and w = C, first walks back to A and last stops
  // at D, giving A, B and C. Without any WS_GROUP before w the group starts at the first sibling.
  // The search for last begins after w, so w's own WS_GROUP does not end its group.
  auto first = it;
  while (first != sib.begin() && !((*first)->GetStyle() & WS_GROUP)) --first;
  auto last = it + 1;
  while (last != sib.end() && !((*last)->GetStyle() & WS_GROUP)) ++last;
  // Other controls inside the range, such as an edit field between two radio buttons, are passed
  // over but do not split the group.
  for (auto k = first; k != last; ++k)
    if ((*k)->GetState()->cls == w->GetState()->cls && kind(ButtonTypeOf(*k))) out.push_back(*k);
  return out;
}

// The automatic radio buttons of w's group.
std::vector<CWnd*> AutoRadioGroupOf(CWnd* w) {
  return GroupOf(w, [](DWORD type) { return type == BS_AUTORADIOBUTTON; });
}

// The radio buttons of w's group, of either kind.
std::vector<CWnd*> RadioGroupOf(CWnd* w) { return GroupOf(w, [](DWORD type) { return IsRadio(type); }); }

// A group of radio buttons is one Tab stop, as the dialog manager has it:
// Tab reaches the checked button (the first that can take the keyboard
// while none is), and the arrows go on inside the group. The others take
// the focus by a click or an arrow only.
void KeepOneTabStop(CWnd* w) {
  // Safe to repeat at any time: the policies are worked out afresh from the styles and checks of
  // the whole group.
  const std::vector<CWnd*> group = RadioGroupOf(w);
  bool stops = false;
  // One button with WS_TABSTOP is enough to make the group reachable by Tab, even when the style
  // sits on a button other than the checked one.
  for (CWnd* r : group) stops = stops || (r->GetStyle() & WS_TABSTOP);
  CWnd* stop = nullptr;
  // While a click is being handled two buttons can be checked for a moment, and the last one wins
  // here. Clearing the old one fires toggled again, and that second run settles on the right
  // button.
  for (CWnd* r : group)
    if (r->IsWindowEnabled() && r->SendMessage(BM_GETCHECK) == BST_CHECKED) stop = r;
  // Reached with stop still null when no enabled button is checked; the first enabled one is taken
  // and the test on stop then keeps it.
  for (CWnd* r : group)
    if (!stop && r->IsWindowEnabled()) stop = r;
  for (CWnd* r : group)
    if (QWidget* rw = r->GetWidget()) rw->setFocusPolicy(stops && r == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void OnClicked(CWnd* w) {
  if (ButtonTypeOf(w) == BS_AUTORADIOBUTTON) {
    // The others are cleared before the parent is told, so its BN_CLICKED handler finds exactly
    // the clicked button checked. BM_SETCHECK does not raise clicked, so this cannot call itself
    // again.
    for (CWnd* r : AutoRadioGroupOf(w))
      if (r != w) r->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
  }
  uiqt::NotifyParent(w, BN_CLICKED);
}

// The widget is built from the style in cs, while later behaviour reads the style in the window's
// state. Changing the type afterwards therefore does not change the kind of widget.
QWidget* CreateButton(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  DWORD style = static_cast<DWORD>(cs.style);
  DWORD t = style & BS_TYPEMASK;
  WndState* st = hook->wnd->GetState();
  QAbstractButton* b = nullptr;
  if (t == BS_GROUPBOX) {
    // Drawn over whatever lies under it; takes no mouse input.
    auto* g = new QWidget(parent);
    // Without this the box would swallow clicks meant for the controls it surrounds.
    g->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    g->setFocusPolicy(Qt::NoFocus);
    uiqt::SetAccessibleRole(g, QAccessible::Grouping);
    st->qtPaints = true;
    st->qtMouse = false;
    return g;
  }
  if (IsCheck(t) && (style & BS_PUSHLIKE)) {
    b = new VtPushLikeCheck(hook, parent);
  } else if (IsCheck(t)) {
    auto* c = new VtCheckBox(hook, parent);
    // Qt needs the tristate flag for the indeterminate state; VtCheckBox still decides which state
    // follows which.
    c->setTristate(t == BS_3STATE || t == BS_AUTO3STATE);
    b = c;
  } else if (IsRadio(t)) {
    b = new VtRadioButton(hook, parent);
  } else {
    auto* p = new QPushButton(parent);
    p->setDefault(t == BS_DEFPUSHBUTTON);
    p->setAutoDefault(true);
    b = p;
    // Overrides the class default for this window, so that WM_PAINT goes to the parent's drawing
    // code instead of Qt's.
    if (t == BS_OWNERDRAW) st->qtPaints = false;
  }
  b->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  // The signal comes from real clicks and from click(), not from setChecked, so a check set by the
  // program sends no BN_CLICKED. With hook as the context the connection ends with it, and the
  // null test covers a widget whose window is already gone.
  QObject::connect(b, &QAbstractButton::clicked, hook, [hook] {
    if (hook->wnd) OnClicked(hook->wnd);
  });
  return b;
}

// A group box is a plain QWidget, so the cast gives null and the text comes from the window's
// state instead.
CString ButtonText(CWnd* w) {
  auto* b = qobject_cast<QAbstractButton*>(w->GetWidget());
  return b ? uiqt::C(b->text()) : w->GetState()->text;
}

void SetButtonText(CWnd* w, const CString& text) {
  // Kept for every type because DrawGroupBox reads the caption from here; a group box has no Qt
  // text and must be repainted by hand.
  w->GetState()->text = text;
  if (auto* b = qobject_cast<QAbstractButton*>(w->GetWidget())) {
    b->setText(uiqt::Q(text));
  } else if (QWidget* g = w->GetWidget()) {
    uiqt::SetAccessibleText(g, text, false);
    g->update();
  }
}

// The cast order matters little for the result, but QCheckBox must be asked for checkState, since
// isChecked alone cannot tell indeterminate. The push-like check box is caught by the isCheckable
// test, and plain push buttons, owner-drawn ones and group boxes fall through to ButtonData.
int GetCheckOf(CWnd* w) {
  auto* b = qobject_cast<QAbstractButton*>(w->GetWidget());
  if (auto* c = qobject_cast<QCheckBox*>(b)) {
    switch (c->checkState()) {
      case Qt::Checked: return BST_CHECKED;
      case Qt::PartiallyChecked: return BST_INDETERMINATE;
      default: return BST_UNCHECKED;
    }
  }
  if (auto* r = qobject_cast<QRadioButton*>(b)) return r->isChecked() ? BST_CHECKED : BST_UNCHECKED;
  if (b && b->isCheckable()) return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
  return ButtonDataOf(w)->check;
}

void DrawGroupBox(CWnd* w, CDC& dc) {
  CRect rc;
  w->GetClientRect(&rc);
  CWnd* parent = w->GetParent();
  // The parent gets the DC as well as returning a brush, so it may set the text colour there; that
  // is why this comes before any drawing.
  HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(parent->SendMessage(
                              WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC), static_cast<LPARAM>(w->m_hWnd)))
                        : nullptr;
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  CRect frame = rc;
  // Puts the top edge through the middle of the caption: with a text height of 16 the frame starts
  // 8 below the window's top.
  frame.top += tm.tmHeight / 2;
  dc.DrawEdge(&frame, EDGE_ETCHED, BF_RECT);
  CString text = w->GetState()->text;
  if (!text.IsEmpty()) {
    CRect tr(rc.left + 8, rc.top, rc.right - 8, rc.top + tm.tmHeight);
    // DT_CALCRECT shrinks this copy to the text's real width while tr keeps the full space for
    // drawing. A text 40 wide in a box starting at 0 gives 8 to 48, widened to 6 to 50, and
    // filling that cuts the gap in the frame. The fill must therefore come after DrawEdge and
    // before the text.
    CRect calc = tr;
    dc.DrawText(text, &calc, DT_SINGLELINE | DT_LEFT | DT_CALCRECT);
    calc.InflateRect(2, 0);
    calc.bottom = tr.bottom;
    if (brush) dc.FillRect(&calc, brush);
    else dc.FillSolidRect(&calc, GetSysColor(COLOR_3DFACE));
    dc.SetBkMode(TRANSPARENT);
    // Set after the parent had its say, so a disabled box is grey whatever colour the parent
    // chose.
    if (!w->IsWindowEnabled()) dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    dc.DrawText(text, &tr, DT_SINGLELINE | DT_LEFT);
  }
}

// Returns true when the message is fully answered in *result, and false to leave it to the default
// handling. b is null for a group box, so each use of it is guarded.
bool ButtonProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  WndState* st = w->GetState();
  auto* b = qobject_cast<QAbstractButton*>(st->widget.data());
  const DWORD t = ButtonTypeOf(w);
  switch (msg) {
    case BM_GETCHECK:
      *result = GetCheckOf(w);
      return true;
    case BM_SETCHECK: {
      int v = static_cast<int>(wParam);
      if (auto* c = qobject_cast<QCheckBox*>(b)) {
        c->setCheckState(v == BST_CHECKED ? Qt::Checked : v == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked);
      } else if (auto* r = qobject_cast<QRadioButton*>(b)) {
        r->setChecked(v == BST_CHECKED);
      } else if (b && b->isCheckable()) {
        b->setChecked(v == BST_CHECKED);
      } else {
        // No Qt state changes in this branch, so nothing would repaint the button unless asked to.
        ButtonDataOf(w)->check = v;
        if (st->widget) st->widget->update();
      }
      *result = 0;
      return true;
    }
    // The check value takes the low bits and the flags are added to it: checked, held down and
    // focused gives 1 + 4 + 8 = 13.
    case BM_GETSTATE: {
      LRESULT s = GetCheckOf(w);
      if (b && b->isDown()) s |= BST_PUSHED;
      if (st->widget && st->widget->hasFocus()) s |= BST_FOCUS;
      *result = s;
      return true;
    }
    case BM_SETSTATE:
      if (b) b->setDown(wParam != 0);
      *result = 0;
      return true;
    case BM_SETSTYLE: {
      DWORD type = LOWORD(wParam) & BS_TYPEMASK;
      // Replaces the whole low word and keeps the WS_ bits above it. Sending only BS_DEFPUSHBUTTON
      // thus drops BS_NOTIFY, so callers must pass every low-word style they want to keep.
      st->style = (st->style & ~0xFFFFu) | LOWORD(wParam);
      if (auto* p = qobject_cast<QPushButton*>(b)) p->setDefault(type == BS_DEFPUSHBUTTON);
      // t is still the type from before the change, as it was read at the top.
      if (t != BS_GROUPBOX) st->qtPaints = type != BS_OWNERDRAW;
      if (st->widget) {
        // Opaque only while the program paints, because then Qt need not clear the background
        // first.
        st->widget->setAttribute(Qt::WA_OpaquePaintEvent, !st->qtPaints);
        if (LOWORD(lParam)) st->widget->update();
      }
      *result = 0;
      return true;
    }
    case BM_CLICK:
      // click() runs the same path as a mouse click, nextCheckState and then OnClicked; a disabled
      // button ignores it.
      if (b && b->isEnabled()) b->click();
      *result = 0;
      return true;
    case BM_SETIMAGE: {
      // Icon and bitmap handles are stored apart, but the Qt button has one icon, so the picture
      // set last is the one shown. The pixmap is made now, so later drawing into the bitmap shows
      // only after it is set again.
      ButtonData* d = ButtonDataOf(w);
      LRESULT old;
      if (wParam == IMAGE_ICON) {
        old = reinterpret_cast<LRESULT>(d->icon);
        d->icon = reinterpret_cast<HICON>(lParam);
        if (b) b->setIcon(d->icon ? QIcon(QPixmap::fromImage(d->icon->image)) : QIcon());
      } else {
        old = reinterpret_cast<LRESULT>(d->bitmap);
        d->bitmap = reinterpret_cast<HBITMAP>(lParam);
        auto* bm = uiqt::BitmapOf(d->bitmap);
        if (b) b->setIcon(bm ? QIcon(QPixmap::fromImage(bm->image)) : QIcon());
        if (b && bm) b->setIconSize(bm->image.size());
      }
      *result = old;
      return true;
    }
    case BM_GETIMAGE:
      *result = wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(ButtonDataOf(w)->icon)
                                     : reinterpret_cast<LRESULT>(ButtonDataOf(w)->bitmap);
      return true;
    case WM_PAINT: {
      if (t == BS_GROUPBOX) {
        CPaintDC dc(w);
        DrawGroupBox(w, dc);
        *result = 0;
        return true;
      }
      if (!st->qtPaints) {
        CPaintDC dc(w);
        CRect rc;
        w->GetClientRect(&rc);
        UINT state = 0;
        if (b && b->isDown()) state |= ODS_SELECTED;
        if (st->widget && st->widget->hasFocus()) state |= ODS_FOCUS;
        if (st->widget && !st->widget->isEnabled()) state |= ODS_DISABLED;
        if (auto* p = qobject_cast<QPushButton*>(b); p && p->isDefault()) state |= ODS_DEFAULT;
        if (GetCheckOf(w)) state |= ODS_CHECKED;
        uiqt::SendDrawItem(w, ODT_BUTTON, 0, ODA_DRAWENTIRE, state, &dc, rc, 0);
        *result = 0;
        return true;
      }
      if (IsCheck(t) || IsRadio(t)) uiqt::ApplyCtlColor(w, WM_CTLCOLORSTATIC, st->widget, QPalette::WindowText, QPalette::Window);
      return false;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The default handling runs first and the parent is told after it.
      uiqt::RunQtDefault(w, msg, result);
      if (st->style & BS_NOTIFY) uiqt::NotifyParent(w, msg == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
      *result = 0;
      return true;
    case WM_KEYDOWN: {
      // The arrows walk a radio group, as the dialog manager has them: the
      // next button of the group takes the focus and, when automatic, is
      // clicked (which clears the others and tells the dialog).
      const bool back = wParam == VK_UP || wParam == VK_LEFT;
      // Any other key, or any key on a button that is not a radio button, goes on to the default
      // handling.
      if (!IsRadio(t) || (!back && wParam != VK_DOWN && wParam != VK_RIGHT)) return false;
      CWnd* parent = w->GetParent();
      CWnd* next = w;
      // Skips group members that are not radio buttons, are hidden or are disabled. Coming back to
      // w, or to nothing, means there is nowhere to go; the guard bounds the walk if the group
      // never leads back to w.
      for (int guard = 0; parent && guard < 256; ++guard) {
        next = parent->GetNextDlgGroupItem(next, back);
        if (!next || next == w) {
          next = nullptr;
          break;
        }
        QWidget* nw = next->GetWidget();
        if (qobject_cast<QRadioButton*>(nw) && nw->isVisibleTo(parent->GetWidget()) && next->IsWindowEnabled()) break;
      }
      if (next) {
        // Setting the focus runs handlers that may destroy the button. The handle is saved first
        // and looked up again, so next is not touched once it is gone.
        HWND target = next->m_hWnd;
        next->SetFocus();
        if (CWnd::FromHandlePermanent(target) == next && ButtonTypeOf(next) == BS_AUTORADIOBUTTON &&
            next->SendMessage(BM_GETCHECK) != BST_CHECKED)
          next->SendMessage(BM_CLICK);
      }
      *result = 0;
      return true;
    }
    case WM_GETDLGCODE:
      if (IsRadio(t)) *result = DLGC_BUTTON | DLGC_RADIOBUTTON;
      else if (t == BS_GROUPBOX) *result = DLGC_STATIC;
      else if (t == BS_DEFPUSHBUTTON) *result = DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      else if (t == BS_PUSHBUTTON || t == BS_OWNERDRAW) *result = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      else *result = DLGC_BUTTON;
      return true;
    default:
      return false;
  }
}

void ButtonAfterCreate(CWnd* w, const CREATESTRUCT&) {
  // Sent to the bottom of the stacking order so that it does not cover the controls it surrounds.
  if (ButtonTypeOf(w) == BS_GROUPBOX)
    if (QWidget* g = w->GetWidget()) g->lower();
  // Runs for every radio button as it is created, so the Tab stop is worked out again each time
  // the group grows.
  if (IsRadio(ButtonTypeOf(w))) {
    KeepOneTabStop(w);
    // The Tab stop follows the check, whoever sets it.
    if (auto* r = qobject_cast<QRadioButton*>(w->GetWidget())) {
      WndHook* hook = w->GetState()->hook;
      QObject::connect(r, &QAbstractButton::toggled, hook, [hook](bool) {
        if (hook->wnd) KeepOneTabStop(hook->wnd);
      });
    }
  }
}

}  // namespace

namespace uiqt {

void RegisterButtonClass() {
  WndClass c;
  c.name = WC_BUTTON;
  c.style = CS_DBLCLKS;
  c.create = CreateButton;
  c.proc = ButtonProc;
  c.getText = ButtonText;
  c.setText = SetButtonText;
  // Defaults for the class; CreateButton changes them for group boxes and owner-drawn buttons.
  c.qtPaints = true;
  c.qtMouse = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CButton); };
  c.afterCreate = ButtonAfterCreate;
  RegisterWndClass(c);
}

}  // namespace uiqt

// ---------------------------------------------------------------------------
// CButton

BOOL CButton::Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_BUTTON, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// The const_cast is needed because SendMessage is not const; the query itself goes through
// ButtonProc.
int CButton::GetCheck() const { return static_cast<int>(const_cast<CButton*>(this)->SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }
// Hides CWnd::GetState, which returns the WndState. The helpers above take a CWnd* and so get that
// one; through a CButton* the same call sends BM_GETSTATE.
UINT CButton::GetState() const { return static_cast<UINT>(const_cast<CButton*>(this)->SendMessage(BM_GETSTATE)); }
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
UINT CButton::GetButtonStyle() const { return GetStyle() & 0xFFFF; }
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
void CButton::Click() { SendMessage(BM_CLICK); }

// Returns the icon set before, or null, which the caller may then release.
HICON CButton::SetIcon(HICON hIcon) {
  return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CButton::GetIcon() const {
  return reinterpret_cast<HICON>(const_cast<CButton*>(this)->SendMessage(BM_GETIMAGE, IMAGE_ICON));
}
HBITMAP CButton::SetBitmap(HBITMAP hBitmap) {
  return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const {
  return reinterpret_cast<HBITMAP>(const_cast<CButton*>(this)->SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
}
