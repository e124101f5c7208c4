/*
 * Pins the relative rectangle's behaviour: hit testing, size, equality and the bytes it writes to
 * an archive. The constructor takes left, top, right and bottom, which the signed height and the
 * stored form both depend on. The storage test writes one rectangle to bytes, then reuses those
 * bytes with a changed schema to see what a reader does with them.
 */
#include "editor/model/panels/NX_RelativeRect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "editor/model/panels/NX_RelativePoint.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"

namespace {

TEST(RelativeRect, ContainsIsInclusiveOnEverySide) {
  const CNX_RelativeRect rect(0.1, 0.1, 0.2, 0.2);
  struct Case {
    double x, y;
    bool inside;
  };
  const Case cases[] = {{0.2, 0.1, true},   {0.1, 0.2, true},  {0.15, 0.15, true}, {0.1, 0.1, true},
                        {0.2, 0.2, true},   {0.21, 0.1, false}, {0.15, 0.09, false}, {0.09, 0.15, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(rect.Contains(CNX_RelativePoint(c.x, c.y)) != FALSE, c.inside) << c.x << "," << c.y;
  }
}

TEST(RelativeRect, WidthAndTheSignedHeight) {
  const CNX_RelativeRect rect(0.1, 0.2, 0.5, 0.7);
  EXPECT_DOUBLE_EQ(rect.GetWidth(), 0.4);
  // The height is top minus bottom, 0.2 - 0.7, so it is negative when bottom is the larger number.
  EXPECT_DOUBLE_EQ(rect.GetHeight(), -0.5);
  CNX_RelativeRect other(rect);
  EXPECT_TRUE(other == rect);
  // Moves bottom by the smallest step a double can take; equality has no tolerance, so even this
  // counts as different.
  other.SetBottom(std::nextafter(0.7, 1.0));
  EXPECT_TRUE(other != rect);
}

TEST(RelativeRect, StoredFormAndUnknownSchema) {
  CNX_RelativeRect rect(0.25, 0.5, 0.75, 1.0);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { rect.Serialize(ar); });
  // Two schema bytes and four 8-byte doubles, 2 + 4 * 8 = 34. The first double fills bytes 2 to 9,
  // low byte first, so its top byte is bytes[9].
  ASSERT_EQ(bytes.size(), 34u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[9], 0x3F);  // 0.25 = 3FD0000000000000
  EXPECT_EQ(bytes[8], 0xD0);
  EXPECT_TRUE(StoredRoundTrip(rect));

  CNX_RelativeRect kept(0.1, 0.2, 0.3, 0.4);
  StoredBytes v2 = bytes;
  v2[0] = 2;
  // Only the two schema bytes are consumed, and the rectangle keeps the values it had before the
  // load.
  EXPECT_EQ(LoadFromBytes(v2, [&](CArchive& ar) { kept.Serialize(ar); }), 2);
  EXPECT_TRUE(kept == CNX_RelativeRect(0.1, 0.2, 0.3, 0.4));

  const CNX_RelativeRect fresh;
  EXPECT_EQ(fresh.GetLeft(), 0.0);
  EXPECT_EQ(fresh.GetBottom(), 0.0);
  CNX_RelativePoint point(0.5, 0.6);
  EXPECT_TRUE(StoredRoundTrip(point));
}

}  // namespace
