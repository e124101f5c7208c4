// The telnet client: lines, the negotiation answers with their exact bytes,
// and bad input from the shell, on a real loopback connection.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "editor/link/TelnetClient.h"
#include "editor/link/tests/TestServers.h"
#include "platform/core/Json.h"
#include "platform/core/Trace.h"
#include "platform/win/MessageLoop.h"

using namespace devicecomm_test;

namespace {

// The owner side: counts callbacks and collects the lines.
struct Owner {
  std::vector<std::string> lines;
  int connected = 0;
  int closed = 0;
  CTelnetClient* client = nullptr;
  // The callback gets nothing but the user data, so the owner's pointer travels in it as a number.
  // One call takes one line off the client's queue.
  static void OnLine(UINT_PTR p) {
    auto* o = reinterpret_cast<Owner*>(p);
    o->lines.emplace_back(o->client->PopLine().GetString());
  }
  static void OnConnected(UINT_PTR p) { ++reinterpret_cast<Owner*>(p)->connected; }
  static void OnClosed(UINT_PTR p) { ++reinterpret_cast<Owner*>(p)->closed; }
  // The client is given a bare pointer to this object, so the owner must stay at its address while
  // callbacks can come. OnLine reads through client, which is therefore set before the callbacks.
  void Attach(CTelnetClient& c) {
    client = &c;
    c.SetUserData(reinterpret_cast<UINT_PTR>(this));
    c.SetLineCallback(&Owner::OnLine);
    c.SetConnectedCallback(&Owner::OnConnected);
    c.SetClosedCallback(&Owner::OnClosed);
  }
};

// A client connected to a loopback peer whose bytes the test reads.
class TelnetPairTest : public ::testing::Test {
 protected:
  // Port 0 in the zeroed address lets the system pick a free port, which getsockname reads back.
  // Listening comes before Connect so that the system can complete the connection for the blocking
  // accept; the connected callback is then awaited while messages are served.
  void SetUp() override {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    owner.Attach(client);
    ASSERT_TRUE(client.Create());
    client.Connect("127.0.0.1", ntohs(a.sin_port));
    peer = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    ASSERT_TRUE(WaitServingMessages([&] { return owner.connected == 1; }, 3000, WAIT_PUMP_ALL));
  }
  void TearDown() override {
    client.Close();
    if (peer >= 0) ::close(peer);
    ::close(listener);
  }
  // What the client sent, waiting briefly for it.
  std::string Sent() {
    std::string out;
    pollfd p{peer, POLLIN, 0};
    // The first bytes get 100 ms and further pieces 20 ms each, so a case that expects no answer
    // costs 100 ms.
    while (::poll(&p, 1, out.empty() ? 100 : 20) > 0) {
      char buf[256];
      ssize_t n = ::recv(peer, buf, sizeof buf, 0);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  // Hands the bytes to the client as one read, past the socket, so the test decides where a read
  // ends. The answers still leave through the real connection, where Sent() picks them up.
  void Feed(const std::string& bytes) { client.ProcessRead(bytes.data(), static_cast<int>(bytes.size())); }

  CTelnetClient client;
  Owner owner;
  int listener = -1;
  int peer = -1;
};

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// 255 starts a telnet command. DO (253) is answered with WILL (251) or WONT (252), WILL with DO,
// WONT with DONT (254) and DONT with WONT. The answers to one read share a single CR LF: 255 251 1
// 255 253 3 gives 255 253 1 255 251 3 13 10. A doubled 255 in the text is one data byte; a lone
// one at the end is dropped.
TEST_F(TelnetPairTest, AnswersTheNegotiationWithTheExactBytes) {
  const struct {
    std::string in;
    std::string answer;
    const char* text;
  } cases[] = {
      {B({255, 253, 1}), B({255, 251, 1, 13, 10}), ""},
      {B({255, 253, 24}), B({255, 252, 24, 13, 10}), ""},
      {B({255, 251, 3}), B({255, 253, 3, 13, 10}), ""},
      {B({255, 251, 1, 255, 253, 3}), B({255, 253, 1, 255, 251, 3, 13, 10}), ""},
      {B({255, 252, 1, 255, 254, 3}), B({255, 254, 1, 255, 252, 3, 13, 10}), ""},
      {"abc" + B({255, 251, 1}) + "def", B({255, 253, 1, 13, 10}), "abcdef"},
      {B({255, 250, 1, '1', 255, 240}) + "x", B({255, 250, 1, '0', 255, 240, 13, 10}), "x"},
      {B({255, 250, 3, '1', 255, 240}), B({255, 250, 3, '0', 255, 240, 13, 10}), ""},
      {B({255, 250, 1, '2', 255, 240}), "", ""},
      // A subnegotiation of an option we refused (terminal type) is not answered.
      {B({255, 250, 24, '1', 255, 240}) + "x", "", "x"},
      {"a" + B({255, 241}) + "b" + B({255, 255}) + "c" + B({255}), "", "ab\xff" "c"},
  };
  for (const auto& c : cases) {
    owner.lines.clear();
    Feed(c.in);
    EXPECT_EQ(Sent(), c.answer) << testing::PrintToString(c.in);
    // A read of nothing but commands still delivers one line, an empty one. The assertion also
    // guards the index below.
    ASSERT_EQ(owner.lines.size(), 1u) << testing::PrintToString(c.in);
    EXPECT_EQ(owner.lines[0], c.text);
  }
}

TEST_F(TelnetPairTest, SplitsReadsIntoLines) {
  // Text after the last CR LF is delivered at once, so a prompt such as "login: " needs no line
  // end.
  Feed("Welcome\r\nlogin: ");
  EXPECT_EQ(owner.lines, (std::vector<std::string>{"Welcome", "login: "}));
  owner.lines.clear();
  Feed("\r\n");
  Feed("");
  // The doubled CR LF yields the empty line between "a" and "b"; the final one adds none after
  // "b".
  Feed("a\r\n\r\nb\r\n");
  EXPECT_EQ(owner.lines, (std::vector<std::string>{"", "", "a", "", "b"}));
  // The text ends at a zero byte.
  owner.lines.clear();
  // The explicit length 9 keeps the zero byte and what follows it in the string. The client drops
  // the rest of that read, including "ef" after the CR LF.
  Feed(std::string("ab\0cd\r\nef", 9));
  EXPECT_EQ(owner.lines, (std::vector<std::string>{"ab"}));
}

// No command state is carried from one read to the next: the 255 253 at the end of the first is
// dropped, and the option byte 1 that opens the second becomes plain text.
TEST_F(TelnetPairTest, ACommandSplitAcrossReadsIsNotAnswered) {
  Feed("x" + B({255, 253}));
  Feed(B({1}) + "y");
  EXPECT_EQ(Sent(), "");
  ASSERT_EQ(owner.lines.size(), 2u);
  EXPECT_EQ(owner.lines[0], "x");
  EXPECT_EQ(owner.lines[1], "\x01y");
}

TEST_F(TelnetPairTest, KeepsOnlyTheNewestLinesNobodyReads) {
  client.SetLineCallback(nullptr);
  std::string burst;
  // The oldest lines give way: of line0 to line299 the first 44 are gone, so line44 is at the
  // front and 256 remain.
  for (int i = 0; i < 300; ++i) burst += "line" + std::to_string(i) + "\r\n";
  Feed(burst);
  EXPECT_EQ(client.GetLineCount(), CTelnetClient::kMaxLines);
  EXPECT_STREQ(client.PopLine(), "line44");
}

TEST_F(TelnetPairTest, PeerCloseIsReported) {
  ::close(peer);
  // Keeps TearDown from closing the same descriptor number again.
  peer = -1;
  ASSERT_TRUE(WaitServingMessages([&] { return owner.closed == 1; }, 3000, WAIT_PUMP_ALL));
  EXPECT_TRUE(client.IsClosedByPeer());
}

// The sink receives the text and no user pointer, so the trace is gathered in a global that each
// case clears first.
std::string g_telnetTrace;
void CaptureTrace(const char* text) { g_telnetTrace += text; }

// Against the fake device shell: the answers arrive as the shell logs them,
// and hostile output stays bounded.
TEST(TelnetShellTest, NegotiatesAndBoundsBadInput) {
  {
    TestServer shell;
    ASSERT_TRUE(shell.Start("telnetsim", "\"password\": \"secret\""));
    CTelnetClient client;
    Owner owner;
    owner.Attach(client);
    ASSERT_TRUE(client.Create());
    client.Connect("127.0.0.1", static_cast<UINT>(shell.Port()));
    ASSERT_TRUE(WaitServingMessages([&] { return owner.lines.size() >= 2; }, 5000, WAIT_PUMP_ALL));
    EXPECT_EQ(owner.lines[0], "");
    // The log is written by another process, so it is polled. The three answers are expected back
    // to back with one CR LF behind them.
    ASSERT_TRUE(WaitServingMessages([&] {
      return shell.LogText().find(B({255, 251, 1, 255, 253, 3, 255, 252, 24, 13, 10})) != std::string::npos;
    }, 5000, WAIT_PUMP_ALL)) << testing::PrintToString(shell.LogText());
  }
  const struct {
    const char* what;
    std::string hex;
    // Two hex digits make a byte: 131072 digits are 65536 bytes, which at 1024 characters a line
    // need at least 64 lines.
    size_t minLines;
    const char* logged;
  } cases[] = {
      {"64 KiB without CR LF", std::string(65536 * 2, '4'), 64, "arrives in pieces"},
      {"binary bytes", "00ff01fe80ff0d0aff" + std::string(2000, 'f'), 1, "after a zero byte ignored"},
      {"unterminated subnegotiation", "fffa1831" + std::string(4000, '4') + "0d0a", 1, "subnegotiation without its end"},
  };
  ::setenv("VT_TRACE", "devicecomm", 1);
  ReloadTraceSettings();
  SetTraceSink(&CaptureTrace);
  for (const auto& c : cases) {
    g_telnetTrace.clear();
    TestServer shell;
    ASSERT_TRUE(shell.Start("telnetsim", "\"raw_only\": true, \"raw_hex\": " + JsonString(c.hex)));
    CTelnetClient client;
    Owner owner;
    owner.Attach(client);
    client.SetLineCallback(nullptr);  // nobody reads: the client keeps its bound
    ASSERT_TRUE(client.Create());
    client.Connect("127.0.0.1", static_cast<UINT>(shell.Port()));
    size_t last = 0;
    int quiet = 0;
    // Until nothing more arrives for a while.
    WaitServingMessages([&] {
      size_t n = client.GetLineCount();
      // Counts checks in a row that found no new line; any change starts again from 0, and 21
      // unchanged checks end the wait once minLines is reached.
      quiet = n == last ? quiet + 1 : 0;
      last = n;
      return n >= c.minLines && quiet > 20;
    }, 10000, WAIT_PUMP_ALL);
    EXPECT_GE(client.GetLineCount(), c.minLines) << c.what;
    EXPECT_LE(client.GetLineCount(), CTelnetClient::kMaxLines) << c.what;
    while (client.GetLineCount()) EXPECT_LE(client.PopLine().GetLength(), 1024) << c.what;
    EXPECT_NE(g_telnetTrace.find(c.logged), std::string::npos) << c.what << ": " << g_telnetTrace;
  }
  // Later tests in this process must not inherit the sink or the channel setting.
  SetTraceSink(nullptr);
  ::unsetenv("VT_TRACE");
  ReloadTraceSettings();
}

}  // namespace
