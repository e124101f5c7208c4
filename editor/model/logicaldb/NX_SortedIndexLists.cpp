/*
 * Keeps two lists of logical indexes, one per side, and reorders those numbers while the image's
 * objects stay where they are. Init comes first: it stores the image, which must outlive the use
 * of the lists, and fills them with 0 to count - 1. Sort works on the order the last call left, so
 * sorting by name and then by physical index leaves the items not valid on the level in name
 * order. The getters go from a position to an index and from there to the image's object.
 */
#include "editor/model/logicaldb/NX_SortedIndexLists.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "common/RouterImage.h"

namespace {

// The image's object of either kind.
const CLogicalRouterObject* ObjectOf(const CRouterImage& image, bool bSources, int n) {
  if (bSources) return image.GetLogicalSource(n);
  return image.GetLogicalDestination(n);
}

// A stable sort of one list. Every order here is a strict weak order, so
// the result is the one a neighbour-swapping exchange sort gives.
void SortList(std::vector<int>& order, const CRouterImage& image, bool bSources, int nChoice, int nLevel) {
  const auto object = [&](int n) { return ObjectOf(image, bSources, n); };
  switch (nChoice) {
    case CNX_SortedIndexLists::kByIndex:
      std::stable_sort(order.begin(), order.end());
      break;
    case CNX_SortedIndexLists::kByName:
      // Byte order of unsigned characters: upper case before lower case.
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const CLogicalRouterObject* oa = object(a);
        const CLogicalRouterObject* ob = object(b);
        // A missing object compares as an empty name, so it comes before the named ones.
        return std::strcmp(oa ? oa->GetName() : "", ob ? ob->GetName() : "") < 0;
      });
      break;
    default:
      // Items valid on the level first, by physical index; the others keep
      // their order behind them.
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const CLogicalRouterObject* oa = object(a);
        const CLogicalRouterObject* ob = object(b);
        const bool va = oa && oa->IsValidOnLevel(nLevel);
        const bool vb = ob && ob->IsValidOnLevel(nLevel);
        // Past this line both items are valid or neither is. If neither, va is false and the pair
        // counts as equal, which also keeps a null object from being read.
        if (va != vb) return va;
        return va && oa->GetPhysicalIndex(nLevel) < ob->GetPhysicalIndex(nLevel);
      });
      break;
  }
}

}  // namespace

void CNX_SortedIndexLists::Init(const CRouterImage* pImage) {
  m_pImage = pImage;
  m_nLevelCount = pImage ? pImage->GetLevelEnableFlags().CountBits() : 0;
  m_nSourceCount = pImage ? pImage->GetSourceCount() : 0;
  m_nDestinationCount = pImage ? pImage->GetDestinationCount() : 0;
  m_sourceOrder.resize(m_nSourceCount);
  // Every entry is rewritten, so a second Init drops the order of earlier sorts.
  std::iota(m_sourceOrder.begin(), m_sourceOrder.end(), 0);
  m_destinationOrder.resize(m_nDestinationCount);
  std::iota(m_destinationOrder.begin(), m_destinationOrder.end(), 0);
}

void CNX_SortedIndexLists::Sort(int nChoice, int nLevel) {
  if (!m_pImage) return;
  SortList(m_sourceOrder, *m_pImage, true, nChoice, nLevel);
  SortList(m_destinationOrder, *m_pImage, false, nChoice, nLevel);
}

int CNX_SortedIndexLists::GetSourceIndex(int nPosition) const {
  return nPosition >= 0 && nPosition < static_cast<int>(m_sourceOrder.size()) ? m_sourceOrder[nPosition] : -1;
}

int CNX_SortedIndexLists::GetDestinationIndex(int nPosition) const {
  return nPosition >= 0 && nPosition < static_cast<int>(m_destinationOrder.size()) ? m_destinationOrder[nPosition]
                                                                                  : -1;
}

const CLogicalSource* CNX_SortedIndexLists::GetSource(int nPosition) const {
  const int n = GetSourceIndex(nPosition);
  return m_pImage && n >= 0 ? m_pImage->GetLogicalSource(n) : nullptr;
}

const CLogicalDestination* CNX_SortedIndexLists::GetDestination(int nPosition) const {
  const int n = GetDestinationIndex(nPosition);
  return m_pImage && n >= 0 ? m_pImage->GetLogicalDestination(n) : nullptr;
}

// Afterwards the getters by position answer -1 or null, while the image pointer and the counts
// keep their values until the next Init.
void CNX_SortedIndexLists::Release() {
  m_sourceOrder = {};
  m_destinationOrder = {};
}
