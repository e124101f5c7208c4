// The single-bus panel and its video variant against a real engine host and
// the router simulator: what the panel shows after it opens from its panel
// file, takes from source presses, the level choice and follow mode, the
// cells lit from status reports, scrolling, the lock and protect buttons,
// the multiple take, the layouts' numbers and a picture of each style.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/LogicalSource.h"
#include "common/NX_SalvoFile.h"
#include "common/RouterImage.h"
#include "control/NXDestAttributes.h"
#include "control/ui/CellBar.h"
#include "control/ui/MultipleTakeDialog.h"
#include "control/ui/NXLockProtectControl.h"
#include "control/ui/NXPresetControl.h"
#include "control/ui/NXSalvoControl.h"
#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXSingleBussPanel.h"
#include "control/ui/PanelStyles.h"
#include "control/ui/RouterControlApp.h"
#include "control/ui/SignalPresenceIndicatorExEx.h"
#include "control/ui/SingleBussPanelWithVideo.h"
#include "control/ui/StatusControl.h"
#include "control/ui/VideoMonitorWin.h"
#include "control/ui/tests/PanelTestSupport.h"
#include "editor/base/utilities/MessageWindow.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/IconCombo.h"
#include "editor/widgets/NX_DIBitmap.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/tests/LiveFixture.h"
#include "platform/core/KernelObjects.h"
#include "platform/core/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"
#include "wizard/PanelFile.h"

namespace {

constexpr const char* kTooLarge =
    "The control panel will not fit on the screen. Try using a higher resolution display or fewer buttons. See the "
    "documentation for instructions on how to set the number of buttons. ";
constexpr const char* kNoVideo =
    "Vantrel cannot connect to a video capture device.\n\nPlease make sure that a video capture board is installed\n"
    "properly and is not in use by any other application.\n\nIf the video capture board is in use by another "
    "application,\nplease close that application and restart Vantrel.";
constexpr const char* kNoResponse =
    "The Router Failed to Respond to the Take Command! Check your Cables and Try Again.";
const COLORREF kLevelColours[3] = {RGB(230, 190, 40), RGB(60, 170, 230), RGB(120, 200, 90)};
const char* const kLevelNames[3] = {"VIDEO", "AUDIO L", "AUDIO R"};
const char* const kSourceNames[8] = {"CAM 1", "CAM 2", "CAM 3", "VTR A", "VTR B", "GRAPHICS", "BARS", "CLOCK"};

// The layer's screen size, off screen, for the life of the object.
class ScreenSize {
 public:
  explicit ScreenSize(const char* size) { setenv("VT_SCREEN_SIZE", size, 1); }
  ~ScreenSize() { unsetenv("VT_SCREEN_SIZE"); }
};

class SingleBusPanelTest : public OnePanelTest<CNXSingleBussPanel> {
 protected:
  // Names, colours and status names the operator would see; source 4 is
  // usable on level 0 only.
  void DescribeRouter() {
    const HWND key = Alpha();
    AcquireWriteToken(key);
    for (int k = 0; k < 3; ++k) {
      SetLevelName(k, kLevelNames[k], key);
      SetLevelColor(k, kLevelColours[k]);
    }
    for (int s = 0; s < kSources; ++s) SetSourceName(s, kSourceNames[s], key);
    for (int d = 0; d < kDestinations; ++d) SetDestinationName(d, ("MON " + std::to_string(d + 1)).c_str(), key);
    for (int k = 0; k < 3; ++k)
      for (int p = 0; p < 10; ++p)
        SetPhysSourceName(k, p, ("IN-" + std::to_string(k) + "-" + std::to_string(p)).c_str(), key);
    SetSourceValidLevels(4, Levels({0}).data(), key);
    ReleaseWriteToken(key);
  }

  // Starts the simulator and opens a panel of the class on the panel file
  // whose further sections are given.
  template <class Panel = CNXSingleBussPanel>
  void StartPanel(const std::string& more, const char* style = "SingleBusPanel", bool waitOpen = true) {
    ASSERT_NO_FATAL_FAILURE(StartLinked(TcpSettings()));
    DescribeRouter();
    m_panelFile = DbPath("Desk.pan");
    PanelFileText file(style, "Desk A", m_dbDir);
    file.preferences = "ShowStatus=" + std::to_string(m_showStatus) +
                       "\nSaveWindowOnExit=1\nRememberLastDest=1\nInitialDestination=3\n" + m_morePreferences;
    file.levels = 3;
    file.sections = "[LevelColors]\nAFVRed=255\nAFVGreen=0\nAFVBlue=255\n"
                    "[Window]\nLeft=40\nTop=50\nRight=600\nBottom=400\n" + more;
    file.Write(m_panelFile);
    m_panel = new Panel(m_panelFile.c_str());
    ASSERT_TRUE(m_panel->Create(nullptr, "", kPanelFrame, CRect(40, 50, 600, 400)));
    m_hwnd = m_panel->GetSafeHwnd();
    if (!waitOpen) return;
    ASSERT_TRUE(WaitOpen());
  }
  // Opens the panel on m_panelFile as salvo editor for the fixture's window.
  bool OpenAsSalvoEditor() {
    m_panel = new CNXSingleBussPanel(m_panelFile.c_str());
    m_panel->SetSalvoEditorRole(static_cast<unsigned int>(Alpha()), 0, true);
    if (!m_panel->Create(nullptr, "", kPanelFrame, CRect(40, 50, 600, 400))) return false;
    m_hwnd = m_panel->GetSafeHwnd();
    return true;
  }
  // Until the first reload has shown the keys (false when the panel closed).
  bool WaitOpen() {
    const HWND hwnd = Panel();
    const bool open = WaitFor(
        [&] {
          return !::IsWindow(hwnd) ||
                 (m_panel->GetConnectionState() == 1 && m_panel->GetSourceButton(0)->IsWindowVisible());
        },
        20000);
    if (!::IsWindow(hwnd)) {
      m_panel = nullptr;
      return false;
    }
    Sync();
    uitest::Drain(20);
    return open;
  }
  void ClosePanel() override {
    // The window handle, not the object, tells whether it still lives.
    if (!m_panel || !::IsWindow(m_hwnd)) return;
    OnePanelTest::ClosePanel();
  }
  HWND Panel() const { return m_hwnd; }
  DWORD Lit(int level) const { return m_panel->GetLevelBar(level)->GetLitCells().Value(); }
  std::string Status(int level) const { return m_panel->GetStatusDisplay(level)->GetText().GetString(); }
  int VisibleSourceButtons() const {
    int n = 0;
    for (int i = 0; i < CNXSingleBussPanel::kMaxSourceButtons; ++i) n += m_panel->GetSourceButton(i)->IsWindowVisible();
    return n;
  }

