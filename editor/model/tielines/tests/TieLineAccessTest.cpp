// Access lists, combiner-system member lists and the frames' remote-input
// access manager.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/base/support/StoredRecord.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_TieLineAccessList.h"
#include "editor/model/tielines/NX_TieLineCombinerSysIDList.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "platform/core/Archive.h"

namespace {

CNX_TieLineIN Record(int nConnection, int nInput = 1) {
  CNX_TieLineIN in(4, 0, nInput, 30, 60);
  in.SetConnectionNumber(nConnection);
  return in;
}

TEST(TieLineAccessList, OrdersByConnectionNumberStably) {
  std::vector<CNX_TieLineIN> records = {Record(5, 1), Record(2, 2), Record(9, 3), Record(2, 4)};
  CNX_TieLineAccessList list;
  EXPECT_EQ(list.Add(&records[0]), 0);
  EXPECT_EQ(list.Add(&records[1]), 0);
  EXPECT_EQ(list.Add(&records[2]), 2);
  EXPECT_EQ(list.Add(&records[3]), 1);
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetAt(0), &records[1]);  // the first 2 added stands first
  EXPECT_EQ(list.GetAt(1), &records[3]);
  EXPECT_EQ(list.GetAt(2), &records[0]);
  EXPECT_EQ(list.GetAt(3), &records[2]);
  EXPECT_EQ(list.GetAt(4), nullptr);
  EXPECT_EQ(list.Add(nullptr), -1);
}

TEST(TieLineAccessList, ComparisonsAndSharedCopies) {
  CNX_TieLineIN a1 = Record(1);
  CNX_TieLineIN a2 = Record(1);  // distinct but equal
  CNX_TieLineAccessList first;
  first.SetID(1);
  first.Add(&a1);
  CNX_TieLineAccessList second;
  second.SetID(2);
  second.Add(&a2);
  EXPECT_TRUE(first.HasSameReferences(second));
  EXPECT_FALSE(first == second);
  {
    auto pCopy = std::make_unique<CNX_TieLineAccessList>();
    *pCopy = first;
    EXPECT_EQ(pCopy->GetAt(0), &a1);
    EXPECT_TRUE(*pCopy == first);
  }  // deleting the copy leaves the record alone
  EXPECT_EQ(a1.GetConnectionNumber(), 1);

  CNX_TieLineAccessList full;
  for (int i = 0; i < CNX_TieLineAccessList::kMaxReferences; ++i) ASSERT_GE(full.Add(&a1), 0);
  EXPECT_EQ(full.Add(&a2), -1);
}

TEST(TieLineCombinerSysID, MembersRolesAndComparison) {
  CNX_TieLineCombinerSysID entry;
  entry.SetSystemID(512);
  EXPECT_EQ(entry.AddFrame(10, 2), 0);
  EXPECT_EQ(entry.AddFrame(11, 2), 1);
  EXPECT_EQ(entry.AddFrame(10, 3), -1);
  EXPECT_EQ(entry.GetCount(), 2);
  EXPECT_EQ(entry.GetFrameAt(2), -1);
  EXPECT_FALSE(entry.HasCombinerRole());
  entry.AddFrame(12, 3);
  EXPECT_TRUE(entry.HasCombinerRole());

  CNX_TieLineCombinerSysID a;
  a.SetSystemID(1);
  a.AddFrame(10, 2);
  a.AddFrame(11, 2);
  CNX_TieLineCombinerSysID b;
  b.SetSystemID(1);
  b.AddFrame(11, 2);
  b.AddFrame(10, 2);
  EXPECT_TRUE(a == b);  // same members, same roles slot by slot
  CNX_TieLineCombinerSysID c;
  c.SetSystemID(1);
  c.AddFrame(11, 3);
  c.AddFrame(10, 2);
  EXPECT_TRUE(a != c);

  CNX_TieLineCombinerSysID many;
  for (int i = 0; i < 50; ++i) ASSERT_EQ(many.AddFrame(i, 0), i);
  EXPECT_EQ(many.AddFrame(99, 0), -1);
}

TEST(TieLineCombinerSysIDList, AddFrameByTable) {
  CNX_TieLineCombinerSysIDList list;
  EXPECT_EQ(list.AddFrame(-1, 10, 2), -1);
  EXPECT_EQ(list.AddFrame(512, -1, 2), -1);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.AddFrame(512, 10, 2), 0);
  EXPECT_EQ(list.AddFrame(513, 20, 2), 1);
  EXPECT_EQ(list.AddFrame(512, 10, 3), 0);  // refused by the entry, still its index
  EXPECT_EQ(list.FindBySystemID(512)->GetCount(), 1);
  EXPECT_EQ(list.FindBySystemID(600), nullptr);
  CNX_TieLineCombinerSysIDList copy(list);
  EXPECT_TRUE(copy == list);

  CNX_TieLineCombinerSysIDList full;
  for (int i = 0; i < 128; ++i) ASSERT_EQ(full.AddFrame(512 + i, 1, 2), i);
  EXPECT_EQ(full.AddFrame(900, 1, 2), -1);
  EXPECT_EQ(full.AddFrame(512, 2, 2), 0);
}

