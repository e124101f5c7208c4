// The control program's lock and protect table: locks and protects replace
// each other, clearing forgets the owner, and out-of-range destinations are
// never touched.
#include <gtest/gtest.h>

#include "control/NXDestAttributes.h"

namespace {

TEST(NXDestAttributesTest, LocksAndProtectsReplaceEachOther) {
  CNXDestAttributes a;
  EXPECT_EQ(a.GetOwner(5), -2);
  a.SetLock(5, 1, 17);
  EXPECT_TRUE(a.IsLocked(5));
  EXPECT_FALSE(a.IsProtected(5));
  EXPECT_EQ(a.GetOwner(5), 17);
  a.SetProtect(5, 1, 3);
  EXPECT_FALSE(a.IsLocked(5));
  EXPECT_TRUE(a.IsProtected(5));
  EXPECT_EQ(a.GetOwner(5), 3);
  a.SetProtect(5, 0, 3);
  EXPECT_FALSE(a.IsProtected(5));
  EXPECT_EQ(a.GetOwner(5), -2);
  EXPECT_FALSE(a.IsLocked(4));
}

TEST(NXDestAttributesTest, EdgesOfTheTableAndClearAll) {
  CNXDestAttributes a;
  a.SetLock(16382, 1, 511);
  EXPECT_EQ(a.GetOwner(16382), 511);
  a.SetLock(16383, 1, 1);
  a.SetLock(-1, 1, 1);
  EXPECT_FALSE(a.IsLocked(16383));
  EXPECT_FALSE(a.IsLocked(-1));
  EXPECT_EQ(a.GetOwner(16383), -2);
  a.ClearAll();
  EXPECT_FALSE(a.IsLocked(16382));
}

}  // namespace
