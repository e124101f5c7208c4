// The device tree's record and subtree operations, and the small list and
// tree items.
#include "editor/model/devices/DeviceTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/model/devices/NX_OutOfRangeMatrix.h"
#include "editor/model/devices/NX_RouterExtendedAlarm.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

namespace {

// "depth id kind label" per node in pre-order.
std::vector<std::string> Shape(const CDeviceTree& tree) {
  std::vector<std::string> lines;
  for (const CDeviceTree::Node* p = tree.GetRoot(); p; p = CDeviceTree::NextPreOrder(p))
    lines.push_back(std::to_string(CDeviceTree::Depth(p)) + " " + std::to_string(p->item.m_nID) + " " +
                    std::to_string(p->item.m_nKind) + " " + static_cast<LPCTSTR>(p->item.m_strLabel));
  return lines;
}

struct StoredNode {
  int depth;
  int id;
  int kind;
  const char* label;
};

StoredBytes StoredTree(WORD wSchema, const std::vector<StoredNode>& nodes,
                       const std::vector<std::pair<const char*, int>>& states = {}) {
  return StoreToBytes([&](CArchive& ar) {
    ar << wSchema << static_cast<int>(nodes.size());
    for (const StoredNode& n : nodes) {
      ar << n.depth;
      CDeviceTreeItem(n.id, n.kind, n.label).Serialize(ar);
    }
    if (wSchema < 2) return;
    ar << static_cast<int>(states.size());
    for (const auto& [key, state] : states) ar << CString(key) << state;
  });
}

CDeviceTree Load(const StoredBytes& bytes, BOOL bStrict = TRUE) {
  CDeviceTree tree;
  LoadFromBytes(bytes, [&](CArchive& ar) { tree.Serialize(ar); }, bStrict);
  return tree;
}

TEST(DeviceTreeTest, AnEmptyTreeStoresSchemaAndTwoZeroCounts) {
  CDeviceTree tree;
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { tree.Serialize(ar); });
  EXPECT_EQ((StoredBytes{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}), bytes);
  EXPECT_EQ(0, Load(bytes).GetNodeCount());
}

TEST(DeviceTreeTest, NodesArePlacedByTheirDepths) {
  const std::vector<StoredNode> nodes = {
      {0, 0, 1, "Root"}, {1, 1, 1, "Routers"}, {2, 2, 2, "7"}, {2, 5, 2, "8"}, {1, 3, 1, "Panels"},
      {2, 4, 2, "9"},    {3, 6, 1, "Deep"},    {1, 7, 1, "New Folder"}};
  CDeviceTree tree = Load(StoredTree(2, nodes, {{"h1", 1}, {"h2", 0}}));
  EXPECT_EQ((std::vector<std::string>{"0 0 1 Root", "1 1 1 Routers", "2 2 2 7", "2 5 2 8", "1 3 1 Panels",
                                      "2 4 2 9", "3 6 1 Deep", "1 7 1 New Folder"}),
            Shape(tree));
  EXPECT_EQ(1, tree.GetExpandedState("h1", -1));
  EXPECT_EQ(0, tree.GetExpandedState("h2", -1));
  for (int id = 0; id < 8; ++id) EXPECT_TRUE(tree.GetIDManager().IsUsed(id)) << id;

  // Stored again, the same bytes; a copy has the same shape and table.
  const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { tree.Serialize(ar); });
  EXPECT_EQ(StoredTree(2, nodes, {{"h1", 1}, {"h2", 0}}), bytes);
  CDeviceTree copy(tree);
  EXPECT_EQ(Shape(tree), Shape(copy));
  EXPECT_EQ(bytes, StoreToBytes([&](CArchive& ar) { copy.Serialize(ar); }));
}

TEST(DeviceTreeTest, ADuplicateIDGetsTheLowestFreeOne) {
  CDeviceTree tree = Load(StoredTree(2, {{0, 0, 1, "Root"}, {1, 4, 1, "A"}, {1, 4, 1, "B"}}));
  EXPECT_EQ((std::vector<std::string>{"0 0 1 Root", "1 4 1 A", "1 1 1 B"}), Shape(tree));
}

// IDs outside 0-999 are not the pool's: each such item takes the lowest
// free ID, so two of them no longer share one and both are found.
TEST(DeviceTreeTest, AnIDOutsideThePoolGetsTheLowestFreeOne) {
  CDeviceTree tree = Load(StoredTree(
      2, {{0, 0, 1, "Root"}, {1, 1000, 1, "A"}, {1, 1000, 1, "B"}, {1, -5, 2, "C"}, {1, 3, 1, "D"}}));
  EXPECT_EQ((std::vector<std::string>{"0 0 1 Root", "1 1 1 A", "1 2 1 B", "1 3 2 C", "1 4 1 D"}), Shape(tree));
  for (int id : {1, 2, 3, 4}) {
    ASSERT_NE(tree.FindItem(id), nullptr) << id;
    EXPECT_TRUE(tree.GetIDManager().IsUsed(id)) << id;
  }
  EXPECT_EQ(tree.FindItem(1000), nullptr);
}

TEST(DeviceTreeTest, ASchemaOneTreeHasAnEmptyStateTable) {
  CDeviceTree tree;
  tree.SetExpandedState("left over", 1);
  const StoredBytes bytes = StoredTree(1, {{0, 0, 1, "Root"}, {1, 1, 2, "3"}});
  EXPECT_EQ(static_cast<LONGLONG>(bytes.size()), LoadFromBytes(bytes, [&](CArchive& ar) { tree.Serialize(ar); }, TRUE));
  EXPECT_TRUE(tree.GetExpandedStates().empty());
  EXPECT_EQ(2, tree.GetNodeCount());
}

