// routersim: the router simulator the link's tests and the demo talk to.
//
//   routersim [--tcp PORT] [--pty] [--modem] [--log FILE] [--script FILE] [--devices FILE]
//             [--files DIR] [--salvos FILE] [--levels N] [--destinations N] [--log-times]
//
// --tcp 0 listens on a free loopback port; the port is printed first.
// --files DIR keeps the devices' files, a folder per device id (FileStore.h).
// --salvos FILE is the salvo file (".SLV") of the router's salvos: a salvo
// event "E <n>" makes the crosspoints of salvo n as the file holds them then.
// --log-times adds to each received line of the log the program time it came
// at ("t=" and milliseconds since the start, VT_TIME_SCALE applied).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tools/routersim/SimServer.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: routersim [--tcp PORT] [--pty] [--modem] [--log FILE] [--script FILE] [--devices FILE]\n"
               "                 [--files DIR] [--salvos FILE] [--levels N] [--destinations N] [--log-times]\n");
}

bool ParseInt(const char* text, int lo, int hi, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  routersim::SimOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--tcp" && hasValue && ParseInt(argv[i + 1], 0, 65535, options.tcpPort)) {
      ++i;
    } else if (a == "--log-times") {
      options.logTimes = true;
    } else if (a == "--pty") {
      options.pty = true;
    } else if (a == "--modem") {
      options.pty = true;
      options.modem = true;
    } else if (a == "--log" && hasValue) {
      options.logPath = argv[++i];
    } else if (a == "--devices" && hasValue) {
      options.devicesPath = argv[++i];
    } else if (a == "--files" && hasValue) {
      options.filesPath = argv[++i];
    } else if (a == "--salvos" && hasValue) {
      options.salvosPath = argv[++i];
    } else if (a == "--script" && hasValue) {
      options.scriptPath = argv[++i];
    } else if (a == "--levels" && hasValue && ParseInt(argv[i + 1], 1, 16, options.levels)) {
      ++i;
    } else if (a == "--destinations" && hasValue && ParseInt(argv[i + 1], 1, 16383, options.destinations)) {
      ++i;
    } else {
      Usage();
      return 2;
    }
  }
  if (options.tcpPort < 0 && !options.pty) {
    Usage();
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  routersim::CSimServer server(options);
  std::string error;
  if (!server.Start(error)) {
    std::fprintf(stderr, "routersim: %s\n", error.c_str());
    return 1;
  }
  return server.Run();
}
