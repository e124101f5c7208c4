// Downloads that fail on the demo, each with a fault injected as it would
// happen at a site: the router falling silent half-way through an Altrivon
// download, a panel answering a wrong configuration CRC, a Pindral
// gateway's malformed reply, a Morvessa frame's FTP server stopping once it
// took adv.xml, the router going away half-way through and the
// master-control simulator killed. Each must end with the box's fixed text
// and, below it, the device, the step or file and the peer, and leave the
// device to be downloaded again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "editor/app/tests/journeys/JourneyTest.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/testing/UiHarness.h"

namespace journeys {
namespace {

struct FailureCase {
  const char* label;
  // Injects the fault; false with the reason in error.
  std::function<bool(std::string& error)> inject;
  // Takes it back (null: the fault stays; no later case needs the peer).
  std::function<void()> restore;
  // The summary box's text: its fixed first line and the failure below it
  // ('*' stands for a run of characters of the demo's own, a CRC).
  std::string box;
  // The family's own box before it, if any.
  std::string first{};
};

// Whether the text is the pattern, a '*' of it matching any run.
bool Matches(const std::string& pattern, const std::string& text) {
  const size_t star = pattern.find('*');
  if (star == std::string::npos) return pattern == text;
  const std::string tail = pattern.substr(star + 1);
  return text.size() >= star + tail.size() && text.compare(0, star, pattern, 0, star) == 0 &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class DownloadFailureJourneys : public JourneyTest {};

TEST_F(DownloadFailureJourneys, EachInjectedFaultNamesTheDeviceTheStepAndThePeer) {
  const std::string mcPort = std::to_string(std::atoi(testenv::ReadFile(Demo().Folder() + "/mcsim.port").c_str()));
  const std::vector<FailureCase> cases = {
      {"Altrivon 1", [](std::string&) { return Demo().Simulator().Control("silence from T,*,1,30,?,*"); },
       [] { Demo().Simulator().Control("silence off"); },
       "The device failed the download!\n\nAltrivon ID 1: the download failed (-2) at the configuration CRC query, "
       "over the router link to 127.0.0.1"},
      {"VPX-16x8 CQS", [](std::string&) { return Demo().Simulator().Control("device 20 mq=crc:1234"); }, nullptr,
       "The device failed the download!\n\nVPX-16x8 CQS: the download failed (-2) at the configuration check (the "
       "panel's CRC 1234, the configuration's *), over the router link to 127.0.0.1"},
      {"Pindral 13", [](std::string&) { return Demo().Simulator().Control("device D fault=malformed"); },
       [] { Demo().Simulator().Control("device D fault=none"); },
       "The device failed the download!\n\nPindral ID 13: the download failed (-6: no answer in time) at the version "
       "query of gateway 13 (no reply that could be read), over the router link to 127.0.0.1"},
      // The server ends once adv.xml is stored: the hardware driver is the
      // file that fails, and its own box names it and the server.
      {"Morvessa 5",
       [](std::string& error) {
         return Demo().RestartServer("ftpserver-morvessa5", "\"stop_after\": \"adv.xml\"", error);
       },
       nullptr,
       "The device failed the download!\n\nMorvessa ID 5: the download failed (-2) at sending \"devfs:/hw.xml\" to "
       "the FTP server at 127.0.0.2 (the transfer did not complete), over the router link to 127.0.0.1",
       "Hardware Driver File Transfer Error!\n\nSending \"devfs:/hw.xml\" to the FTP server at 127.0.0.2 (the "
       "transfer did not complete)"},
      // The router goes away half-way through: the link and its address
      // are named, and the frame is left to be downloaded again.
      {"Altrivon 4", [](std::string&) { return Demo().Simulator().Control("outage from T,*,4,30,?,*"); },
       [] { Demo().Simulator().Control("listen on"); },
       "The device failed the download!\n\nAltrivon ID 4: the download failed (-2) at the configuration CRC query, "
       "over the router link to 127.0.0.1"},
      {"Vestra MC", [](std::string&) { return Demo().KillServer("mcsim"); }, nullptr,
       "The device failed the download!\n\nVestra MC: the download failed (-2) at the operation standard query, with "
       "the frame at 127.0.0.1 port " + mcPort + " (no answer or no connection)",
       "Failed to access the target frame @ 127.0.0.1"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::string error;
    ASSERT_TRUE(c.inject(error)) << error;
    const std::vector<std::string> boxes = Download(c.label);
    if (c.restore) c.restore();
    ASSERT_FALSE(boxes.empty());
    std::string all;
    for (const std::string& b : boxes) all += "[" + b + "]\n";
    EXPECT_TRUE(Matches(c.box, boxes.back())) << "expected: " << c.box << "\nthe boxes:\n" << all;
    if (!c.first.empty()) {
      EXPECT_EQ(boxes.size(), 2u) << all;
      EXPECT_EQ(boxes.front(), c.first) << all;
    } else {
      EXPECT_EQ(boxes.size(), 1u) << all;
    }
    // A failed download leaves the device to be downloaded again.
    EXPECT_EQ(Editor().Column(Editor().FindItem(c.label), 3), "Needs Download");
  }
  uitest::Screenshot(Editor().MainFrame(), testenv::ArtifactPath("journey-after-failed-downloads.png").c_str());
}

}  // namespace
}  // namespace journeys
