// The small records of the tie-line files read back by the device poll, and
// the remote-input property of the frames' access managers.
#include <gtest/gtest.h>

#include "editor/model/pollresults/NX_ParsedAccessListsManager.h"
#include "editor/model/pollresults/NX_ParsedRemoteInputs.h"
#include "editor/model/pollresults/NX_ParsedTieLine.h"
#include "editor/model/pollresults/NX_ParsedTieLineList.h"
#include "editor/model/pollresults/NX_RemoteInputProperty.h"
#include "editor/model/pollresults/NX_RemoteInputsAddress.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

TEST(ParsedTieLine, FullTablesRefuseWithMinusOne) {
  CNX_ParsedTieLine line;
  for (int i = 0; i < CNX_ParsedTieLine::kMaxAccessLists; ++i) ASSERT_EQ(line.AddAccessList(100 + i), i);
  EXPECT_EQ(line.AddAccessList(999), -1);
  EXPECT_EQ(line.GetAccessListCount(), 64);
  EXPECT_EQ(line.GetAccessList(63), 163);
  EXPECT_EQ(line.GetAccessList(64), -1);
  EXPECT_EQ(line.GetAccessList(-1), -1);

  CNX_ParsedTieLineList list;
  for (int i = 0; i < CNX_ParsedTieLineList::kMaxEntries; ++i) ASSERT_EQ(list.Add(new CNX_ParsedTieLine), i);
  CNX_ParsedTieLine extra;
  EXPECT_EQ(list.Add(&extra), -1);  // stays the caller's
  EXPECT_EQ(list.GetEntry(128), nullptr);

  CNX_ParsedAccessListsManager manager;
  for (int i = 0; i < CNX_ParsedAccessListsManager::kMaxLists; ++i) ASSERT_EQ(manager.AddList(new CNX_ParsedRemoteInputs), i);
  CNX_ParsedRemoteInputs spare;
  EXPECT_EQ(manager.AddList(&spare), -1);

  CNX_RemoteInputsAddress reach;
  for (int i = 0; i < CNX_RemoteInputsAddress::kMaxEntries; ++i) ASSERT_EQ(reach.Add(i, 0, 0, 0, 0), i);
  EXPECT_EQ(reach.Add(1, 1, 1, 1, 1), -1);
}

TEST(ParsedTieLine, CopyTakesTheAccessListsAndCompares) {
  CNX_ParsedTieLine a;
  a.SetIndex(1);
  a.SetNumber(12);
  a.SetTimeout(5);
  a.SetThreadTimeout(30);
  a.SetFrameValue(3);
  a.AddAccessList(4);
  a.AddAccessList(7);
  CNX_ParsedTieLine b;
  b.AddAccessList(9);
  b.AddAccessList(9);
  b.AddAccessList(9);
  b = a;
  EXPECT_TRUE(b == a);
  EXPECT_EQ(b.GetAccessListCount(), 2);
  EXPECT_EQ(b.GetAccessList(2), -1);
  b.SetFrameValue(4);
  EXPECT_TRUE(b != a);

  CNX_ParsedTieLineList list;
  list.SetKind(1);
  list.SetFrameID(3);
  list.SetLevel(2);
  list.Add(new CNX_ParsedTieLine(a));
  CNX_ParsedTieLineList copy(list);
  EXPECT_TRUE(copy == list);
  EXPECT_NE(copy.GetEntry(0), list.GetEntry(0));
  copy.GetEntry(0)->SetNumber(13);
  EXPECT_TRUE(copy != list);
}

TEST(ParsedRemoteInputs, TheLastBitOf2000AndOutsideNumbers) {
  CNX_ParsedRemoteInputs set;  // 2000 bits
  EXPECT_EQ(set.GetCapacity(), 2000);
  set.AddInput(1999);
  EXPECT_EQ(set.HasInput(1999), 1);
  EXPECT_EQ(set.GetHighestInput(), 1999);
  EXPECT_EQ(set.HasInput(2000), 0);
  EXPECT_EQ(set.HasInput(-1), 0);
  EXPECT_EQ(set.HasInput(5), 0);
}

