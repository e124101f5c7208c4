// Hot spots and their list: the stored forms byte for byte, the older
// schema, the IDs a read list gives, hit tests in list order and the ID
// limit.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/model/panels/NX_HotSpotList.h"
#include "editor/model/panels/NX_RelativePoint.h"
#include "platform/core/Archive.h"

namespace {

// Returns a hot spot on the heap, meant to be passed to AddHotSpot, which takes it over when it
// succeeds.
CNX_HotSpot* MakeHotSpot(const char* name, double l, double t, double r, double b) {
  auto* hotSpot = new CNX_HotSpot;
  hotSpot->SetName(name);
  hotSpot->SetRect(CNX_RelativeRect(l, t, r, b));
  return hotSpot;
}

TEST(HotSpot, DefaultsAndTextLimits) {
  CNX_HotSpot hotSpot;
  EXPECT_STREQ(hotSpot.GetName(), "IDHS_HotSpotID");
  EXPECT_STREQ(hotSpot.GetToolTipText(), "Tool Tip Text");
  EXPECT_EQ(hotSpot.GetId(), 0);
  EXPECT_EQ(hotSpot.GetCursorId(), 0);
  EXPECT_TRUE(hotSpot.IsNotifyEnabled());
  EXPECT_TRUE(hotSpot.IsToolTipsEnabled());
  EXPECT_TRUE(hotSpot.IsSelectable());
  hotSpot.SetToolTipText(CString('x', 51));
  EXPECT_STREQ(hotSpot.GetToolTipText(), "Tool Tip Text") << "a text over 50 characters is ignored";
  hotSpot.SetToolTipText(CString('y', 50));
  EXPECT_EQ(hotSpot.GetToolTipText().GetLength(), 50);
  // The copy starts out equal, so each later change shows alone whether that field takes part in
  // the comparison.
  CNX_HotSpot other(hotSpot);
  other.SetToolTipText("different");
  EXPECT_TRUE(other == hotSpot) << "the tool-tip text is not compared";
  other.SetCursorId(3);
  EXPECT_TRUE(other != hotSpot);
}

TEST(HotSpot, StoredFormByteForByte) {
  CNX_HotSpot hotSpot;
  hotSpot.SetName("Card1");
  // The ID and the cursor ID below exceed 16 bits on purpose, to show that only the low word is
  // stored: 0x10007 comes back as 7.
  hotSpot.SetId(0x10007);
  hotSpot.SetRect(CNX_RelativeRect(0.25, 0.5, 0.75, 1.0));
  hotSpot.SetCursorId(0x20105);
  hotSpot.SetNotifyEnabled(FALSE);
  hotSpot.SetToolTipsEnabled(TRUE);
  hotSpot.SetSelectable(FALSE);
  hotSpot.SetToolTipText("Tip");
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { hotSpot.Serialize(ar); });
  // Schema, name length, name, ID, area, four 16-bit fields and the tip: 104 bytes. The area is a
  // schema word plus four 8-byte doubles, 34 bytes, so for this name it covers offsets 11 to 44.
  ASSERT_EQ(bytes.size(), 2u + 2 + 5 + 2 + 34 + 8 + 51);
  const BYTE head[] = {2, 0, 5, 0, 'C', 'a', 'r', 'd', '1', 7, 0, 1, 0};
  EXPECT_EQ(std::memcmp(bytes.data(), head, sizeof head), 0);
  EXPECT_EQ(bytes[11], 1) << "the area's schema";
  // The first double follows at offsets 13 to 20, with its most significant byte last.
  EXPECT_EQ(bytes[20], 0x3F);  // 0.25 = 3FD0000000000000, little-endian
  EXPECT_EQ(bytes[19], 0xD0);
  const BYTE tail[] = {5, 1, 0, 0, 1, 0, 0, 0};  // cursor (low 16 bits), notify, tool tips, selectable
  EXPECT_EQ(std::memcmp(bytes.data() + 45, tail, sizeof tail), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 53, "Tip\0\0", 5), 0);
  // The tip field always takes 51 bytes, and everything after the text is zero, so equal hot spots
  // give equal bytes.
  for (size_t i = 57; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << i;

  CNX_HotSpot back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_STREQ(back.GetName(), "Card1");
  EXPECT_EQ(back.GetId(), 7);
  EXPECT_EQ(back.GetCursorId(), 0x0105);
  EXPECT_STREQ(back.GetToolTipText(), "Tip");
  EXPECT_FALSE(back.IsNotifyEnabled());
  EXPECT_FALSE(back.IsSelectable());
  EXPECT_TRUE(back.GetRect() == hotSpot.GetRect());
}

TEST(HotSpot, SchemaOneHasNoTipAndOtherSchemasReadNothing) {
  CNX_HotSpot hotSpot;
  hotSpot.SetName("A");
  StoredBytes bytes = StoreToBytes([&](CArchive& ar) { hotSpot.Serialize(ar); });
  // A schema 1 record is the current one without the 51 tip bytes at its end, so cutting them off
  // and changing the schema number is enough to make one.
  StoredBytes v1(bytes.begin(), bytes.end() - 51);
  v1[0] = 1;
  CNX_HotSpot back;
  back.SetToolTipText("kept");
  EXPECT_EQ(LoadFromBytes(v1, [&](CArchive& ar) { back.Serialize(ar); }), static_cast<LONGLONG>(v1.size()));
  EXPECT_STREQ(back.GetName(), "A");
  // With no tip in the record, the object keeps the one it had.
  EXPECT_STREQ(back.GetToolTipText(), "kept");

  for (BYTE schema : {0, 3}) {
    StoredBytes other = bytes;
    other[0] = schema;
    CNX_HotSpot untouched;
    // Reading stops after the schema word, and the defaults stay in place.
    EXPECT_EQ(LoadFromBytes(other, [&](CArchive& ar) { untouched.Serialize(ar); }), 2) << int(schema);
    EXPECT_STREQ(untouched.GetName(), "IDHS_HotSpotID");
  }
}

