// The reply tokenizer's readers: tokens between delimiters, numbers in hex
// and decimal, the null position that ends a chain, and cut long tokens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/base/parser/NX_NorvexPacketParser.h"

namespace {

TEST(NX_NorvexPacketParserTest, GetTokenSplitsAtEachDelimiterAndEndsWithNull) {
  CNX_NorvexPacketParser parser;
  parser.SetDelimiters(CNX_NorvexPacketParser::kComma);
  const char text[] = "A,,B";
  char token[16];
  const char* p = parser.GetToken(text, token);
  EXPECT_STREQ(token, "A");
  ASSERT_EQ(p, text + 2);
  p = parser.GetToken(p, token);
  EXPECT_STREQ(token, "");
  ASSERT_EQ(p, text + 3);
  p = parser.GetToken(p, token);
  EXPECT_STREQ(token, "B");
  EXPECT_EQ(p, nullptr);

  // A delimiter at the very end hands back the end of the text, then an
  // empty last token.
  const char trailing[] = "x,";
  p = parser.GetToken(trailing, token);
  ASSERT_EQ(p, trailing + 2);
  EXPECT_EQ(parser.GetToken(p, token), nullptr);
  EXPECT_STREQ(token, "");
}

TEST(NX_NorvexPacketParserTest, WithoutDelimitersTheWholeTextIsOneToken) {
  CNX_NorvexPacketParser parser;
  EXPECT_EQ(parser.GetDelimiters(), 0);
  char token[32];
  EXPECT_EQ(parser.GetToken("a,b:c=d", token), nullptr);
  EXPECT_STREQ(token, "a,b:c=d");
}

TEST(NX_NorvexPacketParserTest, EveryMaskBitSelectsItsCharacter) {
  const char chars[] = ",:-/~\\!?.=*;_";
  for (int bit = 0; bit < 13; ++bit) {
    SCOPED_TRACE(bit);
    CNX_NorvexPacketParser parser(1 << bit);
    for (int c = 0; c < 13; ++c) EXPECT_EQ(parser.IsDelimiter(&chars[c]) != FALSE, c == bit) << chars[c];
  }
  // Bits above the table select nothing.
  CNX_NorvexPacketParser high(0x2000);
  for (int c = 0; c < 13; ++c) EXPECT_FALSE(high.IsDelimiter(&chars[c]));
}

TEST(NX_NorvexPacketParserTest, NumberReaders) {
  struct Row {
    const char* text;
    int hex;
    long dec;
  } rows[] = {
      {"ff", 255, 0},      {"FF", 255, 0},   {"1G", 16, 1},         {"", 0, 0},
      {"-12", 18, -12},    {" 7x", 0x70, 7},    {"123456789", 0x23456789, 123456789},
  };
  CNX_NorvexPacketParser parser(CNX_NorvexPacketParser::kComma);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    int hex = -1;
    long dec = -1;
    EXPECT_EQ(parser.GetHexToken(r.text, hex), nullptr);
    EXPECT_EQ(hex, r.hex);
    EXPECT_EQ(parser.GetDecimalTokenL(r.text, dec), nullptr);
    EXPECT_EQ(dec, r.dec);
  }
}

TEST(NX_NorvexPacketParserTest, ChainedReplyReadsToANullPosition) {
  // J:1,5,!,4,abc from its third character with the comma as delimiter.
  const char reply[] = "J:1,5,!,4,abc";
  CNX_NorvexPacketParser parser(1);
  int a = 0, b = 0, d = 0;
  char token[16];
  const char* p = parser.GetHexToken(reply + 2, a);
  p = parser.GetHexToken(p, b);
  p = parser.GetToken(p, token);
  EXPECT_STREQ(token, "!");
  p = parser.GetHexToken(p, d);
  p = parser.GetToken(p, token);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(d, 4);
  EXPECT_STREQ(token, "abc");
  EXPECT_EQ(p, nullptr);
}

TEST(NX_NorvexPacketParserTest, NullPositionReturnsNullAndLeavesOutputs) {
  CNX_NorvexPacketParser parser(1);
  char token[8] = "keep";
  int hex = 42;
  long dec = 43;
  EXPECT_EQ(parser.GetToken(nullptr, token), nullptr);
  EXPECT_EQ(parser.GetHexToken(nullptr, hex), nullptr);
  EXPECT_EQ(parser.GetDecimalTokenL(nullptr, dec), nullptr);
  EXPECT_STREQ(token, "keep");
  EXPECT_EQ(hex, 42);
  EXPECT_EQ(dec, 43);
}

