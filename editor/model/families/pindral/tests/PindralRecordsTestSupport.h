// Protocols and ports of a Pindral configuration built in one expression,
// for the family's tests.
#pragma once

#include <initializer_list>
#include <utility>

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

}  // namespace pindral_test
