/*
 * Opens a separate XCB connection, reads atoms and window properties by blocking round trips, and
 * waits for events against a deadline. Items reuses the bytes Property fetched. WatchProperties
 * must come before AwaitEvent if property changes are to arrive.
 */
#include "platform/ui/X11Connection.h"

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/core/Clock.h"

X11Connection::X11Connection(const char* display) {
  int screenNo = 0;
  m_c = xcb_connect(display, &screenNo);
  if (xcb_connection_has_error(m_c)) return;
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
  // Screen 1 skips one root; if the roots run out first, m_screen stays null and Usable() is
  // false.
  for (int i = 0; i < screenNo && it.rem; ++i) xcb_screen_next(&it);
  if (it.rem) m_screen = it.data;
}

X11Connection::~X11Connection() { xcb_disconnect(m_c); }

xcb_atom_t X11Connection::Atom(const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return atom;
}

std::string X11Connection::Property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
  std::string value;
  // The length counts 32-bit units, so at most 262144 bytes come back.
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(m_c, xcb_get_property(m_c, 0, window, name, type, 0, 65536), nullptr);
  if (r) {
    const int bytes = xcb_get_property_value_length(r);
    value.assign(static_cast<const char*>(xcb_get_property_value(r)), static_cast<std::size_t>(std::max(0, bytes)));
  }
  std::free(r);
  return value;
}

std::vector<uint32_t> X11Connection::Items(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
  const std::string bytes = Property(window, name, type);
  // Trailing bytes short of a full item are dropped: 10 bytes give 2 items.
  std::vector<uint32_t> items(bytes.size() / sizeof(uint32_t));
  if (!items.empty()) std::memcpy(items.data(), bytes.data(), items.size() * sizeof(uint32_t));
  return items;
}

void X11Connection::WatchProperties(xcb_window_t window) {
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(m_c, window, XCB_CW_EVENT_MASK, &events);
  // No reply is awaited here, so the request must be pushed out explicitly.
  xcb_flush(m_c);
}

bool X11Connection::AwaitEvent(long long deadlineNs, const std::function<bool(const xcb_generic_event_t&)>& wanted) {
  bool came = false;
  while (!xcb_connection_has_error(m_c)) {
    // Empty the queue before sleeping, since poll() cannot see events XCB has already read from
    // the socket.
    while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
      if (!wanted || wanted(*e)) came = true;
      std::free(e);
    }
    const long long left = deadlineNs - RealNowNs();
    if (came || left <= 0) break;
    pollfd fd{xcb_get_file_descriptor(m_c), POLLIN, 0};
    // Rounding up to 1 ms keeps a remainder such as 400000 ns from spinning with a zero timeout.
    poll(&fd, 1, static_cast<int>(std::max(1LL, left / 1000000)));
  }
  return came;
}
