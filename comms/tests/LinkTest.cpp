// The link against the real simulator: framing on the wire, takes over TCP
// and over a pty, the silent router, the lock and protect rules, damaged
// lines, commands that wait for replies, and demo mode.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "comms/Dialect.h"
#include "comms/ResponseMeter.h"
#include "comms/tests/LinkFixture.h"
#include "platform/core/Clock.h"

namespace norvex::test {
namespace {

// ---- framing

struct FramingCase {
  int flags;
  const char* wire;       // exactly what the router must receive
  const char* framing;    // what the simulator recognised
};

TEST_F(SimLinkTest, FramingFlagsReachTheRouterByteForByte) {
  StartSim({"--tcp", "0"});
  OpenAndSettle(TcpSettings());
  const FramingCase cases[] = {
      {0, "X?15\r", "prefix=0 check=none cr=1"},
      {4, "@ X?15\r", "prefix=1 check=none cr=1"},
      {2, "X?15FD\r", "prefix=0 check=sum cr=1"},
      {8, "X?15EBF6\r", "prefix=0 check=crc cr=1"},
      {6, "@ X?155D\r", "prefix=1 check=sum cr=1"},
      {12, "@ X?15EC79\r", "prefix=1 check=crc cr=1"},
  };
  for (const FramingCase& c : cases) {
    ASSERT_EQ(m_link->SendCommand("X?15", "X!1,5,", c.flags), 1) << "flags " << c.flags;
    auto log = m_sim.Log();
    const SimLogLine* last = nullptr;
    for (const auto& l : log)
      if (l.dir == "RX") last = &l;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->bytes, c.wire) << "flags " << c.flags;
    EXPECT_EQ(last->framing, c.framing) << "flags " << c.flags;
    EXPECT_EQ(last->verdict, "query") << "flags " << c.flags;
  }
}

TEST_F(SimLinkTest, CommandsWithLineBreaksAreRefusedAndTheLoneReturnIsSent) {
  StartSim({"--tcp", "0"});
  OpenAndSettle(TcpSettings());
  std::size_t before = m_sim.Received().size();
  EXPECT_EQ(m_link->SendCommand("Q?\rX:1,5,3,FFFF", " ", 0), 0);
  EXPECT_EQ(m_link->SendCommand("Q?\n", " ", 0), 0);
  EXPECT_EQ(m_link->SendCommand("", " ", 0), 0);
  EXPECT_EQ(m_link->SendCommand(nullptr, " ", 0), 0);
  EXPECT_EQ(m_link->SendCommand("\r", " ", 0), 1);
  // The sync proves that nothing else got through.
  Sync();
  auto received = m_sim.Received();
  ASSERT_EQ(received.size(), before + 2);
  EXPECT_EQ(received[before], "\r");
  EXPECT_EQ(received[before + 1], "Q?\r");
}

// ---- takes over both transports

enum class Transport { kTcp, kPty };

class TransportTest : public SimLinkTest, public ::testing::WithParamInterface<Transport> {
 protected:
  void StartAndOpen() {
    if (GetParam() == Transport::kTcp) {
      StartSim({"--tcp", "0"});
      OpenAndSettle(TcpSettings());
    } else {
      StartSim({"--pty"});
      OpenAndSettle(SerialSettings());
    }
  }
};

TEST_P(TransportTest, TakeIsGroupedSentAndAcknowledgedByItsReports) {
  StartAndOpen();
  m_sink.Clear();
  std::vector<TakeItem> items{{0, 5, 3}, {1, 5, 4}, {2, 5, 3}};
  EXPECT_EQ(m_link->CommSendTake(items, 7), kCommOk);
  // Levels 0 and 2 share (5, 3): one line for them, one for level 1.
  EXPECT_EQ(SimReceived("X:"), (std::vector<std::string>{"X:02,5,3,717\r", "X:1,5,4,7E7\r"}));
  auto reports = m_sink.Only("X ");
  std::sort(reports.begin(), reports.end());
  EXPECT_EQ(reports, (std::vector<std::string>{"X 0,5,3", "X 1,5,4", "X 2,5,3"}));
  // Each report was forwarded as text before it was parsed.
  auto text = std::find(m_sink.records.begin(), m_sink.records.end(), "T X!1,5,4");
  auto report = std::find(m_sink.records.begin(), m_sink.records.end(), "X 1,5,4");
  ASSERT_NE(report, m_sink.records.end());
  EXPECT_LT(text, report);

  // A disconnect goes out as FFFF and comes back as -1.
  m_sink.Clear();
  EXPECT_EQ(m_link->CommSendTake(0x0002, 5, -1, 0xFFFF), kCommOk);
  EXPECT_EQ(SimReceived("X:1,5,FFFF"), std::vector<std::string>{Summed("X:1,5,FFFF,FFFF")});
  EXPECT_EQ(m_sink.Only("X "), (std::vector<std::string>{"X 1,5,-1"}));
}

TEST_P(TransportTest, SilentRouterGivesMinus73AfterThreeTries) {
  SetTimeScale(0.05);
  StartAndOpen();
  ASSERT_TRUE(m_sim.Control("silence on"));
  DWORD start = GetTickCount();
  EXPECT_EQ(m_link->CommSendTake(0x0001, 9, 2, 1), kCommNoAnswer);
  DWORD spent = GetTickCount() - start;
  EXPECT_GE(spent, 3 * kReplyTimeoutMs);
  EXPECT_LT(spent, 3 * kReplyTimeoutMs + 2000);
  ASSERT_TRUE(m_sim.Control("silence off"));
  Sync();
  EXPECT_EQ(SimReceived("X:"), std::vector<std::string>(3, Summed("X:0,9,2,1")));
  EXPECT_TRUE(m_sink.Only("X ").empty());
  // The link is still good.
  EXPECT_EQ(m_link->CommSendTake(0x0001, 9, 2, 1), kCommOk);
}

INSTANTIATE_TEST_SUITE_P(Link, TransportTest, ::testing::Values(Transport::kTcp, Transport::kPty),
                         [](const auto& info) { return info.param == Transport::kTcp ? "Tcp" : "Pty"; });

// ---- lock and protect rules

struct RuleStep {
  char action;  // 'L' lock, 'P' protect, 'X' take
  int level;
  int dst;
  int who;      // owner or requester
  int on;       // lock/protect: on; take: source
  int result;   // take result
  const char* reports;  // the reports that follow, ';'-separated ("" none)
};

TEST_F(SimLinkTest, LockAndProtectRulesHoldAtTheRouter) {
  StartSim({"--tcp", "0"});
  OpenAndSettle(TcpSettings());
  const RuleStep steps[] = {
      // A lock stops everyone, its owner too, but not the override.
      {'L', 0, 5, 1, 1, 0, "L 0,5,1,1"},
      {'X', 0, 5, 1, 3, kCommNoAnswer, "F 0,5,1,1"},
      {'X', 0, 5, 2, 3, kCommNoAnswer, "F 0,5,1,1"},
      {'X', 0, 5, 0xFFFF, 3, kCommOk, "X 0,5,3"},
      // Another owner can neither take the lock nor lift it.
      {'L', 0, 5, 2, 0, 0, "L 0,5,1,1"},
      {'L', 0, 5, 2, 1, 0, "L 0,5,1,1"},
      // A protect stops everyone but its owner and the override.
      {'P', 1, 6, 2, 1, 0, "P 1,6,2,1"},
      {'X', 1, 6, 2, 4, kCommOk, "X 1,6,4"},
      {'X', 1, 6, 3, 5, kCommNoAnswer, "F 1,6,2,2"},
      {'X', 1, 6, 0xFFFF, 5, kCommOk, "X 1,6,5"},
      // The owner lifts its own protect.
      {'P', 1, 6, 2, 0, 0, "P 1,6,2,0"},
      {'X', 1, 6, 3, 7, kCommOk, "X 1,6,7"},
      // Unlock for all owners frees lock and protect alike.
      {'P', 0, 5, 4, 1, 0, "P 0,5,4,1"},
      {'L', 0, 5, 0xFFFF, 0, 0, "L 0,5,65535,0;P 0,5,65535,0"},
      {'X', 0, 5, 3, 8, kCommOk, "X 0,5,8"},
  };
  int n = 0;
  for (const RuleStep& s : steps) {
    ++n;
    m_sink.Clear();
    if (s.action == 'X') {
      const DWORD start = GetTickCount();
      EXPECT_EQ(m_link->CommSendTake(static_cast<std::uint16_t>(1u << s.level), s.dst, s.on, s.who), s.result)
          << "step " << n;
      // A refusal is answered at once: nothing waits out a try.
      EXPECT_LT(GetTickCount() - start, kReplyTimeoutMs) << "step " << n;
    } else {
      int r = s.action == 'L' ? m_link->CommSendLock(s.level, s.dst, s.who, s.on != 0)
                              : m_link->CommSendProtect(s.level, s.dst, s.who, s.on != 0);
      EXPECT_EQ(r, kCommOk) << "step " << n;
    }
    Sync();
    std::vector<std::string> got;
    for (const auto& r : m_sink.records)
      if (r[0] == 'X' || r[0] == 'L' || r[0] == 'P' || r[0] == 'F') got.push_back(r);
    std::string joined;
    for (const auto& g : got) joined += (joined.empty() ? "" : ";") + g;
    EXPECT_EQ(joined, s.reports) << "step " << n;
  }
  // The router was asked with the exact command lines.
  auto locks = SimReceived("L:");
  auto protects = SimReceived("P:");
  ASSERT_FALSE(locks.empty());
  ASSERT_FALSE(protects.empty());
  EXPECT_EQ(locks[0], Summed("L:0,5,1,1"));
  EXPECT_EQ(protects[0], Summed("P:1,6,2,1"));
  // Refused takes were sent once each: only silence is tried again.
  EXPECT_EQ(SimReceived("X:0,5,3,1").size(), 1u);
  EXPECT_EQ(SimReceived("X:1,6,5,3").size(), 1u);
}

TEST_F(SimLinkTest, HoldQueryAnswersEveryHoldOfTheLevelAndNothingElse) {
  StartSim({"--tcp", "0"});
  OpenAndSettle(TcpSettings());
  ASSERT_EQ(m_link->CommSendLock(0, 5, 1, true), kCommOk);
  ASSERT_EQ(m_link->CommSendProtect(0, 0x3FFE, 2, true), kCommOk);
  ASSERT_EQ(m_link->CommSendProtect(1, 6, 3, true), kCommOk);
  ASSERT_EQ(m_link->CommSendLock(0, 9, 4, true), kCommOk);
  ASSERT_EQ(m_link->CommSendLock(0, 9, 4, false), kCommOk);
  Sync();
  m_sink.Clear();
  ASSERT_EQ(m_link->SendCommand(FormatHoldQuery(0).c_str(), " ", kFramePrefix), 1);
  Sync();
  EXPECT_EQ(SimReceived("@ H?"), std::vector<std::string>{"@ H?0\r"});
  std::vector<std::string> holds;
  for (const auto& r : m_sink.records)
    if (r[0] == 'L' || r[0] == 'P') holds.push_back(r);
  EXPECT_EQ(holds, (std::vector<std::string>{"L 0,5,1,1", "P 0,16382,2,1"}));
}

TEST_F(SimLinkTest, RefusalsNameTheReasonForEveryLevelOfTheTake) {
  StartSim({"--tcp", "0", "--levels", "2"});
  OpenAndSettle(TcpSettings());
  ASSERT_EQ(m_link->CommSendLock(1, 5, 7, true), kCommOk);
  Sync();
  m_sink.Clear();
  // Level 0 is made, level 1 is locked, level 2 does not exist.
  EXPECT_EQ(m_link->CommSendTake(0x0007, 5, 3, 2), kCommNoAnswer);
  Sync();
  EXPECT_EQ(m_sink.Only("X "), std::vector<std::string>{"X 0,5,3"});
  EXPECT_EQ(m_sink.Only("F "), (std::vector<std::string>{"F 1,5,1,7", "F 2,5,3,65535"}));
  EXPECT_EQ(SimReceived("X:").size(), 1u);
}

// A take is confirmed by the report of its own crosspoint only: another
// control point's take into the same destination, reported while ours
// waits, leaves ours unanswered.
TEST_F(SimLinkTest, AReportOfAnotherSourceDoesNotConfirmATake) {
  StartSim({"--tcp", "0"});
  OpenAndSettle(TcpSettings());
  ASSERT_TRUE(m_sim.Control("swallow 5"));
  m_sink.Clear();
  bool sent = false;
  std::thread other([&] {
    // Once the router has the take, another source is reported there.
    const DWORD start = GetTickCount();
    while (SimReceived("X:0,5,3").empty() && GetTickCount() - start < 3 * kReplyTimeoutMs) Sleep(5);
    sent = m_sim.Control("send X!0,5,4");
  });
  EXPECT_EQ(m_link->CommSendTake(0x0001, 5, 3, 1), kCommNoAnswer);
  other.join();
  ASSERT_TRUE(sent);
  ASSERT_TRUE(m_sim.Control("swallow off"));
  Sync();
  EXPECT_EQ(m_sink.Only("X "), std::vector<std::string>{"X 0,5,4"});
}

// ---- damaged lines from the router

struct DamagedCase {
  const char* name;
  std::string raw;          // sent by the router as is
  const char* logged;       // the protocol log's verdict
  bool forwarded;           // reached text forwarding
};

TEST_F(SimLinkTest, DamagedLinesAreLoggedAndDroppedAndTheLinkGoesOn) {
  StartSim({"--tcp", "0"});
  NorvexSettings settings = TcpSettings();
  OpenAndSettle(settings);
  const DamagedCase cases[] = {
      {"too long", std::string(300, 'A') + "\r", "dropped: line too long", false},
      {"binary", std::string("X!1,5,\x01") + "6A\r", "dropped: binary bytes", false},
      {"high bytes", std::string("X!1,5,\xE9") + "00\r", "dropped: binary bytes", false},
      {"bad checksum", "X!1,5,36B\r", "dropped: bad checksum", false},
      {"no checksum", "X!1,5,3\r", "dropped: bad checksum", false},
      {"unknown", "ZZ?92C\r", "not a report, forwarded only", true},
      {"truncated", "X!1,50B\r", "dropped: malformed report", true},
  };
  for (const DamagedCase& c : cases) {
    m_sink.Clear();
    ASSERT_TRUE(m_sim.Control("sendraw " + EscapeBytes(c.raw))) << c.name;
    Sync();
    // Nothing reached the engine but the text, where the line was sound.
    std::vector<std::string> got;
    for (const auto& r : m_sink.records)
      if (r != "T Q!") got.push_back(r);
    if (c.forwarded) {
      std::string text = c.raw.substr(0, c.raw.size() - 3);
      EXPECT_EQ(got, std::vector<std::string>{"T " + text}) << c.name;
    } else {
      EXPECT_TRUE(got.empty()) << c.name;
    }
    m_link->Pump();  // the timer's turn hands the log lines to the file
    std::string log = ReadFile(m_link->GetLogPath());
    EXPECT_NE(log.find(std::string("] ") + c.logged + "\r\n"), std::string::npos) << c.name;
  }
  // The too-long line did not eat the line after it, and takes still work.
  EXPECT_EQ(m_link->CommSendTake(0x0002, 5, 3, 1), kCommOk);
  EXPECT_TRUE(m_sink.Has("X 1,5,3"));
}

TEST_F(SimLinkTest, CorruptChecksumFromTheRouterIsDroppedOnce) {
  StartSim({"--tcp", "0"});
  OpenAndSettle(TcpSettings());
  ASSERT_TRUE(m_sim.Control("corrupt"));
  EXPECT_EQ(m_link->SendCommand("X?15", "X!", 0), 0);  // the only answer was damaged
  EXPECT_EQ(m_link->SendCommand("X?15", "X!", 0), 1);
}

// ---- unsolicited lines and commands that wait

TEST_F(SimLinkTest, UnsolicitedLinesAreForwardedThenParsed) {
  StartSim({"--tcp", "0"});
  OpenAndSettle(TcpSettings());
  m_sink.Clear();
  ASSERT_TRUE(m_sim.Control("send X!2,9,4"));
  ASSERT_TRUE(m_sim.Control("send L!2,9,1FF,1"));
  ASSERT_TRUE(m_sim.Control("signal 1 3 1"));
  ASSERT_TRUE(m_sim.Control("send I!T,1,2"));
  Sync();
  EXPECT_EQ(m_sink.records, (std::vector<std::string>{"T X!2,9,4", "X 2,9,4", "T L!2,9,1FF,1", "L 2,9,511,1",
                                                      "T E!s,1,3,1", "S 1,3,1", "T I!T,1,2", "T Q!"}));
  EXPECT_GE(m_sink.replies, 5);
}

TEST_F(SimLinkTest, SendCommandWaitsForTheExpectedPrefixOnly) {
  SetTimeScale(0.05);
  StartSim({"--tcp", "0"});
  OpenAndSettle(TcpSettings());
  ASSERT_TRUE(m_sim.Control("script I?T => I!T,12,3"));
  ASSERT_TRUE(m_sim.Control("script I?T => I!T,13,3"));
  m_sink.Clear();
  EXPECT_EQ(m_link->SendCommand("I?T", "I!T", 4), 1);
  Sync();
  EXPECT_EQ(m_sink.Only("T "), (std::vector<std::string>{"T I!T,12,3", "T I!T,13,3", "T Q!"}));
  // No reply with that prefix: 0 after the time-out, though the line went out.
  DWORD start = GetTickCount();
  EXPECT_EQ(m_link->SendCommand("? 3", "Z!", 4), 0);
  EXPECT_GE(GetTickCount() - start, kReplyTimeoutMs);
  // " " and empty mean no reply is awaited.
  EXPECT_EQ(m_link->SendCommand("? 9", " ", 4), 1);
  EXPECT_EQ(m_link->SendCommand("? 9", "", 4), 1);
  Sync();
  EXPECT_EQ(SimReceived("@ ? ").size(), 4u);  // the probe, "? 3" and twice "? 9"
}

// ---- the simulator's queries and scripted device commands

TEST_F(SimLinkTest, SimulatorAnswersQueriesFromItsStateAndItsScript) {
  WriteFile(m_dir + "/devices.txt",
            "# device table\n"
            "I?T => I!T,1,A\n"
            "I?T => I!T,2,B\n"
            "F?* => F:0,slot\n"
            "^ => J^0\n"
            "M?FFFF,?, =>\n");
  StartSim({"--tcp", "0", "--levels", "2", "--destinations", "3", "--script", m_dir + "/devices.txt"});
  OpenAndSettle(TcpSettings());
  ASSERT_EQ(m_link->CommSendTake(0x0003, 2, 1, 5), kCommOk);
  ASSERT_EQ(m_link->CommSendLock(1, 2, 5, true), kCommOk);
  ASSERT_TRUE(m_sim.Control("signal 1 2 1"));
  Sync();
  struct QueryCase {
    const char* command;
    std::vector<std::string> answer;
  };
  const QueryCase cases[] = {
      {"X?12", {"T X!1,2,1"}},
      {"X?10", {"T X!1,0,FFFF"}},
      {"W?12", {"T L!1,2,5,1", "T P!1,2,FFFF,0"}},
      {"S?0", {"T X!0,0,FFFF", "T X!0,1,FFFF", "T X!0,2,1"}},
      {"E?s,,,", {"T E!s,1,2,1"}},
      {"? 9", {"T ! 9"}},
      {"I?T", {"T I!T,1,A", "T I!T,2,B"}},
      {"F?7", {"T F:0,slot"}},
      {"^", {"T J^0"}},
      {"M?FFFF,?,", {}},      // scripted silence
      {"S?2", {}},            // no such level on this router
      {"X?13", {}},           // no such destination
      {"K?", {}},             // unknown to router and script
  };
  for (const QueryCase& c : cases) {
    m_sink.Clear();
    ASSERT_EQ(m_link->SendCommand(c.command, " ", kFramePrefix), 1) << c.command;
    Sync();
    auto got = m_sink.Only("T ");
    ASSERT_FALSE(got.empty());
    got.pop_back();  // "Q!"
    EXPECT_EQ(got, c.answer) << c.command;
  }
  auto log = m_sim.Log();
  int unknown = 0;
  for (const auto& l : log)
    if (l.dir == "RX" && l.verdict == "unknown") ++unknown;
  EXPECT_EQ(unknown, 1);
}

// ---- response time

TEST_F(SimLinkTest, ResponseTimeFollowsTheRouterDelay) {
  // Real answers take what the machine's load makes them take: the delay
  // is long enough to stand out from that, and only the router's side of it
  // is certain (an answer never comes sooner). The smoothing's arithmetic
  // is the meter's own test.
  m_scale = 1.0;
  SetTimeScale(1.0);
  StartSim({"--tcp", "0"});
  OpenAndSettle(TcpSettings());
  ASSERT_TRUE(m_sim.Control("delay 600"));
  for (int i = 0; i < 6; ++i) ASSERT_EQ(m_link->SendCommand("? 3", "! 3", 4), 1);
  // Six answers of at least 600 ms take it from no less than 10 ms past 490.
  const int slow = m_link->GetResponseTime();
  EXPECT_GT(slow, 450);
  ASSERT_TRUE(m_sim.Control("delay 0"));
  for (int i = 0; i < 20; ++i) ASSERT_EQ(m_link->SendCommand("? 3", "! 3", 4), 1);
  // Twenty quick answers leave almost nothing of the slow ones.
  EXPECT_LT(m_link->GetResponseTime(), 300);
  EXPECT_GE(m_link->GetResponseTime(), CResponseMeter::kMinMs);
}

TEST_F(SimLinkTest, ALoneCarriageReturnIsNotTimedAsACommand) {
  // Nothing answers a lone carriage return: were it timed, the next
  // command's answer would be measured from it, the pause between them
  // included, and every reply window after it would stretch.
  m_scale = 1.0;
  SetTimeScale(1.0);
  StartSim({"--tcp", "0"});
  OpenAndSettle(TcpSettings());
  for (int i = 0; i < 20; ++i) ASSERT_EQ(m_link->SendCommand("? 3", "! 3", 4), 1);
  ASSERT_LT(m_link->GetResponseTime(), 300);
  ASSERT_EQ(m_link->SendCommand("\r", " ", 0), 1);
  Sleep(2000);
  ASSERT_EQ(m_link->SendCommand("? 3", "! 3", 4), 1);
  // Timed from the return, the one answer alone would lift it past 500.
  EXPECT_LT(m_link->GetResponseTime(), 300);
}

// ---- demo mode

TEST_F(SimLinkTest, DemoModeReportsTakesWithoutALine) {
  NorvexSettings s;
  s.connectionType = kConnIp;
  s.demo = true;
  s.databasePath = m_dir + "/router.da4";
  ASSERT_TRUE(m_link->Open(s));
  EXPECT_TRUE(m_link->IsDemo());
  EXPECT_TRUE(m_link->IsConnected());
  EXPECT_EQ(m_sink.Only("E "), (std::vector<std::string>{"E 1001,1", "E 100,0"}));
  m_sink.Clear();
  EXPECT_EQ(m_link->CommSendTake(std::vector<TakeItem>{{0, 5, 3}, {3, 5, -1}}, 1), kCommOk);
  EXPECT_EQ(m_sink.records, (std::vector<std::string>{"X 0,5,3", "X 3,5,-1"}));
  EXPECT_EQ(m_link->CommSendLock(0, 5, 1, true), kCommOk);
  EXPECT_EQ(m_link->SendCommand("? 3", " ", 4), 0);
  EXPECT_EQ(m_sink.records.size(), 2u);
  m_link->Close();
  ASSERT_FALSE(m_sink.records.empty());
  EXPECT_EQ(m_sink.records.back(), "E 1001,0");
  EXPECT_EQ(ReadFile(m_dir + "/router.log").find("[TX]"), std::string::npos);
}

TEST_F(SimLinkTest, SendsOnAClosedLinkFail) {
  EXPECT_FALSE(m_link->IsOpen());
  EXPECT_EQ(m_link->CommSendTake(0x0001, 1, 1, 1), kCommNotOpen);
  EXPECT_EQ(m_link->CommSendLock(0, 1, 1, true), kCommNotOpen);
  EXPECT_EQ(m_link->SendCommand("Q?", " ", 0), 0);
  EXPECT_TRUE(m_sink.records.empty());
}

TEST_F(SimLinkTest, OutOfRangeCrosspointsAreNotSent) {
  StartSim({"--tcp", "0"});
  OpenAndSettle(TcpSettings());
  EXPECT_EQ(m_link->CommSendTake(std::vector<TakeItem>{{16, 1, 1}}, 1), kCommNoAnswer);
  EXPECT_EQ(m_link->CommSendTake(std::vector<TakeItem>{{0, kMaxDestinations, 1}}, 1), kCommNoAnswer);
  EXPECT_EQ(m_link->CommSendTake(std::vector<TakeItem>{{0, 1, -2}}, 1), kCommNoAnswer);
  EXPECT_EQ(m_link->CommSendLock(-1, 1, 1, true), kCommNoAnswer);
  Sync();
  EXPECT_TRUE(SimReceived("X:").empty());
  EXPECT_TRUE(SimReceived("L:").empty());
}

// ---- the simulator's own log

// The simulator writes its log just after the replies go out; whoever reads
// the log after a reply still finds the command and the reply in it.
TEST_F(SimLinkTest, SimulatorLogHoldsTheCommandAndReplyOnceTheReplyIsIn) {
  StartSim({"--tcp", "0", "--destinations", "64"});
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(m_sim.Port()));
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  timeval limit{10, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  for (int round = 0; round < 20; ++round) {
    const std::string take = Summed(FormatTake(0x0001, 1, 1 + round % 2, 7));
    const std::string report = Summed(FormatCrosspointReport(0, 1, 1 + round % 2));
    ASSERT_EQ(::write(fd, take.data(), take.size()), static_cast<ssize_t>(take.size()));
    std::string got;
    char c = 0;
    while (c != '\r' && ::read(fd, &c, 1) == 1) got += c;
    ASSERT_EQ(got, report) << round;
    const std::vector<SimLogLine> log = m_sim.Log();
    ASSERT_GE(log.size(), 2u) << round;
    const SimLogLine& rx = log[log.size() - 2];
    const SimLogLine& tx = log.back();
    EXPECT_EQ(rx.dir, "RX") << round;
    EXPECT_EQ(rx.bytes, take) << round;
    EXPECT_EQ(rx.framing, "prefix=0 check=sum cr=1") << round;
    EXPECT_EQ(tx.dir, "TX") << round;
    EXPECT_EQ(tx.bytes, report) << round;
  }
  ::close(fd);
}

}  // namespace
}  // namespace norvex::test
