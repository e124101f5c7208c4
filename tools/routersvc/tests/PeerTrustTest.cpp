// Who reaches the router service and whom its clients trust: the service's
// own socket, closed to other users by its mode and by the peer's user id;
// a stale socket replaced and a live one left alone; the TCP handshake, in
// which no secret crosses the wire; and, when the tests run as root, a
// second user of the machine who tries each of these.
#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/service/ServiceCodec.h"
#include "engine/service/ServiceHandshake.h"
#include "engine/service/ServiceSecret.h"
#include "engine/service/ServiceSocket.h"
#include "tools/routersvc/ServiceServer.h"
#include "tools/routersvc/testing/ConnectionFlood.h"
#include "tools/routersvc/tests/RawClient.h"
#include "tools/routersvc/tests/ServiceFixture.h"

namespace routersvc::test {

namespace {

using routerservice::WireMessage;
using routerservice::WireValue;

// A user of the machine made for one test (no home, no shell) and removed
// at its end, whatever the test's outcome.
class CSecondUser {
 public:
  CSecondUser() = default;
  CSecondUser(const CSecondUser&) = delete;
  CSecondUser& operator=(const CSecondUser&) = delete;
  ~CSecondUser() {
    if (!m_name.empty()) (void)std::system(("userdel " + m_name + " >/dev/null 2>&1").c_str());
  }
  bool Create(std::string& error) {
    const std::string name = "vtsvc" + std::to_string(::getpid() % 100000);
    (void)std::system(("userdel " + name + " >/dev/null 2>&1").c_str());
    if (std::system(("useradd -M -r -s /usr/sbin/nologin " + name + " >/dev/null 2>&1").c_str()) != 0) {
      error = "useradd " + name + " failed";
      return false;
    }
    m_name = name;
    const passwd* entry = ::getpwnam(name.c_str());
    if (!entry) {
      error = "no passwd entry for " + name;
      return false;
    }
    m_uid = entry->pw_uid;
    m_gid = entry->pw_gid;
    return true;
  }
  uid_t Uid() const { return m_uid; }
  gid_t Gid() const { return m_gid; }

 private:
  std::string m_name;
  uid_t m_uid = 0;
  gid_t m_gid = 0;
};

// A child process running body as the user (or as this one with none): the
// child tells when it is ready and holds on until Release.
class CChild {
 public:
  // body gets the ends of two pipes: write a byte to ready, and read go to
  // wait for the parent's Release; its result is the child's exit code.
  bool Start(const CSecondUser* user, const std::function<int(int ready, int go)>& body) {
    int ready[2], go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0) return false;
    m_pid = ::fork();
    if (m_pid < 0) return false;
    if (m_pid == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      if (user && (::setgroups(0, nullptr) != 0 || ::setgid(user->Gid()) != 0 || ::setuid(user->Uid()) != 0))
        ::_exit(100);
      ::_exit(body(ready[1], go[0]));
    }
    ::close(ready[1]);
    ::close(go[0]);
    m_ready = ready[0];
    m_go = go[1];
    return true;
  }
  // Waits until the child is ready (or ended); false past the limit.
  bool WaitReady(int realMs = 30000) {
    pollfd p{m_ready, POLLIN, 0};
    char byte;
    return ::poll(&p, 1, realMs) == 1 && ::read(m_ready, &byte, 1) == 1;
  }
  void Release() {
    if (m_go >= 0) ::close(m_go);
    m_go = -1;
  }
  // Releases the child and waits for its end: its exit code, -1 when it
  // did not end by itself.
  int Wait() {
    Release();
    int status = 0;
    if (m_pid > 0) ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    if (m_ready >= 0) ::close(m_ready);
    m_ready = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ~CChild() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      Wait();
    }
  }

 private:
  pid_t m_pid = -1;
  int m_ready = -1;
  int m_go = -1;
};

void ListRecordsOf(IDevice* device) {
  VARIANT ids;
  device->ListDeviceRecords(&ids);
}

void Signal(int fd) {
  const char byte = 1;
  (void)::write(fd, &byte, 1);
}

