/*
 * Tests the rules database that says which matrix types, sizes and signals a range of firmware
 * versions allows. Fixture builds a small database in memory, which the tests write to a file,
 * read back, copy, damage or search. Reading reports a status and hands over a database only on
 * success. The size lookup gets its database through a provider, here MemoryRules, and must match
 * firmware version, type, physical size and stuffed size in turn.
 */
#include "editor/model/devices/NX_RouterRulesDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_FirmwareVersionsCovered.h"
#include "editor/model/devices/NX_RulesDatabaseProvider.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSizeList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/testing/TestEnv.h"

namespace {

// Returns a new entry whose physical and logical codes are the same; the caller passes it on to a
// list.
CNX_AltrivonAllowedMatrixSize* Size(int nCode) {
  auto* size = new CNX_AltrivonAllowedMatrixSize;
  size->GetMatrixSize()->SetSizeCode(nCode, 0, 0);
  size->GetMatrixSize()->SetLogicalSizeCode(nCode, 0, 0);
  return size;
}

// Type 0: 64x64 (code 43) stuffed as 64x64 or 32x32 (25), and 32x32; signals
// 0 and 1. Type 3: 64x6 (122) stuffed as 48x6 (119), dual outputs; signal 20.
std::unique_ptr<CNX_RouterRulesDatabase> Fixture() {
  auto db = std::make_unique<CNX_RouterRulesDatabase>();
  // Versions 0x0100 to 0x02FF are covered, so the lookup tests use 0x0200 as a hit and 0x0300 as
  // the first miss.
  db->GetFirmwareRange().SetMinVersion(0x0100);
  db->GetFirmwareRange().SetMaxVersion(0x02FF);
  auto* video = new CNX_AltrivonAllowedMatrixType;
  video->SetTypeID(0);
  video->SetOutputMonitorAllowed(1);
  auto* big = Size(43);
  // A size counts as its own stuffed size only if it is listed. That is done here for 64x64 but
  // not for the 64x6 of type 3, which the lookup test relies on.
  big->GetStuffedSizes()->AddSize(Size(43));
  big->GetStuffedSizes()->AddSize(Size(25));
  video->GetSizeList()->AddSize(big);
  video->GetSizeList()->AddSize(Size(25));
  video->GetSignalList()->AddSignal(0);
  video->GetSignalList()->AddSignal(1);
  db->AddEntry(video);
  auto* hd = new CNX_AltrivonAllowedMatrixType;
  hd->SetTypeID(3);
  auto* hdSize = Size(122);
  hdSize->SetDualOutputAllowed(1);
  hdSize->GetStuffedSizes()->AddSize(Size(119));
  hd->GetSizeList()->AddSize(hdSize);
  hd->GetSignalList()->AddSignal(20);
  db->AddEntry(hd);
  return db;
}

std::string WriteFixture(const CNX_RouterRulesDatabase& db, const std::string& name) {
  const std::string path = testenv::MakeTempDir("rules") + "/" + name;
  // Serialize both loads and stores and is therefore not const. Storing the database is the only
  // use made of the cast.
  CNX_RouterRulesDatabase& writable = const_cast<CNX_RouterRulesDatabase&>(db);
  // EXPECT is needed because the ASSERT macros return without a value and do not compile in a
  // function that returns a string.
  EXPECT_EQ(WriteStoredFile(path.c_str(), [&](CArchive& ar) { writable.Serialize(ar); }), kStoredFileOk);
  return path;
}

TEST(FirmwareVersionsCovered, RangeAndRecord) {
  CNX_FirmwareVersionsCovered range;
  EXPECT_EQ(range.GetMinVersion(), 0);
  EXPECT_EQ(range.GetMaxVersion(), 0);
  range.SetMinVersion(0x0100);
  range.SetMaxVersion(0x02FF);
  // Both ends of the range belong to it.
  EXPECT_TRUE(range.CoversVersion(0x0100));
  EXPECT_TRUE(range.CoversVersion(0x02FF));
  EXPECT_FALSE(range.CoversVersion(0x0300));
  EXPECT_FALSE(range.CoversVersion(0x00FF));
  EXPECT_TRUE(StoredRoundTrip(range));

  // Versions are stored as 16-bit words, so 0x12345 loses its top digit and comes back as 0x2345.
  // In the bytes, schema 1, minimum 0x0100 and the cut maximum each appear low byte first.
  range.SetMaxVersion(0x12345);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { range.Serialize(ar); });
  EXPECT_EQ(stored_test::HexBytes(bytes), "01 00 00 01 45 23");
  CNX_FirmwareVersionsCovered loaded;
  LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  EXPECT_EQ(loaded.GetMaxVersion(), 0x2345);

