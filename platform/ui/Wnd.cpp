/*
 * Turns Qt widgets and events into windows and messages of the Win32 and MFC kind. CreateEx and
 * AdoptWidget tie a CWnd to a widget through its WndState, a widget map and a WndHook event
 * filter; the hook translates Qt events and calls WindowProc, which tries the message map, then
 * the On... virtuals, then DefWindowProc. Default() inside a handler leads back to DefWindowProc,
 * and from there RunQtDefault can hand the very same event to Qt. Plain windows paint into a
 * stored picture that the paint event copies out, while Qt-painted controls draw themselves and
 * get an overlay on top. A handler may destroy its window, so code that goes on after a send first
 * looks the handle up again.
 */
#include "platform/ui/Wnd.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMargins>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QRect>
#include <QResizeEvent>
#include <QSize>
#include <QTimer>
#include <QVariant>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/LocalPath.h"
#include "platform/ui/DC.h"
#include "platform/ui/Icons.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowFrame.h"
#include "platform/ui/qt/QtAccessible.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/qt/QtDC.h"
#include "platform/ui/qt/QtUtil.h"
#include "platform/ui/qt/QtWnd.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop;
// The four constants serve as marks compared by address in SetWindowPos. They have no widget, so
// wndNoTopMost, which no address test there names, leaves the stacking as it is.
const CWnd CWnd::wndBottom;
const CWnd CWnd::wndTopMost;
const CWnd CWnd::wndNoTopMost;

namespace {

// The message being handled at each nesting level, for Default().
struct CurrentMsg {
  // Default() compares this with its own object, so calling it on a window other than the one now
  // handling a message yields 0 and does nothing.
  CWnd* wnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Points at a CurrentMsg on the stack of the innermost WindowProc. Each WindowProc saves the
// previous pointer and puts it back, so a handler that sends other messages still finds its own
// message when it calls Default() afterwards.
CurrentMsg* g_currentMsg = nullptr;

// The registries below live as long as the process, as the window table
// does: windows may go away during static destruction, after statics made
// later than the program object (a program object that owns its frame, or
// Qt ending the program with exit() from inside the loop when the display
// connection is lost).
std::vector<EventCtx*>& EventStack() {
  // Holds the Qt events now being handled, innermost last. The entries point at contexts on the
  // stacks of Dispatch and HandleKey, so each must be taken out before its function returns.
  static auto* events = new std::vector<EventCtx*>;
  return *events;
}
QHash<const QObject*, CWnd*>& WidgetMap() {
  // Several widgets can lead to one window: its outer widget, its client and the sub-widgets
  // hooked later. Whoever lets go of a window therefore has to remove every key with that value,
  // not just the outer widget's.
  static auto* map = new QHash<const QObject*, CWnd*>;
  return *map;
}
std::map<CString, WndClass>& ClassMap() {
  static auto* map = new std::map<CString, WndClass>;
  return *map;
}
CString ClassKey(const char* name) {
  // Class names compare without regard to case: "AfxWnd" and "AFXWND" give the same key. A null
  // name becomes the empty key.
  CString k(name ? name : "");
  k.MakeLower();
  return k;
}

// Handle of the window that has the mouse capture, 0 for none. It is a handle and not a pointer,
// so a window destroyed meanwhile simply fails the lookup in CWnd::GetCapture.
HWND g_capture = 0;
// Modifiers, buttons and cursor position as of the last mouse or key event handled here.
// GetKeyState and GetCursorPos answer from these, so they tell the state that belongs to the
// message being handled, not the state of the hardware at the call.
Qt::KeyboardModifiers g_mods;
Qt::MouseButtons g_buttons;
QPoint g_cursorPos;

// Wrappers for handles of other processes (sending and posting only).
std::map<HWND, std::unique_ptr<CWnd>>& ForeignWrappers() {
  // The map owns the wrappers. A wrapper deleted by other means takes itself out in ~CWnd, which
  // releases the pointer first so that it is not deleted twice.
  static auto* map = new std::map<HWND, std::unique_ptr<CWnd>>;
  return *map;
}

// Builds the key word that mouse messages carry in wParam: a left button held with Shift gives
// MK_LBUTTON | MK_SHIFT. Alt has no bit here and is left out.
WPARAM MkFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  WPARAM f = 0;
  if (b & Qt::LeftButton) f |= MK_LBUTTON;
  if (b & Qt::RightButton) f |= MK_RBUTTON;
  if (b & Qt::MiddleButton) f |= MK_MBUTTON;
  if (m & Qt::ShiftModifier) f |= MK_SHIFT;
  if (m & Qt::ControlModifier) f |= MK_CONTROL;
  return f;
}

LPARAM PackPoint(int x, int y) {
  // The casts through SHORT keep negative coordinates, which occur left of or above the client
  // area or on a second screen: x = -5 is stored as 0xFFFB and reads back as -5 when the word is
  // cast to SHORT again. Coordinates outside -32768 to 32767 do not survive the packing.
  return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

}  // namespace

// ---------------------------------------------------------------------------
// Virtual keys of Qt keys

namespace uiqt {

// Letters and digits share their codes between Qt and the virtual keys, and F keys go by offset:
// F3 gives VK_F1 + 2. The symbol keys are told by the character Qt reports, not by their place on
// the keyboard. 0 means no virtual key is known; HandleKey then skips the key-down and the
// pre-translation and sends just the character, if there is one.
UINT VirtualKeyOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>(key);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    case Qt::Key_Slash: return VK_OEM_2;
    case Qt::Key_Semicolon: return VK_OEM_1;
    default: return 0;
  }
}

// Goes back from virtual keys to Qt keys for a smaller set than VirtualKeyOf knows: the symbol
// keys, Pause and the lock keys give 0. The way there and back is not exact either, as Key_Enter
// becomes VK_RETURN and returns as Key_Return.
int QtKeyOf(UINT vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
  if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_APPS: return Qt::Key_Menu;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------
// Registries

void RegisterWndClass(const WndClass& cls) { ClassMap()[ClassKey(cls.name)] = cls; }

const WndClass* FindWndClass(const char* name) {
  // The built-in classes must be registered before the search, since a lookup may be the first use
  // of the table.
  EnsureBuiltinClasses();
  auto it = ClassMap().find(ClassKey(name));
  // The pointer leads into a std::map node, which stays put when other classes are added, so a
  // window can keep it in its state. Registering the same name again through RegisterWndClass
  // overwrites the entry in place and so changes the class for windows that exist already.
  return it == ClassMap().end() ? nullptr : &it->second;
}

// Finds the window a Qt object belongs to. With walkUp the search climbs the Qt parents, so an
// unregistered inner widget leads to the window around it; without it only an exact entry counts.
// A null object gives null.
CWnd* WndOf(const QObject* o, bool walkUp) {
  auto& map = WidgetMap();
  while (o) {
    auto it = map.find(o);
    if (it != map.end()) return it.value();
    if (!walkUp) return nullptr;
    o = o->parent();
  }
  return nullptr;
}

void MapWidget(QWidget* w, CWnd* wnd) { WidgetMap().insert(w, wnd); }
void UnmapWidget(QWidget* w) { WidgetMap().remove(w); }

void HookSubWidget(CWnd* wnd, QWidget* sub) {
  WndState* st = wnd->GetState();
  // A window without a hook has no filter to install, so nothing is mapped either. The sub-widget
  // shares the window's one hook; the filter tells the widgets apart by comparing them with
  // st->widget and st->client.
  if (!sub || !st->hook) return;
  MapWidget(sub, wnd);
  sub->installEventFilter(st->hook);
}

EventCtx* CurrentEvent() { return EventStack().empty() ? nullptr : EventStack().back(); }

// Lets Qt do its own handling of the event behind a message, when DefWindowProc asks for it. The
// stack is searched from the innermost event for one with this window and message. True means the
// message came from a Qt event and DefWindowProc must not apply its own default, even when Qt was
// not run just now; false means the message was sent by code, with no event behind it.
bool RunQtDefault(CWnd* wnd, UINT msg, LRESULT* result) {
  for (auto it = EventStack().rbegin(); it != EventStack().rend(); ++it) {
    EventCtx* ctx = *it;
    if (ctx->hwnd != wnd->m_hWnd || ctx->msg != msg) continue;
    // The event has had its Qt handling, or Dispatch barred it from the start. The caller's result
    // is left as it was.
    if (ctx->done) return true;
    if (ctx->deferred) {
      // A key-down that will be followed by WM_CHAR: the wish is noted and Qt's handling waits for
      // the character's default.
      ctx->requested = true;
      return true;
    }
    // Marked before the event is sent, so a handler that reaches Default() again for the same
    // event while Qt is at work does not run it a second time.
    ctx->done = true;
    WndState* st = wnd->GetState();
    WndHook* hook = st->hook;
    if (!hook) return true;
    QEvent* prev = hook->passing;
    // The hook is a filter on the receiver and would turn the event into a message again. Setting
    // passing makes it let this one event through; the old value is put back because such passes
    // can nest.
    hook->passing = ctx->event;
    ctx->result = QCoreApplication::sendEvent(ctx->receiver, ctx->event);
    hook->passing = prev;
    if (result) *result = ctx->result ? 1 : 0;
    return true;
  }
  return false;
}

void NotifyParent(CWnd* ctl, UINT code) {
  if (!ctl || !ctl->m_hWnd) return;
  CWnd* parent = ctl->GetParent();
  if (!parent) return;
  // The control's id goes in the low word and the code in the high word: id 100 with code 2
  // travels as 0x00020064. GetParent gives the owner for a window that is not a child, so that one
  // is told instead.
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ctl->GetDlgCtrlID()), static_cast<WORD>(code)),
                      static_cast<LPARAM>(ctl->m_hWnd));
}

LRESULT NotifyParent(CWnd* ctl, UINT code, NMHDR* hdr) {
  if (!ctl || !ctl->m_hWnd) return 0;
  CWnd* parent = ctl->GetParent();
  if (!parent) return 0;
  // The header is filled in here, so a caller need set just the fields that follow it in a larger
  // structure. The parent gets a pointer to the caller's memory, which is enough because the send
  // returns before the caller goes on.
  hdr->hwndFrom = ctl->m_hWnd;
  hdr->idFrom = static_cast<UINT_PTR>(ctl->GetDlgCtrlID());
  hdr->code = code;
  return parent->SendMessage(WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

QImage& EnsureBuffer(WndState* st, QWidget* w) {
  // A picture of no size would be a null QImage that cannot be painted on, so an empty widget
  // still gets one pixel.
  QSize size = w->size().expandedTo(QSize(1, 1));
  if (st->buffer.size() != size) {
    QImage img(size, QImage::Format_RGB32);
    // The new picture starts in the class's background colour, or the button face when the class
    // has no brush, so newly gained area shows no random memory before it is painted.
    COLORREF bg = GetSysColor(COLOR_BTNFACE);
    if (st->cls && st->cls->background) {
      if (auto* b = BrushOf(st->cls->background)) bg = b->log.lbColor;
    }
    img.fill(QC(bg));
    if (!st->buffer.isNull()) {
      QPainter p(&img);
      // The old picture is kept at the top left, so a window made larger shows its former content
      // until WM_PAINT has run.
      p.drawImage(0, 0, st->buffer);
    }
    st->buffer = img;
    // After a change of size the whole picture counts as out of date, not just the gained part,
    // since content may be laid out by the window's size. The erase flag makes the next paint send
    // WM_ERASEBKGND first.
    st->invalid = QRegion(0, 0, size.width(), size.height());
    st->erase = true;
  }
  return st->buffer;
}

void EraseBackground(CWnd* wnd, CDC* dc) {
  WndState* st = wnd->GetState();
  HBRUSH brush = st->cls ? st->cls->background : nullptr;
  if (st->cls && st->cls->dialog) {
    // A dialog asks itself for its background (WM_CTLCOLORDLG).
    HBRUSH b = reinterpret_cast<HBRUSH>(
        wnd->SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc->m_hDC), static_cast<LPARAM>(wnd->m_hWnd)));
    // A null answer keeps the class brush. If there is none either, nothing is filled and the old
    // picture stays.
    if (b) brush = b;
  }
  if (!brush) return;
  CRect rc;
  wnd->GetClientRect(&rc);
  dc->FillRect(&rc, brush);
}

// Gives a device context something to draw on. There are three cases: inside the paint of a
// Qt-painted control a transparent overlay, outside that paint a scratch picture, and for other
// windows the stored picture. With paint set during WM_PAINT it also does BeginPaint's part: the
// update rectangle and the erase.
void AttachWindowDC(CWnd* wnd, CDC* dc, bool paint, PAINTSTRUCT* ps) {
  WndState* st = wnd->GetState();
  QWidget* client = st->client;
  if (ps) {
    *ps = PAINTSTRUCT{};
    ps->hdc = dc->m_hDC;
  }
  if (!client) return;
  if (st->qtPaints) {
    if (st->inPaint) {
      // One overlay serves all contexts opened during the same paint, so their drawings add up.
      // The event filter draws it over what Qt painted and then drops it.
      if (!st->overlay || st->overlay->size() != client->size()) {
        st->overlay = std::make_unique<QImage>(client->size().expandedTo(QSize(1, 1)),
                                               QImage::Format_ARGB32_Premultiplied);
        st->overlay->fill(Qt::transparent);
      }
      DcAttachImage(dc, st->overlay.get(), true, wnd);
    } else {
      // Nothing drawn outside the paint of a Qt control survives; draw on a
      // scratch picture so measuring and drawing calls still work.
      auto scratch = std::make_shared<QImage>(client->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
      DcAttachImage(dc, scratch.get(), false, wnd);
      // The lambda does nothing but hold the shared pointer, which keeps the scratch picture alive
      // as long as the context draws on it.
      StateOf(dc)->onRelease = [scratch] {};
    }
    if (ps) ps->rcPaint = CRect(0, 0, client->width(), client->height());
  } else {
    QImage& buf = EnsureBuffer(st, client);
    DcAttachImage(dc, &buf, false, wnd);
    if (paint && st->inPaint) {
      if (ps) ps->rcPaint = CR(st->paintRegion.boundingRect());
      if (st->erase) {
        // Cleared before the send, so a context opened by the erase handler on the same window
        // does not start another erase.
        st->erase = false;
        LRESULT erased = wnd->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc->m_hDC), 0);
        // fErase tells the painter whether the background is still to be done: TRUE when the
        // WM_ERASEBKGND handler returned 0.
        if (ps) ps->fErase = erased ? FALSE : TRUE;
      }
    } else {
      if (ps) ps->rcPaint = CRect(0, 0, client->width(), client->height());
      // Drawn outside WM_PAINT: show it without repainting.
      QPointer<QWidget> target = client;
      // Runs when the context lets go of the picture. Marking the whole client as present tells
      // the paint event that the picture is current, so it copies it to the screen and sends
      // WM_PAINT just for what is also invalid. The QPointer covers a widget that went away while
      // the context was open.
      StateOf(dc)->onRelease = [target, st] {
        if (!target) return;
        st->present = QRegion(target->rect());
        target->update();
      };
    }
  }
  QFont f = QFontOf(st->font);
  (void)f;
  // Text is measured and drawn in the window's own font without the painter having to select it.
  if (st->font) dc->SelectObject(static_cast<HGDIOBJ>(st->font));
}

CSize BaseUnitsOf(CWnd* dialog) {
  WndState* st = dialog->GetState();
  return DialogBaseUnits(QFontOf(st->font));
}

void ApplyFont(CWnd* wnd, HFONT font) {
  WndState* st = wnd->GetState();
  // A null font is remembered as "none", so WM_GETFONT answers 0, but the widget keeps the Qt font
  // it has.
  st->font = font;
  if (st->widget && font) {
    QFont f = QFontOf(font);
    st->widget->setFont(f);
  }
}

}  // namespace uiqt

// ---------------------------------------------------------------------------
// The event hook: Qt events in, window messages out

