// The salvo sequencer panel and the "Salvos" dialog against a real engine
// host and the router simulator: the sequencer sends "E <salvo>" for each
// event of the panel file after its wait, round and round, and nothing for
// an empty list; the dialog answers with the chosen salvo and action and
// remembers the salvo in the panel file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/EventList.h"
#include "control/ui/NXSalvoControl.h"
#include "control/ui/NXSalvoDlg.h"
#include "control/ui/NXSalvoSequencer.h"
#include "control/ui/NXSoftPanel.h"
#include "control/ui/PanelStyles.h"
#include "control/ui/RouterControlApp.h"
#include "control/ui/tests/PanelTestSupport.h"
#include "editor/widgets/CustomButton.h"
#include "engine/RouterEngine.h"
#include "engine/tests/LiveFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// The soft panel alone: the parent of the dialog.
using HostPanel = BarePanel;

class SalvoSequencerTest : public OnePanelTest<CFrameWnd> {
 protected:
  void SetUp() override {
    OnePanelTest::SetUp();
    m_savedScale = GetTimeScale();
  }
  void TearDown() override {
    ClosePanel();
    SetTimeScale(m_savedScale);
    OnePanelTest::TearDown();
  }

  // The simulator and the engine, with the link to it open for the test's
  // own window: it stays open when a panel closes, so the test can still
  // ask the router (Sync) what has reached it.
  void StartRouter() {
    StartSim();
    AttachWith(TcpSettings());
    ASSERT_EQ(EnableStatusNotify(m_window->GetSafeHwnd(), 1, "Test"), 1);
    Sync();
  }
  // A panel file on the test database with extra sections.
  std::string WritePanelFile(const std::string& style, const std::string& extra) {
    const std::string path = DbPath("Salvos.pan");
    PanelFileText file(style, "Desk S", m_dbDir);
    file.preferences = "SaveWindowOnExit=0\n";
    file.sections = extra;
    file.Write(path);
    return path;
  }
  template <class Panel>
  Panel* OpenPanel(const std::string& panelFile, const char* title, const CRect& rect, bool waitForLink = true) {
    auto* panel = new Panel(panelFile.c_str());
    m_panel = panel;
    EXPECT_TRUE(panel->Create(nullptr, title, kPanelFrame, rect));
    if (waitForLink) {
      EXPECT_TRUE(WaitLinked(panel));
    }
    return panel;
  }
  // Salvo commands seen by the simulator, without their line end.
  std::vector<std::string> SalvoLines() const {
    std::vector<std::string> out;
    for (std::string line : SimLines("E ")) {
      while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
      out.push_back(line);
    }
    return out;
  }

  double m_savedScale = 1.0;
};

