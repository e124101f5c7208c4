// The Altrivon rules: the catalogue and which file a firmware version
// loads, the first slots, stereo sizes and combiner placement, and the
// rules installed beside the programs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/devices/NX_FirmwareVersionsCovered.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesDatabaseRev1.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonRulesFactory.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSize.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSizeList.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/model/frames/tests/FrameTestSupport.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Archive.h"

using frame_test::MakeMatrix;

namespace {

namespace fs = std::filesystem;

// Frame size codes of 4, 6 and 8 RU.
constexpr int k4RU = 2, k6RU = 3, k8RU = 4;

// Gives each test an empty folder in which it builds a catalogue, rulefact.ini, and the rules
// files it names. Loaded then runs a factory over that folder, and the type ID it returns shows
// which file was chosen.
class AltrivonRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID in the name keeps test programs that run at the same time out of each other's
    // folder.
    m_dir = fs::temp_directory_path() / ("altrivon-rules-" + std::to_string(::getpid()));
    // Process IDs are reused, so files from an earlier run that ended abruptly may still lie here.
    // A stray rules file could make a "missing file" case load something.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before a factory reads it. Existing content is replaced, which lets one test write
    // rulefact.ini repeatedly.
    std::ofstream(m_dir / name, std::ios::binary) << text;
  }
  // A rules file of one type whose ID tells which file was read.
  void WriteRules(const std::string& name, int nMin, int nMax, int nTypeID) {
    // The file is stored through the general rules database and later loaded as the Rev1 class, so
    // both must agree on the record.
    CNX_RouterRulesDatabase db;
    db.GetFirmwareRange().SetMinVersion(nMin);
    db.GetFirmwareRange().SetMaxVersion(nMax);
    auto* type = new CNX_AltrivonAllowedMatrixType;
    type->SetTypeID(nTypeID);
    db.AddEntry(type);
    // A failed ASSERT leaves just this helper. The calling test carries on and then fails where it
    // tries to load the file.
    ASSERT_EQ(WriteStoredFile((m_dir / name).c_str(), [&](CArchive& ar) { db.Serialize(ar); }), kStoredFileOk);
  }
  static std::string Section(int n, const std::string& min, const std::string& max, const std::string& file,
                             int id = 0) {
    // Builds one catalogue section. The object ID defaults to 0, the value with which the cases
    // below do load a file; the case with ID 1 loads nothing.
    return "[Rule" + std::to_string(n) + "]\nMinFirmwareVersion=" + min + "\nMaxFirmwareVersion=" + max +
           "\nRulesObjectID=" + std::to_string(id) + "\nRulesDatabaseFilename=" + file + "\n";
  }
  // The type ID of the database the version loads; -1 for none.
  int Loaded(int nVersion) {
    // A new factory for every call, because the tests rewrite the catalogue between calls.
    // Versions hold the major number in the high byte and the minor in the low byte, so 0x0205 is
    // 2.5.
    CNX_AltrivonRulesFactory factory(m_dir.c_str());
    std::unique_ptr<CNX_AltrivonRulesDatabaseRev1> db(factory.LoadRulesDatabase(nVersion));
    // The files written here hold one type with ID 1 or 2, so -1 cannot be mistaken for a loaded
    // file.
    return db && db->GetCount() == 1 ? db->GetAt(0)->GetTypeID() : -1;
  }

  fs::path m_dir;
};