namespace {

// Turns a Qt event into a message for the window. qtDefault: Default() may
// run Qt's handling of the event. Returns true (the event is consumed: Qt's
// handling ran inside Default(), or the handler chose not to run it).
bool Dispatch(CWnd* w, QObject* receiver, QEvent* e, UINT msg, WPARAM wp, LPARAM lp, bool qtDefault,
              LRESULT* result = nullptr, EventCtx* keep = nullptr) {
  // The context carries the handle and message that RunQtDefault looks for, and lives on this
  // stack frame. When the window goes away during the call, its handle no longer matches a live
  // window.
  EventCtx ctx{w->m_hWnd, msg, receiver, e};
  // A done context is still put on the stack: Default() then finds it and stops there, instead of
  // taking the message for one sent by code and applying the built-in default.
  if (!qtDefault) ctx.done = true;
  EventStack().push_back(&ctx);
  LRESULT r = w->WindowProc(msg, wp, lp);
  // Taken out by address and not by position, and before the return, as the entry points into this
  // frame.
  EventStack().erase(std::find(EventStack().begin(), EventStack().end(), &ctx));
  if (result) *result = r;
  if (keep) *keep = ctx;
  e->accept();
  return true;
}

// Input messages pass the pre-translation chain of the target and its
// parents first.
bool PreTranslate(CWnd* w, MSG* m) {
  // Offers an input message to the target, then to each parent up to and including the first
  // window that is not a child, which is remembered as top. True means somebody took the message
  // or the window died; the caller must then not dispatch it.
  HWND top = 0;
  for (CWnd* p = w; p; p = p->GetParent()) {
    HWND h = p->m_hWnd;
    if (p->PreTranslateMessage(m)) return true;
    // The handle was saved before the call, as p may point to a deleted object once
    // PreTranslateMessage has returned.
    if (!CWnd::FromHandlePermanent(h)) return true;  // destroyed meanwhile
    if (!(p->GetStyle() & WS_CHILD)) {
      top = h;
      break;
    }
  }
  // F1 that no window took asks the window in front for its help (a frame
  // asked already, before its accelerators). It never reaches the main
  // window's accelerators: the owner's help comes only at the walk's end.
  if (top && m->message == WM_KEYDOWN && m->wParam == VK_F1 && !(g_mods & (Qt::ShiftModifier | Qt::ControlModifier)) &&
      !dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(top))) {
    // The request starts at the window the key was meant for, not at the top one, so the help of
    // the innermost control is asked first. The key counts as taken whether or not any help was
    // found.
    CWnd::ShowHelpFor(CWnd::FromHandlePermanent(m->hwnd));
    return true;
  }
  // The main window sees what its owned windows did not take (accelerators),
  // but not while a modal box or dialog is up: that one is asking, and the
  // main window is disabled behind it.
  CWinApp* app = AfxGetApp();
  // A main window that is itself top was asked in the loop above already, so it is skipped here.
  if (app && app->m_pMainWnd && app->m_pMainWnd->m_hWnd != top && top && !QApplication::activeModalWidget()) {
    CWnd* topWnd = CWnd::FromHandlePermanent(top);
    if (topWnd && topWnd->GetOwner() == app->m_pMainWnd && app->m_pMainWnd->PreTranslateMessage(m)) return true;
  }
  return false;
}

CPoint ClientPoint(CWnd* w, QWidget* receiver, QPointF pos) {
  QWidget* client = w->GetClientWidget();
  // The event's position is relative to the widget that received it, which may be an outer or
  // inner widget and not the client. Going through screen coordinates gives the point in client
  // coordinates; without a client the receiver's own coordinates stand.
  QPoint global = receiver->mapToGlobal(pos.toPoint());
  QPoint p = client ? client->mapFromGlobal(global) : pos.toPoint();
  return CPoint(p.x(), p.y());
}

// Turns one mouse event into WM_SETCURSOR, where it applies, and the mouse message. Returning
// false leaves the event to Qt, as for buttons other than left, right and middle.
bool HandleMouse(WndHook* hook, QWidget* receiver, QMouseEvent* me) {
  CWnd* w = hook->wnd;
  WndState* st = w->GetState();
  UINT msg = 0;
  const bool dbl = me->type() == QEvent::MouseButtonDblClick;
  // Without CS_DBLCLKS the second press of a double click arrives as another button-down, so a
  // window that counts presses misses none. Controls whose mouse is Qt's get the double click
  // regardless.
  const bool wantsDbl = (st->qtMouse || (st->cls && (st->cls->style & CS_DBLCLKS)));
  switch (me->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      switch (me->button()) {
        case Qt::LeftButton: msg = dbl && wantsDbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN; break;
        case Qt::RightButton: msg = dbl && wantsDbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN; break;
        case Qt::MiddleButton: msg = dbl && wantsDbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN; break;
        default: return false;
      }
      break;
    case QEvent::MouseButtonRelease:
      switch (me->button()) {
        case Qt::LeftButton: msg = WM_LBUTTONUP; break;
        case Qt::RightButton: msg = WM_RBUTTONUP; break;
        case Qt::MiddleButton: msg = WM_MBUTTONUP; break;
        default: return false;
      }
      break;
    case QEvent::MouseMove: msg = WM_MOUSEMOVE; break;
    default: return false;
  }
  // Stored before any message goes out, so that handlers calling GetKeyState or GetCursorPos see
  // the state of this event.
  g_buttons = me->buttons();
  g_mods = me->modifiers();
  g_cursorPos = receiver->mapToGlobal(me->position().toPoint());
  CPoint pt = ClientPoint(w, receiver, me->position());
  HWND h = w->m_hWnd;
  if (msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) {
    // The window gets the chance to set its cursor ahead of the message itself. Releases and
    // double clicks send no WM_SETCURSOR.
    w->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(h), MAKELPARAM(HTCLIENT, static_cast<WORD>(msg)));
    // The cursor handler may have destroyed the window, or a subclassing may have given the hook
    // to another object. In both cases w is no longer the one to tell.
    if (hook->wnd != w || !CWnd::FromHandlePermanent(h)) return true;
  }
  MSG m{h, msg, MkFlags(me->buttons(), me->modifiers()), PackPoint(pt.x, pt.y), GetTickCount(),
        POINT{g_cursorPos.x(), g_cursorPos.y()}};
  if (PreTranslate(w, &m)) {
    me->accept();
    return true;
  }
  if (!CWnd::FromHandlePermanent(h) || hook->wnd != w) return true;
  // The message is taken from m and not from msg, because a pre-translation may have rewritten it.
  // Default() runs Qt's mouse handling just for classes with qtMouse set.
  return Dispatch(w, receiver, me, m.message, m.wParam, m.lParam, st->qtMouse);
}

bool HandleKey(WndHook* hook, QWidget* receiver, QKeyEvent* ke) {
  CWnd* w = hook->wnd;
  g_mods = ke->modifiers();
  const bool alt = ke->modifiers() & Qt::AltModifier;
  const bool press = ke->type() == QEvent::KeyPress;
  UINT vk = uiqt::VirtualKeyOf(ke->key());
  // With Alt held, key messages are the WM_SYS kind, which go to OnSysKeyDown and OnSysKeyUp and
  // produce no WM_CHAR below.
  UINT msg = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
  // The low word is the repeat count, here 1; bit 29 says Alt is down, bit 30 that the key was
  // down before, bit 31 that it is being released. A first press gives 0x00000001, an automatic
  // repeat 0x40000001 and a release 0xC0000001. OnKeyDown receives the two halves as its count and
  // flags.
  LPARAM flags = 1 | (ke->isAutoRepeat() ? (1 << 30) : 0) | (press ? 0 : (1u << 31) | (1 << 30)) | (alt ? (1 << 29) : 0);
  HWND h = w->m_hWnd;
  MSG m{h, msg, vk, flags, GetTickCount(), POINT{g_cursorPos.x(), g_cursorPos.y()}};
  // A key with no virtual key code is not offered for pre-translation, since accelerators would
  // have nothing to compare.
  if (vk && PreTranslate(w, &m)) {
    ke->accept();
    return true;
  }
  if (!CWnd::FromHandlePermanent(h) || hook->wnd != w) return true;
  // The character a key produces travels as WM_CHAR after the key-down;
  // Qt's handling of the key runs when WM_CHAR's default runs (so a handler
  // of OnChar can refuse a character), or the key-down's for other keys.
  int ch = -1;
  if (press && !alt) {
    QString t = ke->text();
    // Text of more than one UTF-16 unit gives no WM_CHAR; the key then travels as a plain
    // key-down, if it has a virtual key.
    if (t.size() == 1) {
      char16_t c = t[0].unicode();
      // Characters travel as one byte: U+00E9 stays 0xE9, while U+20AC does not fit and becomes
      // '?'. Control codes pass for Enter, Escape, Tab, Backspace and Ctrl with a letter (1 to
      // 26). 0x7F is left out, so Delete remains a key-down without a character.
      if (c >= 0x20 && c != 0x7F) ch = c <= 0xFF ? c : '?';
      else if (c == '\r' || c == 0x1B || c == '\t' || c == '\b' || (c >= 1 && c <= 26)) ch = c;
    }
  }
  // Neither a virtual key nor a character: the event is left to Qt unchanged.
  if (!vk && ch < 0) return false;
  // No character will follow, so the key-down itself carries Qt's handling and Default() in
  // OnKeyDown runs it at once.
  if (ch < 0) return Dispatch(w, receiver, ke, m.message, m.wParam, m.lParam, true);
  EventCtx down{};
  {
    EventCtx ctx{h, m.message, receiver, ke};
    // Were the key-down's default allowed to run Qt here, the control would insert the character
    // before OnChar could refuse it. Deferred, the default just records the request, and Qt sees
    // the key once, through the WM_CHAR below.
    ctx.deferred = true;
    EventStack().push_back(&ctx);
    if (vk) w->WindowProc(m.message, m.wParam, m.lParam);
    EventStack().erase(std::find(EventStack().begin(), EventStack().end(), &ctx));
    down = ctx;
  }
  // The key-down handler may have closed the window, as Enter or Escape often do; no character may
  // be sent to it then.
  if (!CWnd::FromHandlePermanent(h) || hook->wnd != w) return true;
  return Dispatch(w, receiver, ke, WM_CHAR, static_cast<WPARAM>(ch), flags, true);
}

// A window sized before it has a frame is sized as if it had none. What was
// asked (the outer size) and what it got are kept until the frame is known,
// when the window gives the frame its room, so that a size means the outer
// size before the first show as after it.
constexpr char kOuterSizeAsked[] = "uiOuterSizeAsked";
constexpr char kSizeGivenUnframed[] = "uiSizeGivenUnframed";
// Where the frame of a window placed before it was framed is to go.
constexpr char kOuterPosAsked[] = "uiOuterPosAsked";
// Set when that place was asked after the window was shown: the window
// manager frames it where it was at the show, not there.
constexpr char kOuterPosAskedShown[] = "uiOuterPosAskedShown";

void KeepOuterSizeAsked(QWidget* w, const QSize& outer, bool framed) {
  if (framed) {
    // An invalid QVariant removes the dynamic property, and its absence is what later checks read
    // as "nothing asked".
    w->setProperty(kOuterSizeAsked, QVariant());
    w->setProperty(kSizeGivenUnframed, QVariant());
  } else {
    w->setProperty(kOuterSizeAsked, outer);
    // The size really given is kept next to the size asked, so that FitToFrameOnceKnown can tell
    // whether something else has sized the window since.
    w->setProperty(kSizeGivenUnframed, w->size());
  }
}

// A top-level window's rectangle is its outer one, frame included, at
// creation as at every later move: the window manager puts the frame at
// the position (Qt's move before the first show), and the size asked is
// the outer size once the frame is known.
void PlaceTopLevel(QWidget* w, bool dialog, const QRect& outer, bool move, bool size) {
  // This is the frame the window already has; it is null until the window manager has framed it.
  // WindowFrame below may also answer with an expected frame.
  const QMargins m = uiqt::FrameGiven(w);
  if (size) {
    // A window whose frame leaves it no room of its own keeps one pixel:
    // the window system maps no window of no size, and a window never
    // mapped is in no window list, to be restored or closed. Before it is
    // framed, the frame it will get has its room already.
    const QMargins room = uiqt::WindowFrame(w);
    // The outer size less the frame is the widget's size: 300 x 200 with a frame of 4 left, 4
    // right, 30 top and 4 bottom gives 292 x 166.
    w->resize(std::max(1, outer.width() - room.left() - room.right()),
              std::max(1, outer.height() - room.top() - room.bottom()));
    // A dialog's size is its template's client size, and a dialog that
    // sizes itself adds the frame it measures (window less client): it
    // keeps the size it has until framed.
    KeepOuterSizeAsked(w, outer.size(), dialog || !m.isNull() || (w->windowFlags() & Qt::FramelessWindowHint));
  }
  if (move) {
    w->move(outer.topLeft());
    // A window that has its native window but not yet its frame goes there
    // with its own area, its title bar above: once the frame is known the
    // frame is moved to the position asked.
    const bool framed = !m.isNull() || (w->windowFlags() & Qt::FramelessWindowHint);
    // A framed or frameless window is where it was asked to be after the move, so any older
    // request is dropped. Otherwise the place is kept for PutFrameWhereAsked.
    w->setProperty(kOuterPosAsked, framed ? QVariant() : QVariant(outer.topLeft()));
    w->setProperty(kOuterPosAskedShown, !framed && w->isVisible() ? QVariant(true) : QVariant());
  }
}

bool AwaitsFrame(const QWidget* w) { return w->property(kOuterPosAsked).isValid(); }

void PutFrameWhereAsked(QWidget* w, bool keepRoom) {
  // Called from the paint, resize, move and show paths, most of which come before there is a
  // frame; until then the request stays stored.
  if (uiqt::FrameGiven(w).isNull()) return;
  if (const QVariant at = w->property(kOuterPosAsked); at.isValid()) {
    // Removed before the move is scheduled, so the events that follow do not schedule it again.
    w->setProperty(kOuterPosAsked, QVariant());
    const bool askedShown = w->property(kOuterPosAskedShown).isValid();
    w->setProperty(kOuterPosAskedShown, QVariant());
    // The paint path keeps the widget's size: dropping the stored outer size stops a later
    // FitToFrameOnceKnown from shrinking it.
    if (keepRoom) KeepOuterSizeAsked(w, QSize(), true);
    // After the event that framed it, and only while the window's own area
    // is still where the frame was asked to be (the user or the window
    // manager may have moved it since). A place asked between the show and
    // the framing (a frame centred as soon as it is shown) is one the
    // window manager did not see: nobody can have moved the window since,
    // and the frame goes there wherever the manager put it.
    const QPoint asked = at.toPoint();
    QPointer<QWidget> window(w);
    QTimer::singleShot(0, w, [window, asked, askedShown] {
      // For a top-level widget pos() counts the frame and geometry() does not. Asked for (100,
      // 100) with a frame of 4 left and 30 top, the window may stand with its own area at (100,
      // 100) and pos() at (96, 70); the move then brings pos() to (100, 100) and the area to (104,
      // 130).
      if (!window || window->pos() == asked || (!askedShown && window->geometry().topLeft() != asked)) return;
      if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
      window->move(asked);
    });
  }
}

