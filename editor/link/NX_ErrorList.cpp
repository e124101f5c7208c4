#include "editor/link/NX_ErrorList.h"

IMPLEMENT_SERIAL(CNX_ErrorList, CObject, 1)

CNX_ErrorList::CNX_ErrorList() = default;
CNX_ErrorList::~CNX_ErrorList() = default;

void CNX_ErrorList::AddError(CNX_Error* pError) {
  if (pError != nullptr) m_errors.emplace_back(pError);
}

CNX_Error* CNX_ErrorList::GetAt(int nIndex) const {
  return (nIndex >= 0 && nIndex < GetCount()) ? m_errors[static_cast<std::size_t>(nIndex)].get() : nullptr;
}

void CNX_ErrorList::RemoveAt(int nIndex) {
  if (nIndex >= 0 && nIndex < GetCount()) m_errors.erase(m_errors.begin() + nIndex);
}
