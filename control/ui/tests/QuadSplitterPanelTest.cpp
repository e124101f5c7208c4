// The quad splitter panel: its wiring read from the panel file, and the
// panel against a real engine host and the router simulator. It opens with
// its boxes, display buttons and keys placed by the panel file's sizes,
// routes a pressed source to the selected splitter input or to the picture
// monitor by display mode, previews a source in the monitor box, and shows
// what feeds each input. Saved as a picture to look at (style 3).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/EngineSettingsRecord.h"
#include "common/RouterImage.h"
#include "control/QuadMap.h"
#include "control/ui/NXQuadSplitterPanel.h"
#include "control/ui/PanelStyles.h"
#include "control/ui/QuadDestinationControl.h"
#include "control/ui/RouterControlApp.h"
#include "control/ui/StatusControl.h"
#include "control/ui/tests/PanelTestSupport.h"
#include "editor/widgets/CustomButton.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "engine/tests/LiveFixture.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Button.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Static.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"
#include "wizard/PanelConfig.h"

namespace {

// ---- the wiring

TEST(QuadMapTest, ReadsTheWiringOneBasedAndKeepsItZeroBased) {
  const std::string dir = testenv::MakeTempDir("quadmap");
  const std::string pan = dir + "/Quad.pan";
  struct Case {
    const char* text;  // the panel file
    int inputs[4], monitor, output;
  };
  const Case cases[] = {
      // No section: inputs on destinations 0-3, the monitor on 4, the
      // combined picture on source 0.
      {"[Preferences]\nPanelStyle=QuadSplitterPanel\n", {0, 1, 2, 3}, 4, 0},
      {"[QuadSplitterMap]\nQuad1Dest=6\nQuad3Dest=9\nPictureMonitorDest=8\nQuadOutputSource=3\n", {5, 1, 8, 3}, 7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::ofstream(pan, std::ios::trunc) << c.text;
    const CQuadMap map(pan.c_str());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(map.GetInputDestination(i + 1), c.inputs[i]) << i;
    EXPECT_EQ(map.GetPictureMonitorDestination(), c.monitor);
    EXPECT_EQ(map.GetQuadOutputSource(), c.output);
  }
  // Inputs count from 1 to 4 only.
  const CQuadMap none(nullptr);
  EXPECT_EQ(none.GetInputDestination(0), -1);
  EXPECT_EQ(none.GetInputDestination(5), -1);
  EXPECT_EQ(none.GetPictureMonitorDestination(), 4);
}

TEST(QuadSplitterStyleTest, StylesTwoAndThreeAreAnnounced) {
  RegisterControlPanelStyles();
  EXPECT_TRUE(CRouterControlApp::IsPanelStyleRegistered(PANEL_STYLE_MONITORING));
  EXPECT_TRUE(CRouterControlApp::IsPanelStyleRegistered(PANEL_STYLE_QUAD_SPLITTER));
}

// ---- the panel

constexpr const char* kSourceNames[] = {"QUAD OUT", "CAM 2", "CAM 3", "VTR 1", "VTR 2", "GFX", "BARS", "CAM 3B"};
constexpr const char* kDestinationNames[] = {"QUAD 1", "QUAD 2", "QUAD 3", "QUAD 4", "PIX MON", "TX", "REC 1", "REC 2"};
constexpr int kMonitorDest = 4;

class QuadSplitterPanelTest : public IconPanelTest<CNXQuadSplitterPanel> {
 protected:
  void AttachNamed() {
    CRouterImage image;
    FillFourLevels(image, kSources, kDestinations, true);
    for (int i = 0; i < kSources; ++i) image.GetLogicalSource(i)->SetName(kSourceNames[i]);
    for (int d = 0; d < kDestinations; ++d) image.GetLogicalDestination(d)->SetName(kDestinationNames[d]);
    ColourFourLevels(image, false);
    CEngineSettingsRecord record = TcpSettings();
    EnableThreeLevels(record, image, false);
    AttachImage(image, record);
  }

  void StartPanel() {
    StartSim();
    AttachNamed();
    SetWatchdogEnabled(0);
    m_panelFile = DbPath("Quad.pan");
    PanelFileText file("QuadSplitterPanel", "Quad Desk", m_dbDir);
    file.preferences = "SaveWindowOnExit=0\n";
    file.levels = 3;
    file.sections =
        "[LogicalSources]\nNumControls=6\n"
        "[QuadSplitterNames]\nDisplaySingle=SINGLE\nDisplayQuad=QUAD\nSpare1=VTR Spare\n"
        "[QuadSplitterSizes]\nMargin=10\nTopMargin=5\nDestControlWidth=150\nDestControlHeight=70\n"
        "DestControlOffsetX=160\nDestControlOffsetY=80\nSourceButtonWidth=70\nSourceButtonHeight=50\n"
        "QuadTextRectLeft=8\nQuadTextRectTop=48\nQuadTextRectWidth=134\nQuadTextRectHeight=18\n"
        "QuadIconRectLeft=8\nQuadIconRectTop=12\nQuadIconRectWidth=32\nQuadIconRectHeight=32\n"
        "SingleDispLeft=370\nSingleDispTop=25\nSingleDispWidth=200\nSingleDispHeight=110\n"
        "SingleTextRectLeft=8\nSingleTextRectTop=84\nSingleTextRectWidth=184\nSingleTextRectHeight=20\n"
        "SingleIconRectLeft=84\nSingleIconRectTop=20\nSingleIconRectWidth=32\nSingleIconRectHeight=32\n"
        "DispSingButnLeft=370\nDispSingButnTop=150\nDispSingButnWidth=95\nDispSingButnHeight=35\n"
        "DispQuadButnLeft=475\nDispQuadButnTop=150\nDispQuadButnWidth=95\nDispQuadButnHeight=35\n"
        "HelpButnLeft=600\nHelpButnTop=150\nHelpButnWidth=120\nHelpButnHeight=35\n"
        "SpareDestLeft=600\nSpareDestTop=25\nSpareDestWidth=140\nSpareDestHeight=110\n"
        "SpareDestButnTop=150\nSpareDestButnHeight=35\n"
        "[Window]\nLeft=40\nTop=40\nRight=600\nBottom=400\n";
    file.Write(m_panelFile);
    ASSERT_NO_FATAL_FAILURE(OpenLinked(new CNXQuadSplitterPanel(m_panelFile.c_str()), CRect(40, 40, 600, 400)));
    ASSERT_TRUE(WaitFor([&] { return m_panel->IsWindowVisible() != 0; }));
  }
  bool AllLevelsSee(int destination, int source) {
    for (int k = 0; k < 3; ++k)
      if (!PanelSees(k, destination, source)) return false;
    return true;
  }
  CString BoxText(int k) { return m_panel->GetBox(k)->GetStatusLine()->GetText(); }
};

TEST_F(QuadSplitterPanelTest, OpensWithItsBoxesButtonsAndKeysWhereThePanelFilePutsThem) {
  StartPanel();
  CNXQuadSplitterPanel& p = *m_panel;
  EXPECT_EQ(p.GetMode(), CNXQuadSplitterPanel::kQuadInput);
  EXPECT_EQ(p.GetSelectedSlot(), 0);
  // Four input boxes in a 2 by 2 grid, the monitor box on its own.
  const CRect boxes[] = {{20, 25, 170, 95}, {180, 25, 330, 95}, {20, 105, 170, 175}, {180, 105, 330, 175},
                         {370, 25, 570, 135}};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(ChildRect(p.GetBox(k)), boxes[k]);
    EXPECT_TRUE(p.GetBox(k)->IsWindowVisible());
    EXPECT_EQ(p.GetBox(k)->GetCheck(), k == 0);
  }
  EXPECT_EQ(ChildRect(p.GetBox(0)->GetStatusLine()), CRect(8, 48, 142, 66));
  EXPECT_EQ(ChildRect(p.GetBox(0)->GetFrame()), CRect(0, 5, 150, 45));
  EXPECT_EQ(ChildRect(p.GetBox(4)->GetIconChild()), CRect(84, 20, 116, 52));
  // The monitor box shows the single source (1) from the start.
  EXPECT_EQ(p.GetSingleSource(), 1);
  EXPECT_EQ(BoxText(4), CString("CAM 2"));

  const char* groups[] = {"Quad Display", "Single Display", "Spare Destinations", "Sources"};
  const CRect groupRects[] = {{10, 5, 340, 185}, {360, 5, 580, 145}, {590, 5, 750, 145}, {10, 195, 450, 293}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(uitest::Text(p.GetGroup(i)), CString(groups[i]));
    EXPECT_EQ(ChildRect(p.GetGroup(i)), groupRects[i]) << i;
  }
  EXPECT_EQ(p.GetSingleButton()->GetText(), CString("SINGLE"));
  EXPECT_EQ(p.GetQuadButton()->GetText(), CString("QUAD"));
  EXPECT_EQ(p.GetHelpButton()->GetText(), CString("Help"));
  EXPECT_EQ(ChildRect(p.GetSingleButton()), CRect(370, 150, 465, 185));
  EXPECT_EQ(ChildRect(p.GetQuadButton()), CRect(475, 150, 570, 185));
  EXPECT_EQ(ChildRect(p.GetHelpButton()), CRect(600, 150, 720, 185));
  // In quad display the quad button carries the selected colours.
  EXPECT_EQ(p.GetQuadButton()->GetCurrentFaceColor(), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(p.GetSingleButton()->GetCurrentFaceColor(), GetSysColor(COLOR_BTNFACE));
  // The spare labels keep their texts and stay hidden.
  EXPECT_EQ(uitest::Text(p.GetSpareLabel(0)), CString("VTR Spare"));
  EXPECT_FALSE(p.GetSpareLabel(0)->IsWindowVisible());

  // Six keys 20 below the display buttons' row, a scroll bar for the rest.
  const CSourceButtonRow& row = p.GetRow();
  ASSERT_EQ(row.GetCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(row.Button(i)->GetText(), CString(kSourceNames[i]));
    EXPECT_EQ(ChildRect(row.Button(i)), CRect(20 + 70 * i, 215, 90 + 70 * i, 265)) << i;
  }
  EXPECT_TRUE(row.ScrollBar()->IsWindowVisible());
  EXPECT_EQ(row.GetScrollMax(), 2);
  CRect client, window;
  p.GetClientRect(&client);
  p.GetWindowRect(&window);
  EXPECT_EQ(window.Width(), 760);
  EXPECT_EQ(client.Height(), 303);
  // No level refresh had run at the first initialisation: no take yet.
  EXPECT_EQ(QueryDestination(0, 0, kMonitorDest), -1);
}

TEST_F(QuadSplitterPanelTest, QuadDisplayRoutesASourceToTheSelectedInput) {
  StartPanel();
  CNXQuadSplitterPanel& p = *m_panel;
  // Box 0 selected in quad display: input 1, logical destination 0.
  Press(p.GetRow().Button(3));
  EXPECT_TRUE(AllLevelsSee(0, 3));
  // The box shows what feeds its input.
  EXPECT_TRUE(WaitFor([&] { return BoxText(0) == CString("VTR 1"); }));
  Press(p.GetBox(1));
  EXPECT_EQ(p.GetSelectedSlot(), 1);
  EXPECT_TRUE(p.GetBox(1)->GetCheck());
  EXPECT_FALSE(p.GetBox(0)->GetCheck());
  Press(p.GetRow().Button(5));
  EXPECT_TRUE(AllLevelsSee(1, 5));
  // Pressing the selected box again changes nothing.
  Press(p.GetBox(1));
  EXPECT_EQ(p.GetSelectedSlot(), 1);
  EXPECT_EQ(p.GetMode(), CNXQuadSplitterPanel::kQuadInput);
  EXPECT_TRUE(p.GetBox(1)->GetCheck());
  // Destination 0 kept its source; the monitor was never touched.
  EXPECT_EQ(QueryDestination(0, 0, 0), 3);
  EXPECT_EQ(QueryDestination(0, 0, kMonitorDest), -1);
}

// A reader hears each box by the display it belongs to, with the source
// it shows, the selected one checked; a reader's press selects a box.
TEST_F(QuadSplitterPanelTest, AReaderHearsEachBoxByItsDisplayAndItsSource) {
  StartPanel();
  CNXQuadSplitterPanel& p = *m_panel;
  Press(p.GetRow().Button(3));
  EXPECT_TRUE(WaitFor([&] { return BoxText(0) == CString("VTR 1"); }));
  const char* const names[] = {"Quad Display 1", "Quad Display 2", "Quad Display 3", "Quad Display 4",
                               "Single Display"};
  for (int k = 0; k < CNXQuadSplitterPanel::kBoxes; ++k) {
    SCOPED_TRACE(k);
    const uitest::AccessibleNode box = uitest::ReadAccessible(p.GetBox(k), 0);
    EXPECT_EQ(box.role, "PushButton");
    EXPECT_EQ(box.name, names[k]);
    EXPECT_EQ(box.Has("checked"), k == 0);
  }
  EXPECT_EQ(uitest::ReadAccessible(p.GetBox(0), 0).value, "VTR 1");
  ASSERT_TRUE(p.GetBox(2)->DoAccessibleDefaultAction(0));
  uitest::Drain();
  EXPECT_EQ(p.GetSelectedSlot(), 2);
  EXPECT_TRUE(uitest::ReadAccessible(p.GetBox(2), 0).Has("checked"));
  EXPECT_FALSE(uitest::ReadAccessible(p.GetBox(0), 0).Has("checked"));
}

TEST_F(QuadSplitterPanelTest, TheMonitorBoxPreviewsAndSingleDisplayRoutesIt) {
  StartPanel();
  CNXQuadSplitterPanel& p = *m_panel;
  // The monitor box in quad display: a source press only changes the box.
  Press(p.GetBox(4));
  EXPECT_EQ(p.GetMode(), CNXQuadSplitterPanel::kQuadMonitor);
  Press(p.GetRow().Button(4));
  EXPECT_EQ(p.GetSingleSource(), 4);
  EXPECT_EQ(BoxText(4), CString("VTR 2"));
  Sync();
  EXPECT_EQ(QueryDestination(0, 0, kMonitorDest), -1);
  // Single display puts that source on the monitor.
  Press(p.GetSingleButton());
  EXPECT_TRUE(AllLevelsSee(kMonitorDest, 4));
  EXPECT_EQ(p.GetMode(), CNXQuadSplitterPanel::kSingleMonitor);
  EXPECT_EQ(p.GetSingleButton()->GetCurrentFaceColor(), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(p.GetQuadButton()->GetCurrentFaceColor(), GetSysColor(COLOR_BTNFACE));
  // In single display a press routes to the monitor at once.
  Press(p.GetRow().Button(2));
  EXPECT_TRUE(AllLevelsSee(kMonitorDest, 2));
  EXPECT_EQ(p.GetSingleSource(), 2);
  // An input selected in single display: presses feed that input.
  Press(p.GetBox(2));
  EXPECT_EQ(p.GetMode(), CNXQuadSplitterPanel::kSingleInput);
  Press(p.GetRow().Button(1));
  EXPECT_TRUE(AllLevelsSee(2, 1));
  // Quad display: the combined picture back on the monitor, box 0 selected.
  Press(p.GetQuadButton());
  EXPECT_TRUE(AllLevelsSee(kMonitorDest, 0));
  EXPECT_EQ(p.GetMode(), CNXQuadSplitterPanel::kQuadInput);
  EXPECT_EQ(p.GetSelectedSlot(), 0);
  EXPECT_TRUE(p.GetBox(0)->GetCheck());
  EXPECT_FALSE(p.GetBox(2)->GetCheck());
}

TEST_F(QuadSplitterPanelTest, Screenshot) {
  StartPanel();
  CNXQuadSplitterPanel& p = *m_panel;
  for (int k = 0; k < 4; ++k) {
    Press(p.GetBox(k));
    Press(p.GetRow().Button(k + 1));
    ASSERT_TRUE(PanelSees(0, k, k + 1));
  }
  Press(p.GetBox(4));
  Press(p.GetRow().Button(5));
  uitest::Drain(100);
  EXPECT_TRUE(RepaintAndSave(p, "style3_quad_splitter.png"));
  // The selected box is framed in dark blue, the others in grey.
  EXPECT_EQ(PixelOf(*p.GetBox(4), 1, 40), RGB(0, 0, 128));
  EXPECT_EQ(PixelOf(*p.GetBox(0), 1, 40), RGB(128, 128, 128));
}

}  // namespace
