// Natural order of names that end in numbers (Frame 2 before Frame 10), used
// by the editor's sorted lists of levels, user groups and servers.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// Negative when first sorts before second, 0 when they sort alike, positive
// after. Equal texts give 0. When both contain a digit, the parts before the
// first digit decide (byte by byte); with equal parts the numbers from the
// first digit on decide, however long they are (A01 equals A1, and A1x
// equals A1y). Otherwise the plain byte order of the texts decides. Null
// counts as empty.
//
// The order is not transitive ("1" < " 1" < " A" < "1"): sort with
// SortByNaturalNames or an insertion that walks a bounded range, never with
// an algorithm that trusts the order to keep it inside the range.
int CompareNaturalNames(const char* first, const char* second);

// Sorts items ascending by CompareNaturalNames of nameOf(item) with a
// bottom-up merge sort: stable, every access inside the array, whatever
// the comparison answers.
template <class T, class NameOf>
void SortByNaturalNames(std::vector<T>& items, NameOf nameOf) {
  const std::size_t n = items.size();
  if (n < 2) return;
  std::vector<T> buffer(n);
  std::vector<T>* from = &items;
  std::vector<T>* to = &buffer;
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = lo + width < n ? lo + width : n;
      const std::size_t hi = lo + 2 * width < n ? lo + 2 * width : n;
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) {
        // The right one goes first only when it sorts strictly before.
        if (CompareNaturalNames(nameOf((*from)[j]), nameOf((*from)[i])) < 0)
          (*to)[k++] = std::move((*from)[j++]);
        else
          (*to)[k++] = std::move((*from)[i++]);
      }
      while (i < mid) (*to)[k++] = std::move((*from)[i++]);
      while (j < hi) (*to)[k++] = std::move((*from)[j++]);
    }
    std::swap(from, to);
  }
  if (from != &items) items = std::move(*from);
}
