// The editor's icon file (".ics" beside a database): one archived icon
// manager.
#include <cstddef>
#include <cstdint>

#include "editor/widgets/NX_IconsManager.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ui/qt/QtApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (8u << 20)) return 0;
  static const bool ready = (EnsureUiApp(), true);
  (void)ready;
  const std::string path = fuzz::WriteScratch(data, size, ".ics");
  delete CNX_IconsManager::ReadIconFile(path.c_str());
  return 0;
}
