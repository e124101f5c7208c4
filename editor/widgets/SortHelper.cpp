#include "editor/widgets/SortHelper.h"

#include <utility>

#include "platform/core/String.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Lower case as the C library's comparison without case takes it (the C
// locale: only A to Z change).
int Lower(char c) {
  const int u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
}

// The C library's comparison of two whole texts without case: -1, 0 or 1.
int CompareNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int ca = Lower(*a), cb = Lower(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

}  // namespace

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

int CSortHelper::CompareNatural(LPCSTR lpszA, LPCSTR lpszB) {
  const char* a = lpszA ? lpszA : "";
  const char* b = lpszB ? lpszB : "";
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
          if (!(overA && overB)) return overA ? -1 : 1;
          break;
        }
        const int ca = Lower(*a), cb = Lower(*b);
        if (ca != cb) return ca < cb ? -1 : 1;
      }
    }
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
    default:
      return 0;
  }
}

void CSortHelper::Sort(CWordArray& ids, CStringArray& keys, int nSortMode) {
  if (ids.GetSize() < 2 || keys.GetSize() != ids.GetSize()) return;
  m_nSortMode = nSortMode;
  m_ids.Copy(ids);
  m_keys.Copy(keys);
  m_data.RemoveAll();
  QuickSort(0, m_ids.GetSize() - 1, SortBy::Key);
  ids.Copy(m_ids);
  keys.Copy(m_keys);
}

void CSortHelper::SortWithData(CWordArray& ids, CStringArray& keys, CDWordArray& data, int nSortMode) {
  if (ids.GetSize() < 2 || keys.GetSize() != ids.GetSize() || data.GetSize() != ids.GetSize()) return;
  m_nSortMode = nSortMode;
  m_ids.Copy(ids);
  m_keys.Copy(keys);
  m_data.Copy(data);
  QuickSort(0, m_ids.GetSize() - 1, SortBy::Key);
  ids.Copy(m_ids);
  keys.Copy(m_keys);
  data.Copy(m_data);
}

void CSortHelper::SortIds(CWordArray& ids) {
  if (ids.GetSize() < 2) return;
  m_keys.RemoveAll();
  m_data.RemoveAll();
  m_ids.Copy(ids);
  QuickSort(0, m_ids.GetSize() - 1, SortBy::Id);
  ids.Copy(m_ids);
}

void CSortHelper::SortIdsWithKeys(CWordArray& ids, CStringArray& keys) {
  if (ids.GetSize() < 2 || keys.GetSize() != ids.GetSize()) return;
  m_data.RemoveAll();
  m_ids.Copy(ids);
  m_keys.Copy(keys);
  QuickSort(0, m_ids.GetSize() - 1, SortBy::Id);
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

void CSortHelper::CopyEntry(INT_PTR to, INT_PTR from) {
  m_ids[to] = m_ids[from];
  if (!m_keys.IsEmpty()) m_keys[to] = m_keys[from];
  if (!m_data.IsEmpty()) m_data[to] = m_data[from];
}

void CSortHelper::SwapEntries(INT_PTR a, INT_PTR b) {
  std::swap(m_ids[a], m_ids[b]);
  if (!m_keys.IsEmpty()) std::swap(m_keys[a], m_keys[b]);
  if (!m_data.IsEmpty()) std::swap(m_data[a], m_data[b]);
}

// The partitioning keeps the editor's order of equal keys (the sort is not
// stable). The smaller part recurses and the larger one loops, so already
// sorted lists cannot run the stack out.
void CSortHelper::QuickSort(INT_PTR start, INT_PTR end, SortBy by) {
  while (start < end) {
    // The pivot stays in place at start until the partition ends.
    const WORD pivotId = m_ids[start];
    const CString pivotKey = m_keys.IsEmpty() ? CString() : m_keys[start];
    const DWORD pivotData = m_data.IsEmpty() ? 0 : m_data[start];
    INT_PTR i = start, j = end;
    for (;;) {
      while (i < end && CompareEntries(i, start, by) <= 0) ++i;
      while (j > 0 && CompareEntries(j, start, by) > 0) --j;
      if (i >= j) break;
      SwapEntries(i, j);
    }
    CopyEntry(start, j);
    m_ids[j] = pivotId;
    if (!m_keys.IsEmpty()) m_keys[j] = pivotKey;
    if (!m_data.IsEmpty()) m_data[j] = pivotData;
    if (j - start < end - j) {
      QuickSort(start, j - 1, by);
      start = j + 1;
    } else {
      QuickSort(j + 1, end, by);
      end = j - 1;
    }
  }
}
