// Panel styles 5, 6 and 7 against a real engine host and the router
// simulator: each opens from its panel file; the matrix panel takes from
// its grid on the chosen levels with the usual lock checks, and performs
// the takes of the two-way audio dialog; the doctor and VOZ96 panels take
// from their source buttons to the chosen destination and remember it; the
// VOZ96 option drops the picked source on a new venue.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/RouterDbDefs.h"
#include "common/RouterImage.h"
#include "control/ControlMap.h"
#include "control/Preferences.h"
#include "control/ui/NXDoctorPanel.h"
#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXLockError.h"
#include "control/ui/NXMatrixPanel.h"
#include "control/ui/NXMonitoringPanel.h"
#include "control/ui/NXMultiBusPanel.h"
#include "control/ui/NXQuadSplitterPanel.h"
#include "control/ui/NXPresetControl.h"
#include "control/ui/NXSalvoControl.h"
#include "control/ui/NXSalvoSequencer.h"
#include "control/ui/NXSingleBussPanel.h"
#include "control/ui/NXSoftPanel.h"
#include "control/ui/NX_VOZ96Panel.h"
#include "control/ui/StatusControl.h"
#include "control/ui/TwoWayAudioDlg.h"
#include "control/ui/tests/PanelTestSupport.h"
#include "editor/widgets/CustomButton.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/tests/LiveFixture.h"
#include "platform/core/Profile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr DWORD kResizable = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
constexpr const char* kWatchDogText = "The router system has stopped responding. Check your serial cable!";

using Factory = std::function<CNXSoftPanel*(const char*)>;

// The screen the panels see while it lives.
struct ScreenSize {
  explicit ScreenSize(const char* size) { setenv("VT_SCREEN_SIZE", size, 1); }
  ~ScreenSize() { unsetenv("VT_SCREEN_SIZE"); }
};

// Whether the window, frame included, is whole on a 640 x 480 screen.
::testing::AssertionResult WholeOn640x480(CWnd& window) {
  CRect r;
  window.GetWindowRect(&r);
  if (r.left >= 0 && r.top >= 0 && r.right <= 640 && r.bottom <= 480) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the window is at " << r.left << "," << r.top << " to " << r.right << ","
                                       << r.bottom;
}

class PanelStylesTest : public OnePanelTest<CNXSoftPanel> {
 protected:
  // The simulator, the fixture's window as owner "Alpha", and a panel of
  // the style made from a panel file with these extra [Preferences] lines
  // and further sections.
  template <class Panel>
  Panel* StartPanel(const char* style, const std::string& prefs, const std::string& sections = "",
                    CRect rect = CRect(40, 50, 720, 560)) {
    // A failure to hear status is reported and the panel opens all the same.
    StartLinked(TcpSettings());
    return OpenStyle<Panel>(style, prefs, sections, rect);
  }
  // The same on the database already attached.
  template <class Panel>
  Panel* OpenStyle(const char* style, const std::string& prefs, const std::string& sections = "",
                   CRect rect = CRect(40, 50, 720, 560)) {
    m_panelFile = DbPath("Style.pan");
    PanelFileText file(style, "Desk M", m_dbDir);
    file.preferences = "AllowResizing=1\nSaveWindowOnExit=1\nRememberLastDest=1\n" + prefs;
    file.levels = 2;
    file.sections = sections;
    file.Write(m_panelFile);
    return OpenPanelFile<Panel>(rect);
  }
  // The panel on m_panelFile in a window of this size, once it is linked.
  template <class Panel>
  Panel* OpenPanelFile(CRect rect) {
    auto* panel = new Panel(m_panelFile.c_str());
    m_panel = panel;
    EXPECT_TRUE(panel->Create(nullptr, "", kResizable, rect));
    EXPECT_TRUE(WaitLinked(m_panel));
    Sync();
    uitest::Drain();
    return panel;
  }
  void ClosePanel() override {
    if (!m_panel) return;
    OnePanelTest::ClosePanel();
    uitest::Drain();
  }
  // Names for the pictures: the database has none for levels and
  // destinations.
  void NameThings() {
    CRouterImage& image = m_panel->GetRouterImage();
    const char* levels[] = {"VIDEO", "AUDIO L", "AUDIO R"};
    const COLORREF colors[] = {RGB(0, 96, 200), RGB(230, 160, 0), RGB(0, 150, 60)};
    for (int k = 0; k < 3; ++k) {
      image.SetLevelName(k, levels[k]);
      image.SetLevelColor(k, colors[k]);
    }
    for (int d = 0; d < kDestinations; ++d)
      image.GetLogicalDestination(d)->SetName(("MON " + std::to_string(d)).c_str());
  }
  // The demo site (demodb) in the database folder, attached, and its matrix
  // panel file opened in a window of this size: 32 sources, 16
  // destinations, its salvos.
  CNXMatrixPanel* StartDemoMatrix(CRect rect) {
    StartDemoSite();
    m_panelFile = DbPath("MatrixPanel.pan");
    return OpenPanelFile<CNXMatrixPanel>(rect);
  }
  // A picture of a doctor-style panel, named, showing a destination.
  bool NamedPicture(CNXDoctorPanel& panel, int destination, const char* file) {
    NameThings();
    panel.OnPartChanged11();
    panel.SelectDestination(destination);
    uitest::Drain(100);
    return SavePicture(panel, file);
  }
};

// ---- every style

TEST_F(PanelStylesTest, OnlyTheMatrixPanelStaysQuietWhenTheWatchdogBarks) {
  struct Case {
    const char* style;
    bool box;
  };
  for (const Case& c : {Case{"MatrixPanel", false}, Case{"DoctorPanel", true}, Case{"VOZ96Panel", true}}) {
    SCOPED_TRACE(c.style);
    const std::string style = c.style;
    if (style == "MatrixPanel") StartPanel<CNXMatrixPanel>(c.style, "");
    if (style == "DoctorPanel") StartPanel<CNXDoctorPanel>(c.style, "");
    if (style == "VOZ96Panel") StartPanel<CNX_VOZ96Panel>(c.style, "");
    {
      uitest::ModalScript script;
      if (c.box) script.MessageBox("Warning", kWatchDogText, IDOK);
      m_panel->OnWatchDog(0);
    }
    ClosePanel();
    TearDown();
    SetUp();
  }
}

