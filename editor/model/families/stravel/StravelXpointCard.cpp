/*
 * Adds a present flag and a model name to the state a CCard already has. Copying, comparing and
 * storing each run the CCard part first and then handle the flag, so a new field would have to be
 * added to all of them.
 */
#include "editor/model/families/stravel/StravelXpointCard.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CStravelXpointCard, CCard, 1)

CStravelXpointCard::CStravelXpointCard() : CCard(kKind) {
  SetClassId(kDefaultClassId);
  SetGroupId(kDefaultGroupId);
}

CStravelXpointCard::CStravelXpointCard(const CStravelXpointCard& other) : CCard(other), m_nPresent(other.m_nPresent) {}

CStravelXpointCard::~CStravelXpointCard() = default;

CStravelXpointCard& CStravelXpointCard::operator=(const CStravelXpointCard& other) {
  CCard::operator=(other);
  m_nPresent = other.m_nPresent;
  return *this;
}

BOOL CStravelXpointCard::operator==(const CStravelXpointCard& other) const {
  return CCard::operator==(other) && m_nPresent == other.m_nPresent;
}

CString CStravelXpointCard::GetModelName() const {
  switch (GetClassId()) {
    case 21: return "SV-128x256-X15";
    case 32: return "QD-64x64-X9";
    case 33: return "QD-128x128-X9";
    default: return "SV-XP";
  }
}

void CStravelXpointCard::Serialize(CArchive& ar) {
  CCard::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kXpointVersion << static_cast<LONG>(m_nPresent);
    return;
  }
  LONG nVersion = 0;
  // Minimum and maximum are the same, so only version 1 is accepted. The CCard part has already
  // been read by then and keeps its new values when this returns early.
  if (!ReadVersion32(ar, nVersion, kXpointVersion, kXpointVersion, "CStravelXpointCard", "crosspoint version")) return;
  LONG nPresent = 0;
  ar >> nPresent;
  m_nPresent = nPresent;
}
