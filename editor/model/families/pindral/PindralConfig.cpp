/*
 * Holds, compares and stores the settings of a gateway: a map from port number to an owned port,
 * plus system data, FTP user, SNMP data and two flags. Option values are texts, so protocols are
 * built from tables of number and text pairs. MakeDefaultPort and AddMissingProtocols share these
 * tables, which keeps new and completed ports alike. A protocol is read from its port as a copy,
 * so a change counts only once it is set back. Loading fills the map first, then the other fields,
 * and completes the ports last.
 */
#include "editor/model/families/pindral/PindralConfig.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Collections.h"

// The load branch of Serialize tests against the same 5. A further stored field needs a higher
// number here and in that CheckSchema range, and an nSchema test of its own.
IMPLEMENT_SERIAL(CPindralConfig, CObject, VERSIONABLE_SCHEMA | 5)

namespace {

using Options = std::initializer_list<std::pair<int, const char*>>;

CPindralProtocol Protocol(int nId, Options options) {
  CPindralProtocol p;
  p.SetProtocolId(nId);
  for (const auto& [number, value] : options) p.SetOption(number, value);
  return p;
}

const Options kSerialOptions = {{0, "38400"}, {1, "0"}, {2, "8"}, {3, "0"}, {4, "0"}};
const Options kServer12 = {{6, "0"}, {9, "5194"}, {10, "1"}};
const Options kServer16 = {{6, "0"}, {9, "9193"}, {10, "1"}};
const Options kClientOff = {{6, "0"}, {7, "0.0.0.0"}, {8, "0.0.0.0"}};

// Option 11 "0" for the listed protocols that lack it.
void AddOption11(CPindralPort& port, std::initializer_list<int> ids) {
  // p is a copy, so the added option reaches the port only through SetProtocol. An option 11 that
  // is already there keeps its value.
  for (int i = 0; i < port.GetProtocolCount(); ++i) {
    CPindralProtocol p;
    port.GetProtocol(i, p);
    CString value;
    if (std::find(ids.begin(), ids.end(), p.GetProtocolId()) != ids.end() && !p.GetOption(11, value)) {
      p.SetOption(11, "0");
      port.SetProtocol(i, p);
    }
  }
}

// Adds an address unless it is empty, "0.0.0.0" or already listed (case
// ignored).
void AddNameServer(CStringArray& servers, const CString& address) {
  if (address.IsEmpty() || address.CompareNoCase("0.0.0.0") == 0) return;
  for (INT_PTR i = 0; i < servers.GetSize(); ++i)
    if (servers[i].CompareNoCase(address) == 0) return;
  servers.Add(address);
}

void AddNameServersOf(const CPindralPort& port, CStringArray& servers) {
  for (int i = 0; i < port.GetProtocolCount(); ++i) {
    CPindralProtocol p;
    port.GetProtocol(i, p);
    CString enabled, address;
    // A names client without option 6 counts as disabled. Option 7 is taken before option 8, so a
    // client's main server is listed ahead of its backup.
    if (p.GetProtocolId() != CPindralConfig::kNamesClient || !p.GetOption(6, enabled) || enabled != "1") continue;
    if (p.GetOption(7, address)) AddNameServer(servers, address);
    if (p.GetOption(8, address)) AddNameServer(servers, address);
  }
}

}  // namespace

CPindralConfig::CPindralConfig() { m_snmp.SetDefaults("Norvex Pindral Agent"); }

CPindralConfig::CPindralConfig(const CPindralConfig& other) : CObject() { *this = other; }

CPindralConfig::~CPindralConfig() = default;

// Without the self test, clear() would destroy the very ports the loop is about to copy. Each port
// is cloned, so the two configurations share none.
CPindralConfig& CPindralConfig::operator=(const CPindralConfig& other) {
  if (this == &other) return *this;
  m_ports.clear();
  for (const auto& [number, port] : other.m_ports) m_ports[number] = std::make_unique<CPindralPort>(*port);
  m_systemInfo = other.m_systemInfo;
  m_strFtpUser = other.m_strFtpUser;
  m_snmp = other.m_snmp;
  m_nPindralDevice = other.m_nPindralDevice;
  m_nModel = other.m_nModel;
  return *this;
}

