/*
 * Tests a list of named categories with ids 0 to 999 and names of up to 20 characters. Add hands
 * out the lowest free id, or the existing one for a name already there, and reports refusals as
 * negative codes. AddEntry skips those checks, so Store has to leave out entries a later Load
 * would refuse. List order is the order of adding, not of ids, and walks go either through the
 * built-in cursor or through a caller's POSITION.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/NX_CategoryNameManager.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

namespace {

TEST(NX_CategoryNameManagerTest, AddCases) {
  const std::string name20(20, 'n');
  const std::string name21(21, 'n');
  CNX_CategoryNameManager m;
  ASSERT_EQ(m.Add("Cameras"), 0);
  ASSERT_EQ(m.Add("VTR"), 1);
  struct Case {
    const char* what;
    const char* name;
    int expect;
  };
  // The cases share one manager, so their order matters: "VTR" gives back id 1 and adds nothing,
  // "vtr" takes 2 and the 20-character name takes 3, which makes four entries in all.
  const Case cases[] = {
      {"null", nullptr, CNX_CategoryNameManager::kEmptyName},
      {"empty", "", CNX_CategoryNameManager::kEmptyName},
      {"21 characters", name21.c_str(), CNX_CategoryNameManager::kNameTooLong},
      {"exact duplicate", "VTR", 1},
      {"case differs", "vtr", 2},
      {"20 characters", name20.c_str(), 3},
  };
  for (const Case& c : cases) EXPECT_EQ(m.Add(c.name), c.expect) << c.what;
  EXPECT_EQ(m.GetCount(), 4);
}

TEST(NX_CategoryNameManagerTest, ThousandIdsThenFullAndLowestFreeIdReused) {
  CNX_CategoryNameManager m;
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(m.Add(("c" + std::to_string(i)).c_str()), i);
  EXPECT_EQ(m.Add("one more"), CNX_CategoryNameManager::kNoFreeId);
  EXPECT_EQ(m.GetMaxCount(), 1000);
  EXPECT_EQ(m.Delete(500), 1);
  EXPECT_EQ(m.Delete(7), 1);
  EXPECT_EQ(m.Delete(7), 0);
  // Ids 7 and 500 are free here, and 7 goes first although 500 was freed earlier.
  EXPECT_EQ(m.Add("again"), 7);
  EXPECT_EQ(m.Add("and again"), 500);
  // New entries go to the end of the list whatever their id.
  CNX_CategoryRecord last{};
  POSITION pos = m.GetHeadPosition();
  int walked = 0;
  while (pos) {
    // GetNextAt moves pos on, and it becomes null after the last entry, which ends the loop.
    ASSERT_EQ(m.GetNextAt(pos, &last), 1);
    ++walked;
  }
  EXPECT_EQ(walked, 1000);
  EXPECT_EQ(last.id, 500);
  EXPECT_STREQ(last.name, "and again");
}

TEST(NX_CategoryNameManagerTest, SetNameCases) {
  CNX_CategoryNameManager m;
  m.Add("A");
  m.Add("B");
  struct Case {
    int id;
    const char* name;
    int expect;
  };
  // An empty name gives -2, one of 21 characters -4 and an unknown id -5; success gives 1.
  const Case cases[] = {{1, "", -2}, {1, "123456789012345678901", -4}, {9, "X", -5}, {1, "Renamed", 1}};
  for (const Case& c : cases) EXPECT_EQ(m.SetName(c.id, c.name), c.expect) << c.id << " " << c.name;
  EXPECT_STREQ(m.GetName(1), "Renamed");
  EXPECT_EQ(m.GetName(9), nullptr);
}

TEST(NX_CategoryNameManagerTest, FindByNameExactOrUpperCased) {
  CNX_CategoryNameManager m;
  m.Add("Studio A");
  m.Add("Caf\xe9");
  struct Case {
    const char* name;
    int exact;
    int found;
    int id;
  };
  // In Latin-1, 0xE9 and 0xC9 are the small and capital form of one accented letter, so the
  // upper-cased comparison has to reach beyond ASCII.
  const Case cases[] = {{"Studio A", 1, 1, 0}, {"STUDIO a", 1, 0, -1}, {"STUDIO a", 0, 1, 0},
                        {"CAF\xc9", 0, 1, 1},   {"Studio", 0, 0, -1},   {nullptr, 0, 0, -1}};
  for (const Case& c : cases) {
    // A failed search leaves the caller's id as it was, here -1.
    int id = -1;
    EXPECT_EQ(m.FindByName(c.name, &id, c.exact), c.found);
    EXPECT_EQ(id, c.id);
  }
}

TEST(NX_CategoryNameManagerTest, WalkSurvivesDeleteAndRemoveAllRewinds) {
  CNX_CategoryNameManager m;
  for (const char* n : {"a", "b", "c", "d"}) m.Add(n);
  m.Rewind();
  CNX_CategoryRecord r{};
  ASSERT_EQ(m.GetNext(&r), 1);
  ASSERT_EQ(m.GetNext(&r), 1);
  EXPECT_STREQ(r.name, "b");
  // The walk has already passed "a" and "b"; removing "a" must neither skip "c" nor repeat "b".
  m.Delete(0);  // before the cursor
  ASSERT_EQ(m.GetNext(&r), 1);
  EXPECT_STREQ(r.name, "c");
  m.RemoveAll();
  EXPECT_EQ(m.GetCount(), 0);
  EXPECT_EQ(m.GetNext(&r), 0);
  EXPECT_EQ(m.GetHeadPosition(), nullptr);
  EXPECT_EQ(m.Add("fresh"), 0);
}

TEST(NX_CategoryNameManagerTest, AddEntryTakesRecordsUncheckedButTerminatesNames) {
  CNX_CategoryRecord rec;
  rec.id = 42;
  std::memset(rec.name, 'z', sizeof(rec.name));  // no terminator at all
  CNX_CategoryNameManager m;
  m.AddEntry(&rec);
  EXPECT_EQ(std::strlen(m.GetName(42)), 20u);
  // Add does not hand out an id that AddEntry took.
  for (int i = 0; i < 42; ++i) m.Add(("n" + std::to_string(i)).c_str());
  // The loop's 42 names take ids 0 to 41, and 42 belongs to the AddEntry record, so the next free
  // id is 43.
  EXPECT_EQ(m.Add("next"), 43);
}

TEST(NX_CategoryNameManagerTest, SerializeRoundTripSkipsAndRefusesBadIds) {
  CNX_CategoryNameManager m;
  m.Add("first");
  m.AddEntry(5000, "out of range");  // never written
  m.AddEntry(0, "repeated id");      // never written
  m.Add("second");
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    m.Store(ar);
    ar.Close();
  }
  mem.SeekToBegin();
  CNX_CategoryNameManager back;
  {
    CArchive ar(&mem, CArchive::load);
    back.Load(ar);
  }
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_STREQ(back.GetName(0), "first");
  EXPECT_STREQ(back.GetName(1), "second");

  struct Bad {
    const char* what;
    WORD count;
    WORD id1;
    WORD id2;
  };
  // Valid ids end at 999 and a list holds at most 1000 entries, so the first and last cases are
  // one past a limit.
  for (const Bad b : {Bad{"id 1000", 2, 1, 1000}, Bad{"repeated id", 2, 3, 3}, Bad{"count 1001", 1001, 1, 2}}) {
    CMemFile bad;
    {
      CArchive ar(&bad, CArchive::store);
      char name[21] = "x";
      ar << WORD{1} << b.count << b.id1;
      // A name takes 21 bytes in the archive whatever its length, zero-padded here by the array
      // initializer.
      ar.Write(name, 21);
      ar << b.id2;
      ar.Write(name, 21);
      ar.Close();
    }
    bad.SeekToBegin();
    CArchive ar(&bad, CArchive::load);
    CNX_CategoryNameManager target;
    // An entry present beforehand shows that a refused load does not empty or extend the list.
    target.Add("kept");
    EXPECT_THROW(target.Load(ar), CArchiveException) << b.what;
    EXPECT_EQ(target.GetCount(), 1) << b.what;
  }
}

}  // namespace