TEST_F(AltrivonRulesTest, TheCatalogueChoosesTheLastCoveringRule) {
  // The two files have the same range and differ in type ID alone, so the result depends on which
  // catalogue rule won.
  WriteRules("a.rdb", 0, 0x0400, 1);
  WriteRules("b.rdb", 0, 0x0400, 2);
  Write("bad.rdb", "not a rules file");
  struct Case {
    const char* what;
    std::string ini;
    int version;
    int loaded;
    int count;
  } cases[] = {
      {"rules 1 and 3 cover 2.5: rule 3's file",
       Section(0, "0.0", "1.0", "a.rdb") + Section(1, "2.0", "2.9", "a.rdb") + Section(2, "4.0", "5.0", "a.rdb") +
           Section(3, "2.5", "2.5", "b.rdb"),
       0x0205, 2, 4},
      {"3.10 to 3.2 covers nothing", Section(0, "3.10", "3.2", "a.rdb"), 0x0305, -1, 1},
      {"a missing section 1 ends the catalogue",
       Section(0, "0.0", "1.0", "a.rdb") + Section(2, "0.0", "9.0", "b.rdb"), 0x0200, -1, 1},
      {"a minimum beginning with Z ends it", Section(0, "Z", "9.0", "a.rdb"), 0x0100, -1, 0},
      {"a version without a point reads major.0", Section(0, "3", "3", "a.rdb"), 0x0300, 1, 1},
      {"another object ID loads nothing", Section(0, "0.0", "9.0", "a.rdb", 1), 0x0100, -1, 1},
      {"an unreadable file loads nothing", Section(0, "0.0", "9.0", "bad.rdb"), 0x0100, -1, 1},
      {"a missing file loads nothing", Section(0, "0.0", "9.0", "none.rdb"), 0x0100, -1, 1},
      {"a name outside the folder loads nothing", Section(0, "0.0", "9.0", "../a.rdb"), 0x0100, -1, 1},
  };
  // For 2.5, or 0x0205, rule 1 covers 0x0200 to 0x0209 and rule 3 covers exactly 0x0205; the later
  // one wins, giving ID 2. Minor numbers are whole numbers, not decimals: 3.10 is 0x030A and lies
  // above 3.2, or 0x0302, so that range is empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("rulefact.ini", c.ini);
    EXPECT_EQ(Loaded(c.version), c.loaded);
    // The count is checked apart from the load. A rule whose file is missing, unreadable or
    // outside the folder still counts, whereas the section beginning with Z and those after a gap
    // do not.
    EXPECT_EQ(CNX_AltrivonRulesFactory(m_dir.c_str()).GetRuleCount(), c.count);
  }
  // More than 20 rules: the first 20.
  std::string many;
  // 22 sections with the ranges 0.0 to 0.9, 1.0 to 1.9 and so on. The last one kept is number 19,
  // whose minimum 19.0 is 0x1300.
  for (int n = 0; n < 22; ++n) many += Section(n, std::to_string(n) + ".0", std::to_string(n) + ".9", "a.rdb");
  Write("rulefact.ini", many);
  CNX_AltrivonRulesFactory factory(m_dir.c_str());
  EXPECT_EQ(factory.GetRuleCount(), 20);
  EXPECT_EQ(factory.GetRange(19)->GetMinVersion(), 0x1300);
  // An index past the last rule gives null, so callers have to check before using the range.
  EXPECT_EQ(factory.GetRange(20), nullptr);
  // The unreadable file is named for the windows.
  Write("rulefact.ini", Section(0, "0.0", "9.0", "bad.rdb"));
  CNX_AltrivonRulesFactory bad(m_dir.c_str());
  EXPECT_EQ(bad.LoadRulesDatabase(0x0100), nullptr);
  // The name is reported as it stands in the catalogue, without the folder.
  EXPECT_STREQ(bad.GetLastUnreadableFile(), "bad.rdb");
  // Copies compare equal; another folder does not.
  CNX_AltrivonRulesFactory copy(factory);
  // The copied factory holds 20 rules, and the one it is compared with next holds a single rule
  // and has met an unreadable file. Both were built on the same folder.
  EXPECT_TRUE(copy == factory);
  EXPECT_FALSE(copy == bad);
}

// A frame of the height with matrices of (type, input boards, output
// boards, combiner member) in order, placed one after the other.
struct M {
  // The member value goes into the matrix's output monitoring flag, which is how a combiner member
  // is marked.
  int type, in, out, member;
};
// Packs the matrices without gaps and without applying any placement rule. {4, 1, 1} followed by
// {3, 2, 1} gets first slots 0 and 2, and the next free slot is 5.
std::unique_ptr<CNX_AltrivonFrame> Frame(int nSizeCode, const std::vector<M>& matrices) {
  auto frame = std::make_unique<CNX_AltrivonFrame>();
  frame->SetFrameSize(nSizeCode);
  int slot = 0;
  for (const M& m : matrices) {
    CNX_Matrix* matrix = MakeMatrix(m.type, m.in, m.out);
    matrix->SetFirstSlot(slot);
    matrix->SetOutputMonitoring(m.member);
    slot += m.in + m.out;
    // The matrix is created by MakeMatrix and passed to the frame's manager; nothing here deletes
    // it.
    frame->GetMatrixManager()->AddMatrix(matrix);
  }
  return frame;
}

