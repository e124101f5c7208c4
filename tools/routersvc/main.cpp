// routersvc: the router service of our own, which the editor reaches by
// ProgID (engine/service/ServiceActivation.h) for the configurations it
// keeps in the workstation's place.
//
//   routersvc --db FILE [--socket PATH | --tcp PORT|0 [--bind ADDRESS]] [--log FILE]
//
// Listens on its socket in the user's own runtime folder
// ($XDG_RUNTIME_DIR/ormisto/routersvc.socket, engine/service/ServiceSecret.h)
// or the one given, and lets in only processes of its own user; prints
// "SOCKET path" and "READY". With --tcp it listens on that port of
// 127.0.0.1 (or of the address given, for a client on another machine; port
// 0: any free port) instead, writes the secret its clients prove they hold
// into the user's own folder, and prints "PORT n" and "READY". It ends when
// its standard input closes or on SIGTERM. A missing
// database file is made with its schema and seed; a file that is not a
// service database, or is of a newer schema, is refused (exit 2).
// ServiceServer.h lists the control lines of standard input, CallLog.h the
// log's lines.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/routersvc/ServiceServer.h"

namespace {

void Usage() {
  std::fprintf(stderr, "usage: routersvc --db FILE [--socket PATH | --tcp PORT|0 [--bind ADDRESS]] [--log FILE]\n");
}

}  // namespace

int main(int argc, char** argv) {
  routersvc::ServerOptions options;
  options.useSocket = true;
  options.requireSecret = true;
  bool socketGiven = false;
  bool bindGiven = false;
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
      options.useSocket = false;
    } else if (a == "--socket" && hasValue) {
      options.socketPath = argv[++i];
      socketGiven = true;
    } else if (a == "--bind" && hasValue) {
      options.tcpAddress = argv[++i];
      bindGiven = true;
    } else {
      Usage();
      return 2;
    }
  }
  if (options.databasePath.empty() || (socketGiven && !options.useSocket) || (bindGiven && options.useSocket)) {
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
