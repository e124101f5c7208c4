// The editor's natural-order sorting: the comparison as a table of pairs in
// both modes, and the sorts of identifiers with their keys and values.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/widgets/SortHelper.h"

namespace {

struct Pair {
  const char* a;
  const char* b;
  int expected;  // of CompareText(a, b); the swapped pair gives the negation
};

// Checks each pair in both directions, since a sort relies on the comparison being antisymmetric.
// The results are compared exactly, so CompareText has to return -1, 0 or 1 and not just any value
// of the right sign.
void ExpectTable(int mode, const std::vector<Pair>& table) {
  CSortHelper helper(mode);
  for (const Pair& p : table) {
    EXPECT_EQ(helper.CompareText(p.a, p.b), p.expected) << "mode " << mode << ": \"" << p.a << "\" vs \"" << p.b << "\"";
    EXPECT_EQ(helper.CompareText(p.b, p.a), -p.expected) << "mode " << mode << ": \"" << p.b << "\" vs \"" << p.a << "\"";
  }
}

CWordArray Ids(std::initializer_list<WORD> values) {
  CWordArray a;
  for (WORD v : values) a.Add(v);
  return a;
}

CStringArray Keys(std::initializer_list<const char*> values) {
  CStringArray a;
  for (const char* v : values) a.Add(v);
  return a;
}

std::vector<WORD> IdsOf(const CWordArray& a) { return std::vector<WORD>(a.begin(), a.end()); }

std::vector<std::string> KeysOf(const CStringArray& a) {
  std::vector<std::string> out;
  for (const CString& s : a) out.emplace_back(s.GetString());
  return out;
}

}  // namespace

TEST(SortHelperCompare, NaturalOrderTable) {
  // Runs of digits compare by value and the rest as text without case. In "Frame 9" and "Frame 10"
  // the text is equal, so 9 < 10 decides. "Cam 007" and "Cam 7 " tie on the number, and the
  // trailing blank then makes the second one greater. The numbers of twenty nines and the like
  // exceed 64 bits, so they cannot be compared by converting them to an integer. Different texts
  // such as "A01" and "A1" can be equal.
  ExpectTable(CSortHelper::kNatural, {
                                         {"Frame 9", "Frame 10", -1},
                                         {"Frame 10", "frame 11", -1},
                                         {"Slot 2", "Slot 10", -1},
                                         {"A2", "A10", -1},
                                         {"10", "9a", 1},   // 10 > 9 decides
                                         {"A", "9", 1},     // digits before text
                                         {"7", "A", -1},
                                         {"A1", "A1b", -1},
                                         {"Tie", "Tie1", -1},
                                         {"A01", "A1", 0},  // numbers by value
                                         {"Matrix", "MATRIX", 0},
                                         {"Module 3b", "module 3B", 0},
                                         {"x", "y", -1},
                                         {"a_", "aa", -1},  // '_' before 'a' without case
                                         {"", "", 0},
                                         {"", "a", -1},
                                         {"", "1", -1},
                                         {"Cam 007", "Cam 7 ", -1},
                                         // Numbers longer than any integer still compare by value.
                                         {"N99999999999999999998", "N99999999999999999999", -1},
                                         {"N0000000000000000000000000005", "N5", 0},
                                     });
}

TEST(SortHelperCompare, CaseInsensitiveModeIsPlainTextOrder) {
  // Digits are ordinary characters here: "frame 10" comes before "Frame 9" because "1" is below
  // "9", the opposite of the natural order.
  ExpectTable(CSortHelper::kCaseInsensitive, {
                                                 {"frame 10", "Frame 9", -1},
                                                 {"A10", "a2", -1},
                                                 {"ABC", "abc", 0},
                                                 {"", "a", -1},
                                             });
}

TEST(SortHelperCompare, OtherModesFindEverythingEqual) {
  // An unknown mode is no error. Since all texts are equal in it, a sort in such a mode leaves the
  // arrays in their incoming order.
  for (int mode : {0, 1, 4, -1}) {
    CSortHelper helper(mode);
    EXPECT_EQ(helper.CompareText("a", "b"), 0) << mode;
    EXPECT_EQ(helper.CompareText("Frame 10", "Frame 9"), 0) << mode;
  }
}

