#include "editor/model/families/pindral/PindralPollResult.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CPindralPollResult, CNX_DevicePollResult, 1)

CPindralPollResult::CPindralPollResult() = default;

CPindralPollResult::CPindralPollResult(const CPindralPollResult& other)
    : CNX_DevicePollResult(other), m_nType(other.m_nType) {}

CPindralPollResult::~CPindralPollResult() = default;

CNX_DevicePollResult& CPindralPollResult::operator=(const CNX_DevicePollResult& other) {
  CopyBase(other);
  if (const auto* pOther = dynamic_cast<const CPindralPollResult*>(&other)) m_nType = pOther->m_nType;
  return *this;
}

BOOL CPindralPollResult::operator==(const CNX_DevicePollResult& other) const {
  return IsSameClass(other) && IsEqualBase(other) && m_nType == static_cast<const CPindralPollResult&>(other).m_nType;
}

void CPindralPollResult::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    SerializeBase(ar);
    ar << static_cast<int>(m_nType);
    return;
  }
  if (!SerializeBase(ar)) return;
  int nType = 0;
  ar >> nType;
  m_nType = nType;
}

void RegisterPindralPollResultClass() {
  static const bool registered = [] {
    CNX_DevicePollResult::RegisterKindClass(5, [] () -> CNX_DevicePollResult* { return new CPindralPollResult; });
    return true;
  }();
  (void)registered;
}
