// A real X screen for a test, where the window manager frames a window only
// once it is shown, as on a desktop: Xvfb at 1366 x 768 with openbox
// managing it. Both end with the object. The programs a test runs on it are
// started with DISPLAY set to Display() and QT_QPA_PLATFORM=xcb.
#pragma once

#include <memory>
#include <string>

namespace testpeer {
class PeerProcess;
}

namespace uitest {

class XScreen {
 public:
  XScreen();
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  // Starts the server and the window manager and waits until the manager
  // runs; false, with what failed, when either does not come up.
  bool Start(std::string* why);
  // ":N".
  const std::string& Display() const { return m_display; }
  // The size of the own area of the managed window whose title is `title`,
  // once there is one (program time); false when none comes.
  bool ClientSize(const std::string& title, int* width, int* height, int timeoutMs = 30000) const;

 private:
  std::unique_ptr<testpeer::PeerProcess> m_server;
  std::unique_ptr<testpeer::PeerProcess> m_manager;
  std::string m_display;
};

}  // namespace uitest
