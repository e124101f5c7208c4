#include "platform/ui/WindowFrame.h"

#include <QGuiApplication>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/ui/X11Connection.h"

namespace {

// The kinds of window the window manager frames apart.
enum FrameKind { kNormalWindow, kDialogWindow, kUtilityWindow, kFrameKinds, kNoFrame = -1 };

FrameKind KindOf(const QWidget* w) {
  if (!w || !w->isWindow()) return kNoFrame;
  const Qt::WindowFlags flags = w->windowFlags();
  if (flags & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)) return kNoFrame;
  // A window that chose its own decorations without a title bar: what the
  // manager makes of that differs from one manager to the next.
  if ((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowTitleHint)) return kNoFrame;
  switch (w->windowType()) {
    case Qt::Window: return kNormalWindow;
    case Qt::Dialog:
    case Qt::Sheet: return kDialogWindow;
    case Qt::Tool: return kUtilityWindow;
    default: return kNoFrame;
  }
}

// What is known of the frame of each kind: asked once of the window manager,
// then what a window of the kind was framed with.
struct KnownFrame {
  bool asked = false;
  QMargins frame;
};
KnownFrame& Known(FrameKind kind) {
  static KnownFrame known[kFrameKinds];
  return known[kind];
}

// Only the X11 window manager frames a window after it is shown; elsewhere
// the frame is the platform's from the show on, or there is none.
bool FramedByX11Manager() {
  static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
  return x11;
}

// How long a window manager that says it answers the request may take.
constexpr DWORD kManagerAnswerMs = 5000;

// The frame the window manager says it would put around an unmapped window
// of the type given (_NET_REQUEST_FRAME_EXTENTS), or none.
QMargins AskFrame(const char* windowType) {
  X11Connection x;
  if (!x.Usable()) return QMargins();
  const xcb_atom_t request = x.Atom("_NET_REQUEST_FRAME_EXTENTS"), extents = x.Atom("_NET_FRAME_EXTENTS");
  const std::vector<uint32_t> offered = x.Items(x.Root(), x.Atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
  if (std::find(offered.begin(), offered.end(), request) == offered.end()) return QMargins();

  xcb_connection_t* c = x.Raw();
  const xcb_window_t window = xcb_generate_id(c);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, x.Root(), 0, 0, 100, 100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    x.Screen().root_visual, XCB_CW_EVENT_MASK, &events);
  const xcb_atom_t type = x.Atom(windowType);
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, x.Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &type);
  xcb_client_message_event_t ask;
  std::memset(&ask, 0, sizeof ask);
  ask.response_type = XCB_CLIENT_MESSAGE;
  ask.format = 32;
  ask.window = window;
  ask.type = request;
  xcb_send_event(c, 0, x.Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&ask));
  xcb_flush(c);
  x.AwaitEvent(RealNowNs() + static_cast<long long>(ScaleTimeout(kManagerAnswerMs)) * 1000000,
               [extents](const xcb_generic_event_t& e) {
                 return (e.response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                        reinterpret_cast<const xcb_property_notify_event_t&>(e).atom == extents;
               });
  // Left, right, top, bottom.
  const std::vector<uint32_t> e = x.Items(window, extents, XCB_ATOM_CARDINAL);
  xcb_destroy_window(c, window);
  if (e.size() != 4 || std::any_of(e.begin(), e.end(), [](uint32_t v) { return v > 4096; })) return QMargins();
  return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]), static_cast<int>(e[3]));
}

QMargins AskedFrame(FrameKind kind) {
  KnownFrame& known = Known(kind);
  if (!known.asked) {
    known.asked = true;
    static const char* const kTypes[kFrameKinds] = {"_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
                                                    "_NET_WM_WINDOW_TYPE_UTILITY"};
    known.frame = AskFrame(kTypes[kind]);
  }
  return known.frame;
}

}  // namespace

namespace uiqt {

QMargins FrameGiven(const QWidget* w) {
  if (!w || !w->isWindow()) return QMargins();
  const QRect inner = w->geometry(), outer = w->frameGeometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                  outer.bottom() - inner.bottom());
}

QMargins WindowFrame(const QWidget* w) {
  const QMargins given = FrameGiven(w);
  if (!FramedByX11Manager()) return given;
  const FrameKind kind = KindOf(w);
  if (kind == kNoFrame) return given;
  if (!given.isNull()) {
    // A maximised or full-screen window may be framed otherwise.
    if (!(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
      Known(kind).asked = true;
      Known(kind).frame = given;
    }
    return given;
  }
  return AskedFrame(kind);
}

QRect OuterRect(const QWidget* w, const QRect& inner) {
  const QMargins given = FrameGiven(w);
  if (!given.isNull()) return inner.marginsAdded(given);
  const QMargins m = WindowFrame(w);
  return QRect(inner.topLeft(), inner.size().grownBy(m));
}

QRect OuterRect(const QWidget* w) {
  if (!FrameGiven(w).isNull()) return w->frameGeometry();
  return OuterRect(w, w->geometry());
}

}  // namespace uiqt
