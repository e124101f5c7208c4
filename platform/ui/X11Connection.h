// A connection of its own to the X display, for the few questions the window
// layer asks the window manager itself and for the tests that look at a real
// screen. It is apart from Qt's: Qt reads the events of its connection on a
// thread of its own, and these answers come as events.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class X11Connection {
 public:
  // To the display named (":N"), or DISPLAY's.
  explicit X11Connection(const char* display = nullptr);
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  bool Usable() const { return m_screen && !xcb_connection_has_error(m_c); }
  xcb_connection_t* Raw() const { return m_c; }
  const xcb_screen_t& Screen() const { return *m_screen; }
  xcb_window_t Root() const { return m_screen->root; }

  xcb_atom_t Atom(const char* name);
  // A property's value, empty when it is not set: its bytes, or its 32-bit
  // items (atoms, cardinals, windows).
  std::string Property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type);
  std::vector<uint32_t> Items(xcb_window_t window, xcb_atom_t name, xcb_atom_t type);
  // Asks for a window's property changes as events.
  void WatchProperties(xcb_window_t window);
  // Waits until an event that `wanted` takes comes (any event without one),
  // or until the real deadline (RealNowNs) passes; the events read go.
  // True when one came.
  bool AwaitEvent(long long deadlineNs, const std::function<bool(const xcb_generic_event_t&)>& wanted = {});

 private:
  xcb_connection_t* m_c = nullptr;
  const xcb_screen_t* m_screen = nullptr;
};
