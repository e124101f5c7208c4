// Local salvos: how a destination's stored crosspoints become breakaway
// groups, and the list of the engine's salvos, over a small database.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "common/NXBitFlag.h"
#include "common/RouterImage.h"
#include "editor/app/shell/LocalSalvo.h"
#include "editor/app/shell/LocalSalvoList.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "editor/base/utilities/LogicalDefinitions.h"
#include "engine/RouterEngine.h"

namespace {

// Eight sources and destinations on 16 levels; every object's physical
// number is its own on every level unless a row changes it.
class FakeSalvoSource : public ILocalSalvoSource {
 public:
  FakeSalvoSource() {
    // The numbers are the same on each level at first, so a row has to change just one cell to
    // split a group or drop a level.
    for (int l = 0; l < 16; ++l)
      for (int n = 0; n < 8; ++n) physSrc[l][n] = physDst[l][n] = n;
    for (int n = 0; n < 8; ++n) srcLevels[n] = dstLevels[n] = 0xFFFF;
  }
  int GetSalvoCount() const override { return static_cast<int>(salvos.size()); }
  int GetSalvoID(int pos) const override {
    // A salvo's position and its ID are different things: the position is the index in the vector,
    // the ID is the first half of the pair.
    return pos >= 0 && pos < GetSalvoCount() ? salvos[static_cast<size_t>(pos)].first : -1;
  }
  CString GetSalvoName(int id) const override {
    for (const auto& s : salvos)
      if (s.first == id) return s.second;
    return "";
  }
  void GetSalvoCrosspoints(int id, std::vector<SalvoPoint>& out) const override {
    // Counted in a const method, hence the mutable counter. A test reads it to prove that loading
    // a salvo takes one request, not one per level or destination.
    ++requests;
    auto it = points.find(id);
    out = it == points.end() ? std::vector<SalvoPoint>{} : it->second;
  }
  int GetPhysicalSources(int level) const override {
    ++sizeRequests;
    // Sources and destinations share one count per level, so shrinking counts[l] can rule out a
    // crosspoint through either of its two numbers.
    return counts[level];
  }
  int GetPhysicalDestinations(int level) const override {
    ++sizeRequests;
    return counts[level];
  }
  // Destinations from 8 on lie past the image, so a stored crosspoint to destination 9 yields no
  // group.
  int GetDestinationCount() const override { return 8; }
  // Outside the eight objects the answer is -2, which is neither a physical number nor the -1 that
  // marks a stored disconnect.
  int GetPhysicalSource(int level, int n) const override { return n >= 0 && n < 8 ? physSrc[level][n] : -2; }
  int GetPhysicalDestination(int level, int n) const override { return n >= 0 && n < 8 ? physDst[level][n] : -2; }
  // A level is valid only if the object has it and it is enabled: 0x0030 with 0x000F enabled
  // leaves 0.
  CNXBitFlag GetSourceLevels(int n) const override { return CNXBitFlag(n >= 0 && n < 8 ? srcLevels[n] & enabled : 0); }
  CNXBitFlag GetDestinationLevels(int n) const override {
    return CNXBitFlag(n >= 0 && n < 8 ? dstLevels[n] & enabled : 0);
  }