  // A take re-lays the panel out: its window keeps the outer size it was
  // first shown with, frame and all.
  void ExpectATakeKeepsTheWindowsSize() {
    CRect shown;
    m_panel->GetWindowRect(&shown);
    EXPECT_TRUE(m_panel->IsWindowVisible());
    {
      uitest::ModalScript none;
      Press(m_panel->GetSourceButton(1));
    }
    ASSERT_TRUE(PanelSees(0, 2, 1));
    uitest::Drain(20);
    CRect after;
    m_panel->GetWindowRect(&after);
    EXPECT_EQ(after.Width(), shown.Width());
    EXPECT_EQ(after.Height(), shown.Height());
  }

  HWND m_hwnd = 0;
  // The active-salvos box would take room the layouts under test do not
  // count on.
  std::string m_morePreferences = "ShowActiveSalvos=0\n";
  int m_showStatus = 1;
};

const char* const kSizes =
    "[SingleBusSizes]\nMargin=10\nDestinationWidth=150\nLevelButtonWidth=80\nLevelButtonHeight=32\n"
    "LevelVerticalOffset=42\nSourceButtonWidth=74\nSourceButtonHeight=72\nStatusBarHeight=14\nTopMargin=5\n"
    "[LogicalSources]\nNumControls=8\n";

TEST_F(SingleBusPanelTest, OpensWithTheGroupsLevelsAndSelectedDestination) {
  StartPanel(kSizes);
  const std::string title = uitest::Text(m_panel).GetString();
  EXPECT_NE(title.find(": Desk A"), std::string::npos) << title;
  EXPECT_EQ(m_panel->GetRouterLevels().Value() & 0x7, 0x7u);
  // InitialDestination 3 is position 2; every source of the group on a key.
  EXPECT_EQ(m_panel->GetSelectedDestination(), 2);
  EXPECT_EQ(m_panel->GetDestinationSelector()->GetCount(), kDestinations);
  EXPECT_EQ(m_panel->GetDestinationSelector()->GetCurSel(), 2);
  EXPECT_EQ(VisibleSourceButtons(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(m_panel->GetSourceButton(i)->GetText(), kSourceNames[i]) << i;
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const bool shown = k < 3;
    EXPECT_EQ(m_panel->GetLevelButton(k)->IsWindowVisible() != 0, shown);
    EXPECT_EQ(m_panel->GetLevelButton(k)->GetCheck() != 0, shown);
    EXPECT_EQ(m_panel->GetStatusDisplay(k)->IsWindowVisible() != 0, shown);
    if (!shown) continue;
    EXPECT_STREQ(m_panel->GetLevelButton(k)->GetText(), kLevelNames[k]);
    EXPECT_EQ(m_panel->GetLevelBar(k)->GetColor(), kLevelColours[k]);
    EXPECT_EQ(m_panel->GetLevelBar(k)->GetCellCount(), 8);
  }
  EXPECT_EQ(m_panel->GetShownLevels(), 3);
  EXPECT_EQ(m_panel->GetTakeLevels().Value(), 0x7u);
  EXPECT_TRUE(m_panel->GetFollowButton()->IsWindowVisible());
  EXPECT_STREQ(m_panel->GetFollowButton()->GetText(), "Follow");
  EXPECT_FALSE(m_panel->GetSourceScrollBar()->IsWindowVisible());
  // No stray preset group in this style.
  ASSERT_NE(m_panel->GetPresetControl(), nullptr);
  EXPECT_FALSE(m_panel->GetPresetControl()->IsWindowVisible());
  // The level keys' font was fitted to the keys as laid out, not to their
  // placeholders, and the status displays and the selector share it.
  CFont* levelFont = m_panel->GetLevelButton(0)->GetFont();
  ASSERT_NE(levelFont, nullptr);
  LOGFONT lf{};
  levelFont->GetLogFont(&lf);
  EXPECT_GE(lf.lfHeight, 12);
  EXPECT_EQ(m_panel->GetDestinationSelector()->GetFont(), levelFont);

  // The layout's numbers: M 10, DW 150, LW 80, LH 32, LV 42, SW 74, SH 72,
  // BH 14, T 5. Rows from y0 = 30; sources from x = 360, y = 30 + 2*42 + 32 + 5.
  CNXSingleBussPanel& p = *m_panel;
  EXPECT_EQ(RectIn(p, p.GetLevelButton(1)), CRect(180, 72, 260, 104));
  EXPECT_EQ(RectIn(p, p.GetStatusDisplay(1)), CRect(270, 72, 350, 104));
  EXPECT_EQ(RectIn(p, p.GetLevelBar(0)), CRect(360, 39, 360 + 8 * 74, 53));
  EXPECT_EQ(RectIn(p, p.GetSourceButton(0)), CRect(360, 151, 434, 223));
  EXPECT_EQ(RectIn(p, p.GetSourceButton(7)), CRect(360 + 7 * 74, 151, 360 + 8 * 74, 223));
  EXPECT_EQ(RectIn(p, p.GetFollowButton()), CRect(180, 151, 260, 183));
  EXPECT_EQ(RectIn(p, p.GetSourcesGroup()), CRect(170, 5, 360 + 8 * 74 + 10, 233));
  EXPECT_EQ(RectIn(p, p.GetDestinationGroup()), CRect(10, 5, 160, 233));
  const CRect selector = RectIn(p, p.GetDestinationSelector());
  EXPECT_EQ(selector.left, 20);
  EXPECT_EQ(selector.Width(), 130);
  const CRect lock = RectIn(p, p.GetLockProtectControl());
  EXPECT_EQ(lock.bottom, selector.top - 10);
  EXPECT_EQ(lock.Height(), 65);  // capped at half the inner width
  CRect client;
  p.GetClientRect(&client);
  EXPECT_EQ(client.bottom, 233 + 10);

  // Help and F1 open the panel's topic.
  p.SendMessage(WM_COMMAND, CNXSoftPanel::ID_PANEL_HELP_COMMAND);
  const HelpState help = HelpShown();
  EXPECT_STREQ(help.file, "Pellum.chm");
  EXPECT_EQ(help.topic, 142u);
  MSG f1{};
  f1.hwnd = p.GetSafeHwnd();
  f1.message = WM_KEYDOWN;
  f1.wParam = VK_F1;
  EXPECT_TRUE(p.PreTranslateMessage(&f1));
  const HelpState key = HelpShown();
  EXPECT_TRUE(key.visible);
  EXPECT_STREQ(key.file, "Pellum.chm");
  EXPECT_EQ(key.topic, 142u);
}

TEST_F(SingleBusPanelTest, WithoutStatusTheDisplaysHideAndTheSelectorMovesToTheTop) {
  m_showStatus = 0;
  StartPanel(kSizes);
  for (int k = 0; k < 8; ++k) EXPECT_FALSE(m_panel->GetStatusDisplay(k)->IsWindowVisible()) << k;
  CNXSingleBussPanel& p = *m_panel;
  // T + 4M, and the lock and protect buttons below it inside the group.
  const CRect selector = RectIn(p, p.GetDestinationSelector());
  EXPECT_EQ(selector.top, 45);
  const CRect lock = RectIn(p, p.GetLockProtectControl());
  const CRect group = RectIn(p, p.GetDestinationGroup());
  EXPECT_GT(lock.top, selector.top);
  EXPECT_LE(lock.bottom, group.bottom);
  EXPECT_LE(lock.Height(), 65);
  EXPECT_TRUE(p.GetLockProtectControl()->IsWindowVisible());
}

TEST_F(SingleBusPanelTest, AStructureChangeRebuildsOnTheFirstDestination) {
  StartPanel(kSizes);
  uitest::PickCombo(*m_panel, CNXSingleBussPanel::IDC_DESTINATION_SELECTOR, 5);
  uitest::Drain(20);
  Press(m_panel->GetLevelButton(1));
  ASSERT_EQ(m_panel->GetSelectedDestination(), 5);
  const UINT dbChanged = RegisterWindowMessage("RTTE_DBChanged");
  for (WPARAM code : {11, 13, 14}) {
    SCOPED_TRACE(code);
    m_panel->SendMessage(dbChanged, code, 0);
    EXPECT_EQ(m_panel->GetSelectedDestination(), 0);
    EXPECT_EQ(m_panel->GetDestinationSelector()->GetCurSel(), 0);
    EXPECT_EQ(m_panel->GetDestinationSelector()->GetCount(), kDestinations);
    EXPECT_EQ(m_panel->GetLevelChoiceMode(), 0);
    EXPECT_EQ(m_panel->GetTakeLevels().Value(), 0x7u);
    EXPECT_TRUE(m_panel->IsWindowVisible());
    EXPECT_EQ(VisibleSourceButtons(), 8);
  }
}

TEST_F(SingleBusPanelTest, SourcePressTakesOnTheTakeLevelsAndLightsTheSharingSources) {
  StartPanel(kSizes);
  {
    uitest::ModalScript none;
    Press(m_panel->GetSourceButton(5));
  }
  EXPECT_EQ(m_panel->GetSelectedSource(), 5);
  EXPECT_TRUE(m_panel->IsSourceChosen());
  ASSERT_TRUE(PanelSees(0, 2, 5));
  ASSERT_TRUE(PanelSees(2, 2, 5));
  uitest::Drain(20);
  // Source 7 shares input 5 on level 0: both keys light there.
  EXPECT_EQ(Lit(0), (1u << 5) | (1u << 7));
  EXPECT_EQ(Lit(1), 1u << 5);
  EXPECT_EQ(Lit(2), 1u << 5);
  EXPECT_EQ(Status(0), "IN-0-5");
  EXPECT_EQ(Status(1), "IN-1-5");
  // The pressed key is highlighted, the others are not.
  EXPECT_EQ(m_panel->GetSourceButton(5)->GetCurrentFaceColor(), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(m_panel->GetSourceButton(4)->GetCurrentFaceColor(), GetSysColor(COLOR_BTNFACE));
}

TEST_F(SingleBusPanelTest, ATakeKeepsTheWindowsWidth) {
  StartPanel(kSizes);
  ExpectATakeKeepsTheWindowsSize();
}

TEST_F(SingleBusPanelTest, StatusReportsForTheSelectedDestinationOnlyChangeTheDisplays) {
  StartPanel(kSizes);
  Report(2, 1, 3);
  EXPECT_EQ(Lit(1), 1u << 3);
  EXPECT_EQ(Status(1), "IN-1-3");
  // Another destination, and a preset report, change nothing here.
  Report(4, 1, 6);
  Report(2, 1, 6, 8);
  EXPECT_EQ(Lit(1), 1u << 3);
  EXPECT_EQ(Status(1), "IN-1-3");
  // A disconnect clears the level's cells.
  Report(2, 1, -1);
  EXPECT_EQ(Lit(1), 0u);
  EXPECT_EQ(Status(1), "Disconnect");
  // A report on a level the panel does not use, or out of range, is ignored.
  const DWORD lit0 = Lit(0);
  const std::string status0 = Status(0);
  Report(2, 3, 2);
  Report(kDestinations, 0, 2);
  EXPECT_EQ(Lit(0), lit0);
  EXPECT_EQ(Status(0), status0);
  EXPECT_EQ(Lit(1), 0u);
  EXPECT_EQ(m_panel->GetLevelBar(3)->GetLitCells().Value(), 0u);
}

// A panel opened while the engine already runs and the router already
// routes: it shows what is routed and held from the start, not only what
// changes after it opened.
TEST_F(SingleBusPanelTest, APanelOpenedOnARunningRouterShowsWhatIsRoutedAndHeld) {
  StartPanel(kSizes);
  const CNXBitFlag l0(1);
  ASSERT_EQ(m_panel->TakeSource(&l0, 3, 2, 0), 1);
  ASSERT_TRUE(PanelSees(0, 2, 3));
  ASSERT_EQ(LockDestination(Alpha(), Levels({0}).data(), 2, 1, 0), engine::kOk);
  Sync();
  ASSERT_TRUE(WaitFor([&] { return m_panel->GetAttributeCopy()->IsLocked(2) == 1; }));

  auto* second = new CNXSingleBussPanel(m_panelFile.c_str());
  ASSERT_TRUE(second->Create(nullptr, "", kPanelFrame, CRect(60, 70, 620, 420)));
  const HWND hwnd = second->GetSafeHwnd();
  ASSERT_TRUE(WaitFor([&] { return second->GetConnectionState() == 1 && second->GetSourceButton(0)->IsWindowVisible(); },
                      20000));
  Sync();
  EXPECT_TRUE(WaitFor([&] {
    return second->GetStatusDisplay(0)->GetText() == CString("IN-0-3") &&
           second->GetLevelBar(0)->GetLitCells().Value() == 1u << 3;
  })) << second->GetStatusDisplay(0)->GetText().GetString() << " lit "
      << second->GetLevelBar(0)->GetLitCells().Value();
  EXPECT_EQ(second->GetSelectedSource(), 3);
  EXPECT_TRUE(WaitFor([&] { return second->GetLockProtectControl()->GetState() == CNXLockProtectControl::kLocked; }));
  if (::IsWindow(hwnd)) second->SendMessage(WM_CLOSE);
}

// The link drops and the engine connects again by itself: the status shows
// the router's crosspoints again, without a take.
TEST_F(SingleBusPanelTest, AfterTheLinkComesBackTheStatusIsReadAgain) {
  StartPanel(kSizes);
  const CNXBitFlag l0(1);
  ASSERT_EQ(m_panel->TakeSource(&l0, 3, 2, 0), 1);
  ASSERT_TRUE(WaitFor([&] { return Status(0) == "IN-0-3"; }));
  const std::string title = uitest::Text(m_panel).GetString();
  const size_t asked = SimLines("@ S?0").size();
  ASSERT_TRUE(m_sim.Control("drop"));
  ASSERT_TRUE(WaitFor([&] { return Status(0) == "Disconnect"; })) << Status(0);
  // "Disconnect" is also an unrouted destination: the title says the link is down.
  EXPECT_EQ(std::string(uitest::Text(m_panel).GetString()), title + " - Router Not Connected");
  // The reconnect's message window hides none of the panel's keys.
  CMessageWindow* box = m_panel->GetMessageWindow();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(WaitFor([&] { return box->IsWindowVisible() != 0 || m_panel->GetConnectionState() == 1; }));
  if (box->IsWindowVisible()) {
    CRect panel, message, overlap;
    m_panel->GetWindowRect(&panel);
    box->GetWindowRect(&message);
    EXPECT_FALSE(overlap.IntersectRect(&panel, &message));
  }
  EXPECT_TRUE(WaitFor([&] { return m_panel->GetConnectionState() == 1 && Status(0) == "IN-0-3"; }, 60000))
      << Status(0);
  EXPECT_EQ(Lit(0), 1u << 3);
  EXPECT_EQ(std::string(uitest::Text(m_panel).GetString()), title);
  // The router's whole status is asked once for the reconnect, not once
  // more by each panel that heard the link come back.
  Sync();
  EXPECT_EQ(SimLines("@ S?0").size(), asked + 1);
}

// The panel started as salvo editor for a salvo: it opens in the salvo's
// edit with the salvo group beside its keys, shows the salvo's crosspoints,
// takes into the salvo without the router's lock checks, and Done saves the
// salvo file (announced to a workstation editor) and ends the editor.
TEST_F(SingleBusPanelTest, AsSalvoEditorItShowsAndEditsTheSalvoAndDoneSavesIt) {
  ASSERT_NO_FATAL_FAILURE(StartLinked(TcpSettings()));
  DescribeRouter();
  const int id = NewSalvo(Alpha(), 1);
  ASSERT_GE(id, 0);
  ASSERT_EQ(SetSalvoName(Alpha(), id, "Studio A", 1), 0);
  ASSERT_TRUE(BeginSalvoEdit(Alpha(), id, 1));
  ASSERT_EQ(LogicalTake(Levels({0}).data(), 2, 5, Alpha(), 0), 0);
  ASSERT_EQ(EndSalvoEdit(Alpha(), id, 1), 1);
  ASSERT_EQ(WriteSalvoFile(), 0);
  // The router's own lock on the destination the edit changes.
  ASSERT_EQ(LockDestination(Alpha(), Levels({0}).data(), 2, 1, 0), engine::kOk);
  Sync();

  m_panelFile = DbPath("Editor.pan");
  PanelFileText file("SingleBusPanel", "Salvo Editor", m_dbDir);
  file.preferences = "AllowEditingSalvos=1\nShowActiveSalvos=0\nSaveWindowOnExit=0\nInitialDestination=3\n";
  file.levels = 3;
  file.sections = std::string(kSizes) + "[SalvoMap]\nShowAllSalvos=1\nLastSelectedSalvoID=" + std::to_string(id) + "\n";
  file.Write(m_panelFile);
  GlobalAddAtom("RTRV_Tessaline");
  ASSERT_TRUE(OpenAsSalvoEditor());
  ASSERT_TRUE(WaitFor([&] { return m_panel->GetEditedSalvo() == id; }, 20000));
  EXPECT_TRUE(IsSalvoBeingEdited(Alpha(), id, 1));
  CNXSalvoControl* group = m_panel->GetSalvoControl();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->IsWindowVisible());
  CRect client;
  m_panel->GetClientRect(&client);
  const CRect place = RectIn(*m_panel, group);
  EXPECT_TRUE(client.PtInRect(place.TopLeft()) && place.right <= client.right && place.bottom <= client.bottom)
      << place.left << "," << place.top << " " << place.right << "," << place.bottom;
  // The salvo's crosspoint, not the router's.
  EXPECT_TRUE(WaitFor([&] { return Status(0) == "IN-0-5"; })) << Status(0);
  SavePicture(*m_panel, "single-bus-salvo-editor.png");

  {
    // No lock box: the router's lock does not hold a salvo.
    uitest::ModalScript none;
    Press(m_panel->GetSourceButton(3));
    EXPECT_EQ(none.Pending(), 0);
  }
  EXPECT_TRUE(WaitFor([&] { return GetSalvoCrosspoint(Alpha(), id, 0, 2, 1) == 3; }));
  EXPECT_NE(QueryDestination(Alpha(), 0, 2), 3);
  m_panel->SendMessage(WM_COMMAND, CNXSoftPanel::ID_SALVO_DONE);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(m_hwnd); }));
  m_panel = nullptr;
  EXPECT_NE(GlobalFindAtom("RTRV_VT_SalvoSaved"), 0);
  std::vector<CNX_SalvoRecord> saved;
  ASSERT_EQ(CNX_SalvoFile::Read(DbPath("live.SLV").c_str(), saved), 0);
  bool found = false;
  for (const CNX_SalvoRecord& r : saved)
    if (r.id == id)
      for (const CNX_SalvoCrosspointRecord& x : r.crosspoints) found = found || (x.level == 0 && x.destination == 2 && x.source == 3);
  EXPECT_TRUE(found) << "the salvo file does not hold the edit";
  for (const char* atom : {"RTRV_VT_SalvoSaved", "RTRV_Tessaline"})
    while (ATOM a = GlobalFindAtom(atom)) GlobalDeleteAtom(a);
}

