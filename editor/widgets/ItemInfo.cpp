/*
 * Gives list records an identifier that alone decides copying and equality here; != negates the
 * virtual ==, so a derived class that overrides == changes both.
 */
#include "editor/widgets/ItemInfo.h"

IMPLEMENT_SERIAL(CItemInfo, CObject, 1)

CItemInfo::CItemInfo() : m_nID(-1) {}

CItemInfo::CItemInfo(int nID) : m_nID(nID) {}

CItemInfo::CItemInfo(const CItemInfo& other) : CObject(), m_nID(other.m_nID) {}

CItemInfo::~CItemInfo() = default;

void CItemInfo::Serialize(CArchive& /*ar*/) {}

CItemInfo& CItemInfo::operator=(const CItemInfo& other) {
  m_nID = other.m_nID;
  return *this;
}

BOOL CItemInfo::operator==(const CItemInfo& other) const { return m_nID == other.m_nID; }

BOOL CItemInfo::operator!=(const CItemInfo& other) const { return !(*this == other); }
