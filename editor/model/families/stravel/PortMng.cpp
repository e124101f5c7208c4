/*
 * Owns the ports of a frame and is the place where a type text is turned into a port class.
 * Copying and loading both ask CreatePort for an empty port of the right class and then let that
 * port's virtual assignment or Serialize fill it. AddPort numbers ports by their place in the
 * list, which default creation and loading rely on; assignment copies the ids instead.
 */
#include "editor/model/families/stravel/PortMng.h"

#include "editor/model/families/stravel/Serial.h"
#include "editor/model/families/stravel/Server.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

IMPLEMENT_SERIAL(CPortMng, CObject, 1)

namespace {

constexpr LPCTSTR kPortMngClass = "CPortMng";
// The smallest port: a type text and the CPort record (w16, i32 and three
// strings of at least one byte each).
constexpr UINT kMinPortBytes = 10;

// The codes are indexes into the name tables of CSerial: parity 2 is "None", stop bits 0 is "1"
// and mode 0 is "RS232", so a default port runs at 38400 with 8 data bits. The type text comes
// from the CSerial constructor.
CSerial* MakeSerial(LPCTSTR lpszName, LPCTSTR lpszDisplay) {
  auto* p = new CSerial;
  p->SetName(lpszName);
  p->SetDisplayName(lpszDisplay);
  p->SetBaudRate(38400);
  p->SetDataBits(8);
  p->SetParity(2);
  p->SetStopBits(0);
  p->SetMode(0);
  return p;
}

CServer* MakeServer(LPCTSTR lpszType, LPCTSTR lpszName, LPCTSTR lpszDisplay, int nPort) {
  auto* p = new CServer(lpszType);
  p->SetName(lpszName);
  p->SetDisplayName(lpszDisplay);
  p->SetMaxClients(10);
  p->SetListeningPort(nPort);
  p->SetAddress("0.0.0.0");
  return p;
}

}  // namespace

CPortMng::CPortMng() = default;

CPortMng::CPortMng(const CPortMng& other) : CObject() { *this = other; }

CPortMng::~CPortMng() = default;

CPort* CPortMng::CreatePort(LPCTSTR lpszType) {
  const CString type = lpszType != nullptr ? lpszType : "";
  if (type.CompareNoCase(CPort::kSerialType) == 0) return new CSerial;
  if (type.CompareNoCase(CPort::kNetworkServerType) == 0 || type.CompareNoCase(CPort::kTelnetServerType) == 0) {
    // The server keeps the text with the case it was given, and later comparisons of type texts
    // depend on that case.
    return new CServer(type);
  }
  return nullptr;
}

CPortMng& CPortMng::operator=(const CPortMng& other) {
  // Without this test, clearing the list would destroy the ports that are about to be copied.
  if (this == &other) return *this;
  m_ports.clear();
  for (const auto& p : other.m_ports) {
    // A server is built with the source's own type text because its assignment copies nothing
    // between differing texts.
    std::unique_ptr<CPort> pCopy(CreatePort(p->GetType()));
    if (!pCopy) continue;  // only ports of the three types are ever held
    *pCopy = *p;
    m_ports.push_back(std::move(pCopy));
  }
  return *this;
}

BOOL CPortMng::operator==(const CPortMng& other) const {
  if (m_ports.size() != other.m_ports.size()) return FALSE;
  for (std::size_t i = 0; i < m_ports.size(); ++i) {
    if (m_ports[i]->GetType() != other.m_ports[i]->GetType() || *m_ports[i] != *other.m_ports[i]) return FALSE;
  }
  return TRUE;
}

CPort* CPortMng::GetPort(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return m_ports[static_cast<std::size_t>(nIndex)].get();
}

int CPortMng::AddPort(CPort* pPort) {
  // The id is set before the list grows, so the first port gets 0 and the id equals the index
  // returned below.
  pPort->SetId(GetCount());
  m_ports.emplace_back(pPort);
  return GetCount() - 1;
}

CPort* CPortMng::FindPortById(int nId) const {
  for (const auto& p : m_ports) {
    // SetId can change an id after the port was added, so the search compares ids instead of using
    // the id as an index.
    if (p->GetId() == nId) return p.get();
  }
  return nullptr;
}

CPort* CPortMng::FindTelnetServer() const {
  for (const auto& p : m_ports) {
    if (p->IsTelnetServer()) return p.get();
  }
  return nullptr;
}

CPort* CPortMng::FindNetworkServer() const {
  for (const auto& p : m_ports) {
    if (p->IsNetworkServer()) return p.get();
  }
  return nullptr;
}

void CPortMng::CreateDefaultPorts() {
  m_ports.clear();
  AddPort(MakeSerial("Serial1", "Serial 1"));
  AddPort(MakeSerial("Serial2", "Serial 2"));
  AddPort(MakeServer(CPort::kNetworkServerType, "XYNet", "Virtual XY", 52112));
  AddPort(MakeServer(CPort::kTelnetServerType, "XYTelnet", "Telnet XY", 23));
}

void CPortMng::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<LONG>(m_ports.size());
    for (const auto& p : m_ports) {
      ar << p->GetType();
      p->Serialize(ar);
    }
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kPortMngClass, "version")) return;
  // With at least 10 bytes a port, a count of 5 needs 50 more bytes in the archive.
  const int n = ReadCount32(ar, 0x7FFFFFFF, kPortMngClass, "port count", kMinPortBytes);
  // The ports are collected here first: if an exception ends the loop, m_ports is untouched and
  // the ports already read are freed.
  std::vector<std::unique_ptr<CPort>> ports;
  for (int i = 0; i < n; ++i) {
    const LONGLONG at = ar.GetOffset();
    CString type;
    ar >> type;
    std::unique_ptr<CPort> pPort(CreatePort(type));
    // A type without a port class cannot be read on: its record's length
    // is unknown.
    if (!pPort) ThrowRecordError(ar, CArchiveException::badIndex, kPortMngClass, "port type", at);
    // The virtual call reads the whole record of the created class, which holds the type text a
    // second time.
    pPort->Serialize(ar);
    ports.push_back(std::move(pPort));
  }
  m_ports.clear();
  // Ownership passes from the local list to AddPort, which replaces the stored ids: ports stored
  // with ids 3 and 7 come back as 0 and 1.
  for (auto& p : ports) AddPort(p.release());
}
