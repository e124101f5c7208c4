// The monitoring panel against a real engine host and the router simulator:
// it opens from its panel file with its level rows, point keys, cell bars
// and channel list placed by the panel file's sizes, takes channel and
// point to the monitored destination, follows the router's reports,
// breaks away on level buttons, scrolls, and shows what the engine refuses.
// Saved as a picture to look at (style 2).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/EngineSettingsRecord.h"
#include "common/RouterImage.h"
#include "control/ui/CellBar.h"
#include "control/ui/NXMonitoringPanel.h"
#include "control/ui/StatusControl.h"
#include "control/ui/tests/PanelTestSupport.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/IconCombo.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "engine/tests/LiveFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Ten sources: channels of three points, the last one short.
constexpr int kNamedSources = 10;
constexpr const char* kChannelNames[] = {"STUDIO A", "STUDIO B", "STUDIO C", "EDIT 1",
                                         "EDIT 2",   "MCR",      "TX",       "REC"};
constexpr const char* kNoResponse =
    "The Router Failed to Respond to the Take Command! Check your Cables and Try Again.";
constexpr COLORREF kAfv = RGB(250, 120, 0);
// The monitored destination: InitialDestination=3.
constexpr int kMonitored = 2;
constexpr int kVideoOnly = 6;

// Point p of channel c is named after its use and its channel.
std::string SourceName(int s, int points = 3) {
  static const char* uses[] = {"CAM", "MIC", "PGM", "PVW", "AUX"};
  return std::string(uses[s % points]) + " " + std::to_string(s / points + 1);
}

class MonitoringPanelTest : public IconPanelTest<CNXMonitoringPanel> {
 protected:
  // A database of named channels and points on four levels (three
  // enabled), attached by the fixture's window as owner "Alpha".
  void AttachNamed() {
    CRouterImage image;
    FillFourLevels(image, kNamedSources, kDestinations, true);
    for (int i = 0; i < kNamedSources; ++i) image.GetLogicalSource(i)->SetName(SourceName(i, m_points).c_str());
    for (int d = 0; d < kDestinations; ++d) image.GetLogicalDestination(d)->SetName(kChannelNames[d]);
    // TX has video only.
    const int videoOnly[16] = {1};
    image.GetLogicalDestination(kVideoOnly)->SetValidLevels(videoOnly);
    ColourFourLevels(image, true);
    CEngineSettingsRecord record = TcpSettings();
    EnableThreeLevels(record, image, true);
    AttachImage(image, record);
  }

  // A panel with the usual sizes; extra sections go at the end.
  void StartPanel(const std::string& extra = "", int points = 3, int sourceWidth = 70, int initial = kMonitored + 1) {
    m_points = points;
    StartSim();
    AttachNamed();
    ASSERT_NO_FATAL_FAILURE(HearAsAlpha());
    m_panelFile = DbPath("Monitor.pan");
    PanelFileText file("MonitoringPanel", "Monitor Desk", m_dbDir);
    file.preferences = "SaveWindowOnExit=0\nInitialDestination=" + std::to_string(initial) + "\n";
    file.levels = 3;
    file.sections = "[LogicalSources]\nNumControls=" + std::to_string(points) +
                    "\n[MonitoringPanel]\nMaxMonitoringPoints=" + std::to_string(points) + "\n" +
                    "[SingleBusSizes]\nMargin=10\nDestinationWidth=140\nLevelButtonWidth=60\nLevelButtonHeight=30\n"
                    "LevelVerticalOffset=34\nSourceButtonWidth=" + std::to_string(sourceWidth) +
                    "\nSourceButtonHeight=50\nStatusBarHeight=10\nTopMargin=5\n"
                    "[LevelColors]\nAFVRed=250\nAFVGreen=120\nAFVBlue=0\n"
                    "[Window]\nLeft=40\nTop=40\nRight=600\nBottom=400\n" + extra;
    file.Write(m_panelFile);
    ASSERT_NO_FATAL_FAILURE(OpenLinked(new CNXMonitoringPanel(m_panelFile.c_str()), CRect(40, 40, 600, 400)));
    ASSERT_TRUE(WaitFor([&] { return m_panel->IsWindowVisible() != 0; }));
  }
  void PickChannel(int channel) {
    uitest::PickCombo(*m_panel, CNXMonitoringPanel::IDC_CHANNEL_LIST, channel);
    uitest::Drain(20);
  }
  CString StatusText(int k) { return m_panel->GetStatusLine(k)->GetText(); }