TEST(DeviceTreeTest, BadDepthsAndSchemasAreRefused) {
  struct Case {
    std::vector<StoredNode> nodes;
  };
  // A first node below the top level, a jump of two levels, a negative depth.
  const std::vector<std::vector<StoredNode>> bad = {
      {{1, 0, 1, "Root"}},
      {{0, 0, 1, "Root"}, {2, 1, 1, "A"}},
      {{0, 0, 1, "Root"}, {1, 1, 1, "A"}, {-1, 2, 1, "B"}},
  };
  for (const auto& nodes : bad) {
    for (BOOL bStrict : {FALSE, TRUE}) {
      CDeviceTree tree;
      EXPECT_THROW(Load(StoredTree(2, nodes), bStrict), CArchiveException);
    }
  }
  // An unknown schema leaves the tree as it was (strict: an error).
  CDeviceTree tree;
  tree.Reset();
  const StoredBytes bytes = StoredTree(3, {{0, 0, 1, "X"}});
  EXPECT_EQ(2, LoadFromBytes(bytes, [&](CArchive& ar) { tree.Serialize(ar); }, FALSE));
  EXPECT_EQ((std::vector<std::string>{"0 0 1 Root"}), Shape(tree));
  EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { tree.Serialize(ar); }, TRUE), CArchiveException);
}

class DeviceTreeFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    m_tree = Load(StoredTree(2, {{0, 0, 1, "Root"},
                                 {1, 1, 1, "Folder"},
                                 {2, 2, 2, "10"},
                                 {2, 3, 1, "Inner"},
                                 {3, 4, 2, "11"},
                                 {2, 5, 2, "12"},
                                 {1, 6, 1, "Sibling"},
                                 {2, 7, 2, "13"},
                                 {1, 8, 1, "Folders"},
                                 {2, 9, 1, "Empty"}}));
  }
  CDeviceTree::Node* Find(int nID) { return m_tree.FindItem(nID); }
  CDeviceTree m_tree;
};

TEST_F(DeviceTreeFolders, CollectingAndRemovingAFolderTouchesItsSubtreeOnly) {
  std::vector<CString> labels;
  m_tree.CollectDevices(Find(1), labels);
  EXPECT_EQ((std::vector<CString>{"10", "11", "12"}), labels);
  m_tree.CollectDevices(Find(8), labels);
  EXPECT_TRUE(labels.empty()) << "a folder of folders holds no device";
  EXPECT_EQ(Find(6), CDeviceTree::NextAtSameDepth(Find(1)));
  EXPECT_EQ(Find(3), CDeviceTree::NextAtSameDepth(Find(2)));
  EXPECT_EQ(Find(7), CDeviceTree::NextAtSameDepth(Find(5)));
  EXPECT_EQ(nullptr, CDeviceTree::NextAtSameDepth(Find(4)));

  m_tree.RemoveSubtreeCollectDevices(Find(1), labels);
  EXPECT_EQ((std::vector<CString>{"10", "11", "12"}), labels);
  for (int id : {1, 2, 3, 4, 5}) EXPECT_FALSE(m_tree.GetIDManager().IsUsed(id)) << id;
  for (int id : {0, 6, 7, 8, 9}) EXPECT_TRUE(m_tree.GetIDManager().IsUsed(id)) << id;
  EXPECT_EQ(5, m_tree.GetNodeCount());
  m_tree.RemoveSubtree(Find(9));
  EXPECT_FALSE(m_tree.GetIDManager().IsUsed(9));
  EXPECT_TRUE(m_tree.GetIDManager().IsUsed(8));
  EXPECT_EQ(4, m_tree.GetNodeCount());
}

TEST(ListItemsTest, NewItemsAndTheirComparisons) {
  CDeviceTreeItem item;
  EXPECT_EQ(-1, item.m_nID);
  EXPECT_EQ(-1, item.m_nKind);
  EXPECT_TRUE(item.m_strLabel.IsEmpty());

  CNX_OutOfRangeMatrix row;
  EXPECT_EQ(0x1A, row.m_nDeviceType);
  for (int n : {row.GetID(), row.m_nFrameID, row.m_nMatrixID, row.m_nComponentID, row.m_nLevel, row.m_nSourceOffset,
                row.m_nDestinationOffset})
    EXPECT_EQ(-1, n);
  EXPECT_EQ(0, row.m_nExtra);
  CNX_OutOfRangeMatrix copy(row);
  copy.m_nExtra = 2;
  EXPECT_FALSE(copy == row);
  copy = row;
  EXPECT_TRUE(copy == row);

  CNX_RouterExtendedAlarm alarm;
  EXPECT_EQ(-1, alarm.GetID());
  EXPECT_EQ(-1, alarm.GetAlarmNumber());
  EXPECT_EQ(0, alarm.GetAvailability());
  alarm.SetAlarmNumber(17);
  CNX_RouterExtendedAlarm other(alarm);
  EXPECT_TRUE(other == alarm);
  other.SetAvailability(1);
  EXPECT_TRUE(other != alarm);
  EXPECT_FALSE(static_cast<const CItemInfo&>(other) == static_cast<const CItemInfo&>(alarm));
}

}  // namespace
