// The icon reader of the icons page: icon files and the icon resources of
// program and library files, each icon loaded as the page loads it.
#include <cstddef>
#include <cstdint>

#include "editor/widgets/IconResources.h"
#include "fuzz/FuzzSupport.h"
#include "platform/ui/Icons.h"
#include "platform/ui/qt/QtApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (8u << 20)) return 0;
  static const bool ready = (EnsureUiApp(), true);
  (void)ready;
  for (const std::string& ico : iconres::ReadIcons(data, size, iconres::kMaxIcons)) {
    if (HICON icon = LoadIconFromMemory(ico.data(), ico.size())) DestroyIcon(icon);
  }
  return 0;
}
