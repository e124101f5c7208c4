// CNX_SortedIndexLists: the logical sources and destinations in the order
// the database print walks them: by logical index, by logical name, or by
// physical index on one level.
#pragma once

#include <vector>

class CRouterImage;
class CLogicalSource;
class CLogicalDestination;

struct CNX_SortedIndexLists {
  // Sort choices.
  static constexpr int kByIndex = 0;
  static constexpr int kByName = 1;
  static constexpr int kByPhysicalIndex = 2;

  // Counts the enabled levels, takes both counts and puts both lists in
  // index order.
  void Init(const CRouterImage* pImage);
  // 0 by index, 1 by name, anything else by physical index on the level.
  // Each list is sorted by itself and stably: equal entries keep their
  // previous order.
  void Sort(int nChoice, int nLevel);
  // The object at a position of the order; null outside the list.
  const CLogicalSource* GetSource(int nPosition) const;
  const CLogicalDestination* GetDestination(int nPosition) const;
  // The number stored at a position; -1 outside the list.
  int GetSourceIndex(int nPosition) const;
  int GetDestinationIndex(int nPosition) const;
  int GetLevelCount() const { return m_nLevelCount; }
  int GetSourceCount() const { return m_nSourceCount; }
  int GetDestinationCount() const { return m_nDestinationCount; }
  // Frees both lists.
  void Release();

  const CRouterImage* m_pImage = nullptr;
  int m_nLevelCount = 0;
  int m_nSourceCount = 0;
  int m_nDestinationCount = 0;
  std::vector<int> m_sourceOrder;
  std::vector<int> m_destinationOrder;
};