  const StoredBytes schema2 = StoreToBytes([](CArchive& ar) { ar << WORD(2) << WORD(1) << WORD(1); });
  // An unknown schema ends a lenient load after its own word; the range keeps 0x0100 and does not
  // take the 1 that follows.
  EXPECT_EQ(LoadFromBytes(schema2, [&](CArchive& ar) { loaded.Serialize(ar); }), 2);
  EXPECT_EQ(loaded.GetMinVersion(), 0x0100);
}

TEST(RouterRulesDatabase, FileReadsBackInOrder) {
  const auto db = Fixture();
  const std::string path = WriteFixture(*db, "rules.db");
  std::unique_ptr<CNX_RouterRulesDatabase> read;
  CString error;
  ASSERT_EQ(CNX_RouterRulesDatabase::ReadFile(path.c_str(), read, &error), kStoredFileOk) << error.GetString();
  ASSERT_TRUE(read);
  EXPECT_TRUE(*read == *db);
  EXPECT_TRUE(read->GetFirmwareRange() == db->GetFirmwareRange());
  ASSERT_EQ(read->GetCount(), 2);
  EXPECT_EQ(read->GetAt(0)->GetTypeID(), 0);
  EXPECT_EQ(read->GetAt(0)->GetValue(), 1);
  EXPECT_EQ(read->GetAt(1)->GetTypeID(), 3);
  // An index past the end or below zero gives null, not an error.
  EXPECT_EQ(read->GetAt(2), nullptr);
  EXPECT_EQ(read->GetAt(-1), nullptr);
  const CNX_AltrivonAllowedMatrixSizeList& sizes = *read->GetAt(0)->GetSizeList();
  ASSERT_EQ(sizes.GetCount(), 2);
  EXPECT_EQ(sizes.GetSize(0)->GetMatrixSize()->GetSizeCode(), 43);
  ASSERT_EQ(sizes.GetSize(0)->GetStuffedSizes()->GetCount(), 2);
  EXPECT_EQ(sizes.GetSize(0)->GetStuffedSizes()->GetSize(1)->GetMatrixSize()->GetSizeCode(), 25);
  EXPECT_EQ(read->GetAt(1)->GetSignalList()->GetAt(0), 20);
  EXPECT_TRUE(read->GetAt(1)->GetSizeList()->GetSize(0)->IsDualAllowed());

  // GetFirst sets the position for the following GetNext. Fetching the last entry sets it to -1,
  // which ends a walk.
  CNX_RouterRulesDatabase::POSITION pos = 0;
  EXPECT_EQ(read->GetFirst(pos), read->GetAt(0));
  EXPECT_EQ(read->GetNext(pos), read->GetAt(1));
  EXPECT_EQ(pos, -1);

  // Loading replaces what the database held.
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { db->Serialize(ar); }), [&](CArchive& ar) { read->Serialize(ar); },
                TRUE);
  // Appending to the old contents would give four entries.
  EXPECT_EQ(read->GetCount(), 2);
}

