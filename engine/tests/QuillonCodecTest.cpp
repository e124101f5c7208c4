// The bulk layouts against plain byte buffers: exact offsets, the category
// push at offset 112, and every refusal of a push that would read or write
// past its mapping or store a value out of range.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/RouterImage.h"
#include "engine/EngineCodes.h"
#include "engine/server/QuillonCodec.h"
#include "tools/testclient/TestDatabase.h"

using namespace engine;
namespace q = engine::quillon;

namespace {

int32_t IntAt(const std::vector<uint8_t>& b, size_t off) {
  int32_t v;
  std::memcpy(&v, b.data() + off, 4);
  return v;
}

void PutIntAt(std::vector<uint8_t>& b, size_t off, int32_t v) { std::memcpy(b.data() + off, &v, 4); }

// Pushes every kind of data of `from` into `to` through byte buffers, in the
// order the editor pushes.
void RoundTrip(const CRouterImage& from, CRouterImage& to) {
  std::vector<uint8_t> b;
  to.SetLogicalSourceCount(from.GetSourceCount());
  b.assign(q::SourceBytes(from), 0);
  ASSERT_EQ(q::PullSources(from, b.data(), b.size()), kOk);
  ASSERT_EQ(q::PushSources(b.data(), b.size(), to), kOk);
  to.SetLogicalDestinationCount(from.GetDestinationCount());
  b.assign(q::DestinationBytes(from), 0);
  ASSERT_EQ(q::PullDestinations(from, b.data(), b.size()), kOk);
  ASSERT_EQ(q::PushDestinations(b.data(), b.size(), to), kOk);
  for (int list = 0; list < 2; ++list) {
    const CNX_CategoryNameManager& src = list ? from.GetIndexNames() : from.GetCategoryNames();
    CNX_CategoryNameManager& dst = list ? to.GetIndexNames() : to.GetCategoryNames();
    std::vector<uint8_t> pull(q::CategoryPullBytes(src));
    ASSERT_EQ(q::PullCategories(src, pull.data(), pull.size()), kOk);
    b.assign(q::kCategoryPushHeader + pull.size(), 0xEE);  // the gap holds anything
    PutIntAt(b, 0, src.GetCount());
    if (!pull.empty()) std::memcpy(b.data() + q::kCategoryPushHeader, pull.data(), pull.size());
    ASSERT_EQ(q::PushCategories(b.data(), b.size(), dst), kOk);
  }
  b.assign(q::kPhysicalSizeBytes, 0);
  ASSERT_EQ(q::PullPhysicalSize(from, b.data(), b.size()), kOk);
  ASSERT_EQ(q::PushPhysicalSize(b.data(), b.size(), to), kOk);
  b.assign(q::StatusNameBytes(from), 0);
  ASSERT_EQ(q::PullStatusNames(from, b.data(), b.size()), kOk);
  ASSERT_EQ(q::PushStatusNames(b.data(), b.size(), to), kOk);
}

}  // namespace

TEST(QuillonCodecTest, SourceRecordHasTheFixedOffsets) {
  CRouterImage image;
  for (int k = 0; k < 16; ++k) image.SetPhysicalSourceCount(k, 8);
  image.SetLogicalSourceCount(2);
  CLogicalSource* s = image.GetLogicalSource(1);
  s->SetName("12345678901234567890");
  int valid[16] = {};
  valid[3] = 1;
  s->SetValidLevels(valid);
  s->SetPhysicalIndex(3, 5);
  s->SetStatusLevels(CNXBitFlag(1u << 7));
  s->SetIcon(42);
  std::vector<uint8_t> b(2 * q::kSourceRecord, 0xCC);
  ASSERT_EQ(q::PullSources(image, b.data(), b.size()), kOk);
  const size_t r = q::kSourceRecord;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + r)), "12345678901234567890");
  EXPECT_EQ(b[r + 20], 0);
  EXPECT_EQ(IntAt(b, r + 24 + 4 * 3), 5);   // physical on level 3
  EXPECT_EQ(IntAt(b, r + 24 + 4 * 2), -2);  // unassigned elsewhere
  EXPECT_EQ(IntAt(b, r + 88 + 4 * 3), 1);
  EXPECT_EQ(IntAt(b, r + 88 + 4 * 4), 0);
  EXPECT_EQ(IntAt(b, r + 152 + 4 * 7), 1);
  EXPECT_EQ(IntAt(b, r + 216), 42);
}

