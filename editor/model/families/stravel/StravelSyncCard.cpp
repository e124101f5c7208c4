#include "editor/model/families/stravel/StravelSyncCard.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"

IMPLEMENT_SERIAL(CStravelSyncCard, CCard, 1)

namespace {

constexpr LPCTSTR kStravelSyncCardClass = "CStravelSyncCard";
// A stored port holds five ints and a string of at least one byte.
constexpr UINT kMinSyncPortBytes = 21;

}  // namespace

CStravelSyncCard::CStravelSyncCard() : CCard(kKind) { ResetSyncPorts(); }

CStravelSyncCard::CStravelSyncCard(const CStravelSyncCard& other) : CCard(other) { *this = other; }

CStravelSyncCard::~CStravelSyncCard() = default;

CStravelSyncCard& CStravelSyncCard::operator=(const CStravelSyncCard& other) {
  if (this == &other) return *this;
  CCard::operator=(other);
  m_ports.clear();
  for (const auto& p : other.m_ports) m_ports.push_back(std::make_unique<StravelSyncPort>(*p));
  return *this;
}

BOOL CStravelSyncCard::operator==(const CStravelSyncCard& other) const {
  if (!CCard::operator==(other) || m_ports.size() != other.m_ports.size()) return FALSE;
  for (std::size_t i = 0; i < m_ports.size(); ++i) {
    if (!(*m_ports[i] == *other.m_ports[i])) return FALSE;
  }
  return TRUE;
}

BOOL CStravelSyncCard::SettingsEqual(const CStravelSyncCard& other) const {
  if (!CCard::operator==(other) || m_ports.size() != other.m_ports.size()) return FALSE;
  for (std::size_t i = 0; i < m_ports.size(); ++i) {
    const StravelSyncPort& a = *m_ports[i];
    const StravelSyncPort& b = *other.m_ports[i];
    if (a.nPort != b.nPort || a.nSwitchMode != b.nSwitchMode) return FALSE;
    if (a.nSwitchMode == 1 && a.nIOSyncType != b.nIOSyncType) return FALSE;
    if (a.nSwitchMode == 2 && a.nDelay != b.nDelay) return FALSE;
  }
  return TRUE;
}

StravelSyncPort* CStravelSyncCard::GetSyncPort(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetSyncPortCount()) return nullptr;
  return m_ports[static_cast<std::size_t>(nIndex)].get();
}

StravelSyncPort* CStravelSyncCard::FindSyncPort(int nPort) const {
  for (const auto& p : m_ports) {
    if (p->nPort == nPort) return p.get();
  }
  return nullptr;
}

StravelSyncPort* CStravelSyncCard::FindSyncPortByName(LPCTSTR lpszName) const {
  for (const auto& p : m_ports) {
    if (p->strName == lpszName) return p.get();
  }
  return nullptr;
}

CString CStravelSyncCard::GetSyncPortName(int nPort) const {
  const StravelSyncPort* p = FindSyncPort(nPort);
  return p != nullptr ? p->strName : CString();
}

int CStravelSyncCard::AddSyncPort(StravelSyncPort port) {
  m_ports.push_back(std::make_unique<StravelSyncPort>(std::move(port)));
  return GetSyncPortCount() - 1;
}

void CStravelSyncCard::ResetSyncPorts() {
  m_ports.clear();
  for (int i = 0; i < kDefaultPorts; ++i) {
    StravelSyncPort port;
    port.nPort = i;
    port.strName.Format("Sync %d", i + 1);
    AddSyncPort(port);
  }
}

int CStravelSyncCard::GetPortsAndModes(CWordArray& ports, CWordArray& modes) const {
  ports.SetSize(GetSyncPortCount());
  modes.SetSize(GetSyncPortCount());
  for (int i = 0; i < GetSyncPortCount(); ++i) {
    ports[i] = static_cast<WORD>(m_ports[static_cast<std::size_t>(i)]->nPort);
    modes[i] = static_cast<WORD>(m_ports[static_cast<std::size_t>(i)]->nSwitchMode);
  }
  return GetSyncPortCount();
}