// ---- the access manager

CNX_TieLineRemoteInputsList* NewList(std::initializer_list<std::tuple<int, int, int>> inputs) {
  auto* pList = new CNX_TieLineRemoteInputsList;
  for (auto [nFrame, nLevel, nInput] : inputs) pList->AddInput(nFrame, nLevel, nInput);
  return pList;
}

TEST(RemoteInputsAccessManager, ListIDsFillTheLowestGapAndSurviveRemoval) {
  CNX_TieLinesRemoteInputsAccessManager manager;
  for (int i = 0; i < 4; ++i) ASSERT_EQ(manager.AddRemoteInputsList(NewList({})), i);
  EXPECT_TRUE(manager.RemoveRemoteInputsListByID(2));
  EXPECT_EQ(manager.AddRemoteInputsList(NewList({})), 2);  // IDs 0, 1, 3 held

  CNX_TieLinesRemoteInputsAccessManager three;
  for (int i = 0; i < 3; ++i) three.AddRemoteInputsList(NewList({}));
  EXPECT_TRUE(three.RemoveRemoteInputsListByID(1));
  ASSERT_EQ(three.GetRemoteInputsListCount(), 2);
  EXPECT_EQ(three.GetRemoteInputsList(0)->GetID(), 0);
  EXPECT_EQ(three.GetRemoteInputsList(1)->GetID(), 2);
  EXPECT_EQ(three.AddRemoteInputsList(NewList({})), 1);
  EXPECT_FALSE(three.RemoveRemoteInputsListByID(7));
  EXPECT_EQ(three.FindRemoteInputsList(-1), nullptr);

  auto replacement = std::make_unique<CNX_TieLineRemoteInputsList>();
  replacement->SetID(9);
  EXPECT_FALSE(three.ReplaceRemoteInputsList(replacement.get()));  // stays ours
  replacement->SetID(2);
  replacement->AddInput(4, 0, 1);
  EXPECT_TRUE(three.ReplaceRemoteInputsList(replacement.release()));
  EXPECT_EQ(three.FindRemoteInputsList(2)->GetCount(), 1);
}

TEST(RemoteInputsAccessManager, EmptyManagerStoresTwoWords) {
  CNX_TieLinesRemoteInputsAccessManager manager;
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { manager.Serialize(ar); });
  EXPECT_EQ(bytes, (StoredBytes{0x01, 0x00, 0x00, 0x00}));
  CNX_TieLinesRemoteInputsAccessManager loaded;
  loaded.AddRemoteInputsList(NewList({{4, 0, 1}}));
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE), 4);
  EXPECT_EQ(loaded.GetRemoteInputsListCount(), 0);
}

