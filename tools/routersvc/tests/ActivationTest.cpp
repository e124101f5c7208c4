// The router service's objects as the bridge reaches them: creation by
// ProgID and its failures, the service's errors thrown with their code,
// text and interface, the time-out and the lost connection, the object's own
// configuration, the columns carried unchanged, and the connection a bad
// frame closes.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/service/ServiceCodec.h"
#include "engine/service/ServiceSecret.h"
#include "platform/core/Clock.h"
#include "engine/service/ServiceSocket.h"
#include "tools/routersvc/tests/ServiceFixture.h"

namespace routersvc::test {

namespace {

using ::testing::ElementsAre;

// Sends one message on a raw connection and reads the answer; false when
// the service closed the connection instead.
bool Exchange(routerservice::CServiceSocket& socket, const routerservice::WireMessage& message, routerservice::WireMessage& answer) {
  // The result is also false when the send fails, when nothing more arrives within the wait, or
  // when the answer does not decode.
  const std::string frame = routerservice::EncodeFrame(message);
  if (!socket.SendAll(frame.data(), frame.size(), 10000)) return false;
  std::string in;
  char buffer[4096];
  for (;;) {
    std::uint32_t length = 0;
    // Taken afresh on each turn, because the append below may move the string's storage.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(in.data());
    // A frame is a four-byte length followed by that many bytes of message, and one receive may
    // bring only part of it. With a length of 10, decoding waits until 14 bytes are gathered.
    if (routerservice::PeekFrameLength(bytes, in.size(), length) && in.size() >= 4 + length)
      return routerservice::DecodeMessage(bytes + 4, length, answer);
    const int n = socket.Receive(buffer, sizeof buffer, 30000);
    if (n <= 0) return false;
    in.append(buffer, static_cast<std::size_t>(n));
  }
}

routerservice::WireMessage Message(routerservice::WireMessage::Kind kind, const std::string& name) {
  routerservice::WireMessage m;
  m.kind = kind;
  m.name = name;
  return m;
}

// A failed call's CComError passes through to the caller; the time-out and lost connection tests
// rely on that.
std::vector<int> DeviceRecords(IDevice* device) {
  VARIANT ids;
  device->ListDeviceRecords(&ids);
  return IntsOf(ids);
}

}  // namespace

// A listener whose queue is full: a client's connection waits for room, as
// a blocking connect would, and is made once the listener takes the queue;
// it is never reported made while it is not.
TEST(ServiceSocketTest, AConnectionToAFullSocketQueueWaitsForRoomOrTimesOut) {
  const std::string path = testenv::MakeTempDir("queue") + "/full.socket";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  std::vector<int> queued;
  // How many connections a backlog of 0 admits is the system's affair, so the loop connects until
  // one is refused. The sockets do not block: on a full queue connect fails at once with EAGAIN
  // instead of hanging the test. The bound of 64 ends the loop should the queue never fill.
  for (int i = 0; i < 64; ++i) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ASSERT_EQ(errno, EAGAIN);
      ::close(fd);
      break;
    }
    queued.push_back(fd);
  }
  ASSERT_LT(queued.size(), 64u) << "the queue never filled";

  {
    routerservice::CServiceSocket client;
    // Nobody accepts yet, so the whole 300 ms pass and the time-out must be reported as such, not
    // as a connection.
    EXPECT_EQ(client.Connect(path, 300), ETIMEDOUT) << "no room was made: no connection";
  }
  // The pause lets the connect below meet a full queue first. The thread then accepts exactly as
  // many connections as were queued, which leaves the client's own for the accept after the join.
  std::thread taker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (std::size_t i = 0; i < queued.size(); ++i) ::close(::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC));
  });
  routerservice::CServiceSocket client;
  EXPECT_EQ(client.Connect(path, 30000), 0);
  taker.join();
  // Does not block, so a connection that was never made shows as -1 here rather than as a test
  // that hangs.
  const int taken = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  EXPECT_GE(taken, 0) << "the client's connection was not made";
  EXPECT_TRUE(client.SendAll("x", 1, 10000));
  ::close(taken);
  for (int fd : queued) ::close(fd);
  ::close(listener);
}

