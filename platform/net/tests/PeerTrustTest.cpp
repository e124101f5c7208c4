// Whose process is at the other end of a TCP connection from this machine:
// the owner of the peer's socket in the kernel's tables, over IPv4, IPv6
// and an IPv6 socket reaching an IPv4 address, several sockets in one
// look; another user's (when the tests run as root); and no one for a
// socket its process has closed or a socket that is not TCP.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/net/PeerTrust.h"

namespace {

// A socket address of a numeric address and port.
sockaddr_storage AddressOf(int family, const char* text, unsigned port) {
  sockaddr_storage address{};
  if (family == AF_INET) {
    auto& in = reinterpret_cast<sockaddr_in&>(address);
    in.sin_family = AF_INET;
    in.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, text, &in.sin_addr);
  } else {
    auto& in = reinterpret_cast<sockaddr_in6&>(address);
    in.sin6_family = AF_INET6;
    in.sin6_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET6, text, &in.sin6_addr);
  }
  return address;
}

socklen_t LengthOf(const sockaddr_storage& address) {
  return address.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
}

// A listener on a loopback address and a free port, with the connections
// it took; every socket closed at the end.
class CLoopbackPair {
 public:
  ~CLoopbackPair() {
    for (int fd : {m_listener, m_client, m_accepted})
      if (fd >= 0) ::close(fd);
  }
  // Listens on the address (of its family); false when this machine has
  // no such loopback.
  bool Listen(int family, const char* address) {
    m_listener = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_storage at = AddressOf(family, address, 0);
    socklen_t length = LengthOf(at);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&at), length) != 0 ||
        ::listen(m_listener, 4) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&at), &length) != 0)
      return false;
    m_port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in&>(at).sin_port
                                     : reinterpret_cast<sockaddr_in6&>(at).sin6_port);
    return true;
  }
  unsigned Port() const { return m_port; }
  // Connects a socket of the family to the address at the listener's port.
  bool Connect(int family, const char* address) {
    m_client = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_storage at = AddressOf(family, address, m_port);
    return m_client >= 0 && ::connect(m_client, reinterpret_cast<const sockaddr*>(&at), LengthOf(at)) == 0 &&
           Accept();
  }
  bool Accept() {
    m_accepted = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    return m_accepted >= 0;
  }
  int Client() const { return m_client; }
  int Accepted() const { return m_accepted; }
  void CloseClient() {
    ::close(m_client);
    m_client = -1;
  }

 private:
  int m_listener = -1;
  int m_client = -1;
  int m_accepted = -1;
  unsigned m_port = 0;
};

TEST(PeerTrustTest, ALocalTcpPeerIsTheUserWhoseProcessHoldsItsSocket) {
  struct Case {
    const char* what;
    int listenFamily;
    const char* listenAddress;
    int clientFamily;
    const char* clientAddress;
  };
  const Case cases[] = {
      {"IPv4", AF_INET, "127.0.0.1", AF_INET, "127.0.0.1"},
      {"another loopback address", AF_INET, "127.0.0.3", AF_INET, "127.0.0.3"},
      {"IPv6", AF_INET6, "::1", AF_INET6, "::1"},
      // The client's socket is in the IPv6 table, the service's in the IPv4 one.
      {"an IPv6 socket reaching an IPv4 listener", AF_INET, "127.0.0.1", AF_INET6, "::ffff:127.0.0.1"},
  };
  // Each case alone, then all of them in one look.
  std::vector<std::unique_ptr<CLoopbackPair>> pairs;
  std::vector<int> ends;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto pair = std::make_unique<CLoopbackPair>();
    if (!pair->Listen(c.listenFamily, c.listenAddress)) {
      std::printf("%s: this machine has no loopback at %s; the case is passed over\n", c.what, c.listenAddress);
      continue;
    }
    ASSERT_TRUE(pair->Connect(c.clientFamily, c.clientAddress)) << std::strerror(errno);
    const std::vector<std::optional<uid_t>> users = LocalTcpPeerUserIds({pair->Accepted(), pair->Client()});
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0], std::optional<uid_t>(::geteuid()));
    EXPECT_EQ(users[1], std::optional<uid_t>(::geteuid())) << "the other way round";
    ends.push_back(pair->Accepted());
    ends.push_back(pair->Client());
    pairs.push_back(std::move(pair));
  }
  EXPECT_EQ(LocalTcpPeerUserIds(ends), std::vector<std::optional<uid_t>>(ends.size(), ::geteuid()));
}

TEST(PeerTrustTest, ALocalTcpPeerOfAnotherUserIsThatUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "a process of another user is made with setuid, which needs root";
  constexpr uid_t kNobody = 65534;
  CLoopbackPair pair;
  ASSERT_TRUE(pair.Listen(AF_INET, "127.0.0.1"));
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Connects as the other user and holds the connection until told.
    ::close(ready[0]);
    ::close(go[1]);
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(10);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_storage at = AddressOf(AF_INET, "127.0.0.1", pair.Port());
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&at), LengthOf(at)) != 0) ::_exit(11);
    char byte = 1;
    if (::write(ready[1], &byte, 1) != 1) ::_exit(12);
    (void)::read(go[0], &byte, 1);
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(go[0]);
  char byte = 0;
  pollfd p{ready[0], POLLIN, 0};
  const bool connected = ::poll(&p, 1, 30000) == 1 && ::read(ready[0], &byte, 1) == 1;
  const std::vector<std::optional<uid_t>> users =
      connected && pair.Accept() ? LocalTcpPeerUserIds({pair.Accepted()}) : std::vector<std::optional<uid_t>>();
  ::close(go[1]);
  ::close(ready[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(connected) << "the child ended with " << status;
  EXPECT_EQ(users, std::vector<std::optional<uid_t>>{kNobody});
  EXPECT_EQ(status, 0);
}

TEST(PeerTrustTest, ASocketItsProcessClosedOrOneThatIsNotTcpHasNoUser) {
  // The kernel still lists the closed end (waiting out its last packets)
  // with root for its owner: that must not read as a peer of root's.
  CLoopbackPair closed, open;
  ASSERT_TRUE(closed.Listen(AF_INET, "127.0.0.1"));
  ASSERT_TRUE(closed.Connect(AF_INET, "127.0.0.1"));
  closed.CloseClient();
  ASSERT_TRUE(open.Listen(AF_INET, "127.0.0.1"));
  ASSERT_TRUE(open.Connect(AF_INET, "127.0.0.1"));
  int unixPair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, unixPair), 0);
  // The one that has a user among them is still found.
  EXPECT_EQ(LocalTcpPeerUserIds({closed.Accepted(), unixPair[0], -1, open.Accepted()}),
            (std::vector<std::optional<uid_t>>{std::nullopt, std::nullopt, std::nullopt, ::geteuid()}));
  ::close(unixPair[0]);
  ::close(unixPair[1]);
}

}  // namespace
