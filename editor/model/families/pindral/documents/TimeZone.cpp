/*
 * Puts a zone back to the values its default constructor gives.
 */
#include "editor/model/families/pindral/documents/TimeZone.h"

CTimeZone::~CTimeZone() = default;

void CTimeZone::Clear() {
  m_nId = 0;
  m_strName.Empty();
  m_nMinutes = 0;
}
