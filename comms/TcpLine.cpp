#include "comms/TcpLine.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Paths.h"
#include "platform/core/Profile.h"

namespace norvex {

int GatewayPort(const std::string& norvexIni) {
  CString ini = norvexIni.empty() ? FindProgramFile("Norvex.ini") : CString(norvexIni);
  int port = static_cast<int>(GetPrivateProfileInt("Gateway", "Port", 52112, ini));
  if (port <= 0 || port > 65535) port = 52112;
  return port;
}

int StartTcpConnect(const std::string& address, int port, std::string& error) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1) {
    error = "bad address \"" + address + "\"";
    return -1;
  }
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return -1;
  }
  // Command lines are short and each waits for its answer: send at once.
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 && errno != EINPROGRESS) {
    error = address + ": " + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

int FinishTcpConnect(int fd, int realWaitMs, std::string& error) {
  pollfd p{fd, POLLOUT, 0};
  int n;
  do {
    n = ::poll(&p, 1, realWaitMs);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    error = std::string("poll: ") + std::strerror(errno);
    return -1;
  }
  if (n == 0) return 0;
  int soerr = 0;
  socklen_t len = sizeof soerr;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &soerr, &len) != 0) soerr = errno;
  if (soerr != 0) {
    error = std::strerror(soerr);
    return -1;
  }
  return 1;
}

}  // namespace norvex
