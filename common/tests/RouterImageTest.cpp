/*
 * Checks the router image in memory, with no service involved. Most tests start from one small
 * image that is mapped one to one, change it through its setters and look at what follows in the
 * logical objects, status names, crosspoints and status lists. Much of this hangs on order: level
 * mask and physical counts come before the logical counts, because new objects derive their
 * mapping from them. Throughout, -2 stands for unassigned, while -1 is a separate value that
 * shrinking a count leaves alone. The last test runs two ways of setting the physical counts side
 * by side and expects the same image from both.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/NX_LogSourceStatusList.h"
#include "common/RouterImage.h"

namespace {

// An image of 8 sources and 6 destinations on 4 enabled levels, with 8
// physical inputs and 6 outputs per level, mapped one to one.
class RouterImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CNXBitFlag levels(0x000F);
    image.SetLevelEnableMask(levels);
    for (int l = 0; l < 4; ++l) {
      image.SetPhysicalSourceCount(l, 8);
      image.SetPhysicalDestinationCount(l, 6);
    }
    // Must follow the mask and the physical counts above: objects created earlier would find no
    // enabled level or input to map to.
    image.SetLogicalSourceCount(8);
    image.SetLogicalDestinationCount(6);
    for (int s = 0; s < 8; ++s) image.GetLogicalSource(s)->SetName(("SRC " + std::to_string(s)).c_str());
  }

  CRouterImage image;
};

TEST_F(RouterImageTest, NewObjectsGetTheIdentityMappingOnEnabledLevels) {
  const CLogicalSource* s5 = image.GetLogicalSource(5);
  ASSERT_NE(s5, nullptr);
  EXPECT_EQ(s5->GetValidLevelFlags().Value(), 0x000Fu);
  EXPECT_EQ(s5->GetPhysicalIndex(0), 5);
  EXPECT_EQ(s5->GetPhysicalIndex(3), 5);
  // Level 4 is outside the 0x000F mask, so the source gets no index there.
  EXPECT_EQ(s5->GetPhysicalIndex(4), -2);
  EXPECT_EQ(s5->GetIcon(), -1);
  // Destination 7 would lie beyond the 6 outputs: unassigned and not valid.
  const int counts[16] = {6, 8, 6, 6};
  // The array supplies the outputs per level for the newly created destinations 6 and 7. Index 7
  // fits only level 1 with its 8 outputs, which gives the valid mask 0x0002.
  image.SetLogicalDestinationCount(8, counts);
  EXPECT_EQ(image.GetLogicalDestination(7)->GetPhysicalIndex(0), -2);
  EXPECT_EQ(image.GetLogicalDestination(7)->GetPhysicalIndex(1), 7);
  EXPECT_EQ(image.GetLogicalDestination(7)->GetValidLevelFlags().Value(), 0x0002u);
  EXPECT_EQ(image.GetLogicalSource(8), nullptr);
  EXPECT_EQ(image.GetLogicalSource(-1), nullptr);
}

TEST_F(RouterImageTest, PhysicalCountShrinkUnassignsExactlyTheObjectsBeyondIt) {
  image.GetLogicalSource(0)->SetPhysicalIndex(1, -1);  // "X" is not an index
  // Five inputs leave indexes 0 to 4, so sources 5, 6 and 7 lose their assignment on this level.
  // Source 0 keeps its -1, since that is not an index beyond the end.
  image.SetPhysicalSourceCount(1, 5);
  for (int s = 0; s < 8; ++s) {
    const int expect = s == 0 ? -1 : (s < 5 ? s : -2);
    EXPECT_EQ(image.GetLogicalSource(s)->GetPhysicalIndex(1), expect) << s;
    EXPECT_EQ(image.GetLogicalSource(s)->GetPhysicalIndex(2), s) << "other levels untouched";
  }
  // The status names of a level are counted by its physical sources, so they shrink along with
  // them.
  EXPECT_EQ(image.GetStatusNames().GetCount(1), 5);
  // Zero is a legal count and unassigns every destination on the level.
  image.SetPhysicalDestinationCount(0, 0);
  for (int d = 0; d < 6; ++d) EXPECT_EQ(image.GetLogicalDestination(d)->GetPhysicalIndex(0), -2);
  image.SetPhysicalDestinationCount(16, 0);  // no such level: nothing
  // A negative count is ignored rather than taken as zero, so the 6 outputs stay.
  image.SetPhysicalDestinationCount(1, -1);
  EXPECT_EQ(image.GetPhysicalDestinationCount(1), 6);
}

TEST_F(RouterImageTest, SetPhysicalIndexOnAnInvalidLevelStoresUnassigned) {
  CLogicalSource* s = image.GetLogicalSource(2);
  s->SetPhysicalIndex(9, 4);  // level 9 not valid for the source
  EXPECT_EQ(s->GetPhysicalIndex(9), -2);
  // Only levels 0 and 1 stay valid. Level 2 held index 2 until now, so the -2 expected below is
  // neither the old value nor the new 4.
  s->SetValidLevelFlags(CNXBitFlag(0x0003));
  s->SetPhysicalIndex(2, 4);  // valid before, not any more
  EXPECT_EQ(s->GetPhysicalIndex(2), -2);
  s->SetPhysicalIndex(1, 4);
  EXPECT_EQ(s->GetPhysicalIndex(1), 4);
  // Out-of-range arguments do nothing.
  for (int level : {-1, 16}) {
    s->SetPhysicalIndex(level, 1);
    // Reading a level out of range also gives -2, the same answer as for an unassigned one.
    EXPECT_EQ(s->GetPhysicalIndex(level), -2);
  }
  // -3 lies just below the unassigned value and 16383 is too high. Both are refused without
  // touching the 4 stored before, unlike the invalid level above, which stores -2.
  s->SetPhysicalIndex(1, -3);
  s->SetPhysicalIndex(1, 16383);
  EXPECT_EQ(s->GetPhysicalIndex(1), 4);
}

TEST_F(RouterImageTest, RefreshLinkedStatusNamesLowestSourceWinsAndDirtyNamesStay) {
  // Sources 2, 5 and 7 share input 2 on level 0; input 3 was edited by hand.
  image.GetLogicalSource(5)->SetPhysicalIndex(0, 2);
  image.GetLogicalSource(7)->SetPhysicalIndex(0, 2);
  CNX_StatusNames& names = image.GetStatusNames();
  names.SetName(0, 3, "Typed");
  // The dirty mark is what protects a typed name; without it the refresh would write "SRC 3" here.
  names.SetDirty(0, 3, 1);
  // Level 3 is valid for the sources but disabled in the image.
  image.SetLevelEnableMask(CNXBitFlag(0x0007));
  names.SetName(3, 1, "old");
  image.RefreshLinkedStatusNames();
  EXPECT_STREQ(names.GetName(0, 2), "SRC 2");
  EXPECT_STREQ(names.GetName(0, 3), "Typed");
  EXPECT_STREQ(names.GetName(0, 4), "SRC 4");
  EXPECT_STREQ(names.GetName(0, 5), "");  // nobody uses input 5 on level 0 now
  // The remapping was done on level 0 only, so on level 1 source 5 still names input 5.
  EXPECT_STREQ(names.GetName(1, 5), "SRC 5");
  EXPECT_STREQ(names.GetName(3, 1), "old");
}

TEST_F(RouterImageTest, LevelNameDuplicateWrapsRoundAmongLevelsInUse) {
  struct Case {
    const char* what;
    int levelCount;
    int level;
    int expect;
  };
  // Every level first gets a name of its own, so the only duplicates are the pairs set up below.
  for (int l = 0; l < 16; ++l) image.SetLevelName(l, ("L" + std::to_string(l)).c_str());
  image.SetLevelName(1, "Video");
  image.SetLevelName(6, "Video");   // found from level 1 going up
  image.SetLevelName(12, "Audio");
  image.SetLevelName(2, "Audio");   // found from level 12 only after wrapping
  image.SetLevelName(14, "video");  // case differs
  const Case cases[] = {
      {"up from 1", 16, 1, 1},          {"wrap from 6", 16, 6, 1},       {"wrap from 12", 16, 12, 1},
      {"up from 2", 16, 2, 1},          {"case differs", 16, 14, 0},     {"unique", 16, 0, 0},
      {"partner not in use", 5, 1, 0},  {"partner 2 in use", 13, 12, 1}, {"no levels", 0, 1, 0},
  };
  for (const Case& c : cases) {
    // With a count of 5, levels 0 to 4 are in use and the "Video" on level 6 no longer counts. The
    // next case goes up to 13 and expects the "Audio" on level 12 again, so shrinking the count
    // must not erase names.
    image.SetLevelCount(c.levelCount);
    EXPECT_EQ(image.IsLevelNameDuplicate(c.level), c.expect) << c.what;
  }
}

TEST_F(RouterImageTest, LevelNamesAreCutToTwentyAndCheckedForRange) {
  // Of the 24 characters 20 are kept, which together with the terminator exactly fill the 21 bytes
  // of the buffer.
  image.SetLevelName(3, "123456789012345678901234");
  char buf[21];
  image.GetLevelName(3, buf);
  EXPECT_STREQ(buf, "12345678901234567890");
  // For a level out of range the buffer is still written, as an empty string, so the digits from
  // the call above must not remain.
  image.CopyLevelName(16, buf);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(image.IsLevelNameEmpty(4), 1);
  EXPECT_EQ(image.IsLevelNameEmpty(3), 0);
  image.SetLevelColor(16, 5);
  EXPECT_EQ(image.GetLevelColor(16), 0u);
}

TEST_F(RouterImageTest, CopyThenChangeOneFieldOfEachKindIsDetected) {
  // These entries must exist before the copies are made, because some of the changes below rename
  // them.
  image.GetCategoryNames().Add("Cameras");
  image.GetIndexNames().Add("Index");
  image.GetStatusNames().SetName(0, 1, "Name");
  struct Change {
    const char* what;
    std::function<void(CRouterImage&)> apply;
  };
  // Each change has to set something that differs from the fixture's image, or the copy would
  // still compare equal. Source 7 is moved to input 0 on level 3, for example, where it had input
  // 7. Level 9 is not enabled, yet its counts are part of the comparison too.
  const std::vector<Change> changes = {
      {"level name", [](CRouterImage& i) { i.SetLevelName(15, "x"); }},
      {"level colour", [](CRouterImage& i) { i.SetLevelColor(2, 0x123456); }},
      {"level enable", [](CRouterImage& i) { i.SetLevelEnableMask(CNXBitFlag(0x001F)); }},
      {"level count", [](CRouterImage& i) { i.SetLevelCount(15); }},
      {"physical sources", [](CRouterImage& i) { i.SetPhysicalSourceCount(9, 1); }},
      {"physical destinations", [](CRouterImage& i) { i.SetPhysicalDestinationCount(9, 1); }},
      {"source count", [](CRouterImage& i) { i.AddSources(1); }},
      {"destination count", [](CRouterImage& i) { i.DeleteDestination(5); }},
      {"source name", [](CRouterImage& i) { i.GetLogicalSource(7)->SetName("other"); }},
      {"source icon", [](CRouterImage& i) { i.GetLogicalSource(7)->SetIcon(3); }},
      {"source valid levels", [](CRouterImage& i) { i.GetLogicalSource(7)->SetValidLevelFlags(CNXBitFlag(1)); }},
      {"source status levels", [](CRouterImage& i) { i.GetLogicalSource(7)->SetStatusLevels(CNXBitFlag(1)); }},
      {"source physical", [](CRouterImage& i) { i.GetLogicalSource(7)->SetPhysicalIndex(3, 0); }},
      {"destination name", [](CRouterImage& i) { i.GetLogicalDestination(0)->SetName("d"); }},
      {"destination icon", [](CRouterImage& i) { i.GetLogicalDestination(0)->SetIcon(0); }},
      {"destination physical", [](CRouterImage& i) { i.GetLogicalDestination(0)->SetPhysicalIndex(0, -1); }},
      {"status name", [](CRouterImage& i) { i.GetStatusNames().SetName(0, 1, "Other"); }},
      {"status dirty bit", [](CRouterImage& i) { i.GetStatusNames().SetDirty(0, 1, 1); }},
      {"category name", [](CRouterImage& i) { i.GetCategoryNames().SetName(0, "Mics"); }},
      {"index names", [](CRouterImage& i) { i.GetIndexNames().Add("More"); }},
  };
  for (const Change& c : changes) {
    CRouterImage copy(image);
    // Shows that the fresh copy is equal, so that a difference found afterwards can only come from
    // the one change applied.
    ASSERT_FALSE(copy != image) << c.what;
    c.apply(copy);
    EXPECT_TRUE(copy != image) << c.what;
    CRouterImage assigned;
    // Assigning the changed copy, not the original, means that operator= must carry over the very
    // field under test. The copy constructor is covered by the line that makes the copy.
    assigned = copy;
    EXPECT_TRUE(assigned == copy) << c.what;
  }
  // Live state is not part of the definitions.
  CRouterImage copy(image);
  copy.SetCrosspoint(0, 0, 3);
  copy.GetStatusListManager().GetList(0, 0)->Add(1);
  EXPECT_FALSE(copy != image);
}

TEST_F(RouterImageTest, DeleteMovesLaterObjectsDownAndAddStopsAtTheLimit) {
  image.DeleteSource(2);
  EXPECT_EQ(image.GetSourceCount(), 7);
  EXPECT_STREQ(image.GetLogicalSource(2)->GetName(), "SRC 3");
  // After the deletion the last source is 6, so 7 is already out of range and the call returns 0.
  EXPECT_EQ(image.DeleteSource(7), 0);
  EXPECT_EQ(image.DeleteSource(-1), 0);
  // 16383 is the highest count accepted. Going past it by adding one or by asking for 16384 leaves
  // the count as it is, with no partial growth.
  image.SetLogicalSourceCount(16383);
  EXPECT_EQ(image.GetSourceCount(), 16383);
  image.AddSources(1);
  image.SetLogicalSourceCount(16384);
  EXPECT_EQ(image.GetSourceCount(), 16383);
  image.AddSources(-1);
  EXPECT_EQ(image.GetSourceCount(), 16383);
}

TEST_F(RouterImageTest, CrosspointsFollowTheirDestinations) {
  // -1 means that no source is connected, which is how a destination starts.
  EXPECT_EQ(image.GetCrosspoint(0, 0), -1);
  // The arguments are level, destination and source: source 7 goes to destination 4 on level 1.
  image.SetCrosspoint(1, 4, 7);
  image.SetCrosspoint(1, 5, 2);
  image.SetCrosspoint(1, 6, 2);   // no destination 6
  image.SetCrosspoint(16, 0, 2);  // no level 16
  image.SetCrosspoint(1, 0, -2);  // no such source
  EXPECT_EQ(image.GetCrosspoint(1, 4), 7);
  // Destination 5 moves down to 4 and brings its source 2 along, replacing the 7 of the deleted
  // one.
  image.DeleteDestination(4);
  EXPECT_EQ(image.GetCrosspoint(1, 4), 2);
  // The new destination takes number 5 again but must start unconnected, not inherit the source 2
  // that was stored there before.
  image.AddDestinations(1);
  EXPECT_EQ(image.GetCrosspoint(1, 5), -1);
  image.ClearCrosspoints();
  EXPECT_EQ(image.GetCrosspoint(1, 4), -1);
}

TEST_F(RouterImageTest, StatusListsByLevelAndSource) {
  CNX_LogicalStatusListManager& m = image.GetStatusListManager();
  EXPECT_EQ(m.GetList(16, 0), nullptr);
  EXPECT_EQ(m.GetList(0, 16383), nullptr);
  EXPECT_EQ(m.GetList(0, -1), nullptr);
  // A pair within range yields a list even though nothing was added for it before, and asking
  // again returns the same object, so the pointer can be kept while adding.
  CNX_LogSourceStatusList* list = m.GetList(2, 5);
  ASSERT_NE(list, nullptr);
  list->Add(5);
  list->Add(1);
  EXPECT_EQ(m.GetList(2, 5), list);
  // GetNext walks from a stored position, so reading starts with Rewind. Entries come in the order
  // they were added, 5 before 1.
  list->Rewind();
  EXPECT_EQ(list->GetNext(), 5);
  EXPECT_EQ(list->GetNext(), 1);
  EXPECT_EQ(list->GetNext(), CNX_LogSourceStatusList::kEndOfList);
  // Calling again past the end does not start over at the first entry.
  EXPECT_EQ(list->GetNext(), -20);
  CRouterImage copy(image);
  // A copied image owns lists of its own with the same entries; sharing them would let changes to
  // one image show in the other.
  EXPECT_NE(copy.GetStatusListManager().GetList(2, 5), list);
  EXPECT_EQ(copy.GetStatusListManager().GetList(2, 5)->GetCount(), 2);
}

TEST(LogicalRouterObjectTest, NameCopiesReturnThePositionAfterTheTerminator) {
  CLogicalDestination d;
  d.SetName("Monitor 1");
  char buf[24];
  char* end = d.GetName(buf);
  EXPECT_STREQ(buf, "Monitor 1");
  // Nine characters plus the terminator make 10, so a caller can write the next string straight to
  // the returned position.
  EXPECT_EQ(end, buf + 10);
  // A null name is accepted and clears the name set before.
  d.SetName(nullptr);
  EXPECT_STREQ(d.GetName(), "");
  d.SetName("a name that is far too long for the slot");
  EXPECT_EQ(std::string(d.GetName()).size(), 20u);
  // The remaining 13 elements are zero by initialisation, so only levels 0 and 2 become valid.
  int levels[16] = {1, 0, 1};
  d.SetValidLevels(levels);
  int back[16];
  d.GetValidLevels(back);
  EXPECT_EQ(back[0], 1);
  EXPECT_EQ(back[1], 0);
  EXPECT_EQ(back[2], 1);
  CLogicalDestination copy(d);
  EXPECT_TRUE(copy == d);
}

// The counts of all levels at once against the calls level by level, on an
// image whose objects were assigned and edited: the same image, status
// names included, for counts that shrink, grow, stay or are out of range.
TEST(RouterImageCountsTest, PhysicalCountsAtOnceMatchTheCallsLevelByLevel) {
  CRouterImage edited;
  int counts[16];
  for (int l = 0; l < 16; ++l) counts[l] = 40;
  // All levels are enabled and given 40 inputs and outputs before the objects are created, so that
  // every index set below falls on a valid level.
  edited.SetLevelEnableMask(CNXBitFlag(0xFFFF));
  for (int l = 0; l < 16; ++l) {
    edited.SetPhysicalSourceCount(l, 40);
    edited.SetPhysicalDestinationCount(l, 40);
  }
  edited.SetLogicalSourceCount(40, counts);
  edited.SetLogicalDestinationCount(40, counts);
  for (int i = 0; i < 40; ++i) {
    for (int l = 0; l < 16; ++l) {
      // 7 has no factor in common with 40, so on each level every input is used by exactly one
      // source; source 1 gets input 13 on level 2.
      edited.GetLogicalSource(i)->SetPhysicalIndex(l, (i * 7 + l * 3) % 40);
      // 5 does divide 40, so here several destinations share an output: 0 and 8 both get output 0
      // on level 0.
      edited.GetLogicalDestination(i)->SetPhysicalIndex(l, (i * 5 + l) % 40);
    }
    edited.GetStatusNames().SetName(i % 16, i, "Named");
    // The offset of 3 puts the dirty mark on another level than the name: input 20 is named on
    // level 4 and marked on level 7.
    edited.GetStatusNames().SetDirty((i + 3) % 16, i, 1);
  }
  // Level 2 switched off for source 4 after its index was set.
  int valid[16];
  // Reads all 16 flags first, so that writing them back changes level 2 alone. Source 4 had index
  // (28 + 6) % 40 = 34 there.
  edited.GetLogicalSource(4)->GetValidLevels(valid);
  valid[2] = 0;
  edited.GetLogicalSource(4)->SetValidLevels(valid);

  // Against the 40 set above, 10 and 39 shrink, 40 stays, 41 grows and -1 is out of range. The two
  // arrays combine these differently per level: on level 3 the sources shrink to 39 while the -5
  // for the destinations is refused.
  const int sources[16] = {10, 40, 0, 39, 16383, 16384, -1, 2, 25, 25, 1, 40, 41, 12, 30, 5};
  const int destinations[16] = {40, 9, 1, -5, 0, 20, 16384, 40, 3, 33, 39, 16383, 8, 8, 17, 1};
  // Both variants start from a copy, so edited stays untouched and serves as the reference at the
  // end.
  CRouterImage byLevel = edited;
  for (int l = 0; l < 16; ++l) {
    byLevel.SetPhysicalSourceCount(l, sources[l]);
    byLevel.SetPhysicalDestinationCount(l, destinations[l]);
  }
  CRouterImage atOnce = edited;
  atOnce.SetPhysicalCounts(sources, destinations);
  EXPECT_TRUE(atOnce == byLevel);
  EXPECT_TRUE(atOnce.GetStatusNames() == byLevel.GetStatusNames());
  for (int l = 0; l < 16; ++l) {
    EXPECT_EQ(atOnce.GetPhysicalSourceCount(l), byLevel.GetPhysicalSourceCount(l)) << l;
    EXPECT_EQ(atOnce.GetPhysicalDestinationCount(l), byLevel.GetPhysicalDestinationCount(l)) << l;
    EXPECT_EQ(atOnce.GetStatusNames().GetCount(l), byLevel.GetStatusNames().GetCount(l)) << l;
    for (int i = 0; i < 40; ++i) {
      // ASSERT rather than EXPECT, so that the first mismatch ends the test instead of reporting
      // up to 640 pairs.
      ASSERT_EQ(atOnce.GetLogicalSource(i)->GetPhysicalIndex(l), byLevel.GetLogicalSource(i)->GetPhysicalIndex(l));
      ASSERT_EQ(atOnce.GetLogicalDestination(i)->GetPhysicalIndex(l),
                byLevel.GetLogicalDestination(i)->GetPhysicalIndex(l));
    }
  }
  // Something did change: level 0 shrank to 10 inputs.
  EXPECT_FALSE(atOnce == edited);
}

}  // namespace
