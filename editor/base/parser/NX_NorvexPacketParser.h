// CNX_NorvexPacketParser: splits the text lines of the router and device
// protocols into fields. It holds only a mask of delimiter characters; every
// reader takes the current position in a NUL-terminated text and returns the
// position where the next field begins, so that a reply is read by chaining
// calls. A null position means the text is exhausted: every reader then
// returns null and leaves its output alone. It never allocates and never
// changes the text.
//
// Readers that copy text take the capacity of their output (in bytes, the
// terminator included) and never write past it: a longer field is cut, and
// the position still moves past all of it. Conversions stay lenient:
// characters that are not digits read as 0 (hexadecimal) or end the number
// (decimal); nothing is reported.
#pragma once

#include <cstddef>

#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

class CNX_NorvexPacketParser : public CObject {
 public:
  // Delimiter bits, in the order they are tested.
  enum : int {
    kComma = 0x0001,       // ','
    kColon = 0x0002,       // ':'
    kMinus = 0x0004,       // '-'
    kSlash = 0x0008,       // '/'
    kTilde = 0x0010,       // '~'
    kBackslash = 0x0020,   // '\'
    kExclamation = 0x0040, // '!'
    kQuestion = 0x0080,    // '?'
    kDot = 0x0100,         // '.'
    kEquals = 0x0200,      // '='
    kStar = 0x0400,        // '*'
    kSemicolon = 0x0800,   // ';'
    kUnderscore = 0x1000,  // '_'
  };
  // Number tokens are converted from a working copy of at most this many
  // characters; a longer token converts from its first 99 (its position
  // still moves past the whole token).
  static constexpr int kMaxNumberToken = 99;

  // No delimiters: the whole text is one token.
  CNX_NorvexPacketParser() = default;
  explicit CNX_NorvexPacketParser(int mask) : m_mask(mask) {}
  CNX_NorvexPacketParser(const CNX_NorvexPacketParser& other) : CObject(), m_mask(other.m_mask) {}
  ~CNX_NorvexPacketParser() override { m_mask = 0; }

  virtual CNX_NorvexPacketParser& operator=(const CNX_NorvexPacketParser& other) { return Copy(other); }
  virtual BOOL operator==(const CNX_NorvexPacketParser& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_NorvexPacketParser& other) const { return !IsEqual(other); }
  CNX_NorvexPacketParser& Copy(const CNX_NorvexPacketParser& other) {
    m_mask = other.m_mask;
    return *this;
  }
  BOOL IsEqual(const CNX_NorvexPacketParser& other) const { return m_mask == other.m_mask; }

  // Replaces the mask; bits above 0x1000 are ignored when testing.
  void SetDelimiters(int mask) { m_mask = mask; }
  int GetDelimiters() const { return m_mask; }
  void ClearDelimiters() { m_mask = 0; }

  // True when the character at the position is a selected delimiter.
  BOOL IsDelimiter(LPCTSTR position) const;
  // The number of non-empty tokens (maximal runs of non-delimiters); 0 for
  // a null or empty text.
  int CountTokens(LPCTSTR text) const;
  // True when every character is a hexadecimal digit (an empty text too);
  // false for null.
  static BOOL IsHexString(LPCTSTR text);

  // Copies the characters up to the next delimiter or the end of the text
  // into the buffer and terminates it. Returns the position just after that
  // one delimiter (consecutive delimiters give empty tokens), or null when
  // the end of the text ended the token.
  LPCTSTR GetToken(LPCTSTR position, char* buffer, size_t bufferSize) const;
  template <size_t N>
  LPCTSTR GetToken(LPCTSTR position, char (&buffer)[N]) const {
    return GetToken(position, buffer, N);
  }

  // The next token read as a hexadecimal number, most significant digit
  // first, either case; other characters count as 0 and an empty token
  // gives 0. Returns like GetToken.
  LPCTSTR GetHexToken(LPCTSTR position, int& value) const;
  // The next token read as a decimal number (leading blanks and a sign
  // allowed, reading stops at the first non-digit, an empty token gives 0).
  // Returns like GetToken.
  LPCTSTR GetDecimalToken(LPCTSTR position, int& value) const;
  LPCTSTR GetDecimalTokenL(LPCTSTR position, long& value) const;

  // Copies characters, delimiters included, until the end of the text or
  // until maxLength have been copied (and at most bufferSize - 1), and
  // terminates the buffer. Null at the end of the text; otherwise skips
  // every delimiter that follows and returns the position after them.
  LPCTSTR GetStringToken(LPCTSTR position, char* buffer, size_t bufferSize, int maxLength) const;
  template <size_t N>
  LPCTSTR GetStringToken(LPCTSTR position, char (&buffer)[N], int maxLength) const {
    return GetStringToken(position, buffer, N, maxLength);
  }

  // A hexadecimal length, then with the flag set the next token, with the
  // flag clear exactly that many characters (GetStringToken). Returns what
  // the second reader returns.
  LPCTSTR GetCountedString(LPCTSTR position, char* buffer, size_t bufferSize, BOOL token) const;
  template <size_t N>
  LPCTSTR GetCountedString(LPCTSTR position, char (&buffer)[N], BOOL token) const {
    return GetCountedString(position, buffer, N, token);
  }

  // 0 to 15 for a hexadecimal digit of either case, 0 for anything else.
  static int HexDigitValue(LPCTSTR position);
  // count characters read as hexadecimal digits, modulo 2 to the 32nd.
  static int HexToInt(LPCTSTR text, int count);

 private:
  int m_mask = 0;
};
