// The control page's buttons that talk to the frame, against the engine
// host, the router simulator's Stravel frames and an FTP server on the
// frame's address: "Restart Agent" (the access check and the restart
// command in the simulator's log; a refusing frame or none fails) and
// "Protocols..." (both files fetched from "vflash:"; a wrong password).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/families/stravel/StravelControlPage.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace livetest {

using Control = CStravelControlPage;
using Sheet = CStravelEditSheet;

// Frame 6 answers normally and frame 7 refuses access. An id absent from this list, such as 0x20,
// stands for a frame that is not there.
constexpr char kFrames[] =
    "device 6 family=stravel version=2.5\n"
    "device 7 family=stravel access=refuse:10\n";
constexpr const char* kRestart = "You are about to restart all SNMP agents.\nAre you sure you want to continue?";
constexpr const char* kFailed = "Failed to reset the SNMP Agent";

// Joins the panel link of the base class with an FTP server and a replacement for the protocol
// sheet, so a click on the control page runs the real transfer and messaging code up to the point
// where the sheet would open.
class StravelControlPageLiveTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    uitest::InitUi();
    UseFixedWaits(2, 3);
    InstallFtpTransferDialog();
    // The fetched protocols.xml is expected beside this database, since the test builds both paths
    // with DbPath().
    m_ctx.SetDatabasePath(DbPath("studio.rdb"));
    RegisterStravelDeviceClasses();
    StravelFrameEditAccess access;
    // Takes the place of the real protocol sheet. Each request is kept for the test to inspect,
    // and the return value tells the control page whether protocols were changed.
    access.runProtocolSheet = [this](StravelProtocolSheetRequest& request) {
      m_protocolSheets.push_back(request);
      // The second sheet reports changed protocols.
      return m_protocolSheets.size() == 2 ? 1 : 0;
    };
    InstallStravelFrameEditor(access);
  }
  // The FTP port, the transfer runner and the wait settings outlive a single test, so they are put
  // back before the base class shuts down.
  void TearDown() override {
    WriteProfileInt("DeviceNetwork", "FtpPort", 0);
    SetFtpTransferRunner(nullptr);
    CNX_DownloadableDeviceInterface::SetWaitSettings(CNX_DownloadableDeviceInterface::WaitSettings());
    PanelLinkTest::TearDown();
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // The simulator with the frames; the page's channel attaches itself.
  void StartFrames() {
    StartPanelLink(kFrames);
    m_channel->DetachFromEngine();
    m_channel.reset();
  }
  // The server from the test program's folder.
  void StartFtp() {
    const char* program = std::getenv("VT_PROGRAM_DIR");
    // Copied because the pointer from getenv() may no longer be valid once the variable is
    // removed.
    const std::string kept = program != nullptr ? program : "";
    unsetenv("VT_PROGRAM_DIR");
    const bool bStarted = m_ftp.Start("", "127.0.0.3");
    // Restored before the ASSERT, so that a server that fails to start does not leave the variable
    // missing for later tests.
    if (program != nullptr) setenv("VT_PROGRAM_DIR", kept.c_str(), 1);
    ASSERT_TRUE(bStarted);
    ::mkdir((m_ftp.Root() + "/vflash:").c_str(), 0755);
    // The test server's port is passed on through the profile, which TearDown() resets to 0.
    WriteProfileInt("DeviceNetwork", "FtpPort", m_ftp.Port());
  }
  CStravelRouter Frame(int nFrameId) {
    CStravelRouter frame;
    frame.SetFrameID(nFrameId);
    frame.SetFrameName(CString("Stravel"));
    frame.GetMatrixManager()->AddMatrix(new CNX_Matrix);
    frame.SetFtpUserName("dev");
    frame.SetFtpPassword("secret");
    // Must equal the address StartFtp() binds to. at(0) throws if the frame has no network port.
    frame.GetNetworkPorts()->GetPorts().at(0).SetCurrentIPAddress("127.0.0.3");
    return frame;
  }
  // The frame's edit sheet with a click on a button of the control page.
  static void ClickOnControlPage(uitest::ModalScript& script, int nButton) {
    // This just queues the clicks; they run when EditStravelFrame() opens the sheet, so it must be
    // called first. The button id is captured by value because this function has returned by then.
    script.Sheet(Sheet::kEditCaption, [nButton](CWnd& wnd) {
      auto& sheet = dynamic_cast<Sheet&>(wnd);
      // The sheet opens on the matrix page.
      sheet.SetActivePage(sheet.GetControlPage());
      uitest::Drain();
      uitest::Click(*sheet.GetControlPage(), nButton);
      // Ends the sheet once the click and its messages are done; otherwise EditStravelFrame()
      // would not return.
      uitest::Click(sheet, IDCANCEL);
    });
  }
  std::vector<std::string> JLines() const {
    std::vector<std::string> out;
    for (const std::string& l : Sent("J:")) out.push_back(l);
    return out;
  }

  CNX_EditorContextFixture m_ctx;
  CNX_EditorContextScope m_scope{m_ctx};
  devicecomm_test::FtpServer m_ftp;
  std::vector<StravelProtocolSheetRequest> m_protocolSheets;
};

