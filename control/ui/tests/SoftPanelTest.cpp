// The soft panel against a real engine host and the router simulator:
// attach with the panel file's database, takes and their boxes (the
// failure of an unknown result included), locks and protects with another
// owner's hold, undo, moving a source past held destinations, the remote
// inactivity countdown and what closing writes into the panel file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/NX_LogSourceStatusList.h"
#include "common/RouterImage.h"
#include "control/NXDestAttributes.h"
#include "control/ui/AboutDlg.h"
#include "control/ui/CellBar.h"
#include "control/ui/ConnectRouter.h"
#include "control/ui/MultDest.h"
#include "control/ui/NXLockError.h"
#include "control/ui/NXLockProtectControl.h"
#include "control/ui/NXSoftPanel.h"
#include "control/ui/NX_DiagnosticModeDlg.h"
#include "control/ui/NX_RemoteInactivity.h"
#include "control/ui/RouterControlApp.h"
#include "control/ui/tests/PanelTestSupport.h"
#include "editor/base/utilities/MessageWindow.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/tests/LiveFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/WinApp.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr const char* kNoResponse =
    "The Router Failed to Respond to the Take Command! Check your Cables and Try Again.";
constexpr const char* kNotConnected = "The Router is not Connected! Do you want to connect it?";
constexpr const char* kUnknown = "An unknown error has occurred, the router failed to respond!";

std::string Four(int a, int b, int c, int d);

// The smallest panel style, telling what the frame made of the engine's
// messages.
class TestPanel : public BarePanel {
 public:
  using BarePanel::BarePanel;
  int m_lastDestination = -1;
  int GetLastDestination() const override { return m_lastDestination; }
  // What the frame turned the engine's messages into.
  std::vector<std::string> m_calls;
  void OnLockChanged(int level, int destination, int owner, int on) override {
    m_calls.push_back("lock " + Four(level, destination, owner, on));
  }
  void OnProtectChanged(int level, int destination, int owner, int on) override {
    m_calls.push_back("protect " + Four(level, destination, owner, on));
  }
  void OnSalvoChanged(int salvo) override { m_calls.push_back("salvo " + std::to_string(salvo)); }
  void OnPartChanged11() override { m_calls.push_back("part 11"); }
};

std::string Four(int a, int b, int c, int d) {
  return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d);
}

class SoftPanelTest : public OnePanelTest<TestPanel> {
 protected:
  // The router simulator, the database attached by the fixture's window
  // (owner "Alpha" with live status), and a panel on the same database.
  void StartPanel(bool allowOverride, bool backslashes = false, const char* database = "live.da4",
                  bool demo = false, const std::string& sections = "") {
    ASSERT_NO_FATAL_FAILURE(StartLinked(demo ? DemoSettings() : TcpSettings()));
    m_destroyed = false;
    std::string folder = m_dbDir;
    if (backslashes)
      for (char& c : folder)
        if (c == '/') c = '\\';
    m_panelFile = DbPath("Desk.pan");
    PanelFileText file("SingleBusPanel", "Desk A", folder);
    file.preferences = "AllowLockOverRide=" + std::to_string(allowOverride ? 1 : 0) +
                       "\nSaveWindowOnExit=1\nRememberLastDest=1\nInitialDestination=3\n";
    file.database = database;
    file.sections = sections;
    file.Write(m_panelFile);
    m_panel = new TestPanel(m_panelFile.c_str());
    m_panel->m_destroyed = &m_destroyed;
    ASSERT_TRUE(m_panel->Create(nullptr, "Desk", kPanelFrame, CRect(40, 50, 440, 350)));
    if (std::string(database) != "live.da4") return;
    ASSERT_TRUE(WaitLinked(m_panel));
    if (!demo) Sync();  // a demo engine talks to no router
  }
  // A panel whose file in the folder names the database there (the
  // folder's own file when empty), opened without waiting for its link:
  // the tests of panels the engine refuses.
  void OpenPanelOn(const std::string& folder, const std::string& database = std::string()) {
    m_destroyed = false;
    m_panelFile = folder + "/Desk.pan";
    PanelFileText file("SingleBusPanel", "Desk A", folder);
    if (!database.empty()) file.database = database;
    file.Write(m_panelFile);
    m_panel = new TestPanel(m_panelFile.c_str());
    m_panel->m_destroyed = &m_destroyed;
    ASSERT_TRUE(m_panel->Create(nullptr, "Desk", kPanelFrame, CRect(40, 50, 440, 350)));
  }
  void ClosePanel() override {
    if (m_destroyed) return;
    OnePanelTest::ClosePanel();
  }
  // Waits until the panel has heard the source on level 0 of a destination.
  bool PanelSees(int destination, int source) { return Sees(m_panel, 0, destination, source); }
  static CNXBitFlag Level0() { return CNXBitFlag(1); }

  bool m_destroyed = false;
};

TEST_F(SoftPanelTest, AttachesWithThePanelDatabaseAsItsOwnerAndLoadsTheImage) {
  // The panel file's folder is written the way other systems write it.
  StartPanel(false, true);
  EXPECT_TRUE(m_panel->IsAttached());
  EXPECT_EQ(m_panel->GetOwnerId(), kPanelOwner);
  EXPECT_STREQ(m_panel->GetOwnerName(), "Desk A");
  EXPECT_EQ(m_panel->GetRouterImage().GetSourceCount(), kSources);
  EXPECT_EQ(m_panel->GetRouterImage().GetDestinationCount(), kDestinations);
  EXPECT_STREQ(m_panel->GetRouterImage().GetLogicalSource(3)->GetName(), "SRC 3");
  EXPECT_EQ(m_panel->GetSelectedLevels().Value(), 1u);
  char owner[16] = "";
  ASSERT_EQ(GetLockOwnerName(kPanelOwner, owner), 1);
  EXPECT_STREQ(owner, "Desk A");
}

TEST_F(SoftPanelTest, APanelOnAnotherDatabaseShowsTheConflictAndCloses) {
  uitest::ModalScript script;
  script.MessageBox("Norvex Vantrel",
                    "Vantrel has detected that the panel you are trying to launch\nis based on a different database "
                    "than the one currently in use by another\nNorvex Router Control Application.\n\nTo use this "
                    "panel, you must first close all running instances of\nTessaline, Vantrel, Lumbrix and Meshline "
                    "Manager.\n\nDo you wish to view the error details?",
                    IDYES);
  script.Any([&](ModalInfo& info) {
    EXPECT_STREQ(info.caption, "Database Conflict");
    std::string text = info.text.GetString();
    EXPECT_NE(text.find("Panel file:\t\t"), std::string::npos) << text;
    EXPECT_NE(text.find("Required database:\t"), std::string::npos) << text;
    EXPECT_NE(text.find("other.da4\n\nDatabase in use:\t"), std::string::npos) << text;
    EXPECT_NE(text.find("live.da4\n"), std::string::npos) << text;
    info.end(IDOK);
  });
  StartPanel(false, false, "other.da4");
  EXPECT_TRUE(WaitFor([&] { return m_destroyed; }));
  // It never attached: only the fixture's window is a client.
  EXPECT_EQ(GetClientCount(), 1);
}