void FitToFrameOnceKnown(QWidget* w) {
  const QMargins m = uiqt::FrameGiven(w);
  if (m.isNull()) return;
  // The position is dealt with first and separately, because a window may have been placed without
  // a size being kept for it.
  PutFrameWhereAsked(w, false);
  const QVariant asked = w->property(kOuterSizeAsked);
  if (!asked.isValid()) return;
  const QSize given = w->property(kSizeGivenUnframed).toSize();
  // Cleared before the resize below: that resize comes back here through the Resize event and must
  // find nothing more to do.
  KeepOuterSizeAsked(w, QSize(), true);
  // Sized since by other means (the user, a state of the window manager's):
  // that size stands.
  if (w->size() != given || (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
    return;
  const QSize outer = asked.toSize();
  // When the expected frame was known beforehand this gives the size the window already has. When
  // it was not, a window made at 300 x 200 shrinks here by its real frame, for example to 292 x
  // 166, and its outer size becomes the 300 x 200 asked.
  w->resize(std::max(1, outer.width() - m.left() - m.right()), std::max(1, outer.height() - m.top() - m.bottom()));
}

}  // namespace

WndHook::~WndHook() {
  // The hook is a child of the widget and dies with it. On the ordinary way out UnhookWindow has
  // already set wnd to null and nothing is left to do here; otherwise the window loses its widget
  // and handle with neither WM_DESTROY nor WM_NCDESTROY sent.
  CWnd* w = wnd;
  if (!w) return;
  // Qt destroyed the widget under us: the window is gone without ceremony.
  wnd = nullptr;
  WndState* st = w->GetState();
  st->hook = nullptr;
  st->widget = nullptr;
  st->client = nullptr;
  // The keys are collected first and removed afterwards, since removing from the hash during the
  // walk would spoil the iterator.
  QList<const QObject*> keys;
  for (auto it = WidgetMap().begin(); it != WidgetMap().end(); ++it)
    if (it.value() == w) keys.push_back(it.key());
  for (auto* k : keys) WidgetMap().remove(k);
  if (g_capture == w->m_hWnd) g_capture = 0;
  w->DestroyHandle();
}

bool WndHook::eventFilter(QObject* obj, QEvent* e) {
  // An event being handed on to Qt, through RunQtDefault or the cases below, passes untouched;
  // otherwise it would be turned into the same message endlessly.
  if (!wnd || e == passing) return false;
  CWnd* w = wnd;
  WndState* st = w->GetState();
  auto* widget = static_cast<QWidget*>(obj);
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return HandleMouse(this, widget, static_cast<QMouseEvent*>(e));
    case QEvent::Wheel: {
      auto* we = static_cast<QWheelEvent*>(e);
      QPoint g = widget->mapToGlobal(we->position().toPoint());
      // The low word has the buttons and keys, the high word the signed turn of the wheel: one
      // notch towards the user is -120, stored as 0xFF88. The position of a wheel message is in
      // screen coordinates, unlike the other mouse messages.
      WPARAM wp = MAKEWPARAM(static_cast<WORD>(MkFlags(we->buttons(), we->modifiers())),
                             static_cast<WORD>(static_cast<SHORT>(we->angleDelta().y())));
      return Dispatch(w, obj, e, WM_MOUSEWHEEL, wp, PackPoint(g.x(), g.y()), true);
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return HandleKey(this, widget, static_cast<QKeyEvent*>(e));
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
      bool in = e->type() == QEvent::FocusIn;
      // While the focus is leaving, Qt's focus widget is already the one that gets it.
      // WM_KILLFOCUS can therefore name the other window; WM_SETFOCUS is sent with 0.
      CWnd* other = in ? nullptr : uiqt::WndOf(QApplication::focusWidget());
      // Focus moving between the widgets of one window is no change.
      if (in ? st->focused : (!st->focused || other == w)) return false;
      // Set before the message goes out, so a repeated FocusIn from another widget of the window
      // brings no second WM_SETFOCUS.
      st->focused = in;
      return Dispatch(w, obj, e, in ? WM_SETFOCUS : WM_KILLFOCUS, other ? other->m_hWnd : 0, 0, true);
    }
    case QEvent::Paint: {
      // A window manager that frames a window where its own area already is
      // moves and sizes nothing, so no other event tells of the frame: the
      // first paint after the mapping puts the frame where it was asked.
      // The size stays: a window laid out before its frame was known keeps
      // the room its layout asked for.
      if ((widget == st->client || widget == st->widget) && st->widget && st->widget->isWindow() &&
          AwaitsFrame(st->widget))
        PutFrameWhereAsked(st->widget, true);
      // The picture belongs to the client. Any outer widget, such as a frame's, paints itself
      // through Qt.
      if (widget != st->client) return false;
      auto* pe = static_cast<QPaintEvent*>(e);
      QPointer<QWidget> guard(widget);
      HWND h = w->m_hWnd;
      if (st->qtPaints) {
        st->inPaint = true;
        // The control's own drawing runs when the WM_PAINT handler reaches Default(). Drawing done
        // by the handler goes to the overlay, which is laid on top afterwards, whatever the order
        // within the handler.
        Dispatch(w, obj, e, WM_PAINT, 0, 0, true);
        // The handler may have destroyed the widget or the window; st may be gone then and must
        // not be touched, not even to reset inPaint.
        if (!guard || !CWnd::FromHandlePermanent(h)) return true;
        st->inPaint = false;
        if (st->overlay) {
          QPainter p(widget);
          p.drawImage(0, 0, *st->overlay);
          st->overlay.reset();
        }
        return true;
      }
      // The picture must have the widget's size before the regions below are used, as a new
      // picture marks itself wholly invalid.
      QImage& buf = uiqt::EnsureBuffer(st, widget);
      (void)buf;
      QRegion region = pe->region();
      // What Qt wants painted, less what is present and not invalid, has to go through WM_PAINT.
      // If the whole client was drawn through a CClientDC and just its left strip invalidated
      // since, need is that strip. If nothing was marked present, need is the whole region, even
      // where nothing was invalidated.
      QRegion need = region.subtracted(st->present.subtracted(st->invalid));
      if (!need.isEmpty() && st->redrawOff == 0) {
        st->inPaint = true;
        // AttachWindowDC reads this for the update rectangle, so it has to be set before WM_PAINT
        // is sent.
        st->paintRegion = need;
        Dispatch(w, obj, e, WM_PAINT, 0, 0, false);
        if (!guard || !CWnd::FromHandlePermanent(h)) return true;
        st->inPaint = false;
      }
      // Both marks are used up by this paint. With redraw switched off no WM_PAINT went out, and
      // the picture is copied as it stands.
      st->invalid -= region;
      st->present -= region;
      QPainter p(widget);
      p.setClipRegion(region);
      p.drawImage(0, 0, st->buffer);
      return true;
    }
    case QEvent::Resize: {
      if (widget != st->widget && widget != st->client) return false;
      // Qt gets the event first, with passing set so that the filter lets it by, so that layouts
      // and the viewport are settled when WM_SIZE reports the client's size.
      passing = e;
      QCoreApplication::sendEvent(obj, e);
      passing = nullptr;
      // Handling the event may have ended the window; UnhookWindow sets wnd to null then.
      if (!wnd) return true;
      if (widget == st->widget && widget->isWindow()) FitToFrameOnceKnown(widget);
      QWidget* client = st->client;
      // The outer widget and the client may both report one change, so WM_SIZE goes out just when
      // the client's size differs from the last one told. Before created is set nothing is sent,
      // as CreateEx sends the first WM_SIZE itself after WM_CREATE.
      if (client && client->size() != st->lastSize && st->created) {
        st->lastSize = client->size();
        UINT kind = st->widget && st->widget->isMinimized()   ? SIZE_MINIMIZED
                    : st->widget && st->widget->isMaximized() ? SIZE_MAXIMIZED
                                                              : SIZE_RESTORED;
        if (!st->qtPaints) {
          // A new size makes the whole client due for painting and erasing, before the handler of
          // WM_SIZE draws or invalidates anything.
          st->invalid = QRegion(client->rect());
          st->erase = true;
        }
        w->SendMessage(WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(client->width()), static_cast<WORD>(client->height())));
      }
      return true;
    }
    case QEvent::Move: {
      if (widget != st->widget) return false;
      passing = e;
      QCoreApplication::sendEvent(obj, e);
      passing = nullptr;
      if (!wnd || !st->created) return true;
      // Framing a window moves its own area inside the frame.
      if (widget->isWindow()) FitToFrameOnceKnown(widget);
      // WM_MOVE tells where the client area is: on the screen for a top-level window, within the
      // parent's widget for a child.
      QPoint pos = st->client ? (st->widget->isWindow() ? st->client->mapToGlobal(QPoint(0, 0)) : st->widget->pos())
                              : QPoint();
      // A repeated position is not reported. The last one is stored before the send, so a handler
      // that moves the window again gets a message for the new place alone.
      if (pos != st->lastPos) {
        st->lastPos = pos;
        w->SendMessage(WM_MOVE, 0, PackPoint(pos.x(), pos.y()));
      }
      return true;
    }
    case QEvent::Show:
    case QEvent::Hide: {
      if (widget != st->widget || !st->created) return false;
      passing = e;
      QCoreApplication::sendEvent(obj, e);
      passing = nullptr;
      // Sent after Qt has shown or hidden the widget, so a handler sees the new state. Events that
      // come before the window is fully created go to Qt without a message.
      if (wnd) w->SendMessage(WM_SHOWWINDOW, e->type() == QEvent::Show ? TRUE : FALSE, 0);
      return true;
    }
    case QEvent::Close: {
      if (widget != st->widget) return false;
      HWND h = w->m_hWnd;
      // The window manager's close button: WM_CLOSE, whose default handling
      // destroys the window (as the system's does), so that closing the
      // main window ends the program instead of only hiding it.
      w->WindowProc(WM_CLOSE, 0, 0);
      // The window stays unless the handler destroyed or hid it.
      CWnd* still = CWnd::FromHandlePermanent(h);
      // The handle is looked up anew because w may be deleted. Ignoring the event is what keeps Qt
      // from hiding a window whose handler refused to close.
      if (still && still->GetState()->widget && still->GetState()->widget->isVisible()) e->ignore();
      else e->accept();
      return true;
    }
    case QEvent::ContextMenu: {
      auto* ce = static_cast<QContextMenuEvent*>(e);
      // A menu asked for by the keyboard has no mouse position; (-1, -1) tells the handler to
      // choose a place itself.
      QPoint g = ce->reason() == QContextMenuEvent::Mouse ? ce->globalPos() : QPoint(-1, -1);
      return Dispatch(w, obj, e, WM_CONTEXTMENU, static_cast<WPARAM>(w->m_hWnd), PackPoint(g.x(), g.y()), false);
    }
    case QEvent::Leave:
      if (st->trackLeave) {
        // Tracking works once: the flag is cleared before the send, so a handler that wants the
        // next leave as well can ask for it again with TrackMouseLeave.
        st->trackLeave = false;
        w->SendMessage(WM_MOUSELEAVE, 0, 0);
      }
      return false;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      if (widget != st->widget) return false;
      // The other window is not named (lParam is 0). Qt handles the activation too, since the
      // filter returns false.
      w->SendMessage(WM_ACTIVATE, e->type() == QEvent::WindowActivate ? WA_ACTIVE : WA_INACTIVE, 0);
      return false;
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// CWnd: creation and destruction

CWnd::CWnd() : m_pState(new WndState) {}

// ---------------------------------------------------------------------------
// Help topics and F1's walk

namespace {

// Keyed by the object and not by the handle, so a topic may be set before the window is created
// and outlasts DestroyWindow. The destructor removes the entry, else a later object at the same
// address would inherit it.
std::map<const CWnd*, UINT>& HelpTopics() {
  static std::map<const CWnd*, UINT> topics;
  return topics;
}

// One window asked for its help: its handler or topic, or for a sheet its
// active page's, as the sheet's Help button asks.
bool AnswersHelp(CWnd* w) {
  // A nonzero answer ends the walk. The sheet's own answer comes before its active page's.
  if (w->SendMessage(WM_COMMANDHELP, 0, 0)) return true;
  if (auto* sheet = dynamic_cast<CPropertySheet*>(w))
    if (CPropertyPage* page = sheet->GetActivePage(); page && page->GetSafeHwnd())
      return page->SendMessage(WM_COMMANDHELP, 0, 0) != 0;
  return false;
}

// The walk of a top-level window's default WM_HELP: from the window the
// request came from (else the focus) when it is inside this one, up through
// the parents, then the owners.
bool AskCommandHelp(CWnd* top, const HELPINFO* info) {
  CWnd* focus = info && info->iContextType == HELPINFO_WINDOW
                    ? CWnd::FromHandlePermanent(static_cast<HWND>(reinterpret_cast<std::uintptr_t>(info->hItemHandle)))
                    : nullptr;
  if (!focus) focus = CWnd::GetFocus();
  // A focus outside this top-level window says nothing about it, so the walk then starts at the
  // window itself.
  CWnd* w = focus && (focus == top || top->IsChild(focus)) ? focus : top;
  // Owners can be set freely and could form a ring; a handle met a second time ends the walk.
  std::vector<HWND> asked;
  while (w && w->m_hWnd && std::find(asked.begin(), asked.end(), w->m_hWnd) == asked.end()) {
    HWND h = w->m_hWnd;
    asked.push_back(h);
    if (AnswersHelp(w)) return true;
    if (CWnd::FromHandlePermanent(h) != w) return false;  // gone meanwhile
    // Children pass the question to their parent, top-level windows to their owner. GetOwner is
    // not used for a child, as it may name a window other than the parent.
    w = (w->GetStyle() & WS_CHILD) ? w->GetParent() : w->GetOwner();
  }
  return false;
}

}  // namespace

void CWnd::SetHelpTopic(UINT nTopic) {
  // Topic 0 stands for "no topic" and removes the entry, matching the 0 that GetHelpTopic returns
  // when there is none.
  if (nTopic) HelpTopics()[this] = nTopic;
  else HelpTopics().erase(this);
}

UINT CWnd::GetHelpTopic() const {
  auto it = HelpTopics().find(this);
  return it == HelpTopics().end() ? 0 : it->second;
}

BOOL CWnd::ShowHelpFor(CWnd* pFrom) {
  // Without a starting window the one with the focus is asked; with neither there is nobody to ask
  // and the result is FALSE.
  CWnd* w = pFrom ? pFrom : GetFocus();
  if (!w || !w->m_hWnd) return FALSE;
  HELPINFO info{};
  info.cbSize = sizeof info;
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = w->GetDlgCtrlID();
  info.hItemHandle = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(w->m_hWnd));
  info.MousePos = POINT{g_cursorPos.x(), g_cursorPos.y()};
  // By default a child hands WM_HELP to its parent until a top-level window is reached, and that
  // one starts AskCommandHelp from the handle stored in info. The structure lives on this stack,
  // so the message must be sent and not posted.
  return w->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)) != 0 ? TRUE : FALSE;
}

CWnd::~CWnd() {
  // The derived part of the object is gone by now, so overrides of a derived class no longer see
  // these messages. A class that needs its own OnDestroy must have its window destroyed earlier.
  if (m_pState->widget) DestroyWindow();
  HelpTopics().erase(this);
  for (auto it = ForeignWrappers().begin(); it != ForeignWrappers().end(); ++it) {
    if (it->second.get() == this) {
      // The map's unique_ptr owns this very object; it lets go first, otherwise erasing the entry
      // would delete the object while it is being destroyed.
      it->second.release();
      ForeignWrappers().erase(it);
      break;
    }
  }
  delete m_pState;
  m_pState = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  if (!hWnd) return nullptr;
  // Gives null for a handle not registered here and for a registered object that is no CWnd. The
  // rest of the code uses this to ask whether a window is still alive.
  return dynamic_cast<CWnd*>(CWindowBase::FromHandle(hWnd));
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  // Windows of this process come from the registry. Any other nonzero handle gets a wrapper, the
  // same one at each call, so the result is not null and does not prove that the window exists.
  if (CWnd* w = FromHandlePermanent(hWnd)) return w;
  auto& map = ForeignWrappers();
  auto it = map.find(hWnd);
  if (it != map.end()) return it->second.get();
  auto wrapper = std::make_unique<CWnd>();
  wrapper->m_hWnd = hWnd;  // never registered locally: sends go through the message layer
  CWnd* raw = wrapper.get();
  map.emplace(hWnd, std::move(wrapper));
  return raw;
}

