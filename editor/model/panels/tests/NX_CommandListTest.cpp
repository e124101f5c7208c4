/*
 * Tests a command's label, hex text and ID, and the list that holds such commands. Bytes are
 * entered as ASCII or hex, kept as hex text and decoded on request. The record tests fix the
 * 90-byte layout with its fixed-size text fields, and the list tests build on it by storing a
 * four-byte header followed by those records.
 */
#include "editor/model/panels/NX_CommandList.h"

#include <gtest/gtest.h>

#include <cstring>

#include "editor/model/panels/NX_CommandString.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"

namespace {

TEST(CommandString, TextsAndBytes) {
  CNX_CommandString command;
  EXPECT_STREQ(command.GetText(), "New Command");
  EXPECT_STREQ(command.GetHexText(), "");
  unsigned char bytes[32];
  EXPECT_EQ(command.GetBytes(bytes), 0);

  EXPECT_TRUE(command.SetAsciiText("AB"));
  EXPECT_STREQ(command.GetHexText(), "4142");
  EXPECT_STREQ(command.GetAsciiText(), "AB");
  ASSERT_EQ(command.GetBytes(bytes), 2);
  EXPECT_EQ(bytes[0], 0x41);
  EXPECT_EQ(bytes[1], 0x42);

  struct Case {
    const char* hex;
    const char* checked;
    int count;
  };
  // The hex setter reports success even for text it rejects. Lower-case digits leave a single
  // blank and no bytes, while an odd last digit stays in the text but is not decoded: "41424"
  // gives 0x41 and 0x42.
  const Case cases[] = {{"4d42", " ", 0}, {"41424", "41424", 2}, {"0A0D", "0A0D", 2}, {"", "", 0}};
  for (const Case& c : cases) {
    CNX_CommandString s;
    ASSERT_TRUE(s.SetHexText(c.hex));
    EXPECT_STREQ(s.GetHexText(), c.checked) << c.hex;
    EXPECT_EQ(s.GetBytes(bytes), c.count) << c.hex;
  }

  // The label holds 20 characters, so 21 are refused and the old label stays; exactly 20 pass
  // below.
  EXPECT_FALSE(command.SetText("123456789012345678901"));
  EXPECT_STREQ(command.GetText(), "New Command");
  // 31 characters would need 62 hex digits, more than the 60 that fit.
  EXPECT_FALSE(command.SetAsciiText("1234567890123456789012345678901"));
  EXPECT_STREQ(command.GetHexText(), "4142");
  EXPECT_TRUE(command.SetText("12345678901234567890"));
}

TEST(CommandString, StoredRecordAndCopies) {
  CNX_CommandString command;
  command.SetText("Go");
  command.SetAsciiText("\x01");
  command.SetCommandId(-1);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { command.Serialize(ar); });
  // 2 (schema) + 2 + 21 (label) + 2 + 61 (hex text) + 2 (ID) = 90. Each text field follows a word
  // with its capacity, 20 or 60, and has one extra byte for the terminator.
  ASSERT_EQ(bytes.size(), 90u);
  EXPECT_EQ(bytes[2], 20);
  EXPECT_EQ(bytes[4], 'G');
  EXPECT_EQ(bytes[25], 60);
  EXPECT_EQ(bytes[27], '0');
  EXPECT_EQ(bytes[28], '1');
  CNX_CommandString back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_EQ(back.GetCommandId(), 65535);
  EXPECT_TRUE(StoredRoundTrip(back));

  // Copy and comparison see label, hex text and ID.
  CNX_CommandString copy;
  copy = back;
  EXPECT_TRUE(copy == back);
  copy.SetText("Other");
  EXPECT_TRUE(copy != back);
}

TEST(CommandString, RawFieldsWithoutTerminatorAreCut) {
  StoredBytes bytes = {1, 0, 20, 0};
  // Fills all 21 label bytes, and below all 61 hex bytes, leaving no room for a terminator. The
  // reader must cut at 20 and 60 itself and still find the ID at offset 88.
  for (int i = 0; i < 21; ++i) bytes.push_back('L');
  bytes.push_back(60);
  bytes.push_back(0);
  for (int i = 0; i < 61; ++i) bytes.push_back('A');
  bytes.push_back(7);
  bytes.push_back(0);
  CNX_CommandString command;
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { command.Serialize(ar); }, TRUE), 90);
  EXPECT_EQ(std::strlen(command.GetText()), 20u);
  EXPECT_EQ(std::strlen(command.GetHexText()), 60u);
  EXPECT_EQ(command.GetCommandId(), 7);
}

TEST(CommandList, ListOperationsAndStore) {
  CNX_CommandList list;
  auto* a = new CNX_CommandString;
  a->SetText("One");
  auto* b = new CNX_CommandString;
  b->SetText("Two");
  b->SetAsciiText("XY");
  EXPECT_EQ(list.Add(a), 1);
  EXPECT_EQ(list.Add(b), 2);
  // An index outside the list returns -1 and removes nothing; a valid removal returns the number
  // of commands left.
  EXPECT_EQ(list.RemoveAt(-1), -1);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetCommand(2), nullptr);
  unsigned char bytes[32];
  EXPECT_EQ(list.GetCommandBytes(1, bytes), 2);
  // -1 means there is no such command, which differs from the 0 bytes of an empty one.
  EXPECT_EQ(list.GetCommandBytes(5, bytes), -1);

  const StoredBytes stored = StoreToBytes([&](CArchive& ar) { list.Serialize(ar); });
  EXPECT_EQ(stored.size(), 4u + 2 * 90);
  CNX_CommandList back;
  LoadFromBytes(stored, [&](CArchive& ar) { back.Serialize(ar); });
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_STREQ(back.GetCommand(1)->GetText(), "Two");
  EXPECT_TRUE(StoreToBytes([&](CArchive& ar) { back.Serialize(ar); }) == stored);

  // Schema 2 keeps the old commands.
  EXPECT_EQ(LoadFromBytes({2, 0, 0, 0}, [&](CArchive& ar) { back.Serialize(ar); }), 2);
  EXPECT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.RemoveAt(0), 1);
}

}  // namespace
