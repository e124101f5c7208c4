/*
 * Walks a NUL-terminated text field by field. GetToken stops at the next selected delimiter, and
 * the number readers have it fill a local buffer, then convert that copy. Each returned position
 * feeds the next call, and a null one passes through the rest of the chain. The mask is the only
 * state, so calls depend on each other just through the position.
 */
#include "editor/base/parser/NX_NorvexPacketParser.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The characters of the mask bits, lowest bit first.
constexpr char kDelimiters[] = {',', ':', '-', '/', '~', '\\', '!', '?', '.', '=', '*', ';', '_'};

bool IsHexDigit(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

}  // namespace

BOOL CNX_NorvexPacketParser::IsDelimiter(LPCTSTR position) const {
  if (!position) return FALSE;
  const char ch = *position;
  // The index in kDelimiters is also the bit number, so the table order must match the enum;
  // sizeof gives the entry count because each entry is one char.
  for (size_t bit = 0; bit < sizeof(kDelimiters); ++bit)
    if ((m_mask & (1 << bit)) && ch == kDelimiters[bit]) return TRUE;
  return FALSE;
}

// Counts the starts of runs, so empty fields are left out: with the comma, "A,,B" gives 2 here
// although GetToken reads three fields from it.
int CNX_NorvexPacketParser::CountTokens(LPCTSTR text) const {
  if (!text) return 0;
  int count = 0;
  bool inToken = false;
  for (LPCTSTR p = text; *p; ++p) {
    if (IsDelimiter(p)) {
      inToken = false;
    } else if (!inToken) {
      inToken = true;
      ++count;
    }
  }
  return count;
}

BOOL CNX_NorvexPacketParser::IsHexString(LPCTSTR text) {
  if (!text) return FALSE;
  for (LPCTSTR p = text; *p; ++p)
    if (!IsHexDigit(*p)) return FALSE;
  return TRUE;
}

LPCTSTR CNX_NorvexPacketParser::GetToken(LPCTSTR position, char* buffer, size_t bufferSize) const {
  if (!position || !buffer || bufferSize == 0) return nullptr;
  size_t copied = 0;
  LPCTSTR p = position;
  while (*p && !IsDelimiter(p)) {
    // Keeps one byte free for the terminator while p runs on: "abcdef,g" with a size of 4 stores
    // "abc" and still returns the position of "g".
    if (copied + 1 < bufferSize) buffer[copied++] = *p;
    ++p;
  }
  buffer[copied] = '\0';
  if (!*p) return nullptr;
  // After a trailing delimiter this points at the terminator, not null, so "x," yields one more,
  // empty token.
  return p + 1;
}

LPCTSTR CNX_NorvexPacketParser::GetHexToken(LPCTSTR position, int& value) const {
  if (!position) return nullptr;
  char token[kMaxNumberToken + 1];
  LPCTSTR next = GetToken(position, token);
  value = HexToInt(token, static_cast<int>(strlen(token)));
  return next;
}

LPCTSTR CNX_NorvexPacketParser::GetDecimalToken(LPCTSTR position, int& value) const {
  long wide = 0;
  if (!position) return nullptr;
  LPCTSTR next = GetDecimalTokenL(position, wide);
  value = static_cast<int>(wide);
  return next;
}

LPCTSTR CNX_NorvexPacketParser::GetDecimalTokenL(LPCTSTR position, long& value) const {
  if (!position) return nullptr;
  char token[kMaxNumberToken + 1];
  LPCTSTR next = GetToken(position, token);
  value = strtol(token, nullptr, 10);
  return next;
}

LPCTSTR CNX_NorvexPacketParser::GetStringToken(LPCTSTR position, char* buffer, size_t bufferSize,
                                               int maxLength) const {
  if (!position || !buffer || bufferSize == 0) return nullptr;
  const size_t limit = maxLength > 0 ? static_cast<size_t>(maxLength) : 0;
  size_t copied = 0;
  LPCTSTR p = position;
  while (*p && copied < limit) {
    if (copied + 1 < bufferSize) buffer[copied] = *p;
    ++copied;
    ++p;
  }
  // copied counts characters passed, not stored, and may exceed the buffer: size 4 with maxLength
  // 6 ends with copied at 6 and the terminator at index 3.
  buffer[copied < bufferSize ? copied : bufferSize - 1] = '\0';
  if (!*p) return nullptr;
  while (*p && IsDelimiter(p)) ++p;
  return p;
}

LPCTSTR CNX_NorvexPacketParser::GetCountedString(LPCTSTR position, char* buffer, size_t bufferSize,
                                                 BOOL token) const {
  if (!position) return nullptr;
  int length = 0;
  LPCTSTR next = GetHexToken(position, length);
  // When the length field ends the text, next is null and the buffer stays untouched.
  if (token) return GetToken(next, buffer, bufferSize);
  return GetStringToken(next, buffer, bufferSize, length);
}

int CNX_NorvexPacketParser::HexDigitValue(LPCTSTR position) {
  if (!position) return 0;
  const char ch = *position;
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return 0;
}

int CNX_NorvexPacketParser::HexToInt(LPCTSTR text, int count) {
  uint32_t value = 0;
  if (!text) return 0;
  // Past the end of the text the missing digits count as 0; nothing beyond
  // the terminator is read.
  bool ended = false;
  for (int i = 0; i < count; ++i) {
    ended = ended || text[i] == '\0';
    // Unsigned shifting drops the oldest digits past eight: "123456789" gives 0x23456789.
    value = (value << 4) | (ended ? 0u : static_cast<uint32_t>(HexDigitValue(text + i)));
  }
  return static_cast<int>(value);
}