  int m_points = 3;
};

TEST_F(MonitoringPanelTest, OpensWithItsRowsKeysAndChannelsWhereThePanelFilePutsThem) {
  StartPanel();
  CNXMonitoringPanel& p = *m_panel;
  EXPECT_EQ(p.GetPointsPerChannel(), 3);
  EXPECT_EQ(p.GetMonitoredPosition(), kMonitored);
  EXPECT_EQ(p.GetMonitoredDestination(), kMonitored);
  EXPECT_EQ(p.GetShownLevelCount(), 3);
  char system[64] = "";
  GetSystemName(system);
  CString title;
  p.GetWindowText(title);
  EXPECT_EQ(title, CString(system) + ": Monitor Desk");

  // Three level rows from y 30, 34 apart; status lines inside the channels.
  const char* levels[] = {"VIDEO", "AUD L", "AUD R"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(p.GetLevelButton(k)->GetText(), CString(levels[k]));
    EXPECT_TRUE(p.GetLevelButton(k)->GetCheck());
    EXPECT_EQ(ChildRect(p.GetLevelButton(k)), CRect(170, 30 + 34 * k, 230, 60 + 34 * k));
    EXPECT_EQ(ChildRect(p.GetStatusLine(k)), CRect(20, 30 + 34 * k, 140, 60 + 34 * k));
    // The bar is 10 high, centred on its 30-pixel row, under the keys.
    EXPECT_EQ(ChildRect(p.GetCellBar(k)), CRect(240, 40 + 34 * k, 450, 50 + 34 * k));
    EXPECT_EQ(p.GetCellBar(k)->GetCellCount(), 3);
    EXPECT_EQ(StatusText(k), CString("--------"));
  }
  // Level 3 is not enabled: no row.
  EXPECT_FALSE(p.GetLevelButton(3)->IsWindowVisible());
  EXPECT_FALSE(p.GetCellBar(3)->IsWindowVisible());

  // Three keys in a row 5 below the last level row.
  const CSourceButtonRow& row = p.GetRow();
  ASSERT_EQ(row.GetCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(row.Button(i)->GetText(), CString(SourceName(i).c_str()));
    EXPECT_EQ(ChildRect(row.Button(i)), CRect(240 + 70 * i, 133, 310 + 70 * i, 183)) << i;
    EXPECT_TRUE(row.Button(i)->IsButtonEnabled());
  }
  EXPECT_FALSE(row.Button(3)->IsWindowVisible());
  // Follow: half a key high, its bottom on the keys' bottom.
  EXPECT_TRUE(p.GetFollowButton()->IsWindowVisible());
  EXPECT_EQ(ChildRect(p.GetFollowButton()), CRect(170, 158, 230, 183));
  // Ten sources for three keys: the bar shows, range 0-7.
  EXPECT_TRUE(row.ScrollBar()->IsWindowVisible());
  EXPECT_EQ(ChildRect(row.ScrollBar()), CRect(240, 185, 450, 185 + GetSystemMetrics(SM_CXHTHUMB)));
  EXPECT_EQ(row.GetScrollMax(), 7);
  EXPECT_EQ(ChildRect(p.GetSourcesGroup()), CRect(160, 5, 460, 211));
  EXPECT_EQ(ChildRect(p.GetChannelsGroup()), CRect(10, 5, 150, 211));

  // The channel list holds the destinations, the monitored one selected,
  // at the foot of the channels group.
  CIconCombo* list = p.GetChannelList();
  ASSERT_EQ(list->GetCount(), kDestinations);
  CString text;
  list->GetLBText(3, text);
  EXPECT_EQ(text, CString("EDIT 1"));
  EXPECT_EQ(list->GetCurSel(), kMonitored);
  const int h = list->GetItemHeight(0);
  EXPECT_EQ(ChildRect(list).left, 20);
  EXPECT_EQ(ChildRect(list).top, 211 - 10 - h - 5);

  // The window: a margin right of and below the groups.
  CRect client;
  p.GetClientRect(&client);
  EXPECT_EQ(client.Height(), 221);
  CRect window;
  p.GetWindowRect(&window);
  EXPECT_EQ(window.Width(), 470);
}

