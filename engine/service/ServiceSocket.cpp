/*
 * Parses service addresses and runs a stream connection over a Unix-domain or TCP socket. The
 * descriptors are non-blocking; poll does the waiting, so that each wait can be bounded. Connect,
 * SendAll and Receive turn their limit into one steady-clock deadline at entry, and retries use up
 * what is left of it instead of starting afresh. The descriptor and the local flag are set
 * together, only after a connection is made, and Close resets both.
 */
#include "engine/service/ServiceSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/net/PeerTrust.h"

namespace routerservice {

namespace {

// Milliseconds left until the deadline, at least 0.
int Left(std::chrono::steady_clock::time_point deadline) {
  // The cast drops fractions, so 0.9 ms left counts as 0 and the caller stops waiting.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return left.count() <= 0 ? 0 : static_cast<int>(left.count());
}

// Connects the non-blocking socket to the address within the limit; 0 or
// the errno.
int ConnectWithin(int fd, const sockaddr* address, socklen_t length, DWORD realMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  // A Unix-domain socket whose listener's queue is full says EAGAIN: no
  // connection is under way (a wait for POLLOUT would report one made),
  // so it asks again, as a blocking connect waits for room, until the limit.
  for (;;) {
    if (::connect(fd, address, length) == 0) return 0;
    if (errno == EINTR) continue;
    if (errno != EAGAIN || address->sa_family != AF_UNIX) break;
    // The limit is tested after an attempt, so even a limit of 0 tries to connect once.
    if (Left(deadline) <= 0) return ETIMEDOUT;
    ::poll(nullptr, 0, std::min(2, Left(deadline)));
  }
  // EALREADY can come from asking again after an interruption: the first attempt is still under
  // way and is waited for like EINPROGRESS.
  if (errno != EINPROGRESS && errno != EALREADY) return errno;
  pollfd p{fd, POLLOUT, 0};
  const int ready = ::poll(&p, 1, Left(deadline));
  if (ready == 0) return ETIMEDOUT;
  if (ready < 0) return errno;
  // POLLOUT tells only that the attempt has ended. SO_ERROR tells how: 0 when connected, or an
  // errno such as ECONNREFUSED.
  int error = 0;
  socklen_t size = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
  return error;
}

}  // namespace

std::string ServiceEndpoint::Text() const { return Tcp() ? host + ":" + std::to_string(port) : socketPath; }

bool ParseServiceAddress(const std::string& text, ServiceEndpoint& at) {
  at = ServiceEndpoint();
  // Only the path test uses the stripped text. "unix:/run/a" gives the path "/run/a", but
  // "unix:7000" has no slash there and is read below as host "unix", port 7000.
  const std::string path = text.rfind("unix:", 0) == 0 ? text.substr(5) : text;
  if (!path.empty() && path[0] == '/') {
    // The path needs room for its terminating null, so one exactly as long as sun_path is refused
    // too.
    if (path.size() >= sizeof(sockaddr_un::sun_path)) return false;
    at.socketPath = path;
    return true;
  }
  // The last colon splits the text, so a host may hold colons itself: "::1:7000" gives host "::1"
  // and port 7000.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  char* end = nullptr;
  const long n = std::strtol(text.c_str() + colon + 1, &end, 10);
  // Refuses a port without digits, with trailing characters ("80x") or outside 1 to 65535.
  if (end == text.c_str() + colon + 1 || *end || n < 1 || n > 65535) return false;
  at.host = text.substr(0, colon);
  at.port = static_cast<unsigned>(n);
  return true;
}

CServiceSocket::~CServiceSocket() { Close(); }

int CServiceSocket::Connect(const std::string& address, DWORD realMs) {
  ServiceEndpoint at;
  if (!ParseServiceAddress(address, at)) return EINVAL;
  return Connect(at, realMs);
}

int CServiceSocket::Connect(const ServiceEndpoint& at, DWORD realMs) {
  // The earlier connection goes first, so after a failure the object is closed and not still tied
  // to its former peer.
  Close();
  if (!at.Tcp()) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An endpoint can be filled in without ParseServiceAddress, so the length is checked again
    // before the copy.
    if (at.socketPath.size() >= sizeof address.sun_path) return ENAMETOOLONG;
    std::memcpy(address.sun_path, at.socketPath.c_str(), at.socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return errno;
    const int error = ConnectWithin(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address, realMs);
    if (error != 0) {
      ::close(fd);
      return error;
    }
    m_fd = fd;
    m_local = true;
    return 0;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(at.host.c_str(), std::to_string(at.port).c_str(), &hints, &found) != 0 || !found)
    return EHOSTUNREACH;
  // This stays the result when no socket could be opened for any of the addresses found.
  int error = ECONNREFUSED;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  for (const addrinfo* a = found; a; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) continue;
    // The addresses share one deadline: with a limit of 500 ms, a first address that takes 400
    // leaves about 100 for the rest.
    error = ConnectWithin(fd, a->ai_addr, a->ai_addrlen, static_cast<DWORD>(Left(deadline)));
    if (error == 0) {
      // Turns off Nagle's algorithm, so a small message does not wait for earlier data to be
      // acknowledged.
      const int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      m_fd = fd;
      m_local = false;
      break;
    }
    ::close(fd);
  }
  ::freeaddrinfo(found);
  return error;
}

bool CServiceSocket::PeerUid(uid_t& uid) const {
  if (m_fd < 0 || !m_local) return false;
  return PeerUserId(m_fd, uid);
}

bool CServiceSocket::SendAll(const void* data, std::size_t size, DWORD realMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  const char* at = static_cast<const char*>(data);
  while (size > 0 && m_fd >= 0) {
    // MSG_NOSIGNAL makes a closed peer show as an EPIPE error instead of a SIGPIPE, which by
    // default ends the process.
    const ssize_t n = ::send(m_fd, at, size, MSG_NOSIGNAL);
    if (n > 0) {
      at += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{m_fd, POLLOUT, 0};
      const int left = Left(deadline);
      if (left == 0 || ::poll(&p, 1, left) <= 0) return false;
      continue;
    }
    return false;
  }
  return size == 0;
}

int CServiceSocket::Receive(void* buffer, std::size_t size, DWORD realMs) {
  if (m_fd < 0) return kError;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  for (;;) {
    // Reading comes before waiting, so bytes that have already arrived are returned even with a
    // limit of 0. The size must be above 0, since a zero-length read also returns 0 and would pass
    // for kClosed.
    const ssize_t n = ::recv(m_fd, buffer, size, 0);
    if (n > 0) return static_cast<int>(n);
    if (n == 0) return kClosed;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return kError;
    pollfd p{m_fd, POLLIN, 0};
    const int left = Left(deadline);
    if (left == 0) return kTimedOut;
    const int ready = ::poll(&p, 1, left);
    if (ready == 0) return kTimedOut;
    if (ready < 0 && errno != EINTR) return kError;
  }
}

void CServiceSocket::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_local = false;
}

}  // namespace routerservice