// A panel file that names the running database in another case
// ("LIVE.DA4" for live.da4, as a Windows machine wrote it) attaches with it.
TEST_F(SoftPanelTest, ADatabaseNamedInAnotherCaseIsTheRunningOne) {
  uitest::ModalAnswers answers;
  StartPanel(false, false, "LIVE.DA4");
  EXPECT_TRUE(WaitFor([&] { return m_panel->IsAttached() != 0 || m_destroyed; }));
  EXPECT_FALSE(m_destroyed) << "the panel was refused";
  EXPECT_STREQ(m_panel->GetRequiredDatabase(), DbPath("live.da4").c_str());
  EXPECT_TRUE(answers.MessageBoxTexts().empty());
}

// Another folder whose name differs only in case is another database here:
// the panel shows the conflict, with both paths as they are.
TEST_F(SoftPanelTest, AFolderThatDiffersOnlyInCaseIsAnotherDatabase) {
  std::filesystem::path here(m_dbDir);
  std::string upper = here.filename().string();
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string other = (here.parent_path() / upper).string();
  ASSERT_NE(other, m_dbDir);
  std::filesystem::create_directories(other);
  ASSERT_NO_FATAL_FAILURE(StartLinked(TcpSettings()));
  std::filesystem::copy_file(DbPath("live.da4"), other + "/live.da4");
  uitest::ModalScript script;
  script.MessageBox("Norvex Vantrel", "", IDYES);
  std::string details;
  script.Any([&](ModalInfo& info) {
    details = info.text.GetString();
    info.end(IDOK);
  });
  ASSERT_NO_FATAL_FAILURE(OpenPanelOn(other));
  EXPECT_TRUE(WaitFor([&] { return m_destroyed; }));
  char inUse[engine::kDatabasePathChars + 1] = "";
  GetDatabasePath(inUse);
  EXPECT_EQ(details, "Panel file:\t\t" + m_panelFile + "\n\nRequired database:\t" + other +
                         "/live.da4\n\nDatabase in use:\t" + inUse + "\n");
  EXPECT_EQ(GetClientCount(), 1);
  std::filesystem::remove_all(other);
}

// A panel file naming a database that is not there: the engine it starts
// cannot load it, the box says so, and then the panel closes and detaches,
// so that the engine ends with it (no empty panel, no engine left behind).
TEST_F(SoftPanelTest, AMissingDatabaseShowsItsBoxThenThePanelClosesAndTheEngineEnds) {
  uitest::ModalScript script(20000);
  // The fixed text, then which file and why.
  const std::string text = "Unable to open the database file\n\n" + DbPath("missing.da4") + "\nNo such file or directory.";
  script.MessageBox("", text.c_str(), IDOK);
  ASSERT_NO_FATAL_FAILURE(OpenPanelOn(m_dbDir, "missing.da4"));
  EXPECT_TRUE(WaitFor([&] { return m_destroyed; }, 20000)) << "the panel stayed open";
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_TRUE(WaitNoHost(20000)) << "the engine the panel started still runs";
}

// A database file that is there but damaged: its one box says so, and what
// the engine tells the refused panel meanwhile (the router's silence, the
// empty database) raises no box and loads nothing.
TEST_F(SoftPanelTest, ADamagedDatabaseShowsOnlyItsBoxWhateverTheEngineSaysMeanwhile) {
  ASSERT_TRUE(testenv::WriteFile(DbPath("damaged.da4"), std::string("TEDB\x04\x00garbage", 13)));
  const std::string text = "Unable to open the database file\n\n" + DbPath("damaged.da4") +
                           "\nThe file is there but is not a router database this program can read, or it is damaged.";
  std::vector<std::string> heardWhileRefused;
  uitest::ModalScript script(20000);
  script.Any([&](ModalInfo& box) {
    EXPECT_EQ(std::string(box.text.GetString()), text);
    m_panel->SendMessage(RegisterWindowMessage("WatchDog"), 0, 0);
    m_panel->SendMessage(RegisterWindowMessage(engine::kMsgDBChanged), 11, 0);
    heardWhileRefused = m_panel->m_calls;
    box.end(IDOK);
  });
  ASSERT_NO_FATAL_FAILURE(OpenPanelOn(m_dbDir, "damaged.da4"));
  EXPECT_TRUE(WaitFor([&] { return m_destroyed; }, 20000)) << "the panel stayed open";
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_TRUE(heardWhileRefused.empty()) << heardWhileRefused.front();
  EXPECT_TRUE(WaitNoHost(20000)) << "the engine the panel started still runs";
}

// A device of the router rebooted: the panel asks the router for its whole
// state again after its wait (a second when lParam is 2); a reboot message
// without a device (wParam 0) changes nothing.
TEST_F(SoftPanelTest, DeviceRebootAsksTheRouterForItsStateAgainAfterTheWait) {
  StartPanel(false);
  const UINT reboot = RegisterWindowMessage("DeviceReboot");
  const size_t before = SimLines("@ S?").size();
  EXPECT_EQ(m_panel->SendMessage(reboot, 0, 2), 1);
  WaitFor([] { return false; }, 3000);
  EXPECT_EQ(SimLines("@ S?").size(), before) << "no device rebooted";
  EXPECT_EQ(m_panel->SendMessage(reboot, 1, 2), 1);
  EXPECT_TRUE(WaitSimLines("@ S?", before + 1, 30000)) << "the router was not asked again";
}

// The database changes while the panel runs. When it grows the reloaded
// panel asks the router for the status of every enabled level (levels 0-2
// of the fixture's image) once; when it only shrinks, or stays the same
// size, the router is not asked.
TEST_F(SoftPanelTest, AGrownDatabaseAsksTheRouterForTheStatusOfEveryLevel) {
  StartPanel(false);
  ASSERT_EQ(AcquireWriteToken(Alpha()), 1);
  const UINT changed = RegisterWindowMessage(engine::kMsgDBChanged);
  // A reload of the same database first: the panel's first reload only
  // marks that the image is loaded.
  m_panel->SendMessage(changed, 0, 0);
  struct Step {
    int sources;
    int destinations;
    bool asks;
  };
  const Step steps[] = {
      {8, 8, false},    // the same size
      {12, 8, true},    // more sources
      {12, 5, false},   // fewer destinations only
      {10, 9, true},    // fewer sources but more destinations
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.sources) + " x " + std::to_string(step.destinations));
    ASSERT_EQ(SetLogicalSources(step.sources, Alpha()), engine::kOk);
    ASSERT_EQ(SetLogicalDestinations(step.destinations, Alpha()), engine::kOk);
    Sync();
    const size_t before = SimLines("@ S?").size();
    m_panel->SendMessage(changed, 0, 0);
    EXPECT_EQ(m_panel->GetRouterImage().GetSourceCount(), step.sources);
    EXPECT_EQ(m_panel->GetRouterImage().GetDestinationCount(), step.destinations);
    if (step.asks) {
      ASSERT_TRUE(WaitSimLines("@ S?", before + 3, 30000));
      // Give a stray fourth request time to show before counting.
      WaitFor([] { return false; }, 1000);
      Sync();
      const std::vector<std::string> lines = SimLines("@ S?");
      EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
                (std::vector<std::string>{"@ S?0\r", "@ S?1\r", "@ S?2\r"}));
    } else {
      WaitFor([] { return false; }, 1000);
      Sync();
      EXPECT_EQ(SimLines("@ S?").size(), before);
    }
  }
}

