#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/NX_StatusNames.h"
#include "common/RouterDbDefs.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

namespace {

TEST(NX_StatusNamesTest, OutOfRangeGivesEmptyTextAndStoresNothing) {
  CNX_StatusNames s;
  s.SetCount(2, 10);
  ASSERT_EQ(s.SetName(2, 9, "Last"), 1);
  struct Case {
    int level;
    int index;
  };
  for (const Case c : {Case{-1, 0}, Case{16, 0}, Case{2, -1}, Case{2, 10}, Case{2, 16383}, Case{3, 0}}) {
    EXPECT_STREQ(s.GetName(c.level, c.index), "") << c.level << "," << c.index;
    EXPECT_EQ(s.SetName(c.level, c.index, "x"), 0) << c.level << "," << c.index;
    s.SetDirty(c.level, c.index, 1);
    EXPECT_EQ(s.IsDirty(c.level, c.index), 0) << c.level << "," << c.index;
  }
  EXPECT_STREQ(s.GetName(2, 9), "Last");
}

TEST(NX_StatusNamesTest, TooLongTextIsIgnored) {
  CNX_StatusNames s;
  s.SetCount(0, 1);
  s.SetName(0, 0, "kept");
  EXPECT_EQ(s.SetName(0, 0, std::string(21, 'x').c_str()), 0);
  EXPECT_STREQ(s.GetName(0, 0), "kept");
  EXPECT_EQ(s.SetName(0, 0, std::string(20, 'x').c_str()), 1);
  EXPECT_EQ(std::string(s.GetName(0, 0)), std::string(20, 'x'));
}

// The bounded length the name setters check: the text's length up to one
// past the limit, the same as counting byte by byte, and never reading
// past that (the texts below end without a terminator there).
TEST(NX_StatusNamesTest, BoundedLengthCountsToOnePastTheLimit) {
  const auto counted = [](const char* src, int limit) {
    int n = 0;
    if (src)
      while (n <= limit && src[n] != '\0') ++n;
    return n;
  };
  struct Case {
    const char* text;
    int limit;
    int length;
  };
  const Case cases[] = {
      {nullptr, 20, 0}, {"", 20, 0},      {"abc", 20, 3},  {"abc", 3, 3}, {"abcd", 3, 4},
      {"abcde", 3, 4},  {"abc", 0, 1},    {"", 0, 0},      {"abc", -1, 0}, {"abc", -7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + " limit " + std::to_string(c.limit));
    EXPECT_EQ(routerdb::BoundedLength(c.text, c.limit), c.length);
    EXPECT_EQ(routerdb::BoundedLength(c.text, c.limit), counted(c.text, c.limit));
  }
  // Exactly limit + 1 bytes, no terminator: the count stops there.
  const std::string unterminated(21, 'x');
  auto bytes = std::make_unique<char[]>(21);
  std::memcpy(bytes.get(), unterminated.data(), 21);
  EXPECT_EQ(routerdb::BoundedLength(bytes.get(), 20), 21);
}

TEST(NX_StatusNamesTest, CountChangesKeepNamesAndBitsBelowTheCount) {
  CNX_StatusNames s;
  s.SetCount(5, 20);
  s.SetName(5, 3, "three");
  s.SetDirty(5, 3, 1);
  s.SetName(5, 17, "seventeen");
  s.SetDirty(5, 17, 1);
  s.SetCount(5, 10);
  s.SetCount(5, 20);
  EXPECT_STREQ(s.GetName(5, 3), "three");
  EXPECT_EQ(s.IsDirty(5, 3), 1);
  EXPECT_STREQ(s.GetName(5, 17), "");
  EXPECT_EQ(s.IsDirty(5, 17), 0);
  int counts[16];
  s.GetCounts(counts);
  EXPECT_EQ(counts[5], 20);
  EXPECT_EQ(counts[4], 0);
  s.SetCount(5, 16384);  // beyond the limit: nothing
  EXPECT_EQ(s.GetCount(5), 20);
}

TEST(NX_StatusNamesTest, UntouchedLevelsEqualLevelsHoldingOnlyEmptyNames) {
  CNX_StatusNames a;
  CNX_StatusNames b;
  a.SetCount(1, 100);
  b.SetCount(1, 100);
  b.SetName(1, 50, "x");
  b.SetName(1, 50, "");
  EXPECT_TRUE(a == b);
  b.SetDirty(1, 99, 1);
  EXPECT_TRUE(a != b);
  // A level that was never written costs no name storage.
  CNX_StatusNames big;
  for (int l = 0; l < 16; ++l) big.SetCount(l, 16383);
  EXPECT_LT(big.GetMemoryFootprint(), 4096u);
}

}  // namespace