TEST(AltrivonRulesDatabase, NextFirstSlot) {
  CNX_AltrivonRulesDatabaseRev1 rules;
  struct Case {
    const char* what;
    std::vector<M> matrices;
    int type;
    int slot;
  } cases[] = {
      {"an empty frame", {}, 3, 0},
      {"HD after a 3-board SDI matrix", {{4, 2, 1, 0}}, 3, 4},
      {"analog video after it", {{4, 2, 1, 0}}, 0, 3},
      {"any type after it", {{4, 2, 1, 0}}, -1, 3},
      {"HD after HD ending at 5", {{4, 1, 1, 0}, {3, 2, 1, 0}}, 3, 5},
      {"SDI after HD ending at 5", {{4, 1, 1, 0}, {3, 2, 1, 0}}, 4, 6},
      {"any type after HD ending at 5", {{4, 1, 1, 0}, {3, 2, 1, 0}}, -1, 5},
      {"an even slot stays", {{4, 1, 1, 0}}, 3, 2},
  };
  // Going between HD and another type moves up to an even slot: HD after 3 boards goes to 4, and
  // SDI after HD ending at 5 goes to 6. HD after HD stays at 5, and analog video after SDI stays
  // at 3. Type -1 asks for the plain next slot without rounding.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The frame is a temporary that lives until the end of this statement, long enough for the
    // call.
    EXPECT_EQ(rules.GetNextFirstSlot(*Frame(k8RU, c.matrices), c.type, 0), c.slot);
  }
}

TEST(AltrivonRulesDatabase, StereoSizes) {
  CNX_AltrivonRulesDatabaseRev1 rules;
  CNX_MatrixSize size;
  size.SetInputBoardCount(1);
  size.SetOutputBoardCount(1);
  CNX_MatrixSize stereo(size);
  stereo.SetStereo(1);
  // The board count is taken from a stereo copy, while the plain size is what gets passed to the
  // check. The limits below therefore follow the size class and need no fixed number.
  const int boards = stereo.GetBoardCount();
  // Refused on 4 RU even at slot 0.
  EXPECT_FALSE(rules.CanUseStereoSize(*Frame(k4RU, {}), size, 0));
  // At 8 - boards the matrix ends exactly at the last slot of an 8 RU frame. One slot further it
  // would stick out and is refused. The 6 RU check below uses the same sum with 6.
  EXPECT_TRUE(rules.CanUseStereoSize(*Frame(k8RU, {}), size, 8 - boards));
  EXPECT_FALSE(rules.CanUseStereoSize(*Frame(k8RU, {}), size, 9 - boards));
  EXPECT_TRUE(rules.CanUseStereoSize(*Frame(k6RU, {}), size, 6 - boards));
}

TEST(AltrivonRulesDatabase, CombinerPlacementOfBothVariants) {
  // Both variants answer the same questions. In these cases they differ for type 9 alone, which
  // the base class accepts at slot 0 of an 8 RU frame and Rev1 refuses.
  CNX_AltrivonRulesDatabase base;
  CNX_AltrivonRulesDatabaseRev1 rev1;
  // Both frames hold a two-board member in slots 0 and 1. Another audio matrix at slot 2 is
  // refused after the audio member and accepted after the video one, so the answer depends on what
  // is already placed and not just on the slot.
  const auto audioFirst = Frame(k6RU, {{1, 1, 1, 1}});
  const auto videoFirst = Frame(k6RU, {{0, 1, 1, 1}});
  struct Case {
    const char* what;
    const CNX_AltrivonFrame* frame;
    int type, slot, outBoards, logicalOutBoards, stereo;
    bool base, rev1;
  } cases[] = {
      {"stereo with 2 logical output boards", Frame(k8RU, {}).release(), 4, 0, 1, 2, 1, false, false},
      {"stereo with 3", Frame(k8RU, {}).release(), 4, 0, 3, 3, 1, true, true},
      {"3 output boards, 1 logical", Frame(k8RU, {}).release(), 4, 0, 3, 1, 0, false, false},
      {"type 9 with 3 output boards, 1 logical", Frame(k8RU, {}).release(), 9, 0, 3, 1, 0, true, false},
      {"type 9 at slot 0 of 8 RU", Frame(k8RU, {}).release(), 9, 0, 1, 1, 0, true, false},
      {"type 9 at slot 2", Frame(k8RU, {}).release(), 9, 2, 1, 1, 0, false, false},
      {"type 9 on 6 RU", Frame(k6RU, {}).release(), 9, 0, 1, 1, 0, false, false},
      {"SDI at 0 of 4 RU", Frame(k4RU, {}).release(), 4, 0, 1, 1, 0, true, true},
      {"SDI at 2 of 4 RU", Frame(k4RU, {}).release(), 4, 2, 1, 1, 0, false, false},
      {"analog video at 4 of 6 RU", Frame(k6RU, {}).release(), 0, 4, 1, 1, 0, true, true},
      {"SDI at 6 of 8 RU", Frame(k8RU, {}).release(), 4, 6, 1, 1, 0, true, true},
      {"SDI at 1 of 8 RU", Frame(k8RU, {}).release(), 4, 1, 1, 1, 0, false, false},
      {"audio at 4 of 6 RU", Frame(k6RU, {}).release(), 2, 4, 1, 1, 0, true, true},
      {"audio at 2 after an audio member", audioFirst.get(), 6, 2, 1, 1, 0, false, false},
      {"audio at 2 after a video member", videoFirst.get(), 6, 2, 1, 1, 0, true, true},
      {"audio at 2 of 4 RU, empty frame", Frame(k4RU, {}).release(), 1, 2, 1, 1, 0, true, true},
      {"audio at 3 of 6 RU", Frame(k6RU, {}).release(), 1, 3, 1, 1, 0, false, false},
      {"HD is never placed", Frame(k8RU, {}).release(), 3, 0, 1, 1, 0, false, false},
  };
  // The table also shows which limits come from height: slot 2 is refused for SDI on 4 RU, slot 4
  // is allowed on 6 RU and slot 6 on 8 RU. Stereo is refused with 2 logical output boards and
  // accepted with 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(base.IsCombinerPlacementAllowed(*c.frame, c.type, c.slot, c.outBoards, c.logicalOutBoards, c.stereo),
              c.base);
    EXPECT_EQ(rev1.IsCombinerPlacementAllowed(*c.frame, c.type, c.slot, c.outBoards, c.logicalOutBoards, c.stereo),
              c.rev1);
    // The other cases own a frame released into a raw pointer, deleted here. The two shared frames
    // belong to their unique_ptrs, and deleting them here would free them twice. EXPECT does not
    // leave the loop, so a failing case still gets this far.
    if (c.frame != audioFirst.get() && c.frame != videoFirst.get()) delete c.frame;
  }
}

