/*
 * Orders two names by cutting each at its first digit: the texts before the cut are compared as
 * bytes, then the digit runs as numbers. If either name has no digit, the whole texts are compared
 * as bytes.
 */
#include "editor/model/logicaldb/CompareNaturalNames.h"

#include <cstring>

#include "editor/widgets/SortHelper.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Without a digit this returns the terminator, so a caller tests the character pointed to, not the
// pointer.
const char* FirstDigit(const char* s) {
  while (*s && !IsDigit(*s)) ++s;
  return s;
}

const char* EndOfDigits(const char* s) {
  while (IsDigit(*s)) ++s;
  return s;
}

// Byte order of [a, endA) and [b, endB) as unsigned characters (Latin-1);
// a text that is the start of the other sorts first.
int CompareBytes(const char* a, const char* endA, const char* b, const char* endB) {
  for (; a < endA && b < endB; ++a, ++b) {
    const unsigned char ca = static_cast<unsigned char>(*a);
    const unsigned char cb = static_cast<unsigned char>(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a < endA) return 1;
  if (b < endB) return -1;
  return 0;
}

}  // namespace

int CompareNaturalNames(const char* first, const char* second) {
  const char* a = first ? first : "";
  const char* b = second ? second : "";
  const std::size_t lenA = std::strlen(a);
  const std::size_t lenB = std::strlen(b);
  if (lenA == lenB && std::memcmp(a, b, lenA) == 0) return 0;

  const char* digitA = FirstDigit(a);
  const char* digitB = FirstDigit(b);
  if (*digitA && *digitB) {
    const int prefix = CompareBytes(a, digitA, b, digitB);
    if (prefix) return prefix;
    // Only the digit runs are passed on, so text after them never breaks a tie.
    return CompareDigitRuns(digitA, EndOfDigits(digitA), digitB, EndOfDigits(digitB));
  }
  return CompareBytes(a, a + lenA, b, b + lenB);
}