// The record forms against the name-by-name calls they replace in the bulk
// exchange, on names that were edited before: the same names, bits and
// stored bytes, whatever the fields hold.
namespace statusrecords {

constexpr std::size_t kStride = 400;
constexpr std::size_t kFlagsAt = 336;

std::string StoredBytes(const CNX_StatusNames& s) {
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  s.Store(ar);
  ar.Close();
  return std::string(reinterpret_cast<const char*>(mem.GetData()), static_cast<std::size_t>(mem.GetLength()));
}

// Names of every kind: empty, short, 20 characters, 21 bytes without a
// terminator, bytes left after the terminator; flags of any value.
std::vector<std::uint8_t> MakeRecords(int records, unsigned seed) {
  std::vector<std::uint8_t> data(static_cast<std::size_t>(records) * kStride, 0);
  for (int i = 0; i < records; ++i) {
    std::uint8_t* record = data.data() + kStride * static_cast<std::size_t>(i);
    for (int k = 0; k < 16; ++k) {
      std::uint8_t* field = record + 21 * k;
      const unsigned kind = (seed + 7u * static_cast<unsigned>(i) + 3u * static_cast<unsigned>(k)) % 7u;
      const std::size_t len = kind == 0 ? 0 : kind == 1 ? 20 : kind == 2 ? 21 : (kind * 3 + i) % 19;
      for (std::size_t b = 0; b < len; ++b) field[b] = static_cast<std::uint8_t>('A' + (b + i + k) % 26);
      if (kind == 4 && len + 2 < 21) field[len + 1] = 'z';  // garbage after the end
      if (kind == 5) field[0] = 0x80;                        // a byte above 127 first
      const std::int32_t flags[] = {0, 1, 7, -1, 0, 0x100, 0};
      std::memcpy(record + kFlagsAt + 4 * k, &flags[(kind + k) % 7], 4);
    }
  }
  return data;
}

// Level 0 holds names from before, level 1 only bits, the rest nothing.
CNX_StatusNames Edited(const int counts[16]) {
  CNX_StatusNames s;
  for (int k = 0; k < 16; ++k) s.SetCount(k, counts[k]);
  for (int i = 0; i < counts[0]; i += 2) s.SetName(0, i, "before");
  for (int i = 0; i < counts[1]; i += 3) s.SetDirty(1, i, 1);
  return s;
}

}  // namespace statusrecords