// The salvo editor's panel file written for a panel as wide as the demo's
// (ten keys of 80 pixels, the active salvos beside them): as salvo editor
// on a 1366 x 768 screen its salvo group has room beside the keys.
TEST_F(SingleBusPanelTest, TheSalvoEditorPanelWrittenForAWidePanelFitsASmallScreen) {
  ASSERT_NO_FATAL_FAILURE(StartLinked(TcpSettings()));
  DescribeRouter();
  const int id = NewSalvo(Alpha(), 1);
  ASSERT_GE(id, 0);
  ASSERT_EQ(SetSalvoName(Alpha(), id, "Studio A", 1), 0);
  ScreenSize screen("1366x768");
  PanelSettings wide;
  wide.databasePath = (m_dbDir + "/live.da4").c_str();
  wide.panelName = "Desk A";
  for (int k = 0; k < 3; ++k) wide.activeLevels[k] = TRUE;
  for (int i = 0; i < 24; ++i) wide.sources.push_back(i % kSources);
  wide.numControls = 10;
  for (int d = 0; d < kDestinations; ++d) wide.destinations.push_back(d);
  wide.numDestControls = kDestinations;
  wide.sourceButtonWidth = 80;
  wide.sourceButtonHeight = 48;
  m_panelFile = DbPath("salvo.pan");
  ASSERT_EQ(WriteSalvoEditorPanel(m_panelFile.c_str(), wide), PANELFILE_OK);
  WritePrivateProfileString("SalvoMap", "LastSelectedSalvoID", std::to_string(id).c_str(), m_panelFile.c_str());

  uitest::ModalScript none;  // no box: the panel fits
  ASSERT_TRUE(OpenAsSalvoEditor());
  ASSERT_TRUE(WaitFor([&] {
    CNXSalvoControl* group = ::IsWindow(m_hwnd) ? m_panel->GetSalvoControl() : nullptr;
    return !::IsWindow(m_hwnd) || (group && group->IsWindowVisible() && m_panel->IsWindowVisible());
  }, 20000));
  ASSERT_TRUE(::IsWindow(m_hwnd)) << "the salvo editor closed";
  CRect window;
  m_panel->GetWindowRect(&window);
  EXPECT_LE(window.Width(), 1366);
  EXPECT_EQ(none.Pending(), 0);
}

