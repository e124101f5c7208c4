/*
 * Sorts parallel arrays of ids, keys and data so that one position still describes one entry in
 * all of them. The sort methods copy the caller's arrays into members, let SortEntries reorder
 * those and copy them back. CompareEntries goes by id or by key, and keys compare as m_nSortMode
 * says. Fewer than two entries or arrays of unequal size leave the caller's arrays as they were.
 */
#include "editor/widgets/SortHelper.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "editor/base/utilities/EditorUtilities.h"
#include "platform/core/String.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Lower case as the C library's comparison without case takes it (the C
// locale: only A to Z change).
int Lower(char c) {
  // Going through unsigned char makes bytes above 127 sort after the ASCII letters instead of as
  // negative numbers.
  const int u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
}

}  // namespace

// Compares two runs of digits by value without converting them, so a run of any length cannot
// overflow. With leading zeros skipped, the longer run is the larger number: 007 against 12 is one
// digit against two, giving -1. Runs of equal length are decided by the first digit that differs,
// and 007 equals 7.
int CompareDigitRuns(const char* a, const char* endA, const char* b, const char* endB) {
  while (a < endA && *a == '0') ++a;
  while (b < endB && *b == '0') ++b;
  if (endA - a != endB - b) return endA - a < endB - b ? -1 : 1;
  for (; a < endA; ++a, ++b)
    if (*a != *b) return *a < *b ? -1 : 1;
  return 0;
}

CSortHelper::CSortHelper(int nSortMode) : m_nSortMode(nSortMode) {}

CSortHelper::~CSortHelper() = default;

// Walks both texts run by run, digits against digits and letters against letters. "item2" sorts
// before "item10" because the text runs agree and 2 is less than 10. Where one has a digit and the
// other a letter, the digit sorts first.
int CSortHelper::CompareNatural(LPCSTR lpszA, LPCSTR lpszB) {
  const char* a = lpszA ? lpszA : "";
  const char* b = lpszB ? lpszB : "";
  // Null counts as empty, and an empty text sorts before any other.
  if (!*a || !*b) return *a ? 1 : (*b ? -1 : 0);
  for (;;) {
    const bool da = IsDigit(*a);
    const bool db = IsDigit(*b);
    if (da && db) {
      const char* endA = a;
      const char* endB = b;
      while (IsDigit(*endA)) ++endA;
      while (IsDigit(*endB)) ++endB;
      const int c = CompareDigitRuns(a, endA, b, endB);
      if (c) return c;
      a = endA;
      b = endB;
    } else if (da) {
      return -1;
    } else if (db) {
      return 1;
    } else {
      // Two text runs compare as whole texts without case: the shorter of
      // two runs that agree sorts first.
      for (;; ++a, ++b) {
        const bool overA = !*a || IsDigit(*a);
        const bool overB = !*b || IsDigit(*b);
        if (overA || overB) {
          // Only one run has ended: "ab1" sorts before "abc" because its text run stops at the
          // digit.
          if (!(overA && overB)) return overA ? -1 : 1;
          break;
        }
        const int ca = Lower(*a), cb = Lower(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
      }
    }
    // All runs so far were equal, so a text that ends here sorts first: "file" before "file2".
    if (!*a) return *b ? -1 : 0;
    if (!*b) return 1;
  }
}

int CSortHelper::CompareText(LPCSTR lpszA, LPCSTR lpszB) const {
  switch (m_nSortMode) {
    case kCaseInsensitive:
      return CompareNoCase(lpszA ? lpszA : "", lpszB ? lpszB : "");
    case kNatural:
      return CompareNatural(lpszA, lpszB);
    // Under any other mode all keys are equal, and the stable sort leaves the entries in their
    // given order.
    default:
      return 0;
  }
}

void CSortHelper::Sort(CWordArray& ids, CStringArray& keys, int nSortMode) {
  if (ids.GetSize() < 2 || keys.GetSize() != ids.GetSize()) return;
  m_nSortMode = nSortMode;
  m_ids.Copy(ids);
  m_keys.Copy(keys);
  // SortEntries reorders every array that is not empty, so data left from an earlier call must go:
  // its size may not match these ids.
  m_data.RemoveAll();
  SortEntries(SortBy::Key);
  ids.Copy(m_ids);
  keys.Copy(m_keys);
}

void CSortHelper::SortWithData(CWordArray& ids, CStringArray& keys, CDWordArray& data, int nSortMode) {
  if (ids.GetSize() < 2 || keys.GetSize() != ids.GetSize() || data.GetSize() != ids.GetSize()) return;
  m_nSortMode = nSortMode;
  m_ids.Copy(ids);
  m_keys.Copy(keys);
  m_data.Copy(data);
  SortEntries(SortBy::Key);
  ids.Copy(m_ids);
  keys.Copy(m_keys);
  data.Copy(m_data);
}

void CSortHelper::SortIds(CWordArray& ids) {
  if (ids.GetSize() < 2) return;
  m_keys.RemoveAll();
  m_data.RemoveAll();
  m_ids.Copy(ids);
  SortEntries(SortBy::Id);
  ids.Copy(m_ids);
}

void CSortHelper::SortIdsWithKeys(CWordArray& ids, CStringArray& keys) {
  if (ids.GetSize() < 2 || keys.GetSize() != ids.GetSize()) return;
  m_data.RemoveAll();
  m_ids.Copy(ids);
  m_keys.Copy(keys);
  SortEntries(SortBy::Id);
  ids.Copy(m_ids);
  keys.Copy(m_keys);
}

int CSortHelper::CompareEntries(INT_PTR a, INT_PTR b, SortBy by) const {
  if (by == SortBy::Id) {
    const WORD x = m_ids[a], y = m_ids[b];
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  return CompareText(m_keys[a], m_keys[b]);
}

// A merge sort of the positions, then every array is laid out in that order:
// O(n log n) whatever the input (re-sorting a sorted list is the usual case),
// and entries that compare equal keep the order they came in.
void CSortHelper::SortEntries(SortBy by) {
  const INT_PTR n = m_ids.GetSize();
  std::vector<INT_PTR> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), INT_PTR{0});
  // The test must be strictly less than 0; the standard sort requires that equal entries give
  // false.
  std::stable_sort(order.begin(), order.end(),
                   [&](INT_PTR a, INT_PTR b) { return CompareEntries(a, b, by) < 0; });
  CWordArray ids;
  ids.SetSize(n);
  // order[i] is the old position of the entry that moves to i: ids 30, 10, 20 give order 1, 2, 0
  // and the result 10, 20, 30. A separate array is filled because writing in place would overwrite
  // ids not yet moved.
  for (INT_PTR i = 0; i < n; ++i) ids[i] = m_ids[order[static_cast<size_t>(i)]];
  m_ids.Copy(ids);
  if (!m_keys.IsEmpty()) {
    CStringArray keys;
    keys.SetSize(n);
    for (INT_PTR i = 0; i < n; ++i) keys[i] = m_keys[order[static_cast<size_t>(i)]];
    m_keys.Copy(keys);
  }
  if (!m_data.IsEmpty()) {
    CDWordArray data;
    data.SetSize(n);
    for (INT_PTR i = 0; i < n; ++i) data[i] = m_data[order[static_cast<size_t>(i)]];
    m_data.Copy(data);
  }
}