TEST(SortHelperCompare, NullTextsCountAsEmpty) {
  CSortHelper helper(3);
  EXPECT_EQ(helper.CompareText(nullptr, nullptr), 0);
  // The same results as for "" against "a" in the table above.
  EXPECT_EQ(helper.CompareText(nullptr, "a"), -1);
  EXPECT_EQ(helper.CompareText("a", nullptr), 1);
}

TEST(SortHelperSort, SortsIdentifiersWithTheirKeysInNaturalOrder) {
  CWordArray ids = Ids({10, 11, 12, 13, 14, 15});
  CStringArray keys = Keys({"Slot 10", "slot 2", "Module", "Slot 1", "7", "Slot 2a"});
  CSortHelper helper(CSortHelper::kNatural);
  helper.Sort(ids, keys, CSortHelper::kNatural);
  EXPECT_EQ(KeysOf(keys), (std::vector<std::string>{"7", "Module", "Slot 1", "slot 2", "Slot 2a", "Slot 10"}));
  // Each identifier follows its key: 14 came with "7" and goes first, 10 came with "Slot 10" and
  // goes last. "slot 2" precedes "Slot 2a" because it ends first.
  EXPECT_EQ(IdsOf(ids), (std::vector<WORD>{14, 12, 13, 11, 15, 10}));
}

TEST(SortHelperSort, ModeTwoSortsAsPlainText) {
  CWordArray ids = Ids({1, 2, 3});
  CStringArray keys = Keys({"Frame 9", "frame 10", "Frame 1"});
  CSortHelper helper(CSortHelper::kNatural);
  helper.Sort(ids, keys, CSortHelper::kCaseInsensitive);
  // The mode passed to Sort replaces the one from the constructor and stays set in the helper, so
  // later comparisons with it use the new mode too.
  EXPECT_EQ(helper.GetSortMode(), CSortHelper::kCaseInsensitive);
  EXPECT_EQ(KeysOf(keys), (std::vector<std::string>{"Frame 1", "frame 10", "Frame 9"}));
  EXPECT_EQ(IdsOf(ids), (std::vector<WORD>{3, 2, 1}));
}

TEST(SortHelperSort, DataValuesMoveWithTheirIdentifiers) {
  CWordArray ids = Ids({1, 2, 3, 4});
  CStringArray keys = Keys({"d4", "b2", "c3", "a1"});
  CDWordArray data;
  for (DWORD v : {0x400u, 0x200u, 0x300u, 0x100u}) data.Add(v);
  CSortHelper helper;
  helper.SortWithData(ids, keys, data, CSortHelper::kNatural);
  EXPECT_EQ(IdsOf(ids), (std::vector<WORD>{4, 2, 3, 1}));
  // 0x400 came with identifier 1 and key "d4", so it ends in the last place along with them.
  EXPECT_EQ(std::vector<DWORD>(data.begin(), data.end()), (std::vector<DWORD>{0x100, 0x200, 0x300, 0x400}));
}

TEST(SortHelperSort, ShortOrMismatchedArraysStayAsTheyAre) {
  CSortHelper helper;
  CWordArray one = Ids({5});
  CStringArray oneKey = Keys({"z"});
  helper.Sort(one, oneKey, 3);
  EXPECT_EQ(IdsOf(one), (std::vector<WORD>{5}));
  EXPECT_EQ(KeysOf(oneKey), (std::vector<std::string>{"z"}));

  // A key array of another length is refused as a whole.
  CWordArray ids = Ids({2, 1});
  CStringArray shortKeys = Keys({"b"});
  helper.Sort(ids, shortKeys, 3);
  EXPECT_EQ(IdsOf(ids), (std::vector<WORD>{2, 1}));
  CDWordArray data;
  data.Add(9);
  CStringArray keys = Keys({"b", "a"});
  helper.SortWithData(ids, keys, data, 3);
  EXPECT_EQ(IdsOf(ids), (std::vector<WORD>{2, 1}));
  helper.SortIdsWithKeys(ids, shortKeys);
  EXPECT_EQ(IdsOf(ids), (std::vector<WORD>{2, 1}));
}