  int physSrc[16][8];
  int physDst[16][8];
  DWORD srcLevels[8];
  DWORD dstLevels[8];
  DWORD enabled = 0xFFFF;
  int counts[16] = {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
  std::vector<std::pair<int, CString>> salvos;
  std::map<int, std::vector<SalvoPoint>> points;
  mutable int requests = 0;
  mutable int sizeRequests = 0;
};

// A plain copy of a salvo entry that can be compared and printed. Bit n of the mask stands for
// level n, so 0x8001 is levels 0 and 15.
struct Group {
  DWORD levels;
  int destination, source;
  bool operator==(const Group& o) const {
    return levels == o.levels && destination == o.destination && source == o.source;
  }
};

std::ostream& operator<<(std::ostream& os, const Group& g) {
  // The stream goes back to decimal after the mask, otherwise the destination and source would
  // print in hexadecimal too.
  return os << "{0x" << std::hex << g.levels << std::dec << ", " << g.destination << ", " << g.source << "}";
}

std::vector<Group> Groups(const CLocalSalvo& salvo) {
  std::vector<Group> out;
  for (int i = 0; i < salvo.GetEntryCount(); ++i) {
    const CSalvoEntry& e = salvo.GetEntry(i);
    out.push_back({e.GetLevels().Value(), e.GetDestination(), e.GetSource()});
  }
  return out;
}

// Source 3 to destination 5 on the given levels.
std::vector<SalvoPoint> ThreeToFive(std::initializer_list<int> levels) {
  std::vector<SalvoPoint> p;
  // A point is level, destination, source, in that order; the destination comes before the source.
  for (int l : levels) p.push_back({l, 5, 3});
  return p;
}

// Levels are walked upwards for each destination, and a level joins the group before it while the
// physical pair stays the same. A level left out does not end the group: without level 1, levels 0
// and 2 still give 0x0005. A different pair does end it, and the first pair coming back opens a
// new group: a change on level 2 alone gives 0x0003, 0x0004 and 0x0008, not 0x000B and 0x0004.
TEST(LocalSalvoTest, StoredCrosspointsBecomeBreakawayGroupsInLevelOrder) {
  struct Row {
    const char* what;
    std::function<void(FakeSalvoSource&)> setUp;
    std::vector<SalvoPoint> points;
    std::vector<Group> groups;
  } rows[] = {
      {"the same pair on levels 0-3: one group", [](FakeSalvoSource&) {}, ThreeToFive({0, 1, 2, 3}), {{0x000F, 5, 3}}},
      {"another physical source on level 2: three groups", [](FakeSalvoSource& f) { f.physSrc[2][3] = 6; },
       ThreeToFive({0, 1, 2, 3}),
       {{0x0003, 5, 3}, {0x0004, 5, 6}, {0x0008, 5, 3}}},
      {"the destination's valid levels all disabled: nothing",
       [](FakeSalvoSource& f) {
         f.dstLevels[5] = 0x0030;
         f.enabled = 0x000F;
       },
       ThreeToFive({0, 1, 2, 3}),
       {}},
      {"another physical destination on level 1", [](FakeSalvoSource& f) { f.physDst[1][5] = 2; },
       ThreeToFive({0, 1, 2}),
       {{0x0001, 5, 3}, {0x0002, 2, 3}, {0x0004, 5, 3}}},
      {"a level not valid for the source is left out", [](FakeSalvoSource& f) { f.srcLevels[3] = 0xFFFD; },
       ThreeToFive({0, 1, 2}),
       {{0x0005, 5, 3}}},
      {"a physical number past the level's size is left out",
       [](FakeSalvoSource& f) {
         f.counts[1] = 4;  // destination 5 is past it
         // With eight sources the valid numbers are 0 to 7, so 8 is the first one past the end.
         // Levels 1 and 2 both drop out, and levels 0 and 3 share the mask 0x0009.
         f.physSrc[2][3] = 8;
       },
       ThreeToFive({0, 1, 2, 3}),
       {{0x0009, 5, 3}}},
      {"an unusable level 0 leaves no empty group",
       [](FakeSalvoSource& f) {
         f.physSrc[0][3] = 9;  // past level 0's eight sources
       },
       ThreeToFive({0, 1, 2}),
       {{0x0006, 5, 3}}},
      {"a stored disconnect switches nothing", [](FakeSalvoSource&) {},
       std::vector<SalvoPoint>{{0, 5, -1}, {1, 5, 3}},
       {{0x0002, 5, 3}}},
      {"destinations in order, each with its own groups", [](FakeSalvoSource&) {},
       std::vector<SalvoPoint>{{0, 1, 7}, {1, 1, 7}, {0, 5, 3}, {15, 5, 3}},
       {{0x0003, 1, 7}, {0x8001, 5, 3}}},
      {"a destination past the image is skipped", [](FakeSalvoSource&) {},
       std::vector<SalvoPoint>{{0, 2, 1}, {0, 9, 1}},
       {{0x0001, 2, 1}}},
      {"no stored crosspoint: no group", [](FakeSalvoSource&) {}, {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    FakeSalvoSource src;
    // The changes must be in place before Load, which reads the mappings. Each row has a source of
    // its own, so no change reaches the next row.
    r.setUp(src);
    src.salvos = {{7, "Studio A"}};
    src.points[7] = r.points;
    CLocalSalvo salvo(&src);
    // Until it is loaded, a salvo carries this default name.
    EXPECT_EQ(salvo.GetName(), CString("Salvo"));
    salvo.Load(7);
    EXPECT_EQ(salvo.GetID(), 7);
    EXPECT_EQ(salvo.GetName(), CString("Studio A"));
    EXPECT_EQ(Groups(salvo), r.groups);
    // The whole salvo came in one request.
    EXPECT_EQ(src.requests, 1);
  }
}

TEST(LocalSalvoTest, TheListHoldsEveryEngineSalvoAndAnswersTheFirstOutsideIt) {
  FakeSalvoSource src;
  src.salvos = {{4, "Morning"}, {9, "Night"}};
  src.points[4] = ThreeToFive({0});
  src.points[9] = {{1, 2, 6}};
  CLocalSalvoList list;
  EXPECT_EQ(list.GetCount(), 0);
  // Even an empty list answers with a salvo, one that has no entries.
  EXPECT_EQ(list.GetSalvo(0).GetEntryCount(), 0);
  list.LoadFromEngine(src);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetSalvo(1).GetID(), 9);
  EXPECT_EQ(list.GetSalvo(1).GetName(), CString("Night"));
  EXPECT_EQ(Groups(list.GetSalvo(1)), (std::vector<Group>{{0x0002, 2, 6}}));
  // An index past the end and a negative one both answer the first salvo, here ID 4.
  EXPECT_EQ(list.GetSalvo(5).GetID(), 4);
  EXPECT_EQ(list.GetSalvo(-1).GetName(), CString("Morning"));
  // Entries follow the same rule as salvos: this salvo has one entry, so index 3 answers entry 0.
  EXPECT_EQ(list.GetSalvo(0).GetEntry(3), list.GetSalvo(0).GetEntry(0));
  // A reload replaces the content.
  src.salvos = {{9, "Night"}};
  list.LoadFromEngine(src);
  ASSERT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetSalvo(0).GetID(), 9);
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
}

TEST(LocalSalvoTest, TheListAsksTheSizesOnceAndGroupsAsEachSalvoAlone) {
  FakeSalvoSource src;
  src.salvos = {{4, "Morning"}, {9, "Night"}, {11, "Late"}};
  src.points[4] = ThreeToFive({0, 1, 2, 3});
  src.points[9] = {{0, 1, 7}, {1, 1, 7}, {0, 5, 3}, {15, 5, 3}};
  src.points[11] = {{1, 6, 2}, {2, 6, 2}};
  src.physSrc[2][3] = 6;
  // Each salvo on its own, reading the sizes itself.
  auto alone = [&](int index) {
    CLocalSalvo salvo(&src);
    salvo.Load(src.GetSalvoID(index));
    return Groups(salvo);
  };
  auto compare = [&](const char* what) {
    SCOPED_TRACE(what);
    CLocalSalvoList list;
    // The counter also runs for the salvos loaded alone, so it is cleared just before the list
    // loads and checked before alone is called again. Two sizes on 16 levels make 32; asking again
    // for each of the three salvos would make 96.
    src.sizeRequests = 0;
    list.LoadFromEngine(src);
    // Both sizes of each level, once for the three salvos.
    EXPECT_EQ(src.sizeRequests, 32);
    ASSERT_EQ(list.GetCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Groups(list.GetSalvo(i)), alone(i)) << "salvo " << i;
  };
  compare("as stored");
  ASSERT_EQ(alone(0), (std::vector<Group>{{0x0003, 5, 3}, {0x0004, 5, 6}, {0x0008, 5, 3}}));
  // Sizes changed between two loads: the next load sees them. Level 1 now
  // ends before destination 5 and 6, level 15 before source 3.
  src.counts[1] = 4;
  src.counts[15] = 2;
  // Salvo 9 is checked here only against its lone load. It shrinks to {0x0001, 1, 7} and {0x0001,
  // 5, 3}: source 7 is past level 1's four, and source 3 is past level 15's two.
  compare("sizes changed");
  EXPECT_EQ(alone(0), (std::vector<Group>{{0x0001, 5, 3}, {0x0004, 5, 6}, {0x0008, 5, 3}}));
  // Destination 6 is past level 1's four, so of levels 1 and 2 only level 2 is left.
  EXPECT_EQ(alone(2), (std::vector<Group>{{0x0004, 6, 2}}));
}

}  // namespace

// ---------------------------------------------------------------------------
// The document's local salvos from a running engine.

namespace {

class DocLocalSalvoTest : public SadiraDocFixture {};

TEST_F(DocLocalSalvoTest, TheDocumentGroupsTheEnginesSalvosInOneRequestEach) {
  StartDefaultDatabase();
  // Another program stores a salvo: source 3 to destination 5 on levels
  // 0-2 (the default database's enabled levels).
  CWnd editor;
  ASSERT_TRUE(editor.CreateEx(0, nullptr, "Salvo editor", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  ASSERT_TRUE(OpenEngineSession(nullptr, editor.GetSafeHwnd()));
  m_attached.push_back(editor.GetSafeHwnd());
  const int id = NewSalvo(editor.GetSafeHwnd(), 1);
  ASSERT_GE(id, 0);
  ASSERT_EQ(SetSalvoName(editor.GetSafeHwnd(), id, "Morning", 1), 0);
  ASSERT_TRUE(BeginSalvoEdit(editor.GetSafeHwnd(), id, 1));
  // The other 13 elements are zero, so the take covers levels 0 to 2 and no more.
  int levels[16] = {1, 1, 1};
  // Made between BeginSalvoEdit and EndSalvoEdit, the take ends up as a crosspoint of the salvo.
  // The destination is passed before the source.
  ASSERT_EQ(LogicalTake(levels, 5, 3, editor.GetSafeHwnd(), 0), 0);
  EndSalvoEdit(editor.GetSafeHwnd(), id, 1);

  // The salvo was stored through another window, so the document loads its list again before it is
  // read.
  m_doc->ReloadLocalSalvos();
  ASSERT_EQ(m_doc->GetLocalSalvoCount(), 1);
  int salvoId = -1;
  CString name;
  ASSERT_TRUE(m_doc->GetLocalSalvo(0, salvoId, name));
  EXPECT_EQ(salvoId, id);
  EXPECT_EQ(name, CString("Morning"));
  ASSERT_EQ(m_doc->GetLocalSalvoEntryCount(0), 1);
  DWORD mask = 0;
  int destination = -1, source = -1;
  ASSERT_TRUE(m_doc->GetLocalSalvoEntry(0, 0, mask, destination, source));
  EXPECT_EQ(mask, 0x0007u);
  // Entries hold physical numbers, so the logical 5 and 3 are translated first. Level 0 can stand
  // for all three levels because one group means one physical pair.
  EXPECT_EQ(destination, m_doc->GetPhysicalDestination(0, 5));
  EXPECT_EQ(source, m_doc->GetPhysicalSource(0, 3));
  // Unlike CLocalSalvoList, the document does not fall back to the first item: an entry or salvo
  // past the end answers FALSE.
  EXPECT_FALSE(m_doc->GetLocalSalvoEntry(0, 1, mask, destination, source));
  EXPECT_FALSE(m_doc->GetLocalSalvoEntry(1, 0, mask, destination, source));
}

// The document's sizes in one bulk request are the engine's answers level
// by level, also after the sizes changed in the engine.
TEST_F(DocLocalSalvoTest, TheSizesInOneRequestAreThoseOfTheCallsPerLevel) {
  StartDefaultDatabase();
  const std::unique_ptr<ILocalSalvoSource> src = MakeDocumentSalvoSource(*m_doc);
  auto compare = [&](const char* what) {
    SCOPED_TRACE(what);
    int sources[16], destinations[16];
    src->GetPhysicalSizes(sources, destinations);
    for (int l = 0; l < 16; ++l) {
      EXPECT_EQ(sources[l], src->GetPhysicalSources(l)) << "level " << l;
      EXPECT_EQ(destinations[l], src->GetPhysicalDestinations(l)) << "level " << l;
    }
    // One source count and one destination count go back to the caller, the same two that are
    // changed below.
    return std::make_pair(sources[3], destinations[5]);
  };
  compare("as opened");
  // A copy is changed, not the document's image, so the new sizes can reach the document only by
  // way of the engine.
  CRouterImage changed = *m_doc->GetRouterImage();
  changed.SetPhysicalSourceCount(3, 77);
  changed.SetPhysicalDestinationCount(5, 9);
  PushLogicalDefinitions(m_doc->GetMainWindowHandle(), changed);
  // The same source object is asked again, so it must not keep old sizes. The expected 77 and 9
  // prove that the change arrived; without them, two equally outdated answers would still agree.
  EXPECT_EQ(compare("changed in the engine"), std::make_pair(77, 9));
}

}  // namespace
