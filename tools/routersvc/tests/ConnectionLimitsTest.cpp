// The limits that keep one connection from crowding the others out: the
// hello's time and size, connections that never greet (a share for each
// peer, the newest refused past it), a client that never reads its
// answers, and the secret files of services that are gone.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/service/ServiceCodec.h"
#include "engine/service/ServiceSecret.h"
#include "platform/core/Clock.h"
#include "tools/routersvc/ServiceServer.h"
#include "tools/routersvc/testing/ConnectionFlood.h"
#include "tools/routersvc/tests/RawClient.h"
#include "tools/routersvc/tests/ServiceFixture.h"

namespace routersvc::test {

namespace {

using routerservice::WireMessage;
using routerservice::WireValue;

// The start of a call frame that announces so many bytes.
std::string CallHeader(const std::string& name, std::uint32_t length) {
  WireMessage call;
  call.kind = WireMessage::kCall;
  call.name = name;
  std::string frame = routerservice::EncodeFrame(call);
  for (int i = 0; i < 4; ++i) frame[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return frame;
}

// Runs the service at another time scale for one test.
class ScaledServiceTest : public ServiceTest {
 protected:
  void Rescale(double scale) {
    m_scale = GetTimeScale();
    SetTimeScale(scale);
    ASSERT_EQ(m_service.Stop(), 0);
    std::string error;
    ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
  }
  void TearDown() override {
    ServiceTest::TearDown();
    if (m_scale > 0) SetTimeScale(m_scale);
  }
  double m_scale = 0;
};

TEST_F(ServiceTest, AnotherProcessFloodingConnectionsThatNeverGreetLeavesAClientThatGreetsMeanwhileItsWholeSave) {
  ASSERT_EQ(m_service.Stop(), 0);
  m_service.KeepErrors();
  std::string error;
  ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
  const int configuration = AddConfiguration();
  CConnectionFlood flood;
  ASSERT_TRUE(flood.Start(m_service.Address(), error)) << error;
  ExpectAWholeSaveDuringTheFlood(flood, "process " + std::to_string(flood.Pid()), "process " + std::to_string(::getpid()),
                                 configuration);
}

TEST_F(ScaledServiceTest, APeerWithItsShareOfConnectionsWaitingForTheirHelloIsRefusedItsNextWhileAnotherPeerGreets) {
  // Their hello is due so late that only a refusal closes a connection
  // while the test runs.
  m_service.KeepErrors();
  Rescale(4);
  std::vector<std::unique_ptr<CRawClient>> waiting;
  for (std::size_t i = 0; i < kMaxUngreeted; ++i) {
    waiting.push_back(std::make_unique<CRawClient>());
    ASSERT_EQ(waiting.back()->Socket().Connect(m_service.Address(), 10000), 0);
  }
  CRawClient next;
  ASSERT_EQ(next.Socket().Connect(m_service.Address(), 10000), 0);
  EXPECT_TRUE(next.Closed(ScaleTimeout(kHelloWaitMs) / 2)) << "the newest is refused at once";
  EXPECT_TRUE(m_service.WaitForError("routersvc: refused a connection of process " + std::to_string(::getpid()) + ": " +
                                         std::to_string(kMaxUngreeted) + " of its connections wait for their hello\n",
                                     kLineWaitMs))
      << m_service.Errors();

  // Another process greets as ever meanwhile.
  const std::string address = m_service.Address();
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    CRawClient client;
    ::_exit(client.Open(address, "Ormisto.Device", "", "process neighbour").kind == WireMessage::kAnswer ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process was answered: " << status;

  // Not one of the connections taken was closed for the refused one.
  for (std::size_t i = 0; i < waiting.size(); ++i) EXPECT_FALSE(waiting[i]->Closed(10)) << "connection " << i;
  waiting.clear();
  // Its share is its own again once they are gone.
  CComPtr<IDevice> device = DeviceIn(AddConfiguration());
  EXPECT_EQ(ErrorOf([&] {
              VARIANT ids;
              device->ListDeviceRecords(&ids);
            }),
            "");
}

TEST_F(ScaledServiceTest, AConnectionThatDoesNotGreetInTimeOrIsRefusedIsClosed) {
  Rescale(0.05);
  const std::string hello = [] {
    WireMessage m;
    m.kind = WireMessage::kHello;
    m.name = "Ormisto.Nothing";
    m.values = {WireValue::Text(""), WireValue::Text("process other")};
    return routerservice::EncodeFrame(m);
  }();
  struct Case {
    const char* what;
    std::string sent;
  };
  const Case cases[] = {
      {"sends nothing", ""},
      {"sends half a hello", hello.substr(0, hello.size() / 2)},
      {"is refused its hello", hello},
      {"announces a hello longer than a hello may be", CallHeader("x", kMaxHelloBytes).replace(4, 1, "\x01")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CRawClient stranger;
    ASSERT_EQ(stranger.Socket().Connect(m_service.Address(), 10000), 0);
    if (!c.sent.empty()) {
      ASSERT_TRUE(stranger.Socket().SendAll(c.sent.data(), c.sent.size(), 10000));
    }
    bool ended = false;
    stranger.ReadToEnd(ScaleTimeout(kHelloWaitMs) * 20, ended);
    EXPECT_TRUE(ended);
  }
  // A client that greets at once is served as ever.
  CComPtr<IDevice> device = DeviceIn(AddConfiguration());
  EXPECT_EQ(ErrorOf([&] {
              VARIANT ids;
              device->ListDeviceRecords(&ids);
            }),
            "");
}

// Clients that send calls with 1 MB answers and never read them.
class UnreadAnswersTest : public ScaledServiceTest {
 protected:
  static constexpr std::size_t kAnswerBytes = 1024 * 1024;
  // What the sockets' buffers of one connection may take besides.
  static constexpr std::size_t kSocketBuffers = 32u * 1024u * 1024u;

  void SetUp() override {
    ScaledServiceTest::SetUp();
    m_service.KeepErrors();
    ASSERT_NO_FATAL_FAILURE(Rescale(0.1));
    m_configuration = AddConfiguration();
    CRawClient writer;
    ASSERT_EQ(writer.Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port())).kind, WireMessage::kAnswer);
    writer.Call("SetConfiguration", {WireValue::Int(m_configuration)});
    ASSERT_EQ(writer.Call("WriteProperties", PropertyColumns(m_configuration, kAnswerBytes)).kind,
              WireMessage::kAnswer);
  }
  // A client of that name that sends the reads of 1 MB each in one write.
  void SendReads(CRawClient& greedy, const std::string& name, int reads) {
    ASSERT_EQ(greedy.Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port()), name).kind,
              WireMessage::kAnswer);
    ASSERT_EQ(greedy.Call("SetConfiguration", {WireValue::Int(m_configuration)}).kind, WireMessage::kAnswer);
    std::string calls;
    WireMessage read;
    read.kind = WireMessage::kCall;
    read.name = "ReadProperties";
    read.values = {WireValue::Int(17), WireValue::Int(m_configuration), WireValue::Int(1)};
    for (int i = 0; i < reads; ++i) calls += routerservice::EncodeFrame(read);
    ASSERT_TRUE(greedy.Socket().SendAll(calls.data(), calls.size(), 10000));
  }
  // The reads answered, in all and before the first call of that operation.
  std::size_t Answered(const char* before) const {
    std::ifstream log(m_service.LogPath());
    std::size_t n = 0;
    for (std::string line; std::getline(log, line);) {
      if (before && line.find(std::string("\"operation\":\"") + before + "\"") != std::string::npos) break;
      n += line.find("\"operation\":\"ReadProperties\"") != std::string::npos ? 1 : 0;
    }
    return n;
  }
  int m_configuration = 0;
};

TEST_F(UnreadAnswersTest, AClientThatNeverReadsIsServedNoFurtherThanTheCapAndOthersAreAnsweredMeanwhile) {
  // 300 reads of 1 MB each in one write, never read.
  constexpr int kCalls = 300;
  CRawClient greedy;
  ASSERT_NO_FATAL_FAILURE(SendReads(greedy, "process greedy", kCalls));
  // What the service may answer: the cap and one answer, besides what the
  // sockets' buffers took.
  constexpr std::size_t kMostAnswered = (kMaxPendingBytes + kSocketBuffers) / kAnswerBytes + 1;

  // Another client is answered between the greedy one's answers, long
  // before those reach the cap.
  CRawClient other;
  ASSERT_EQ(other.Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port())).kind, WireMessage::kAnswer);
  other.Call("SetConfiguration", {WireValue::Int(m_configuration)});
  EXPECT_EQ(other.Call("ListDeviceRecords", {}).kind, WireMessage::kAnswer);
  EXPECT_LT(Answered("ListDeviceRecords"), kMaxPendingBytes / kAnswerBytes);

  // At the cap the service stops; the log stops growing there.
  ASSERT_TRUE(m_service.WaitForError(
      "routersvc: stops serving a connection (process greedy) until it reads: ", kLineWaitMs))
      << m_service.Errors();
  const std::size_t atTheCap = Answered(nullptr);
  EXPECT_LE(atTheCap, kMostAnswered);
  // Past its time over the cap it is dropped: it gets the end of the
  // connection, not the rest of its answers.
  ASSERT_TRUE(m_service.WaitForError("routersvc: dropped a connection (process greedy): it does not read its answers (",
                                     static_cast<int>(ScaleTimeout(kPendingWaitMs)) + kLineWaitMs))
      << m_service.Errors();
  EXPECT_EQ(Answered(nullptr), atTheCap) << "nothing was answered past the cap";
  bool ended = false;
  const std::size_t got = greedy.ReadToEnd(30000, ended);
  EXPECT_TRUE(ended);
  EXPECT_LT(got, kCalls * kAnswerBytes);
  EXPECT_LT(Answered(nullptr), static_cast<std::size_t>(kCalls));
}

