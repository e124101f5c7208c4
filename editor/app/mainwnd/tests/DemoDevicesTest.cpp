// The demo's devices in the router window: every device of the demo's table
// has an item, the combiner member and the Vestra system's frame and panel
// only below their systems, and "Studio A" holds its second links.
#include <gtest/gtest.h>

#include <map>

#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "tools/demodb/DemoDevices.h"

namespace router_window {
namespace {

TEST_F(RouterWindowTest, EveryDemoDeviceShows) {
  Open();
  demosite::BuildDemoDevices(Devices());
  ASSERT_EQ(Devices().GetCount(), static_cast<int>(demosite::DemoDeviceTable().size()));
  Rebuild();
  // The items of each device, by the records the window keeps.
  std::map<int, int> items;
  std::function<void(HTREEITEM)> walk = [&](HTREEITEM first) {
    for (HTREEITEM h = first; h; h = Tree().GetNextSiblingItem(h)) {
      const auto* record = m_view->GetItemRecord(h);
      if (record && record->pDevice && record->nMatrix < 0) ++items[record->pDevice->GetDeviceID()];
      walk(Tree().GetChildItem(h));
    }
  };
  walk(Tree().GetRootItem());
  POSITION pos = Devices().GetHeadPosition();
  while (pos) {
    const CNX_DownloadableDevice* device = Devices().GetNextDevice(pos);
    EXPECT_GE(items[device->GetDeviceID()], 1) << device->GetDeviceType();
  }
  const auto outline = Outline();
  EXPECT_NE(std::find(outline.begin(), outline.end(), "Studio A"), outline.end());
  EXPECT_NE(std::find(outline.begin(), outline.end(), "  Desk"), outline.end());
  uitest::Drain(200);
  uitest::Screenshot(*m_frame, testenv::ArtifactPath("router-window-demo.png").c_str());
}

// The demo's keys: the XY panel works with the Morvessa frame, and the
// ABA panel's last key shows its alarm.
TEST(DemoKeysTest, TheXYPanelAndTheAlarmKey) {
  CNX_DeviceList devices;
  demosite::BuildDemoDevices(devices);
  const CNX_DownloadableDevice* morvessa = nullptr;
  CControlPanel* xy = nullptr;
  CNX_ABAPanel* aba = nullptr;
  POSITION pos = devices.GetHeadPosition();
  while (pos) {
    CNX_DownloadableDevice* device = devices.GetNextDevice(pos);
    if (device->GetDeviceType() == 0x41) morvessa = device;
    if (device->GetDeviceType() == 0x46) xy = dynamic_cast<CControlPanel*>(device);
    if (device->GetDeviceType() == 0x1F) aba = dynamic_cast<CNX_ABAPanel*>(device);
  }
  ASSERT_TRUE(morvessa && xy && aba);
  EXPECT_EQ(xy->GetAssociatedFrame(), morvessa->GetDeviceID());
  ASSERT_EQ(aba->GetAlarmsManager()->GetCount(), 1);
  const ButtonFunctionTriple key = aba->GetKeyDefinition(aba->GetKeyCount() - 1);
  EXPECT_GT(aba->GetKeyCount(), 0);
  EXPECT_EQ(key.code, 30);
}

}  // namespace
}  // namespace router_window
