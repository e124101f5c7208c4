/*
 * Runs a virtual X server and a window manager as separate processes, then looks at their windows
 * over short-lived X connections. Start must succeed before ClientSize, which connects to the
 * display name Start stored. Both wait by reading properties, then pausing for an X event, until a
 * real-clock deadline passes.
 */
#include "platform/ui/testing/XScreen.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/Clock.h"
#include "platform/core/tests/PeerProcess.h"
#include "platform/ui/X11Connection.h"

namespace uitest {

namespace {

// Unscaled, 30000 ms is 30000000000 ns, too large for 32 bits, so the cast comes before the
// multiplication.
long long Deadline(int programMs) { return RealNowNs() + static_cast<long long>(ScaleTimeout(programMs)) * 1000000; }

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
  if (!m_server->Start({"Xvfb", "-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"})) {
    *why = "Xvfb (package xvfb) could not be started";
    return false;
  }
  std::string number;
  if (!m_server->ReadLine(&number, static_cast<int>(ScaleTimeout(kStartMs))) || number.empty()) {
    *why = "the X server did not start";
    return false;
  }
  // A server that wrote 5 gives ":5". The name stays set even if a later step fails.
  m_display = ":" + number;
  m_manager = std::make_unique<testpeer::PeerProcess>();
  if (!m_manager->Start({"openbox", "--sm-disable"}, {"DISPLAY=" + m_display})) {
    *why = "openbox (package openbox) could not be started";
    return false;
  }
  // The manager sets _NET_SUPPORTING_WM_CHECK on the root once it manages
  // the screen.
  X11Connection x(m_display.c_str());
  if (!x.Usable()) {
    *why = "no connection to the X server " + m_display;
    return false;
  }
  // Watching starts before the first read, so a property set between that read and the wait still
  // brings an event.
  x.WatchProperties(x.Root());
  const xcb_atom_t check = x.Atom("_NET_SUPPORTING_WM_CHECK");
  const long long deadline = Deadline(kStartMs);
  while (x.Property(x.Root(), check, XCB_ATOM_WINDOW).empty()) {
    if (RealNowNs() >= deadline) {
      *why = "the window manager did not start on " + m_display;
      return false;
    }
    x.AwaitEvent(deadline);
  }
  return true;
}

bool XScreen::ClientSize(const std::string& title, int* width, int* height, int timeoutMs) const {
  X11Connection x(m_display.c_str());
  if (!x.Usable()) return false;
  x.WatchProperties(x.Root());
  const xcb_atom_t clients = x.Atom("_NET_CLIENT_LIST"), name = x.Atom("_NET_WM_NAME"), utf8 = x.Atom("UTF8_STRING");
  const long long deadline = Deadline(timeoutMs);
  for (;;) {
    // Read afresh each round, so windows listed since the last one are found.
    for (const xcb_window_t w : x.Items(x.Root(), clients, XCB_ATOM_WINDOW)) {
      if (x.Property(w, name, utf8) != title) continue;
      xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(x.Raw(), xcb_get_geometry(x.Raw(), w), nullptr);
      if (g) {
        *width = g->width;
        *height = g->height;
      }
      // The caller owns an xcb reply. It is null when the request failed, as for a window closed
      // since it was listed, and free accepts null.
      std::free(g);
      return g != nullptr;
    }
    if (RealNowNs() >= deadline) return false;
    // A title set after the window was listed tells the root nothing.
    x.AwaitEvent(std::min(deadline, RealNowNs() + 100 * 1000000LL));
  }
}

}  // namespace uitest