TEST_F(ServiceTest, CreationFailsWithoutAnAddressOnAClosedPortAndForAnUnknownProgId) {
  // A copy, since Address returns a reference to the service object's own field and the value is
  // needed after Stop.
  const std::string address = m_service.Address();
  // A pointer that is not null, so that the check for nullptr proves the failed creation cleared
  // it.
  IUnknown* object = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(CreateServiceObject("Ormisto.Nothing", &object), routerservice::kServiceUnknownProgId);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(m_service.Stop(), 0);
  // Unset: the service's own socket in the runtime folder, where none
  // listens.
  EXPECT_EQ(CreateServiceObject("Ormisto.Device", &object), routerservice::kServiceUnreachable);
  // Neither an absolute path nor a loopback address with a usable port: these fail as no address,
  // apart from the unreachable ones below.
  for (const char* malformed : {"localhost", "relative/routersvc.socket", "127.0.0.1:0"}) {
    ::setenv("VT_ROUTER_SERVICE", malformed, 1);
    EXPECT_EQ(CreateServiceObject("Ormisto.Device", &object), routerservice::kServiceNoAddress) << malformed;
  }
  // Well-formed addresses where nothing listens: the socket of the service just stopped, and a
  // port of the loopback.
  for (const std::string& gone : {address, std::string("127.0.0.1:1")}) {
    ::setenv("VT_ROUTER_SERVICE", gone.c_str(), 1);
    EXPECT_EQ(CreateServiceObject("Ormisto.Device", &object), routerservice::kServiceUnreachable) << gone;
  }
  EXPECT_EQ(object, nullptr);
  ::unsetenv("VT_ROUTER_SERVICE");
  std::string error;
  // Start sets VT_ROUTER_SERVICE again, so the creations below reach the new process.
  ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
  for (const char* progId : {"Ormisto.EngineConfiguration", "Ormisto.RoutingView", "Ormisto.Device", "Ormisto.Salvo",
                             "Ormisto.DefinedData", "Ormisto.Alarm", "Ormisto.PassThru"}) {
    ASSERT_EQ(CreateServiceObject(progId, &object), S_OK) << progId;
    object->Release();
  }
  // The ProgID is known here and only the interface does not fit, which has a code of its own.
  IDevice* wrong = nullptr;
  EXPECT_EQ(CreateServiceObject("Ormisto.Salvo", &wrong), E_NOINTERFACE);
}

TEST_F(ServiceTest, AnInjectedFailureFailsTheNextCallWithItsCodeAndTextAndTheOneAfterSucceeds) {
  CComPtr<IDevice> device = DeviceIn(AddConfiguration());
  // The line names the operation, the number of calls to fail, the code and then the text, which
  // may hold spaces.
  ASSERT_TRUE(m_service.Control("FAIL ReadDevices 1 -5 disk full"));
  VARIANT c[12];
  auto read = [&] {
    device->ReadDevices(&c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9], &c[10], &c[11]);
  };
  try {
    read();
    ADD_FAILURE() << "the call did not fail";
  } catch (const CComError& e) {
    EXPECT_EQ(e.Error(), -5);
    EXPECT_EQ(e.Description(), "disk full");
    EXPECT_EQ(e.Interface(), "IDevice");
  }
  // The single failure is used up, and the same object and connection serve the repeated call.
  EXPECT_EQ(ErrorOf(read), "");
  // The failed call is logged too, with its code and text, so two entries are expected.
  const std::vector<LoggedCall> calls = m_service.Calls("ReadDevices");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].result, -5);
  EXPECT_EQ(calls[0].error, "disk full");
  EXPECT_EQ(calls[1].result, 0);
}

// A slow service for the clients' tests: every call of the operation waits
// on the program clock.
TEST_F(ServiceTest, ADelayedOperationWaitsOnEveryCall) {
  CComPtr<IDevice> device = DeviceIn(AddConfiguration());
  for (const char* bad :
       {"DELAY", "DELAY ListDeviceRecords", "DELAY ListDeviceRecords -1", "DELAY ListDeviceRecords soon"})
    EXPECT_FALSE(m_service.Control(bad)) << bad;
  ASSERT_TRUE(m_service.Control("DELAY ListDeviceRecords 400"));
  // Measures in ticks of the program clock, the one the delay is counted on. The unsigned
  // difference stays right even if the tick count wraps between the two readings.
  auto timed = [](const std::function<void()>& call) {
    const DWORD start = GetTickCount();
    call();
    return GetTickCount() - start;
  };
  EXPECT_GE(timed([&] { DeviceRecords(device.get()); }), 400u);
  // A second time, because a delay stays in force until it is changed, unlike an injected failure
  // with its count.
  EXPECT_GE(timed([&] { DeviceRecords(device.get()); }), 400u);
  ASSERT_TRUE(m_service.Control("DELAY ListDeviceRecords 0"));
  DeviceRecords(device.get());
  EXPECT_EQ(m_service.Calls("ListDeviceRecords").size(), 3u);
}

TEST_F(ServiceTest, ASilentServiceFailsTheCallAtTheTimeOutAndALostOneClosesTheConnection) {
  CComPtr<IDevice> device = DeviceIn(AddConfiguration());
  // Kept to be put back below: the shortened wait is meant for the stopped service only. A stopped
  // process keeps its sockets open, so the call meets silence and not a closed connection.
  const double scale = GetTimeScale();
  SetTimeScale(0.01);  // the minute's wait lasts 0.6 s
  ::kill(m_service.Pid(), SIGSTOP);
  try {
    DeviceRecords(device.get());
    ADD_FAILURE() << "the call did not fail";
  } catch (const CComError& e) {
    EXPECT_EQ(e.Error(), routerservice::kServiceNoAnswer);
    EXPECT_EQ(e.Description(), "the router service did not answer");
  }
  ::kill(m_service.Pid(), SIGCONT);
  SetTimeScale(scale);

  // Made while the service still runs, since its connection has to exist before Stop can break it.
  // The end of the process closes that connection, and the call fails with another code than the
  // silence did.
  CComPtr<IDevice> other = DeviceIn(AddConfiguration("Other"));
  ASSERT_EQ(m_service.Stop(), 0);
  try {
    DeviceRecords(other.get());
    ADD_FAILURE() << "the call did not fail";
  } catch (const CComError& e) {
    EXPECT_EQ(e.Error(), routerservice::kServiceClosed);
    EXPECT_EQ(e.Description(), "the router service closed the connection");
  }
}

