/*
 * Checks how names get their IDs, how they are ordered and how both name lists are stored. The
 * download list gives one ID per distinct text, while the sorted list keeps its entries in the
 * order of CompareNames and numbers them separately from their position. IDs must stay stable
 * across a store and a load, and loaded IDs count as used when the next name is added. Both lists
 * also have a fixed capacity, and the tests fill them to that limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/panels/NX_DownloadNameManager.h"
#include "editor/model/panels/NX_SortedNamesManager.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/widgets/NX_CategoryIndexLogical.h"
#include "editor/widgets/NX_NameString.h"
#include "platform/core/Archive.h"

namespace {

TEST(DownloadNameManager, IdsPerDistinctName) {
  CNX_DownloadNameManager names;
  EXPECT_EQ(names.AddName("VTR 1"), 0);
  EXPECT_EQ(names.AddName("VTR 2"), 1);
  EXPECT_EQ(names.AddName("VTR 1"), 0);
  EXPECT_EQ(names.AddName("vtr 1"), 2);
  EXPECT_EQ(names.AddName(""), 3);
  EXPECT_EQ(names.AddName(nullptr), CNX_DownloadNameManager::kNoName);
  // Twenty-one characters are one too many: the 21-byte buffer below holds 20 and the terminator.
  // Null and too long have separate error results, while the empty text is an ordinary name with
  // its own ID.
  EXPECT_EQ(names.AddName("123456789012345678901"), CNX_DownloadNameManager::kNameTooLong);
  char out[21] = "x";
  EXPECT_EQ(names.GetName(1, out), 1);
  EXPECT_STREQ(out, "VTR 2");
  // An unknown ID returns 0 and empties the buffer, so the text of the previous lookup does not
  // remain.
  EXPECT_EQ(names.GetName(9, out), 0);
  EXPECT_STREQ(out, "");
  names.DeleteAll();
  EXPECT_EQ(names.AddName("Again"), 0);
}

TEST(DownloadNameManager, AllIdsUsedAndStoredForm) {
  CNX_DownloadNameManager names;
  for (int i = 0; i < CNX_DownloadNameManager::kMaxIds; ++i) ASSERT_EQ(names.AddName(std::to_string(i).c_str()), i);
  EXPECT_EQ(names.AddName("one more"), CNX_DownloadNameManager::kNoFreeId);

  CNX_DownloadNameManager small;
  small.AddName("AB");
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { small.Serialize(ar); });
  // Schema word, count word, then one entry of 25 bytes: a word of 1, the ID word 0 and the name
  // padded with zeros to 21 bytes.
  StoredBytes expected = {1, 0, 1, 0, 1, 0, 0, 0, 'A', 'B'};
  expected.resize(4 + 25, 0);
  EXPECT_EQ(bytes, expected);
  CNX_DownloadNameManager back;
  back.AddName("old");
  LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
  EXPECT_EQ(back.GetCount(), 1);
  EXPECT_EQ(back.AddName("next"), 1);  // ID 0 was marked used by the load
}

TEST(CompareNames, NaturalOrder) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // Digit runs compare by numeric value, so A2 precedes A10 and CAM07 equals CAM7. The 20 and 21
  // digit runs exceed 64 bits and must still compare correctly. Upper case sorts before lower
  // case, the byte 0xE9 sorts after z and so counts as unsigned, and null sorts before the empty
  // text.
  const Case cases[] = {{"A2", "A10", -1},   {"1A", "A1", -1},  {"B", "A1", 1},        {"CAM07", "CAM7", 0},
                        {"A", "A1", -1},     {"A1", "A", 1},    {"", "A", -1},         {nullptr, "", -1},
                        {nullptr, nullptr, 0}, {"a", "B", 1},  {"X99999999999999999999", "X100000000000000000000", -1},
                        {"\xE9", "z", 1}};
  for (const Case& c : cases) {
    const int r = CompareNames(c.a, c.b);
    // Only the sign of the result is defined, so it is reduced to -1, 0 or 1 before the
    // comparison.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
  }
}

CNX_NameString* SourceName(const char* text, int source) {
  auto* info = new CNX_CategoryIndexLogical;
  info->SetSource(source);
  return new CNX_NameString(text, info);
}

std::vector<std::string> Texts(const CNX_SortedNamesManager& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetCount(); ++i) out.emplace_back(list.GetAt(i)->GetText());
  return out;
}

TEST(SortedNamesManager, InsertKeepsNaturalOrderAndSharesEqualEntries) {
  CNX_SortedNamesManager list;
  // Inserting from 10 down to 1 means the order can only come from Insert; plain text order would
  // put VTR 10 before VTR 2.
  for (int s = 10; s >= 1; --s) list.Insert(SourceName(("VTR " + std::to_string(s)).c_str(), s));
  EXPECT_EQ(list.GetCount(), 10);
  EXPECT_EQ(Texts(list).front(), "VTR 1");
  EXPECT_EQ(Texts(list).back(), "VTR 10");
  const int id5 = list.FindIdBySource(5);
  ASSERT_GE(id5, 0);
  EXPECT_STREQ(list.FindById(id5)->GetText(), "VTR 5");
  EXPECT_EQ(list.FindIdByDestination(5), -1);
  // An equal entry gives the ID already held and the count stays.
  EXPECT_EQ(list.Insert(SourceName("VTR 5", 5)), id5);
  EXPECT_EQ(list.GetCount(), 10);
  // Same text, other source: a new entry, before the older one.
  const int other = list.Insert(SourceName("VTR 5", 6));
  EXPECT_NE(other, id5);
  // The text search returns the first of several matching entries, here the one inserted last. The
  // index is a position in the order, the number is the entry's ID, and the two must not be mixed
  // up.
  EXPECT_EQ(list.GetAt(list.FindIndexByText("VTR 5"))->GetNumber(), other);

  // CAM07 and CAM7 are separate entries, the later one first.
  CNX_SortedNamesManager cams;
  cams.Insert(new CNX_NameString("CAM7", nullptr));
  const int later = cams.Insert(new CNX_NameString("CAM07", nullptr));
  EXPECT_EQ(cams.GetCount(), 2);
  EXPECT_EQ(cams.GetAt(0)->GetNumber(), later);
  // CAM007 was never inserted, but it compares equal to both entries, so the search finds the
  // first of them.
  EXPECT_EQ(cams.FindIndexByText("CAM007"), 0);
}

TEST(SortedNamesManager, StoreLoadCopyAndCompare) {
  CNX_SortedNamesManager list;
  for (const char* t : {"B", "A10", "A2", "1A"}) list.Insert(new CNX_NameString(t, nullptr));
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"1A", "A2", "A10", "B"}));
  CNX_SortedNamesManager copy(list);
  EXPECT_TRUE(copy == list);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { list.Serialize(ar); });
  CNX_SortedNamesManager back;
  LoadFromBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); }, TRUE);
  EXPECT_TRUE(back == list);
  // The loaded numbers are in use: a new name gets the next free ID.
  EXPECT_EQ(back.Insert(new CNX_NameString("C", nullptr)), 4);
  // Schema 2 leaves the list as it was.
  EXPECT_EQ(LoadFromBytes({2, 0, 0, 0, 0, 0}, [&](CArchive& ar) { back.Serialize(ar); }), 2);
  // Four loaded entries and "C"; the refused schema consumed its 2 bytes and removed nothing.
  EXPECT_EQ(back.GetCount(), 5);
  back.DeleteAll();
  EXPECT_EQ(back.Insert(new CNX_NameString("Z", nullptr)), 0);
}

TEST(SortedNamesManager, NeverMoreThanTwentyThousand) {
  CNX_SortedNamesManager list;
  for (int i = 0; i < CNX_SortedNamesManager::kMaxEntries; ++i) {
    ASSERT_EQ(list.Insert(new CNX_NameString(("N" + std::to_string(i)).c_str(), nullptr)), i);
  }
  // "A" would sort to the front, but a full list refuses any new entry with -1 and does not push
  // out an old one.
  EXPECT_EQ(list.Insert(new CNX_NameString("A", nullptr)), -1);
  EXPECT_EQ(list.GetCount(), CNX_SortedNamesManager::kMaxEntries);
}

}  // namespace
