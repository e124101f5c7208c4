// The control program's start-up preferences: every limit and default the
// application relies on, read from a real panel file, and what closing
// writes back.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "control/Preferences.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"

namespace {

// Gives each test its own folder with one panel file. Read fills and loads that file, and Key
// looks up single values in it without going through CPreferences, so a test sees what was really
// written.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testenv::MakeTempDir("prefs");
    path_ = dir_ + "/Studio.pan";
  }
  // This also removes the file one test makes read-only, because deleting needs write access to
  // the folder, not to the file.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Replaces the whole file, so nothing from an earlier call remains. The stream is a temporary
  // that closes at the end of its statement, which puts the text on disk before the constructor
  // reads it.
  CPreferences Read(const std::string& text) {
    std::ofstream(path_, std::ios::trunc) << text;
    return CPreferences(path_.c_str());
  }
  std::string FileText() const {
    std::ifstream f(path_);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // The default of -999 is a value no test writes, so it tells an absent key from a stored one.
  // The profile call returns an unsigned number, and the cast makes it negative again.
  int Key(const char* section, const char* key, int missing = -999) const {
    return static_cast<int>(GetPrivateProfileInt(section, key, missing, path_.c_str()));
  }

  std::string dir_, path_;
};

// Each row: the panel file's text and a check of what was read.
struct PreferenceCase {
  const char* name;
  const char* text;
  std::function<void(const CPreferences&)> check;
};