TEST(AltrivonRulesDatabase, AssignFirstSlotsPlacesAndDropsMembers) {
  // SDI 3 boards (member), HD 2 boards, SDI 2 boards (member), audio 1.
  auto frame = Frame(k8RU, {{4, 2, 1, 1}, {3, 1, 1, 0}, {4, 1, 1, 1}, {9, 1, 0, 1}});
  // Overwrites the packed slots from Frame with one wrong value, so the result below must have
  // been computed and cannot be left over.
  for (int i = 0; i < 4; ++i) frame->GetMatrixManager()->GetMatrix(i)->SetFirstSlot(7);
  CNX_AltrivonRulesDatabaseRev1 rev1;
  rev1.AssignFirstSlots(*frame);
  std::vector<int> slots, members;
  for (int i = 0; i < 4; ++i) {
    // The first SDI takes slots 0 to 2, and HD rounds 3 up to 4 and ends at 6. The next SDI needs
    // an even slot and 6 already is one; it ends at 8, where the last matrix goes.
    slots.push_back(frame->GetMatrixManager()->GetMatrix(i)->GetFirstSlot());
    members.push_back(frame->GetMatrixManager()->GetMatrix(i)->IsOutputMonitoring());
  }
  // HD moves to 4, the SDI after it to 6; the SDI at 6 may stay a member,
  // the type-9 matrix may not under this revision.
  EXPECT_EQ(slots, (std::vector<int>{0, 4, 6, 8}));
  EXPECT_EQ(members, (std::vector<int>{1, 0, 1, 0}));
}

TEST(AltrivonRulesDatabase, CopiesAndTypeWalk) {
  CNX_AltrivonRulesDatabaseRev1 rules;
  // Gives the range a value of its own, so the copy has more than the type list to carry over.
  rules.GetFirmwareRange().SetMaxVersion(0x0352);
  for (int id : {0, 4, 9}) {
    auto* type = new CNX_AltrivonAllowedMatrixType;
    type->SetTypeID(id);
    rules.AddEntry(type);
  }
  std::vector<int> ids;
  // The position is passed by reference and moved on by the calls. It belongs to one walk, and
  // null marks the end.
  CNX_RouterRulesDatabase::POSITION pos = 0;
  for (auto* t = rules.GetFirstMatrixType(nullptr, 0, pos); t; t = rules.GetNextMatrixType(nullptr, 0, pos))
    ids.push_back(t->GetTypeID());
  EXPECT_EQ(ids, (std::vector<int>{0, 4, 9}));
  EXPECT_EQ(rules.FindMatrixType(4)->GetTypeID(), 4);
  EXPECT_EQ(rules.FindMatrixType(7), nullptr);
  CNX_AltrivonRulesDatabaseRev1 copy(rules);
  EXPECT_TRUE(copy == rules);
  // Changes an entry inside the copy. Were the entries shared, the source would change with it and
  // the two would still be equal.
  copy.FindMatrixType(9)->SetTypeID(10);
  EXPECT_FALSE(copy == rules);
  CNX_AltrivonRulesDatabaseRev1 empty;
  // Reset because the walk above left it advanced. On an empty database both calls must return
  // null and not touch an entry.
  pos = 0;
  EXPECT_EQ(empty.GetFirstMatrixType(nullptr, 0, pos), nullptr);
  EXPECT_EQ(empty.GetNextMatrixType(nullptr, 0, pos), nullptr);
}

