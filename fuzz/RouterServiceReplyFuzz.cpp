// The client objects' reading of the router service's answers: the bytes are
// a stream of frames; each that reads as a message is checked against every
// operation's answer and, where it fits, turned into the caller's columns.
#include <cstddef>
#include <cstdint>

#include "engine/service/ServiceCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  while (at < size) {
    std::uint32_t length = 0;
    if (!routerservice::PeekFrameLength(data + at, size - at, length) || length > size - at - 4) break;
    routerservice::WireMessage answer;
    if (!routerservice::DecodeMessage(data + at + 4, length, answer)) break;
    for (const routerservice::ServiceOperation& op : routerservice::AllOperations()) {
      if (!routerservice::CheckAnswer(op, answer)) continue;
      for (const routerservice::WireValue& value : answer.values) {
        VARIANT column;
        routerservice::VariantFromValue(value, &column);
        routerservice::WireValue back;
        if (!routerservice::ValueFromVariant(column, routerservice::ArgKind::kIntArray, back))
          routerservice::ValueFromVariant(column, routerservice::ArgKind::kTextArray, back);
      }
    }
    at += 4 + length;
  }
  return 0;
}
