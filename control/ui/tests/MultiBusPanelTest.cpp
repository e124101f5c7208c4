// The multi-bus panel against a real engine host and the router simulator:
// it opens from its panel file with its destination controls, source keys,
// level rows and both category areas placed by the panel file's sizes,
// pages through destinations and sources, takes from a key and through the
// engine's preset from both category areas, follows the router's reports
// on the bars, the destination lines and the category/index rows, and
// shows locks. Saved as pictures to look at (styles 1 and 9).
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QWidget>

#include <cstdlib>

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineSettingsRecord.h"
#include "common/RouterImage.h"
#include "control/NXDestAttributes.h"
#include "control/ui/BasicCIDestCtl.h"
#include "control/ui/BasicCIPresetCtl.h"
#include "control/ui/CICtl.h"
#include "control/ui/StatusPushbutton.h"
#include "control/ui/CatIndexStatusCtl.h"
#include "control/ui/CIPresetCtl.h"
#include "control/ui/CellBar.h"
#include "control/ui/DestinationControl.h"
#include "control/ui/MoveSourceDlg.h"
#include "control/ui/MultipleTakeDialog.h"
#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXAudioSwapPanel.h"
#include "control/ui/NXLockError.h"
#include "control/ui/NXLockProtectControl.h"
#include "control/ui/NXMultiBusPanel.h"
#include "control/ui/PanelStyles.h"
#include "wizard/PanelConfig.h"
#include "wizard/PanelFile.h"
#include "wizard/PanelSettings.h"
#include "control/ui/RouterControlApp.h"
#include "control/ui/SignalPresenceIndicatorExEx.h"
#include "control/ui/tests/PanelTestSupport.h"
#include "editor/widgets/CustomButton.h"
#include "engine/EngineCodes.h"
#include "engine/RouterEngine.h"
#include "engine/tests/LiveFixture.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/core/Profile.h"
#include "platform/ui/Button.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr const char* kSourceNames[] = {"CAM 1", "CAM 2", "CAM 3", "VTR 1", "VTR 2", "GFX", "BARS", "CAM 3B"};
constexpr const char* kDestinationNames[] = {"MON 1", "MON 2", "MON 3", "TX 1", "TX 2", "REC 1", "REC 2", "PGM"};

// The panel with the preset reports it heard (the engine reports each
// crosspoint collected into the window's preset with flags 8).
class PresetHearingPanel : public CNXMultiBusPanel {
 public:
  using CNXMultiBusPanel::CNXMultiBusPanel;
  void OnCrosspointChanged(int flags, int level, int destination, int source) override {
    if (flags == 8) m_presets.push_back({level, destination, source});
    CNXMultiBusPanel::OnCrosspointChanged(flags, level, destination, source);
  }
  std::vector<std::array<int, 3>> m_presets;
};

class MultiBusPanelTest : public OnePanelTest<CNXMultiBusPanel> {
 protected:
  // The fixture's database with names, level names and colours and two
  // categories, attached by the fixture's window (owner "Alpha").
  void AttachNamed() {
    CRouterImage image;
    FillFourLevels(image, kSources, kDestinations, false);
    for (int i = 0; i < kSources; ++i) image.GetLogicalSource(i)->SetName(kSourceNames[i]);
    image.GetLogicalSource(7)->SetPhysicalIndex(0, 5);
    // The router's own names of its inputs, which the panel shows as status.
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 8; ++i) image.GetStatusNames().SetName(k, i, kSourceNames[i]);
    for (int d = 0; d < kDestinations; ++d) {
      CLogicalRouterObject* o = image.GetLogicalDestination(d);
      o->SetPhysicalIndex(1, 9 - d);
      o->SetName(kDestinationNames[d]);
    }
    image.GetLogicalDestination(7)->SetPhysicalIndex(0, 6);
    // REC 2 has no audio.
    const int videoOnly[16] = {1};
    image.GetLogicalDestination(6)->SetValidLevels(videoOnly);
    ColourFourLevels(image, true);
    image.GetCategoryNames().Add("CAM");
    image.GetCategoryNames().Add("MON");
    CEngineSettingsRecord record = TcpSettings();
    EnableThreeLevels(record, image, true);
    AttachImage(image, record);
  }

  // A panel of the style with the usual sizes; extra lines go at the end
  // (a later key of the same section wins nothing: give keys once).
  void StartPanel(const std::string& extra = "", const std::string& sources = "NumControls=8\n",
                  const std::string& destinations = "NumDestControls=4\n", bool audioSwap = false,
                  bool showActiveSalvos = false) {
    StartSim();
    AttachNamed();
    ASSERT_NO_FATAL_FAILURE(HearAsAlpha());
    m_panelFile = DbPath("Bus.pan");
    PanelFileText file(audioSwap ? "AudioSwapPanel" : "MultiBusPanel", "Studio B", m_dbDir);
    file.preferences =
        "ShowActiveSalvos=" + std::to_string(showActiveSalvos ? 1 : 0) + "\nSaveWindowOnExit=0\n" + m_preferences;
    file.levels = 3;
    file.sections =
        "[LogicalSources]\n" + sources + "[LogicalDestinations]\n" + destinations +
        "[MultiBusSizes]\nMargin=10\nLevelButtonWidth=60\nLevelButtonHeight=24\nLevelVerticalOffset=34\n"
        "SourceButtonWidth=64\nSourceButtonHeight=48\nStatusBarHeight=10\nTopMargin=5\nDestControlWidth=110\n"
        "DestControlOffsetX=116\n"
        "[Window]\nLeft=40\nTop=40\nRight=600\nBottom=400\n" +
        extra;
    file.Write(m_panelFile);
    if (extra.find("[CategoryIndex]") == std::string::npos)
      std::ofstream(m_panelFile, std::ios::app) << "[CategoryIndex]\nPresetWindowWidth=190\nCatIndexWindowWidth=200\n";
    CNXMultiBusPanel* panel = nullptr;
    if (audioSwap)
      panel = new CNXAudioSwapPanel(m_panelFile.c_str());
    else
      panel = m_hearing = new PresetHearingPanel(m_panelFile.c_str());
    ASSERT_NO_FATAL_FAILURE(OpenLinked(panel, CRect(40, 40, 600, 400)));
    ASSERT_TRUE(WaitFor([&] { return m_panel->GetCategoryIndexControl()->GetDestination() >= 0; }));
  }
  // The command a child sends its parent.
  void Notify(UINT id, UINT code, CWnd* from) {
    m_panel->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), static_cast<LPARAM>(from->GetSafeHwnd()));
  }

  // The category/index control's destination list picks a position.
  void ChooseCategoryDestination(int position) {
    CCICtl& ci = *m_panel->GetCategoryIndexControl();
    ci.SelectDestinationAt(position);
    Notify(CNXMultiBusPanel::IDC_CATEGORY_INDEX, CCICtl::kNotifyDestination, &ci);
  }
  // The category/index control's take.
  void TakeFromCategories() {
    Notify(CNXMultiBusPanel::IDC_CATEGORY_INDEX, CCIPresetCtl::kNotifyTake, m_panel->GetCategoryIndexControl());
  }

  // What the panel shows for a source on a level.
  CString Label(int level, int source) {
    char text[32] = "";
    m_panel->SourceLabel(level, source, text);
    return text;
  }

  // A level key press: the key toggles, then tells the panel.
  void PressLevel(int level) {
    CCustomButton* key = m_panel->GetLevelButton(level);
    key->SetCheck(!key->GetCheck());
    Notify(CNXMultiBusPanel::IDC_LEVEL_BUTTON_FIRST + level, BN_CLICKED, key);
  }

  PresetHearingPanel* m_hearing = nullptr;
  // More [Preferences] lines of the next panel file.
  std::string m_preferences;
};

