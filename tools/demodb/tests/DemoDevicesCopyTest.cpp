// The demo's panels copied the way the editor's sheets take their working
// copies (a new device of the type, then assignment): a copy equals its
// original, and one field changed in the copy makes it differ.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/alarms/NX_Alarm.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "tools/demodb/DemoDevices.h"
#include "tools/demodb/tests/DemoDevicesFixture.h"

namespace {

// One panel of the demo's list. The pointer does not own the device: it points at the one in the
// fixture's m_list and is good only while that list keeps it.
struct Copied {
  std::string name;
  int type;
  CNX_DownloadableDevice* original;
};

class DemoPanelCopyTest : public DemoDevicesTest {
 protected:
  // GetNextDevice moves pos on before the cast decides, so devices that are not control panels are
  // passed over and the walk ends when pos turns null.
  std::vector<Copied> Panels() const {
    std::vector<Copied> out;
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
      CNX_DownloadableDevice* p = m_list.GetNextDevice(pos);
      if (auto* panel = dynamic_cast<CControlPanel*>(p)) out.push_back({panel->GetPanelName(), p->GetDeviceType(), p});
    }
    return out;
  }
};

TEST_F(DemoPanelCopyTest, EveryPanelsCopyEqualsItsOriginal) {
  const std::vector<Copied> panels = Panels();
  // Without this floor a list with no panels would pass, since the loops would compare nothing.
  ASSERT_GE(panels.size(), 10u);
  // Copied while the database has the demo's sizes, and after it grew: a
  // new panel's used sets then have the new sizes, the original's its own.
  for (const int nCount : {0, 64}) {
    CNX_EditorContextFixture grown;
    grown.SetLogicalCounts(nCount, nCount);
    // Declared after grown, so it is destroyed before the context it refers to. In the pass with 0
    // it stays empty and the fixture's scope remains in force; in the pass with 64 it installs
    // grown before the copies are created.
    std::unique_ptr<CNX_EditorContextScope> scope;
    if (nCount > 0) scope = std::make_unique<CNX_EditorContextScope>(grown);
    for (const Copied& c : panels) {
      std::unique_ptr<CNX_DownloadableDevice> copy(CNX_DownloadableDevice::CreateDevice(c.type));
      ASSERT_NE(copy, nullptr) << c.name;
      *copy = *c.original;
      // Compared from both sides, since an operator== that walks only its left operand's data
      // could hold one way and fail the other.
      EXPECT_TRUE(*copy == *c.original) << c.name << " (type 0x" << std::hex << c.type << ")";
      EXPECT_TRUE(*c.original == *copy) << c.name << " (type 0x" << std::hex << c.type << ")";
    }
  }
}

// One field changed in the copy; FALSE when the panel has no such field.
struct Change {
  const char* what;
  std::function<bool(CNX_DownloadableDevice&)> apply;
};

// Turns a change written for T into one that takes any device. The pointer form of dynamic_cast
// gives null for another type, which becomes FALSE with the device untouched. fn is captured by
// value because the returned function outlives this call.
template <class T>
std::function<bool(CNX_DownloadableDevice&)> On(std::function<void(T&)> fn) {
  return [fn](CNX_DownloadableDevice& d) {
    auto* p = dynamic_cast<T*>(&d);
    if (p == nullptr) return false;
    fn(*p);
    return true;
  };
}

// Each change must give a value the original does not hold. Numbers are therefore derived from the
// present one: a window destination of 5 becomes 6, and 3 becomes 5. The fixed texts and keys rely
// on no demo panel having them already.
const Change kChanges[] = {
    {"panel name", On<CControlPanel>([](CControlPanel& p) { p.SetPanelName("Changed Name"); })},
    {"associated frame", On<CControlPanel>([](CControlPanel& p) { p.SetAssociatedFrame(p.GetAssociatedFrame() + 7); })},
    {"an alarm no key shows", On<CControlPanel>([](CControlPanel& p) {
       auto* alarm = new CNX_Alarm;
       alarm->SetName("Extra Alarm");
       p.GetAlarmsManager()->AddAlarm(alarm);
     })},
    {"ABA comment", On<CNX_ABAPanel>([](CNX_ABAPanel& p) { p.SetPanelComment("changed"); })},
    {"ABA hardware code", On<CNX_ABAPanel>([](CNX_ABAPanel& p) { p.SetHardwareCode(p.GetHardwareCode() + 1); })},
    {"ABA window destination", On<CNX_ABAPanel>([](CNX_ABAPanel& p) {
       p.SetWindowDestination(0, p.GetWindowDestination(0) == 5 ? 6 : 5);
     })},
    {"ABA category key", On<CNX_ABAPanel>([](CNX_ABAPanel& p) { p.SetKeyDefinition(1, {1, 0, 20}); })},
    {"Vestra comment", On<CNX_VestraABAPanel>([](CNX_VestraABAPanel& p) { p.SetPanelComment("changed"); })},
    {"Vestra window destination", On<CNX_VestraABAPanel>([](CNX_VestraABAPanel& p) {
       p.SetWindowDestination(0, p.GetWindowDestination(0) == 5 ? 6 : 5);
     })},
    {"Vestra main key", On<CNX_VestraABAPanel>([](CNX_VestraABAPanel& p) { p.SetMainKey(2, 1, 0, 20); })},
};

TEST_F(DemoPanelCopyTest, ACopyWithOneFieldChangedDiffersFromItsOriginal) {
  for (const Copied& c : Panels()) {
    for (const Change& change : kChanges) {
      // A fresh copy for each change keeps the differences from adding up, so a failure names the
      // one field that the comparison or the assignment misses. Had the assignment shared a part
      // such as the alarms manager, the change would reach the original too and the two would
      // still be equal.
      std::unique_ptr<CNX_DownloadableDevice> copy(CNX_DownloadableDevice::CreateDevice(c.type));
      ASSERT_NE(copy, nullptr) << c.name;
      *copy = *c.original;
      if (!change.apply(*copy)) continue;
      EXPECT_FALSE(*copy == *c.original) << c.name << ": " << change.what;
      EXPECT_FALSE(*c.original == *copy) << c.name << ": " << change.what;
    }
  }
}

}  // namespace
