// The records of a notification batch as a process reads them off its
// socket: a frame header, then the payload in the layout its flags name.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/win/WireFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(wire::FrameHeader)) return 0;
  wire::FrameHeader h;
  std::memcpy(&h, data, sizeof h);
  const char* payload = reinterpret_cast<const char*>(data) + sizeof h;
  const std::size_t bytes = size - sizeof h;
  std::uint64_t sum = 0;
  std::size_t seen = 0;
  wire::ForEachBatchRecord(h, payload, bytes, [&](std::uint32_t msg, std::uint64_t w, std::int64_t l) {
    sum += msg + w + static_cast<std::uint64_t>(l);
    return ++seen < 1000;  // a handler that stops part way
  });
  return sum == 1 ? 1 : 0;
}
