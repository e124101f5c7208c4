// CSortHelper: the editor's natural-order sorting of names, so that lists of
// frame slots, modules and matrices read Slot 2 before Slot 10. Its rules
// are the editor's own and differ from the control program's comparator.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/WinTypes.h"

// Compares two runs of decimal digits [a, endA) and [b, endB) by their
// value, however long they are: leading zeros do not count, a longer number
// is the larger one. -1, 0 or 1; no machine integer, so nothing overflows.
int CompareDigitRuns(const char* a, const char* endA, const char* b, const char* endB);

// Sorts parallel arrays of 16-bit identifiers, their texts and extra values
// by text (case-insensitive or natural order) or by identifier.
class CSortHelper {
 public:
  // Comparison modes; any other value makes every comparison equal.
  static constexpr int kCaseInsensitive = 2;
  static constexpr int kNatural = 3;

  explicit CSortHelper(int nSortMode = kNatural);
  virtual ~CSortHelper();
  CSortHelper(const CSortHelper&) = delete;
  CSortHelper& operator=(const CSortHelper&) = delete;

  int GetSortMode() const { return m_nSortMode; }

  // -1, 0 or 1 by the current mode. Null texts count as empty.
  int CompareText(LPCSTR lpszA, LPCSTR lpszB) const;

  // Sorts identifiers and keys together by key in ascending CompareText
  // order of the given mode. Fewer than two identifiers, or a key array of
  // another length, leave both arrays untouched.
  void Sort(CWordArray& ids, CStringArray& keys, int nSortMode);
  // The same with a third parallel array that moves with its identifier;
  // all three arrays must have the same length.
  void SortWithData(CWordArray& ids, CStringArray& keys, CDWordArray& data, int nSortMode);
  // Sorts the identifiers ascending by value.
  void SortIds(CWordArray& ids);
  // Sorts by identifier value; each key moves with its identifier.
  void SortIdsWithKeys(CWordArray& ids, CStringArray& keys);

  // Natural order of two texts: runs of digits compare by value and sort
  // before text runs, text runs compare without regard to case.
  static int CompareNatural(LPCSTR lpszA, LPCSTR lpszB);

 private:
  // Which field the sort compares.
  enum class SortBy { Key, Id };

  int CompareEntries(INT_PTR a, INT_PTR b, SortBy by) const;
  // Sorts the working copies in place by the given field.
  void SortEntries(SortBy by);

  int m_nSortMode;
  CWordArray m_ids;
  CStringArray m_keys;
  CDWordArray m_data;
};
