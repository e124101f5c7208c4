/*
 * Checks the stored form of the button colour table, both through a real file and through
 * in-memory archives. The first test rebuilds the expected bytes from the table's own getters and
 * compares them with the saved file. The other two feed hand-written records to the reader, to fix
 * what an older schema resets and what an unknown or cut-off record must leave alone.
 */
#include "editor/model/panels/NX_ButtonColor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/testing/TestEnv.h"

namespace {

StoredBytes ReadFileBytes(const std::string& path) {
  StoredBytes bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<BYTE>(c));
  std::fclose(f);
  return bytes;
}

TEST(ButtonColor, FileIsLaidOutAsStoredAndReadsBack) {
  CNX_ButtonColor colors;
  colors.SetKeyColor(0, 0x00112233);
  colors.SetTextColor(39, 0x00FFFFFF);
  colors.SetUseColorsForKeyCaps(TRUE);
  const std::string path = testenv::MakeTempDir("colors") + "/" + CNX_ButtonColor::kFileName;
  ASSERT_EQ(colors.SaveFile(path.c_str()), kStoredFileOk);

  // Header of two little-endian 16-bit words: schema 2, then 40 entries. With 40 pairs of 4-byte
  // colours and the 2-byte switch the file comes to 4 + 320 + 2 = 326 bytes.
  StoredBytes expected = {2, 0, 40, 0};
  for (int code = 0; code < 40; ++code) {
    const DWORD key = colors.GetKeyColor(code), text = colors.GetTextColor(code);
    for (int b = 0; b < 4; ++b) expected.push_back(static_cast<BYTE>(key >> (8 * b)));
    for (int b = 0; b < 4; ++b) expected.push_back(static_cast<BYTE>(text >> (8 * b)));
  }
  expected.push_back(1);
  expected.push_back(0);
  const StoredBytes written = ReadFileBytes(path);
  EXPECT_EQ(written, expected);
  // Literal values, so the byte order is not checked through the shift loop alone: 0x00112233
  // starts with 0x33 at offset 4, and the text colour of code 0 starts at offset 8.
  EXPECT_EQ(written[4], 0x33);
  EXPECT_EQ(written[8], 0x00);

  CNX_ButtonColor back;
  ASSERT_EQ(back.LoadFile(path.c_str()), kStoredFileOk);
  EXPECT_TRUE(back == colors);
  EXPECT_TRUE(StoredRoundTrip(back));
}

TEST(ButtonColor, SchemaOneHasNoPrintSwitch) {
  // Schema 1 with one entry: key colour 0x10, text colour 0x20, and nothing after it.
  StoredBytes v1 = {1, 0, 1, 0, 0x10, 0, 0, 0, 0x20, 0, 0, 0};
  CNX_ButtonColor colors;
  colors.SetUseColorsForKeyCaps(TRUE);
  colors.SetKeyColor(5, 7);
  EXPECT_EQ(LoadFromBytes(v1, [&](CArchive& ar) { colors.Serialize(ar); }), static_cast<LONGLONG>(v1.size()));
  EXPECT_FALSE(colors.UseColorsForKeyCaps());
  EXPECT_EQ(colors.GetKeyColor(0), 0x10u);
  EXPECT_EQ(colors.GetTextColor(0), 0x20u);
  EXPECT_EQ(colors.GetKeyColor(5), CNX_ButtonColor::kDefaultKeyColor);  // reset before reading
}

TEST(ButtonColor, UnknownSchemaLeavesTheTableAndAFailedFileKeepsIt) {
  CNX_ButtonColor colors;
  colors.SetKeyColor(1, 42);
  for (BYTE schema : {0, 3}) {
    // Only the schema word is consumed; the count behind it stays unread.
    EXPECT_EQ(LoadFromBytes({schema, 0, 40, 0}, [&](CArchive& ar) { colors.Serialize(ar); }), 2);
    EXPECT_EQ(colors.GetKeyColor(1), 42u);
  }
  const std::string path = testenv::MakeTempDir("colors") + "/butncolr.dat";
  FILE* f = std::fopen(path.c_str(), "wb");
  // The header promises 40 entries but three bytes follow, so the load fails inside the first
  // entry.
  const BYTE truncated[] = {2, 0, 40, 0, 1, 2, 3};
  std::fwrite(truncated, 1, sizeof truncated, f);
  std::fclose(f);
  EXPECT_EQ(colors.LoadFile(path.c_str()), kStoredFileDamaged);
  EXPECT_EQ(colors.GetKeyColor(1), 42u);
}

}  // namespace
