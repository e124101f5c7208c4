#include "editor/model/families/pindral/PindralPort.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

IMPLEMENT_SERIAL(CPindralPort, CObject, VERSIONABLE_SCHEMA | 1)

CPindralPort::CPindralPort(const CPindralPort& other) : CObject() { *this = other; }

CPindralPort::~CPindralPort() = default;

CPindralPort& CPindralPort::operator=(const CPindralPort& other) {
  if (this == &other) return *this;
  m_protocols.clear();
  m_nId = other.m_nId;
  for (const auto& p : other.m_protocols) m_protocols.push_back(std::make_unique<CPindralProtocol>(*p));
  return *this;
}

bool CPindralPort::operator==(const CPindralPort& other) const {
  if (m_nId != other.m_nId || m_protocols.size() != other.m_protocols.size()) return false;
  for (std::size_t i = 0; i < m_protocols.size(); ++i)
    if (*m_protocols[i] != *other.m_protocols[i]) return false;
  return true;
}

BOOL CPindralPort::GetProtocol(int nIndex, CPindralProtocol& out) const {
  if (static_cast<unsigned>(nIndex) >= m_protocols.size()) return FALSE;
  out = *m_protocols[static_cast<std::size_t>(nIndex)];
  return TRUE;
}

void CPindralPort::SetProtocol(int nIndex, const CPindralProtocol& protocol) {
  if (static_cast<unsigned>(nIndex) >= m_protocols.size()) AfxThrowInvalidArgException();
  *m_protocols[static_cast<std::size_t>(nIndex)] = protocol;
}

void CPindralPort::AddProtocol(const CPindralProtocol& protocol) {
  m_protocols.push_back(std::make_unique<CPindralProtocol>(protocol));
}

void CPindralPort::RemoveAllProtocols() {
  m_protocols.clear();
  m_nId = -1;
}

void CPindralPort::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_protocols.size());
    for (const auto& p : m_protocols) ar.WriteObject(p.get());
    ar << static_cast<LONG>(m_nId);
    return;
  }
  const UINT nSchema = ar.GetObjectSchema();
  const DWORD_PTR n = ar.ReadCount();
  ar.CheckCount(n, 2);  // a class reference at least
  m_protocols.clear();
  for (DWORD_PTR i = 0; i < n; ++i) {
    m_protocols.emplace_back(static_cast<CPindralProtocol*>(
        ReadOwnedObject(ar, RUNTIME_CLASS(CPindralProtocol), "CPindralPort", "protocol")));
  }
  if (nSchema == 1) {
    LONG id = 0;
    ar >> id;
    m_nId = id;
  }
}
