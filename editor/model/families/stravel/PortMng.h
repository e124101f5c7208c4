// CPortMng: the protocol ports of a Stravel frame, in order, owned; a new
// frame has "Serial1", "Serial2", "XYNet" and "XYTelnet".
//
// Stored record: w16 1 | i32 count | per port: counted string type, then the
// port's record. Loading creates each port from its type text and adds it,
// so the ids come back 0 .. count-1 in list order whatever the record held.
// A type text without a port class, or a count that the bytes left cannot
// hold, refuses the record (every mode). Another version word reads
// nothing more and keeps the list (an archive error in a database file).
#pragma once

#include <memory>
#include <vector>

#include "editor/model/families/stravel/Port.h"

class CPortMng : public CObject {
  DECLARE_SERIAL(CPortMng)
 public:
  static constexpr WORD kVersion = 1;

  CPortMng();
  CPortMng(const CPortMng& other);
  ~CPortMng() override;

  void Serialize(CArchive& ar) override;
  // Ports of the same types, each assigned from the other's (ids too).
  CPortMng& operator=(const CPortMng& other);
  // Same count and, index by index, the same type text (with case) and
  // equal ports.
  BOOL operator==(const CPortMng& other) const;
  BOOL operator!=(const CPortMng& other) const { return !operator==(other); }

  // A new CSerial for "Serial", a new CServer of that type for
  // "XYNetworkServer" and "XYTelnetServer" (without case); nullptr for any
  // other text. The caller owns the port.
  static CPort* CreatePort(LPCTSTR lpszType);

  int GetCount() const { return static_cast<int>(m_ports.size()); }
  CPort* GetPort(int nIndex) const;
  // Numbers the port with the current count, takes it over and returns its
  // index.
  int AddPort(CPort* pPort);
  CPort* FindPortById(int nId) const;
  CPort* FindTelnetServer() const;
  CPort* FindNetworkServer() const;
  void RemoveAllPorts() { m_ports.clear(); }
  // The four ports of a new frame, in place of whatever the list held.
  void CreateDefaultPorts();

 private:
  std::vector<std::unique_ptr<CPort>> m_ports;
};