QWidget* CWnd::GetWidget() const { return m_pState->widget; }
QWidget* CWnd::GetClientWidget() const { return m_pState->client; }
BOOL CWnd::IsWindowCreated() const { return m_pState && m_pState->widget != nullptr; }

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void*) {
  // Create makes children alone, so WS_CHILD is added whatever style is given.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, nullptr);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, void* lpParam) {
  // The rectangle becomes position and size, and the control id travels in the menu argument,
  // where the other CreateEx reads it back for a child.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : 0,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

QWidget* CWnd::CreatePlainWidget(QWidget* parent, const CREATESTRUCT& cs) {
  auto* w = new QWidget(parent, (cs.style & WS_CHILD) ? Qt::Widget : Qt::Window);
  return w;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, void* lpParam) {
  // One object holds one window at a time. After DestroyWindow the widget is null again and the
  // same object can create another.
  if (m_pState->widget) return FALSE;
  // Qt allows no widget without an application object, and a window may be created before
  // AfxWinMain has made one.
  uiqt::EnsureUiApplication();
  CREATESTRUCT cs{};
  cs.lpCreateParams = lpParam;
  cs.hMenu = nIDorHMenu;
  cs.hwndParent = hWndParent;
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.style = static_cast<LONG>(dwStyle);
  cs.lpszName = lpszWindowName;
  cs.lpszClass = lpszClassName;
  cs.dwExStyle = dwExStyle;
  // An override can refuse the window or change cs. The style, class, parent and window name are
  // read back from cs after this, so its changes to them take effect.
  if (!PreCreateWindow(cs)) return FALSE;
  dwStyle = static_cast<DWORD>(cs.style);

  // A null or empty class name stands for the plain class "AfxWnd", and a name nobody registered
  // falls back to it as well, so cls is set from here on.
  const WndClass* cls = uiqt::FindWndClass(cs.lpszClass && *cs.lpszClass ? cs.lpszClass : "AfxWnd");
  if (!cls) cls = uiqt::FindWndClass("AfxWnd");
  CWnd* parent = cs.hwndParent ? FromHandlePermanent(cs.hwndParent) : nullptr;
  const bool child = (dwStyle & WS_CHILD) != 0;
  // A child lives inside its parent's client widget, so the parent must be created already. A
  // top-level window can do without one.
  if (child && (!parent || !parent->m_pState->client)) return FALSE;

  WndState* st = m_pState;
  st->cls = cls;
  st->qtPaints = cls->qtPaints;
  st->qtMouse = cls->qtMouse;
  st->style = dwStyle;
  st->exStyle = cs.dwExStyle;
  // For a window that is not a child the argument is a menu and no id, so its id is 0. The parent
  // given becomes the owner in that case.
  st->id = child ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu)) : 0;
  st->text = cs.lpszName ? cs.lpszName : "";
  st->owner = child ? nullptr : parent;
  // Made before the widget, because the class's create function is handed the hook and can reach
  // the window through it.
  st->hook = new WndHook(this);

  QWidget* qparent = nullptr;
  if (child) {
    // Children go into the client widget, so their coordinates are relative to the client area. A
    // top-level window gets its owner's outermost widget as Qt parent, which keeps it above that
    // window.
    qparent = parent->m_pState->client;
  } else if (parent && parent->m_pState->widget) {
    qparent = parent->m_pState->widget->window();
  }
  QWidget* widget = cls->create ? cls->create(st->hook, cs, qparent) : CreatePlainWidget(qparent, cs);
  if (!widget) {
    // The hook has no widget as its parent yet, so nothing else would delete it.
    delete st->hook;
    st->hook = nullptr;
    return FALSE;
  }
  // A class's create function may return either kind of widget; the window flag is made to agree
  // with WS_CHILD, since isWindow() decides later how a rectangle is understood.
  if (!child) widget->setWindowFlag(Qt::Window, true);
  else if (widget->isWindow()) widget->setWindowFlags(Qt::Widget);
  st->widget = widget;
  // A class whose client is an inner widget has set it in its create function already; otherwise
  // the widget serves as both.
  if (!st->client) st->client = widget;
  // From here the widget owns the hook, and ~WndHook notices when Qt destroys the widget on its
  // own.
  st->hook->setParent(widget);
  uiqt::MapWidget(widget, this);
  widget->installEventFilter(st->hook);
  if (st->client != widget) uiqt::HookSubWidget(this, st->client);
  if (!cls->create) {
    // Plain windows: no propagation of mouse input to the parent, and the
    // stored picture covers the whole area.
    widget->setAttribute(Qt::WA_NoMousePropagation, true);
    // A frame's outer window shows bars around the client; Qt fills it.
    widget->setAttribute(Qt::WA_OpaquePaintEvent, st->client == widget);
    widget->setMouseTracking(true);
    // WS_TABSTOP is a child's bit; on a window of its own the same bit is
    // the maximize box, which makes no Tab stop of the window itself.
    widget->setFocusPolicy(child && (dwStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  } else if (!st->qtPaints) {
    widget->setAttribute(Qt::WA_OpaquePaintEvent, true);
    widget->setMouseTracking(true);
  } else {
    st->client->setMouseTracking(true);
  }
  widget->setContextMenuPolicy(Qt::DefaultContextMenu);
  if (!child) {
    widget->setWindowTitle(uiqt::Q(PathAsLabel(st->text)));
    // Closing goes through WM_CLOSE and DestroyWindow, which deletes the widget itself; Qt must
    // not delete it on close as well.
    widget->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  if (child) {
    widget->setGeometry(x, y, std::max(nWidth, 0), std::max(nHeight, 0));
  } else {
    // A dialog is made at its template's size, which is its own area's.
    const bool dialog = cls->name == "#32770";
    QRect place(x, y, std::max(nWidth, 0), std::max(nHeight, 0));
    // PlaceTopLevel takes an outer size and subtracts the frame, so the frame is added here first:
    // a template of 200 x 100 with a frame of 4, 30, 4 and 4 is asked as 208 x 134 and ends with
    // an area of 200 x 100.
    if (dialog) place.setSize(place.size().grownBy(uiqt::WindowFrame(widget)));
    PlaceTopLevel(widget, dialog, place, true, true);
  }
  if (dwStyle & WS_DISABLED) widget->setEnabled(false);
  // A child made without WS_VISIBLE stays hidden until it is shown, also
  // when its frame is shown for the first time after it (Qt would show it
  // with the frame).
  if (child && !(dwStyle & WS_VISIBLE)) widget->hide();
  if (!st->font && child && parent && parent->m_pState->font && !cls->create) {
    // Plain children start with no font of their own (the system font).
  }

  // From here the window can be found by its handle and receive messages. Setting the text,
  // afterCreate and WM_CREATE all come later because they may send to it.
  if (!CreateHandle(!child, parent ? parent->m_hWnd : 0)) {
    DestroyWindow();
    return FALSE;
  }
  if (cls->setText && !st->text.IsEmpty()) cls->setText(this, st->text);
  if (cls->afterCreate) cls->afterCreate(this, cs);

  HWND self = m_hWnd;
  if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    // The handler may have destroyed the window before it returned -1, and a second DestroyWindow
    // must then be left out. Comparing pointers does not touch an object that may be gone.
    if (FromHandlePermanent(self) == this) DestroyWindow();
    return FALSE;
  }
  if (FromHandlePermanent(self) != this) return FALSE;
  // From now on the hook turns resize, move, show and hide events into messages. Keeping it off
  // until now spares OnCreate a WM_SIZE for a window that is half set up.
  st->created = true;
  if (st->client) {
    st->lastSize = st->client->size();
    // The resize events of the creation were not reported, so the first size is told here, once,
    // after WM_CREATE. Handlers of OnSize rely on it to lay out their children.
    SendMessage(WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(st->client->width()), static_cast<WORD>(st->client->height())));
  }
  if (FromHandlePermanent(self) != this) return FALSE;
  if (dwStyle & WS_VISIBLE) {
    // The bit is cleared first and set again by ShowWindow, so the window becomes visible as the
    // last step, when it is complete.
    st->style &= ~WS_VISIBLE;
    ShowWindow(SW_SHOW);
  }
  return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

namespace uiqt {

BOOL AdoptWidget(CWnd* obj, QWidget* widget, QWidget* client, const char* className, CWnd* parent, UINT id,
                 DWORD style) {
  // Makes a window out of a widget that exists already, such as an inner part of a control. It is
  // registered and hooked like a created one, but gets neither WM_CREATE nor a first WM_SIZE, and
  // the style always includes WS_CHILD. An object that has a widget is refused.
  WndState* st = obj->GetState();
  if (st->widget || !widget) return FALSE;
  const WndClass* cls = FindWndClass(className);
  if (!cls) cls = FindWndClass("AfxWnd");
  st->cls = cls;
  st->qtPaints = cls->qtPaints;
  st->qtMouse = cls->qtMouse;
  st->style = style | WS_CHILD;
  st->id = id;
  st->hook = new WndHook(obj);
  st->hook->setParent(widget);
  st->widget = widget;
  st->client = client ? client : widget;
  MapWidget(widget, obj);
  widget->installEventFilter(st->hook);
  if (st->client != widget) HookSubWidget(obj, st->client);
  st->client->setMouseTracking(true);
  if (!obj->CreateHandle(false, parent ? parent->m_hWnd : 0)) return FALSE;
  st->created = true;
  st->lastSize = st->client->size();
  return TRUE;
}

}  // namespace uiqt

namespace {

// Registered descendants of a window, parents before children.
void CollectDescendants(const CWnd* w, std::vector<HWND>* out) {
  QWidget* client = w->GetClientWidget();
  QWidget* outer = w->GetWidget();
  std::vector<QWidget*> roots;
  if (outer) roots.push_back(outer);
  if (client && client != outer) roots.push_back(client);
  // Registered children can hang on the outer widget as well as on the client, so both are
  // searched. A window is listed before the search goes into it, which gives the order of parents
  // before children that DestroyWindow reads backwards.
  for (QWidget* root : roots) {
    const auto kids = root->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* k : kids) {
      CWnd* kw = uiqt::WndOf(k, false);
      if (kw && kw != w) {
        // Reached by a second way already; listing it again would send it WM_DESTROY twice.
        if (std::find(out->begin(), out->end(), kw->m_hWnd) != out->end()) continue;
        out->push_back(kw->m_hWnd);
        CollectDescendants(kw, out);
      } else if (!kw) {
        // An unregistered container (a frame's inner widgets): look inside.
        CWnd fake;
        (void)fake;
        const auto deeper = k->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* d : deeper) {
          CWnd* dw = uiqt::WndOf(d, false);
          if (dw && dw != w && std::find(out->begin(), out->end(), dw->m_hWnd) == out->end()) {
            out->push_back(dw->m_hWnd);
            CollectDescendants(dw, out);
          }
        }
      }
    }
  }
}

// Its widgets no longer lead to the window.
void UnhookWindow(CWnd* w) {
  WndState* st = w->GetState();
  if (st->hook) {
    // With wnd null the filter ignores further events, and ~WndHook does nothing when the widget
    // is deleted later.
    st->hook->wnd = nullptr;
    st->hook = nullptr;
  }
  QList<const QObject*> keys;
  for (auto it = WidgetMap().begin(); it != WidgetMap().end(); ++it)
    if (it.value() == w) keys.push_back(it.key());
  for (auto* k : keys) WidgetMap().remove(k);
}

// Lets go of the widget and the handle; WM_NCDESTROY ends the window's life.
void FinishWindow(CWnd* w) {
  WndState* st = w->GetState();
  UnhookWindow(w);
  if (g_capture && g_capture == w->m_hWnd) {
    // A grab left on a dying widget would keep the mouse from the rest of the program.
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    g_capture = 0;
  }
  st->widget = nullptr;
  st->client = nullptr;
  st->buffer = QImage();
  st->overlay.reset();
  st->created = false;
  // The object may create another window later (in-place editors do).
  st->destroying = false;
  // Must stay the last statement: OnNcDestroy ends in PostNcDestroy, where a class may delete its
  // object, so neither w nor st may be used after it.
  w->WindowProc(WM_NCDESTROY, 0, 0);
}

// The program is ending through exit() from inside its loop: the window
// forgets its widget and handle without calling Qt or its handlers.
void AbandonWindow(CWnd* w) {
  WndState* st = w->GetState();
  UnhookWindow(w);
  if (g_capture && g_capture == w->m_hWnd) g_capture = 0;
  st->widget = nullptr;
  st->client = nullptr;
  st->created = false;
  w->DestroyHandle();
}

}  // namespace

BOOL CWnd::DestroyWindow() {
  WndState* st = m_pState;
  // TRUE is returned just to the call that does the work. A handler of WM_DESTROY that calls
  // DestroyWindow again meets the destroying flag and gets FALSE.
  if (!st->widget || st->destroying) return FALSE;
  if (uiqt::EndingInsideLoop()) {
    AbandonWindow(this);
    return TRUE;
  }
  // Order of the destruction: WM_DESTROY to the window and then to its descendants while all
  // widgets still exist, then the widget is hidden and given up, then WM_NCDESTROY from the
  // innermost descendants outwards and to this window last.
  st->destroying = true;
  QPointer<QWidget> widget = st->widget;
  HWND self = m_hWnd;
  std::vector<HWND> kids;
  // Collected before a handler runs, and as handles: each one is looked up again before use, since
  // any handler may destroy or delete windows on the list.
  CollectDescendants(this, &kids);
  SendMessage(WM_DESTROY);
  for (HWND h : kids) {
    if (CWnd* k = FromHandlePermanent(h)) {
      // Keeps a descendant from starting its own DestroyWindow out of its WM_DESTROY handler while
      // the parent's is under way.
      k->m_pState->destroying = true;
      k->SendMessage(WM_DESTROY);
    }
  }
  if (widget) {
    widget->hide();
    // Taken out of its parent now, so that the parent no longer finds the dead child among its
    // controls in the time until the widget is deleted.
    if (widget->parentWidget() && (st->style & WS_CHILD)) widget->setParent(nullptr);
    // The call often comes from inside an event of this same widget, such as a click or a close.
    // Deleting at once would pull it away from under Qt, so it waits for the loop.
    widget->deleteLater();
  }
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (CWnd* k = FromHandlePermanent(*it)) FinishWindow(k);
  // A handler may have deleted this object meanwhile. The saved handle is looked up and the
  // pointer merely compared, so no member is read before that is settled.
  if (FromHandlePermanent(self) == this) FinishWindow(this);
  return TRUE;
}

void CWnd::PostNcDestroy() {}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  CWnd* old = FromHandlePermanent(hWnd);
  // Needs an existing window under the handle and an object here that has none yet.
  if (!old || old == this || m_pState->widget || !old->m_pState->widget) return FALSE;
  // The whole state changes hands: widget, text, style, font and picture come to this object, and
  // the former one is left with this object's empty state.
  std::swap(m_pState, old->m_pState);
  WndState* st = m_pState;
  uiqt::ForgetAccessible(st->widget);
  // The hook and the widget map still name the old object. Both must be turned over before another
  // event arrives.
  if (st->hook) st->hook->wnd = this;
  for (auto it = WidgetMap().begin(); it != WidgetMap().end(); ++it)
    if (it.value() == old) it.value() = this;
  const bool top = !(st->style & WS_CHILD);
  CWnd* parent = nullptr;
  if (!top && st->widget && st->widget->parentWidget()) parent = uiqt::WndOf(st->widget->parentWidget());
  // The old object gives up its handle and this one registers its own, so code that stored the
  // former number should read m_hWnd again.
  old->DestroyHandle();
  CreateHandle(top, parent ? parent->m_hWnd : 0);
  if (g_capture == hWnd) g_capture = m_hWnd;
  // Called once the state and the handle are in place, so an override can already use the window.
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!pParent) return FALSE;
  CWnd* item = pParent->GetDlgItem(static_cast<int>(nID));
  // Looks among the parent's direct children only; an id not found gives FALSE and leaves this
  // object without a window.
  return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (!m_pState->widget) return 0;
  // The window goes back to a plain object of the layer, owned by the
  // widget (it dies with it).
  auto* plain = new CWnd;
  // The reverse of SubclassWindow: the plain object takes the living state and this object is left
  // with a fresh one, free to be deleted or to take another window.
  std::swap(m_pState, plain->m_pState);
  WndState* st = plain->m_pState;
  if (st->hook) st->hook->wnd = plain;
  for (auto it = WidgetMap().begin(); it != WidgetMap().end(); ++it)
    if (it.value() == this) it.value() = plain;
  const bool top = !(st->style & WS_CHILD);
  CWnd* parent = (!top && st->widget && st->widget->parentWidget()) ? uiqt::WndOf(st->widget->parentWidget()) : nullptr;
  DestroyHandle();
  plain->CreateHandle(top, parent ? parent->m_hWnd : 0);
  QObject::connect(st->widget, &QObject::destroyed, [plain] { delete plain; });
  return plain->m_hWnd;
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Makes the message known to Default() for the time of its handling, with the arguments as they
  // came in.
  CurrentMsg cur{this, message, wParam, lParam};
  CurrentMsg* prev = g_currentMsg;
  g_currentMsg = &cur;
  LRESULT result = 0;
  // The message map and the On... virtuals have the first say. DefWindowProc is reached from here
  // just for messages they do not take; handlers that want the default call Default().
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  g_currentMsg = prev;
  return result;
}

