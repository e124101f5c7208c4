/*
 * Checks the sources and destinations grid preferences against a fake device list: the column
 * layout, the stored records, reading of older, unknown and damaged records, and copying and
 * equality. The columns are the name, the icon, then levels 0 to 15 with one column per component,
 * or a single one for a level without components. Expected records are SharedRecord's words plus a
 * tail added by Append, and several tests alter words by index, so the word order there matters
 * beyond the direct comparison. Preferences keep the address of their list and ask it again later,
 * so a list must outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/model/logicaldb/NX_ColumnDefinition.h"
#include "editor/model/logicaldb/NX_EditDestinationsPreferences.h"
#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"
#include "editor/model/logicaldb/tests/LogicalDbTestSupport.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "platform/core/Exception.h"

namespace {

using ldbtest::FakeDeviceList;
using ldbtest::LoadWords;
using ldbtest::StoreWords;
using Words = std::vector<WORD>;

// The record words of the stored layout, written out by hand: the shared
// record for a device list with three components on level 0 and none
// elsewhere, then the grid's own part.
Words SharedRecord(WORD nameKind, int level0Width = 25, int levelWidth = 75) {
  // Word 0 is the shared schema, word 1 the check spaces option, word 3 check capitalization and
  // word 5 the column count: name, icon, three columns for level 0 and one for each of the other
  // 15 levels make 20.
  Words w = {3, 1, 0, 1, 0, 20};
  // Each column is stored as its kind followed by the column's own record, which repeats the kind.
  // The name column thus starts at word 6 and the icon column at word 11.
  w.insert(w.end(), {nameKind, 1, nameKind, 120, 1});
  w.insert(w.end(), {2, 1, 2, 68, 1});
  // A level's width is shared out among its columns, so three columns of level 0 get 75 / 3 = 25
  // each. A level column takes six words, the last being the level.
  for (int c = 0; c < 3; ++c) w.insert(w.end(), {3, 1, 3, static_cast<WORD>(level0Width), 1, 0});
  for (WORD level = 1; level < 16; ++level) w.insert(w.end(), {3, 1, 3, static_cast<WORD>(levelWidth), 1, level});
  w.insert(w.end(), {1, 1, 47, 47, 114, 34, 40});  // sizing, link, headings, row height, side heading
  w.insert(w.end(), {1, 0});                       // auto generate, hide physical
  return w;
}

Words Append(Words w, std::initializer_list<WORD> tail) {
  w.insert(w.end(), tail);
  return w;
}

FakeDeviceList ThreeOnLevelZero() {
  FakeDeviceList list;
  // The third component belongs to another device and matrix, so tests can tell which entry a
  // lookup used.
  list.Add(1, 0, 0, 0).Add(1, 0, 1, 0).Add(2, 1, 0, 0);
  return list;
}

TEST(GridPreferences, LevelTableFollowsTheFrameComponents) {
  FakeDeviceList list = ThreeOnLevelZero();
  CNX_EditSourcesPreferences prefs(&list);
  EXPECT_EQ(prefs.GetLevelColumnCount(0), 3);
  EXPECT_EQ(prefs.GetLevelColumnCount(1), 1);
  EXPECT_EQ(prefs.GetColumnCount(), 20);
  EXPECT_EQ(prefs.GetLevelColumnTotal(), 18);
  // Columns 0 and 1 are the name and the icon. Level 0 takes 2 to 4, level 1 takes 5, and level 15
  // ends the table at 5 + 14 = 19.
  EXPECT_EQ(prefs.GetFirstLevelColumn(0), 2);
  EXPECT_EQ(prefs.GetFirstLevelColumn(1), 5);
  EXPECT_EQ(prefs.GetFirstLevelColumn(15), 19);
  EXPECT_EQ(prefs.GetLevelComponentCount(0), 3);
  // A level without components still has a column, so column count and component count differ
  // here.
  EXPECT_EQ(prefs.GetLevelComponentCount(1), 0);
  // These four values come straight from the fake list's formulas, such as 100 + 2 for the source
  // count; they differ from each other, so mixed-up calls would show.
  EXPECT_EQ(prefs.GetLevelSourceCount(2), 102);
  EXPECT_EQ(prefs.GetLevelFirstSource(2), 2);
  EXPECT_EQ(prefs.GetLevelDestinationCount(2), 202);
  EXPECT_EQ(prefs.GetLevelFirstDestination(2), 4);
  EXPECT_FALSE(prefs.IsColumnLimitReached());
  EXPECT_FALSE(prefs.GetChanged());

  for (int i = 2; i < 5; ++i) {
    auto* column = dynamic_cast<CNX_LevelColumnDefinition*>(prefs.GetColumn(i));
    ASSERT_TRUE(column);
    EXPECT_EQ(column->GetLevel(), 0);
    EXPECT_EQ(column->GetWidth(), 25);
  }
  auto* level1 = dynamic_cast<CNX_LevelColumnDefinition*>(prefs.GetColumn(5));
  ASSERT_TRUE(level1);
  EXPECT_EQ(level1->GetLevel(), 1);
  EXPECT_EQ(level1->GetWidth(), 75);
  EXPECT_EQ(prefs.GetColumn(0)->GetKind(), CNX_ColumnDefinition::kSourceName);
  EXPECT_EQ(prefs.GetColumn(1)->GetKind(), CNX_ColumnDefinition::kIcon);
  // An index outside the 20 columns gives null, including values at and beyond the range of a
  // byte.
  for (int i : {-1, 20, 255, 256}) EXPECT_EQ(prefs.GetColumn(i), nullptr) << i;

  // The component entries find their matrix and component through the list.
  EXPECT_EQ(prefs.GetComponentEntry(0, 2).deviceId, 2);
  ASSERT_NE(prefs.GetComponent(0, 2), nullptr);
  EXPECT_EQ(list.m_lookups.back(), (std::vector<int>{2, 1, 0}));
  ASSERT_NE(prefs.GetComponentMatrix(0, 1), nullptr);
  EXPECT_EQ(list.m_lookups.back(), (std::vector<int>{1, 0, -1}));
  // Unused entries hold -1 as their matrix index and give no component, though the fake list
  // itself would return a non-null address for whatever it is asked.
  EXPECT_EQ(prefs.GetComponent(1, 0), nullptr);  // unused entry
  EXPECT_EQ(prefs.GetComponentEntry(1, 0).matrixIndex, -1);
}

TEST(GridPreferences, PartCodesSplitAnalogStereoAudioMatrices) {
  FakeDeviceList list;
  list.Add(1, 0, 0, 2, 6, 0, 16).Add(1, 0, 1, 2, 6, 16, 16).Add(1, 0, 2, 2, 6, 15, 16).Add(1, 1, 0, 2, 4, 20, 16);
  CNX_EditDestinationsPreferences prefs(&list);
  // For matrix type 6 the first input decides: below the 16 matrix inputs, as 0 and 15 are, gives
  // part 1, and 16 gives part 2. The last component has first input 20 but matrix type 4, so it
  // has no part.
  const int expected[] = {1, 2, 1, 0};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(prefs.GetComponentPart(2, n), expected[n]) << n;
  // An entry or level index past the tables answers 0 as well.
  EXPECT_EQ(prefs.GetComponentPart(2, 100), 0);
  EXPECT_EQ(prefs.GetComponentPart(16, 0), 0);
}

TEST(GridPreferences, LevelIsShownByColumnsComponentsOrAssignments) {
  FakeDeviceList list = ThreeOnLevelZero();
  list.Add(3, 0, 0, 4);
  list.m_assigned = {7};
  list.m_flagged = {9};
  CNX_EditSourcesPreferences prefs(&list);
  CNX_EditorContextFixture context;
  // The mask has one bit per level; 0x0001 turns on level 0 only.
  context.SetLevels({"V", "A1", "A2", "A3", "A4"}, 0x0001);
  CNX_EditorContextScope scope(context);
  EXPECT_TRUE(prefs.IsLevelShown(0));   // three columns
  EXPECT_FALSE(prefs.IsLevelShown(4));  // one component, level off
  // 0x0013 sets bits 0, 1 and 4. The same preferences object now answers differently, so the mask
  // is read at each call and not stored at construction.
  context.SetLevels({"V", "A1", "A2", "A3", "A4"}, 0x0013);
  EXPECT_TRUE(prefs.IsLevelShown(4));  // one component, level on
  // Level 7 is assigned and level 9 flagged; either is enough, though the mask has both off.
  EXPECT_TRUE(prefs.IsLevelShown(7));
  EXPECT_TRUE(prefs.IsLevelShown(9));
  // Level 1 is on, but has a single column, no component and no assignment. Level 16 is past the
  // last level.
  EXPECT_FALSE(prefs.IsLevelShown(1));
  EXPECT_FALSE(prefs.IsLevelShown(16));
  // The component rule also needs a frame or gateway; with none, level 4 is hidden again although
  // it is on and has a component.
  list.m_frames = 0;
  EXPECT_FALSE(prefs.IsLevelShown(4));
}

TEST(GridPreferences, RecordsEqualTheHandWrittenWords) {
  FakeDeviceList list = ThreeOnLevelZero();
  CNX_EditSourcesPreferences sources(&list);
  // The sources tail is schema 3, show status names, duplicates as warnings, then the name, icon
  // and level widths. Destinations have neither option, so their tail is schema 2 and the widths.
  EXPECT_EQ(StoreWords(sources), Append(SharedRecord(0), {3, 0, 1, 120, 68, 75}));
  CNX_EditDestinationsPreferences destinations(&list);
  EXPECT_EQ(StoreWords(destinations), Append(SharedRecord(1), {2, 120, 68, 75}));

  // Reading gives the same object back, changed cleared.
  CNX_EditSourcesPreferences loaded(&list);
  // Both options are moved away from the stored values, so equality can only come from reading
  // them. These setters also mark the object changed, which loading must undo.
  loaded.SetCheckSpaces(FALSE);
  loaded.SetShowStatusNames(TRUE);
  EXPECT_EQ(LoadWords(loaded, StoreWords(sources)), 0);
  EXPECT_TRUE(loaded == sources);
  EXPECT_FALSE(loaded.GetChanged());
}

TEST(GridPreferences, OlderSchemasReadWithTheDefaults) {
  FakeDeviceList list = ThreeOnLevelZero();
  // Shared schema 1 ends before auto generate and hide physical; sources
  // schema 1 before the duplicate option and the widths.
  Words shared1 = SharedRecord(0);
  shared1[0] = 1;
  shared1.resize(shared1.size() - 2);
  CNX_EditSourcesPreferences sources(&list);
  // Each value is set to the opposite of its default, so a default put in for a missing word can
  // be told from a value left alone.
  sources.SetAutoGenerateCategories(FALSE);
  sources.SetHidePhysical(TRUE);
  sources.SetDuplicateLevelInputsAsWarnings(FALSE);
  sources.SetLevelWidth(30);
  // The tail is sources schema 1 and show status names on.
  EXPECT_EQ(LoadWords(sources, Append(shared1, {1, 1})), 0);
  EXPECT_TRUE(sources.GetAutoGenerateCategories());
  EXPECT_FALSE(sources.GetHidePhysical());
  EXPECT_TRUE(sources.GetShowStatusNames());
  EXPECT_FALSE(sources.GetDuplicateLevelInputsAsWarnings());  // not in schema 1
  EXPECT_EQ(sources.GetColumn(2)->GetWidth(), 10);            // 30 / 3: the columns are built again

  // Sources schema 2 has the duplicate option but no widths.
  Words shared2 = SharedRecord(0, 25, 75);
  shared2[0] = 2;
  // Shared schema 2 lacks only hide physical, the last word; auto generate is still read from the
  // record.
  shared2.pop_back();
  EXPECT_EQ(LoadWords(sources, Append(shared2, {2, 0, 1})), 0);
  EXPECT_TRUE(sources.GetDuplicateLevelInputsAsWarnings());
  EXPECT_TRUE(sources.GetAutoGenerateCategories());

  // Destinations schema 1: no widths.
  CNX_EditDestinationsPreferences destinations(&list);
  destinations.SetLevelWidth(60);
  EXPECT_EQ(LoadWords(destinations, Append(SharedRecord(1), {1})), 0);
  // No width is stored, so the 60 set before loading is split over three columns, replacing the
  // stored 25.
  EXPECT_EQ(destinations.GetColumn(2)->GetWidth(), 20);
}

TEST(GridPreferences, UnknownSchemasAndBadColumnsSkipTheFile) {
  FakeDeviceList list = ThreeOnLevelZero();
  CNX_EditSourcesPreferences reference(&list);
  reference.SetCheckCapitalization(FALSE);
  reference.SetLevelWidth(33);

  Words badColumnKind = Append(SharedRecord(0), {3, 0, 1, 120, 68, 75});
  badColumnKind[6] = 7;  // the name column's kind word
  Words badLevel = Append(SharedRecord(0), {3, 0, 1, 120, 68, 75});
  // The header takes 6 words, the name and icon columns 5 each, and the level is at offset 5 of
  // the next column: word 21. Level 16 is one past the last.
  badLevel[6 + 5 + 5 + 5] = 16;  // the level word of the first level column
  // The column count in word 5 is 256, one more than the 255 a table may hold.
  Words tooMany = {3, 1, 1, 1, 1, 256, 0, 1, 0, 120, 1};
  const Words skipped[] = {{0}, {4, 0, 0, 0, 0}, badColumnKind, badLevel, tooMany};
  for (const Words& words : skipped) {
    CNX_EditSourcesPreferences prefs(&list);
    // Starting from non-default values shows that a refused record neither changes the object nor
    // resets it to defaults.
    prefs = reference;
    LoadWords(prefs, words);
    EXPECT_TRUE(prefs == reference) << words.size();
    EXPECT_FALSE(prefs.GetCheckCapitalization());
    EXPECT_EQ(prefs.GetColumnCount(), 20);
  }

  // An unknown sources schema keeps what the shared part read and builds
  // the columns for the devices again.
  CNX_EditSourcesPreferences prefs(&list);
  prefs = reference;
  Words record = Append(SharedRecord(0), {4, 1, 0, 5, 5, 5});
  record[3] = 0;  // check capitalization off
  // Of the tail only the schema word 4 is read; the other five words stay behind, which is 10
  // bytes.
  EXPECT_EQ(LoadWords(prefs, record), 10);
  EXPECT_FALSE(prefs.GetCheckCapitalization());
  EXPECT_FALSE(prefs.GetShowStatusNames());
  EXPECT_EQ(prefs.GetColumn(2)->GetWidth(), 11);  // 33 / 3

  // A record cut short throws and leaves the shared part as it was.
  Words cut = SharedRecord(0);
  // 40 words end after the fourth level column (6 + 5 + 5 + 4 * 6), while the header promises 20
  // columns. Clearing word 1 would turn check spaces off, so finding it still on shows that header
  // values are not applied before the whole shared part has been read.
  cut.resize(40);
  cut[1] = 0;
  CNX_EditSourcesPreferences truncated(&list);
  EXPECT_THROW(LoadWords(truncated, cut), CArchiveException);
  EXPECT_TRUE(truncated.GetCheckSpaces());
  EXPECT_EQ(truncated.GetColumnCount(), 20);
  ASSERT_NE(truncated.GetColumn(19), nullptr);
}

TEST(GridPreferences, AFileOfOtherFramesTakesOnlyTheWidths) {
  FakeDeviceList before = ThreeOnLevelZero();
  CNX_EditSourcesPreferences written(&before);
  written.GetColumn(0)->SetWidth(140);
  written.GetColumn(1)->SetWidth(50);
  // The full level width is set, not a column's share: level 0 has three columns here, but the
  // reading object splits the 90 by its own components.
  written.SetLevelWidth(90);
  const Words words = StoreWords(written);

  FakeDeviceList now;
  now.AddMany(5, 2);
  CNX_EditSourcesPreferences prefs(&now);
  EXPECT_EQ(LoadWords(prefs, words), 0);
  // Name, icon, two columns for level 5 and one for each of the other 15 levels.
  EXPECT_EQ(prefs.GetColumnCount(), 19);
  EXPECT_EQ(prefs.GetColumn(0)->GetWidth(), 140);
  EXPECT_EQ(prefs.GetColumn(1)->GetWidth(), 50);
  EXPECT_EQ(prefs.GetLevelWidth(), 90);
  EXPECT_EQ(prefs.GetColumn(2)->GetWidth(), 90);  // level 0: one column
  auto* level5 = dynamic_cast<CNX_LevelColumnDefinition*>(prefs.GetColumn(prefs.GetFirstLevelColumn(5) + 1));
  ASSERT_TRUE(level5);
  EXPECT_EQ(level5->GetLevel(), 5);
  // The two columns of level 5 share the 90 read from the file.
  EXPECT_EQ(level5->GetWidth(), 45);
  EXPECT_EQ(prefs.GetColumn(18)->GetKind(), CNX_ColumnDefinition::kLevel);
}

TEST(GridPreferences, ColumnLimitsKeepEveryTableInBounds) {
  // 101 components on one level: 100 columns and entries.
  FakeDeviceList many;
  many.AddMany(3, 101);
  CNX_EditSourcesPreferences prefs(&many);
  EXPECT_TRUE(prefs.IsColumnLimitReached());
  EXPECT_EQ(prefs.GetLevelColumnCount(3), 100);
  EXPECT_EQ(prefs.GetLevelComponentCount(3), 100);
  EXPECT_EQ(prefs.GetColumnCount(), 2 + 100 + 15);
  EXPECT_EQ(prefs.GetComponentEntry(3, 99).componentIndex, 99);
  // The entry beyond the limit reads as unused and not as component 100.
  EXPECT_EQ(prefs.GetComponentEntry(3, 100).componentIndex, -1);

  // 100 components on every level: the columns are cut so that every
  // level keeps one and the record still reads back.
  FakeDeviceList full;
  for (int level = 0; level < 16; ++level) full.AddMany(level, 100);
  CNX_EditDestinationsPreferences wide(&full);
  EXPECT_TRUE(wide.IsColumnLimitReached());
  // Uncut, the table would need 2 + 16 * 100 = 1602 columns.
  EXPECT_EQ(wide.GetColumnCount(), 255);
  for (int level = 0; level < 16; ++level) {
    EXPECT_GE(wide.GetLevelColumnCount(level), 1);
    // Components are cut along with the columns, so each remaining component has a column to stand
    // in.
    EXPECT_LE(wide.GetLevelComponentCount(level), wide.GetLevelColumnCount(level));
  }
  for (int i = 0; i < 255; ++i) ASSERT_NE(wide.GetColumn(i), nullptr) << i;
  const Words words = StoreWords(wide);
  CNX_EditDestinationsPreferences again(&full);
  // Set to differ from the record, so the equality below depends on the load.
  again.SetHidePhysical(TRUE);
  EXPECT_EQ(LoadWords(again, words), 0);
  EXPECT_TRUE(again == wide);

  // A file of 255 level columns read into a small list.
  FakeDeviceList none;
  CNX_EditDestinationsPreferences small(&none);
  EXPECT_EQ(LoadWords(small, words), 0);
  // Name, icon and one column per level: the table is sized by the current list, not by the count
  // of 255 in the record.
  EXPECT_EQ(small.GetColumnCount(), 18);
  EXPECT_EQ(small.GetColumn(18), nullptr);
}

TEST(GridPreferences, AssignmentEqualityAndTheChangedFlag) {
  FakeDeviceList list = ThreeOnLevelZero();
  CNX_EditSourcesPreferences prefs(&list);
  CNX_EditSourcesPreferences copy(prefs);
  EXPECT_TRUE(copy == prefs);
  // The copy owns separate column objects, so changing a width in one does not reach the other.
  EXPECT_NE(copy.GetColumn(2), prefs.GetColumn(2));  // columns of its own

  // Toggling a space option twice leaves the values but not the flag.
  copy.SetCheckSpaces(FALSE);
  copy.SetCheckSpaces(TRUE);
  // Equality includes the changed flag, and assignment copies it, which makes the two equal again
  // below.
  EXPECT_TRUE(copy != prefs);
  copy = prefs;
  EXPECT_TRUE(copy == prefs);

  struct Change {
    const char* name;
    void (*apply)(CNX_EditSourcesPreferences&);
  };
  const Change changes[] = {
      {"link level inputs", [](CNX_EditSourcesPreferences& p) { p.SetLinkLevelInputs(FALSE); }},
      {"hide physical", [](CNX_EditSourcesPreferences& p) { p.SetHidePhysical(TRUE); }},
      {"capitalization", [](CNX_EditSourcesPreferences& p) { p.SetCorrectCapitalizationAutomatically(TRUE); }},
      {"duplicates", [](CNX_EditSourcesPreferences& p) { p.SetDuplicateLevelInputsAsWarnings(FALSE); }},
      {"a column width", [](CNX_EditSourcesPreferences& p) { p.GetColumn(4)->SetWidth(3); }},
      {"row height", [](CNX_EditSourcesPreferences& p) { p.SetDefaultRowHeight(20); }},
      {"defaults", [](CNX_EditSourcesPreferences& p) { p.SetDefaults(); }},
  };
  for (const Change& change : changes) {
    // Each edit is assigned back to prefs, so the changes build up. The order matters for
    // SetDefaults: it comes last, when there are earlier edits for it to undo.
    CNX_EditSourcesPreferences edited(prefs);
    change.apply(edited);
    EXPECT_TRUE(edited != prefs) << change.name;
    prefs = edited;
    EXPECT_TRUE(edited == prefs) << change.name;
  }

  // The grid's row and column mapping; the shared base maps nothing.
  EXPECT_EQ(prefs.GetItemOfRow(7), 3);
  // A row before the first gives -1, the sources grid's value for no item. The shared base uses 0
  // for that, so its answer of 0 for row 7 also means no item.
  EXPECT_EQ(prefs.GetItemOfRow(-1), -1);
  EXPECT_EQ(prefs.GetRowOfRow(7), 7);
  EXPECT_TRUE(prefs.IsHeadingRow(-2));
  EXPECT_TRUE(prefs.IsItemColumn(0));
  EXPECT_EQ(prefs.GetNoItem(), -1);
  CNX_EditDatabasePreferences base(&list);
  EXPECT_EQ(base.GetItemOfRow(7), 0);
  EXPECT_EQ(base.GetNoItem(), 0);
  EXPECT_FALSE(base.IsHeadingRow(-2));
}

}  // namespace
