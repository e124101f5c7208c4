// CServer: a network server port of a Stravel frame (types
// "XYNetworkServer" and "XYTelnetServer"): how many clients it accepts, its
// listening port and its listening address ("%d.%d.%d.%d").
//
// Stored record: the CPort record, then w16 1 | i32 max clients | i32
// listening port | counted string address. Another version word leaves the
// three fields (an archive error in a database file).
#pragma once

#include "editor/model/families/stravel/Port.h"

class CServer : public CPort {
  DECLARE_SERIAL(CServer)
 public:
  static constexpr WORD kServerVersion = 1;

  // Type "XYNetworkServer".
  CServer();
  explicit CServer(LPCTSTR lpszType);
  CServer(const CServer& other);
  ~CServer() override;

  void Serialize(CArchive& ar) override;
  // Copies only from a server of exactly the same type text.
  CPort& operator=(const CPort& other) override;
  CServer& operator=(const CServer& other);
  // The same type text and IsEqual.
  BOOL operator==(const CPort& other) const override;

  void CopyFrom(const CServer& other);
  // Id, the three texts, max clients, port and address (texts with case).
  BOOL IsEqual(const CServer& other) const;

  int GetMaxClients() const { return m_nMaxClients; }
  void SetMaxClients(int n) { m_nMaxClients = n; }
  int GetListeningPort() const { return m_nListeningPort; }
  void SetListeningPort(int n) { m_nListeningPort = n; }
  CString GetAddress() const { return m_strAddress; }
  void SetAddress(LPCTSTR lpsz) { m_strAddress = lpsz != nullptr ? lpsz : ""; }

 private:
  int m_nMaxClients = 0;
  int m_nListeningPort = 0;
  CString m_strAddress;
};
