/*
 * Checks whether an IPv4 device is reachable by sending one question and waiting for a valid
 * answer until a deadline. PingAddress parses the address, takes either the override probe or the
 * built-in one, then drives it through Send, poll and IsAnswer, and closes the descriptor. A probe
 * keeps what its latest Send left behind, and IsAnswer judges the reply against that, so the two
 * calls belong together in that order. The mutex covers the choice of the probe, not the exchange
 * itself.
 */
#include "editor/link/PingAddress.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/core/Trace.h"

namespace {

// The request bytes of the echo: the text and its terminating zero.
constexpr char kPayload[] = "TestBuffer";
constexpr size_t kPayloadSize = sizeof kPayload;  // 11

// Ones' complement sum of big-endian 16-bit words. An odd last byte counts as the high half of a
// word padded with zero. Carries are folded back in: 0x12345 becomes 0x2345 + 1 = 0x2346, and the
// result is its complement, 0xDCB9.
uint16_t Checksum(const unsigned char* data, size_t len) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < len; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
  if (len & 1) sum += static_cast<uint32_t>(data[len - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

// The echo request: header and payload.
size_t BuildEcho(unsigned char* out, uint16_t id, uint16_t seq) {
  // The checksum field must be zero while the sum is taken; the memset also leaves the ICMP code
  // at 0.
  std::memset(out, 0, 8);
  out[0] = ICMP_ECHO;
  out[4] = static_cast<unsigned char>(id >> 8);
  out[5] = static_cast<unsigned char>(id);
  out[6] = static_cast<unsigned char>(seq >> 8);
  out[7] = static_cast<unsigned char>(seq);
  std::memcpy(out + 8, kPayload, kPayloadSize);
  // The sum covers 8 + 11 = 19 bytes, so the odd-length branch of Checksum is used.
  uint16_t sum = Checksum(out, 8 + kPayloadSize);
  out[2] = static_cast<unsigned char>(sum >> 8);
  out[3] = static_cast<unsigned char>(sum);
  return 8 + kPayloadSize;
}

// Echo over an ICMP socket: datagram (the kernel keeps the identifier) or raw.
class CIcmpProbe : public CPingProbe {
 public:
  explicit CIcmpProbe(bool raw) : m_raw(raw) {}
  const char* Name() const override { return m_raw ? "raw ICMP socket" : "ICMP datagram socket"; }
  int Send(const in_addr& to) override {
    int fd = ::socket(AF_INET, (m_raw ? SOCK_RAW : SOCK_DGRAM) | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_ICMP);
    if (fd < 0) return -1;
    // Only the low 16 bits of the process id fit the field: 70000 is sent as 4464.
    m_id = static_cast<uint16_t>(::getpid());
    // A new number for each request keeps a late reply to the previous one from passing IsAnswer.
    // It wraps from 65535 to 0.
    ++m_seq;
    unsigned char packet[64];
    size_t len = BuildEcho(packet, m_id, m_seq);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr = to;
    if (::sendto(fd, packet, len, 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
  BOOL IsAnswer(int fd) override {
    unsigned char buf[1500];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    // The socket is non-blocking, so an empty queue also ends here; FALSE makes PingAddress poll
    // again until its deadline.
    if (n <= 0) return FALSE;
    size_t off = 0;
    if (m_raw) {
      if (n < 20) return FALSE;
      // A raw IPv4 socket delivers the IP header too. Its low nibble gives the length in 32-bit
      // words: 0x45 means 5 * 4 = 20 bytes to skip.
      off = static_cast<size_t>(buf[0] & 0x0F) * 4;
    }
    if (static_cast<size_t>(n) < off + 8) return FALSE;
    const unsigned char* icmp = buf + off;
    if (icmp[0] != ICMP_ECHOREPLY) return FALSE;  // our own request seen on loopback
    uint16_t seq = static_cast<uint16_t>(icmp[6] << 8 | icmp[7]);
    if (seq != m_seq) return FALSE;
    // A raw socket also sees replies meant for other processes, so the identifier is compared. On
    // a datagram socket the kernel sets its own identifier, and comparing it with m_id would
    // reject good replies.
    if (m_raw && static_cast<uint16_t>(icmp[4] << 8 | icmp[5]) != m_id) return FALSE;
    return TRUE;
  }

  // TRUE when this kind of socket may be made here.
  bool Available() const {
    int fd = ::socket(AF_INET, (m_raw ? SOCK_RAW : SOCK_DGRAM) | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }

 private:
  bool m_raw;
  uint16_t m_id = 0;
  uint16_t m_seq = 0;
};

// A TCP connection to the device's FTP port: connected or refused, the
// device is there.
class CTcpProbe : public CPingProbe {
 public:
  const char* Name() const override { return "TCP connection to the FTP port"; }
  int Send(const in_addr& to) override {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr = to;
    addr.sin_port = htons(static_cast<uint16_t>(GetProfileInt("DeviceNetwork", "FtpPort", 21)));
    int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // errno has a meaning only when connect failed, hence the test of rc first. A refusal reported
    // at once is an answer as well, and the descriptor is still returned for the caller to close.
    m_immediate = rc == 0 || errno == ECONNREFUSED;
    if (rc != 0 && errno != EINPROGRESS && errno != ECONNREFUSED) {
      ::close(fd);
      return -1;
    }
    return fd;
  }
  BOOL IsAnswer(int fd) override {
    if (m_immediate) return TRUE;
    int err = 0;
    socklen_t len = sizeof err;
    // Once the socket turns writable, SO_ERROR tells how the pending connect ended: 0 for
    // connected, otherwise its error code.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return FALSE;
    return err == 0 || err == ECONNREFUSED;
  }
  BOOL WatchesWrite() const override { return TRUE; }

 private:
  bool m_immediate = false;
};

std::mutex g_mutex;
CPingProbe* g_override = nullptr;

CPingProbe& BuiltInProbe() {
  static CIcmpProbe datagram(false);
  static CIcmpProbe raw(true);
  static CTcpProbe tcp;
  // The initializer runs once, so the sockets are tried and the choice logged on the first use,
  // and the result stays for the life of the process.
  static CPingProbe* chosen = [] {
    CPingProbe* p = datagram.Available() ? static_cast<CPingProbe*>(&datagram)
                    : raw.Available()    ? static_cast<CPingProbe*>(&raw)
                                         : static_cast<CPingProbe*>(&tcp);
    TraceChannel("devicecomm", "ping: devices are asked over a %s\n", p->Name());
    return p;
  }();
  return *chosen;
}

}  // namespace

void SetPingProbe(CPingProbe* probe) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_override = probe;
}

BOOL PingAddress(const char* address, DWORD timeoutMs) {
  in_addr to{};
  // inet_pton takes dotted IPv4 text only; host names are not resolved and give FALSE.
  if (!address || ::inet_pton(AF_INET, address, &to) != 1) return FALSE;
  CPingProbe* probe;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    probe = g_override ? g_override : &BuiltInProbe();
  }
  int fd = probe->Send(to);
  if (fd < 0) return FALSE;
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  BOOL answered = FALSE;
  for (;;) {
    ULONGLONG now = GetTickCount64();
    if (now >= deadline) break;
    // The remainder is worked out anew on each pass, so unrelated packets or interrupted polls do
    // not extend the wait. A time-out of 0 ends before the first poll.
    DWORD left = static_cast<DWORD>(deadline - now);
    pollfd p{fd, static_cast<short>(probe->WatchesWrite() ? POLLOUT : POLLIN), 0};
    int rc = ::poll(&p, 1, static_cast<int>(ScaleTimeout(left)));
    if (rc < 0 && errno == EINTR) continue;
    if (rc <= 0) break;
    // poll reports error conditions even when they were not asked for, so a refused connection
    // arrives here too.
    if (probe->IsAnswer(fd)) {
      answered = TRUE;
      break;
    }
    if (probe->WatchesWrite()) break;  // the connection failed otherwise
  }
  ::close(fd);
  return answered;
}
