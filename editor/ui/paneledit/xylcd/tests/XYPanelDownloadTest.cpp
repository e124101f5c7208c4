// The XY sheet's Download against the engine host and the simulator's
// panel bus: the panel keeps the key lines the sheet's download sends, the
// device list keeps the panel state, and a panel that takes 16 levels
// switches the sheet's 8-level copy to 16 and shows the Levels page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/devicecomm/DoDownload.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/xylcd/EditXYPanel.h"
#include "editor/ui/paneledit/xylcd/XYPanelEditing.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

class XYPanelDownloadTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    uitest::InitUi();
    m_context.SetLogicalCounts(24, 16);
    m_context.SetLevels({"V", "A1"}, 0x3);
    RegisterControlPanelClasses();
    InstallPanelEditorAccess({{}, [this] { ++m_modified; }, [this] { return &m_devices; }, {}, {}, {}, {}});
    InstallXYPanelEditors();
  }
  void TearDown() override {
    InstallPanelEditorAccess({});
    PanelLinkTest::TearDown();
  }

  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_devices;
  int m_modified = 0;
};

TEST_F(XYPanelDownloadTest, ThePanelKeepsTheKeyLinesAndSixteenLevelsReachTheSheet) {
  auto* pPanel = new CXYControlPanel;
  pPanel->SetPanelModel(6);
  pPanel->SetPanelId(37);
  pPanel->SetPanelName("VPX-16x16p");
  pPanel->SetTransferMode(1);
  pPanel->SetLevelCount(8);
  ASSERT_GE(m_devices.AddDevice(pPanel), 0);
  StartPanelLink("device 25 panel=0101,0,300,1,0,6,0\n");
  m_channel->DetachFromEngine();
  int nLevels = 0, nActive = -1;
  {
    uitest::ModalScript script(120000);
    script.Sheet("", [&](CWnd& wnd) {
      auto& sheet = dynamic_cast<CEditXYPanel&>(wnd);
      uitest::Click(sheet, CKeyPanelSheet::IDC_DOWNLOAD);
      nLevels = sheet.GetXYPanel()->GetLevelCount();
      nActive = sheet.GetActiveIndex();
      uitest::Click(sheet, IDOK);
    });
    script.Dialog(CDoDownload::IDD, [](CDialog&) {});
    script.MessageBox(nullptr, "The panel was successfully downloaded.", IDOK);
    pPanel->Edit(nullptr);
  }
  ASSERT_EQ(m_channel->Connect(nullptr), 0);
  const std::vector<std::string> kept = Kept(37);
  ASSERT_FALSE(kept.empty());
  // The key lines: the first source key holds source 0 on every level.
  EXPECT_NE(std::find(kept.begin(), kept.end(), "M:0,B2,0,2,0,0,"), kept.end()) << kept.size();
  // The poll table's record of the panel went to the device list.
  EXPECT_NE(m_devices.GetPanelState(37), CNX_DeviceList::kPanelUnknown);
  EXPECT_EQ(nLevels, 16);
  EXPECT_EQ(nActive, 3);
  EXPECT_EQ(pPanel->GetLevelCount(), 16);
  EXPECT_GT(m_modified, 0);
}

}  // namespace