TEST_F(PreferencesTest, ValuesLimitsAndDefaultsOfThePanelFile) {
  // Limits are tested on both sides. Duration keeps 25 and 3000, while 24 and 3001 fall back to
  // the default of 1000. PanelAddress is held to the nearer end instead: 600 becomes 511 and -3
  // becomes 0.
  const PreferenceCase cases[] = {
      {"style names match exactly, case included", "[Preferences]\nPanelStyle=singlebuspanel\n",
       [](const CPreferences& p) { EXPECT_EQ(p.m_PanelStyle, -1); }},
      {"a missing style is unknown", "[Window]\nLeft=3\n",
       [](const CPreferences& p) {
         // The file does give Left=3, so the 8 below can only be the default.
         EXPECT_EQ(p.m_PanelStyle, -1);
         // nothing else is read for an unknown style
         EXPECT_EQ(p.m_Window.left, 8);
       }},
      {"every style name", "[Preferences]\nPanelStyle=AudioSwapPanel\n",
       [](const CPreferences& p) { EXPECT_EQ(p.m_PanelStyle, 9); }},
      {"a missing window section gives 8,8,8,8", "[Preferences]\nPanelStyle=SingleBusPanel\n",
       [](const CPreferences& p) {
         EXPECT_EQ(p.m_PanelStyle, 0);
         EXPECT_EQ(p.m_Window.left, 8);
         EXPECT_EQ(p.m_Window.top, 8);
         EXPECT_EQ(p.m_Window.right, 8);
         EXPECT_EQ(p.m_Window.bottom, 8);
         // The key counts destinations from 1 and the member from 0. A missing key gives 0, the
         // first destination, whereas a key of 0 gives -1, no destination.
         EXPECT_EQ(p.m_InitialDestination, 0);
         EXPECT_EQ(p.m_Chop.durationMs, 1000);
         EXPECT_EQ(p.m_Preferences.panelAddress, 0);
         EXPECT_TRUE(p.GetTakeSelectsAfv());
         // A failed ASSERT leaves just this lambda: it keeps the indexing below from running past
         // an empty vector, and the remaining rows still run.
         ASSERT_EQ(p.m_SignalPresence.presentColors.size(), 1u);
         // A COLORREF holds red in its low byte and green in the next, so 65280 (0xFF00) is full
         // green and 255 is full red.
         EXPECT_EQ(p.m_SignalPresence.presentColors[0], 65280u);
         EXPECT_EQ(p.m_SignalPresence.notPresentColors[0], 255u);
       }},
      {"Duration 24 reads as 1000", "[Preferences]\nPanelStyle=SingleBusPanel\n[Chop]\nDuration=24\n",
       [](const CPreferences& p) { EXPECT_EQ(p.m_Chop.durationMs, 1000); }},
      {"Duration 25 stays", "[Preferences]\nPanelStyle=SingleBusPanel\n[Chop]\nDuration=25\n",
       [](const CPreferences& p) { EXPECT_EQ(p.m_Chop.durationMs, 25); }},
      {"Duration 3000 stays", "[Preferences]\nPanelStyle=SingleBusPanel\n[Chop]\nDuration=3000\n",
       [](const CPreferences& p) { EXPECT_EQ(p.m_Chop.durationMs, 3000); }},
      {"Duration 3001 reads as 1000", "[Preferences]\nPanelStyle=SingleBusPanel\n[Chop]\nDuration=3001\n",
       [](const CPreferences& p) { EXPECT_EQ(p.m_Chop.durationMs, 1000); }},
      {"PanelAddress 600 reads as 511", "[Preferences]\nPanelStyle=MultiBusPanel\nPanelAddress=600\n",
       [](const CPreferences& p) { EXPECT_EQ(p.m_Preferences.panelAddress, 511); }},
      {"PanelAddress -3 reads as 0", "[Preferences]\nPanelStyle=MultiBusPanel\nPanelAddress=-3\n",
       [](const CPreferences& p) { EXPECT_EQ(p.m_Preferences.panelAddress, 0); }},
      {"InitialDestination 0 is stored as -1",
       "[Preferences]\nPanelStyle=SingleBusPanel\nInitialDestination=0\n",
       [](const CPreferences& p) { EXPECT_EQ(p.m_InitialDestination, -1); }},
      {"three sections with one colour given",
       "[Preferences]\nPanelStyle=SingleBusPanel\n[SignalPresenceSettings]\nSections=3\n"
       "Section0PresentColor=4660\n",
       [](const CPreferences& p) {
         const auto& s = p.m_SignalPresence;
         ASSERT_EQ(s.presentColors.size(), 3u);
         // Only section 0 has a key, so it alone differs; sections 1 and 2 take the default
         // colour, as do all three not-present colours.
         EXPECT_EQ(s.presentColors[0], 4660u);
         EXPECT_EQ(s.presentColors[1], 65280u);
         EXPECT_EQ(s.presentColors[2], 65280u);
         ASSERT_EQ(s.notPresentColors.size(), 3u);
         for (COLORREF c : s.notPresentColors) EXPECT_EQ(c, 255u);
       }},
      {"Sections 0 reads no colours",
       "[Preferences]\nPanelStyle=SingleBusPanel\n[SignalPresenceSettings]\nSections=0\n",
       [](const CPreferences& p) { EXPECT_TRUE(p.m_SignalPresence.presentColors.empty()); }},
      {"colours are the low bytes of three keys",
       "[Preferences]\nPanelStyle=SingleBusPanel\n[LevelColors]\nAFVRed=257\nAFVGreen=2\nAFVBlue=3\n"
       "Level15Red=10\nLevel15Blue=20\n",
       [](const CPreferences& p) {
         // 257 is 0x101, and its low byte is 1.
         EXPECT_EQ(p.m_LevelColors.afv, RGB(1, 2, 3));
         // Level15Green is absent from the file and counts as 0.
         EXPECT_EQ(p.m_LevelColors.levels[15], RGB(10, 0, 20));
       }},
      {"the size section follows the style",
       "[Preferences]\nPanelStyle=QuadSplitterPanel\n[QuadSplitterSizes]\nMargin=4\nSourceButtonWidth=77\n"
       "DestControlOffsetY=9\n[SingleBusSizes]\nMargin=99\n",
       [](const CPreferences& p) {
         // Margin is 4 and not 99: the SingleBusSizes section in the same file belongs to another
         // style and must not be read.
         EXPECT_EQ(p.m_Sizes.margin, 4);
         EXPECT_EQ(p.m_Sizes.sourceButtonWidth, 77);
         // The file has no key for a second width, so this one follows SourceButtonWidth.
         EXPECT_EQ(p.m_SourceButtonWidth2, 77);
         EXPECT_EQ(p.m_Sizes.destControlOffsetY, 9);
       }},
      {"NumberOfPorts 1 reads no port and stays 1",
       "[Preferences]\nPanelStyle=MatrixPanel\n[BidirectionalRouting]\nEnabled=1\nNumberOfPorts=1\n"
       "Port0=1,2,Studio\n",
       [](const CPreferences& p) {
         // Port0 is well formed here, so it is the count of 1 that keeps the list empty.
         EXPECT_EQ(p.m_NumberOfPorts, 1);
         EXPECT_TRUE(p.m_BidirectionalRouting.ports.empty());
       }},
      {"the first bad port ends the list",
       "[Preferences]\nPanelStyle=MatrixPanel\n[BidirectionalRouting]\nEnabled=1\nNumberOfPorts=3\n"
       "Port0=1,2,Studio A\nPort1=x\nPort2=5,6,Studio C\n",
       [](const CPreferences& p) {
         // The count drops from the 3 in the file to the ports really read. Port2 is valid but
         // comes after the bad Port1, so it is not picked up.
         EXPECT_EQ(p.m_NumberOfPorts, 1);
         ASSERT_EQ(p.m_BidirectionalRouting.ports.size(), 1u);
         EXPECT_STREQ(p.m_BidirectionalRouting.ports[0].text, "Studio A");
       }},
  };
  for (const PreferenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(Read(c.text));
  }
}

