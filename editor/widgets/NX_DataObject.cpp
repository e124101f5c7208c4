/*
 * Copies and compares records by their kind alone and archives nothing but a schema word, so an
 * object read back keeps the kind it already had.
 */
#include "editor/widgets/NX_DataObject.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_DataObject, CObject, 1)

CNX_DataObject::~CNX_DataObject() = default;

void CNX_DataObject::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<WORD>(1);
  } else {
    WORD schema = 0;
    ar >> schema;
  }
}

CNX_DataObject& CNX_DataObject::operator=(const CNX_DataObject& other) {
  m_nID = other.m_nID;
  return *this;
}

BOOL CNX_DataObject::operator==(const CNX_DataObject& other) const { return m_nID == other.m_nID; }