TEST_F(MultiBusPanelTest, OpensWithItsControlsWhereThePanelFilePutsThem) {
  StartPanel();
  CNXMultiBusPanel& p = *m_panel;
  EXPECT_EQ(p.GetVisibleSourceCount(), 8);
  EXPECT_EQ(p.GetVisibleDestinationCount(), 4);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(p.GetSourceButton(i)->GetText(), kSourceNames[i]);
    EXPECT_EQ(ChildRect(p.GetSourceButton(i)), CRect(280 + 64 * i, 280, 344 + 64 * i, 328)) << i;
  }
  EXPECT_FALSE(p.GetSourceButton(8)->IsWindowVisible());
  // Destination controls 116 apart, 110 wide, as tall as their three level lines.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(p.GetDestinationControl(k)->GetDestinationName(), kDestinationNames[k]);
    EXPECT_EQ(ChildRect(p.GetDestinationControl(k)), CRect(20 + 116 * k, 25, 130 + 116 * k, 120)) << k;
  }
  EXPECT_TRUE(p.GetDestinationControl(0)->IsSelected());
  EXPECT_FALSE(p.GetDestinationControl(1)->IsSelected());
  EXPECT_EQ(uitest::Text(p.GetDestinationControl(0)->GetLockProtectControl()->GetDlgItem(1)), CString("L"));
  // Eight destinations in pages of four: the scroll bar shows under them.
  EXPECT_TRUE(p.GetDestinationScrollBar()->IsWindowVisible());
  EXPECT_EQ(ChildRect(p.GetDestinationScrollBar()), CRect(20, 122, 478, 138));
  EXPECT_EQ(ChildRect(p.GetDestinationsGroup()), CRect(10, 5, 488, 148));
  // Three level rows from 183, 34 apart; the bars centred on them.
  const char* levels[] = {"VIDEO", "AUD L", "AUD R"};
  const COLORREF colours[] = {RGB(80, 140, 230), RGB(90, 190, 90), RGB(230, 170, 60)};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(p.GetLevelButton(k)->GetText(), levels[k]);
    EXPECT_TRUE(p.GetLevelButton(k)->IsWindowVisible());
    EXPECT_EQ(ChildRect(p.GetLevelButton(k)), CRect(210, 183 + 34 * k, 270, 207 + 34 * k));
    EXPECT_EQ(ChildRect(p.GetLevelBar(k)), CRect(280, 190 + 34 * k, 792, 200 + 34 * k));
    EXPECT_EQ(p.GetLevelBar(k)->GetCellCount(), 8);
    EXPECT_EQ(p.GetLevelBar(k)->GetColor(), colours[k]);
  }
  EXPECT_FALSE(p.GetLevelButton(3)->IsWindowVisible());
  EXPECT_TRUE(p.GetFollowButton()->IsWindowVisible());
  EXPECT_EQ(ChildRect(p.GetFollowButton()), CRect(210, 280, 270, 304));
  // All eight sources fit: no source scroll bar. The "Preset" group still
  // reaches where it would end, and the "Sources" group holds it.
  EXPECT_FALSE(p.GetSourceScrollBar()->IsWindowVisible());
  EXPECT_EQ(ChildRect(p.GetSourcesGroup()), CRect(10, 158, 802, 356));
  EXPECT_EQ(ChildRect(p.GetPresetGroup()), CRect(20, 173, 200, 346));
  EXPECT_EQ(ChildRect(p.GetLevelPresetControl()), CRect(25, 188, 195, 341));
  EXPECT_EQ(ChildRect(p.GetCategoryIndexGroup()), CRect(812, 5, 1012, 356));
  EXPECT_EQ(ChildRect(p.GetCategoryIndexControl()), CRect(822, 25, 1002, 346));
  CRect window, client;
  p.GetWindowRect(&window);
  p.GetClientRect(&client);
  EXPECT_EQ(window.Width(), 802 + 200 + 30);
  EXPECT_EQ(client.Height(), 366);
  EXPECT_EQ(window.TopLeft(), CPoint(40, 40));
  // Both category areas carry the three levels, the sources and the categories.
  CCICtl& ci = *p.GetCategoryIndexControl();
  EXPECT_EQ(ci.GetRowCount(), 3);
  EXPECT_EQ(ci.GetDestinationCount(), 8);
  EXPECT_EQ(ci.GetDestination(), 0);
  EXPECT_EQ(ci.GetRow(1)->GetSelector()->GetRowLabel(0), "AUD L");
  EXPECT_EQ(ci.GetRow(0)->GetSelector()->GetItemCount(0), 8);
  EXPECT_EQ(ci.GetDestinationCategory()->GetItemCount(0), 3);  // "<All>", CAM, MON
  EXPECT_EQ(p.GetLevelPresetControl()->GetRowCount(), 3);
  char title[128] = "";
  p.GetWindowText(title, sizeof title);
  EXPECT_NE(std::string(title).find(": Studio B"), std::string::npos) << title;
}

