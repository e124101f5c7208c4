/*
 * Assigns the id, name and time delay one by one and defines the destructor.
 */
#include "editor/model/families/stravel/StravelSyncType.h"

CStravelSyncType& CStravelSyncType::operator=(const CStravelSyncType& other) {
  m_nId = other.m_nId;
  m_strName = other.m_strName;
  m_nTimeDelay = other.m_nTimeDelay;
  return *this;
}

CStravelSyncType::~CStravelSyncType() = default;