// The tests that need a second user: skipped, saying why, unless they run
// as root.
class SecondUserTest : public ServiceTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "a second user of the machine is made with useradd, which needs root";
    std::string error;
    ASSERT_TRUE(m_user.Create(error)) << error;
    ServiceTest::SetUp();
  }
  void RestartOnTcp() {
    ASSERT_EQ(m_service.Stop(), 0);
    m_service.UseTcp();
    std::string error;
    ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
  }
  CSecondUser m_user;
};

std::string HelloFrame(const std::string& progId, const std::vector<WireValue>& values) {
  WireMessage hello;
  hello.kind = WireMessage::kHello;
  hello.name = progId;
  hello.values = values;
  return routerservice::EncodeFrame(hello);
}

// Reads the frames of what came, as far as they are whole.
std::vector<WireMessage> FramesOf(const std::string& bytes) {
  std::vector<WireMessage> frames;
  std::size_t at = 0;
  for (;;) {
    std::uint32_t length = 0;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data()) + at;
    if (!routerservice::PeekFrameLength(data, bytes.size() - at, length) || bytes.size() - at < 4 + length) break;
    WireMessage m;
    if (!routerservice::DecodeMessage(data + 4, length, m)) break;
    frames.push_back(m);
    at += 4 + length;
  }
  return frames;
}

TEST(ServiceHandshakeTest, TheProofsAreHmacSha256OfTheirSideAndTheNonceKeyedWithTheSecret) {
  // A peer of another build must compute the same bytes.
  EXPECT_EQ(routerservice::ServiceProof("Jefe", true, "what do ya want for nothing?"),
            "99860f5c6c9933e21a0646f4340417cfc68e266a2aaa22fd8207ca36f9d18037");
  EXPECT_EQ(routerservice::ServiceProof("Jefe", false, "what do ya want for nothing?"),
            "2e1bb69bf1d230be2c940614b8eacd459f796050a07484a7ee23a13a601e7550");
  EXPECT_NE(routerservice::NewServiceNonce(), routerservice::NewServiceNonce());
  EXPECT_EQ(routerservice::NewServiceNonce().size(), 32u);
}

TEST_F(ServiceTest, TheOwnSocketIsClosedToOthersAStaleOneIsReplacedAndALiveOneIsNotTaken) {
  CRouterServiceProcess own;
  own.UseDefaultSocket();
  std::string error;
  ASSERT_TRUE(own.Start(testenv::MakeTempDir("own"), error)) << error;
  const std::string path = routerservice::DefaultServiceSocketPath();
  ASSERT_EQ(own.Address(), path);
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0) << path;
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(routerservice::ServiceFolder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Unset, the address is the service's own socket.
  ::unsetenv("VT_ROUTER_SERVICE");
  EXPECT_EQ(ErrorOf([&] { ListRecordsOf(DeviceIn(AddConfiguration()).get()); }), "");

  const std::string database = testenv::MakeTempDir("second") + "/routersvc.sqlite";
  std::string text;
  EXPECT_EQ(RunRouterService({"--db", database}, text), 1);
  EXPECT_EQ(text, "routersvc: a router service already listens on " + path + "; this one does not start\n");
  EXPECT_EQ(ErrorOf([&] { ListRecordsOf(DeviceIn(AddConfiguration()).get()); }), "") << "the live service still serves";

  ::kill(own.Pid(), SIGKILL);
  ::waitpid(own.Pid(), nullptr, 0);
  ASSERT_EQ(::lstat(path.c_str(), &st), 0) << "a killed service leaves its socket";
  EXPECT_EQ(RunRouterService({"--db", database}, text), 0);
  EXPECT_NE(text.find("routersvc: removed " + path + ": no service listens on it any more\n"), std::string::npos) << text;
  EXPECT_NE(::lstat(path.c_str(), &st), 0) << "the service that ended removed its socket";
}