// The folder of this test program, where the installed rules lie.
std::string ProgramFolder() {
  // Follows the Linux link to the running program, so the rules are found whatever the working
  // directory is.
  return fs::read_symlink("/proc/self/exe").parent_path().string();
}

TEST(AltrivonInstalledRules, HoldTheTypesSizesAndSignals) {
  CNX_AltrivonRulesFactory factory(ProgramFolder().c_str());
  // An ASSERT, because the ranges are dereferenced right after it and a missing rule would give
  // null.
  ASSERT_EQ(factory.GetRuleCount(), 2);
  // The two rules meet without a gap or an overlap: 0x0333 ends the first and 0x0334 begins the
  // second.
  EXPECT_EQ(factory.GetRange(0)->GetMaxVersion(), 0x0333);
  EXPECT_EQ(factory.GetRange(1)->GetMinVersion(), 0x0334);
  struct Case {
    int version;
    bool hasType9;
  } cases[] = {{0x0000, false}, {0x0333, false}, {0x0334, true}, {0xFFFF, true}};
  // Tries the outermost versions and both sides of the boundary. Type 9 appears from 0x0334 on,
  // while type 7 is absent from both files and the other ten types are in both.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::unique_ptr<CNX_AltrivonRulesDatabaseRev1> db(factory.LoadRulesDatabase(c.version));
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->FindMatrixType(9) != nullptr, c.hasType9);
    EXPECT_EQ(db->FindMatrixType(7), nullptr);
    for (int id : {0, 1, 2, 3, 4, 5, 6, 8, 10, 11}) EXPECT_NE(db->FindMatrixType(id), nullptr) << id;
  }
  std::unique_ptr<CNX_AltrivonRulesDatabaseRev1> latest(factory.LoadLatestRulesDatabase());
  ASSERT_NE(latest, nullptr);
  // The signal types the combiner page offers, under SDI and multi-rate.
  for (int type : {4, 9}) {
    // The reference points into the database held by latest, which has to outlive it.
    const CNX_AltrivonAllowedMatrixSignalList& signals = *latest->FindMatrixType(type)->GetSignalList();
    for (int s : {45, 46, 47, 49}) {
      bool found = false;
      for (int i = 0; i < signals.GetCount(); ++i) found = found || signals.GetAt(i) == s;
      EXPECT_TRUE(found) << type << " " << s;
    }
  }
  // The sizes of the combiner builders, found through the allowed-size
  // lookup with the factory as provider.
  struct Size {
    int type, in, out, lin, lout, code, logical;
  } sizes[] = {
      {9, 128, 120, 128, 120, 336, 336}, {9, 128, 120, 64, 120, 336, 222}, {9, 120, 24, 120, 24, 314, 314},
      {4, 128, 128, 128, 32, 61, 57},    {4, 96, 64, 96, 64, 51, 51},      {1, 32, 32, 32, 32, 25, 25},
  };
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.code);
    AllowedSizeInfo info;
    // Version 0x0352 falls under the second rule, which has type 9. The logical code follows the
    // logical dimensions: 128x120 used as 64x120 gives 336 and 222, and where both pairs of
    // dimensions match, both codes are the same.
    LookupAllowedMatrixSize(factory, 0x0352, s.type, s.in, s.out, s.lin, s.lout, info);
    ASSERT_EQ(info.bFound, 1);
    EXPECT_EQ(info.nSizeCode, s.code);
    EXPECT_EQ(info.nLogicalSizeCode, s.logical);
  }
  AllowedSizeInfo none;
  // Version 0x0300 falls under the first rule, which lacks type 9. The size that was found as 336
  // above is therefore reported as not found.
  LookupAllowedMatrixSize(factory, 0x0300, 9, 128, 120, 128, 120, none);
  EXPECT_EQ(none.bFound, 0);
}

}  // namespace
