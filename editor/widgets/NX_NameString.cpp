/*
 * Holds a name as a number, a fixed-size text and an optional category info that it owns. Copying,
 * comparing and storing treat the info by its number: contents matter only for number 1, and a
 * missing info counts as 0.
 */
#include "editor/widgets/NX_NameString.h"

#include <cstring>

#include "editor/widgets/NX_CategoryIndexLogical.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_NameString, CObject, 1)

namespace {

// The number an info is written and compared under (none counts as 0).
int InfoNumber(const CNX_CategoryIndexLogical* info) { return info ? info->GetID() : 0; }

}  // namespace

CNX_NameString::CNX_NameString() = default;

CNX_NameString::CNX_NameString(const char* lpszText, CNX_CategoryIndexLogical* pInfo) : m_pInfo(pInfo) {
  SetText(lpszText);
}

CNX_NameString::CNX_NameString(const CNX_NameString& other) : CObject() { CopyFrom(other); }

CNX_NameString::~CNX_NameString() { delete m_pInfo; }

void CNX_NameString::SetText(const char* lpszText) {
  std::memset(m_szText, 0, sizeof m_szText);
  if (lpszText) std::strncpy(m_szText, lpszText, kMaxText);
}

void CNX_NameString::Reset() {
  m_nNumber = -1;
  std::memset(m_szText, 0, sizeof m_szText);
  m_pInfo = nullptr;
}

void CNX_NameString::CopyFrom(const CNX_NameString& other) {
  delete m_pInfo;
  m_pInfo = nullptr;
  m_nNumber = other.m_nNumber;
  std::memcpy(m_szText, other.m_szText, sizeof m_szText);
  // The copy gets its own info object because each destructor deletes the one it holds. An info
  // with another number is not carried over.
  if (other.m_pInfo && other.m_pInfo->GetID() == 1) m_pInfo = new CNX_CategoryIndexLogical(*other.m_pInfo);
}

CNX_NameString& CNX_NameString::operator=(const CNX_NameString& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

BOOL CNX_NameString::IsSameName(const CNX_NameString& other) const {
  if (std::strcmp(m_szText, other.m_szText) != 0) return FALSE;
  const int kind = InfoNumber(m_pInfo);
  if (kind != InfoNumber(other.m_pInfo)) return FALSE;
  // Both pointers are valid here: a null info counts as 0, so equal numbers of 1 mean that both
  // exist.
  if (kind == 1 && *m_pInfo != *other.m_pInfo) return FALSE;
  return TRUE;
}

BOOL CNX_NameString::operator==(const CNX_NameString& other) const {
  return m_nNumber == other.m_nNumber && IsSameName(other);
}

void CNX_NameString::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    const auto n = static_cast<WORD>(std::strlen(m_szText));
    ar << static_cast<WORD>(1) << static_cast<LONG>(m_nNumber) << n;
    // Each character is widened with its sign, so byte 0xE9 is stored as 0xFFE9; reading keeps the
    // low byte and gets 0xE9 back.
    for (WORD i = 0; i < n; ++i) ar << static_cast<WORD>(static_cast<short>(static_cast<signed char>(m_szText[i])));
    const int flag = InfoNumber(m_pInfo);
    ar << static_cast<WORD>(flag);
    if (flag == 1) m_pInfo->Serialize(ar);
    return;
  }
  WORD version = 0;
  ar >> version;
  // An unknown version leaves the object as it was.
  if (version != 1) return;
  LONG number = 0;
  WORD length = 0;
  ar >> number >> length;
  ar.CheckCount(length, 2);
  // Read into a local buffer first, so an archive that throws in the middle of the text leaves the
  // old name whole.
  char text[kMaxText + 1] = {};
  for (WORD i = 0; i < length; ++i) {
    WORD w = 0;
    ar >> w;
    // Characters beyond the limit are dropped but still read, otherwise the flag below would be
    // taken from the middle of the text.
    if (i < kMaxText) text[i] = static_cast<char>(w & 0xFF);
  }
  m_nNumber = number;
  std::memcpy(m_szText, text, sizeof m_szText);
  delete m_pInfo;
  m_pInfo = nullptr;
  WORD flag = 0;
  ar >> flag;
  if (flag == 1) {
    m_pInfo = new CNX_CategoryIndexLogical;
    m_pInfo->SetID(1);
    m_pInfo->Serialize(ar);
  }
}
