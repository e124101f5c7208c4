// A router that never stops talking: the link takes a bounded share of it
// per turn, so the engine's timer keeps running, and the protocol log stays
// under its cap.
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include "comms/Dialect.h"
#include "comms/NorvexLink.h"
#include "comms/ProtocolLog.h"
#include "comms/tests/FloodPeer.h"
#include "comms/tests/LinkFixture.h"
#include "comms/tests/RecordingSink.h"
#include "platform/core/Clock.h"
#include "platform/testing/TestEnv.h"

namespace norvex::test {
namespace {

struct FloodCase {
  const char* name;
  std::string line;     // what the peer repeats
  const char* counted;  // the sink record, or else the log text, one such line makes
  bool inLog;
};

std::size_t CountIn(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class LinkFloodTest : public ::testing::TestWithParam<FloodCase> {
 protected:
  void SetUp() override {
    SetTimeScale(0.25);
    m_dir = testenv::MakeTempDir("flood");
  }
  void TearDown() override { SetTimeScale(1.0); }
  NorvexSettings Settings(int port) {
    NorvexSettings s;
    s.connectionType = kConnIp;
    s.ipTable = {"127.0.0.1"};
    s.norvexIni = m_dir + "/Norvex.ini";
    WriteFile(s.norvexIni, "[Gateway]\nPort=" + std::to_string(port) + "\n");
    s.routerEngineIni = m_dir + "/RouterEngine.ini";
    s.databasePath = m_dir + "/router.da4";
    return s;
  }
  std::size_t Count(const CRecordingSink& sink, const CNorvexLink& link, const FloodCase& c) {
    return c.inLog ? CountIn(ReadFile(link.GetLogPath()), c.counted) : sink.Only(c.counted).size();
  }

  std::string m_dir;
};

TEST_P(LinkFloodTest, EachPumpHandlesABoundedTurnAndTheLinkStaysUp) {
  const FloodCase& c = GetParam();
  FloodPeer peer(c.line);
  CRecordingSink sink;
  CNorvexLink link(sink);
  ASSERT_TRUE(link.Open(Settings(peer.Port())));
  WaitSocketFull(peer);
  const std::size_t waiting = peer.Sent() / c.line.size();
  ASSERT_GT(waiting, 4 * kLinesPerTurn) << "the peer did not get ahead of the link";

  std::size_t before = Count(sink, link, c);
  for (int turn = 0; turn < 20; ++turn) {
    link.Pump();
    std::size_t now = Count(sink, link, c);
    EXPECT_LE(now - before, kLinesPerTurn) << "turn " << turn;
    EXPECT_GT(now, before) << "turn " << turn << " handled nothing";
    // Whoever pumps on the line's readiness hears that more is waiting.
    EXPECT_TRUE(link.HasBacklog()) << "turn " << turn;
    before = now;
  }
  EXPECT_TRUE(link.IsConnected());
  link.Close();
}

const FloodCase kFloods[] = {
    {"ValidReports", FrameReply(FormatCrosspointReport(0, 5, 3)), "X ", false},
    // Well framed but meaning nothing: forwarded as text only.
    {"UnknownLines", FrameReply("ZZ what is this"), "T ZZ", false},
    // No framing at all: dropped, and only the log hears of it.
    {"JunkLines", std::string("\x01garbage without any framing at all\r"), "[ER] dropped", true},
};

INSTANTIATE_TEST_SUITE_P(Floods, LinkFloodTest, ::testing::ValuesIn(kFloods),
                         [](const auto& info) { return std::string(info.param.name); });

// The log of a long flood: the current file and one rotated file, each under
// its cap, the newest lines in the current file.
TEST(ProtocolLogTest, PastItsCapTheLogRotatesIntoOneOlderFile) {
  std::string dir = testenv::MakeTempDir("plog");
  CProtocolLog log;
  ASSERT_TRUE(log.Open(dir + "/router.da4"));
  log.SetCapBytes(4096);
  const std::string path = dir + "/router.log";
  ASSERT_EQ(log.Path(), path);
  for (int i = 0; i < 1000; ++i) log.Write("RX", "X!0,5," + std::to_string(i));
  log.Close();

  std::string current = ReadFile(path), older = ReadFile(CProtocolLog::RotatedPathFor(path));
  EXPECT_LE(current.size(), 4096u);
  EXPECT_GT(older.size(), 4096u - 64u);
  EXPECT_LE(older.size(), 4096u);
  EXPECT_NE(current.find("X!0,5,999\r\n"), std::string::npos);
  EXPECT_EQ(older.find("X!0,5,999"), std::string::npos);
  EXPECT_EQ(::access((path + ".2").c_str(), F_OK), -1);

  // Reopened, the log counts what the file already holds.
  ASSERT_TRUE(log.Open(dir + "/router.da4"));
  log.SetCapBytes(current.size() + 10);
  log.Write("TX", "Q?");
  log.Close();
  EXPECT_EQ(ReadFile(CProtocolLog::RotatedPathFor(path)), current);
}

}  // namespace
}  // namespace norvex::test
