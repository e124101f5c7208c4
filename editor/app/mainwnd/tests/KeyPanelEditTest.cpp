// The 12x2, SBA and single- and two-unit ABA panels in the router window: a double
// click on the demo's panel opens its sheet on the panel, and OK after a
// change stores it in the document.
#include <gtest/gtest.h>

#include <string>

#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/ui/paneledit/aba/ABAPanelEditing.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelEditing.h"
#include "platform/ui/PropertySheet.h"
#include "tools/demodb/DemoDevices.h"

namespace router_window {
namespace {

// Opens the sheet of one demo panel after another from the router window's tree, renames the panel
// on the sheet's last page and checks that OK stored the name and marked document and device. The
// fixture gives the panel editors access to this test's document and device list, and clears both
// the access and the registered editors before that document goes. The cases run on one shared
// document, so each round resets the modified flag, queues its answer before the double click and
// finally puts the panel's own name back.
class KeyPanelEditTest : public RouterWindowTest {
 protected:
  void SetUp() override {
    RouterWindowTest::SetUp();
    InstallPanelEditorAccess({[] { return false; }, [this] { m_doc->SetModifiedFlag(TRUE); },
                              [this] { return &Devices(); }, {}, {}, {}, [] { return 3; }});
    InstallKeyPanelEditors();
    InstallABAPanelEditor();
  }
  void TearDown() override {
    InstallPanelEditorAccess({});
    // The registrations are static and keyed by device type, so every type is set back to null
    // here, while the base fixture is still standing.
    CNX_DownloadableDevice::InstallEditor(0x35, nullptr);
    CNX_DownloadableDevice::InstallEditor(0x25, nullptr);
    for (int nType : {0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x2C, 0x2D, 0x2E})
      CNX_DownloadableDevice::InstallEditor(nType, nullptr);
    RouterWindowTest::TearDown();
  }
};

TEST_F(KeyPanelEditTest, DoubleClickingTheDemoPanelsOpensTheirSheets) {
  Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  const struct {
    const char* name;
    const char* title;
    int tabs;
  } cases[] = {
      {"Edit 12x2", "Edit VPX-12x2p: Edit 12x2", 7},
      {"Edit 12x2 C", "Edit VPX-12x2p C: Edit 12x2 C", 5},
      {"Desk SBA", "Edit VPX-16x1p SBA: Desk SBA", 6},
      {"Studio ABA", "Edit VPX-ABA-SBp: Studio ABA", 4},
      {"Screened ABA SB", "Edit VPX-ABA1-SBp: Screened ABA SB", 4},
      {"Desk ABA XY", "Edit VPX-ABA1-XYp: Desk ABA XY", 4},
      {"Booth ABA MB", "Edit VPX-ABA-MBp: Booth ABA MB", 4},
      {"VPX-ABA2-XYp", "Edit VPX-ABA2-XYp: VPX-ABA2-XYp", 4},
      {"VPX-ABA2-SBp", "Edit VPX-ABA2-SBp: VPX-ABA2-SBp", 4},
  };
  for (const auto& c : cases) {
    CControlPanel* panel = nullptr;
    Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
      auto* p = dynamic_cast<CControlPanel*>(d);
      // Compared as CString, so the text decides and not the pointers; the first panel of that
      // name is kept although the walk runs to its end.
      if (!panel && p && CString(p->GetPanelName()) == c.name) panel = p;
      return true;
    });
    ASSERT_NE(panel, nullptr) << c.name;
    EXPECT_TRUE(panel->HasEditor());
    const HTREEITEM h = Find(c.name);
    ASSERT_NE(h, nullptr) << c.name;
    Click(h);
    // Cleared after the selecting click, so that a modified document can only come from the double
    // click and the sheet.
    m_doc->SetModifiedFlag(FALSE);
    uitest::ModalScript script;
    script.Sheet(c.title, [&](CWnd& wnd) {
      auto& sheet = dynamic_cast<CPropertySheet&>(wnd);
      EXPECT_EQ(sheet.GetPageCount(), c.tabs);
      // A property page gets its window when it is first activated, so the last page has to be
      // shown before its edit field can be typed into. With 7 tabs this is page index 6.
      sheet.SetActivePage(sheet.GetPageCount() - 1);
      uitest::Retype(*sheet.GetPage(sheet.GetPageCount() - 1), 1009, "Renamed");
      uitest::Screenshot(wnd, testenv::ArtifactPath(std::string("router-window-keypanel-") + c.name + ".png").c_str());
      uitest::Click(wnd, IDOK);
    });
    uitest::DoubleClickAt(&Tree(), uitest::TreeItemPoint(Tree(), h));
    uitest::Drain();
    EXPECT_EQ(script.Pending(), 0) << c.name;
    // Read through the pointer found before the sheet opened: the edit has to land in that same
    // panel object.
    EXPECT_STREQ(panel->GetPanelName(), "Renamed");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(Devices().GetDeviceStatus(panel->GetDeviceID()), 4);
    EXPECT_EQ(Devices().GetPanelState(panel->GetPanelId()), 6);
    // The name goes back and the tree is rebuilt, so that the window again shows the demo's names
    // when the next case looks for its item.
    panel->SetPanelName(c.name);
    Rebuild();
  }
}

}  // namespace
}  // namespace router_window
