/*
 * Checks how a card is stored, loaded and compared: the bytes of a version 4 record, what shorter
 * or unknown versions leave alone, and the major and minor halves of the version word.
 * StoreToBytes and LoadFromBytes run a Serialize lambda against a byte vector, and the load
 * returns the number of bytes consumed.
 */
#include "editor/model/devices/Card.h"

#include <gtest/gtest.h>

#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

CCard SampleCard() {
  CCard card(3);
  card.SetSlot(7);
  card.SetPosition(1);
  card.SetVersion(0x0204);
  card.SetClassId(1200);
  card.SetGroupId(-4);
  card.SetRestricted(1);
  card.SetName("XPT-64");
  return card;
}

TEST(Card, StoresTheVersionFourRecord) {
  CCard card = SampleCard();
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { card.Serialize(ar); });
  // Seven little-endian 32-bit values come first: record version, kind, slot, position, version
  // word, class id 1200 (0x04B0) and group id -4. Then come the bytes 1 and 0, and the name behind
  // its length byte 6.
  const StoredBytes expected = {4, 0, 0, 0,   3, 0, 0, 0,   7, 0, 0, 0,    1, 0, 0,    0,    4,   2,   0,   0,
                                0xB0, 4, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF, 1, 0, 6, 'X', 'P', 'T', '-', '6', '4'};
  EXPECT_EQ(bytes, expected) << stored_test::HexBytes(bytes);
  EXPECT_TRUE(StoredRoundTrip(card));
}

TEST(Card, RestrictedFiveReadsBackAsOne) {
  CCard card = SampleCard();
  card.SetRestricted(5);
  card.SetIncompatible(9);
  CCard back;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { card.Serialize(ar); }), [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_EQ(back.GetRestrictedByte(), 1);
  EXPECT_TRUE(back.IsIncompatible());
}

TEST(Card, OlderVersionsKeepTheFieldsTheyLack) {
  CCard card(1);
  card.SetClassId(55);
  card.SetGroupId(66);
  card.SetRestricted(1);
  card.SetName("kept");
  // This record ends after the version word 0x0103, at 20 bytes, so class id, group id, restricted
  // flag and name must keep the values set above.
  const StoredBytes v2 = {2, 0, 0, 0, 9, 0, 0, 0, 4, 0, 0, 0, 1, 0, 0, 0, 0x03, 0x01, 0, 0};
  EXPECT_EQ(LoadFromBytes(v2, [&](CArchive& ar) { card.Serialize(ar); }), static_cast<LONGLONG>(v2.size()));
  EXPECT_EQ(card.GetKind(), 9);
  EXPECT_EQ(card.GetSlot(), 4);
  EXPECT_EQ(card.GetPosition(), 1);
  EXPECT_EQ(card.GetVersion(), 0x0103);
  EXPECT_EQ(card.GetClassId(), 55);
  EXPECT_EQ(card.GetGroupId(), 66);
  EXPECT_TRUE(card.IsRestricted());
  EXPECT_STREQ(card.GetName(), "kept");
}

TEST(Card, UnknownVersionReadAloneConsumesOnlyTheWord) {
  for (LONG version : {0L, 5L}) {
    CCard card = SampleCard();
    const CCard before = card;
    // Four more bytes follow the version, so a reader that went on would return more than 4.
    StoredBytes bytes = {static_cast<BYTE>(version), 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { card.Serialize(ar); }), 4);
    EXPECT_EQ(card, before);
  }
}

TEST(Card, UnknownVersionInStrictModeNamesCardAndOffset) {
  CCard card;
  // Two leading bytes move the card to offset 2, which shows that the error gives the position of
  // the version and not simply 0.
  const StoredBytes bytes = {0x11, 0x22, 5, 0, 0, 0, 1, 0, 0, 0};
  try {
    LoadFromBytes(
        bytes,
        [&](CArchive& ar) {
          WORD lead = 0;
          ar >> lead;
          card.Serialize(ar);
        },
        TRUE);
    FAIL() << "version 5 was accepted";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    EXPECT_EQ(e.m_nOffset, 2);
    EXPECT_NE(e.GetErrorText().Find("CCard version"), -1) << e.GetErrorText().GetString();
  }
}

TEST(Card, VersionBytesAndComparison) {
  CCard card;
  card.SetVersion(0x0102);
  card.SetVersionMinor(3);
  EXPECT_EQ(card.GetVersion(), 0x0103);
  card.SetVersionMajor(7);
  EXPECT_EQ(card.GetVersion(), 0x0703);
  EXPECT_EQ(card.GetVersionMajor(), 7);
  EXPECT_EQ(card.GetVersionMinor(), 3);
  // Not masked to 8 bits (kept as the cards have always done).
  card.SetVersionMinor(0x1FF);
  // The extra bit of 0x1FF falls on one the major byte already has: 0x0700 | 0x01FF is 0x07FF,
  // where an addition would give 0x08FF.
  EXPECT_EQ(card.GetVersion(), 0x07FF);

  CCard a = SampleCard(), b = SampleCard();
  EXPECT_TRUE(a == b);
  // The service row id is not in the stored bytes above, yet it counts in comparisons and is
  // carried over by a copy.
  b.SetServiceRowId(12);
  EXPECT_TRUE(a != b);
  CCard c(b);
  EXPECT_EQ(c.GetServiceRowId(), 12);
  EXPECT_TRUE(c == b);
}

}  // namespace
