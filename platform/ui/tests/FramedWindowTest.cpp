// A window's rectangle is its outer one from the moment it is made, on a
// real X server where the window manager only frames a window once it is
// shown: the frame a made window measures before its first show is the one
// it gets, so a layout done then gives the window the same size as the same
// layout done again later, and a dialog keeps its template's size.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/tests/PeerProcess.h"

namespace {

// Waits until a window manager runs on the display: it sets
// _NET_SUPPORTING_WM_CHECK on the root window once it manages the screen.
bool WaitForWindowManager(const std::string& display, int timeoutMs) {
  int screenNo = 0;
  xcb_connection_t* c = xcb_connect(display.c_str(), &screenNo);
  bool running = false;
  if (!xcb_connection_has_error(c)) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNo && it.rem; ++i) xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    const xcb_atom_t check = atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(atom);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &events);
    const long long deadline = RealNowNs() + static_cast<long long>(timeoutMs) * 1000000;
    while (!running && !xcb_connection_has_error(c) && RealNowNs() < deadline) {
      xcb_get_property_reply_t* r =
          xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
      running = r && xcb_get_property_value_length(r) > 0;
      std::free(r);
      if (running) break;
      pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(std::max(1LL, (deadline - RealNowNs()) / 1000000)));
      while (xcb_generic_event_t* e = xcb_poll_for_event(c)) std::free(e);
    }
  }
  xcb_disconnect(c);
  return running;
}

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

// The lines "name n n ..." the probe printed, by name.
using Measures = std::map<std::string, std::vector<int>>;

TEST(FramedWindowTest, AWindowMeasuresItsFrameBeforeItsFirstShowAndKeepsItsSize) {
  const int wait = static_cast<int>(ScaleTimeout(30000));
  testpeer::PeerProcess server;
  ASSERT_TRUE(server.Start({Program("Xvfb"), "-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"}))
      << "Xvfb (package xvfb) is needed";
  std::string number;
  ASSERT_TRUE(server.ReadLine(&number, wait)) << "the X server did not start";
  const std::string display = ":" + number;
  testpeer::PeerProcess manager;
  ASSERT_TRUE(manager.Start({Program("openbox"), "--sm-disable"}, {"DISPLAY=" + display})) << "openbox is needed";
  ASSERT_TRUE(WaitForWindowManager(display, wait)) << "the window manager did not start";

  testpeer::PeerProcess probe;
  ASSERT_TRUE(probe.Start({testpeer::HelperPath("ui_frame_probe_app")}, {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"}));
  Measures m;
  std::string line;
  while (probe.ReadLine(&line, wait) && line != "done") {
    std::istringstream in(line);
    std::string name;
    in >> name;
    for (int v; in >> v;) m[name].push_back(v);
    EXPECT_NE(name, "timeout") << "a window was never framed";
  }
  ASSERT_EQ(line, "done") << "the probe did not finish";

  const std::vector<int> frame = m["frame-after"];
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_GT(frame[1], 0) << "a framed window has a title bar";
  EXPECT_EQ(m["frame-before"], frame) << "the frame measured before the first show";
  const std::vector<int> own = {500 - frame[0] - frame[2], 300 - frame[1] - frame[3]};
  EXPECT_EQ(m["client-shown"], own);
  EXPECT_EQ(m["client-again"], own) << "the same size asked again";
  EXPECT_EQ(m["client-laid-out"], (std::vector<int>{400, 200}));
  ASSERT_EQ(m["dialog-before"].size(), 2u);
  EXPECT_EQ(m["dialog-shown"], m["dialog-before"]);
  int status = -1;
  ASSERT_TRUE(probe.WaitExit(wait, &status)) << "the probe did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the probe ended with status " << status;
}

}  // namespace
