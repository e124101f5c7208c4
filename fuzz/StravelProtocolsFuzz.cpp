// The protocol gateway document of a Stravel frame ("protocols.xml"): the
// input is read twice into one reader, the status-posting ranges of its
// connections and servers parsed and rebuilt as the settings pages do,
// written again, and its network clients listed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/families/stravel/ProtocolRangeSettings.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzz::WriteScratch(data, size, ".xml");
  CStravelXML xml;
  std::vector<ProtocolEntry> protocols;
  xml.ReadProtocols(path.c_str(), protocols);
  xml.ReadProtocols(path.c_str(), protocols);
  auto ranges = [](std::vector<SettingPair>& pairs) {
    std::vector<LevelRange> destinations, sources, ids;
    protocol_ranges::ParseRangeSettings(pairs, destinations, sources, ids);
    std::vector<int> list;
    for (const LevelRange& range : ids) protocol_ranges::InsertDeviceIds(list, range.nStart, range.nEnd);
    for (const SettingPair& pair : pairs) protocol_ranges::AddDeviceIdText(list, pair.strValue);
    pairs = protocol_ranges::BuildRangeSettings(pairs, destinations, sources, protocol_ranges::RunsToRanges(list, 0));
  };
  for (ConnectionEntry& entry : xml.GetConnections()) ranges(entry.settings);
  for (ServerEntry& entry : xml.GetServers()) ranges(entry.connectionSettings);
  xml.WriteProtocols((fuzz::ScratchDir() + "/protocols.xml").c_str(), protocols);
  CStringArray hosts;
  xml.ListNetworkClientConnections(hosts);
  return 0;
}
