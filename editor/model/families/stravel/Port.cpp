/*
 * Keeps the state that the protocol ports share, an id and three texts, and copies, compares and
 * stores it. Copying goes through CopyPort and comparing through IsEqualPort; both are
 * non-virtual, so a derived class can call them from its own overrides without coming back to
 * itself.
 */
#include "editor/model/families/stravel/Port.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CPort, CObject, 1)

CPort::CPort() = default;

CPort::CPort(const CPort& other) : CObject() { CopyPort(other); }

CPort::~CPort() = default;

void CPort::CopyPort(const CPort& other) {
  m_nId = other.m_nId;
  m_strName = other.m_strName;
  m_strType = other.m_strType;
  m_strDisplayName = other.m_strDisplayName;
}

BOOL CPort::IsEqualPort(const CPort& other) const {
  return m_nId == other.m_nId && m_strName == other.m_strName && m_strType == other.m_strType &&
         m_strDisplayName == other.m_strDisplayName;
}

CPort& CPort::operator=(const CPort& other) {
  // Unlike the overrides in CSerial and CServer, this base version copies whatever the other
  // port's type text is.
  if (this != &other) CopyPort(other);
  return *this;
}

BOOL CPort::operator==(const CPort& other) const { return IsEqualPort(other); }

void CPort::SetDisplayNameFromType(LPCTSTR lpszType) {
  // A null type is treated as an empty text, so the comparisons need no null test.
  const CString type = lpszType != nullptr ? lpszType : "";
  if (type.CompareNoCase(kSerialType) == 0) m_strDisplayName = "Serial";
  else if (type.CompareNoCase(kNetworkServerType) == 0) m_strDisplayName = "Virtual XY";
  else if (type.CompareNoCase(kTelnetServerType) == 0) m_strDisplayName = "Telnet XY";
}

void CPort::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<LONG>(m_nId) << m_strName << m_strType << m_strDisplayName;
    return;
  }
  WORD wVersion = 0;
  // The early return comes before the first field is read, so a refused version leaves the id and
  // the texts as they were.
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, "CPort", "version")) return;
  LONG nId = 0;
  ar >> nId >> m_strName >> m_strType >> m_strDisplayName;
  m_nId = nId;
}