TEST_F(MonitoringPanelTest, ChannelAndPointTakeTheBlockSourceOnEveryLevel) {
  StartPanel();
  CNXMonitoringPanel& p = *m_panel;
  // Channel 2, point 0: source 6.
  PickChannel(2);
  EXPECT_EQ(p.GetChannel(), 2);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(PanelSees(k, kMonitored, 6)) << k;
  // Point 2 of channel 2: source 8, taken with the lock checks.
  Press(p.GetRow().Button(2));
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(PanelSees(k, kMonitored, 8)) << k;
  EXPECT_TRUE(WaitFor([&] { return StatusText(2) == CString(SourceName(8).c_str()); }));
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(StatusText(k), CString(SourceName(8).c_str())) << k;
    EXPECT_EQ(p.GetCellBar(k)->GetMarkedCell(), 2) << k;
  }
  EXPECT_EQ(p.GetPoint(), 2);
  // The pressed key carries the selected colours.
  EXPECT_EQ(p.GetRow().GetSelected(), 2);
  EXPECT_EQ(p.GetRow().Button(2)->GetCurrentFaceColor(), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(p.GetRow().Button(0)->GetCurrentFaceColor(), GetSysColor(COLOR_BTNFACE));
  // Other destinations were left alone.
  EXPECT_EQ(QueryDestination(0, 0, kMonitored + 1), -1);
}

TEST_F(MonitoringPanelTest, ReportsSelectChannelAndMarkPointAndADisconnectClearsTheMark) {
  StartPanel();
  CNXMonitoringPanel& p = *m_panel;
  // Another panel routes source 8: channel 2, point 2, on level 0 only.
  ASSERT_EQ(LogicalTake(Levels({0}).data(), kMonitored, 8, Alpha(), 0), engine::kOk);
  ASSERT_TRUE(PanelSees(0, kMonitored, 8));
  EXPECT_EQ(p.GetChannel(), 2);
  EXPECT_EQ(p.GetChannelList()->GetCurSel(), 2);
  EXPECT_EQ(p.GetPoint(), 2);
  EXPECT_EQ(p.GetCellBar(0)->GetMarkedCell(), 2);
  EXPECT_EQ(p.GetCellBar(1)->GetMarkedCell(), -1);
  EXPECT_EQ(StatusText(0), CString(SourceName(8).c_str()));
  EXPECT_EQ(StatusText(1), CString("--------"));

  // Reports for another destination or a source beyond the database
  // change nothing.
  Report(kMonitored + 1, 0, 4);
  Report(kMonitored, 0, kNamedSources + 2);
  EXPECT_EQ(p.GetChannel(), 2);
  EXPECT_EQ(p.GetCellBar(0)->GetMarkedCell(), 2);
  EXPECT_EQ(StatusText(0), CString(SourceName(8).c_str()));
  // A disconnect: the first channel entry, no mark, the status line kept.
  Report(kMonitored, 0, -1);
  EXPECT_EQ(p.GetChannel(), 0);
  EXPECT_EQ(p.GetChannelList()->GetCurSel(), 0);
  EXPECT_EQ(p.GetCellBar(0)->GetMarkedCell(), -1);
  EXPECT_EQ(StatusText(0), CString(SourceName(8).c_str()));
}