// A panel its operator left running past the screen's right edge opens
// whole on the screen: its first layout, which takes the place the file
// saved, keeps the corner the window was made at, moved onto the screen.
TEST_F(PanelStylesTest, APanelSavedPastTheScreensEdgeOpensAtItsPlaceMovedOntoTheScreen) {
  const ScreenSize screen("1366x768");
  const CRect saved(1000, 100, 1600, 400);
  const CRect opened = CNXSoftPanel::InsideScreen(saved);
  ASSERT_EQ(opened.left, 766);
  for (const char* style : {"SingleBusPanel", "MultiBusPanel", "MonitoringPanel", "QuadSplitterPanel"}) {
    SCOPED_TRACE(style);
    const std::string s = style;
    const std::string place = "[Window]\nLeft=1000\nTop=100\nRight=1600\nBottom=400\n";
    if (s == "SingleBusPanel") StartPanel<CNXSingleBussPanel>(style, "", place, opened);
    if (s == "MultiBusPanel") StartPanel<CNXMultiBusPanel>(style, "", place, opened);
    if (s == "MonitoringPanel") StartPanel<CNXMonitoringPanel>(style, "", place, opened);
    if (s == "QuadSplitterPanel") StartPanel<CNXQuadSplitterPanel>(style, "", place, opened);
    uitest::Drain(100);
    CRect r;
    m_panel->GetWindowRect(&r);
    EXPECT_EQ(r.left, opened.left);
    EXPECT_EQ(r.top, opened.top);
    ClosePanel();
    TearDown();
    SetUp();
  }
}

// F1 in the styles without a topic of their own opens the soft panel's.
TEST_F(PanelStylesTest, F1OpensTheSoftPanelsTopicInTheOtherStyles) {
  for (const char* style :
       {"MatrixPanel", "DoctorPanel", "VOZ96Panel", "MonitoringPanel", "QuadSplitterPanel", "SalvoSequencer"}) {
    SCOPED_TRACE(style);
    const std::string s = style;
    if (s == "SalvoSequencer") StartPanel<CNXSalvoSequencer>(style, "");
    if (s == "MatrixPanel") StartPanel<CNXMatrixPanel>(style, "");
    if (s == "DoctorPanel") StartPanel<CNXDoctorPanel>(style, "");
    if (s == "VOZ96Panel") StartPanel<CNX_VOZ96Panel>(style, "");
    if (s == "MonitoringPanel") StartPanel<CNXMonitoringPanel>(style, "");
    if (s == "QuadSplitterPanel") StartPanel<CNXQuadSplitterPanel>(style, "");
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    MSG f1{};
    f1.hwnd = m_panel->GetSafeHwnd();
    f1.message = WM_KEYDOWN;
    f1.wParam = VK_F1;
    EXPECT_TRUE(m_panel->PreTranslateMessage(&f1));
    const HelpState help = GetHelpState();
    EXPECT_TRUE(help.visible);
    EXPECT_STREQ(help.file, "Pellum.chm");
    EXPECT_EQ(help.topic, 100u);
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    ClosePanel();
    TearDown();
    SetUp();
  }
}

// ---- matrix panel

TEST_F(PanelStylesTest, MatrixOpensWithItsGridLevelsAndGroups) {
  auto* panel = StartPanel<CNXMatrixPanel>(
      "MatrixPanel",
      "UseTake=1\nAllowFiringSalvos=1\nAllowEditingSalvos=1\nShowActiveSalvos=1\n"
      "SalvOnLineModeHeight=170\nSalvEditModeHeight=250\nActiveSalvosGroupHeight=90\n"
      "SalvoBackGroundR=0\nSalvoBackGroundG=0\nSalvoBackGroundB=160\n",
      "[MatrixSizes]\nControlSectionWidth=220\nControlButtonWidth=90\nControlButtonHeight=30\nZoomGroupHeight=60\n"
      "PresetGroupHeight=60\nCircleRatio=70\nMaxCircleSize=40\nMinCircleSize=6\nDestinationWidth=70\n");
  char system[64] = "";
  GetSystemName(system);
  EXPECT_STREQ(uitest::Text(panel), (std::string(system) + ": Desk M").c_str());
  // The panel file's levels 0 and 1, both chosen for takes.
  EXPECT_EQ(panel->GetTakeLevels().Value(), 3u);
  EXPECT_TRUE(uitest::Visible(*panel, CNXMatrixPanel::IDC_LEVEL_BUTTON + 0));
  EXPECT_TRUE(uitest::Visible(*panel, CNXMatrixPanel::IDC_LEVEL_BUTTON + 1));
  EXPECT_FALSE(uitest::Visible(*panel, CNXMatrixPanel::IDC_LEVEL_BUTTON + 2));
  EXPECT_TRUE(panel->GetLevelButton(0)->GetCheck());
  EXPECT_TRUE(uitest::Visible(*panel, CNXMatrixPanel::IDC_GRID));
  // Every source and destination has its cell.
  EXPECT_FALSE(panel->GetCellRect(kSources - 1, kDestinations - 1).IsRectEmpty());
  // With UseTake the preset group shows and Execute presets.
  if (CNXSalvoControl* salvos = panel->GetSalvoControl()) {
    EXPECT_TRUE(salvos->IsWindowVisible());
    EXPECT_EQ(salvos->GetExecuteCaption(), 1);
    EXPECT_EQ(salvos->GetEditColor(), RGB(0, 0, 160));
  }
  if (CNXPresetControl* preset = panel->GetPresetControl()) {
    EXPECT_TRUE(preset->IsWindowVisible());
  }
  NameThings();
  panel->OnPartChanged11();
  uitest::Drain(100);
  EXPECT_TRUE(SavePicture(*panel, "style5_matrix_salvos.png"));
}

