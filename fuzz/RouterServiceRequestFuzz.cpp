// The router service's reading of what a client sends: the bytes are one
// connection's stream of frames, each read, checked against the operation
// table and, when it is a call that fits, run against a database of the
// run's own. Whatever arrives, the service answers or closes the
// connection; nothing it stores breaks a later call.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/service/ServiceCodec.h"
#include "fuzz/FuzzSupport.h"
#include "tools/routersvc/ServiceServer.h"

namespace {

routersvc::CServiceServer& Server() {
  static routersvc::CServiceServer* server = [] {
    auto* s = new routersvc::CServiceServer();
    routersvc::ServerOptions options;
    options.databasePath = fuzz::ScratchDir() + "/service.sqlite";
    int exitCode = 0;
    std::string error;
    if (!s->Start(options, exitCode, error)) std::abort();
    return s;
  }();
  return *server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  routersvc::ConnectionState state;
  bool greeted = false;
  std::size_t at = 0;
  while (at < size) {
    std::uint32_t length = 0;
    if (!routerservice::PeekFrameLength(data + at, size - at, length) || length > size - at - 4) break;
    routerservice::WireMessage message;
    if (!routerservice::DecodeMessage(data + at + 4, length, message)) break;
    if (Server().HandleMessage(state, greeted, message).empty()) break;
    at += 4 + length;
  }
  return 0;
}