bool CPindralConfig::EqualButFtpUser(const CPindralConfig& other) const {
  if (m_ports.size() != other.m_ports.size() || m_systemInfo != other.m_systemInfo) return false;
  // The sizes are equal by now, so finding each of these numbers in the other map proves that both
  // hold the same set.
  for (const auto& [number, port] : m_ports) {
    const CPindralPort* pOther = other.FindPort(number);
    if (!pOther || *port != *pOther) return false;
  }
  return (m_snmp == other.m_snmp) && m_nPindralDevice == other.m_nPindralDevice && m_nModel == other.m_nModel;
}

bool CPindralConfig::operator==(const CPindralConfig& other) const {
  return m_strFtpUser == other.m_strFtpUser && EqualButFtpUser(other);
}

bool CPindralConfig::CompareConfiguration(const CPindralConfig& other, bool* pSameFtpUser) const {
  if (pSameFtpUser) *pSameFtpUser = (m_strFtpUser == other.m_strFtpUser);
  return EqualButFtpUser(other);
}

// The pointer allows changes although the method is const; SetPort and AddMissingProtocols rely on
// that. It is valid only while the map entry lives, so do not keep it across RemoveAllPorts or an
// assignment.
CPindralPort* CPindralConfig::FindPort(int nNumber) const {
  auto it = m_ports.find(nNumber);
  return it == m_ports.end() ? nullptr : it->second.get();
}

std::vector<int> CPindralConfig::GetPortNumbers() const {
  std::vector<int> numbers;
  for (const auto& entry : m_ports) numbers.push_back(entry.first);
  return numbers;
}

BOOL CPindralConfig::GetPort(int nNumber, CPindralPort& out) const {
  const CPindralPort* p = FindPort(nNumber);
  if (!p) return FALSE;
  out = *p;
  return TRUE;
}

void CPindralConfig::SetPort(int nNumber, const CPindralPort& port) {
  if (CPindralPort* p = FindPort(nNumber)) {
    *p = port;
  } else {
    m_ports[nNumber] = std::make_unique<CPindralPort>(port);
  }
}

CPindralPort CPindralConfig::MakeDefaultPort(int nNumber) {
  CPindralPort port;
  port.SetPortId(nNumber);
  switch (nNumber) {
    case 0: case 1: case 4: case 5:
      port.AddProtocol(Protocol(kSerialProtocol, kSerialOptions));
      break;
    case 2: case 3:
      // Only protocols 3 and 4 start enabled (option 6 is "1"). Protocols 6 and 7 already carry
      // option 11, so AddMissingProtocols finds nothing to add to a default port 2.
      port.AddProtocol(Protocol(3, {{6, "1"}, {9, "23"}, {10, "4"}}));
      port.AddProtocol(Protocol(4, {{6, "1"}, {9, "52112"}, {10, "4"}}));
      port.AddProtocol(Protocol(5, kClientOff));
      port.AddProtocol(Protocol(6, {{6, "0"}, {7, "0.0.0.0"}, {8, "0.0.0.0"}, {11, "0"}}));
      port.AddProtocol(Protocol(7, {{6, "0"}, {9, "12345"}, {10, "1"}, {11, "0"}}));
      port.AddProtocol(Protocol(12, kServer12));
      port.AddProtocol(Protocol(13, kClientOff));
      port.AddProtocol(Protocol(16, kServer16));
      port.AddProtocol(Protocol(17, kClientOff));
      break;
    case 6: case 7:
      port.AddProtocol(Protocol(kCoaxProtocol, {{12, "41660"}}));
      break;
    default:
      break;
  }
  return port;
}

void CPindralConfig::AddSecondModelPorts() {
  // A set of ports 0-2 grows to 3 + 5 = 8, so a second call returns here and later edits to ports
  // 3-7 survive.
  if (m_ports.size() >= 8) return;
  for (int n = 3; n <= 7; ++n) m_ports[n] = std::make_unique<CPindralPort>(MakeDefaultPort(n));
}

int CPindralConfig::GetNameServers(CStringArray& servers) const {
  servers.RemoveAll();
  if (const CPindralPort* p = FindPort(2)) AddNameServersOf(*p, servers);
  // With any other model flag a port 3 is ignored even if it is held. An address found on both
  // ports is listed once, at its place from port 2.
  if (m_nModel == 0) {
    if (const CPindralPort* p = FindPort(3)) AddNameServersOf(*p, servers);
  }
  return static_cast<int>(servers.GetSize());
}

