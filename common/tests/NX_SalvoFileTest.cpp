/*
 * Covers the salvo file from records to bytes and back. Store and Write refuse records that Parse
 * and Read would not accept, and Parse checks magic, schema, checksum and ranges before it hands
 * over a list. A refused file leaves the caller's list unchanged. Range tests patch bytes of a
 * good file and reseal it, so that the checksum does not hide the check under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/NX_Crc32.h"
#include "common/NX_SalvoFile.h"
#include "common/RouterDbFileResult.h"
#include "platform/testing/TestEnv.h"

namespace {

std::vector<CNX_SalvoRecord> SomeSalvos() {
  // The records sit on the limits: ids 0 and 254, level 15, destination and source 16382, and the
  // source -1, which is allowed. An empty name, a name over 20 characters and 300 crosspoints, a
  // count too big for one byte, complete the set.
  std::vector<CNX_SalvoRecord> salvos(3);
  salvos[0].id = 0;
  salvos[0].SetName("Morning news");
  salvos[0].crosspoints = {{0, 0, 5}, {15, 16382, 16382}, {3, 7, -1}};
  salvos[1].id = 254;
  salvos[1].SetName("");
  salvos[2].id = 17;
  salvos[2].SetName("A name that is cut at twenty");
  for (int d = 0; d < 300; ++d) salvos[2].crosspoints.push_back({1, static_cast<std::uint16_t>(d), 2});
  return salvos;
}

// Recomputes the checksum over everything but the last four bytes and stores it there, low byte
// first. The buffer must hold at least four bytes, or the unsigned subtraction wraps.
void ResealSalvoFile(std::vector<BYTE>& bytes) {
  const std::size_t body = bytes.size() - 4;
  const std::uint32_t crc = routerdb::Crc32(bytes.data(), body);
  for (int i = 0; i < 4; ++i) bytes[body + static_cast<std::size_t>(i)] = static_cast<BYTE>(crc >> (8 * i));
}

TEST(NX_SalvoFileTest, SalvosRoundTripAndAnEmptyStoreStillWritesAFile) {
  const std::string folder = testenv::MakeTempDir("slv");
  const std::string path = folder + "/router.SLV";
  const auto salvos = SomeSalvos();
  ASSERT_EQ(CNX_SalvoFile::Write(path.c_str(), salvos), routerdb::kFileOk);
  std::vector<CNX_SalvoRecord> back;
  ASSERT_EQ(CNX_SalvoFile::Read(path.c_str(), back), routerdb::kFileOk);
  EXPECT_EQ(back, salvos);
  EXPECT_STREQ(back[2].name, "A name that is cut a");

  ASSERT_EQ(CNX_SalvoFile::Write(path.c_str(), {}), routerdb::kFileOk);
  // The list still holds three salvos from the first read, so an empty result means that Read
  // replaces and does not append.
  ASSERT_EQ(CNX_SalvoFile::Read(path.c_str(), back), routerdb::kFileOk);
  EXPECT_TRUE(back.empty());
}

TEST(NX_SalvoFileTest, WriterRefusesWhatNoReaderWouldTake) {
  struct Case {
    const char* what;
    int id;
    CNX_SalvoCrosspointRecord x;
  };
  const Case cases[] = {
      {"id 255", 255, {0, 0, 0}},        {"id -1", -1, {0, 0, 0}},         {"level 16", 1, {16, 0, 0}},
      {"destination 16383", 1, {0, 16383, 0}}, {"source 16383", 1, {0, 0, 16383}}, {"source -2", 1, {0, 0, -2}},
  };
  for (const Case& c : cases) {
    std::vector<CNX_SalvoRecord> salvos(1);
    salvos[0].id = c.id;
    salvos[0].crosspoints = {c.x};
    std::vector<BYTE> bytes;
    EXPECT_EQ(CNX_SalvoFile::Store(bytes, salvos), routerdb::kFileBadArgument) << c.what;
    EXPECT_TRUE(bytes.empty()) << c.what;
  }
  std::vector<CNX_SalvoRecord> twins(2);
  twins[0].id = twins[1].id = 3;
  std::vector<BYTE> bytes;
  EXPECT_EQ(CNX_SalvoFile::Store(bytes, twins), routerdb::kFileBadArgument);
  std::vector<CNX_SalvoRecord> repeated(1);
  repeated[0].id = 4;
  // The first and third entries both name level 0, destination 5, with different sources. The
  // second is no clash, since it is on level 1.
  repeated[0].crosspoints = {{0, 5, 1}, {1, 5, 1}, {0, 5, 2}};
  EXPECT_EQ(CNX_SalvoFile::Store(bytes, repeated), routerdb::kFileBadArgument);
  std::vector<CNX_SalvoRecord> tooMany(256);
  // Ids 0 to 254 allow at most 255 different salvos; here the last record has 255 % 255 = 0 and
  // repeats the first id.
  for (int i = 0; i < 256; ++i) tooMany[static_cast<std::size_t>(i)].id = i % 255;
  EXPECT_EQ(CNX_SalvoFile::Store(bytes, tooMany), routerdb::kFileBadArgument);
}

TEST(NX_SalvoFileTest, TruncatedAlteredAndOutOfRangeFilesAreRefused) {
  std::vector<BYTE> good;
  ASSERT_EQ(CNX_SalvoFile::Store(good, SomeSalvos()), routerdb::kFileOk);
  std::vector<CNX_SalvoRecord> kept(1);
  kept[0].id = 9;
  for (std::size_t len = 0; len < good.size(); ++len) {
    std::vector<CNX_SalvoRecord> out = kept;
    // Below four bytes the magic is incomplete and the file cannot be recognized; from four bytes
    // on it is known as a salvo file, but a damaged one.
    ASSERT_EQ(CNX_SalvoFile::Parse(good.data(), len, out), len < 4 ? routerdb::kFileNotOurs : routerdb::kFileCorrupt)
        << len;
    EXPECT_EQ(out, kept);
  }
  // Starts after the magic and schema, because changes there lead to other results than a corrupt
  // file. Flipping one bit in every seventh byte samples the rest.
  for (std::size_t i = 6; i < good.size(); i += 7) {
    std::vector<BYTE> bytes = good;
    bytes[i] ^= 1;
    std::vector<CNX_SalvoRecord> out;
    EXPECT_EQ(CNX_SalvoFile::Parse(bytes.data(), bytes.size(), out), routerdb::kFileCorrupt) << i;
  }
  // Header: magic, schema, count at 6; first salvo: id at 8, name at 10,
  // crosspoint count at 31, first crosspoint (level, destination, source) at 35.
  struct Case {
    const char* what;
    std::size_t offset;
    std::vector<BYTE> value;
  };
  // Values are stored low byte first, so {0x00, 0x01} is 256 and {0xFF, 0x3F} is 16383. A
  // crosspoint takes 1 + 2 + 2 = 5 bytes, which puts the second one at 35 + 5 = 40.
  const Case cases[] = {
      {"salvo count 256", 6, {0x00, 0x01}},
      {"id 255", 8, {0xFF, 0x00}},
      {"crosspoint count huge", 31, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"crosspoint count past the end", 31, {0x00, 0x01, 0x00, 0x00}},
      {"level 16", 35, {16}},
      {"destination 16383", 36, {0xFF, 0x3F}},
      // The second crosspoint becomes level 0, destination 0 again: two
      // sources for one crosspoint refuse the whole file.
      {"a repeated crosspoint", 40, {0, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bytes = good;
    for (std::size_t k = 0; k < c.value.size(); ++k) bytes[c.offset + k] = c.value[k];
    ResealSalvoFile(bytes);
    std::vector<CNX_SalvoRecord> out;
    EXPECT_EQ(CNX_SalvoFile::Parse(bytes.data(), bytes.size(), out), routerdb::kFileCorrupt) << c.what;
  }
  // Bytes after the last record, sealed with a good checksum, are not a
  // salvo file this program wrote: whatever wrote them may hold more salvos.
  for (std::size_t extra : {1u, 2u, 7u}) {
    std::vector<BYTE> bytes = good;
    // The extra zeros go in front of the four checksum bytes, which have to stay last for
    // resealing.
    bytes.insert(bytes.end() - 4, extra, BYTE{0});
    ResealSalvoFile(bytes);
    std::vector<CNX_SalvoRecord> out = kept;
    EXPECT_EQ(CNX_SalvoFile::Parse(bytes.data(), bytes.size(), out), routerdb::kFileCorrupt) << extra;
    EXPECT_EQ(out, kept) << extra;
  }
}

TEST(NX_SalvoFileTest, OlderSchemaIsReadAndNewerRefused) {
  const auto salvos = SomeSalvos();
  std::vector<BYTE> bytes;
  ASSERT_EQ(CNX_SalvoFile::Store(bytes, salvos), routerdb::kFileOk);
  // A schema 1 file has the same records but no checksum at its end, so the last four bytes are
  // cut off before the schema is set to 1.
  std::vector<BYTE> older(bytes.begin(), bytes.end() - 4);
  older[4] = 1;
  older[5] = 0;
  std::vector<CNX_SalvoRecord> out;
  ASSERT_EQ(CNX_SalvoFile::Parse(older.data(), older.size(), out), routerdb::kFileOk);
  EXPECT_EQ(out, salvos);
  // The checksum is deliberately left stale: the answer must still be "newer schema", so the
  // schema has to be judged before the checksum.
  bytes[4] = CNX_SalvoFile::kSchema + 1;
  EXPECT_EQ(CNX_SalvoFile::Parse(bytes.data(), bytes.size(), out), routerdb::kFileNewerSchema);
  const char notOurs[] = "VTDB\x02\x00";
  EXPECT_EQ(CNX_SalvoFile::Parse(reinterpret_cast<const BYTE*>(notOurs), 6, out), routerdb::kFileNotOurs);
}

}  // namespace