TEST(HotSpot, LongStoredNameIsCutAndTheRecordStaysInStep) {
  // A name of 60 bytes written by hand, then the rest of a record.
  CNX_HotSpot source;
  source.SetName("N");
  source.SetCursorId(9);
  StoredBytes bytes = StoreToBytes([&](CArchive& ar) { source.Serialize(ar); });
  StoredBytes longer(bytes.begin(), bytes.begin() + 2);
  longer.push_back(60);
  longer.push_back(0);
  for (int i = 0; i < 60; ++i) longer.push_back(static_cast<BYTE>('a' + i % 26));
  // Offset 5 skips the schema, the length word and the one-byte name "N", so the rest of the
  // record follows the long name directly.
  longer.insert(longer.end(), bytes.begin() + 5, bytes.end());
  CNX_HotSpot back;
  EXPECT_EQ(LoadFromBytes(longer, [&](CArchive& ar) { back.Serialize(ar); }), static_cast<LONGLONG>(longer.size()));
  EXPECT_EQ(back.GetName().GetLength(), 50);
  // The name is cut to 50 characters, but all 60 bytes must be consumed. Otherwise the fields
  // after it would shift and the cursor ID would not be 9.
  EXPECT_EQ(back.GetCursorId(), 9);
}

TEST(HotSpotList, ReadingGivesFreshIdsInListOrder) {
  CNX_HotSpotList list;
  for (const char* name : {"a", "b", "c", "d"}) list.AddHotSpot(MakeHotSpot(name, 0, 0, 0.1, 0.1));
  // The list is now a, c, d with IDs 0, 2, 3, so the lowest free ID is 1, although the new hot
  // spot goes to the end.
  list.RemoveHotSpot(1);
  list.AddHotSpot(MakeHotSpot("e", 0, 0, 0.1, 0.1));  // takes the freed ID 1
  EXPECT_EQ(list.GetAt(3)->GetId(), 1);
  list.RemoveHotSpot(0);
  // Stored in the order c, d, e with IDs 2, 3, 1. Reading ignores those and numbers by position,
  // giving 0, 1, 2.
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { list.Serialize(ar); });
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[2], 3);
  CNX_HotSpotList back;
  // Must be gone after the read, which replaces the content instead of appending to it.
  back.AddHotSpot(MakeHotSpot("old", 0, 0, 1, 1));
  LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  ASSERT_EQ(back.GetCount(), 3);
  const char* names[] = {"c", "d", "e"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back.GetAt(i)->GetId(), i);
    EXPECT_STREQ(back.GetAt(i)->GetName(), names[i]);
  }
  EXPECT_EQ(back.GetAt(3), nullptr);
  EXPECT_EQ(back.GetAt(-1), nullptr);
}

TEST(HotSpotList, FirstInListOrderWinsAndCopiesAreDeep) {
  CNX_HotSpotList list;
  list.AddHotSpot(MakeHotSpot("outer", 0.1, 0.1, 0.9, 0.9));
  list.AddHotSpot(MakeHotSpot("inner", 0.4, 0.4, 0.6, 0.6));
  // The point lies in both areas; the hot spot added first wins, even though the other one is
  // smaller and lies inside it.
  EXPECT_STREQ(list.HotSpotAt(CNX_RelativePoint(0.5, 0.5))->GetName(), "outer");
  EXPECT_EQ(list.HotSpotAt(CNX_RelativePoint(0.95, 0.5)), nullptr);
  // The lower right corner itself still counts as inside.
  EXPECT_TRUE(list.HitTest(CNX_RelativePoint(0.9, 0.9)));
  CNX_HotSpotList copy(list);
  EXPECT_TRUE(copy == list);
  // The copy holds its own objects, so renaming one there must not reach the original list.
  EXPECT_NE(copy.GetAt(0), list.GetAt(0));
  copy.GetAt(1)->SetName("changed");
  EXPECT_TRUE(copy != list);
  EXPECT_STREQ(list.GetAt(1)->GetName(), "inner");
}

TEST(HotSpotList, AllThousandIdsTakenRefusesTheNext) {
  CNX_HotSpotList list;
  // IDs are given out from 0 upwards, so the return value equals the loop counter until 1000 are
  // taken.
  for (int i = 0; i < CNX_HotSpotList::kMaxHotSpots; ++i) ASSERT_EQ(list.AddHotSpot(new CNX_HotSpot), i);
  auto extra = std::make_unique<CNX_HotSpot>();
  // Passes the plain pointer, so the unique_ptr still owns the hot spot after the refusal. It is
  // released only below, once ID 500 is free and the list can take it.
  EXPECT_EQ(list.AddHotSpot(extra.get()), -1) << "the caller keeps the hot spot";
  EXPECT_EQ(list.GetCount(), 1000);
  list.RemoveHotSpot(500);
  EXPECT_EQ(list.AddHotSpot(extra.release()), 500);
}

}  // namespace
