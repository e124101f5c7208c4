#include <gtest/gtest.h>

#include <cstring>

#include "comms/Crc16.h"
#include "comms/Dialect.h"

namespace {

TEST(Crc16, CheckValueOfCrc16Arc) {
  CCrc16 crc;
  EXPECT_EQ(crc.UpdateBuffer("123456789", 9), 0xBB3Du);
  EXPECT_EQ(crc.GetValue(), 0xBB3Du);
  crc.Reset();
  EXPECT_EQ(crc.GetValue(), 0u);
}

TEST(Crc16, SameValuesAsTheLinksCrc) {
  const char* const texts[] = {"", "A", "\x00\xFF", "N0:1,2,3 \r", "The quick brown fox"};
  for (const char* text : texts) {
    CCrc16 crc;
    const std::size_t n = std::strlen(text);
    EXPECT_EQ(crc.UpdateBuffer(text, n), norvex::Crc16Arc(std::string_view(text, n))) << text;
  }
}

// Words go in zero-extended to 32 bits; the wider forms feed high byte first.
TEST(Crc16, WordDwordShortAndByteFeeds) {
  CCrc16 word, dword, bytes;
  EXPECT_EQ(word.UpdateWord(1), dword.UpdateDword(1));
  const unsigned char four[] = {0x12, 0x34, 0x56, 0x78};
  CCrc16 fed;
  EXPECT_EQ(fed.UpdateDword(0x12345678), bytes.UpdateBuffer(four, 4));

  CCrc16 shortFed, byteFed;
  shortFed.UpdateShort(0xAB12CD);  // only the low 16 bits, 0xCD after 0x12
  byteFed.UpdateByte(0x312);       // only the low 8 bits
  byteFed.UpdateByte(0xCD);
  EXPECT_EQ(shortFed.GetValue(), byteFed.GetValue());
}

}  // namespace

namespace {

// The panels' configuration CRCs feed a key as a byte and two words: a
// Take key (7) with zero arguments is the five bytes 07 00 00 00 00.
TEST(Crc16, PanelKeyFeedsAndTheirBytes) {
  const unsigned char take[] = {0x07, 0x00, 0x00, 0x00, 0x00};
  struct Case {
    const void* data;
    std::size_t length;
    std::uint32_t expected;
  } const cases[] = {{"123456789", 9, 0xBB3D}, {take, sizeof take, 0xC0B5}};
  for (const Case& c : cases) {
    CCrc16 crc;
    EXPECT_EQ(crc.UpdateBuffer(c.data, c.length), c.expected);
  }
  CCrc16 key;
  key.UpdateByte(7);
  key.UpdateShort(0);
  key.UpdateShort(0);
  EXPECT_EQ(key.GetValue(), 0xC0B5u);
}

}  // namespace
