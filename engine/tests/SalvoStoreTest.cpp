// The salvo and preset stores, the ".SLV" file as the engine reads it
// (good, missing and corrupt files), the GPI table and the alarm frame
// records, without a host.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/NX_Crc32.h"
#include "common/RouterDbFileResult.h"
#include "engine/EngineCodes.h"
#include "engine/Frame.h"
#include "engine/NX_GPI_Interface.h"
#include "engine/RouterEngine.h"
#include "engine/server/NXPresetManager.h"
#include "engine/server/NXSalvoManager.h"
#include "engine/server/Salvo.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"

using namespace engine;

namespace {

using testenv::ReadFile;
using testenv::WriteFile;

// The tests build the stores as local objects, call them directly and check return codes and
// stored values after each step. File tests write into a temporary directory, through the manager
// itself for round trips and through SlvBytes for input it has to refuse. GPI states and alarm
// frames are also reached through free engine functions, so those two tests work on state shared
// within the process and reset it at both ends. Steps inside a test build on each other, so the
// ids, list positions and modified flags checked late depend on the order of the earlier calls.
bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

// Builds ".SLV" bytes by hand, so that tests can write what the engine's
// own writer never would.
class SlvBytes {
 public:
  // The count is written as given and not compared with the Salvo calls that follow, so a test can
  // announce three salvos and supply one. Magic, schema and count make 8 bytes.
  explicit SlvBytes(uint16_t schema, uint16_t count) {
    m_b = "VTSV";
    U16(schema);
    U16(count);
  }
  // The fixed part of a salvo is 27 bytes: id 2, name 21, crosspoint count 4. The count is only a
  // claim; the caller appends the crosspoints, or leaves them out on purpose.
  SlvBytes& Salvo(uint16_t id, const char* name, uint32_t crosspoints) {
    U16(id);
    // Zero-filled, so a short name is terminated and padded. Names must not exceed 21 characters:
    // a longer one would stretch the field and shift everything after it.
    std::string field(21, '\0');
    field.replace(0, std::string(name).size(), name);
    m_b += field;
    return U32(crosspoints);
  }
  // Takes 5 bytes: level 1, destination 2, source 2. A negative source goes out in two's
  // complement, so -1 becomes FF FF.
  SlvBytes& Crosspoint(uint8_t level, uint16_t destination, int16_t source) {
    m_b += static_cast<char>(level);
    U16(destination);
    return U16(static_cast<uint16_t>(source));
  }
  // Schema 2 ends with the CRC-32 of everything before it.
  std::string WithCrc() const {
    // Works on a copy, so the checksum never becomes part of m_b. It is appended low byte first,
    // like the other numbers.
    std::string out = m_b;
    const uint32_t crc = routerdb::Crc32(out.data(), out.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>(crc >> (8 * i));
    return out;
  }
  const std::string& Bytes() const { return m_b; }

 private:
  // Low byte first whatever the machine's own order: 0x1234 is stored as 34 12.
  SlvBytes& U16(uint16_t v) {
    m_b += static_cast<char>(v & 0xFF);
    m_b += static_cast<char>(v >> 8);
    return *this;
  }
  SlvBytes& U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) m_b += static_cast<char>(v >> (8 * i));
    return *this;
  }
  std::string m_b;
};

}  // namespace

TEST(SalvoTest, StoresOneSourcePerLevelAndDestinationWithinRange) {
  CSalvo s(3);
  struct Case {
    int level, destination, source;
    bool stored;
  };
  // Accepted are levels 0 to 15, destinations 0 to 16382 and sources -1 to 16382. The rows sit on
  // both sides of each limit, and three of them are stored.
  const Case cases[] = {
      {0, 0, 5, true},      {15, 16382, 16382, true}, {2, 7, -1, true},
      {16, 0, 1, false},    {-1, 0, 1, false},        {0, 16383, 1, false},
      {0, -1, 1, false},    {0, 0, 16383, false},     {0, 0, -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << "/" << c.destination << "/" << c.source);
    EXPECT_EQ(s.SetCrosspoint(c.level, c.destination, c.source), c.stored);
  }
  EXPECT_EQ(s.GetCrosspoint(0, 0), 5);
  EXPECT_EQ(s.GetCrosspoint(15, 16382), 16382);
  EXPECT_TRUE(s.HasCrosspoint(2, 7));  // a stored disconnect
  EXPECT_EQ(s.GetCrosspoint(2, 7), -1);
  EXPECT_FALSE(s.HasCrosspoint(1, 0));
  // A crosspoint that was never set reads as kNone, while a stored disconnect reads as -1 and
  // counts as a crosspoint.
  EXPECT_EQ(s.GetCrosspoint(1, 0), CSalvo::kNone);
  EXPECT_EQ(s.GetCrosspointCount(), 3);
  // Counts distinct destinations, here 0, 7 and 16382. The take added next on level 1 of
  // destination 0 is a fourth crosspoint but leaves this at 3.
  EXPECT_EQ(s.GetDestinationCount(), 3);
  s.SetCrosspoint(1, 0, 9);  // another level of destination 0
  EXPECT_EQ(s.GetDestinationCount(), 3);

  s.SetName("a name of more than twenty characters");
  // Names are cut to 20 characters, the trailing space included, which with the terminator fills
  // the 21-byte name field of the file.
  EXPECT_STREQ(s.GetName(), "a name of more than ");
}