TEST_F(ServiceTest, OnTcpTheSecretItselfNeverCrossesTheWireAndAnOldPlainHelloIsRefused) {
  ASSERT_EQ(m_service.Stop(), 0);
  m_service.UseTcp();
  std::string error;
  ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
  const std::string secret = SecretOf(m_service.Port());
  ASSERT_FALSE(secret.empty());
  // The handshake of the client objects, then a call.
  EXPECT_EQ(ErrorOf([&] { ListRecordsOf(DeviceIn(AddConfiguration()).get()); }), "");
  // A hello with the secret in it, as before, is not let in.
  CRawClient old;
  ASSERT_EQ(old.Socket().Connect(m_service.Address(), 10000), 0);
  const std::string plain = HelloFrame("Ormisto.Device", {WireValue::Text(secret), WireValue::Text("process old")});
  ASSERT_TRUE(old.Socket().SendAll(plain.data(), plain.size(), 10000));
  std::string bytes(4096, '\0');
  const int n = old.Socket().Receive(bytes.data(), bytes.size(), 30000);
  ASSERT_GT(n, 0);
  bytes.resize(static_cast<std::size_t>(n));
  const std::vector<WireMessage> answers = FramesOf(bytes);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].kind, WireMessage::kFailure);
  EXPECT_EQ(answers[0].code, routerservice::kServiceNotAllowed);
  EXPECT_EQ(answers[0].name, "the client did not take the router service's challenge");
  EXPECT_TRUE(old.Closed());
}

