/*
 * Wraps a std::string in an interface with int positions, treating bytes as Latin-1 for case. Null
 * text counts as empty, and positions out of range are clamped or answered with a neutral value
 * instead of throwing. Lengths are explicit, so zero bytes can be stored, but the methods that go
 * through C string functions stop at the first one. The formatting methods all end in
 * AppendFormatV, and the buffer methods work as a pair: GetBuffer lends the storage, ReleaseBuffer
 * settles the length.
 */
#include "platform/core/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/CNumbers.h"

namespace {

const char kWhitespace[] = " \t\r\n\v\f";

// char may be signed: 0xE9 would then be -23 and miss every range test above 0x7F.
inline unsigned char U(char c) { return static_cast<unsigned char>(c); }

inline const char* NonNull(const char* psz) { return psz ? psz : ""; }

// Latin-1 letters: 0xC0-0xDE (upper) map to 0xE0-0xFE (lower), except the
// multiplication and division signs at 0xD7 and 0xF7.
inline bool IsLatin1Upper(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}
inline bool IsLatin1Lower(unsigned char c) {
  // 0xDF and 0xFF stay outside the range because their capitals do not exist in Latin-1.
  return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7);
}

}  // namespace

char Latin1ToUpper(char ch) {
  unsigned char c = U(ch);
  // Both letter ranges lie 0x20 apart: 0xE9 becomes 0xC9, as 'a' (0x61) becomes 'A' (0x41).
  return IsLatin1Lower(c) ? static_cast<char>(c - 0x20) : ch;
}

char Latin1ToLower(char ch) {
  unsigned char c = U(ch);
  return IsLatin1Upper(c) ? static_cast<char>(c + 0x20) : ch;
}

CString::CString(const char* psz) : m_str(NonNull(psz)) {}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<const char*>(psz)) {}

CString::CString(const char* pch, int nLength) {
  // Copied by length, so zero bytes inside the range are kept.
  if (pch && nLength > 0) m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(char ch, int nRepeat) {
  if (nRepeat > 0) m_str.assign(static_cast<size_t>(nRepeat), ch);
}

CString& CString::operator=(const char* psz) {
  // Assigning from our own buffer (s = s.GetString() + 2) must work.
  m_str = std::string(NonNull(psz));
  return *this;
}

CString& CString::operator=(char ch) {
  m_str.assign(1, ch);
  return *this;
}

char CString::GetAt(int nIndex) const {
  // The index just past the end gives '\0' too, like a C string's terminator.
  if (nIndex < 0 || nIndex >= GetLength()) return '\0';
  return m_str[static_cast<size_t>(nIndex)];
}

void CString::SetAt(int nIndex, char ch) {
  if (nIndex < 0 || nIndex >= GetLength()) return;
  m_str[static_cast<size_t>(nIndex)] = ch;
}

void CString::SetString(const char* pch, int nLength) {
  if (!pch || nLength <= 0) {
    m_str.clear();
    return;
  }
  const size_t n = static_cast<size_t>(nLength);
  if (n > m_str.capacity()) {
    // Growing in place would at least double the capacity (a 16-character
    // name read from an archive would take 31 bytes); a string set whole
    // takes just its length.
    m_str = std::string(pch, n);
    return;
  }
  // The storage is already large enough, so it is reused and the capacity stays.
  m_str.assign(pch, n);
}

void CString::Append(const char* pch, int nLength) {
  if (pch && nLength > 0) m_str.append(pch, static_cast<size_t>(nLength));
}

CString operator+(const CString& a, const CString& b) {
  std::string r;
  r.reserve(a.m_str.size() + b.m_str.size());
  r += a.m_str;
  r += b.m_str;
  return CString(std::move(r));
}

CString operator+(const CString& a, const char* b) {
  std::string r(a.m_str);
  r += NonNull(b);
  return CString(std::move(r));
}

CString operator+(const char* a, const CString& b) {
  std::string r(NonNull(a));
  r += b.m_str;
  return CString(std::move(r));
}

CString operator+(const CString& a, char b) {
  std::string r(a.m_str);
  r += b;
  return CString(std::move(r));
}

CString operator+(char a, const CString& b) {
  std::string r(1, a);
  r += b.m_str;
  return CString(std::move(r));
}

// Text behind an embedded zero byte does not count, since both sides are read as C strings.
int CString::Compare(const char* psz) const {
  // strcmp compares as unsigned char, which is the order we want.
  return std::strcmp(m_str.c_str(), NonNull(psz));
}

// Folds each byte to lower case without asking the locale, so 0xC9 equals 0xE9. Folding down also
// fixes the order of the signs between 'Z' and 'a': '_' (0x5F) sorts before every letter.
int CString::CompareNoCase(const char* psz) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_str.c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(NonNull(psz));
  for (;; ++a, ++b) {
    int ca = U(Latin1ToLower(static_cast<char>(*a)));
    int cb = U(Latin1ToLower(static_cast<char>(*b)));
    if (ca != cb) return ca - cb;
    // Strings of different length part at the line above, where one side is zero, so neither
    // pointer runs past its terminator.
    if (ca == 0) return 0;
  }
}

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