// The lit source key is the shown destination's source: it moves with the
// destination chosen, and none is lit for a destination with no source.
TEST_F(SingleBusPanelTest, TheLitKeyFollowsTheShownDestinationsSource) {
  StartPanel(kSizes);
  {
    uitest::ModalScript none;
    Press(m_panel->GetSourceButton(3));  // to destination 2, shown first
  }
  ASSERT_TRUE(PanelSees(0, 2, 3));
  EXPECT_EQ(m_panel->GetSelectedSource(), 3);
  uitest::PickCombo(*m_panel, CNXSingleBussPanel::IDC_DESTINATION_SELECTOR, 4);
  uitest::Drain(20);
  EXPECT_EQ(m_panel->GetSelectedSource(), -1);
  EXPECT_EQ(m_panel->GetSourceButton(3)->GetCurrentFaceColor(), GetSysColor(COLOR_BTNFACE));
  {
    uitest::ModalScript none;
    Press(m_panel->GetSourceButton(5));
  }
  ASSERT_TRUE(PanelSees(0, 4, 5));
  uitest::PickCombo(*m_panel, CNXSingleBussPanel::IDC_DESTINATION_SELECTOR, 2);
  uitest::Drain(20);
  EXPECT_EQ(m_panel->GetSelectedSource(), 3);
  EXPECT_EQ(Status(0), "IN-0-3");
  EXPECT_EQ(m_panel->GetSourceButton(3)->GetCurrentFaceColor(), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(m_panel->GetSourceButton(5)->GetCurrentFaceColor(), GetSysColor(COLOR_BTNFACE));
  // Another panel's take to the shown destination moves the lit key too.
  ASSERT_EQ(LogicalTake(Levels({0, 1, 2}).data(), 2, 6, Alpha(), 0), engine::kOk);
  ASSERT_TRUE(PanelSees(0, 2, 6));
  uitest::Drain(20);
  EXPECT_EQ(m_panel->GetSelectedSource(), 6);
}

TEST_F(SingleBusPanelTest, LevelChoiceAddsAndRemovesLevelsAndReturnsToFollow) {
  StartPanel(kSizes);
  const COLORREF afv = RGB(255, 0, 255);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  struct Step {
    int level;        // level key pressed, -1 for a source press on key 0, -2 for Follow
    DWORD take;       // take levels after it
    int mode;         // level-choice mode after it
    COLORREF follow;  // Follow key's face after it
  };
  const Step steps[] = {
      {1, 0x2, 1, afv},                       // a new single-level choice
      {0, 0x3, 1, afv},                       // adds level 0
      {1, 0x1, 1, afv},                       // removes level 1
      {1, 0x3, 1, afv},   {2, 0x7, 0, face},  // all of the destination's levels: follow mode again
      {2, 0x4, 1, afv},   {-1, 0x4, 1, afv},  // a source press keeps the choice ...
      {0, 0x1, 1, afv},                       // ... and the next level press starts a new one
      {-2, 0x7, 0, face},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.level);
    uitest::ModalScript none;
    if (s.level >= 0)
      Press(m_panel->GetLevelButton(s.level));
    else if (s.level == -1)
      Press(m_panel->GetSourceButton(0));
    else
      Press(m_panel->GetFollowButton());
    EXPECT_EQ(m_panel->GetTakeLevels().Value(), s.take);
    EXPECT_EQ(m_panel->GetLevelChoiceMode(), s.mode);
    EXPECT_EQ(m_panel->GetFollowButton()->GetCurrentFaceColor(), s.follow);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(m_panel->GetLevelButton(k)->GetCheck() != 0, ((s.take >> k) & 1) != 0) << k;
  }
  Sync();
}

