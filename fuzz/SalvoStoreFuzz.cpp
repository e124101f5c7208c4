// The host's reader of a whole salvo store sent by a client (the router
// service's salvo load).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/SalvoStorePayload.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::PayloadReader in(data, size);
  std::vector<CNX_SalvoRecord> salvos;
  engine::ReadSalvoStore(in, salvos);
  return 0;
}
