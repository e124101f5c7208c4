// The sheets' Download against the engine host and the simulator's panel
// bus: the panel on the bus keeps what the panel's own download sends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/ui/devicecomm/DoDownload.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelEditing.h"
#include "editor/ui/paneledit/keypanels/KeyPanelSheet.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Compares two routes to the same panel memory: the Download button of the editor sheet and the
// Download call of the panel itself. SetUp installs the class registry, the device list access and
// the editors, which a panel's Edit relies on. The test adds its panels, starts the link with a
// simulated device for each, downloads from the sheet, reads what the bus panel kept, then
// downloads directly and reads again.
class KeyPanelDownloadTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    uitest::InitUi();
    m_context.SetLogicalCounts(24, 16);
    m_context.SetLevels({"V", "A1"}, 0x3);
    RegisterControlPanelClasses();
    InstallPanelEditorAccess({{}, [this] { ++m_modified; }, [this] { return &m_devices; }, {}, {}, {}, {}});
    InstallKeyPanelEditors();
  }
  void TearDown() override {
    InstallPanelEditorAccess({});
    PanelLinkTest::TearDown();
  }
  template <class Panel>
  Panel* AddPanel(int nId, const char* name, int nModel = 0) {
    auto* pPanel = new Panel;
    pPanel->SetPanelId(nId);
    pPanel->SetPanelName(name);
    if (nModel != 0) pPanel->SetPanelModel(nModel);
    EXPECT_GE(m_devices.AddDevice(pPanel), 0);
    return pPanel;
  }
  // The sheet's Download, then Cancel. The test's own channel stands
  // aside meanwhile: the sheet's channel takes the panels' answers.
  void DownloadFromSheet(CNX_DownloadableDevice& panel) {
    m_channel->DetachFromEngine();
    {
      // The script has to exist before Edit is called, because Edit runs the sheet modally and
      // returns only once the scripted clicks have closed it.
      uitest::ModalScript script(120000);
      script.Sheet("", [&](CWnd& sheet) {
        uitest::Click(sheet, CKeyPanelSheet::IDC_DOWNLOAD);
        uitest::Click(sheet, IDCANCEL);
      });
      script.Dialog(CDoDownload::IDD, [](CDialog&) {});
      script.MessageBox(nullptr, "The panel was successfully downloaded.", IDOK);
      panel.Edit(nullptr);
    }
    ASSERT_EQ(m_channel->Connect(nullptr), 0);
  }

  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  CNX_DeviceList m_devices;
  int m_modified = 0;
};

TEST_F(KeyPanelDownloadTest, ThePanelKeepsWhatItsOwnDownloadSends) {
  CNX_16x1SBA* pSBA = AddPanel<CNX_16x1SBA>(34, "Desk SBA");
  CNX_HD12x2Panel* pHD = AddPanel<CNX_HD12x2Panel>(38, "Edit 12x2 C", 46);
  // Device numbers here are hexadecimal: 22 is the SBA's panel ID 34 and 26 is the 12x2's ID 38.
  StartPanelLink("device 22 panel=0900,2,10D,1,0,29,0\ndevice 26 panel=090B,21,10D,1,0,2E,0\n");
  for (CControlPanel* pPanel : {static_cast<CControlPanel*>(pSBA), static_cast<CControlPanel*>(pHD)}) {
    DownloadFromSheet(*pPanel);
    const std::vector<std::string> fromSheet = Kept(pPanel->GetPanelId());
    // Two empty results would also compare equal, so the first one must hold something before the
    // comparison below means anything.
    EXPECT_FALSE(fromSheet.empty()) << pPanel->GetPanelName();
    EXPECT_EQ(pPanel->Download(m_channel.get()), 0) << pPanel->GetPanelName();
    EXPECT_EQ(Kept(pPanel->GetPanelId()), fromSheet) << pPanel->GetPanelName();
  }
}

}  // namespace