TEST_F(SalvoSequencerTest, SendsEachEventsSalvoAfterItsWaitAndStartsAgainAfterTheLast) {
  // A quarter of real time: a one-second wait lasts 250 ms.
  SetTimeScale(0.25);
  StartRouter();
  struct Case {
    const char* name;
    std::string events;
    int count;  // events read (the list stops at salvo 300)
    std::vector<std::string> lines;
    std::vector<int> waitsMs;  // before each line, from the previous one (the first from creation)
  };
  const std::vector<Case> cases = {
      {"three events, one with no wait",
       "EventTime1=1\nEventSalvo1=3\nEventTime2=0\nEventSalvo2=5\nEventTime3=2\nEventSalvo3=7\n"
       "EventTime4=1\nEventSalvo4=300\n",
       3,
       {"E 3", "E 5", "E 7", "E 3", "E 5"},
       {1000, 0, 2000, 1000, 0}},
      {"one event fires again after each wait", "EventTime1=1\nEventSalvo1=9\n", 1, {"E 9", "E 9", "E 9"}, {1000, 1000, 1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t before = SalvoLines().size();
    const std::string file = WritePanelFile("SalvoSequencer", "[EventList]\n" + c.events);
    // The timer runs in the event loop, so the test serves it from the start.
    auto* seq = OpenPanel<CNXSalvoSequencer>(file, "Salvo Sequencer", CRect(10, 10, 200, 25), false);
    ASSERT_NE(seq->GetEventList(), nullptr);
    ASSERT_EQ(seq->GetEventList()->GetCount(), c.count);
    const ULONGLONG created = seq->GetDueTime() - static_cast<ULONGLONG>(c.waitsMs[0]);
    // When each new line reached the simulator, in program time.
    std::vector<ULONGLONG> seen;
    ASSERT_TRUE(uitest::WaitFor(
        [&] {
          const size_t n = SalvoLines().size() - before;
          while (seen.size() < n) seen.push_back(GetTickCount64());
          return n >= c.lines.size();
        }));
    ClosePanel();
    const std::vector<std::string> all = SalvoLines();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before),
                                       all.begin() + static_cast<long>(before + c.lines.size())),
              c.lines);
    // Each line waits its time at least (the 100 ms timer blurs it a little);
    // how much longer a busy machine takes is not the panel's. The test sees a
    // line only after the engine and the simulator passed it on, late by
    // however long a loaded machine keeps them: so every line is measured
    // from the panel's creation, against the sum of the waits before it,
    // never against when the test happened to see the line before.
    long long due = 0;
    for (size_t k = 0; k < c.lines.size(); ++k) {
      due += c.waitsMs[k];
      const long long since = static_cast<long long>(seen[k] - created);
      EXPECT_GE(since, due - 400) << "line " << k;
    }
    // Closed: the sequence stops. A line the panel sent just before it
    // closed may still be on its way through the engine to the simulator:
    // the answer to a question sent after it shows that it has arrived.
    Sync();
    const size_t after = SalvoLines().size();
    uitest::Drain(2500);
    EXPECT_EQ(SalvoLines().size(), after);
  }
}

TEST_F(SalvoSequencerTest, AnEmptyEventListSendsNothingAndThePanelShowsNoControls) {
  SetTimeScale(0.25);
  StartRouter();
  // The first pair is broken (no salvo), so there is no event at all.
  const std::string file = WritePanelFile("SalvoSequencer", "[EventList]\nEventTime1=1\nEventTime2=1\nEventSalvo2=4\n");
  auto* seq = OpenPanel<CNXSalvoSequencer>(file, "Salvo Sequencer", CRect(10, 10, 200, 25));
  EXPECT_EQ(seq->GetEventList()->GetCount(), 0);
  seq->ShowWindow(SW_SHOW);
  uitest::Drain(3000);
  Sync();
  EXPECT_TRUE(SalvoLines().empty());
  EXPECT_TRUE(SavePicture(*seq, "SalvoSequencer.png"));
  // "SalvoSequencer" panel files open this class.
  RegisterControlPanelStyles();
  EXPECT_TRUE(CRouterControlApp::IsPanelStyleRegistered(4));
}

// The program opens a sequencer panel file as the sequencer: minimised, a
// real window of its title that a restore brings back on the screen at
// 10, 10, 200, 25, the whole window's rectangle.
TEST_F(SalvoSequencerTest, TheProgramShowsItMinimisedWithItsTitleBarOnTheScreen) {
  StartRouter();
  std::string file = WritePanelFile("SalvoSequencer", "[EventList]\nEventTime1=5\nEventSalvo1=0\n");
  RegisterControlPanelStyles();
  CRouterControlApp app;
  std::string program = "pellum";
  std::vector<char*> argv{program.data(), file.data(), nullptr};
  app.m_argc = 2;
  app.m_argv = argv.data();
  ASSERT_TRUE(app.InitInstance());
  ASSERT_NE(app.m_pMainWnd, nullptr);
  m_panel = static_cast<CFrameWnd*>(app.m_pMainWnd);
  app.m_pMainWnd = nullptr;
  uitest::Drain();
  EXPECT_NE(dynamic_cast<CNXSalvoSequencer*>(m_panel), nullptr);
  EXPECT_STREQ(uitest::Text(m_panel), "Salvo Sequencer");
  EXPECT_TRUE(m_panel->IsIconic());
  WINDOWPLACEMENT placement{};
  ASSERT_TRUE(m_panel->GetWindowPlacement(&placement));
  const CRect restored = placement.rcNormalPosition;
  EXPECT_EQ(restored, CRect(10, 10, 200, 25)) << restored.left << "," << restored.top << "," << restored.right << ","
                                              << restored.bottom;
  m_panel->ShowWindow(SW_RESTORE);
  uitest::Drain();
  EXPECT_FALSE(m_panel->IsIconic());
  EXPECT_TRUE(m_panel->IsWindowVisible());
  CRect window, client;
  m_panel->GetWindowRect(&window);
  m_panel->GetClientRect(&client);
  EXPECT_EQ(window.TopLeft(), CPoint(10, 10));
  EXPECT_GT(client.Height(), 0) << "a window of no height is never mapped";
  app.ExitInstance();
}

