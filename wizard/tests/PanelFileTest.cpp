/*
 * Checks that panel settings survive the trip into a panel file and back, and that files written
 * by hand or by an earlier wizard are read as intended. A test fills a PanelSettings or writes raw
 * text into a temporary folder, runs WritePanelFile or ReadPanelFile, and then looks at the
 * outcome as settings, as an IniSnapshot of sections and keys, or as plain text. Two tests compare
 * whole files with tables of rows, so a key added to the writer needs a row in them. Settings
 * count sources and destinations from 0 and the file counts them from 1, which is why many
 * expected numbers differ by one.
 */
#include "wizard/PanelFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/ScopedRuntimeDir.h"
#include "platform/testing/TestEnv.h"
#include "wizard/tests/IniSnapshot.h"
#include "platform/testing/TestFiles.h"

namespace {

// One expected line of a panel file. It holds bare pointers, so text that is not a literal must
// outlive the row.
struct Row {
  const char* section;
  const char* key;
  const char* value;
};

// A fresh folder for each test, removed afterwards.
class PanelFileTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testenv::MakeTempDir("panel"); }
  // Runs after a failed ASSERT as well, so a test that stops halfway still leaves no folder
  // behind.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Builds the name and creates nothing. Repeated calls without an argument name the same file, so
  // a second write in one test meets what the first one left there.
  std::string Path(const char* name = "Studio.pan") const { return dir_ + "/" + name; }

  std::string dir_;
};

using testenv::ReadFile;

// Every row is in the file with the exact section and key names and value,
// and the file holds nothing else.
void ExpectFileHolds(const std::string& path, const std::vector<Row>& rows) {
  IniSnapshot snap = IniSnapshot::Load(path);
  // ASSERT leaves this helper alone, not the test that called it. The caller goes on with its next
  // statement, which in the loops below removes the file.
  ASSERT_TRUE(snap.ok) << path;
  for (const Row& r : rows) {
    const IniSnapshot::Key* key = snap.Find(r.section, r.key);
    // Stops here on a missing key, since the checks that follow read through the pointer.
    ASSERT_NE(key, nullptr) << "[" << r.section << "] " << r.key;
    // The map comparison at the end ignores case, so this check is what pins the spelling of the
    // key.
    EXPECT_EQ(key->name, r.key);
    EXPECT_EQ(key->value, r.value) << "[" << r.section << "] " << r.key;
  }
  // The loop above finds rows that are missing from the file; this map finds keys in the file that
  // have no row. Both are needed for an exact match.
  std::map<std::string, std::string> expected;
  for (const Row& r : rows) {
    std::string k = std::string(r.section) + "/" + r.key;
    // Folds "Preferences/PanelName" to "preferences/panelname", the form in which Flat() is
    // compared. The cast to unsigned char matters because tolower is undefined for negative values
    // other than EOF, which a plain char can hold.
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    expected[k] = r.value;
  }
  // Compares both maps whole, so an extra key fails the test just as a wrong value does. The order
  // of the rows plays no part.
  EXPECT_EQ(snap.Flat(), expected);
}