TEST(SalvoTest, MergeLetsTheOtherSalvoWinAndCopyReplaces) {
  CSalvo to(1), from(2);
  to.SetCrosspoint(0, 1, 10);
  to.SetCrosspoint(0, 2, 20);
  from.SetCrosspoint(0, 2, 99);
  from.SetCrosspoint(3, 4, 40);
  CSalvo merged = to;
  merged.Merge(from);
  // Only level 0 of destination 2 is in both salvos, so 99 replaces 20 there. The crosspoints
  // found in just one of them are all kept.
  EXPECT_EQ(merged.GetCrosspoints(), (std::vector<SalvoCrosspoint>{{0, 1, 10}, {0, 2, 99}, {3, 4, 40}}));
  CSalvo copied = to;
  copied.CopyCrosspoints(from);
  EXPECT_TRUE(copied.SameCrosspoints(from));
  // Copying replaces the crosspoints but not the identity: the target stays salvo 1.
  EXPECT_EQ(copied.GetId(), 1);
}

TEST(SalvoManagerTest, NewSalvosTakeTheLowestFreeIdUpTo255) {
  CNXSalvoManager m;
  EXPECT_EQ(m.Add(), 0);
  EXPECT_EQ(m.Add(), 1);
  // The default name counts from one, so id 1 is called "Salvo 2".
  EXPECT_STREQ(m.Find(1)->GetName(), "Salvo 2");
  // An id that is still edited is passed over while others are free.
  EXPECT_EQ(m.Add([](int id) { return id == 2; }), 3);
  // The predicate applied to the previous call only. Id 2 was skipped but not used up, and is now
  // the lowest free one.
  EXPECT_EQ(m.Add(), 2);
  ASSERT_TRUE(m.Remove(1));
  EXPECT_FALSE(m.Remove(1));
  EXPECT_EQ(m.Add(), 1);
  while (m.GetCount() < CNXSalvoManager::kMaxSalvos) ASSERT_GE(m.Add(), 0);
  // Ids 0 to 254 are all in use, so a further salvo gets an error code instead of an id.
  EXPECT_EQ(m.Add(), kOutOfRange);
  // GetIdAt takes a list position, not an id. Both are 254 here because that salvo was added last;
  // ids 1 to 3 were added out of order.
  EXPECT_EQ(m.GetIdAt(254), 254);
  EXPECT_EQ(m.GetIdAt(255), -1);
  EXPECT_EQ(m.GetIdAt(-1), -1);
  EXPECT_EQ(m.Find(255), nullptr);
  EXPECT_EQ(m.Find(-1), nullptr);
}

TEST(SalvoManagerTest, ModifiedFlagsFollowChangesAndTheFile) {
  const std::string path = testenv::MakeTempDir("slv") + "/flags.SLV";
  CNXSalvoManager m;
  const int a = m.Add();
  const int b = m.Add();
  // A new salvo counts as modified until it has been written.
  EXPECT_TRUE(m.IsModified(a));
  ASSERT_EQ(m.WriteTo(path), routerdb::kFileOk);
  EXPECT_FALSE(m.IsAnyModified());
  ASSERT_TRUE(m.StoreTake(b, 2, 7, 3));
  // The write cleared both flags, and the take marks only the salvo it went into.
  EXPECT_FALSE(m.IsModified(a));
  EXPECT_TRUE(m.IsModified(b));
  // A refused take, for an unknown id or a level out of range, answers false.
  EXPECT_FALSE(m.StoreTake(99, 2, 7, 3));
  EXPECT_FALSE(m.StoreTake(a, 16, 7, 3));
  ASSERT_EQ(m.WriteTo(path), routerdb::kFileOk);
  // A removed salvo leaves no salvo modified, but the store is.
  m.Remove(a);
  EXPECT_FALSE(m.IsModified(a));
  EXPECT_FALSE(m.IsModified(b));
  EXPECT_TRUE(m.IsAnyModified());
  // The file was written before the removal, so reading it brings the removed salvo back and
  // clears the store's modified state.
  ASSERT_EQ(m.ReadFrom(path), routerdb::kFileOk);
  EXPECT_FALSE(m.IsAnyModified());
  EXPECT_TRUE(m.IsValidId(a));
}

