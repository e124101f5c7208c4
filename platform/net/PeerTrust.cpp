#include "platform/net/PeerTrust.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

bool PeerUserId(int fd, uid_t& uid, pid_t* pid) {
  if (fd < 0) return false;
  ucred peer{};
  socklen_t length = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof peer) return false;
  uid = peer.uid;
  if (pid) *pid = peer.pid;
  return true;
}

namespace {

// One end of a TCP connection as the two sides are compared: an IPv4
// address as IPv6 holds it (::ffff:a.b.c.d), so that a socket of either
// family matches its peer of the other.
struct TcpEnd {
  unsigned char address[16] = {};
  unsigned port = 0;
  bool operator==(const TcpEnd& other) const {
    return port == other.port && std::memcmp(address, other.address, sizeof address) == 0;
  }
};

bool EndOf(const sockaddr_storage& socket, TcpEnd& end) {
  end = TcpEnd();
  if (socket.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(socket);
    end.address[10] = end.address[11] = 0xFF;
    std::memcpy(end.address + 12, &in.sin_addr, 4);
    end.port = ntohs(in.sin_port);
    return true;
  }
  if (socket.ss_family == AF_INET6) {
    const auto& in = reinterpret_cast<const sockaddr_in6&>(socket);
    std::memcpy(end.address, &in.sin6_addr, sizeof end.address);
    end.port = ntohs(in.sin6_port);
    return true;
  }
  return false;
}

bool IsMappedIpv4(const TcpEnd& end) {
  static const unsigned char kPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
  return std::memcmp(end.address, kPrefix, sizeof kPrefix) == 0;
}

template <class T>
bool ParseNumber(std::string_view text, T& value, int base) {
  const char* last = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), last, value, base);
  return error == std::errc() && at == last && !text.empty();
}

// One end as the kernel's tables write it: the address as words of eight
// hex digits, each the 32-bit word as the kernel holds it (network order)
// printed as a number of this machine's order, then a colon and the port
// in hex.
bool ParseEnd(std::string_view text, TcpEnd& end) {
  end = TcpEnd();
  const std::size_t colon = text.find(':');
  if (colon != 8 && colon != 32) return false;
  unsigned char raw[16];
  for (std::size_t word = 0; word * 8 < colon; ++word) {
    std::uint32_t value = 0;
    if (!ParseNumber(text.substr(word * 8, 8), value, 16)) return false;
    std::memcpy(raw + 4 * word, &value, 4);
  }
  if (colon == 8) {
    end.address[10] = end.address[11] = 0xFF;
    std::memcpy(end.address + 12, raw, 4);
  } else {
    std::memcpy(end.address, raw, sizeof end.address);
  }
  return ParseNumber(text.substr(colon + 1), end.port, 16);
}

// A socket whose peer is looked for: its two ends, and what was found.
struct Wanted {
  TcpEnd self, peer;
  bool done = false;
  std::optional<uid_t> owner;
};

// Looks in one of the kernel's tables of TCP sockets (/proc/net/tcp or
// tcp6: a heading, then a socket a line: "sl local remote state queues
// timer retransmits uid timeout inode ...") for the peers of the sockets
// not yet done; the IPv4 table holds IPv4 sockets alone. A socket no
// process holds any more (closed, or waiting out its last packets) has no
// inode, and the table says root for its owner.
void FindInTable(const char* path, bool ipv4, std::vector<Wanted>& wanted) {
  const auto looked = [ipv4](const Wanted& w) { return !w.done && (!ipv4 || IsMappedIpv4(w.peer)); };
  std::size_t left = 0;
  for (const Wanted& w : wanted) left += looked(w) ? 1 : 0;
  if (left == 0) return;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  std::string text;
  char buffer[65536];
  bool ended = false;
  // Read a piece at a time: the kernel writes the table as it is read, so
  // the rest of it is not made once every peer is found.
  while (left > 0 && !ended) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ended = true;
    else
      text.append(buffer, static_cast<std::size_t>(n));
    std::size_t start = 0;
    for (std::size_t nl; left > 0 && (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
      std::string_view fields[10];
      std::size_t count = 0;
      const std::string_view line(text.data() + start, nl - start);
      for (std::size_t at = 0; count < 10;) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string_view::npos) break;
        const std::size_t to = std::min(line.find(' ', at), line.size());
        fields[count++] = line.substr(at, to - at);
        at = to;
      }
      TcpEnd own, peer;
      if (count < 10 || !ParseEnd(fields[1], own) || !ParseEnd(fields[2], peer)) continue;
      for (Wanted& w : wanted) {
        if (!looked(w) || !(own == w.peer) || !(peer == w.self)) continue;
        unsigned long user = 0, inode = 0;
        if (ParseNumber(fields[7], user, 10) && ParseNumber(fields[9], inode, 10) && inode != 0)
          w.owner = static_cast<uid_t>(user);
        w.done = true;
        --left;
      }
    }
    text.erase(0, start);
  }
  ::close(fd);
}

}  // namespace

std::vector<std::optional<uid_t>> LocalTcpPeerUserIds(const std::vector<int>& fds) {
  std::vector<Wanted> wanted(fds.size());
  for (std::size_t i = 0; i < fds.size(); ++i) {
    sockaddr_storage ours{}, theirs{};
    socklen_t ourLength = sizeof ours, theirLength = sizeof theirs;
    Wanted& w = wanted[i];
    w.done = fds[i] < 0 || ::getsockname(fds[i], reinterpret_cast<sockaddr*>(&ours), &ourLength) != 0 ||
             ::getpeername(fds[i], reinterpret_cast<sockaddr*>(&theirs), &theirLength) != 0 ||
             !EndOf(ours, w.self) || !EndOf(theirs, w.peer);
  }
  // The peer's socket is its own end first. An IPv4 peer is in the IPv4
  // table, or in the IPv6 one when its socket is of that family.
  FindInTable("/proc/net/tcp", true, wanted);
  FindInTable("/proc/net/tcp6", false, wanted);
  std::vector<std::optional<uid_t>> owners;
  for (const Wanted& w : wanted) owners.push_back(w.owner);
  return owners;
}

std::string RandomHex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  if (::getrandom(raw.data(), raw.size(), 0) != static_cast<ssize_t>(raw.size())) return {};
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : raw) {
    hex += kHex[b >> 4];
    hex += kHex[b & 15];
  }
  return hex;
}

std::string HmacSha256Hex(const std::string& secret, const std::string& text) {
  const QByteArray mac = QMessageAuthenticationCode::hash(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                                          QByteArray(secret.data(), static_cast<qsizetype>(secret.size())),
                                                          QCryptographicHash::Sha256)
                             .toHex();
  return std::string(mac.constData(), static_cast<std::size_t>(mac.size()));
}

bool SameProof(const std::string& a, const std::string& b) {
  if (a.size() != b.size() || a.empty()) return false;
  unsigned char differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
  return differ == 0;
}
