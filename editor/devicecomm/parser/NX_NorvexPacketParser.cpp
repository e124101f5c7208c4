/*
 * Cuts a text packet into tokens at the delimiters a bit mask enables, and reads tokens as hex or
 * decimal numbers. The number readers share the bounded GetToken. Each read returns the position
 * just past the delimiter, which the caller hands to the next read, or null once the text has
 * ended.
 */
#include "editor/devicecomm/parser/NX_NorvexPacketParser.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The characters of the mask bits, lowest bit first.
constexpr char kDelimiters[] = {',', ':', '-', '/', '~', '\\', '!', '?', '.', '=', '*', ';', '_'};

}  // namespace

BOOL CNX_NorvexPacketParser::IsDelimiter(LPCTSTR position) const {
  if (!position) return FALSE;
  const char ch = *position;
  // Bit n of m_mask enables entry n of the table: a mask of 0x5 splits at ',' and '-' only.
  for (size_t bit = 0; bit < sizeof(kDelimiters); ++bit)
    if ((m_mask & (1 << bit)) && ch == kDelimiters[bit]) return TRUE;
  return FALSE;
}

LPCTSTR CNX_NorvexPacketParser::GetToken(LPCTSTR position, char* buffer) const {
  // No bound applies here: the buffer must hold the whole token and its terminator.
  return GetToken(position, buffer, SIZE_MAX);
}

LPCTSTR CNX_NorvexPacketParser::GetToken(LPCTSTR position, char* buffer, size_t bufferSize) const {
  if (!position || !buffer || bufferSize == 0) return nullptr;
  size_t copied = 0;
  LPCTSTR p = position;
  while (*p && !IsDelimiter(p)) {
    // What does not fit is dropped but still walked over: with 4 bytes, "12345,7" gives "123" and
    // the position of "7".
    if (copied + 1 < bufferSize) buffer[copied++] = *p;
    ++p;
  }
  buffer[copied] = '\0';
  // Null means that nothing follows; the last token is still in the buffer, so callers must use it
  // before they stop.
  if (!*p) return nullptr;
  return p + 1;
}

LPCTSTR CNX_NorvexPacketParser::GetNumberToken(LPCTSTR position, char (&buffer)[kMaxNumberToken + 1]) const {
  return GetToken(position, buffer, sizeof(buffer));
}

LPCTSTR CNX_NorvexPacketParser::GetHexToken(LPCTSTR position, int& value) const {
  if (!position) return nullptr;
  char token[kMaxNumberToken + 1];
  LPCTSTR next = GetNumberToken(position, token);
  value = HexToInt(token, static_cast<int>(strlen(token)));
  return next;
}

LPCTSTR CNX_NorvexPacketParser::GetDecimalTokenL(LPCTSTR position, long& value) const {
  if (!position) return nullptr;
  char token[kMaxNumberToken + 1];
  LPCTSTR next = GetNumberToken(position, token);
  value = strtol(token, nullptr, 10);
  return next;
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
    // Missing digits shift the value up: "1A" with a count of 4 gives 0x1A00. Past eight digits
    // only the last eight remain.
    value = (value << 4) | (ended ? 0u : static_cast<uint32_t>(HexDigitValue(text + i)));
  }
  return static_cast<int>(value);
}