TEST(RemoteInputsAccessManager, LoadReservesIDsAndCopyKeepsThem) {
  CNX_TieLinesRemoteInputsAccessManager manager;
  manager.AddRemoteInputsList(NewList({{4, 0, 1}}));
  manager.AddRemoteInputsList(NewList({{5, 1, 2}}));
  manager.RemoveRemoteInputsListByID(0);
  EXPECT_TRUE(StoredRoundTrip(manager));
  CNX_TieLinesRemoteInputsAccessManager loaded;
  LoadFromBytes(StoreToBytes([&](CArchive& ar) { manager.Serialize(ar); }),
                [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE);
  EXPECT_TRUE(loaded == manager);
  EXPECT_EQ(loaded.AddRemoteInputsList(NewList({})), 0);
  EXPECT_EQ(loaded.AddRemoteInputsList(NewList({})), 2);  // 1 was reserved by the load

  CNX_TieLinesRemoteInputsAccessManager copy(manager);
  EXPECT_TRUE(copy == manager);
  EXPECT_EQ(copy.AddRemoteInputsList(NewList({})), 0);
  EXPECT_EQ(copy.AddRemoteInputsList(NewList({})), 2);
}

// A frame with input records on level 0 whose remote-inputs IDs name the
// manager's lists.
struct AccessFixture {
  CNX_AltrivonTieLineInformationManager info;
  CNX_TieLinesRemoteInputsAccessManager manager;
  CNX_AltrivonTieLineInformation* pLevel = nullptr;

  AccessFixture() {
    pLevel = new CNX_AltrivonTieLineInformation;
    pLevel->SetLevel(0);
    info.Add(pLevel);
  }
  // A tie line with connection number c that reaches the given inputs.
  CNX_TieLineIN* AddTieLine(int nConnection, std::initializer_list<std::tuple<int, int, int>> inputs) {
    const int nID = manager.AddRemoteInputsList(NewList(inputs));
    auto* pIn = new CNX_TieLineIN(Record(nConnection, nConnection));
    pIn->SetRemoteInputsID(nID);
    pLevel->AddInput(pIn);
    return pIn;
  }
};

TEST(RemoteInputsAccessManager, TwoTieLinesReachingOneInputShareOneProperty) {
  AccessFixture f;
  CNX_TieLineIN* pA = f.AddTieLine(1, {{7, 2, 12}});
  CNX_TieLineIN* pB = f.AddTieLine(2, {{7, 2, 12}});
  EXPECT_EQ(f.manager.BuildAccessLists(f.info), 0);
  EXPECT_EQ(f.manager.GetPropertyCount(2), 1);
  const CNX_RemoteInputProperty* pProperty = f.manager.FindProperty(2, 12);
  ASSERT_NE(pProperty, nullptr);
  EXPECT_EQ(pProperty->GetFrameID(), 7);
  EXPECT_EQ(pProperty->GetLevel(), 2);
  const CNX_TieLineAccessList* pAccess = f.manager.FindAccessList(pProperty->GetAccessListID());
  ASSERT_NE(pAccess, nullptr);
  ASSERT_EQ(pAccess->GetCount(), 2);
  EXPECT_EQ(pAccess->GetAt(0), pA);
  EXPECT_EQ(pAccess->GetAt(1), pB);
  EXPECT_EQ(f.manager.GetAccessListCount(), 1);
  EXPECT_EQ(f.pLevel->GetInList()->GetAt(1)->GetPosition(), 1);
  EXPECT_EQ(f.manager.GetPropertyCount(16), -1);
  EXPECT_EQ(f.manager.GetProperty(16, 0), nullptr);
}

TEST(RemoteInputsAccessManager, MergeKeepsTheFirstIDAndMovesTheLastIntoFreedSlots) {
  AccessFixture f;
  // Inputs 1 and 3 are reached through tie lines A and B; input 2 through A
  // only; input 4 through B only.
  CNX_TieLineIN* pA = f.AddTieLine(1, {{7, 0, 1}, {7, 0, 2}, {7, 0, 3}});
  CNX_TieLineIN* pB = f.AddTieLine(2, {{7, 0, 1}, {7, 0, 3}, {7, 0, 4}});
  f.manager.BuildAccessLists(f.info);
  // Before the merge: 1 -> id0 {A,B}, 2 -> id1 {A}, 3 -> id2 {A,B}, 4 -> id3 {B}.
  // id2 equals id0: id2's slot takes the last list (id3), renamed id2.
  ASSERT_EQ(f.manager.GetAccessListCount(), 3);
  EXPECT_EQ(f.manager.FindProperty(0, 1)->GetAccessListID(), 0);
  EXPECT_EQ(f.manager.FindProperty(0, 3)->GetAccessListID(), 0);
  EXPECT_EQ(f.manager.FindProperty(0, 2)->GetAccessListID(), 1);
  EXPECT_EQ(f.manager.FindProperty(0, 4)->GetAccessListID(), 2);
  EXPECT_EQ(f.manager.GetAccessList(2)->GetID(), 2);
  EXPECT_EQ(f.manager.GetAccessList(2)->GetAt(0), pB);
  EXPECT_EQ(f.manager.GetAccessList(0)->GetCount(), 2);
  EXPECT_EQ(f.manager.GetAccessList(1)->GetAt(0), pA);
  EXPECT_EQ(f.manager.FindAccessList(3), nullptr);
}

TEST(RemoteInputsAccessManager, AListNoRecordUsesStillGivesProperties) {
  AccessFixture f;
  f.manager.AddRemoteInputsList(NewList({{7, 1, 5}, {7, 1, 6}}));
  f.manager.BuildAccessLists(f.info);
  EXPECT_EQ(f.manager.GetPropertyCount(1), 2);
  ASSERT_EQ(f.manager.GetAccessListCount(), 1);  // both empty lists merged
  EXPECT_EQ(f.manager.GetAccessList(0)->GetCount(), 0);
  EXPECT_EQ(f.manager.FindProperty(1, 6)->GetAccessListID(), 0);
}

}  // namespace