TEST(SalvoManagerTest, FileKeepsOrderNamesAndCrosspointsAndAnEmptyStoreStillWritesOne) {
  const std::string dir = testenv::MakeTempDir("slv");
  CNXSalvoManager m;
  m.Add();
  m.Add();
  m.Add();
  m.Remove(0);
  // Id 0 is free again, but the predicate rules it out, so the next free id is 3.
  m.Add([](int id) { return id == 0; });  // id 3, listed after 1 and 2
  m.Find(2)->SetName("Evening news");
  // Lowest and highest values, to show that the signed source and the full destination range
  // survive the file.
  m.StoreTake(2, 0, 16382, -1);
  m.StoreTake(2, 15, 0, 16382);
  m.StoreTake(3, 4, 100, 7);
  const std::string path = CNXSalvoManager::FilePathFor(dir + "/studio.da4");
  EXPECT_EQ(path, dir + "/studio.SLV");
  ASSERT_EQ(m.WriteTo(path), routerdb::kFileOk);

  CNXSalvoManager back;
  // ReadBeside is given the database path and finds the salvo file from it.
  ASSERT_EQ(back.ReadBeside(dir + "/studio.da4"), routerdb::kFileOk);
  ASSERT_EQ(back.GetCount(), 3);
  EXPECT_EQ(back.GetIdAt(0), 1);
  EXPECT_EQ(back.GetIdAt(1), 2);
  EXPECT_EQ(back.GetIdAt(2), 3);
  EXPECT_STREQ(back.Find(2)->GetName(), "Evening news");
  EXPECT_TRUE(back.Find(2)->SameCrosspoints(*m.Find(2)));
  EXPECT_TRUE(back.Find(3)->SameCrosspoints(*m.Find(3)));

  CNXSalvoManager empty;
  const std::string emptyPath = dir + "/empty.SLV";
  ASSERT_EQ(empty.WriteTo(emptyPath), routerdb::kFileOk);
  EXPECT_TRUE(FileExists(emptyPath));
  ASSERT_EQ(back.ReadFrom(emptyPath), routerdb::kFileOk);
  EXPECT_EQ(back.GetCount(), 0);

  // No file at all is an empty store.
  back.Add();
  EXPECT_EQ(back.ReadBeside(dir + "/none.da4"), routerdb::kFileOk);
  // The salvo added just before has to be gone: a missing file empties the store rather than
  // leaving it alone.
  EXPECT_EQ(back.GetCount(), 0);
}

// A salvo file in another spelling ("STUDIO.slv", copied in by hand) is the
// database's salvo file: read, and written back under its own name, so that
// no second file appears beside it.
TEST(SalvoManagerTest, ASalvoFileInAnotherSpellingIsReadAndRewrittenUnderItsName) {
  const std::string dir = testenv::MakeTempDir("slvcase");
  CNXSalvoManager m;
  m.Add();
  m.Find(0)->SetName("Copied");
  ASSERT_EQ(m.WriteTo(dir + "/STUDIO.slv"), routerdb::kFileOk);
  // The existing file is matched without regard to case, so the path returned carries the spelling
  // found on disk.
  EXPECT_EQ(CNXSalvoManager::FilePathFor(dir + "/studio.da4"), dir + "/STUDIO.slv");
  CNXSalvoManager back;
  ASSERT_EQ(back.ReadBeside(dir + "/studio.da4"), routerdb::kFileOk);
  ASSERT_EQ(back.GetCount(), 1);
  EXPECT_STREQ(back.Find(0)->GetName(), "Copied");
  ASSERT_EQ(back.WriteTo(CNXSalvoManager::FilePathFor(dir + "/studio.da4")), routerdb::kFileOk);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"STUDIO.slv"});
  std::filesystem::remove_all(dir);
}

