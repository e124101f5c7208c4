// Downloads that fail on the demo, each with a fault injected as it would
// happen at a site: the router falling silent half-way through an Altrivon
// download, an Altrivon frame refusing its configuration or its tie-line
// file or answering what cannot be read, a panel answering a wrong
// configuration CRC, never answering the check or answering as another
// panel, a Pindral gateway's malformed reply, a Morvessa frame refusing its
// commands, its FTP server refusing a file or stopping once it took
// adv.xml, a Stravel frame's, a Pindral gateway's, an ABA or an IDE
// panel's FTP server refusing a file, a Stravel frame's server refusing
// its login, the router going away half-way through and the
// master-control simulator killed. Each must end with the box's fixed text
// and, below it, the device, the step or file, what the peer did there
// (nothing and for how long, closed, refused with its code, or what it
// answered) and the link, and leave the device to be downloaded again.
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
  // ('*' stands for a run of characters of the demo's own: a CRC, or the
  // seconds of a wait, which grow with the router's measured response
  // time).
  std::string box;
  // The family's own box before it, if any.
  std::string first{};
  // A box of the download's checks before that one, if any.
  std::string earlier{};
};

// Whether the text is the pattern, each '*' of it matching any run.
bool Matches(const std::string& pattern, const std::string& text) {
  const size_t star = pattern.find('*');
  if (star == std::string::npos) return pattern == text;
  if (text.compare(0, star, pattern, 0, star) != 0) return false;
  const std::string rest = pattern.substr(star + 1);
  for (size_t from = star; from <= text.size(); ++from)
    if (Matches(rest, text.substr(from))) return true;
  return false;
}

class DownloadFailureJourneys : public JourneyTest {
 protected:
  // A fault the router simulator injects on this control command, and the
  // command that takes it back.
  static std::function<bool(std::string&)> Simulate(const std::string& command) {
    return [command](std::string&) { return Demo().Simulator().Control(command); };
  }
  static std::function<void()> Undo(const std::string& command) {
    return [command] { Demo().Simulator().Control(command); };
  }

  // A fault of a demo FTP server, restarted with these settings.
  static std::function<bool(std::string&)> RestartServerWith(const std::string& server, const std::string& settings) {
    return [server, settings](std::string& error) { return Demo().RestartServer(server, settings, error); };
  }
  // The settings of a server that refuses to store the file with this reply.
  static std::string RefusingToStore(const std::string& file, int code, const std::string& text) {
    return "\"stor_reply\": {\"name\": \"" + file + "\", \"code\": " + std::to_string(code) + ", \"text\": \"" +
           text + "\"}";
  }
};

