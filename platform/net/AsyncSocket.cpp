/*
 * Turns a non-blocking TCP socket into virtual notifications by polling it from a message-loop
 * timer. Connect starts the watch, each timer tick finds the socket in a shared table by timer id,
 * and Poll works out what is due from the connecting, connected and write-reported flags. Close, a
 * failed connection or the peer's closing ends the watch. Failures are translated from errno to
 * WSA codes and kept per thread.
 */
#include "platform/net/AsyncSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "platform/win/MessageLoop.h"

namespace {

thread_local int t_lastError = 0;

int ToWsaError(int err) {
  switch (err) {
    case 0: return 0;
    case EINPROGRESS:
    case EAGAIN: return WSAEWOULDBLOCK;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case ECONNRESET:
    case EPIPE: return WSAECONNRESET;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ENETUNREACH: return WSAENETUNREACH;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENOTCONN: return WSAENOTCONN;
    case EBADF:
    case ENOTSOCK: return WSAENOTSOCK;
    default: return WSAEINVAL;
  }
}

// Lets a failing call record its error and return in one statement; the BOOL methods write
// "Fail(err), FALSE" to discard the SOCKET_ERROR.
int Fail(int err) {
  t_lastError = ToWsaError(err);
  return SOCKET_ERROR;
}

// How often the watch timer looks at the open sockets (program time).
constexpr UINT kWatchIntervalMs = 5;

}  // namespace

// The sockets being watched, by the id of their watch timer.
struct SocketWatch {
  static std::map<UINT_PTR, CAsyncSocket*>& Table() {
    static std::map<UINT_PTR, CAsyncSocket*> table;
    return table;
  }
  // The timer callback receives only an id, so the table leads back to the object. A tick for a
  // socket already unwatched finds no entry and does nothing.
  static void Tick(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = Table().find(id);
    if (it != Table().end()) it->second->Poll();
  }
};

CAsyncSocket::CAsyncSocket() = default;

// The qualified name makes plain that this class's Close runs: overrides in derived classes are
// already out of reach in a destructor.
CAsyncSocket::~CAsyncSocket() { CAsyncSocket::Close(); }

int CAsyncSocket::GetLastError() { return t_lastError; }

BOOL CAsyncSocket::Create(UINT nSocketPort, long lEvent) {
  if (m_fd >= 0) {
    t_lastError = WSAEINVAL;
    return FALSE;
  }
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return Fail(errno), FALSE;
  if (nSocketPort != 0) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<uint16_t>(nSocketPort));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      // Saved first, because close may overwrite errno.
      int err = errno;
      ::close(fd);
      return Fail(err), FALSE;
    }
  }
  m_fd = fd;
  m_lEvent = lEvent;
  m_bConnecting = m_bConnected = m_bWriteReported = false;
  t_lastError = 0;
  return TRUE;
}

// Only numeric addresses are accepted: inet_pton resolves no names, so a host name, like a null
// pointer, ends in WSAEINVAL.
BOOL CAsyncSocket::Connect(const char* lpszHostAddress, UINT nHostPort) {
  if (m_fd < 0) return Fail(EBADF), FALSE;
  sockaddr_storage addr{};
  socklen_t len = 0;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
  if (lpszHostAddress && ::inet_pton(AF_INET, lpszHostAddress, &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(nHostPort));
    len = sizeof *v4;
  } else if (lpszHostAddress && ::inet_pton(AF_INET6, lpszHostAddress, &v6->sin6_addr) == 1) {
    // The socket was made for IPv4: make it again for the other family.
    int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The old descriptor is closed only after the new one exists, so a failure here leaves the
    // socket as it was.
    if (fd < 0) return Fail(errno), FALSE;
    ::close(m_fd);
    m_fd = fd;
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(nHostPort));
    len = sizeof *v6;
  } else {
    t_lastError = WSAEINVAL;
    return FALSE;
  }
  int rc = ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), len);
  if (rc != 0 && errno != EINPROGRESS) return Fail(errno), FALSE;
  // Set even when connect succeeded at once, so that Poll reports OnConnect by the same path in
  // both cases.
  m_bConnecting = true;
  Watch();
  if (rc == 0) {
    // Connected at once: OnConnect still follows from the watch.
    t_lastError = 0;
    return TRUE;
  }
  t_lastError = WSAEWOULDBLOCK;
  return FALSE;
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags) {
  if (m_fd < 0) return Fail(EBADF);
  if (nBufLen < 0) return Fail(EINVAL);
  // MSG_NOSIGNAL makes a write to a broken connection return EPIPE, reported as WSAECONNRESET,
  // instead of raising SIGPIPE, which would end the process by default.
  ssize_t n = ::send(m_fd, lpBuf, static_cast<size_t>(nBufLen), nFlags | MSG_NOSIGNAL);
  if (n < 0) return Fail(errno);
  // If 600 of 1000 bytes were taken, the cleared flag makes Poll call OnSend once the socket is
  // writable again.
  if (n < nBufLen) m_bWriteReported = false;  // tell the owner when it can go on
  return static_cast<int>(n);
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags) {
  if (m_fd < 0) return Fail(EBADF);
  if (nBufLen < 0) return Fail(EINVAL);
  ssize_t n = ::recv(m_fd, lpBuf, static_cast<size_t>(nBufLen), nFlags);
  if (n < 0) return Fail(errno);
  return static_cast<int>(n);
}