class SalvoDialogTest : public SalvoSequencerTest {
 protected:
  // Three salvos A, B, C (ids 0-2) and a panel that may fire and edit them.
  void StartWithSalvos(const std::string& salvoMap = "[SalvoMap]\nShowAllSalvos=1\n") {
    StartRouter();
    m_file = DbPath("Desk.pan");
    PanelFileText file("SingleBusPanel", "Desk S", m_dbDir);
    file.preferences = "SaveWindowOnExit=0\nAllowFiringSalvos=1\nAllowEditingSalvos=1\nSalvEditModeHeight=160\n";
    file.sections = salvoMap;
    file.Write(m_file);
    m_host = OpenPanel<HostPanel>(m_file, "Desk", CRect(40, 50, 440, 350));
    const HWND w = m_host->GetSafeHwnd();
    for (const char* name : {"Cameras", "Studio B", "Night"}) {
      const int id = NewSalvo(w, 1);
      ASSERT_GE(id, 0);
      ASSERT_GE(SetSalvoName(w, id, name, 1), 0);
    }
  }
  // Runs the dialog; the action does what the operator does in it.
  void Run(int initialId, const std::function<void(CNXSalvoDlg&)>& action) {
    m_dlg = std::make_unique<CNXSalvoDlg>(m_host);
    m_dlg->SetSalvoID(initialId);
    m_dlg->SetHelpTopic(114);
    m_dlg->SetPanelFile(m_file.c_str());
    uitest::ModalScript script;
    script.Dialog(CNXSalvoDlg::IDD, [&](CDialog& d) { action(static_cast<CNXSalvoDlg&>(d)); });
    m_dlg->DoModal();
  }
  int LastSelectedInFile() const {
    return static_cast<int>(GetPrivateProfileInt("SalvoMap", "LastSelectedSalvoID", -9, m_file.c_str()));
  }

  std::string m_file;
  HostPanel* m_host = nullptr;
  std::unique_ptr<CNXSalvoDlg> m_dlg;
};

// The keyboard alone chooses and fires a salvo: Tab reaches the salvo list,
// Down chooses the next salvo, Tab reaches Execute and Space presses it.
TEST_F(SalvoDialogTest, TheKeyboardChoosesAndExecutesASalvo) {
  StartWithSalvos();
  Run(0, [&](CNXSalvoDlg& d) {
    CNXSalvoControl* control = d.GetSalvoControl();
    ASSERT_NE(control, nullptr);
    auto tabTo = [&](CWnd* target) {
      for (int i = 0; i < 12; ++i) {
        if (uitest::FocusIn(d) == target) return true;
        uitest::KeyHere(VK_TAB);
        uitest::Drain();
      }
      return uitest::FocusIn(d) == target;
    };
    ASSERT_TRUE(tabTo(control->GetSalvoList()));
    uitest::KeyHere(VK_DOWN);
    uitest::Drain();
    EXPECT_EQ(d.GetSalvoID(), 1);
    ASSERT_TRUE(tabTo(control->GetButton(CNXSalvoControl::ID_EXECUTE)));
    uitest::KeyHere(VK_SPACE);
    uitest::Drain();
  });
  EXPECT_EQ(m_dlg->GetAction(), CNXSalvoDlg::kActionExecute);
  EXPECT_EQ(m_dlg->GetSalvoID(), 1);
}