TEST_F(StravelControlPageLiveTest, RestartAgentChecksAccessThenRestarts) {
  StartFrames();
  CStravelRouter frame = Frame(6);
  uitest::ModalScript script;
  ClickOnControlPage(script, Control::IDC_RESTART_AGENT);
  script.MessageBox("Restart SNMP Agent", kRestart, IDYES);
  EditStravelFrame(frame, nullptr);
  EXPECT_EQ(script.Pending(), 0);
  const std::vector<std::string> lines = JLines();
  ASSERT_EQ(lines.size(), 2u);
  // The order matters: the access check goes out first, and the restart command, the line with
  // 2000, follows when access is granted. Both lines carry the frame id 6.
  EXPECT_EQ(lines[0], "J:0,6,?,9,1");
  EXPECT_EQ(lines[1], "J:0,6,?,3,1,2000,CURRENT");
}

TEST_F(StravelControlPageLiveTest, RestartAgentAnsweredNoSendsNothingAndARefusingFrameOrNoneFails) {
  StartFrames();
  {
    CStravelRouter frame = Frame(6);
    uitest::ModalScript script;
    ClickOnControlPage(script, Control::IDC_RESTART_AGENT);
    script.MessageBox("Restart SNMP Agent", kRestart, IDNO);
    EditStravelFrame(frame, nullptr);
    // Answering No stops everything, including the access check, so the log holds no line at all.
    EXPECT_TRUE(JLines().empty());
  }
  // A frame that refuses (7) and one the simulator does not have (0x20) lead to the same failure
  // message.
  for (int id : {7, 0x20}) {
    CStravelRouter frame = Frame(id);
    uitest::ModalScript script;
    ClickOnControlPage(script, Control::IDC_RESTART_AGENT);
    script.MessageBox("Restart SNMP Agent", kRestart, IDYES);
    script.MessageBox("Restart SNMP Agent", kFailed, IDOK);
    EditStravelFrame(frame, nullptr);
    EXPECT_EQ(script.Pending(), 0) << id;
  }
  // Access checks may appear in the log here, but no restart command may follow one that failed.
  for (const std::string& l : JLines()) EXPECT_EQ(l.find(",2000,"), std::string::npos) << l;
}

