// CString: the suite's byte string. One char per character; texts cross file
// and wire boundaries in Latin-1, so in memory a CString is just bytes. The
// interface follows the class library the suite was written against, so
// that code reads the same as on Windows.
#pragma once

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

#include "platform/core/WinTypes.h"

class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  // A null pointer gives an empty string.
  CString(const char* psz);  // NOLINT(google-explicit-constructor)
  CString(const unsigned char* psz);  // NOLINT(google-explicit-constructor)
  CString(const char* pch, int nLength);
  explicit CString(char ch, int nRepeat = 1);
  CString(std::string_view sv) : m_str(sv) {}  // NOLINT(google-explicit-constructor)
  CString(const std::string& s) : m_str(s) {}  // NOLINT(google-explicit-constructor)
  CString(std::string&& s) noexcept : m_str(std::move(s)) {}  // NOLINT(google-explicit-constructor)

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* psz);
  CString& operator=(const unsigned char* psz) { return operator=(reinterpret_cast<const char*>(psz)); }
  CString& operator=(char ch);
  CString& operator=(std::string_view sv) { m_str.assign(sv); return *this; }
  CString& operator=(const std::string& s) { m_str = s; return *this; }

  // ---- length and characters
  int GetLength() const { return static_cast<int>(m_str.size()); }
  bool IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  // Out-of-range indexes read as '\0' (and SetAt ignores them) rather than
  // corrupting memory.
  char GetAt(int nIndex) const;
  void SetAt(int nIndex, char ch);
  char operator[](int nIndex) const { return GetAt(nIndex); }

  operator LPCTSTR() const { return m_str.c_str(); }  // NOLINT(google-explicit-constructor)
  LPCTSTR GetString() const { return m_str.c_str(); }
  const std::string& str() const { return m_str; }
  std::string_view view() const { return m_str; }
  void SetString(const char* psz) { *this = psz; }
  void SetString(const char* pch, int nLength);

  // ---- concatenation
  CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
  CString& operator+=(const char* psz) { if (psz) m_str += psz; return *this; }
  CString& operator+=(char ch) { m_str += ch; return *this; }
  CString& operator+=(std::string_view sv) { m_str += sv; return *this; }
  void Append(const char* psz) { operator+=(psz); }
  void Append(const char* pch, int nLength);
  void Append(const CString& s) { m_str += s.m_str; }
  void AppendChar(char ch) { m_str += ch; }

  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, const char* b);
  friend CString operator+(const char* a, const CString& b);
  friend CString operator+(const CString& a, char b);
  friend CString operator+(char a, const CString& b);

  // ---- comparison (bytes compare unsigned)
  int Compare(const char* psz) const;
  int CompareNoCase(const char* psz) const;
  // The suite runs in the C locale: collation is byte order.
  int Collate(const char* psz) const { return Compare(psz); }
  int CollateNoCase(const char* psz) const { return CompareNoCase(psz); }

  friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
  friend bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
  friend bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
  friend bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
  friend bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
  friend bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
  friend bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
  friend bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
  friend bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
  friend bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
  friend bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
  friend bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
  friend bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }
  // Without these, std::pair and other three-way users would compare the
  // converted pointers instead of the texts.
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.Compare(b) <=> 0; }
  friend std::strong_ordering operator<=>(const CString& a, const char* b) { return a.Compare(b) <=> 0; }

  // ---- extraction (out-of-range arguments are clamped, never fail)
  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(const char* pszCharSet) const;
  CString SpanExcluding(const char* pszCharSet) const;

  // ---- in-place changes
  // Case mapping covers ASCII and the Latin-1 letters.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  int Replace(char chOld, char chNew);
  int Replace(const char* pszOld, const char* pszNew);
  int Remove(char ch);
  int Insert(int nIndex, char ch);
  int Insert(int nIndex, const char* psz);
  int Delete(int nIndex, int nCount = 1);
  void Truncate(int nNewLength);

  // Whitespace is " \t\r\n\v\f".
  CString& Trim();
  CString& Trim(char chTarget);
  CString& Trim(const char* pszTargets);
  CString& TrimLeft();
  CString& TrimLeft(char chTarget);
  CString& TrimLeft(const char* pszTargets);
  CString& TrimRight();
  CString& TrimRight(char chTarget);
  CString& TrimRight(const char* pszTargets);

  // ---- searching (-1 when not found)
  int Find(char ch, int nStart = 0) const;
  int Find(const char* pszSub, int nStart = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* pszCharSet) const;

  // Next token after iStart; iStart becomes the index after the token's
  // delimiter, or -1 (with an empty result) when no token is left.
  CString Tokenize(const char* pszTokens, int& iStart) const;

  // ---- formatting (printf semantics, any length)
  void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormat(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* pszFormat, va_list args);
  void AppendFormatV(const char* pszFormat, va_list args);

  // ---- direct buffer access
  // Buffer with room for at least nMinBufLength chars plus the terminator;
  // the current contents stay. Call ReleaseBuffer when done writing.
  char* GetBuffer(int nMinBufLength);
  char* GetBuffer() { return m_str.data(); }
  char* GetBufferSetLength(int nNewLength);
  // nNewLength -1: up to the first '\0'.
  void ReleaseBuffer(int nNewLength = -1);
  void ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(nNewLength); }
  char* LockBuffer() { return m_str.data(); }
  void UnlockBuffer() {}
  void Preallocate(int nLength);
  void FreeExtra() { m_str.shrink_to_fit(); }
  int GetAllocLength() const { return static_cast<int>(m_str.capacity()); }

 private:
  std::string m_str;
};

// Latin-1 case mapping of one byte, shared by the string and its users.
char Latin1ToUpper(char ch);
char Latin1ToLower(char ch);