// A modem router is dialled only when the operator agrees: the panel shows
// the connect dialog while the engine's link is down; Connect registers the
// panel for status, which dials the simulator's modem; Cancel leaves the
// panel open and the router undialled; Connect with a port that cannot be
// opened shows the engine's port error and closes the panel.
TEST_F(SoftPanelTest, AModemRouterIsDialledWhenTheOperatorConnects) {
  struct Case {
    const char* what;
    int answer;
    bool port;
    bool dialled;
    bool closes;
  };
  const Case cases[] = {
      {"connect", IDOK, true, true, false},
      {"cancel", IDCANCEL, true, false, false},
      {"connect without a port", IDOK, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartSim({"--pty", "--modem", "--destinations", "10"});
    CEngineSettingsRecord settings = SerialSettings();
    // Port 5 names a device that does not exist.
    if (!c.port) settings.commPort = 5;
    settings.connectionType = CEngineSettingsRecord::kModem;
    std::snprintf(settings.modemInit, sizeof settings.modemInit, "%s", "ATZ");
    std::snprintf(settings.phone, sizeof settings.phone, "%s", "5551234");
    settings.dialMode = 'T';
    settings.maxRetries = 2;
    settings.waitPeriod = 5;
    settings.pausePeriod = 1;
    settings.waitAfterConnect = 1;
    // Alpha attaches without live status: the link stays down.
    ASSERT_NO_FATAL_FAILURE(AttachWith(settings, "Port5=" + m_dbDir + "/no-such-tty\n"));
    ASSERT_EQ(GetConnectionState(), engine::kNotConnected);
    m_panelFile = DbPath("Desk.pan");
    PanelFileText("SingleBusPanel", "Desk A", m_dbDir).Write(m_panelFile);
    m_destroyed = false;
    m_panel = new TestPanel(m_panelFile.c_str());
    m_panel->m_destroyed = &m_destroyed;
    CString text;
    {
      uitest::ModalScript script;
      script.Dialog(CConnectRouter::IDD, [&](CDialog& dlg) {
        text = uitest::Text(dlg, CConnectRouter::IDC_CONNECT_TEXT);
        uitest::Click(dlg, c.answer);
      });
      // The engine tells every window that the port could not be opened.
      if (!c.port) script.MessageBoxContaining("Communications port is unavailable.", IDOK);
      ASSERT_TRUE(m_panel->Create(nullptr, "Desk", kPanelFrame, CRect(40, 50, 440, 350)));
      ASSERT_TRUE(WaitFor([&] { return script.Pending() == 0; }));
    }
    EXPECT_FALSE(text.IsEmpty());
    if (c.dialled) {
      EXPECT_TRUE(WaitLinked(m_panel));
      EXPECT_TRUE(WaitSimLines("ATDT", 1, 30000));
      EXPECT_EQ(SimLines("AT"), (std::vector<std::string>{"ATZ\r", "ATDT5551234\r"}));
    } else if (!c.closes) {
      WaitFor([] { return false; }, 1000);
      EXPECT_EQ(GetConnectionState(), engine::kNotConnected);
      EXPECT_TRUE(SimLines("AT").empty());
    }
    EXPECT_EQ(WaitFor([&] { return m_destroyed; }, c.closes ? 40000 : 1000), c.closes);
    ClosePanel();
    m_panel = nullptr;
    CloseEngineSession(Alpha());
    m_attached.clear();
    ASSERT_TRUE(WaitNoHost(20000));
    m_sim.Stop();
  }
}

// The diagnostic sequence as its dialog sets it (1-based numbers: MON 2-3,
// sources 5-6), one mode after another on level 0: each mode's takes show
// on the destinations it reaches.
TEST_F(SoftPanelTest, DiagnosticSequenceModesTakeWhatTheDialogAsks) {
  StartPanel(false);
  const int last = kDestinations - 1;
  const int limit = std::min(kDestinations, kSources);
  auto live = [&](int destination) { return m_panel->GetLiveCrosspoint(0, destination); };
  auto either = [&](int destination) { return live(destination) == 4 || live(destination) == 5; };
  const struct {
    int mode;
    std::vector<int> reset;  // destinations put on source 0 first
    std::function<bool()> reached;
  } cases[] = {
      {3, {1, 2}, [&] { return either(1) && either(2); }},         // every crosspoint of the range in turn
      {4, {1, 2}, [&] { return live(1) == 4 && live(2) == 4; }},   // random sources, destinations in turn
      {5, {1, 2}, [&] { return live(1) == 4; }},                   // random sources and destinations
      {0, {0, last}, [&] { return either(0) && either(last); }},  // sweeps of the range's sources
      {1, {3}, [&] { return live(3) == 3; }},                      // the diagonal
      {2, {3}, [&] { return live(3) == limit - 4; }},              // the anti-diagonal
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    for (int d : c.reset) ASSERT_EQ(LogicalTake(Levels({0}).data(), d, 0, Alpha(), 0), engine::kOk);
    for (int d : c.reset) ASSERT_TRUE(PanelSees(d, 0));
    uitest::ModalScript script(20000);
    script.Dialog(CNX_DiagnosticModeDlg::IDD, [&](CDialog& d) {
      d.SetDlgItemText(CNX_DiagnosticModeDlg::IDC_FIRST_DEST, "2");
      d.SetDlgItemText(CNX_DiagnosticModeDlg::IDC_LAST_DEST, "3");
      d.SetDlgItemText(CNX_DiagnosticModeDlg::IDC_FIRST_SOURCE, "5");
      d.SetDlgItemText(CNX_DiagnosticModeDlg::IDC_LAST_SOURCE, "6");
      d.SetDlgItemText(CNX_DiagnosticModeDlg::IDC_INTERVAL, "1000");
      uitest::PickCombo(d, CNX_DiagnosticModeDlg::IDC_MODE, c.mode);
      uitest::Click(d, IDOK);
    });
    ASSERT_EQ(m_panel->ConfigureSequence(), IDOK);
    EXPECT_EQ(script.Pending(), 0);
    const CNXBitFlag level0 = Level0();
    ASSERT_EQ(m_panel->StartStopSequence(1, &level0), 0);
    EXPECT_TRUE(WaitFor(c.reached, 30000)) << live(0) << " " << live(1) << " " << live(2) << " " << live(3);
    EXPECT_EQ(m_panel->StartStopSequence(0, nullptr), 1) << "the running sequence stops";
    if (c.mode == 5) {
      EXPECT_EQ(live(2), 0) << "only the first destination of the range is reached";
    }
    // A sweep under way ends on its own (75 ms a destination).
    WaitFor([] { return false; }, 2000);
  }
}

// The start-up window as a user sees it while a panel starts the engine and
// its link: shown with the wait cursor while the devices are first asked
// (210), hidden with the wait cursor off once the router has answered (100).
class StartUpPanel : public TestPanel {
 public:
  using TestPanel::TestPanel;
  struct Seen {
    int code;
    bool shown;
    bool waiting;
  };
  std::vector<Seen> m_seen;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    const BOOL handled = TestPanel::OnWndMsg(message, wParam, lParam, pResult);
    static const UINT initError = RegisterWindowMessage("RTTE_InitError");
    if (message == initError && GetMessageWindow())
      m_seen.push_back(Seen{static_cast<int>(wParam), GetMessageWindow()->IsWindowVisible() != FALSE,
                            ::GetCursor() == ::LoadCursor(nullptr, IDC_WAIT)});
    return handled;
  }
};