// Several clients that never read hold no more of the service's memory in
// all than the cap on everyone's unread answers: past it only a client
// that has read all its answers is answered, and that one is.
TEST_F(UnreadAnswersTest, ClientsThatNeverReadAreServedNoFurtherThanTheCapOnAllAnswers) {
  constexpr int kClients = 8;
  // Each would stop at its own cap only: far past the cap on all.
  constexpr int kCalls = static_cast<int>(kMaxPendingBytes / kAnswerBytes) + 20;
  static_assert(kClients * (kMaxPendingBytes / kAnswerBytes) > 2 * (kMaxPendingInAll / kAnswerBytes));
  std::vector<std::unique_ptr<CRawClient>> greedy;
  for (int i = 0; i < kClients; ++i) {
    greedy.push_back(std::make_unique<CRawClient>());
    ASSERT_NO_FATAL_FAILURE(SendReads(*greedy.back(), "process greedy" + std::to_string(i), kCalls));
  }
  ASSERT_TRUE(m_service.WaitForError(" of all connections'\n", kLineWaitMs)) << m_service.Errors();
  CRawClient other;
  ASSERT_EQ(other.Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port())).kind, WireMessage::kAnswer);
  other.Call("SetConfiguration", {WireValue::Int(m_configuration)});
  EXPECT_EQ(other.Call("ListDeviceRecords", {}).kind, WireMessage::kAnswer);
  // The cap on all, one answer a client past it, and the sockets' buffers.
  constexpr std::size_t kMostAnswered =
      (kMaxPendingInAll + kClients * kSocketBuffers) / kAnswerBytes + static_cast<std::size_t>(kClients);
  EXPECT_LE(Answered(nullptr), kMostAnswered);
}

