// CPindralPort: one communication port of a Pindral gateway and the
// protocols on it, in order (a serial or coax port uses protocol 0; an
// Ethernet port lists its network servers and clients). Protocols go in
// and out as copies.
//
// Stored as an object record (versionable schema 1): count, then one
// CPindralProtocol object record per protocol; then i32 port ID (read under
// schema 1 only).
#pragma once

#include <memory>
#include <vector>

#include "editor/model/families/pindral/PindralProtocol.h"

class CPindralPort : public CObject {
  DECLARE_SERIAL(CPindralPort)
 public:
  CPindralPort() = default;
  CPindralPort(const CPindralPort& other);
  ~CPindralPort() override;
  // Replaces the protocols by copies of the other's and takes its ID.
  CPindralPort& operator=(const CPindralPort& other);
  // IDs, counts and the protocols pairwise.
  bool operator==(const CPindralPort& other) const;
  bool operator!=(const CPindralPort& other) const { return !(*this == other); }

  void Serialize(CArchive& ar) override;

  int GetPortId() const { return m_nId; }
  void SetPortId(int nId) { m_nId = nId; }
  int GetProtocolCount() const { return static_cast<int>(m_protocols.size()); }
  // Copies the protocol at the index; FALSE (out untouched) outside.
  BOOL GetProtocol(int nIndex, CPindralProtocol& out) const;
  // Assigns into the protocol at the index; an index outside the array is
  // an invalid-argument error.
  void SetProtocol(int nIndex, const CPindralProtocol& protocol);
  void AddProtocol(const CPindralProtocol& protocol);
  // Deletes the protocols and sets the port ID to -1.
  void RemoveAllProtocols();

 private:
  int m_nId = -1;
  std::vector<std::unique_ptr<CPindralProtocol>> m_protocols;
};