TEST_F(SoftPanelTest, TheStartUpWindowShowsWhileTheLinkOpensThenHidesWithTheWaitCursorOff) {
  CWinApp app("Pellum");
  // The database and its link settings are written and the engine ended
  // again: the panel starts the engine and opens the link itself.
  StartSim();
  AttachWith(TcpSettings());
  CloseEngineSession(Alpha());
  m_attached.clear();
  ASSERT_TRUE(WaitNoHost(20000));
  m_destroyed = false;
  m_panelFile = DbPath("Desk.pan");
  PanelFileText("SingleBusPanel", "Desk A", m_dbDir).Write(m_panelFile);
  auto* panel = new StartUpPanel(m_panelFile.c_str());
  m_panel = panel;
  m_panel->m_destroyed = &m_destroyed;
  ASSERT_TRUE(m_panel->Create(nullptr, "Desk", kPanelFrame, CRect(40, 50, 440, 350)));
  ASSERT_TRUE(WaitLinked(m_panel));
  EXPECT_TRUE(WaitFor([&] { return !panel->m_seen.empty() && panel->m_seen.back().code == 100; }, 30000));
  std::string codes;
  for (const auto& s : panel->m_seen) codes += std::to_string(s.code) + (s.shown ? "+" : "-") + (s.waiting ? "w " : " ");
  ASSERT_FALSE(panel->m_seen.empty());
  const auto asking = std::find_if(panel->m_seen.begin(), panel->m_seen.end(), [](const auto& s) { return s.code == 210; });
  ASSERT_NE(asking, panel->m_seen.end()) << codes;
  EXPECT_TRUE(asking->shown) << codes;
  EXPECT_TRUE(asking->waiting) << codes;
  EXPECT_EQ(panel->m_seen.back().code, 100) << codes;
  EXPECT_FALSE(panel->m_seen.back().shown) << codes;
  EXPECT_FALSE(panel->m_seen.back().waiting) << codes;
  EXPECT_FALSE(m_panel->GetMessageWindow()->IsWindowVisible());
  // The panel goes before the application object.
  ClosePanel();
  m_panel = nullptr;
}

TEST_F(SoftPanelTest, MultipleLocksLockEveryChosenDestinationAndTheBoxUnlocks) {
  StartPanel(false);
  for (int d = 0; d < kDestinations; ++d)
    m_panel->GetRouterImage().GetLogicalDestination(d)->SetName(("MON " + std::to_string(d)).c_str());
  struct Round {
    bool unlock;
    int locked;
  };
  for (const Round& round : {Round{false, 1}, Round{true, 0}}) {
    SCOPED_TRACE(round.unlock);
    uitest::ModalScript script;
    script.Dialog(CMultDest::IDD, [&](CDialog& d) {
      EXPECT_STREQ(uitest::Text(&d), "Lock/Unlock Multiple Destinations");
      EXPECT_STREQ(uitest::Text(d, CMultDest::IDC_CHECK), "Unlock Selected Items");
      auto* dests = static_cast<CListBox*>(uitest::Item(d, CMultDest::IDC_DEST_LIST));
      ASSERT_EQ(dests->GetCount(), kDestinations);
      dests->SetSel(1);
      dests->SetSel(2);
      uitest::Tick(d, CMultDest::IDC_CHECK, round.unlock);
      uitest::Click(d, IDOK);
    });
    m_panel->SendMessage(WM_COMMAND, CNXSoftPanel::ID_LOCK_MULTIPLE);
    Sync();
    for (int d : {1, 2}) {
      EXPECT_EQ(IsLogDestLocked2(Panel(), d), round.locked) << d;
      EXPECT_EQ(GetLockProtOwner2(Panel(), d), round.locked ? kPanelOwner : -2) << d;
    }
    EXPECT_EQ(IsLogDestLocked2(Panel(), 3), 0);
  }
}

// The panel's source keys show the group's positions from a first one on;
// a routed input lights the cell of every shown key whose source shares
// it, a key shown twice lights twice, and keys past the bar light nothing.
TEST_F(SoftPanelTest, SourcePositionsFromAFirstOneAndTheCellsTheyLight) {
  // Positions 0-5 show sources 3, 1, 3, 5, 2, 1.
  StartPanel(false, false, "live.da4", false,
             "[LogicalSources]\nNumControls=6\nSource1=4\nSource2=2\nSource3=4\nSource4=6\nSource5=3\nSource6=2\n");
  const struct {
    int source, first, offset;
  } finds[] = {{3, 0, 0}, {3, 1, 1}, {3, 3, -1}, {1, 0, 1}, {1, 2, 3}, {5, 0, 3},
               {2, 5, -1}, {7, 0, -1}, {-1, 0, -1}, {1, 6, -1}, {3, -1, -1}};
  for (const auto& f : finds)
    EXPECT_EQ(m_panel->FindControlPosition(f.source, f.first), f.offset) << f.source << " from " << f.first;

  CCellBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 160, 10), m_panel, 900));
  bar.SetCellCount(4);
  const struct {
    std::vector<int> shared;
    int first;
    DWORD lit;
  } lights[] = {
      {{3}, 0, 0x5},     // two keys of source 3
      {{3, 2}, 0, 0x5},  // source 2 is the fifth key, past the bar
      {{3, 2}, 1, 0xA},  // from the second key: 3 and 2 on cells 1 and 3
      {{1, 5}, 2, 0xA},  // 5 on cell 1, 1 on cell 3
      {{1}, 0, 0x2},     // the second key; the sixth is past the bar
      {{7}, 0, 0x0},     // a source no key shows
      {{}, 0, 0x0},
  };
  for (const auto& l : lights) {
    SCOPED_TRACE(::testing::PrintToString(l.shared) + " from " + std::to_string(l.first));
    CNX_LogSourceStatusList list;
    for (int source : l.shared) list.Add(source);
    bar.SetLitCells(CNXBitFlag(0xF));
    m_panel->HighlightSources(&bar, &list, l.first);
    EXPECT_EQ(bar.GetLitCells().Value(), l.lit);
  }
  m_panel->ClearHighlight(&bar);
  EXPECT_EQ(bar.GetLitCells().Value(), 0u);
  bar.DestroyWindow();
}

TEST_F(SoftPanelTest, DemoModeRefusesLocksAndProtects) {
  StartPanel(true, false, "live.da4", true);
  const char* demo =
      "   Sorry, Locks and Protects do not operate in Demo mode. In the Working version, a Locked destination can not "
      "be changed from any control point in the router system. A Protected destination allows you to change the "
      "source connected to it, but that destination appears to be Locked from all other control points.";
  uitest::ModalScript script;
  script.MessageBox("", demo, IDOK);
  script.MessageBox("", demo, IDOK);
  m_panel->LockDestinationChecked(2, 1);
  m_panel->ProtectDestinationChecked(2, 1);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(IsLogDestLocked2(Panel(), 2), 0);
  EXPECT_EQ(IsLogDestProtected2(Panel(), 2), 0);
}