TEST_F(ServiceTest, TheSecretFileOfAServiceThatIsGoneIsRemovedAtStart) {
  // A service killed outright leaves its secret; a port that is still
  // listened on keeps its file, on whichever loopback address (a service
  // started with --bind 127.0.0.2).
  CRouterServiceProcess killed;
  killed.UseTcp();
  std::string error;
  ASSERT_TRUE(killed.Start(testenv::MakeTempDir("killed"), error)) << error;
  const std::string stale = routerservice::ServiceSecretPath(static_cast<unsigned>(killed.Port()));
  ::kill(killed.Pid(), SIGKILL);
  // Until it is gone: its port is free only once its process has ended.
  int status = 0;
  ASSERT_EQ(::waitpid(killed.Pid(), &status, 0), killed.Pid());
  ::setenv("VT_ROUTER_SERVICE", m_service.Address().c_str(), 1);

  std::vector<int> listeners;
  std::vector<std::string> live;
  for (const char* host : {"127.0.0.1", "127.0.0.2"}) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ASSERT_EQ(::inet_pton(AF_INET, host, &address.sin_addr), 1);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << host;
    ASSERT_EQ(::listen(listener, 1), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    listeners.push_back(listener);
    live.push_back(routerservice::ServiceSecretPath(ntohs(address.sin_port), true));
    ASSERT_FALSE(live.back().empty());
    const int fd = ::open(live.back().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << live.back();
    ::close(fd);
  }
  ASSERT_EQ(::access(stale.c_str(), F_OK), 0) << stale;

  ASSERT_EQ(m_service.Stop(), 0);
  ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
  EXPECT_NE(::access(stale.c_str(), F_OK), 0) << stale;
  for (const std::string& secret : live) {
    EXPECT_EQ(::access(secret.c_str(), F_OK), 0) << secret;
    ::unlink(secret.c_str());
  }
  for (int listener : listeners) ::close(listener);
  killed.Stop();
}

}  // namespace
}  // namespace routersvc::test
