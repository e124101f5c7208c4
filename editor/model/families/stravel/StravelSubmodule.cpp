#include "editor/model/families/stravel/StravelSubmodule.h"

#include "editor/model/families/stravel/StravelCardClasses.h"

CStravelSubmodule::CStravelSubmodule(const CStravelSubmodule& other) : CObject() { *this = other; }

CStravelSubmodule::~CStravelSubmodule() = default;

CStravelSubmodule& CStravelSubmodule::operator=(const CStravelSubmodule& other) {
  if (this == &other) return *this;
  m_nProductId = other.m_nProductId;
  m_strName = other.m_strName;
  m_strDescription = other.m_strDescription;
  m_nInput = other.m_nInput;
  m_nOutput = other.m_nOutput;
  m_classes.Copy(other.m_classes);
  return *this;
}

bool CStravelSubmodule::operator==(const CStravelSubmodule& other) const {
  if (m_nProductId != other.m_nProductId || m_strName != other.m_strName ||
      m_strDescription != other.m_strDescription || m_nInput != other.m_nInput || m_nOutput != other.m_nOutput ||
      m_classes.GetSize() != other.m_classes.GetSize()) {
    return false;
  }
  for (INT_PTR i = 0; i < m_classes.GetSize(); ++i) {
    if (m_classes[i] != other.m_classes[i]) return false;
  }
  return true;
}

void CStravelSubmodule::AddClassFromText(LPCTSTR lpszText) {
  int nCode = 0;
  if (StravelClassFromText(lpszText, nCode)) m_classes.Add(static_cast<WORD>(nCode));
}

int CStravelSubmodule::FitsClass(int nClass) const {
  for (INT_PTR i = 0; i < m_classes.GetSize(); ++i) {
    if (m_classes[i] == nClass) return 1;
  }
  return 0;
}
