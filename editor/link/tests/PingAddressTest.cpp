// The ping: loopback answers; a probe that hears nothing gives up after the
// time-out; bad addresses are refused at once.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "editor/link/PingAddress.h"
#include "platform/core/Clock.h"

namespace {

// Sends nothing anywhere and hears nothing: a datagram socket on loopback
// that nobody writes to.
class SilentProbe : public CPingProbe {
 public:
  const char* Name() const override { return "silent test probe"; }
  int Send(const in_addr&) override {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ++sends;
    return fd;
  }
  BOOL IsAnswer(int) override { return TRUE; }
  int sends = 0;
};

TEST(PingAddressTest, LoopbackAnswers) { EXPECT_TRUE(PingAddress("127.0.0.1", 1000)); }

TEST(PingAddressTest, NoAnswerMeansFalseAfterTheTimeOut) {
  SilentProbe probe;
  SetPingProbe(&probe);
  const ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(PingAddress("127.0.0.1", 300));
  EXPECT_GE(GetTickCount64() - start, 290u);
  EXPECT_EQ(probe.sends, 1);
  SetPingProbe(nullptr);
}

TEST(PingAddressTest, BadAddressesAreRefusedWithoutAsking) {
  SilentProbe probe;
  SetPingProbe(&probe);
  for (const char* bad : {"", "not.an.address", "256.1.1.1", "::1"}) EXPECT_FALSE(PingAddress(bad, 1000)) << bad;
  EXPECT_FALSE(PingAddress(nullptr, 1000));
  EXPECT_EQ(probe.sends, 0);
  SetPingProbe(nullptr);
}

}  // namespace