// Source names that do not read across their columns run upwards over
// them, in a row of names as tall as the longest (so no name is cut); names
// that fit stay across.
TEST_F(PanelStylesTest, MatrixColumnHeadsThatDoNotFitRunUpwardsWhole) {
  auto* panel = StartPanel<CNXMatrixPanel>("MatrixPanel", "", "[MatrixSizes]\nDestinationWidth=70\n",
                                           CRect(40, 50, 680, 560));
  NameThings();
  CRouterImage& image = panel->GetRouterImage();
  for (int s = 0; s < kSources; ++s) image.GetLogicalSource(s)->SetName(("S" + std::to_string(s)).c_str());
  panel->OnPartChanged11();
  uitest::Drain(100);
  EXPECT_FALSE(panel->AreSourceNamesUpward());
  EXPECT_EQ(panel->GetSourceHeaderHeight(), 34);
  for (int s = 0; s < kSources; ++s)
    image.GetLogicalSource(s)->SetName(("STUDIOCAMERA " + std::to_string(s)).c_str());
  panel->OnPartChanged11();
  uitest::Drain(100);
  EXPECT_TRUE(panel->AreSourceNamesUpward());
  EXPECT_GT(panel->GetSourceHeaderHeight(), 34);
  // The first row of cells sits under the taller row of names.
  EXPECT_GE(panel->GetCellRect(0, 0).top, panel->GetSourceHeaderHeight());
  EXPECT_TRUE(SavePicture(*panel, "style5_matrix_upward_heads.png"));
}

TEST_F(PanelStylesTest, MatrixWithoutASavedWindowGrowsToUsableSize) {
  // No [Window] section: the application creates it at 8, 8, 8, 8.
  auto* panel = StartPanel<CNXMatrixPanel>("MatrixPanel", "", "", CRect(8, 8, 8, 8));
  CRect client;
  panel->GetClientRect(&client);
  EXPECT_GE(client.Width(), 200 + 8 * CNXMatrixPanel::kMinCell);
  EXPECT_GE(client.Height(), 300);
  EXPECT_FALSE(panel->GetCellRect(0, 0).IsRectEmpty());
}

TEST_F(PanelStylesTest, MatrixCellClickTakesOnTheChosenLevels) {
  auto* panel = StartPanel<CNXMatrixPanel>(
      "MatrixPanel", "",
      "[MatrixSizes]\nUseAFVColor=1\nControlSectionWidth=220\nControlButtonWidth=90\nControlButtonHeight=30\n"
      "DestinationWidth=70\nCircleRatio=70\nMaxCircleSize=40\nMinCircleSize=6\n");
  uitest::ModalScript none;
  uitest::ClickAt(panel->GetGrid(), panel->GetCellRect(3, 2).CenterPoint());
  EXPECT_TRUE(PanelSees(0, 2, 3));
  EXPECT_TRUE(PanelSees(1, 2, 3));
  EXPECT_EQ(panel->GetShownSource(0, 2), 3);
  EXPECT_EQ(panel->GetShownSource(2, 2), -1);  // level 2 is not the panel's

  // Level 1 off: the next take is video only.
  uitest::Click(*panel, CNXMatrixPanel::IDC_LEVEL_BUTTON + 1);
  uitest::Drain();
  EXPECT_EQ(panel->GetTakeLevels().Value(), 1u);
  uitest::ClickAt(panel->GetGrid(), panel->GetCellRect(5, 2).CenterPoint());
  EXPECT_TRUE(PanelSees(0, 2, 5));
  EXPECT_EQ(m_panel->GetLiveCrosspoint(1, 2), 3);

  // Zoom stops at its ends; zoomed in, the grid scrolls to its far cells.
  for (int i = 0; i < 6; ++i) uitest::Click(*panel, CNXMatrixPanel::IDC_ZOOM_IN);
  uitest::Drain();
  EXPECT_EQ(panel->GetZoom(), CNXMatrixPanel::kMaxZoom);
  EXPECT_TRUE(panel->GetCellRect(7, 7).IsRectEmpty());
  panel->GetGrid()->SendMessage(WM_HSCROLL, SB_BOTTOM);
  panel->GetGrid()->SendMessage(WM_VSCROLL, SB_BOTTOM);
  EXPECT_FALSE(panel->GetCellRect(7, 7).IsRectEmpty());
  EXPECT_TRUE(panel->GetCellRect(0, 0).IsRectEmpty());
  panel->GetGrid()->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 6));
  panel->GetGrid()->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5));
  const CRect far = panel->GetCellRect(6, 5);
  ASSERT_FALSE(far.IsRectEmpty());
  uitest::ClickAt(panel->GetGrid(), far.CenterPoint());
  EXPECT_TRUE(PanelSees(0, 5, 6));
  for (int i = 0; i < 6; ++i) uitest::Click(*panel, CNXMatrixPanel::IDC_ZOOM_OUT);
  uitest::Drain();
  EXPECT_EQ(panel->GetZoom(), 1);

  uitest::Click(*panel, CNXMatrixPanel::IDC_LEVEL_BUTTON + 1);
  uitest::Drain();
  uitest::ClickAt(panel->GetGrid(), panel->GetCellRect(6, 4).CenterPoint());
  EXPECT_TRUE(PanelSees(1, 4, 6));
  NameThings();
  panel->OnPartChanged11();
  uitest::Drain(100);
  EXPECT_STREQ(panel->GetLevelButton(1)->GetText(), "AUDIO L");
  EXPECT_TRUE(SavePicture(*panel, "style5_matrix.png"));
}

