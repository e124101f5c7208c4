// A gateway's snapshot ("snapshot.xml", written by the gateway about itself):
// the input is read into the system information twice over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/model/families/pindral/documents/PindralSystemReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzz::WriteScratch(data, size, ".xml");
  CPindralSystemReader reader;
  reader.ReadSnapshot(path.c_str());
  reader.ReadSnapshot(path.c_str());
  return 0;
}
