/*
 * Copies, compares and stores one setting of four fields. A new field has to go into Copy, IsEqual
 * and both branches of Serialize, or copies and loaded settings would silently lose it.
 */
#include "editor/model/devices/Parameter.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CParameter, CObject, 1)

CParameter::CParameter() = default;
CParameter::CParameter(const CParameter& other) : CObject() { Copy(other); }
CParameter::~CParameter() = default;

CParameter& CParameter::Copy(const CParameter& other) {
  m_nGroup = other.m_nGroup;
  m_strName = other.m_strName;
  m_nIndex = other.m_nIndex;
  m_nValue = other.m_nValue;
  return *this;
}

BOOL CParameter::IsEqual(const CParameter& other) const {
  return m_nGroup == other.m_nGroup && m_strName == other.m_strName && m_nIndex == other.m_nIndex &&
         m_nValue == other.m_nValue;
}

void CParameter::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<LONG>(m_nGroup) << m_strName << static_cast<LONG>(m_nIndex)
       << static_cast<LONG>(m_nValue);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CParameter")) return;
  // The archive holds 32-bit values, so they pass through LONG locals, read in the order the
  // storing branch writes them.
  LONG group = 0, index = 0, value = 0;
  CString name;
  ar >> group >> name >> index >> value;
  m_nGroup = group;
  m_strName = name;
  m_nIndex = index;
  m_nValue = value;
}
