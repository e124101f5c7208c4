// What the router-service tests share: a service started in the test's
// folder (stopped at the end), objects created by ProgID, a configuration
// and the records most cases need, and the text of the error a call throws.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/RouterServiceInterfaces.h"
#include "engine/service/ServiceActivation.h"
#include "platform/com/ComError.h"
#include "platform/testing/TestEnv.h"
#include "tools/routersvc/testing/RouterServiceProcess.h"
#include "tools/routersvc/testing/ServiceColumns.h"

namespace routersvc::test {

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
