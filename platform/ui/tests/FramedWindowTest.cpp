// A window's rectangle is its outer one from the moment it is made, on a
// real X server where the window manager only frames a window once it is
// shown: the frame a made window measures before its first show is the one
// it gets, so a layout done then gives the window the same size as the same
// layout done again later, and a dialog keeps its template's size.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/tests/PeerProcess.h"
#include "platform/ui/testing/XScreen.h"

namespace {

// The lines "name n n ..." the probe printed, by name.
using Measures = std::map<std::string, std::vector<int>>;

TEST(FramedWindowTest, AWindowMeasuresItsFrameBeforeItsFirstShowAndKeepsItsSize) {
  const int wait = static_cast<int>(ScaleTimeout(30000));
  uitest::XScreen screen;
  std::string why;
  ASSERT_TRUE(screen.Start(&why)) << why;
  const std::string display = screen.Display();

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
