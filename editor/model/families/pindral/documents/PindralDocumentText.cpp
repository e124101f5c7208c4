#include "editor/model/families/pindral/documents/PindralDocumentText.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace pindral_text {

namespace {

// strtol's number kept within an int; end points after it (or at the text
// when there was none).
int ClampedNumber(const char* text, const char** end) {
  char* stop = nullptr;
  const long v = std::strtol(text, &stop, 10);
  *end = stop;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

int ScanNumbers(LPCTSTR lpszText, LPCTSTR lpszPattern, int* pValues, int nMax) {
  if (!lpszText || !lpszPattern) return 0;
  const char* t = lpszText;
  int nRead = 0;
  for (const char* p = lpszPattern; *p; ++p) {
    if (p[0] == '%' && p[1] == 'd') {
      if (nRead >= nMax) return nRead;
      const char* end = t;
      const int v = ClampedNumber(t, &end);
      if (end == t) return nRead;
      pValues[nRead++] = v;
      t = end;
      ++p;
      continue;
    }
    if (*t != *p) return nRead;
    ++t;
  }
  return nRead;
}

int ReadNumber(LPCTSTR lpszText) {
  if (!lpszText) return 0;
  const char* end = lpszText;
  return ClampedNumber(lpszText, &end);
}

BOOL MakeAddress(const int* pOctets, DWORD& dwAddress) {
  DWORD value = 0;
  for (int i = 0; i < 4; ++i) {
    if (pOctets[i] < 0 || pOctets[i] > 255) return FALSE;
    value = (value << 8) | static_cast<DWORD>(pOctets[i]);
  }
  dwAddress = value;
  return TRUE;
}

BOOL ParseDottedAddress(LPCTSTR lpszText, DWORD& dwAddress) {
  if (!lpszText) return FALSE;
  int octets[4] = {0, 0, 0, 0};
  const char* t = lpszText;
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && *t++ != '.') return FALSE;
    // Digits only: no blanks, no signs inside an address.
    if (!std::isdigit(static_cast<unsigned char>(*t))) return FALSE;
    int v = 0;
    while (std::isdigit(static_cast<unsigned char>(*t))) {
      v = v * 10 + (*t++ - '0');
      if (v > 255) return FALSE;
    }
    octets[i] = v;
  }
  if (*t != '\0') return FALSE;
  return MakeAddress(octets, dwAddress);
}

CString FormatDecimal(int n) {
  CString text;
  text.Format("%d", n);
  return text;
}

CString FormatDottedAddress(DWORD dwAddress) {
  CString text;
  text.Format("%u.%u.%u.%u", static_cast<unsigned>(dwAddress >> 24) & 0xFF,
              static_cast<unsigned>(dwAddress >> 16) & 0xFF, static_cast<unsigned>(dwAddress >> 8) & 0xFF,
              static_cast<unsigned>(dwAddress) & 0xFF);
  return text;
}

}  // namespace pindral_text