TEST(QuillonCodecTest, CategoryPushReadsCountAtZeroAndRecordsFrom112) {
  std::vector<uint8_t> b(q::kCategoryPushHeader + 2 * q::kCategoryRecord, 0);
  PutIntAt(b, 0, 2);
  // Bytes 4-111 may hold anything; a record placed there must be ignored.
  PutIntAt(b, 4, 7);
  std::memcpy(b.data() + 8, "Decoy", 6);
  PutIntAt(b, 112, 5);
  std::memcpy(b.data() + 116, "Cameras", 8);
  PutIntAt(b, 140, 999);
  std::memcpy(b.data() + 144, "Audio", 6);
  CNX_CategoryNameManager names;
  ASSERT_EQ(q::PushCategories(b.data(), b.size(), names), kOk);
  ASSERT_EQ(names.GetCount(), 2);
  EXPECT_STREQ(names.GetName(5), "Cameras");
  EXPECT_STREQ(names.GetName(999), "Audio");
  EXPECT_EQ(names.GetName(7), nullptr);
}

TEST(QuillonCodecTest, RefusedPushesLeaveTheTargetUnchanged) {
  struct Case {
    const char* what;
    int32_t count;     // category count written at offset 0
    size_t records;    // records the buffer really holds
    int32_t firstId;
    int32_t secondId;
  };
  const Case cases[] = {
      {"count larger than the mapping", 1000, 2, 1, 2},
      {"negative count", -5, 2, 1, 2},
      {"count above 1000 ids", 1001, 1001, 1, 2},
      {"id above 999", 2, 2, 1000, 2},
      {"negative id", 2, 2, -1, 2},
      {"repeated id", 2, 2, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> b(q::kCategoryPushHeader + c.records * q::kCategoryRecord, 0);
    PutIntAt(b, 0, c.count);
    PutIntAt(b, 112, c.firstId);
    PutIntAt(b, 140, c.secondId);
    CNX_CategoryNameManager names;
    names.Add("Kept");
    EXPECT_EQ(q::PushCategories(b.data(), b.size(), names), kOutOfRange);
    ASSERT_EQ(names.GetCount(), 1);
    EXPECT_STREQ(names.GetName(0), "Kept");
  }
  // A header shorter than 112 bytes.
  std::vector<uint8_t> shortHeader(40, 0);
  CNX_CategoryNameManager names;
  EXPECT_EQ(q::PushCategories(shortHeader.data(), shortHeader.size(), names), kOutOfRange);
}

TEST(QuillonCodecTest, ObjectPushRefusesShortMappingsAndBadIndexesWhole) {
  CRouterImage image;
  for (int k = 0; k < 16; ++k) {
    image.SetPhysicalSourceCount(k, 4);
    image.SetPhysicalDestinationCount(k, 4);
  }
  image.SetLogicalSourceCount(3);
  image.SetLogicalDestinationCount(3);
  image.GetLogicalSource(0)->SetName("Keep");
  image.GetLogicalDestination(0)->SetName("Keep");
  std::vector<uint8_t> src(3 * q::kSourceRecord, 0), dst(3 * q::kDestinationRecord, 0);
  ASSERT_EQ(q::PullSources(image, src.data(), src.size()), kOk);
  ASSERT_EQ(q::PullDestinations(image, dst.data(), dst.size()), kOk);
  std::memcpy(src.data(), "Changed", 8);
  std::memcpy(dst.data(), "Changed", 8);

  struct Case {
    const char* what;
    bool source;
    size_t recordIndex;
    size_t offset;
    int32_t value;
    size_t size;  // bytes of the mapping
  };
  const Case cases[] = {
      {"mapping one record short", true, 0, 24, 0, 2 * q::kSourceRecord},
      {"physical index below -2", true, 2, 24 + 4 * 5, -3, 3 * q::kSourceRecord},
      {"physical index past 16382", true, 2, 24, 16383, 3 * q::kSourceRecord},
      {"icon below -1", true, 1, 216, -7, 3 * q::kSourceRecord},
      {"X on a destination", false, 2, 24, -1, 3 * q::kDestinationRecord},
      {"destination mapping short", false, 0, 24, 0, 3 * q::kDestinationRecord - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> b = c.source ? src : dst;
    const size_t rec = c.source ? q::kSourceRecord : q::kDestinationRecord;
    PutIntAt(b, c.recordIndex * rec + c.offset, c.value);
    const int r = c.source ? q::PushSources(b.data(), c.size, image) : q::PushDestinations(b.data(), c.size, image);
    EXPECT_EQ(r, kOutOfRange);
    EXPECT_STREQ(image.GetLogicalSource(0)->GetName(), "Keep");
    EXPECT_STREQ(image.GetLogicalDestination(0)->GetName(), "Keep");
  }
}

TEST(QuillonCodecTest, NamesWithoutTerminatorAreCutAtTwentyCharacters) {
  CRouterImage image;
  image.SetLogicalSourceCount(1);
  std::vector<uint8_t> b(q::kSourceRecord, 0);
  std::memset(b.data(), 'A', 24);  // no terminator in the whole field
  for (int k = 0; k < 16; ++k) PutIntAt(b, 24 + 4 * k, -2);
  ASSERT_EQ(q::PushSources(b.data(), b.size(), image), kOk);
  EXPECT_STREQ(image.GetLogicalSource(0)->GetName(), "AAAAAAAAAAAAAAAAAAAA");

  for (int k = 0; k < 16; ++k) image.SetPhysicalSourceCount(k, 1);
  std::vector<uint8_t> st(q::kStatusRecord, 'B');  // 21-byte fields without terminators
  for (int k = 0; k < 16; ++k) PutIntAt(st, 336 + 4 * k, 0);
  ASSERT_EQ(q::PushStatusNames(st.data(), st.size(), image), kOk);
  EXPECT_STREQ(image.GetStatusNames().GetName(15, 0), "BBBBBBBBBBBBBBBBBBBB");
}

TEST(QuillonCodecTest, PhysicalSizePushRefusesCountsOutOfRange) {
  CRouterImage image;
  image.SetPhysicalSourceCount(0, 10);
  for (int32_t bad : {-1, 16384}) {
    std::vector<uint8_t> b(q::kPhysicalSizeBytes, 0);
    PutIntAt(b, 64 + 4 * 15, bad);
    EXPECT_EQ(q::PushPhysicalSize(b.data(), b.size(), image), kOutOfRange);
    EXPECT_EQ(image.GetPhysicalSourceCount(0), 10);
  }
  std::vector<uint8_t> shortBuf(100, 0);
  EXPECT_EQ(q::PushPhysicalSize(shortBuf.data(), shortBuf.size(), image), kOutOfRange);
}

TEST(QuillonCodecTest, StatusNameRecordsHoldOnlyTheLevelsThatHaveTheInput) {
  CRouterImage image;
  image.SetPhysicalSourceCount(0, 3);
  image.SetPhysicalSourceCount(5, 1);
  image.GetStatusNames().SetName(0, 2, "Third");
  image.GetStatusNames().SetDirty(0, 2, 1);
  image.GetStatusNames().SetName(5, 0, "Only");
  std::vector<uint8_t> b(q::StatusNameBytes(image), 0xFF);
  ASSERT_EQ(b.size(), 3 * q::kStatusRecord);
  ASSERT_EQ(q::PullStatusNames(image, b.data(), b.size()), kOk);
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 2 * 400 + 0), "Third");
  EXPECT_EQ(IntAt(b, 2 * 400 + 336), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data() + 0 * 400 + 21 * 5), "Only");
  EXPECT_EQ(b[1 * 400 + 21 * 5], 0);  // level 5 has no input 1: an empty field
  // One record short of the largest count is refused.
  EXPECT_EQ(q::PullStatusNames(image, b.data(), 2 * q::kStatusRecord), kOutOfRange);
  EXPECT_EQ(q::PushStatusNames(b.data(), 2 * q::kStatusRecord, image), kOutOfRange);
  // No byte keeps what the mapping held before: the same records as from a
  // zeroed mapping, also after a level's inputs changed under the old bytes.
  for (int inputs : {1, 3, 2}) {
    image.SetPhysicalSourceCount(5, inputs);
    std::vector<uint8_t> fromZeros(b.size(), 0);
    ASSERT_EQ(q::PullStatusNames(image, fromZeros.data(), fromZeros.size()), kOk);
    ASSERT_EQ(q::PullStatusNames(image, b.data(), b.size()), kOk);
    EXPECT_EQ(b, fromZeros) << "level 5 with " << inputs << " inputs";
  }
}

TEST(QuillonCodecTest, FullSizeDatabaseSurvivesEveryLayout) {
  CRouterImage from, to;
  testclient::FillTestDatabase(from, kMaxLogical, 7);
  RoundTrip(from, to);
  // Level names, colours and enables travel through their own calls.
  for (int k = 0; k < 16; ++k) {
    to.SetLevelName(k, from.GetLevelName(k));
    to.SetLevelColor(k, from.GetLevelColor(k));
  }
  to.SetLevelEnableMask(from.GetLevelEnableMask());
  EXPECT_EQ(testclient::DigestDatabase(to), testclient::DigestDatabase(from));
  EXPECT_TRUE(to == from);
}