TEST_F(SoftPanelTest, EngineMessagesBecomePanelOperations) {
  StartPanel(false);
  const UINT dbChanged = RegisterWindowMessage("RTTE_DBChanged");
  auto report = [&](int destination, int level, int flags, int source) {
    EXPECT_EQ(SendStatus(*m_panel, destination, level, source, flags), 1);
  };
  report(3, 0, 1, 2);
  EXPECT_EQ(m_panel->GetLiveCrosspoint(0, 3), 2);
  report(3, 0, 1, -1);  // source bits 0xFFFF: disconnected
  EXPECT_EQ(m_panel->GetLiveCrosspoint(0, 3), -1);
  report(3, 8, 1, 2);  // level 8 and above are not the panel's
  EXPECT_EQ(m_panel->GetLiveCrosspoint(8, 3), -1);
  report(4, 1, 8, 5);  // preset status
  EXPECT_EQ(m_panel->GetPresetCrosspoint(1, 4), 5);
  report(kDestinations, 0, 1, 1);  // outside the database
  EXPECT_EQ(m_panel->GetLiveCrosspoint(0, kDestinations), -1);

  m_panel->m_calls.clear();
  for (int kind : {1, 2, 3}) {
    int record[4] = {0, 6, 77, 1};
    COPYDATASTRUCT cds{static_cast<ULONG_PTR>(kind), sizeof record, record};
    EXPECT_EQ(m_panel->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 0);
  }
  m_panel->SendMessage(dbChanged, 15, 255);
  m_panel->SendMessage(dbChanged, 15, 7);
  m_panel->SendMessage(dbChanged, 11, 0);
  const std::vector<std::string> expected = {"lock 0,6,77,1", "protect 0,6,77,1", "salvo 7", "part 11"};
  EXPECT_EQ(m_panel->m_calls, expected);
}

TEST_F(SoftPanelTest, AboutShowsTheProductVersionBuildAndNotice) {
  // Five lines: product, version, the build's date and time, the notice.
  const std::string text = CAboutDlg::AboutText().GetString();
  // The date is the library's compile date, which need not be the test's
  // (a build across midnight, or an object ccache made on another day).
  EXPECT_THAT(text, testing::ContainsRegex("^Vantrel\n\rVersion 6\\.16\\.003 \\[Release\\]\n\r"
                                           "Date: [A-Z][a-z][a-z] [ 0-9][0-9] [0-9][0-9][0-9][0-9], Time: "));
  EXPECT_EQ(text.substr(text.size() - 2), "\n\r");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 4);
  EXPECT_NE(text.find(", Time: "), std::string::npos);

  // The system menu's "About..." and the application's command open it.
  StartPanel(false);
  uitest::ModalScript script;
  for (int round = 0; round < 2; ++round) {
    script.Dialog(CAboutDlg::IDD, [&](CDialog& d) {
      EXPECT_STREQ(uitest::Text(uitest::Item(d, CAboutDlg::IDC_ABOUT_TEXT)), text.c_str());
      uitest::Click(d, IDOK);
    });
  }
  m_panel->SendMessage(WM_SYSCOMMAND, CNXSoftPanel::IDM_PANEL_ABOUT, 0);
  CRouterControlApp app;
  app.m_pMainWnd = m_panel;
  EXPECT_TRUE(app.OnCmdMsg(ID_APP_ABOUT, CN_COMMAND, nullptr, nullptr));
  app.m_pMainWnd = nullptr;
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(SoftPanelTest, TakeOutcomesShowTheirBoxes) {
  StartPanel(false);
  const CNXBitFlag l0 = Level0();
  {
    // A take that goes through shows nothing and comes back as status.
    uitest::ModalScript none;
    EXPECT_EQ(m_panel->TakeSource(&l0, 1, 2, 1), 1);
    EXPECT_TRUE(PanelSees(2, 1));
  }
  ASSERT_EQ(LockDestination(Alpha(), Levels({0}).data(), 3, 1, 0), engine::kOk);
  Sync();
  {
    // Unchecked, a lock makes the router refuse: -73.
    uitest::ModalScript script;
    script.MessageBox("", kNoResponse, IDOK);
    EXPECT_EQ(m_panel->TakeSource(&l0, 1, 3, 0), 0);
  }
  {
    // Any other result is a failure too, never a silent success.
    uitest::ModalScript script;
    script.MessageBox("", kUnknown, IDOK);
    EXPECT_EQ(m_panel->TakeSource(&l0, 1, 99, 0), 0);
  }
  DisableStatusNotify(Panel());
  {
    // Without live status the engine answers -6; the panel offers to connect.
    uitest::ModalScript script;
    script.MessageBox("", kNotConnected, IDNO);
    EXPECT_EQ(m_panel->TakeSource(&l0, 4, 2, 0), 0);
  }
  {
    // Yes registers the panel again, and the take pressed goes out.
    uitest::ModalScript script;
    script.MessageBox("", kNotConnected, IDYES);
    EXPECT_EQ(m_panel->TakeSource(&l0, 4, 2, 0), 1);
  }
  EXPECT_TRUE(PanelSees(2, 4));
  uitest::ModalScript none;
  EXPECT_EQ(m_panel->TakeSource(&l0, 5, 2, 0), 1);
  EXPECT_TRUE(PanelSees(2, 5));
}

TEST_F(SoftPanelTest, AfterTheEngineDiesYesAttachesAgainAndShowsTheRoutersState) {
  StartPanel(false);
  const CNXBitFlag l0 = Level0();
  {
    uitest::ModalScript none;
    ASSERT_EQ(m_panel->TakeSource(&l0, 1, 2, 1), 1);
    ASSERT_TRUE(PanelSees(2, 1));
  }
  ASSERT_EQ(LockDestination(Alpha(), Levels({0}).data(), 5, 1, 0), engine::kOk);
  Sync();
  const int host = HostPid();
  ASSERT_GT(host, 0);
  ASSERT_EQ(::kill(host, SIGKILL), 0);
  // Told within a second (4000 ms of program time at the tests' scale):
  // what the dead engine reported is shown as unknown.
  ASSERT_TRUE(WaitFor([&] { return m_panel->GetLiveCrosspoint(0, 2) == -1; }));
  m_panel->m_calls.clear();
  {
    uitest::ModalScript script;
    script.MessageBox("", kNotConnected, IDYES);
    // Yes started a new engine, and the take pressed went out on it.
    EXPECT_EQ(m_panel->TakeSource(&l0, 4, 2, 0), 1);
  }
  EXPECT_NE(HostPid(), host);
  EXPECT_TRUE(PanelSees(2, 4));
  EXPECT_EQ(SimLines("X:0,2,4,").size(), 1u);
  // The router's holds are back.
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& c : m_panel->m_calls)
      if (c.rfind("lock 0,5,", 0) == 0 && c.back() == '1') return true;
    return false;
  }));
  uitest::ModalScript none;
  EXPECT_EQ(m_panel->TakeSource(&l0, 3, 2, 0), 1);
  EXPECT_TRUE(PanelSees(2, 3));
}

// The engine dies under several panels and another one's Yes starts a new
// engine: this panel registers with it by itself and shows the router's
// state again, without a take or a question of its own.
TEST_F(SoftPanelTest, AfterTheEngineDiesAnotherPanelsYesBringsThisOneBack) {
  StartPanel(false);
  const CNXBitFlag l0 = Level0();
  {
    uitest::ModalScript none;
    ASSERT_EQ(m_panel->TakeSource(&l0, 1, 2, 1), 1);
    ASSERT_TRUE(PanelSees(2, 1));
  }
  const int host = HostPid();
  ASSERT_GT(host, 0);
  ASSERT_EQ(::kill(host, SIGKILL), 0);
  ASSERT_TRUE(WaitFor([&] { return m_panel->GetLiveCrosspoint(0, 2) == -1 && m_panel->GetConnectionState() == 0; }));
  // The other panel answers Yes: it registers again, which starts the engine.
  ASSERT_EQ(EnableStatusNotify(Alpha(), 9, "Other"), 1);
  EXPECT_NE(HostPid(), host);
  EXPECT_TRUE(WaitFor([&] { return m_panel->GetConnectionState() == 1 && m_panel->GetLiveCrosspoint(0, 2) == 1; }))
      << m_panel->GetLiveCrosspoint(0, 2);
  uitest::ModalScript none;
  EXPECT_EQ(m_panel->TakeSource(&l0, 4, 2, 0), 1);
  EXPECT_TRUE(PanelSees(2, 4));
}

