/*
 * Holds a label, an ID and a byte sequence kept as text of hex digit pairs. SetHexText and
 * SetAsciiText both write that one text, and GetHexText, GetAsciiText and GetBytes derive their
 * results from it. Characters are checked on reading, not on setting, and GetHexText may replace
 * the stored text.
 */
#include "editor/model/panels/NX_CommandString.h"

#include <cstring>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_CommandString, CObject, 1)

namespace {

const char kDigits[] = "0123456789ABCDEF";

// 0-15 for 0-9 and A-F; every other character is 0 in a pair.
int DigitValue(char c) {
  // Only capitals count as hex digits, as in IsHexDigit and kDigits.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace

CNX_CommandString::CNX_CommandString() {
  // The whole arrays are cleared because Serialize writes them at full size, including the bytes
  // after the text.
  std::memset(m_szLabel, 0, sizeof m_szLabel);
  std::memset(m_szHex, 0, sizeof m_szHex);
  std::memset(m_szAscii, 0, sizeof m_szAscii);
  std::strcpy(m_szLabel, "New Command");
}

CNX_CommandString::CNX_CommandString(const CNX_CommandString& other) : CNX_CommandString() { *this = other; }
CNX_CommandString::~CNX_CommandString() = default;

CNX_CommandString& CNX_CommandString::operator=(const CNX_CommandString& other) {
  if (this == &other) return *this;
  // The ASCII buffer is left out: GetAsciiText rebuilds it from the hex text on each call.
  std::memcpy(m_szLabel, other.m_szLabel, sizeof m_szLabel);
  std::memcpy(m_szHex, other.m_szHex, sizeof m_szHex);
  m_nCommandId = other.m_nCommandId;
  return *this;
}

BOOL CNX_CommandString::operator==(const CNX_CommandString& other) const {
  return std::strcmp(m_szLabel, other.m_szLabel) == 0 && std::strcmp(m_szHex, other.m_szHex) == 0 &&
         m_nCommandId == other.m_nCommandId;
}

BOOL CNX_CommandString::SetText(const char* lpszLabel) {
  // Text that is too long is refused, not cut, and the old label stays.
  if (!lpszLabel || std::strlen(lpszLabel) > static_cast<std::size_t>(kMaxLabel)) return FALSE;
  std::memset(m_szLabel, 0, sizeof m_szLabel);
  std::strcpy(m_szLabel, lpszLabel);
  return TRUE;
}

BOOL CNX_CommandString::SetHexText(const char* lpszHex) {
  // Only the length is tested here; the characters are judged later, in GetHexText.
  if (!lpszHex || std::strlen(lpszHex) > static_cast<std::size_t>(kMaxHex)) return FALSE;
  std::memset(m_szHex, 0, sizeof m_szHex);
  std::strcpy(m_szHex, lpszHex);
  return TRUE;
}

const char* CNX_CommandString::GetHexText() {
  for (const char* p = m_szHex; *p; ++p) {
    // One bad character, a lower-case digit included, replaces the whole stored text with a single
    // blank. Later calls find that blank and give the same result.
    if (!IsHexDigit(*p)) {
      std::memset(m_szHex, 0, sizeof m_szHex);
      m_szHex[0] = ' ';
      break;
    }
  }
  return m_szHex;
}

BOOL CNX_CommandString::SetAsciiText(const char* lpszText) {
  if (!lpszText) return FALSE;
  const std::size_t n = std::strlen(lpszText);
  if (n > static_cast<std::size_t>(kMaxBytes)) return FALSE;
  std::memset(m_szHex, 0, sizeof m_szHex);
  for (std::size_t i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(lpszText[i]);
    // High half first: 'A' is 0x41 and becomes "41". The cleared buffer supplies the terminator.
    m_szHex[2 * i] = kDigits[byte >> 4];
    m_szHex[2 * i + 1] = kDigits[byte & 0x0F];
  }
  return TRUE;
}

const char* CNX_CommandString::GetAsciiText() {
  // An odd last digit is dropped: "414" has one pair and gives "A". A "00" pair ends the returned
  // string early for callers that use strlen.
  const std::size_t pairs = std::strlen(m_szHex) / 2;
  for (std::size_t i = 0; i < pairs; ++i) {
    m_szAscii[i] = static_cast<char>(DigitValue(m_szHex[2 * i]) * 16 + DigitValue(m_szHex[2 * i + 1]));
  }
  m_szAscii[pairs] = '\0';
  return m_szAscii;
}

int CNX_CommandString::GetBytes(unsigned char* pOut) {
  // Going through GetHexText means invalid text becomes one blank, which holds no pair, so nothing
  // is written and 0 is returned. Otherwise pOut needs room for one byte per pair, up to 30.
  const char* hex = GetHexText();
  const std::size_t pairs = std::strlen(hex) / 2;
  for (std::size_t i = 0; i < pairs; ++i) {
    pOut[i] = static_cast<unsigned char>(DigitValue(hex[2 * i]) * 16 + DigitValue(hex[2 * i + 1]));
  }
  return static_cast<int>(pairs);
}

void CNX_CommandString::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(kMaxLabel);
    ar.Write(m_szLabel, sizeof m_szLabel);
    ar << static_cast<WORD>(kMaxHex);
    ar.Write(m_szHex, sizeof m_szHex);
    ar << static_cast<WORD>(m_nCommandId);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_CommandString")) return;
  WORD labelLength = 0, hexLength = 0, id = 0;
  char label[kMaxLabel + 1];
  char hex[kMaxHex + 1];
  // Both lengths are read to keep the archive in step but are not used; the fields have fixed
  // sizes.
  ar >> labelLength;
  ar.EnsureRead(label, sizeof label);
  ar >> hexLength;
  ar.EnsureRead(hex, sizeof hex);
  ar >> id;
  // The raw fields may hold anything after their text: end them at the
  // field's size so no read runs past them.
  label[kMaxLabel] = '\0';
  hex[kMaxHex] = '\0';
  // The members change only after every read has succeeded, so an exception from the archive
  // leaves the command as it was.
  std::memset(m_szLabel, 0, sizeof m_szLabel);
  std::memset(m_szHex, 0, sizeof m_szHex);
  std::strcpy(m_szLabel, label);
  std::strcpy(m_szHex, hex);
  m_nCommandId = id;
}
