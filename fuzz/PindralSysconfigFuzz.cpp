// A gateway's system configuration ("sysconfig.xml" as the device keeps it):
// the input is read with the shipped definitions and time zones the three
// ways the editor reads it, and updated in place the two ways it writes it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/model/devices/NX_ControlCard.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/model/families/pindral/documents/PindralReader.h"
#include "editor/model/families/pindral/documents/PindralWriter.h"
#include "fuzz/FuzzSupport.h"
#include "platform/testing/TestFiles.h"

namespace {

CPindralGatewayConfigurationInformation& Definitions() {
  static CPindralGatewayConfigurationInformation* pInfo = [] {
    // The time zones are looked up in the program's folder.
    setenv("VT_PROGRAM_DIR", fuzz::ScratchDir().c_str(), 1);
    setenv("VT_SHARE_DIR", fuzz::ScratchDir().c_str(), 1);
    testenv::WriteFile(fuzz::ScratchDir() + "/TimeZoneInformation.xml",
                       testenv::ReadFile(std::string(PINDRAL_RESOURCES) + "/TimeZoneInformation.xml"));
    auto* p = new CPindralGatewayConfigurationInformation;
    p->ReadFile((std::string(PINDRAL_RESOURCES) + "/PindralConfigurationInformation.xml").c_str());
    return p;
  }();
  return *pInfo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  CPindralGatewayConfigurationInformation& info = Definitions();
  const std::string path = fuzz::WriteScratch(data, size, ".xml");
  CPindralReader reader;
  reader.SetConfigurationInformation(&info);
  reader.ReadPortsFromSystemConfig(path.c_str());
  reader.ReadSystemConfig(path.c_str());
  CNX_ControlCard card;
  reader.ReadControlCardTimeSettings(path.c_str(), &card);

  // What was read, written back into the file; then a default gateway's
  // ports for a control card.
  CPindralWriter writer;
  writer.SetConfigurationInformation(&info);
  writer.SetConfig(*reader.GetConfig());
  writer.UpdateSystemConfig(path.c_str());
  CPindralConfig defaults;
  for (int n = 0; n < 8; ++n) defaults.SetPort(n, CPindralConfig::MakeDefaultPort(n));
  writer.SetConfig(defaults);
  writer.UpdatePortsInSystemConfig(path.c_str(), &card);
  return 0;
}
