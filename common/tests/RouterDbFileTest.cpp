/*
 * Checks how a router database, its image and its settings together, is turned into bytes and read
 * back. The helpers fill a full-size or a small image, store it, and patch words at offsets worked
 * out from the record layout; Reseal then makes the checksum fit again, so that the fault under
 * test is the one found. Parse or Read has to give back equal objects or the result code of that
 * fault, and several tests also check that the target objects stay as they were. The last tests
 * cover a write that fails part way, the schema word of a single record and the CRC itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/EngineSettingsRecord.h"
#include "common/NX_Crc32.h"
#include "common/NX_DatabaseFile.h"
#include "common/NX_SafeFile.h"
#include "common/RouterDbFileResult.h"
#include "common/RouterImage.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/testing/TestEnv.h"

namespace {

// Pads with dots, or cuts, to exactly 20 characters, the longest name the status names accept.
// Name20("Input ", 7) gives "Input 7" followed by 13 dots.
std::string Name20(const char* prefix, int n) {
  std::string s = prefix + std::to_string(n);
  s.resize(20, '.');
  return s;
}

// The largest database the suite can hold: every count at its limit and
// every name 20 characters long.
void FillFullSize(CRouterImage& image) {
  image.SetLevelEnableMask(CNXBitFlag(0xFFFF));
  for (int l = 0; l < 16; ++l) {
    image.SetLevelName(l, Name20("Level ", l).c_str());
    image.SetLevelColor(l, RGB(static_cast<BYTE>(l * 10), 0x80, static_cast<BYTE>(255 - l)));
    // The physical counts come before the indexes and names below. A count of 16383 allows indexes
    // 0 to 16382, and it also sizes the status name list of the level, where SetName stores
    // nothing at or past the count.
    image.SetPhysicalSourceCount(l, 16383);
    image.SetPhysicalDestinationCount(l, 16383);
  }
  image.SetLogicalSourceCount(16383);
  image.SetLogicalDestinationCount(16383);
  for (int i = 0; i < 16383; ++i) {
    CLogicalSource* s = image.GetLogicalSource(i);
    s->SetName(Name20("Source ", i).c_str());
    s->SetIcon(i % 40);
    s->SetStatusLevels(CNXBitFlag(static_cast<DWORD>(i & 0xFFFF)));
    // The index runs down while i runs up, so a mix-up of logical and physical numbers shows.
    // Source 0 gets 16382 on level 0; source 16382 gets 0 on level 14, since 16382 % 16 is 14.
    s->SetPhysicalIndex(i % 16, 16382 - i);
    CLogicalDestination* d = image.GetLogicalDestination(i);
    d->SetName(Name20("Destination ", i).c_str());
    d->SetIcon(-1);
  }
  CNX_StatusNames& names = image.GetStatusNames();
  for (int l = 0; l < 16; ++l) {
    // The number i * 16 + l differs for each pair of level and input, so a name loaded into the
    // wrong slot breaks the comparison: level 15 input 0 is 15, level 0 input 1 is 16.
    for (int i = 0; i < 16383; ++i) names.SetName(l, i, Name20("Input ", i * 16 + l).c_str());
    names.SetDirty(l, l * 1000, 1);
  }
  for (int i = 0; i < 1000; ++i) {
    image.GetCategoryNames().Add(Name20("Category ", i).c_str());
    image.GetIndexNames().Add(Name20("Index ", i).c_str());
  }
}

// A small image that still has something in every section.
void FillSmall(CRouterImage& image) {
  // Bits 0 and 2 switch on levels 0 and 2. Tests below count on these sizes: 4 inputs and 2
  // outputs on level 0, 3 inputs on level 2, and nothing on level 1.
  image.SetLevelEnableMask(CNXBitFlag(0x0005));
  image.SetLevelName(0, "Video");
  image.SetLevelName(2, "Audio");
  image.SetPhysicalSourceCount(0, 4);
  image.SetPhysicalSourceCount(2, 3);
  image.SetPhysicalDestinationCount(0, 2);
  // New sources start with their own number as index on the levels in use, so source 2 has index 2
  // on levels 0 and 2. With a fourth source, index 3 would lie past the 3 inputs of level 2.
  image.SetLogicalSourceCount(3);
  image.SetLogicalDestinationCount(2);
  image.GetLogicalSource(1)->SetName("CAM 2");
  image.GetStatusNames().SetName(0, 3, "Spare");
  image.GetCategoryNames().Add("Cameras");
  image.GetIndexNames().Add("Studio");
}

// The baud code and the dial mode must be known ones: others load as 6 and 'T', and the
// comparisons after a reload would fail. strcpy checks no length, so each text must fit its field
// with the terminator.
void FillSettings(CEngineSettingsRecord& s) {
  s.connectionType = CEngineSettingsRecord::kIp;
  s.commPort = 3;
  s.baudCode = 9;
  s.dialMode = 'P';
  std::strcpy(s.phone, "0123456789");
  std::strcpy(s.systemName, "Main building router");
  s.ipCount = 2;
  std::strcpy(s.ipAddresses[0], "192.168.100.200");
  std::strcpy(s.ipAddresses[1], "10.0.0.1");
  s.ipFailover = 1;
  s.ipRetries = 999;
  s.demoMode = 1;
  std::strcpy(s.levelNames[4], "Data");
  s.levelColors[4] = 0x00FF00;
  s.levelEnables[15] = 0;
  std::strcpy(s.hardPanelFont.faceName, "Courier");
  s.hardPanelFont.weight = 700;
}

// Uses EXPECT because the ASSERT macros return without a value and so can't be used in a function
// that returns one. A failed store marks the test as failed, but the caller still goes on with the
// bytes it gets.
std::vector<BYTE> StoreBytes(const CRouterImage& image, const CEngineSettingsRecord& settings) {
  std::vector<BYTE> bytes;
  EXPECT_EQ(CNX_DatabaseFile::Store(bytes, image, settings), routerdb::kFileOk);
  return bytes;
}

// Writes the checksum again after the test changed a byte on purpose.
void Reseal(std::vector<BYTE>& bytes) {
  // The checksum is the last 4 bytes, low byte first, and covers everything before them, signature
  // and format schema included. The vector must hold at least 4 bytes, or the unsigned subtraction
  // wraps.
  const std::size_t body = bytes.size() - 4;
  const std::uint32_t crc = routerdb::Crc32(bytes.data(), body);
  for (int i = 0; i < 4; ++i) bytes[body + static_cast<std::size_t>(i)] = static_cast<BYTE>(crc >> (8 * i));
}

// Overwrites two bytes in place, low byte first, so later offsets stay valid: 0xFFFD is written as
// FD FF, which reads as -3 in a signed 16-bit field. The checksum is left as it was.
void PutWord(std::vector<BYTE>& bytes, std::size_t offset, WORD value) {
  bytes[offset] = static_cast<BYTE>(value & 0xFF);
  bytes[offset + 1] = static_cast<BYTE>(value >> 8);
}

// Measures the settings record by storing it alone, since the image starts right behind it at
// offset 6 plus this length. Close comes before GetLength because the archive buffers its output
// and flushes it there.
std::size_t SettingsBytes(const CEngineSettingsRecord& settings) {
  CMemFile mem;
  CArchive ar(&mem, CArchive::store);
  settings.Store(ar);
  ar.Close();
  return static_cast<std::size_t>(mem.GetLength());
}

// Lists hidden files too, in the order readdir returns them, which is not sorted. A folder that
// can't be opened gives an empty list.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    }
    closedir(d);
  }
  return names;
}

// GoogleTest makes a new fixture object for each test, so a test may change small and settings
// without affecting the next one.
class RouterDbFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FillSmall(small);
    FillSettings(settings);
    folder = testenv::MakeTempDir("db");
  }

  CRouterImage small;
  CEngineSettingsRecord settings;
  std::string folder;
};

TEST_F(RouterDbFileTest, FullSizeImageSavesAndLoadsBackEqual) {
  CRouterImage full;
  FillFullSize(full);
  const std::size_t footprint = full.GetMemoryFootprint();
  RecordProperty("image_bytes", static_cast<int>(footprint));
  // The limit is 8 MiB for the image in memory, not for the file. RecordProperty above puts the
  // measured size into the test report.
  EXPECT_LT(footprint, 8u * 1024u * 1024u);

  const std::string path = folder + "/full.da4";
  ASSERT_EQ(CNX_DatabaseFile::Write(path.c_str(), full, settings), routerdb::kFileOk);
  CRouterImage back;
  CEngineSettingsRecord backSettings;
  ASSERT_EQ(CNX_DatabaseFile::Read(path.c_str(), back, backSettings), routerdb::kFileOk);
  EXPECT_TRUE(back == full);
  EXPECT_TRUE(backSettings == settings);
  // Besides the whole comparison, the last entries are checked by value, so an equality operator
  // that skipped them would not hide a loss. The name here is number 262127, from 16382 * 16 + 15.
  EXPECT_STREQ(back.GetStatusNames().GetName(15, 16382), Name20("Input ", 16382 * 16 + 15).c_str());
  EXPECT_EQ(back.GetStatusNames().IsDirty(15, 15000), 1);
  EXPECT_EQ(back.GetLogicalSource(16382)->GetPhysicalIndex(16382 % 16), 0);
  EXPECT_EQ(FilesIn(folder).size(), 1u);  // no temporary file left behind
}

TEST_F(RouterDbFileTest, BackslashPathsNameTheSameFile) {
  // Written with a backslash and read with a slash. On a POSIX system a backslash is an ordinary
  // character of a file name, so without the conversion the file would land under another name and
  // the Read below would not find it.
  const std::string path = folder + "\\small.da4";
  ASSERT_EQ(CNX_DatabaseFile::Write(path.c_str(), small, settings), routerdb::kFileOk);
  CRouterImage back;
  CEngineSettingsRecord backSettings;
  ASSERT_EQ(CNX_DatabaseFile::Read((folder + "/small.da4").c_str(), back, backSettings), routerdb::kFileOk);
  EXPECT_TRUE(back == small);
}

TEST_F(RouterDbFileTest, OlderFormatSchemaWithoutChecksumIsRead) {
  std::vector<BYTE> bytes = StoreBytes(small, settings);
  // Format schema 1 has no checksum, so the last 4 bytes are cut off and there is nothing to
  // reseal after the schema word is changed.
  bytes.resize(bytes.size() - 4);
  PutWord(bytes, 4, 1);
  CRouterImage back;
  CEngineSettingsRecord backSettings;
  ASSERT_EQ(CNX_DatabaseFile::Parse(bytes.data(), bytes.size(), back, backSettings), routerdb::kFileOk);
  EXPECT_TRUE(back == small);
  EXPECT_TRUE(backSettings == settings);
}

TEST_F(RouterDbFileTest, NewerOrZeroSchemasAreRefusedAndChangeNothing) {
  // Layout behind the offsets: 4 signature bytes, the format schema at 4, the settings at 6, then
  // the image. Each record begins with its own schema word, so the levels record starts 2 bytes
  // after the image.
  const std::size_t image = 6 + SettingsBytes(settings);
  struct Case {
    const char* what;
    std::size_t offset;
    WORD schema;
    int expect;
  };
  const Case cases[] = {
      {"format newer", 4, CNX_DatabaseFile::kFormatSchema + 1, routerdb::kFileNewerSchema},
      {"format zero", 4, 0, routerdb::kFileCorrupt},
      {"settings newer", 6, CEngineSettingsRecord::kSchema + 1, routerdb::kFileNewerSchema},
      {"settings zero", 6, 0, routerdb::kFileCorrupt},
      {"image newer", image, CRouterImage::kSchema + 1, routerdb::kFileNewerSchema},
      {"levels newer", image + 2, CRouterImage::kLevelsSchema + 1, routerdb::kFileNewerSchema},
      {"levels zero", image + 2, 0, routerdb::kFileCorrupt},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bytes = StoreBytes(small, settings);
    PutWord(bytes, c.offset, c.schema);
    // With the checksum correct again, the changed schema is the one thing wrong. Without this the
    // checksum would be refused first and the newer schemas would be reported as corrupt.
    Reseal(bytes);
    CRouterImage target;
    target.SetLevelName(0, "untouched");
    CEngineSettingsRecord targetSettings;
    EXPECT_EQ(CNX_DatabaseFile::Parse(bytes.data(), bytes.size(), target, targetSettings), c.expect) << c.what;
    // Parse must not touch its targets until the whole file has been accepted, even when the fault
    // lies in the last record it reaches.
    EXPECT_STREQ(target.GetLevelName(0), "untouched") << c.what;
    EXPECT_TRUE(targetSettings == CEngineSettingsRecord()) << c.what;
  }
}

TEST_F(RouterDbFileTest, TruncatedFilesAreRefusedAtEveryLength) {
  // Both forms are cut because they are caught differently: with a checksum its mismatch is
  // enough, while a schema 1 file depends on the record reading noticing that the data ends.
  for (bool withChecksum : {true, false}) {
    std::vector<BYTE> bytes = StoreBytes(small, settings);
    if (!withChecksum) {
      bytes.resize(bytes.size() - 4);
      PutWord(bytes, 4, 1);
    }
    for (std::size_t len = 0; len < bytes.size(); ++len) {
      CRouterImage target;
      CEngineSettingsRecord targetSettings;
      const int r = CNX_DatabaseFile::Parse(bytes.data(), len, target, targetSettings);
      // Below 4 bytes the signature is incomplete, so the file can't be recognised. From 4 bytes
      // on it is recognised as ours and counts as corrupt.
      EXPECT_EQ(r, len < 4 ? routerdb::kFileNotOurs : routerdb::kFileCorrupt)
          << "length " << len << (withChecksum ? "" : " (schema 1)");
    }
  }
}

TEST_F(RouterDbFileTest, AlteredBytesAndBadCountsAreRefused) {
  const std::vector<BYTE> good = StoreBytes(small, settings);
  // Starts at 6 because a changed signature or format schema has result codes of its own. The loop
  // runs through the 4 checksum bytes as well, and there is no Reseal: a CRC finds any single
  // flipped bit.
  for (std::size_t i = 6; i < good.size(); ++i) {
    std::vector<BYTE> bytes = good;
    bytes[i] ^= 0x40;
    CRouterImage target;
    CEngineSettingsRecord targetSettings;
    EXPECT_EQ(CNX_DatabaseFile::Parse(bytes.data(), bytes.size(), target, targetSettings), routerdb::kFileCorrupt)
        << "byte " << i;
  }
  // Counts and indexes out of range with a correct checksum: the records
  // are refused before anything is sized from them.
  const std::size_t levels = 6 + SettingsBytes(settings) + 2;
  // Three words, then 16 levels of 29 bytes: 6 + 464 = 470. Within a level the physical source
  // count follows the 21-byte name and 4 more bytes, which is the offset used for "physical
  // sources 16384".
  const std::size_t levelBytes = 2 + 2 + 2 + 16 * (21 + 4 + 2 + 2);
  const std::size_t sources = levels + levelBytes;
  // Skips the schema word and count of the source list, then the 29 bytes of the first source that
  // come before its indexes. Those are one word per level, so level 0 is here and level 1 is 2
  // bytes on.
  const std::size_t firstSourcePhysical = sources + 4 + 21 + 4 + 2 + 2;
  struct Case {
    const char* what;
    std::size_t offset;
    WORD value;
  };
  // The values sit just past the limits: 16 levels, a count of 16383 and an index of 16382 are the
  // largest allowed. An index of -3 is neither a number nor one of the special values for
  // unassigned and X.
  const Case cases[] = {
      {"level count 17", levels + 2, 17},
      {"physical sources 16384", levels + 6 + 21 + 4, 16384},
      {"source count 16384", sources + 2, 16384},
      {"source count 65535", sources + 2, 65535},
      {"physical index 16383", firstSourcePhysical, 16383},
      {"physical index -3", firstSourcePhysical, 0xFFFD},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> bytes = good;
    PutWord(bytes, c.offset, c.value);
    Reseal(bytes);
    CRouterImage target;
    CEngineSettingsRecord targetSettings;
    EXPECT_EQ(CNX_DatabaseFile::Parse(bytes.data(), bytes.size(), target, targetSettings), routerdb::kFileCorrupt)
        << c.what;
  }
}

// Records that each read well but contradict each other: the file is
// refused with a code naming what is wrong, and nothing is loaded.
TEST_F(RouterDbFileTest, InconsistentRecordsAreRefusedByName) {
  const std::size_t levels = 6 + SettingsBytes(settings) + 2;
  const std::size_t levelBytes = 2 + 2 + 2 + 16 * (21 + 4 + 2 + 2);
  const std::size_t firstSourcePhysical = levels + levelBytes + 4 + 21 + 4 + 2 + 2;
  // Empties a name by zeroing its first byte, which keeps the size and so the offsets. It takes
  // the first match in the file, so the name must not occur earlier. The ASSERT leaves the lambda,
  // not the test.
  auto patchName = [](std::vector<BYTE>& bytes, const char* name) {
    auto at = std::search(bytes.begin(), bytes.end(), name, name + std::strlen(name));
    ASSERT_NE(at, bytes.end()) << name;
    *at = 0;
    Reseal(bytes);
  };
  // build puts the fault into the objects before they are stored; patch changes the stored bytes
  // and has to reseal them itself. A null function skips that step.
  struct Case {
    const char* what;
    std::function<void(CRouterImage&, CEngineSettingsRecord&)> build;
    std::function<void(std::vector<BYTE>&)> patch;
    int result;
  };
  const Case cases[] = {
      {"a source index past its level's 4 inputs",
       [](CRouterImage& i, CEngineSettingsRecord&) { i.GetLogicalSource(0)->SetPhysicalIndex(0, 10); }, nullptr,
       routerdb::kFilePhysicalOutOfRange},
      {"a destination index past its level's 2 outputs",
       [](CRouterImage& i, CEngineSettingsRecord&) { i.GetLogicalDestination(1)->SetPhysicalIndex(0, 2); }, nullptr,
       routerdb::kFilePhysicalOutOfRange},
      {"an index on a level where the source is not valid", nullptr,
       [&](std::vector<BYTE>& b) {
         // Gives source 0 the index 0 on level 1, where it is not valid. This has to be done in
         // the bytes, because storing writes such an index as unassigned.
         PutWord(b, firstSourcePhysical + 2, 0);
         Reseal(b);
       },
       routerdb::kFileIndexOnInvalidLevel},
      {"a destination with X",
       [](CRouterImage& i, CEngineSettingsRecord&) {
         i.GetLogicalDestination(0)->SetPhysicalIndex(0, routerdb::kPhysicalX);
       },
       nullptr, routerdb::kFileDestinationX},
      {"the last destination past level 0's outputs and with X on level 1: level 0's fault",
       [](CRouterImage& i, CEngineSettingsRecord&) {
         // The remaining 14 entries are zero, so the destination is valid on levels 0 and 1. Level
         // 1 must be on, or its index would be stored as unassigned and the second fault would
         // vanish.
         const int valid[16] = {1, 1};
         CLogicalDestination* d = i.GetLogicalDestination(1);
         d->SetValidLevels(valid);
         d->SetPhysicalIndex(0, 2);
         d->SetPhysicalIndex(1, routerdb::kPhysicalX);
       },
       nullptr, routerdb::kFilePhysicalOutOfRange},
      {"the last destination with X on level 0 and past level 1's outputs: level 0's fault",
       [](CRouterImage& i, CEngineSettingsRecord&) {
         // The same two kinds of fault with the levels swapped. Together the two cases show that
         // the lowest faulty level decides the code, not the kind of fault.
         const int valid[16] = {1, 1};
         CLogicalDestination* d = i.GetLogicalDestination(1);
         d->SetValidLevels(valid);
         d->SetPhysicalIndex(0, routerdb::kPhysicalX);
         d->SetPhysicalIndex(1, 5);
       },
       nullptr, routerdb::kFileDestinationX},
      {"3 status names on a level of 4 inputs",
       [](CRouterImage& i, CEngineSettingsRecord&) { i.GetStatusNames().SetCount(0, 3); }, nullptr,
       routerdb::kFileStatusNameCount},
      {"connection type 7", [](CRouterImage&, CEngineSettingsRecord& s) { s.connectionType = 7; }, nullptr,
       routerdb::kFileBadConnectionType},
      {"an empty category name", nullptr, [&](std::vector<BYTE>& b) { patchName(b, "Cameras"); },
       routerdb::kFileEmptyCategoryName},
      {"an empty index name", nullptr, [&](std::vector<BYTE>& b) { patchName(b, "Studio"); },
       routerdb::kFileEmptyCategoryName},
  };
  for (const Case& c : cases) {
    CRouterImage image;
    FillSmall(image);
    CEngineSettingsRecord s = settings;
    if (c.build) c.build(image, s);
    // Store accepts contradictory records, and StoreBytes expects it to. The checks under test are
    // made when the file is read.
    std::vector<BYTE> bytes = StoreBytes(image, s);
    if (c.patch) c.patch(bytes);
    CRouterImage target;
    CEngineSettingsRecord targetSettings;
    // A marker value: if the refused file were loaded anyway, commPort would become 3 from
    // FillSettings.
    targetSettings.commPort = 42;
    EXPECT_EQ(CNX_DatabaseFile::Parse(bytes.data(), bytes.size(), target, targetSettings), c.result) << c.what;
    EXPECT_EQ(target, CRouterImage()) << c.what;
    EXPECT_EQ(targetSettings.commPort, 42) << c.what;
    EXPECT_STRNE(routerdb::FileResultText(c.result), "unknown result");
  }
}

// Settings the link has a default for are loaded with that default.
TEST_F(RouterDbFileTest, UnknownBaudCodeAndDialModeLoadWithTheirDefaults) {
  CEngineSettingsRecord s = settings;
  s.baudCode = 99;
  s.dialMode = 'Z';
  std::vector<BYTE> bytes = StoreBytes(small, s);
  CRouterImage target;
  CEngineSettingsRecord loaded;
  ASSERT_EQ(CNX_DatabaseFile::Parse(bytes.data(), bytes.size(), target, loaded), routerdb::kFileOk);
  // Unlike connection type 7, which refuses the file, these two values are replaced and the rest
  // of the file loads.
  EXPECT_EQ(loaded.baudCode, 6);
  EXPECT_EQ(loaded.dialMode, 'T');
  EXPECT_EQ(target, small);
}

// Every baud code a database can hold reads back as it was saved: a serial
// link at 2400 or at 115200 baud keeps its rate through a reopen.
TEST_F(RouterDbFileTest, EveryKnownBaudCodeReadsBackAsSaved) {
  // An unrecognised code loads as 6, so a code left out of the accepted range would show here as 6
  // instead of itself.
  for (int code = 4; code <= 10; ++code) {
    CEngineSettingsRecord s = settings;
    s.baudCode = code;
    std::vector<BYTE> bytes = StoreBytes(small, s);
    CRouterImage target;
    CEngineSettingsRecord loaded;
    ASSERT_EQ(CNX_DatabaseFile::Parse(bytes.data(), bytes.size(), target, loaded), routerdb::kFileOk) << code;
    EXPECT_EQ(loaded.baudCode, code);
  }
}

// A level switched off for an object after its index was set is written as
// unassigned there, so the file reads back.
TEST_F(RouterDbFileTest, IndexOfALevelSwitchedOffIsWrittenAsUnassigned) {
  CLogicalSource* source = small.GetLogicalSource(2);
  // Makes sure there is an index to drop; if it were unassigned from the start, the test would
  // prove nothing.
  ASSERT_EQ(source->GetPhysicalIndex(2), 2);
  // Leaves level 0 alone switched on. Were the old index 2 still written for level 2, Parse would
  // refuse the file with kFileIndexOnInvalidLevel.
  source->SetValidLevelFlags(CNXBitFlag(0x0001));
  std::vector<BYTE> bytes = StoreBytes(small, settings);
  CRouterImage target;
  CEngineSettingsRecord loaded;
  ASSERT_EQ(CNX_DatabaseFile::Parse(bytes.data(), bytes.size(), target, loaded), routerdb::kFileOk);
  EXPECT_EQ(target.GetLogicalSource(2)->GetPhysicalIndex(2), routerdb::kUnassigned);
  EXPECT_EQ(target.GetLogicalSource(2)->GetPhysicalIndex(0), 2);
}

TEST_F(RouterDbFileTest, OlderVersionFilesAreRecognisedAndRefused) {
  struct Case {
    std::string head;
    int expect;
  };
  // Accepted as older are V1.00, V2.00 and V2.50, and V3.00 behind a byte 5, the length of that
  // text. Near misses such as V3.01 or a comma for the point are not ours. A string built from a
  // bare literal ends at its first zero byte, so the VTDX head is 5 bytes long.
  const Case cases[] = {
      {"V1.00 rest of an old file", routerdb::kFileOlderFormat},
      {"V2.00", routerdb::kFileOlderFormat},
      {"V2.50\r\n", routerdb::kFileOlderFormat},
      {std::string("\x05V3.00", 6), routerdb::kFileOlderFormat},
      {"V3.01", routerdb::kFileNotOurs},
      {"V0.99", routerdb::kFileNotOurs},
      {"V2,00", routerdb::kFileNotOurs},
      {"VTDX\x02\x00", routerdb::kFileNotOurs},
      {"", routerdb::kFileNotOurs},
  };
  for (const Case& c : cases) {
    const std::string path = folder + "/old.dat";
    {
      // modeCreate empties the file left by the previous case, so no longer text shows through.
      // The inner block closes the file before Read opens it.
      CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
      f.Write(c.head.data(), static_cast<UINT>(c.head.size()));
    }
    CRouterImage target;
    CEngineSettingsRecord targetSettings;
    EXPECT_EQ(CNX_DatabaseFile::Read(path.c_str(), target, targetSettings), c.expect) << c.head;
  }
  CRouterImage target;
  CEngineSettingsRecord targetSettings;
  EXPECT_EQ(CNX_DatabaseFile::Read((folder + "/missing.da4").c_str(), target, targetSettings),
            routerdb::kFileOpenFailed);
}

TEST_F(RouterDbFileTest, FailedWriteLeavesTheOldFileIntact) {
  const std::string path = folder + "/state.da4";
  ASSERT_EQ(CNX_DatabaseFile::Write(path.c_str(), small, settings), routerdb::kFileOk);

  CRouterImage big;
  FillSmall(big);
  // The names of 2000 sources alone take 42000 bytes at 21 each, well over the 20000-byte limit
  // set below.
  big.SetLogicalSourceCount(2000);
  // The file-size limit makes the write of the bigger file fail part way.
  struct sigaction ignore {};
  struct sigaction old {};
  // The default action of SIGXFSZ ends the process. When it is ignored, the write returns an error
  // instead, which is the case to test.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit oldLimit{};
  getrlimit(RLIMIT_FSIZE, &oldLimit);
  rlimit limit = oldLimit;
  // Lowers the soft limit and keeps the hard one, because a process without privileges can raise
  // the soft limit again only up to the hard limit.
  limit.rlim_cur = 20000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int result = CNX_DatabaseFile::Write(path.c_str(), big, settings);
  // The limit holds for the whole process, test reports included, so it is lifted before the
  // result is checked. The signal handling is restored after it, so no write meets the limit with
  // the default action in place.
  setrlimit(RLIMIT_FSIZE, &oldLimit);
  sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_EQ(result, routerdb::kFileWriteFailed);

  CRouterImage back;
  CEngineSettingsRecord backSettings;
  ASSERT_EQ(CNX_DatabaseFile::Read(path.c_str(), back, backSettings), routerdb::kFileOk);
  EXPECT_TRUE(back == small);
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"state.da4"});

  EXPECT_EQ(CNX_DatabaseFile::Write((folder + "/no/such/folder.da4").c_str(), small, settings),
            routerdb::kFileWriteFailed);
}

TEST_F(RouterDbFileTest, SettingsTextsAreTerminatedWhateverTheFileHolds) {
  // Fills the field to its last byte. After loading, the text must stop at 20 characters;
  // otherwise strlen below would run on into the following fields.
  std::memset(settings.phone, 'x', sizeof(settings.phone));  // no terminator
  std::vector<BYTE> bytes = StoreBytes(small, settings);
  CRouterImage back;
  CEngineSettingsRecord backSettings;
  ASSERT_EQ(CNX_DatabaseFile::Parse(bytes.data(), bytes.size(), back, backSettings), routerdb::kFileOk);
  EXPECT_EQ(std::strlen(backSettings.phone), 20u);
}

TEST(RouterDbSchemaTest, SchemaWordRules) {
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    CLogicalSource s;
    s.SetName("x");
    s.Serialize(ar);
    ar.Close();
  }
  struct Case {
    WORD schema;
    bool ok;
  };
  // A record read on its own throws for schema 0 and for a newer one, while Parse in the tests
  // above returns result codes.
  for (const Case c : {Case{0, false}, Case{CLogicalSource::kSchema, true}, Case{CLogicalSource::kSchema + 1, false}}) {
    std::vector<BYTE> bytes(mem.GetData(), mem.GetData() + mem.GetLength());
    bytes[0] = static_cast<BYTE>(c.schema);
    bytes[1] = static_cast<BYTE>(c.schema >> 8);
    // The memory file works on the vector's own buffer, so bytes must outlive it and the archive.
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()), 0);
    CArchive ar(&in, CArchive::load);
    CLogicalSource s;
    if (c.ok) {
      s.Serialize(ar);
      EXPECT_STREQ(s.GetName(), "x");
    } else {
      EXPECT_THROW(s.Serialize(ar), CArchiveException) << c.schema;
    }
  }
}

}  // namespace

namespace {

// The folded CRC against the tables: every length around the 16- and
// 64-byte steps, odd start offsets, a running CRC carried on, and a block
// the size of a full database.
TEST(RouterDbCrc, TheFoldedPathGivesTheTablesResultForEveryLengthAndOffset) {
  // 8 MiB leaves room for the 7504220-byte block read from offset 3 below.
  std::vector<BYTE> bytes(8u << 20);
  std::uint32_t seed = 0x12345678U;
  for (BYTE& b : bytes) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The top byte is
    // taken because the low bits of such a generator repeat after a short period.
    seed = seed * 1664525U + 1013904223U;
    b = static_cast<BYTE>(seed >> 24);
  }
  for (std::size_t offset : {0u, 1u, 7u, 13u}) {
    for (std::size_t size = 0; size <= 300; ++size) {
      const BYTE* p = bytes.data() + offset;
      ASSERT_EQ(routerdb::Crc32(p, size), routerdb::Crc32ByTables(p, size)) << "offset " << offset << " size " << size;
      ASSERT_EQ(routerdb::Crc32(p, size, 0xDEADBEEFU), routerdb::Crc32ByTables(p, size, 0xDEADBEEFU))
          << "offset " << offset << " size " << size;
    }
  }
  const std::size_t full = 7504220;  // the full-size database of the benchmarks
  EXPECT_EQ(routerdb::Crc32(bytes.data() + 3, full), routerdb::Crc32ByTables(bytes.data() + 3, full));
  // Two pieces carried on give the whole block's CRC.
  const std::uint32_t first = routerdb::Crc32(bytes.data(), 100003);
  // The third argument is the finished CRC of the earlier piece, passed on as returned. The split
  // at 100003 is no multiple of 16, so the second piece starts off the step boundaries.
  EXPECT_EQ(routerdb::Crc32(bytes.data() + 100003, full - 100003, first), routerdb::Crc32ByTables(bytes.data(), full));
  // The check value of the polynomial.
  EXPECT_EQ(routerdb::Crc32("123456789", 9), 0xCBF43926U);
  const std::string longer(1000, 'a');
  EXPECT_EQ(routerdb::Crc32(longer.data(), longer.size()), routerdb::Crc32ByTables(longer.data(), longer.size()));
}

}  // namespace