// A cell whose source and destination share none of the take's levels
// makes no crosspoint: the panel says so and sends the router nothing,
// rather than blaming the cables for a take the router never saw.
TEST_F(PanelStylesTest, MatrixCellThatMakesNoCrosspointSaysSoAndSendsNothing) {
  StartSim();
  CRouterImage image;
  FillFourLevels(image, kSources, kDestinations, false);
  const int videoOnly[16] = {1};
  const int audioOnly[16] = {0, 1, 1};
  const int audioRightOnly[16] = {0, 0, 1};
  image.GetLogicalDestination(6)->SetValidLevels(videoOnly);
  image.GetLogicalDestination(7)->SetValidLevels(audioRightOnly);
  image.GetLogicalSource(6)->SetValidLevels(audioOnly);
  image.GetLogicalSource(4)->SetValidLevels(audioRightOnly);
  for (int k : {0, 1}) image.GetLogicalSource(5)->SetPhysicalIndex(k, routerdb::kUnassigned);
  CEngineSettingsRecord record = TcpSettings();
  EnableThreeLevels(record, image, false);
  ASSERT_NO_FATAL_FAILURE(AttachImage(image, record));
  ASSERT_NO_FATAL_FAILURE(HearAsAlpha());
  // The panel takes levels 0 and 1.
  auto* panel = OpenStyle<CNXMatrixPanel>("MatrixPanel", "");
  ASSERT_EQ(panel->GetTakeLevels().Value(), 3u);

  struct Case {
    const char* what;
    int source;
    int destination;
  };
  const Case cases[] = {
      {"an audio source to a video destination", 6, 6},
      {"a source only on a level the panel does not take", 4, 2},
      {"a source with no input on the take's levels", 5, 3},
      {"a destination only on a level the panel does not take", 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t takesBefore = SimLines("X:").size();
    uitest::ModalScript script;
    script.MessageBox("", "The Source and the Destination share no Level of this Take! The Take was not sent.",
                      IDOK);
    uitest::ClickAt(panel->GetGrid(), panel->GetCellRect(c.source, c.destination).CenterPoint());
    uitest::Drain(50);
    EXPECT_EQ(script.Pending(), 0);
    Sync();
    EXPECT_EQ(SimLines("X:").size(), takesBefore);
  }
  // A source that shares one of the levels goes out on it alone, no box.
  uitest::ModalScript none;
  uitest::ClickAt(panel->GetGrid(), panel->GetCellRect(6, 2).CenterPoint());
  EXPECT_TRUE(PanelSees(1, 2, 6));
  EXPECT_EQ(panel->GetLiveCrosspoint(0, 2), -1);
}

// The control section stacks its groups down the window's right side; in
// a window of the wizard's height the active-salvos box still shows whole
// below the preset group, and where there is room it keeps the panel
// file's height.
TEST_F(PanelStylesTest, DemoMatrixShowsTheActiveSalvosBoxWholeAtTheWizardsHeight) {
  struct Case {
    int height;
    bool fileHeight;
  };
  for (const Case c : {Case{480, false}, Case{700, true}}) {
    SCOPED_TRACE(c.height);
    auto* panel = StartDemoMatrix(CRect(0, 0, 640, c.height));
    CRect client;
    panel->GetClientRect(&client);
    CWnd* active = panel->GetActiveSalvos();
    ASSERT_NE(active, nullptr);
    ASSERT_TRUE(active->IsWindowVisible());
    const CRect box = ChildRect(active);
    const CRect preset = ChildRect(panel->GetPresetControl());
    EXPECT_GE(box.top, preset.bottom) << "below the preset group";
    EXPECT_LE(box.bottom, client.bottom) << "cut at the window's bottom";
    EXPECT_GE(box.Height(), 40) << "room for a line of the list";
    if (c.fileHeight) {
      EXPECT_EQ(box.Height(), panel->GetPreferences().m_Preferences.activeSalvosGroupHeight);
    }
    if (c.height == 480) {
      EXPECT_TRUE(SavePicture(*panel, "style5_matrix_demo_active_salvos_640x480.png"));
    }
    ClosePanel();
    TearDown();
    SetUp();
  }
}

// The wizard writes 640 x 480 windows: at that size every source and
// destination of the demo's matrix is reached through the scroll bars at
// every zoom, and a take reaches the router from the last column.
TEST_F(PanelStylesTest, DemoMatrixAt640x480ReachesEverySourceAndDestination) {
  auto* panel = StartDemoMatrix(CRect(0, 0, 640, 480));
  CRect client;
  panel->GetClientRect(&client);
  EXPECT_LE(client.Width(), 640);
  EXPECT_LE(client.Height(), 480);
  CWnd* grid = panel->GetGrid();
  CWnd* across = uitest::Item(*grid, 1);
  CWnd* down = uitest::Item(*grid, 2);
  ASSERT_NE(across, nullptr);
  ASSERT_NE(down, nullptr);
  for (int zoom = 1; zoom <= CNXMatrixPanel::kMaxZoom; ++zoom) {
    SCOPED_TRACE(zoom);
    EXPECT_FALSE(panel->GetCellRect(0, 0).IsRectEmpty());
    // The operator pages through with the bars, as far as they go.
    ASSERT_TRUE(across->IsWindowVisible());
    for (CWnd* bar : {across, down}) {
      if (!bar->IsWindowVisible()) continue;
      const CRect r = ChildRect(bar);
      const CPoint farEnd =
          bar == across ? CPoint(r.Width() - 24, r.Height() / 2) : CPoint(r.Width() / 2, r.Height() - 24);
      for (int i = 0; i < 40; ++i) uitest::ClickAt(bar, farEnd);
    }
    uitest::Drain();
    // The last column and row are whole, clear of the bars.
    const CRect last = panel->GetCellRect(31, 15);
    ASSERT_FALSE(last.IsRectEmpty());
    EXPECT_LE(last.right, ChildRect(across).right);
    if (down->IsWindowVisible()) {
      EXPECT_LE(last.right, ChildRect(down).left);
    }
    EXPECT_LE(last.bottom, ChildRect(across).top);
    if (zoom == 1) {
      EXPECT_TRUE(SavePicture(*panel, "style5_matrix_demo_640x480.png"));
    }
    grid->SendMessage(WM_HSCROLL, SB_TOP);
    grid->SendMessage(WM_VSCROLL, SB_TOP);
    uitest::Click(*panel, CNXMatrixPanel::IDC_ZOOM_IN);
    uitest::Drain();
  }
  for (int i = 0; i < CNXMatrixPanel::kMaxZoom; ++i) uitest::Click(*panel, CNXMatrixPanel::IDC_ZOOM_OUT);
  uitest::Drain();
  for (int i = 0; i < 40; ++i) uitest::ClickAt(across, CPoint(ChildRect(across).Width() - 24, 8));
  uitest::Drain();
  // CG 3, the last source, to STREAM, from its cell.
  uitest::ModalScript none;
  ASSERT_FALSE(panel->GetCellRect(31, 14).IsRectEmpty());
  uitest::ClickAt(grid, panel->GetCellRect(31, 14).CenterPoint());
  EXPECT_TRUE(PanelSees(0, 14, 31));
  EXPECT_TRUE(WaitSimLines("X:", 1));
}

// A matrix saved on a larger screen opens whole on a 640 x 480 one (where
// the program opens it), its grid, level, zoom and preset keys inside the
// window; in the room a maximised window has there (the screen less a
// title bar) its zoom and preset keys stay tall enough to read.
TEST_F(PanelStylesTest, DemoMatrixSavedOnALargerScreenOpensWholeOn640x480) {
  const ScreenSize small("640x480");
  auto* panel = StartDemoMatrix(CNXSoftPanel::InsideScreen(CRect(220, 60, 1180, 740)));
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised);
    if (maximised) {
      panel->MoveWindow(0, 0, 640, 455);
      uitest::Drain(100);
    }
    EXPECT_TRUE(WholeOn640x480(*panel));
    CRect client;
    panel->GetClientRect(&client);
    for (const int id : {CNXMatrixPanel::IDC_GRID, CNXMatrixPanel::IDC_ZOOM_IN, CNXMatrixPanel::IDC_ZOOM_OUT,
                         CNXMatrixPanel::IDC_LEVEL_BUTTON}) {
      CWnd* child = panel->GetDlgItem(id);
      ASSERT_NE(child, nullptr) << id;
      const CRect r = ChildRect(child);
      EXPECT_TRUE(child->IsWindowVisible()) << id;
      EXPECT_LE(r.right, client.right) << id;
      EXPECT_LE(r.bottom, client.bottom) << id;
    }
    EXPECT_GE(ChildRect(panel->GetDlgItem(CNXMatrixPanel::IDC_ZOOM_IN)).Height(), 20);
    if (CNXPresetControl* preset = panel->GetPresetControl()) {
      EXPECT_LE(ChildRect(preset).bottom, client.bottom);
      EXPECT_GE(ChildRect(preset->GetTakeButton()).Height(), 20);
    }
    EXPECT_TRUE(SavePicture(*panel, maximised ? "style5_matrix_640x455.png" : "style5_matrix_640x480.png"));
  }
}

