#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/NX_StatusNames.h"
#include "common/RouterDbDefs.h"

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

// The bounded length the name setters check: the text's length up to one
// past the limit, the same as counting byte by byte, and never reading
// past that (the texts below end without a terminator there).
TEST(NX_StatusNamesTest, BoundedLengthCountsToOnePastTheLimit) {
  const auto counted = [](const char* src, int limit) {
    int n = 0;
    if (src)
      while (n <= limit && src[n] != '\0') ++n;
    return n;
  };
  struct Case {
    const char* text;
    int limit;
    int length;
  };
  const Case cases[] = {
      {nullptr, 20, 0}, {"", 20, 0},      {"abc", 20, 3},  {"abc", 3, 3}, {"abcd", 3, 4},
      {"abcde", 3, 4},  {"abc", 0, 1},    {"", 0, 0},      {"abc", -1, 0}, {"abc", -7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + " limit " + std::to_string(c.limit));
    EXPECT_EQ(routerdb::BoundedLength(c.text, c.limit), c.length);
    EXPECT_EQ(routerdb::BoundedLength(c.text, c.limit), counted(c.text, c.limit));
  }
  // Exactly limit + 1 bytes, no terminator: the count stops there.
  const std::string unterminated(21, 'x');
  auto bytes = std::make_unique<char[]>(21);
  std::memcpy(bytes.get(), unterminated.data(), 21);
  EXPECT_EQ(routerdb::BoundedLength(bytes.get(), 20), 21);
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
