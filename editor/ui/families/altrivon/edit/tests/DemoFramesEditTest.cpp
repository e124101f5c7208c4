// The demo's Altrivon and Morvessa frames in the router window: a double
// click on each, and the Edit button on Altrivon 1, open "Edit Frame" on a
// copy of the frame with its pages (Morvessa 5, in the advanced style,
// with the web pages last); OK after a renamed frame keeps the new name,
// marks the database and sets "Needs Download".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/ui/families/altrivon/edit/FrameSheetEditing.h"
#include "editor/ui/families/altrivon/edit/NX_EditAltrivonFrameMain.h"
#include "editor/ui/families/pindral/PindralUserConfigurationDlg.h"
#include "editor/ui/framepages/FramePageSupport.h"
#include "editor/ui/framepages/NX_EditRouterMatrix.h"
#include "platform/testing/TestEnv.h"
#include "tools/demodb/DemoDevices.h"

namespace router_window {
namespace {

using Sheet = CNX_EditAltrivonFrameMain;

// Hooks the frame editors to the fixture's own document and device list, so an edit started in the
// window runs the real path through the sheet. The access leaves fitRouterImageToDevices empty,
// which the editing code skips.
class DemoFramesEditTest : public RouterWindowTest {
 protected:
  void SetUp() override {
    RouterWindowTest::SetUp();
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    FrameSheetEditAccess access;
    access.getDeviceList = [this] { return &Devices(); };
    access.setModified = [this] { m_doc->SetModifiedFlag(TRUE); };
    access.refreshViews = [this] { m_doc->UpdateAllViews(nullptr); };
    access.getScreenSizeClass = [this] { return m_doc->GetScreenSizeClass(); };
    InstallFrameSheetEditors(access);
    framepages::SetDeviceListSource([this] { return &Devices(); });
  }
  void TearDown() override {
    CNX_DownloadableDevice::InstallEditor(0x26, nullptr);
    CNX_DownloadableDevice::InstallEditor(0x41, nullptr);
    // The access is kept in a static that outlives the fixture; replacing it drops the lambdas
    // that captured this object.
    InstallFrameSheetEditors({});
    framepages::SetDeviceListSource(nullptr);
    RouterWindowTest::TearDown();
    unsetenv("VT_SCREEN_SIZE");
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // Returns the device list's own object, not a copy, or null when no frame has the name. The test
  // on found keeps the first match even though the walk goes on.
  CNX_RouterFrame* FrameNamed(const char* name) {
    CNX_RouterFrame* found = nullptr;
    Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
      auto* frame = dynamic_cast<CNX_RouterFrame*>(d);
      if (!found && frame && frame->GetStoredFrameName() == name) found = frame;
      return true;
    });
    return found;
  }
};

// Every sheet is cancelled, so the single check at the end covers all the frames: opening and
// leaving the sheet must not mark the document.
TEST_F(DemoFramesEditTest, EveryDemoFrameOpensInTheSheetFromTheTree) {
  Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  struct Case {
    const char* name;
    int nFrameID;
    bool webPages;
  };
  for (const Case& c : {Case{"Altrivon 1", 1, false}, Case{"Altrivon 2", 2, false}, Case{"Altrivon 4", 4, false},
                        Case{"Morvessa 5", 5, true}}) {
    SCOPED_TRACE(c.name);
    CNX_RouterFrame* frame = FrameNamed(c.name);
    ASSERT_NE(frame, nullptr);
    const HTREEITEM h = Find(c.name);
    ASSERT_NE(h, nullptr);
    Click(h);
    // The script has to be in place before the double click, because the modal sheet blocks that
    // call until the handler presses Cancel.
    uitest::ModalScript script;
    script.Sheet(Sheet::kCaption, [&](CWnd& wnd) {
      auto& sheet = dynamic_cast<Sheet&>(wnd);
      uitest::Drain();
      EXPECT_NE(sheet.GetFrame(), frame) << "a copy";
      EXPECT_EQ(sheet.GetFrame()->GetFrameID(), c.nFrameID);
      // A page outside the sheet has a negative index and can't equal the last position, so one
      // comparison checks both presence and place. With five pages and no web pages, a negative
      // index is compared with 4 and gives false, as the Altrivon cases expect.
      EXPECT_EQ(sheet.GetPageIndex(sheet.GetWebUserPage()) == sheet.GetPageCount() - 1, c.webPages);
      CRect outer;
      wnd.GetWindowRect(&outer);
      EXPECT_LE(outer.Width(), 1366);
      EXPECT_LE(outer.Height(), 768);
      EXPECT_EQ(uitest::LayoutFaults(wnd), std::vector<CString>());
      EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(std::string("demo-edit-frame-") + c.name + ".png").c_str()));
      uitest::Click(wnd, IDCANCEL);
    });
    uitest::DoubleClickAt(&Tree(), uitest::TreeItemPoint(Tree(), h));
    uitest::Drain();
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_FALSE(m_doc->IsModified());
}

// The name is typed into the working copy; OK makes that copy differ from the frame, which then
// adopts it, marks the document and sets the device status.
TEST_F(DemoFramesEditTest, TheEditButtonOpensAltrivonOneAndOkKeepsTheNewName) {
  Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  CNX_RouterFrame* frame = FrameNamed("Altrivon 1");
  ASSERT_NE(frame, nullptr);
  Click(Find("Altrivon 1"));
  // Cleared after the devices are built and the frame is selected, so a set flag at the end can
  // only come from the edit.
  m_doc->SetModifiedFlag(FALSE);
  uitest::ModalScript script;
  script.Sheet(Sheet::kCaption, [](CWnd& wnd) {
    auto& sheet = dynamic_cast<Sheet&>(wnd);
    uitest::Drain();
    uitest::Retype(*sheet.GetMatrixPage(), CNX_EditRouterMatrix::IDC_FRAME_NAME, "Studio Core");
    uitest::Click(wnd, IDOK);
  });
  // SendMessage returns only after the sheet has closed, so the checks below see the finished
  // edit.
  m_view->SendMessage(WM_COMMAND, CNX_TessalineMainWnd::IDC_EDIT, 0);
  uitest::Drain();
  EXPECT_EQ(script.Pending(), 0);
  // The pointer found before the edit still serves, because the adopted copy is assigned into the
  // existing frame object instead of replacing it.
  EXPECT_STREQ(frame->GetStoredFrameName(), "Studio Core");
  EXPECT_TRUE(m_doc->IsModified());
  EXPECT_EQ(Devices().GetDeviceStatus(frame->GetDeviceID()), 4);
}

}  // namespace
}  // namespace router_window
