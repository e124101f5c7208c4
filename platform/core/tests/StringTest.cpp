// CString behaviour that callers lean on: clamped extraction, searching,
// tokenizing, trimming, replacing, case-blind comparison and formatting of
// any length.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/String.h"

namespace {

// One extraction with its expected text. The lambdas capture nothing and so convert to the plain
// function pointer; what names the failing row.
struct ExtractCase {
  const char* what;
  CString (*op)(const CString&);
  const char* expected;
};

const CString kHello("Hello");

// A negative start counts as 0 and leaves the count alone: Mid(-2, 3) gives "Hel", not "H". A
// negative count gives an empty string, and a count past the end stops at the end.
TEST(StringTest, MidLeftRightClampOutOfRangeArguments) {
  const ExtractCase cases[] = {
      {"Mid(1,3)", [](const CString& s) { return s.Mid(1, 3); }, "ell"},
      {"Mid(-2,3)", [](const CString& s) { return s.Mid(-2, 3); }, "Hel"},
      {"Mid(3,100)", [](const CString& s) { return s.Mid(3, 100); }, "lo"},
      {"Mid(5,1)", [](const CString& s) { return s.Mid(5, 1); }, ""},
      {"Mid(9,1)", [](const CString& s) { return s.Mid(9, 1); }, ""},
      {"Mid(1,-1)", [](const CString& s) { return s.Mid(1, -1); }, ""},
      {"Mid(2)", [](const CString& s) { return s.Mid(2); }, "llo"},
      {"Mid(-7)", [](const CString& s) { return s.Mid(-7); }, "Hello"},
      {"Left(2)", [](const CString& s) { return s.Left(2); }, "He"},
      {"Left(-1)", [](const CString& s) { return s.Left(-1); }, ""},
      {"Left(99)", [](const CString& s) { return s.Left(99); }, "Hello"},
      {"Right(2)", [](const CString& s) { return s.Right(2); }, "lo"},
      {"Right(-3)", [](const CString& s) { return s.Right(-3); }, ""},
      {"Right(99)", [](const CString& s) { return s.Right(99); }, "Hello"},
      {"SpanIncluding", [](const CString& s) { return s.SpanIncluding("leH"); }, "Hell"},
      {"SpanExcluding", [](const CString& s) { return s.SpanExcluding("lo"); }, "He"},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.op(kHello), c.expected) << c.what;
}

// In "a,b;c,d" the commas are at 1 and 5, so a search from 2 finds 5 and one from 6 finds nothing.
// An empty text is found at the start index itself, even at 7, the length of the string. A
// negative start is refused here, not clamped as Mid does.
TEST(StringTest, FindAndReverseFindReportIndexOrMinusOne) {
  const CString s("a,b;c,d");
  struct Case {
    const char* what;
    int got;
    int expected;
  } cases[] = {
      {"Find(',')", s.Find(','), 1},
      {"Find(',',2)", s.Find(',', 2), 5},
      {"Find(',',6)", s.Find(',', 6), -1},
      {"Find(',',-1)", s.Find(',', -1), -1},
      {"Find(',',99)", s.Find(',', 99), -1},
      {"Find(\"c,\")", s.Find("c,"), 4},
      {"Find(\"\",7)", s.Find("", 7), 7},
      {"Find(\"x\")", s.Find("x"), -1},
      {"Find(\"b\",8)", s.Find("b", 8), -1},
      {"ReverseFind(',')", s.ReverseFind(','), 5},
      {"ReverseFind('z')", s.ReverseFind('z'), -1},
      {"FindOneOf(\";d\")", s.FindOneOf(";d"), 3},
      {"FindOneOf(\"\")", s.FindOneOf(""), -1},
      {"empty Find", CString().Find('a'), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(StringTest, TokenizeSkipsEmptyTokensAndEndsWithMinusOne) {
  struct Case {
    const char* text;
    const char* delims;
    std::vector<std::string> tokens;
  } cases[] = {
      {"a b  c", " ", {"a", "b", "c"}},
      {"  lead,trail  ", " ,", {"lead", "trail"}},
      {",,,", ",", {}},
      {"", ",", {}},
      {"one", ",", {"one"}},
      {"x=1;y=2", ";=", {"x", "1", "y", "2"}},
  };
  for (const auto& c : cases) {
    const CString s(c.text);
    std::vector<std::string> got;
    // Tokenize reads pos as the place to go on from and writes back the next one. It becomes -1
    // only on the call that finds no token, so "one" is returned with pos still valid and the
    // following call ends the loop.
    int pos = 0;
    for (CString tok = s.Tokenize(c.delims, pos); pos != -1; tok = s.Tokenize(c.delims, pos)) got.push_back(tok.str());
    EXPECT_EQ(got, c.tokens) << '"' << c.text << '"';
    EXPECT_EQ(pos, -1);
  }
}

// The argument is a set of characters, not a prefix: "=-" strips "-=x=-" down to "x" in whatever
// order they stand. TrimLeft stops at the first character outside the set, so the last 'a' of
// "abcxa" stays.
TEST(StringTest, TrimRemovesWhitespaceOrTheGivenSet) {
  struct Case {
    const char* what;
    CString result;
    const char* expected;
  } cases[] = {
      {"Trim", CString(" \t\r\n x y \v\f").Trim(), "x y"},
      {"TrimLeft", CString("  x  ").TrimLeft(), "x  "},
      {"TrimRight", CString("  x  ").TrimRight(), "  x"},
      {"Trim(char)", CString("**x*").Trim('*'), "x"},
      {"Trim(set)", CString("-=x=-").Trim("=-"), "x"},
      {"TrimLeft(set)", CString("abcxa").TrimLeft("ab"), "cxa"},
      {"TrimRight(char) all", CString("aaa").TrimRight('a'), ""},
      {"Trim empty", CString().Trim(), ""},
      {"Trim only spaces", CString("   ").Trim(), ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.result, c.expected) << c.what;
}

TEST(StringTest, ReplaceRemoveInsertDeleteReturnCountsAndLengths) {
  CString s("a.b.c");
  EXPECT_EQ(s.Replace('.', '/'), 2);
  EXPECT_STREQ(s, "a/b/c");
  EXPECT_EQ(s.Replace("/", "::"), 2);
  EXPECT_STREQ(s, "a::b::c");
  // An empty search text matches nothing; it must neither change the string nor loop.
  EXPECT_EQ(s.Replace("", "x"), 0);
  EXPECT_EQ(s.Replace("::", ""), 2);
  EXPECT_STREQ(s, "abc");
  CString overlap("aaaa");
  // Matches are taken left to right without overlap, and the result is not searched again: "aaaa"
  // holds two pairs, each becoming one 'a'.
  EXPECT_EQ(overlap.Replace("aa", "a"), 2);
  EXPECT_STREQ(overlap, "aa");
  CString grow("ab");
  // The inserted "bb" holds the search text itself, so searching must resume after it or the
  // replacement would never end.
  EXPECT_EQ(grow.Replace("b", "bb"), 1);
  EXPECT_STREQ(grow, "abb");

  CString r("banana");
  EXPECT_EQ(r.Remove('a'), 3);
  EXPECT_STREQ(r, "bnn");
  // Insert returns the new length. The index is clamped at both ends: -5 puts "<" in front and 99
  // puts ">" at the back.
  EXPECT_EQ(r.Insert(1, 'X'), 4);
  EXPECT_EQ(r.Insert(-5, "<"), 5);
  EXPECT_EQ(r.Insert(99, ">"), 6);
  EXPECT_STREQ(r, "<bXnn>");
  // Delete returns the length left. Delete(2) takes out 'X' and leaves "<bnn>"; Delete(3, 100)
  // cuts from index 3 to the end; a start past the end changes nothing.
  EXPECT_EQ(r.Delete(2), 5);
  EXPECT_EQ(r.Delete(3, 100), 3);
  EXPECT_EQ(r.Delete(10, 1), 3);
  EXPECT_STREQ(r, "<bn");
}

// 0xD7 and 0xF7 lie 0x20 apart just as the two cases of a letter do, so folding by that bit alone
// would wrongly make them equal.
TEST(StringTest, CompareNoCaseFoldsAsciiAndLatin1Letters) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"Router", "ROUTER", 0},
      {"abc", "ABD", -1},
      {"b", "A", 1},
      {"\xC9t\xE9", "\xE9T\xC9", 0},  // Latin-1 E acute both cases
      {"\xD7", "\xF7", -1},           // multiplication and division signs are not letters
      {"", "", 0},
      {"a", "", 1},
  };
  for (const auto& c : cases) {
    const int got = CString(c.a).CompareNoCase(c.b);
    // Only the sign of the result is compared, as its size is not part of what callers may rely
    // on.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
  }
  // Plain comparison is byte order, high bytes after ASCII.
  EXPECT_LT(CString("z").Compare("\xE0"), 0);
  // The operators accept a C string on either side of a CString.
  EXPECT_TRUE(CString("a") < CString("b"));
  EXPECT_TRUE(CString("a") == "a");
  EXPECT_TRUE("a" != CString("b"));
}

// 0xDF and 0xFF are also 0x20 apart but are no case pair, and neither has a capital in Latin-1, so
// both must pass through MakeUpper and MakeLower unchanged.
TEST(StringTest, CaseMappingLeavesNonLettersAlone) {
  CString s("abc-\xE9\xFF\xDF\xF7 XyZ");
  s.MakeUpper();
  EXPECT_STREQ(s, "ABC-\xC9\xFF\xDF\xF7 XYZ");
  s.MakeLower();
  EXPECT_STREQ(s, "abc-\xE9\xFF\xDF\xF7 xyz");
  EXPECT_STREQ(CString("abc").MakeReverse(), "cba");
}

TEST(StringTest, FormatHandlesAnyLengthAndSelfArguments) {
  struct Case {
    CString got;
    const char* expected;
  };
  CString a, b, c;
  // "%05.1f" pads to five characters with zeros, the point included: 3.14159 becomes "003.1".
  a.Format("%d-%05.1f-%s-%c-%x", 42, 3.14159, "txt", 'Z', 255);
  // The precision in "%2.2s" cuts "TXABC" to "TX", while "%3.3d" pads 7 to "007".
  b.Format("%2.2d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d.%3.3d [%2.2s] %s\r\n", 1, 2, 3, 4, 5, 6, 7, "TXABC", "line");
  c.Format("%s", "");
  const Case cases[] = {{a, "42-003.1-txt-Z-ff"}, {b, "01/02/03 04:05:06.007 [TX] line\r\n"}, {c, ""}};
  for (const auto& k : cases) EXPECT_STREQ(k.got, k.expected);

  const std::string big(100000, 'q');
  CString l;
  l.Format("<%s>", big.c_str());
  // 100000 characters and the two brackets: the result must not be cut to a fixed buffer.
  EXPECT_EQ(l.GetLength(), 100002);
  EXPECT_EQ(l.Left(2), CString("<q"));

  CString self("abc");
  // Both arguments point into the string being written, so Format must finish reading them before
  // it replaces or frees the old text.
  self.Format("%s%s", self.GetString(), self.GetString());
  EXPECT_STREQ(self, "abcabc");
  self.AppendFormat("-%d", 7);
  EXPECT_STREQ(self, "abcabc-7");
}

TEST(StringTest, BufferAccessKeepsContentsAndReleasesToLength) {
  CString s("abc");
  // Ten characters of room: the four appended below bring the text to seven, and ReleaseBuffer
  // without an argument finds the new length by the NUL that strcpy wrote.
  char* p = s.GetBuffer(10);
  EXPECT_STREQ(p, "abc");
  std::strcpy(p + 3, "defg");
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "abcdefg");
  // The length is set to 2 at once, so 'c' and all after it is dropped before 'X' is written. The
  // pointer is fetched anew, as a call that changes the string may move its buffer.
  p = s.GetBufferSetLength(2);
  p[0] = 'X';
  s.ReleaseBuffer();
  EXPECT_STREQ(s, "Xb");
  p = s.GetBuffer(4);
  std::memcpy(p, "1234", 4);
  // memcpy wrote no NUL, so the length has to be passed; 3 keeps "123" of the four characters.
  s.ReleaseBuffer(3);
  EXPECT_STREQ(s, "123");
  s.ReleaseBuffer(50);  // longer than the string: clamped
  EXPECT_EQ(s.GetLength(), 3);
}

TEST(StringTest, ConstructionConcatenationAndIndexing) {
  EXPECT_STREQ(CString(static_cast<const char*>(nullptr)), "");
  EXPECT_STREQ(CString('-', 3), "---");
  EXPECT_STREQ(CString("abcdef", 3), "abc");
  EXPECT_STREQ(CString(std::string_view("xyz")), "xyz");
  const CString a("ab");
  EXPECT_STREQ(a + "c" + 'd' + CString("e"), "abcde");
  EXPECT_STREQ("<" + a + '>', "<ab>");
  CString s("abc");
  EXPECT_EQ(s[1], 'b');
  // The index equal to the length reads the terminating NUL.
  EXPECT_EQ(s.GetAt(3), '\0');
  s.SetAt(0, 'X');
  // A write past the end is ignored and does not lengthen the string.
  s.SetAt(99, 'Y');
  EXPECT_STREQ(s, "Xbc");
  // With an explicit length the embedded NUL is kept as a character, where a plain C string would
  // end after 'a'.
  CString bytes("a\0b", 3);
  EXPECT_EQ(bytes.GetLength(), 3);
}

TEST(StringTest, SetStringHoldsExactlyTheBytesWhetherItGrowsOrReusesItsBuffer) {
  const std::string text = std::string("name with \0 and \xE9 in it, ") + std::string(300, 'x');
  // From empty, from shorter (the buffer grows) and from longer (it is
  // reused), at lengths about the short-string limit.
  for (int n : {1, 15, 16, 17, 31, 32, 100, static_cast<int>(text.size())}) {
    for (const char* before : {"", "short", "a text longer than the short-string buffer of the library, well over"}) {
      CString s(before);
      s.SetString(text.data(), n);
      ASSERT_EQ(s.GetLength(), n) << n << " over \"" << before << "\"";
      EXPECT_EQ(s.str(), text.substr(0, static_cast<size_t>(n)));
      EXPECT_EQ(s.GetString()[n], '\0');
      // A name set whole takes about its length, not double the old buffer.
      if (n > 15 && std::strlen(before) < 16) {
        EXPECT_LT(s.GetAllocLength(), n + 16);
      }
    }
  }
  // Set from its own bytes, and cleared by a null pointer or length 0.
  CString self("0123456789abcdefghij");
  // The source lies inside the string's own buffer and overlaps the target, so the bytes must
  // survive the move: 17 characters from index 2 are '2' to 'i'.
  self.SetString(self.GetString() + 2, 17);
  EXPECT_STREQ(self, "23456789abcdefghi");
  self.SetString(nullptr, 5);
  EXPECT_TRUE(self.IsEmpty());
  self = "abc";
  self.SetString("xyz", 0);
  EXPECT_TRUE(self.IsEmpty());
}

}  // namespace

// Keys that hold texts must order by the text, not by where it is stored:
// equal names from different buffers find one another.
TEST(StringTest, OrderedKeysCompareTextsNotAddresses) {
  // A CString also converts to const char*, so without a <=> of its own the ordering of the pair
  // could fall back to comparing pointers.
  std::map<std::pair<int, CString>, int> table;
  table[{1, CString("IDI_ROUTER")}] = 7;
  char name[] = "IDI_ROUTER";
  ASSERT_EQ(table.count({1, CString(name)}), 1u);
  EXPECT_EQ(table.at({1, CString(name)}), 7);
  EXPECT_TRUE((CString("a") <=> CString("b")) < 0);
  EXPECT_TRUE((CString("b") <=> "a") > 0);
}
