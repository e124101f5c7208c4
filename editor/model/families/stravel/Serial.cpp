/*
 * Adds the five line settings to a port and converts three of them between code and name. A code
 * is an index into a name table, so NameOf and CodeOf serve parity, stop bits and mode alike. Both
 * assignments end in the override that takes a CPort, so copying through a base reference and
 * copying a CSerial follow the same rules.
 */
#include "editor/model/families/stravel/Serial.h"

#include <iterator>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

// The class record names CObject as its base, as the stored files have it.
IMPLEMENT_SERIAL(CSerial, CObject, 1)

namespace {

// The position in each table is the code kept in stored records, so a name inserted or moved would
// change what existing records mean.
constexpr LPCTSTR kParity[] = {"Even", "Mark", "None", "Odd", "Space"};
constexpr LPCTSTR kStopBits[] = {"1", "1.5", "2"};
constexpr LPCTSTR kModes[] = {"RS232", "RS422"};

template <std::size_t N>
CString NameOf(const LPCTSTR (&table)[N], int nCode) {
  // The lower bound matters as much as the upper one: an unset code is -1 and must not reach the
  // array.
  return nCode >= 0 && nCode < static_cast<int>(N) ? CString(table[nCode]) : CString();
}

template <std::size_t N>
void CodeOf(const LPCTSTR (&table)[N], LPCTSTR lpsz, int& nCode) {
  if (lpsz == nullptr) return;
  for (std::size_t i = 0; i < N; ++i) {
    // On a match the index becomes the code: "none" gives parity 2. Without one, the caller's
    // variable keeps its value.
    if (CString(table[i]).CompareNoCase(lpsz) == 0) {
      nCode = static_cast<int>(i);
      return;
    }
  }
}

}  // namespace

CSerial::CSerial() { SetType(kSerialType); }

// The base must be copied first: it brings over the type text, and the assignment copies nothing
// while the two texts differ.
CSerial::CSerial(const CSerial& other) : CPort(other) { *this = other; }

CSerial::~CSerial() = default;

CSerial& CSerial::operator=(const CSerial& other) {
  // The cast selects the CPort overload; without it this operator would call itself without end.
  operator=(static_cast<const CPort&>(other));
  return *this;
}

CPort& CSerial::operator=(const CPort& other) {
  if (this == &other || other.GetType() != GetType()) return *this;
  CopyPort(other);
  // A port with the same type text but another class passes the test above and gives only its id
  // and texts.
  if (const auto* pSerial = dynamic_cast<const CSerial*>(&other)) {
    m_nBaudRate = pSerial->m_nBaudRate;
    m_nDataBits = pSerial->m_nDataBits;
    m_nParity = pSerial->m_nParity;
    m_nStopBits = pSerial->m_nStopBits;
    m_nMode = pSerial->m_nMode;
  }
  return *this;
}

BOOL CSerial::operator==(const CPort& other) const {
  const auto* pSerial = dynamic_cast<const CSerial*>(&other);
  if (pSerial == nullptr || other.GetType() != GetType()) return FALSE;
  return IsEqualPort(other) && m_nBaudRate == pSerial->m_nBaudRate && m_nDataBits == pSerial->m_nDataBits &&
         m_nParity == pSerial->m_nParity && m_nStopBits == pSerial->m_nStopBits && m_nMode == pSerial->m_nMode;
}

CString CSerial::GetParityText() const { return NameOf(kParity, m_nParity); }
CString CSerial::GetStopBitsText() const { return NameOf(kStopBits, m_nStopBits); }
CString CSerial::GetModeText() const { return NameOf(kModes, m_nMode); }
void CSerial::SetParityFromText(LPCTSTR lpsz) { CodeOf(kParity, lpsz, m_nParity); }
void CSerial::SetStopBitsFromText(LPCTSTR lpsz) { CodeOf(kStopBits, lpsz, m_nStopBits); }
void CSerial::SetModeFromText(LPCTSTR lpsz) { CodeOf(kModes, lpsz, m_nMode); }

void CSerial::Serialize(CArchive& ar) {
  // The base record comes first in both directions, so the order here is part of the stored
  // format.
  CPort::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSerialVersion << static_cast<LONG>(m_nBaudRate) << static_cast<LONG>(m_nDataBits)
       << static_cast<LONG>(m_nParity) << static_cast<LONG>(m_nStopBits) << static_cast<LONG>(m_nMode);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kSerialVersion, kSerialVersion, "CSerial", "version")) return;
  // All five values are read before any is assigned, so a read that throws leaves the old
  // settings, though the CPort fields are already replaced.
  LONG v[5] = {};
  for (LONG& n : v) ar >> n;
  m_nBaudRate = v[0];
  m_nDataBits = v[1];
  m_nParity = v[2];
  m_nStopBits = v[3];
  m_nMode = v[4];
}