// Takes the first list by value and appends to that copy, so the shared constant tables passed in
// stay unchanged.
std::vector<Row> Concat(std::vector<Row> a, const std::vector<Row>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Where a new panel of any style first opens, its title bar on the screen.
const std::vector<Row> kFirstPlaceRows = {
    {"Window", "Left", "0"}, {"Window", "Top", "0"}, {"Window", "Right", "640"}, {"Window", "Bottom", "480"}};

// What the wizard writes for its default settings whatever the style.
const std::vector<Row> kDefaultCommonRows = {
    {"DatabasePath", "Path", ""},
    {"DatabasePath", "FileName", ""},
    {"Preferences", "ActiveSalvosGroupHeight", "120"},
    {"Preferences", "ActiveSalvosGroupWidth", "100"},
    {"Preferences", "ShowActiveSalvos", "1"},
    {"Preferences", "PanelAddress", "0"},
    {"Preferences", "PanelName", ""},
    {"Preferences", "SalvoBackgroundR", "0"},
    {"Preferences", "SalvoBackgroundG", "0"},
    {"Preferences", "SalvoBackgroundB", "255"},
    {"Locks&Protects", "LockColor", "255,0,0"},
    {"Locks&Protects", "ProtectColor", "255,255,0"},
    {"LevelColors", "AFVRed", "255"},
    {"LevelColors", "AFVGreen", "255"},
    {"LevelColors", "AFVBlue", "255"},
    {"Preferences", "AllowEditingSalvos", "0"},
    {"Preferences", "AllowFiringSalvos", "0"},
    {"Preferences", "AllowLockOverRide", "0"},
    {"Preferences", "AllowResizing", "1"},
    {"Preferences", "TakeSelectsAFV", "1"},
    {"Preferences", "DemonstrationMode", "0"},
    {"Preferences", "RememberLastDest", "1"},
    {"Preferences", "SaveWindowOnExit", "1"},
    {"Preferences", "ShowAlarms", "1"},
    {"Preferences", "ShowStatus", "1"},
    {"Preferences", "UseTake", "1"},
    {"Preferences", "SalvOnLineModeHeight", "170"},
    {"Preferences", "SalvEditModeHeight", "250"},
    {"AdditionalMenuEntries", "EnableSpecialSwitchCommands", "0"},
    {"AdditionalMenuEntries", "EnableSourceDisconnect", "0"},
    {"SalvoMap", "ShowAllSalvos", "0"},
    {"Locks&Protects", "UseBitmap", "0"},
    {"SalvoMap", "LastSelectedSalvoID", "0"},
    {"SignalPresenceSettings", "EnableSourceSignalPresenceIndicators", "0"},
    {"SignalPresenceSettings", "UseDatabaseLevelColors", "1"},
    {"SignalPresenceSettings", "Sections", "0"},
    {"ActiveLevels", "Level0", "0"},
    {"ActiveLevels", "Level1", "0"},
    {"ActiveLevels", "Level2", "0"},
    {"ActiveLevels", "Level3", "0"},
    {"ActiveLevels", "Level4", "0"},
    {"ActiveLevels", "Level5", "0"},
    {"ActiveLevels", "Level6", "0"},
    {"ActiveLevels", "Level7", "0"},
    {"LogicalSources", "NumControls", "0"},
    {"LogicalDestinations", "NumDestControls", "0"},
};

// Writes untouched settings once for each style and compares the whole file. A changed default in
// PanelSettings shows up here and needs its row changed too.
TEST_F(PanelFileTest, DefaultSettingsWriteTheWizardDefaultsForEachStyle) {
  struct Case {
    int style;
    // The rows that depend on the style. A single-bus panel keeps its sizes in SingleBusSizes but
    // its two DestControl values in MultiBusSizes. A multi-bus panel writes the sizes to both
    // sections and adds CategoryIndex. A matrix panel puts all its sizes in MatrixSizes.
    std::vector<Row> rows;
  } cases[] = {
      {WIZARD_STYLE_SINGLE_BUS,
       {{"Preferences", "PanelStyle", "SingleBusPanel"},
        {"MultiBusSizes", "DestControlOffsetX", "100"},
        {"MultiBusSizes", "DestControlWidth", "100"},
        {"SingleBusSizes", "DestinationWidth", "120"},
        {"SingleBusSizes", "LevelButtonHeight", "25"},
        {"SingleBusSizes", "LevelVerticalOffset", "25"},
        {"SingleBusSizes", "LevelButtonWidth", "75"},
        {"SingleBusSizes", "SourceButtonHeight", "62"},
        {"SingleBusSizes", "SourceButtonWidth", "62"},
        {"SingleBusSizes", "StatusBarHeight", "15"}}},
      {WIZARD_STYLE_MULTI_BUS,
       {{"Preferences", "PanelStyle", "MultiBusPanel"},
        {"MultiBusSizes", "DestControlOffsetX", "100"},
        {"MultiBusSizes", "DestControlWidth", "100"},
        {"SingleBusSizes", "DestinationWidth", "120"},
        {"SingleBusSizes", "LevelButtonHeight", "25"},
        {"SingleBusSizes", "LevelVerticalOffset", "25"},
        {"SingleBusSizes", "LevelButtonWidth", "75"},
        {"SingleBusSizes", "SourceButtonHeight", "62"},
        {"SingleBusSizes", "SourceButtonWidth", "62"},
        {"SingleBusSizes", "StatusBarHeight", "15"},
        {"MultiBusSizes", "DestinationWidth", "120"},
        {"MultiBusSizes", "LevelButtonHeight", "25"},
        {"MultiBusSizes", "LevelVerticalOffset", "25"},
        {"MultiBusSizes", "LevelButtonWidth", "75"},
        {"MultiBusSizes", "SourceButtonHeight", "62"},
        {"MultiBusSizes", "SourceButtonWidth", "62"},
        {"MultiBusSizes", "StatusBarHeight", "15"},
        {"CategoryIndex", "Destinations", "."},
        {"CategoryIndex", "Sources", "."},
        {"CategoryIndex", "Levels", "."},
        {"CategoryIndex", "AlignWithDestControl", "0"},
        {"CategoryIndex", "CatIndexWindowWidth", "180"},
        {"CategoryIndex", "PresetWindowWidth", "180"}}},
      {WIZARD_STYLE_MATRIX,
       {{"Preferences", "PanelStyle", "MatrixPanel"},
        {"MatrixSizes", "DestControlOffsetX", "100"},
        {"MatrixSizes", "DestControlWidth", "100"},
        {"MatrixSizes", "DestinationWidth", "120"},
        {"MatrixSizes", "LevelButtonHeight", "25"},
        {"MatrixSizes", "LevelVerticalOffset", "25"},
        {"MatrixSizes", "LevelButtonWidth", "75"},
        {"MatrixSizes", "SourceButtonHeight", "62"},
        {"MatrixSizes", "SourceButtonWidth", "62"},
        {"MatrixSizes", "StatusBarHeight", "15"},
        {"MatrixSizes", "CircleRatio", "50"},
        {"MatrixSizes", "ControlButtonHeight", "25"},
        {"MatrixSizes", "ControlButtonWidth", "60"},
        {"MatrixSizes", "ControlSectionWidth", "250"},
        {"MatrixSizes", "MaxCircleSize", "150"},
        {"MatrixSizes", "MinCircleSize", "5"},
        {"MatrixSizes", "ZoomGroupHeight", "70"},
        {"MatrixSizes", "PresetGroupHeight", "70"},
        {"MatrixSizes", "ShowEDH", "0"}}},
  };
  // The salvo editor is left to the install: its control program and the
  // editor's panel file in the user's data folder.
  testenv::ScopedEnvFolder data("XDG_DATA_HOME", "data");
  // Both variables are set for the length of the test, so the expected editor rows do not depend
  // on the machine the test runs on.
  testenv::ScopedEnv program("VT_PELLUM_PATH", "/usr/lib/vantrel/pellum");
  const std::string editorPanel = data.Path() + "/vantrel/panels/salvo.pan";
  // The second row points into editorPanel, so that string has to stay alive and unchanged as long
  // as these rows are in use.
  const std::vector<Row> editorRows = {{"SalvoMap", "SalvoEditorExe", "/usr/lib/vantrel/pellum"},
                                       {"SalvoMap", "SalvoEditorPanFile", editorPanel.c_str()}};
  for (const Case& c : cases) {
    // Adds the style number to a failure message, as the same checks run for three styles.
    SCOPED_TRACE(c.style);
    PanelSettings settings;
    settings.panelStyle = c.style;
    std::string path = Path();
    ASSERT_EQ(WritePanelFile(path.c_str(), settings), PANELFILE_OK);
    // The file did not exist before this write, so the first window position is expected along
    // with the settings.
    ExpectFileHolds(path, Concat(Concat(Concat(kDefaultCommonRows, c.rows), editorRows), kFirstPlaceRows));
    // A write keeps keys it does not own, so a file left over from one style could carry that
    // style's sections into the exact comparison for the next.
    std::filesystem::remove(path);
  }
}

// Every setting away from its default.
PanelSettings FullChoices(int style) {
  // Fields whose defaults are equal get different values here: levelButtonHeight and
  // levelVerticalOffset both start at 25 and become 26 and 27. Two fields swapped in the writer or
  // the reader then show up as wrong values. A new setting needs a line here, or the full tests
  // see just its default.
  PanelSettings s;
  // Written as two keys, split at the last slash: Path is "/srv/router" and FileName is "Studio
  // A.da4". The space checks that a name with a blank goes through whole.
  s.databasePath = "/srv/router/Studio A.da4";
  s.panelStyle = style;
  s.panelName = "Studio A";
  s.panelAddress = 127;
  s.useTake = FALSE;
  s.allowFiringSalvos = TRUE;
  s.allowEditingSalvos = TRUE;
  s.allowLockOverRide = TRUE;
  s.allowResizing = FALSE;
  s.takeSelectsAFV = FALSE;
  s.demonstrationMode = TRUE;
  s.rememberLastDestination = FALSE;
  s.saveWindowOnExit = FALSE;
  s.showAlarms = FALSE;
  s.showStatus = FALSE;
  s.salvOnLineModeHeight = 171;
  s.salvEditModeHeight = 251;
  s.activeSalvosGroupHeight = 121;
  s.activeSalvosGroupWidth = 101;
  s.showActiveSalvos = FALSE;
  // Three different parts, because the file stores this colour as separate R, G and B keys and a
  // mix-up between them has to be visible.
  s.salvoBackground = RGB(10, 20, 30);
  // Levels at both ends and one in the middle, so that a shifted index or a loop that stops short
  // changes the result.
  s.activeLevels[0] = s.activeLevels[2] = s.activeLevels[7] = TRUE;
  // Does not match the three sources below on purpose of the check: the number of controls and the
  // length of the list are written independently.
  s.numControls = 8;
  // Not in sorted order, so the file must keep the order given. Counted from 0, these become
  // Source1=12, Source2=3 and Source3=41.
  s.sources = {11, 2, 40};
  s.numDestControls = 6;
  // Index 0 is a valid destination and is written as 1. The file has no use for 0, which a read
  // takes as the end of a list.
  s.destinations = {0, 5};
  s.destControlOffsetX = 101;
  s.destControlWidth = 102;
  s.destinationWidth = 121;
  s.levelButtonHeight = 26;
  s.levelVerticalOffset = 27;
  s.levelButtonWidth = 76;
  s.sourceButtonHeight = 63;
  s.sourceButtonWidth = 64;
  s.statusBarHeight = 16;
  s.circleRatio = 51;
  s.controlButtonHeight = 28;
  s.controlButtonWidth = 61;
  s.controlSectionWidth = 251;
  s.maxCircleSize = 149;
  s.minCircleSize = 6;
  s.zoomGroupHeight = 71;
  s.presetGroupHeight = 72;
  s.showEDH = TRUE;
  s.catDestinations = "1,2,3";
  s.catSources = "4,5";
  s.catLevels = "A;B";
  s.catIndexWindowWidth = 181;
  s.presetWindowWidth = 182;
  s.alignWithDestControl = TRUE;
  s.afvColor = RGB(1, 2, 3);
  s.lockColor = RGB(200, 0, 1);
  s.protectColor = RGB(9, 8, 7);
  s.useBitmap = TRUE;
  s.enableSpecialSwitchCommands = TRUE;
  s.enableSourceDisconnect = TRUE;
  s.showAllSalvos = TRUE;
  // With the editor named here, the rows for the full settings need no environment variables and
  // hold these two paths as given.
  s.salvoEditorExe = "/usr/lib/vantrel/pellum";
  s.salvoEditorPanFile = "/var/lib/vantrel/panels/salvo.pan";
  s.enableSourceSignalPresenceIndicators = TRUE;
  s.useDatabaseLevelColors = FALSE;
  // The two colour lists run side by side, one entry of each per section, so two entries give
  // Sections=2.
  s.presentColors = {RGB(0, 255, 0), RGB(1, 2, 3)};
  // RGB keeps red in the lowest byte, so RGB(255, 0, 0) is written as 0x000000FF and RGB(1, 2, 3)
  // in the list above as 0x00030201.
  s.notPresentColors = {RGB(255, 0, 0), 0x005C5C5C};
  return s;
}

// The style-independent rows that FullChoices must produce. Unlike the default table it includes
// the salvo editor rows, since FullChoices names the editor itself. LastSelectedSalvoID is still
// "0" because no setting feeds it.
const std::vector<Row> kFullCommonRows = {
    {"DatabasePath", "Path", "/srv/router"},
    {"DatabasePath", "FileName", "Studio A.da4"},
    {"Preferences", "ActiveSalvosGroupHeight", "121"},
    {"Preferences", "ActiveSalvosGroupWidth", "101"},
    {"Preferences", "ShowActiveSalvos", "0"},
    {"Preferences", "PanelAddress", "127"},
    {"Preferences", "PanelName", "Studio A"},
    {"Preferences", "SalvoBackgroundR", "10"},
    {"Preferences", "SalvoBackgroundG", "20"},
    {"Preferences", "SalvoBackgroundB", "30"},
    {"Locks&Protects", "LockColor", "200,0,1"},
    {"Locks&Protects", "ProtectColor", "9,8,7"},
    {"LevelColors", "AFVRed", "1"},
    {"LevelColors", "AFVGreen", "2"},
    {"LevelColors", "AFVBlue", "3"},
    {"Preferences", "AllowEditingSalvos", "1"},
    {"Preferences", "AllowFiringSalvos", "1"},
    {"Preferences", "AllowLockOverRide", "1"},
    {"Preferences", "AllowResizing", "0"},
    {"Preferences", "TakeSelectsAFV", "0"},
    {"Preferences", "DemonstrationMode", "1"},
    {"Preferences", "RememberLastDest", "0"},
    {"Preferences", "SaveWindowOnExit", "0"},
    {"Preferences", "ShowAlarms", "0"},
    {"Preferences", "ShowStatus", "0"},
    {"Preferences", "UseTake", "0"},
    {"Preferences", "SalvOnLineModeHeight", "171"},
    {"Preferences", "SalvEditModeHeight", "251"},
    {"AdditionalMenuEntries", "EnableSpecialSwitchCommands", "1"},
    {"AdditionalMenuEntries", "EnableSourceDisconnect", "1"},
    {"SalvoMap", "ShowAllSalvos", "1"},
    {"Locks&Protects", "UseBitmap", "1"},
    {"SalvoMap", "LastSelectedSalvoID", "0"},
    {"SalvoMap", "SalvoEditorExe", "/usr/lib/vantrel/pellum"},
    {"SalvoMap", "SalvoEditorPanFile", "/var/lib/vantrel/panels/salvo.pan"},
    {"SignalPresenceSettings", "EnableSourceSignalPresenceIndicators", "1"},
    {"SignalPresenceSettings", "UseDatabaseLevelColors", "0"},
    {"SignalPresenceSettings", "Sections", "2"},
    {"SignalPresenceSettings", "Section0PresentColor", "0x0000FF00"},
    {"SignalPresenceSettings", "Section0NotPresentColor", "0x000000FF"},
    {"SignalPresenceSettings", "Section1PresentColor", "0x00030201"},
    {"SignalPresenceSettings", "Section1NotPresentColor", "0x005C5C5C"},
    {"ActiveLevels", "Level0", "1"},
    {"ActiveLevels", "Level1", "0"},
    {"ActiveLevels", "Level2", "1"},
    {"ActiveLevels", "Level3", "0"},
    {"ActiveLevels", "Level4", "0"},
    {"ActiveLevels", "Level5", "0"},
    {"ActiveLevels", "Level6", "0"},
    {"ActiveLevels", "Level7", "1"},
    {"LogicalSources", "NumControls", "8"},
    {"SourceGroup1", "Source1", "12"},
    {"SourceGroup1", "Source2", "3"},
    {"SourceGroup1", "Source3", "41"},
    {"LogicalDestinations", "NumDestControls", "6"},
    {"DestGroup1", "Destination1", "1"},
    {"DestGroup1", "Destination2", "6"},
};

// Follows the editor's panel file through four writes: not made for a panel that names its own
// editor, made by the first panel that does not, then left alone twice. The order matters, because
// each step starts from what the earlier one left in the data folder.
TEST_F(PanelFileTest, AnInstallsSalvoEditorGetsItsPanelFileOnceAndANamedOneNone) {
  testenv::ScopedEnvFolder data("XDG_DATA_HOME", "data");
  testenv::ScopedEnv program("VT_PELLUM_PATH", "/usr/lib/vantrel/pellum");
  const std::string editorPanel = data.Path() + "/vantrel/panels/salvo.pan";
  // A panel that names its own salvo editor makes no file of the install's.
  PanelSettings named = FullChoices(WIZARD_STYLE_MATRIX);
  const std::string first = Path();
  ASSERT_EQ(WritePanelFile(first.c_str(), named), PANELFILE_OK);
  // This has to be checked before the next write, which creates the file.
  EXPECT_FALSE(std::filesystem::exists(editorPanel));

  // A matrix panel on its database, editing nothing: the editor's file is a
  // single-bus panel with its database, levels and lists that edits salvos.
  PanelSettings s;
  s.databasePath = "/srv/router/Studio A.da4";
  s.panelStyle = WIZARD_STYLE_MATRIX;
  s.panelName = "Gallery";
  s.activeLevels[2] = TRUE;
  s.sources = {4, 1, 2, 3, 5, 6, 7, 8, 9, 10};
  // More controls than the editor's panel will get: ten here, eight expected there, while all ten
  // sources are carried over.
  s.numControls = 10;
  s.destinations = {3};
  // Far from the default, to show that button sizes are not handed on to the editor's panel.
  s.sourceButtonWidth = 150;
  const std::string second = Path();
  ASSERT_EQ(WritePanelFile(second.c_str(), s), PANELFILE_OK);
  // Reads into settings that are already filled. allowFiringSalvos is TRUE and sourceButtonWidth
  // is 64 at this point, so the FALSE and the default 62 expected below have to come from the
  // editor's file.
  ReadPanelFile(editorPanel.c_str(), named);
  EXPECT_EQ(named.panelStyle, WIZARD_STYLE_SINGLE_BUS);
  EXPECT_STREQ(named.databasePath, "/srv/router/Studio A.da4");
  EXPECT_STREQ(named.panelName, "Salvo Editor");
  EXPECT_TRUE(named.allowEditingSalvos);
  EXPECT_FALSE(named.allowFiringSalvos);
  EXPECT_FALSE(named.useTake);
  EXPECT_FALSE(named.showActiveSalvos);
  EXPECT_TRUE(named.showAllSalvos);
  EXPECT_TRUE(named.activeLevels[2]);
  // The list goes through whole and in its order, with 4 still in front; the smaller number of
  // controls does not cut it.
  EXPECT_EQ(named.sources, (std::vector<int>{4, 1, 2, 3, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(named.destinations, (std::vector<int>{3}));
  // Its salvo group has room beside the keys: eight at the default sizes.
  EXPECT_EQ(named.numControls, 8);
  EXPECT_EQ(named.sourceButtonWidth, PanelSettings().sourceButtonWidth);

  // A later panel keeps it as it is.
  const std::string before = ReadFile(editorPanel);
  // A different database makes a rewrite visible: if the editor's file were written again, its
  // text could not stay the same.
  s.databasePath = "/srv/other/North.da4";
  const std::string third = Path();
  ASSERT_EQ(WritePanelFile(third.c_str(), s), PANELFILE_OK);
  // Compares the whole text, so even a changed order of lines would fail.
  EXPECT_EQ(ReadFile(editorPanel), before);
  // So does one there under another spelling: no second editor file.
  std::filesystem::rename(editorPanel, data.Path() + "/vantrel/panels/SALVO.PAN");
  ASSERT_EQ(WritePanelFile(third.c_str(), s), PANELFILE_OK);
  // After the rename this spelling is free on a case-sensitive file system, so its presence would
  // mean that the write made a second file.
  EXPECT_FALSE(std::filesystem::exists(editorPanel));
  for (const std::string& p : {first, second, third}) std::filesystem::remove(p);
}

// The counterpart of the defaults test with every value changed. A key that the writer fills with
// a constant instead of its setting passes there and fails here.
TEST_F(PanelFileTest, FullChoicesWriteEveryKeyWithItsValue) {
  struct Case {
    int style;
    // The same keys as in the defaults test, style by style, with the values from FullChoices. A
    // key added to one table belongs in the other too.
    std::vector<Row> rows;
  } cases[] = {
      {WIZARD_STYLE_SINGLE_BUS,
       {{"Preferences", "PanelStyle", "SingleBusPanel"},
        {"MultiBusSizes", "DestControlOffsetX", "101"},
        {"MultiBusSizes", "DestControlWidth", "102"},
        {"SingleBusSizes", "DestinationWidth", "121"},
        {"SingleBusSizes", "LevelButtonHeight", "26"},
        {"SingleBusSizes", "LevelVerticalOffset", "27"},
        {"SingleBusSizes", "LevelButtonWidth", "76"},
        {"SingleBusSizes", "SourceButtonHeight", "63"},
        {"SingleBusSizes", "SourceButtonWidth", "64"},
        {"SingleBusSizes", "StatusBarHeight", "16"}}},
      {WIZARD_STYLE_MULTI_BUS,
       {{"Preferences", "PanelStyle", "MultiBusPanel"},
        {"MultiBusSizes", "DestControlOffsetX", "101"},
        {"MultiBusSizes", "DestControlWidth", "102"},
        {"SingleBusSizes", "DestinationWidth", "121"},
        {"SingleBusSizes", "LevelButtonHeight", "26"},
        {"SingleBusSizes", "LevelVerticalOffset", "27"},
        {"SingleBusSizes", "LevelButtonWidth", "76"},
        {"SingleBusSizes", "SourceButtonHeight", "63"},
        {"SingleBusSizes", "SourceButtonWidth", "64"},
        {"SingleBusSizes", "StatusBarHeight", "16"},
        {"MultiBusSizes", "DestinationWidth", "121"},
        {"MultiBusSizes", "LevelButtonHeight", "26"},
        {"MultiBusSizes", "LevelVerticalOffset", "27"},
        {"MultiBusSizes", "LevelButtonWidth", "76"},
        {"MultiBusSizes", "SourceButtonHeight", "63"},
        {"MultiBusSizes", "SourceButtonWidth", "64"},
        {"MultiBusSizes", "StatusBarHeight", "16"},
        {"CategoryIndex", "Destinations", "1,2,3"},
        {"CategoryIndex", "Sources", "4,5"},
        {"CategoryIndex", "Levels", "A;B"},
        {"CategoryIndex", "AlignWithDestControl", "1"},
        {"CategoryIndex", "CatIndexWindowWidth", "181"},
        {"CategoryIndex", "PresetWindowWidth", "182"}}},
      {WIZARD_STYLE_MATRIX,
       {{"Preferences", "PanelStyle", "MatrixPanel"},
        {"MatrixSizes", "DestControlOffsetX", "101"},
        {"MatrixSizes", "DestControlWidth", "102"},
        {"MatrixSizes", "DestinationWidth", "121"},
        {"MatrixSizes", "LevelButtonHeight", "26"},
        {"MatrixSizes", "LevelVerticalOffset", "27"},
        {"MatrixSizes", "LevelButtonWidth", "76"},
        {"MatrixSizes", "SourceButtonHeight", "63"},
        {"MatrixSizes", "SourceButtonWidth", "64"},
        {"MatrixSizes", "StatusBarHeight", "16"},
        {"MatrixSizes", "CircleRatio", "51"},
        {"MatrixSizes", "ControlButtonHeight", "28"},
        {"MatrixSizes", "ControlButtonWidth", "61"},
        {"MatrixSizes", "ControlSectionWidth", "251"},
        {"MatrixSizes", "MaxCircleSize", "149"},
        {"MatrixSizes", "MinCircleSize", "6"},
        {"MatrixSizes", "ZoomGroupHeight", "71"},
        {"MatrixSizes", "PresetGroupHeight", "72"},
        {"MatrixSizes", "ShowEDH", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    std::string path = Path();
    ASSERT_EQ(WritePanelFile(path.c_str(), FullChoices(c.style)), PANELFILE_OK);
    ExpectFileHolds(path, Concat(Concat(kFullCommonRows, c.rows), kFirstPlaceRows));
    // Clears the way for the next style, whose file must hold none of this one's sections.
    std::filesystem::remove(path);
  }
}

// Compares field by field, so a setting without a line here can be lost in a round trip unnoticed.
// Uses EXPECT throughout, so one call reports all the differences.
void ExpectSameSettings(const PanelSettings& a, const PanelSettings& b) {
// Expands to the parameters a and b by name and adds the field's own text to the message, so a
// failure says which setting differs.
#define SAME(field) EXPECT_EQ(a.field, b.field) << #field
  SAME(databasePath.str());
  SAME(panelStyle);
  SAME(panelName.str());
  SAME(panelAddress);
  SAME(useTake);
  SAME(allowFiringSalvos);
  SAME(allowEditingSalvos);
  SAME(allowLockOverRide);
  SAME(allowResizing);
  SAME(takeSelectsAFV);
  SAME(demonstrationMode);
  SAME(rememberLastDestination);
  SAME(saveWindowOnExit);
  SAME(showAlarms);
  SAME(showStatus);
  SAME(salvOnLineModeHeight);
  SAME(salvEditModeHeight);
  SAME(activeSalvosGroupHeight);
  SAME(activeSalvosGroupWidth);
  SAME(showActiveSalvos);
  SAME(salvoBackground);
  // The message shows the text "activeLevels[i]" and not the index. The bound of eight matches the
  // keys Level0 to Level7.
  for (int i = 0; i < 8; ++i) SAME(activeLevels[i]);
  SAME(numControls);
  SAME(sources);
  SAME(numDestControls);
  SAME(destinations);
  SAME(destControlOffsetX);
  SAME(destControlWidth);
  SAME(destinationWidth);
  SAME(levelButtonHeight);
  SAME(levelVerticalOffset);
  SAME(levelButtonWidth);
  SAME(sourceButtonHeight);
  SAME(sourceButtonWidth);
  SAME(statusBarHeight);
  SAME(circleRatio);
  SAME(controlButtonHeight);
  SAME(controlButtonWidth);
  SAME(controlSectionWidth);
  SAME(maxCircleSize);
  SAME(minCircleSize);
  SAME(zoomGroupHeight);
  SAME(presetGroupHeight);
  SAME(showEDH);
  SAME(catDestinations.str());
  SAME(catSources.str());
  SAME(catLevels.str());
  SAME(catIndexWindowWidth);
  SAME(presetWindowWidth);
  SAME(alignWithDestControl);
  SAME(afvColor);
  SAME(lockColor);
  SAME(protectColor);
  SAME(useBitmap);
  SAME(enableSpecialSwitchCommands);
  SAME(enableSourceDisconnect);
  SAME(showAllSalvos);
  SAME(salvoEditorExe.str());
  SAME(salvoEditorPanFile.str());
  SAME(enableSourceSignalPresenceIndicators);
  SAME(useDatabaseLevelColors);
  SAME(presentColors);
  SAME(notPresentColors);
#undef SAME
}

// Writes the full settings, reads them into fresh ones and compares. Fields that the style does
// not store are expected at their defaults, because the read leaves them as the fresh settings had
// them.
TEST_F(PanelFileTest, ReadingBackRestoresWhatTheStyleWrites) {
  for (int style : {WIZARD_STYLE_SINGLE_BUS, WIZARD_STYLE_MULTI_BUS, WIZARD_STYLE_MATRIX}) {
    SCOPED_TRACE(style);
    const PanelSettings written = FullChoices(style);
    std::string path = Path();
    ASSERT_EQ(WritePanelFile(path.c_str(), written), PANELFILE_OK);

    PanelSettings read;
    ReadPanelFile(path.c_str(), read);

    // The style decides which sections hold what; the salvo editor paths
    // are written but never read.
    PanelSettings expected = written;
    const PanelSettings defaults;
    // The sizes that only MatrixSizes holds. The DestControl, button and status bar sizes are not
    // reset, since every style writes those somewhere.
    if (style != WIZARD_STYLE_MATRIX) {
      expected.circleRatio = defaults.circleRatio;
      expected.controlButtonHeight = defaults.controlButtonHeight;
      expected.controlButtonWidth = defaults.controlButtonWidth;
      expected.controlSectionWidth = defaults.controlSectionWidth;
      expected.maxCircleSize = defaults.maxCircleSize;
      expected.minCircleSize = defaults.minCircleSize;
      expected.zoomGroupHeight = defaults.zoomGroupHeight;
      expected.presetGroupHeight = defaults.presetGroupHeight;
      expected.showEDH = defaults.showEDH;
    }
    // The CategoryIndex section is written for multi-bus panels alone, so the other two styles
    // lose these six values.
    if (style != WIZARD_STYLE_MULTI_BUS) {
      expected.catDestinations = defaults.catDestinations;
      expected.catSources = defaults.catSources;
      expected.catLevels = defaults.catLevels;
      expected.catIndexWindowWidth = defaults.catIndexWindowWidth;
      expected.presetWindowWidth = defaults.presetWindowWidth;
      expected.alignWithDestControl = defaults.alignWithDestControl;
    }
    expected.salvoEditorExe = defaults.salvoEditorExe;
    expected.salvoEditorPanFile = defaults.salvoEditorPanFile;
    ExpectSameSettings(read, expected);

    // A second read changes nothing, lists included.
    PanelSettings again = read;
    ReadPanelFile(path.c_str(), again);
    ExpectSameSettings(again, read);
    std::filesystem::remove(path);
  }
}

// A panel file is shared with other programs' keys. This puts such keys into sections the wizard
// also writes and into sections it does not touch, and expects both to survive a write.
TEST_F(PanelFileTest, WritingKeepsKeysTheWizardDoesNotOwn) {
  const std::string path = Path();
  WriteTextFile(path,
                "; operator notes\n"
                "[Preferences]\n"
                "PanelStyle=SingleBusPanel\n"
                "InitialDestination=7\n"
                "ShowIndices=1\n"
                "[Window]\n"
                "Left=11\nTop=12\nRight=611\nBottom=412\n"
                "[SalvoMap]\n"
                "Salvo1=4\nSalvo2=9\nLastSelectedSalvoID=3\n"
                "[EventList]\n"
                "EventTime1=5\nEventSalvo1=4\n"
                "[Chop]\n"
                "Enabled=1\nDuration=500\n"
                "[SourceGroup2]\n"
                "GroupName=Cameras\nSource1=3\n"
                "[LevelColors]\n"
                "Level3Red=200\n");
  // Changes the style of the existing file from single-bus to multi-bus and sets everything else
  // too, so nearly all the writer's keys are added around the old ones.
  ASSERT_EQ(WritePanelFile(path.c_str(), FullChoices(WIZARD_STYLE_MULTI_BUS)), PANELFILE_OK);

  const IniSnapshot snap = IniSnapshot::Load(path);
  // The window position stays as it was; the 0, 0, 640, 480 of a new file must not replace it.
  // SourceGroup2 stays although the wizard writes the source list to SourceGroup1, and Level3Red
  // stays beside the AFV colours in the same section.
  const Row kept[] = {
      {"Preferences", "InitialDestination", "7"}, {"Preferences", "ShowIndices", "1"},
      {"Window", "Left", "11"},                   {"Window", "Top", "12"},
      {"Window", "Right", "611"},                 {"Window", "Bottom", "412"},
      {"SalvoMap", "Salvo1", "4"},                {"SalvoMap", "Salvo2", "9"},
      {"EventList", "EventTime1", "5"},           {"EventList", "EventSalvo1", "4"},
      {"Chop", "Enabled", "1"},                   {"Chop", "Duration", "500"},
      {"SourceGroup2", "GroupName", "Cameras"},   {"SourceGroup2", "Source1", "3"},
      {"LevelColors", "Level3Red", "200"},
  };
  for (const Row& r : kept) {
    const IniSnapshot::Key* key = snap.Find(r.section, r.key);
    ASSERT_NE(key, nullptr) << r.key;
    EXPECT_EQ(key->value, r.value) << r.key;
  }
  // The wizard always writes "0" as the last selected salvo.
  ASSERT_NE(snap.Find("SalvoMap", "LastSelectedSalvoID"), nullptr);
  // The file started with 3, so this value was really overwritten and not just left in place.
  EXPECT_EQ(snap.Find("SalvoMap", "LastSelectedSalvoID")->value, "0");
  // Looks at the raw text for the comment line, which is not a key and so has no place among the
  // rows above.
  EXPECT_THAT(ReadFile(path), ::testing::HasSubstr("; operator notes"));
}

// The file spells the keys "SalvoBackGround" and the writer "SalvoBackground". Reading must accept
// the first, and writing must replace it rather than add a second line.
TEST_F(PanelFileTest, SalvoBackgroundKeysAreOneKeyInEitherSpelling) {
  const std::string path = Path();
  WriteTextFile(path, "[Preferences]\nSalvoBackGroundR=10\nSalvoBackGroundG=20\nSalvoBackGroundB=0x1E\n");
  PanelSettings s;
  ReadPanelFile(path.c_str(), s);
  // The parts may be decimal or hexadecimal: 10, 20 and 0x1E give RGB(10, 20, 30).
  EXPECT_EQ(s.salvoBackground, RGB(10, 20, 30));

  s.salvoBackground = RGB(1, 2, 3);
  ASSERT_EQ(WritePanelFile(path.c_str(), s), PANELFILE_OK);
  // Written over the existing lines, not beside them.
  std::string text = ReadFile(path);
  // Lower-cases the text so that the search below counts both spellings as the same key.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* key : {"salvobackgroundr=", "salvobackgroundg=", "salvobackgroundb="}) {
    size_t first = text.find(key);
    ASSERT_NE(first, std::string::npos) << key;
    // Searches on from just past the first hit. A second hit would mean two lines for one colour,
    // and which of them counts would depend on the reader.
    EXPECT_EQ(text.find(key, first + 1), std::string::npos) << key;
  }
  PanelSettings again;
  ReadPanelFile(path.c_str(), again);
  EXPECT_EQ(again.salvoBackground, RGB(1, 2, 3));
}

// The name has to match whole, apart from case: "matrixpanel" is a matrix panel, but "Matrix"
// falls back to single-bus, as do an unknown name, an empty value and a missing key.
TEST_F(PanelFileTest, WizardStyleReadIgnoresCaseAndFallsBackToSingleBus) {
  struct Case {
    const char* line;
    int style;
  } cases[] = {
      {"PanelStyle=SingleBusPanel\n", WIZARD_STYLE_SINGLE_BUS},
      {"PanelStyle=MultiBusPanel\n", WIZARD_STYLE_MULTI_BUS},
      {"PanelStyle=MatrixPanel\n", WIZARD_STYLE_MATRIX},
      {"PanelStyle=matrixpanel\n", WIZARD_STYLE_MATRIX},
      {"PanelStyle=MULTIBUSPANEL\n", WIZARD_STYLE_MULTI_BUS},
      {"PanelStyle=DoctorPanel\n", WIZARD_STYLE_SINGLE_BUS},
      {"PanelStyle=Matrix\n", WIZARD_STYLE_SINGLE_BUS},
      {"PanelStyle=\n", WIZARD_STYLE_SINGLE_BUS},
      {"", WIZARD_STYLE_SINGLE_BUS},
  };
  const std::string path = Path();
  for (const Case& c : cases) {
    WriteTextFile(path, std::string("[Preferences]\n") + c.line);
    PanelSettings s;
    // Starts away from single-bus, so in the fallback cases the read must set the style itself and
    // cannot pass by leaving it alone.
    s.panelStyle = WIZARD_STYLE_MULTI_BUS;
    ReadPanelFile(path.c_str(), s);
    EXPECT_EQ(s.panelStyle, c.style) << c.line;
  }
}

// Entries are read as Source1, Source2 and so on until one is missing or below 1, and each is
// lowered by one. With Source1=12, Source2=3 and Source4=7 the result is 11 and 2; the gap at 3
// hides the 7. Source2=0x10 is 16 and gives 15.
TEST_F(PanelFileTest, SourceListStopsAtTheFirstMissingOrInvalidEntry) {
  struct Case {
    const char* group;
    std::vector<int> sources;
  } cases[] = {
      {"Source1=12\nSource2=3\n", {11, 2}},
      {"Source1=12\nSource2=3\nSource4=7\n", {11, 2}},
      {"source1=5\nSOURCE2=0x10\n", {4, 15}},
      {"Source1=4\nSource2=0\nSource3=5\n", {3}},
      {"Source1=4\nSource2=-1\nSource3=5\n", {3}},
      {"Source2=4\n", {}},
  };
  const std::string path = Path();
  for (const Case& c : cases) {
    // The destinations sit in the same file and stay the same in every case, which shows that a
    // source list cut short does not affect the other list.
    WriteTextFile(path, std::string("[SourceGroup1]\n") + c.group + "[DestGroup1]\n" +
                            "Destination1=2\nDestination2=1\n");
    PanelSettings s;
    // Longer than any list in the cases, so leftovers would show if the read did not replace the
    // list.
    s.sources = {99, 98, 97, 96};
    ReadPanelFile(path.c_str(), s);
    EXPECT_EQ(s.sources, c.sources) << c.group;
    // Destination1=2 and Destination2=1 become 1 and 0, in the order of the keys and not of their
    // values.
    EXPECT_EQ(s.destinations, (std::vector<int>{1, 0}));
  }
}

// Sections=3 fixes the length of both lists, and a section without a key gets the grey 0x005C5C5C
// instead of shortening its list.
TEST_F(PanelFileTest, SectionColoursReadAsHexWithTheGreyDefault) {
  const std::string path = Path();
  WriteTextFile(path,
                "[SignalPresenceSettings]\nSections=3\n"
                "Section0PresentColor=0x0000FF00\nSection0NotPresentColor=0x000000FF\n"
                "Section1PresentColor=255\n"
                "Section2NotPresentColor=0x00FF0000\n");
  PanelSettings s;
  // Five entries beforehand and three sections in the file: the list has to shrink to three.
  s.presentColors = {1, 2, 3, 4, 5};
  ReadPanelFile(path.c_str(), s);
  // The second value is written as a plain 255, which is read as decimal and fills the lowest
  // byte, giving RGB(255, 0, 0). Section 2 has no present colour, hence the grey at the end.
  EXPECT_EQ(s.presentColors, (std::vector<COLORREF>{RGB(0, 255, 0), RGB(255, 0, 0), 0x005C5C5C}));
  // Here section 1 is the one without a key. 0x00FF0000 has its highest colour byte set, which is
  // blue.
  EXPECT_EQ(s.notPresentColors, (std::vector<COLORREF>{RGB(255, 0, 0), 0x005C5C5C, RGB(0, 0, 255)}));
}

// Separates two kinds of settings: some get a fixed value when their key is missing, the others
// keep what the caller had. Starting from FullChoices makes the two easy to tell apart.
TEST_F(PanelFileTest, MissingFileGivesTheReadDefaultsAndKeepsTheRest) {
  PanelSettings s = FullChoices(WIZARD_STYLE_MATRIX);
  ReadPanelFile(Path("absent.pan").c_str(), s);
  EXPECT_EQ(s.panelStyle, WIZARD_STYLE_SINGLE_BUS);
  // The name after a read without a file is "Default", while fresh settings write an empty
  // PanelName.
  EXPECT_STREQ(s.panelName, "Default");
  for (BOOL level : s.activeLevels) EXPECT_FALSE(level);
  EXPECT_TRUE(s.sources.empty());
  EXPECT_TRUE(s.destinations.empty());
  EXPECT_TRUE(s.presentColors.empty());
  EXPECT_TRUE(s.notPresentColors.empty());
  EXPECT_STREQ(s.databasePath, "");
  // Everything else stays as it was.
  const PanelSettings full = FullChoices(WIZARD_STYLE_MATRIX);
  EXPECT_EQ(s.panelAddress, full.panelAddress);
  EXPECT_EQ(s.numControls, full.numControls);
  EXPECT_EQ(s.lockColor, full.lockColor);
  EXPECT_EQ(s.salvoBackground, full.salvoBackground);
  // Kept at 51 even though the style has dropped to single-bus, which does not store this value.
  EXPECT_EQ(s.circleRatio, full.circleRatio);
  EXPECT_EQ(s.rememberLastDestination, full.rememberLastDestination);
}

// A relative Path is resolved from the folder that holds the panel file, not from the current
// folder. For Panels/A/b.pan, "../Data" gives Panels/Data, and going up twice gives Data beside
// Panels.
TEST_F(PanelFileTest, DatabasePathReadResolvesTheParentOfThePanelFolder) {
  const std::string folder = dir_ + "/Panels/A";
  // Only the panel's own folder is made. The Data folders and the database do not exist, so the
  // path is worked out without needing them.
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/b.pan";
  struct Case {
    const char* keys;
    std::string database;
    std::string problem;
  } cases[] = {
      {"Path=../Data\nFileName=Studio.da4\n", dir_ + "/Panels/Data/Studio.da4", ""},
      // Backslashes become '/' as the file is read: no mixed path.
      {"Path=..\\Data\nFileName=Studio.da4\n", dir_ + "/Panels/Data/Studio.da4", ""},
      {"Path=..\\..\\Data\nFileName=Studio.da4\n", dir_ + "/Data/Studio.da4", ""},
      {"Path=/srv/data/\nFileName=Studio.da4\n", "/srv/data/Studio.da4", ""},
      // A drive path names nothing here: no database, and the reason.
      {"Path=C:\\Router\\Data\nFileName=Studio.da4\n", "",
       "\"C:\\Router\\Data\" is a Windows drive path; it names nothing on this machine."},
  };
  for (const Case& c : cases) {
    WriteTextFile(path, std::string("[DatabasePath]\n") + c.keys);
    PanelSettings s;
    CString problem;
    // The optional third argument receives the reason when a path cannot be used. It stays empty
    // in the cases that give a database.
    ReadPanelFile(path.c_str(), s, &problem);
    EXPECT_EQ(s.databasePath.str(), c.database) << c.keys;
    // The message quotes the path with its original backslashes, so the user sees what the file
    // says and not the converted form.
    EXPECT_EQ(problem.str(), c.problem) << c.keys;
  }
}

// Two keys can hold this setting. RememberLastDest decides if it has a value, then
// RememberLastDestination, and with neither the setting stays as the caller had it.
TEST_F(PanelFileTest, RememberLastDestinationFollowsTheControlProgramsKey) {
  struct Case {
    const char* lines;
    BOOL read;
  } cases[] = {
      {"RememberLastDestination=0\n", FALSE},               // written by an earlier wizard
      {"RememberLastDest=0\n", FALSE},                      // the control program's key
      {"RememberLastDestination=1\nRememberLastDest=0\n", FALSE},  // the control program's decides
      {"RememberLastDestination=0\nRememberLastDest=1\n", TRUE},
      {"RememberLastDest=\nRememberLastDestination=0\n", FALSE},   // empty counts as missing
      {"", TRUE},                                           // missing: unchanged
  };
  const std::string path = Path();
  for (const Case& c : cases) {
    WriteTextFile(path, std::string("[Preferences]\n") + c.lines);
    // Fresh settings have this switched on, which is where the TRUE of the last case comes from.
    PanelSettings s;
    ReadPanelFile(path.c_str(), s);
    EXPECT_EQ(s.rememberLastDestination, c.read) << c.lines;
  }

  // Writing sets the control program's key; the old key is only kept in
  // step where a file already has it.
  PanelSettings s;
  s.rememberLastDestination = FALSE;
  // Starts from an empty file, so the old key is certain to be absent and must not be brought in
  // by the write.
  WriteTextFile(path, "");
  ASSERT_EQ(WritePanelFile(path.c_str(), s), PANELFILE_OK);
  IniSnapshot snap = IniSnapshot::Load(path);
  ASSERT_NE(snap.Find("Preferences", "RememberLastDest"), nullptr);
  EXPECT_EQ(snap.Find("Preferences", "RememberLastDest")->value, "0");
  EXPECT_EQ(snap.Find("Preferences", "RememberLastDestination"), nullptr);

  WriteTextFile(path, "[Preferences]\nRememberLastDestination=1\n");
  ASSERT_EQ(WritePanelFile(path.c_str(), s), PANELFILE_OK);
  snap = IniSnapshot::Load(path);
  ASSERT_NE(snap.Find("Preferences", "RememberLastDestination"), nullptr);
  // The old key started as 1. Left at that, it would contradict the new key for a program that
  // still reads it.
  EXPECT_EQ(snap.Find("Preferences", "RememberLastDestination")->value, "0");
  // Reads through PanelFile's own preferences call as well, to check that it agrees with the value
  // the wizard wrote.
  EXPECT_EQ(PanelFile(path.c_str()).ReadPreferences(PANEL_STYLE_SINGLE_BUS).rememberLastDest, FALSE);
}

// Reading stops at the first gap, but an old entry past the end would be picked up again once a
// list grew to reach it. The writer therefore removes entries beyond the new end, along with group
// 1 entries in the old layout.
TEST_F(PanelFileTest, ShortenedListsLeaveNoStaleEntries) {
  const std::string path = Path();
  // An older file: group 1 in the old layout, and a gap in the new one.
  WriteTextFile(path,
                "[LogicalSources]\nNumControls=4\nSource1=1\nSource2=2\nSource3=3\nSource7=7\n"
                "[SourceGroup1]\nSource6=6\nSource0=9\nSourceName=x\n"
                "[SignalPresenceSettings]\nSection5PresentColor=0x1\n");
  PanelSettings s = FullChoices(WIZARD_STYLE_SINGLE_BUS);
  s.sources = {4, 5, 6, 7, 8};
  s.destinations = {0, 1, 2, 3};
  s.presentColors = {1, 2, 3};
  s.notPresentColors = {4, 5, 6};
  // Fills Source1 to Source5, four destinations and three sections, so that the shorter write
  // below has entries to remove.
  ASSERT_EQ(WritePanelFile(path.c_str(), s), PANELFILE_OK);

  s.sources = {9, 10};
  s.destinations = {3};
  s.presentColors = {7};
  s.notPresentColors = {8};
  // Now two sources, one destination and one section. What goes beyond that is stale, whether it
  // came from the first write or from the older file.
  ASSERT_EQ(WritePanelFile(path.c_str(), s), PANELFILE_OK);

  IniSnapshot snap = IniSnapshot::Load(path);
  ASSERT_NE(snap.Find("SourceGroup1", "Source2"), nullptr);
  // The second source is index 10 and is written as 11. This also shows that the entries still in
  // use were not removed with the rest.
  EXPECT_EQ(snap.Find("SourceGroup1", "Source2")->value, "11");
  // Source3 to Source5 come from the longer write. Source6 was in the older file, beyond a gap, so
  // the removal cannot stop at the first missing number.
  for (const char* key : {"Source3", "Source4", "Source5", "Source6"})
    EXPECT_EQ(snap.Find("SourceGroup1", key), nullptr) << key;
  // The old layout kept source entries directly in LogicalSources. They go, while NumControls in
  // the same section stays.
  for (const char* key : {"Source3", "Source7"}) EXPECT_EQ(snap.Find("LogicalSources", key), nullptr) << key;
  for (const char* key : {"Destination2", "Destination3", "Destination4"})
    EXPECT_EQ(snap.Find("DestGroup1", key), nullptr) << key;
  // Both colours of a dropped section must go. Section5PresentColor stood alone in the older file,
  // past the end of the first write too.
  for (const char* key : {"Section1PresentColor", "Section1NotPresentColor", "Section2PresentColor",
                          "Section2NotPresentColor", "Section5PresentColor"})
    EXPECT_EQ(snap.Find("SignalPresenceSettings", key), nullptr) << key;
  // Keys that are not entries past the end stay.
  EXPECT_NE(snap.Find("SourceGroup1", "Source0"), nullptr);
  EXPECT_NE(snap.Find("SourceGroup1", "SourceName"), nullptr);
  EXPECT_NE(snap.Find("LogicalSources", "NumControls"), nullptr);

  PanelSettings read;
  ReadPanelFile(path.c_str(), read);
  EXPECT_EQ(read.sources, (std::vector<int>{9, 10}));
  EXPECT_EQ(read.destinations, (std::vector<int>{3}));
  EXPECT_EQ(read.presentColors, (std::vector<COLORREF>{7}));
  // The control program sees the same lists.
  PanelGroupList groups = PanelFile(path.c_str()).ReadSourceGroups(100);
  ASSERT_EQ(groups.groups.size(), 1u);
  // Exactly one group with the indexes 9 and 10, counted from 0 as in the settings. A leftover
  // entry would show up as an extra member.
  EXPECT_EQ(groups.groups[0].members, (std::vector<int>{9, 10}));
}

// Each kind of failure has its own result code, and none of them may leave a file behind.
TEST_F(PanelFileTest, WriteFailuresAreReported) {
  // A folder that cannot exist: a plain file stands in its place.
  const std::string blocker = Path("blocker");
  WriteTextFile(blocker, "x");
  struct Case {
    std::string path;
    int result;
  } cases[] = {
      {blocker + "/Studio.pan", PANELFILE_WRITE_FAILED},
      {"", PANELFILE_NO_PATH},
      {Path("Studio.da4"), PANELFILE_NOT_PANEL},
      {Path("Studio.pan.bak"), PANELFILE_NOT_PANEL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WritePanelFile(c.path.c_str(), PanelSettings()), c.result) << c.path;
    std::error_code ec;
    // The error_code form returns false instead of throwing when the path cannot be examined, as
    // can happen with a plain file in the place of a folder.
    EXPECT_FALSE(std::filesystem::exists(c.path, ec)) << c.path;
  }
  // A source list entry the file cannot hold writes nothing at all.
  PanelSettings bad;
  // The first entry is valid and the second is not, so the list has to be checked before anything
  // is written. Counted from 1, -1 would be stored as 0, which a read takes as the end of the
  // list.
  bad.sources = {3, -1};
  EXPECT_EQ(WritePanelFile(Path().c_str(), bad), PANELFILE_BAD_VALUE);
  // Puts the list right again, so that the next refusal can be due to the style alone.
  bad.sources = {};
  bad.panelStyle = 3;
  EXPECT_EQ(WritePanelFile(Path().c_str(), bad), PANELFILE_BAD_VALUE);
  EXPECT_FALSE(std::filesystem::exists(Path()));
}

// A path may arrive wrapped in quotes. They are taken off before the file is opened, both by the
// free function and by the PanelFile class.
TEST_F(PanelFileTest, PathInQuotesNamesTheSameFile) {
  const std::string path = Path("Quoted Name.pan");
  PanelSettings s;
  s.panelName = "Q";
  ASSERT_EQ(WritePanelFile(("\"" + path + "\"").c_str(), s), PANELFILE_OK);
  ASSERT_TRUE(std::filesystem::exists(path));
  PanelFile file(("\"" + path + "\"").c_str());
  // GetPath returns the path without the quotes, so callers can compare it or pass it on directly.
  EXPECT_EQ(file.GetPath().str(), path);
  EXPECT_TRUE(file.Exists());
  PanelSettings read;
  file.ReadPanelFile(read);
  EXPECT_STREQ(read.panelName, "Q");
  EXPECT_FALSE(PanelFile(dir_.c_str()).Exists());  // a folder is no panel file
  // Judges the text alone: the extension counts in any case, and a Windows path is accepted
  // although no such file exists here.
  EXPECT_TRUE(PanelFile::IsPanelPath("C:\\P\\STUDIO.PAN"));
  EXPECT_FALSE(PanelFile::IsPanelPath("Studio.da4"));
}

TEST_F(PanelFileTest, BareFileNameMeansTheCurrentFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  // The current folder belongs to the whole process, so it is changed just for the two calls
  // below. Their results are stored and checked after the switch back, because a failed ASSERT in
  // between would leave later tests in a folder that TearDown deletes.
  std::filesystem::current_path(dir_);
  const int rc = WritePanelFile("Bare.pan", PanelSettings());
  // Has to run before the folder is switched back, as the bare name is looked up in the current
  // folder.
  const bool exists = PanelFile("Bare.pan").Exists();
  std::filesystem::current_path(before);
  EXPECT_EQ(rc, PANELFILE_OK);
  EXPECT_TRUE(exists);
  EXPECT_TRUE(std::filesystem::exists(Path("Bare.pan")));
}

// Finish writes what step 2 holds: a database folder past the old
// 260-character buffer goes into the file whole and reads back whole, so
// the file names the folder that exists.
TEST_F(PanelFileTest, ALongDatabaseFolderIsWrittenAndReadBackWhole) {
  // The loop below adds 61 characters a round until the folder has at least 300, well past 260.
  // Each part stays at 60 because file systems commonly limit a single name to 255.
  std::string folder = dir_;
  while (folder.size() < 300) folder += "/" + std::string(60, 'd');
  // The folder and the database really exist in this test, so a shortened path would name
  // something that is not there.
  std::filesystem::create_directories(folder);
  const std::string database = folder + "/Studio.da4";
  WriteTextFile(database, "x");
  PanelSettings s;
  s.databasePath = database.c_str();
  ASSERT_EQ(WritePanelFile(Path().c_str(), s), PANELFILE_OK);
  const IniSnapshot written = IniSnapshot::Load(Path());
  ASSERT_NE(written.Find("DatabasePath", "Path"), nullptr);
  // The folder is compared whole and without the file name, which has a key of its own.
  EXPECT_EQ(written.Find("DatabasePath", "Path")->value, folder);

  // The wizard opened on that file and finished again.
  PanelSettings read;
  CString problem;
  ReadPanelFile(Path().c_str(), read, &problem);
  EXPECT_EQ(read.databasePath.str(), database);
  EXPECT_STREQ(problem, "");
  // Writes what was just read, so a loss on either side of the trip would show in the file after
  // this second pass.
  ASSERT_EQ(WritePanelFile(Path().c_str(), read), PANELFILE_OK);
  EXPECT_EQ(IniSnapshot::Load(Path()).Find("DatabasePath", "Path")->value, folder);
  // PanelFile's own database call has to join folder and name to the same full path as the
  // settings read.
  EXPECT_EQ(PanelFile(Path().c_str()).ReadDatabasePath().str(), database);
}

// A panel file copied from Windows as "STUDIO.PAN" is the one the wizard
// reads and rewrites: no second "Studio.pan" beside it.
TEST_F(PanelFileTest, APanelFileInAnotherCaseIsReadAndRewrittenInPlace) {
  // The Window section is there to show that the rewrite edits this file and does not build a new
  // one under the same name.
  WriteTextFile(Path("STUDIO.PAN"), "[Preferences]\nPanelName=Upper\n[Window]\nLeft=3\n");
  PanelSettings s;
  ReadPanelFile(Path("Studio.pan").c_str(), s);
  EXPECT_STREQ(s.panelName, "Upper");
  // A third spelling, matching neither the file nor the name used for reading, so the match does
  // not depend on one particular pair.
  EXPECT_TRUE(PanelFile(Path("studio.pan").c_str()).Exists());
  s.panelName = "Again";
  ASSERT_EQ(WritePanelFile(Path("Studio.pan").c_str(), s), PANELFILE_OK);
  // Relies on a case-sensitive file system, where the two spellings are different files and a
  // second one would be visible.
  EXPECT_FALSE(std::filesystem::exists(Path("Studio.pan")));
  const IniSnapshot after = IniSnapshot::Load(Path("STUDIO.PAN"));
  EXPECT_EQ(after.Find("Preferences", "PanelName")->value, "Again");
  EXPECT_EQ(after.Find("Window", "Left")->value, "3");
}

}  // namespace