int CStravelSyncCard::GetMode1Ports(CWordArray& ports, CWordArray& values) const {
  ports.RemoveAll();
  values.RemoveAll();
  for (const auto& p : m_ports) {
    if (p->nSwitchMode != 1) continue;
    ports.Add(static_cast<WORD>(p->nPort));
    values.Add(static_cast<WORD>(p->nIOSyncType));
  }
  return static_cast<int>(ports.GetSize());
}

int CStravelSyncCard::GetMode2Ports(CWordArray& ports, CWordArray& values) const {
  ports.RemoveAll();
  values.RemoveAll();
  for (const auto& p : m_ports) {
    if (p->nSwitchMode != 2) continue;
    ports.Add(static_cast<WORD>(p->nPort));
    values.Add(static_cast<WORD>((p->nDelay + kDelayBias) * 2));
  }
  return static_cast<int>(ports.GetSize());
}

template <class Apply>
void CStravelSyncCard::SetEach(const CWordArray& ports, const CWordArray& values, Apply apply) {
  for (INT_PTR i = 0; i < ports.GetSize(); ++i) {
    const WORD value = values.GetAt(i);  // a missing value raises invalid-argument
    if (StravelSyncPort* p = FindSyncPort(ports[i])) apply(*p, value);
  }
}

void CStravelSyncCard::SetSwitchModes(const CWordArray& ports, const CWordArray& values) {
  SetEach(ports, values, [](StravelSyncPort& p, WORD v) { p.nSwitchMode = v; });
}

void CStravelSyncCard::SetIOSyncTypes(const CWordArray& ports, const CWordArray& values) {
  SetEach(ports, values, [](StravelSyncPort& p, WORD v) { p.nIOSyncType = v; });
}

void CStravelSyncCard::SetDelays(const CWordArray& ports, const CWordArray& values) {
  SetEach(ports, values, [](StravelSyncPort& p, WORD v) { p.nDelay = p.nSwitchMode == 2 ? (v >> 1) - kDelayBias : v; });
}

void CStravelSyncCard::SetDetectedSyncTypes(const CWordArray& ports, const CWordArray& values) {
  SetEach(ports, values, [](StravelSyncPort& p, WORD v) { p.nDetectedSyncType = v; });
}

void CStravelSyncCard::CopyDetectedSyncTypes(const CStravelSyncCard& other) {
  for (int i = 0; i < other.GetSyncPortCount() && i < GetSyncPortCount(); ++i) {
    m_ports[static_cast<std::size_t>(i)]->nDetectedSyncType = other.m_ports[static_cast<std::size_t>(i)]->nDetectedSyncType;
  }
}

void CStravelSyncCard::Serialize(CArchive& ar) {
  CCard::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSyncVersion << static_cast<LONG>(m_ports.size());
    for (const auto& p : m_ports) {
      ar << static_cast<LONG>(p->nPort) << p->strName << static_cast<LONG>(p->nSwitchMode)
         << static_cast<LONG>(p->nIOSyncType) << static_cast<LONG>(p->nDelay) << static_cast<LONG>(p->nDetectedSyncType);
    }
    return;
  }
  LONG nVersion = 0;
  if (!ReadVersion32(ar, nVersion, kSyncVersion, kSyncVersion, kStravelSyncCardClass, "sync version")) return;
  const int n = ReadCount32(ar, 0x7FFFFFFF, kStravelSyncCardClass, "port count", kMinSyncPortBytes);
  m_ports.clear();
  for (int i = 0; i < n; ++i) {
    StravelSyncPort port;
    LONG nPort = 0, nMode = 0, nType = 0, nDelay = 0, nDetected = 0;
    ar >> nPort >> port.strName >> nMode >> nType >> nDelay >> nDetected;
    port.nPort = nPort;
    port.nSwitchMode = nMode;
    port.nIOSyncType = nType;
    port.nDelay = nDelay;
    port.nDetectedSyncType = nDetected;
    AddSyncPort(std::move(port));
  }
}