TEST_F(MultiBusPanelTest, DestinationPagesAndPresses) {
  // Twenty positions over the eight destinations, eight controls.
  std::string group = "NumDestControls=8\n";
  for (int i = 1; i <= 20; ++i) group += "Destination" + std::to_string(i) + "=" + std::to_string((i - 1) % 8 + 1) + "\n";
  StartPanel("", "NumControls=8\n", group);
  CNXMultiBusPanel& p = *m_panel;
  int low = -1, high = -1;
  p.GetDestinationScrollBar()->GetScrollRange(&low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 12);
  // The seventh control selects position 6; the first loses its look.
  Notify(CNXMultiBusPanel::IDC_DESTINATION_FIRST + 6, BN_CLICKED, p.GetDestinationControl(6));
  EXPECT_EQ(p.GetSelectedDestination(), 6);
  EXPECT_EQ(p.GetHighlightedDestination(), 6);
  EXPECT_FALSE(p.GetDestinationControl(0)->IsSelected());
  // REC 2 has video only: one level button, no Follow.
  EXPECT_EQ(p.GetShownLevelCount(), 1);
  EXPECT_FALSE(p.GetFollowButton()->IsWindowVisible());
  EXPECT_FALSE(p.GetLevelButton(1)->IsWindowVisible());
  // Paging moves by eight and stops at the end of the range.
  struct Step {
    UINT code;
    int first;
    const char* name0;
    int selectedControl;
  };
  for (const Step& s : {Step{SB_PAGERIGHT, 8, "MON 1", -1}, Step{SB_PAGERIGHT, 12, "TX 2", -1},
                        Step{SB_LEFT, 0, "MON 1", 6}, Step{SB_LINERIGHT, 1, "MON 2", 5}}) {
    p.SendMessage(WM_HSCROLL, MAKEWPARAM(s.code, 0), static_cast<LPARAM>(p.GetDestinationScrollBar()->GetSafeHwnd()));
    EXPECT_EQ(p.GetFirstVisibleDestination(), s.first);
    EXPECT_EQ(p.GetDestinationScrollBar()->GetScrollPos(), s.first);
    EXPECT_EQ(p.GetDestinationControl(0)->GetDestinationName(), s.name0);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(p.GetDestinationControl(k)->IsSelected(), k == s.selectedControl) << k;
  }
  // A press on the control already selected changes nothing.
  Notify(CNXMultiBusPanel::IDC_DESTINATION_FIRST + 5, BN_CLICKED, p.GetDestinationControl(5));
  EXPECT_EQ(p.GetSelectedDestination(), 6);
}

// A reader hears each destination control as it is drawn: the
// destination's name, the source on each level line ("-" where the
// destination lacks the level), lit while selected; a take is heard.
TEST_F(MultiBusPanelTest, DestinationControlsReadTheirDestinationAndFollowATake) {
  StartPanel("", "NumControls=8\n", "NumDestControls=3\nDestination1=1\nDestination2=7\nDestination3=2\n");
  CNXMultiBusPanel& p = *m_panel;
  auto read = [&](int k) { return uitest::ReadAccessible(p.GetDestinationControl(k), 0); };
  const struct {
    const char* name;
    const char* sources;
    bool lit;
  } before[] = {{"MON 1", "Disconnect, Disconnect, Disconnect", true},
                {"REC 2", "Disconnect, -, -", false},
                {"MON 2", "Disconnect, Disconnect, Disconnect", false}};
  for (int k = 0; k < 3; ++k) {
    const uitest::AccessibleNode node = read(k);
    EXPECT_EQ(node.role, "PushButton") << k;
    EXPECT_EQ(node.name, before[k].name) << k;
    EXPECT_EQ(node.value, before[k].sources) << k;
    EXPECT_EQ(node.Has("checked"), before[k].lit) << k;
  }
  uitest::AccessibleEvents events;
  Notify(CNXMultiBusPanel::IDC_SOURCE_FIRST + 4, BN_CLICKED, p.GetSourceButton(4));
  EXPECT_TRUE(WaitFor([&] { return read(0).value == "VTR 2, VTR 2, VTR 2"; })) << read(0).value;
  EXPECT_TRUE(events.Saw("ValueChanged PushButton 'MON 1'")) << ::testing::PrintToString(events.Lines());
  // Pressing REC 2 moves the lit look to it.
  Notify(CNXMultiBusPanel::IDC_DESTINATION_FIRST + 1, BN_CLICKED, p.GetDestinationControl(1));
  EXPECT_FALSE(read(0).Has("checked"));
  EXPECT_TRUE(read(1).Has("checked"));
  EXPECT_TRUE(events.Saw("StateChanged PushButton 'REC 2'")) << ::testing::PrintToString(events.Lines());
}

TEST_F(MultiBusPanelTest, ARebuildStartsAgainAtTheFirstDestination) {
  StartPanel();
  CNXMultiBusPanel& p = *m_panel;
  Notify(CNXMultiBusPanel::IDC_DESTINATION_FIRST + 2, BN_CLICKED, p.GetDestinationControl(2));
  ASSERT_EQ(p.GetSelectedDestination(), 2);
  p.SendMessage(RegisterWindowMessage("RTTE_DBChanged"), 11, 0);
  EXPECT_EQ(p.GetSelectedDestination(), 0);
  EXPECT_TRUE(p.GetDestinationControl(0)->IsSelected());
  EXPECT_FALSE(p.GetDestinationControl(2)->IsSelected());
  EXPECT_TRUE(p.IsWindowVisible());
  EXPECT_EQ(p.GetSourceButton(7)->GetText(), "CAM 3B");
}

