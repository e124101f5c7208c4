/*
 * Keeps a key colour and a text colour per function code in two parallel arrays, and moves them to
 * and from a file. Serialize defines the record for both directions, and LoadFile and SaveFile
 * wrap it with the stored-file helpers. Loading goes through a scratch object, so a failed read
 * leaves the current table alone.
 */
#include "editor/model/panels/NX_ButtonColor.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_ButtonColor, CObject, 2)

namespace {
constexpr WORD kSchema = 2;
// The file is 2 + 2 + 40 * 8 + 2 bytes; anything far larger is not ours.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
}  // namespace

// The colour arrays have no initialisers of their own, so this call gives them their first values.
CNX_ButtonColor::CNX_ButtonColor() { SetDefaults(); }
CNX_ButtonColor::CNX_ButtonColor(const CNX_ButtonColor& other) : CObject() { *this = other; }
CNX_ButtonColor::~CNX_ButtonColor() = default;

CNX_ButtonColor& CNX_ButtonColor::operator=(const CNX_ButtonColor& other) {
  for (int i = 0; i < kCount; ++i) {
    m_keyColors[i] = other.m_keyColors[i];
    m_textColors[i] = other.m_textColors[i];
  }
  m_bUseForKeyCaps = other.m_bUseForKeyCaps;
  return *this;
}

BOOL CNX_ButtonColor::operator==(const CNX_ButtonColor& other) const {
  for (int i = 0; i < kCount; ++i) {
    if (m_keyColors[i] != other.m_keyColors[i] || m_textColors[i] != other.m_textColors[i]) return FALSE;
  }
  return m_bUseForKeyCaps == other.m_bUseForKeyCaps;
}

void CNX_ButtonColor::SetDefaults() {
  for (int i = 0; i < kCount; ++i) {
    m_keyColors[i] = kDefaultKeyColor;
    m_textColors[i] = kDefaultTextColor;
  }
  m_bUseForKeyCaps = 0;
}

COLORREF CNX_ButtonColor::GetKeyColor(int nCode) const {
  return (nCode >= 0 && nCode < kCount) ? m_keyColors[nCode] : 0;
}
void CNX_ButtonColor::SetKeyColor(int nCode, COLORREF color) {
  if (nCode >= 0 && nCode < kCount) m_keyColors[nCode] = color;
}
COLORREF CNX_ButtonColor::GetTextColor(int nCode) const {
  return (nCode >= 0 && nCode < kCount) ? m_textColors[nCode] : 0;
}
void CNX_ButtonColor::SetTextColor(int nCode, COLORREF color) {
  if (nCode >= 0 && nCode < kCount) m_textColors[nCode] = color;
}

void CNX_ButtonColor::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The schema and the count lead the record because reading needs both before the first colour.
    // A full record takes 2 + 2 + 320 + 2 = 326 bytes.
    ar << kSchema << static_cast<WORD>(kCount);
    for (int i = 0; i < kCount; ++i) ar << static_cast<DWORD>(m_keyColors[i]) << static_cast<DWORD>(m_textColors[i]);
    ar << static_cast<WORD>(m_bUseForKeyCaps);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, kSchema, "CNX_ButtonColor")) return;
  // This must come before the entries are read: with a count of 30, codes 30-39 keep the default
  // colours, and a schema 1 record leaves the switch off.
  SetDefaults();
  // The 8 is the stored size of one entry, two 32-bit colours.
  const int count = ReadCount16(ar, kCount, "CNX_ButtonColor", "entry count", 8);
  for (int i = 0; i < count; ++i) {
    DWORD key = 0, text = 0;
    ar >> key >> text;
    m_keyColors[i] = key;
    m_textColors[i] = text;
  }
  // A schema 1 record ends after the colours, so reading a switch there would run past its data.
  if (schema >= 2) {
    WORD use = 0;
    ar >> use;
    m_bUseForKeyCaps = use;
  }
}

int CNX_ButtonColor::LoadFile(const char* lpszPath, CString* pError) {
  CNX_ButtonColor read;
  const int rc = ReadStoredFile(lpszPath, [&](CArchive& ar) { read.Serialize(ar); }, kMaxFileBytes, pError);
  // Only a complete read reaches this assignment; otherwise the scratch object is dropped and the
  // result code tells why.
  if (rc == kStoredFileOk) *this = read;
  return rc;
}

int CNX_ButtonColor::SaveFile(const char* lpszPath) {
  return WriteStoredFile(lpszPath, [&](CArchive& ar) { Serialize(ar); });
}
