// Ghost frames and the runs of the tie-line file writer.
#include <gtest/gtest.h>

#include <vector>

#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/ByteBuilder.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/tielines/NX_FrameOffsetPositionList.h"
#include "editor/model/tielines/NX_GhostFrames.h"
#include "editor/model/tielines/NX_GhostFramesList.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

StoredBytes WordBytes(std::initializer_list<int> words) { return stored_test::ByteBuilder().Words(words).Get(); }

using stored_test::Load;

TEST(GhostFrames, OneRepresentativePerFirstInput) {
  CNX_GhostFrames ghost;
  ghost.SetGhostID(512);
  EXPECT_EQ(ghost.AddMember(4, 0), 0);
  EXPECT_EQ(ghost.AddMember(5, 128), 1);
  EXPECT_EQ(ghost.AddMember(6, 0), 2);
  EXPECT_EQ(ghost.GetMemberCount(), 3);
  EXPECT_EQ(ghost.GetRepresentativeCount(), 2);
  EXPECT_TRUE(ghost.IsRepresentative(4));
  EXPECT_TRUE(ghost.IsRepresentative(5));
  EXPECT_FALSE(ghost.IsRepresentative(6));
  EXPECT_EQ(ghost.FindMember(6), 2);
  ghost.RemoveAll();
  EXPECT_EQ(ghost.GetMemberCount(), 0);
  EXPECT_EQ(ghost.GetRepresentativeCount(), 0);
  EXPECT_EQ(ghost.GetGhostID(), 512);
}

TEST(GhostFrames, FullTablesRefuse) {
  CNX_GhostFrames ghost;
  for (int i = 0; i < 16; ++i) ASSERT_EQ(ghost.AddMember(i, i * 64), i);
  // A seventeenth first input has no representative left: refused whole.
  EXPECT_EQ(ghost.AddMember(40, 5000), -1);
  EXPECT_EQ(ghost.GetMemberCount(), 16);
  for (int i = 16; i < 100; ++i) ASSERT_EQ(ghost.AddMember(i, 0), i);
  EXPECT_EQ(ghost.AddMember(200, 0), -1);
}

TEST(GhostFramesList, AddingTheSameFrameTwiceChangesNothing) {
  CNX_GhostFramesList list;
  EXPECT_EQ(list.Add(512, 4, 0), 0);
  EXPECT_EQ(list.Add(513, 7, 0), 1);
  CNX_GhostFramesList before(list);
  EXPECT_EQ(list.Add(512, 4, 64), 0);
  EXPECT_TRUE(list == before);
  EXPECT_EQ(list.Add(-1, 4, 0), -1);
  EXPECT_EQ(list.Add(512, -1, 0), -1);
  EXPECT_EQ(list.FindGhostOf(7), 1);
  EXPECT_EQ(list.FindGhostOf(-1), -1);
  EXPECT_EQ(list.GetAt(2), nullptr);
}

TEST(GhostFramesList, StoredFormAndRoundTrip) {
  CNX_GhostFramesList list;
  list.Add(512, 4, 0);
  list.Add(512, 5, 128);
  list.Add(512, 6, 0);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { list.Serialize(ar); });
  EXPECT_EQ(bytes, WordBytes({1, 1, 2, 512, 3, 4, 5, 6, 2, 4, 0, 0, 5, 128, 0}));
  CNX_GhostFramesList back;
  back.Add(600, 1, 0);
  EXPECT_EQ(Load(back, bytes, TRUE), static_cast<LONGLONG>(bytes.size()));
  EXPECT_TRUE(back == list);
  EXPECT_TRUE(StoredRoundTrip(list));
}

// The ghost frame record by version.
struct GhostCase {
  const char* name;
  StoredBytes bytes;
  LONGLONG nConsumed;
  int nGhostID, nLegacy, nMembers, nFirstMember, nRepresentatives;
};

TEST(GhostFrames, VersionsAsATable) {
  const std::vector<GhostCase> cases = {
      {"v2", WordBytes({2, 512, 1, 9, 1, 9, 0, 0}), 16, 512, 0, 1, 9, 1},
      {"v2 ghost -1, member -1", WordBytes({2, 0xFFFF, 1, 0xFFFF, 0}), 10, -1, 0, 1, -1, 0},
      {"v1 has the legacy word, no representatives", WordBytes({1, 512, 0xFFFF, 2, 9, 10}), 12, 512, -1, 2, 9, 0},
      {"v0 reads nothing more", WordBytes({0, 512, 1, 9}), 2, 77, 0, 1, 3, 1},
      {"v3 reads nothing more", WordBytes({3, 512, 1, 9}), 2, 77, 0, 1, 3, 1},
  };
  for (const GhostCase& c : cases) {
    SCOPED_TRACE(c.name);
    CNX_GhostFrames ghost;
    ghost.SetGhostID(77);
    ghost.AddMember(3, 0);
    EXPECT_EQ(Load(ghost, c.bytes), c.nConsumed);
    EXPECT_EQ(ghost.GetGhostID(), c.nGhostID);
    EXPECT_EQ(ghost.GetLegacyWord(), c.nLegacy);
    EXPECT_EQ(ghost.GetMemberCount(), c.nMembers);
    EXPECT_EQ(ghost.GetMemberAt(0), c.nFirstMember);
    EXPECT_EQ(ghost.GetRepresentativeCount(), c.nRepresentatives);
  }
}

TEST(GhostFrames, OverCountsAreRefused) {
  for (const StoredBytes& header : {WordBytes({2, 512, 101}), WordBytes({2, 512, 0, 17}), WordBytes({1, 512, 0, 101})}) {
    StoredBytes bytes = header;
    bytes.resize(bytes.size() + 2000, 0);
    CNX_GhostFrames ghost;
    EXPECT_THROW(Load(ghost, bytes), CArchiveException);
  }
  StoredBytes list = WordBytes({1, 101});
  list.resize(list.size() + 4000, 0);
  CNX_GhostFramesList ghosts;
  EXPECT_THROW(Load(ghosts, list), CArchiveException);
}

TEST(FrameOffsetPositions, TableLimitsAndEquality) {
  CNX_FrameOffsetPositionList list;
  EXPECT_EQ(list.Add(nullptr), -1);
  for (int i = 0; i < 512; ++i) ASSERT_EQ(list.Add(new CNX_FrameOffsetPosition(i, 0, i)), i);
  CNX_FrameOffsetPosition extra;
  EXPECT_EQ(list.Add(&extra), -1);
  CNX_FrameOffsetPositionList copy(list);
  EXPECT_TRUE(copy == list);
  copy.GetAt(3)->SetFirstIndex(99);
  EXPECT_TRUE(copy != list);
  EXPECT_EQ(extra.GetFrameID(), -1);
  EXPECT_EQ(extra.GetLevel(), -1);
  EXPECT_EQ(extra.GetFirstIndex(), -1);
}

}  // namespace
