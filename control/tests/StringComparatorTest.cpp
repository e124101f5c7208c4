#include "control/StringComparator.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Case {
  const char* first;
  const char* second;
  int expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.first << "\" vs \"" << c.second << '"'; }

// Pins the natural order of the control program's source and destination
// lists, with the default blank separator and decimal digits.
class NaturalOrder : public ::testing::TestWithParam<Case> {};

TEST_P(NaturalOrder, ComparesTokenByToken) {
  const Case& c = GetParam();
  CStringComparator cmp;
  EXPECT_EQ(cmp.Compare(c.first, c.second), c.expected) << '"' << c.first << "\" vs \"" << c.second << '"';
  // The order is antisymmetric for every pair of the table.
  EXPECT_EQ(cmp.Compare(c.second, c.first), -c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NaturalOrder,
    ::testing::Values(
        Case{"Cam 2", "Cam 10", -1},        // numbers by value, not by text
        Case{"Cam 10", "Cam 9", 1},
        Case{"VTR A", "VTR B", -1},         // letters as text
        Case{"Cam", "Cam 1", 0},            // first text runs out
        Case{"007", "7", 0},                // leading zeros do not count
        Case{"Cam 007", "Cam 7", 0},
        Case{"Cam 2 B", "Cam 2 A", 1},      // equal numbers go on to the next token
        Case{"cam 1", "Cam 1", 1},          // case-sensitive: 'c' > 'C'
        Case{"10", "A", -1},                // mixed pair compares as text: '1' < 'A'
        Case{"2a", "10a", 1},               // digits with letters are text
        Case{"Cam  5", "Cam 0 9", -1},      // empty token is numeric 0; then 5 < 9
        Case{"Cam  5", "Cam 1", -1},        // empty token (0) against 1
        Case{"Cam ", "Cam 1", 0},           // a trailing blank leaves no token
        Case{"", "Cam", 0},                 // empty text: nothing to compare
        Case{"Src 99999999999999999999", "Src 100000000000000000000", -1},  // beyond 64 bits
        Case{"\xE9t\xE9", "ete", 1},        // unsigned bytes: 0xE9 > 'e'
        Case{"Mon 3 Left", "Mon 3 Right", -1},
        Case{"A 1", "A 1", 0}));

TEST(NaturalOrderCustom, OwnSeparatorsAndDigits) {
  // Separators '-' and '/', hexadecimal-looking digits: "1F" is numeric,
  // and compares by its leading decimal part (1) like the C library's
  // conversion does.
  CStringComparator cmp("-/", "0123456789ABCDEF");
  EXPECT_EQ(cmp.Compare("Bay-2/4", "Bay-10/1"), -1);
  EXPECT_EQ(cmp.Compare("Bay 2", "Bay 10"), 1);  // a blank is no separator now: text comparison
  EXPECT_EQ(cmp.Compare("R-1F", "R-1A"), 0);
  EXPECT_EQ(cmp.GetSeparators(), "-/");
  EXPECT_EQ(cmp.GetDigits(), "0123456789ABCDEF");
}

TEST(NaturalOrderCustom, NullTextsCountAsEmpty) {
  CStringComparator cmp;
  EXPECT_EQ(cmp.Compare(nullptr, "Cam 1"), 0);
  EXPECT_EQ(cmp.Compare("Cam 1", nullptr), 0);
}

TEST(NaturalOrderCustom, LongTextsNeedNoFixedBuffer) {
  std::string a(70000, 'x'), b(70000, 'x');
  a += " 2";
  b += " 10";
  EXPECT_EQ(CStringComparator().Compare(a.c_str(), b.c_str()), -1);
}

}  // namespace
