// The control program's view of a panel file: its defaults, limits and the
// keys it writes back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/LocalPath.h"
#include "platform/testing/TestEnv.h"
#include "wizard/PanelFile.h"
#include "wizard/PanelSettings.h"
#include "wizard/tests/IniSnapshot.h"

namespace {

// Gives each test a folder of its own with one panel file path in it. File() rewrites that one
// file and returns a reader for it, so a second call in the same test also changes the text behind
// a reader made earlier.
class PanelFileControlTest : public ::testing::Test {
 protected:
  // Stored relative paths are resolved from the panel file's folder, so the tests build their
  // expected paths from dir_.
  void SetUp() override {
    dir_ = testenv::MakeTempDir("pellum");
    path_ = dir_ + "/Studio.pan";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The panel file with the given text.
  PanelFile File(const std::string& text) const {
    // The method can be const because only the file on disk changes, not path_.
    WriteTextFile(path_, text);
    return PanelFile(path_.c_str());
  }

  std::string dir_;
  std::string path_;
  // Numbers the extra files of EachGroupListReadsTheFileAsItIsThen, so that each comparison opens
  // a file under a new name.
  int copies_ = 0;
};

// The file holds a style and nothing else, so every other value checked here is a default. They
// are not the wizard's defaults in PanelSettings: useTake and allowResizing are off here and on
// there, and salvEditModeHeight is 50 against 250. The two sets must not be merged.
TEST_F(PanelFileControlTest, MissingKeysGiveTheControlProgramsDefaults) {
  const PanelConfig c = File("[Preferences]\nPanelStyle=MultiBusPanel\n").ReadPanelConfig(10, 10);
  const PanelPreferences& p = c.preferences;
  EXPECT_EQ(p.style, PANEL_STYLE_MULTI_BUS);
  EXPECT_STREQ(p.panelName, "");
  EXPECT_EQ(p.panelAddress, 0);
  EXPECT_FALSE(p.useTake);
  EXPECT_FALSE(p.allowFiringSalvos);
  EXPECT_FALSE(p.allowEditingSalvos);
  EXPECT_FALSE(p.allowLockOverRide);
  EXPECT_FALSE(p.allowResizing);
  EXPECT_TRUE(p.takeSelectsAFV);
  EXPECT_FALSE(p.demonstrationMode);
  EXPECT_TRUE(p.rememberLastDest);
  EXPECT_EQ(p.initialDestination, 1);
  EXPECT_TRUE(p.saveWindowOnExit);
  EXPECT_TRUE(p.showAlarms);
  EXPECT_TRUE(p.showStatus);
  EXPECT_FALSE(p.showIndices);
  EXPECT_FALSE(p.resetSourceOnNewVenue);
  EXPECT_EQ(p.salvOnLineModeHeight, 50);
  EXPECT_EQ(p.salvEditModeHeight, 50);
  // Height 100 and width 120; the wizard's defaults are the other way round, 120 high and 100
  // wide.
  EXPECT_EQ(p.activeSalvosGroupHeight, 100);
  EXPECT_EQ(p.activeSalvosGroupWidth, 120);
  EXPECT_TRUE(p.showActiveSalvos);
  EXPECT_EQ(p.salvoBackground, RGB(0, 0, 0));

  const PanelSizes& z = c.sizes;
  // The two arrays are compared by position, so a size added to one needs its value at the same
  // place in the other. The index printed on failure is that position: 8 is topMargin, expected to
  // be 5.
  const int sizes[] = {z.margin, z.destinationWidth, z.levelButtonWidth, z.levelButtonHeight,
                       z.levelVerticalOffset, z.sourceButtonWidth, z.sourceButtonHeight, z.statusBarHeight,
                       z.topMargin, z.destinationVerticalOffset, z.destinationHeight, z.destControlWidth,
                       z.destControlHeight, z.destControlOffsetX};
  const int expectedSizes[] = {10, 50, 50, 50, 50, 50, 50, 50, 5, 0, 10, 10, 10, 10};
  for (size_t i = 0; i < std::size(sizes); ++i) EXPECT_EQ(sizes[i], expectedSizes[i]) << i;

  EXPECT_EQ(c.window.left, 8);
  EXPECT_EQ(c.window.top, 8);
  EXPECT_EQ(c.window.right, 8);
  EXPECT_EQ(c.window.bottom, 8);
  EXPECT_STREQ(c.databasePath, "");
  EXPECT_STREQ(c.categoryIndex.destinations, ".");
  EXPECT_STREQ(c.categoryIndex.sources, ".");
  EXPECT_STREQ(c.categoryIndex.levels, ".");
  EXPECT_EQ(c.categoryIndex.catIndexWindowWidth, 180);
  EXPECT_EQ(c.categoryIndex.presetWindowWidth, 180);
  EXPECT_FALSE(c.categoryIndex.alignWithDestControl);
  EXPECT_TRUE(c.categoryIndex.usePanelSources);
  EXPECT_TRUE(c.categoryIndex.usePanelDests);
  EXPECT_FALSE(c.chop.enabled);
  EXPECT_EQ(c.chop.durationMs, 1000);
  // Black here, while the wizard starts from white.
  EXPECT_EQ(c.levelColors.afv, RGB(0, 0, 0));
  EXPECT_EQ(c.lockColors.lockColor, RGB(255, 0, 0));
  EXPECT_EQ(c.lockColors.protectColor, RGB(255, 255, 0));
  EXPECT_FALSE(c.lockColors.useBitmap);
  EXPECT_FALSE(c.menuEntries.enableSpecialSwitchCommands);
  EXPECT_FALSE(c.menuEntries.enableSourceDisconnect);
  EXPECT_FALSE(c.salvoMap.showAllSalvos);
  EXPECT_TRUE(c.salvoMap.salvos.empty());
  EXPECT_EQ(c.salvoMap.lastSelectedSalvoID, -1);
  EXPECT_FALSE(c.signalPresence.enableSourceSignalPresenceIndicators);
  EXPECT_FALSE(c.signalPresence.useDatabaseLevelColors);
  // A COLORREF holds red in its low byte, so 0x0000FF00 is green and 0x000000FF is red. Without a
  // "Sections" key there is one section, not none.
  EXPECT_EQ(c.signalPresence.presentColors, (std::vector<COLORREF>{0x0000FF00}));
  EXPECT_EQ(c.signalPresence.notPresentColors, (std::vector<COLORREF>{0x000000FF}));
  EXPECT_TRUE(c.sources.groups.empty());
  EXPECT_EQ(c.sources.numControls, 0);  // lowered to the largest (empty) group
  EXPECT_TRUE(c.events.empty());
}

// The reader takes 0 to 511, more than the 0 to 127 of the wizard's page, and moves other numbers
// to the nearer end: -5 gives 0 and 512 gives 511. The eleven-digit number must saturate as an
// integer before the clamp; if it wrapped, it could come out as an ordinary address.
TEST_F(PanelFileControlTest, PanelAddressIsClampedToTheAddressRange) {
  struct Case {
    const char* line;
    int address;
  } cases[] = {
      {"", 0},
      {"PanelAddress=-5\n", 0},
      {"PanelAddress=0\n", 0},
      {"PanelAddress=127\n", 127},
      {"PanelAddress=511\n", 511},
      {"PanelAddress=512\n", 511},
      {"PanelAddress=99999999999\n", 511},
      {"PanelAddress=0x10\n", 16},
      {"PanelAddress=abc\n", 0},
  };
  for (const Case& c : cases) {
    PanelFile file = File(std::string("[Preferences]\n") + c.line);
    // None of the cases names a style, so ReadStyle gives PANEL_STYLE_NONE; the address is read
    // all the same.
    EXPECT_EQ(file.ReadPreferences(file.ReadStyle()).panelAddress, c.address) << c.line;
  }
}

// The destination is a 1-based number (0 for none); a value outside that
// range, down to the smallest integer, is brought into it before anyone
// subtracts 1 from it.
TEST_F(PanelFileControlTest, InitialDestinationIsReadIntoTheDestinationRange) {
  // An absent key gives 1, the first destination, while a written 0 is kept as no destination. The
  // upper edge lies between 16383, which stays, and 16384, which is lowered to it.
  struct Case {
    const char* line;
    int destination;
  } cases[] = {
      {"", 1},
      {"InitialDestination=0\n", 0},
      {"InitialDestination=7\n", 7},
      {"InitialDestination=16383\n", 16383},
      {"InitialDestination=16384\n", 16383},
      {"InitialDestination=-1\n", 0},
      {"InitialDestination=-2147483648\n", 0},
      {"InitialDestination=2147483647\n", 16383},
  };
  for (const Case& c : cases) {
    // The key is read for some styles only, single bus among them, so the text has to name one;
    // otherwise the default would hide what the line holds.
    PanelFile file = File(std::string("[Preferences]\nPanelStyle=SingleBusPanel\n") + c.line);
    EXPECT_EQ(file.ReadPreferences(file.ReadStyle()).initialDestination, c.destination) << c.line;
  }
}

// Style names are compared with their case, unlike the names of sections and keys: "matrixpanel"
// and "Voz96Panel" are no styles. Each value is read from a file and also given to
// PanelStyleFromName directly, and a known style goes back through PanelStyleName, so the two
// directions cannot drift apart.
TEST_F(PanelFileControlTest, PanelStyleMatchesExactlyOneOfTenNames) {
  struct Case {
    const char* value;
    int style;
  } cases[] = {
      {"SingleBusPanel", PANEL_STYLE_SINGLE_BUS},
      {"MultiBusPanel", PANEL_STYLE_MULTI_BUS},
      {"MonitoringPanel", PANEL_STYLE_MONITORING},
      {"QuadSplitterPanel", PANEL_STYLE_QUAD_SPLITTER},
      {"SalvoSequencer", PANEL_STYLE_SALVO_SEQUENCER},
      {"MatrixPanel", PANEL_STYLE_MATRIX},
      {"DoctorPanel", PANEL_STYLE_DOCTOR},
      {"VOZ96Panel", PANEL_STYLE_VOZ96},
      {"SingleBusVideo", PANEL_STYLE_SINGLE_BUS_VIDEO},
      {"AudioSwapPanel", PANEL_STYLE_AUDIO_SWAP},
      {"matrixpanel", PANEL_STYLE_NONE},
      {"MATRIXPANEL", PANEL_STYLE_NONE},
      {"SingleBus", PANEL_STYLE_NONE},
      {"Voz96Panel", PANEL_STYLE_NONE},
      {"", PANEL_STYLE_NONE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(File(std::string("[Preferences]\nPanelStyle=") + c.value + "\n").ReadStyle(), c.style) << c.value;
    EXPECT_EQ(PanelStyleFromName(c.value), c.style) << c.value;
    if (c.style != PANEL_STYLE_NONE) {
      EXPECT_STREQ(PanelStyleName(c.style), c.value);
    }
  }
  // Missing: the default "SingleBus" is no style either.
  EXPECT_EQ(File("[Preferences]\n").ReadStyle(), PANEL_STYLE_NONE);
  // A number that is no style has no name: the result is nullptr, not an empty text, and callers
  // must check for it.
  EXPECT_EQ(PanelStyleName(PANEL_STYLE_NONE), nullptr);
  EXPECT_EQ(PanelStyleName(kPanelStyleCount), nullptr);
}

// Almost every value in the text differs from its default, so a key read by mistake shows up. Only
// the name and the address come through: UseTake=1 stays off, ShowStatus=0 stays on, and neither
// margin, 77 or 78, replaces the 10. "matrixpanel" counts as no style because of its case.
TEST_F(PanelFileControlTest, WithoutAStyleNoOptionSizeOrColourIsRead) {
  const PanelConfig c = File(
                            "[Preferences]\nPanelStyle=matrixpanel\nPanelName=Lower\nPanelAddress=9\n"
                            "UseTake=1\nAllowResizing=1\nShowStatus=0\n"
                            "[SingleBusSizes]\nMargin=77\n[MatrixSizes]\nMargin=78\n"
                            "[Locks&Protects]\nLockColor=1,2,3\n[LevelColors]\nAFVRed=9\n"
                            "[SignalPresenceSettings]\nSections=3\n")
                            .ReadPanelConfig(10, 10);
  EXPECT_EQ(c.preferences.style, PANEL_STYLE_NONE);
  EXPECT_STREQ(c.preferences.panelName, "Lower");
  EXPECT_EQ(c.preferences.panelAddress, 9);
  EXPECT_FALSE(c.preferences.useTake);
  EXPECT_FALSE(c.preferences.allowResizing);
  EXPECT_TRUE(c.preferences.showStatus);
  EXPECT_EQ(c.sizes.margin, 10);
  EXPECT_EQ(c.lockColors.lockColor, RGB(255, 0, 0));
  EXPECT_EQ(c.levelColors.afv, RGB(0, 0, 0));
  // Sections=3 is ignored too, which leaves the one default section.
  EXPECT_EQ(c.signalPresence.presentColors.size(), 1u);
}

// The fifty characters include the terminating zero, so 49 of the 60 letters remain.
TEST_F(PanelFileControlTest, PanelNameIsReadIntoFiftyCharacters) {
  const std::string longName(60, 'N');
  PanelFile file = File("[Preferences]\nPanelStyle=SingleBusPanel\nPanelName=" + longName + "\n");
  EXPECT_EQ(file.ReadPreferences(PANEL_STYLE_SINGLE_BUS).panelName.str(), std::string(49, 'N'));
}

// One text is read through all ten styles. Its values differ from the defaults, so a field that
// still shows its default was not read for that style. The style is passed in directly, which is
// why the text needs no PanelStyle. The odd capitals in the background keys check that key names
// ignore case.
TEST_F(PanelFileControlTest, StyleDependentPreferencesAreReadOnlyForTheirStyles) {
  PanelFile file = File(
      "[Preferences]\nUseTake=1\nRememberLastDest=0\nInitialDestination=4\nResetSourceOnNewVenue=1\n"
      "SalvOnLineModeHeight=77\nActiveSalvosGroupHeight=66\nActiveSalvosGroupWidth=55\n"
      "ShowActiveSalvos=0\nSalvoBackGroundR=9\nSalvoBackgroundG=8\nSALVOBACKGROUNDB=7\nAllowResizing=1\n");
  // Some rows to read the table by: style 7 alone takes ResetSourceOnNewVenue; styles 1, 5 and 9
  // take the group height 66 where the others keep 100; style 5 alone takes the background 9,8,7
  // but keeps the default width 120. Styles 3 and 4 keep the destination defaults, TRUE and 1, as
  // style 5 does.
  struct Case {
    int style;
    BOOL useTake;
    BOOL rememberLastDest;
    int initialDestination;
    BOOL resetSource;
    int salvOnLineHeight;
    int activeHeight;
    int activeWidth;
    BOOL showActive;
    COLORREF background;
  } cases[] = {
      {0, TRUE, FALSE, 4, FALSE, 77, 100, 55, FALSE, RGB(0, 0, 0)},
      {1, TRUE, FALSE, 4, FALSE, 77, 66, 55, FALSE, RGB(0, 0, 0)},
      {2, TRUE, FALSE, 4, FALSE, 77, 100, 55, FALSE, RGB(0, 0, 0)},
      {3, TRUE, TRUE, 1, FALSE, 50, 100, 120, TRUE, RGB(0, 0, 0)},
      {4, FALSE, TRUE, 1, FALSE, 50, 100, 120, TRUE, RGB(0, 0, 0)},
      {5, TRUE, TRUE, 1, FALSE, 77, 66, 120, FALSE, RGB(9, 8, 7)},
      {6, TRUE, FALSE, 4, FALSE, 77, 100, 55, FALSE, RGB(0, 0, 0)},
      {7, TRUE, FALSE, 4, TRUE, 77, 100, 55, FALSE, RGB(0, 0, 0)},
      {8, TRUE, FALSE, 4, FALSE, 77, 100, 55, FALSE, RGB(0, 0, 0)},
      {9, TRUE, FALSE, 4, FALSE, 77, 66, 55, FALSE, RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    const PanelPreferences p = file.ReadPreferences(c.style);
    EXPECT_EQ(p.useTake, c.useTake);
    EXPECT_EQ(p.rememberLastDest, c.rememberLastDest);
    EXPECT_EQ(p.initialDestination, c.initialDestination);
    EXPECT_EQ(p.resetSourceOnNewVenue, c.resetSource);
    EXPECT_EQ(p.salvOnLineModeHeight, c.salvOnLineHeight);
    EXPECT_EQ(p.activeSalvosGroupHeight, c.activeHeight);
    EXPECT_EQ(p.activeSalvosGroupWidth, c.activeWidth);
    EXPECT_EQ(p.showActiveSalvos, c.showActive);
    EXPECT_EQ(p.salvoBackground, c.background);
    EXPECT_TRUE(p.allowResizing);  // read for every style
  }
}

// The margins 1 to 4 tell which section a style was read from. The other keys are also put into
// sections whose styles do not use them, such as DestControlWidth=99 for the single bus and
// CircleRatio=34 for the multi-bus, and there the defaults 10 and 100 must stay.
TEST_F(PanelFileControlTest, SizesComeFromTheStylesSectionOnly) {
  PanelFile file = File(
      "[SingleBusSizes]\nMargin=1\nDestControlWidth=99\n"
      "[MultiBusSizes]\nMargin=2\nDestControlWidth=30\nDestControlOffsetY=45\nCircleRatio=34\n"
      "[MatrixSizes]\nMargin=3\nDestControlWidth=40\nCircleRatio=33\nUseAFVColor=1\nShowEDH=1\n"
      "[QuadSplitterSizes]\nMargin=4\nDestControlWidth=50\nDestControlOffsetY=44\n");
  // Several styles share a section: 0, 2, 6, 7 and 8 use the single-bus sizes, 1 and 9 the
  // multi-bus ones. Style 4 and PANEL_STYLE_NONE have no section, so their margin is the default
  // 10. DestControlOffsetY is taken for style 3 alone: its 44 is read, the 45 of the multi-bus
  // section is not.
  struct Case {
    int style;
    const char* section;
    int margin;
    int destControlWidth;
    int destControlOffsetY;
    int circleRatio;
    BOOL useAFVColor;
  } cases[] = {
      {0, "SingleBusSizes", 1, 10, 10, 100, FALSE},
      {1, "MultiBusSizes", 2, 30, 10, 100, FALSE},
      {2, "SingleBusSizes", 1, 10, 10, 100, FALSE},
      {3, "QuadSplitterSizes", 4, 50, 44, 100, FALSE},
      {4, nullptr, 10, 10, 10, 100, FALSE},
      {5, "MatrixSizes", 3, 40, 10, 33, TRUE},
      {6, "SingleBusSizes", 1, 10, 10, 100, FALSE},
      {7, "SingleBusSizes", 1, 10, 10, 100, FALSE},
      {8, "SingleBusSizes", 1, 10, 10, 100, FALSE},
      {9, "MultiBusSizes", 2, 30, 10, 100, FALSE},
      {PANEL_STYLE_NONE, nullptr, 10, 10, 10, 100, FALSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    if (c.section)
      EXPECT_STREQ(PanelSizeSectionName(c.style), c.section);
    else
      EXPECT_EQ(PanelSizeSectionName(c.style), nullptr);
    const PanelSizes z = file.ReadSizes(c.style);
    EXPECT_EQ(z.margin, c.margin);
    EXPECT_EQ(z.destControlWidth, c.destControlWidth);
    EXPECT_EQ(z.destControlOffsetY, c.destControlOffsetY);
    EXPECT_EQ(z.circleRatio, c.circleRatio);
    EXPECT_EQ(z.useAFVColor, c.useAFVColor);
  }
  // The file gives the first three of these no value, so they show the control program's matrix
  // defaults, 200, 100 and 0; the wizard's are 250, 150 and 5. ShowEDH=1 does come from the file.
  const PanelSizes matrix = PanelFile(path_.c_str()).ReadSizes(PANEL_STYLE_MATRIX);
  EXPECT_EQ(matrix.controlSectionWidth, 200);
  EXPECT_EQ(matrix.maxCircleSize, 100);
  EXPECT_EQ(matrix.minCircleSize, 0);
  EXPECT_TRUE(matrix.showEDH);
}

// Sizes, positions and counts that would overflow a layout's sums are held
// to their ranges as both programs read them; a value inside its range
// stays as written.
TEST_F(PanelFileControlTest, SizesPositionsAndCountsAreHeldToTheirRanges) {
  // The largest and smallest int still parse exactly, so the results below come from the range of
  // each field and not from the saturation of the number reader. CircleRatio=101 and
  // DestControlHeight=4097 check that modest excesses are lowered as well.
  const std::string huge = "2147483647", low = "-2147483648";
  const PanelFile file = File("[Preferences]\nPanelStyle=MatrixPanel\nSalvOnLineModeHeight=" + huge +
                              "\nSalvEditModeHeight=" + low + "\nActiveSalvosGroupHeight=" + huge +
                              "\n[MatrixSizes]\nMargin=" + huge + "\nSourceButtonWidth=" + huge +
                              "\nSourceButtonHeight=999\nTopMargin=" + low + "\nDestinationVerticalOffset=" + low +
                              "\nCircleRatio=101\nMaxCircleSize=" + huge + "\nDestControlHeight=4097\n"
                              "[Window]\nLeft=" + low + "\nTop=12\nRight=" + huge + "\nBottom=700\n"
                              "[LogicalSources]\nNumControls=" + huge + "\n");
  // The limit depends on the field: buttons and circles stop at kMaxPanelKeySize, while the margin
  // and the destination control's height may go up to kMaxPanelScreenExtent.
  const PanelSizes z = file.ReadSizes(PANEL_STYLE_MATRIX);
  EXPECT_EQ(z.margin, kMaxPanelScreenExtent);
  EXPECT_EQ(z.sourceButtonWidth, kMaxPanelKeySize);
  EXPECT_EQ(z.sourceButtonHeight, 999);  // inside: as written
  // The top margin cannot go below 0, but the vertical offset next to it may be negative, down to
  // the negated limit.
  EXPECT_EQ(z.topMargin, 0);
  EXPECT_EQ(z.destinationVerticalOffset, -kMaxPanelScreenExtent);
  EXPECT_EQ(z.circleRatio, kMaxPanelCircleRatio);
  EXPECT_EQ(z.maxCircleSize, kMaxPanelKeySize);
  EXPECT_EQ(z.destControlHeight, kMaxPanelScreenExtent);
  const PanelPreferences p = file.ReadPreferences(PANEL_STYLE_MATRIX);
  EXPECT_EQ(p.salvOnLineModeHeight, kMaxPanelWideSize);
  EXPECT_EQ(p.salvEditModeHeight, 0);
  EXPECT_EQ(p.activeSalvosGroupHeight, kMaxPanelKeySize);
  // Window coordinates may lie on either side of 0, so the range is symmetric. Each edge is held
  // on its own: 12 and 700 stay although left and right are both moved.
  const RECT w = file.ReadWindow();
  EXPECT_EQ(w.left, -kMaxPanelWindowCoordinate);
  EXPECT_EQ(w.top, 12);
  EXPECT_EQ(w.right, kMaxPanelWindowCoordinate);
  EXPECT_EQ(w.bottom, 700);
  // The wizard's own reading holds them the same way.
  PanelSettings s;
  file.ReadPanelFile(s);
  EXPECT_EQ(s.sourceButtonWidth, kMaxPanelKeySize);
  EXPECT_EQ(s.salvOnLineModeHeight, kMaxPanelWideSize);
  EXPECT_EQ(s.salvEditModeHeight, 0);
  EXPECT_EQ(s.circleRatio, kMaxPanelCircleRatio);
  // The wizard's reading caps the count but does not lower it to the sources found: this file has
  // none, and ReadSourceGroups would give 0 for it.
  EXPECT_EQ(s.numControls, kMaxPanelGroupEntries);
}

// The file counts sources from 1 and the lists count from 0, so Source1=3 is member 2. A group is
// read from entry 1 up and ends at the first entry that is absent or outside 1 to the number of
// logical sources; entries after it are lost even when they are valid.
TEST_F(PanelFileControlTest, GroupsFollowTheControlProgramsListRules) {
  // In the second case group 1 takes Source1=2 from its own section and, finding no Source2 there,
  // goes on with Source2=5 and Source3=6 of [LogicalSources]: members 1, 4, 5. Source1=9 is not
  // used because the group has its own first entry. Group 2 gets no such help, so its lone
  // Source2=2 makes it empty and ends the groups.
  struct Case {
    const char* name;
    std::string text;
    int logical;
    std::vector<std::vector<int>> groups;
    int numControls;
  } cases[] = {
      {"older layout", "[LogicalSources]\nNumControls=9\nSource1=3\nSource2=4\n", 10, {{2, 3}}, 2},
      {"group 1 goes on in the older layout",
       "[SourceGroup1]\nSource1=2\n[LogicalSources]\nSource1=9\nSource2=5\nSource3=6\n", 10, {{1, 4, 5}}, 3},
      {"a number outside the logical sources ends the group",
       "[SourceGroup1]\nSource1=2\nSource2=11\nSource3=3\n[SourceGroup2]\nSource1=1\nSource2=0\nSource3=4\n",
       10, {{1}, {0}}, 1},
      {"the first empty group ends the groups",
       "[LogicalSources]\nNumControls=3\n[SourceGroup1]\nSource1=1\nSource2=2\n"
       "[SourceGroup2]\nGroupName=Empty\n[SourceGroup3]\nSource1=3\n",
       10, {{0, 1}}, 2},
      {"later groups do not use the older layout",
       "[SourceGroup1]\nSource1=1\n[SourceGroup2]\nSource2=2\n[LogicalSources]\nSource1=5\nSource2=6\n", 10,
       {{0, 5}}, 2},
      {"the count is lowered to the logical sources",
       "[LogicalSources]\nNumControls=12\n[SourceGroup1]\nSource1=1\nSource2=2\nSource3=3\n", 2, {{0, 1}}, 2},
      {"a count below the largest group stays", "[LogicalSources]\nNumControls=2\n[SourceGroup1]\n"
                                                "Source1=1\nSource2=2\nSource3=3\n",
       10, {{0, 1, 2}}, 2},
      {"a negative count becomes 0", "[LogicalSources]\nNumControls=-4\n[SourceGroup1]\nSource1=1\n", 10, {{0}}, 0},
      {"no logical sources, no groups", "[SourceGroup1]\nSource1=1\n", 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PanelGroupList list = File(c.text).ReadSourceGroups(c.logical);
    // Must stop the test on a mismatch, because the loop below indexes both lists with the
    // expected size.
    ASSERT_EQ(list.groups.size(), c.groups.size());
    for (size_t i = 0; i < c.groups.size(); ++i) EXPECT_EQ(list.groups[i].members, c.groups[i]);
    // The count is lowered to the largest group but not raised to it: 9 with two members gives 2,
    // while 2 with three members stays 2.
    EXPECT_EQ(list.numControls, c.numControls);
  }
}

// The reader takes at most 50 groups and 19 characters of a group's name.
TEST_F(PanelFileControlTest, GroupNamesAndCountsAreBounded) {
  std::string text = "[LogicalDestinations]\nNumDestControls=7\n";
  // One group more than is read. All 51 destination numbers lie within the 100 logical
  // destinations, so the list can only end because of the limit on groups, not because of a bad
  // member.
  for (int g = 1; g <= 51; ++g)
    text += "[DestGroup" + std::to_string(g) + "]\nGroupName=" + std::string(30, 'G') + "\nDestination1=" +
            std::to_string(g) + "\n";
  const PanelGroupList list = File(text).ReadDestinationGroups(100);
  ASSERT_EQ(list.groups.size(), 50u);
  // The last group kept is [DestGroup50] with Destination1=50, which is index 49.
  EXPECT_EQ(list.groups[49].members, (std::vector<int>{49}));
  EXPECT_EQ(list.groups[0].name.str(), std::string(19, 'G'));
  // Each group has one member, so the written count of 7 drops to 1.
  EXPECT_EQ(list.numControls, 1);
}

// A valid 1 MB file: 4 source groups of 16383 entries each. Read in linear
// time (one parse, indexed lookups); the quadratic reading took minutes
// here and ran into the test's time-out.
TEST_F(PanelFileControlTest, FullGroupsReadWholeAndInOrder) {
  // Entry i of group g holds (i + g) % 16383 + 1. That stays within 1 to 16383, so no entry ends
  // its group early, and it shifts by one from group to group, so entries read from the wrong
  // group or in the wrong order give other values.
  std::string text;
  for (int g = 1; g <= 4; ++g) {
    text += "[SourceGroup" + std::to_string(g) + "]\nGroupName=Group " + std::to_string(g) + "\n";
    for (int i = 1; i <= kMaxPanelGroupEntries; ++i)
      text += "Source" + std::to_string(i) + "=" + std::to_string((i + g) % kMaxPanelGroupEntries + 1) + "\n";
  }
  // Keeps the input large; with a small file a slow lookup would pass unnoticed.
  ASSERT_GT(text.size(), 1000000u);
  const PanelGroupList list = File(text).ReadSourceGroups(kMaxPanelGroupEntries);
  ASSERT_EQ(list.groups.size(), 4u);
  for (int g = 0; g < 4; ++g) {
    const auto& members = list.groups[static_cast<size_t>(g)].members;
    ASSERT_EQ(members.size(), static_cast<size_t>(kMaxPanelGroupEntries)) << g;
    // Here g counts from 0, hence the extra 1. For the first group the file holds (1 + 1) % 16383
    // + 1 = 3 as its first entry, index 2, and (16383 + 1) % 16383 + 1 = 2 as its last, index 1.
    EXPECT_EQ(members.front(), (1 + g + 1) % kMaxPanelGroupEntries);
    EXPECT_EQ(members.back(), (kMaxPanelGroupEntries + g + 1) % kMaxPanelGroupEntries);
  }
}

// Bytes put into the file in place through a shared mapping: once its page
// has been written that way, later writes leave the file's size and time
// stamps as they were, so only the bytes tell the file has changed.
class MappedPanelFile {
 public:
  // Any step that fails leaves m_at at MAP_FAILED; a constructor cannot return an error, so the
  // failure shows when Put returns false.
  MappedPanelFile(const std::string& path, size_t size) : m_size(size) {
    m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    // The file needs its full length before the mapping is used: touching a mapped page that lies
    // wholly past the end of the file raises SIGBUS.
    if (m_fd >= 0 && ftruncate(m_fd, static_cast<off_t>(size)) == 0)
      m_at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
  }
  ~MappedPanelFile() {
    // The mapping and the descriptor are released separately, since the file may have been opened
    // without being mapped.
    if (m_at != MAP_FAILED) munmap(m_at, m_size);
    if (m_fd >= 0) close(m_fd);
  }
  // Takes only a text of exactly the mapped size. A longer one would run past the mapping, and a
  // shorter one would leave the end of the previous text in the file.
  bool Put(const std::string& text) {
    if (m_at == MAP_FAILED || text.size() != m_size) return false;
    std::memcpy(m_at, text.data(), text.size());
    return true;
  }

 private:
  size_t m_size;
  int m_fd = -1;
  // mmap reports an error with MAP_FAILED, not with nullptr, so that value marks "no mapping" from
  // the start.
  void* m_at = MAP_FAILED;
};

// The two group lists of one PanelFile are two readings of the file: a
// change between them, even one that leaves size and time stamps as they
// were, is in the second, which reads as a first open of the changed file
// does. Values are read where the file holds them: hexadecimal, longer than
// any number, and the last bytes of a file without a final line end.
TEST_F(PanelFileControlTest, EachGroupListReadsTheFileAsItIsThen) {
  // Both numbers must be single digits: then all texts have the same length, as Put demands. The
  // sources are written in three ways, as 1, as 0x02 and as seventy zeros before the digit, and
  // the last destination ends the file without a line end.
  auto text = [](int a, int b) {
    return "[SourceGroup1]\nGroupName=S\nSource1=" + std::to_string(a) + "\nSource2=0x0" + std::to_string(b) +
           "\nSource3= " + std::string(70, '0') + std::to_string(a) + "\n[DestGroup1]\nGroupName=D\n"
           "Destination1=" + std::to_string(b) + "\nDestination2=" + std::to_string(a);
  };
  const std::string before = text(1, 2), after = text(3, 4);
  ASSERT_EQ(before.size(), after.size());
  // Reads the same bytes from a file under a new name, as a first opening would, to compare with
  // the reader that has lived through the changes.
  auto fresh = [&](const std::string& bytes, bool sources) {
    const std::string copy = dir_ + "/Copy" + std::to_string(++copies_) + ".pan";
    WriteTextFile(copy, bytes);
    const PanelFile file(copy.c_str());
    return sources ? file.ReadSourceGroups(10) : file.ReadDestinationGroups(10);
  };
  // A list without groups gives an empty vector, so a failed reading shows as a mismatch instead
  // of an access out of range.
  auto members = [](const PanelGroupList& list) {
    return list.groups.empty() ? std::vector<int>() : list.groups[0].members;
  };

  MappedPanelFile mapped(path_, before.size());
  ASSERT_TRUE(mapped.Put(before));
  const PanelFile file(path_.c_str());
  const PanelGroupList sources = file.ReadSourceGroups(10);
  // text(1, 2) holds the sources 1, 2, 1 and the destinations 2, 1, which are 0, 1, 0 and 1, 0
  // counted from 0.
  EXPECT_EQ(members(sources), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(members(sources), members(fresh(before, true)));
  EXPECT_EQ(members(file.ReadDestinationGroups(10)), (std::vector<int>{1, 0}));

  // The file changes under the open reader while its length stays the same. The destinations are
  // asked for first, so a reader that had kept the whole file from the source reading would still
  // give 1, 0 instead of 3, 2.
  ASSERT_TRUE(mapped.Put(after));
  const PanelGroupList destinations = file.ReadDestinationGroups(10);
  EXPECT_EQ(members(destinations), (std::vector<int>{3, 2}));
  EXPECT_EQ(members(destinations), members(fresh(after, false)));
  EXPECT_EQ(members(file.ReadSourceGroups(10)), (std::vector<int>{2, 3, 2}));
  EXPECT_EQ(members(file.ReadSourceGroups(10)), members(fresh(after, true)));

  // Going back to the first bytes is a change like any other; results of the middle text must not
  // come back.
  ASSERT_TRUE(mapped.Put(before));
  EXPECT_EQ(members(file.ReadSourceGroups(10)), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(members(file.ReadDestinationGroups(10)), (std::vector<int>{1, 0}));
}

// A duration out of range is replaced, not moved to the nearer end as sizes are: 24 and 3001 both
// give 1000. The ends 25 and 3000 belong to the range.
TEST_F(PanelFileControlTest, ChopDurationOutsideItsRangeBecomesOneSecond) {
  struct Case {
    const char* line;
    int duration;
  } cases[] = {
      {"", 1000}, {"Duration=24\n", 1000}, {"Duration=25\n", 25},   {"Duration=3000\n", 3000},
      {"Duration=3001\n", 1000}, {"Duration=500\n", 500}, {"Duration=-1\n", 1000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(File(std::string("[Chop]\nEnabled=1\n") + c.line).ReadChop().durationMs, c.duration) << c.line;
  // The switch need not be 1 to be on: 2 counts as TRUE.
  EXPECT_TRUE(File("[Chop]\nEnabled=2\n").ReadChop().enabled);
}

// Ports are numbered from 0, unlike sources, salvos and events, which start at 1. An entry is two
// numbers and a text, and the first one that does not fit ends the list, whatever follows.
TEST_F(PanelFileControlTest, BidirectionalPortsEndAtTheFirstBadEntry) {
  // In the first case Port2=5,6 has no text, so the valid Port3 is never reached. The second case
  // sets the shortest entry: "1,2,x" with five characters is taken, "1,2," with four is not. A
  // count of 1 gives no ports at all, even though Port0 is valid.
  struct Case {
    const char* name;
    const char* text;
    int style;
    std::vector<std::string> ports;
  } cases[] = {
      {"ports read until one lacks its text",
       "Enabled=1\nNumberOfPorts=4\nPort0=1,2,Studio A\nPort1=3,4,B x\nPort2=5,6\nPort3=7,8,C\n",
       PANEL_STYLE_MATRIX, {"1,2,Studio A", "3,4,B x"}},
      {"five characters are enough", "Enabled=1\nNumberOfPorts=2\nPort0=1,2,x\nPort1=1,2,\n",
       PANEL_STYLE_MATRIX, {"1,2,x"}},
      {"the count bounds the list", "Enabled=1\nNumberOfPorts=2\nPort0=1,2,a\nPort1=3,4,b\nPort2=5,6,c\n",
       PANEL_STYLE_MATRIX, {"1,2,a", "3,4,b"}},
      {"one port is not read", "Enabled=1\nNumberOfPorts=1\nPort0=1,2,a\n", PANEL_STYLE_MATRIX, {}},
      {"switched off", "Enabled=0\nNumberOfPorts=2\nPort0=1,2,a\n", PANEL_STYLE_MATRIX, {}},
      {"matrix panels only", "Enabled=1\nNumberOfPorts=2\nPort0=1,2,a\n", PANEL_STYLE_SINGLE_BUS, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PanelBidirectionalRouting b =
        File(std::string("[BidirectionalRouting]\n") + c.text).ReadBidirectionalRouting(c.style);
    std::vector<std::string> ports;
    // Each port is put back into its written form, so that one comparison covers both numbers, the
    // text and the order.
    for (const PanelBidirectionalPort& p : b.ports)
      ports.push_back(std::to_string(p.first) + "," + std::to_string(p.second) + "," + p.text.str());
    EXPECT_EQ(ports, c.ports);
  }
}

// Both lists are read from entry 1 until one is absent or out of range, so a bad entry hides the
// valid ones after it.
TEST_F(PanelFileControlTest, EventListAndSalvoMapEndAtTheirFirstBadEntry) {
  const std::vector<PanelEvent> events =
      File("[EventList]\nEventTime1=5\nEventSalvo1=4\nEventTime2=254\nEventSalvo2=0\n"
           "EventTime3=255\nEventSalvo3=1\nEventTime4=1\nEventSalvo4=1\n")
          .ReadEventList();
  // Times are written in seconds and kept in milliseconds, 5 as 5000. 254 is still accepted and
  // 255 ends the list, so event 4 is not read although it is valid. Salvo 0 is a proper number
  // here, not an end mark.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].timeMs, 5000);
  EXPECT_EQ(events[0].salvo, 4);
  EXPECT_EQ(events[1].timeMs, 254000);
  EXPECT_EQ(events[1].salvo, 0);
  // A time without its salvo is no event, so the list ends before its first entry.
  EXPECT_TRUE(File("[EventList]\nEventTime1=5\n").ReadEventList().empty());

  const PanelSalvoMap map =
      File("[SalvoMap]\nShowAllSalvos=1\nSalvo1=3\nSalvo2=0\nSalvo3=-1\nSalvo4=5\nLastSelectedSalvoID=7\n"
           "SalvoEditorExe=/opt/vantrel/bin32/pellum\n")
          .ReadSalvoMap();
  EXPECT_TRUE(map.showAllSalvos);
  // Salvo3=-1 ends the list and the 5 after it is lost; the 0 before it counts as a salvo.
  EXPECT_EQ(map.salvos, (std::vector<int>{3, 0}));
  EXPECT_EQ(map.lastSelectedSalvoID, 7);
  EXPECT_STREQ(map.salvoEditorExe, "/opt/vantrel/bin32/pellum");
  // The absent key stays empty: this reading does not fill in the default editor file.
  EXPECT_STREQ(map.salvoEditorPanFile, "");
}

// Covers the three ways a colour is stored: "r,g,b" in one key, one key for each component, and
// one number with red in the low byte.
TEST_F(PanelFileControlTest, ColoursReadInBothForms) {
  PanelFile file = File(
      "[Preferences]\nPanelStyle=SingleBusPanel\n"
      "[Locks&Protects]\nLockColor=1,2,300\nProtectColor=7\n"
      "[LevelColors]\nAFVGreen=0x80\nLevel15Blue=255\nLevel0Red=1\n"
      "[SignalPresenceSettings]\nSections=2\nSection0PresentColor=0x000000FF\n"
      "Section1NotPresentColor=0x00FF0000\n");
  const PanelLockColors locks = file.ReadLockColors(PANEL_STYLE_SINGLE_BUS);
  // 300 keeps its low 8 bits, 300 - 256 = 44.
  EXPECT_EQ(locks.lockColor, RGB(1, 2, 44));
  // "7" gives red alone; green and blue stay from the default yellow 255,255,0.
  EXPECT_EQ(locks.protectColor, RGB(7, 255, 0));
  const PanelLevelColors levels = file.ReadLevelColors(PANEL_STYLE_SINGLE_BUS);
  // With a key for each component the absent ones are 0, from the black default; 0x80 is 128.
  EXPECT_EQ(levels.afv, RGB(0, 128, 0));
  EXPECT_EQ(levels.levels[0], RGB(1, 0, 0));
  EXPECT_EQ(levels.levels[15], RGB(0, 0, 255));
  const PanelSignalPresence presence = file.ReadSignalPresence(PANEL_STYLE_SINGLE_BUS);
  // 0x000000FF is red in the Windows layout.
  EXPECT_EQ(presence.presentColors, (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 255, 0)}));
  // Section 0 names no colour for a signal that is not present and so gets the default red;
  // section 1 gives 0x00FF0000, which is blue.
  EXPECT_EQ(presence.notPresentColors, (std::vector<COLORREF>{RGB(255, 0, 0), RGB(0, 0, 255)}));
}

// A section is read only when the style uses it. For other styles the result holds the defaults,
// even though the file has values.
TEST_F(PanelFileControlTest, StyleSectionsAreReadForTheirStyles) {
  PanelFile file = File(
      "[CategoryIndex]\nDestinations=D\nUsePanelDests=0\n"
      "[AudioSwap]\nEmbedders=E1,E2\n"
      "[VideoMonitor]\nWidth=640\nLogoBitmap=logo.bmp\n"
      "[QuadSplitterMap]\nQuad3Dest=9\nQuadOutputSource=4\n");
  EXPECT_STREQ(file.ReadCategoryIndex(PANEL_STYLE_MULTI_BUS).destinations, "D");
  EXPECT_FALSE(file.ReadCategoryIndex(PANEL_STYLE_AUDIO_SWAP).usePanelDests);
  // The file says "D", but a single-bus panel has no category index, so the default "." stays.
  EXPECT_STREQ(file.ReadCategoryIndex(PANEL_STYLE_SINGLE_BUS).destinations, ".");
  EXPECT_STREQ(file.ReadAudioSwap(PANEL_STYLE_AUDIO_SWAP).embedders, "E1,E2");
  EXPECT_STREQ(file.ReadAudioSwap(PANEL_STYLE_AUDIO_SWAP).deEmbedders, ".");
  EXPECT_STREQ(file.ReadAudioSwap(PANEL_STYLE_MULTI_BUS).embedders, ".");
  const PanelVideoMonitor video = file.ReadVideoMonitor(PANEL_STYLE_SINGLE_BUS_VIDEO);
  EXPECT_EQ(video.width, 640);
  // The file gives a width only; the height and the offset are defaults.
  EXPECT_EQ(video.height, 240);
  EXPECT_EQ(video.lockProtOffsetY, 40);
  // A stored file lies beside the panel file; without one the default name.
  EXPECT_EQ(video.logoBitmap.str(), dir_ + "/logo.bmp");
  // The default name is returned as it is; only a name stored in the file is joined to the panel's
  // folder.
  EXPECT_STREQ(file.ReadVideoMonitor(PANEL_STYLE_SINGLE_BUS).logoBitmap, "Norvex.bmp");
  const PanelQuadSplitterMap quad = file.ReadQuadSplitterMap(PANEL_STYLE_QUAD_SPLITTER);
  // Quad3Dest is element 2 of the array. The quads not in the file default to their own number, 1
  // for the first, as the third does below when the style does not read the section.
  EXPECT_EQ(quad.quadDest[0], 1);
  EXPECT_EQ(quad.quadDest[2], 9);
  EXPECT_EQ(quad.pictureMonitorDest, 5);
  EXPECT_EQ(quad.quadOutputSource, 4);
  EXPECT_EQ(file.ReadQuadSplitterMap(PANEL_STYLE_MATRIX).quadDest[2], 3);
}

TEST_F(PanelFileControlTest, WrittenKeysReadBackAndShortenedSalvoListsLoseTheirTail) {
  PanelFile file = File("[SalvoMap]\nSalvo1=1\nSalvo2=2\nSalvo3=3\nSalvo9=9\nShowAllSalvos=0\n");
  // The new list has two entries, so Salvo3 has to go: the reader runs on until an entry is absent
  // or bad and would otherwise return 7, 0, 3. Salvo9 goes too, although it lies behind a gap.
  ASSERT_EQ(file.WriteSalvoList({7, 0}), PANELFILE_OK);
  EXPECT_EQ(file.ReadSalvoMap().salvos, (std::vector<int>{7, 0}));
  // Looks at the keys themselves, because ReadSalvoMap stops at the absent Salvo3 and could not
  // tell whether Salvo9 was still there.
  const IniSnapshot snap = IniSnapshot::Load(path_);
  EXPECT_EQ(snap.Find("SalvoMap", "Salvo3"), nullptr);
  EXPECT_EQ(snap.Find("SalvoMap", "Salvo9"), nullptr);
  EXPECT_NE(snap.Find("SalvoMap", "ShowAllSalvos"), nullptr);

  // Values the writer refuses: a negative salvo, a list of 256 entries and destination 0, even
  // though the reader accepts a stored 0.
  EXPECT_EQ(file.WriteSalvoList({1, -2}), PANELFILE_BAD_VALUE);
  EXPECT_EQ(file.WriteSalvoList(std::vector<int>(256, 1)), PANELFILE_BAD_VALUE);
  EXPECT_EQ(file.WriteInitialDestination(0), PANELFILE_BAD_VALUE);

  ASSERT_EQ(file.WriteInitialDestination(12), PANELFILE_OK);
  EXPECT_EQ(file.ReadPreferences(PANEL_STYLE_SINGLE_BUS).initialDestination, 12);
  ASSERT_EQ(file.WriteWindow(RECT{1, 2, 300, 400}), PANELFILE_OK);
  const RECT w = file.ReadWindow();
  EXPECT_EQ(w.left, 1);
  EXPECT_EQ(w.top, 2);
  EXPECT_EQ(w.right, 300);
  EXPECT_EQ(w.bottom, 400);
  // -1 is allowed for the last selected salvo, while WriteSalvoList refuses negative numbers; it
  // is also the default when the key is absent.
  ASSERT_EQ(file.WriteLastSelectedSalvoID(-1), PANELFILE_OK);
  EXPECT_EQ(file.ReadSalvoMap().lastSelectedSalvoID, -1);

  ASSERT_EQ(file.WriteDatabasePath("/srv/router/Studio.da4"), PANELFILE_OK);
  const IniSnapshot after = IniSnapshot::Load(path_);
  // Stops the test here if the key is absent, since the next line dereferences the result.
  ASSERT_NE(after.Find("DatabasePath", "Path"), nullptr);
  EXPECT_EQ(after.Find("DatabasePath", "Path")->value, "/srv/router");
  EXPECT_EQ(after.Find("DatabasePath", "FileName")->value, "Studio.da4");
  EXPECT_STREQ(file.ReadDatabasePath(), "/srv/router/Studio.da4");
  // The icon file is the database's path with "ics" as its extension.
  EXPECT_STREQ(file.ReadIconFilePath(), "/srv/router/Studio.ics");

  // A database is never written as if it were a panel.
  const std::string database = dir_ + "/Studio.da4";
  // The database does not exist yet, so the refusal can rest only on the path given, and the next
  // check shows that no file was created on the way.
  EXPECT_EQ(PanelFile(database.c_str()).WriteWindow(RECT{0, 0, 1, 1}), PANELFILE_NOT_PANEL);
  EXPECT_FALSE(std::filesystem::exists(database));
}

// Panel files written on Windows carry backslashed and relative paths:
// every reader of the file gets them as absolute POSIX paths, taken from the
// panel file's own folder, and the wizard writes that form back.
TEST_F(PanelFileControlTest, PathsAreReadAsPosixPathsAndWrittenBackSo) {
  // The panel in a folder of its own, so that the folder above is the test's.
  const std::string up = dir_;
  const std::string folder = dir_ + "/studio";
  std::filesystem::create_directories(folder);
  // The folder and name returned are those of the resolved path, not the two stored texts:
  // "/srv/router" with "sub\Studio.da4" comes back as "/srv/router/sub" and "Studio.da4". Blanks
  // around either key are dropped, so a "Path" of one blank means the panel's own folder.
  const struct {
    const char* keys;  // the [DatabasePath] lines
    std::string folder, fileName, database;
  } cases[] = {
      {"Path=..\\Data\nFileName=Studio.da4\n", up + "/Data", "Studio.da4", up + "/Data/Studio.da4"},
      {"Path=\\srv\\router\\\nFileName=Studio.da4\n", "/srv/router", "Studio.da4", "/srv/router/Studio.da4"},
      {"Path=/srv/router\nFileName=sub\\Studio.da4\n", "/srv/router/sub", "Studio.da4", "/srv/router/sub/Studio.da4"},
      {"Path=..\nFileName=Studio.da4\n", up, "Studio.da4", up + "/Studio.da4"},
      {"Path= \nFileName= Studio.da4 \n", folder, "Studio.da4", folder + "/Studio.da4"},
      {"Path=db\nFileName=Studio.da4\n", folder + "/db", "Studio.da4", folder + "/db/Studio.da4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // The salvo editor's path is the same in every case: it starts from the panel's folder and
    // must not follow the changing database "Path".
    WriteTextFile(folder + "/Studio.pan", std::string("[DatabasePath]\n") + c.keys +
                                              "[SalvoMap]\nSalvoEditorPanFile=..\\Panels\\Editor.pan\n");
    const PanelFile file((folder + "/Studio.pan").c_str());
    CString keysFolder, fileName, why;
    file.ReadDatabaseKeys(keysFolder, fileName, &why);
    EXPECT_EQ(keysFolder.str(), c.folder);
    EXPECT_EQ(fileName.str(), c.fileName);
    // A path that resolves leaves the reason empty, so callers can tell the cases apart by it.
    EXPECT_STREQ(why, "");
    EXPECT_EQ(file.ReadDatabasePath().str(), c.database);
    EXPECT_EQ(file.ReadPanelConfig(0, 0).databasePath.str(), c.database);
    EXPECT_EQ(file.ReadSalvoMap().salvoEditorPanFile.str(), up + "/Panels/Editor.pan");
  }

  // The wizard reads the Windows form and writes the POSIX one back.
  File("[Preferences]\nPanelStyle=SingleBusPanel\n[DatabasePath]\nPath=\\srv\\router\nFileName=Studio.da4\n");
  PanelSettings s;
  ReadPanelFile(path_.c_str(), s);
  EXPECT_STREQ(s.databasePath, "/srv/router/Studio.da4");
  // The keys are written from the resolved path in s, which is how the backslashes leave the file.
  ASSERT_EQ(WritePanelFile(path_.c_str(), s), PANELFILE_OK);
  const IniSnapshot after = IniSnapshot::Load(path_);
  ASSERT_NE(after.Find("DatabasePath", "Path"), nullptr);
  EXPECT_EQ(after.Find("DatabasePath", "Path")->value, "/srv/router");
}

// Writes the wizard's settings and reads them with the control program's reader. The values chosen
// differ from that reader's defaults, so a key lost on the way or written under another name shows
// up.
TEST_F(PanelFileControlTest, TheControlProgramOpensAFileTheWizardWrote) {
  PanelSettings s;
  // The wizard numbers its styles differently, so the number must be translated to the style's
  // name in the file and back.
  s.panelStyle = WIZARD_STYLE_MATRIX;
  s.databasePath = dir_ + "/data/Studio.da4";
  s.panelName = "Control Room";
  s.panelAddress = 42;
  s.salvoBackground = RGB(10, 20, 30);
  // More controls than sources on purpose: the reader lowers 16 to the two members.
  s.numControls = 16;
  s.sources = {11, 2};
  s.numDestControls = 16;
  s.destinations = {0, 1, 2};
  s.controlSectionWidth = 260;
  s.lockColor = RGB(1, 2, 3);
  s.presentColors = {RGB(0, 255, 0)};
  s.notPresentColors = {RGB(255, 0, 0)};
  s.useDatabaseLevelColors = FALSE;
  ASSERT_EQ(WritePanelFile(path_.c_str(), s), PANELFILE_OK);

  // Twenty logical sources keep index 11, written as 12, in range; with fewer than twelve the
  // group would end before its first member.
  const PanelConfig c = PanelFile(path_.c_str()).ReadPanelConfig(20, 20);
  EXPECT_EQ(c.preferences.style, PANEL_STYLE_MATRIX);
  EXPECT_STREQ(c.preferences.panelName, "Control Room");
  EXPECT_EQ(c.preferences.panelAddress, 42);
  EXPECT_EQ(c.preferences.salvoBackground, RGB(10, 20, 30));
  // Not set above: TRUE is the wizard's default and FALSE the reader's, so the key must have been
  // written. The same goes for destControlWidth, 100 against 10.
  EXPECT_TRUE(c.preferences.useTake);
  EXPECT_EQ(c.databasePath.str(), dir_ + "/data/Studio.da4");
  EXPECT_EQ(c.sizes.controlSectionWidth, 260);
  EXPECT_EQ(c.sizes.destControlWidth, 100);
  ASSERT_EQ(c.sources.groups.size(), 1u);
  EXPECT_EQ(c.sources.groups[0].members, (std::vector<int>{11, 2}));
  EXPECT_EQ(c.sources.numControls, 2);
  ASSERT_EQ(c.destinations.groups.size(), 1u);
  EXPECT_EQ(c.destinations.numControls, 3);
  EXPECT_EQ(c.lockColors.lockColor, RGB(1, 2, 3));
  EXPECT_EQ(c.signalPresence.presentColors, (std::vector<COLORREF>{RGB(0, 255, 0)}));
  // The wizard writes a window and a last selected salvo as well; without them the reader would
  // give 8 and -1.
  EXPECT_EQ(c.window.right, 640);
  EXPECT_EQ(c.salvoMap.lastSelectedSalvoID, 0);
}

// A bare panel-file name is one in the current folder: "Path=..\db" goes up
// from that folder, never from "." to ".".
TEST_F(PanelFileControlTest, DotDotOfABarePanelNameGoesUpFromTheCurrentFolder) {
  const std::string panels = dir_ + "/panels";
  std::filesystem::create_directories(panels);
  std::filesystem::create_directories(dir_ + "/db");
  WriteTextFile(panels + "/Bare.pan", "[DatabasePath]\nPath=..\\db\nFileName=Studio.da4\n");
  WriteTextFile(dir_ + "/db/Studio.da4", "x");
  // The current folder belongs to the whole process, so it is remembered here and put back before
  // the checks.
  const std::filesystem::path before = std::filesystem::current_path();
  // Everything that resolves the bare name has to run between this change and the one back; the
  // same calls afterwards would look in another folder.
  std::filesystem::current_path(panels);
  const PanelFile file("Bare.pan");
  CString folder, fileName;
  file.ReadDatabaseKeys(folder, fileName);
  const CString database = file.ReadDatabasePath();
  PanelSettings s;
  ReadPanelFile("Bare.pan", s);
  std::filesystem::current_path(before);
  EXPECT_EQ(folder.str(), dir_ + "/db");
  EXPECT_STREQ(fileName, "Studio.da4");
  EXPECT_EQ(database.str(), dir_ + "/db/Studio.da4");
  EXPECT_EQ(s.databasePath.str(), dir_ + "/db/Studio.da4");
}

// A Windows drive path names nothing here: both readers leave the database
// empty and say which path it was, never taking it in the current folder.
TEST_F(PanelFileControlTest, AWindowsDrivePathIsRefusedByName) {
  const std::string refused = "\"C:\\Router\\Data\" is a Windows drive path; it names nothing on this machine.";
  PanelFile file = File("[Preferences]\nPanelStyle=SingleBusPanel\n[DatabasePath]\nPath=C:\\Router\\Data\n"
                        "FileName=Studio.da4\n[SalvoMap]\nSalvoEditorPanFile=D:\\Panels\\salvo.pan\n");
  // The outputs start with text in them to show that a refusal empties them instead of leaving
  // them untouched.
  CString folder = "x", fileName = "y", why;
  file.ReadDatabaseKeys(folder, fileName, &why);
  EXPECT_STREQ(folder, "");
  EXPECT_STREQ(fileName, "");
  EXPECT_EQ(why.str(), refused);
  EXPECT_STREQ(file.ReadDatabasePath(), "");
  // Without a database path there is no icon file either, not a lone extension.
  EXPECT_STREQ(file.ReadIconFilePath(), "");
  const PanelConfig config = file.ReadPanelConfig(0, 0);
  EXPECT_STREQ(config.databasePath, "");
  // The whole configuration is still read; the reason travels with it in databaseProblem.
  EXPECT_EQ(config.databaseProblem.str(), refused);
  // The same rule holds for the salvo editor's panel file on drive D.
  EXPECT_STREQ(file.ReadSalvoMap().salvoEditorPanFile, "");
  PanelSettings s;
  // Stands for a path left from an earlier panel. Were it kept, the wizard could save it into this
  // one.
  s.databasePath = "/stale/Studio.da4";
  CString problem;
  ReadPanelFile(path_.c_str(), s, &problem);
  EXPECT_STREQ(s.databasePath, "");
  EXPECT_EQ(problem.str(), refused);
}

// A database copied from Windows keeps its names in capitals: the icon file
// and the database are the ones there, whatever the case the panel gives.
TEST_F(PanelFileControlTest, TheDatabaseAndItsIconFileAreFoundWhateverTheirCase) {
  std::filesystem::create_directories(dir_ + "/Data");
  WriteTextFile(dir_ + "/Data/STUDIO.DA4", "x");
  WriteTextFile(dir_ + "/Data/Studio.ICS", "x");
  PanelFile file = File("[DatabasePath]\nPath=data\nFileName=Studio.da4\n");
  // Folder and file are both returned as they are spelled on disk: "data" becomes "Data" and
  // "Studio.da4" becomes "STUDIO.DA4".
  EXPECT_EQ(file.ReadDatabasePath().str(), dir_ + "/Data/STUDIO.DA4");
  EXPECT_EQ(file.ReadIconFilePath().str(), dir_ + "/Data/Studio.ICS");
  // Without one the icon file keeps the spelling the database gives it.
  std::filesystem::remove(dir_ + "/Data/Studio.ICS");
  // The base name comes from the database found on disk, hence the capitals, and the extension is
  // the lower-case one the reader adds.
  EXPECT_EQ(file.ReadIconFilePath().str(), dir_ + "/Data/STUDIO.ics");
  // The panel file itself is found whatever its case.
  EXPECT_EQ(PanelFile((dir_ + "/STUDIO.PAN").c_str()).ReadDatabasePath().str(), dir_ + "/Data/STUDIO.DA4");
}

// A folder past the old 260-character buffer is read whole; one past the
// system's own limit is refused with a reason, never cut.
TEST_F(PanelFileControlTest, ALongDatabaseFolderIsKeptWholeOrRefused) {
  std::string folder = dir_;
  while (folder.size() < 300) folder += "/" + std::string(60, 'd');
  // The folder is not created: a path that names nothing on disk is still returned whole and
  // unchanged.
  PanelFile file = File("[DatabasePath]\nPath=" + folder + "\nFileName=Studio.da4\n");
  CString keysFolder, keysName;
  file.ReadDatabaseKeys(keysFolder, keysName);
  EXPECT_EQ(keysFolder.str(), folder);
  EXPECT_EQ(file.ReadDatabasePath().str(), folder + "/Studio.da4");

  // The path has the five characters of "/srv/" more than the limit, whatever the limit is on the
  // system, so the folder alone is already too long.
  const std::string tooLong = "/srv/" + std::string(static_cast<size_t>(MaxLocalPathLength()), 'd');
  CString why;
  EXPECT_STREQ(File("[DatabasePath]\nPath=" + tooLong + "\nFileName=Studio.da4\n").ReadDatabasePath(&why), "");
  // Only a piece of the message is compared, which keeps the test free of the limit's number.
  EXPECT_NE(why.Find("is longer than the"), -1) << why.str();
}

}  // namespace
