// The device tree's item entries: first-match lookups and removal, the walk,
// and that entries and lists store and equal nothing.
#include <gtest/gtest.h>

#include "editor/base/utilities/NX_TreeItemData.h"
#include "editor/base/utilities/NX_TreeItemDataList.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

namespace {

HTREEITEM Item(intptr_t n) { return reinterpret_cast<HTREEITEM>(n); }

TEST(NX_TreeItemDataListTest, FindAndRemoveActOnTheFirstEntryOfAnItem) {
  int first = 1, second = 2, other = 3;
  CNX_TreeItemDataList list;
  list.AddItem(Item(10), &first);
  list.AddItem(Item(20), &other);
  list.AddItem(Item(10), &second);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.FindRecord(Item(10)), &first);
  list.RemoveItem(Item(10));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.FindRecord(Item(10)), &second);
  list.RemoveItem(Item(99));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.FindRecord(Item(99)), nullptr);

  POSITION pos = list.GetHeadPosition();
  EXPECT_EQ(list.GetNextRecord(pos), &other);
  EXPECT_EQ(list.GetNextRecord(pos), &second);
  EXPECT_EQ(pos, nullptr);
  EXPECT_EQ(list.GetNextRecord(pos), nullptr);

  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

TEST(NX_TreeItemDataListTest, NothingIsStoredCopiedOrEqual) {
  CNX_TreeItemDataList list, copy;
  int record = 0;
  list.AddItem(Item(1), &record);
  CNX_TreeItemData entry;
  entry.SetTreeItem(Item(5));
  entry.SetRecord(&record);

  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    list.Serialize(ar);
    entry.Serialize(ar);
  }
  EXPECT_EQ(file.GetLength(), 0u);

  copy = list;
  EXPECT_EQ(copy.GetCount(), 0);
  EXPECT_FALSE(list == list);
  EXPECT_TRUE(list != list);
  CNX_TreeItemData other;
  other = entry;
  EXPECT_EQ(other.GetTreeItem(), nullptr);
  EXPECT_FALSE(entry == entry);
  EXPECT_TRUE(entry != entry);
}

}  // namespace
