// The protocol gateway document of a Stravel frame ("protocols.xml"): the
// input is read twice into one reader, written again, and its network
// clients listed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/families/stravel/StravelXML.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzz::WriteScratch(data, size, ".xml");
  CStravelXML xml;
  std::vector<ProtocolEntry> protocols;
  xml.ReadProtocols(path.c_str(), protocols);
  xml.ReadProtocols(path.c_str(), protocols);
  xml.WriteProtocols((fuzz::ScratchDir() + "/protocols.xml").c_str(), protocols);
  CStringArray hosts;
  xml.ListNetworkClientConnections(hosts);
  return 0;
}
