// The frames of the smaller models edited from the router window: a double
// click on the demo's Sundral, Tornel, Generic and Lumo frames opens "Edit
// Frame", OK stores the edit and the tree shows it; the Vestra router
// shows its message and stays as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/frames/NX_EditNonAltrivonFrameMain.h"
#include "editor/ui/frames/NX_EditNonAltrivonFrames.h"
#include "editor/ui/frames/NonAltrivonFrameEditing.h"
#include "tools/demodb/DemoDevices.h"

namespace router_window {
namespace {

using Page = CNX_EditNonAltrivonFrames;

// Drives the router window's tree with real mouse clicks and checks that an edit made in a frame's
// sheet reaches the model, the document's modified flag and the tree's text. The fixture installs
// editors whose callbacks write to this test's document and takes them out again before the
// document goes. A test fills the document with the demo's devices, rebuilds the tree and finds
// the frame by its stored name. The answer to the modal window has to be queued in a ModalScript
// before the double click, because the click itself brings the window up.
class FrameEditTest : public RouterWindowTest {
 protected:
  void SetUp() override {
    RouterWindowTest::SetUp();
    // The callbacks capture this fixture, so they must not outlive it; TearDown replaces them with
    // empty ones.
    InstallNonAltrivonFrameEditors({[this] { m_doc->SetModifiedFlag(TRUE); },
                                    [this](int nDeviceID, int nStatus, int nFlag) {
                                      Devices().SetDeviceStatus(nDeviceID, nStatus, nFlag);
                                    },
                                    [this] { m_doc->FitRouterImageToDevices(Devices()); }});
  }
  void TearDown() override {
    InstallNonAltrivonFrameEditors({});
    // Editors are registered per device type through a static call, outside the fixture, so
    // clearing the callbacks alone would leave the registrations behind for whatever test runs
    // next in the process.
    for (int nType : {0x27, 0x28, 0x29, 0x2A, 0x2B, 0x36, 0x40, 0x42, 0x45})
      CNX_DownloadableDevice::InstallEditor(nType, nullptr);
    RouterWindowTest::TearDown();
  }
  CNX_RouterFrame* FrameNamed(const char* name) {
    CNX_RouterFrame* found = nullptr;
    Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
      auto* frame = dynamic_cast<CNX_RouterFrame*>(d);
      // The walk goes on after a match, so the test of found is what keeps the first frame of that
      // name; without a match the result stays null.
      if (!found && frame && frame->GetStoredFrameName() == name) found = frame;
      return true;
    });
    return found;
  }
  void DoubleClick(const char* name) {
    const HTREEITEM h = Find(name);
    // A failed ASSERT leaves this helper but not the test that called it; the caller then notices
    // through the answer still pending in its script.
    ASSERT_NE(h, nullptr) << name;
    Click(h);
    uitest::DoubleClickAt(&Tree(), uitest::TreeItemPoint(Tree(), h));
    uitest::Drain();
  }
};

TEST_F(FrameEditTest, DoubleClickOnTheDemoFramesOpensTheSheetAndOkShowsTheChange) {
  Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  struct Case {
    const char* frame;
    const char* tree;
    std::function<void(Page&)> change;
    // The size code expected after OK. The combo picks are list positions and not codes: position
    // 1 for Sundral and position 0 for Tornel both end in code 1.
    int sizeCode;
  };
  const Case cases[] = {
      // (Each to a size its list offers other than the demo's own.)
      {"Sundral 8", "Sundral", [](Page& page) { uitest::PickCombo(page, Page::IDC_MATRIX_SIZE, 1); }, 1},
      {"Tornel 9", "Tornel", [](Page& page) { uitest::PickCombo(page, Page::IDC_MATRIX_SIZE, 0); }, 1},
      {"Generic Router", "Generic", [](Page& page) { uitest::Retype(page, Page::IDC_SOURCES, "64"); }, 434},
      {"Lumo 10", "Lumo", [](Page& page) { uitest::PickCombo(page, Page::IDC_MATRIX_SIZE, 0); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    CNX_RouterFrame* frame = FrameNamed(c.frame);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->HasEditor());
    // One document serves all the cases, so the flag set by the previous edit has to be cleared
    // for this case to prove anything.
    m_doc->SetModifiedFlag(FALSE);
    const std::vector<std::string> before = Outline();
    uitest::ModalScript script;
    script.Sheet("Edit Frame", [&](CWnd& wnd) {
      auto& sheet = dynamic_cast<CNX_EditNonAltrivonFrameMain&>(wnd);
      c.change(*sheet.GetFramePage());
      sheet.PressButton(PSBTN_FINISH);
    });
    DoubleClick(c.tree);
    EXPECT_EQ(script.Pending(), 0);
    // Looked up again by name, so that the checks read the frame the document holds now and not
    // the pointer taken before the sheet ran.
    frame = FrameNamed(c.frame);
    EXPECT_EQ(frame->GetMatrixManager()->GetMatrix(0)->GetSize()->GetSizeCode(), c.sizeCode);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_NE(Outline(), before);
  }
}

TEST_F(FrameEditTest, VestraRouterShowsItsMessage) {
  Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  m_doc->SetModifiedFlag(FALSE);
  const std::vector<std::string> before = Outline();
  uitest::ModalScript script;
  script.MessageBox(nullptr, "Tessaline doesn't support Vestra Router editing.", IDOK);
  DoubleClick("Vestra");
  // Nothing left pending proves that the message really came up; without this, a double click that
  // did nothing would pass the two checks below as well.
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_EQ(Outline(), before);
}

}  // namespace
}  // namespace router_window
