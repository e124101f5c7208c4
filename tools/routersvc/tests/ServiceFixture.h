// What the router-service tests share: a service started in the test's
// folder (stopped at the end), objects created by ProgID, a configuration
// and the records most cases need, the text of the error a call throws, and
// a save that must come through whole whatever other connections do.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/RouterServiceInterfaces.h"
#include "engine/service/ServiceActivation.h"
#include "engine/service/ServiceCodec.h"
#include "engine/service/ServiceSecret.h"
#include "platform/com/ComError.h"
#include "platform/testing/TestEnv.h"
#include "tools/routersvc/ServiceServer.h"
#include "tools/routersvc/testing/ConnectionFlood.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"
#include "tools/routersvc/tests/RawClient.h"

namespace routersvc::test {

// How long a test waits (real time) for the service's line about a flood or
// a client that does not read: the service gets there as fast as the
// machine lets it, on a loaded one in tens of seconds.
inline constexpr int kLineWaitMs = 180000;

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = testenv::MakeTempDir("svc");
    std::string error;
    ASSERT_TRUE(m_service.Start(m_dir, error)) << error;
  }
  void TearDown() override { m_service.Stop(); }

  template <class T>
  CComPtr<T> Create(const char* progId) {
    CComPtr<T> object;
    EXPECT_EQ(CreateServiceObject(progId, &object), S_OK) << progId;
    return object;
  }

  // A new configuration named so; its id.
  int AddConfiguration(const std::string& name = "Studio") {
    CComPtr<IEngineConfiguration> ec = Create<IEngineConfiguration>("Ormisto.EngineConfiguration");
    VARIANT ids;
    ec->AddConfigurations(&ids, TextColumn({name}), TextColumn({""}), IntColumn({4}), IntColumn({0}),
                          TextColumn({""}), IntColumn({0}));
    return IntsOf(ids).at(0);
  }

  CComPtr<IDevice> DeviceIn(int configuration) {
    CComPtr<IDevice> device = Create<IDevice>("Ormisto.Device");
    device->SetConfiguration(configuration);
    return device;
  }

  // Writes one device row (record -1: a new one); its record ID.
  static int WriteDevice(IDevice* device, int deviceId, int record = -1, const std::string& name = "Frame") {
    VARIANT ids = IntColumn({record});
    device->WriteDevices(&ids, IntColumn({deviceId}), TextColumn({name}), TextColumn({name}), IntColumn({0}),
                         IntColumn({0x26}), TextColumn({"1.0"}), TextColumn({"2.3"}), IntColumn({deviceId}),
                         IntColumn({-1}), IntColumn({1}), IntColumn({0x26}));
    return IntsOf(ids).at(0);
  }

  // Writes one matrix record of the device; its record ID.
  static int WriteMatrix(IDevice* device, int deviceRecord, int detected = 0, int record = -1) {
    VARIANT ids = IntColumn({record});
    device->WriteMatrixRecords(IntColumn({deviceRecord}), &ids, IntColumn({0}), IntColumn({4}), IntColumn({2}),
                               IntColumn({detected}));
    return IntsOf(ids).at(0);
  }

  // Rows of configuration properties (object kind 17), each value of the
  // longest a text may be: bytes / 4096 rows.
  static std::vector<routerservice::WireValue> PropertyColumns(int configuration, std::size_t bytes) {
    using routerservice::WireValue;
    const std::size_t rows = bytes / routerservice::kMaxTextBytes;
    return {WireValue::Ints(std::vector<std::int32_t>(rows, 17)),
            WireValue::Ints(std::vector<std::int32_t>(rows, configuration)),
            WireValue::Texts(std::vector<std::string>(rows, "Name")),
            WireValue::Ints(std::vector<std::int32_t>(rows, 2)),
            WireValue::Ints(std::vector<std::int32_t>(rows, 0)),
            WireValue::Texts(std::vector<std::string>(rows, std::string(routerservice::kMaxTextBytes, 'v'))),
            WireValue::Ints(std::vector<std::int32_t>(rows, 1))};
  }

  // A save of this process's client, greeted while other connections come
  // and go: PrepareSave, a device, a call of 5 MB of properties on a
  // connection of its own, the closing event; then all of it read back.
  void ExpectAWholeSave(int configuration) {
    using routerservice::WireMessage;
    using routerservice::WireValue;
    CComPtr<IEngineConfiguration> ec = Create<IEngineConfiguration>("Ormisto.EngineConfiguration");
    ASSERT_TRUE(ec);
    CComPtr<IDevice> device = DeviceIn(configuration);
    ASSERT_TRUE(device);
    EXPECT_EQ(ErrorOf([&] { ec->PrepareSave(); }), "");
    EXPECT_EQ(ErrorOf([&] { WriteDevice(device.get(), 11); }), "");
    CRawClient own;
    ASSERT_EQ(own.Open(m_service.Address(), "Ormisto.Device", SecretOf(m_service.Port()),
                       routerservice::ServiceClientName()).kind,
              WireMessage::kAnswer);
    own.Call("SetConfiguration", {WireValue::Int(configuration)});
    constexpr std::size_t kBytes = 5u * 1024u * 1024u;
    const WireMessage written = own.Call("WriteProperties", PropertyColumns(configuration, kBytes));
    EXPECT_EQ(written.kind, WireMessage::kAnswer) << written.name;
    EXPECT_EQ(ErrorOf([&] { ec->ReportConfigurationEvent(configuration, 0, 7, "Configuration Save"); }), "");

    VARIANT ids;
    device->ListDeviceRecords(&ids);
    EXPECT_EQ(IntsOf(ids).size(), 1u);
    VARIANT names, valueKinds, indexes, values;
    device->ReadProperties(17, configuration, 1, &names, &valueKinds, &indexes, &values);
    EXPECT_EQ(TextsOf(values).size(), kBytes / routerservice::kMaxTextBytes);
  }

  // The whole save made while the flood goes on: once the service refuses
  // the flood's peer its share, the save is greeted and made, the flood
  // still running after it, and none of the saving client's connections is
  // refused or dropped. Peers as the service names them ("process 4711",
  // "user 1000").
  void ExpectAWholeSaveDuringTheFlood(CConnectionFlood& flood, const std::string& floodPeer,
                                      const std::string& ownPeer, int configuration) {
    ASSERT_TRUE(m_service.WaitForError("routersvc: refused a connection of " + floodPeer + ": " +
                                           std::to_string(kMaxUngreeted) + " of its connections wait for their hello\n",
                                       kLineWaitMs))
        << m_service.Errors();
    ExpectAWholeSave(configuration);
    std::string report;
    EXPECT_EQ(flood.Stop(&report), 0) << "the flood went on until the save was done: " << report;
    const std::string errors = m_service.Errors();
    for (const char* after : {":", ")"})
      EXPECT_EQ(errors.find("of " + ownPeer + after), std::string::npos)
          << "none of the saving client's connections refused or dropped:\n"
          << errors;
  }

  // The service's text of the error the call throws; "" when it succeeds.
  template <class F>
  static std::string ErrorOf(F call) {
    try {
      call();
    } catch (const CComError& e) {
      return e.Description();
    }
    return std::string();
  }

  CRouterServiceProcess m_service;
  std::string m_dir;
};

}  // namespace routersvc::test
