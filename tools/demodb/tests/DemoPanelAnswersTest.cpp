// What each simulated panel answers the panel query suits the demo's panel
// of its address: a download asks the answer first and leaves a panel unsent
// whose transfer mode does not fit the answer's type word, or whose sixteen
// levels its firmware cannot take ("The device failed the download!" with
// nothing sent). An IDE panel keeps the system configuration a poll reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/HardControlPanel.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "tools/demodb/DemoDevices.h"
#include "tools/demodb/tests/DemoDevicesFixture.h"

namespace {

// The answer's fields a download weighs: the type word's high byte (the
// link variant) and the firmware, from the "panel=" key of a simulator line.
struct PanelAnswerFields {
  bool found = false;
  int variant = -1;
  int firmware = 0;
};

PanelAnswerFields AnswerOf(const std::string& line) {
  PanelAnswerFields fields;
  const size_t key = line.find("panel=");
  if (key == std::string::npos) return fields;
  const char* p = line.c_str() + key + 6;
  char* end = nullptr;
  const long typeWord = std::strtol(p, &end, 16);
  if (*end != ',') return fields;
  std::strtol(end + 1, &end, 16);  // the family
  if (*end != ',') return fields;
  fields.firmware = static_cast<int>(std::strtol(end + 1, &end, 16));
  fields.variant = static_cast<int>((typeWord >> 8) & 0xFF);
  fields.found = true;
  return fields;
}

TEST_F(DemoDevicesTest, EverySimulatedPanelsAnswerLetsItsDownloadThrough) {
  int checked = 0;
  for (const demosite::DemoDevice& device : demosite::DemoDeviceTable()) {
    const PanelAnswerFields answer = AnswerOf(device.simulatorLine);
    if (!answer.found) continue;
    SCOPED_TRACE(device.name);
    auto* panel = dynamic_cast<CHardControlPanel*>(m_list.FindPanelByAddress(device.number));
    if (panel == nullptr) continue;
    EXPECT_FALSE(panel->IsTransferModeMismatch(answer.variant))
        << "transfer mode " << panel->GetTransferMode() << " against the variant " << answer.variant << " of "
        << device.simulatorLine;
    EXPECT_FALSE(panel->IsLevelCountUnsupported(answer.firmware, answer.variant))
        << panel->GetLevelCount() << " levels against the firmware " << std::hex << answer.firmware << " of "
        << device.simulatorLine;
    ++checked;
  }
  // The table's hardware panels were found by their addresses.
  EXPECT_GT(checked, 0);
}

// Every panel stores the firmware its simulated panel reports, as a poll
// leaves it, so that what addresses a panel by its firmware reaches it on
// a fresh demo ("VPX-32x32 IDE" of 0x312 at its ID, "VPX-32x1 IDE" of
// 0x205 at its ID + 128).
TEST_F(DemoDevicesTest, EveryPanelStoresTheFirmwareItsSimulatedPanelReports) {
  for (const demosite::DemoDevice& device : demosite::DemoDeviceTable()) {
    const PanelAnswerFields answer = AnswerOf(device.simulatorLine);
    if (!answer.found) continue;
    auto* panel = dynamic_cast<CHardControlPanel*>(m_list.FindPanelByAddress(device.number));
    if (panel == nullptr) continue;
    EXPECT_EQ(panel->GetFirmwareVersion(), answer.firmware) << device.name;
  }
  auto* ide = m_list.FindPanelByAddress(31);
  ASSERT_NE(ide, nullptr);
  EXPECT_EQ(ide->GetFirmwareVersion(), 0x312);
}

// Every IDE panel keeps its own system configuration, the one in dip-switch
// mode too: a poll reads it where the panel's file transfers reach it (its
// ID + 128 for firmware below 780) and finds the panel's configuration
// read, whatever the panel was sent.
TEST_F(DemoDevicesTest, EverySimulatedIdePanelKeepsItsSystemConfigurationWhereItsTransfersReachIt) {
  const std::string folder = testenv::MakeTempDir("ide-panels");
  ASSERT_EQ(demosite::WriteSimulatorDevices(folder + "/routersim-devices.txt"), "");
  std::vector<std::string> kept;
  for (POSITION pos = m_list.GetHeadPosition(); pos;) {
    auto* panel = dynamic_cast<CHardControlPanel*>(m_list.GetNextDevice(pos));
    if (panel == nullptr || !panel->IsIDEPanel()) continue;
    const std::string name = panel->GetPanelName();
    char store[8];
    std::snprintf(store, sizeof store, "%X", static_cast<unsigned>(panel->GetLinkAddress(panel->GetFirmwareVersion())));
    const std::string sysconfig = testenv::ReadFile(folder + "/files/" + store + "/devfs:/sysconfig.xml");
    EXPECT_NE(sysconfig.find("<DeviceName>" + name + "</DeviceName>"), std::string::npos)
        << name << " in files/" << store << ":\n" << sysconfig;
    kept.push_back(name + " at " + store);
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"VPX-32x32 IDE at 1F", "VPX-32x1 IDE at AC"}));
}

}  // namespace
