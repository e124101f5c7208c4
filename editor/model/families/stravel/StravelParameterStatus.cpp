/*
 * Copies and compares one parameter's reported state. The copy constructor relies on the
 * assignment, which replaces both arrays outright.
 */
#include "editor/model/families/stravel/StravelParameterStatus.h"

CStravelParameterStatus::CStravelParameterStatus(const CStravelParameterStatus& other) : CObject() { *this = other; }

CStravelParameterStatus::~CStravelParameterStatus() = default;

CStravelParameterStatus& CStravelParameterStatus::operator=(const CStravelParameterStatus& other) {
  if (this == &other) return *this;
  m_strName = other.m_strName;
  m_nExtId = other.m_nExtId;
  m_nText = other.m_nText;
  m_values.Copy(other.m_values);
  m_texts.Copy(other.m_texts);
  return *this;
}

// Values and texts may differ in number, so each array is checked against its own counterpart.
// Both sizes are compared before the loops, which keeps every index valid on the two sides.
bool CStravelParameterStatus::operator==(const CStravelParameterStatus& other) const {
  if (m_strName != other.m_strName || m_nText != other.m_nText || m_nExtId != other.m_nExtId ||
      m_values.GetSize() != other.m_values.GetSize() || m_texts.GetSize() != other.m_texts.GetSize()) {
    return false;
  }
  for (INT_PTR i = 0; i < m_values.GetSize(); ++i) {
    if (m_values[i] != other.m_values[i]) return false;
  }
  for (INT_PTR i = 0; i < m_texts.GetSize(); ++i) {
    if (m_texts[i] != other.m_texts[i]) return false;
  }
  return true;
}
