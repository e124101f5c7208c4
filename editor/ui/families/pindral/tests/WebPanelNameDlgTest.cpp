// The two prompts of our web-user server as a user answers them: a new web
// panel configuration's style and name, and a configuration's new name.
#include <gtest/gtest.h>

#include <string>

#include "editor/model/families/pindral/NX_LocalWebUserServer.h"
#include "editor/ui/families/pindral/WebPanelNameDlg.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Each test starts on a fresh temporary database, so a configuration added by one test is never
// listed in another. The prompts are installed for the whole process, not for this server alone,
// which is why TearDown clears them. The tests queue their answers on a ModalScript before they
// call the server, because the call returns only when the dialog has ended.
class WebPanelNameDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    InstallWebPanelPrompts();
    const std::string folder = testenv::MakeTempDir("web-prompts");
    m_server.SetDatabaseName("site.vtdb");
    m_server.SetDatabasePath((folder + "/site.vtdb").c_str());
    m_server.SetFrameKey("GW_1");
  }
  void TearDown() override { SetWebPanelPrompts(nullptr); }
  CNX_LocalWebUserServer m_server;
};

TEST_F(WebPanelNameDlgTest, ANewConfigurationTakesTheChosenStyleAndName) {
  using D = CWebPanelNameDlg;
  {
    uitest::ModalScript script;
    script.Dialog(D::IDD, [](CDialog& d) {
      EXPECT_TRUE(uitest::LayoutFaults(d).empty());
      uitest::PickCombo(d, D::IDC_STYLE, "32x4");
      // No name: asked again.
      uitest::Click(d, IDOK);
      uitest::Type(d, D::IDC_NAME, "  Studio  ");
      uitest::Screenshot(d, testenv::ArtifactPath("web-panel-new.png").c_str());
      uitest::Click(d, IDOK);
    });
    // Raised by the first OK, while the dialog's action is still running, so it must be queued
    // before AddPanelConfiguration is called.
    script.MessageBox("", "Please enter a name for the web panel configuration.", IDOK);
    EXPECT_EQ(m_server.AddPanelConfiguration(), 1);
  }
  // Kind 7 is what picking "32x4" gives, and the spaces typed around the name are gone.
  EXPECT_EQ(std::string(m_server.GetPanelConfigurationNames(7)), "Studio");
  // Cancel adds nothing.
  {
    uitest::ModalScript script;
    script.Dialog(D::IDD, [](CDialog& d) { uitest::Click(d, IDCANCEL); });
    EXPECT_EQ(m_server.AddPanelConfiguration(), 0);
  }
  EXPECT_EQ(std::string(m_server.GetPanelConfigurationNames(7)), "Studio");
}

TEST_F(WebPanelNameDlgTest, EditingRenamesTheConfiguration) {
  using D = CWebPanelNameDlg;
  {
    uitest::ModalScript script;
    script.Dialog(D::IDD, [](CDialog& d) {
      uitest::PickCombo(d, D::IDC_STYLE, "Index");
      uitest::Type(d, D::IDC_NAME, "Lobby");
      uitest::Click(d, IDOK);
    });
    ASSERT_EQ(m_server.AddPanelConfiguration(), 1);
  }
  // Lobby becomes the default first, so that the last check can show the default following the
  // rename.
  m_server.SetDefaultPanelConfiguration(1, "Lobby");
  {
    uitest::ModalScript script;
    script.Dialog(D::IDD, [](CDialog& d) {
      EXPECT_EQ(std::string(uitest::Text(d, D::IDC_NAME)), "Lobby");
      // A rename cannot move the configuration to another style: the prompt has no style list at
      // all.
      EXPECT_EQ(d.GetDlgItem(D::IDC_STYLE), nullptr);
      EXPECT_TRUE(uitest::LayoutFaults(d).empty());
      // The field already holds "Lobby", which has to be replaced and not added to.
      uitest::Retype(d, D::IDC_NAME, "Front Desk");
      uitest::Screenshot(d, testenv::ArtifactPath("web-panel-rename.png").c_str());
      uitest::Click(d, IDOK);
    });
    m_server.EditPanelConfiguration(1, "Lobby");
  }
  EXPECT_EQ(std::string(m_server.GetPanelConfigurationNames(1)), "Front Desk");
  EXPECT_EQ(std::string(m_server.GetDefaultPanelConfiguration(1)), "Front Desk");
}

}  // namespace
