// "&Parametric Settings..." of the router window on the demo's Morvessa
// frame, against the engine host and the router simulator with the demo's
// device table: the sheet opens on the simulated frame, and a reclocker
// change whose hardware file the frame refuses ends with poll status 4.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/ui/families/morvessa/MorvessaParametricSettings.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricMain.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricTransition.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/testing/TreeOutline.h"
#include "platform/ui/testing/UiHarness.h"
#include "tools/demodb/DemoDevices.h"

namespace {

using T = CNX_MorvessaParametricTransition;

// Runs the parametric settings command from the tree's context menu through to the device status,
// over a live panel link to the simulator. The base class provides the link; the test fills a
// document with the demo devices and opens the router window on it. A ModalScript picks the menu
// command, works the sheet and answers the two boxes that follow. Because the table from DemoTable
// makes the frame refuse its hardware file, the change ends in kMorvessaNeedsDownload.
class ParametricCommandTest : public PanelLinkTest {
 protected:
  void TearDown() override {
    // The view goes before its parent frame, and both before the document they show. The wait
    // settings are static, so the defaults are restored for later tests, and the link is closed
    // last, when no window can use it any more.
    if (m_view) m_view->DestroyWindow();
    m_view.reset();
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_frame.reset();
    if (m_doc) m_doc->SetModifiedFlag(FALSE);
    m_doc.reset();
    CNX_DownloadableDeviceInterface::SetWaitSettings(CNX_DownloadableDeviceInterface::WaitSettings());
    PanelLinkTest::TearDown();
  }
  // The demo's simulator table, with the frame's hardware file refused.
  static std::string DemoTable() {
    const std::string path = testenv::MakeTempDir("demo") + "/devices.txt";
    EXPECT_EQ(demosite::WriteSimulatorDevices(path), "");
    std::stringstream text;
    // The extra line is appended after the demo table and concerns device 5, the one named in the
    // sheet's title below.
    text << std::ifstream(path).rdbuf() << "device 5 hwfile=fail\n";
    return text.str();
  }
  // The tree item of the device (not of its matrices).
  HTREEITEM ItemOf(const CNX_DownloadableDevice* device) {
    return uitest::FindTreeItem(*m_view->GetDeviceTree(), [&](HTREEITEM h) {
      const auto* record = m_view->GetItemRecord(h);
      // The matrices of a device have tree items with the same device pointer; only the item with
      // a negative matrix number is the device itself. Items without a record are passed over.
      return record && record->pDevice == device && record->nMatrix < 0;
    });
  }

  std::unique_ptr<CFrameWnd> m_frame;
  std::unique_ptr<CSadiraDoc> m_doc;
  std::unique_ptr<CNX_TessalineMainWnd> m_view;
};

TEST_F(ParametricCommandTest, TheDemoFramesSheetOpensOnTheSimulatedFrameAndAReclockerChangeLeavesStatus4) {
  uitest::InitUi();
  UseFixedWaits(1, 6);
  StartPanelLink(DemoTable());
  // A fatal assertion inside StartPanelLink ends only that function, so the test has to ask for it
  // and stop by itself.
  if (HasFatalFailure()) return;
  m_doc = std::make_unique<CSadiraDoc>();
  demosite::BuildDemoDevices(*m_doc->GetDeviceList());
  m_frame = std::make_unique<CFrameWnd>();
  // The unique_ptr owns the frame, so the frame must not delete itself when its window is
  // destroyed.
  m_frame->m_bAutoDelete = FALSE;
  ASSERT_TRUE(m_frame->Create(nullptr, "Router window", WS_OVERLAPPEDWINDOW));
  m_view = CNX_TessalineMainWnd::Create(m_frame.get(), m_doc.get());
  ASSERT_TRUE(m_view);
  m_view->RebuildDeviceTree();
  const CNX_DownloadableDevice* morvessa = m_doc->GetDeviceList()->FindDeviceByID(0);
  for (POSITION pos = m_doc->GetDeviceList()->GetHeadPosition(); pos;) {
    const CNX_DownloadableDevice* d = m_doc->GetDeviceList()->GetNextDevice(pos);
    // The list is walked to its end, so the last device of type 0x41 is the one used.
    if (d->GetDeviceType() == 0x41) morvessa = d;
  }
  ASSERT_NE(morvessa, nullptr);
  const HTREEITEM item = ItemOf(morvessa);
  ASSERT_NE(item, nullptr);
  CMultiColumnTreeCtrl& tree = *m_view->GetDeviceTree();
  tree.SelectItem(item);
  {
    CMenu menu;
    m_view->BuildContextMenu(menu);
    EXPECT_NE(uitest::DescribeMenu(menu.GetSafeHmenu()).Find("&Parametric Settings..."), -1);
    menu.DestroyMenu();
  }
  std::string reference;
  // The steps are answered in the order given: menu command, sheet, the reclocker question with
  // No, then the download text. They must be scripted before the right click that sets them off.
  uitest::ModalScript script(120000);
  script.Menu(CNX_TessalineMainWnd::ID_PARAMETRIC)
      .Sheet("Parametric Settings - Morvessa 5 (5)",
             [&](CWnd& wnd) {
               auto& sheet = dynamic_cast<CNX_MorvessaParametricMain&>(wnd);
               T& page = *sheet.GetTransitionPage();
               sheet.SetActivePage(&page);
               // The page fills itself from the frame, so the combo box can be read only after one
               // refresh has finished and no other is running.
               ASSERT_TRUE(uitest::WaitFor([&] { return page.GetRefreshCount() > 0 && !page.IsRefreshing(); }, 60000));
               CString selected;
               page.Combo(T::IDC_RECLOCKER).GetLBText(page.Combo(T::IDC_RECLOCKER).GetCurSel(), selected);
               reference = selected.GetString();
               uitest::Screenshot(sheet, testenv::ArtifactPath("morvessa-demo-transition.png").c_str());
               uitest::PickCombo(page, T::IDC_RECLOCKER, "Delay Auto");
               // Set applies the picked value on the page and must come before OK closes the
               // sheet.
               uitest::Click(page, T::IDC_SET);
               uitest::Click(sheet, IDOK);
             })
      .MessageBoxContaining("There have been change(s) to the output's reclocker settings.", IDNO)
      .MessageBox(nullptr, kMorvessaReclockerDownloadText, IDOK);
  uitest::ClickAt(&tree, uitest::TreeItemPoint(tree, item), uitest::Button::Right);
  EXPECT_TRUE(uitest::WaitFor([&] { return script.Pending() == 0; }, 120000));
  uitest::Drain();
  // The value was read before the change, so it shows what the simulator reported and not what the
  // test picked.
  EXPECT_EQ(reference, "270 Mb/s (59.9Hz)") << "the simulated frame's reference format 2";
  EXPECT_EQ(m_doc->GetDeviceList()->GetDeviceStatus(morvessa->GetDeviceID()), kMorvessaNeedsDownload);
}

}  // namespace