TEST_F(SingleBusPanelTest, SourceKeysAndCellsFollowTheLevelsTheyCanServe) {
  StartPanel(kSizes);
  // Source 4 is valid on level 0 only: a level 1 choice disables its key.
  Press(m_panel->GetLevelButton(1));
  EXPECT_FALSE(m_panel->GetSourceButton(4)->IsButtonEnabled());
  EXPECT_TRUE(m_panel->GetSourceButton(3)->IsButtonEnabled());
  Press(m_panel->GetLevelButton(0));
  EXPECT_TRUE(m_panel->GetSourceButton(4)->IsButtonEnabled());
  // Cells are usable where the source has status on the level.
  for (int s = 0; s < kSources; ++s) m_panel->GetRouterImage().GetLogicalSource(s)->SetStatusLevels(CNXBitFlag(0x3));
  Press(m_panel->GetFollowButton());
  EXPECT_EQ(m_panel->GetLevelBar(0)->GetUsableCells().Value(), 0xFFu);
  EXPECT_EQ(m_panel->GetLevelBar(1)->GetUsableCells().Value(), 0xFFu & ~(1u << 4));
  EXPECT_EQ(m_panel->GetLevelBar(2)->GetUsableCells().Value(), 0u);
}

TEST_F(SingleBusPanelTest, ChoosingADestinationShowsItsSourcesAndLockState) {
  StartPanel(kSizes);
  const CNXBitFlag l0(1);
  ASSERT_EQ(m_panel->TakeSource(&l0, 2, 5, 0), 1);
  ASSERT_TRUE(PanelSees(0, 5, 2));
  ASSERT_EQ(LockDestination(Alpha(), Levels({0}).data(), 5, 1, 0), engine::kOk);
  Sync();
  uitest::Drain(20);
  EXPECT_EQ(m_panel->GetLockProtectControl()->GetState(), CNXLockProtectControl::kClear);
  uitest::PickCombo(*m_panel, CNXSingleBussPanel::IDC_DESTINATION_SELECTOR, 5);
  uitest::Drain(20);
  EXPECT_EQ(m_panel->GetSelectedDestination(), 5);
  EXPECT_EQ(Lit(0), 1u << 2);
  EXPECT_EQ(Status(0), "IN-0-2");
  // Alpha's lock of the destination shows as locked.
  EXPECT_EQ(m_panel->GetLockProtectControl()->GetState(), CNXLockProtectControl::kLocked);
}

TEST_F(SingleBusPanelTest, ProtectButtonProtectsAndReleasesTheSelectedDestination) {
  StartPanel(kSizes);
  for (int expected : {1, 0}) {
    SCOPED_TRACE(expected);
    m_panel->SendMessage(CNXLockProtectControl::kMsgProtect);
    Sync();
    ASSERT_TRUE(WaitFor([&] { return IsLogDestProtected2(Panel(), 2) == expected; }));
    ASSERT_TRUE(WaitFor([&] { return m_panel->GetAttributeCopy()->IsProtected(2) == expected; }));
    EXPECT_EQ(m_panel->GetLockProtectControl()->GetState(),
              expected ? CNXLockProtectControl::kProtected : CNXLockProtectControl::kClear);
  }
  m_panel->SendMessage(CNXLockProtectControl::kMsgLock);
  Sync();
  ASSERT_TRUE(WaitFor([&] { return m_panel->GetAttributeCopy()->IsLocked(2) == 1; }));
  EXPECT_EQ(GetLockProtOwner2(Panel(), 2), kPanelOwner);
  EXPECT_EQ(m_panel->GetLockProtectControl()->GetState(), CNXLockProtectControl::kLocked);
}

