// The limits that keep one connection from crowding the others out: the
// hello's time and size, connections that never greet, a client that never
// reads its answers, and the secret files of services that are gone.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/service/ServiceCodec.h"
#include "engine/service/ServiceSecret.h"
#include "platform/core/Clock.h"
#include "tools/routersvc/ServiceServer.h"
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

// Rows of configuration properties (object kind 17), each value of the
// longest a text may be: bytes / 4096 rows.
std::vector<WireValue> PropertyColumns(int configuration, std::size_t bytes) {
  const std::size_t rows = bytes / routerservice::kMaxTextBytes;
  return {WireValue::Ints(std::vector<std::int32_t>(rows, 17)),
          WireValue::Ints(std::vector<std::int32_t>(rows, configuration)),
          WireValue::Texts(std::vector<std::string>(rows, "Name")),
          WireValue::Ints(std::vector<std::int32_t>(rows, 2)),
          WireValue::Ints(std::vector<std::int32_t>(rows, 0)),
          WireValue::Texts(std::vector<std::string>(rows, std::string(routerservice::kMaxTextBytes, 'v'))),
          WireValue::Ints(std::vector<std::int32_t>(rows, 1))};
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

TEST_F(ServiceTest, IdleConnectionsAndUnfinishedCallsWithoutAHelloLeaveAGreetedClientsSaveWhole) {
  const int configuration = AddConfiguration();
  std::vector<std::unique_ptr<routerservice::CServiceSocket>> strangers;
  for (int i = 0; i < 70; ++i) {
    strangers.push_back(std::make_unique<routerservice::CServiceSocket>());
    strangers.back()->Connect(m_service.Address(), 10000);
  }
  // Four calls of 15 MB begun without a hello, held unfinished.
  const std::string header = CallHeader("WriteProperties", 15u * 1024u * 1024u);
  const std::string body(1024 * 1024, 'x');
  for (int i = 0; i < 4; ++i) {
    strangers.push_back(std::make_unique<routerservice::CServiceSocket>());
    routerservice::CServiceSocket& s = *strangers.back();
    if (s.Connect(m_service.Address(), 10000) == 0 && s.SendAll(header.data(), header.size(), 1000))
      s.SendAll(body.data(), body.size(), 1000);
  }

  CComPtr<IEngineConfiguration> ec = Create<IEngineConfiguration>("Ormisto.EngineConfiguration");
  ASSERT_TRUE(ec);
  CComPtr<IDevice> device = DeviceIn(configuration);
  ASSERT_TRUE(device);
  EXPECT_EQ(ErrorOf([&] { ec->PrepareSave(); }), "");
  EXPECT_EQ(ErrorOf([&] { WriteDevice(device.get(), 11); }), "");
  // A call of 5 MB of the save.
  CRawClient own;
  ASSERT_EQ(own.Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port()),
                     routerservice::ServiceClientName()).kind,
            WireMessage::kAnswer);
  own.Call("SetConfiguration", {WireValue::Int(configuration)});
  const WireMessage written = own.Call("WriteProperties", PropertyColumns(configuration, 5u * 1024u * 1024u));
  EXPECT_EQ(written.kind, WireMessage::kAnswer) << written.name;
  EXPECT_EQ(ErrorOf([&] { ec->ReportConfigurationEvent(configuration, 0, 7, "Configuration Save"); }), "");
  strangers.clear();

  VARIANT ids;
  device->ListDeviceRecords(&ids);
  EXPECT_EQ(IntsOf(ids).size(), 1u);
  VARIANT names, valueKinds, indexes, values;
  device->ReadProperties(17, configuration, 1, &names, &valueKinds, &indexes, &values);
  EXPECT_EQ(TextsOf(values).size(), 5u * 1024u * 1024u / routerservice::kMaxTextBytes);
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
    if (!c.sent.empty()) ASSERT_TRUE(stranger.Socket().SendAll(c.sent.data(), c.sent.size(), 10000));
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