// A negative start moves to 0 without shortening the count: Mid(-2, 3) gives the first three
// characters.
CString CString::Mid(int nFirst, int nCount) const {
  const int len = GetLength();
  if (nFirst < 0) nFirst = 0;
  if (nCount < 0) nCount = 0;
  if (nFirst >= len) return CString();
  // Comparing with len - nFirst avoids the overflow that nFirst + nCount could have. For length 5,
  // Mid(3, 10) gives two characters.
  if (nCount > len - nFirst) nCount = len - nFirst;
  return CString(m_str.substr(static_cast<size_t>(nFirst), static_cast<size_t>(nCount)));
}

CString CString::Left(int nCount) const {
  if (nCount <= 0) return CString();
  if (nCount >= GetLength()) return *this;
  return CString(m_str.substr(0, static_cast<size_t>(nCount)));
}

CString CString::Right(int nCount) const {
  if (nCount <= 0) return CString();
  const int len = GetLength();
  if (nCount >= len) return *this;
  return CString(m_str.substr(static_cast<size_t>(len - nCount)));
}

// A null or empty set matches nothing, so the result is empty; SpanExcluding with such a set stops
// nowhere before the first zero byte.
CString CString::SpanIncluding(const char* pszCharSet) const {
  return Left(static_cast<int>(std::strspn(m_str.c_str(), NonNull(pszCharSet))));
}

CString CString::SpanExcluding(const char* pszCharSet) const {
  return Left(static_cast<int>(std::strcspn(m_str.c_str(), NonNull(pszCharSet))));
}

