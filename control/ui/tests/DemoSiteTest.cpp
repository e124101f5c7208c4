// The demo site that demodb writes: a database the engine can open with the
// expected names and counts, its salvos, a panel file for every panel style
// naming that database, and the link settings to a simulator; and the
// control program started on a demo panel attaches with it and reaches the
// simulator.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/EngineSettingsRecord.h"
#include "common/NX_DatabaseFile.h"
#include "common/NX_SalvoFile.h"
#include "common/RouterImage.h"
#include "comms/tests/SimProcess.h"
#include "control/Preferences.h"
#include "control/ui/PanelStyles.h"
#include "control/ui/RouterControlApp.h"
#include "engine/SharedSection.h"
#include "engine/tests/EngineFixture.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "wizard/PanelConfig.h"
#include "wizard/PanelFile.h"

namespace {

// demodb writes every key through the profile calls, each a synced file write.
constexpr DWORD kToolMs = 60000;

// Runs demodb on a folder; its exit code and standard output.
int RunDemoDb(const std::vector<CString>& args, std::string& out) {
  const std::string outPath = testenv::MakeTempDir("demodb-out") + "/stdout.txt";
  std::vector<CString> argv{DEMODB_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  ProcessStartOptions options;
  options.stdoutPath = outPath.c_str();
  CProcess tool;
  if (!tool.Start(argv, options)) return -1;
  if (!tool.WaitForExit(kToolMs)) {
    tool.KillAndWait();
    return -2;
  }
  std::ifstream f(outPath);
  std::stringstream text;
  text << f.rdbuf();
  out = text.str();
  return static_cast<int>(tool.GetExitCode());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Canonical(const std::string& path) {
  std::error_code ec;
  const auto p = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : p.string();
}

TEST(DemoSiteTest, WritesTheDatabaseSalvosPanelsAndLinkSettings) {
  const std::string dir = testenv::MakeTempDir("demo");
  std::string out;
  ASSERT_EQ(RunDemoDb({dir.c_str(), "--gateway-port", "45123"}, out), 0) << out;

  // The database the engine opens: three named levels, readable names.
  const std::string db = dir + "/demo.da4";
  CRouterImage image;
  CEngineSettingsRecord settings;
  ASSERT_EQ(CNX_DatabaseFile::Read(db.c_str(), image, settings), 0);
  EXPECT_EQ(image.GetSourceCount(), 32);
  EXPECT_EQ(image.GetDestinationCount(), 16);
  EXPECT_EQ(image.GetLevelEnableMask().Value(), 0x7u);
  EXPECT_STREQ(image.GetLevelName(0), "Video");
  EXPECT_STREQ(image.GetLevelName(1), "Audio 1");
  EXPECT_STREQ(image.GetLevelName(2), "Audio 2");
  EXPECT_STREQ(image.GetLogicalSource(0)->GetName(), "CAM 1");
  EXPECT_STREQ(image.GetLogicalDestination(0)->GetName(), "PGM");
  EXPECT_GT(image.GetCategoryNames().GetCount(), 0);
  for (int i = 0; i < image.GetSourceCount(); ++i) {
    const CLogicalSource* s = image.GetLogicalSource(i);
    EXPECT_STRNE(s->GetName(), "") << i;
    EXPECT_GE(s->GetIcon(), 0) << i;
    EXPECT_LT(s->GetIcon(), 43) << i;
    for (int k = 0; k < 3; ++k) {
      if (s->IsValidOnLevel(k)) {
        EXPECT_EQ(s->GetPhysicalIndex(k), i) << i << " level " << k;
      }
    }
  }
  // Every input has a status name for the panels' status displays: the
  // logical source's name where one uses it, "IN n" otherwise.
  EXPECT_STREQ(image.GetStatusNames().GetName(0, 0), "CAM 1");
  EXPECT_STREQ(image.GetStatusNames().GetName(2, 23), "CD 1");
  EXPECT_STREQ(image.GetStatusNames().GetName(0, 23), "IN 24");
  EXPECT_STREQ(image.GetStatusNames().GetName(1, 31), "IN 32");
  // An audio-only source has no video crosspoint.
  EXPECT_STREQ(image.GetLogicalSource(22)->GetName(), "MIC 1");
  EXPECT_EQ(image.GetLogicalSource(22)->IsValidOnLevel(0), 0);
  EXPECT_EQ(settings.connectionType, CEngineSettingsRecord::kIp);
  ASSERT_EQ(settings.ipCount, 1);
  EXPECT_STREQ(settings.ipAddresses[0], "127.0.0.1");
  EXPECT_EQ(settings.demoMode, 0);

  // The salvos beside it, each on the levels its ends share.
  std::vector<CNX_SalvoRecord> salvos;
  ASSERT_EQ(CNX_SalvoFile::Read((dir + "/demo.SLV").c_str(), salvos), 0);
  ASSERT_EQ(salvos.size(), 4u);
  EXPECT_STREQ(salvos[0].name, "ALL BARS");
  EXPECT_EQ(salvos[0].crosspoints.size(), 3u * 13u + 1u * 2u + 2u * 1u);  // 13 on all levels, QUADs video, SPKR audio

  // The link: the gateway port the simulator listens on.
  EXPECT_EQ(GetPrivateProfileInt("Gateway", "Port", 0, (dir + "/Norvex.ini").c_str()), 45123u);

  // The simulator's device table of the demo's devices beside it, and one
  // panel file per style, each naming the database and its style.
  const std::vector<std::string> lines = Lines(out);
  ASSERT_EQ(lines.size(), 2u + kPanelStyleCount) << out;
  EXPECT_EQ(lines[0], "DATABASE " + db);
  EXPECT_EQ(lines[1], "DEVICES " + dir + "/routersim-devices.txt");
  std::ifstream devices(dir + "/routersim-devices.txt");
  const std::string table((std::istreambuf_iterator<char>(devices)), std::istreambuf_iterator<char>());
  EXPECT_NE(table.find("\ndevice 5 type=010A family=morvessa autotime=500 versions=0,312 "), std::string::npos) << table;
  for (int style = 0; style < kPanelStyleCount; ++style) {
    SCOPED_TRACE(style);
    const std::string path = dir + "/" + PanelStyleName(style) + ".pan";
    EXPECT_EQ(lines[2 + style], "PANEL " + std::to_string(style) + " " + path);
    const PanelFile file(path.c_str());
    EXPECT_EQ(file.ReadStyle(), style);
    EXPECT_STREQ(file.ReadDatabasePath(), db.c_str());
    const CPreferences prefs(path.c_str());
    EXPECT_EQ(prefs.m_PanelStyle, style);
    EXPECT_EQ(prefs.m_Preferences.panelAddress, 20 + style);
    const PanelGroupList sources = file.ReadSourceGroups(24);
    ASSERT_FALSE(sources.groups.empty());
    EXPECT_EQ(sources.groups[0].members.size(), 24u);
    // Ten keys in a row (eight on the multi-bus styles) fit a 1366 x 768 screen.
    const bool multiBus = style == PANEL_STYLE_MULTI_BUS || style == PANEL_STYLE_AUDIO_SWAP;
    EXPECT_EQ(sources.numControls, multiBus ? 8 : 10);
    const PanelGroupList destinations = file.ReadDestinationGroups(16);
    ASSERT_FALSE(destinations.groups.empty());
    EXPECT_EQ(destinations.groups[0].members.size(), 16u);
    // "Salvo..." of a panel that edits salvos starts the demo's salvo editor.
    const PanelSalvoMap salvoMap = file.ReadSalvoMap();
    EXPECT_STREQ(salvoMap.salvoEditorExe, (dir + "/pellum").c_str());
    EXPECT_STREQ(salvoMap.salvoEditorPanFile, (dir + "/SalvoEditor.pan").c_str());
  }
  // The salvo editor: a single-bus panel on the database that edits salvos
  // and lists them all.
  const std::string editor = dir + "/SalvoEditor.pan";
  const CPreferences editorPrefs(editor.c_str());
  EXPECT_EQ(editorPrefs.m_PanelStyle, PANEL_STYLE_SINGLE_BUS);
  EXPECT_TRUE(editorPrefs.m_Preferences.allowEditingSalvos);
  EXPECT_STREQ(PanelFile(editor.c_str()).ReadDatabasePath(), db.c_str());
  EXPECT_TRUE(PanelFile(editor.c_str()).ReadSalvoMap().showAllSalvos);
  EXPECT_TRUE(CPreferences((dir + "/SingleBusPanel.pan").c_str()).m_Preferences.allowEditingSalvos);
  // The quad splitter's boxes are placed apart: the first input's box and
  // the monitor's box do not overlap.
  const std::string quad = dir + "/QuadSplitterPanel.pan";
  EXPECT_EQ(GetPrivateProfileInt("QuadSplitterSizes", "DestControlWidth", 0, quad.c_str()), 180u);
  EXPECT_GT(GetPrivateProfileInt("QuadSplitterSizes", "SingleDispLeft", 0, quad.c_str()), 2u * 10u + 190u + 180u);
  // The matrix panel offers storing and recalling a preset: Execute loads
  // the salvo into the preset its Take and Cancel act on.
  EXPECT_TRUE(CPreferences((dir + "/MatrixPanel.pan").c_str()).m_Preferences.useTake);
  // The sequencer's events.
  const std::string sequencer = dir + "/SalvoSequencer.pan";
  EXPECT_EQ(GetPrivateProfileInt("EventList", "EventSalvo1", 99, sequencer.c_str()), 2u);
  EXPECT_EQ(GetPrivateProfileInt("EventList", "EventTime3", 99, sequencer.c_str()), 5u);
}

// Demo panels opened together do not open on top of one another: each
// style has its own place, and every window ends inside a 1366 x 768 screen.
TEST(DemoSiteTest, EachPanelOpensAtItsOwnPlaceInsideTheScreen) {
  const std::string dir = testenv::MakeTempDir("demo");
  std::string out;
  ASSERT_EQ(RunDemoDb({dir.c_str(), "--gateway-port", "45123"}, out), 0) << out;
  std::vector<std::pair<long, long>> corners;
  for (int style = 0; style < 10; ++style) {
    SCOPED_TRACE(PanelStyleName(style));
    const std::string panel = dir + "/" + PanelStyleName(style) + ".pan";
    if (!std::filesystem::exists(panel)) continue;
    const RECT r = PanelFile(panel.c_str()).ReadWindow();
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, 1366);
    EXPECT_LE(r.bottom, 768);
    for (const auto& [left, top] : corners) EXPECT_FALSE(left == r.left && top == r.top) << r.left << "," << r.top;
    corners.emplace_back(r.left, r.top);
  }
  EXPECT_GE(corners.size(), 9u);
}

TEST(DemoSiteTest, RefusesAMissingFolderOrABadPort) {
  std::string out;
  EXPECT_EQ(RunDemoDb({}, out), 2);
  EXPECT_EQ(RunDemoDb({testenv::MakeTempDir("demo").c_str(), "--gateway-port", "70000"}, out), 2);
}

// The control program on a demo panel, with the demo folder as its program
// folder, as the demo script runs it.
class DemoPanelTest : public EngineTest {
 protected:
  void TearDown() override {
    m_pellum.KillAndWait();
    EngineTest::TearDown();
    m_sim.Stop();
  }
  // The router simulator (with these arguments after its port's) and the
  // demo's files written for it, with the fixture's engine settings.
  void StartSite(const std::vector<std::string>& simArgs = {}) {
    std::vector<std::string> args = {"--tcp", "0"};
    args.insert(args.end(), simArgs.begin(), simArgs.end());
    std::string error;
    ASSERT_TRUE(m_sim.Start(args, m_dbDir, error)) << error;
    std::string out;
    ASSERT_EQ(RunDemoDb({m_programDir.c_str(), "--gateway-port", std::to_string(m_sim.Port()).c_str()}, out), 0)
        << out;
    WriteIni("");  // the fixture's engine log and quick pings; "Norvex.ini" stays
  }
  // Until the control program is attached with the demo database and the
  // engine has reached the simulator.
  void ExpectAttachedAndLinked() {
    const std::string db = Canonical(m_programDir + "/demo.da4");
    bool attached = false, linked = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline && m_pellum.IsAlive()) {
      if (engine::SharedSection* s = engine::Section()) {
        std::string inUse;
        int clients = 0;
        {
          engine::SectionLock lock(s);
          clients = s->clientCount;
          inUse = s->databasePath;
          linked = s->linkConnected == 1;
        }
        attached = clients >= 1 && Canonical(inUse) == db;
      }
      if (attached && linked && !m_sim.Received().empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(m_pellum.IsAlive()) << "the control program ended";
    EXPECT_TRUE(attached) << "no client attached with " << db;
    EXPECT_TRUE(linked) << "the engine did not reach the simulator";
    EXPECT_FALSE(m_sim.Received().empty()) << "the simulator heard nothing";
  }
  norvex::test::CSimProcess m_sim;
  CProcess m_pellum;
};

TEST_F(DemoPanelTest, ControlProgramAttachesWithTheDemoDatabaseAndReachesTheSimulator) {
  // The panel the demo opens when no style is asked for.
  RegisterControlPanelStyles();
  const int style = PANEL_STYLE_SINGLE_BUS;
  ASSERT_TRUE(CRouterControlApp::IsPanelStyleRegistered(style)) << "the single-bus panel is not built";

  ASSERT_NO_FATAL_FAILURE(StartSite());
  const std::string panel = m_programDir + "/" + PanelStyleName(style) + ".pan";
  ASSERT_TRUE(m_pellum.Start({PELLUM_PATH, panel.c_str()}));

  ExpectAttachedAndLinked();
}

// "cd <demo folder> && pellum MatrixPanel.pan": the bare name is the panel
// file of the current folder, as its full path is, and nothing is read from
// or written to a file of that name in the configuration folder.
TEST_F(DemoPanelTest, ABarePanelNameFromTheDemoFolderOpensThatPanel) {
  ASSERT_NO_FATAL_FAILURE(StartSite());
  ProcessStartOptions options;
  options.workingDir = m_programDir.c_str();
  ASSERT_TRUE(m_pellum.Start({PELLUM_PATH, "MatrixPanel.pan"}, options));
  ExpectAttachedAndLinked();
  m_pellum.KillAndWait();
  const std::string inConfig = std::string(GetConfigDir().GetString()) + "/MatrixPanel.pan";
  EXPECT_FALSE(std::filesystem::exists(inConfig)) << inConfig;
}

// The demo's salvo sequencer as the demo script runs it: the simulator holds
// the demo's salvo file, and each event the sequencer sends makes that
// salvo's crosspoints on the router, in the order of the event list.
TEST_F(DemoPanelTest, TheSequencerFiresTheDemosSalvosInTurnOnTheRouter) {
  ASSERT_NO_FATAL_FAILURE(StartSite({"--salvos", m_programDir + "/demo.SLV"}));
  const std::string panel = m_programDir + "/" + PanelStyleName(PANEL_STYLE_SALVO_SEQUENCER) + ".pan";
  // A tenth of real time: the demo's five-second waits last half a second.
  ProcessStartOptions options;
  options.environment = {CString("VT_TIME_SCALE=0.1")};
  ASSERT_TRUE(m_pellum.Start({PELLUM_PATH, panel.c_str()}, options));

  // What the router did with each salvo event, in order.
  auto events = [&] {
    std::vector<std::string> verdicts;
    for (const norvex::test::SimLogLine& line : m_sim.Log())
      if (line.dir == "RX" && line.verdict.rfind("salvo ", 0) == 0) verdicts.push_back(line.verdict);
    return verdicts;
  };
  std::vector<std::string> seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline && m_pellum.IsAlive() && seen.size() < 4) {
    seen = events();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_GE(seen.size(), 4u) << "the simulator heard " << seen.size() << " salvo events";
  // NEWS OPEN (2), REMOTES ON AIR (3), ALL BLACK (1), then NEWS OPEN again.
  const char* const order[] = {"salvo 2;", "salvo 3;", "salvo 1;", "salvo 2;"};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(seen[k].rfind(order[k], 0), 0u) << seen[k];
    EXPECT_EQ(seen[k].find("refused"), std::string::npos) << seen[k];
  }
  // NEWS OPEN routes CAM 1 (source 0) to PGM (destination 0); REMOTES ON AIR
  // the first remote (18) to the first transmitter (8).
  EXPECT_NE(seen[0].find("; 0<-0 take 0:done"), std::string::npos) << seen[0];
  EXPECT_NE(seen[1].find("; 8<-18 take 0:done"), std::string::npos) << seen[1];
}

// A panel file naming a database that is not there: the one box says so,
// then the program ends by itself and the engine it started with it.
TEST_F(DemoPanelTest, AMissingDatabaseShowsItsBoxThenTheProgramEnds) {
  const std::string panel = m_dbDir + "/Desk.pan";
  std::ofstream(panel) << "[Preferences]\nPanelStyle=SingleBusPanel\n[DatabasePath]\nPath=" << m_dbDir
                       << "\nFileName=missing.da4\n";
  const std::string boxes = m_dbDir + "/boxes.txt";
  ProcessStartOptions options;
  options.environment = {CString(("VT_TEST_MESSAGE_BOXES=" + boxes).c_str())};
  ASSERT_TRUE(m_pellum.Start({PELLUM_PATH, panel.c_str()}, options));
  ASSERT_TRUE(m_pellum.WaitForExit(60000)) << "the control program still runs";
  std::ifstream f(boxes);
  std::stringstream seen;
  seen << f.rdbuf();
  // The fixed text, then the file and why (the box log writes "\n" as \\n).
  EXPECT_NE(seen.str().find("\tUnable to open the database file\\n\\n" + m_dbDir +
                            "/missing.da4\\nNo such file or directory.\n"),
            std::string::npos)
      << seen.str();
  EXPECT_EQ(seen.str().find("no response"), std::string::npos) << seen.str();
  EXPECT_TRUE(WaitNoHost(20000)) << "the engine it started still runs";
}

// The demo's single-bus panel file cut short before its [ActiveLevels], as
// a copy broken off is: a box names the file and what it lacks, and the
// panel opens all the same; whole, the file brings no such box.
TEST_F(DemoPanelTest, APanelFileCutShortBeforeItsLevelsSaysWhatItLacks) {
  ASSERT_NO_FATAL_FAILURE(StartSite());
  const std::string whole = testenv::ReadFile(m_programDir + "/SingleBusPanel.pan");
  const size_t cut = whole.find("[ActiveLevels]");
  ASSERT_NE(cut, std::string::npos);
  const std::string shortened = m_programDir + "/Short.pan";
  std::ofstream(shortened, std::ios::binary) << whole.substr(0, cut);
  const std::string said = "The '.PAN' file '" + shortened +
                           "' has no [ActiveLevels] section (keys Level0 to Level7): no key of the panel can take a "
                           "level. The file may have been cut short.";
  const struct {
    std::string panel;
    bool told;
  } rows[] = {{shortened, true}, {m_programDir + "/SingleBusPanel.pan", false}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.panel);
    const std::string boxes = m_dbDir + "/boxes" + std::to_string(r.told) + ".txt";
    ProcessStartOptions options;
    options.environment = {CString(("VT_TEST_MESSAGE_BOXES=" + boxes).c_str())};
    ASSERT_TRUE(m_pellum.Start({PELLUM_PATH, r.panel.c_str()}, options));
    ExpectAttachedAndLinked();
    const std::string seen = testenv::ReadFile(boxes);
    EXPECT_EQ(seen.find("\t" + said + "\n") != std::string::npos, r.told) << seen;
    if (!r.told) {
      EXPECT_EQ(seen.find("[ActiveLevels]"), std::string::npos) << seen;
    }
    m_pellum.KillAndWait();
  }
}

// A database file that is there but damaged, on every panel style that
// loads the router image: one box, naming the file and why, and nothing
// about the serial cable or the panel file, which are not at fault.
TEST_F(DemoPanelTest, ADamagedDatabaseShowsOneBoxNamingTheFile) {
  std::string out;
  ASSERT_EQ(RunDemoDb({m_programDir.c_str(), "--gateway-port", "1"}, out), 0) << out;
  WriteIni("");
  const std::string db = m_programDir + "/demo.da4";
  const std::string whole = testenv::ReadFile(db);
  // The archive's head kept, the rest gone: cut as a kill cuts it; or
  // nothing of it at all.
  for (const std::string& damaged : {whole.substr(0, whole.size() / 3), std::string()}) {
    for (const int style : {PANEL_STYLE_SINGLE_BUS, PANEL_STYLE_MULTI_BUS, PANEL_STYLE_DOCTOR}) {
      SCOPED_TRACE(PanelStyleName(style) + std::string(damaged.empty() ? ", empty" : ", cut"));
      ASSERT_TRUE(testenv::WriteFile(db, damaged));
      const std::string boxes =
          m_dbDir + "/boxes-" + std::to_string(style) + (damaged.empty() ? "-empty" : "-cut") + ".txt";
      ProcessStartOptions options;
      options.environment = {CString(("VT_TEST_MESSAGE_BOXES=" + boxes).c_str())};
      const std::string panel = m_programDir + "/" + PanelStyleName(style) + ".pan";
      const std::string panelBefore = testenv::ReadFile(panel);
      ASSERT_TRUE(m_pellum.Start({PELLUM_PATH, panel.c_str()}, options));
      ASSERT_TRUE(m_pellum.WaitForExit(60000)) << "the control program still runs";
      // The refused panel writes nothing into its file.
      EXPECT_EQ(testenv::ReadFile(panel), panelBefore);
      const std::vector<std::string> seen = Lines(testenv::ReadFile(boxes));
      ASSERT_EQ(seen.size(), 1u) << testenv::ReadFile(boxes);
      EXPECT_EQ(seen[0], "Pellum\tUnable to open the database file\\n\\n" + db +
                             "\\nThe file is there but is not a router database this program can read, or it is "
                             "damaged.");
      EXPECT_TRUE(WaitNoHost(20000)) << "the engine it started still runs";
    }
  }
}

// The control program started as a user starts it, its words on standard
// error read back.
class ControlProgramStartTest : public ::testing::Test {
 protected:
  void TearDown() override { m_pellum.KillAndWait(); }
  bool Start(const std::vector<CString>& args, const std::vector<CString>& environment) {
    m_err = testenv::MakeTempDir("pellum-err") + "/stderr.txt";
    std::vector<CString> argv{PELLUM_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    ProcessStartOptions options;
    options.environment = environment;
    options.stderrPath = m_err.c_str();
    return m_pellum.Start(argv, options) != FALSE;
  }
  std::string Err() const {
    std::ifstream f(m_err);
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
  }
  // Until standard error holds the text (the box stays open off screen).
  bool WaitForErr(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (Err().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  CProcess m_pellum;
  std::string m_err;
};

TEST_F(ControlProgramStartTest, WithoutADisplayItSaysSoAndEnds) {
  const std::string panel = testenv::MakeTempDir("nodisplay") + "/Desk.pan";
  std::ofstream(panel) << "[Preferences]\nPanelStyle=SingleBusPanel\n";
  ASSERT_TRUE(Start({panel.c_str()}, {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="}));
  ASSERT_TRUE(m_pellum.WaitForExit(30000));
  EXPECT_NE(m_pellum.GetExitCode(), 0u);
  EXPECT_EQ(Err(), "no display: set DISPLAY, or QT_QPA_PLATFORM=offscreen for a headless run\n");
}

TEST_F(ControlProgramStartTest, OffScreenItsBoxesGoToStandardErrorNamingThePanelFile) {
  const std::string dir = testenv::MakeTempDir("badpanels");
  const std::string random = dir + "/random.pan";
  {
    std::ofstream f(random, std::ios::binary);
    for (int i = 0; i < 256; ++i) f.put(static_cast<char>(i * 37));
  }
  const std::string empty = dir + "/empty.pan";
  std::ofstream(empty).close();
  // A FIFO that no program writes.
  const std::string fifo = dir + "/fifo.pan";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = dir + "/huge.pan";
  std::ofstream(huge) << "[Preferences]\nPanelStyle=SingleBusPanel\n";
  std::filesystem::resize_file(huge, 300u * 1024 * 1024);
  // A database folder longer than the engine's 260-character field, as a
  // wizard that cut nothing writes it.
  const std::string longDb = "/" + std::string(300, 'f') + "/demo.da4";
  const std::string longPanel = dir + "/long.pan";
  std::ofstream(longPanel) << "[Preferences]\nPanelStyle=SingleBusPanel\n[DatabasePath]\nPath=/" << std::string(300, 'f')
                           << "\nFileName=demo.da4\n";
  const struct {
    std::string path;
    std::string text;
  } rows[] = {
      {dir + "/missing.pan", "The '.PAN' file specified on the command-line was not found!"},
      {"C:\\Panels\\Desk.pan",
       "The '.PAN' file specified on the command-line cannot be opened.\n\n\"C:\\Panels\\Desk.pan\" is a Windows drive "
       "path; it names nothing on this machine."},
      {dir, "The '.PAN' file '" + dir + "' specified on the command-line cannot be read."},
      {random, "The '.PAN' file '" + random + "' specified on the command-line cannot be read."},
      {huge, "The '.PAN' file '" + huge + "' specified on the command-line is too large to be a panel file."},
      {longPanel, "Unable to open the database file\n\nThe path \"" + longDb +
                      "\" is longer than the 259 characters the engine keeps for a database."},
      {empty, "The '.PAN' file '" + empty + "' specified on the command-line is empty: it names no panel style."},
      {fifo, "The '.PAN' file '" + fifo + "' specified on the command-line cannot be read."},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.path);
    ASSERT_TRUE(Start({r.path.c_str()}, {"QT_QPA_PLATFORM=offscreen"}));
    EXPECT_TRUE(WaitForErr(r.text)) << Err();
    m_pellum.KillAndWait();
  }
}

TEST_F(ControlProgramStartTest, WhileAnotherProgramStartsItWaitsThenGivesUpAsUnstable) {
  const std::string panel = testenv::MakeTempDir("instance") + "/Desk.pan";
  std::ofstream(panel) << "[Preferences]\nPanelStyle=SingleBusPanel\n";
  // Another product program is starting and holds the start-up mutex.
  HANDLE held = CreateMutex(nullptr, TRUE, "VantrelInstanceChecker");
  ASSERT_NE(held, nullptr);
  // 30 s on the program clock, run a hundred times faster.
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(Start({panel.c_str()}, {"QT_QPA_PLATFORM=offscreen", "VT_TIME_SCALE=0.01"}));
  EXPECT_TRUE(WaitForErr("A previous instance of a Vantrel application has become unstable.  Please close all "
                         "instances of any Vantrel applications."))
      << Err();
  // It waited for the mutex first (a third of a second on this clock).
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(250));
  EXPECT_TRUE(m_pellum.IsAlive()) << "the box waits for its OK";
  ReleaseMutex(held);
  CloseHandle(held);
}

}  // namespace