TEST_F(SingleBusPanelTest, HoldsOfDestinationsOutsideTheGroupAreIgnored) {
  StartPanel(std::string(kSizes) + "[DestGroup1]\nDestination1=3\nDestination2=5\nDestination3=6\n");
  EXPECT_EQ(m_panel->GetDestinationSelector()->GetCount(), 3);
  ASSERT_EQ(LockDestination(Alpha(), Levels({0}).data(), 7, 1, 0), engine::kOk);
  ASSERT_EQ(LockDestination(Alpha(), Levels({0}).data(), 4, 1, 0), engine::kOk);
  Sync();
  ASSERT_TRUE(WaitFor([&] { return m_panel->GetAttributeCopy()->IsLocked(1) == 1; }));
  // Destination 4 sits at position 1; 7 has no position and changes none.
  EXPECT_EQ(m_panel->GetAttributeCopy()->GetOwner(1), kOtherOwner);
  for (int pos : {0, 2, 3, 7}) EXPECT_EQ(m_panel->GetAttributeCopy()->IsLocked(pos), 0) << pos;
}

TEST_F(SingleBusPanelTest, ScrollingPagesThroughALargeGroupWithinItsRange) {
  // 40 entries (the 8 sources five times) and room for 50: 32 keys.
  std::string group = "[SourceGroup1]\n";
  for (int i = 1; i <= 40; ++i) group += "Source" + std::to_string(i) + "=" + std::to_string((i - 1) % 8 + 1) + "\n";
  StartPanel("[LogicalSources]\nNumControls=50\n" + group);
  EXPECT_EQ(m_panel->GetVisibleSourceCount(), 32);
  EXPECT_EQ(VisibleSourceButtons(), 32);
  CScrollBar* bar = m_panel->GetSourceScrollBar();
  EXPECT_TRUE(bar->IsWindowVisible());
  int low = -1, high = -1;
  bar->GetScrollRange(&low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 8);
  struct Step {
    UINT code;
    int first;
  };
  for (const Step& s : {Step{SB_PAGERIGHT, 8}, Step{SB_LINERIGHT, 8}, Step{SB_LINELEFT, 7}, Step{SB_PAGELEFT, 0},
                        Step{SB_RIGHT, 8}, Step{SB_THUMBTRACK, 8}, Step{SB_LEFT, 0}, Step{SB_LINERIGHT, 1}}) {
    SCOPED_TRACE(s.code);
    m_panel->SendMessage(WM_HSCROLL, MAKEWPARAM(s.code, 3), static_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(m_panel->GetFirstVisibleSource(), s.first);
    EXPECT_EQ(bar->GetScrollPos(), s.first);
  }
  // Key 0 now shows the group's second entry; a press takes that source.
  EXPECT_STREQ(m_panel->GetSourceButton(0)->GetText(), kSourceNames[1]);
  Press(m_panel->GetSourceButton(2));
  EXPECT_TRUE(PanelSees(0, 2, 3));
  // Level cells follow the keys: source 3 is on keys 2, 10, 18 and 26.
  uitest::Drain(20);
  EXPECT_EQ(Lit(1), (1u << 2) | (1u << 10) | (1u << 18) | (1u << 26));
}

TEST_F(SingleBusPanelTest, APanelWiderThanTheScreenSaysSoAndCloses) {
  std::string group = "[SourceGroup1]\n";
  for (int i = 1; i <= 40; ++i) group += "Source" + std::to_string(i) + "=" + std::to_string((i - 1) % 8 + 1) + "\n";
  uitest::ModalScript script;
  script.MessageBox("", kTooLarge, IDOK);
  // 200 + 32 x 60 is past the 1920 pixels of the screen.
  StartPanel("[SingleBusSizes]\nSourceButtonWidth=60\n[LogicalSources]\nNumControls=32\n" + group, "SingleBusPanel",
             false);
  HWND hwnd = Panel();
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hwnd); }));
  EXPECT_EQ(script.Pending(), 0);
  m_panel = nullptr;
}

// Sizes at the ends of an integer: the layout's sums stay in range (the
// sanitizer stops the test on an overflow), and a panel that cannot fit
// says so once.
TEST_F(SingleBusPanelTest, SizesAtTheEndsOfAnIntegerLayOutWithoutOverflow) {
  uitest::ModalScript script;
  script.MessageBox("", kTooLarge, IDOK);
  StartPanel("[SingleBusSizes]\nSourceButtonWidth=2147483647\nSourceButtonHeight=-2147483648\nMargin=2147483647\n"
             "LevelVerticalOffset=2147483647\n[LogicalSources]\nNumControls=8\n",
             "SingleBusPanel", false);
  HWND hwnd = Panel();
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hwnd); }));
  EXPECT_EQ(script.Pending(), 0);
  m_panel = nullptr;
}

TEST_F(SingleBusPanelTest, OnASmallScreenAPanelThatFitsALargeOneSaysItWillNotFit) {
  // 16 keys of 74 pixels after 360 pixels of groups: fine on 1920, too
  // wide for 1366.
  std::string group = "[SourceGroup1]\n";
  for (int i = 1; i <= 16; ++i) group += "Source" + std::to_string(i) + "=" + std::to_string((i - 1) % 8 + 1) + "\n";
  const std::string sizes =
      "[SingleBusSizes]\nMargin=10\nDestinationWidth=150\nLevelButtonWidth=80\nSourceButtonWidth=74\n"
      "[LogicalSources]\nNumControls=16\n" + group;
  ScreenSize screen("1366x768");
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1366);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  uitest::ModalScript script;
  script.MessageBox("", kTooLarge, IDOK);
  StartPanel(sizes, "SingleBusPanel", false);
  HWND hwnd = Panel();
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hwnd); }));
  EXPECT_EQ(script.Pending(), 0);
  m_panel = nullptr;
}

