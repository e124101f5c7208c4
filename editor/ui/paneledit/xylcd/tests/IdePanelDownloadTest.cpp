// The IDE sheet's "Update LCD Display" and Download against the engine
// host and the simulator's panel bus: the first sends the LCD legends and
// no key line, the second both.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/PanelLCDPageDownload.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/model/panels/tests/PanelDownloadStandIns.h"
#include "editor/ui/devicecomm/DoDownload.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/xylcd/EditXYLCDPanel.h"
#include "editor/ui/paneledit/xylcd/XYPanelEditing.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Opens a panel's edit sheet for real, presses one of its two send buttons, and judges the result
// by how many lines of each kind the engine link has sent. SetUp replaces the program-wide
// download, transfer and configuration-file handlers with members of the fixture and keeps the
// previous ones, and TearDown puts those back while the members still exist. The test then builds
// a panel, puts it in the device list, starts the link and describes the same panel to the
// simulator before the first sheet opens.
class IdePanelDownloadTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    uitest::InitUi();
    m_context.SetLogicalCounts(24, 16);
    m_context.SetLevels({"V", "A1"}, 0x3);
    RegisterControlPanelClasses();
    InstallPanelEditorAccess({{}, [this] { ++m_modified; }, [this] { return &m_devices; }, {}, {}, {}, {}});
    InstallXYPanelEditors();
    // The legends and the configuration files go through these.
    m_previousLegends = SetPanelLCDDownload(&m_legends);
    m_previousTransfers = SetPanelTransfers(&m_transfers);
    m_previousFiles = SetPanelConfigFiles(&m_transfers);
  }
  void TearDown() override {
    SetPanelLCDDownload(m_previousLegends);
    SetPanelTransfers(m_previousTransfers);
    SetPanelConfigFiles(m_previousFiles);
    // The accessors installed in SetUp capture this fixture, so they are dropped here, before it
    // is destroyed.
    InstallPanelEditorAccess({});
    PanelLinkTest::TearDown();
  }

  CNX_EditorContextFixture m_context;
  // Built from m_context, so it has to stay declared after it; members are destroyed in reverse,
  // which ends the scope first.
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_devices;
  int m_modified = 0;
  CPanelLCDPageDownload m_legends;
  CPanelLCDDownload* m_previousLegends = nullptr;
  panels_test::CRecordedTransfers m_transfers;
  CNX_PanelTransfers* m_previousTransfers = nullptr;
  CNX_PanelConfigFiles* m_previousFiles = nullptr;
};

TEST_F(IdePanelDownloadTest, UpdateLcdDisplaySendsTheLegendsAloneAndDownloadBoth) {
  auto* pPanel = new CXYControlPanel;
  pPanel->SetPanelModel(53);
  pPanel->SetPanelId(31);
  pPanel->SetPanelName("VPX-32x32 IDE");
  pPanel->SetFirmwareVersion(0x30C);
  pPanel->GetLCDLegends().BuildForPanel(*pPanel);
  ASSERT_GE(m_devices.AddDevice(pPanel), 0);
  StartPanelLink("");
  // The simulated device has to match the panel made above: 1F is id 31 in hex, 30C the firmware
  // version and 35 the model 53.
  ASSERT_TRUE(m_sim.Control("device 1F panel=0020,A,30C,1,0,35,0,1 lcd=8"));
  m_channel->DetachFromEngine();
  // "Only LCD displays will be downloaded." is answered OK.
  m_context.SetYesNoAnswer(TRUE);
  const struct {
    int button;
    bool keys;
  } cases[] = {{CEditXYLCDPanel::IDC_UPDATE_LCD, false}, {CEditXYLCDPanel::IDC_DOWNLOAD, true}};
  for (const auto& c : cases) {
    // Counted afresh each round, so lines sent for the first button cannot pass for those of the
    // second.
    const size_t nLegendLines = Sent("M:00,IL").size();
    const size_t nKeyLines = Sent("M:0,B").size();
    {
      uitest::ModalScript script(120000);
      // The answers are queued before Edit, which does not return until the sheet is closed.
      script.Sheet("", [&](CWnd& wnd) {
        uitest::Click(wnd, c.button);
        uitest::Click(wnd, IDCANCEL);
      });
      script.Dialog(CDoDownload::IDD, [](CDialog&) {});
      script.MessageBox(nullptr, "The panel was successfully downloaded.", IDOK);
      pPanel->Edit(nullptr);
    }
    EXPECT_GT(Sent("M:00,IL").size(), nLegendLines) << c.button;
    // Compares two truths, so it works both ways: key lines must grow for Download and must stay
    // at the same count for the LCD update.
    EXPECT_EQ(Sent("M:0,B").size() > nKeyLines, c.keys) << c.button;
  }
  // Download's copy went to the database at once, the sheet's Cancel
  // notwithstanding.
  EXPECT_GT(m_modified, 0);
}

}  // namespace
