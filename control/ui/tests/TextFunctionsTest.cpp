// The panels' text helpers: breaking and cutting captions at their first
// blank (any caption up to 253 characters), and reading comma fields.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "control/ui/TextFunctions.h"

// Runs each case through the buffer form and the CString form, which must agree on both the text
// and the result. Only the first blank is replaced, and a blank at the end counts too.
TEST(SplitAtFirstBlank, BreaksInPlace) {
  const struct {
    const char* in;
    const char* out;
    BOOL changed;
  } cases[] = {
      {"CAM ONE", "CAM\n\rONE", TRUE}, {"NOBLANK", "NOBLANK", FALSE}, {"A B C", "A\n\rB C", TRUE},
      {"END ", "END\n\r", TRUE},       {"", "", FALSE},
  };
  for (const auto& c : cases) {
    char buf[64];
    std::strcpy(buf, c.in);
    EXPECT_EQ(SplitAtFirstBlank(buf, sizeof buf), c.changed) << c.in;
    EXPECT_STREQ(buf, c.out) << c.in;
    CString s(c.in);
    EXPECT_EQ(SplitAtFirstBlank(s), c.changed) << c.in;
    EXPECT_EQ(s, CString(c.out)) << c.in;
  }
}

TEST(SplitAtFirstBlank, HoldsEveryCaptionUpTo253Characters) {
  // Longer than the 32-character working copies of old: still broken.
  std::string caption = std::string(40, 'S') + " " + std::string(212, 'T');
  // 40 letters, one blank and 212 letters make 253, the longest caption that is still broken.
  ASSERT_EQ(caption.size(), 253u);
  // One extra byte is for the terminator and one for the growth, since a single blank becomes two
  // characters.
  std::vector<char> buf(caption.size() + 2);
  std::memcpy(buf.data(), caption.c_str(), caption.size() + 1);
  ASSERT_TRUE(SplitAtFirstBlank(buf.data(), buf.size()));
  EXPECT_EQ(std::string(buf.data()), std::string(40, 'S') + "\n\r" + std::string(212, 'T'));
  CString s(caption.c_str());
  ASSERT_TRUE(SplitAtFirstBlank(s));
  EXPECT_EQ(s.GetLength(), 254);

  // 254 characters stay whole.
  std::string tooLong = caption + "T";
  CString t(tooLong.c_str());
  EXPECT_FALSE(SplitAtFirstBlank(t));
  EXPECT_EQ(t, CString(tooLong.c_str()));
}

TEST(SplitAtFirstBlank, RefusesABufferWithoutRoom) {
  char exact[] = "AB CD";  // no room for the second break character
  // The array holds 6 bytes, five characters and the terminator, but the broken text would need 7.
  // The refusal must leave the text as it was.
  EXPECT_FALSE(SplitAtFirstBlank(exact, sizeof exact));
  EXPECT_STREQ(exact, "AB CD");
  char unterminated[4] = {'A', ' ', 'B', 'C'};
  // No terminator lies within the 4 bytes given, so the function has to stop at the size and
  // report failure.
  EXPECT_FALSE(SplitAtFirstBlank(unterminated, sizeof unterminated));
  EXPECT_FALSE(SplitAtFirstBlank(nullptr, 10));
}

TEST(CutAtFirstBlank, EndsTheTextAtItsFirstBlank) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"CAM ONE", "CAM"}, {"ONEWORD", "ONEWORD"}, {" LEAD", ""}, {"A B C", "A"}};
  for (const auto& c : cases) {
    char buf[32];
    std::strcpy(buf, c.in);
    CutAtFirstBlank(buf);
    EXPECT_STREQ(buf, c.out) << c.in;
    CString s(c.in);
    CutAtFirstBlank(s);
    EXPECT_EQ(s, CString(c.out)) << c.in;
  }
  // 10 + 1 + 243 makes 254, one over the limit that splitting has as well. The text must stay
  // whole although it has a blank.
  std::string tooLong = std::string(10, 'X') + " " + std::string(243, 'Y');
  ASSERT_EQ(tooLong.size(), 254u);
  CString t(tooLong.c_str());
  EXPECT_FALSE(CutAtFirstBlank(t));
  EXPECT_EQ(t.GetLength(), 254);
  EXPECT_FALSE(CutAtFirstBlank(static_cast<char*>(nullptr)));
}

TEST(NextCommaField, CopiesUpToTheCommaAndSkipsIt) {
  const struct {
    const char* in;
    const char* field;
    const char* rest;
  } cases[] = {{"abc,def", "abc", "def"}, {"last", "last", ""}, {",x", "", "x"}, {"a,,b", "a", ",b"}, {"", "", ""}};
  for (const auto& c : cases) {
    // Starting from other text shows that an empty field really overwrites the output.
    char out[16] = "junk";
    const char* rest = NextCommaField(c.in, out, sizeof out);
    EXPECT_STREQ(out, c.field) << c.in;
    // Only one comma is skipped: "a,,b" leaves ",b", so the empty field in between is read by the
    // next call.
    EXPECT_STREQ(rest, c.rest) << c.in;
    CString s;
    EXPECT_STREQ(NextCommaField(c.in, s), c.rest) << c.in;
    EXPECT_EQ(s, CString(c.field)) << c.in;
  }
  // A field longer than the output is cut to fit; the position still
  // moves past the whole field.
  char small[4];
  // Four bytes hold three characters and the terminator.
  EXPECT_STREQ(NextCommaField("abcdef,g", small, sizeof small), "g");
  EXPECT_STREQ(small, "abc");
}

TEST(ParseCommaNumber, KeepsOnlyTheDigits) {
  const struct {
    const char* in;
    int number;
    const char* rest;
  } cases[] = {
      {"1a2,rest", 12, "rest"},  // a digit, a letter and a digit before a comma
      {"abc", 0, ""},
      {"007", 7, ""},
      {",5", 0, "5"},
      {" 4 2 ,", 42, ""},
      {"99999999999,x", INT_MAX, "x"},
  };
  for (const auto& c : cases) {
    // Starting at -1 proves that a field without digits stores 0 and does not leave the number
    // untouched. Digits join across other characters, so "1a2" gives 12, and a number too large
    // for an int stops at INT_MAX.
    int n = -1;
    EXPECT_STREQ(ParseCommaNumber(c.in, &n), c.rest) << c.in;
    EXPECT_EQ(n, c.number) << c.in;
  }
}

TEST(DigitValue, DigitsAndEverythingElse) {
  for (char ch = '0'; ch <= '9'; ++ch) EXPECT_EQ(DigitValue(ch), ch - '0');
  // The characters '/' and ':' stand right before '0' and right after '9', so they catch a range
  // check that is off by one.
  for (char ch : {'a', 'Z', ' ', '/', ':', '\0', '-'}) EXPECT_EQ(DigitValue(ch), 0) << int(ch);
}