LRESULT CWnd::Default() {
  if (!g_currentMsg || g_currentMsg->wnd != this) return 0;
  // The arguments are the message's original ones, so a handler that changed its own copies does
  // not change what the default does.
  return DefWindowProc(g_currentMsg->message, g_currentMsg->wParam, g_currentMsg->lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  WndState* st = m_pState;
  LRESULT result = 0;
  // A class's own procedure comes before everything built in and can settle the message by
  // returning true.
  if (st->cls && st->cls->proc && st->cls->proc(this, message, wParam, lParam, &result)) return result;
  // A child passes on a context menu it does not take, as the system's
  // default does. Qt's own handling of the event never runs (the event was
  // dispatched as done), so this must come before it.
  if (message == WM_CONTEXTMENU && (st->style & WS_CHILD)) {
    if (CWnd* parent = GetParent()) return parent->SendMessage(WM_CONTEXTMENU, wParam, lParam);
    return 0;
  }
  // When the message came from a Qt event, Qt's handling is the default and the switch below is
  // not reached. For the same message sent by code no event matches, and the switch decides.
  if (uiqt::RunQtDefault(this, message, &result)) {
    // The value from Qt says whether the event was accepted, which is no meaningful result for
    // these two messages.
    if (message == WM_SETCURSOR || message == WM_PAINT) return 0;
    return result;
  }
  switch (message) {
    case WM_SETTEXT: {
      // The text is copied into the state, and null counts as empty. Where it shows depends on the
      // window: the class's own function, the title of a top-level window, or a repaint of the
      // client.
      st->text = reinterpret_cast<LPCSTR>(lParam) ? reinterpret_cast<LPCSTR>(lParam) : "";
      if (st->cls && st->cls->setText) st->cls->setText(this, st->text);
      // A caption often names a file ("ñame.da4 - ..."): its UTF-8 bytes show
      // as their characters, as in a message box; the text keeps its bytes.
      else if (st->widget && st->widget->isWindow()) st->widget->setWindowTitle(uiqt::Q(PathAsLabel(st->text)));
      else if (st->client) st->client->update();
      return TRUE;
    }
    case WM_GETTEXT: {
      CString t = st->cls && st->cls->getText ? st->cls->getText(this) : st->text;
      auto* buf = reinterpret_cast<LPSTR>(lParam);
      if (!buf || wParam == 0) return 0;
      // The size given includes the closing zero: "Hello" asked with 4 copies "Hel" and the zero
      // and returns 3. A null buffer or size 0 copies nothing and returns 0.
      int n = std::min(t.GetLength(), static_cast<int>(wParam) - 1);
      std::memcpy(buf, t.GetString(), static_cast<size_t>(n));
      buf[n] = '\0';
      return n;
    }
    case WM_GETTEXTLENGTH:
      return (st->cls && st->cls->getText ? st->cls->getText(this) : st->text).GetLength();
    case WM_SETFONT:
      uiqt::ApplyFont(this, reinterpret_cast<HFONT>(wParam));
      // The low word of lParam asks for a redraw with the new font.
      if (LOWORD(lParam) && st->widget) st->widget->update();
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(st->font);
    case WM_CLOSE:
      DestroyWindow();
      return 0;
    case WM_ERASEBKGND: {
      CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
      if (dc) uiqt::EraseBackground(this, dc);
      return 1;
    }
    case WM_PAINT: {
      if (st->qtPaints) return 0;
      // Validating is painting nothing (after the erase BeginPaint does).
      PAINTSTRUCT ps;
      // Opening and closing the paint has one lasting effect, the WM_ERASEBKGND that
      // AttachWindowDC sends; a window that paints nothing still gets its background.
      CDC* dc = BeginPaint(&ps);
      EndPaint(&ps);
      (void)dc;
      return 0;
    }
    case WM_SETCURSOR: {
      // The parent may decide first; otherwise the class cursor.
      if (st->style & WS_CHILD) {
        if (CWnd* parent = GetParent())
          if (parent->SendMessage(WM_SETCURSOR, wParam, lParam)) return TRUE;
      }
      if (st->cls && st->cls->cursor && st->widget) {
        ::SetCursor(st->cls->cursor);
        return TRUE;
      }
      return FALSE;
    }
    case WM_MOUSEWHEEL:
      // The wheel climbs from child to parent until a window handles it or the first top-level
      // window is reached.
      if (st->style & WS_CHILD)
        if (CWnd* parent = GetParent()) return parent->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
      return 0;
    case WM_SETREDRAW:
      if (wParam) {
        // A switch and not a counter: one TRUE undoes any number of FALSE calls before it.
        st->redrawOff = 0;
        if (st->widget) st->widget->setUpdatesEnabled(true);
      } else {
        st->redrawOff = 1;
        if (st->widget) st->widget->setUpdatesEnabled(false);
      }
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
      // Edits and list boxes get the window colour as background, the others the face colour. The
      // brush returned and the text background set on dc agree, so the text does not stand on a
      // patch of another colour.
      bool editLike = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
      if (dc) {
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc->SetBkColor(GetSysColor(editLike ? COLOR_WINDOW : COLOR_3DFACE));
      }
      return reinterpret_cast<LRESULT>(GetSysColorBrush(editLike ? COLOR_WINDOW : COLOR_3DFACE));
    }
    case WM_GETDLGCODE:
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits are the system's own and must be masked off before comparing with the
      // SC_ values.
      switch (wParam & 0xFFF0) {
        // Posted, not sent, so the window is not destroyed while the handler of the system command
        // is still running on it.
        case SC_CLOSE: PostMessage(WM_CLOSE); return 0;
        case SC_MINIMIZE: ShowWindow(SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(SW_RESTORE); return 0;
        default: return 0;
      }
    case WM_HELP:
      // A child merely passes the request up. The top-level window at the end starts the walk
      // through AskCommandHelp, which begins again at the innermost window.
      if (st->style & WS_CHILD) {
        if (CWnd* parent = GetParent()) return parent->SendMessage(WM_HELP, wParam, lParam);
        return 0;
      }
      return AskCommandHelp(this, reinterpret_cast<const HELPINFO*>(lParam)) ? TRUE : FALSE;
    case WM_COMMANDHELP:
      // A window with a topic answers TRUE even when there is no program object to open the help,
      // so no window further up is asked.
      if (UINT topic = GetHelpTopic()) {
        if (CWinApp* app = AfxGetApp()) app->HtmlHelp(topic, HH_HELP_CONTEXT);
        return TRUE;
      }
      return 0;
    case WM_NCDESTROY:
      return 0;
    default:
      return 0;
  }
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  std::function<LRESULT(WPARAM, LPARAM)> handler;
  // The message map goes first, so an entry there replaces the virtual handler for the same
  // message. FALSE from this method means unhandled and sends WindowProc on to DefWindowProc.
  if (FindMessageHandler(message, &handler)) {
    *pResult = handler(wParam, lParam);
    return TRUE;
  }
  *pResult = 0;
  // Both are decoded ahead for the many cases that use them; they make sense just for messages
  // that carry a point in lParam or flags in wParam.
  const CPoint pt(lParam);
  const UINT flags = static_cast<UINT>(wParam);
  switch (message) {
    case WM_COMMAND:
      // The answer is the "handled" flag itself, so a command nobody took goes on to
      // DefWindowProc.
      return OnCommand(wParam, lParam);
    case WM_NOTIFY: {
      LRESULT r = 0;
      if (!OnNotify(wParam, lParam, &r)) return FALSE;
      *pResult = r;
      return TRUE;
    }
    case WM_CREATE: *pResult = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); return TRUE;
    case WM_DESTROY: OnDestroy(); return TRUE;
    case WM_NCDESTROY: OnNcDestroy(); return TRUE;
    case WM_CLOSE: OnClose(); return TRUE;
    case WM_PAINT: OnPaint(); return TRUE;
    case WM_ERASEBKGND: *pResult = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))); return TRUE;
    case WM_SIZE: OnSize(flags, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    // Positions can be negative and are widened as signed words; the sizes of WM_SIZE above are
    // taken as unsigned ones.
    case WM_MOVE: OnMove(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))); return TRUE;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, pt); return TRUE;
    case WM_LBUTTONUP: OnLButtonUp(flags, pt); return TRUE;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, pt); return TRUE;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, pt); return TRUE;
    case WM_RBUTTONUP: OnRButtonUp(flags, pt); return TRUE;
    case WM_RBUTTONDBLCLK: OnRButtonDblClk(flags, pt); return TRUE;
    case WM_MBUTTONDOWN: OnMButtonDown(flags, pt); return TRUE;
    case WM_MBUTTONUP: OnMButtonUp(flags, pt); return TRUE;
    case WM_MOUSEMOVE: OnMouseMove(flags, pt); return TRUE;
    case WM_MOUSEWHEEL:
      *pResult = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), pt);
      return TRUE;
    case WM_MOUSELEAVE: OnMouseLeave(); return TRUE;
    // lParam is split into the repeat count and the flag word that HandleKey built.
    case WM_KEYDOWN: OnKeyDown(flags, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_KEYUP: OnKeyUp(flags, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_CHAR: OnChar(flags, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_SYSKEYDOWN: OnSysKeyDown(flags, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_SYSKEYUP: OnSysKeyUp(flags, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_TIMER: OnTimer(wParam); return TRUE;
    // FromHandle also makes a wrapper for a window of another process, so the handler gets null
    // just for handle 0.
    case WM_SETFOCUS: OnSetFocus(FromHandle(static_cast<HWND>(wParam))); return TRUE;
    case WM_KILLFOCUS: OnKillFocus(FromHandle(static_cast<HWND>(wParam))); return TRUE;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return TRUE;
    case WM_ENABLE: OnEnable(static_cast<BOOL>(wParam)); return TRUE;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam), FromHandle(static_cast<HWND>(lParam)), HIWORD(wParam));
      return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      CWnd* bar = lParam ? FromHandlePermanent(static_cast<HWND>(lParam)) : nullptr;
      // The control gets the first chance to deal with its own scrolling; its parent is asked just
      // if it declines. lParam 0 means the window's own bar, and bar is null then.
      if (bar && bar->OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
      // Sliders come through here too, as the system has it; programs cast
      // the pointer to the class they know the control to be.
      auto* sb = reinterpret_cast<CScrollBar*>(bar);
      if (message == WM_HSCROLL) OnHScroll(LOWORD(wParam), HIWORD(wParam), sb);
      else OnVScroll(LOWORD(wParam), HIWORD(wParam), sb);
      return TRUE;
    }
    case WM_CONTEXTMENU: OnContextMenu(FromHandle(static_cast<HWND>(wParam)), pt); return TRUE;
    case WM_DRAWITEM:
      OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      *pResult = TRUE;
      return TRUE;
    case WM_MEASUREITEM:
      OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      *pResult = TRUE;
      return TRUE;
    case WM_COMPAREITEM:
      *pResult = OnCompareItem(static_cast<int>(wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      return TRUE;
    case WM_DELETEITEM:
      OnDeleteItem(static_cast<int>(wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
      *pResult = TRUE;
      return TRUE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      CWnd* ctl = FromHandlePermanent(static_cast<HWND>(lParam));
      // The control may choose its colours itself before the parent is asked. A dialog that asks
      // about its own background is the sender too and is left out, as that would not be a child's
      // message.
      if (ctl && ctl != this && ctl->OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
      *pResult = reinterpret_cast<LRESULT>(OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                      ctl ? ctl : FromHandle(static_cast<HWND>(lParam)),
                                                      message - WM_CTLCOLORMSGBOX));
      return TRUE;
    }
    case WM_COPYDATA:
      *pResult = OnCopyData(FromHandle(static_cast<HWND>(wParam)), reinterpret_cast<COPYDATASTRUCT*>(lParam));
      return TRUE;
    case WM_SETCURSOR:
      *pResult = OnSetCursor(FromHandle(static_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case WM_CAPTURECHANGED: OnCaptureChanged(FromHandle(static_cast<HWND>(lParam))); return TRUE;
    case WM_CANCELMODE: OnCancelMode(); return TRUE;
    case WM_SYSCOMMAND: OnSysCommand(flags, lParam); return TRUE;
    case WM_INITMENU: OnInitMenu(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam))); return TRUE;
    case WM_INITMENUPOPUP:
      OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case WM_SYSCOLORCHANGE: OnSysColorChange(); return TRUE;
    case WM_GETDLGCODE: *pResult = OnGetDlgCode(); return TRUE;
    case WM_HELP: *pResult = OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam)); return TRUE;
    default: return FALSE;
  }
}

// Routes a command. A control named in lParam is asked first whether it handles its own
// notification; then the command goes through OnCmdMsg with the notification code. Menu commands
// and accelerators carry no control, and code 1 marks the latter.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  int nCode = HIWORD(wParam);
  HWND hCtl = static_cast<HWND>(lParam);
  if (hCtl) {
    if (CWnd* child = FromHandlePermanent(hCtl); child && child != this) {
      LRESULT r = 0;
      if (child->OnChildNotify(WM_COMMAND, wParam, lParam, &r)) return TRUE;
    }
  } else if (nCode == 1) {
    nCode = CN_COMMAND;  // from an accelerator
  }
  if (!hCtl && nCode == CN_COMMAND) {
    // A menu command or accelerator whose update handler has disabled it
    // since the menu was drawn does nothing.
    CCmdUI state;
    state.m_nID = nID;
    // The update handler is run at the moment of the command. If it disables the item, TRUE is
    // returned: the command counts as taken and nothing happens. Notifications of controls skip
    // this test, having a handle.
    if (OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnableChanged && !state.m_bEnabled) return TRUE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr) return FALSE;
  if (CWnd* child = FromHandlePermanent(hdr->hwndFrom); child && child != this) {
    // The control sees its own notification first. When it returns FALSE, the parent's handlers
    // are looked up by id, with result and header bundled in n.
    if (child->OnChildNotify(WM_NOTIFY, hdr->idFrom, lParam, pResult)) return TRUE;
  }
  AFX_NOTIFY n{pResult, hdr};
  return OnCmdMsg(static_cast<UINT>(hdr->idFrom), CN_NOTIFY, &n, nullptr);
}

// Messages a parent receives about a control come back to the control here. The owner-draw ones
// call its virtuals, which do nothing by default; FALSE for the rest leaves them to the parent.
BOOL CWnd::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_DRAWITEM: DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;
    case WM_MEASUREITEM: MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE;
    case WM_COMPAREITEM:
      if (pResult) *pResult = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
      return TRUE;
    case WM_DELETEITEM: DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); return TRUE;
    default: break;
  }
  return FALSE;
}

HBRUSH CWnd::CtlColor(CDC*, UINT) { return nullptr; }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
void CWnd::DrawItem(LPDRAWITEMSTRUCT) {}
void CWnd::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CWnd::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CWnd::DeleteItem(LPDELETEITEMSTRUCT) {}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_hWnd) return 0;
  // A window registered to this object is called directly. A wrapper from FromHandle is not in the
  // registry, so its messages go through the message layer to the other process.
  if (CWindowBase::FromHandle(m_hWnd) == this) return WindowProc(message, wParam, lParam);
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? ::PostMessage(m_hWnd, message, wParam, lParam) : FALSE;
}

BOOL CWnd::SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? ::SendNotifyMessage(m_hWnd, message, wParam, lParam) : FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
  // The handles are collected before the first send, because a handler may destroy or add windows;
  // each is looked up again and those gone are skipped.
  std::vector<HWND> kids;
  if (bDeep) {
    CollectDescendants(this, &kids);
  } else {
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) kids.push_back(c->m_hWnd);
  }
  for (HWND h : kids)
    if (CWnd* k = FromHandlePermanent(h)) k->SendMessage(message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* item = GetDlgItem(nID);
  return item ? item->SendMessage(message, wParam, lParam) : 0;
}

