// The ".SLV" salvo file reader.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/NX_SalvoFile.h"

// Parses the raw input bytes into a fresh list, so no records outlive a run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<CNX_SalvoRecord> salvos;
  CNX_SalvoFile::Parse(data, size, salvos);
  return 0;
}
