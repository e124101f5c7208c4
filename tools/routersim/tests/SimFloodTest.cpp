// A connection that floods the simulator with queries and never reads the
// answers must not starve the others.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "comms/tests/SimProcess.h"
#include "platform/testing/TestEnv.h"

namespace {

int Connect(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sa.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads from fd until `want` shows up or realMs pass.
bool ReadUntil(int fd, const std::string& want, int realMs) {
  std::string got;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  while (got.find(want) == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[4096];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    got.append(buf, static_cast<std::size_t>(n));
    // Keep only a tail long enough to hold what is looked for.
    if (got.size() > 65536) got.erase(0, got.size() - 64);
  }
  return true;
}

TEST(SimFloodTest, AQueryFloodThatIsNeverReadLeavesOtherConnectionsAnswered) {
  norvex::test::CSimProcess sim;
  std::string error;
  ASSERT_TRUE(sim.Start({"--tcp", "0"}, testenv::MakeTempDir("simflood"), error)) << error;

  // 8 KB of level queries: each asks for 16383 reports, none is read.
  int flood = Connect(sim.Port());
  ASSERT_GE(flood, 0);
  std::string queries;
  for (int i = 0; i < 2000; ++i) queries += "S?0\r";
  ASSERT_EQ(::send(flood, queries.data(), queries.size(), MSG_NOSIGNAL), static_cast<ssize_t>(queries.size()));

  int other = Connect(sim.Port());
  ASSERT_GE(other, 0);
  for (int round = 0; round < 5; ++round) {
    ASSERT_EQ(::send(other, "Q?\r", 3, MSG_NOSIGNAL), 3);
    EXPECT_TRUE(ReadUntil(other, "Q!", 5000)) << "round " << round;
  }
  // The flooding connection is still served as it reads.
  EXPECT_TRUE(ReadUntil(flood, "X!0,3FFE,", 20000));
  ::close(flood);
  ::close(other);
}

}  // namespace
