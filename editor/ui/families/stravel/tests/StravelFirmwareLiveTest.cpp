// The Firmware page's upgrade against the engine host, the router
// simulator's Stravel frame and the FTP server at the frame's address: the
// other programs attached to the engine stop it first; a crosspoint card's
// package goes through the warning and the upgrade dialog into the frame's
// firmware folder, and the rows stay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/TestArchives.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/ui/devicecomm/UpgradeProgressDlg.h"
#include "editor/ui/devicecomm/UpgradeWarningDialog.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/StravelControlPage.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFirmwarePage.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "engine/RouterEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace fwlivetest {

using Sheet = CStravelEditSheet;
using Page = CStravelFirmwarePage;
namespace fs = std::filesystem;

// Frame 8 installs every package it is sent.
constexpr char kFrames[] = "device 8 family=stravel ftp=dev,c2VjcmV0 addresses=127.0.0.3\n";

// Drives the firmware upgrade through the real sheet and dialogs against a simulated frame, an
// engine and a local FTP server. SetUp moves the settings and data folders to temporary ones, puts
// a package there and builds a frame with one crosspoint card at 3.5. A test calls Start first,
// which leaves the editor as the one engine client, then scripts the sheet with UpgradeOnPage and
// opens it with RunSheet. The outcome is read back from the FTP log through Stored, from the
// server's folder and from the commands sent to the frame.
class StravelFirmwareLiveTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    uitest::InitUi();
    setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
    const std::string data = testenv::MakeTempDir("data");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // This path lies below XDG_DATA_HOME, where the page looks for packages, so the variable has
    // to be set before a sheet is opened.
    m_firmware = data + "/vantrel/Firmware";
    fs::create_directories(m_firmware);
    SetTimeScale(0.1);
    UseFixedWaits(1, 3);
    m_app.WriteProfileInt(Sheet::kProfileSection, Sheet::kFirmwareKey, 1);
    m_app.WriteProfileInt("Stravel", CStravelControlPage::kWarnKey, 0);
    m_ctx.SetDatabasePath(DbPath("studio.rdb"));
    // The sheet's pages reach this test's device list, never an earlier one's.
    StravelFrameEditAccess access;
    // The lambda captures this fixture, so the installed access must not outlive it; TearDown
    // replaces it with an empty one.
    access.getDeviceList = [this] { return &m_list; };
    InstallStravelFrameEditor(access);
    // The package of the crosspoint card.
    ASSERT_TRUE(devicecomm_test::MakeZip(m_firmware + "/SV-XP_4_0.zip", {{"xp.bin", "XPXP"}, {"xp-notes.txt", "n"}}));
    // The frame as its last snapshot left it: one crosspoint card at 3.5.
    const std::string snapshot = DbPath("frame_snap_8.xml");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the frame is given its path.
    std::ofstream(snapshot) << "<SV-HW-CONFIG>\n  <Frame Type=\"SV-FR\"/>\n  <DeviceGroups>\n"
                               "    <Group Name=\"Crosspoint Cards\">\n"
                               "      <Slot Id=\"1\"><Detected Device=\"SV-XP\" SWVersion=\"3.5\"/></Slot>\n"
                               "    </Group>\n  </DeviceGroups>\n</SV-HW-CONFIG>\n";
    m_frame.SetFrameID(8);
    m_frame.SetFrameName(CString("Stravel 8"));
    m_frame.SetFrameSize(8);
    m_frame.SetDetectedFrameSize(8);
    m_frame.ResetCardSlots(true);
    m_frame.ResetCardSlots(false);
    m_frame.GetMatrixManager()->AddMatrix(new CNX_Matrix);
    m_frame.SetSnapshotPath(snapshot.c_str());
    m_frame.SetFtpUserName("dev");
    m_frame.SetFtpPassword("secret");
    // The same address stands in kFrames and in the FTP server's start call; if one of the three
    // differed, the upgrade would look for the frame in the wrong place.
    m_frame.GetNetworkPorts()->GetPorts().at(0).SetCurrentIPAddress("127.0.0.3");
    CStravelXpointCardMng* pXpoints = m_frame.GetXpointCardManager();
    pXpoints->RemoveAllCards();
    pXpoints->CreateCards(8);
    pXpoints->GetCard(0)->SetPresent(1);
    // 0x0305 is 3.5, the version the snapshot reports for this card.
    pXpoints->GetCard(0)->SetVersion(0x0305);
  }
  void TearDown() override {
    InstallStravelFrameEditor(StravelFrameEditAccess());
    // The wait settings belong to the class and not to an object, so the shortened ones would
    // carry over into later tests.
    CNX_DownloadableDeviceInterface::SetWaitSettings(CNX_DownloadableDeviceInterface::WaitSettings());
    WriteProfileInt("DeviceNetwork", "FtpPort", 0);
    PanelLinkTest::TearDown();
    unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // The simulator, the engine and the FTP server with the frame's firmware
  // folder; the test's own channel is let go, the upgrade opens one.
  void Start() {
    StartPanelLink(kFrames);
    // A failed ASSERT inside StartPanelLink returns from that function alone, so the caller has to
    // look for it before going on. The tests do the same after Start.
    if (HasFatalFailure()) return;
    m_channel->DetachFromEngine();
    m_channel.reset();
    // The editor is one program on the engine: its relay window alone.
    CloseEngineSession(m_window->GetSafeHwnd());
    // The baseline for the client counts: a test that adds windows expects their number plus this
    // one.
    ASSERT_EQ(GetClientCount(), 1);
    RegisterStravelInterface();
    // The variable is hidden just while the FTP server starts. Its text is copied first, since the
    // pointer from getenv need not survive unsetenv, and it is restored before the ASSERT, which
    // could otherwise return with it still unset.
    const char* program = std::getenv("VT_PROGRAM_DIR");
    const std::string kept = program != nullptr ? program : "";
    unsetenv("VT_PROGRAM_DIR");
    const bool bStarted = m_ftp.Start("", "127.0.0.3");
    if (program != nullptr) setenv("VT_PROGRAM_DIR", kept.c_str(), 1);
    ASSERT_TRUE(bStarted);
    // The upgrade stores its files in this folder, so it has to exist under the server's root
    // beforehand.
    fs::create_directories(m_ftp.Root() + "/ramfs2:TAR");
    WriteProfileInt("DeviceNetwork", "FtpPort", m_ftp.Port());
  }
  // The sheet on the firmware page with the crosspoint card's row; then
  // "Upgrade" and what the body checks; the sheet is cancelled.
  void UpgradeOnPage(uitest::ModalScript& script, const std::function<void(Page&)>& after) {
    // This function merely registers the handler, which runs later inside RunSheet. That is why
    // after is captured by value: the caller's temporary is gone by then.
    script.Sheet(Sheet::kEditCaption, [&, after](CWnd& wnd) {
      Sheet& sheet = dynamic_cast<Sheet&>(wnd);
      ASSERT_EQ(sheet.GetXml().LoadHelperDefinitionsFrom(STRAVEL_RESOURCES "/TEStravelHelper.xml"), 0);
      auto* page = dynamic_cast<Page*>(sheet.GetSlot(Sheet::kFirmwareSlot));
      ASSERT_NE(page, nullptr);
      sheet.SetActivePage(page);
      uitest::Drain();
      // Crosspoint slot 1 is the second node of the first row.
      uitest::Click(*page, Page::kXpointFirst + 1);
      uitest::Drain();
      page->OnAssign();
      ASSERT_EQ(page->GetList().GetItemCount(), 1);
      EXPECT_EQ(page->GetList().GetItemText(0, 3), "4.0");
      page->GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
      uitest::Drain();
      uitest::Click(*page, Page::IDC_UPGRADE);
      uitest::Drain();
      after(*page);
      uitest::Click(sheet, IDCANCEL);
    });
  }
  void RunSheet() {
    Sheet sheet(Sheet::kEditCaption, Sheet::kEditing, &m_frame);
    sheet.DoModal();
  }
  // Walks the log a line at a time and keeps the names of the STOR commands in upload order. For
  // "STOR xp.bin" starting at 0 the newline is at 11, so the name is the 11 - 0 - 5 = 6 characters
  // from position 5. A last line without a newline is not read.
  std::vector<std::string> Stored() const {
    std::vector<std::string> out;
    const std::string log = m_ftp.Commands();
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
      if (log.compare(at, 5, "STOR ") == 0) out.push_back(log.substr(at + 5, end - at - 5));
    return out;
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_ctx;
  // Built from m_ctx, so it is declared after it and destroyed before it.
  CNX_EditorContextScope m_scope{m_ctx};
  devicecomm_test::FtpServer m_ftp;
  CStravelRouter m_frame;
  std::string m_firmware;
  CNX_DeviceList m_list;
};

TEST_F(StravelFirmwareLiveTest, OtherProgramsOnTheEngineStopTheUpgrade) {
  Start();
  if (HasFatalFailure()) return;
  const struct {
    int others;
    const char* text;
  } cases[] = {
      {1, "There is a Vantrel panel currently running.  Please close the panel before continuing with the firmware "
          "upgrade"},
      {2, "There are Vantrel panels currently running.  Please close those panels before continuing with the "
          "firmware upgrade"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.others);
    while (static_cast<int>(m_extra.size()) < c.others) AddWindow();
    // Windows from the first case stay attached, so the second adds one more: 2 clients, then 3.
    ASSERT_EQ(GetClientCount(), c.others + 1);
    uitest::ModalScript script;
    UpgradeOnPage(script, [](Page& page) { EXPECT_EQ(page.GetList().GetItemCount(), 1); });
    script.MessageBox("Warning", c.text, IDOK);
    RunSheet();
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_TRUE(Stored().empty());
  // Neither a file nor the upgrade command went out, so the request ended at the warning.
  EXPECT_TRUE(Sent("J:0,8,?,3").empty());
}

TEST_F(StravelFirmwareLiveTest, ACrosspointPackageReachesTheFramesFirmwareFolderAndTheRowsStay) {
  Start();
  if (HasFatalFailure()) return;
  uitest::ModalScript script(240000);
  UpgradeOnPage(script, [](Page& page) {
    EXPECT_EQ(page.GetList().GetItemCount(), 1);
    EXPECT_EQ(page.GetLastTypes(), (std::vector<CString>{"SV-XP"}));
  });
  script.Dialog(UpgradeWarningDialog::IDD, [](CDialog& d) {
    uitest::Tick(d, UpgradeWarningDialog::IDC_READ_README, true);
    uitest::Click(d, IDOK);
  });
  script.Dialog(CUpgradeProgressDlg::IDD, [](CDialog& d) {
    // The test takes the appearance of the OK button as the end of the upgrade; clicking earlier
    // would find no button to press.
    ASSERT_TRUE(uitest::WaitFor([&] { return uitest::Visible(d, IDOK); }, 180000));
    EXPECT_TRUE(uitest::Screenshot(d, testenv::ArtifactPath("stravel-firmware-upgrade.png").c_str()));
    uitest::Click(d, IDOK);
  });
  RunSheet();
  EXPECT_EQ(script.Pending(), 0);
  const std::vector<std::string> stored = Stored();
  ASSERT_FALSE(stored.empty());
  // The document has to be stored last, after the files it names, so the frame does not read it
  // before they are there.
  EXPECT_EQ(stored.back(), "sv-firmware.xml");
  EXPECT_NE(std::find(stored.begin(), stored.end(), "xp.bin"), stored.end());
  EXPECT_NE(std::find(stored.begin(), stored.end(), "xp-notes.txt"), stored.end());
  std::ifstream in(m_ftp.Root() + "/ramfs2:TAR/xp.bin");
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), "XPXP");
  // The document names the crosspoint card's group and its files.
  std::ifstream doc(m_ftp.Root() + "/ramfs2:TAR/sv-firmware.xml");
  std::stringstream text;
  text << doc.rdbuf();
  EXPECT_NE(text.str().find("Crosspoint Cards"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("xp.bin"), std::string::npos) << text.str();
  // The whole vector is compared, so a second upgrade command for the frame would fail the test as
  // well.
  EXPECT_EQ(Sent("J:0,8,?,3,1,1000,"), (std::vector<std::string>{"J:0,8,?,3,1,1000,sv-firmware.xml"}));
}

}  // namespace fwlivetest