// The engine dies while another owner's protect stands on the router: the
// Yes to connecting starts a new engine, which reads the router's holds
// again, and the retried take is refused on the protect as soon as that
// read has ended (not at the bound of the wait for it).
TEST_F(SoftPanelTest, AfterTheEngineDiesAProtectTheRouterStillHoldsRefusesTheRetriedTake) {
  StartPanel(false);
  const CNXBitFlag l0 = Level0();
  ASSERT_EQ(ProtectDestination(Alpha(), Levels({0}).data(), 4, 1, 0), engine::kOk);
  Sync();
  const int host = HostPid();
  ASSERT_GT(host, 0);
  ASSERT_EQ(::kill(host, SIGKILL), 0);
  ASSERT_TRUE(WaitFor([&] { return m_panel->GetConnectionState() == 0; }));
  bool refused = false;
  uitest::ModalScript script;
  script.MessageBox("", kNotConnected, IDYES);
  script.Dialog(CNXLockError::IDD, [&](CDialog& d) {
    refused = true;
    uitest::Click(d, IDCANCEL);
  });
  const DWORD start = GetTickCount();
  EXPECT_EQ(m_panel->TakeSource(&l0, 1, 4, 1), 0);
  const DWORD waited = GetTickCount() - start;
  EXPECT_TRUE(refused);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_NE(HostPid(), host);
  EXPECT_LT(waited, 30000u) << "the refusal waited for the bound, not for the router's holds";
  EXPECT_TRUE(SimLines("X:0,4,1,").empty()) << "the protected destination was switched";
}

TEST_F(SoftPanelTest, AnotherOwnersLockOrProtectStopsACheckedTake) {
  StartPanel(false);
  const CNXBitFlag l0 = Level0();
  ASSERT_EQ(LockDestination(Alpha(), Levels({0}).data(), 3, 1, 0), engine::kOk);
  ASSERT_EQ(ProtectDestination(Alpha(), Levels({0}).data(), 4, 1, 0), engine::kOk);
  Sync();
  uitest::ModalScript script;
  script.Dialog(CNXLockError::IDD, [](CDialog& d) {
    EXPECT_STREQ(uitest::Text(d, CNXLockError::IDC_LOCK_TEXT), "This destination has been LOCKED by Alpha.");
    EXPECT_FALSE(uitest::Enabled(d, CNXLockError::IDC_OVERRIDE));
    EXPECT_FALSE(uitest::Enabled(d, CNXLockError::IDC_UNLOCK));
    uitest::Click(d, IDCANCEL);
  });
  script.Dialog(CNXLockError::IDD, [](CDialog& d) {
    EXPECT_STREQ(uitest::Text(d, CNXLockError::IDC_LOCK_TEXT), "This destination has been PROTECTED by Alpha.");
    EXPECT_STREQ(uitest::Text(d, CNXLockError::IDC_OVERRIDE), "OverRide");
    EXPECT_FALSE(uitest::Enabled(d, CNXLockError::IDC_UNLOCK));
    uitest::Click(d, IDCANCEL);
  });
  // Cancelled: nothing taken, nothing reported.
  EXPECT_EQ(m_panel->TakeSource(&l0, 1, 3, 1), 0);
  EXPECT_EQ(m_panel->TakeSource(&l0, 1, 4, 1), 0);
  EXPECT_EQ(script.Pending(), 0);
  // The panel's own protect does not stop it.
  ASSERT_EQ(ProtectDestination(Panel(), Levels({0}).data(), 5, 1, 0), engine::kOk);
  Sync();
  EXPECT_EQ(m_panel->TakeSource(&l0, 2, 5, 1), 1);
  EXPECT_TRUE(PanelSees(5, 2));
}

TEST_F(SoftPanelTest, OverrideAndUnlockAnswersOfTheLockErrorDialog) {
  StartPanel(true);
  const CNXBitFlag l0 = Level0();
  // The panel's own lock: Ignore Lock takes past it and the lock stays.
  m_panel->LockDestinationChecked(3, 1);
  Sync();
  ASSERT_EQ(IsLogDestLocked2(Panel(), 3), 1);
  EXPECT_EQ(GetLockProtOwner2(Panel(), 3), kPanelOwner);
  ASSERT_EQ(ProtectDestination(Alpha(), Levels({0}).data(), 4, 1, 0), engine::kOk);
  Sync();
  uitest::ModalScript script;
  script.Dialog(CNXLockError::IDD, [](CDialog& d) {
    EXPECT_STREQ(uitest::Text(d, CNXLockError::IDC_LOCK_TEXT),
                 "You have this destination LOCKED. \r\n\nIf you press the Ignore Lock button, the pending operation "
                 "will be performed and the destination will remain locked. Press the UnLock button to remove the "
                 "lock permanently.");
    EXPECT_TRUE(uitest::Enabled(d, CNXLockError::IDC_OVERRIDE));
    uitest::Click(d, CNXLockError::IDC_OVERRIDE);
  });
  script.Dialog(CNXLockError::IDD, [](CDialog& d) {
    EXPECT_STREQ(uitest::Text(d, CNXLockError::IDC_LOCK_TEXT),
                 "This destination has been PROTECTED by Alpha.\r\n\nIf you press the OverRide button, the pending "
                 "operation will be performed and the destination will remain protected. Press the UnLock button to "
                 "leave the destination unprotected.");
    EXPECT_TRUE(uitest::Enabled(d, CNXLockError::IDC_UNLOCK));
    uitest::Click(d, CNXLockError::IDC_UNLOCK);
  });
  EXPECT_EQ(m_panel->TakeSource(&l0, 6, 3, 1), 1);
  EXPECT_TRUE(PanelSees(3, 6));
  EXPECT_EQ(IsLogDestLocked2(Panel(), 3), 1);
  // UnLock frees Alpha's protect, then the take goes through.
  EXPECT_EQ(m_panel->TakeSource(&l0, 6, 4, 1), 1);
  EXPECT_TRUE(PanelSees(4, 6));
  EXPECT_EQ(IsLogDestProtected2(Panel(), 4), 0);
}