TEST_F(MonitoringPanelTest, LevelButtonsBreakAwayAndEveryShownLevelBackReturnsToFollow) {
  StartPanel();
  CNXMonitoringPanel& p = *m_panel;
  auto level = [&](int k) { Press(p.GetLevelButton(k)); };
  auto checked = [&] {
    std::string s;
    for (int k = 0; k < 3; ++k) s += p.GetLevelButton(k)->GetCheck() ? '1' : '0';
    return s;
  };
  // The first level press starts a single-level choice in the AFV colour.
  level(1);
  EXPECT_TRUE(p.IsBreakaway());
  EXPECT_EQ(p.GetTakeLevels().Value(), 0x2u);
  EXPECT_EQ(checked(), "010");
  EXPECT_EQ(p.GetFollowButton()->GetCurrentFaceColor(), kAfv);
  // Further presses add levels; all three shown levels back is Follow.
  level(2);
  EXPECT_EQ(p.GetTakeLevels().Value(), 0x6u);
  level(0);
  EXPECT_FALSE(p.IsBreakaway());
  EXPECT_EQ(p.GetTakeLevels().Value(), 0x7u);
  EXPECT_EQ(checked(), "111");
  EXPECT_EQ(p.GetFollowButton()->GetCurrentFaceColor(), GetSysColor(COLOR_BTNFACE));

  // Level, point, level: the second level press starts a new choice.
  level(1);
  Press(p.GetRow().Button(2));
  EXPECT_TRUE(PanelSees(1, kMonitored, 2));
  level(2);
  EXPECT_EQ(p.GetTakeLevels().Value(), 0x4u);
  EXPECT_EQ(checked(), "001");
  Press(p.GetRow().Button(1));
  EXPECT_TRUE(PanelSees(2, kMonitored, 1));
  // Only the chosen levels were taken.
  EXPECT_EQ(QueryDestination(0, 0, kMonitored), -1);
  EXPECT_EQ(QueryDestination(0, 1, kMonitored), 2);
  // Follow gives every level back.
  Press(p.GetFollowButton());
  EXPECT_EQ(p.GetTakeLevels().Value(), 0x7u);
  EXPECT_EQ(checked(), "111");
}

TEST_F(MonitoringPanelTest, ScrollingMovesTheKeysWithinTheRange) {
  StartPanel();
  CNXMonitoringPanel& p = *m_panel;
  const CSourceButtonRow& row = p.GetRow();
  CScrollBar* bar = row.ScrollBar();
  p.GetRow().Button(2)->SetFocus();
  struct Step {
    UINT code, pos;
    int offset;
  };
  // Three keys, range 0-7.
  const Step steps[] = {{SB_LINERIGHT, 0, 1},     {SB_PAGERIGHT, 0, 4},  {SB_PAGERIGHT, 0, 7},
                        {SB_LINERIGHT, 0, 7},     {SB_THUMBTRACK, 3, 7}, {SB_ENDSCROLL, 0, 7},
                        {SB_THUMBPOSITION, 5, 5}, {SB_PAGELEFT, 0, 2},   {SB_RIGHT, 0, 7},
                        {SB_LEFT, 0, 0},          {SB_LINELEFT, 0, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.code);
    p.SendMessage(WM_HSCROLL, MAKEWPARAM(s.code, s.pos), static_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(row.GetOffset(), s.offset);
    EXPECT_EQ(bar->GetScrollPos(), s.offset);
    EXPECT_EQ(row.Button(0)->GetText(), CString(SourceName(s.offset).c_str()));
  }
  // The focus left the keys for Follow when the keys changed under it.
  EXPECT_EQ(CWnd::GetFocus(), p.GetFollowButton());
  // A key press after scrolling takes the position shown: channel 0, 7.
  p.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), static_cast<LPARAM>(bar->GetSafeHwnd()));
  Press(row.Button(0));
  EXPECT_TRUE(PanelSees(0, kMonitored, 7));
}

