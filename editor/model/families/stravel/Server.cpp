/*
 * Adds a client limit, a listening port and an address to a port; one class serves both server
 * types, told apart by the type text. Assignment and comparison check class and text before they
 * use CopyFrom and IsEqual, which do no checks of their own.
 */
#include "editor/model/families/stravel/Server.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CServer, CPort, 1)

CServer::CServer() : CServer(kNetworkServerType) {}

CServer::CServer(LPCTSTR lpszType) { SetType(lpszType); }

// CopyFrom is called directly because a new object has no type of its own to compare yet.
CServer::CServer(const CServer& other) : CPort(other) { CopyFrom(other); }

CServer::~CServer() = default;

void CServer::CopyFrom(const CServer& other) {
  CopyPort(other);
  m_nMaxClients = other.m_nMaxClients;
  m_nListeningPort = other.m_nListeningPort;
  m_strAddress = other.m_strAddress;
}

CPort& CServer::operator=(const CPort& other) {
  const auto* pServer = dynamic_cast<const CServer*>(&other);
  // A network server ignores a telnet server here, although both are CServer objects.
  if (pServer != nullptr && pServer != this && other.GetType() == GetType()) CopyFrom(*pServer);
  return *this;
}

CServer& CServer::operator=(const CServer& other) {
  // The cast picks the checked overload above instead of this one.
  operator=(static_cast<const CPort&>(other));
  return *this;
}

BOOL CServer::IsEqual(const CServer& other) const {
  return IsEqualPort(other) && m_nMaxClients == other.m_nMaxClients && m_nListeningPort == other.m_nListeningPort &&
         m_strAddress == other.m_strAddress;
}

BOOL CServer::operator==(const CPort& other) const {
  const auto* pServer = dynamic_cast<const CServer*>(&other);
  // The null test has to come first, since the last operand dereferences the pointer.
  return pServer != nullptr && other.GetType() == GetType() && IsEqual(*pServer);
}

void CServer::Serialize(CArchive& ar) {
  CPort::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kServerVersion << static_cast<LONG>(m_nMaxClients) << static_cast<LONG>(m_nListeningPort) << m_strAddress;
    return;
  }
  WORD wVersion = 0;
  if (!ReadSchema16(ar, wVersion, kServerVersion, kServerVersion, "CServer", "version")) return;
  LONG nMax = 0, nPort = 0;
  // The numbers pass through LONG, the width they are stored in, while the address is read
  // straight into its member.
  ar >> nMax >> nPort >> m_strAddress;
  m_nMaxClients = nMax;
  m_nListeningPort = nPort;
}
