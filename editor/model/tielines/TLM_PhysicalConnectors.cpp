#include "editor/model/tielines/TLM_PhysicalConnectors.h"

#include <algorithm>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(TLM_PhysicalConnectors, CObject, 1)

namespace {
constexpr LPCTSTR kTlmPhysicalConnectorsClass = "TLM_PhysicalConnectors";
}

int TLM_PhysicalConnectors::Connectors::Add(int n) {
  if (nCount >= kMaxConnectors) return -1;
  slots[static_cast<std::size_t>(nCount)] = n;
  return nCount++;
}

int TLM_PhysicalConnectors::Connectors::GetAt(int nIndex) const {
  if (nIndex < 0 || nIndex >= nCount) return -1;
  return slots[static_cast<std::size_t>(nIndex)];
}

BOOL TLM_PhysicalConnectors::Connectors::SetAt(int nIndex, int n) {
  if (nIndex < 0 || nIndex >= nCount) return FALSE;
  slots[static_cast<std::size_t>(nIndex)] = n;
  return TRUE;
}

BOOL TLM_PhysicalConnectors::Connectors::RemoveAt(int nIndex) {
  if (nIndex < 0 || nIndex >= nCount) return FALSE;
  for (int i = nIndex; i + 1 < nCount; ++i) slots[static_cast<std::size_t>(i)] = slots[static_cast<std::size_t>(i + 1)];
  slots[static_cast<std::size_t>(--nCount)] = -1;
  return TRUE;
}

void TLM_PhysicalConnectors::Connectors::RemoveAll() {
  slots.fill(-1);
  nCount = 0;
}

BOOL TLM_PhysicalConnectors::Connectors::operator==(const Connectors& other) const {
  return nCount == other.nCount && std::equal(slots.begin(), slots.begin() + nCount, other.slots.begin());
}

void TLM_PhysicalConnectors::Connectors::Store(CArchive& ar) const {
  ar << nCount;
  for (int i = 0; i < nCount; ++i) ar << slots[static_cast<std::size_t>(i)];
}

void TLM_PhysicalConnectors::Connectors::Load(CArchive& ar, LPCTSTR lpszField) {
  RemoveAll();
  const int n = ReadCount32(ar, kMaxConnectors, kTlmPhysicalConnectorsClass, lpszField, 4);
  for (int i = 0; i < n; ++i) {
    int nConnector = 0;
    ar >> nConnector;
    Add(nConnector);
  }
}

TLM_PhysicalConnectors::TLM_PhysicalConnectors() = default;

TLM_PhysicalConnectors::TLM_PhysicalConnectors(const TLM_PhysicalConnectors& other) : CObject() { *this = other; }

TLM_PhysicalConnectors::~TLM_PhysicalConnectors() = default;

TLM_PhysicalConnectors& TLM_PhysicalConnectors::operator=(const TLM_PhysicalConnectors& other) {
  m_nReserved = other.m_nReserved;
  m_inputs = other.m_inputs;
  m_outputs = other.m_outputs;
  return *this;
}

BOOL TLM_PhysicalConnectors::operator==(const TLM_PhysicalConnectors& other) const {
  return m_nReserved == other.m_nReserved && m_inputs == other.m_inputs && m_outputs == other.m_outputs;
}

void TLM_PhysicalConnectors::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion << m_nReserved;
    m_inputs.Store(ar);
    m_outputs.Store(ar);
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kTlmPhysicalConnectorsClass, "version")) return;
  ar >> m_nReserved;
  m_inputs.Load(ar, "input connector count");
  m_outputs.Load(ar, "output connector count");
}