// ---------------------------------------------------------------------------
// State and relations

DWORD CWnd::GetStyle() const {
  WndState* st = m_pState;
  DWORD s = st->style & ~(WS_VISIBLE | WS_DISABLED);
  if (st->widget) {
    // Visibility and enabling are read from the widget, not from the stored style. isHidden() is
    // about the window's own flag, so a child shown inside a hidden parent still reports
    // WS_VISIBLE.
    if (!st->widget->isHidden()) s |= WS_VISIBLE;
    if (!st->widget->isEnabled()) s |= WS_DISABLED;
  } else {
    s |= st->style & (WS_VISIBLE | WS_DISABLED);
  }
  return s;
}

DWORD CWnd::GetExStyle() const { return m_pState->exStyle; }

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  DWORD old = GetStyle();
  DWORD now = (old & ~dwRemove) | dwAdd;
  if (now == old) return FALSE;
  struct {
    DWORD styleOld, styleNew;
  } ss{old, now};
  SendMessage(WM_STYLECHANGING, static_cast<WPARAM>(-16), reinterpret_cast<LPARAM>(&ss));
  // The visible and disabled bits are left out here on purpose: ShowWindow and EnableWindow below
  // carry them out on the widget, from which GetStyle reads them.
  m_pState->style = (m_pState->style & (WS_VISIBLE | WS_DISABLED)) | (now & ~(WS_VISIBLE | WS_DISABLED));
  if ((old ^ now) & WS_VISIBLE) ShowWindow((now & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
  if ((old ^ now) & WS_DISABLED) EnableWindow(!(now & WS_DISABLED));
  SendMessage(WM_STYLECHANGED, static_cast<WPARAM>(-16), reinterpret_cast<LPARAM>(&ss));
  // Any nonzero flags bring a repaint; the single SWP_ values are not told apart.
  if (nFlags && m_pState->widget) m_pState->widget->update();
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT) {
  DWORD old = m_pState->exStyle;
  m_pState->exStyle = (old & ~dwRemove) | dwAdd;
  return m_pState->exStyle != old;
}

int CWnd::GetDlgCtrlID() const { return static_cast<int>(m_pState->id); }
int CWnd::SetDlgCtrlID(int nID) {
  int old = static_cast<int>(m_pState->id);
  m_pState->id = static_cast<UINT>(nID);
  return old;
}

BOOL CWnd::IsWindowVisible() const { return m_pState->widget && m_pState->widget->isVisible(); }
BOOL CWnd::IsWindowEnabled() const { return m_pState->widget && m_pState->widget->isEnabled(); }
BOOL CWnd::IsIconic() const { return m_pState->widget && m_pState->widget->isMinimized(); }
BOOL CWnd::IsZoomed() const { return m_pState->widget && m_pState->widget->isMaximized(); }

// For a window without WS_CHILD the owner is returned. For a child the search climbs Qt's parents
// to the nearest registered window, passing over containers that belong to no window.
CWnd* CWnd::GetParent() const {
  WndState* st = m_pState;
  if (!(st->style & WS_CHILD)) return st->owner;
  if (!st->widget) return nullptr;
  return uiqt::WndOf(st->widget->parentWidget());
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  CWnd* old = GetParent();
  WndState* st = m_pState;
  if (!st->widget) return nullptr;
  if (st->style & WS_CHILD) {
    if (!pWndNewParent || !pWndNewParent->m_pState->client) return nullptr;
    QRect g = st->widget->geometry();
    bool visible = !st->widget->isHidden();
    st->widget->setParent(pWndNewParent->m_pState->client);
    // Qt hides a widget and moves it to the origin when it gets a new parent, so its rectangle and
    // its visibility are put back.
    st->widget->setGeometry(g);
    if (visible) st->widget->show();
  } else {
    st->owner = pWndNewParent;
  }
  return old;
}

// An owner set explicitly wins, also for a child; otherwise the parent counts.
CWnd* CWnd::GetOwner() const { return m_pState->owner ? m_pState->owner : GetParent(); }
void CWnd::SetOwner(CWnd* pOwnerWnd) { m_pState->owner = pOwnerWnd; }

CWnd* CWnd::GetTopLevelParent() const {
  const CWnd* w = this;
  while (w && (w->GetStyle() & WS_CHILD)) w = w->GetParent();
  return const_cast<CWnd*>(w);
}

CWnd* CWnd::GetParentOwner() const {
  const CWnd* w = this;
  while (w && (w->GetStyle() & WS_CHILD)) w = w->GetParent();
  return const_cast<CWnd*>(w);
}

CFrameWnd* CWnd::GetParentFrame() const {
  for (CWnd* p = GetParent(); p; p = p->GetParent())
    if (auto* f = dynamic_cast<CFrameWnd*>(p)) return f;
  return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
  CFrameWnd* top = dynamic_cast<CFrameWnd*>(const_cast<CWnd*>(this));
  for (CFrameWnd* f = GetParentFrame(); f; f = f->GetParentFrame()) top = f;
  return top;
}

namespace {

// Lists the direct children in Qt's sibling order, which GetWindow, the tab order and the groups
// all build on. Those of the client come before those of the outer widget. Registered windows
// without WS_CHILD, such as owned pop-ups, are left out.
std::vector<CWnd*> ChildWindows(const CWnd* w) {
  std::vector<CWnd*> out;
  QWidget* client = w->GetClientWidget();
  QWidget* outer = w->GetWidget();
  if (!client) return out;
  std::vector<QWidget*> roots{client};
  if (outer && outer != client) roots.push_back(outer);
  for (QWidget* root : roots) {
    const auto kids = root->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* k : kids) {
      CWnd* kw = uiqt::WndOf(k, false);
      if (kw && kw != w && (kw->GetStyle() & WS_CHILD) && std::find(out.begin(), out.end(), kw) == out.end())
        out.push_back(kw);
    }
  }
  return out;
}

}  // namespace

CWnd* CWnd::GetDlgItem(int nID) const {
  // Direct children only, and the first match wins when an id occurs twice.
  for (CWnd* c : ChildWindows(this))
    if (c->GetDlgCtrlID() == nID) return c;
  return nullptr;
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
  CWnd* w = GetDlgItem(nID);
  if (phWnd) *phWnd = w ? w->m_hWnd : 0;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
  switch (nCmd) {
    case GW_CHILD: {
      auto kids = ChildWindows(this);
      return kids.empty() ? nullptr : kids.front();
    }
    case GW_OWNER: return m_pState->owner;
    case GW_HWNDNEXT:
    case GW_HWNDPREV:
    case GW_HWNDFIRST:
    case GW_HWNDLAST: {
      CWnd* parent = GetParent();
      if (!parent || !(GetStyle() & WS_CHILD)) return nullptr;
      auto sib = ChildWindows(parent);
      if (sib.empty()) return nullptr;
      if (nCmd == GW_HWNDFIRST) return sib.front();
      if (nCmd == GW_HWNDLAST) return sib.back();
      // Siblings are found by their place in the parent's list; at either end the answer is null
      // and there is no wrapping round.
      auto it = std::find(sib.begin(), sib.end(), this);
      if (it == sib.end()) return nullptr;
      if (nCmd == GW_HWNDNEXT) return (it + 1) == sib.end() ? nullptr : *(it + 1);
      return it == sib.begin() ? nullptr : *(it - 1);
    }
    default: return nullptr;
  }
}

namespace {

// The tab stops of a dialog in their order: a control that holds controls
// of its own (WS_EX_CONTROLPARENT) gives its place to its stops, as the
// system's dialog manager walks into it.
void CollectDlgTabStops(const CWnd* parent, QWidget* self, std::vector<CWnd*>& stops) {
  for (CWnd* k : ChildWindows(parent)) {
    QWidget* kw = k->GetWidget();
    // A control counts when it is shown within this window, whether this
    // window is on the screen yet or not: a dialog or a sheet gives its
    // first control the focus before it shows.
    if (!kw || !self || !kw->isVisibleTo(self) || !k->IsWindowEnabled()) continue;
    if (k->GetExStyle() & WS_EX_CONTROLPARENT)
      CollectDlgTabStops(k, self, stops);
    else if (k->GetStyle() & WS_TABSTOP)
      stops.push_back(k);
  }
}

}  // namespace

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
  std::vector<CWnd*> stops;
  CollectDlgTabStops(this, GetWidget(), stops);
  if (stops.empty()) return nullptr;
  auto it = std::find(stops.begin(), stops.end(), pWndCtl);
  // A control that is no tab stop, or null, starts at the end the direction comes from: the first
  // stop forwards, the last backwards.
  if (it == stops.end()) return bPrevious ? stops.back() : stops.front();
  // The order is a ring: with stops A, B, C the next after C is A, and the one before A is C.
  if (bPrevious) return it == stops.begin() ? stops.back() : *(it - 1);
  return (it + 1) == stops.end() ? stops.front() : *(it + 1);
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
  auto kids = ChildWindows(this);
  auto it = std::find(kids.begin(), kids.end(), pWndCtl);
  if (it == kids.end()) return nullptr;
  // The group runs from a WS_GROUP control to the next one.
  auto first = it;
  while (first != kids.begin() && !((*first)->GetStyle() & WS_GROUP)) --first;
  auto last = it + 1;
  while (last != kids.end() && !((*last)->GetStyle() & WS_GROUP)) ++last;
  // The group is a ring of its own. With children A, B, C, D of which A and D have WS_GROUP, the
  // next after C is A again and the one before A is C; D belongs to the following group.
  if (bPrevious) return it == first ? *(last - 1) : *(it - 1);
  return (it + 1) == last ? *first : *(it + 1);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
  // Goes up from pWnd and stops after the first window that is not a child, so a dialog owned by
  // this window is not counted as inside it. A window is not its own child.
  for (const CWnd* p = pWnd ? pWnd->GetParent() : nullptr; p; p = p->GetParent()) {
    if (p == this) return TRUE;
    if (!(p->GetStyle() & WS_CHILD)) break;
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// Text, fonts, icons

void CWnd::SetWindowText(LPCSTR lpszString) { SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString ? lpszString : "")); }

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
  return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                                                reinterpret_cast<LPARAM>(lpszStringBuf)));
}

void CWnd::GetWindowText(CString& rString) const {
  int n = GetWindowTextLength();
  // One more than the length, for the closing zero that WM_GETTEXT writes. ReleaseBuffer then
  // takes the length really copied.
  char* buf = rString.GetBuffer(n + 1);
  int got = GetWindowText(buf, n + 1);
  rString.ReleaseBuffer(got);
}

int CWnd::GetWindowTextLength() const {
  return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH, 0, 0));
}