TEST(NX_NorvexPacketParserTest, LongTokensAreCutNeverOverrun) {
  CNX_NorvexPacketParser parser(1);
  // A 150-digit number: the working copy holds 99 of them; the position
  // still moves past the whole field.
  std::string text(150, '1');
  text += ",2";
  long dec = 0;
  const char* p = parser.GetDecimalTokenL(text.c_str(), dec);
  ASSERT_EQ(p, text.c_str() + 151);
  int hex = 0;
  EXPECT_EQ(parser.GetHexToken(p, hex), nullptr);
  EXPECT_EQ(hex, 2);

  char small[4];
  p = parser.GetToken("abcdef,g", small, sizeof(small));
  EXPECT_STREQ(small, "abc");
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p, "g");
}

// The edge cases of the readers in one table: the text, the mask, what is
// asked, and what comes back.
TEST(NX_NorvexPacketParserTest, EdgeCases) {
  CNX_NorvexPacketParser comma(CNX_NorvexPacketParser::kComma);
  struct Row {
    const char* text;
    int count;      // CountTokens with the comma
    BOOL hex;       // IsHexString
  } rows[] = {
      {"A,,B", 2, FALSE}, {"", 0, TRUE}, {",,,", 0, FALSE}, {"ab,cd", 2, FALSE},
      {"12 ", 1, FALSE},  {"12", 1, TRUE}, {"fF09", 1, TRUE}, {",x,", 1, FALSE},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(comma.CountTokens(r.text), r.count);
    EXPECT_EQ(CNX_NorvexPacketParser::IsHexString(r.text), r.hex);
  }
  EXPECT_EQ(comma.CountTokens(nullptr), 0);
  EXPECT_FALSE(CNX_NorvexPacketParser::IsHexString(nullptr));
  EXPECT_EQ(CNX_NorvexPacketParser::HexToInt("123456789", 9), 0x23456789);
  EXPECT_EQ(CNX_NorvexPacketParser::HexDigitValue("g"), 0);
  int value = 0;
  const char negative[] = "-42,x";
  EXPECT_EQ(comma.GetDecimalToken(negative, value), negative + 4);
  EXPECT_EQ(value, -42);

  // GetStringToken copies delimiters too, then skips the ones that follow.
  char buffer[8];
  const char text[] = "ab,cd";
  const char* p = comma.GetStringToken(text, buffer, 3);
  EXPECT_STREQ(buffer, "ab,");
  EXPECT_EQ(p, text + 3);
  const char text2[] = "ab,,,cd";
  p = comma.GetStringToken(text2, buffer, 2);
  EXPECT_STREQ(buffer, "ab");
  EXPECT_EQ(p, text2 + 5);
  EXPECT_EQ(comma.GetStringToken("abc", buffer, 5), nullptr);
  EXPECT_STREQ(buffer, "abc");
  // The buffer's capacity holds whatever the length asks.
  char small[4];
  EXPECT_NE(comma.GetStringToken("abcdefgh,", small, 6), nullptr);
  EXPECT_STREQ(small, "abc");

  // Counted strings: a hexadecimal length, then that many characters or
  // the next token.
  const char counted[] = "5,ab,cdef,g";
  p = comma.GetCountedString(counted, buffer, FALSE);
  EXPECT_STREQ(buffer, "ab,cd");
  EXPECT_STREQ(p, "ef,g");
  p = comma.GetCountedString(counted, buffer, TRUE);
  EXPECT_STREQ(buffer, "ab");
  EXPECT_STREQ(p, "cdef,g");
  strcpy(buffer, "keep");
  EXPECT_EQ(comma.GetCountedString(nullptr, buffer, TRUE), nullptr);
  EXPECT_STREQ(buffer, "keep");

  CNX_NorvexPacketParser slots(11);
  EXPECT_TRUE(slots.IsDelimiter("/"));
  slots.ClearDelimiters();
  EXPECT_EQ(slots.GetDelimiters(), 0);
}

TEST(NX_NorvexPacketParserTest, ValueOperationsCompareTheMask) {
  CNX_NorvexPacketParser a(1), b(0x100);
  EXPECT_TRUE(a != b);
  b = a;
  EXPECT_TRUE(a == b);
  CNX_NorvexPacketParser c(a);
  EXPECT_EQ(c.GetDelimiters(), 1);
}

}  // namespace
