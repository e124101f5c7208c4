#include "platform/ui/testing/XScreen.h"

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/tests/PeerProcess.h"

namespace uitest {

namespace {

// A program of the system, found in PATH.
std::string Program(const char* name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = dir + "/" + name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return name;
}

// A connection to the display, with its root window; the root's property
// changes come as events.
class Connection {
 public:
  explicit Connection(const std::string& display) {
    int screenNo = 0;
    m_c = xcb_connect(display.c_str(), &screenNo);
    if (xcb_connection_has_error(m_c)) return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
    for (int i = 0; i < screenNo && it.rem; ++i) xcb_screen_next(&it);
    if (!it.rem) return;
    m_root = it.data->root;
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &events);
  }
  ~Connection() { xcb_disconnect(m_c); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  bool Usable() const { return m_root && !xcb_connection_has_error(m_c); }
  xcb_window_t Root() const { return m_root; }

  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return atom;
  }
  // A property's bytes, empty when it is not set.
  std::string Property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
    std::string value;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, name, type, 0, 65536), nullptr);
    if (r) {
      const int bytes = xcb_get_property_value_length(r);
      value.assign(static_cast<const char*>(xcb_get_property_value(r)), static_cast<std::size_t>(std::max(0, bytes)));
    }
    std::free(r);
    return value;
  }
  std::vector<xcb_window_t> Windows(xcb_window_t window, xcb_atom_t name) {
    const std::string bytes = Property(window, name, XCB_ATOM_WINDOW);
    std::vector<xcb_window_t> windows(bytes.size() / sizeof(xcb_window_t));
    if (!windows.empty()) std::memcpy(windows.data(), bytes.data(), windows.size() * sizeof(xcb_window_t));
    return windows;
  }
  bool Size(xcb_window_t window, int* width, int* height) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, window), nullptr);
    if (g) {
      *width = g->width;
      *height = g->height;
    }
    std::free(g);
    return g != nullptr;
  }
  // Sleeps until an event comes or `ms` pass, then drops what came.
  void AwaitEvent(int ms) {
    pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
    poll(&fd, 1, std::max(1, ms));
    while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) std::free(e);
  }

 private:
  xcb_connection_t* m_c = nullptr;
  xcb_window_t m_root = 0;
};

long long Deadline(int programMs) { return RealNowNs() + static_cast<long long>(ScaleTimeout(programMs)) * 1000000; }
int MsLeft(long long deadline) { return static_cast<int>(std::max(0LL, (deadline - RealNowNs()) / 1000000)); }

}  // namespace

XScreen::XScreen() = default;

XScreen::~XScreen() {
  // The manager before the server it is a client of.
  m_manager.reset();
  m_server.reset();
}

bool XScreen::Start(std::string* why) {
  constexpr int kStartMs = 30000;
  m_server = std::make_unique<testpeer::PeerProcess>();
  // The server picks a free display and writes its number.
  if (!m_server->Start({Program("Xvfb"), "-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"})) {
    *why = "Xvfb (package xvfb) could not be started";
    return false;
  }
  std::string number;
  if (!m_server->ReadLine(&number, static_cast<int>(ScaleTimeout(kStartMs))) || number.empty()) {
    *why = "the X server did not start";
    return false;
  }
  m_display = ":" + number;
  m_manager = std::make_unique<testpeer::PeerProcess>();
  if (!m_manager->Start({Program("openbox"), "--sm-disable"}, {"DISPLAY=" + m_display})) {
    *why = "openbox (package openbox) could not be started";
    return false;
  }
  // The manager sets _NET_SUPPORTING_WM_CHECK on the root once it manages
  // the screen.
  Connection x(m_display);
  if (!x.Usable()) {
    *why = "no connection to the X server " + m_display;
    return false;
  }
  const xcb_atom_t check = x.Atom("_NET_SUPPORTING_WM_CHECK");
  const long long deadline = Deadline(kStartMs);
  while (x.Property(x.Root(), check, XCB_ATOM_WINDOW).empty()) {
    if (MsLeft(deadline) == 0) {
      *why = "the window manager did not start on " + m_display;
      return false;
    }
    x.AwaitEvent(MsLeft(deadline));
  }
  return true;
}

bool XScreen::ClientSize(const std::string& title, int* width, int* height, int timeoutMs) const {
  Connection x(m_display);
  if (!x.Usable()) return false;
  const xcb_atom_t clients = x.Atom("_NET_CLIENT_LIST"), name = x.Atom("_NET_WM_NAME"), utf8 = x.Atom("UTF8_STRING");
  const long long deadline = Deadline(timeoutMs);
  for (;;) {
    for (const xcb_window_t w : x.Windows(x.Root(), clients))
      if (x.Property(w, name, utf8) == title) return x.Size(w, width, height);
    if (MsLeft(deadline) == 0) return false;
    // A title set after the window was listed tells the root nothing.
    x.AwaitEvent(std::min(100, MsLeft(deadline)));
  }
}

}  // namespace uitest