CString& CString::MakeUpper() {
  for (char& c : m_str) c = Latin1ToUpper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : m_str) c = Latin1ToLower(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

int CString::Replace(char chOld, char chNew) {
  int n = 0;
  for (char& c : m_str) {
    if (c == chOld) {
      c = chNew;
      ++n;
    }
  }
  return n;
}

// Builds the result in one pass from left to right and never searches the inserted text again.
// Replacing "aa" by "a" in "aaa" gives "aa" and a count of 1.
int CString::Replace(const char* pszOld, const char* pszNew) {
  const std::string from(NonNull(pszOld));
  // An empty search text would be found at every position without moving pos on, and the loop
  // would not end.
  if (from.empty()) return 0;
  const std::string to(NonNull(pszNew));
  std::string out;
  int n = 0;
  size_t pos = 0;
  for (;;) {
    size_t hit = m_str.find(from, pos);
    if (hit == std::string::npos) break;
    // Reserved at the first hit, so a string without one costs no copy.
    if (n == 0) out.reserve(m_str.size());
    out.append(m_str, pos, hit - pos);
    out += to;
    pos = hit + from.size();
    ++n;
  }
  if (n == 0) return 0;
  out.append(m_str, pos, std::string::npos);
  m_str.swap(out);
  return n;
}

int CString::Remove(char ch) {
  const size_t before = m_str.size();
  // std::remove packs the kept characters to the front and returns their end; erase then cuts off
  // what is left behind.
  m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, char ch) {
  // A negative index inserts at the front, one past the end appends.
  nIndex = std::clamp(nIndex, 0, GetLength());
  m_str.insert(static_cast<size_t>(nIndex), 1, ch);
  return GetLength();
}

int CString::Insert(int nIndex, const char* psz) {
  nIndex = std::clamp(nIndex, 0, GetLength());
  // The temporary copy lets psz point into this string, whose bytes move during the insert.
  m_str.insert(static_cast<size_t>(nIndex), std::string(NonNull(psz)));
  return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
  const int len = GetLength();
  if (nIndex < 0) nIndex = 0;
  if (nCount > 0 && nIndex < len) {
    // Written as a subtraction so that a huge count, meaning "to the end", cannot overflow.
    if (nCount > len - nIndex) nCount = len - nIndex;
    m_str.erase(static_cast<size_t>(nIndex), static_cast<size_t>(nCount));
  }
  return GetLength();
}

void CString::Truncate(int nNewLength) {
  if (nNewLength < 0) nNewLength = 0;
  // Only ever shortens; a larger length is ignored, not padded.
  if (nNewLength < GetLength()) m_str.resize(static_cast<size_t>(nNewLength));
}

// The right end goes first, so the left trim has fewer bytes to move down.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const char* pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }
CString& CString::TrimLeft() { return TrimLeft(kWhitespace); }
CString& CString::TrimRight() { return TrimRight(kWhitespace); }

CString& CString::TrimLeft(char chTarget) {
  size_t i = m_str.find_first_not_of(chTarget);
  // npos means that every character is a target, so the whole string goes.
  m_str.erase(0, i == std::string::npos ? m_str.size() : i);
  return *this;
}

CString& CString::TrimLeft(const char* pszTargets) {
  // A null or empty set trims nothing, unlike the overload without arguments, which trims
  // whitespace.
  if (!pszTargets || !*pszTargets) return *this;
  size_t i = m_str.find_first_not_of(pszTargets);
  m_str.erase(0, i == std::string::npos ? m_str.size() : i);
  return *this;
}

CString& CString::TrimRight(char chTarget) {
  size_t i = m_str.find_last_not_of(chTarget);
  m_str.resize(i == std::string::npos ? 0 : i + 1);
  return *this;
}

CString& CString::TrimRight(const char* pszTargets) {
  if (!pszTargets || !*pszTargets) return *this;
  size_t i = m_str.find_last_not_of(pszTargets);
  m_str.resize(i == std::string::npos ? 0 : i + 1);
  return *this;
}

int CString::Find(char ch, int nStart) const {
  // A start equal to the length finds nothing here, but the substring overload allows it: an empty
  // text searched from 3 in "abc" is found at 3.
  if (nStart < 0 || nStart >= GetLength()) return -1;
  size_t i = m_str.find(ch, static_cast<size_t>(nStart));
  return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CString::Find(const char* pszSub, int nStart) const {
  if (!pszSub || nStart < 0 || nStart > GetLength()) return -1;
  size_t i = m_str.find(pszSub, static_cast<size_t>(nStart));
  return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CString::ReverseFind(char ch) const {
  size_t i = m_str.rfind(ch);
  return i == std::string::npos ? -1 : static_cast<int>(i);
}

int CString::FindOneOf(const char* pszCharSet) const {
  if (!pszCharSet || !*pszCharSet) return -1;
  size_t i = m_str.find_first_of(pszCharSet);
  return i == std::string::npos ? -1 : static_cast<int>(i);
}

// The caller starts with iStart at 0 and calls until it comes back as -1. Runs of separators are
// skipped, so no empty token is returned. For "a,,b" and ",", the first call gives "a" and sets 2,
// the second gives "b" and sets 5, and the third gives an empty string and -1.
CString CString::Tokenize(const char* pszTokens, int& iStart) const {
  const int len = GetLength();
  if (iStart >= 0 && iStart < len) {
    if (!pszTokens || !*pszTokens) {
      CString r = Mid(iStart);
      // The rest counts as one token; the next call finds iStart at the end and answers -1.
      iStart = len;
      return r;
    }
    const char* place = m_str.c_str() + iStart;
    const int including = static_cast<int>(std::strspn(place, pszTokens));
    if (iStart + including < len) {
      const int from = iStart + including;
      const int excluding = static_cast<int>(std::strcspn(m_str.c_str() + from, pszTokens));
      // Steps over the separator that ended the token. After the last token this is one more than
      // the length, which the range test at the top takes as the end.
      iStart = from + excluding + 1;
      return Mid(from, excluding);
    }
  }
  iStart = -1;
  return CString();
}

void CString::Format(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  FormatV(pszFormat, args);
  va_end(args);
}

void CString::AppendFormat(const char* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  AppendFormatV(pszFormat, args);
  va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args) {
  // Format into a fresh string: an argument may point into our own buffer.
  CString out;
  // A null or invalid format leaves out empty, so Format then empties the string, where
  // AppendFormat leaves it alone.
  out.AppendFormatV(pszFormat, args);
  m_str.swap(out.m_str);
}

void CString::AppendFormatV(const char* pszFormat, va_list args) {
  if (!pszFormat) return;
  // Numbers are printed in the "C" form whatever the user's locale.
  struct CLocaleScope {
    // uselocale changes the calling thread alone, and the destructor puts the old locale back on
    // each of the returns below.
    locale_t old = uselocale(CNumericLocale());
    ~CLocaleScope() { uselocale(old); }
  } cForm;
  char small[256];
  va_list copy;
  // vsnprintf uses up the list it is given, and a long result needs the arguments a second time.
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, pszFormat, copy);
  va_end(copy);
  if (n < 0) return;  // invalid conversion: leave the string as it was
  // n is the full length without the terminator, even when the output was cut. 255 characters fit
  // in the array; 256 need the second pass.
  if (static_cast<size_t>(n) < sizeof small) {
    m_str.append(small, static_cast<size_t>(n));
    return;
  }
  // One byte more for the terminator, which the resize below cuts off again: 300 characters take a
  // buffer of 301.
  std::string buf(static_cast<size_t>(n) + 1, '\0');
  va_copy(copy, args);
  int m = std::vsnprintf(buf.data(), buf.size(), pszFormat, copy);
  va_end(copy);
  if (m < 0) return;
  buf.resize(static_cast<size_t>(std::min(m, n)));
  m_str += buf;
}

// The string's length itself grows to the requested size, so ReleaseBuffer must follow the
// writing. GetBuffer(10) on "abc" gives length 10 with seven zero bytes; ReleaseBuffer(-1) then
// brings it back to 3 if nothing was written. The pointer holds until the string is next changed.
char* CString::GetBuffer(int nMinBufLength) {
  if (nMinBufLength > GetLength()) {
    // Grow with terminators so ReleaseBuffer(-1) finds the old end.
    m_str.resize(static_cast<size_t>(nMinBufLength), '\0');
  }
  return m_str.data();
}

char* CString::GetBufferSetLength(int nNewLength) {
  // Unlike GetBuffer this also shortens, and a negative length counts as 0.
  m_str.resize(static_cast<size_t>(std::max(nNewLength, 0)), '\0');
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  if (nNewLength < 0) {
    // A negative length means up to the first zero byte; the bound keeps a completely filled
    // buffer at its full length.
    nNewLength = static_cast<int>(strnlen(m_str.c_str(), m_str.size()));
  } else if (nNewLength > GetLength()) {
    // Bytes past the length that was lent out are not part of the string, so a larger value is cut
    // back.
    nNewLength = GetLength();
  }
  m_str.resize(static_cast<size_t>(nNewLength));
}

void CString::Preallocate(int nLength) {
  // Changes the capacity, not the length; SetString then fills that storage without a new
  // allocation.
  if (nLength > 0) m_str.reserve(static_cast<size_t>(nLength));
}
