// A save is whole or not at all: what another client reads during a save,
// the save's closing event, a client or the service killed in the middle,
// the secret that keeps other users out, the caps that keep the service's
// memory bounded, and the call log numbered on across restarts.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/service/ServiceCodec.h"
#include "engine/service/ServiceSecret.h"
#include "platform/core/Clock.h"
#include "engine/service/ServiceSocket.h"
#include "tools/routersvc/ServiceServer.h"
#include "tools/routersvc/testing/DatabaseDump.h"
#include "tools/routersvc/testing/DatabaseWriteLock.h"
#include "tools/routersvc/tests/RawClient.h"
#include "tools/routersvc/tests/ServiceFixture.h"

namespace routersvc::test {

namespace {

using routerservice::WireMessage;
using routerservice::WireValue;

std::vector<int> RecordsOf(IDevice* device) {
  VARIANT ids;
  device->ListDeviceRecords(&ids);
  return IntsOf(ids);
}

class WholeSaveTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    m_configuration = AddConfiguration();
    // The configuration as a first save left it: two devices.
    Save({11, 12});
    m_before = DumpDatabase(m_service.DatabasePath());
    ASSERT_FALSE(m_before.empty());
  }

  // A whole save of devices with these ids, each a new record.
  void Save(const std::vector<int>& devices) {
    CComPtr<IEngineConfiguration> ec = Create<IEngineConfiguration>("Ormisto.EngineConfiguration");
    ec->PrepareSave();
    CComPtr<IDevice> device = DeviceIn(m_configuration);
    for (int id : devices) WriteDevice(device.get(), id);
    ec->ReportConfigurationEvent(m_configuration, 0, 7, "Configuration Save");
  }

  // The device records another client reads.
  std::vector<int> RecordsOtherClientReads() {
    CRawClient other;
    EXPECT_EQ(other.Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port())).kind, WireMessage::kAnswer);
    other.Call("SetConfiguration", {WireValue::Int(m_configuration)});
    const WireMessage answer = other.Call("ListDeviceRecords", {});
    EXPECT_EQ(answer.kind, WireMessage::kAnswer) << answer.name;
    std::vector<int> out;
    if (!answer.values.empty()) out.assign(answer.values[0].ints.begin(), answer.values[0].ints.end());
    return out;
  }

  int m_configuration = 0;
  std::map<std::string, std::vector<std::string>> m_before;
};

TEST_F(WholeSaveTest, AnotherClientReadsThePreviousConfigurationUntilTheClosingEventThenAllOfTheSave) {
  const std::vector<int> previous = RecordsOtherClientReads();
  ASSERT_EQ(previous.size(), 2u);
  CComPtr<IEngineConfiguration> ec = Create<IEngineConfiguration>("Ormisto.EngineConfiguration");
  ec->PrepareSave();
  CComPtr<IDevice> device = DeviceIn(m_configuration);
  WriteDevice(device.get(), 13);
  WriteDevice(device.get(), 14);
  EXPECT_EQ(RecordsOf(device.get()).size(), 4u) << "the saving client reads its own writes";
  EXPECT_EQ(RecordsOtherClientReads(), previous);

  // Another client's write waits for no one: it is refused, nothing stored.
  CRawClient other;
  other.Open(m_service.Address(), "Ormisto.EngineConfiguration", SecretOf(m_service.Port()));
  const WireMessage refused = other.Call(
      "AddConfigurations", {WireValue::Texts({"Other"}), WireValue::Texts({""}), WireValue::Ints({4}),
                            WireValue::Ints({0}), WireValue::Texts({""}), WireValue::Ints({0})});
  EXPECT_EQ(refused.kind, WireMessage::kFailure);
  EXPECT_EQ(refused.code, routerservice::kServiceBusy);
  EXPECT_EQ(refused.name, "AddConfigurations: another client's save is under way; nothing was stored");

  ec->ReportConfigurationEvent(m_configuration, 0, 7, "Configuration Save");
  EXPECT_EQ(RecordsOtherClientReads().size(), 4u);
  EXPECT_EQ(IntegrityCheck(m_service.DatabasePath()), "ok");
}

// The raw call of one new device row.
std::vector<WireValue> DeviceRow(int deviceId) {
  return {WireValue::Ints({-1}),      WireValue::Ints({deviceId}), WireValue::Texts({"Other"}),
          WireValue::Texts({"Other"}), WireValue::Ints({0}),        WireValue::Ints({0x26}),
          WireValue::Texts({"1.0"}),  WireValue::Texts({"2.3"}),   WireValue::Ints({deviceId}),
          WireValue::Ints({-1}),      WireValue::Ints({1}),        WireValue::Ints({0x26})};
}

