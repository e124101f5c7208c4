// Journeys of the shipped control program through outages: several panels
// (each its own pellum process) on the demo site against the router
// simulator, driven by keys through the test driver and checked by what
// reached the simulator, what the panels show and the boxes they raised.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "comms/tests/SimProcess.h"
#include "engine/SharedSection.h"
#include "engine/tests/EngineFixture.h"
#include "platform/core/Process.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/testing/XScreen.h"
#include "wizard/PanelConfig.h"

namespace {

constexpr const char* kNotConnected = "The Router is not Connected! Do you want to connect it?";

using Clock = std::chrono::steady_clock;

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(part);
  return parts;
}

// One shown widget of a dump.
struct Shown {
  int depth = 0;
  std::string cls, name, value;
  bool checked = false, enabled = false, focused = false;
};

// The first shown widget of that name (nullptr when none is shown).
const Shown* Find(const std::vector<Shown>& shown, const std::string& name, const std::string& cls = "") {
  for (const Shown& s : shown)
    if (s.name == name && (cls.empty() || s.cls == cls)) return &s;
  return nullptr;
}

// The panel shows the router away: its message window says it reconnects.
bool ShowsRouterAway(const std::vector<Shown>& shown) { return Find(shown, "Message Window", "CMessageWindow"); }

// A control program process on one panel file, driven through its folder.
class Panel {
 public:
  Panel(std::string panelFile, std::string folder) : m_file(std::move(panelFile)), m_folder(std::move(folder)) {}
  ~Panel() { m_process.KillAndWait(); }

  // Starts it; the message boxes are answered in turn by `answers`. Its
  // windows go to the X display named, else off screen.
  bool Start(const std::string& answers, const std::string& display = "") {
    std::filesystem::create_directories(m_folder);
    std::ofstream(m_folder + "/commands").close();
    ProcessStartOptions options;
    options.environment = {CString(("VT_TEST_DRIVER=" + m_folder).c_str()),
                           CString(("VT_TEST_MESSAGE_BOXES=" + Boxes()).c_str()),
                           CString(("VT_TEST_MESSAGE_BOX_ANSWERS=" + answers).c_str()),
                           CString(display.empty() ? "QT_QPA_PLATFORM=offscreen" : "QT_QPA_PLATFORM=xcb")};
    if (!display.empty()) options.environment.push_back(CString(("DISPLAY=" + display).c_str()));
    options.stderrPath = (m_folder + "/stderr.txt").c_str();
    return m_process.Start({PELLUM_PATH, m_file.c_str()}, options) != FALSE;
  }
  bool Alive() { return m_process.IsAlive() != FALSE; }
  const std::string& File() const { return m_file; }

