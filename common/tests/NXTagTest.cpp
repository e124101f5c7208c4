/*
 * Pins down a bit set whose size is fixed once by Create and which has no storage before that.
 * Calls report 1 or 0, while counts and searches use -1 for "none". Index checks go by the bit
 * count, so spare room in the last storage unit must never show up in a count, a search or a copy.
 * Archives hold a schema, then the bit count, and a refused load leaves the target alone.
 */
#include <gtest/gtest.h>

#include "common/NXTag.h"
#include "common/NXTag2.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

namespace {

TEST(NXTagTest, CreateOnlyOnceAndNeverNegative) {
  CNXTag t;
  EXPECT_EQ(t.Create(-1), 0);
  EXPECT_EQ(t.GetBitCount(), -1);
  EXPECT_EQ(t.Create(40), 1);
  EXPECT_EQ(t.SetBit(39), 1);
  // A second Create keeps the size and the bits.
  EXPECT_EQ(t.Create(100), 0);
  EXPECT_EQ(t.GetBitCount(), 40);
  EXPECT_EQ(t.TestBit(39), 1);
  EXPECT_EQ(t.Create(CNXTag::kMaxBits + 1), 0);
}

TEST(NXTagTest, WithoutStorageEveryOperationReportsFailure) {
  CNXTag none;
  CNXTag some;
  some.Create(8);
  EXPECT_EQ(none.ClearAll(), 0);
  EXPECT_EQ(none.SetAll(), 0);
  EXPECT_EQ(none.GetBitCount(), -1);
  EXPECT_EQ(none.CountSet(), -1);
  EXPECT_EQ(none.TestBit(0), 0);
  EXPECT_EQ(none.SetBit(0), 0);
  EXPECT_EQ(none.FindNextSet(0), -1);
  EXPECT_EQ(none.CopyBits(some), 0);
  EXPECT_EQ(some.CopyBits(none), 0);
}

TEST(NXTagTest, IndexesOutsideTheSetChangeNothing) {
  CNXTag2 t;
  // 70 is no multiple of 8, so in packed storage indexes 70 and 71 would share a byte with the
  // valid bits 64 to 69; the bit count has to refuse them, not the storage size.
  t.Create(70);
  t.SetAll();
  for (int index : {-1, 70, 71, 1 << 30}) {
    EXPECT_EQ(t.TestBit(index), 0) << index;
    EXPECT_EQ(t.SetBit(index), 0) << index;
    EXPECT_EQ(t.ClearBit(index), 0) << index;
    EXPECT_EQ(t.SetBit(index, 0), 0) << index;
    EXPECT_EQ(t.FindNextSet(index), -1) << index;
    EXPECT_EQ(t.FindNextClear(index), -1) << index;
  }
  EXPECT_EQ(t.CountSet(), 70);
}

TEST(NXTagTest, SearchesCrossWordBoundariesAndStopAtTheEnd) {
  CNXTag t;
  t.Create(200);
  t.SetBit(5);
  t.SetBit(64);
  t.SetBit(199);
  EXPECT_EQ(t.FindNextSet(0), 5);
  // Bit 5 is itself set, yet the answer is 64: the search begins after the index passed in. As -1
  // is refused as a start, a walk over the set bits has to test bit 0 separately.
  EXPECT_EQ(t.FindNextSet(5), 64);
  EXPECT_EQ(t.FindNextSet(64), 199);
  EXPECT_EQ(t.FindNextSet(199), -1);
  t.SetAll();
  t.ClearBit(130);
  EXPECT_EQ(t.FindNextClear(0), 130);
  EXPECT_EQ(t.FindNextClear(130), -1);  // bits beyond 199 do not count as clear
  EXPECT_EQ(t.CountSet(), 199);
}

TEST(NXTagTest, CopyBitsBetweenSizesKeepsOwnSize) {
  struct Case {
    int target;
    int source;
  };
  // With target 100 and source 10, bits 0 to 9 are copied and the earlier bit 99 is cleared,
  // leaving 10 set. With 10 and 100, only the first 10 source bits fit.
  for (const Case c : {Case{10, 100}, Case{100, 10}, Case{64, 64}, Case{65, 63}}) {
    CNXTag src;
    src.Create(c.source);
    src.SetAll();
    CNXTag dst;
    dst.Create(c.target);
    dst.SetBit(c.target - 1);  // cleared first unless the source covers it
    ASSERT_EQ(dst.CopyBits(src), 1);
    EXPECT_EQ(dst.GetBitCount(), c.target);
    const int common = c.target < c.source ? c.target : c.source;
    EXPECT_EQ(dst.CountSet(), common) << c.target << "<-" << c.source;
    EXPECT_EQ(dst.TestBit(c.target - 1), c.target <= c.source ? 1 : 0);
  }
}

TEST(NXTagTest, CopiesAreDeepAndCompareBySizeAndBits) {
  CNXTag2 a;
  a.Create(16);
  a.SetBit(3, 1);
  CNXTag2 b = a;
  EXPECT_TRUE(a.IsEqual(b));
  b.SetBit(3, 0);
  EXPECT_EQ(a.TestBit(3), 1);
  EXPECT_TRUE(a != b);
  CNXTag c;
  c.Create(17);
  c.SetBit(3);
  EXPECT_FALSE(a.IsEqual(c));  // same bits, other size
}

TEST(NXTagTest, SerializeRoundTripAndRefusals) {
  CNXTag t;
  t.Create(77);
  t.SetBit(0);
  // The last valid bit, in a partly filled byte, has to survive the round trip too.
  t.SetBit(76);
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    t.Serialize(ar);
    ar.Close();
  }
  mem.SeekToBegin();
  {
    CArchive ar(&mem, CArchive::load);
    CNXTag u;
    u.Serialize(ar);
    EXPECT_TRUE(u == t);
  }
  struct Bad {
    WORD schema;
    LONG count;
  };
  for (const Bad b : {Bad{0, 8}, Bad{2, 8}, Bad{1, -2}, Bad{1, CNXTag::kMaxBits + 1}}) {
    CMemFile bad;
    {
      CArchive ar(&bad, CArchive::store);
      ar << b.schema << b.count;
      ar.Close();
    }
    bad.SeekToBegin();
    CArchive ar(&bad, CArchive::load);
    CNXTag u;
    // A size of its own makes a load that changes the target before throwing visible.
    u.Create(5);
    EXPECT_THROW(u.Serialize(ar), CArchiveException) << b.schema << " " << b.count;
    EXPECT_EQ(u.GetBitCount(), 5);  // left as it was
  }
}

}  // namespace