TEST_F(ScaledServiceTest, AClientThatNeverReadsIsServedNoFurtherThanTheCapAndOthersAreAnsweredMeanwhile) {
  Rescale(0.1);
  const int configuration = AddConfiguration();
  constexpr std::size_t kAnswerBytes = 1024 * 1024;
  {
    CRawClient writer;
    ASSERT_EQ(writer.Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port())).kind, WireMessage::kAnswer);
    writer.Call("SetConfiguration", {WireValue::Int(configuration)});
    ASSERT_EQ(writer.Call("WriteProperties", PropertyColumns(configuration, kAnswerBytes)).kind, WireMessage::kAnswer);
  }
  // 300 reads of 1 MB each in one write, never read.
  CRawClient greedy;
  ASSERT_EQ(greedy.Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port())).kind, WireMessage::kAnswer);
  ASSERT_EQ(greedy.Call("SetConfiguration", {WireValue::Int(configuration)}).kind, WireMessage::kAnswer);
  constexpr int kCalls = 300;
  std::string calls;
  WireMessage read;
  read.kind = WireMessage::kCall;
  read.name = "ReadProperties";
  read.values = {WireValue::Int(17), WireValue::Int(configuration), WireValue::Int(1)};
  for (int i = 0; i < kCalls; ++i) calls += routerservice::EncodeFrame(read);
  ASSERT_TRUE(greedy.Socket().SendAll(calls.data(), calls.size(), 10000));

  // Another client is answered within a second meanwhile.
  const auto asked = std::chrono::steady_clock::now();
  CRawClient other;
  ASSERT_EQ(other.Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port())).kind, WireMessage::kAnswer);
  other.Call("SetConfiguration", {WireValue::Int(configuration)});
  EXPECT_EQ(other.Call("ListDeviceRecords", {}).kind, WireMessage::kAnswer);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));

  // What the service answered: the cap and one answer, besides what the
  // sockets' buffers took.
  const auto answered = [&] {
    std::ifstream log(m_service.LogPath());
    std::size_t n = 0;
    for (std::string line; std::getline(log, line);)
      n += line.find("\"operation\":\"ReadProperties\"") != std::string::npos ? 1 : 0;
    return n;
  };
  constexpr std::size_t kSocketBuffers = 32u * 1024u * 1024u;
  EXPECT_LE(answered(), (kMaxPendingBytes + kSocketBuffers) / kAnswerBytes + 1);

  // Past its time over the cap it is dropped: it gets the end of the
  // connection, not the rest of its answers.
  Sleep(kPendingWaitMs * 2);
  bool ended = false;
  const std::size_t got = greedy.ReadToEnd(30000, ended);
  EXPECT_TRUE(ended);
  EXPECT_LT(got, kCalls * kAnswerBytes);
  EXPECT_LT(answered(), static_cast<std::size_t>(kCalls));
}

TEST_F(ServiceTest, TheSecretFileOfAServiceThatIsGoneIsRemovedAtStart) {
  // A service killed outright leaves its secret; a port that is still
  // listened on keeps its file.
  CRouterServiceProcess killed;
  killed.UseTcp();
  std::string error;
  ASSERT_TRUE(killed.Start(testenv::MakeTempDir("killed"), error)) << error;
  const std::string stale = routerservice::ServiceSecretPath(static_cast<unsigned>(killed.Port()));
  ::kill(killed.Pid(), SIGKILL);
  ::setenv("VT_ROUTER_SERVICE", m_service.Address().c_str(), 1);

  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string live = routerservice::ServiceSecretPath(ntohs(address.sin_port), true);
  ASSERT_FALSE(live.empty());
  const int fd = ::open(live.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0) << live;
  ::close(fd);
  ASSERT_EQ(::access(stale.c_str(), F_OK), 0) << stale;

  ASSERT_EQ(m_service.Stop(), 0);
  ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
  EXPECT_NE(::access(stale.c_str(), F_OK), 0) << stale;
  EXPECT_EQ(::access(live.c_str(), F_OK), 0) << live;
  ::unlink(live.c_str());
  ::close(listener);
  killed.Stop();
}

}  // namespace
}  // namespace routersvc::test