// The engine says "changed" of the same database whenever it connects again
// (a restarted engine host): the bus chosen, on the page it was chosen on,
// stays chosen, and the next key takes to it, in both styles of the panel.
class MultiBusReloadTest : public MultiBusPanelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MultiBusReloadTest, AReloadOfTheSameDatabaseKeepsTheChosenDestination) {
  std::string group = "NumDestControls=8\n";
  for (int i = 1; i <= 20; ++i) group += "Destination" + std::to_string(i) + "=" + std::to_string((i - 1) % 8 + 1) + "\n";
  StartPanel("", "NumControls=8\n", group, GetParam());
  CNXMultiBusPanel& p = *m_panel;
  // Page 2, its third control: position 10, the third destination (MON 2),
  // which position 2 shows as well.
  p.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), static_cast<LPARAM>(p.GetDestinationScrollBar()->GetSafeHwnd()));
  Notify(CNXMultiBusPanel::IDC_DESTINATION_FIRST + 2, BN_CLICKED, p.GetDestinationControl(2));
  ASSERT_EQ(p.GetSelectedDestination(), 10);
  p.SendMessage(RegisterWindowMessage("RTTE_DBChanged"), 0, 0);
  EXPECT_EQ(p.GetSelectedDestination(), 10);
  EXPECT_EQ(p.GetFirstVisibleDestination(), 8);
  EXPECT_EQ(p.GetDestinationScrollBar()->GetScrollPos(), 8);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(p.GetDestinationControl(k)->IsSelected(), k == 2) << k;
  Notify(CNXMultiBusPanel::IDC_SOURCE_FIRST + 4, BN_CLICKED, p.GetSourceButton(4));
  for (int level : {0, 1, 2}) EXPECT_TRUE(PanelSees(level, 2, 4)) << level;
}

INSTANTIATE_TEST_SUITE_P(BothStyles, MultiBusReloadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AudioSwap" : "MultiBus");
                         });

// A rebuild that finds the panel too large for the screen says so once and
// posts its close once: the reload's layout and the rebuild's own are one.
TEST_F(MultiBusPanelTest, ARebuildTooLargeForTheScreenSaysSoOnce) {
  StartPanel();
  const HWND hwnd = m_panel->GetSafeHwnd();
  setenv("VT_SCREEN_SIZE", "400x300", 1);
  {
    uitest::ModalScript script;
    script.MessageBoxContaining("The control panel will not fit on the screen.", IDOK);
    m_panel->SendMessage(RegisterWindowMessage("RTTE_DBChanged"), 13, 0);
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hwnd); }));
    EXPECT_EQ(script.Seen().size(), 1u);
  }
  unsetenv("VT_SCREEN_SIZE");
  m_panel = nullptr;
}

TEST_F(MultiBusPanelTest, SourceKeysScrollAndTake) {
  StartPanel("[LevelColors]\nAFVRed=1\nAFVGreen=2\nAFVBlue=3\n", "NumControls=5\n");
  CNXMultiBusPanel& p = *m_panel;
  int low = -1, high = -1;
  p.GetSourceScrollBar()->GetScrollRange(&low, &high);
  EXPECT_EQ(high, 3);
  EXPECT_TRUE(p.GetSourceScrollBar()->IsWindowVisible());
  p.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_PAGERIGHT, 0), static_cast<LPARAM>(p.GetSourceScrollBar()->GetSafeHwnd()));
  EXPECT_EQ(p.GetFirstVisibleSource(), 3);
  EXPECT_EQ(p.GetSourceButton(0)->GetText(), "VTR 1");
  // The key takes VTR 2 to MON 1 on every shown level at once.
  Notify(CNXMultiBusPanel::IDC_SOURCE_FIRST + 1, BN_CLICKED, p.GetSourceButton(1));
  EXPECT_EQ(p.GetSelectedSource(), 4);
  for (int level : {0, 1, 2}) EXPECT_TRUE(PanelSees(level, 0, 4)) << level;
  // The report lights the key's cell and names the source on the destination control.
  EXPECT_TRUE(WaitFor([&] { return p.GetLevelBar(0)->GetLitCells().TestBit(1) != 0; }));
  EXPECT_EQ(p.GetDestinationControl(0)->GetSourceText(1), Label(1, 4));

  // Only level 1 chosen: the next key takes audio only.
  PressLevel(1);
  EXPECT_EQ(p.GetTakeLevels().Value(), 2u);
  Notify(CNXMultiBusPanel::IDC_SOURCE_FIRST + 0, BN_CLICKED, p.GetSourceButton(0));
  EXPECT_TRUE(PanelSees(1, 0, 3));
  EXPECT_EQ(QueryDestination(0, 0, 0), 4);
  // After a key a level press starts a new choice; further presses add
  // levels, and all three return the panel to follow.
  PressLevel(0);
  EXPECT_EQ(p.GetTakeLevels().Value(), 1u);
  EXPECT_EQ(p.GetFollowButton()->GetCurrentFaceColor(), RGB(1, 2, 3));
  PressLevel(1);
  EXPECT_EQ(p.GetTakeLevels().Value(), 3u);
  PressLevel(2);
  EXPECT_EQ(p.GetTakeLevels().Value(), 7u);
  EXPECT_NE(p.GetFollowButton()->GetCurrentFaceColor(), RGB(1, 2, 3));
}