TEST_F(SoftPanelTest, LockAndProtectOfHeldDestinations) {
  StartPanel(true);
  // A free destination: the panel's protect is a protect, not a lock.
  m_panel->ProtectDestinationChecked(7, 1);
  Sync();
  EXPECT_EQ(IsLogDestProtected2(Panel(), 7), 1);
  EXPECT_EQ(IsLogDestLocked2(Panel(), 7), 0);
  EXPECT_EQ(GetLockProtOwner2(Panel(), 7), kPanelOwner);

  ASSERT_EQ(LockDestination(Alpha(), Levels({0}).data(), 6, 1, 0), engine::kOk);
  ASSERT_EQ(ProtectDestination(Alpha(), Levels({0}).data(), 5, 1, 0), engine::kOk);
  Sync();
  uitest::ModalScript script;
  // Protecting a destination Alpha locked: UnLock frees it, then protects it.
  script.Dialog(CNXLockError::IDD, [](CDialog& d) {
    EXPECT_STREQ(uitest::Text(d, CNXLockError::IDC_LOCK_TEXT),
                 "Destination  has been LOCKED by Alpha. \r\n\nPress the UnLock button to remove its lock.");
    uitest::Click(d, CNXLockError::IDC_UNLOCK);
  });
  // Locking a destination Alpha protected: cancelled, nothing changes.
  script.Dialog(CNXLockError::IDD, [](CDialog& d) {
    EXPECT_STREQ(uitest::Text(d, CNXLockError::IDC_LOCK_TEXT),
                 "Destination  has been LOCKED by Alpha. \r\n\nIf you press the UnLock button, you will override "
                 "the other panel and remove the lock.");
    EXPECT_FALSE(uitest::Enabled(d, CNXLockError::IDC_OVERRIDE));
    uitest::Click(d, IDCANCEL);
  });
  m_panel->ProtectDestinationChecked(6, 1);
  m_panel->LockDestinationChecked(5, 1);
  Sync();
  EXPECT_EQ(IsLogDestLocked2(Panel(), 6), 0);
  EXPECT_EQ(IsLogDestProtected2(Panel(), 6), 1);
  EXPECT_EQ(GetLockProtOwner2(Panel(), 6), kPanelOwner);
  EXPECT_EQ(GetLockProtOwner2(Panel(), 5), kOtherOwner);
  EXPECT_EQ(IsLogDestLocked2(Panel(), 5), 0);

  // The lock state a style shows for each case.
  CNXDestAttributes attributes;
  CNXLockProtectControl control;
  ASSERT_TRUE(control.Create(CRect(0, 0, 80, 20), m_panel, 900));
  struct Case {
    int lockOwner, protectOwner, state;
  };
  for (const Case& c : {Case{kPanelOwner, -1, CNXLockProtectControl::kLocked},
                        Case{-1, kOtherOwner, CNXLockProtectControl::kLocked},
                        Case{-1, kPanelOwner, CNXLockProtectControl::kProtected},
                        Case{-1, -1, CNXLockProtectControl::kClear}}) {
    attributes.ClearAll();
    if (c.lockOwner >= 0) attributes.SetLock(2, 1, c.lockOwner);
    if (c.protectOwner >= 0) attributes.SetProtect(2, 1, c.protectOwner);
    m_panel->ShowLockState(2, attributes, &control);
    EXPECT_EQ(control.GetState(), c.state);
  }
  control.DestroyWindow();
}

TEST_F(SoftPanelTest, UndoPutsBackTheLastEightTakes) {
  StartPanel(false);
  const CNXBitFlag l0 = Level0();
  // Sources 0 to 6 (source 7 shares an input with source 5): 0 1 2 3 4 5 6 0 1.
  for (int take = 0; take < 9; ++take) {
    ASSERT_EQ(m_panel->TakeSource(&l0, take % 7, 1, 1), 1);
    ASSERT_TRUE(PanelSees(1, take % 7));
  }
  // Nine takes: only the last eight are remembered.
  EXPECT_EQ(m_panel->GetUndoHistory().GetCount(), 8);
  m_panel->SendMessage(WM_COMMAND, CNXSoftPanel::ID_UNDO_TAKE);
  EXPECT_TRUE(PanelSees(1, 0));
  EXPECT_EQ(m_panel->GetUndoHistory().GetCount(), 7);
  for (int expected : {6, 5, 4, 3, 2, 1, 0}) {
    m_panel->UndoLastTake();
    EXPECT_TRUE(PanelSees(1, expected)) << expected;
  }
  EXPECT_FALSE(m_panel->GetUndoHistory().HasEntries());
}

TEST_F(SoftPanelTest, MovingASourceSkipsDestinationsHeldByAnotherOwner) {
  StartPanel(false);
  const CNXBitFlag l0 = Level0();
  for (int d : {0, 1, 2}) ASSERT_EQ(m_panel->TakeSource(&l0, 2, d, 1), 1);
  ASSERT_TRUE(PanelSees(2, 2));
  ASSERT_EQ(LockDestination(Alpha(), Levels({0}).data(), 1, 1, 0), engine::kOk);
  ASSERT_EQ(ProtectDestination(Alpha(), Levels({0}).data(), 2, 1, 0), engine::kOk);
  Sync();
  m_panel->MoveSource(2, 4, &l0, &l0);
  EXPECT_TRUE(PanelSees(0, 4));
  EXPECT_EQ(QueryDestination(0, 0, 1), 2);
  EXPECT_EQ(QueryDestination(0, 0, 2), 2);
}

TEST_F(SoftPanelTest, TakeAndDisconnectSweepsWalkEveryDestination) {
  StartPanel(false);
  const CNXBitFlag l0 = Level0();
  m_panel->SweepTake(&l0, 3);
  EXPECT_TRUE(m_panel->IsSweepRunning());
  ASSERT_TRUE(WaitFor([&] { return !m_panel->IsSweepRunning(); }));
  // Destination 7 shares its output with destination 6 on level 0.
  for (int d = 0; d < kDestinations - 1; ++d) EXPECT_TRUE(PanelSees(d, 3)) << d;
  m_panel->SweepDiagonal(&l0);
  ASSERT_TRUE(WaitFor([&] { return !m_panel->IsSweepRunning(); }));
  for (int d = 0; d < 5; ++d) EXPECT_TRUE(PanelSees(d, d)) << d;
}

// A diagnostic step shorter than its sweep starts the next sweep while one
// runs: the new sweep takes over, and the hourglass goes with the last.
TEST_F(SoftPanelTest, ASweepStartedWhileOneRunsTakesItsPlaceAndEndsTheWait) {
  CWinApp app("Pellum");
  StartPanel(false);
  const CNXBitFlag l0 = Level0();
  // Destination 7 shares its output with destination 6 on level 0.
  const int last = kDestinations - 2;
  const struct {
    const char* what;
    std::function<void()> first, second;
    int destination, source;  // what the second sweep left there (-1: not looked at)
  } cases[] = {
      {"take, take", [&] { m_panel->SweepTake(&l0, 3); }, [&] { m_panel->SweepTake(&l0, 4); }, last, 4},
      {"take, diagonal", [&] { m_panel->SweepTake(&l0, 3); }, [&] { m_panel->SweepDiagonal(&l0); }, 4, 4},
      {"disconnect, disconnect", [&] { m_panel->SweepDisconnect(&l0); }, [&] { m_panel->SweepDisconnect(&l0); },
       -1, -1},
      {"query, query", [&] { m_panel->SweepQuery(&l0); }, [&] { m_panel->SweepQuery(&l0); }, -1, -1},
      {"take, disconnect", [&] { m_panel->SweepTake(&l0, 3); }, [&] { m_panel->SweepDisconnect(&l0); }, -1, -1},
  };
  const HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.destination >= 0) {
      ASSERT_EQ(LogicalTake(Levels({0}).data(), c.destination, 1, Alpha(), 0), engine::kOk);
      ASSERT_TRUE(PanelSees(c.destination, 1));
    }
    c.first();
    ASSERT_TRUE(m_panel->IsSweepRunning());
    c.second();
    ASSERT_TRUE(WaitFor([&] { return !m_panel->IsSweepRunning(); }));
    if (c.destination >= 0) {
      EXPECT_TRUE(PanelSees(c.destination, c.source));
    }
    // Nothing is left of the sweeps' wait: the program's next one ends as it began.
    app.BeginWaitCursor();
    app.EndWaitCursor();
    EXPECT_NE(::GetCursor(), wait);
    // No tick of the replaced sweep comes later.
    WaitFor([] { return false; }, 300);
    EXPECT_FALSE(m_panel->IsSweepRunning());
  }
}

