// The panel's control map: levels and button groups as the panel file
// lists them, and the counts the styles lay out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "control/ControlMap.h"
#include "control/NXLockProtectPreferences.h"
#include "platform/testing/TestEnv.h"

namespace {

class ControlMapTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = testenv::MakeTempDir("cmap") + "/Map.pan"; }
  void Write(const std::string& text) { std::ofstream(path_, std::ios::trunc) << text; }
  CControlMap Build(int sources, int destinations) {
    CControlMap map;
    map.SetPanelFile(path_.c_str());
    map.SetCounts(sources, destinations);
    map.SetCellSize(16, 16);
    map.Build();
    return map;
  }
  std::string path_;
};

TEST_F(ControlMapTest, GroupsLevelsAndVisibleCountsComeFromThePanelFile) {
  Write(
      "[ActiveLevels]\nLevel0=1\nLevel1=0\nLevel3=1\n"
      "[LogicalSources]\nNumControls=3\n"
      "[SourceGroup1]\nSource1=4\nSource2=2\nSource3=9\nSource4=1\n"
      "[LogicalDestinations]\nNumDestControls=12\n");
  const CControlMap map = Build(5, 6);
  EXPECT_EQ(map.GetLevels().Value(), 0x9u);
  // Source 9 lies beyond the database: the group ends there.
  EXPECT_EQ(map.GetSourceGroupSize(), 2);
  EXPECT_EQ(map.GetSourceAt(0), 3);
  EXPECT_EQ(map.GetSourceAt(1), 1);
  EXPECT_EQ(map.GetSourceAt(2), -1);
  // No destination group: every destination in order.
  EXPECT_EQ(map.GetDestinationGroupSize(), 6);
  EXPECT_EQ(map.GetDestinationAt(5), 5);
  EXPECT_EQ(map.GetVisibleSourceCount(10), 2);
  EXPECT_EQ(map.GetVisibleSourceCount(1), 1);
  EXPECT_EQ(map.GetVisibleDestinationCount(32), 6);
}

// A group ends at its first entry that names no object of the database
// (five sources here), or at its first missing key; a key missing from the
// group is looked up in the older layout's section from then on.
TEST_F(ControlMapTest, AGroupEndsAtItsFirstEntryOutsideTheDatabase) {
  struct Case {
    const char* file;
    std::vector<int> sources;
  };
  const Case cases[] = {
      {"[SourceGroup1]\nSource1=5\nSource2=6\nSource3=1\n", {4}},
      {"[SourceGroup1]\nSource1=2\nSource2=0\nSource3=1\n", {1}},
      {"[SourceGroup1]\nSource1=6\nSource2=1\n", {0, 1, 2, 3, 4}},
      {"[SourceGroup1]\nSource1=3\nSource2=1\nSource4=2\n", {2, 0}},
      {"[SourceGroup1]\nSource1=3\n[LogicalSources]\nSource1=4\nSource2=5\nSource3=1\n", {2, 4, 0}},
      {"[LogicalSources]\nSource1=4\nSource2=2\n", {3, 1}},
  };
  for (const Case& c : cases) {
    Write(c.file);
    const CControlMap map = Build(5, 2);
    std::vector<int> got;
    for (int i = 0; i < map.GetSourceGroupSize(); ++i) got.push_back(map.GetSourceAt(i));
    EXPECT_EQ(got, c.sources) << c.file;
  }
}

TEST_F(ControlMapTest, NewCountsRebuildTheGroups) {
  Write("[LogicalSources]\nNumControls=8\n");
  CControlMap map = Build(2, 2);
  EXPECT_EQ(map.GetVisibleSourceCount(99), 2);
  map.SetCounts(7, 3);
  map.Reload();
  EXPECT_EQ(map.GetSourceCount(), 7);
  EXPECT_EQ(map.GetVisibleSourceCount(99), 7);
  EXPECT_EQ(map.GetVisibleDestinationCount(99), 3);  // NumDestControls defaults to 5
}

TEST_F(ControlMapTest, LockProtectLookIsReadFromItsSection) {
  Write("[Locks&Protects]\nUseBitmap=1\nLockColor=0,128,255\n");
  const CNXLockProtectPreferences prefs(path_.c_str());
  EXPECT_TRUE(prefs.UseBitmaps());
  EXPECT_EQ(prefs.GetLockColor(), RGB(0, 128, 255));
  EXPECT_EQ(prefs.GetProtectColor(), RGB(255, 255, 0));
}

}  // namespace
