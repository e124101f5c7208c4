// demodb as scripts/demo runs it: with --keep a folder that holds the demo
// keeps the user's database and panel files and takes only the port of this
// run; without it the demo is written anew.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Process.h"
#include "platform/core/String.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

namespace {

// Runs demodb with the arguments; its exit code, its output in *pOut.
int RunDemoDb(const std::string& folder, const std::vector<std::string>& args, std::string* pOut) {
  const std::string listing = folder.substr(0, folder.rfind('/')) + "/demodb-out.txt";
  ProcessStartOptions options;
  options.stdoutPath = listing.c_str();
  std::vector<CString> argv{DEMODB_PATH};
  for (const std::string& a : args) argv.emplace_back(a.c_str());
  CProcess tool;
  if (!tool.Start(argv, options) || !tool.WaitForExit(120000)) return -1;
  if (pOut) *pOut = testenv::ReadFile(listing);
  return static_cast<int>(tool.GetExitCode());
}

TEST(DemoDbTest, KeepLeavesTheUsersDemoAndAPlainRunWritesItAnew) {
  const std::string folder = testenv::MakeTempDir("demo-keep") + "/demo";
  ASSERT_EQ(RunDemoDb(folder, {folder}, nullptr), 0);
  const std::string database = folder + "/demo.da4", panel = folder + "/SingleBusPanel.pan";
  ASSERT_FALSE(testenv::ReadFile(database).empty());
  // What the user saved.
  testenv::WriteFile(database, "the user's database");
  testenv::WriteFile(panel, "[Preferences]\nPanelName=Mine\n");
  std::string listing;
  ASSERT_EQ(RunDemoDb(folder, {folder, "--keep", "--gateway-port", "4321"}, &listing), 0);
  EXPECT_EQ(testenv::ReadFile(database), "the user's database");
  EXPECT_EQ(testenv::ReadFile(panel), "[Preferences]\nPanelName=Mine\n");
  EXPECT_NE(testenv::ReadFile(folder + "/Norvex.ini").find("Port=4321"), std::string::npos);
  EXPECT_NE(listing.find("DATABASE " + database + "\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("PANEL 0 " + panel + "\n"), std::string::npos) << listing;
  // Without --keep the demo is written again.
  ASSERT_EQ(RunDemoDb(folder, {folder}, nullptr), 0);
  EXPECT_NE(testenv::ReadFile(database), "the user's database");
  EXPECT_FALSE(testenv::ReadFile(database).empty());
  EXPECT_NE(testenv::ReadFile(panel), "[Preferences]\nPanelName=Mine\n");
}

// A folder without a demo gets one, --keep or not.
TEST(DemoDbTest, KeepWritesTheDemoIntoAnEmptyFolder) {
  const std::string folder = testenv::MakeTempDir("demo-new") + "/demo";
  ASSERT_EQ(RunDemoDb(folder, {folder, "--keep"}, nullptr), 0);
  EXPECT_FALSE(testenv::ReadFile(folder + "/demo.da4").empty());
  EXPECT_FALSE(testenv::ReadFile(folder + "/demo.dev").empty());
}

// The demo is a database as the editor saves one: it holds every file a
// backup archive cannot go without (the command strings and download names
// too, though the demo has none), so that a fresh demo can be backed up.
TEST(DemoDbTest, TheDemoHoldsEveryFileABackupArchiveNeeds) {
  const std::string folder = testenv::MakeTempDir("demo-set") + "/demo";
  ASSERT_EQ(RunDemoDb(folder, {folder}, nullptr), 0);
  for (const char* file : {"demo.CMN", "demo.dev", "demo.nms", "demo.SLV", "demo.da4"})
    EXPECT_FALSE(testenv::ReadFile(folder + "/" + file).empty()) << file;
}

// The panels' firmware package beside the programs: a demo written before
// it was shipped gets it with --keep; a package of that name that is there
// stays as it is.
TEST(DemoDbTest, KeepAddsTheMissingPanelFirmwarePackageAndLeavesAUsersOne) {
  const std::string folder = testenv::MakeTempDir("demo-firmware") + "/demo";
  ASSERT_EQ(RunDemoDb(folder, {folder}, nullptr), 0);
  const std::string package = folder + "/Firmware/K-VOB-W_7_90.zip";
  ASSERT_EQ(testenv::ReadFile(package).substr(0, 2), "PK") << "no zip archive at " << package;
  ASSERT_EQ(std::remove(package.c_str()), 0);
  ASSERT_EQ(RunDemoDb(folder, {folder, "--keep"}, nullptr), 0);
  EXPECT_EQ(testenv::ReadFile(package).substr(0, 2), "PK") << "the package was not written again";
  testenv::WriteFile(package, "the user's package");
  ASSERT_EQ(RunDemoDb(folder, {folder, "--keep"}, nullptr), 0);
  EXPECT_EQ(testenv::ReadFile(package), "the user's package");
}

// The simulated gateways' and FTP panels' own system configurations carry
// the ports the demo gives them (a device's file always does): a poll takes
// the configuration over from that file, and without ports the download
// after it had nothing to build the file from.
TEST(DemoDbTest, TheSimulatedDevicesSystemConfigurationsHoldTheirPorts) {
  const std::string folder = testenv::MakeTempDir("demo-gateways");
  // The gateway definitions beside the tool, as scripts/demo has them.
  const std::string tool = DEMODB_PATH;
  const char* previous = std::getenv("VT_PROGRAM_DIR");
  const std::string kept = previous ? previous : "";
  setenv("VT_PROGRAM_DIR", tool.substr(0, tool.rfind('/')).c_str(), 1);
  const int nExit = RunDemoDb(folder, {"--simulator-devices", folder + "/routersim-devices.txt"}, nullptr);
  if (previous) setenv("VT_PROGRAM_DIR", kept.c_str(), 1);
  else unsetenv("VT_PROGRAM_DIR");
  ASSERT_EQ(nExit, 0);
  struct {
    const char* store;
    std::vector<std::string> ports;
  } devices[] = {
      {"D", {"<SerialPort Num=\"0\">", "<SerialPort Num=\"1\">", "<EtherPort Num=\"0\">"}},
      {"E", {"<SerialPort Num=\"3\">", "<EtherPort Num=\"1\">", "<CoaxPort Num=\"0\">", "<CoaxPort Num=\"1\">"}},
      // Studio ABA and the VPX-32x32 IDE: a panel's two serial ports and its
      // Ethernet port.
      {"1E", {"<SerialPort Num=\"0\">", "<SerialPort Num=\"1\">", "<EtherPort Num=\"0\">"}},
      {"1F", {"<SerialPort Num=\"0\">", "<SerialPort Num=\"1\">", "<EtherPort Num=\"0\">"}},
  };
  for (const auto& g : devices) {
    SCOPED_TRACE(g.store);
    const std::string sysconfig = testenv::ReadFile(folder + "/files/" + g.store + "/devfs:/sysconfig.xml");
    for (const std::string& port : g.ports) EXPECT_NE(sysconfig.find(port), std::string::npos) << port << " in\n" << sysconfig;
  }
}

// Every simulated device whose poll fetches a names configuration holds
// one ("devfs:/namescfg.xml" in its folder of the store), as its download
// leaves it: the Morvessa frame, the gateways and the two FTP panels.
TEST(DemoDbTest, EveryDeviceWhosePollFetchesANamesConfigurationHoldsOne) {
  const std::string folder = testenv::MakeTempDir("demo-names");
  ASSERT_EQ(RunDemoDb(folder, {"--simulator-devices", folder + "/routersim-devices.txt"}, nullptr), 0);
  for (const char* store : {"5", "D", "E", "1E", "1F"}) {
    const std::string names = testenv::ReadFile(folder + "/files/" + store + "/devfs:/namescfg.xml");
    EXPECT_EQ(names.rfind("<Sv-NamesCfg ", 0), 0u) << store << ": " << names;
  }
}

// The master-control simulator's configuration lands beside the router
// simulator's table, its log beside it: scripts/demo and the journeys start
// tools/mcsim on it. The frame knows itself as the demo's device list has it
// (127.0.0.1, "Vestra MC") and holds every record the demo frame's download
// sends: its 16 squeeze effects' names (write 80: the element, then the
// name) and their other records, its operation standard 4, so that a poll
// gives back what the demo holds; the whole demo writes the same file.
TEST(DemoDbTest, SimulatorDevicesWritesTheMasterControlSimulatorsConfigurationBesideTheTable) {
  const std::string folder = testenv::MakeTempDir("demo-mcsim");
  ASSERT_EQ(RunDemoDb(folder, {"--simulator-devices", folder + "/routersim-devices.txt"}, nullptr), 0);
  const std::string head =
      "{\"address\": \"127.0.0.1\", \"port\": 0, \"log\": \"" + folder +
      "/mcsim.log\", \"frame\": {\"options\": [99, 105], \"standard\": 4, \"seeds\": {\"200:\": \"7f000001\", "
      "\"202:\": \"566573747261204d43\", \"325:00000000\": \"000000000100\", \"326:00000000\": \"0000000005dc\", "
      "\"327:00000000\": \"000000000014\", \"325:00000001\": \"000000010100\", \"326:00000001\": \"0000000105f0\", "
      "\"327:00000001\": \"000000010014\", \"325:01000000\": \"010000000100\", \"326:01000000\": \"010000000064\", "
      "\"327:01000000\": \"010000000015\"}, \"holds\": [";
  const std::string tail =
      "]}, \"panel\": {\"frames\": [{\"address\": \"127.0.0.1\", \"name\": "
      "\"Vestra MC\", \"state\": 1}]}}\n";
  const std::string written = testenv::ReadFile(folder + "/mcsim.json");
  ASSERT_EQ(written.substr(0, head.size()), head);
  ASSERT_GE(written.size(), head.size() + tail.size());
  ASSERT_EQ(written.substr(written.size() - tail.size()), tail);
  std::vector<std::string> holds;
  std::istringstream list(written.substr(head.size(), written.size() - head.size() - tail.size()));
  for (std::string entry; std::getline(list, entry, ',');) {
    const std::size_t open = entry.find('"'), close = entry.rfind('"');
    ASSERT_TRUE(open != std::string::npos && close > open) << entry;
    holds.push_back(entry.substr(open + 1, close - open - 1));
  }
  const auto held = [&holds](const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& h : holds)
      if (h.rfind(prefix, 0) == 0) out.push_back(h);
    return out;
  };
  // The effect names: "SQZ B-RT" ... "SQ UP LT", Effect7 ... Effect16.
  EXPECT_EQ(held("80:"), (std::vector<std::string>{
                             "80:000053515a20422d52540000", "80:000153515a20422d4c540000",
                             "80:000253512052494748540000", "80:00035351204c454654000000",
                             "80:000453512055502052540000", "80:00055351205550204c540000",
                             "80:000645666665637437000000", "80:000745666665637438000000",
                             "80:000845666665637439000000", "80:000945666665637431300000",
                             "80:000a45666665637431310000", "80:000b45666665637431320000",
                             "80:000c45666665637431330000", "80:000d45666665637431340000",
                             "80:000e45666665637431350000", "80:000f45666665637431360000"}));
  EXPECT_EQ(held("46:"), std::vector<std::string>{"46:04"});
  // Every effect's other records too, not only its name.
  for (const char* code : {"79:", "85:", "78:", "71:", "73:"}) EXPECT_GE(held(code).size(), 16u) << code;
  EXPECT_EQ(held("0:"), std::vector<std::string>{"0:7f000001"});
  ASSERT_EQ(std::remove((folder + "/mcsim.json").c_str()), 0);
  ASSERT_EQ(RunDemoDb(folder, {folder}, nullptr), 0);
  EXPECT_EQ(testenv::ReadFile(folder + "/mcsim.json"), written);
}

// The editor's profile of the demo, as scripts/demo and the journeys give it
// the editor: the personality, the device servers' ports and the key-panel
// editors' sizes in "sadira.ini"; the shipped key-editor layout with the
// demo's control program and salvo-editor panel as its salvo editor. A
// missing port or an unknown personality is refused.
TEST(DemoDbTest, EditorProfileWritesTheDemosProfileWithTheServersPorts) {
  const std::string folder = testenv::MakeTempDir("demo-profile");
  // The folder stands in for the programs' folder: the layout is linked
  // there.
  ASSERT_EQ(::symlink(SHIPPED_BUTTON_LAYOUT, (folder + "/editbutn.ini").c_str()), 0);
  EXPECT_EQ(RunDemoDb(folder, {"--editor-profile", folder, "--ftp-port", "2121", "--telnet-port", "2323"}, nullptr), 2);
  EXPECT_EQ(RunDemoDb(folder, {"--editor-profile", folder, "--personality", "Other", "--ftp-port", "2121",
                               "--master-control-port", "2222", "--telnet-port", "2323"},
                      nullptr),
            2);
  ASSERT_EQ(RunDemoDb(folder, {"--editor-profile", folder, "--personality", "Quillon", "--ftp-port", "2121",
                               "--master-control-port", "2222", "--telnet-port", "2323"},
                      nullptr),
            0);
  // The two wider screens have the same sizes.
  const std::string wide = R"(ButtonLeft=20
ButtonTop=30
ButtonWidth=40
ButtonHeight=40
ButtonOffsetX=2
ButtonOffsetY=2
SourceListBoxWidth=300
SourceListMargin=1
SourceListNameFieldSize=20
SourceListKeyFieldSize=6
SourceListFontSize=14
DestListBoxWidth=300
DestListMargin=1
DestListNameFieldSize=20
DestListKeyFieldSize=6
DestListFontSize=14
)";
  const std::string expected = R"([Preferences]
Quillon=1
Quillon=1
DefaultFramePassword=demo
TDMAudioMapping=1
[DeviceNetwork]
FtpPort=2121
MasterControlPort=2222
TelnetPort=2323
[Stravel]
EnableFirmwareUpgrade=1
[Edit32XPanelDialogVGA]
ButtonLeft=20
ButtonTop=30
ButtonWidth=32
ButtonHeight=32
ButtonOffsetX=2
ButtonOffsetY=2
SourceListBoxWidth=250
SourceListMargin=1
SourceListNameFieldSize=20
SourceListKeyFieldSize=6
SourceListFontSize=13
DestListBoxWidth=250
DestListMargin=1
DestListNameFieldSize=20
DestListKeyFieldSize=6
DestListFontSize=13
[Edit32XPanelDialogVGA800]
)" + wide + "[Edit32XPanelDialogVGA1024]\n" + wide;
  EXPECT_EQ(testenv::ReadFile(folder + "/config/vantrel/sadira.ini"), expected);
  const std::string layout = testenv::ReadFile(folder + "/editor-data/vantrel/editbutn.ini");
  const size_t salvoMap = layout.find("[SalvoMap]\n");
  ASSERT_NE(salvoMap, std::string::npos) << layout;
  EXPECT_NE(layout.find("\nSalvoEditorExe=" + folder + "/pellum\n", salvoMap), std::string::npos) << layout;
  EXPECT_NE(layout.find("\nSalvoEditorPanFile=" + folder + "/SalvoEditor.pan\n", salvoMap), std::string::npos)
      << layout;
  // The rest is the shipped layout, line for line.
  const std::string shipped = testenv::ReadFile(folder + "/editbutn.ini");
  EXPECT_EQ(std::count(layout.begin(), layout.end(), '\n'), std::count(shipped.begin(), shipped.end(), '\n'));
  EXPECT_EQ(layout.substr(0, salvoMap), shipped.substr(0, salvoMap));
}

}  // namespace