TEST_F(SoftPanelTest, RemoteInactivityCountsDownAndDisconnectsEveryClient) {
  StartPanel(false);
  const UINT remoteInactive = RegisterWindowMessage("RemoteInactive");
  {
    // Cancel: nothing is disconnected.
    uitest::ModalScript script;
    script.Dialog(CNX_RemoteInactivity::IDD, [](CDialog& d) { uitest::Click(d, CNX_RemoteInactivity::IDC_CANCEL_WAIT); });
    m_panel->SendMessage(remoteInactive);
  }
  m_window->Clear();
  Sync();
  EXPECT_TRUE(Named(*m_window, {"DoDisconnect"}).empty());
  {
    // No answer: after ten (scaled) seconds every client is disconnected.
    uitest::ModalScript script;
    script.Dialog(CNX_RemoteInactivity::IDD, [](CDialog& d) {
      uitest::WaitFor([&] { return d.GetModalResult() != -1; }, 15000);
    });
    m_panel->SendMessage(remoteInactive);
  }
  EXPECT_TRUE(WaitFor([&] { return !Named(*m_window, {"DoDisconnect"}).empty(); }));
}

TEST_F(SoftPanelTest, ClosingWritesTheWindowAndTheLastDestination) {
  StartPanel(false);
  CRect r;
  m_panel->GetWindowRect(&r);
  m_panel->m_lastDestination = 6;
  ClosePanel();
  auto key = [&](const char* section, const char* name) {
    return static_cast<int>(GetPrivateProfileInt(section, name, -999, m_panelFile.c_str()));
  };
  EXPECT_EQ(key("Window", "Left"), r.left);
  EXPECT_EQ(key("Window", "Top"), r.top);
  EXPECT_EQ(key("Window", "Right"), r.right);
  EXPECT_EQ(key("Window", "Bottom"), r.bottom);
  EXPECT_EQ(key("Preferences", "InitialDestination"), 7);
}

// A window whose title bar is off the screen (one that did not fit) is
// kept where it shows next time; one on the screen is kept as it is.
TEST(SoftPanelPlaceTest, AWindowIsNeverKeptOffTheScreen) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_GT(width, 200);
  struct Case {
    CRect in;
    CRect out;
  };
  const Case cases[] = {
      {CRect(40, 50, 440, 350), CRect(40, 50, 440, 350)},
      {CRect(100, -21, 500, 700), CRect(100, 0, 500, 721)},
      {CRect(-900, 10, -500, 310), CRect(0, 10, 400, 310)},
      {CRect(width + 5, 10, width + 405, 310), CRect(width - 100, 10, width + 300, 310)},
      {CRect(10, height + 30, 410, height + 330), CRect(10, height - 40, 410, height + 260)},
  };
  for (const Case& c : cases) {
    const CRect got = CNXSoftPanel::OnScreen(c.in);
    EXPECT_EQ(got, c.out) << c.in.left << "," << c.in.top;
  }
}

// The place a panel opens at on a 640 x 480 screen, from the one its file
// saved: whole on the screen, no larger than it, moved no more than that
// takes.
TEST(SoftPanelPlaceTest, AWindowSavedOnALargerScreenOpensWholeOnASmallOne) {
  setenv("VT_SCREEN_SIZE", "640x480", 1);
  const struct {
    CRect saved, opened;
  } cases[] = {
      {CRect(40, 50, 440, 350), CRect(40, 50, 440, 350)},
      {CRect(220, 60, 1180, 740), CRect(0, 0, 640, 480)},
      {CRect(258, 104, 1248, 299), CRect(0, 104, 640, 299)},
      {CRect(400, 300, 700, 500), CRect(340, 280, 640, 480)},
      {CRect(-50, -20, 250, 180), CRect(0, 0, 300, 200)},
  };
  for (const auto& c : cases) EXPECT_EQ(CNXSoftPanel::InsideScreen(c.saved), c.opened) << c.saved.left;
  unsetenv("VT_SCREEN_SIZE");
}

}  // namespace

namespace {

// The database a panel file names: relative to the panel file's own folder,
// either separator, found whatever its case; what names nothing here (a
// Windows drive or share) or would not fit the engine's field is refused
// by name, never cut.
TEST(PanelDatabasePathTest, PathFormsSeparatorsCaseAndRefusals) {
  const std::string dir = testenv::MakeTempDir("pdb") + "/panels";
  const std::string pan = dir + "/Desk.pan";
  const std::string up = dir.substr(0, dir.rfind('/'));
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/demo.da4") << "x";
  const std::string longFolder = "/" + std::string(260, 'f');
  struct Case {
    const char* keys;  // the [DatabasePath] lines
    std::string path;  // empty: refused
    std::string why;
  };
  const Case cases[] = {
      {"Path=/srv/routers\nFileName=studio.da4\n", "/srv/routers/studio.da4", ""},
      {"Path=\\srv\\routers\\\nFileName=studio.da4\n", "/srv/routers/studio.da4", ""},
      {"Path=..\\dbs\nFileName=studio.da4\n", up + "/dbs/studio.da4", ""},
      {"Path=..\nFileName=studio.da4\n", up + "/studio.da4", ""},
      {"Path=.\nFileName=studio.da4\n", dir + "/studio.da4", ""},
      {"FileName=studio.da4\n", dir + "/studio.da4", ""},
      {"Path=.\nFileName=Demo.DA4\n", dir + "/demo.da4", ""},
      {"Path=C:\\Router\\Data\nFileName=demo.da4\n", "",
       "\"C:\\Router\\Data\" is a Windows drive path; it names nothing on this machine."},
      {"Path=\\\\plant\\routers\nFileName=demo.da4\n", "",
       "\"\\\\plant\\routers\" is a Windows drive path; it names nothing on this machine."},
      {"Path=C:\nFileName=demo.da4\n", "", "\"C:\" is a Windows drive path; it names nothing on this machine."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::ofstream(pan, std::ios::trunc) << "[DatabasePath]\n" << c.keys;
    CString folder, name, path, why;
    CNXRouterPanel::ReadDatabaseKeys(pan.c_str(), folder, name);
    EXPECT_EQ(CNXRouterPanel::ResolveDatabasePath(pan.c_str(), folder, name, path, &why), !c.path.empty());
    EXPECT_EQ(std::string(path.GetString()), c.path);
    EXPECT_EQ(std::string(why.GetString()), c.why);
  }
  // Longer than the engine's 260-character field: refused, not cut.
  CString path, why;
  EXPECT_FALSE(CNXRouterPanel::ResolveDatabasePath(pan.c_str(), longFolder.c_str(), "demo.da4", path, &why));
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_EQ(std::string(why.GetString()), "The path \"" + longFolder +
                                              "/demo.da4\" is longer than the 259 characters the engine keeps for a "
                                              "database.");
  std::filesystem::remove_all(up);
}

}  // namespace