void CAsyncSocket::Close() {
  // Leaves the table first, so no tick can reach a closed socket. Calling Close again is harmless,
  // as both steps check their state.
  Unwatch();
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_bConnecting = m_bConnected = false;
}

void CAsyncSocket::Watch() {
  if (m_nTimer) return;
  m_nTimer = ::SetTimer(0, 0, kWatchIntervalMs, &SocketWatch::Tick);
  if (m_nTimer) SocketWatch::Table()[m_nTimer] = this;
}

void CAsyncSocket::Unwatch() {
  if (!m_nTimer) return;
  ::KillTimer(0, m_nTimer);
  SocketWatch::Table().erase(m_nTimer);
  m_nTimer = 0;
}

void CAsyncSocket::Poll() {
  if (m_fd < 0) return;
  // A notification may close or destroy this socket: look it up again
  // after each one.
  const UINT_PTR id = m_nTimer;
  // The order of the tests matters: m_fd is read only after the table has confirmed that this
  // object still exists, since a notification may have destroyed it.
  auto alive = [id, this] {
    auto it = SocketWatch::Table().find(id);
    return it != SocketWatch::Table().end() && it->second == this && m_fd >= 0;
  };
  pollfd p{m_fd, static_cast<short>(POLLIN | POLLOUT), 0};
  // A timeout of 0 keeps the message loop from blocking.
  if (::poll(&p, 1, 0) <= 0) return;
  if (m_bConnecting) {
    if (!(p.revents & (POLLOUT | POLLERR | POLLHUP))) return;
    // Writability alone does not mean success; SO_ERROR holds the outcome of the connection
    // attempt.
    int err = 0;
    socklen_t len = sizeof err;
    ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len);
    m_bConnecting = false;
    if (err != 0) {
      if (m_lEvent & FD_CONNECT) OnConnect(ToWsaError(err));
      // A failed connection has nothing more to tell.
      if (alive()) Unwatch();
      return;
    }
    m_bConnected = true;
    if (m_lEvent & FD_CONNECT) OnConnect(0);
    if (!alive()) return;
  }
  if (!m_bConnected) return;
  if ((p.revents & POLLOUT) && !m_bWriteReported) {
    // Set before OnSend, because a short Send inside it clears the flag again and that must not be
    // overwritten.
    m_bWriteReported = true;
    if (m_lEvent & FD_WRITE) OnSend(0);
    if (!alive()) return;
  }
  if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
    char c;
    // Peeking leaves the byte for Receive. Data left unread is therefore reported again on the
    // next tick; 0 means that the peer has closed.
    ssize_t n = ::recv(m_fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) {
      if (m_lEvent & FD_READ) OnReceive(0);
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      int err = n == 0 ? 0 : ToWsaError(errno);
      m_bConnected = false;
      // The watch ends before OnClose, which may destroy the object; nothing here touches it
      // afterwards. The descriptor stays open until Close.
      Unwatch();
      if (m_lEvent & FD_CLOSE) OnClose(err);
    }
  }
}

void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}
