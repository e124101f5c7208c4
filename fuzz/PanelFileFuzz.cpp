// Panel files through the profile store: everything the control program and
// the wizard read from one.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "wizard/PanelFile.h"
#include "wizard/PanelSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (4u << 20)) return 0;
  const std::string path = fuzz::WriteScratch(data, size, ".pan");
  const PanelFile file(path.c_str());
  PanelConfig config = file.ReadPanelConfig(kMaxPanelGroupEntries, kMaxPanelGroupEntries);
  (void)config;
  PanelSettings settings;
  file.ReadPanelFile(settings);
  return 0;
}
