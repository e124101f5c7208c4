// The demo's Stravel frame in the router window: a double click on "Studio
// Stravel" opens "Edit Stravel Frame" on its Configured Matrices page with
// "Cameras" and the slot map; the Monitoring Matrices page shows the two
// monitor matrices, the second marked "*", and "Advanced..." opens the
// monitor matrix properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMonitorMatrixDlg.h"
#include "editor/ui/families/stravel/StravelMonitorPage.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/UiMessages.h"
#include "tools/demodb/DemoDevices.h"

namespace router_window {
namespace {

// Drives the Stravel frame's edit sheet through real clicks, from the device tree to the monitor
// matrix dialog. The fixture hands the frame editor two callbacks bound to its own document and
// device list, and withdraws them before the base fixture goes. The test queues its answers for
// the modal windows first, then double-clicks, so most checks run inside the sheet while it is
// open. Cancel closes both the sheet and the dialog.
class StravelEditTest : public RouterWindowTest {
 protected:
  void SetUp() override {
    RouterWindowTest::SetUp();
    StravelFrameEditAccess access;
    access.getDeviceList = [this] { return &Devices(); };
    access.setModified = [this] { m_doc->SetModifiedFlag(TRUE); };
    InstallStravelFrameEditor(access);
  }
  void TearDown() override {
    // The callbacks capture this fixture, so the editor registration and the access go before the
    // base class tears down the document they reach.
    CNX_DownloadableDevice::InstallEditor(CStravelRouter::kTypeCode, nullptr);
    InstallStravelFrameEditor({});
    RouterWindowTest::TearDown();
  }
};

TEST_F(StravelEditTest, DoubleClickingStudioStravelShowsItsMatricesAndMonitors) {
  Open();
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  const HTREEITEM h = Find("Studio Stravel");
  ASSERT_NE(h, nullptr);
  Click(h);
  uitest::ModalScript script;
  script.Sheet(CStravelEditSheet::kEditCaption, [&](CWnd& w) {
    auto& sheet = dynamic_cast<CStravelEditSheet&>(w);
    CStravelMatrixPage& matrices = *sheet.GetMatrixPage();
    ASSERT_EQ(sheet.GetActivePage(), &matrices);
    CMatrixListCtrl& list = matrices.GetList();
    // Stays -1 when no row is called "Cameras", and the assertion below then stops before an
    // invalid index reaches GetItemRect.
    int cameras = -1;
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetItemText(i, 1) == "Cameras") cameras = i;
    ASSERT_GE(cameras, 0);
    CRect row;
    list.GetItemRect(cameras, &row, LVIR_BOUNDS);
    uitest::ClickAt(&list, CPoint(row.left + 8, row.CenterPoint().y));
    uitest::Drain();
    EXPECT_EQ(uitest::Text(matrices, CStravelMatrixPage::IDC_ROW_NAME), "Cameras");
    EXPECT_EQ(uitest::Text(matrices, CStravelMatrixPage::IDC_OUTPUT_COUNT), "4 cards");
    // The dual-output pair: slot 11 holds the module, slot 10 is covered.
    CStravelSlotMap& map = matrices.GetSlotMap();
    EXPECT_EQ(map.Outputs().FindNodeByValue(10)->m_nLayoutState, 2);
    EXPECT_EQ(map.Outputs().FindNodeByValue(11)->m_nLayoutState, 1);
    matrices.ScrollBy(SB_PAGEDOWN, 0);
    EXPECT_EQ(map.GetScrollPos(), 2);
    // Undoes the page down, so the layout check and the screenshot see the page from its top.
    matrices.ScrollBy(SB_TOP, 0);
    EXPECT_EQ(uitest::LayoutFaults(w), std::vector<CString>());
    uitest::Screenshot(w, testenv::ArtifactPath("router-window-studio-stravel-matrices.png").c_str());
    sheet.SetActivePage(sheet.GetMonitorPage());
    uitest::Drain();
    CStravelMonitorPage& monitors = *sheet.GetMonitorPage();
    ASSERT_EQ(monitors.GetList().GetItemCount(), 2);
    EXPECT_EQ(monitors.GetList().GetItemText(1, 1), "Monitor 2");
    EXPECT_EQ(monitors.GetList().GetItemText(1, 2), "*");
    uitest::Screenshot(w, testenv::ArtifactPath("router-window-studio-stravel-monitors.png").c_str());
    uitest::Click(monitors, CStravelMonitorPage::IDC_ADVANCED);
    uitest::Drain();
    uitest::Click(w, IDCANCEL);
  });
  script.Dialog(CStravelMonitorMatrixDlg::IDD, [](CDialog& dlg) {
    CString caption;
    dlg.GetWindowText(caption);
    // The test selects no row on the monitor page, and "Advanced..." still opens on Monitor 1.
    EXPECT_EQ(caption, "Monitor Matrix - [Monitor 1]");
    uitest::Click(dlg, IDCANCEL);
  });
  // Comes after both script entries, because the modal sheet needs its answers queued before it
  // opens.
  uitest::DoubleClickAt(&Tree(), uitest::TreeItemPoint(Tree(), h));
  uitest::Drain();
  // The checks above sit in callbacks, which would pass unnoticed if they never ran. Zero pending
  // entries shows that both the sheet and the dialog came up.
  EXPECT_EQ(script.Pending(), 0);
}

}  // namespace
}  // namespace router_window