// Another client writes after the save began: before the save's first
// write, after a read of it, or right after PrepareSave. The save holds the
// write lock from PrepareSave on, so the other write is refused and the
// save's own writes neither find the database locked nor an ID taken.
TEST_F(WholeSaveTest, AnotherClientsWriteJustAfterASaveBeganLeavesTheSaveWhole) {
  for (const bool readFirst : {false, true}) {
    SCOPED_TRACE(readFirst ? "the save read first" : "right after PrepareSave");
    const std::size_t before = RecordsOtherClientReads().size();
    CComPtr<IEngineConfiguration> ec = Create<IEngineConfiguration>("Ormisto.EngineConfiguration");
    CComPtr<IDevice> device = DeviceIn(m_configuration);
    ec->PrepareSave();
    if (readFirst) {
      EXPECT_EQ(RecordsOf(device.get()).size(), before);
    }
    CRawClient other;
    other.Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port()));
    other.Call("SetConfiguration", {WireValue::Int(m_configuration)});
    const WireMessage refused = other.Call("WriteDevices", DeviceRow(90));
    EXPECT_EQ(refused.kind, WireMessage::kFailure);
    EXPECT_EQ(refused.code, routerservice::kServiceBusy);
    EXPECT_EQ(refused.name, "WriteDevices: another client's save is under way; nothing was stored");
    EXPECT_EQ(ErrorOf([&] { WriteDevice(device.get(), 41); }), "");
    EXPECT_EQ(ErrorOf([&] { ec->ReportConfigurationEvent(m_configuration, 0, 7, "Configuration Save"); }), "");
    EXPECT_EQ(RecordsOtherClientReads().size(), before + 1);
  }
  EXPECT_EQ(IntegrityCheck(m_service.DatabasePath()), "ok");
}

// A second client process prepares its save while the first one's is open:
// it waits its turn, then saves all of its own.
TEST_F(WholeSaveTest, TwoClientsSavingAtOnceBothSucceedInTurn) {
  CComPtr<IEngineConfiguration> ec = Create<IEngineConfiguration>("Ormisto.EngineConfiguration");
  CComPtr<IDevice> device = DeviceIn(m_configuration);
  ec->PrepareSave();
  WriteDevice(device.get(), 13);
  int done[2];
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(done[0]);
    IEngineConfiguration* otherEc = nullptr;
    IDevice* otherDevice = nullptr;
    int code = 0;
    if (CreateServiceObject("Ormisto.EngineConfiguration", &otherEc) != S_OK ||
        CreateServiceObject("Ormisto.Device", &otherDevice) != S_OK)
      ::_exit(1);
    try {
      otherDevice->SetConfiguration(m_configuration);
      otherEc->PrepareSave();
      WriteDevice(otherDevice, 31);
      WriteDevice(otherDevice, 32);
      otherEc->ReportConfigurationEvent(m_configuration, 0, 7, "Configuration Save");
    } catch (const CComError& e) {
      std::fprintf(stderr, "the second save failed: %s\n", e.Description().c_str());
      code = 2;
    }
    const char byte = 1;
    if (::write(done[1], &byte, 1) != 1) ::_exit(3);
    ::_exit(code);
  }
  ::close(done[1]);
  // The second save waits while the first is open.
  pollfd waiting{done[0], POLLIN, 0};
  EXPECT_EQ(::poll(&waiting, 1, 500), 0) << "the second save did not wait for the first";
  WriteDevice(device.get(), 14);
  EXPECT_EQ(ErrorOf([&] { ec->ReportConfigurationEvent(m_configuration, 0, 7, "Configuration Save"); }), "");
  char byte = 0;
  EXPECT_EQ(::read(done[0], &byte, 1), 1);
  ::close(done[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(RecordsOtherClientReads().size(), 6u);
  EXPECT_EQ(IntegrityCheck(m_service.DatabasePath()), "ok");
}

// Two services on one database file (the same demo folder started twice):
// each takes its IDs inside its write, never from what it read before.
TEST_F(WholeSaveTest, TwoServicesOnOneDatabaseNeverHandOutTheSameId) {
  const std::string first = m_service.Address();
  CRouterServiceProcess second;
  std::string error;
  ASSERT_TRUE(second.Start(testenv::MakeTempDir("svc2"), error, m_service.DatabasePath())) << error;
  const std::string secondAddress = second.Address();
  std::vector<int> records;
  for (const std::string& address : {secondAddress, first, secondAddress, first}) {
    ::setenv("VT_ROUTER_SERVICE", address.c_str(), 1);
    SCOPED_TRACE(address);
    CComPtr<IDevice> device = DeviceIn(m_configuration);
    std::string failure;
    const int record = [&] {
      try {
        return WriteDevice(device.get(), 50 + static_cast<int>(records.size()));
      } catch (const CComError& e) {
        failure = e.Description();
      }
      return 0;
    }();
    EXPECT_EQ(failure, "");
    records.push_back(record);
  }
  ::setenv("VT_ROUTER_SERVICE", first.c_str(), 1);
  second.Stop();
  ::setenv("VT_ROUTER_SERVICE", first.c_str(), 1);
  EXPECT_EQ(RecordsOtherClientReads().size(), 6u);
  EXPECT_EQ(IntegrityCheck(m_service.DatabasePath()), "ok");
}

// Another program holds the database's write lock: a save waits for it up
// to the busy time-out, and past it the call fails with the reason in words.
TEST_F(WholeSaveTest, AnotherProgramsWriteLockIsWaitedForThenRefusedInWords) {
  const double scale = GetTimeScale();
  SetTimeScale(0.05);  // the service's wait of 20 s lasts 1 s
  ASSERT_EQ(m_service.Stop(), 0);
  std::string error;
  ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
  CComPtr<IEngineConfiguration> ec = Create<IEngineConfiguration>("Ormisto.EngineConfiguration");
  CComPtr<IDevice> device = DeviceIn(m_configuration);
  CDatabaseWriteLock other;
  ASSERT_TRUE(other.Take(m_service.DatabasePath(), error)) << error;
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* text;
  };
  const Case cases[] = {
      {"a save", [&] { ec->PrepareSave(); },
       "PrepareSave: another program is saving to the router service; try again"},
      {"a single write", [&] { WriteDevice(device.get(), 61); },
       "WriteDevices: another program is saving to the router service; try again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "the call did not fail";
    } catch (const CComError& e) {
      EXPECT_EQ(e.Error(), routerservice::kServiceBusy);
      EXPECT_EQ(e.Description(), c.text);
    }
  }
  // Released within the wait: the save goes on as soon as it is free.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    other.Release();
  });
  EXPECT_EQ(ErrorOf([&] { ec->PrepareSave(); }), "");
  release.join();
  EXPECT_EQ(ErrorOf([&] { WriteDevice(device.get(), 62); }), "");
  EXPECT_EQ(ErrorOf([&] { ec->ReportConfigurationEvent(m_configuration, 0, 7, "Configuration Save"); }), "");
  SetTimeScale(scale);
  EXPECT_EQ(RecordsOtherClientReads().size(), 3u);
}

