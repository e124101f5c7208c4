// The ".da4" database reader, with every relation check.
#include <cstddef>
#include <cstdint>

#include "common/EngineSettingsRecord.h"
#include "common/NX_DatabaseFile.h"
#include "common/RouterImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > CNX_DatabaseFile::kMaxFileBytes) return 0;
  // Both are built anew for each input, so a parse never starts from what an earlier input left in
  // them.
  CRouterImage image;
  CEngineSettingsRecord settings;
  CNX_DatabaseFile::Parse(data, size, image, settings);
  return 0;
}