TEST(SortHelperSort, IdentifiersSortAsUnsignedValues) {
  CWordArray ids = Ids({65535, 3, 40000, 0, 3, 32768});
  CSortHelper helper;
  helper.SortIds(ids);
  // From 32768 on a signed 16-bit comparison would see negative numbers (40000 as -25536) and put
  // them first. The duplicate 3 is kept.
  EXPECT_EQ(IdsOf(ids), (std::vector<WORD>{0, 3, 3, 32768, 40000, 65535}));

  CWordArray withKeys = Ids({30, 10, 20});
  CStringArray keys = Keys({"thirty", "ten", "twenty"});
  helper.SortIdsWithKeys(withKeys, keys);
  EXPECT_EQ(IdsOf(withKeys), (std::vector<WORD>{10, 20, 30}));
  // Here the identifiers lead and the keys follow; sorted by the keys, "thirty" would come before
  // "twenty".
  EXPECT_EQ(KeysOf(keys), (std::vector<std::string>{"ten", "twenty", "thirty"}));
}

TEST(SortHelperSort, LongListsEndInNaturalOrder) {
  // Sorted, reversed and shuffled inputs of names with numbers.
  std::vector<std::string> names;
  for (int i = 1; i <= 1500; ++i) names.push_back((i % 3 ? "Slot " : "slot ") + std::to_string(i));
  std::vector<std::vector<std::string>> inputs{names, names, names};
  std::reverse(inputs[1].begin(), inputs[1].end());
  // A constant seed, so a failure can be repeated.
  std::shuffle(inputs[2].begin(), inputs[2].end(), std::mt19937(14));
  for (const auto& input : inputs) {
    CWordArray ids;
    CStringArray keys;
    for (const std::string& n : input) {
      keys.Add(n.c_str());
      // Both prefixes are five characters long, so the text from position 5 is the number, and it
      // becomes the identifier. After the sort the identifier at i must therefore be i + 1,
      // whichever input was used.
      ids.Add(static_cast<WORD>(std::stoi(n.substr(5))));
    }
    CSortHelper helper;
    helper.Sort(ids, keys, CSortHelper::kNatural);
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
      ASSERT_EQ(ids[i], i + 1);
      ASSERT_EQ(std::string(keys[i].GetString()), names[static_cast<size_t>(i)]);
    }
  }
}

TEST(SortHelperSort, EqualKeysKeepTheOrderTheyCameIn) {
  // Keys that compare equal (case, leading zeros, an unknown mode) and a
  // long all-equal list: the identifiers stay in their incoming order.
  CWordArray ids = Ids({1, 2, 3, 4, 5});
  CStringArray keys = Keys({"Slot 2", "slot 02", "A", "SLOT 002", "a"});
  CSortHelper helper;
  helper.Sort(ids, keys, CSortHelper::kNatural);
  // "A" and "a" tie and keep 3 before 5; the three spellings of slot 2 tie and keep 1, 2, 4. An
  // unstable sort could swap identifiers within either group.
  EXPECT_EQ(IdsOf(ids), (std::vector<WORD>{3, 5, 1, 2, 4}));

  CWordArray same;
  CStringArray sameKeys;
  for (WORD i = 0; i < 16383; ++i) {
    same.Add(i);
    sameKeys.Add("Output");
  }
  helper.Sort(same, sameKeys, CSortHelper::kNatural);
  for (INT_PTR i = 0; i < same.GetSize(); ++i) ASSERT_EQ(same[i], i);

  CWordArray any = Ids({9, 3, 7});
  CStringArray anyKeys = Keys({"c", "a", "b"});
  helper.Sort(any, anyKeys, 0);
  // Mode 0 finds all keys equal, so even "c", "a", "b" is left unsorted.
  EXPECT_EQ(IdsOf(any), (std::vector<WORD>{9, 3, 7}));
}
