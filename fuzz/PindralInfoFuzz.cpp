// The gateway configuration information ("PindralConfigurationInformation.xml"
// beside the editor) and the time-zone list ("TimeZoneInformation.xml"): the
// input is read as each, and what was read is walked and searched the way
// the pages and the system configuration do.
#include <cstddef>
#include <cstdint>

#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/model/families/pindral/documents/TimeZoneInformation.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  using Info = CPindralGatewayConfigurationInformation;
  const std::string path = fuzz::WriteScratch(data, size, ".xml");
  Info info;
  info.ReadFile(path.c_str());
  POSITION pos = info.GetFirstProtocolPosition();
  while (pos) {
    int nId = 0;
    Info::CProtocol protocol;
    info.GetNextProtocol(pos, nId, protocol);
    POSITION option = protocol.GetStartPosition();
    while (option) {
      int nOption = 0;
      Info::CProtocolOption value;
      protocol.GetNextOption(option, nOption, value);
      Info::CConfigurationOption definition;
      if (info.GetConfigurationOption(nOption, definition)) definition.GetEnumeration().GetName(0);
    }
    Info::CProtocol found;
    info.FindProtocol(protocol.GetPortType(), protocol.GetValue(), found);
  }
  pos = info.GetFirstCommunicationPortPosition();
  while (pos) {
    int nId = 0;
    Info::CCommunicationPort port;
    info.GetNextCommunicationPort(pos, nId, port);
    info.FindCommunicationPort(port.GetType(), port.GetValue(), port);
  }
  CTimeZoneInformation zones;
  if (zones.Load(path.c_str())) {
    pos = zones.GetStartPosition();
    while (pos) {
      CTimeZone zone;
      zones.GetNextTimeZone(pos, zone);
      zones.FindByMinutes(zone.GetMinutes(), zone);
    }
  }
  return 0;
}
