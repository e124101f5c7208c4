// Pindral gateways in the router window: command 592 runs "Add Pindral" and
// adds the gateway with status "New" after OK, nothing after Cancel; a
// double click on the demo's gateways opens "Edit Pindral" (first model)
// and "Edit Pindral II" (second model, with its coax page).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "editor/ui/families/pindral/PindralGatewayEditing.h"
#include "platform/testing/TestEnv.h"
#include "tools/demodb/DemoDevices.h"

namespace router_window {
namespace {

// Works the Pindral gateways through the router window with the real add and edit sheets. SetUp
// installs the editing with callbacks into the fixture, the test builds the demo devices and the
// tree, and a ModalScript answers the sheets. Gateways are then counted in the device list and
// looked up in the tree.
class PindralEditTest : public RouterWindowTest {
 protected:
  void SetUp() override {
    RouterWindowTest::SetUp();
    InstallPindralGatewayEditing({[this]() -> CNX_DeviceList* { return &Devices(); },
                                  [this] { m_doc->SetModifiedFlag(TRUE); }, [] {}});
  }
  void TearDown() override {
    // The installed callbacks capture this fixture, so flows, editor and add dialog are taken out
    // before the base class closes the window and the fixture is gone.
    CNX_RouterWindowFlows::Get().Reset();
    CNX_DownloadableDevice::InstallEditor(CPindralGateway::kTypeCode, nullptr);
    CPindralGateway::SetAddDialog(nullptr);
    InstallPindralGatewayEditing({});
    RouterWindowTest::TearDown();
  }
  std::vector<CPindralGateway*> Gateways() {
    std::vector<CPindralGateway*> out;
    Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
      if (auto* g = dynamic_cast<CPindralGateway*>(d)) out.push_back(g);
      // Returning true keeps the walk going, so gateways after the first are found too.
      return true;
    });
    return out;
  }
};

TEST_F(PindralEditTest, Command592AddsTheGatewayWithStatusNewAfterOk) {
  Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  const size_t before = Gateways().size();
  uitest::ModalScript script;
  script.Sheet("Add Pindral", [](CWnd& w) { uitest::Click(w, IDCANCEL); });
  m_view->SendMessage(WM_COMMAND, CNX_TessalineMainWnd::ID_ADD_PINDRAL, 0);
  uitest::Drain();
  EXPECT_EQ(Gateways().size(), before) << "Cancel adds nothing";
  // Read after the cancelled attempt and before the confirmed one, so it is the number the new
  // gateway is expected to take.
  const int frameId = Devices().GetFreeGatewayFrameID(0);
  script.Sheet("Add Pindral", [](CWnd& w) {
    uitest::Screenshot(w, testenv::ArtifactPath("router-window-add-pindral.png").c_str());
    uitest::Click(w, IDOK);
  });
  m_view->SendMessage(WM_COMMAND, CNX_TessalineMainWnd::ID_ADD_PINDRAL, 0);
  uitest::Drain();
  const std::vector<CPindralGateway*> after = Gateways();
  // Stops the test before back() when nothing was added; the new gateway is expected last in the
  // walk.
  ASSERT_EQ(after.size(), before + 1);
  CPindralGateway* added = after.back();
  EXPECT_EQ(added->GetFrameId(), frameId);
  EXPECT_TRUE(Devices().IsFrameIDUsed(frameId));
  EXPECT_EQ(Devices().GetDeviceStatus(added->GetDeviceID()), CNX_DevicePollResult::NewDevice);
  EXPECT_NE(Find(CString("Pindral ") + std::to_string(added->GetFrameId()).c_str()), nullptr);
}

TEST_F(PindralEditTest, DoubleClickingTheDemoGatewaysOpensTheirSheets) {
  Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  struct Case {
    const char *name, *caption;
    bool coax;
  };
  // Both gateways open the same sheet class; only the second model has a coax page and the "II" in
  // its caption.
  for (const Case& c : {Case{"Pindral 13", "Edit Pindral", false}, Case{"Pindral 14", "Edit Pindral II", true}}) {
    const HTREEITEM h = Find(c.name);
    ASSERT_NE(h, nullptr) << c.name;
    Click(h);
    uitest::ModalScript script;
    script.Sheet(c.caption, [&c](CWnd& w) {
      auto& sheet = dynamic_cast<CPindralConfigurationSheet&>(w);
      EXPECT_EQ(sheet.GetCoaxPage() != nullptr, c.coax);
      // Comparing with an empty vector prints the faults themselves when there are some.
      EXPECT_EQ(uitest::LayoutFaults(w), std::vector<CString>());
      uitest::Screenshot(w, testenv::ArtifactPath(std::string("router-window-") + c.name + ".png").c_str());
      uitest::Click(w, IDCANCEL);
    });
    uitest::DoubleClickAt(&Tree(), uitest::TreeItemPoint(Tree(), h));
    uitest::Drain();
    // If the double click opened no sheet, the checks inside the handler would never run; the step
    // left pending shows that.
    EXPECT_EQ(script.Pending(), 0);
  }
}

}  // namespace
}  // namespace router_window
