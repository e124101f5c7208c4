/*
 * Drives CNX_IDManager through allocation, searching, range handling, copying and archiving. An
 * argument of -1 states no preference and searches from 0, while an id within the range starts the
 * search at that id. Each test builds its own managers, and the expected ids depend on the calls
 * made before them.
 */
#include "editor/model/logicaldb/NX_IDManager.h"

#include <gtest/gtest.h>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

namespace {

TEST(IDManager, AllocationFollowsThePreferredId) {
  CNX_IDManager ids(1000, 1000);
  EXPECT_EQ(ids.AllocateID(-1), 0);
  EXPECT_EQ(ids.AllocateID(-1), 1);
  EXPECT_EQ(ids.AllocateID(-1), 2);
  // Id 1 is taken and so is 2, so the search moves up and returns 3.
  EXPECT_EQ(ids.AllocateID(1), 3);
  EXPECT_EQ(ids.ReleaseID(1), 1);
  EXPECT_EQ(ids.AllocateID(1), 1);
  EXPECT_EQ(ids.AllocateID(-1), 4);
  // Finding marks nothing.
  EXPECT_EQ(ids.FindFreeID(-1), 5);
  EXPECT_EQ(ids.FindFreeID(-1), 5);
  EXPECT_EQ(ids.IsUsed(5), 0);
}

TEST(IDManager, SearchNeverGoesBelowThePreferredId) {
  CNX_IDManager ids(20, 20);
  for (int id = 5; id < 20; ++id) ids.ReserveID(id);
  // Ids 5 to 19 are all used and the free ids 0 to 4 lie below the preferred 5, hence -1.
  EXPECT_EQ(ids.AllocateID(5), -1);
  EXPECT_EQ(ids.AllocateID(-1), 0);
}

TEST(IDManager, OutOfRangeValuesComeBackUnchanged) {
  CNX_IDManager ids(1000, 1000);
  for (int v : {1000, -2, 5000}) {
    EXPECT_EQ(ids.AllocateID(v), v);
    EXPECT_EQ(ids.FindFreeID(v), v);
  }
  EXPECT_EQ(ids.ReserveID(1000), 0);
  EXPECT_EQ(ids.ReleaseID(-1), 0);
  EXPECT_EQ(ids.IsUsed(1000), 0);
  // Equality with a new manager shows that none of the calls above marked an id.
  EXPECT_EQ(ids, CNX_IDManager(1000, 1000));
}

TEST(IDManager, CopyCompareAndSerialize) {
  CNX_IDManager a(10, 10);
  a.ReserveID(3);
  a.ReserveID(9);
  CNX_IDManager copy(a);
  EXPECT_EQ(copy, a);
  CNX_IDManager assigned(50, 50);
  assigned.ReserveID(40);
  assigned = a;
  EXPECT_EQ(assigned, a);
  EXPECT_EQ(assigned.IsUsed(40), 0);
  EXPECT_EQ(CNX_IDManager(10, 10) == CNX_IDManager(10, 11), FALSE);

  // Nothing is stored; a manager read back (by dynamic creation) has count
  // 1000 and nothing used, whatever was written.
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { a.Serialize(ar); });
  EXPECT_TRUE(bytes.empty());
  CObject* created = RUNTIME_CLASS(CNX_IDManager)->CreateObject();
  auto* back = dynamic_cast<CNX_IDManager*>(created);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { back->Serialize(ar); }), 0);
  EXPECT_EQ(back->GetCount(), 1000);
  EXPECT_EQ(back->IsUsed(3), 0);
  delete created;
}

}  // namespace
