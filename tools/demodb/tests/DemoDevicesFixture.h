// The demo's devices built in the test's process, with the demo database's
// sizes as the editor holds them for the demo.
#pragma once

#include <gtest/gtest.h>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "tools/demodb/DemoDevices.h"

class DemoDevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_context.SetLogicalCounts(demosite::kSources, demosite::kDestinations);
    m_context.SetLevels({"Video", "Audio 1", "Audio 2"}, 0x7);
    demosite::BuildDemoDevices(m_list);
  }
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_list;
};