// A reader reads the grid as a table: the sources over the columns, the
// destinations before the rows, each cell by its crosspoint with the levels
// that route it now. The arrows move the reader's focus from cell to cell,
// and a reader's press on a cell takes it, as a click does.
TEST_F(PanelStylesTest, AReaderReadsTheMatrixGridAsATableOfCrosspoints) {
  auto* panel = StartDemoMatrix(CRect(40, 50, 720, 560));
  CWnd* grid = panel->GetGrid();
  CRouterImage& image = panel->GetRouterImage();
  const CControlMap& map = *panel->GetControlMap();
  const auto source = [&](int column) { return std::string(image.GetLogicalSource(map.GetSourceAt(column))->GetName()); };
  const auto destination = [&](int row) {
    return std::string(image.GetLogicalDestination(map.GetDestinationAt(row))->GetName());
  };
  const auto cellName = [&](int column, int row) { return source(column) + ", " + destination(row); };

  uitest::AccessibleNode table = uitest::ReadAccessible(grid, 1);
  EXPECT_EQ(table.role, "Table");
  EXPECT_EQ(table.name, "Crosspoints");
  const std::vector<const uitest::AccessibleNode*> heads = uitest::FindAllAccessible(table, "ColumnHeader");
  const std::vector<const uitest::AccessibleNode*> sides = uitest::FindAllAccessible(table, "RowHeader");
  ASSERT_GE(heads.size(), 4u) << uitest::DumpAccessible(table);
  ASSERT_GE(sides.size(), 3u) << uitest::DumpAccessible(table);
  for (size_t c = 0; c < heads.size(); ++c) EXPECT_EQ(heads[c]->name, source(static_cast<int>(c)));
  for (size_t r = 0; r < sides.size(); ++r) EXPECT_EQ(sides[r]->name, destination(static_cast<int>(r)));
  const int columns = static_cast<int>(heads.size());
  EXPECT_EQ(uitest::FindAllAccessible(table, "Cell").size(), heads.size() * sides.size());
  // The child a reader finds a cell at: the headings, then row by row.
  const auto childOf = [&](int column, int row) { return columns + row * (columns + 1) + 1 + column; };
  EXPECT_EQ(table.children[static_cast<size_t>(childOf(3, 2))].name, cellName(3, 2));

  // A reader's press takes the cell; it then reads the levels routing it.
  uitest::ModalScript none;
  ASSERT_TRUE(uitest::PressAccessible(grid, childOf(3, 2)));
  EXPECT_TRUE(PanelSees(0, map.GetDestinationAt(2), map.GetSourceAt(3)));
  // The demo's three levels, all taken.
  const std::string levels = "Video, Audio 1, Audio 2";
  ASSERT_TRUE(WaitFor([&] {
    return uitest::ReadAccessible(grid, 1).children[static_cast<size_t>(childOf(3, 2))].value == levels;
  })) << uitest::DumpAccessible(uitest::ReadAccessible(grid, 1));
  table = uitest::ReadAccessible(grid, 1);
  EXPECT_TRUE(table.children[static_cast<size_t>(childOf(3, 2))].Has("checked"));
  EXPECT_EQ(table.children[static_cast<size_t>(childOf(4, 2))].value, "");

  // From the cell taken, Right and Down: the reader hears each cell come.
  grid->SetFocus();
  uitest::Drain();
  uitest::AccessibleEvents events;
  uitest::Key(grid, VK_RIGHT);
  uitest::Key(grid, VK_DOWN);
  uitest::Drain();
  EXPECT_TRUE(events.Saw("Focus Cell '" + cellName(4, 2) + "'")) << ::testing::PrintToString(events.Lines());
  EXPECT_TRUE(events.Saw("Focus Cell '" + cellName(4, 3) + "'")) << ::testing::PrintToString(events.Lines());
  EXPECT_TRUE(uitest::ReadAccessible(grid, 1).children[static_cast<size_t>(childOf(4, 3))].Has("focused"));
}