TEST(SalvoManagerTest, RevertPutsBackOneSalvoAndKeepsTheOthersEdits) {
  const std::string dir = testenv::MakeTempDir("slv");
  const std::string db = dir + "/studio.da4";
  CNXSalvoManager m;
  m.Add();  // 0
  m.Add();  // 1
  m.Add();  // 2
  m.Find(1)->SetName("Morning");
  ASSERT_EQ(m.WriteTo(CNXSalvoManager::FilePathFor(db)), routerdb::kFileOk);

  // Another panel's unsaved change to 2 must survive the revert of 1.
  m.Find(1)->SetName("Changed");
  m.StoreTake(1, 0, 5, 3);
  m.Find(2)->SetName("Other panel");
  // The rename was made on the CSalvo itself, so the manager is told of the change here.
  m.MarkModified(2);
  ASSERT_TRUE(m.Remove(0));
  ASSERT_EQ(m.RevertBeside(db, 1), routerdb::kFileOk);
  EXPECT_STREQ(m.Find(1)->GetName(), "Morning");
  EXPECT_FALSE(m.IsModified(1));
  EXPECT_STREQ(m.Find(2)->GetName(), "Other panel");
  EXPECT_TRUE(m.IsModified(2));
  // Salvo 0 was removed in memory and is still in the file, yet reverting salvo 1 must not bring
  // it back.
  EXPECT_EQ(m.Find(0), nullptr);

  // A deleted salvo comes back at its place in the file order.
  ASSERT_EQ(m.RevertBeside(db, 0), routerdb::kFileOk);
  EXPECT_EQ(m.GetIdAt(0), 0);
  EXPECT_EQ(m.GetIdAt(1), 1);
  EXPECT_EQ(m.GetIdAt(2), 2);

  // A salvo the file never held is removed.
  const int added = m.Add();
  ASSERT_EQ(added, 3);
  // The file has no salvo 3, so going back to the file's state means deleting it, and that still
  // counts as success.
  ASSERT_EQ(m.RevertBeside(db, added), routerdb::kFileOk);
  EXPECT_EQ(m.Find(added), nullptr);
  EXPECT_EQ(m.GetCount(), 3);
}