TEST_F(StravelControlPageLiveTest, RestartAgentWithoutTheRouterLinkFails) {
  // StartFrames() is left out on purpose, so the restart has no router link to go through and must
  // end in the failure message without hanging.
  CStravelRouter frame = Frame(6);
  uitest::ModalScript script;
  ClickOnControlPage(script, Control::IDC_RESTART_AGENT);
  script.MessageBox("Restart SNMP Agent", kRestart, IDYES);
  script.MessageBox("Restart SNMP Agent", kFailed, IDOK);
  EditStravelFrame(frame, nullptr);
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(StravelControlPageLiveTest, ProtocolsFetchesBothFilesFromFlash) {
  StartFtp();
  ASSERT_TRUE(devicecomm_test::WriteFile(
      m_ftp.Root() + "/vflash:/protocols.xml",
      "<Sv-Protocols Date=\"20051220\" Version=\"0.1\">\n<Configurations>\n<Configuration>\n<Protocols>\n"
      "<Protocol Name=\"Pass\" Type=\"XYPassThrough\" Enabled=\"Yes\">\n<Settings InputPresence=\"Yes\" />\n"
      "</Protocol>\n</Protocols>\n<Ports>\n<Port Name=\"Serial1\" Type=\"RS422\" Device=\"COM1\" Enabled=\"Yes\" />\n"
      "</Ports>\n<Connections>\n<Connection Name=\"Names\" Type=\"XYNetClient\" Enabled=\"Yes\">\n"
      "<ConnectTo Protocol=\"XY\" />\n<Settings Server=\"10.0.0.1:52114\" />\n</Connection>\n</Connections>\n"
      "<Servers>\n</Servers>\n</Configuration>\n</Configurations>\n</Sv-Protocols>\n"));
  // The first round runs without a definitions file and the second with one. The second round is
  // also the one where the replacement sheet reports a change, so name servers are expected there
  // alone.
  for (bool withDefinitions : {false, true}) {
    if (withDefinitions) {
      ASSERT_TRUE(devicecomm_test::WriteFile(m_ftp.Root() + "/vflash:/protocol-defs.xml", "<Sv-ProtocolDefinition/>"));
    }
    CStravelRouter frame = Frame(6);
    uitest::ModalScript script(120000);
    ClickOnControlPage(script, Control::IDC_PROTOCOLS);
    // The transfer dialogs run on their own; a missing definitions file
    // shows no message.
    script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
    // One transfer dialog for each of the two files, including the round where the second file is
    // not on the server.
    script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
    EditStravelFrame(frame, nullptr);
    EXPECT_EQ(script.Pending(), 0);
    const std::string log = m_ftp.Commands();
    EXPECT_NE(log.find("RETR protocols.xml"), std::string::npos) << log;
    // The definitions file is requested in both rounds; whether it exists is learned from the
    // attempt.
    EXPECT_NE(log.find("RETR protocol-defs.xml"), std::string::npos) << log;
    // Requests pile up over the rounds, one from each, so back() is the request of the current
    // round.
    ASSERT_EQ(m_protocolSheets.size(), withDefinitions ? 2u : 1u);
    const StravelProtocolSheetRequest& request = m_protocolSheets.back();
    EXPECT_EQ(request.nFrameId, 6);
    EXPECT_EQ(request.strLocalPath, CString(DbPath("protocols.xml").c_str()));
    ASSERT_NE(request.pProtocols, nullptr);
    // The built-in definitions when the second file is missing.
    EXPECT_EQ(request.strDefinitionsPath.IsEmpty(), !withDefinitions);
    // Changed protocols name the network clients' hosts as the frame's name
    // servers, kept though the edit sheet was cancelled.
    CStringArray servers;
    frame.GetNameServers(servers);
    // Without a reported change the list stays empty. After one it holds a single host, taken from
    // the one network client in the file.
    ASSERT_EQ(servers.GetSize(), withDefinitions ? 1 : 0);
    if (withDefinitions) {
      EXPECT_EQ(servers[0], "10.0.0.1");
    }
  }
}

TEST_F(StravelControlPageLiveTest, ProtocolsWithAWrongPasswordCannotContactTheFrame) {
  StartFtp();
  CStravelRouter frame = Frame(6);
  // Only the password differs from the frame used in the successful test, so the failure comes
  // from the login.
  frame.SetFtpPassword("wrong");
  uitest::ModalScript script(120000);
  ClickOnControlPage(script, Control::IDC_PROTOCOLS);
  // No transfer dialog is queued: the login failure has to show up as this message instead.
  script.MessageBox("",
                    "Unable to contact the frame.  Please verify that TE has the\ncorrect username, password and IP "
                    "address for this frame.",
                    IDOK);
  EditStravelFrame(frame, nullptr);
  EXPECT_EQ(script.Pending(), 0);
  // Without the protocols file there is nothing to edit, so the protocol sheet must not be opened.
  EXPECT_TRUE(m_protocolSheets.empty());
}

}  // namespace livetest