// Preset on "ALL BARS", then a click on PVW x CAM 4: the grid marks every
// crosspoint the Take will route, the clicked one included, and the router
// hears nothing until Take; after it the marks are gone and the router
// routes them all.
TEST_F(PanelStylesTest, DemoMatrixShowsThePendingPresetUntilTake) {
  auto* panel = StartDemoMatrix(CRect(0, 0, 1000, 700));
  CNXSalvoControl* salvos = panel->GetSalvoControl();
  ASSERT_NE(salvos, nullptr);
  ASSERT_STREQ(uitest::Text(*salvos, CNXSalvoControl::IDC_SALVO_LIST), "ALL BARS");
  const size_t takesBefore = SimLines("X:").size();
  uitest::ModalScript none;
  uitest::Click(*salvos, CNXSalvoControl::ID_EXECUTE);
  Sync();
  uitest::Drain(50);
  ASSERT_TRUE(panel->IsPresetPending());
  uitest::ClickAt(panel->GetGrid(), panel->GetCellRect(3, 1).CenterPoint());
  Sync();
  // PGM keeps BARS (14) pending; PVW now waits for CAM 4 (3); SPKR, audio
  // only, for BARS on its audio levels.
  EXPECT_TRUE(WaitFor([&] { return panel->GetPendingSource(0, 1) == 3; }));
  EXPECT_EQ(panel->GetPendingSource(0, 0), 14);
  EXPECT_EQ(panel->GetPendingSource(1, 15), 14);
  EXPECT_EQ(panel->GetPendingSource(0, 15), -1);
  EXPECT_EQ(SimLines("X:").size(), takesBefore);
  uitest::Drain(50);
  // What the operator sees: the pending cells tinted, the others not.
  auto face = [&](int column, int row) {
    const QImage picture = uitest::Grab(*panel->GetGrid());
    const CRect cell = panel->GetCellRect(column, row);
    return picture.pixel(cell.left + 2, cell.top + 2) & 0xffffffu;
  };
  const unsigned tint = face(3, 1);
  EXPECT_EQ(face(14, 0), tint);
  EXPECT_NE(face(3, 0), tint);
  EXPECT_NE(face(14, 1), tint);
  EXPECT_TRUE(SavePicture(*panel, "style5_matrix_preset.png"));

  uitest::Click(*panel->GetPresetControl(), CNXPresetControl::ID_PRESET_TAKE);
  EXPECT_TRUE(PanelSees(0, 1, 3));
  EXPECT_TRUE(PanelSees(0, 0, 14));
  EXPECT_TRUE(PanelSees(1, 15, 14));
  EXPECT_GT(SimLines("X:").size(), takesBefore);
  uitest::Drain(50);
  EXPECT_FALSE(panel->IsPresetPending());
  EXPECT_EQ(panel->GetPendingSource(0, 1), -1);
  EXPECT_NE(face(3, 1), tint);
}

TEST_F(PanelStylesTest, MatrixCellOnAnotherOwnersLockAsksAndTakesNothing) {
  auto* panel = StartPanel<CNXMatrixPanel>("MatrixPanel", "");
  ASSERT_EQ(LockDestination(Alpha(), Levels({0, 1}).data(), 3, 1, 0), engine::kOk);
  Sync();
  uitest::ModalScript script;
  script.Dialog(CNXLockError::IDD, [](CDialog& d) {
    EXPECT_STREQ(uitest::Text(d, CNXLockError::IDC_LOCK_TEXT), "This destination has been LOCKED by Alpha.");
    uitest::Click(d, IDCANCEL);
  });
  uitest::ClickAt(panel->GetGrid(), panel->GetCellRect(1, 3).CenterPoint());
  Sync();
  uitest::Drain(50);
  EXPECT_NE(panel->GetLiveCrosspoint(0, 3), 1);
}

TEST_F(PanelStylesTest, MatrixSalvoEditHidesThePresetGroupUntilDone) {
  for (int useTake : {0, 1}) {
    SCOPED_TRACE(useTake);
    auto* panel = StartPanel<CNXMatrixPanel>(
        "MatrixPanel", "UseTake=" + std::to_string(useTake) + "\nAllowEditingSalvos=1\nAllowFiringSalvos=1\n"
        "SalvOnLineModeHeight=170\nSalvEditModeHeight=250\n");
    CNXSalvoControl* salvos = panel->GetSalvoControl();
    ASSERT_NE(salvos, nullptr);
    ASSERT_NE(panel->GetPresetControl(), nullptr);
    EXPECT_EQ(panel->GetPresetControl()->IsWindowVisible() != 0, useTake == 1);
    panel->OnSalvoAdd();
    uitest::Drain();
    ASSERT_GE(panel->GetEditedSalvo(), 0);
    EXPECT_EQ(salvos->GetMode(), CNXSalvoControl::kModeEdit);
    EXPECT_EQ(salvos->GetEditRect().Height(), 250);
    EXPECT_FALSE(panel->GetPresetControl()->IsWindowVisible());
    // A cell click while editing goes into the salvo.
    uitest::ClickAt(panel->GetGrid(), panel->GetCellRect(2, 1).CenterPoint());
    Sync();
    EXPECT_TRUE(WaitFor([&] { return GetSalvoCrosspoint(Alpha(), panel->GetEditedSalvo(), 0, 1, 1) == 2; }));
    if (useTake) {
      NameThings();
      uitest::Drain(50);
      EXPECT_TRUE(SavePicture(*panel, "style5_matrix_salvo_edit.png"));
    }
    panel->OnSalvoDone();
    uitest::Drain();
    EXPECT_EQ(salvos->GetMode(), CNXSalvoControl::kModeNormal);
    EXPECT_EQ(panel->GetPresetControl()->IsWindowVisible() != 0, useTake == 1);
    ClosePanel();
    TearDown();
    SetUp();
  }
}