TEST_F(MonitoringPanelTest, ALayoutRequestRebuildsAndFollowsAgain) {
  StartPanel();
  CNXMonitoringPanel& p = *m_panel;
  CScrollBar* bar = p.GetRow().ScrollBar();
  p.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), static_cast<LPARAM>(bar->GetSafeHwnd()));
  Press(p.GetLevelButton(1));
  ASSERT_EQ(p.GetRow().GetOffset(), 3);
  ASSERT_TRUE(p.IsBreakaway());
  // "RTTE_DBChanged" 13: the groups of the panel file may have changed.
  EXPECT_EQ(p.SendMessage(RegisterWindowMessage("RTTE_DBChanged"), 13, 0), 1);
  EXPECT_EQ(p.GetRow().GetOffset(), 0);
  EXPECT_EQ(p.GetRow().Button(0)->GetText(), CString(SourceName(0).c_str()));
  EXPECT_FALSE(p.IsBreakaway());
  EXPECT_EQ(p.GetTakeLevels().Value(), 0x7u);
  EXPECT_TRUE(p.IsWindowVisible());
  EXPECT_EQ(ChildRect(p.GetSourcesGroup()), CRect(160, 5, 460, 211));
}

TEST_F(MonitoringPanelTest, ADestinationOfOneLevelShowsOneRowAndNoFollow) {
  StartPanel("", 3, 70, kVideoOnly + 1);
  CNXMonitoringPanel& p = *m_panel;
  EXPECT_EQ(p.GetMonitoredDestination(), kVideoOnly);
  EXPECT_EQ(p.GetShownLevelCount(), 1);
  EXPECT_TRUE(p.GetLevelButton(0)->IsWindowVisible());
  EXPECT_EQ(ChildRect(p.GetLevelButton(0)), CRect(170, 30, 230, 60));
  for (int k : {1, 2}) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(p.GetLevelButton(k)->IsWindowVisible());
    EXPECT_FALSE(p.GetLevelButton(k)->IsButtonEnabled());
    EXPECT_FALSE(p.GetCellBar(k)->IsWindowVisible());
    EXPECT_EQ(StatusText(k), CString("--------"));
  }
  // The hidden rows take no place: the keys follow the one row.
  EXPECT_EQ(ChildRect(p.GetRow().Button(0)), CRect(240, 65, 310, 115));
  EXPECT_FALSE(p.GetFollowButton()->IsWindowVisible());
  EXPECT_EQ(ChildRect(p.GetSourcesGroup()).bottom, 10 + 117 + GetSystemMetrics(SM_CXHTHUMB));
  // A press takes on video only.
  Press(p.GetRow().Button(1));
  EXPECT_TRUE(PanelSees(0, kVideoOnly, 1));
  EXPECT_EQ(QueryDestination(0, 1, kVideoOnly), -1);
}

TEST_F(MonitoringPanelTest, NameAndLevelChangesReachTheirKeysAndRows) {
  StartPanel();
  CNXMonitoringPanel& p = *m_panel;
  ASSERT_EQ(AcquireWriteToken(Alpha()), 1);
  ASSERT_EQ(SetSourceName(1, "MIC STUDIO", Alpha()), engine::kOk);
  ASSERT_EQ(SetLevelName(1, "MIX", Alpha()), engine::kOk);
  const int videoOnly[16] = {1};
  ASSERT_EQ(SetDestinationValidLevels(kMonitored, videoOnly, Alpha()), engine::kOk);
  ReleaseWriteToken(Alpha());
  Sync();
  p.OnSourceNameChanged(1);
  EXPECT_EQ(p.GetRow().Button(1)->GetText(), CString("MIC STUDIO"));
  EXPECT_EQ(p.GetRow().Button(0)->GetText(), CString(SourceName(0).c_str()));
  p.OnLevelNameChanged(1);
  EXPECT_EQ(p.GetLevelButton(1)->GetText(), CString("MIX"));
  // The monitored destination lost its audio: one row, laid out again.
  p.OnDestinationLevelsChanged(kMonitored);
  EXPECT_EQ(p.GetShownLevelCount(), 1);
  EXPECT_FALSE(p.GetLevelButton(1)->IsWindowVisible());
  EXPECT_FALSE(p.GetFollowButton()->IsWindowVisible());
  EXPECT_EQ(ChildRect(p.GetRow().Button(0)), CRect(240, 65, 310, 115));
}