TEST_F(SingleBusPanelTest, MultipleTakeTakesEveryChosenDestinationAndReportsARefusal) {
  StartPanel(kSizes);
  ASSERT_EQ(LockDestination(Alpha(), Levels({0, 1, 2}).data(), 4, 1, 0), engine::kOk);
  Sync();
  // The system menu carries the command once.
  CMenu* sys = m_panel->GetSystemMenu(FALSE);
  for (int i = 0; i < 2; ++i)
    m_panel->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sys->GetSafeHmenu()), MAKELPARAM(0, 1));
  EXPECT_NE(sys->GetMenuState(CNXSingleBussPanel::ID_TAKE_MULTIPLE, MF_BYCOMMAND), static_cast<UINT>(-1));
  uitest::ModalScript script;
  script.Dialog(CMultipleTakeDialog::IDD, [](CDialog& d) {
    auto* dests = static_cast<CListBox*>(uitest::Item(d, CMultipleTakeDialog::IDC_DEST_LIST));
    ASSERT_EQ(dests->GetCount(), kDestinations);
    EXPECT_STREQ(uitest::Text(&d), "Take Multiple Destinations to CAM 1");
    uitest::PickList(d, CMultipleTakeDialog::IDC_SOURCE_LIST, 4);  // VTR A (source 3)
    dests->SetSel(3);
    dests->SetSel(4);
    dests->SetSel(6);
    uitest::Click(d, IDOK);
  });
  // Alpha's lock on destination 4 makes the router refuse that one.
  script.MessageBox("", kNoResponse, IDOK);
  m_panel->SendMessage(WM_SYSCOMMAND, CNXSingleBussPanel::ID_TAKE_MULTIPLE);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_TRUE(PanelSees(0, 3, 3));
  EXPECT_TRUE(PanelSees(2, 6, 3));
  EXPECT_NE(QueryDestination(0, 0, 4), 3);
}

TEST_F(SingleBusPanelTest, SignalPresenceIndicatorsShowTheSourceParameters) {
  StartPanel(std::string(kSizes) +
             "[SignalPresenceSettings]\nEnableSourceSignalPresenceIndicators=1\nSections=2\n"
             "Section1PresentColor=0,255,0\nSection1NotPresentColor=255,0,0\n");
  // The router is asked for the signal status of every source.
  EXPECT_TRUE(WaitSimLines("@ E?s,,,", 1));
  CSignalPresenceIndicatorExEx* indicator = m_panel->GetIndicator(3);
  ASSERT_NE(indicator, nullptr);
  EXPECT_TRUE(indicator->IsWindowVisible());
  EXPECT_EQ(RectIn(*m_panel, indicator), CRect(360 + 3 * 74, 223, 360 + 4 * 74, 295));
  m_panel->OnSourceParameter(1, 3, 1);
  m_panel->OnSourceParameter(0, 3, 0);
  m_panel->OnSourceParameter(9, 3, 1);  // not a panel level
  EXPECT_EQ(indicator->GetSectionState(1), 1);
  EXPECT_EQ(indicator->GetSectionState(0), 0);
  EXPECT_EQ(m_panel->GetIndicator(2)->GetSectionState(1), -1);
  // The scroll bar, were there one, would sit under the indicators.
  EXPECT_EQ(RectIn(*m_panel, m_panel->GetSourcesGroup()).bottom, 151 + 72 + 10);
}

TEST_F(SingleBusPanelTest, ClosingRemembersTheSelectedDestination) {
  StartPanel(kSizes);
  uitest::PickCombo(*m_panel, CNXSingleBussPanel::IDC_DESTINATION_SELECTOR, 6);
  uitest::Drain(20);
  ClosePanel();
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Preferences", "InitialDestination", -1, m_panelFile.c_str())), 7);
}

// The active-salvos box shows only where the panel file asks for it: off,
// no box is left over the destination group.
TEST_F(SingleBusPanelTest, TheActiveSalvosBoxShowsOnlyWhenAskedFor) {
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown);
    m_morePreferences = std::string("ShowActiveSalvos=") + (shown ? "1" : "0") + "\n";
    StartPanel(kSizes);
    m_panel->ShowWindow(SW_SHOW);
    uitest::Drain(20);
    ASSERT_NE(m_panel->GetActiveSalvos(), nullptr);
    EXPECT_EQ(m_panel->GetActiveSalvos()->IsWindowVisible() != FALSE, shown);
    ClosePanel();
    TearDown();
    SetUp();
  }
}

TEST_F(SingleBusPanelTest, Screenshot) {
  m_morePreferences = "ShowActiveSalvos=1\nAllowFiringSalvos=1\n";
  StartPanel(kSizes);
  Press(m_panel->GetSourceButton(3));
  ASSERT_TRUE(PanelSees(2, 2, 3));
  Report(2, 0, 5);
  uitest::Drain(50);
  EXPECT_TRUE(RepaintAndSave(*m_panel, "style0_single_bus.png"));
}

// ---- the video style

// A 24-bit picture of a size, blue with a white band.
void WriteBitmap(const std::string& path, int width, int height) {
  const int row = (width * 3 + 3) & ~3;
  const int size = 54 + row * height;
  std::vector<unsigned char> b(static_cast<size_t>(size), 0);
  auto put32 = [&](int at, int v) {
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(at + i)] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &b[static_cast<size_t>(54 + y * row + x * 3)];
      const bool band = y > height / 3 && y < 2 * height / 3;
      p[0] = band ? 255 : 160;
      p[1] = band ? 255 : 60;
      p[2] = band ? 255 : 20;
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), size);
}

class VideoPanelTest : public SingleBusPanelTest {
 protected:
  CSingleBussPanelWithVideo* Video() const { return static_cast<CSingleBussPanelWithVideo*>(m_panel); }
  // The panel as the application starts it: created, then StartVideo.
  void StartVideoPanel(const std::string& more) {
    StartPanel<CSingleBussPanelWithVideo>(more, "SingleBusVideo", false);
    uitest::ModalScript script;
    script.MessageBox("Video Device Error", kNoVideo, IDOK);
    Video()->StartVideo();
    EXPECT_EQ(script.Pending(), 0);
    ASSERT_TRUE(WaitOpen());
  }
};

