/*
 * Breaks or cuts captions at their first blank and walks through comma separated text one field at
 * a time. The field and number readers keep nothing between calls: each returns the position from
 * which the next call goes on. At the end of the text that position stays on the terminator, so
 * further calls give empty fields or 0 and never run past it.
 */
#include "control/ui/TextFunctions.h"

#include <climits>
#include <cstring>

namespace {

// Where the field that starts at p ends (its comma or the terminator).
const char* FieldEnd(const char* p) {
  while (*p && *p != ',') ++p;
  return p;
}

const char* AfterField(const char* end) { return *end == ',' ? end + 1 : end; }

}  // namespace

BOOL SplitAtFirstBlank(char* pszText, size_t nCapacity) {
  if (!pszText) return FALSE;
  const size_t len = strnlen(pszText, nCapacity);
  // A length equal to nCapacity means that no terminator lies within the buffer, so the text is
  // left alone.
  if (len >= nCapacity || len > static_cast<size_t>(MAX_BREAKABLE_TEXT)) return FALSE;
  char* blank = static_cast<char*>(std::memchr(pszText, ' ', len));
  // The result takes len + 1 characters and a terminator: "CAM 1" has 5 and needs a buffer of 7.
  if (!blank || len + 2 > nCapacity) return FALSE;
  // Shift the rest (terminator included) one place right for the second
  // character of the break.
  std::memmove(blank + 2, blank + 1, len - static_cast<size_t>(blank - pszText));
  blank[0] = '\n';
  blank[1] = '\r';
  return TRUE;
}

BOOL SplitAtFirstBlank(CString& strText) {
  if (strText.GetLength() > MAX_BREAKABLE_TEXT) return FALSE;
  const int blank = strText.Find(' ');
  if (blank < 0) return FALSE;
  strText = strText.Left(blank) + "\n\r" + strText.Mid(blank + 1);
  return TRUE;
}

BOOL CutAtFirstBlank(char* pszText) {
  if (!pszText) return FALSE;
  const size_t len = std::strlen(pszText);
  if (len > static_cast<size_t>(MAX_BREAKABLE_TEXT)) return FALSE;
  char* blank = std::strchr(pszText, ' ');
  if (!blank) return FALSE;
  *blank = '\0';
  return TRUE;
}

BOOL CutAtFirstBlank(CString& strText) {
  if (strText.GetLength() > MAX_BREAKABLE_TEXT) return FALSE;
  const int blank = strText.Find(' ');
  if (blank < 0) return FALSE;
  strText = strText.Left(blank);
  return TRUE;
}

const char* NextCommaField(const char* pszText, char* pszOut, size_t nOutSize) {
  if (!pszText) {
    if (pszOut && nOutSize) *pszOut = '\0';
    return pszText;
  }
  const char* end = FieldEnd(pszText);
  if (pszOut && nOutSize) {
    size_t n = static_cast<size_t>(end - pszText);
    // Only the copy is cut: with nOutSize 4, "CAMERA,2" gives "CAM", and the returned position is
    // still that of "2".
    if (n > nOutSize - 1) n = nOutSize - 1;
    std::memcpy(pszOut, pszText, n);
    pszOut[n] = '\0';
  }
  return AfterField(end);
}

const char* NextCommaField(const char* pszText, CString& strOut) {
  if (!pszText) {
    strOut.Empty();
    return pszText;
  }
  const char* end = FieldEnd(pszText);
  strOut = CString(pszText, static_cast<int>(end - pszText));
  return AfterField(end);
}

const char* ParseCommaNumber(const char* pszText, int* pnNumber) {
  long long value = 0;
  const char* p = pszText;
  if (p) {
    for (; *p && *p != ','; ++p) {
      // Other characters are skipped and do not end the number: "1a2,7" gives 12, and "-5" gives
      // 5.
      if (*p < '0' || *p > '9') continue;
      value = value * 10 + DigitValue(*p);
      // Clamping after each digit keeps the next multiplication by 10 within long long, however
      // many digits follow.
      if (value > INT_MAX) value = INT_MAX;
    }
    p = AfterField(p);
  }
  if (pnNumber) *pnNumber = static_cast<int>(value);
  return p;
}

int DigitValue(char ch) { return ch >= '0' && ch <= '9' ? ch - '0' : 0; }