TEST(RouterRulesDatabase, CopyEqualsItsSource) {
  const auto db = Fixture();
  // A second entry with the same type ID is accepted and not merged, so the copy must hold three
  // entries, in order and at addresses of their own.
  db->AddEntry(new CNX_AltrivonAllowedMatrixType(*db->GetAt(0)));
  CNX_RouterRulesDatabase copy;
  copy = *db;
  EXPECT_TRUE(copy == *db);
  ASSERT_EQ(copy.GetCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_NE(copy.GetAt(i), db->GetAt(i));
  EXPECT_EQ(copy.GetAt(0)->GetValue(), 1);
  // The firmware range is part of equality: changing it alone makes the databases differ.
  copy.GetFirmwareRange().SetMaxVersion(0x0300);
  EXPECT_TRUE(copy != *db);
}

TEST(RouterRulesDatabase, DamagedFilesNameTheClassAndHandNothingOver) {
  const auto db = Fixture();
  const StoredBytes good = StoreToBytes([&](CArchive& ar) { db->Serialize(ar); });
  struct Case {
    const char* what;
    StoredBytes bytes;
    const char* names;
  };
  // Half a record can break off within any class, so no class name is expected for this case.
  StoredBytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  StoredBytes badType = good;
  // Ten bytes come before it: the database schema, the range's schema, minimum and maximum, and
  // the entry count, two bytes each. Changing the low byte turns version 1 into 2.
  badType[10] = 2;  // the first type's version word
  StoredBytes badSchema = good;
  badSchema[0] = 2;
  const Case cases[] = {
      {"truncated", truncated, nullptr},
      {"type version 2", badType, "CNX_AltrivonAllowedMatrixType"},
      {"database schema 2", badSchema, "CNX_RouterRulesDatabase"},
      {"signal list of 21", StoreToBytes([](CArchive& ar) {
         // Five header words announce one type entry. The last two words of the next line open its
         // signal list with a count of 21, which must be refused before any code is read.
         ar << WORD(1) << WORD(1) << WORD(0) << WORD(0) << WORD(1);
         ar << WORD(1) << WORD(0) << WORD(1) << WORD(0) << WORD(0) << WORD(1) << WORD(21);
       }),
       "CNX_AltrivonAllowedMatrixSignalList"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = testenv::MakeTempDir("bad") + "/rules.db";
    // The bytes are written directly, since Serialize would only produce well-formed records.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    std::unique_ptr<CNX_RouterRulesDatabase> read;
    CString error;
    EXPECT_EQ(CNX_RouterRulesDatabase::ReadFile(path.c_str(), read, &error), kStoredFileDamaged);
    // A damaged file must leave the pointer empty, so a caller cannot pick up a half-read
    // database.
    EXPECT_FALSE(read);
    if (c.names) {
      EXPECT_NE(std::string(error.GetString()).find(c.names), std::string::npos) << error.GetString();
    }
  }
  std::unique_ptr<CNX_RouterRulesDatabase> none;
  // The error string is optional, and a file that cannot be opened has a status different from a
  // damaged one.
  EXPECT_EQ(CNX_RouterRulesDatabase::ReadFile("/nonexistent/rules.db", none), kStoredFileOpenFailed);
  const std::string large = testenv::MakeTempDir("large") + "/rules.db";
  FILE* f = std::fopen(large.c_str(), "wb");
  ASSERT_TRUE(f);
  // One byte over the limit is enough. The zeros are no valid database either, yet the status is
  // too large and not damaged.
  const std::vector<char> block(CNX_RouterRulesDatabase::kMaxFileBytes + 1, 0);
  std::fwrite(block.data(), 1, block.size(), f);
  std::fclose(f);
  EXPECT_EQ(CNX_RouterRulesDatabase::ReadFile(large.c_str(), none), kStoredFileTooLarge);
  EXPECT_FALSE(none);
}

// Provider that serves the fixture from memory. The result is a fresh heap copy because the
// fixture itself is destroyed on return, and the caller takes ownership of it. A version outside
// the range gives null, though the call is still counted.
class MemoryRules : public CNX_RulesDatabaseProvider {
 public:
  CNX_RouterRulesDatabase* LoadRulesDatabase(int nFirmwareVersion) override {
    ++m_nLoads;
    const auto db = Fixture();
    if (!db->GetFirmwareRange().CoversVersion(nFirmwareVersion)) return nullptr;
    return new CNX_RouterRulesDatabase(*db);
  }
  int m_nLoads = 0;
};

TEST(AllowedSizeLookup, FindsTheSizeAndItsStuffedSize) {
  MemoryRules rules;
  AllowedSizeInfo info;
  // Physical 64x64 finds code 43, and logical 32x32 is then sought among that size's stuffed
  // sizes, giving code 25. Board counts follow the two sizes: 4 boards in full, 1 logical input
  // board.
  LookupAllowedMatrixSize(rules, 0x0200, 0, 64, 64, 32, 32, info);
  ASSERT_EQ(info.bFound, 1);
  EXPECT_EQ(info.nSizeCode, 43);
  EXPECT_EQ(info.nLogicalSizeCode, 25);
  EXPECT_EQ(info.nBoardCount, 4);
  EXPECT_EQ(info.nLogicalInputBoardCount, 1);
  ASSERT_TRUE(info.pSignalList);
  EXPECT_EQ(info.pSignalList->GetCount(), 2);

  struct Case {
    const char* what;
    int firmware, type, in, out, lin, lout;
  };
  // Each case fails at a different step: type 4 is not listed, 0x0300 is just above the range,
  // 48x48 is no size of type 0, and 64x6 exists for type 3 but may only be stuffed as 48x6.
  for (const Case& c : {Case{"unlisted type", 0x0200, 4, 64, 64, 64, 64},
                        Case{"no rules", 0x0300, 0, 64, 64, 64, 64},
                        Case{"no such size", 0x0200, 0, 48, 48, 48, 48},
                        Case{"no such stuffed size", 0x0200, 3, 64, 6, 64, 6}}) {
    SCOPED_TRACE(c.what);
    // A new result for each case keeps an earlier answer from passing for this one; a miss must
    // leave the signal list null.
    AllowedSizeInfo miss;
    LookupAllowedMatrixSize(rules, c.firmware, c.type, c.in, c.out, c.lin, c.lout, miss);
    EXPECT_EQ(miss.bFound, 0);
    EXPECT_FALSE(miss.pSignalList);
  }
}

}  // namespace