// With [AdditionalMenuEntries] EnableSourceDisconnect the system menu
// carries 1241 and 1242: every destination on the selected key's source is
// moved to the source chosen in the dialog, or disconnected.
TEST_F(MultiBusPanelTest, SystemMenuMovesOrDisconnectsEveryDestinationOfTheSelectedSource) {
  StartPanel("[AdditionalMenuEntries]\nEnableSourceDisconnect=1\n");
  CNXMultiBusPanel& p = *m_panel;
  // The key takes CAM 2 to MON 1 on every shown level; Alpha puts it on TX 1.
  Notify(CNXMultiBusPanel::IDC_SOURCE_FIRST + 1, BN_CLICKED, p.GetSourceButton(1));
  EXPECT_EQ(p.GetSelectedSource(), 1);
  ASSERT_EQ(LogicalTake(Levels({0}).data(), 3, 1, Alpha(), 0), engine::kOk);
  for (int level : {0, 1, 2}) EXPECT_TRUE(PanelSees(level, 0, 1)) << level;
  EXPECT_TRUE(PanelSees(0, 3, 1));

  CMenu* sys = p.GetSystemMenu(FALSE);
  for (int i = 0; i < 2; ++i)
    p.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sys->GetSafeHmenu()), MAKELPARAM(0, 1));
  CString text;
  sys->GetMenuString(CNXMultiBusPanel::ID_DISCONNECT_SOURCE, text, MF_BYCOMMAND);
  EXPECT_EQ(text, CString("Disconnect Selected Source"));
  sys->GetMenuString(CNXMultiBusPanel::ID_MOVE_DESTINATIONS, text, MF_BYCOMMAND);
  EXPECT_EQ(text, CString("Move Destinations from Selected Source"));

  // 1242: the dialog names every source; VTR 1 (source 3) is chosen.
  uitest::ModalScript script(20000);
  script.Dialog(CMoveSourceDlg::IDD, [](CDialog& d) {
    EXPECT_STREQ(uitest::Text(&d), "Move All Destinations on This Source");
    uitest::PickCombo(d, CMoveSourceDlg::IDC_SOURCE_COMBO, 3);
    uitest::Click(d, IDOK);
  });
  p.SendMessage(WM_SYSCOMMAND, CNXMultiBusPanel::ID_MOVE_DESTINATIONS);
  EXPECT_EQ(script.Pending(), 0);
  for (int level : {0, 1, 2}) EXPECT_TRUE(PanelSees(level, 0, 3)) << level;
  EXPECT_TRUE(PanelSees(0, 3, 3));

  // 1241 with VTR 1's key selected: both destinations are disconnected.
  Notify(CNXMultiBusPanel::IDC_SOURCE_FIRST + 3, BN_CLICKED, p.GetSourceButton(3));
  EXPECT_EQ(p.GetSelectedSource(), 3);
  p.SendMessage(WM_SYSCOMMAND, CNXMultiBusPanel::ID_DISCONNECT_SOURCE);
  for (int level : {0, 1, 2}) EXPECT_TRUE(PanelSees(level, 0, -1)) << level;
  EXPECT_TRUE(PanelSees(0, 3, -1));
}

TEST_F(MultiBusPanelTest, ReportsForOtherDestinationsLeaveTheBarsAndADisconnectClearsThem) {
  StartPanel();
  CNXMultiBusPanel& p = *m_panel;
  auto report = [&](int destination, int level, int source) { SendStatus(p, destination, level, source); };
  report(0, 0, 2);
  EXPECT_EQ(p.GetLevelBar(0)->GetLitCells().Value(), 1u << 2);
  report(3, 0, 5);  // TX 1: its control's line changes, the bars do not
  EXPECT_EQ(p.GetLevelBar(0)->GetLitCells().Value(), 1u << 2);
  EXPECT_EQ(p.GetDestinationControl(3)->GetSourceText(0), Label(0, 5));
  report(0, 0, -1);
  EXPECT_EQ(p.GetLevelBar(0)->GetLitCells().Value(), 0u);
  // The category/index rows follow their own destination (MON 1).
  report(0, 2, 1);
  EXPECT_EQ(p.GetCategoryIndexControl()->GetLevelSource(2), 1);
}

TEST_F(MultiBusPanelTest, CategoryIndexTakeSendsEachLevelIntoOnePresetThenFiresIt) {
  StartPanel();
  CNXMultiBusPanel& p = *m_panel;
  CCICtl& ci = *p.GetCategoryIndexControl();
  ChooseCategoryDestination(4);  // TX 2
  ci.ChooseSource(0, 3);
  ci.ChooseSource(2, 5);
  m_hearing->m_presets.clear();
  uitest::ModalScript none;
  TakeFromCategories();
  EXPECT_TRUE(PanelSees(0, 4, 3));
  EXPECT_TRUE(PanelSees(2, 4, 5));
  EXPECT_EQ(QueryDestination(0, 1, 4), -1);
  // The two levels went one by one into the panel's preset, which then fired.
  const std::vector<std::array<int, 3>> collected = {{0, 4, 3}, {2, 4, 5}};
  std::vector<std::array<int, 3>> heard;
  for (const auto& r : m_hearing->m_presets)
    if (r[2] >= 0) heard.push_back(r);
  EXPECT_EQ(heard, collected);
  EXPECT_TRUE(WaitFor([&] { return ci.GetLevelStatus(2) == Label(2, 5); })) << ci.GetLevelStatus(2).GetString();
}

TEST_F(MultiBusPanelTest, ACategoryTakeToAHeldDestinationAsksFirst) {
  StartPanel();
  CNXMultiBusPanel& p = *m_panel;
  ASSERT_EQ(LockDestination(Alpha(), Levels({0, 1, 2}).data(), 5, 1, 0), engine::kOk);
  Sync();
  CCICtl& ci = *p.GetCategoryIndexControl();
  ChooseCategoryDestination(5);
  EXPECT_TRUE(ci.IsLockShown());
  ci.ChooseSource(0, 2);
  {
    // Cancelled at the lock question: nothing is taken, nothing reported.
    uitest::ModalScript script;
    script.Dialog(CNXLockError::IDD, [](CDialog& d) {
      EXPECT_STREQ(uitest::Text(d, CNXLockError::IDC_LOCK_TEXT), "This destination has been LOCKED by Alpha.");
      uitest::Click(d, IDCANCEL);
    });
    TakeFromCategories();
    EXPECT_EQ(script.Pending(), 0);
  }
  Sync();
  EXPECT_EQ(QueryDestination(0, 0, 5), -1);
  // The preset was given back: a take elsewhere goes through at once.
  ChooseCategoryDestination(1);
  uitest::ModalScript none;
  TakeFromCategories();
  EXPECT_TRUE(PanelSees(0, 1, 2));
}