TEST(ParsedRemoteInputs, CopyEqualsItsSourceAndTheLevelCounts) {
  CNX_ParsedRemoteInputs a;
  a.AddInput(3);
  a.AddInput(700);
  a.SetLevel(2);
  a.SetID(5);
  CNX_ParsedRemoteInputs b(a);
  EXPECT_TRUE(b == a);
  EXPECT_EQ(b.GetHighestInput(), 700);
  b.SetLevel(3);
  EXPECT_TRUE(b != a);

  CNX_ParsedRemoteInputs small(10);
  small.AddInput(9);
  small.SetLevel(2);
  small.SetID(5);
  EXPECT_TRUE(small != a);  // other capacity
}

TEST(ParsedAccessListsManager, HandsOutIdZeroAgainAfterRemoveAll) {
  CNX_ParsedAccessListsManager manager;
  auto* pFirst = new CNX_ParsedRemoteInputs;
  pFirst->SetID(42);  // the number read from the file is replaced
  EXPECT_EQ(manager.AddList(pFirst), 0);
  EXPECT_EQ(pFirst->GetID(), 0);
  EXPECT_EQ(manager.AddList(new CNX_ParsedRemoteInputs), 1);
  EXPECT_EQ(manager.FindList(1), manager.GetAt(1));
  EXPECT_EQ(manager.FindList(-1), nullptr);
  EXPECT_EQ(manager.FindList(7), nullptr);

  CNX_ParsedAccessListsManager copy(manager);
  EXPECT_TRUE(copy == manager);
  EXPECT_NE(copy.GetAt(0), manager.GetAt(0));  // its own lists
  EXPECT_EQ(copy.AddList(new CNX_ParsedRemoteInputs), 2);

  manager.RemoveAll();
  EXPECT_EQ(manager.GetCount(), 0);
  EXPECT_EQ(manager.AddList(new CNX_ParsedRemoteInputs), 0);
}

TEST(RemoteInputsAddress, RemoveEntryMovesTheLastEntryIn) {
  CNX_RemoteInputsAddress reach;
  reach.Add(1, 0, 0, 0, 0);
  reach.Add(2, 1, 0, 1, 0);
  reach.Add(3, 2, 1, 0, 1);
  EXPECT_EQ(reach.RemoveEntry(0), 0);
  EXPECT_EQ(reach.GetCount(), 2);
  EXPECT_TRUE(reach.GetEntry(0) == (CNX_RemoteInputsAddress::Entry{3, 2, 1, 0, 1}));
  EXPECT_TRUE(reach.GetEntry(2) == CNX_RemoteInputsAddress::Entry{});
  EXPECT_EQ(reach.RemoveEntry(5), 0);
  EXPECT_EQ(reach.GetCount(), 2);
  EXPECT_EQ(reach.Find(2, 1, 0, 1, 0), 1);
  EXPECT_EQ(reach.Find(2, 1, 0, 1, 1), -1);
  EXPECT_EQ(reach.FindFrameLevel(3, 2), 0);
  reach.SetEntry(1, 2, 1, 0, 1, 1);
  EXPECT_EQ(reach.Find(2, 1, 0, 1, 1), 1);
  CNX_RemoteInputsAddress copy(reach);
  EXPECT_TRUE(copy == reach);
  copy.RemoveAll();
  EXPECT_TRUE(copy != reach);
  EXPECT_TRUE(copy.GetEntry(0) == CNX_RemoteInputsAddress::Entry{});
}

TEST(RemoteInputProperty, AccessListMinusOneReadsBackAs65535) {
  CNX_RemoteInputProperty property(12, 3, 7, -1);
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { property.Serialize(ar); });
  EXPECT_EQ(bytes, (StoredBytes{0x01, 0x00, 0x0C, 0x00, 0x03, 0x00, 0x07, 0x00, 0xFF, 0xFF}));
  CNX_RemoteInputProperty loaded;
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE), 10);
  EXPECT_EQ(loaded.GetInputNumber(), 12);
  EXPECT_EQ(loaded.GetLevel(), 3);
  EXPECT_EQ(loaded.GetFrameID(), 7);
  EXPECT_EQ(loaded.GetAccessListID(), 65535);
}

TEST(RemoteInputProperty, AnotherSchemaReadsNothingMore) {
  const StoredBytes bytes{0x02, 0x00, 0x0C, 0x00, 0x03, 0x00, 0x07, 0x00, 0x01, 0x00};
  CNX_RemoteInputProperty loaded(1, 1, 1, 1);
  EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 2);
  EXPECT_TRUE(loaded == CNX_RemoteInputProperty(1, 1, 1, 1));
  EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }, TRUE), CArchiveException);
}

}  // namespace
