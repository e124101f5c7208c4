// The line channel on a socket pair: what one Read returns, and when it
// sees that the peer has gone.
#include "comms/LineChannel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace norvex {
namespace {

class LineChannelTest : public testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds), 0);
    m_channel.Attach(fds[0], true);
    m_peer = fds[1];
  }
  void TearDown() override {
    if (m_peer >= 0) ::close(m_peer);
  }
  void Say(const std::string& bytes) {
    ASSERT_EQ(::write(m_peer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  static std::vector<std::string> Texts(const std::vector<RawLine>& lines) {
    std::vector<std::string> out;
    for (const RawLine& l : lines) out.push_back(l.bytes);
    return out;
  }

  CLineChannel m_channel;
  int m_peer = -1;
};

TEST_F(LineChannelTest, WhatArrivesAfterAReadIsThereForTheNext) {
  std::vector<RawLine> lines;
  Say("X!0,1,2");
  Say("6E\rX!0,1,");
  ASSERT_TRUE(m_channel.Read(1000, lines));
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"X!0,1,26E"}));
  EXPECT_EQ(m_channel.Pending(), "X!0,1,");
  lines.clear();
  EXPECT_TRUE(m_channel.Read(0, lines));  // nothing new: no wait, no lines
  EXPECT_TRUE(lines.empty());
  Say("16D\r");
  ASSERT_TRUE(m_channel.Read(1000, lines));
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"X!0,1,16D"}));
  EXPECT_TRUE(m_channel.Pending().empty());
}

// A peer that says its last lines and hangs up: the lines, and the loss,
// in the same call (the engine handles both in one turn).
TEST_F(LineChannelTest, LinesBeforeAHangUpComeWithTheLoss) {
  Say("X!0,1,26E\rQ!\r");
  ::close(m_peer);
  m_peer = -1;
  std::vector<RawLine> lines;
  EXPECT_FALSE(m_channel.Read(1000, lines));
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"X!0,1,26E", "Q!"}));
}

// A look without a wait reads at once: the lines that are there, and a
// hang-up behind them at the next look, which comes in the same wait.
TEST_F(LineChannelTest, ALookWithoutAWaitHasTheLinesThenTheLoss) {
  std::vector<RawLine> lines;
  Say("X!0,1,26E\rQ!\r");
  ASSERT_TRUE(m_channel.Read(0, lines));
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"X!0,1,26E", "Q!"}));
  Say("! 3\r");
  ::close(m_peer);
  m_peer = -1;
  lines.clear();
  const bool first = m_channel.Read(0, lines);
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"! 3"}));
  if (first) {
    EXPECT_FALSE(m_channel.Read(0, lines));
  }
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"! 3"}));
}

// The peer shuts only its sending side: still a loss for a line reader.
TEST_F(LineChannelTest, AHalfCloseAfterALineIsSeenAtOnce) {
  Say("! 3\r");
  ASSERT_EQ(::shutdown(m_peer, SHUT_WR), 0);
  std::vector<RawLine> lines;
  EXPECT_FALSE(m_channel.Read(1000, lines));
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"! 3"}));
}

// The byte budget still stops a read, however short the reads are.
TEST_F(LineChannelTest, TheBudgetStopsAReadAndTheRestWaits) {
  Say("AAAA\rBBBB\rCCCC\r");
  std::vector<RawLine> lines;
  ASSERT_TRUE(m_channel.Read(1000, lines, 10));
  EXPECT_TRUE(m_channel.LastReadFilled());
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"AAAA", "BBBB"}));
  lines.clear();
  ASSERT_TRUE(m_channel.Read(1000, lines, 10));
  EXPECT_FALSE(m_channel.LastReadFilled());
  EXPECT_EQ(Texts(lines), (std::vector<std::string>{"CCCC"}));
}

}  // namespace
}  // namespace norvex
