#include "platform/ui/WindowFrame.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/Clock.h"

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

// An X11 connection of our own, for a question whose answer comes as an
// event: Qt reads the events of its own connection on a thread of its own.
class X11Question {
 public:
  X11Question() {
    int screenNo = 0;
    m_c = xcb_connect(nullptr, &screenNo);
    if (xcb_connection_has_error(m_c)) return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
    for (int i = 0; i < screenNo && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) return;
    m_screen = it.data;
  }
  ~X11Question() {
    if (m_window) xcb_destroy_window(m_c, m_window);
    xcb_disconnect(m_c);
  }
  X11Question(const X11Question&) = delete;
  X11Question& operator=(const X11Question&) = delete;

  bool Usable() const { return m_screen && !xcb_connection_has_error(m_c); }

  std::vector<xcb_atom_t> Atoms(const std::vector<const char*>& names) {
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const char* n : names) cookies.push_back(xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(n)), n));
    std::vector<xcb_atom_t> atoms;
    for (auto cookie : cookies) {
      xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(m_c, cookie, nullptr);
      atoms.push_back(r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE));
      std::free(r);
    }
    return atoms;
  }

  // The 32-bit items of a property (atoms, cardinals), none when it is not set.
  std::vector<uint32_t> Property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    std::vector<uint32_t> items;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, name, type, 0, 4096), nullptr);
    if (r && r->format == 32) {
      const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
      items.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return items;
  }

  // The frame the manager says it would put around an unmapped window of the
  // type given (_NET_REQUEST_FRAME_EXTENTS), or none.
  QMargins AskFrame(const char* windowType) {
    const std::vector<xcb_atom_t> a =
        Atoms({"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "_NET_WM_WINDOW_TYPE", windowType});
    const xcb_atom_t supported = a[0], request = a[1], extents = a[2], typeProp = a[3], type = a[4];
    const std::vector<uint32_t> offered = Property(m_screen->root, supported, XCB_ATOM_ATOM);
    if (std::find(offered.begin(), offered.end(), request) == offered.end()) return QMargins();

    m_window = xcb_generate_id(m_c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, m_screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual, XCB_CW_EVENT_MASK, &events);
    xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_window, typeProp, XCB_ATOM_ATOM, 32, 1, &type);
    xcb_client_message_event_t ask;
    std::memset(&ask, 0, sizeof ask);
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = m_window;
    ask.type = request;
    xcb_send_event(m_c, 0, m_screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(m_c);

    const long long deadline = RealNowNs() + static_cast<long long>(ScaleTimeout(kManagerAnswerMs)) * 1000000;
    bool answered = false;
    while (!answered && !xcb_connection_has_error(m_c)) {
      while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
        if ((e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<xcb_property_notify_event_t*>(e)->atom == extents)
          answered = true;
        std::free(e);
      }
      const long long left = deadline - RealNowNs();
      if (answered || left <= 0) break;
      pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(std::max(1LL, left / 1000000)));
    }
    // Left, right, top, bottom.
    const std::vector<uint32_t> e = Property(m_window, extents, XCB_ATOM_CARDINAL);
    if (e.size() != 4 || std::any_of(e.begin(), e.end(), [](uint32_t v) { return v > 4096; })) return QMargins();
    return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]), static_cast<int>(e[3]));
  }

 private:
  xcb_connection_t* m_c = nullptr;
  xcb_screen_t* m_screen = nullptr;
  xcb_window_t m_window = 0;
};

QMargins AskedFrame(FrameKind kind) {
  KnownFrame& known = Known(kind);
  if (!known.asked) {
    known.asked = true;
    static const char* const kTypes[kFrameKinds] = {"_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
                                                    "_NET_WM_WINDOW_TYPE_UTILITY"};
    X11Question q;
    if (q.Usable()) known.frame = q.AskFrame(kTypes[kind]);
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