TEST_F(DownloadFailureJourneys, EachInjectedFaultNamesTheDeviceTheStepAndThePeer) {
  const std::string mcPort = std::to_string(std::atoi(testenv::ReadFile(Demo().Folder() + "/mcsim.port").c_str()));
  const std::vector<FailureCase> cases = {
      {"Altrivon 1", Simulate("silence from T,*,1,30,?,*"), Undo("silence off"),
       "The device failed the download!\n\nAltrivon ID 1: the download failed at the configuration CRC query: "
       "\"T,0,1,30,?,\" had no answer within * s (3 tries), over the router link to 127.0.0.1"},
      // The frame refuses the start of the configuration with its code.
      {"Altrivon 1", Simulate("device 1 fault=refuse"), Undo("device 1 fault=none"),
       "The device failed the download!\n\nAltrivon ID 1: the download failed at the start of the configuration: "
       "\"T,0,1,1,:,\" refused with code 1, over the router link to 127.0.0.1"},
      // The frame answers with a reply that cannot be read: what it said.
      {"Altrivon 1", Simulate("device 1 fault=malformed"), Undo("device 1 fault=none"),
       "The device failed the download!\n\nAltrivon ID 1: the download failed at the configuration CRC query: "
       "\"T,0,1,30,?,\" answered \"T,0,1,30,!,Z!,\", over the router link to 127.0.0.1"},
      // The frame refuses to take its tie-line file: the family's own box
      // and the summary name the file and the frame's code.
      {"Altrivon 1", Simulate("store 1 refuse 5"), Undo("store 1 none"),
       "The device failed the download!\n\nAltrivon ID 1: the download failed at sending the tie-line file "
       "\"demo.T1\": Altrivon 1 (ID 1) refused to open \"demo.T1\" (code 5), over the router link to 127.0.0.1",
       "Thread File Transfer Error!\n\nAltrivon 1 (ID 1) refused to open \"demo.T1\" (code 5)"},
      {"VPX-16x8 CQS", Simulate("device 20 mq=crc:1234"), nullptr,
       "The device failed the download!\n\nVPX-16x8 CQS: the download failed (-2) at the configuration check (the "
       "panel's CRC 1234, the configuration's *), over the router link to 127.0.0.1"},
      // A panel that takes every line and never answers the check: the
      // wait and the line it was for.
      {"Edit 12x2", Simulate("device 23 mq=silent"), Undo("device 23 mq=none"),
       "The device failed the download!\n\nEdit 12x2: the download failed at the panel's answer to the configuration "
       "check: \"MQ0,23,*,\" had no answer within 120 s, over the router link to 127.0.0.1"},
      // Another panel's answer to the check is not taken for this one's.
      {"Edit 12x2", Simulate("device 23 mq=id:24"), Undo("device 23 mq=none"),
       "The device failed the download!\n\nEdit 12x2: the download failed at the panel's answer to the configuration "
       "check: \"MQ0,23,*,\" was answered by panel 24 only, over the router link to 127.0.0.1"},
      {"Pindral 13", Simulate("device D fault=malformed"), Undo("device D fault=none"),
       "The device failed the download!\n\nPindral ID 13: the download failed at the version query of gateway 13 (no "
       "reply that could be read): \"I?V,B:D,E:D\" answered \"I!V,D,0B01,0,0,0,Z!\", over the router link to "
       "127.0.0.1"},
      // A Morvessa frame that refuses its commands answers no version
      // query: the step, the query and the wait are named.
      {"Morvessa 5", Simulate("device 5 fault=refuse"), Undo("device 5 fault=none"),
       "The device failed the download!\n\nMorvessa ID 5: the download failed at the version query: "
       "\"I?V,B:5,E:5\" had no answer within * s, over the router link to 127.0.0.1"},
      // The server refuses the hardware driver: its reply code and text.
      {"Morvessa 5", RestartServerWith("ftpserver-morvessa5", RefusingToStore("hw.xml", 553, "No room for hw.xml")),
       nullptr,
       "The device failed the download!\n\nMorvessa ID 5: the download failed (-2) at sending \"devfs:/hw.xml\" to "
       "the FTP server at 127.0.0.2 (the server answered \"553 No room for hw.xml\"), over the router link to "
       "127.0.0.1",
       "Hardware Driver File Transfer Error!\n\nSending \"devfs:/hw.xml\" to the FTP server at 127.0.0.2 (the "
       "server answered \"553 No room for hw.xml\")"},
      // The server ends once adv.xml is stored: the hardware driver is the
      // file that fails, and its own box names it, the server and that it
      // refused the connection.
      {"Morvessa 5", RestartServerWith("ftpserver-morvessa5", "\"stop_after\": \"adv.xml\""), nullptr,
       "The device failed the download!\n\nMorvessa ID 5: the download failed (-2) at sending \"devfs:/hw.xml\" to "
       "the FTP server at 127.0.0.2 (the server refused the connection), over the router link to 127.0.0.1",
       "Hardware Driver File Transfer Error!\n\nSending \"devfs:/hw.xml\" to the FTP server at 127.0.0.2 (the "
       "server refused the connection)"},
      // A Stravel frame's server refuses its hardware file: the file, the
      // server and its reply.
      {"Stravel 6", RestartServerWith("ftpserver-stravel6", RefusingToStore("hardware.xml", 550, "Permission denied.")),
       nullptr,
       "The device failed the download!\n\nStravel ID 6: the download failed at sending \"hardware.xml\" to the FTP "
       "server at 127.0.0.3: the server answered \"550 Permission denied.\", over the router link to 127.0.0.1"},
      // A Pindral gateway's server refuses its configuration: the file, the
      // server and its reply below the fixed text.
      {"Pindral 13", RestartServerWith("ftpserver-deviceD", RefusingToStore("sysconfig.xml", 552, "Quota exceeded.")),
       nullptr,
       "The device failed the download!\n\nPindral ID 13: the download failed at sending \"devfs:/sysconfig.xml\" to "
       "the FTP server at 127.0.0.4: the server answered \"552 Quota exceeded.\", over the router link to 127.0.0.1",
       "Failed downloading Pindral 13 configuration.\n\nSending \"devfs:/sysconfig.xml\" to the FTP server at "
       "127.0.0.4: the server answered \"552 Quota exceeded.\""},
      // A panel's server refuses its configuration file: the file, the
      // server and its reply below the fixed text (after the demo panel's
      // own note about its category keys).
      {"Studio ABA", RestartServerWith("ftpserver-device1E", RefusingToStore("localpanel.txt", 553, "Not allowed.")),
       nullptr,
       "The device failed the download!\n\nStudio ABA: the download failed at sending \"devfs:/localpanel.txt\" to "
       "the FTP server at 127.0.0.8: the server answered \"553 Not allowed.\", over the router link to 127.0.0.1",
       "Panel configuration file transfer error!\n\nSending \"devfs:/localpanel.txt\" to the FTP server at "
       "127.0.0.8: the server answered \"553 Not allowed.\"",
       "   Some of the 'ABA style panels you've selected to download have sources and\\or destinations that can not "
       "be accessed by the set of Category keys you've assigned to the panel."},
      // An IDE panel whose server takes no file: its protocol
      // configuration, the server and its reply.
      {"VPX-32x32 IDE", RestartServerWith("ftpserver-device1F", "\"perm\": \"elr\""), nullptr,
       "The device failed the download!\n\nVPX-32x32 IDE: the download failed at sending \"devfs:/sysconfig.xml\" "
       "to the FTP server at 127.0.0.7: the server answered \"550 Not enough privileges.\", over the router link to "
       "127.0.0.1",
       "Failed to send panel protocol configuration, VPX-32x32 IDE\n\nSending \"devfs:/sysconfig.xml\" to the FTP "
       "server at 127.0.0.7: the server answered \"550 Not enough privileges.\""},
      // A Stravel frame whose server no longer takes its login: each
      // address tried and what its server did.
      {"Stravel 6", RestartServerWith("ftpserver-stravel6", "\"password\": \"changed\""), nullptr,
       "The device failed the download!\n\nStravel ID 6: the download failed at the FTP login: no address of the "
       "frame took its FTP login (127.0.0.3: the server answered \"530 Authentication failed.\"; 127.0.0.6: the "
       "server refused the connection), over the router link to 127.0.0.1"},
      // The router goes away half-way through: the link and its address
      // are named, and the frame is left to be downloaded again.
      {"Altrivon 4", Simulate("outage from T,*,4,30,?,*"), Undo("listen on"),
       "The device failed the download!\n\nAltrivon ID 4: the download failed at the configuration CRC query: "
       "\"T,0,4,30,?,\" not sent: the router link is closed, over the router link to 127.0.0.1"},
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
    const size_t nBoxes = 1 + (c.first.empty() ? 0 : 1) + (c.earlier.empty() ? 0 : 1);
    ASSERT_EQ(boxes.size(), nBoxes) << all;
    if (!c.first.empty()) {
      EXPECT_EQ(boxes[nBoxes - 2], c.first) << all;
    }
    if (!c.earlier.empty()) {
      EXPECT_EQ(boxes.front(), c.earlier) << all;
    }
    // A failed download leaves the device to be downloaded again.
    EXPECT_EQ(Editor().Column(Editor().FindItem(c.label), 3), "Needs Download");
  }
  uitest::Screenshot(Editor().MainFrame(), testenv::ArtifactPath("journey-after-failed-downloads.png").c_str());
}

}  // namespace
}  // namespace journeys
