/*
 * Keeps an ordered list of settings it owns, searches it from the front and stores it as a count
 * followed by the parameters' own records. Copy and loading empty the list before refilling it, so
 * pointers obtained earlier from a lookup must not be used afterwards.
 */
#include "editor/model/devices/ParameterManager.h"

#include "editor/model/devices/Parameter.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CParameterManager, CObject, 1)

namespace {
// The smallest parameter record: schema, group, an empty name, index, value.
constexpr UINT kMinParameterBytes = 2 + 4 + 1 + 4 + 4;
}  // namespace

CParameterManager::CParameterManager() = default;
CParameterManager::CParameterManager(const CParameterManager& other) : CObject() { Copy(other); }
CParameterManager::~CParameterManager() = default;

CParameter* CParameterManager::GetParameter(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_parameters[static_cast<std::size_t>(nIndex)].get();
}

// The pointer must come from new and must not be null: the list deletes it later, and the
// searches, Copy, IsEqual and Serialize dereference entries without a check.
int CParameterManager::AddParameter(CParameter* pParameter) {
  m_parameters.emplace_back(pParameter);
  return GetCount() - 1;
}

void CParameterManager::RemoveAll() { m_parameters.clear(); }

CParameter* CParameterManager::FindParameter(int nGroup, int nIndex) const {
  for (const auto& p : m_parameters) {
    if (p->GetGroup() == nGroup && p->GetIndex() == nIndex) return p.get();
  }
  return nullptr;
}

CParameter* CParameterManager::FindParameter(const char* lpszName, int nIndex) const {
  // A null name searches for the parameter with an empty name.
  const CString name(lpszName ? lpszName : "");
  for (const auto& p : m_parameters) {
    if (p->GetName() == name && p->GetIndex() == nIndex) return p.get();
  }
  return nullptr;
}

CParameter* CParameterManager::FindParameterByName(const char* lpszName) const {
  const CString name(lpszName ? lpszName : "");
  for (const auto& p : m_parameters) {
    if (p->GetName() == name) return p.get();
  }
  return nullptr;
}

CParameterManager& CParameterManager::Copy(const CParameterManager& other) {
  // Without this check a self-copy would empty its own source in RemoveAll.
  if (this == &other) return *this;
  RemoveAll();
  for (const auto& p : other.m_parameters) m_parameters.push_back(std::make_unique<CParameter>(*p));
  return *this;
}

BOOL CParameterManager::IsEqual(const CParameterManager& other) const {
  if (GetCount() != other.GetCount()) return FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    if (!m_parameters[i]->IsEqual(*other.m_parameters[i])) return FALSE;
  }
  return TRUE;
}

void CParameterManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<LONG>(GetCount());
    for (const auto& p : m_parameters) p->Serialize(ar);
    return;
  }
  WORD schema = 0;
  // The schema is checked before RemoveAll, so a refused record leaves the present list as it was.
  if (!ReadSchema16(ar, schema, 1, 1, "CParameterManager")) return;
  RemoveAll();
  // The minimum size of 15 bytes bounds the count: with 30 bytes left, no more than two parameters
  // can fit.
  const int count = ReadCount32(ar, 0x7FFFFFFF, "CParameterManager", "parameter count", kMinParameterBytes);
  for (int i = 0; i < count; ++i) {
    auto p = std::make_unique<CParameter>();
    p->Serialize(ar);
    m_parameters.push_back(std::move(p));
  }
}
