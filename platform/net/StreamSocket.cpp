/*
 * Runs TCP over a non-blocking descriptor, so that waiting happens in poll and can be cut off.
 * Connect, SendAll and Receive each turn their limit into a deadline once, and retries after
 * signals or partial progress spend what is left of it. Connect has to succeed before SendAll and
 * Receive, which refuse a negative descriptor; Close sets it back to -1, and the object can then
 * connect again.
 */
#include "platform/net/StreamSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/net/AsyncSocket.h"

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative time-out as no limit; the upper bound matters because
// a DWORD limit can exceed an int.
int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left > 0x7FFFFFFF ? 0x7FFFFFFF : left);
}

Clock::time_point DeadlineAfter(DWORD dwRealMs) { return Clock::now() + std::chrono::milliseconds(dwRealMs); }

int SocketErrorOf(int error) {
  switch (error) {
    case ECONNREFUSED: return WSAECONNREFUSED;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ENETUNREACH: return WSAENETUNREACH;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    case ECONNRESET: return WSAECONNRESET;
    default: return WSAEINVAL;
  }
}

}  // namespace

CStreamSocket::~CStreamSocket() { Close(); }

void CStreamSocket::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

int CStreamSocket::Connect(const char* lpszAddress, UINT nPort, DWORD dwRealMs) {
  Close();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(nPort));
  if (!lpszAddress || nPort == 0 || nPort > 65535 || ::inet_pton(AF_INET, lpszAddress, &address.sin_addr) != 1)
    return WSAEINVAL;
  m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (m_fd < 0) return WSAEINVAL;
  const int one = 1;
  ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return 0;
  if (errno != EINPROGRESS) {
    // Mapped before Close, whose own system call may overwrite errno.
    const int error = SocketErrorOf(errno);
    Close();
    return error;
  }
  const Clock::time_point deadline = DeadlineAfter(dwRealMs);
  for (;;) {
    pollfd p{m_fd, POLLOUT, 0};
    const int n = ::poll(&p, 1, MillisecondsLeft(deadline));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Close();
      return WSAETIMEDOUT;
    }
    // Writability only means that the attempt ended; SO_ERROR tells whether it succeeded.
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error == 0) return 0;
    Close();
    return SocketErrorOf(error);
  }
}

bool CStreamSocket::SendAll(const void* data, std::size_t size, DWORD dwRealMs) {
  if (m_fd < 0) return false;
  const Clock::time_point deadline = DeadlineAfter(dwRealMs);
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE, which
    // would end the program by default.
    const ssize_t n = ::send(m_fd, p, size, MSG_NOSIGNAL);
    if (n > 0) {
      // If send takes 4 of 10 bytes, the next turn starts 4 bytes on with 6 left; a false result
      // may therefore follow a partial send.
      p += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd w{m_fd, POLLOUT, 0};
      const int left = MillisecondsLeft(deadline);
      if (left == 0 || ::poll(&w, 1, left) == 0) return false;
      continue;
    }
    return false;
  }
  return true;
}

int CStreamSocket::Receive(void* buffer, std::size_t size, DWORD dwRealMs) {
  if (m_fd < 0) return kError;
  const Clock::time_point deadline = DeadlineAfter(dwRealMs);
  for (;;) {
    // Tried before waiting, so bytes already queued are returned even with a limit of 0. The size
    // must be above zero, or the result 0 would read as kClosed.
    const ssize_t n = ::recv(m_fd, buffer, size, 0);
    if (n > 0) return static_cast<int>(n);
    if (n == 0) return kClosed;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return kError;
    pollfd r{m_fd, POLLIN, 0};
    const int left = MillisecondsLeft(deadline);
    if (left == 0) return kTimedOut;
    const int ready = ::poll(&r, 1, left);
    if (ready == 0) return kTimedOut;
    if (ready < 0 && errno != EINTR) return kError;
  }
}