TEST(NX_StatusNamesTest, RecordFormsMatchTheNameByNameCalls) {
  struct Case {
    const char* what;
    int records;
    int count;   // every level's count, but level 3 has 5 fewer
    int limit;   // every level's limit, but level 2 has 4 fewer
  };
  const Case cases[] = {
      {"limits at the counts", 40, 40, 40},
      {"limits above the counts", 40, 30, 40},
      {"fewer records than the limits", 25, 40, 40},
      {"limits below the counts", 40, 40, 33},
      {"one record", 1, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int counts[16], limits[16];
    for (int k = 0; k < 16; ++k) {
      counts[k] = k == 3 ? c.count - 5 : c.count;
      limits[k] = k == 2 ? c.limit - 4 : c.limit;
    }
    for (unsigned seed : {0u, 1u, 5u}) {
      SCOPED_TRACE(seed);
      const std::vector<std::uint8_t> data = statusrecords::MakeRecords(c.records, seed);

      // Reading, as the exchange did it: each name copied, cut at 20
      // characters, then SetName and SetDirty.
      CNX_StatusNames byName = statusrecords::Edited(counts);
      for (int i = 0; i < c.records; ++i) {
        for (int k = 0; k < 16; ++k) {
          if (i >= limits[k]) continue;
          char name[21];
          std::memcpy(name, data.data() + statusrecords::kStride * i + 21 * k, 21);
          name[20] = 0;
          std::int32_t edited;
          std::memcpy(&edited, data.data() + statusrecords::kStride * i + statusrecords::kFlagsAt + 4 * k, 4);
          byName.SetName(k, i, name);
          byName.SetDirty(k, i, edited != 0 ? 1 : 0);
        }
      }
      CNX_StatusNames byRecord = statusrecords::Edited(counts);
      byRecord.ReadRecords(data.data(), c.records, statusrecords::kStride, statusrecords::kFlagsAt, limits);
      EXPECT_TRUE(byRecord == byName);
      EXPECT_EQ(statusrecords::StoredBytes(byRecord), statusrecords::StoredBytes(byName));
      EXPECT_EQ(byRecord.GetMemoryFootprint(), byName.GetMemoryFootprint());

      // Writing, into records that held other bytes: the name padded with
      // zeros, the flag 0 or 1; fields past a level's limit untouched.
      std::vector<std::uint8_t> expected(data), written(data);
      for (int i = 0; i < c.records; ++i) {
        for (int k = 0; k < 16; ++k) {
          if (i >= limits[k]) continue;
          std::uint8_t* field = expected.data() + statusrecords::kStride * i + 21 * k;
          std::memset(field, 0, 21);
          std::memcpy(field, byName.GetName(k, i), std::strlen(byName.GetName(k, i)));
          const std::int32_t edited = byName.IsDirty(k, i);
          std::memcpy(expected.data() + statusrecords::kStride * i + statusrecords::kFlagsAt + 4 * k, &edited, 4);
        }
      }
      byName.WriteRecords(written.data(), c.records, statusrecords::kStride, statusrecords::kFlagsAt, limits);
      EXPECT_EQ(written, expected);
    }
  }
}

TEST(NX_StatusNamesTest, RecordFormsLeaveEmptyCleanLevelsWithoutStorage) {
  CNX_StatusNames s;
  int limits[16];
  for (int k = 0; k < 16; ++k) {
    s.SetCount(k, 8);
    limits[k] = 8;
  }
  std::vector<std::uint8_t> data(8 * statusrecords::kStride, 0);
  // Level 4 gets one name, level 9 one bit; the others read only zeros.
  std::memcpy(data.data() + 3 * statusrecords::kStride + 21 * 4, "Cam", 3);
  const std::int32_t one = 1;
  std::memcpy(data.data() + 5 * statusrecords::kStride + statusrecords::kFlagsAt + 4 * 9, &one, 4);
  const std::size_t before = s.GetMemoryFootprint();
  s.ReadRecords(data.data(), 8, statusrecords::kStride, statusrecords::kFlagsAt, limits);
  EXPECT_STREQ(s.GetName(4, 3), "Cam");
  EXPECT_EQ(s.IsDirty(9, 5), 1);
  EXPECT_EQ(s.IsDirty(9, 4), 0);
  // Two levels of 8 names (21 bytes each) and one byte of bits.
  EXPECT_EQ(s.GetMemoryFootprint(), before + 2 * (8 * 21 + 1));
  // Null buffers change nothing.
  s.ReadRecords(nullptr, 8, statusrecords::kStride, statusrecords::kFlagsAt, limits);
  s.WriteRecords(nullptr, 8, statusrecords::kStride, statusrecords::kFlagsAt, limits);
  EXPECT_STREQ(s.GetName(4, 3), "Cam");
}

// A stored level whose slots hold bytes after the terminator, or no
// terminator at all, loads as SetName would have left the names.
TEST(NX_StatusNamesTest, LoadedSlotsArePaddedAsSetNameLeavesThem) {
  CNX_StatusNames written;
  written.SetCount(0, 3);
  written.SetName(0, 0, "Cam");
  std::vector<BYTE> bytes;
  {
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    written.Store(ar);
    ar.Close();
    bytes.assign(mem.GetData(), mem.GetData() + mem.GetLength());
  }
  // Schema word, level 0's count and stored flag, then its three slots.
  constexpr std::size_t kSlots = 2 + 2 + 1;
  char* slots = reinterpret_cast<char*>(bytes.data() + kSlots);
  ASSERT_STREQ(slots, "Cam");
  std::memcpy(slots + 4, "xyz", 3);          // after "Cam"'s terminator
  std::memset(slots + 21, 'A', 21);          // no terminator: the first 20 count
  std::memcpy(slots + 42 + 1, "garbage", 7);  // an empty name with bytes behind it
  CNX_StatusNames loaded;
  {
    CMemFile mem(bytes.data(), static_cast<UINT>(bytes.size()), 0);
    CArchive ar(&mem, CArchive::load);
    loaded.Load(ar);
  }
  CNX_StatusNames expected;
  expected.SetCount(0, 3);
  expected.SetName(0, 0, "Cam");
  expected.SetName(0, 1, std::string(20, 'A').c_str());
  EXPECT_STREQ(loaded.GetName(0, 0), "Cam");
  EXPECT_EQ(std::string(loaded.GetName(0, 1)), std::string(20, 'A'));
  EXPECT_STREQ(loaded.GetName(0, 2), "");
  EXPECT_TRUE(loaded == expected);
  // Byte for byte: stored again, it is the file of the names set one by one.
  std::vector<BYTE> again, fromCalls;
  for (auto [from, out] : {std::pair{&loaded, &again}, std::pair{&expected, &fromCalls}}) {
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    from->Store(ar);
    ar.Close();
    out->assign(mem.GetData(), mem.GetData() + mem.GetLength());
  }
  EXPECT_EQ(again, fromCalls);
}