TEST_F(PanelStylesTest, ClosingTheMatrixDuringAnEditAsksToKeepTheSalvo) {
  auto* panel = StartPanel<CNXMatrixPanel>("MatrixPanel", "AllowEditingSalvos=1\n");
  panel->OnSalvoAdd();
  uitest::Drain();
  const int salvo = panel->GetEditedSalvo();
  ASSERT_GE(salvo, 0);
  uitest::ClickAt(panel->GetGrid(), panel->GetCellRect(3, 6).CenterPoint());
  Sync();
  ASSERT_TRUE(WaitFor([&] { return GetSalvoCrosspoint(Alpha(), salvo, 0, 6, 1) == 3; }));
  {
    uitest::ModalScript script;
    script.MessageBoxContaining("has changed! Do you want to save it?", IDYES);
    ClosePanel();
  }
  // The salvo and its crosspoint survive the close.
  EXPECT_EQ(GetSalvoCrosspoint(Alpha(), salvo, 0, 6, 1), 3);
  EXPECT_FALSE(IsSalvoBeingEdited(Alpha(), salvo, 1));
}

// Ports: Studio A is source 1 on destination 4, Studio B source 2 on 5,
// Booth source 3 on 6; the fourth names a destination the database lacks.
constexpr const char* kPorts =
    "[BidirectionalRouting]\nEnabled=1\nNumberOfPorts=6\nPort0=1,4,Studio A\nPort1=2,5,Studio B\n"
    "Port2=3,6,Booth\nPort3=0,40,Far Away\nPort4=bad\nPort5=0,0,Never Read\n";

TEST_F(PanelStylesTest, CtrlBTakesBothWaysAndToTheListeners) {
  auto* panel = StartPanel<CNXMatrixPanel>("MatrixPanel", "", kPorts);
  uitest::ModalScript script;
  script.Dialog(CTwoWayAudioDlg::IDD, [](CDialog& d) {
    auto* a = static_cast<CComboBox*>(uitest::Item(d, CTwoWayAudioDlg::IDC_PORT_A));
    // Reading stopped at the entry that does not fit.
    EXPECT_EQ(a->GetCount(), 4);
    uitest::PickCombo(d, CTwoWayAudioDlg::IDC_PORT_A, "Studio A");
    uitest::PickCombo(d, CTwoWayAudioDlg::IDC_PORT_B, "Studio B");
    uitest::PickList(d, CTwoWayAudioDlg::IDC_A_LISTENERS, 2);  // Booth hears A
    uitest::PickList(d, CTwoWayAudioDlg::IDC_A_LISTENERS, 3);  // nowhere: skipped
    uitest::PickList(d, CTwoWayAudioDlg::IDC_B_LISTENERS, 0);  // Studio A hears B too
    uitest::Click(d, IDOK);
  });
  uitest::Key(panel->GetGrid(), 'B', MK_CONTROL);
  EXPECT_EQ(script.Pending(), 0);
  // On all the router's levels (0-2), not only the panel's.
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    EXPECT_TRUE(PanelSees(level, 5, 1));  // A to B
    EXPECT_TRUE(PanelSees(level, 6, 1));  // A to its listener
    EXPECT_TRUE(PanelSees(level, 4, 2));  // B to A, and B's listener is A
  }
}

TEST_F(PanelStylesTest, TwoWayCancelTakesNothing) {
  auto* panel = StartPanel<CNXMatrixPanel>("MatrixPanel", "", kPorts);
  uitest::ModalScript script;
  script.Dialog(CTwoWayAudioDlg::IDD, [](CDialog& d) {
    uitest::PickCombo(d, CTwoWayAudioDlg::IDC_PORT_A, 0);
    uitest::PickCombo(d, CTwoWayAudioDlg::IDC_PORT_B, 1);
    uitest::Click(d, IDCANCEL);
  });
  panel->OnTwoWayAudio();
  Sync();
  uitest::Drain(50);
  for (int d : {4, 5}) EXPECT_EQ(panel->GetLiveCrosspoint(0, d), -1) << d;
}

TEST_F(PanelStylesTest, TwoWayNeedsTheSectionEnabledWithTwoPorts) {
  // Each of these opens no dialog (the script expects none).
  for (const char* section :
       {"[BidirectionalRouting]\nEnabled=0\nNumberOfPorts=2\nPort0=1,4,A\nPort1=2,5,B\n",
        "[BidirectionalRouting]\nEnabled=1\nNumberOfPorts=1\nPort0=1,4,A\nPort1=2,5,B\n",
        "[BidirectionalRouting]\nEnabled=1\nNumberOfPorts=3\nPort0=1,4,A\nPort1=xx\n"}) {
    SCOPED_TRACE(section);
    auto* panel = StartPanel<CNXMatrixPanel>("MatrixPanel", "", section);
    {
      uitest::ModalScript none;
      uitest::Key(panel->GetGrid(), 'B', MK_CONTROL);
      panel->OnTwoWayAudio();
    }
    ClosePanel();
    TearDown();
    SetUp();
  }
}

// ---- doctor and VOZ96 panels

TEST_F(PanelStylesTest, DoctorTakesToTheChosenDestinationAndRemembersIt) {
  auto* panel = StartPanel<CNXDoctorPanel>(
      "DoctorPanel",
      "InitialDestination=3\nAllowFiringSalvos=1\nShowActiveSalvos=1\n",
      "[LogicalSources]\nNumControls=6\n[SingleBusSizes]\nSourceButtonWidth=70\nSourceButtonHeight=40\n");
  EXPECT_EQ(panel->GetSelectedDestination(), 2);
  EXPECT_EQ(panel->GetDestinationSelector()->GetCount(), kDestinations);
  EXPECT_EQ(panel->GetDestinationSelector()->GetCurSel(), 2);
  EXPECT_EQ(panel->GetVisibleSourceCount(), 6);
  EXPECT_TRUE(uitest::Visible(*panel, CNXDoctorPanel::IDC_SOURCE_SCROLL));
  EXPECT_TRUE(uitest::Visible(*panel, CNXSoftPanel::IDC_SALVO_BUTTON));
  EXPECT_EQ(panel->GetLevelStatus(2), nullptr);

  uitest::ModalScript none;
  uitest::Click(*panel, CNXDoctorPanel::IDC_SOURCE_BUTTON + 4);
  EXPECT_TRUE(PanelSees(0, 2, 4));
  EXPECT_TRUE(PanelSees(1, 2, 4));
  EXPECT_EQ(panel->GetSelectedSource(), 4);
  char label[64] = "";
  panel->SourceLabel(0, 4, label);
  EXPECT_STREQ(panel->GetLevelStatus(0)->GetText(), (std::string(": ") + label).c_str());

  // Scrolled by one, button 4 shows source 5.
  panel->ScrollSourcesTo(1);
  EXPECT_STREQ(panel->GetSourceButton(4)->GetText(), "SRC 5");
  uitest::PickCombo(*panel, CNXDoctorPanel::IDC_DESTINATION, 6);
  EXPECT_EQ(panel->GetSelectedDestination(), 6);
  EXPECT_EQ(panel->GetSelectedSource(), 4);  // the doctor keeps the pick
  uitest::Click(*panel, CNXDoctorPanel::IDC_SOURCE_BUTTON + 4);
  EXPECT_TRUE(PanelSees(0, 6, 5));
  EXPECT_EQ(panel->GetLiveCrosspoint(0, 2), 4);

  EXPECT_TRUE(NamedPicture(*panel, 6, "style6_doctor.png"));
  ClosePanel();
  // The destination chosen last is where the next run starts.
  EXPECT_EQ(GetPrivateProfileInt("Preferences", "InitialDestination", 0, m_panelFile.c_str()), 7u);
}