BOOL CPindralConfig::HasFirstProtocolIn(int nLow, int nHigh) const {
  for (const auto& entry : m_ports) {
    CPindralProtocol p;
    // A port without protocols is skipped. Only index 0 is looked at, so a protocol 22 in second
    // place does not count.
    if (!entry.second->GetProtocol(0, p)) continue;
    if (p.GetProtocolId() >= nLow && p.GetProtocolId() <= nHigh) return TRUE;
  }
  return FALSE;
}

BOOL CPindralConfig::HasMatrixProtocol() const { return HasFirstProtocolIn(22, 25); }

BOOL CPindralConfig::HasMatrixIdProtocol() const { return HasFirstProtocolIn(24, 25); }

// Each addition is made only after a test that it is lacking, so a second call changes nothing.
// Ports that are not held are not created.
void CPindralConfig::AddMissingProtocols() {
  if (CPindralPort* p = FindPort(2)) {
    AddOption11(*p, {6, 7});
    bool has[32] = {};
    for (int i = 0; i < p->GetProtocolCount(); ++i) {
      CPindralProtocol protocol;
      p->GetProtocol(i, protocol);
      const int id = protocol.GetProtocolId();
      // The range test keeps the index inside the array; an ID of 32 or more is simply not
      // recorded.
      if (id >= 0 && id < 32) has[id] = true;
    }
    if (!has[12]) p->AddProtocol(Protocol(12, kServer12));
    if (!has[13]) p->AddProtocol(Protocol(13, kClientOff));
    // Protocol 28 counts in place of 16, and 29 in place of 17: a port with 28 but no 16 gets no
    // 16.
    if (!has[16] && !has[28]) p->AddProtocol(Protocol(16, kServer16));
    if (!has[17] && !has[29]) p->AddProtocol(Protocol(17, kClientOff));
  }
  for (int n : {0, 1}) {
    if (CPindralPort* p = FindPort(n)) AddOption11(*p, {1, 2});
  }
}

void CPindralConfig::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_ports.size());
    for (const auto& [number, port] : m_ports) {
      ar << static_cast<WORD>(number);
      ar.WriteObject(port.get());
    }
    ar.WriteObject(&m_systemInfo);
    ar << m_strFtpUser;
    m_snmp.Serialize(ar);
    ar << static_cast<LONG>(m_nPindralDevice) << static_cast<LONG>(m_nModel);
    return;
  }
  // Offset and schema are taken before the ports, which are object records of their own; the tests
  // below need this object's schema.
  const LONGLONG schemaAt = ar.GetOffset();
  const UINT nSchema = ar.GetObjectSchema();
  // The ports come first and are read under any schema.
  const DWORD_PTR n = ar.ReadCount();
  ar.CheckCount(n, 4);  // a number and a class reference at least
  m_ports.clear();
  for (DWORD_PTR i = 0; i < n; ++i) {
    WORD number = 0;
    ar >> number;
    std::unique_ptr<CPindralPort> port(
        static_cast<CPindralPort*>(ReadOwnedObject(ar, RUNTIME_CLASS(CPindralPort), "CPindralConfig", "port")));
    // If a number occurs twice in the record, the later port replaces the earlier one.
    m_ports[number] = std::move(port);
  }
  if (CheckSchema(ar, nSchema, 1, 5, "CPindralConfig", "schema", schemaAt)) {
    std::unique_ptr<CPindralSystemInfo> info(static_cast<CPindralSystemInfo*>(
        ReadOwnedObject(ar, RUNTIME_CLASS(CPindralSystemInfo), "CPindralConfig", "system info")));
    m_systemInfo = *info;
    if (nSchema >= 2) ar >> m_strFtpUser;
    if (nSchema >= 3) m_snmp.Serialize(ar);
    LONG value = 0;
    if (nSchema >= 4) {
      ar >> value;
      m_nPindralDevice = value;
    }
    if (nSchema >= 5) {
      ar >> value;
      m_nModel = value;
    }
  }
  // Schemas 1-3 hold no flag, so a freshly built object still has its initial 1 here and is
  // completed too.
  if (m_nPindralDevice) AddMissingProtocols();
}