void CWnd::SetDlgItemText(int nID, LPCSTR lpszString) {
  if (CWnd* w = GetDlgItem(nID)) w->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const {
  CWnd* w = GetDlgItem(nID);
  if (!w) {
    // A missing control leaves an empty string in the buffer and not whatever the caller had
    // there.
    if (lpStr && nMaxCount > 0) lpStr[0] = '\0';
    return 0;
  }
  return w->GetWindowText(lpStr, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  rString.Empty();
  if (CWnd* w = GetDlgItem(nID)) w->GetWindowText(rString);
  return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
  CString s;
  if (bSigned) s.Format("%d", static_cast<int>(nValue));
  else s.Format("%u", nValue);
  SetDlgItemText(nID, s);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
  CString s;
  GetDlgItemText(nID, s);
  s.Trim();
  // Set to FALSE at the start, so each early return reports failure. This is how a caller tells a
  // real 0 from text that is no number.
  if (lpTrans) *lpTrans = FALSE;
  if (s.IsEmpty()) return 0;
  const char* p = s;
  char* end = nullptr;
  // strtoll reports an overflow through errno alone and does not clear it on success, so it must
  // be 0 beforehand.
  errno = 0;
  long long v = std::strtoll(p, &end, 10);
  // The whole trimmed text has to be a number: " 42 " gives 42, while "12a" and an empty field
  // give 0 with *lpTrans FALSE.
  if (end == p || *end != '\0' || errno) return 0;
  // The range follows the kind asked for: "-1" fails as unsigned, but as signed it succeeds and
  // comes back as 0xFFFFFFFF, to be cast to int by the caller.
  if (!bSigned && (v < 0 || v > 0xFFFFFFFFLL)) return 0;
  if (bSigned && (v < INT32_MIN || v > INT32_MAX)) return 0;
  if (lpTrans) *lpTrans = TRUE;
  return static_cast<UINT>(v);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
  if (CWnd* w = GetDlgItem(nIDButton)) w->SendMessage(BM_SETCHECK, nCheck, 0);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  CWnd* w = GetDlgItem(nIDButton);
  return w ? static_cast<UINT>(w->SendMessage(BM_GETCHECK, 0, 0)) : 0;
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  // The ids of the group must follow one another without gaps. Each button is set, checked or not,
  // so exactly the one named stays checked.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id) CheckDlgButton(id, id == nIDCheckButton ? 1 : 0);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
  // 0 stands for "none checked", so it is of no use as the id of a radio button.
  for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
    if (IsDlgButtonChecked(id)) return id;
  return 0;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
  auto h = reinterpret_cast<HFONT>(const_cast<CWnd*>(this)->SendMessage(WM_GETFONT, 0, 0));
  return h ? CFont::FromHandle(h) : nullptr;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  // Both sizes are remembered apart for GetIcon, but a top-level window shows whichever was set
  // last. A null icon empties the slot and leaves the picture shown.
  HICON& slot = bBigIcon ? m_pState->iconBig : m_pState->iconSmall;
  HICON old = slot;
  slot = hIcon;
  if (hIcon && m_pState->widget && m_pState->widget->isWindow())
    m_pState->widget->setWindowIcon(QIcon(QPixmap::fromImage(hIcon->image)));
  return old;
}

HICON CWnd::GetIcon(BOOL bBigIcon) const { return bBigIcon ? m_pState->iconBig : m_pState->iconSmall; }

// ---------------------------------------------------------------------------
// Showing and placing

BOOL CWnd::ShowWindow(int nCmdShow) {
  QWidget* w = m_pState->widget;
  if (!w) return FALSE;
  // The result is the state before the call, taken from the window's own flag and not from whether
  // it can be seen.
  BOOL was = !w->isHidden();
  switch (nCmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: w->showMinimized(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
      // The attribute holds for this one show and is taken back, so a later ordinary show
      // activates the window again.
      w->setAttribute(Qt::WA_ShowWithoutActivating, true);
      w->show();
      w->setAttribute(Qt::WA_ShowWithoutActivating, false);
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      // showNormal would change the window state, which a child does not have; it is simply shown.
      if (w->isWindow()) w->showNormal(); else w->show();
      break;
    default: w->show(); break;
  }
  // Where the frame is known at once.
  if (w->isWindow()) FitToFrameOnceKnown(w);
  // The stored bit follows each call, for the time when there is no widget to ask.
  if (nCmdShow == SW_HIDE) m_pState->style &= ~WS_VISIBLE;
  else m_pState->style |= WS_VISIBLE;
  return was;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
  QWidget* w = m_pState->widget;
  if (!w) return FALSE;
  BOOL wasDisabled = !w->isEnabled();
  // The two are equal exactly when something changes: TRUE and TRUE enables a disabled window,
  // FALSE and FALSE disables an enabled one. In the other cases no WM_ENABLE is sent.
  if (bEnable == wasDisabled) {
    w->setEnabled(bEnable != FALSE);
    SendMessage(WM_ENABLE, bEnable, 0);
  }
  return wasDisabled;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  WndState* st = m_pState;
  QWidget* w = st->widget;
  if (!w) return FALSE;
  // Starting from the present rectangle lets SWP_NOMOVE and SWP_NOSIZE keep their part. For a
  // top-level window it is the outer one, frame included, for a child the one within its parent.
  QRect g = w->isWindow() ? uiqt::OuterRect(w) : w->geometry();
  if (!(nFlags & SWP_NOMOVE)) g.moveTo(x, y);
  if (!(nFlags & SWP_NOSIZE)) g.setSize(QSize(std::max(cx, 0), std::max(cy, 0)));
  if (w->isWindow()) {
    PlaceTopLevel(w, st->cls && st->cls->name == "#32770", g, !(nFlags & SWP_NOMOVE), !(nFlags & SWP_NOSIZE));
  } else {
    w->setGeometry(g);
  }
  if (!(nFlags & SWP_NOZORDER) && pWndInsertAfter) {
    // Top and topmost do the same: the window is raised now, but does not stay above others later.
    if (pWndInsertAfter == &wndTop || pWndInsertAfter == &wndTopMost) uiqt::RaiseWindow(w);
    else if (pWndInsertAfter == &wndBottom) w->lower();
    else if (QWidget* after = pWndInsertAfter->m_pState->widget) {
      // After that window in the order of the siblings, which is the order
      // the dialog's tab stops follow: before the sibling that follows it.
      QWidget* parent = w->parentWidget();
      QWidget* next = nullptr;
      // The order can be set between siblings only; a window with another parent, or this one
      // itself, changes nothing.
      if (parent && after->parentWidget() == parent && after != w) {
        const auto kids = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        const auto it = std::find(kids.begin(), kids.end(), after);
        for (auto k = it == kids.end() ? it : it + 1; k != kids.end() && !next; ++k)
          if (*k != w) next = *k;
        // With siblings A, B, C, placing A after B finds C as next and puts A beneath it, giving
        // B, A, C. If nothing follows, raising the widget makes it the last.
        if (next) w->stackUnder(next);
        else w->raise();
      }
    }
  }
  // A hidden window hears of its new size at once, as on the system.
  if (!w->isVisible() && st->created && st->client && st->client->size() != st->lastSize) {
    // Qt holds back the resize event of a hidden widget until it is shown. Storing the size first
    // means that the late event finds nothing new and sends no second WM_SIZE.
    st->lastSize = st->client->size();
    if (!st->qtPaints) st->invalid = QRegion(st->client->rect());
    SendMessage(WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(st->lastSize.width()), static_cast<WORD>(st->lastSize.height())));
  }
  // Shown without activation, so placing a window does not take the focus from another.
  if (nFlags & SWP_SHOWWINDOW) ShowWindow(SW_SHOWNA);
  if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
  return TRUE;
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
  QWidget* w = m_pState->widget;
  if (!w || !lpRect) {
    if (lpRect) *lpRect = CRect();
    return;
  }
  if (w->isWindow()) {
    *lpRect = uiqt::CR(uiqt::OuterRect(w));
  } else {
    // A child has no frame of its own here, so its widget's place on the screen and its size are
    // the whole rectangle.
    QPoint tl = w->mapToGlobal(QPoint(0, 0));
    *lpRect = CRect(tl.x(), tl.y(), tl.x() + w->width(), tl.y() + w->height());
  }
}

void CWnd::GetClientRect(LPRECT lpRect) const {
  QWidget* c = m_pState->client;
  // A scrolling control not shown yet lays out its viewport only when it is
  // first shown, but its client area is asked for before that (a dialog
  // sizes a list's columns as it starts): it is laid out now.
  auto* area = qobject_cast<QAbstractScrollArea*>(m_pState->widget);
  // Applies just when the client is the viewport of a scroll area whose resize Qt has put off.
  // Sending the event now lays the viewport out, so its width and height below are real.
  if (area && c == area->viewport() && area->testAttribute(Qt::WA_PendingResizeEvent)) {
    QResizeEvent resize(area->size(), QSize());
    QCoreApplication::sendEvent(area, &resize);
  }
  if (lpRect) *lpRect = c ? CRect(0, 0, c->width(), c->height()) : CRect();
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
  QWidget* c = m_pState->client;
  if (!c || !lpPoint) return;
  QPoint g = c->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
  *lpPoint = CPoint(g.x(), g.y());
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
  // Treats the rectangle as two points, its top left and bottom right corners, which relies on
  // RECT laying out left, top, right and bottom in this order.
  ClientToScreen(reinterpret_cast<LPPOINT>(lpRect));
  ClientToScreen(reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
  QWidget* c = m_pState->client;
  if (!c || !lpPoint) return;
  QPoint p = c->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
  *lpPoint = CPoint(p.x(), p.y());
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
  ScreenToClient(reinterpret_cast<LPPOINT>(lpRect));
  ScreenToClient(reinterpret_cast<LPPOINT>(lpRect) + 1);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const { MapWindowPoints(pwndTo, reinterpret_cast<LPPOINT>(lpRect), 2); }

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
  for (UINT i = 0; i < nCount; ++i) {
    // Goes by way of the screen: with pwndTo null the points stay in screen coordinates.
    ClientToScreen(&lpPoint[i]);
    if (pwndTo) pwndTo->ScreenToClient(&lpPoint[i]);
  }
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  QWidget* w = m_pState->widget;
  if (!w) return;
  CRect area;
  CWnd* around = pAlternateOwner ? pAlternateOwner : GetOwner();
  // A hidden or minimised owner has no useful rectangle to centre on, so the screen serves
  // instead.
  if (around && around->m_pState->widget && around->IsWindowVisible() && !around->IsIconic()) {
    around->GetWindowRect(&area);
  } else {
    area = CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  }
  CRect r;
  GetWindowRect(&r);
  // Half of the room left over goes on each side: an area from 100 to 500 across and a window 200
  // wide give x = 100 + (400 - 200) / 2 = 200. A window larger than the area comes out beyond its
  // left or top edge.
  int x = area.left + (area.Width() - r.Width()) / 2;
  int y = area.top + (area.Height() - r.Height()) / 2;
  if (GetStyle() & WS_CHILD) {
    CPoint p(x, y);
    // SetWindowPos takes a child's position relative to its parent's client area, so the screen
    // position is converted.
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&p);
    x = p.x;
    y = p.y;
  }
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
  if (!lpwndpl || !m_pState->widget) return FALSE;
  QWidget* w = m_pState->widget;
  lpwndpl->flags = 0;
  lpwndpl->showCmd = w->isHidden() ? SW_HIDE : w->isMinimized() ? SW_SHOWMINIMIZED
                                             : w->isMaximized() ? SW_SHOWMAXIMIZED
                                                                : SW_SHOWNORMAL;
  lpwndpl->ptMinPosition = CPoint(-1, -1);
  lpwndpl->ptMaxPosition = CPoint(-1, -1);
  // normalGeometry is the place a restore goes back to while the window is maximised or minimised.
  // When Qt has none to give, the present one is used.
  QRect n = w->isWindow() ? w->normalGeometry() : w->geometry();
  if (!n.isValid()) n = w->geometry();
  // The rectangle a restore gives, frame included, as MoveWindow and
  // SetWindowPlacement take it.
  if (w->isWindow()) n = uiqt::OuterRect(w, n);
  lpwndpl->rcNormalPosition = uiqt::CR(n);
  return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) {
  if (!lpwndpl || !m_pState->widget) return FALSE;
  // Moved before it is shown, so the window appears in its place and a maximised one has the
  // rectangle to go back to.
  MoveWindow(&lpwndpl->rcNormalPosition, TRUE);
  ShowWindow(static_cast<int>(lpwndpl->showCmd));
  return TRUE;
}

void CWnd::BringWindowToTop() {
  if (QWidget* w = m_pState->widget) uiqt::RaiseWindow(w);
}

BOOL CWnd::SetForegroundWindow() {
  QWidget* w = m_pState->widget;
  if (!w) return FALSE;
  uiqt::RaiseWindow(w->window());
  w->window()->activateWindow();
  return TRUE;
}

CWnd* CWnd::SetActiveWindow() {
  // Read before the change, since the result is the window that was active until now.
  CWnd* old = GetActiveWindow();
  SetForegroundWindow();
  return old;
}

CWnd* CWnd::GetActiveWindow() { return uiqt::WndOf(QApplication::activeWindow()); }

CWnd* CWnd::WindowFromPoint(POINT point) {
  QPoint g(point.x, point.y);
  // The topmost visible top-level window of this process under the point.
  const auto tops = QApplication::topLevelWidgets();
  QWidget* hit = nullptr;
  for (QWidget* t : tops) {
    // Top-level widgets that belong to no window of this layer do not count.
    if (!t->isVisible() || !uiqt::WndOf(t, false)) continue;
    if (t->frameGeometry().contains(g)) {
      // Among windows that overlap at the point the active one wins; otherwise the first in Qt's
      // list stays. An open pop-up widget takes precedence over both.
      if (!hit || (QApplication::activeWindow() == t)) hit = t;
    }
  }
  if (QWidget* active = QApplication::activePopupWidget()) hit = active;
  if (!hit) return nullptr;
  QWidget* child = hit->childAt(hit->mapFromGlobal(g));
  // Windows that let the mouse through (statics) do not count.
  while (child && child->testAttribute(Qt::WA_TransparentForMouseEvents)) child = child->parentWidget();
  return uiqt::WndOf(child ? child : hit);
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const {
  // The first child whose rectangle, in client coordinates, contains the point wins; hidden ones
  // are passed over. A point in the client area with no child gives this window, one outside gives
  // null.
  for (CWnd* c : ChildWindows(this)) {
    CRect r;
    c->GetWindowRect(&r);
    ScreenToClient(&r);
    if (c->IsWindowVisible() && r.PtInRect(point)) return c;
  }
  CRect me;
  GetClientRect(&me);
  return me.PtInRect(point) ? const_cast<CWnd*>(this) : nullptr;
}

// ---------------------------------------------------------------------------
// Painting

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
  WndState* st = m_pState;
  QWidget* c = st->client;
  if (!c) return;
  QRect r = lpRect ? uiqt::QR(*lpRect) : c->rect();
  // The invalid region is recorded even while redraw is off, and just the request to Qt is left
  // out. The paint event takes this region away from what counts as present, so that part goes
  // through WM_PAINT again.
  st->invalid += r;
  if (bErase) st->erase = true;
  if (st->redrawOff == 0) c->update(r);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase) {
  // No region, or an object that is none, means the whole client.
  auto* r = pRgn ? uiqt::RegionOf(pRgn->m_hObject) : nullptr;
  if (!r) {
    Invalidate(bErase);
    return;
  }
  WndState* st = m_pState;
  if (!st->client) return;
  st->invalid += r->region;
  if (bErase) st->erase = true;
  st->client->update(r->region);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
  WndState* st = m_pState;
  if (!st->client) return;
  // Takes the area off the record, so UpdateWindow does not repaint it. A wish to erase that was
  // made earlier stays set.
  st->invalid -= lpRect ? QRegion(uiqt::QR(*lpRect)) : QRegion(st->client->rect());
}

void CWnd::UpdateWindow() {
  WndState* st = m_pState;
  QWidget* c = st->client;
  if (!c || !c->isVisible()) return;
  if (st->qtPaints) {
    c->repaint();
    return;
  }
  // repaint() runs the paint event, and with it WM_PAINT, before it returns. Nothing happens when
  // no area is invalid, nor above when the client is not visible.
  if (!st->invalid.isEmpty()) c->repaint(st->invalid);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  if (flags & RDW_INVALIDATE) {
    if (prgnUpdate) InvalidateRgn(prgnUpdate, (flags & RDW_ERASE) != 0);
    else InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
    // The children are invalidated without RDW_UPDATENOW, so all areas are marked before the block
    // below paints the first one.
    if (flags & RDW_ALLCHILDREN)
      for (CWnd* c : ChildWindows(this)) c->RedrawWindow(nullptr, nullptr, flags & ~RDW_UPDATENOW);
  }
  if (flags & RDW_VALIDATE) ValidateRect(lpRectUpdate);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    UpdateWindow();
    if (flags & RDW_ALLCHILDREN)
      for (CWnd* c : ChildWindows(this)) c->UpdateWindow();
  }
  return TRUE;
}

void CWnd::SetRedraw(BOOL bRedraw) { SendMessage(WM_SETREDRAW, bRedraw, 0); }

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL) {
  QRect b = m_pState->invalid.boundingRect();
  if (lpRect) *lpRect = uiqt::CR(b);
  return !b.isEmpty();
}

CDC* CWnd::GetDC() {
  // The context is a new object the caller has to give back to ReleaseDC, which deletes it.
  // Detaching it then puts the drawing on the screen.
  auto* dc = new CClientDC(this);
  return dc;
}

CDC* CWnd::GetWindowDC() {
  auto* dc = new CWindowDC(this);
  return dc;
}

int CWnd::ReleaseDC(CDC* pDC) {
  delete pDC;
  return 1;
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint) {
  auto* dc = new CDC;
  // The paint argument makes this send WM_ERASEBKGND when an erase is due and fill in the update
  // rectangle, before the caller draws.
  uiqt::AttachWindowDC(this, dc, true, lpPaint);
  return dc;
}

void CWnd::EndPaint(const PAINTSTRUCT* lpPaint) {
  // The context is found again through the handle that BeginPaint stored in the structure, so each
  // BeginPaint needs its EndPaint with the same structure.
  if (lpPaint && lpPaint->hdc) delete CDC::FromHandle(lpPaint->hdc);
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT) {
  WndState* st = m_pState;
  QWidget* c = st->client;
  if (!c) return;
  if (!st->qtPaints) {
    QImage& buf = uiqt::EnsureBuffer(st, c);
    QRect area = lpRect ? uiqt::QR(*lpRect) : c->rect();
    // Copied out first: drawing the picture onto itself could read pixels that were already
    // overwritten.
    QImage part = buf.copy(area);
    {
      QPainter p(&buf);
      p.setClipRect(area);
      p.drawImage(area.topLeft() + QPoint(xAmount, yAmount), part);
    }
    // What the shifted picture does not cover: an area 100 wide scrolled by -10 leaves the strip
    // from 90 to 100, and that strip alone becomes invalid.
    QRegion exposed = QRegion(area).subtracted(QRegion(area.translated(xAmount, yAmount)));
    st->invalid += exposed;
    st->erase = true;
    // The area counts as present, so the paint event shows the moved picture from the store and
    // sends WM_PAINT just for the uncovered strip.
    st->present += area;
    c->update(area);
    // Children move with the picture, as on the system.
    if (!lpRect)
      for (CWnd* k : ChildWindows(this))
        if (QWidget* kw = k->GetWidget()) kw->move(kw->pos() + QPoint(xAmount, yAmount));
  } else {
    c->scroll(xAmount, yAmount);
  }
}

// ---------------------------------------------------------------------------
// Focus, capture, timers

CWnd* CWnd::SetFocus() {
  CWnd* old = GetFocus();
  if (QWidget* w = m_pState->widget) {
    // A focus in a window that is not active would take no keys, so a top-level window is
    // activated first.
    if (w->isWindow()) w->activateWindow();
    w->setFocus(Qt::OtherFocusReason);
  }
  return old;
}

CWnd* CWnd::GetFocus() { return uiqt::WndOf(QApplication::focusWidget()); }

CWnd* CWnd::SetCapture() {
  CWnd* old = GetCapture();
  if (old == this) return old;
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  // Recorded before the former holder is told, so its handler already sees the new one.
  g_capture = m_hWnd;
  // The grab needs a visible widget. For a hidden window the capture is on record without a grab.
  if (QWidget* c = m_pState->client; c && c->isVisible()) uiqt::GrabMouse(c);
  if (old) old->SendMessage(WM_CAPTURECHANGED, 0, static_cast<LPARAM>(m_hWnd));
  return old;
}

CWnd* CWnd::GetCapture() { return g_capture ? FromHandlePermanent(g_capture) : nullptr; }

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
  return m_hWnd ? ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer) : 0;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return m_hWnd ? ::KillTimer(m_hWnd, nIDEvent) : FALSE; }

BOOL CWnd::TrackMouseLeave() {
  m_pState->trackLeave = true;
  return TRUE;
}

