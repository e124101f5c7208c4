// Protocols and ports of a Pindral configuration built in one expression,
// and the protocol ids of a port, for the family's tests.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/PindralPort.h"
#include "editor/model/families/pindral/PindralProtocol.h"

namespace pindral_test {

// A protocol of the id with these options (number, value).
inline CPindralProtocol Protocol(int nId, std::initializer_list<std::pair<int, const char*>> options) {
  CPindralProtocol p;
  p.SetProtocolId(nId);
  for (const auto& [n, v] : options) p.SetOption(n, v);
  return p;
}

// A port of the id with these protocols in order.
inline CPindralPort Port(int nId, std::initializer_list<CPindralProtocol> protocols) {
  CPindralPort port;
  port.SetPortId(nId);
  for (const CPindralProtocol& p : protocols) port.AddProtocol(p);
  return port;
}

// The ids of the protocols of a configuration's port, in order (none when
// there is no such port).
inline std::vector<int> ProtocolIds(const CPindralConfig& config, int nPort) {
  std::vector<int> ids;
  CPindralPort port;
  if (!config.GetPort(nPort, port)) return ids;
  for (int i = 0; i < port.GetProtocolCount(); ++i) {
    CPindralProtocol p;
    port.GetProtocol(i, p);
    ids.push_back(p.GetProtocolId());
  }
  return ids;
}

}  // namespace pindral_test
