// The names-synchronisation document ("namescfg.xml" of gateways, panels and
// frames) and a Stravel frame's protocols document ("protocols.xml"): the
// input is read as each; the settings and servers read are written again and
// read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Collections.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzz::WriteScratch(data, size, ".xml");
  CDeviceXML xml;
  CStringArray servers;
  xml.ReadProtocolConnections(path.c_str(), servers);
  xml.ReadNamesConfig(path.c_str());
  const std::string again = fuzz::ScratchDir() + "/namescfg-again.xml";
  if (xml.WriteNamesConfig(again.c_str()) == 0) xml.ReadNamesConfig(again.c_str());
  return 0;
}