TEST_F(WholeSaveTest, ARefusedCallOfASaveUndoesOnlyThatCall) {
  CComPtr<IEngineConfiguration> ec = Create<IEngineConfiguration>("Ormisto.EngineConfiguration");
  ec->PrepareSave();
  CComPtr<IDevice> device = DeviceIn(m_configuration);
  WriteDevice(device.get(), 13);
  EXPECT_NE(ErrorOf([&] { WriteMatrix(device.get(), 999999); }), "");
  ec->ReportConfigurationEvent(m_configuration, 0, 7, "Configuration Save");
  EXPECT_EQ(RecordsOtherClientReads().size(), 3u);
}

// Kills a client process after it has made so many writes of a save.
TEST_F(WholeSaveTest, AClientKilledInTheMiddleOfASaveLeavesThePreviousConfiguration) {
  for (int writes : {0, 1, 5}) {
    SCOPED_TRACE(writes);
    m_before = DumpDatabase(m_service.DatabasePath());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      IEngineConfiguration* ec = nullptr;
      IDevice* device = nullptr;
      if (CreateServiceObject("Ormisto.EngineConfiguration", &ec) != S_OK ||
          CreateServiceObject("Ormisto.Device", &device) != S_OK)
        ::_exit(1);
      try {
        ec->PrepareSave();
        device->SetConfiguration(m_configuration);
        for (int i = 0; i < writes; ++i) WriteDevice(device, 100 + i);
      } catch (...) {
        ::_exit(2);
      }
      const char byte = 1;
      if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(DumpDatabase(m_service.DatabasePath()), m_before);
    // The killed client's save is gone: a new one may begin, and reads the
    // previous configuration.
    CComPtr<IEngineConfiguration> ec = Create<IEngineConfiguration>("Ormisto.EngineConfiguration");
    CComPtr<IDevice> device = DeviceIn(m_configuration);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ErrorOf([&] { ec->PrepareSave(); }) != "" && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(RecordsOf(device.get()).size(), 2u);
    ec->ReportConfigurationEvent(m_configuration, 0, 7, "Configuration Save");
    EXPECT_EQ(DumpDatabase(m_service.DatabasePath()).at("devices"), m_before.at("devices"));
  }
}

