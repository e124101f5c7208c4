/*
 * Exercises a 32-bit flag word of which the array and archive forms carry just the low 16 bits.
 * Single-bit calls reach the whole word, so bit 31 works there but is lost in a round trip through
 * an array or archive.
 */
#include <gtest/gtest.h>

#include "common/NXBitFlag.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

namespace {

TEST(NXBitFlagTest, ArrayRoundTripKeepsOnlyTheSixteenLevels) {
  const int in[16] = {1, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
  CNXBitFlag f(0xFFFF0000u);
  f.SetFromArray(in);
  // Entries 0, 2 and 15 are non-zero, so the result is 1 + 4 + 0x8000 = 0x8005; the -1 sets one
  // bit, not a run of them.
  EXPECT_EQ(f.Value(), 0x8005u);  // bits 16-31 cleared, non-zero means set
  int out[16];
  f.ToArray(out);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out[i], in[i] != 0 ? 1 : 0) << i;
}

TEST(NXBitFlagTest, BitsOutsideTheWordAreIgnored) {
  struct Case {
    int bit;
    int expect;
  };
  CNXBitFlag f(0xFFFFFFFFu);
  for (const Case c : {Case{-1, 0}, Case{0, 1}, Case{31, 1}, Case{32, 0}, Case{33, 0}}) {
    EXPECT_EQ(f.TestBit(c.bit), c.expect) << c.bit;
  }
  CNXBitFlag g;
  // Shifting a 32-bit value by 32 or by -1 is undefined in C++, so both indexes must leave the
  // word untouched.
  g.SetBit(32, 1);
  g.SetBit(-1, 1);
  EXPECT_EQ(g.Value(), 0u);
  g.SetBit(31, 1);
  g.SetBit(3, 1);
  EXPECT_EQ(g.CountBits(), 2);
  g.SetBit(31, 0);
  EXPECT_EQ(g.Value(), 8u);
}

TEST(NXBitFlagTest, AndGivesTheCommonBitsInBothForms) {
  const CNXBitFlag a(0b1100u);
  const CNXBitFlag b(0b1010u);
  EXPECT_EQ((a & b).Value(), 0b1000u);
  CNXBitFlag r(0xFFu);
  a.And(b, r);
  EXPECT_EQ(r.Value(), 0b1000u);
  CNXBitFlag c;
  c.CopyFrom(a);
  EXPECT_TRUE(c == a);
  c.Clear();
  EXPECT_TRUE(c != a);
}

TEST(NXBitFlagTest, SerializeStoresSixteenBitsAndDropsTheRest) {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    CNXBitFlag f(0xABCD1234u);
    f.Serialize(ar);
    ar.Close();
  }
  ASSERT_EQ(mem.GetLength(), 2u);
  // The low byte comes first in the file.
  EXPECT_EQ(mem.GetData()[0], 0x34);
  EXPECT_EQ(mem.GetData()[1], 0x12);
  mem.SeekToBegin();
  CArchive ar(&mem, CArchive::load);
  // Starting from all ones shows that a load replaces the upper half with zeros instead of keeping
  // it.
  CNXBitFlag g(0xFFFFFFFFu);
  g.Serialize(ar);
  EXPECT_EQ(g.Value(), 0x1234u);
}

}  // namespace