TEST_F(VideoPanelTest, WithoutACaptureDeviceItSaysSoAndRunsAroundTheVideoGroup) {
  const std::string logo = DbPath("logo.bmp");
  WriteBitmap(logo, 40, 20);
  StartVideoPanel(
      "[SingleBusSizes]\nMargin=10\nDestinationWidth=50\nLevelButtonWidth=50\nLevelButtonHeight=50\n"
      "LevelVerticalOffset=50\nSourceButtonWidth=50\nSourceButtonHeight=50\nStatusBarHeight=50\n"
      "[LogicalSources]\nNumControls=4\n[VideoMonitor]\nLogoBitmap=" +
      logo + "\n");
  CSingleBussPanelWithVideo& p = *Video();
  EXPECT_EQ(p.GetVideoWindow()->GetCaptureWindow(), 0u);
  EXPECT_STREQ(uitest::Text(p.GetVideoWindow()), "VidWin");
  EXPECT_STREQ(uitest::Text(p.GetVideoGroup()), "Video Monitor");
  EXPECT_EQ(p.GetVideoGroupRect(), CRect(70, 10, 410, 280));
  EXPECT_EQ(RectIn(p, p.GetVideoGroup()), CRect(70, 10, 410, 280));
  EXPECT_EQ(RectIn(p, p.GetVideoWindow()), CRect(80, 30, 400, 270));
  EXPECT_EQ(p.GetDestinationGroupRect(), CRect(10, 10, 60, 280));
  // Sources from 290; rows from 290 + 10 + 15; keys from x = 140.
  EXPECT_EQ(p.GetSourcesGroupRect().top, 290);
  EXPECT_EQ(RectIn(p, p.GetLevelButton(0)), CRect(20, 315, 70, 365));
  EXPECT_EQ(RectIn(p, p.GetSourceButton(0)), CRect(140, 315 + 2 * 50 + 50 + 5, 190, 470 + 50));
  // Four of eight sources: the scroll bar shows 2 below the keys.
  EXPECT_TRUE(p.GetSourceScrollBar()->IsWindowVisible());
  EXPECT_EQ(RectIn(p, p.GetSourceScrollBar()), CRect(140, 522, 340, 538));
  EXPECT_EQ(p.GetSourcesGroupRect(), CRect(10, 290, 140 + 4 * 50 + 10, 10 + 538));
  // The keys end left of the video group's right side: the logo, smaller
  // than the free corner, is centred at its own size.
  const int gap = 410 - 350;
  EXPECT_EQ(p.GetLogoRect().Size(), CSize(40, 20));
  EXPECT_EQ(p.GetLogoRect().left, 350 + gap / 2 + 5 - 20);
  EXPECT_EQ(p.GetLogoRect().top, 290 + 258 / 2 - 10);
  CRect window;
  p.GetWindowRect(&window);
  EXPECT_EQ(window.Width(), 410 + 20);
  EXPECT_EQ(window.Height(), 548 + 40);
  // Without an input "Restart Video" and "Video Settings..." open nothing
  // and start nothing.
  {
    uitest::ModalScript none(2000);
    p.SendMessage(WM_SYSCOMMAND, CSingleBussPanelWithVideo::IDM_RESTART_VIDEO, 0);
    p.SendMessage(WM_SYSCOMMAND, CSingleBussPanelWithVideo::IDM_VIDEO_SETTINGS, 0);
    EXPECT_EQ(p.GetVideoWindow()->GetCaptureWindow(), 0u);
    EXPECT_FALSE(p.GetVideoWindow()->IsRunning());
    EXPECT_TRUE(p.GetVideoWindow()->IsWindowVisible());
  }
  // The panel still takes.
  Press(p.GetSourceButton(1));
  EXPECT_TRUE(PanelSees(0, 2, 1));
}

TEST_F(VideoPanelTest, ATakeKeepsTheWindowsWidth) {
  StartVideoPanel(kSizes);
  ExpectATakeKeepsTheWindowsSize();
}

TEST_F(VideoPanelTest, ALogoLargerThanTheFreeAreaIsShrunkByOneFactor) {
  const std::string logo = DbPath("big.bmp");
  WriteBitmap(logo, 400, 100);
  StartVideoPanel("[LogicalSources]\nNumControls=2\n[VideoMonitor]\nLogoBitmap=" + logo + "\nDrawMode=1\n");
  CSingleBussPanelWithVideo& p = *Video();
  // Default sizes: sources right 10+... = 4M + 2LW + 2SW + M; video right DW + 2M + VW + 2M.
  const int xs = 40 + 100 + 100 + 10, xr = 50 + 20 + 320 + 20;
  ASSERT_EQ(p.GetSourcesGroupRect().right, xs);
  ASSERT_EQ(p.GetVideoGroupRect().right, xr);
  const int availableWidth = xr - xs - 10;
  const double f = static_cast<double>(availableWidth) / 400;
  EXPECT_EQ(p.GetLogoRect().Width(), static_cast<int>(400 * f));
  EXPECT_EQ(p.GetLogoRect().Height(), static_cast<int>(100 * f));
  // DrawMode 1 greys "Video Settings...".
  CMenu* sys = p.GetSystemMenu(FALSE);
  EXPECT_NE(sys->GetMenuState(CSingleBussPanelWithVideo::IDM_VIDEO_SETTINGS, MF_BYCOMMAND) & MF_GRAYED, 0u);
  EXPECT_EQ(sys->GetMenuState(CSingleBussPanelWithVideo::IDM_RESTART_VIDEO, MF_BYCOMMAND) & MF_GRAYED, 0u);
  // Restart Video shows the video window again.
  p.SendMessage(WM_SYSCOMMAND, CSingleBussPanelWithVideo::IDM_RESTART_VIDEO);
  EXPECT_TRUE(p.GetVideoWindow()->IsWindowVisible());
}

TEST_F(VideoPanelTest, AVideoGroupWiderThanTheScreenSaysSoAndCloses) {
  uitest::ModalScript script;
  script.MessageBox("", kTooLarge, IDOK);
  StartPanel<CSingleBussPanelWithVideo>("[VideoMonitor]\nWidth=1900\n", "SingleBusVideo", false);
  // The application starts the video only on a panel that stays.
  if (::IsWindow(m_hwnd)) Video()->StartVideo();
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(m_hwnd); }));
  EXPECT_EQ(script.Pending(), 0);
  m_panel = nullptr;
}

TEST_F(VideoPanelTest, Screenshot) {
  const std::string logo = DbPath("logo.bmp");
  WriteBitmap(logo, 120, 60);
  StartVideoPanel(std::string(kSizes) + "[VideoMonitor]\nLogoBitmap=" + logo + "\n");
  Press(m_panel->GetSourceButton(6));
  ASSERT_TRUE(PanelSees(2, 2, 6));
  uitest::Drain(50);
  EXPECT_TRUE(RepaintAndSave(*m_panel, "style8_single_bus_video.png"));
}

}  // namespace

namespace {

TEST(SingleBusStyleTest, StylesZeroAndEightAreAnnounced) {
  RegisterControlPanelStyles();
  EXPECT_TRUE(CRouterControlApp::IsPanelStyleRegistered(0));
  EXPECT_TRUE(CRouterControlApp::IsPanelStyleRegistered(8));
}

}  // namespace

// [Locks&Protects] UseBitmap, as the wizard writes it: the single-bus
// panel's keys, and those of the style with video, draw their pictures and
// still protect as the captioned keys do.
TEST_F(SingleBusPanelTest, WithUseBitmapTheLockAndProtectKeysShowPictures) {
  StartPanel(std::string(kSizes) + "[Locks&Protects]\nUseBitmap=1\n");
  CNXLockProtectControl* keys = m_panel->GetLockProtectControl();
  ASSERT_TRUE(keys->ShowsPictures());
  Press(keys->GetDlgItem(CNXLockProtectControl::IDC_PROTECT_BUTTON));
  ASSERT_TRUE(WaitFor([&] { return IsLogDestProtected2(Panel(), 2) == 1; }));
  ASSERT_TRUE(WaitFor([&] { return keys->GetState() == CNXLockProtectControl::kProtected; }));
  EXPECT_EQ(static_cast<CButton*>(keys->GetDlgItem(CNXLockProtectControl::IDC_PROTECT_BUTTON))->GetCheck(),
            BST_CHECKED);
  EXPECT_TRUE(RepaintAndSave(*m_panel, "single-bus-lock-pictures.png"));
}

TEST_F(VideoPanelTest, WithUseBitmapTheLockAndProtectKeysShowPictures) {
  StartVideoPanel(std::string(kSizes) + "[Locks&Protects]\nUseBitmap=1\n");
  EXPECT_TRUE(Video()->GetLockProtectControl()->ShowsPictures());
}
