// A master-control frame's buddy panel: the device after the frame in the
// device list (frame system, frame, Vestra ABA panel), its window
// destinations and the panel link the frame refreshes from it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "editor/model/devices/NX_DeviceSequence.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/base/support/NX_EditorContextFixture.h"

namespace {

class Sequence : public CNX_DeviceSequence {
 public:
  template <class T>
  T* Add(T* pDevice) {
    m_devices.emplace_back(pDevice);
    return pDevice;
  }
  void WalkDevices(const std::function<bool(CNX_DownloadableDevice*)>& fn) const override {
    for (const auto& p : m_devices) {
      if (!fn(p.get())) return;
    }
  }

 private:
  std::vector<std::unique_ptr<CNX_DownloadableDevice>> m_devices;
};

McPanelLink Link(int nPanelId, std::initializer_list<int> destinations) {
  McPanelLink link{};
  link.panelId = static_cast<std::uint8_t>(nPanelId);
  for (int i = 0; i < 16; ++i) link.windowDestinations[i] = 0xFFFF;
  int i = 0;
  for (int d : destinations) link.windowDestinations[i++] = static_cast<std::uint16_t>(d);
  return link;
}

TEST(MasterControlBuddyPanel, TheDeviceAfterTheFrame) {
  // The panel's windows take destinations the database holds.
  CNX_EditorContextFixture ctx;
  ctx.SetLogicalCounts(40, 30);
  CNX_EditorContextScope scope(ctx);
  Sequence list;
  list.Add(new CNX_VestraMasterControlFrameSystem);
  CNX_MasterControlFrame* pFrame = list.Add(new CNX_MasterControlFrame);
  CNX_VestraABAPanel* pPanel = list.Add(new CNX_VestraABAPanel);
  pPanel->SetPanelId(42);
  pPanel->SetWindowDestination(0, 7);
  pPanel->SetWindowDestination(2, 9);
  // The frame set up in the test is the list's own; a second frame after
  // the panel is another system's.
  CNX_MasterControlFrame* pOther = list.Add(new CNX_MasterControlFrame);
  pOther->GetConfiguration().SetEffectsEnabled(!pFrame->GetConfiguration().GetEffectsEnabled());

  pFrame->GetConfiguration().SetPanelLink(Link(1, {0, 0xFFFF, 0}));
  EXPECT_EQ(pFrame->GetBuddyWindowDestination(0), 0);  // not resolved yet
  pFrame->ResolveLinkedDevices(&list);
  EXPECT_EQ(pFrame->GetBuddyPanel(), pPanel);
  EXPECT_EQ(pFrame->GetBuddyWindowDestination(0), 7);
  EXPECT_EQ(pFrame->GetBuddyWindowDestination(2), 9);

  // UpdatePanelId takes only the panel ID; RefreshPanelLink the linked
  // windows' destinations too.
  pFrame->UpdatePanelId(&list);
  McPanelLink link{};
  pFrame->GetConfiguration().GetPanelLink(link);
  EXPECT_EQ(link.panelId, 42);
  EXPECT_EQ(link.windowDestinations[0], 0);
  pFrame->RefreshPanelLink();
  pFrame->GetConfiguration().GetPanelLink(link);
  EXPECT_EQ(link.panelId, 42);
  EXPECT_EQ(link.windowDestinations[0], 7);
  EXPECT_EQ(link.windowDestinations[1], 0xFFFF);
  EXPECT_EQ(link.windowDestinations[2], 9);

  // A copy of the frame finds the same panel by equality; the copy's own
  // buddy is not copied.
  CNX_MasterControlFrame copy;
  copy = *pFrame;
  EXPECT_EQ(copy.GetBuddyPanel(), nullptr);
  copy.ResolveLinkedDevices(&list);
  EXPECT_EQ(copy.GetBuddyPanel(), pPanel);
}

TEST(MasterControlBuddyPanel, LastDeviceOrNotInTheListHasNone) {
  Sequence list;
  CNX_MasterControlFrame* pFrame = list.Add(new CNX_MasterControlFrame);
  const McPanelLink before = Link(3, {5, 6});
  pFrame->GetConfiguration().SetPanelLink(before);
  pFrame->SetBuddyPanel(pFrame);  // stale: resolving starts afresh
  pFrame->UpdatePanelId(&list);
  EXPECT_EQ(pFrame->GetBuddyPanel(), nullptr);
  EXPECT_EQ(pFrame->GetBuddyWindowDestination(0), 0);
  pFrame->RefreshPanelLink();
  McPanelLink after{};
  pFrame->GetConfiguration().GetPanelLink(after);
  EXPECT_EQ(std::memcmp(&after, &before, sizeof(before)), 0);

  // A list without this frame, and no list.
  Sequence other;
  other.Add(new CNX_VestraABAPanel);
  CNX_MasterControlFrame lone;
  lone.GetConfiguration().SetEffectsEnabled(!pFrame->GetConfiguration().GetEffectsEnabled());
  lone.ResolveLinkedDevices(&other);
  EXPECT_EQ(lone.GetBuddyPanel(), nullptr);
  lone.ResolveLinkedDevices(nullptr);
  EXPECT_EQ(lone.GetBuddyPanel(), nullptr);
}

}  // namespace
