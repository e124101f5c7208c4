// The demo's CQS panel works with the Morvessa frame: its layout's alarms
// and transition rule sets are made on that frame, and its own auxiliary
// keys stay beside them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/alarms/NX_AlarmsManager.h"
#include "editor/model/alarms/NX_Parametric.h"
#include "editor/model/alarms/NX_ParametricInfo.h"
#include "editor/model/alarms/NX_ParametricManager.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/XYControlPanel.h"
#include "tools/demodb/DemoDevices.h"

namespace {

TEST(DemoXYPanelTest, TheCQSPanelsAlarmsAndRuleSetsNameTheMorvessaFrame) {
  // The demo's sizes, and no levels enabled: the panel's levels are the
  // demo's own, not those the layout takes from the database.
  CNX_EditorContextFixture context;
  context.SetLogicalCounts(demosite::kSources, demosite::kDestinations);
  CNX_EditorContextScope scope(context);
  CNX_DeviceList devices;
  demosite::BuildDemoDevices(devices);
  const CNX_RouterFrame* morvessa = nullptr;
  for (POSITION pos = devices.GetHeadPosition(); pos;) {
    auto* frame = dynamic_cast<const CNX_RouterFrame*>(devices.GetNextDevice(pos));
    if (frame != nullptr && frame->GetDeviceType() == 0x41) morvessa = frame;
  }
  auto* cqs = dynamic_cast<CXYControlPanel*>(devices.FindPanelByAddress(32));
  ASSERT_TRUE(morvessa != nullptr && cqs != nullptr);
  ASSERT_STREQ(cqs->GetPanelName(), "VPX-16x8 CQS");
  ASSERT_EQ(morvessa->GetFrameID(), 5);
  // The address page lists frames by their frame IDs.
  EXPECT_EQ(cqs->GetAssociatedFrame(), 5);

  // Every alarm entry and every rule names the frame.
  const CNX_AlarmsManager& alarms = *cqs->GetAlarmsManager();
  for (POSITION pos = alarms.GetHeadPosition(); pos;) {
    const CNX_Alarm* alarm = alarms.GetNextAlarm(pos);
    for (int i = 0; i < alarm->GetEntryCount(); ++i)
      EXPECT_EQ(alarm->GetEntry(i)->frameId, 5) << alarm->GetName().GetString() << " entry " << i;
  }
  const CNX_ParametricManager& rules = *cqs->GetParametricManager();
  for (POSITION pos = rules.GetHeadPosition(); pos;) {
    const CNX_Parametric* set = rules.GetNextParametric(pos);
    for (int i = 0; i < set->GetRuleCount(); ++i)
      EXPECT_EQ(set->GetRule(i)->GetFrameId(), 5) << set->GetName().GetString() << " rule " << i;
  }

  // Each alarm and rule set is one a key runs: the layout's sixteen source
  // alarms and seven transitions, and the auxiliary keys' own two.
  std::set<int> alarmKeys, ruleKeys;
  for (int bank : {CControlPanel::kAncillaryBank, CControlPanel::kDestinationBank, CControlPanel::kSourceBank}) {
    for (int key = 0; key < 64; ++key) {
      const ButtonFunctionTriple f = cqs->GetButtonFunction(bank, key);
      if (f.code == 30 || f.code == 31) {
        EXPECT_NE(alarms.FindAlarm(f.arg1), nullptr) << bank << "/" << key;
        alarmKeys.insert(f.arg1);
      }
      if (f.code == 33) {
        EXPECT_NE(rules.FindParametric(f.arg1), nullptr) << bank << "/" << key;
        ruleKeys.insert(f.arg1);
      }
    }
  }
  EXPECT_EQ(alarms.GetCount(), 17);
  EXPECT_EQ(rules.GetCount(), 8);
  EXPECT_EQ(static_cast<int>(alarmKeys.size()), alarms.GetCount());
  EXPECT_EQ(static_cast<int>(ruleKeys.size()), rules.GetCount());
  const ButtonFunctionTriple alarmKey = cqs->GetButtonFunction(CControlPanel::kAncillaryBank, 0);
  const ButtonFunctionTriple tallyKey = cqs->GetButtonFunction(CControlPanel::kAncillaryBank, 1);
  ASSERT_EQ(alarmKey.code, 30);
  ASSERT_EQ(tallyKey.code, 33);
  EXPECT_EQ(std::string(alarms.FindAlarm(alarmKey.arg1)->GetName()), "CQS Alarm");
  EXPECT_EQ(std::string(rules.FindParametric(tallyKey.arg1)->GetName()), "CQS Tally");
  // The demo's three levels, set after the layout.
  EXPECT_EQ(cqs->GetValidLevelFlags()->Value(), 0x7u);
}

}  // namespace
