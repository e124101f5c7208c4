// The socket's notifications arrive from the message loop: connect, data,
// ready to send and the peer's close, against a listener on loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/net/AsyncSocket.h"
#include "platform/win/MessageLoop.h"

namespace {

// A loopback listener on a free port.
struct Listener {
  int fd = -1;
  UINT port = 0;
  // Port 0 in the zeroed address lets the kernel choose a free port, which getsockname then reads
  // back.
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Listener() { ::close(fd); }
};

// Appends a word and a space for connect, send and close, so one string shows both order and
// repeats; received bytes go to data and leave events unchanged.
class RecordingSocket : public CSocket {
 public:
  std::string events;
  std::string data;

 protected:
  void OnConnect(int err) override { events += err ? "connect-failed " : "connect "; }
  void OnSend(int) override { events += "send "; }
  void OnReceive(int) override {
    char buf[64];
    int n = Receive(buf, sizeof buf);
    if (n > 0) data.append(buf, static_cast<size_t>(n));
  }
  void OnClose(int) override { events += "close "; }
};

TEST(AsyncSocketTest, NotifiesConnectDataAndPeerClose) {
  Listener l;
  RecordingSocket s;
  ASSERT_TRUE(s.Create());
  BOOL now = s.Connect("127.0.0.1", l.port);
  ASSERT_TRUE(now || CAsyncSocket::GetLastError() == WSAEWOULDBLOCK);
  // The kernel completes the handshake through the listen backlog, so accept can return before any
  // message is served.
  int peer = ::accept(l.fd, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  ASSERT_TRUE(WaitServingMessages([&] { return s.events.find("send") != std::string::npos; }, 3000, WAIT_PUMP_ALL));
  // Searching back from position 0 is a prefix test: connect must come first and send right after
  // it, while later words are allowed.
  EXPECT_EQ(s.events.rfind("connect send", 0), 0u) << s.events;
  ASSERT_EQ(s.Send("hi", 2), 2);
  // The zeroed buffer supplies the terminator that the string comparison needs after two bytes.
  char buf[8] = {};
  ASSERT_EQ(::recv(peer, buf, sizeof buf, 0), 2);
  EXPECT_STREQ(buf, "hi");
  ASSERT_EQ(::send(peer, "abc", 3, 0), 3);
  ASSERT_TRUE(WaitServingMessages([&] { return s.data == "abc"; }, 3000, WAIT_PUMP_ALL));
  ::close(peer);
  ASSERT_TRUE(WaitServingMessages([&] { return s.events.find("close") != std::string::npos; }, 3000, WAIT_PUMP_ALL));
  s.Close();
  EXPECT_FALSE(s.IsOpen());
}

TEST(AsyncSocketTest, RefusedConnectionIsReportedOnceAndBadAddressAtOnce) {
  UINT port;
  {
    Listener l;
    port = l.port;
  }  // nothing listens there now
  RecordingSocket s;
  ASSERT_TRUE(s.Create());
  // A refusal may come from Connect itself or later as a notification; both are accepted.
  if (!s.Connect("127.0.0.1", port)) {
    if (CAsyncSocket::GetLastError() == WSAEWOULDBLOCK) {
      ASSERT_TRUE(WaitServingMessages([&] { return !s.events.empty(); }, 3000, WAIT_PUMP_ALL));
      // Comparing the whole string also fails on a second word recorded by then.
      EXPECT_EQ(s.events, "connect-failed ");
    } else {
      EXPECT_EQ(CAsyncSocket::GetLastError(), WSAECONNREFUSED);
    }
  }
  RecordingSocket bad;
  ASSERT_TRUE(bad.Create());
  EXPECT_FALSE(bad.Connect("not an address", 23));
  EXPECT_EQ(CAsyncSocket::GetLastError(), WSAEINVAL);
}

}  // namespace
