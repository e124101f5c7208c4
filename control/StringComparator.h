// Natural-order comparison of source and destination names for the control
// program's sorted lists: numbers inside names sort by value (Cam 2 before
// Cam 10). Not the editor's sorting helper, whose rules differ.
#pragma once

#include <string>

#include "platform/core/WinTypes.h"

// Compares two names token by token: separator characters cut the tokens,
// all-digit tokens compare by value, any other pair of tokens as text.
class CStringComparator {
 public:
  // One blank separates tokens; the decimal digits make a token numeric.
  CStringComparator();
  CStringComparator(LPCSTR lpszSeparators, LPCSTR lpszDigits);
  virtual ~CStringComparator() = default;
  CStringComparator(const CStringComparator&) = default;
  CStringComparator& operator=(const CStringComparator&) = default;

  // -1, 0 or 1. A text that runs out of tokens first compares equal, so
  // "Cam" and "Cam 1" give 0. Null pointers count as empty texts.
  int Compare(LPCSTR lpszFirst, LPCSTR lpszSecond) const;

  const std::string& GetSeparators() const { return m_separators; }
  const std::string& GetDigits() const { return m_digits; }

 private:
  bool IsNumeric(const std::string& token) const;

  std::string m_separators;
  std::string m_digits;
};
