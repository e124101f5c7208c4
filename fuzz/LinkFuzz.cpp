// The router link over a loopback connection: whatever a router says, in
// whatever pieces, is read, logged and handled a bounded turn at a time.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "comms/EngineSink.h"
#include "comms/NorvexLink.h"
#include "fuzz/FuzzSupport.h"

namespace {

// An engine that only listens.
class QuietSink : public norvex::IEngineSink {
 public:
  void ReportCrosspoint(int, int, int) override {}
  void ReportLock(int, int, int, int) override {}
  void ReportProtect(int, int, int, int) override {}
  void ReportSourceParam(int, int, int) override {}
  void ForwardText(const char*) override {}
  void LinkEvent(int, long) override {}
};

// The router's end: one loopback listener for the whole run.
struct Router {
  int listenFd = -1;
  norvex::NorvexSettings settings;

  Router() {
    listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listenFd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    ::listen(listenFd, 4);
    socklen_t len = sizeof sa;
    getsockname(listenFd, reinterpret_cast<sockaddr*>(&sa), &len);
    settings.connectionType = norvex::kConnIp;
    settings.ipTable = {"127.0.0.1"};
    settings.ipRetries = 0;
    settings.norvexIni = fuzz::ScratchDir() + "/Norvex.ini";
    settings.routerEngineIni = fuzz::ScratchDir() + "/RouterEngine.ini";
    settings.databasePath = fuzz::ScratchDir() + "/router.da4";
    if (std::FILE* f = std::fopen(settings.norvexIni.c_str(), "wb")) {
      std::fprintf(f, "[Gateway]\nPort=%d\n", ntohs(sa.sin_port));
      std::fclose(f);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 65536) return 0;
  static Router router;
  QuietSink sink;
  norvex::CNorvexLink link(sink);
  if (!link.Open(router.settings)) return 0;
  const int peer = ::accept4(router.listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (peer < 0) return 0;
  std::size_t sent = 0;
  // What does not fit into the line now goes in later turns.
  for (int turn = 0; turn < 400 && link.IsConnected(); ++turn) {
    if (sent < size) {
      ssize_t n = ::send(peer, data + sent, size - sent, MSG_NOSIGNAL);
      if (n > 0) sent += static_cast<std::size_t>(n);
      if (sent == size) ::shutdown(peer, SHUT_WR);
    }
    link.Pump();
  }
  ::close(peer);
  link.Close();
  return 0;
}
