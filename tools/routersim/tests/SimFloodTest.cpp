// The simulator over its TCP port: a connection that floods it with queries
// and never reads the answers must not starve the others; file data packets
// whose last digits look like a check are stored whole.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "comms/Crc16.h"
#include "comms/Dialect.h"
#include "comms/tests/SimProcess.h"
#include "platform/testing/TestFiles.h"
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

TEST(SimFloodTest, AFileDataPacketThatEndsLikeACheckIsStoredWhole) {
  const std::string root = testenv::MakeTempDir("simstore");
  norvex::test::CSimProcess sim;
  std::string error;
  ASSERT_TRUE(sim.Start({"--tcp", "0", "--files", root}, testenv::MakeTempDir("simfiles"), error)) << error;
  const int fd = Connect(sim.Port());
  ASSERT_GE(fd, 0);
  const auto send = [&](const std::string& line) {
    return ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
  };
  ASSERT_TRUE(send("@ J+0,5,?,0,1,2,devfs:/one.bin\r"));
  ASSERT_TRUE(ReadUntil(fd, "J+0,5,!,0,1,1", 5000));
  // One byte whose two digits are the checksum of the line before them.
  const std::string head = "@ J+0,5,:,2,2,1,";
  const std::string digits = norvex::LineChecksum(head);
  ASSERT_TRUE(send(head + digits + "\r"));
  const char byte = static_cast<char>(std::stoi(digits, nullptr, 16));
  CCrc16 crc;
  char crcText[8];
  std::snprintf(crcText, sizeof crcText, "%X", crc.UpdateBuffer(&byte, 1) & 0xFFFF);
  ASSERT_TRUE(send(std::string("@ J+0,5,?,1,") + crcText + ",1,0\r"));
  EXPECT_TRUE(ReadUntil(fd, "J+0,5,!,1,1,1", 5000));
  EXPECT_EQ(testenv::ReadFile(root + "/5/devfs:/one.bin"), std::string(1, byte));
  ::close(fd);
}

// "silence from": the router answers until a line of the pattern comes,
// then nothing, that line included, until "silence off".
TEST(SimFloodTest, SilenceFromAPatternStopsTheAnswersAtThatLine) {
  norvex::test::CSimProcess sim;
  std::string error;
  ASSERT_TRUE(sim.Start({"--tcp", "0"}, testenv::MakeTempDir("simsilence"), error)) << error;
  ASSERT_TRUE(sim.Control("silence from S?1*"));
  const int fd = Connect(sim.Port());
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::send(fd, "Q?\r", 3, MSG_NOSIGNAL), 3);
  EXPECT_TRUE(ReadUntil(fd, "Q!", 5000)) << "answered before the pattern";
  ASSERT_EQ(::send(fd, "S?1\rQ?\r", 7, MSG_NOSIGNAL), 7);
  EXPECT_FALSE(ReadUntil(fd, "Q!", 1500)) << "answered after the pattern";
  ASSERT_TRUE(sim.Control("silence off"));
  ASSERT_EQ(::send(fd, "Q?\r", 3, MSG_NOSIGNAL), 3);
  EXPECT_TRUE(ReadUntil(fd, "Q!", 5000)) << "silent after silence off";
  ::close(fd);
}

// "outage from": the line of the pattern cuts the connection and closes the
// listener, so the router is gone until "listen on".
TEST(SimFloodTest, AnOutageFromAPatternCutsTheLinkUntilListenOn) {
  norvex::test::CSimProcess sim;
  std::string error;
  ASSERT_TRUE(sim.Start({"--tcp", "0"}, testenv::MakeTempDir("simoutage"), error)) << error;
  ASSERT_TRUE(sim.Control("outage from S?1*"));
  int fd = Connect(sim.Port());
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::send(fd, "Q?\r", 3, MSG_NOSIGNAL), 3);
  EXPECT_TRUE(ReadUntil(fd, "Q!", 5000)) << "answered before the pattern";
  ASSERT_EQ(::send(fd, "S?1\r", 4, MSG_NOSIGNAL), 4);
  pollfd p{fd, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 5000), 1);
  char byte;
  EXPECT_EQ(::read(fd, &byte, 1), 0) << "the connection was not cut";
  ::close(fd);
  EXPECT_LT(Connect(sim.Port()), 0) << "a connection was taken during the outage";
  ASSERT_TRUE(sim.Control("listen on"));
  fd = Connect(sim.Port());
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::send(fd, "Q?\r", 3, MSG_NOSIGNAL), 3);
  EXPECT_TRUE(ReadUntil(fd, "Q!", 5000)) << "not answered after listen on";
  ::close(fd);
}

}  // namespace
