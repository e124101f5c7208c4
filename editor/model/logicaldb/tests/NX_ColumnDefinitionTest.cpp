/*
 * Checks the column definition classes through their stored words, the factory, and copying and
 * comparing. A column record is a base schema word, the kind, the width and an own schema word; a
 * level column adds its level. The base part and the own part are read one after the other, each
 * judging its own schema word, so an unknown schema in one does not stop the other from being
 * read. Tests mostly hold columns by base pointer and reach the level through a dynamic_cast.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/model/logicaldb/NX_ColumnDefinition.h"
#include "editor/model/logicaldb/tests/LogicalDbTestSupport.h"

namespace {

using ldbtest::LoadWords;
using ldbtest::StoreWords;
using Words = std::vector<WORD>;

// The factory hands over ownership, and an unknown kind gives an empty pointer.
std::unique_ptr<CNX_ColumnDefinition> Make(int kind) { return std::unique_ptr<CNX_ColumnDefinition>(CreateColumnDefinition(kind)); }

TEST(ColumnDefinition, EachClassStoresItsWordsAndReadsThemBack) {
  struct Case {
    int kind;
    int width;  // -1: the class default
    int level;
    Words words;
  };
  // The icon column is 32 + 16 + 20 wide by the layer's fixed metrics.
  const Case cases[] = {
      {CNX_ColumnDefinition::kSourceName, -1, 0, {1, 0, 120, 1}},
      {CNX_ColumnDefinition::kDestinationName, -1, 0, {1, 1, 120, 1}},
      {CNX_ColumnDefinition::kIcon, -1, 0, {1, 2, 68, 1}},
      {CNX_ColumnDefinition::kLevel, -1, 0, {1, 3, 75, 1, 0}},
      {CNX_ColumnDefinition::kLevel, 0, 12, {1, 3, 0, 1, 12}},  // hidden on level 12
      {CNX_ColumnDefinition::kSourceName, -1 & 0xFFFF, 0, {1, 0, 0xFFFF, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto column = Make(c.kind);
    ASSERT_TRUE(column);
    if (c.width >= 0) column->SetWidth(c.width);
    if (auto* level = dynamic_cast<CNX_LevelColumnDefinition*>(column.get())) level->SetLevel(c.level);
    EXPECT_EQ(StoreWords(*column), c.words);

    auto loaded = Make(c.kind);
    // No case stores 999, so a width that was not read would show up below.
    loaded->SetWidth(999);
    EXPECT_EQ(LoadWords(*loaded, c.words), 0);
    EXPECT_EQ(loaded->GetKind(), c.kind);
    EXPECT_EQ(loaded->GetWidth(), c.words[2]);  // read zero-extended
    EXPECT_TRUE(*loaded == *column);
    if (auto* level = dynamic_cast<CNX_LevelColumnDefinition*>(loaded.get())) {
      EXPECT_EQ(level->GetLevel(), c.level);
    }
  }
}

TEST(ColumnDefinition, AnotherBaseSchemaKeepsKindAndWidthButTheOwnWordIsStillRead) {
  struct Case {
    int kind;
    Words words;
    int level;  // expected for the level class
  };
  // After an unknown base schema the kind and width words are absent: {7, 1, 9} is base schema 7,
  // own schema 1, level 9. In the last case the base part is known, so the width becomes 30 while
  // the level stays 4.
  const Case cases[] = {
      {CNX_ColumnDefinition::kSourceName, {2, 1}, 0},
      {CNX_ColumnDefinition::kIcon, {0, 1}, 0},
      {CNX_ColumnDefinition::kLevel, {7, 1, 9}, 9},
      // An unknown own schema leaves the level as it was.
      {CNX_ColumnDefinition::kLevel, {1, 3, 30, 2}, 4},
  };
  for (const Case& c : cases) {
    auto column = Make(c.kind);
    auto* level = dynamic_cast<CNX_LevelColumnDefinition*>(column.get());
    if (level) level->SetLevel(4);
    const int width = column->GetWidth();
    EXPECT_EQ(LoadWords(*column, c.words), 0) << c.kind;
    EXPECT_EQ(column->GetKind(), c.kind);
    // Only an unknown base schema keeps the width.
    if (c.words[0] != 1) {
      EXPECT_EQ(column->GetWidth(), width);
    }
    if (level) {
      EXPECT_EQ(level->GetLevel(), c.level);
    }
  }
}

TEST(ColumnDefinition, FactoryKnowsFourKinds) {
  for (int kind : {0, 1, 2, 3}) {
    auto column = Make(kind);
    ASSERT_TRUE(column) << kind;
    EXPECT_EQ(column->GetKind(), kind);
  }
  // 65535 is what -1 becomes in a 16-bit kind word, and it is refused as well.
  for (int kind : {-1, 4, 65535}) EXPECT_EQ(CreateColumnDefinition(kind), nullptr) << kind;
  EXPECT_EQ(Make(2)->GetRuntimeClass(), RUNTIME_CLASS(CNX_IconColumnDefinition));
}

TEST(ColumnDefinition, SameColumnCopyAndEquality) {
  auto levelColumn = [](int level, int width) {
    auto column = std::make_unique<CNX_LevelColumnDefinition>();
    column->SetLevel(level);
    column->SetWidth(width);
    return column;
  };
  struct Case {
    std::unique_ptr<CNX_ColumnDefinition> a, b;
    bool same, equal;
  };
  // Being the same column depends on kind and, for level columns, on the level; equality also
  // needs the same width. Level 3 at widths 75 and 0 is therefore one column in two states.
  Case cases[] = {
      {levelColumn(3, 75), levelColumn(5, 75), false, false},
      {levelColumn(3, 75), levelColumn(3, 0), true, false},
      {levelColumn(3, 40), levelColumn(3, 40), true, true},
      {Make(0), Make(1), false, false},
      {Make(2), Make(2), true, true},
      {Make(3), Make(0), false, false},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.a->IsSameColumn(*c.b) != 0, c.same);
    EXPECT_EQ(*c.a == *c.b, c.equal);
    EXPECT_EQ(*c.a != *c.b, !c.equal);
  }
  // Assignment and the copy constructors copy kind, width and level.
  auto source = levelColumn(12, 0);
  CNX_LevelColumnDefinition target;
  CNX_ColumnDefinition& base = target;
  // Assigning through the base reference must still carry the level over, not just the base
  // fields.
  base = *source;
  EXPECT_EQ(target.GetLevel(), 12);
  EXPECT_TRUE(target == *source);
  // The cast selects construction from a base reference, the form available to code that holds
  // columns by base type.
  CNX_LevelColumnDefinition copy(static_cast<const CNX_ColumnDefinition&>(*source));
  EXPECT_TRUE(copy == *source);
  CNX_LogicalSourceColumnDefinition name;
  name.SetWidth(7);
  CNX_LogicalSourceColumnDefinition nameCopy(static_cast<const CNX_ColumnDefinition&>(name));
  EXPECT_EQ(nameCopy.GetWidth(), 7);
}

}  // namespace
