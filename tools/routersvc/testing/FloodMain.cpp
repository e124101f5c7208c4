// routersvcflood: connections to the router service that never greet,
// opened one after another beside a client that a test checks is served
// meanwhile.
//
//   routersvcflood ADDRESS CONNECTIONS SECONDS
//
// ADDRESS is the service's socket path or HOST:PORT. It opens connections in
// bursts of kBurst, a burst about every millisecond, until its standard
// input closes, or it has opened CONNECTIONS, or SECONDS (real time) have
// passed: every fourth sends the start of a 15 MB call and nothing after
// it, the others send nothing. It holds what the service leaves open and
// counts what the service closes; while it holds kHeld it opens no more (it
// never closes one first, which would leave the kernel's tables full of
// sockets waiting out their last packets, not what a test of the service
// is after). At its end it prints "opened N connections; the service
// closed M of them" and exits 0 when its input closed, 3 when it reached
// its bounds first, 2 when it could not reach the service at all.
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "engine/service/ServiceCodec.h"
#include "engine/service/ServiceSocket.h"

namespace {

// A burst is more connections at once than one peer may have waiting for
// their hello, as a flood comes.
constexpr std::size_t kBurst = 16;
constexpr std::size_t kHeld = 64;

// The start of a call that announces 15 MB: its header and a little of its
// body.
std::string UnfinishedCall() {
  routerservice::WireMessage call;
  call.kind = routerservice::WireMessage::kCall;
  call.name = "WriteProperties";
  std::string frame = routerservice::EncodeFrame(call);
  const std::uint32_t length = 15u * 1024u * 1024u;
  for (int i = 0; i < 4; ++i) frame[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return frame + std::string(64 * 1024, 'x');
}

struct Target {
  sockaddr_storage address{};
  socklen_t length = 0;
  int family = AF_UNIX;
};

bool Resolve(const std::string& text, Target& target) {
  routerservice::ServiceEndpoint at;
  if (!routerservice::ParseServiceAddress(text, at)) return false;
  if (!at.Tcp()) {
    auto& un = reinterpret_cast<sockaddr_un&>(target.address);
    un.sun_family = AF_UNIX;
    std::memcpy(un.sun_path, at.socketPath.c_str(), at.socketPath.size() + 1);
    target.length = sizeof un;
    target.family = AF_UNIX;
    return true;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(at.host.c_str(), std::to_string(at.port).c_str(), &hints, &found) != 0 || !found) return false;
  std::memcpy(&target.address, found->ai_addr, found->ai_addrlen);
  target.length = found->ai_addrlen;
  target.family = found->ai_family;
  ::freeaddrinfo(found);
  return true;
}

// A new connection, or -1 with errno.
int Open(const Target& target) {
  const int fd = ::socket(target.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&target.address), target.length) == 0) return fd;
  int error = errno;
  if (error == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    socklen_t size = sizeof error;
    if (::poll(&p, 1, 1000) != 1) error = ETIMEDOUT;
    else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    if (error == 0) return fd;
  }
  ::close(fd);
  errno = error;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  Target target;
  const long most = argc == 4 ? std::strtol(argv[2], nullptr, 10) : 0;
  const long seconds = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 0;
  if (argc != 4 || most <= 0 || seconds <= 0 || !Resolve(argv[1], target)) {
    std::fprintf(stderr, "usage: routersvcflood ADDRESS CONNECTIONS SECONDS\n");
    return 2;
  }
  ::signal(SIGPIPE, SIG_IGN);
  const std::string call = UnfinishedCall();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::deque<int> held;
  long opened = 0, closed = 0;
  bool told = false;
  while (!told && opened < most && std::chrono::steady_clock::now() < deadline) {
    for (std::size_t i = 0; i < kBurst && held.size() < kHeld && opened < most; ++i) {
      const int fd = Open(target);
      if (fd < 0 && opened == 0 && held.empty() && errno != EAGAIN) {
        std::fprintf(stderr, "routersvcflood: cannot reach %s: %s\n", argv[1], std::strerror(errno));
        return 2;
      }
      if (fd < 0) continue;
      // What the kernel takes of it: the service reads no further than a
      // hello's size before the hello.
      if (++opened % 4 == 0) (void)::send(fd, call.data(), call.size(), MSG_NOSIGNAL);
      held.push_back(fd);
    }
    // A millisecond's pause, watching the input and what the service closes.
    std::vector<pollfd> fds{{0, POLLIN, 0}};
    for (int h : held) fds.push_back({h, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), 1) <= 0) continue;
    char buffer[4096];
    if (fds[0].revents) told = ::read(0, buffer, sizeof buffer) <= 0;
    for (std::size_t i = 1; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
      if (n > 0 || (n < 0 && errno == EAGAIN)) continue;
      ++closed;
      ::close(fds[i].fd);
      for (auto it = held.begin(); it != held.end(); ++it)
        if (*it == fds[i].fd) {
          held.erase(it);
          break;
        }
    }
  }
  for (int fd : held) ::close(fd);
  std::printf("opened %ld connections; the service closed %ld of them\n", opened, closed);
  return told ? 0 : 3;
}