TEST_F(WholeSaveTest, AServiceKilledInTheMiddleOfASaveKeepsThePreviousConfigurationAfterItsRestart) {
  // Killed after the save began, after some of its writes, and while its
  // closing event waits in the service.
  for (int point : {0, 1, 2}) {
    SCOPED_TRACE(point);
    CComPtr<IEngineConfiguration> ec = Create<IEngineConfiguration>("Ormisto.EngineConfiguration");
    CComPtr<IDevice> device = DeviceIn(m_configuration);
    ec->PrepareSave();
    if (point >= 1)
      for (int id : {21, 22, 23}) WriteDevice(device.get(), id);
    std::thread closing;
    std::string closingError;
    if (point == 2) {
      ASSERT_TRUE(m_service.Control("DELAY ReportConfigurationEvent 600000"));
      closing = std::thread([&] {
        closingError = ErrorOf([&] { ec->ReportConfigurationEvent(m_configuration, 0, 7, "Configuration Save"); });
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    m_service.Kill();
    if (closing.joinable()) closing.join();
    if (point == 2)
      EXPECT_NE(closingError, "") << "the closing event did not come back as done";
    else
      EXPECT_NE(ErrorOf([&] { WriteDevice(device.get(), 24); }), "");
    std::string error;
    ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
    EXPECT_EQ(DumpDatabase(m_service.DatabasePath()), m_before);
    EXPECT_EQ(RecordsOtherClientReads().size(), 2u);
  }
}

TEST_F(WholeSaveTest, TheCallLogNumbersOnAcrossARestart) {
  const std::int64_t last = m_service.Calls().back().seq;
  ASSERT_EQ(m_service.Stop(), 0);
  std::string error;
  ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
  RecordsOtherClientReads();
  const std::vector<LoggedCall> calls = m_service.Calls();
  ASSERT_GT(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2].seq, last + 1);
  EXPECT_EQ(calls.back().seq, last + 2);
}

TEST_F(ServiceTest, OnTcpAClientWithoutTheSecretOrOfAnotherUserIsRefused) {
  ASSERT_EQ(m_service.Stop(), 0);
  m_service.UseTcp();
  std::string error;
  ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
  const std::string path = routerservice::ServiceSecretPath(static_cast<unsigned>(m_service.Port()));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0) << path;
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  for (const std::string& secret : {std::string(), std::string("0123456789abcdef")}) {
    CRawClient stranger;
    const WireMessage answer = stranger.Open(m_service.Address(), "Ormisto.Device", secret);
    EXPECT_EQ(answer.kind, WireMessage::kFailure);
    EXPECT_EQ(answer.code, routerservice::kServiceNotAllowed);
    EXPECT_EQ(stranger.Call("ListDeviceRecords", {}).kind, WireMessage::kHello) << "closed, nothing answered";
  }
  // A process of another user can neither read the secret nor connect.
  if (::getuid() == 0) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
      std::string secret;
      if (routerservice::ReadServiceSecret(static_cast<unsigned>(m_service.Port()), secret)) ::_exit(11);
      if (::access(path.c_str(), R_OK) == 0) ::_exit(12);
      IUnknown* object = nullptr;
      ::_exit(CreateServiceObject("Ormisto.Device", &object) == routerservice::kServiceNotAllowed ? 0 : 13);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

TEST_F(ServiceTest, ConnectionsPastTheCapAndUnfinishedCallsPastTheBufferCapAreDropped) {
  std::vector<std::unique_ptr<CRawClient>> clients;
  for (std::size_t i = 0; i < kMaxConnections + 1; ++i) {
    clients.push_back(std::make_unique<CRawClient>());
    clients.back()->Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port()));
  }
  // The one past the cap was refused.
  EXPECT_TRUE(clients.back()->Closed());
  clients.clear();

  // Calls just short of the longest a call may be, never finished: the
  // service holds no more than its cap of them.
  const std::string header = [] {
    WireMessage call;
    call.kind = WireMessage::kCall;
    call.name = "WriteDevices";
    std::string frame = routerservice::EncodeFrame(call);
    const std::uint32_t length = routerservice::kMaxCallBytes - 1024;
    for (int i = 0; i < 4; ++i) frame[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return frame;
  }();
  const std::string body(routerservice::kMaxCallBytes - 2048, 'x');
  const std::size_t fit = kMaxBufferedBytes / (header.size() + body.size());
  for (std::size_t i = 0; i < fit + 1; ++i) {
    clients.push_back(std::make_unique<CRawClient>());
    CRawClient& c = *clients.back();
    c.Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port()));
    if (c.Socket().SendAll(header.data(), header.size(), 10000)) c.Socket().SendAll(body.data(), body.size(), 30000);
  }
  // The connection whose bytes passed the cap was dropped, whichever of
  // them it was.
  bool dropped = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!dropped && std::chrono::steady_clock::now() < deadline)
    for (auto& c : clients) dropped = dropped || c->Closed(100);
  EXPECT_TRUE(dropped);
  clients.clear();
  CComPtr<IDevice> device = DeviceIn(AddConfiguration());
  EXPECT_NO_THROW(RecordsOf(device.get())) << "the service still serves";
}

}  // namespace
}  // namespace routersvc::test