TEST_F(ServiceTest, EachObjectKeepsItsOwnConfiguration) {
  const int studio = AddConfiguration("Studio"), outside = AddConfiguration("Outside Broadcast");
  CComPtr<IDevice> first = DeviceIn(studio), second = DeviceIn(outside);
  // Written through the first object only; the second must not see the record although both talk
  // to the same service.
  const int record = WriteDevice(first.get(), 12);
  EXPECT_THAT(DeviceRecords(first.get()), ElementsAre(record));
  EXPECT_TRUE(DeviceRecords(second.get()).empty());
  const std::vector<LoggedCall> calls = m_service.Calls("ListDeviceRecords");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].configuration, studio);
  EXPECT_EQ(calls[1].configuration, outside);
}

TEST_F(ServiceTest, ColumnsComeBackAsTheyWereSent) {
  CComPtr<IDevice> device = DeviceIn(AddConfiguration());
  const int frame = WriteDevice(device.get(), 12);
  // The values are ones a conversion would spoil: a lone \xE9 byte, which is not valid UTF-8, an
  // empty text, a negative number and the largest 32-bit integer.
  device->WritePropertyArrays(frame, TextColumn({"Caf\xE9", ""}), IntColumn({1, -2}), IntColumn({2147483647, 0}),
                              TextColumn({"x", "\xE9"}));
  VARIANT names, a, b, values;
  device->ReadPropertyArrays(frame, &names, &a, &b, &values);
  EXPECT_THAT(TextsOf(names), ElementsAre("Caf\xE9", ""));
  EXPECT_THAT(IntsOf(a), ElementsAre(1, -2));
  EXPECT_THAT(IntsOf(b), ElementsAre(2147483647, 0));
  EXPECT_THAT(TextsOf(values), ElementsAre("x", "\xE9"));
  // The log carries every array in full, the byte as it was.
  const std::vector<LoggedCall> calls = m_service.Calls("WritePropertyArrays");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].position, 82);
  EXPECT_EQ(calls[0].progId, "Ormisto.Device");
  // The frame and the four columns, in the order of the call: args[1] holds the names and args[3]
  // the second integer column.
  ASSERT_EQ(calls[0].args.size(), 5u);
  EXPECT_EQ(calls[0].args[0].number, frame);
  EXPECT_THAT(calls[0].args[1].texts, ElementsAre("Caf\xE9", ""));
  EXPECT_THAT(calls[0].args[3].ints, ElementsAre(2147483647, 0));
}

TEST_F(ServiceTest, AnUnknownOperationIsRefusedAndAMalformedFrameClosesOnlyItsConnection) {
  CComPtr<IDevice> device = DeviceIn(AddConfiguration());
  routerservice::CServiceSocket raw;
  // A connection of its own beside the device's, so that closing one can be told from closing
  // both.
  ASSERT_EQ(raw.Connect(m_service.Address(), 10000), 0);
  routerservice::WireMessage answer;
  routerservice::WireMessage hello = Message(routerservice::WireMessage::kHello, "Ormisto.Device");
  hello.values = {routerservice::WireValue::Text(std::string())};
  ASSERT_TRUE(Exchange(raw, hello, answer));
  EXPECT_EQ(answer.kind, routerservice::WireMessage::kAnswer);
  // The refusal comes as an answer and leaves the connection open, which the malformed frame below
  // needs.
  ASSERT_TRUE(Exchange(raw, Message(routerservice::WireMessage::kCall, "FormatTheDisk"), answer));
  EXPECT_EQ(answer.kind, routerservice::WireMessage::kFailure);
  EXPECT_EQ(answer.code, routerservice::kServiceUnknownOperation);
  EXPECT_EQ(answer.name, "FormatTheDisk: unknown operation");

  const char garbage[] = "\x05\x00\x00\x00\x09\x09\x09\x09\x09";
  // The size comes from sizeof because the text contains zero bytes, at which strlen would stop;
  // the 1 taken off is the literal's closing zero.
  ASSERT_TRUE(raw.SendAll(garbage, sizeof garbage - 1, 10000));
  char buffer[16];
  // Expects kClosed itself, so a service that merely stays silent until the wait runs out does not
  // pass.
  EXPECT_EQ(raw.Receive(buffer, sizeof buffer, 30000), routerservice::CServiceSocket::kClosed);
  EXPECT_NO_THROW(DeviceRecords(device.get())) << "the other connection still serves";
}

}  // namespace routersvc::test