TEST_F(MultiBusPanelTest, ALevelThePresetLeftForAnotherOwnersProtectIsReported) {
  m_preferences = "AllowLockOverRide=1\n";
  StartPanel();
  CNXMultiBusPanel& p = *m_panel;
  ASSERT_EQ(ProtectDestination(Alpha(), Levels({0, 1, 2}).data(), 5, 1, 0), engine::kOk);
  Sync();
  CCICtl& ci = *p.GetCategoryIndexControl();
  ChooseCategoryDestination(5);
  ci.ChooseSource(0, 2);
  // OverRide puts the level into the preset; the preset itself is fired
  // without override, and the engine leaves the held destination alone.
  uitest::ModalScript script;
  script.Dialog(CNXLockError::IDD, [](CDialog& d) { uitest::Click(d, CNXLockError::IDC_OVERRIDE); });
  script.MessageBox("Switch Error",
                    "Unable to complete the crosspoint switch request(s) due to destination locked or communication "
                    "error.",
                    IDOK);
  TakeFromCategories();
  EXPECT_EQ(script.Pending(), 0);
  Sync();
  EXPECT_EQ(QueryDestination(0, 0, 5), -1);
}

TEST_F(MultiBusPanelTest, PresetControlTakesItsLevelsToTheSelectedDestination) {
  StartPanel();
  CNXMultiBusPanel& p = *m_panel;
  Notify(CNXMultiBusPanel::IDC_DESTINATION_FIRST + 2, BN_CLICKED, p.GetDestinationControl(2));
  CCIPresetCtl& preset = *p.GetLevelPresetControl();
  preset.ChooseSource(1, 6);
  uitest::ModalScript none;
  Notify(CNXMultiBusPanel::IDC_CI_PRESET, CCIPresetCtl::kNotifyTake, &preset);
  EXPECT_TRUE(PanelSees(1, 2, 6));
  EXPECT_EQ(QueryDestination(0, 0, 2), -1);
  EXPECT_EQ(p.GetDestinationControl(2)->GetSourceText(1), Label(1, 6));
}

// The preset group's level rows show no status: a reader hears each
// status button by its level; the category/index rows' show what is routed
// and are heard by it.
TEST_F(MultiBusPanelTest, AReaderHearsEachPresetRowByItsLevel) {
  StartPanel();
  CNXMultiBusPanel& p = *m_panel;
  for (CCIPresetCtl* control : {p.GetLevelPresetControl(), static_cast<CCIPresetCtl*>(p.GetCategoryIndexControl())}) {
    ASSERT_GT(control->GetRowCount(), 1);
    for (int row = 0; row < control->GetRowCount(); ++row) {
      CBasicCIPresetCtl* box = control->GetRow(row);
      SCOPED_TRACE(row);
      const std::string shown = uitest::Text(box->GetFirstButton()).GetString();
      const std::string heard = uitest::ReadAccessible(box->GetFirstButton(), 0).name;
      if (control == p.GetLevelPresetControl()) {
        EXPECT_EQ(shown, "");
        EXPECT_EQ(heard, p.GetRouterImage().GetLevelName(control->GetRowLevel(row)));
      } else {
        EXPECT_EQ(heard, shown);
        EXPECT_NE(shown, "");
      }
    }
  }
}

TEST_F(MultiBusPanelTest, LocksShowOnDestinationControlsAndTheCategoryIndexControl) {
  StartPanel();
  CNXMultiBusPanel& p = *m_panel;
  // The lock button of the second control locks MON 2 for this panel.
  p.SendMessage(CNXLockProtectControl::kMsgDestLock, CNXMultiBusPanel::IDC_DESTINATION_FIRST + 1, 0);
  Sync();
  EXPECT_EQ(IsLogDestLocked2(Panel(), 1), 1);
  EXPECT_EQ(GetLockProtOwner2(Panel(), 1), kPanelOwner);
  EXPECT_TRUE(WaitFor([&] {
    return p.GetDestinationControl(1)->GetLockProtectControl()->GetState() == CNXLockProtectControl::kLocked;
  }));
  // Pressed again: unlocked.
  p.SendMessage(CNXLockProtectControl::kMsgDestLock, CNXMultiBusPanel::IDC_DESTINATION_FIRST + 1, 0);
  Sync();
  EXPECT_EQ(IsLogDestLocked2(Panel(), 1), 0);
  EXPECT_TRUE(WaitFor([&] {
    return p.GetDestinationControl(1)->GetLockProtectControl()->GetState() == CNXLockProtectControl::kClear;
  }));
  // Alpha protects MON 1, the category/index control's destination.
  ASSERT_EQ(ProtectDestination(Alpha(), Levels({0}).data(), 0, 1, 0), engine::kOk);
  Sync();
  EXPECT_TRUE(WaitFor([&] { return p.GetCategoryIndexControl()->IsProtectShown() != 0; }));
  EXPECT_FALSE(p.GetCategoryIndexControl()->IsLockShown());
  // Another owner's protect shows as a lock to this panel.
  EXPECT_EQ(p.GetDestinationControl(0)->GetLockProtectControl()->GetState(), CNXLockProtectControl::kLocked);
  // A level the panel does not use is ignored.
  p.OnLockChanged(5, 2, kOtherOwner, 1);
  EXPECT_EQ(p.GetAttributeCopy()->IsLocked(2), 0);
}

TEST_F(MultiBusPanelTest, MultipleTakeReportsWhatTheEngineRefused) {
  StartPanel();
  CNXMultiBusPanel& p = *m_panel;
  ASSERT_EQ(LockDestination(Alpha(), Levels({0, 1, 2}).data(), 3, 1, 0), engine::kOk);
  Sync();
  uitest::ModalScript script;
  script.Dialog(CMultipleTakeDialog::IDD, [](CDialog& d) {
    auto* dests = static_cast<CListBox*>(uitest::Item(d, CMultipleTakeDialog::IDC_DEST_LIST));
    dests->SetSel(2);
    dests->SetSel(3);
    uitest::PickList(d, CMultipleTakeDialog::IDC_SOURCE_LIST, 2);  // CAM 2
    uitest::Click(d, IDOK);
  });
  script.MessageBox("", "The Router Failed to Respond to the Take Command! Check your Cables and Try Again.", IDOK);
  p.SendMessage(WM_SYSCOMMAND, CNXMultiBusPanel::ID_TAKE_MULTIPLE);
  EXPECT_EQ(script.Pending(), 0);
  // The free destination was taken, the held one kept its source.
  EXPECT_TRUE(PanelSees(0, 2, 1));
  EXPECT_EQ(QueryDestination(0, 0, 3), -1);
}

