// The gateway definitions of a Stravel frame ("protocol-defs.xml"): the
// input is read, the built-in types are appended after it, and each
// connection type's port type is looked up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/model/families/stravel/ProtocolXMLParseDefnFile.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzz::WriteScratch(data, size, ".xml");
  CProtocolXMLParseDefnFile parser;
  if (parser.ReadFile(path.c_str()) != 0) parser.FillTypeLists();
  const ProtocolDefinitions& defs = parser.GetDefinitionList();
  for (const ConnectionTypeDefinition& type : defs.connectionTypes) defs.FindConnectionType(type.strName);
  return 0;
}