// A listener at the address of a service that is gone (its secret file
// left behind), answering the client's hello each way a fake may: the
// client refuses it and sends nothing after its hello, which holds no
// secret. Run as this user, and as a second user when the tests run as root.
void ExpectAListenerOnTheOldAddressGetsNoSecret(CRouterServiceProcess& service, const std::string& dir,
                                                const CSecondUser* user) {
  service.Stop();
  service.UseTcp();
  std::string error;
  ASSERT_TRUE(service.Start(dir, error)) << error;
  const int port = service.Port();
  const std::string address = service.Address();
  const std::string secret = SecretOf(port);
  ASSERT_FALSE(secret.empty());
  // Killed: its secret stays, its port is free.
  ::kill(service.Pid(), SIGKILL);
  ::waitpid(service.Pid(), nullptr, 0);

  struct Case {
    const char* what;
    // The fake's answer to the hello, from the client's nonce.
    std::function<std::string(const std::string& nonce)> answer;
  };
  const Case cases[] = {
      {"greets back as the service once did", [](const std::string&) {
         WireMessage m;
         m.kind = WireMessage::kAnswer;
         return routerservice::EncodeFrame(m);
       }},
      {"sends a challenge with a wrong proof", [](const std::string& nonce) {
         WireMessage m;
         m.kind = WireMessage::kAnswer;
         m.values = {WireValue::Text(routerservice::NewServiceNonce()),
                     WireValue::Text(routerservice::ServiceProof("guess", true, nonce))};
         return routerservice::EncodeFrame(m);
       }},
      {"reflects the client's own nonce", [](const std::string& nonce) {
         WireMessage m;
         m.kind = WireMessage::kAnswer;
         m.values = {WireValue::Text(nonce), WireValue::Text(nonce)};
         return routerservice::EncodeFrame(m);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int heard[2];
    ASSERT_EQ(::pipe(heard), 0);
    CChild fake;
    ASSERT_TRUE(fake.Start(user, [&](int ready, int) {
      ::close(heard[0]);
      const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
      const int one = 1;
      ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
      sockaddr_in at{};
      at.sin_family = AF_INET;
      at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      at.sin_port = htons(static_cast<uint16_t>(port));
      bool bound = false;
      for (int i = 0; i < 500 && !bound; ++i) {
        bound = ::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
        if (!bound) ::usleep(10000);
      }
      if (!bound || ::listen(listener, 4) != 0) return 2;
      Signal(ready);
      const int peer = ::accept(listener, nullptr, nullptr);
      if (peer < 0) return 3;
      std::string got;
      char buffer[4096];
      bool answered = false;
      for (;;) {
        pollfd p{peer, POLLIN, 0};
        if (::poll(&p, 1, 3000) <= 0) break;
        const ssize_t n = ::read(peer, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
        const std::vector<WireMessage> frames = FramesOf(got);
        if (!answered && !frames.empty()) {
          const std::string nonce = frames[0].values.size() > 2 ? frames[0].values[2].text : std::string();
          const std::string reply = c.answer(nonce);
          (void)::write(peer, reply.data(), reply.size());
          answered = true;
        }
      }
      (void)::write(heard[1], got.data(), got.size());
      ::close(heard[1]);
      return 0;
    }));
    ::close(heard[1]);
    ASSERT_TRUE(fake.WaitReady());
    ::setenv("VT_ROUTER_SERVICE", address.c_str(), 1);
    IUnknown* object = nullptr;
    EXPECT_EQ(CreateServiceObject("Ormisto.EngineConfiguration", &object), routerservice::kServiceNotAllowed);
    std::string got;
    char buffer[4096];
    for (ssize_t n; (n = ::read(heard[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
    ::close(heard[0]);
    EXPECT_EQ(fake.Wait(), 0);
    EXPECT_EQ(got.find(secret), std::string::npos) << "the secret crossed the wire";
    const std::vector<WireMessage> frames = FramesOf(got);
    ASSERT_EQ(frames.size(), 1u) << "nothing after the hello";
    EXPECT_EQ(frames[0].kind, WireMessage::kHello);
    EXPECT_EQ(frames[0].name, "Ormisto.EngineConfiguration");
  }
  ::unlink(routerservice::ServiceSecretPath(static_cast<unsigned>(port)).c_str());
  service.Stop();
}

TEST_F(ServiceTest, AListenerOnTheAddressOfAServiceThatIsGoneReceivesNoSecret) {
  ExpectAListenerOnTheOldAddressGetsNoSecret(m_service, m_dir, nullptr);
}

TEST_F(SecondUserTest, AListenerOfAnotherUserOnTheOldAddressReceivesNoSecret) {
  ExpectAListenerOnTheOldAddressGetsNoSecret(m_service, m_dir, &m_user);
}

TEST_F(SecondUserTest, AnotherUserCannotConnectToTheOwnersSocketEvenWithItsModeLoosened) {
  const std::string path = m_service.Address();
  ASSERT_EQ(path.front(), '/');
  // The folders on the way are open to others; the socket is not.
  for (std::string folder = m_dir; folder.size() > 1; folder = folder.substr(0, folder.rfind('/')))
    ::chmod(folder.c_str(), 0755);
  struct Case {
    const char* what;
    mode_t mode;
    int expected;  // the child's exit code
  };
  // 0: refused at connect (the mode); 1: connected, then closed unanswered
  // (the peer's user id); others: let in.
  const Case cases[] = {{"socket of mode 0600", 0600, 0}, {"socket loosened to 0666", 0666, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    CChild other;
    ASSERT_TRUE(other.Start(&m_user, [&](int, int) {
      routerservice::CServiceSocket s;
      const int error = s.Connect(path, 10000);
      if (error == EACCES) return 0;
      if (error != 0) return 10;
      const std::string hello = HelloFrame("Ormisto.Device", {WireValue::Text(""), WireValue::Text("process other")});
      if (!s.SendAll(hello.data(), hello.size(), 10000)) return 1;
      char byte;
      const int n = s.Receive(&byte, 1, 30000);
      return n == routerservice::CServiceSocket::kClosed || n == routerservice::CServiceSocket::kError ? 1 : 11;
    }));
    EXPECT_EQ(other.Wait(), c.expected);
  }
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(ErrorOf([&] { ListRecordsOf(DeviceIn(AddConfiguration()).get()); }), "") << "the owner is served";
}

TEST_F(SecondUserTest, AnotherUsersFloodOfConnectionsOnTcpDuringTheOwnersGreetingLeavesTheOwnersSaveWhole) {
  m_service.KeepErrors();
  RestartOnTcp();
  const int configuration = AddConfiguration();
  CConnectionFlood flood;
  std::string error;
  ASSERT_TRUE(flood.Start(m_service.Address(), error, m_user.Uid(), m_user.Gid())) << error;
  // On TCP a peer on this machine is the user whose process holds the
  // other end: the other user's connections use up its share, not the
  // owner's, whose greeting (a challenge's round trip) goes on meanwhile.
  ExpectAWholeSaveDuringTheFlood(flood, "user " + std::to_string(m_user.Uid()), "user " + std::to_string(::geteuid()),
                                 configuration);
}

}  // namespace
}  // namespace routersvc::test