TEST_F(MultiBusPanelTest, SignalPresenceIndicatorsSitUnderTheKeysAndFollowReports) {
  StartPanel("[SignalPresenceSettings]\nEnableSourceSignalPresenceIndicators=1\nSections=3\n", "NumControls=5\n");
  CNXMultiBusPanel& p = *m_panel;
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(p.GetIndicator(i), nullptr);
    EXPECT_TRUE(p.GetIndicator(i)->IsWindowVisible());
    EXPECT_EQ(ChildRect(p.GetIndicator(i)), CRect(280 + 64 * i, 328, 344 + 64 * i, 376));
  }
  EXPECT_FALSE(p.GetIndicator(5)->IsWindowVisible());
  // The source scroll bar goes below the indicators.
  EXPECT_EQ(ChildRect(p.GetSourceScrollBar()).top, 280 + 48 + 48 + 2);
  p.OnSourceParameter(1, 3, 1);
  EXPECT_EQ(p.GetIndicator(3)->GetSectionState(1), 1);
  p.OnSourceParameter(1, 3, 0);
  EXPECT_EQ(p.GetIndicator(3)->GetSectionState(1), 0);
  // A source beyond the database is not a report.
  p.OnSourceParameter(1, kSources, 1);
  EXPECT_EQ(p.GetIndicator(3)->GetSectionState(1), 0);
}

TEST_F(MultiBusPanelTest, HelpOpensThePanelsTopic) {
  StartPanel();
  m_panel->SendMessage(WM_COMMAND, CNXSoftPanel::ID_PANEL_HELP_COMMAND);
  const HelpState help = HelpShown();
  EXPECT_EQ(help.file, "Pellum.chm");
  EXPECT_EQ(help.topic, 143u);
}

TEST_F(MultiBusPanelTest, ClosingRemembersTheSelectedDestination) {
  StartPanel();
  Notify(CNXMultiBusPanel::IDC_DESTINATION_FIRST + 3, BN_CLICKED, m_panel->GetDestinationControl(3));
  ClosePanel();
  EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Preferences", "InitialDestination", -1, m_panelFile.c_str())), 4);
}

TEST(DestinationControlTest, DragsItselfRefusesDropsAndTakesTheHeightOfItsLines) {
  uitest::InitUi();
  CTestHost host;
  ASSERT_TRUE(host.Open(300, 200));
  CDestinationControl control;
  ASSERT_TRUE(control.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &host, 805));
  // Only the name and the lock and protect buttons: 3 + 18 + 3 + 20 + 3.
  EXPECT_EQ(ChildRect(&control), CRect(10, 10, 110, 57));
  control.SetShownLevels(CNXBitFlag(0x0B));  // three levels, three lines
  control.MoveWindow(20, 15, 100, 20);
  EXPECT_EQ(ChildRect(&control), CRect(20, 15, 120, 15 + 47 + 3 * 16));
  EXPECT_EQ(ChildRect(control.GetLockProtectControl()), CRect(3, 47 + 48 - 23, 97, 47 + 48 - 3));
  WPARAM kind = 0;
  LPARAM object = 0;
  control.GetDragObject(&kind, &object);
  EXPECT_EQ(kind, 10u);
  EXPECT_EQ(COldDragDropControl::FromDragObject(object), &control);
  EXPECT_EQ(control.CanAcceptDrop(kind, object), 0);
  EXPECT_EQ(control.OnDropObject(kind, object), 1);
  // A press selects it and tells the parent with its id.
  uitest::Click(&control);
  uitest::Drain(20);
  EXPECT_TRUE(control.IsSelected());
  ASSERT_FALSE(host.m_commands.empty());
  EXPECT_EQ(host.m_commands.front().first, 805u);
  control.SetSelected(FALSE);
  EXPECT_FALSE(control.IsSelected());
}

TEST(MultiBusListTest, BothStylesAreAnnounced) {
  RegisterControlPanelStyles();
  EXPECT_TRUE(CRouterControlApp::IsPanelStyleRegistered(PANEL_STYLE_MULTI_BUS));
  EXPECT_TRUE(CRouterControlApp::IsPanelStyleRegistered(PANEL_STYLE_AUDIO_SWAP));
}

TEST(MultiBusListTest, NumberListsAndRanges) {
  struct Case {
    const char* text;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {"3-1,7", {3, 2, 1, 7}},
      {"0,2", {0, 2}},
      {" 4 - 6 , 9 ", {4, 5, 6, 9}},
      {"5", {5}},
      {"", {}},
      // Damaged items are skipped, never read as something else.
      {"x,2-,-3,1-99999,8", {8}},
  };
  for (const Case& c : cases) EXPECT_EQ(CNXMultiBusPanel::ParseNumberList(c.text), c.numbers) << c.text;
}

TEST_F(MultiBusPanelTest, CategoryListsFromThePanelFile) {
  StartPanel("[CategoryIndex]\nPresetWindowWidth=190\nCatIndexWindowWidth=200\nDestinations=3-1,7,40\nLevels=0,2\n"
             "Sources=*\n");
  CNXMultiBusPanel& p = *m_panel;
  EXPECT_EQ(p.GetCategoryDestinations(), (std::vector<int>{2, 1, 0, 6}));
  EXPECT_EQ(p.GetCategoryLevels().Value(), 5u);
  CCICtl& ci = *p.GetCategoryIndexControl();
  EXPECT_EQ(ci.GetRowCount(), 2);
  EXPECT_EQ(ci.RowOfLevel(2), 1);
  EXPECT_EQ(ci.GetDestination(), 2);
  EXPECT_EQ(ci.GetDestinationName(), "MON 3");
  EXPECT_EQ(p.GetCategorySources().size(), 8u);
}

// With ShowActiveSalvos set, the box goes beside the "Destinations" group:
// there is no room when that group is at least as wide as "Sources".
class MultiBusActiveSalvosTest : public MultiBusPanelTest {};

