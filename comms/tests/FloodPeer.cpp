/*
 * Listens on a loopback port picked by the kernel and, on its own thread, sends blocks of the line
 * to the first connection. The byte count shared with that thread lets WaitSocketFull see when
 * sending stalls.
 */
#include "comms/tests/FloodPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace norvex::test {

FloodPeer::FloodPeer(std::string line) : m_line(std::move(line)) {
  m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(m_listen, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  ::listen(m_listen, 1);
  socklen_t len = sizeof sa;
  getsockname(m_listen, reinterpret_cast<sockaddr*>(&sa), &len);
  m_port = ntohs(sa.sin_port);
  m_thread = std::thread([this] { Run(); });
}

FloodPeer::~FloodPeer() {
  // Set before the shutdown, which wakes a blocked accept; the join then comes before the close.
  m_stop = true;
  ::shutdown(m_listen, SHUT_RDWR);
  if (m_thread.joinable()) m_thread.join();
  ::close(m_listen);
}

void FloodPeer::Run() {
  int fd = ::accept(m_listen, nullptr, nullptr);
  if (fd < 0) return;
  // On a full socket, send gives up after 100 ms, so the loop sees m_stop again.
  timeval tv{0, 100000};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  std::string block;
  while (block.size() < 8192) block += m_line;
  while (!m_stop) {
    ssize_t n = ::send(fd, block.data(), block.size(), MSG_NOSIGNAL);
    if (n > 0)
      m_sent += static_cast<std::size_t>(n);
    else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
      break;
  }
  ::close(fd);
}

void WaitSocketFull(const FloodPeer& peer) {
  std::size_t last = 0;
  for (int i = 0; i < 200; ++i) {
    usleep(20000);
    std::size_t now = peer.Sent();
    // Requiring a nonzero count keeps the wait from ending before the first block is sent.
    if (now == last && now > 0) return;
    last = now;
  }
}

}  // namespace norvex::test