TEST_F(SalvoDialogTest, EachSalvoButtonClosesTheDialogWithItsActionAndTheSelectedSalvo) {
  StartWithSalvos();
  struct Case {
    const char* name;
    UINT button;
    int action;
  };
  const std::vector<Case> cases = {
      {"Execute", CNXSalvoControl::ID_EXECUTE, CNXSalvoDlg::kActionExecute},
      {"Edit", CNXSalvoControl::ID_EDIT, CNXSalvoDlg::kActionEdit},
      {"Add", CNXSalvoControl::ID_ADD, CNXSalvoDlg::kActionAdd},
      {"Cancel", IDCANCEL, CNXSalvoDlg::kActionNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(0, [&](CNXSalvoDlg& d) {
      EXPECT_STREQ(uitest::Text(&d), "Salvos");
      CNXSalvoControl* control = d.GetSalvoControl();
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->GetMode(), CNXSalvoControl::kModeNormal);
      EXPECT_FALSE(uitest::Visible(d, IDOK));
      auto* list = control->GetSalvoList();
      ASSERT_EQ(list->GetCount(), 3);
      EXPECT_STREQ(uitest::Text(*control, CNXSalvoControl::IDC_GROUP), "Salvos");
      // The operator picks the second salvo, then presses the button.
      uitest::PickCombo(*control, CNXSalvoControl::IDC_SALVO_LIST, "Studio B");
      EXPECT_EQ(d.GetSalvoID(), 1);
      if (c.button == IDCANCEL)
        uitest::Click(d, IDCANCEL);
      else
        uitest::Click(*control, static_cast<int>(c.button));
    });
    EXPECT_EQ(m_dlg->GetAction(), c.action);
    EXPECT_EQ(m_dlg->GetSalvoID(), 1);
    // OK (posted by the salvo buttons) lets go of the salvo group and map at once.
    if (c.button != IDCANCEL) {
      EXPECT_EQ(m_dlg->GetSalvoControl(), nullptr);
    }
  }
}

// The panel's "Salvo..." dialog: F1 with the keyboard on its salvo list
// opens the topic the panel gives it.
TEST_F(SalvoDialogTest, F1OnTheSalvoListOpensTheDialogsTopic) {
  StartWithSalvos();
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  Run(0, [&](CNXSalvoDlg& d) {
    CNXSalvoControl* control = d.GetSalvoControl();
    ASSERT_NE(control, nullptr);
    control->GetSalvoList()->SetFocus();
    uitest::Drain();
    uitest::KeyHere(VK_F1);
    uitest::Drain();
    uitest::Click(d, IDCANCEL);
  });
  const HelpState help = HelpShown();
  EXPECT_TRUE(help.visible);
  EXPECT_STREQ(help.file, "Pellum.chm");
  EXPECT_EQ(help.topic, 114u);
}

TEST_F(SalvoDialogTest, AnUnknownInitialSalvoSelectsTheFirstListedOneAndRemembersIt) {
  // The panel lists two of the three salvos, the second first.
  StartWithSalvos("[SalvoMap]\nShowAllSalvos=0\nSalvo1=2\nSalvo2=1\n");
  Run(200, [&](CNXSalvoDlg& d) {
    CNXSalvoControl* control = d.GetSalvoControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetSalvoList()->GetCount(), 2);
    CString shown;
    control->GetSalvoList()->GetLBText(control->GetSalvoList()->GetCurSel(), shown);
    EXPECT_STREQ(shown, "Night");
    EXPECT_TRUE(uitest::Visible(*control, CNXSalvoControl::ID_EXECUTE));
    EXPECT_TRUE(uitest::Visible(*control, CNXSalvoControl::ID_ADD));
    EXPECT_FALSE(uitest::Visible(*control, CNXSalvoControl::ID_DONE));
    EXPECT_TRUE(SavePicture(d, "SalvoDialog.png"));
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(m_dlg->GetAction(), CNXSalvoDlg::kActionNone);
  EXPECT_EQ(m_dlg->GetSalvoID(), 2);
  EXPECT_EQ(LastSelectedInFile(), 2);
}

}  // namespace
