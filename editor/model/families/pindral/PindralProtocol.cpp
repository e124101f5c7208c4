#include "editor/model/families/pindral/PindralProtocol.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CPindralProtocol, CObject, VERSIONABLE_SCHEMA | 1)

CPindralProtocol& CPindralProtocol::operator=(const CPindralProtocol& other) {
  m_nId = other.m_nId;
  m_options = other.m_options;
  return *this;
}

bool CPindralProtocol::operator==(const CPindralProtocol& other) const {
  if (m_nId != other.m_nId || m_options.size() != other.m_options.size()) return false;
  for (const auto& [number, value] : m_options) {
    auto it = other.m_options.find(number);
    if (it == other.m_options.end() || it->second != value) return false;
  }
  return true;
}

void CPindralProtocol::Clear() {
  m_nId = -1;
  m_options.clear();
}

void CPindralProtocol::SetOption(int nNumber, const char* lpszValue) { m_options[nNumber] = lpszValue ? lpszValue : ""; }

BOOL CPindralProtocol::GetOption(int nNumber, CString& value) const {
  auto it = m_options.find(nNumber);
  if (it == m_options.end()) return FALSE;
  value = it->second;
  return TRUE;
}

void CPindralProtocol::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_options.size());
    for (const auto& [number, value] : m_options) ar << static_cast<LONG>(number) << value;
    ar << static_cast<LONG>(m_nId);
    return;
  }
  const UINT nSchema = ar.GetObjectSchema();
  const DWORD_PTR n = ar.ReadCount();
  ar.CheckCount(n, sizeof(LONG) + 1);  // a number and an empty text
  m_options.clear();
  for (DWORD_PTR i = 0; i < n; ++i) {
    LONG number = 0;
    CString value;
    ar >> number >> value;
    m_options[number] = value;
  }
  if (nSchema == 1) {
    LONG id = 0;
    ar >> id;
    m_nId = id;
  }
}
