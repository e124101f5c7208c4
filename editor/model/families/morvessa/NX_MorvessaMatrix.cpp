#include "editor/model/families/morvessa/NX_MorvessaMatrix.h"

#include "editor/model/families/morvessa/NX_MorvessaComponent.h"

CNX_MorvessaMatrix::CNX_MorvessaMatrix() = default;

CNX_MorvessaMatrix::CNX_MorvessaMatrix(const CNX_MorvessaMatrix& other) : CItemInfo(other) { *this = other; }

CNX_MorvessaMatrix::~CNX_MorvessaMatrix() = default;

CItemInfo& CNX_MorvessaMatrix::operator=(const CItemInfo& other) {
  if (const auto* pOther = dynamic_cast<const CNX_MorvessaMatrix*>(&other)) return *this = *pOther;
  return CItemInfo::operator=(other);
}

CNX_MorvessaMatrix& CNX_MorvessaMatrix::operator=(const CNX_MorvessaMatrix& other) {
  if (this == &other) return *this;
  m_nID = other.m_nID;
  m_nValue1 = other.m_nValue1;
  m_nValue2 = other.m_nValue2;
  m_nModuleType = other.m_nModuleType;
  m_nValue3 = other.m_nValue3;
  m_nComponentCount = other.m_nComponentCount;
  m_components.clear();
  for (const auto& p : other.m_components) m_components.push_back(std::make_unique<CNX_MorvessaComponent>(*p));
  return *this;
}

BOOL CNX_MorvessaMatrix::operator==(const CItemInfo& other) const {
  const auto* p = dynamic_cast<const CNX_MorvessaMatrix*>(&other);
  if (p == nullptr || m_nID != p->m_nID || m_nValue1 != p->m_nValue1 || m_nValue2 != p->m_nValue2 ||
      m_nModuleType != p->m_nModuleType || m_nValue3 != p->m_nValue3 || m_nComponentCount != p->m_nComponentCount ||
      m_components.size() != p->m_components.size())
    return FALSE;
  for (std::size_t i = 0; i < m_components.size(); ++i)
    if (*m_components[i] != *p->m_components[i]) return FALSE;
  return TRUE;
}

BOOL CNX_MorvessaMatrix::FindComponent(int nComponentID) const {
  for (const auto& p : m_components)
    if (p->m_nComponentID == nComponentID) return TRUE;
  return FALSE;
}

int CNX_MorvessaMatrix::SumPorts(int& nInputs, int& nOutputs) const {
  nInputs = nOutputs = 0;
  for (const auto& p : m_components) {
    nInputs += p->m_nInputs;
    nOutputs += p->m_nOutputs;
  }
  return GetHeldComponentCount();
}

void CNX_MorvessaMatrix::RemoveAllComponents() { m_components.clear(); }

void CNX_MorvessaMatrix::AddComponent(CNX_MorvessaComponent* pComponent) {
  if (pComponent) m_components.emplace_back(pComponent);
}

CNX_MorvessaComponent* CNX_MorvessaMatrix::GetComponent(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetHeldComponentCount()) return nullptr;
  return m_components[static_cast<std::size_t>(nIndex)].get();
}
