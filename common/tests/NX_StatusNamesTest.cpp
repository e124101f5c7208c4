#include <gtest/gtest.h>

#include <string>

#include "common/NX_StatusNames.h"

namespace {

TEST(NX_StatusNamesTest, OutOfRangeGivesEmptyTextAndStoresNothing) {
  CNX_StatusNames s;
  s.SetCount(2, 10);
  ASSERT_EQ(s.SetName(2, 9, "Last"), 1);
  struct Case {
    int level;
    int index;
  };
  for (const Case c : {Case{-1, 0}, Case{16, 0}, Case{2, -1}, Case{2, 10}, Case{2, 16383}, Case{3, 0}}) {
    EXPECT_STREQ(s.GetName(c.level, c.index), "") << c.level << "," << c.index;
    EXPECT_EQ(s.SetName(c.level, c.index, "x"), 0) << c.level << "," << c.index;
    s.SetDirty(c.level, c.index, 1);
    EXPECT_EQ(s.IsDirty(c.level, c.index), 0) << c.level << "," << c.index;
  }
  EXPECT_STREQ(s.GetName(2, 9), "Last");
}

TEST(NX_StatusNamesTest, TooLongTextIsIgnored) {
  CNX_StatusNames s;
  s.SetCount(0, 1);
  s.SetName(0, 0, "kept");
  EXPECT_EQ(s.SetName(0, 0, std::string(21, 'x').c_str()), 0);
  EXPECT_STREQ(s.GetName(0, 0), "kept");
  EXPECT_EQ(s.SetName(0, 0, std::string(20, 'x').c_str()), 1);
  EXPECT_EQ(std::string(s.GetName(0, 0)), std::string(20, 'x'));
}

TEST(NX_StatusNamesTest, CountChangesKeepNamesAndBitsBelowTheCount) {
  CNX_StatusNames s;
  s.SetCount(5, 20);
  s.SetName(5, 3, "three");
  s.SetDirty(5, 3, 1);
  s.SetName(5, 17, "seventeen");
  s.SetDirty(5, 17, 1);
  s.SetCount(5, 10);
  s.SetCount(5, 20);
  EXPECT_STREQ(s.GetName(5, 3), "three");
  EXPECT_EQ(s.IsDirty(5, 3), 1);
  EXPECT_STREQ(s.GetName(5, 17), "");
  EXPECT_EQ(s.IsDirty(5, 17), 0);
  int counts[16];
  s.GetCounts(counts);
  EXPECT_EQ(counts[5], 20);
  EXPECT_EQ(counts[4], 0);
  s.SetCount(5, 16384);  // beyond the limit: nothing
  EXPECT_EQ(s.GetCount(5), 20);
}

TEST(NX_StatusNamesTest, UntouchedLevelsEqualLevelsHoldingOnlyEmptyNames) {
  CNX_StatusNames a;
  CNX_StatusNames b;
  a.SetCount(1, 100);
  b.SetCount(1, 100);
  b.SetName(1, 50, "x");
  b.SetName(1, 50, "");
  EXPECT_TRUE(a == b);
  b.SetDirty(1, 99, 1);
  EXPECT_TRUE(a != b);
  // A level that was never written costs no name storage.
  CNX_StatusNames big;
  for (int l = 0; l < 16; ++l) big.SetCount(l, 16383);
  EXPECT_LT(big.GetMemoryFootprint(), 4096u);
}

}  // namespace