TEST_F(MultiBusActiveSalvosTest, NoRoomBesideAWideDestinationsGroupBringsTheWarning) {
  uitest::ModalScript script;
  script.MessageBox("Can't Fit", "Specified settings in .PAN do not allow\nroom for Active Salvos Control\n", IDOK);
  StartPanel("", "NumControls=2\n", "NumDestControls=4\n", false, true);
  EXPECT_EQ(script.Pending(), 0);
  // The panel opens all the same.
  EXPECT_TRUE(m_panel->IsWindowVisible());
}

TEST_F(MultiBusActiveSalvosTest, RoomBesideANarrowDestinationsGroupBringsNone) {
  uitest::ModalScript none;
  StartPanel("", "NumControls=8\n", "NumDestControls=4\n", false, true);
  EXPECT_TRUE(m_panel->IsWindowVisible());
}

// Pictures of both styles with a take, a protect and a prepared preset level.
class MultiBusScreenshotTest : public MultiBusPanelTest {
 protected:
  void Shoot(bool audioSwap, const char* file) {
    StartPanel("", "NumControls=8\n", "NumDestControls=4\n", audioSwap);
    CNXMultiBusPanel& p = *m_panel;
    EXPECT_EQ(p.IsKindOf(RUNTIME_CLASS(CNXAudioSwapPanel)) != 0, audioSwap);
    Notify(CNXMultiBusPanel::IDC_SOURCE_FIRST + 3, BN_CLICKED, p.GetSourceButton(3));
    ASSERT_TRUE(PanelSees(0, 0, 3));
    p.SendMessage(CNXLockProtectControl::kMsgDestProtect, CNXMultiBusPanel::IDC_DESTINATION_FIRST + 2, 0);
    Sync();
    p.GetLevelPresetControl()->ChooseSource(0, 1);
    uitest::Drain(100);
    EXPECT_TRUE(RepaintAndSave(p, file));
  }
};

TEST_F(MultiBusScreenshotTest, MultiBusStyle) { Shoot(false, "style1_multi_bus.png"); }

TEST_F(MultiBusScreenshotTest, AudioSwapStyle) { Shoot(true, "style9_audio_swap.png"); }

}  // namespace

// [Locks&Protects] UseBitmap: every destination's keys draw the pictures
// (shrunk to the keys) instead of "L" and "P".
TEST_F(MultiBusPanelTest, WithUseBitmapEveryDestinationsKeysShowPictures) {
  StartPanel("[Locks&Protects]\nUseBitmap=1\n");
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    ASSERT_NE(m_panel->GetDestinationControl(k), nullptr);
    EXPECT_TRUE(m_panel->GetDestinationControl(k)->GetLockProtectControl()->ShowsPictures());
  }
  EXPECT_TRUE(RepaintAndSave(*m_panel, "multi-bus-lock-pictures.png"));
}


namespace {

// A panel the wizard makes for two of the demo's three levels, with its
// own sizes: the groups hold what is drawn inside them, and the longest
// salvo name shows whole in the active-salvos box.
class WizardMultiBusTest : public OnePanelTest<CNXMultiBusPanel> {};

bool Encloses(const CRect& outer, const CRect& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST_F(WizardMultiBusTest, GroupsHoldTheirContentsAndActiveSalvoNamesShowWhole) {
  StartDemoSite();
  // REMOTES ON AIR is the longest name of the demo's salvos.
  int counts[2] = {};
  ASSERT_EQ(FireSalvo(Alpha(), 3, 1, 0, counts), 0);
  struct Case {
    const char* what;
    int sources;
    int keys;
    int destinationControls;
  };
  const Case cases[] = {
      {"every source on a key: no scroll bar under them", 5, 5, 5},
      {"more sources than keys", 8, 5, 5},
      {"a narrow destinations group", 8, 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PanelSettings s;
    s.databasePath = DbPath("demo.da4").c_str();
    s.panelStyle = WIZARD_STYLE_MULTI_BUS;
    s.panelName = "Wizard Bus";
    s.activeLevels[0] = s.activeLevels[1] = TRUE;
    s.showAllSalvos = TRUE;
    s.numControls = c.keys;
    for (int i = 0; i < c.sources; ++i) s.sources.push_back(i);
    s.numDestControls = c.destinationControls;
    for (int i = 0; i < 6; ++i) s.destinations.push_back(i);
    m_panelFile = DbPath("WizardBus.pan");
    ASSERT_EQ(WritePanelFile(m_panelFile.c_str(), s), 0);
    uitest::ModalScript none;
    ASSERT_NO_FATAL_FAILURE(OpenLinked(new CNXMultiBusPanel(m_panelFile.c_str()), CRect(40, 40, 900, 600)));
    CNXMultiBusPanel& p = *m_panel;
    CNXActiveSalvos* box = p.GetActiveSalvos();
    ASSERT_TRUE(WaitFor([&] { return box->IsSalvoActive(3); }));
    uitest::Drain(50);

    const CRect sources = RectIn(p, p.GetSourcesGroup());
    const CRect preset = RectIn(p, p.GetPresetGroup());
    EXPECT_TRUE(Encloses(sources, preset)) << "preset bottom " << preset.bottom << ", sources bottom " << sources.bottom;
    EXPECT_TRUE(Encloses(preset, RectIn(p, p.GetLevelPresetControl())));
    for (int k = 0; k < c.keys; ++k) EXPECT_TRUE(Encloses(sources, RectIn(p, p.GetSourceButton(k)))) << k;
    const CRect salvos = RectIn(p, box);
    EXPECT_TRUE(box->IsWindowVisible());
    EXPECT_LE(salvos.right, RectIn(p, p.GetCategoryIndexGroup()).left);

    auto* list = qobject_cast<QAbstractScrollArea*>(box->GetList()->GetWidget());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(box->GetList()->GetCount(), 1);
    CString name;
    box->GetList()->GetText(0, name);
    EXPECT_STREQ(name, "REMOTES ON AIR");
    // A row keeps a few pixels free on each side of its text.
    EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(name.GetString()) + 6, list->viewport()->width());
    EXPECT_TRUE(SavePicture(p, "wizard_multi_bus_two_levels.png"));
    ClosePanel();
  }
}

}  // namespace
