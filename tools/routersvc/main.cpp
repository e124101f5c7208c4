// routersvc: the router service of our own, which the editor reaches by
// ProgID (engine/service/ServiceActivation.h) for the configurations it
// keeps in the workstation's place.
//
//   routersvc --db FILE [--tcp PORT|0] [--log FILE]
//
// Listens on 127.0.0.1 only (port 0: any free port), writes the secret its
// clients must send into the user's own folder (engine/service/ServiceSecret.h),
// prints "PORT n" and "READY", and ends when its standard input closes or on SIGTERM. A missing
// database file is made with its schema and seed; a file that is not a
// service database, or is of a newer schema, is refused (exit 2).
// ServiceServer.h lists the control lines of standard input, CallLog.h the
// log's lines.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/routersvc/ServiceServer.h"

namespace {

void Usage() { std::fprintf(stderr, "usage: routersvc --db FILE [--tcp PORT|0] [--log FILE]\n"); }

}  // namespace

int main(int argc, char** argv) {
  routersvc::ServerOptions options;
  options.requireSecret = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--db" && hasValue) {
      options.databasePath = argv[++i];
    } else if (a == "--log" && hasValue) {
      options.logPath = argv[++i];
    } else if (a == "--tcp" && hasValue) {
      char* end = nullptr;
      const long port = std::strtol(argv[++i], &end, 10);
      if (*end || port < 0 || port > 65535) {
        Usage();
        return 2;
      }
      options.tcpPort = static_cast<int>(port);
    } else {
      Usage();
      return 2;
    }
  }
  if (options.databasePath.empty()) {
    Usage();
    return 2;
  }
  routersvc::CServiceServer server;
  int exitCode = 0;
  std::string error;
  if (!server.Start(options, exitCode, error)) {
    std::fprintf(stderr, "routersvc: %s\n", error.c_str());
    return exitCode;
  }
  return server.Run();
}
