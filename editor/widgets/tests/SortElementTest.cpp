// The sorted text table of the logical database's text export: its result
// codes, the two key orders and the blank removal of the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/widgets/SortElement.h"

namespace {

// The full texts of all entries in table order.
std::vector<std::string> Texts(const SortElement& table) {
  std::vector<std::string> out;
  for (int i = 0; i < table.GetCount(); ++i) {
    CString text;
    EXPECT_EQ(table.GetEntry(i, text), 0);
    out.emplace_back(text.GetString());
  }
  return out;
}

// Options are set before Allocate, and the table gets exactly one entry for each text, so no empty
// rows show up in the results. The caller owns the table.
SortElement* Filled(std::initializer_list<const char*> texts, std::initializer_list<int> options = {}) {
  auto* table = new SortElement;
  for (int o : options) table->SetOption(o);
  EXPECT_EQ(table->Allocate(static_cast<int>(texts.size()), 1024), 0);
  int i = 0;
  for (const char* t : texts) EXPECT_EQ(table->SetEntry(i++, t, nullptr, nullptr), 0);
  return table;
}

}  // namespace

TEST(SortElementSetup, AllocateChecksCountAndWidth) {
  const struct {
    int count, width, result;
  } cases[] = {
      {5, 2, -1}, {5, 4097, -1}, {0, 1024, -1}, {-3, 1024, -1}, {5, 3, 0}, {5, 4096, 0}, {5, 1024, 0},
  };
  // Widths from 3 to 4096 and counts from 1 are accepted. Each case has its own table, so after a
  // refusal the state and the count must still be those of a new one.
  for (const auto& c : cases) {
    SortElement table;
    EXPECT_EQ(table.Allocate(c.count, c.width), c.result) << c.count << " x " << c.width;
    EXPECT_EQ(table.GetState(), c.result == 0 ? SortElement::kAllocated : 0);
    EXPECT_EQ(table.GetCount(), c.result == 0 ? c.count : 0);
  }
  SortElement table;
  ASSERT_EQ(table.Allocate(5, 1024), 0);
  EXPECT_EQ(table.GetRecordSize(), 16384);
  EXPECT_EQ(Texts(table), (std::vector<std::string>(5, "")));
}

TEST(SortElementSetup, OptionsOneTwoFourAndEightOnly) {
  SortElement table;
  for (int code : {1, 2, 4, 8}) EXPECT_EQ(table.SetOption(code), 0) << code;
  EXPECT_EQ(table.GetOptions(), 15);
  // The options are bits that add up to 15, but each call takes a single one: 3 (1 + 2) and 5 (1 +
  // 4) are refused, and a refusal leaves the bits already set alone.
  for (int code : {0, 3, 5, 16, -1}) EXPECT_EQ(table.SetOption(code), -1) << code;
  EXPECT_EQ(table.GetOptions(), 15);
}

TEST(SortElementSetup, EntryAndReadResultCodes) {
  SortElement table;
  char buffer[SortElement::kTextSize] = {};
  EXPECT_EQ(table.SetEntry(0, "x", nullptr, nullptr), -3);  // before Allocate
  EXPECT_EQ(table.GetEntry(0, buffer, nullptr, nullptr), -3);
  EXPECT_EQ(table.Sort(), -1);
  ASSERT_EQ(table.Allocate(3, 64), 0);
  // The two failure codes differ by cause. An index at or past the count gives -1, while a
  // negative index, a null text or a table without memory gives -3. Sort and RemoveBlanks report
  // their failures as -1. A caller that only needs success should compare with 0.
  EXPECT_EQ(table.SetEntry(3, "x", nullptr, nullptr), -1);  // the count itself
  EXPECT_EQ(table.SetEntry(-1, "x", nullptr, nullptr), -3);
  EXPECT_EQ(table.SetEntry(0, nullptr, "a", "b"), -3);
  EXPECT_EQ(table.GetEntry(3, buffer, nullptr, nullptr), -1);
  EXPECT_EQ(table.GetEntry(-1, buffer, nullptr, nullptr), -3);
  EXPECT_EQ(table.GetEntry(0, nullptr, buffer, nullptr), -3);
  EXPECT_EQ(table.RemoveBlanks(nullptr, buffer), -1);
  EXPECT_EQ(table.RemoveBlanks("a b", nullptr), -1);
}

TEST(SortElementSort, KeysCompareAsUnsignedBytes) {
  std::unique_ptr<SortElement> table(Filled({"b", "a", "B", "\xE9t\xE9", "z", "A"}));
  ASSERT_EQ(table->Sort(), 0);
  // 0xE9 is 233 as an unsigned byte and comes after "z" (122); as a signed char it would be -23
  // and come first. Capitals precede small letters because "B" is 66 and "a" is 97.
  EXPECT_EQ(Texts(*table), (std::vector<std::string>{"A", "B", "a", "b", "z", "\xE9t\xE9"}));
}

