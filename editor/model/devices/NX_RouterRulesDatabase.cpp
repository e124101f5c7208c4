#include "editor/model/devices/NX_RouterRulesDatabase.h"

#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixType.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

namespace {
constexpr LPCTSTR kRouterRulesDatabaseClass = "CNX_RouterRulesDatabase";
// The smallest entry: its version word.
constexpr UINT kMinEntryBytes = 2;
}  // namespace

CNX_RouterRulesDatabase::CNX_RouterRulesDatabase() = default;
CNX_RouterRulesDatabase::CNX_RouterRulesDatabase(const CNX_RouterRulesDatabase& other) : CObject() { Copy(other); }
CNX_RouterRulesDatabase::~CNX_RouterRulesDatabase() { RemoveAll(); }

CNX_AltrivonAllowedMatrixType* CNX_RouterRulesDatabase::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_entries[static_cast<std::size_t>(nIndex)].get();
}

CNX_AltrivonAllowedMatrixType* CNX_RouterRulesDatabase::GetFirst(POSITION& pos) const {
  pos = 0;
  return GetNext(pos);
}

CNX_AltrivonAllowedMatrixType* CNX_RouterRulesDatabase::GetNext(POSITION& pos) const {
  CNX_AltrivonAllowedMatrixType* entry = GetAt(pos);
  if (!entry) {
    pos = -1;
    return nullptr;
  }
  pos = pos + 1 < GetCount() ? pos + 1 : -1;
  return entry;
}

void CNX_RouterRulesDatabase::RemoveAll() {
  while (!m_entries.empty()) m_entries.pop_back();
}

void CNX_RouterRulesDatabase::AddEntry(CNX_AltrivonAllowedMatrixType* pEntry) {
  if (pEntry) m_entries.emplace_back(pEntry);
}

CNX_RouterRulesDatabase& CNX_RouterRulesDatabase::Copy(const CNX_RouterRulesDatabase& other) {
  if (this == &other) return *this;
  m_range = other.m_range;
  RemoveAll();
  for (const auto& entry : other.m_entries) m_entries.push_back(std::make_unique<CNX_AltrivonAllowedMatrixType>(*entry));
  return *this;
}

BOOL CNX_RouterRulesDatabase::IsEqual(const CNX_RouterRulesDatabase& other) const {
  if (m_range != other.m_range || GetCount() != other.GetCount()) return FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    if (*m_entries[i] != *other.m_entries[i]) return FALSE;
  }
  return TRUE;
}

void CNX_RouterRulesDatabase::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1);
    m_range.Serialize(ar);
    ar << static_cast<WORD>(GetCount());
    for (const auto& entry : m_entries) entry->Serialize(ar);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, kRouterRulesDatabaseClass)) return;
  m_range.Serialize(ar);
  RemoveAll();
  const int n = ReadCount16(ar, 0xFFFF, kRouterRulesDatabaseClass, "entry count", kMinEntryBytes);
  for (int i = 0; i < n; ++i) {
    auto entry = std::make_unique<CNX_AltrivonAllowedMatrixType>();
    entry->Serialize(ar);
    m_entries.push_back(std::move(entry));
  }
}

int CNX_RouterRulesDatabase::ReadFile(LPCTSTR lpszPath, std::unique_ptr<CNX_RouterRulesDatabase>& database,
                                      CString* pError) {
  auto fresh = std::make_unique<CNX_RouterRulesDatabase>();
  const int result = ReadStoredFile(lpszPath, [&](CArchive& ar) { fresh->Serialize(ar); }, kMaxFileBytes, pError);
  if (result == kStoredFileOk) database = std::move(fresh);
  return result;
}
