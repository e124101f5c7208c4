// The ABA sheet's Download against the engine host and the simulator's
// panel bus: the panel on the bus keeps what the panel's own download
// sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/ui/devicecomm/DoDownload.h"
#include "editor/ui/paneledit/aba/ABAPanelEditing.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelSheet.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

class ABAPanelDownloadTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    uitest::InitUi();
    m_context.SetLogicalCounts(24, 16);
    m_context.SetLevels({"V", "A1"}, 0x3);
    RegisterControlPanelClasses();
    InstallPanelEditorAccess({{}, [this] { ++m_modified; }, [this] { return &m_devices; }, {}, {}, {}, {}});
    InstallABAPanelEditor();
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

TEST_F(ABAPanelDownloadTest, ThePanelKeepsWhatItsOwnDownloadSends) {
  auto* pPanel = new CNX_ABAPanel;
  pPanel->SetPanelModel(34);
  pPanel->SetPanelId(30);
  pPanel->SetPanelName("Studio ABA");
  for (int k = 0; k < 8; ++k) pPanel->SetKeyDefinition(k, {1, 0, k});
  ASSERT_GE(m_devices.AddDevice(pPanel), 0);
  // An ABA panel of the first answer family (model code 20).
  StartPanelLink("device 1E panel=0900,1,205,101,0,22,0\n");
  // The test's own channel stands aside while the sheet's takes the answers.
  m_channel->DetachFromEngine();
  {
    uitest::ModalScript script(120000);
    script.Sheet("", [&](CWnd& sheet) {
      uitest::Click(sheet, CKeyPanelSheet::IDC_DOWNLOAD);
      uitest::Click(sheet, IDCANCEL);
    });
    script.Dialog(CDoDownload::IDD, [](CDialog&) {});
    script.MessageBox(nullptr, "The panel was successfully downloaded.", IDOK);
    pPanel->Edit(nullptr);
  }
  ASSERT_EQ(m_channel->Connect(nullptr), 0);
  const std::vector<std::string> fromSheet = Kept(30);
  EXPECT_FALSE(fromSheet.empty());
  pPanel->Download(m_channel.get());
  EXPECT_EQ(Kept(30), fromSheet);
}

}  // namespace
