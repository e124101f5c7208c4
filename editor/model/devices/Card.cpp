#include "editor/model/devices/Card.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CCard, CObject, 1)

CCard::CCard() = default;
CCard::CCard(int nKind) : m_nKind(nKind) {}
CCard::CCard(const CCard& other) : CObject() { *this = other; }
CCard::~CCard() = default;

CCard& CCard::operator=(const CCard& other) {
  if (this == &other) return *this;
  m_nClassId = other.m_nClassId;
  m_nGroupId = other.m_nGroupId;
  m_nKind = other.m_nKind;
  m_nSlot = other.m_nSlot;
  m_nPosition = other.m_nPosition;
  m_nVersion = other.m_nVersion;
  m_byRestricted = other.m_byRestricted;
  m_byIncompatible = other.m_byIncompatible;
  m_strName = other.m_strName;
  m_nServiceRowId = other.m_nServiceRowId;
  return *this;
}

BOOL CCard::operator==(const CCard& other) const {
  return m_nKind == other.m_nKind && m_nSlot == other.m_nSlot && m_nPosition == other.m_nPosition &&
         m_nVersion == other.m_nVersion && m_nClassId == other.m_nClassId && m_nGroupId == other.m_nGroupId &&
         m_nServiceRowId == other.m_nServiceRowId && m_byRestricted == other.m_byRestricted &&
         m_byIncompatible == other.m_byIncompatible && m_strName == other.m_strName;
}

void CCard::SetVersionMajor(int nMajor) { m_nVersion = (nMajor << 8) | (m_nVersion & 0xFF); }

void CCard::SetVersionMinor(int nMinor) { m_nVersion = (m_nVersion & 0xFF00) | nMinor; }

void CCard::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<LONG>(m_nKind) << static_cast<LONG>(m_nSlot) << static_cast<LONG>(m_nPosition)
       << static_cast<LONG>(m_nVersion) << static_cast<LONG>(m_nClassId) << static_cast<LONG>(m_nGroupId)
       << static_cast<BYTE>(m_byRestricted ? 1 : 0) << static_cast<BYTE>(m_byIncompatible ? 1 : 0) << m_strName;
    return;
  }
  LONG version = 0;
  if (!ReadVersion32(ar, version, 1, kVersion, "CCard")) return;
  LONG kind = 0, slot = 0, position = 0;
  ar >> kind >> slot >> position;
  m_nKind = kind;
  m_nSlot = slot;
  m_nPosition = position;
  if (version >= 2) {
    LONG word = 0;
    ar >> word;
    m_nVersion = word;
  }
  if (version >= 3) {
    LONG classId = 0, groupId = 0;
    ar >> classId >> groupId;
    m_nClassId = classId;
    m_nGroupId = groupId;
  }
  if (version >= 4) {
    BYTE restricted = 0, incompatible = 0;
    ar >> restricted >> incompatible;
    m_byRestricted = restricted ? 1 : 0;
    m_byIncompatible = incompatible ? 1 : 0;
    ar >> m_strName;
  }
}