TEST_F(PreferencesTest, ClosingWritesTheWindowAndTheNextInitialDestination) {
  CPreferences p = Read("[Preferences]\nPanelStyle=SingleBusPanel\nInitialDestination=4\n");
  // The new values differ from those loaded, so the checks below cannot pass on old data.
  p.m_Window = RECT{10, 20, 300, 400};
  p.m_InitialDestination = 6;
  p.SaveWindowAndDestination();
  EXPECT_EQ(Key("Window", "Left"), 10);
  EXPECT_EQ(Key("Window", "Top"), 20);
  EXPECT_EQ(Key("Window", "Right"), 300);
  EXPECT_EQ(Key("Window", "Bottom"), 400);
  // The member's 6 goes out as 7, since the key counts from 1.
  EXPECT_EQ(Key("Preferences", "InitialDestination"), 7);

  // A second object reads the file again, which shows that writing and reading shift the number by
  // the same one: 6 to 7 and back to 6.
  CPreferences back(path_.c_str());
  EXPECT_EQ(back.m_InitialDestination, 6);
  EXPECT_EQ(back.m_Window.right, 300);
}

TEST_F(PreferencesTest, ClosingWritesNothingTheSwitchesTurnOff) {
  CPreferences p = Read(
      "[Preferences]\nPanelStyle=SingleBusPanel\nSaveWindowOnExit=0\nRememberLastDest=0\nInitialDestination=4\n");
  p.m_Window = RECT{10, 20, 300, 400};
  p.m_InitialDestination = 6;
  p.SaveWindowAndDestination();
  // The file never had a Window section, so -999 means that none was created.
  EXPECT_EQ(Key("Window", "Left"), -999);
  // The key keeps its 4; a save would have made it 7.
  EXPECT_EQ(Key("Preferences", "InitialDestination"), 4);
}

// A read-only panel file is left as it is, as the editor leaves it.
TEST_F(PreferencesTest, ClosingWritesNothingIntoAReadOnlyPanelFile) {
  CPreferences p = Read("[Preferences]\nPanelStyle=SingleBusPanel\nInitialDestination=4\n");
  // The mode changes only after Read, which has to write the file first.
  ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
  p.m_Window = RECT{10, 20, 300, 400};
  p.m_InitialDestination = 6;
  p.SaveWindowAndDestination();
  EXPECT_EQ(Key("Window", "Left"), -999);
  // Both switches are left at their defaults here, and with a writable file the same steps store
  // 7.
  EXPECT_EQ(Key("Preferences", "InitialDestination"), 4);
}

TEST_F(PreferencesTest, ANoneDestinationIsWrittenBackAsZero) {
  CPreferences p = Read("[Preferences]\nPanelStyle=SingleBusPanel\nInitialDestination=0\n");
  // Saves with nothing changed: the -1 that was loaded must go out as 0 and load as -1 again, so
  // having no destination survives any number of runs.
  p.SaveWindowAndDestination();
  EXPECT_EQ(Key("Preferences", "InitialDestination"), 0);
  EXPECT_EQ(CPreferences(path_.c_str()).m_InitialDestination, -1);
}

}  // namespace
