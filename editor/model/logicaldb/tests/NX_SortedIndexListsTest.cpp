#include <gtest/gtest.h>

#include <vector>

#include "common/RouterImage.h"
#include "editor/model/logicaldb/NX_SortedIndexLists.h"

namespace {

std::vector<int> Sources(const CNX_SortedIndexLists& lists) {
  std::vector<int> order;
  for (int i = 0; i < lists.GetSourceCount(); ++i) order.push_back(lists.GetSourceIndex(i));
  return order;
}

std::vector<int> Destinations(const CNX_SortedIndexLists& lists) {
  std::vector<int> order;
  for (int i = 0; i < lists.GetDestinationCount(); ++i) order.push_back(lists.GetDestinationIndex(i));
  return order;
}

TEST(SortedIndexLists, OrdersByIndexNameAndPhysicalIndex) {
  CRouterImage image;
  image.SetLevelEnableFlags(CNXBitFlag(0x000B));  // levels 0, 1 and 3
  image.SetPhysicalSourceCount(3, 64);
  image.SetLogicalSourceCount(6);
  image.SetLogicalDestinationCount(3);
  const char* names[] = {"vtr", "VTR", "Cam 2", "VTR", "Cam 10", "A"};
  // Sources 1, 3 and 4 are valid on level 3, with physical indexes 9, 2, 5.
  const int level3[] = {-1, 9, -1, 2, 5, -1};
  for (int i = 0; i < 6; ++i) {
    CLogicalSource* s = image.GetLogicalSource(i);
    s->SetName(names[i]);
    s->SetValidLevelFlags(CNXBitFlag(level3[i] >= 0 ? 0x0009 : 0x0001));
    s->SetPhysicalIndex(3, level3[i] >= 0 ? level3[i] : 0);
  }
  const char* destinationNames[] = {"b", "a", "B"};
  for (int i = 0; i < 3; ++i) image.GetLogicalDestination(i)->SetName(destinationNames[i]);

  CNX_SortedIndexLists lists;
  lists.Init(&image);
  EXPECT_EQ(lists.GetLevelCount(), 3);
  EXPECT_EQ(Sources(lists), (std::vector<int>{0, 1, 2, 3, 4, 5}));

  // By name: bytes, upper case first, equal names in their earlier order.
  lists.Sort(CNX_SortedIndexLists::kByName, 0);
  EXPECT_EQ(Sources(lists), (std::vector<int>{5, 4, 2, 1, 3, 0}));
  EXPECT_EQ(Destinations(lists), (std::vector<int>{2, 1, 0}));
  EXPECT_STREQ(lists.GetSource(0)->GetName(), "A");
  EXPECT_STREQ(lists.GetDestination(0)->GetName(), "B");

  // By physical index on level 3: the valid ones first by index, then the
  // others in the order they had.
  lists.Sort(CNX_SortedIndexLists::kByPhysicalIndex, 3);
  EXPECT_EQ(Sources(lists), (std::vector<int>{3, 4, 1, 5, 2, 0}));
  lists.Sort(7, 3);  // any other choice is the physical order too
  EXPECT_EQ(Sources(lists), (std::vector<int>{3, 4, 1, 5, 2, 0}));

  lists.Sort(CNX_SortedIndexLists::kByIndex, 0);
  EXPECT_EQ(Sources(lists), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(lists.GetSource(6), nullptr);
  EXPECT_EQ(lists.GetSourceIndex(-1), -1);

  lists.Release();
  EXPECT_EQ(lists.GetSource(0), nullptr);
  EXPECT_EQ(lists.GetDestinationIndex(0), -1);
}

}  // namespace
