/*
 * Copies, compares and stores a pair of version bounds; nothing but the two bounds takes part, and
 * Serialize must read its words in the order it writes them.
 */
#include "editor/model/devices/NX_FirmwareVersionsCovered.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_FirmwareVersionsCovered, CObject, 1)

CNX_FirmwareVersionsCovered& CNX_FirmwareVersionsCovered::operator=(const CNX_FirmwareVersionsCovered& other) {
  m_nMinVersion = other.m_nMinVersion;
  m_nMaxVersion = other.m_nMaxVersion;
  return *this;
}

BOOL CNX_FirmwareVersionsCovered::operator==(const CNX_FirmwareVersionsCovered& other) const {
  return m_nMinVersion == other.m_nMinVersion && m_nMaxVersion == other.m_nMaxVersion;
}

void CNX_FirmwareVersionsCovered::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_nMinVersion) << static_cast<WORD>(m_nMaxVersion);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_FirmwareVersionsCovered")) return;
  WORD wMin = 0;
  WORD wMax = 0;
  ar >> wMin >> wMax;
  // Widening is unsigned, so a bound of -1, stored as 0xFFFF, comes back as 65535.
  m_nMinVersion = wMin;
  m_nMaxVersion = wMax;
}