TEST_F(MonitoringPanelTest, AGroupNoLargerThanTheKeysShowsNoScrollBar) {
  StartPanel("[SourceGroup1]\nSource1=1\nSource2=2\nSource3=3\n");
  CNXMonitoringPanel& p = *m_panel;
  EXPECT_EQ(p.GetRow().GetCount(), 3);
  EXPECT_FALSE(p.GetRow().ScrollBar()->IsWindowVisible());
  EXPECT_EQ(p.GetRow().GetScrollMax(), 0);
  // The groups end a margin under the keys.
  EXPECT_EQ(ChildRect(p.GetSourcesGroup()).bottom, 10 + 183);
}

TEST_F(MonitoringPanelTest, ChannelTakeOnADestinationAnotherOwnerLockedShowsTheRefusal) {
  StartPanel();
  CNXMonitoringPanel& p = *m_panel;
  PickChannel(1);
  ASSERT_TRUE(PanelSees(0, kMonitored, 3));
  ASSERT_EQ(LockDestination(Alpha(), Levels({0, 1, 2}).data(), kMonitored, 1, 0), engine::kOk);
  Sync();
  {
    uitest::ModalScript script;
    script.MessageBox("", kNoResponse, IDOK);
    PickChannel(3);
    EXPECT_EQ(script.Pending(), 0);
  }
  // The list goes back to the channel the monitor still hears.
  EXPECT_EQ(p.GetChannel(), 1);
  EXPECT_EQ(p.GetChannelList()->GetCurSel(), 1);
  EXPECT_EQ(QueryDestination(0, 0, kMonitored), 3);
}

TEST_F(MonitoringPanelTest, APanelWiderThanTheScreenSaysSoAndCloses) {
  uitest::ModalScript script;
  script.MessageBox("", CNXMonitoringPanel::kTooLargeText, IDOK);
  StartSim();
  AttachNamed();
  m_panelFile = DbPath("Wide.pan");
  std::ofstream(m_panelFile, std::ios::trunc)
      << "[Preferences]\nPanelStyle=MonitoringPanel\nSaveWindowOnExit=0\n"
      << "[DatabasePath]\nPath=" << m_dbDir << "\nFileName=live.da4\n"
      << "[ActiveLevels]\nLevel0=1\n[LogicalSources]\nNumControls=5\n[SingleBusSizes]\nSourceButtonWidth=500\n";
  auto* panel = new CNXMonitoringPanel(m_panelFile.c_str());
  ASSERT_TRUE(panel->Create(nullptr, "", kPanelFrame, CRect(40, 40, 600, 400)));
  const HWND h = panel->GetSafeHwnd();
  EXPECT_TRUE(WaitFor([&] { return CWnd::FromHandlePermanent(h) == nullptr; }));
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(MonitoringPanelTest, Screenshot) {
  // Five points a channel for the picture.
  StartPanel("", 5);
  CNXMonitoringPanel& p = *m_panel;
  PickChannel(0);
  ASSERT_TRUE(PanelSees(0, kMonitored, 0));
  Press(p.GetLevelButton(2));
  Press(p.GetRow().Button(2));
  ASSERT_TRUE(PanelSees(2, kMonitored, 2));
  uitest::Drain(100);
  EXPECT_TRUE(RepaintAndSave(p, "style2_monitoring.png"));
  // The routed point lights in the level's colour; the others stay dull.
  const CPoint lit = p.GetCellBar(2)->GetCellRect(2).CenterPoint();
  const CPoint dull = p.GetCellBar(2)->GetCellRect(0).CenterPoint();
  EXPECT_EQ(PixelOf(*p.GetCellBar(2), lit.x, lit.y), RGB(230, 170, 60));
  EXPECT_NE(PixelOf(*p.GetCellBar(2), dull.x, dull.y), RGB(230, 170, 60));
}

}  // namespace
