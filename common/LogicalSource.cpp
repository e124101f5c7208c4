/*
 * Adds the status levels to the shared record as a 16-bit word between head and physical indexes,
 * so the base's parts are called one by one. Serialize is repeated because the base's version,
 * without virtual calls, would store the record without that word.
 */
#include "common/LogicalSource.h"

#include "common/RouterDbSchema.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

bool CLogicalSource::operator==(const CLogicalSource& other) const {
  return CLogicalRouterObject::operator==(other) && m_statusLevels == other.m_statusLevels;
}

void CLogicalSource::StoreRecord(CArchive& ar) const {
  StoreHead(ar);
  ar << static_cast<WORD>(m_statusLevels);
  StorePhysical(ar);
}

void CLogicalSource::LoadRecord(CArchive& ar, WORD schema) {
  routerdb::CheckSchema(schema, kSchema);
  LoadHead(ar);
  WORD status = 0;
  ar >> status;
  m_statusLevels = status;
  LoadPhysical(ar);
}

void CLogicalSource::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema;
    StoreRecord(ar);
  } else {
    WORD schema = 0;
    ar >> schema;
    LoadRecord(ar, schema);
  }
}