// The demo's doctor and VOZ96 panels on a 640 x 480 screen: each opens
// whole on it, every source key inside the window, the keys in more rows.
TEST_F(PanelStylesTest, DemoDoctorAndVoz96PanelsOpenWholeOn640x480) {
  const ScreenSize small("640x480");
  StartDemoSite();
  for (const char* file : {"DoctorPanel.pan", "VOZ96Panel.pan"}) {
    SCOPED_TRACE(file);
    m_panelFile = DbPath(file);
    CNXDoctorPanel* panel = std::string(file) == "DoctorPanel.pan"
                                ? OpenPanelFile<CNXDoctorPanel>(CRect(258, 104, 1248, 299))
                                : static_cast<CNXDoctorPanel*>(OpenPanelFile<CNX_VOZ96Panel>(CRect(294, 108, 1284, 303)));
    uitest::Drain(100);
    EXPECT_TRUE(WholeOn640x480(*panel));
    CRect client;
    panel->GetClientRect(&client);
    ASSERT_GT(panel->GetVisibleSourceCount(), 4);
    for (int k = 0; k < panel->GetVisibleSourceCount(); ++k) {
      const CRect key = ChildRect(panel->GetSourceButton(k));
      EXPECT_LE(key.right, client.right) << k;
      EXPECT_LE(key.bottom, client.bottom) << k;
    }
    // Beyond one row of eight.
    EXPECT_GT(ChildRect(panel->GetSourceButton(panel->GetVisibleSourceCount() - 1)).top,
              ChildRect(panel->GetSourceButton(0)).top);
    EXPECT_TRUE(SavePicture(*panel, std::string(file) == "DoctorPanel.pan" ? "style6_doctor_640x480.png"
                                                                           : "style7_voz96_640x480.png"));
    ClosePanel();
  }
}

// A take that does not happen (cancelled at another owner's protect)
// leaves the destination's source lit, not the key pressed; a key reads
// checked only while it is lit; another panel's take lights its source.
TEST_F(PanelStylesTest, DoctorLightsTheDestinationsSourceNotTheKeyPressed) {
  auto* panel = StartPanel<CNXDoctorPanel>("DoctorPanel", "InitialDestination=3\n",
                                           "[LogicalSources]\nNumControls=6\n");
  ASSERT_EQ(panel->GetSelectedDestination(), 2);
  uitest::ModalScript script;
  uitest::Click(*panel, CNXDoctorPanel::IDC_SOURCE_BUTTON + 3);
  ASSERT_TRUE(PanelSees(0, 2, 3));
  ASSERT_EQ(ProtectDestination(Alpha(), Levels({0, 1}).data(), 2, 1, 0), engine::kOk);
  Sync();
  script.Dialog(CNXLockError::IDD, [](CDialog& d) {
    EXPECT_STREQ(uitest::Text(d, CNXLockError::IDC_LOCK_TEXT), "This destination has been PROTECTED by Alpha.");
    uitest::Click(d, IDCANCEL);
  });
  uitest::Click(*panel, CNXDoctorPanel::IDC_SOURCE_BUTTON + 4);
  Sync();
  uitest::Drain(50);
  EXPECT_EQ(panel->GetLiveCrosspoint(0, 2), 3);
  EXPECT_EQ(panel->GetSelectedSource(), 3);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(panel->GetSourceButton(k)->GetCheck() != 0, k == 3) << k;

  // Alpha routes source 1 there, past its own protect.
  ASSERT_EQ(LogicalTake(Levels({0, 1}).data(), 2, 1, Alpha(), 0), engine::kOk);
  ASSERT_TRUE(WaitFor([&] { return panel->GetSelectedSource() == 1; }));
  for (int k = 0; k < 6; ++k) EXPECT_EQ(panel->GetSourceButton(k)->GetCheck() != 0, k == 1) << k;
}

TEST_F(PanelStylesTest, Voz96DropsThePickedSourceOnANewVenueWhenAsked) {
  for (int reset : {0, 1}) {
    SCOPED_TRACE(reset);
    auto* panel = StartPanel<CNX_VOZ96Panel>(
        "VOZ96Panel", "ResetSourceOnNewVenue=" + std::to_string(reset) + "\n");
    {
      uitest::ModalScript none;
      uitest::Click(*panel, CNXDoctorPanel::IDC_SOURCE_BUTTON + 2);
      EXPECT_TRUE(PanelSees(0, 0, 2));
      uitest::PickCombo(*panel, CNXDoctorPanel::IDC_DESTINATION, 1);
    }
    EXPECT_EQ(panel->GetSelectedSource(), reset ? -1 : 2);
    if (reset) {
      EXPECT_TRUE(NamedPicture(*panel, 1, "style7_voz96.png"));
    }
    ClosePanel();
    TearDown();
    SetUp();
  }
}

}  // namespace
