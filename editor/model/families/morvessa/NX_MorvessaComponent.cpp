#include "editor/model/families/morvessa/NX_MorvessaComponent.h"

CNX_MorvessaComponent::CNX_MorvessaComponent(const CNX_MorvessaComponent& other) : CItemInfo(other) {
  *this = other;
}

CNX_MorvessaComponent::~CNX_MorvessaComponent() = default;

CItemInfo& CNX_MorvessaComponent::operator=(const CItemInfo& other) {
  if (const auto* pOther = dynamic_cast<const CNX_MorvessaComponent*>(&other)) return *this = *pOther;
  return CItemInfo::operator=(other);
}

CNX_MorvessaComponent& CNX_MorvessaComponent::operator=(const CNX_MorvessaComponent& other) {
  m_nID = other.m_nID;
  m_nValue1 = other.m_nValue1;
  m_nValue2 = other.m_nValue2;
  m_nComponentID = other.m_nComponentID;
  m_nLevel = other.m_nLevel;
  m_nInputs = other.m_nInputs;
  m_nOutputs = other.m_nOutputs;
  m_nFirstInput = other.m_nFirstInput;
  m_nFirstOutput = other.m_nFirstOutput;
  return *this;
}

BOOL CNX_MorvessaComponent::operator==(const CItemInfo& other) const {
  const auto* p = dynamic_cast<const CNX_MorvessaComponent*>(&other);
  return p != nullptr && m_nID == p->m_nID && m_nValue1 == p->m_nValue1 && m_nValue2 == p->m_nValue2 &&
         m_nComponentID == p->m_nComponentID && m_nLevel == p->m_nLevel && m_nInputs == p->m_nInputs &&
         m_nOutputs == p->m_nOutputs && m_nFirstInput == p->m_nFirstInput && m_nFirstOutput == p->m_nFirstOutput;
}