TEST(SalvoManagerTest, CorruptFilesAreRefusedWholeAndKeptAside) {
  const std::string dir = testenv::MakeTempDir("slv");
  // 44 bytes: header 8, salvo 27, crosspoint 5, CRC 4. Cutting off 7 removes the CRC and leaves
  // only 2 bytes of the crosspoint.
  const std::string good = SlvBytes(2, 1).Salvo(4, "Good", 1).Crosspoint(1, 2, 3).WithCrc();
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Most of the malformed contents use schema 1, which carries no CRC here, so they have to be
  // refused for what they contain and not for a bad checksum.
  const std::vector<Case> cases = {
      {"truncated", good.substr(0, good.size() - 7)},
      {"a bit flipped", [&] {
         std::string b = good;
         // Offset 12 is the third letter of the name, so "Good" becomes "GoOd". The file is still
         // well formed and only the CRC gives it away.
         b[12] ^= 0x20;
         return b;
       }()},
      {"more salvos than the file holds", SlvBytes(1, 3).Salvo(4, "Good", 1).Crosspoint(1, 2, 3).Bytes()},
      {"more crosspoints than the file holds", SlvBytes(1, 1).Salvo(4, "Good", 9).Crosspoint(1, 2, 3).Bytes()},
      {"a crosspoint count beyond any salvo", SlvBytes(1, 1).Salvo(4, "Good", 0xFFFFFFFFu).Bytes()},
      {"a salvo id above 254", SlvBytes(1, 2).Salvo(4, "Good", 0).Salvo(255, "Bad", 0).Bytes()},
      {"a level above 15", SlvBytes(1, 1).Salvo(4, "Good", 2).Crosspoint(1, 2, 3).Crosspoint(16, 2, 3).Bytes()},
      {"a destination above 16382", SlvBytes(1, 1).Salvo(4, "Good", 1).Crosspoint(1, 16383, 3).Bytes()},
      {"two salvos with one id", SlvBytes(1, 2).Salvo(4, "A", 0).Salvo(4, "B", 0).Bytes()},
      {"a newer schema", SlvBytes(3, 0).WithCrc()},
      {"not a salvo file", std::string("V2.00 an old database")},
      {"empty", std::string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir + "/bad.SLV";
    WriteFile(path, c.bytes);
    // Clears the copy left by the previous case, so the one compared below was made by this read.
    std::remove((path + ".bad").c_str());
    CNXSalvoManager m;
    m.Add();
    m.StoreTake(0, 3, 3, 3);
    // A copy by value, so it stays independent of whatever the failed read does to the store.
    const CSalvo before = *m.Find(0);
    EXPECT_NE(m.ReadFrom(path), routerdb::kFileOk);
    ASSERT_EQ(m.GetCount(), 1);
    EXPECT_TRUE(m.Find(0)->SameCrosspoints(before));
    EXPECT_EQ(ReadFile(path + ".bad"), c.bytes);
  }
  // The well-formed file itself loads.
  WriteFile(dir + "/good.SLV", good);
  CNXSalvoManager m;
  ASSERT_EQ(m.ReadFrom(dir + "/good.SLV"), routerdb::kFileOk);
  ASSERT_NE(m.Find(4), nullptr);
  EXPECT_EQ(m.Find(4)->GetCrosspoint(1, 2), 3);
}

TEST(PresetManagerTest, FiveSlotsOneWindowEach) {
  CNXPresetManager p;
  for (int i = 0; i < CNXPresetManager::kSlots; ++i) {
    EXPECT_EQ(p.Acquire(static_cast<HWND>(100 + i), kModeLiveStatus), i);
    EXPECT_TRUE(p.IsActive(i));
  }
  EXPECT_EQ(p.Acquire(200, kModeLiveStatus), -1);
  // A window that already holds a slot gets the same one back, and the return mode recorded first
  // stays in force.
  EXPECT_EQ(p.Acquire(102, kModeAttached), 2);  // keeps its slot
  EXPECT_EQ(p.ReturnModeOf(2), kModeLiveStatus);
  EXPECT_EQ(p.Acquire(0, kModeLiveStatus), -1);
  EXPECT_FALSE(p.IsActive(-1));
  EXPECT_FALSE(p.IsActive(5));

  ASSERT_TRUE(p.StoreTake(3, 1, 2, 3));
  EXPECT_EQ(p.Preset(3)->GetCrosspoint(1, 2), 3);
  p.Release(3);
  EXPECT_FALSE(p.IsActive(3));
  EXPECT_EQ(p.Preset(3), nullptr);
  EXPECT_FALSE(p.StoreTake(3, 1, 2, 3));
  EXPECT_EQ(p.SlotOf(103), -1);
  // The freed slot comes back empty.
  EXPECT_EQ(p.Acquire(200, kModeSalvoEdit), 3);
  // The take stored by the previous holder must not show up in the new holder's preset.
  EXPECT_TRUE(p.Preset(3)->IsEmpty());
  EXPECT_EQ(p.ReturnModeOf(3), kModeSalvoEdit);
}

TEST(GpiTest, StatesAreCheckedStoredOnceAndPackedForGpiChanged) {
  CNX_GPI_Interface gpi;
  gpi.Clear();
  struct Case {
    int group, index, state, result;
  };
  // A result of 1 means the state changed and 0 that it was already set, as the first two rows
  // show. Groups run from 0 to 15, indexes from 0 to 39 and states from 0 to 65535.
  const Case cases[] = {
      {0, 0, 1, 1},   {0, 0, 1, 0},     {15, 39, 65535, 1}, {16, 0, 1, kOutOfRange},
      {-1, 0, 1, kOutOfRange}, {0, 40, 1, kOutOfRange}, {0, -1, 1, kOutOfRange},
      {3, 4, 65536, kOutOfRange}, {3, 4, -1, kOutOfRange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << "/" << c.index << "=" << c.state);
    EXPECT_EQ(gpi.SetState(c.group, c.index, c.state), c.result);
  }
  EXPECT_EQ(GetGpiState(15, 39), 65535);
  EXPECT_EQ(GetGpiState(16, 0), kOutOfRange);
  int group[CNX_GPI_Interface::kPerGroup];
  ASSERT_EQ(gpi.GetGroup(15, group), kOk);
  EXPECT_EQ(group[39], 65535);
  EXPECT_EQ(group[0], 0);

  const LPARAM l = CNX_GPI_Interface::PackChange(39, 0xABCD);
  // The state fills the upper 16 bits and the index the lower: 39 is 0x27, giving 0xABCD0027.
  EXPECT_EQ(l, static_cast<LPARAM>(0xABCD0027u));
  EXPECT_EQ(CNX_GPI_Interface::ChangeIndex(l), 39);
  // The state's top bit is set, so unpacking must not extend it into a negative number.
  EXPECT_EQ(CNX_GPI_Interface::ChangeState(l), 0xABCD);
  gpi.Clear();
  EXPECT_EQ(GetGpiState(15, 39), 0);
}

TEST(AlarmFrameTest, SearchCoversAll512RecordsByLevel) {
  // Level -1 with frame id -1 marks a record as empty. All are emptied first because the records
  // outlive a single test.
  for (int i = 0; i < CFrame::kCount; ++i) ASSERT_EQ(SetAlarmFrame(i, -1, 0, 0, -1, 0), kOk);
  // Empty records belong to no level.
  EXPECT_EQ(FindAlarmFrame(0, 0), nullptr);
  EXPECT_EQ(GetLevelAlarmFlags(0), 0u);

  ASSERT_EQ(SetAlarmFrame(3, 2, 100, 200, 7, 0x1), kOk);
  ASSERT_EQ(SetAlarmFrame(40, 2, 101, 201, 8, 0x4), kOk);
  ASSERT_EQ(SetAlarmFrame(511, 2, 102, 202, 9, 0x100), kOk);
  ASSERT_EQ(SetAlarmFrame(20, 5, 1, 1, 1, 0x8), kOk);
  struct Case {
    int start, level, found;  // -1: none
  };
  // The search includes the start record and runs to 511 without wrapping round: from 21, level 5
  // is not found although record 20 has it. Empty records carry level -1, but asking for that
  // level finds nothing.
  const Case cases[] = {
      {0, 2, 3},    {3, 2, 3},    {4, 2, 40},  {16, 2, 40}, {41, 2, 511},
      {511, 2, 511}, {512, 2, -1}, {-1, 2, -1}, {0, 5, 20},  {21, 5, -1},
      {0, 16, -1},  {0, -1, -1},  {0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << " level " << c.level);
    const CFrame* f = FindAlarmFrame(c.start, c.level);
    if (c.found < 0) {
      EXPECT_EQ(f, nullptr);
    } else {
      ASSERT_NE(f, nullptr);
      EXPECT_EQ(f->GetIndex(), c.found);
    }
  }
  const CFrame* f = FindAlarmFrame(4, 2);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GetLevel(), 2);
  EXPECT_EQ(f->GetStartDestination(), 101);
  EXPECT_EQ(f->GetStartSource(), 201);
  EXPECT_EQ(f->GetFrameId(), 8);
  EXPECT_EQ(f->GetAlarmFlags(), 0x4u);
  // The flags of all records on the level are combined: 0x1, 0x4 and 0x100 give 0x105.
  EXPECT_EQ(GetLevelAlarmFlags(2), 0x105u);
  EXPECT_EQ(GetLevelAlarmFlags(5), 0x8u);
  EXPECT_EQ(GetLevelAlarmFlags(16), 0u);

  // A found frame reads the record as it is now.
  ASSERT_EQ(SetAlarmFrame(40, -1, 0, 0, -1, 0), kOk);
  EXPECT_EQ(f->GetFrameId(), -1);
  EXPECT_EQ(f->GetLevel(), -1);
  // Record 40 is empty now, so the same search goes on to the next record of level 2.
  EXPECT_EQ(FindAlarmFrame(4, 2)->GetIndex(), 511);

  struct Bad {
    int index, level, dst, src, id;
  };
  // Each row has a single value out of range. Level -1 and id -1 are valid, as they mark an empty
  // record, so the rows use -2 for those.
  const Bad bad[] = {{512, 0, 0, 0, 0}, {-1, 0, 0, 0, 0},    {0, 16, 0, 0, 0}, {0, -2, 0, 0, 0},
                     {0, 0, 16383, 0, 0}, {0, 0, 0, 16383, 0}, {0, 0, 0, 0, -2}};
  for (const Bad& b : bad) EXPECT_EQ(SetAlarmFrame(b.index, b.level, b.dst, b.src, b.id, 1), kOutOfRange);
  for (int i = 0; i < CFrame::kCount; ++i) SetAlarmFrame(i, -1, 0, 0, -1, 0);
}