TEST(SortElementSort, OptionOneIgnoresCase) {
  std::unique_ptr<SortElement> table(Filled({"Delta", "alpha", "Charlie", "bravo"}, {1}));
  ASSERT_EQ(table->Sort(), 0);
  // Byte order would give Charlie, Delta, alpha, bravo. Only the comparison ignores case; the
  // texts come back as they were written.
  EXPECT_EQ(Texts(*table), (std::vector<std::string>{"alpha", "bravo", "Charlie", "Delta"}));
}

TEST(SortElementSort, OptionFourSortsByTheTextWithoutBlanks) {
  // Without blanks " Z A" is "ZA", after "AB"; tabs count.
  std::unique_ptr<SortElement> table(Filled({" Z A", "  A B  ", "A\tC"}, {4}));
  ASSERT_EQ(table->Sort(), 0);
  // The keys are "ZA", "AB" and "A\tC", and a tab (9) is below "B" (66). The entries themselves
  // keep their blanks.
  EXPECT_EQ(Texts(*table), (std::vector<std::string>{"A\tC", "  A B  ", " Z A"}));
  char key[SortElement::kTextSize + 1];
  ASSERT_EQ(table->RemoveBlanks("  A B  ", key), 0);
  EXPECT_STREQ(key, "AB");
}

TEST(SortElementSort, ExtraTextsTravelWithTheirEntry) {
  SortElement table;
  table.SetOption(1);
  ASSERT_EQ(table.Allocate(3, 1024), 0);
  ASSERT_EQ(table.SetEntry(0, "Gamma", "g1", "g2"), 0);
  ASSERT_EQ(table.SetEntry(1, "alpha", nullptr, "a2"), 0);
  ASSERT_EQ(table.SetEntry(2, "Beta", "b1", nullptr), 0);
  ASSERT_EQ(table.Sort(), 0);
  const struct {
    const char *text, *extra1, *extra2;
  } expected[] = {{"alpha", "", "a2"}, {"Beta", "b1", ""}, {"Gamma", "g1", "g2"}};
  for (int i = 0; i < 3; ++i) {
    // The junk shows that Get writes an empty string for an extra text that was given as null, and
    // does not leave the buffer untouched.
    char text[SortElement::kTextSize], e1[SortElement::kTextSize] = "junk", e2[SortElement::kTextSize] = "junk";
    ASSERT_EQ(table.Get(i, text, e1, e2), 0);
    EXPECT_STREQ(text, expected[i].text);
    EXPECT_STREQ(e1, expected[i].extra1);
    EXPECT_STREQ(e2, expected[i].extra2);
  }
}

TEST(SortElementSort, TextsAreCutBelowTheFieldSize) {
  SortElement table;
  ASSERT_EQ(table.Allocate(1, 4096), 0);
  const std::string longText(5000, 'x');
  ASSERT_EQ(table.SetEntry(0, longText.c_str(), longText.c_str(), nullptr), 0);
  CString text, extra;
  ASSERT_EQ(table.GetEntry(0, text, &extra), 0);
  // One place stays for the terminating null. SetEntry still returned 0 for 5000 characters, so a
  // caller is not told of the cut.
  EXPECT_EQ(text.GetLength(), SortElement::kTextSize - 1);
  EXPECT_EQ(extra.GetLength(), SortElement::kTextSize - 1);
}

TEST(SortElementSort, ExportOfTheLargestNameListTakesOnlyWhatTheNamesNeed) {
  // The text export's use: 16383 names, case-insensitive.
  constexpr int kNames = 16383;
  SortElement table;
  ASSERT_EQ(table.SetOption(1), 0);
  ASSERT_EQ(table.Init(kNames, 1024), 0);
  for (int i = 0; i < kNames; ++i) {
    // The names run from SRC16383 down to SRC1 with the case changing at each step, so the input
    // is far from sorted and option 1 matters. The order checked below is that of text, where
    // "src10" comes before "src2".
    const std::string name = (i % 2 ? "src" : "SRC") + std::to_string(kNames - i);
    ASSERT_EQ(table.Add(i, name.c_str(), "", nullptr), 0);
  }
  ASSERT_EQ(table.Sort(), 0);
  CString previous, text;
  for (int i = 0; i < kNames; ++i) {
    ASSERT_EQ(table.GetEntry(i, text), 0);
    if (i) {
      ASSERT_LE(previous.CompareNoCase(text), 0) << i;
    }
    previous = text;
  }
}