// ---------------------------------------------------------------------------
// Scroll bars

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO si, BOOL bRedraw) {
  if (!si) return FALSE;
  // SB_CTL means that this window is itself a scroll bar control, so the request goes to it as a
  // message. The other two are the bars of a window and live in its state.
  if (nBar == SB_CTL) return static_cast<BOOL>(SendMessage(SBM_SETSCROLLINFO, bRedraw, reinterpret_cast<LPARAM>(si)));
  if (nBar != SB_HORZ && nBar != SB_VERT) return FALSE;
  SCROLLINFO& cur = m_pState->scroll[nBar];
  // Only the parts named in fMask change; the rest keeps its last values, and the position is then
  // fitted to the result.
  if (si->fMask & SIF_RANGE) { cur.nMin = si->nMin; cur.nMax = si->nMax; }
  if (si->fMask & SIF_PAGE) cur.nPage = si->nPage;
  if (si->fMask & SIF_POS) cur.nPos = si->nPos;
  // The last position is where the final page begins: range 0 to 99 with a page of 10 gives 99 - 9
  // = 90, so a position of 95 becomes 90. With page 0 the maximum itself can be reached.
  int maxPos = cur.nMax - std::max(0, static_cast<int>(cur.nPage) - 1);
  // The inner max covers a page larger than the range, where the upper limit would fall below
  // nMin; the position is nMin then.
  cur.nPos = std::clamp(cur.nPos, cur.nMin, std::max(cur.nMin, maxPos));
  return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO si, UINT nMask) {
  if (!si) return FALSE;
  si->fMask = nMask;
  if (nBar == SB_CTL) return static_cast<BOOL>(SendMessage(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(si)));
  if (nBar != SB_HORZ && nBar != SB_VERT) return FALSE;
  const SCROLLINFO& cur = m_pState->scroll[nBar];
  if (nMask & SIF_RANGE) { si->nMin = cur.nMin; si->nMax = cur.nMax; }
  if (nMask & SIF_PAGE) si->nPage = cur.nPage;
  if (nMask & SIF_POS) si->nPos = cur.nPos;
  // No drag is followed separately for these bars, so the tracking position is the current one.
  if (nMask & SIF_TRACKPOS) si->nTrackPos = cur.nPos;
  return TRUE;
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
  if (nBar == SB_CTL) return static_cast<int>(SendMessage(SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw));
  int old = GetScrollPos(nBar);
  // The mask names the position alone, so the zeros for range and page are not taken over.
  // SetScrollInfo limits the new position.
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, nPos, 0};
  SetScrollInfo(nBar, &si, bRedraw);
  return old;
}

int CWnd::GetScrollPos(int nBar) const {
  if (nBar == SB_CTL) return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(SBM_GETPOS, 0, 0));
  return (nBar == SB_HORZ || nBar == SB_VERT) ? m_pState->scroll[nBar].nPos : 0;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  SCROLLINFO si{sizeof si, SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
  SetScrollInfo(nBar, &si, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  const_cast<CWnd*>(this)->GetScrollInfo(nBar, &si, SIF_RANGE);
  if (lpMinPos) *lpMinPos = si.nMin;
  if (lpMaxPos) *lpMaxPos = si.nMax;
}

int CWnd::GetScrollLimit(int nBar) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(nBar, &si, SIF_ALL);
  // The same calculation as in SetScrollInfo, so this is the largest position that call lets
  // stand.
  return si.nMax - std::max(0, static_cast<int>(si.nPage) - 1);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
  // Concerns a scroll bar control only; for a window's own bars the call does nothing.
  if (static_cast<int>(nBar) == SB_CTL) ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

CScrollBar* CWnd::GetScrollBarCtrl(int) const { return nullptr; }

// ---------------------------------------------------------------------------
// Menus, data, boxes

CMenu* CWnd::GetMenu() const { return m_pState->menu; }

BOOL CWnd::SetMenu(CMenu* pMenu) {
  // Just the pointer is kept, so the menu object must live as long as the window uses it.
  m_pState->menu = pMenu;
  DrawMenuBar();
  return TRUE;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
  WndState* st = m_pState;
  // Built at the first request and kept, so changes the program makes to it last. With bRevert a
  // fresh menu replaces it and null is returned, which makes pointers from earlier calls invalid.
  if (bRevert || !st->sysMenu) {
    st->sysMenu = std::make_unique<CMenu>();
    st->sysMenu->CreatePopupMenu();
    st->sysMenu->AppendMenu(MF_STRING, SC_RESTORE, "&Restore");
    st->sysMenu->AppendMenu(MF_STRING, SC_MOVE, "&Move");
    st->sysMenu->AppendMenu(MF_STRING, SC_SIZE, "&Size");
    st->sysMenu->AppendMenu(MF_STRING, SC_MINIMIZE, "Mi&nimize");
    st->sysMenu->AppendMenu(MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    st->sysMenu->AppendMenu(MF_SEPARATOR, 0, nullptr);
    st->sysMenu->AppendMenu(MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    if (bRevert) return nullptr;
  }
  return st->sysMenu.get();
}

void CWnd::DrawMenuBar() {
  // Frames show their menu as a bar; the pop-ups refresh as they open, the
  // bar's own items when the program calls this.
  if (auto* frame = dynamic_cast<CFrameWnd*>(this)) frame->BuildMenuBar();
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    // DoDataExchange moves the data in the direction of the flag and breaks off by throwing
    // CUserException when a field is refused. Fields exchanged before that are not put back.
    DoDataExchange(&dx);
  } catch (CUserException&) {
    return FALSE;
  }
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  return ShowMessageBox(this, lpszText, lpszCaption, nType);
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  for (CWnd* c : ChildWindows(this)) {
    CCmdUI ui;
    ui.m_nID = static_cast<UINT>(c->GetDlgCtrlID());
    ui.m_pOther = c;
    // Each child is presented as a command of its own id. Just what a handler set is applied:
    // enabling if it was changed, the check if it is not negative, the text if it was given.
    if (ui.DoUpdate(pTarget, bDisableIfNoHndler) || ui.m_bEnableChanged) {
      if (ui.m_bEnableChanged) c->EnableWindow(ui.m_bEnabled);
      if (ui.m_nCheck >= 0) c->SendMessage(BM_SETCHECK, static_cast<WPARAM>(ui.m_nCheck), 0);
      if (ui.m_bTextSet) c->SetWindowText(ui.m_strText);
    }
  }
}

// ---------------------------------------------------------------------------
// Default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// These handlers all go back to Default(), which repeats the current message with its original
// arguments. An override that calls the base class thus asks for the default behaviour, and one
// that does not suppresses it.
void CWnd::OnDestroy() { Default(); }

void CWnd::OnNcDestroy() {
  CWinApp* app = AfxGetApp();
  if (app && app->m_pMainWnd == this) {
    // The main window ends the program's loop. The pointer is cleared before the quit is posted,
    // so no later code reaches the dying window through it.
    app->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
  // The handle goes first and PostNcDestroy comes last, because an override of that may delete
  // this object.
  DestroyHandle();
  PostNcDestroy();
}

void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (!lpDrawItemStruct) return;
  CWnd* child = FromHandlePermanent(lpDrawItemStruct->hwndItem);
  // The control draws itself through DrawItem, reached by OnChildNotify. The test against this
  // keeps a window that is its own sender from being called back.
  if (child && child != this) child->OnChildNotify(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(lpDrawItemStruct), nullptr);
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (!lpMeasureItemStruct) return;
  // The structure for measuring names no window, just an id, so the control is searched for among
  // the children.
  CWnd* child = GetDlgItem(nIDCtl);
  if (child) child->OnChildNotify(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(lpMeasureItemStruct), nullptr);
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
  if (!lpCompareItemStruct) return 0;
  CWnd* child = FromHandlePermanent(lpCompareItemStruct->hwndItem);
  // Stays 0, meaning equal, when no control answers.
  LRESULT r = 0;
  if (child && child != this) child->OnChildNotify(WM_COMPAREITEM, 0, reinterpret_cast<LPARAM>(lpCompareItemStruct), &r);
  return static_cast<int>(r);
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct) {
  if (!lpDeleteItemStruct) return;
  CWnd* child = FromHandlePermanent(lpDeleteItemStruct->hwndItem);
  if (child && child != this) child->OnChildNotify(WM_DELETEITEM, 0, reinterpret_cast<LPARAM>(lpDeleteItemStruct), nullptr);
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() {
  // Capture is given up first, so whatever drag the window was following ends before the default
  // runs.
  if (GetCapture() == this) ReleaseCapture();
  Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }

// ---------------------------------------------------------------------------
// Window contexts

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {
  m_ps = PAINTSTRUCT{};
  // Does what BeginPaint does, erase included, with the update rectangle in m_ps. The destructor
  // detaches and so ends the drawing.
  if (pWnd) uiqt::AttachWindowDC(pWnd, this, true, &m_ps);
}

CPaintDC::~CPaintDC() { uiqt::DcDetach(this); }

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd) {
  // Opened inside a WM_PAINT it joins that paint; at other times its release puts the picture on
  // the screen without a WM_PAINT.
  if (pWnd) uiqt::AttachWindowDC(pWnd, this, pWnd->GetState()->inPaint, nullptr);
}

CClientDC::~CClientDC() { uiqt::DcDetach(this); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_pWnd(pWnd) {
  // Covers the same client area as CClientDC; the window manager's frame cannot be drawn on.
  if (pWnd) uiqt::AttachWindowDC(pWnd, this, pWnd->GetState()->inPaint, nullptr);
}

CWindowDC::~CWindowDC() { uiqt::DcDetach(this); }

// ---------------------------------------------------------------------------
// Window classes of plain windows

namespace {
int g_classSerial = 0;
}

BOOL AfxRegisterClass(const WNDCLASS* lpWndClass) {
  if (!lpWndClass || !lpWndClass->lpszClassName) return FALSE;
  // A name can be registered once, and upper or lower case makes no difference. The built-in names
  // are taken as well.
  if (uiqt::FindWndClass(lpWndClass->lpszClassName)) return FALSE;
  WndClass c;
  c.name = lpWndClass->lpszClassName;
  c.style = lpWndClass->style;
  c.cursor = lpWndClass->hCursor;
  c.background = lpWndClass->hbrBackground;
  c.icon = lpWndClass->hIcon;
  uiqt::RegisterWndClass(c);
  return TRUE;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  static std::map<std::tuple<UINT, HCURSOR, HBRUSH, HICON>, CString> made;
  auto key = std::make_tuple(nClassStyle, hCursor, hbrBackground, hIcon);
  auto it = made.find(key);
  // The same four arguments give the same name again and no second class. The pointer returned
  // stays usable, as the strings live in the static map and are not removed.
  if (it != made.end()) return it->second;
  CString name;
  // The serial number keeps names apart: the first class made with style 8 is "Afx:1:8". The style
  // is written in hexadecimal.
  name.Format("Afx:%d:%x", ++g_classSerial, nClassStyle);
  WNDCLASS wc{};
  wc.style = nClassStyle;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.hIcon = hIcon;
  wc.lpszClassName = name;
  AfxRegisterClass(&wc);
  return made.emplace(key, name).first->second;
}

// ---------------------------------------------------------------------------
// Free functions

HWND GetFocus() {
  CWnd* w = CWnd::GetFocus();
  return w ? w->m_hWnd : 0;
}

HWND SetFocus(HWND hWnd) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  // An unknown handle leaves the focus alone and returns the present one.
  CWnd* old = w ? w->SetFocus() : CWnd::GetFocus();
  return old ? old->m_hWnd : 0;
}

HWND GetCapture() { return g_capture; }

BOOL ReleaseCapture() {
  HWND old = g_capture;
  if (!old) return TRUE;
  // Cleared before the message, so a handler of WM_CAPTURECHANGED finds no capture, and a nested
  // ReleaseCapture has nothing to do.
  g_capture = 0;
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  if (CWnd* w = CWnd::FromHandlePermanent(old)) w->SendMessage(WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND SetCapture(HWND hWnd) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  CWnd* old = w ? w->SetCapture() : nullptr;
  return old ? old->m_hWnd : 0;
}

HWND GetParent(HWND hWnd) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  CWnd* p = w ? w->GetParent() : nullptr;
  // This and the other functions on handles look the window up in this process. An unknown handle
  // gives 0, FALSE or null and changes nothing.
  return p ? p->m_hWnd : 0;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  CWnd* w = CWnd::FromHandlePermanent(hDlg);
  CWnd* c = w ? w->GetDlgItem(nIDDlgItem) : nullptr;
  return c ? c->m_hWnd : 0;
}

int GetDlgCtrlID(HWND hWnd) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  return w ? w->GetDlgCtrlID() : 0;
}

BOOL IsWindowVisible(HWND hWnd) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  return w && w->IsWindowVisible();
}

BOOL IsWindowEnabled(HWND hWnd) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  return w && w->IsWindowEnabled();
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  return w ? w->EnableWindow(bEnable) : FALSE;
}

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  return w ? w->ShowWindow(nCmdShow) : FALSE;
}

BOOL DestroyWindow(HWND hWnd) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  return w ? w->DestroyWindow() : FALSE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  if (!w) return FALSE;
  w->InvalidateRect(lpRect, bErase);
  return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  if (!w) return FALSE;
  w->UpdateWindow();
  return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  if (!w) return FALSE;
  w->GetClientRect(lpRect);
  return TRUE;
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  if (!w) return FALSE;
  w->GetWindowRect(lpRect);
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  if (!w) return FALSE;
  w->ScreenToClient(lpPoint);
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  if (!w) return FALSE;
  w->ClientToScreen(lpPoint);
  return TRUE;
}

HWND WindowFromPoint(POINT point) {
  CWnd* w = CWnd::WindowFromPoint(point);
  return w ? w->m_hWnd : 0;
}

int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  return w ? w->GetWindowText(lpString, nMaxCount) : 0;
}

BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString) {
  CWnd* w = CWnd::FromHandlePermanent(hWnd);
  if (!w) return FALSE;
  w->SetWindowText(lpString);
  return TRUE;
}

BOOL GetCursorPos(LPPOINT lpPoint) {
  if (!lpPoint) return FALSE;
  *lpPoint = CPoint(g_cursorPos.x(), g_cursorPos.y());
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  // Stored at once, so a GetCursorPos right after this agrees without waiting for the mouse event
  // that follows.
  g_cursorPos = QPoint(x, y);
  QCursor::setPos(x, y);
  return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) {
  if (!lpEventTrack) return FALSE;
  CWnd* w = CWnd::FromHandlePermanent(lpEventTrack->hwndTrack);
  if (!w) return FALSE;
  // TME_CANCEL wins when both flags are given. Hovering is not tracked.
  if (lpEventTrack->dwFlags & TME_CANCEL) w->GetState()->trackLeave = false;
  else if (lpEventTrack->dwFlags & TME_LEAVE) w->TrackMouseLeave();
  return TRUE;
}

// Knows Shift, Control, Alt and the three mouse buttons; other keys read as up. Left and right
// keys are not told apart.
SHORT GetKeyState(int nVirtKey) {
  bool down = false;
  switch (nVirtKey) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: down = g_mods & Qt::ShiftModifier; break;
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: down = g_mods & Qt::ControlModifier; break;
    case VK_MENU: down = g_mods & Qt::AltModifier; break;
    case VK_LBUTTON: down = g_buttons & Qt::LeftButton; break;
    case VK_RBUTTON: down = g_buttons & Qt::RightButton; break;
    case VK_MBUTTON: down = g_buttons & Qt::MiddleButton; break;
    default: break;
  }
  // Just the high bit is set, so callers test for a negative value or for 0x8000. The low bit, the
  // toggled state of keys such as Caps Lock, is not reported.
  return down ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int vKey) { return GetKeyState(vKey); }

HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName) {
  const auto tops = QApplication::topLevelWidgets();
  for (QWidget* t : tops) {
    CWnd* w = uiqt::WndOf(t, false);
    if (!w || !w->m_hWnd) continue;
    WndState* st = w->GetState();
    // A null argument matches everything. The class name compares without regard to case.
    if (lpClassName && (!st->cls || st->cls->name.CompareNoCase(lpClassName) != 0)) continue;
    // The title must match exactly, and it is compared with the stored bytes, not with the label
    // made from them for display.
    if (lpWindowName && st->text != lpWindowName) continue;
    return w->m_hWnd;
  }
  return 0;
}