  // Sends a driver line and waits until the program took it.
  bool Send(const std::string& line) {
    {
      std::ofstream f(m_folder + "/commands", std::ios::app);
      f << line << "\n";
    }
    ++m_sent;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline && Alive()) {
      if (std::atoi(testenv::ReadFile(m_folder + "/done").c_str()) >= m_sent) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  // What the program shows now.
  std::vector<Shown> Dump() {
    std::vector<Shown> shown;
    if (!Send("dump")) return shown;
    for (const std::string& line : Split(testenv::ReadFile(m_folder + "/dump"), '\n')) {
      Shown s;
      while (s.depth < static_cast<int>(line.size()) && line[static_cast<std::size_t>(s.depth)] == ' ') ++s.depth;
      const std::vector<std::string> f = Split(line.substr(static_cast<std::size_t>(s.depth)), '\t');
      if (f.size() < 6) continue;
      s.cls = f[0];
      s.name = f[1];
      s.value = f[2];
      s.checked = f[3] == "1";
      s.enabled = f[4] == "1";
      s.focused = f[5] == "1";
      shown.push_back(s);
    }
    return shown;
  }
  std::string DumpText() {
    Send("dump");
    return testenv::ReadFile(m_folder + "/dump");
  }
  // Until what it shows passes the check (real seconds).
  bool WaitShown(const std::function<bool(const std::vector<Shown>&)>& check, int seconds = 30) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline && Alive()) {
      if (check(Dump())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  std::string Boxes() const { return m_folder + "/boxes.txt"; }
  // What the program wrote to its standard error, for a failure's message.
  std::string Stderr() const { return "stderr:\n" + testenv::ReadFile(m_folder + "/stderr.txt"); }
  std::string BoxLog() const { return testenv::ReadFile(Boxes()); }

 private:
  std::string m_file;
  std::string m_folder;
  CProcess m_process;
  int m_sent = 0;
};

class OutageJourneyTest : public EngineTest {
 protected:
  void TearDown() override {
    m_panels.clear();
    EngineTest::TearDown();
    m_sim.Stop();
  }
  void StartSite() {
    std::string error;
    ASSERT_TRUE(m_sim.Start({"--tcp", "0"}, m_dbDir, error)) << error;
    const std::string out = m_programDir + "/demodb.txt";
    CProcess tool;
    ProcessStartOptions options;
    options.stdoutPath = out.c_str();
    ASSERT_TRUE(tool.Start({DEMODB_PATH, m_programDir.c_str(), "--gateway-port", std::to_string(m_sim.Port()).c_str()},
                           options));
    ASSERT_TRUE(tool.WaitForExit(60000));
    ASSERT_EQ(tool.GetExitCode(), 0u) << testenv::ReadFile(out);
    WriteIni("");
  }
  Panel& Open(const std::string& panelFile, const std::string& answers = "", const std::string& display = "") {
    const std::string folder = m_dbDir + "/driver" + std::to_string(m_panels.size());
    m_panels.push_back(std::make_unique<Panel>(panelFile, folder));
    EXPECT_TRUE(m_panels.back()->Start(answers, display));
    return *m_panels.back();
  }
  // Until the engine runs with this many clients and has reached the router.
  bool WaitLinked(int clients) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
      if (engine::SharedSection* s = engine::Section()) {
        engine::SectionLock lock(s);
        if (s->clientCount >= clients && s->linkConnected == 1) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Until the engine has lost its link to the router.
  bool WaitUnlinked() {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
      if (engine::SharedSection* s = engine::Section()) {
        engine::SectionLock lock(s);
        if (s->linkConnected != 1) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Stops the router; returns once the engine has lost it and each panel
  // shows it away.
  bool StopRouter(const std::vector<Panel*>& panels) {
    m_sim.Stop();
    return WaitShownAway(panels);
  }
  // The router's network away: it refuses connects and closes the engine's
  // until BringRouterBack. Returns once each panel shows it away.
  bool CutRouter(const std::vector<Panel*>& panels) {
    return m_sim.Control("listen off") && m_sim.Control("drop") && WaitShownAway(panels);
  }
  bool BringRouterBack() { return m_sim.Control("listen on"); }
  // Until the engine has lost the router and each panel shows it away. The
  // window that says so takes the focus as it comes up: the operator's keys
  // follow it rather than race it.
  bool WaitShownAway(const std::vector<Panel*>& panels) {
    if (!WaitUnlinked()) return false;
    for (Panel* p : panels)
      if (!p->WaitShown(ShowsRouterAway)) return false;
    return true;
  }
  // Starts a new router on the port of the one stopped, its log apart.
  void StartRouterAgain(int port) {
    const std::string dir = m_dbDir + "/router" + std::to_string(++m_restarts);
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(m_sim.Start({"--tcp", std::to_string(port)}, dir, error)) << error;
  }
  // The lines the router received that start with the prefix.
  std::vector<std::string> Received(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& b : m_sim.Received())
      if (b.compare(0, prefix.size(), prefix) == 0) out.push_back(b);
    return out;
  }
  bool WaitReceived(const std::string& prefix, size_t n, int seconds = 30) const {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline) {
      if (Received(prefix).size() >= n) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // How many times the router was asked for the crosspoints and for the
  // holds of every level since the mark (a number of lines it had
  // received): each whole read asks level 0 first.
  std::pair<size_t, size_t> WholeReadsSince(size_t mark) const {
    const std::vector<std::string> lines = m_sim.Received();
    std::pair<size_t, size_t> reads;
    for (size_t i = mark; i < lines.size(); ++i) {
      if (lines[i].rfind("@ S?0", 0) == 0) ++reads.first;
      if (lines[i].rfind("@ H?0", 0) == 0) ++reads.second;
    }
    return reads;
  }
  // What the router heard, its reads included, for a failure's message.
  std::string HeardWithReads() const {
    std::string text = "the router heard:\n";
    for (const std::string& b : m_sim.Received())
      if (b.rfind("@ ? ", 0) != 0) text += "  " + b + "\n";
    return text;
  }
  // What the router heard, but its polls, for a failure's message.
  std::string Heard() const {
    std::string text = "the router heard:\n";
    for (const std::string& b : m_sim.Received())
      if (b.rfind("@ ", 0) != 0) text += "  " + b + "\n";
    return text;
  }
  std::string PanelPath(int style) const { return m_programDir + "/" + PanelStyleName(style) + ".pan"; }
  norvex::test::CSimProcess m_sim;
  std::vector<std::unique_ptr<Panel>> m_panels;
  int m_restarts = 0;
};

// How many of the panel's status displays show the source.
int StatusShowing(const std::vector<Shown>& shown, const std::string& source) {
  int n = 0;
  for (const Shown& s : shown)
    if ((s.cls == "CStatusControl" || s.cls == "CStatusPushbutton") && s.value == source) ++n;
  return n;
}

// A panel refuses a take on a hold with this text.
constexpr const char* kProtectedBy = "This destination has been PROTECTED by";

// The router restarted and holds nothing: the protect one panel made on the
// old router is gone from every panel, and another panel's take on that
// destination reaches the new router unrefused.
TEST_F(OutageJourneyTest, AProtectTheRestartedRouterDoesNotHoldIsGoneFromEveryPanel) {
  StartSite();
  Panel& single = Open(PanelPath(PANEL_STYLE_SINGLE_BUS), "6");
  Panel& multi = Open(PanelPath(PANEL_STYLE_MULTI_BUS), "6");
  ASSERT_TRUE(WaitLinked(2));
  ASSERT_TRUE(single.WaitShown([](const std::vector<Shown>& s) { return Find(s, "Protect", "CButton"); }));
  ASSERT_TRUE(multi.WaitShown([](const std::vector<Shown>& s) { return Find(s, "CAM 3", "CCustomButton"); }));

  // The single-bus panel protects its destination, PGM, on every level.
  ASSERT_TRUE(single.Send("focus Protect"));
  ASSERT_TRUE(single.Send("key Space"));
  ASSERT_TRUE(WaitReceived("P:2,0,", 1)) << Heard();
  EXPECT_EQ(Received("P:0,0,").size(), 1u) << Heard();
  EXPECT_TRUE(single.WaitShown([](const std::vector<Shown>& s) {
    const Shown* key = Find(s, "Protect", "CButton");
    return key && key->checked;
  })) << single.DumpText();

  // A new router on the same port, which holds nothing.
  const int port = m_sim.Port();
  ASSERT_TRUE(StopRouter({&single, &multi}));
  StartRouterAgain(port);
  ASSERT_TRUE(multi.Send("focus CAM 3"));
  ASSERT_TRUE(multi.Send("key Space"));
  // CAM 3 (source 2) to PGM (destination 0) on the three levels.
  EXPECT_TRUE(WaitReceived("X:012,0,2,", 1, 60)) << Heard() << multi.DumpText() << multi.BoxLog();
  for (Panel* p : {&single, &multi}) {
    SCOPED_TRACE(p->File());
    const std::string shown = p->DumpText();
    EXPECT_EQ(shown.find(kProtectedBy), std::string::npos) << shown;
    // Nothing was asked but whether to connect.
    for (const std::string& box : Split(p->BoxLog(), '\n'))
      EXPECT_EQ(box, std::string("Pellum\t") + kNotConnected) << p->BoxLog();
  }
  EXPECT_TRUE(single.WaitShown([](const std::vector<Shown>& s) {
    const Shown* key = Find(s, "Protect", "CButton");
    return key && !key->checked && StatusShowing(s, "CAM 3") == 3;
  })) << single.DumpText();
  EXPECT_TRUE(multi.WaitShown([](const std::vector<Shown>& s) {
    for (const Shown& key : s)
      if ((key.name == "Protect" || key.name == "P") && key.checked) return false;
    return StatusShowing(s, "CAM 3") == 3;
  })) << multi.DumpText();
  EXPECT_EQ(Received("X:012,0,2,").size(), 1u) << Heard();
  EXPECT_TRUE(Received("P:").empty()) << "the new router was asked to protect: " << Heard();
}

// The engine host is killed under three panels: one panel's take asks
// whether to connect, and its Yes brings all three back with the router's
// status, each on the destination its operator chose, and the take pressed
// reaches the router once.
TEST_F(OutageJourneyTest, AfterTheEngineHostIsKilledOneYesBringsEveryPanelBack) {
  StartSite();
  // A second single-bus desk of its own address and name.
  const std::string second = m_programDir + "/SecondDesk.pan";
  std::filesystem::copy_file(PanelPath(PANEL_STYLE_SINGLE_BUS), second);
  ASSERT_TRUE(WritePrivateProfileString("Preferences", "PanelAddress", "40", second.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("Preferences", "PanelName", "Second Desk", second.c_str()));
  Panel& first = Open(PanelPath(PANEL_STYLE_SINGLE_BUS), "6");
  Panel& other = Open(second, "6");
  Panel& multi = Open(PanelPath(PANEL_STYLE_MULTI_BUS), "6");
  ASSERT_TRUE(WaitLinked(3));
  for (Panel* p : {&first, &other, &multi})
    ASSERT_TRUE(p->WaitShown([](const std::vector<Shown>& s) { return Find(s, "CAM 2", "CCustomButton"); }));

  // The multi-bus panel's operator chooses MON 2 (destination 3) and puts
  // CAM 2 on it; the first panel puts CAM 2 on PGM: every panel shows it.
  ASSERT_TRUE(multi.Send("focus MON 2"));
  ASSERT_TRUE(multi.Send("key Space"));
  ASSERT_TRUE(multi.Send("focus CAM 2"));
  ASSERT_TRUE(multi.Send("key Space"));
  ASSERT_TRUE(WaitReceived("X:012,3,1,", 1)) << Heard();
  ASSERT_TRUE(first.Send("focus CAM 2"));
  ASSERT_TRUE(first.Send("key Space"));
  ASSERT_TRUE(WaitReceived("X:012,0,1,", 1)) << Heard();
  for (Panel* p : {&first, &other, &multi})
    EXPECT_TRUE(p->WaitShown([](const std::vector<Shown>& s) { return StatusShowing(s, "CAM 2") == 3; }))
        << p->File() << "\n"
        << p->DumpText();

  // However many panels poll as they open, the engine reads the router's
  // crosspoints and holds once; what the router reports after that keeps
  // its image.
  const std::pair<size_t, size_t> once(1, 1);
  EXPECT_EQ(WholeReadsSince(0), once) << HeardWithReads();
  const size_t beforeKill = m_sim.Received().size();
  const int host = HostPid();
  ASSERT_GT(host, 0);
  ASSERT_EQ(::kill(host, SIGKILL), 0);
  // Every panel sees the engine gone: what it reported is no longer shown.
  for (Panel* p : {&first, &other, &multi})
    EXPECT_TRUE(p->WaitShown([](const std::vector<Shown>& s) { return StatusShowing(s, "CAM 2") == 0; }))
        << p->File() << "\n"
        << p->DumpText();

  // CAM 4 on the first panel: one question, Yes, a new engine.
  ASSERT_TRUE(first.Send("focus CAM 4"));
  ASSERT_TRUE(first.Send("key Space"));
  EXPECT_TRUE(WaitReceived("X:012,0,3,", 1, 60)) << Heard() << first.BoxLog();
  EXPECT_NE(HostPid(), host);
  EXPECT_EQ(first.BoxLog(), std::string("Pellum\t") + kNotConnected + "\n");
  // All three back, with the router's status, no take or question of their
  // own; the multi-bus panel still on MON 2, where its next key goes.
  for (Panel* p : {&first, &other, &multi}) {
    SCOPED_TRACE(p->File());
    EXPECT_TRUE(p->WaitShown([](const std::vector<Shown>& s) { return StatusShowing(s, "CAM 4") == 3; }, 60))
        << p->DumpText();
  }
  EXPECT_TRUE(multi.WaitShown([](const std::vector<Shown>& s) {
    const Shown* bus = Find(s, "MON 2", "CDestinationControl");
    return bus && bus->checked && bus->value == "CAM 2, CAM 2, CAM 2";
  })) << multi.DumpText();
  ASSERT_TRUE(multi.Send("focus CAM 3"));
  ASSERT_TRUE(multi.Send("key Space"));
  EXPECT_TRUE(WaitReceived("X:012,3,2,", 1)) << Heard() << multi.BoxLog();
  EXPECT_EQ(other.BoxLog(), "");
  EXPECT_EQ(multi.BoxLog(), "");
  // Each sent once.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(Received("X:012,0,3,").size(), 1u) << Heard();
  EXPECT_EQ(Received("X:").size(), 4u) << Heard();
  // The new engine read the router once, for the three panels it serves.
  EXPECT_EQ(WholeReadsSince(beforeKill), once) << HeardWithReads();
  for (Panel* p : {&first, &other, &multi}) EXPECT_TRUE(p->Alive()) << p->File();
}

// On a real screen, where the window manager frames a window only once it
// is shown: the single-bus panel and the video panel keep the size they
// opened at through a take and through the reload, which lays them out
// again, that a new engine host brings after the old one is killed.
TEST_F(OutageJourneyTest, OnARealScreenPanelsKeepTheirSizeThroughATakeAndAnEngineRestart) {
  uitest::XScreen screen;
  std::string why;
  ASSERT_TRUE(screen.Start(&why)) << why;
  StartSite();
  Panel& single = Open(PanelPath(PANEL_STYLE_SINGLE_BUS), "6", screen.Display());
  // OK to the box that says the panel has no capture device.
  Panel& video = Open(PanelPath(PANEL_STYLE_SINGLE_BUS_VIDEO), "1", screen.Display());
  ASSERT_TRUE(WaitLinked(2));
  for (Panel* p : {&single, &video})
    ASSERT_TRUE(p->WaitShown([](const std::vector<Shown>& s) { return Find(s, "CAM 2", "CCustomButton"); }))
        << p->Stderr();
  const std::vector<std::pair<Panel*, std::string>> windows = {{&single, "Demo Router: Demo SingleBusPanel"},
                                                               {&video, "Demo Router: Demo SingleBusVideo"}};
  std::vector<std::pair<int, int>> opened;
  for (const auto& [panel, title] : windows) {
    int width = 0, height = 0;
    ASSERT_TRUE(screen.ClientSize(title, &width, &height)) << title;
    opened.emplace_back(width, height);
  }
  auto expectOpenedSizes = [&](const char* after) {
    for (size_t k = 0; k < windows.size(); ++k) {
      int width = 0, height = 0;
      ASSERT_TRUE(screen.ClientSize(windows[k].second, &width, &height)) << windows[k].second;
      EXPECT_EQ(std::make_pair(width, height), opened[k]) << windows[k].second << " after " << after;
    }
  };

  ASSERT_TRUE(video.Send("focus CAM 2"));
  ASSERT_TRUE(video.Send("key Space"));
  ASSERT_TRUE(WaitReceived("X:012,0,1,", 1)) << Heard();
  for (Panel* p : {&single, &video})
    ASSERT_TRUE(p->WaitShown([](const std::vector<Shown>& s) { return StatusShowing(s, "CAM 2") > 0; }))
        << p->DumpText();
  expectOpenedSizes("a take");

  const int host = HostPid();
  ASSERT_GT(host, 0);
  ASSERT_EQ(::kill(host, SIGKILL), 0);
  for (Panel* p : {&single, &video})
    ASSERT_TRUE(p->WaitShown([](const std::vector<Shown>& s) { return StatusShowing(s, "CAM 2") == 0; }))
        << p->DumpText();
  // CAM 4 on the single-bus panel: Yes to connect, a new engine.
  ASSERT_TRUE(single.Send("focus CAM 4"));
  ASSERT_TRUE(single.Send("key Space"));
  ASSERT_TRUE(WaitReceived("X:012,0,3,", 1, 60)) << Heard() << single.BoxLog();
  for (Panel* p : {&single, &video})
    ASSERT_TRUE(p->WaitShown([](const std::vector<Shown>& s) { return StatusShowing(s, "CAM 4") > 0; }, 60))
        << p->DumpText();
  expectOpenedSizes("an engine restart");
}

// The router is away longer than the panel waits after the operator's Yes:
// the take pressed is not kept for later, and a box says it was not sent.
// When the router is back, the next take goes out, and only that one.
TEST_F(OutageJourneyTest, ATakeAnsweredYesWhileTheRouterStaysAwaySaysItWasNotSent) {
  StartSite();
  // Yes to connect, OK to the box that follows, Yes to a later question.
  Panel& single = Open(PanelPath(PANEL_STYLE_SINGLE_BUS), "6,1,6");
  ASSERT_TRUE(WaitLinked(1));
  ASSERT_TRUE(single.WaitShown([](const std::vector<Shown>& s) { return Find(s, "CAM 4", "CCustomButton"); }));

  const int port = m_sim.Port();
  ASSERT_TRUE(StopRouter({&single}));
  ASSERT_TRUE(single.Send("focus CAM 4"));
  ASSERT_TRUE(single.Send("key Space"));
  const std::string asked = std::string("Pellum\t") + kNotConnected + "\n";
  const std::string dropped = asked + "Pellum\tThe Router could not be Connected! The take was not sent.\n";
  const auto deadline = Clock::now() + std::chrono::seconds(90);
  while (Clock::now() < deadline && single.BoxLog().size() < dropped.size())
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(single.BoxLog(), dropped);

  // The router is back; the panel's next take reaches it, the dropped one never.
  StartRouterAgain(port);
  ASSERT_TRUE(single.Send("focus CAM 2"));
  ASSERT_TRUE(single.Send("key Space"));
  EXPECT_TRUE(WaitReceived("X:012,0,1,", 1, 90)) << Heard() << single.BoxLog();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(Received("X:").size(), 1u) << Heard();
  // At most the question to connect once more, answered Yes.
  const std::string boxes = single.BoxLog();
  EXPECT_TRUE(boxes == dropped || boxes == dropped + asked) << boxes;
  EXPECT_TRUE(single.Alive());
}

}  // namespace
namespace {

// A take of a panel pressed while the router is away, and the line that
// take sends.
struct AwayTake {
  const char* name;
  int style;
  std::vector<const char*> keys;
  const char* sent;
};

void PrintTo(const AwayTake& take, std::ostream* os) { *os << take.name; }

// How long the router stays away after the operator's Yes.
enum class Away { kBackDuringTheWait, kLongerThanTheWait };

class AwayTakeJourneyTest : public OutageJourneyTest,
                            public ::testing::WithParamInterface<std::tuple<AwayTake, Away>> {};

// The router is away when the take is pressed and the operator answers Yes
// to connect. Back while the panel waits for the link, the take goes out
// once; away longer, a box says it was not sent, and a router back later
// never gets it.
TEST_P(AwayTakeJourneyTest, ATakeAnsweredYesGoesOutOnceTheLinkIsBackOrSaysItWasNotSent) {
  const AwayTake& take = std::get<0>(GetParam());
  const Away away = std::get<1>(GetParam());
  StartSite();
  // Yes to connect, OK to the box that may follow.
  Panel& panel = Open(PanelPath(take.style), "6,1");
  ASSERT_TRUE(WaitLinked(1));
  ASSERT_TRUE(panel.WaitShown([](const std::vector<Shown>& s) { return Find(s, "CAM 2", "CCustomButton"); }));

  ASSERT_TRUE(CutRouter({&panel}));
  for (const char* key : take.keys) ASSERT_TRUE(panel.Send(key));
  const std::string asked = std::string("Pellum\t") + kNotConnected + "\n";
  const std::string dropped = asked + "Pellum\tThe Router could not be Connected! The take was not sent.\n";
  // The question is up (and answered Yes) the moment it is logged.
  const auto until = [&](const std::string& boxes, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < deadline && panel.BoxLog().size() < boxes.size())
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return panel.BoxLog();
  };
  ASSERT_EQ(until(asked, 60), asked) << Heard() << panel.DumpText() << panel.Stderr();
  if (away == Away::kBackDuringTheWait) {
    ASSERT_TRUE(BringRouterBack());
    EXPECT_TRUE(WaitReceived(take.sent, 1, 60)) << Heard() << panel.BoxLog();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(panel.BoxLog(), asked);
  } else {
    EXPECT_EQ(until(dropped, 90), dropped) << Heard();
    ASSERT_TRUE(BringRouterBack());
    ASSERT_TRUE(WaitLinked(1));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(panel.BoxLog(), dropped);
  }
  // What the take sends, once; and no other take.
  const std::vector<std::string> takes = Received("X:");
  if (away == Away::kBackDuringTheWait) {
    ASSERT_EQ(takes.size(), 1u) << Heard();
    EXPECT_EQ(takes[0].compare(0, std::strlen(take.sent), take.sent), 0) << Heard();
  } else {
    EXPECT_TRUE(takes.empty()) << Heard();
  }
  EXPECT_TRUE(panel.Alive());
}

const AwayTake kAwayTakes[] = {
    // CAM 2 chosen for the video level of the multi-bus panel's "Preset"
    // group (reached from the category/index box's Take) and taken to the
    // selected destination, PGM; the same in the category/index box.
    {"MultiBusPresetGroup",
     PANEL_STYLE_MULTI_BUS,
     {"focus Take", "key Tab", "key Tab", "key Tab", "key Tab", "key Down", "key Down", "key Tab", "key Tab",
      "key Tab", "key Tab", "key Tab", "key Tab", "key Tab", "key Space"},
     "X:0,0,1,"},
    {"MultiBusCategoryIndex",
     PANEL_STYLE_MULTI_BUS,
     {"focus Use", "key Tab", "key Down", "key Down", "focus Take", "key Space"},
     "X:0,0,1,"},
    // The monitoring panel's next channel, and its CAM 2 key, on PGM.
    {"MonitoringChannel", PANEL_STYLE_MONITORING, {"focus PGM", "key Down"}, "X:012,0,4,"},
    {"MonitoringPoint", PANEL_STYLE_MONITORING, {"focus CAM 2", "key Space"}, "X:012,0,1,"},
};

INSTANTIATE_TEST_SUITE_P(Panels, AwayTakeJourneyTest,
                         ::testing::Combine(::testing::ValuesIn(kAwayTakes),
                                            ::testing::Values(Away::kBackDuringTheWait, Away::kLongerThanTheWait)),
                         [](const ::testing::TestParamInfo<std::tuple<AwayTake, Away>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Away::kBackDuringTheWait ? "_BackDuringTheWait"
                                                                                      : "_AwayLonger");
                         });

}  // namespace
