// The OK path of "Change Protocol Settings" against the engine host, the
// router simulator's Stravel frames and an FTP server on the frame's
// address: the access request, "protocols.xml" sent into "vflash:", the
// file notification, and each way it can fail.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/link/FtpTransfer.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/families/stravel/ProtocolXMLParseDefnFile.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/ui/families/stravel/ProtocolXMLGUIEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/testing/UiHarness.h"

namespace protocollive {

using Sheet = CProtocolXMLGUIEditSheet;

// RunOk picks the path by frame number: frame 6 lets the access request through, frame 7 refuses
// it.
constexpr char kFrames[] =
    "device 6 family=stravel version=2.5\n"
    "device 7 family=stravel access=refuse:10\n";

class ProtocolSettingsLiveTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    uitest::InitUi();
    // TearDown puts the default WaitSettings back, so that later tests do not run with these
    // waits.
    UseFixedWaits(2, 3);
    InstallFtpTransferDialog();
    m_ctx.SetDatabasePath(DbPath("studio.rdb"));
    RegisterStravelDeviceClasses();
    InstallStravelFrameEditor(StravelFrameEditAccess());
    m_defs.FillTypeLists();
    // The one "No" here is the value YesSendsTheDocumentIntoFlashAndTellsTheFrame expects in
    // strOutputPresence after reading the file back.
    m_protocols = {{"Pass", "XYPassThrough", "Yes", "No", "Yes", "", {}}};
    m_xml.GetPorts() = {{"Serial1", "Serial", "COM1", "Yes"}};
    ServerEntry server;
    server.strName = "Net";
    server.strType = "XYNetServer";
    server.strListeningPort = "52112";
    server.strEnabled = "Yes";
    server.connectTo = {{"Protocol", "XY"}};
    m_xml.GetServers() = {server};
  }
  // The port setting, the transfer runner and the wait settings outlive the fixture object, so
  // they are reset here before the base class tears down. The last check fails a test that leaves
  // a window open.
  void TearDown() override {
    WriteProfileInt("DeviceNetwork", "FtpPort", 0);
    SetFtpTransferRunner(nullptr);
    CNX_DownloadableDeviceInterface::SetWaitSettings(CNX_DownloadableDeviceInterface::WaitSettings());
    PanelLinkTest::TearDown();
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // The fixture's own channel is detached before it is released. m_channel is null from here on,
  // and the tests look at the traffic through Sent() instead.
  void StartFrames() {
    StartPanelLink(kFrames);
    m_channel->DetachFromEngine();
    m_channel.reset();
  }
  void StartFtp() {
    const char* program = std::getenv("VT_PROGRAM_DIR");
    // The value is copied because the pointer from getenv may no longer be valid once the variable
    // is unset.
    const std::string kept = program != nullptr ? program : "";
    unsetenv("VT_PROGRAM_DIR");
    const bool bStarted = m_ftp.Start("", "127.0.0.3");
    // The variable is restored before the assertion, so a server that fails to start does not
    // leave the environment changed.
    if (program != nullptr) setenv("VT_PROGRAM_DIR", kept.c_str(), 1);
    ASSERT_TRUE(bStarted);
    ::mkdir((m_ftp.Root() + "/vflash:").c_str(), 0755);
    // The port is known only once the server runs, so the setting is written after Start.
    WriteProfileInt("DeviceNetwork", "FtpPort", m_ftp.Port());
  }
  CStravelRouter Frame(int nFrameId) {
    CStravelRouter frame;
    frame.SetFrameID(nFrameId);
    frame.SetFtpUserName("dev");
    frame.SetFtpPassword("secret");
    // This has to be the address StartFtp gives the server, otherwise the transfer finds nobody
    // there. at(0) throws if the frame has no network port.
    frame.GetNetworkPorts()->GetPorts().at(0).SetCurrentIPAddress("127.0.0.3");
    return frame;
  }
  // The sheet on frame nFrameId, run under the test's script; its
  // WasFrameUpdated.
  int RunOk(int nFrameId, const std::string& localPath) {
    // The sheet gets a pointer to this local frame. Being declared first, the frame is destroyed
    // after the sheet.
    CStravelRouter frame = Frame(nFrameId);
    Sheet sheet(&frame, localPath.c_str(), &m_xml, &m_protocols, &m_defs.GetDefinitionList());
    sheet.m_nFrameId = nFrameId;
    sheet.DoModal();
    return sheet.WasFrameUpdated();
  }
  // Queues the click on OK and the answer to the question that follows. Call it before RunOk,
  // whose DoModal blocks until the script has closed the sheet, and queue further boxes after it
  // in the order they appear.
  static void PressOk(uitest::ModalScript& script, int nAnswer) {
    script.Sheet(Sheet::kCaption, [](CWnd& wnd) { uitest::Click(wnd, IDOK); });
    script.MessageBox(Sheet::kQuestionCaption, Sheet::kDownloadQuestion, nAnswer);
  }
  std::vector<std::string> JLines() const { return Sent("J:"); }
  std::string Remote() const { return m_ftp.Root() + "/vflash:/protocols.xml"; }
  static bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
  }

  CNX_EditorContextFixture m_ctx;
  // Declared after m_ctx, so the scope is built on a finished context and ends before it.
  CNX_EditorContextScope m_scope{m_ctx};
  devicecomm_test::FtpServer m_ftp;
  CStravelXML m_xml;
  std::vector<ProtocolEntry> m_protocols;
  CProtocolXMLParseDefnFile m_defs;
};

TEST_F(ProtocolSettingsLiveTest, YesSendsTheDocumentIntoFlashAndTellsTheFrame) {
  StartFrames();
  StartFtp();
  const std::string local = DbPath("protocols.xml");
  uitest::ModalScript script(120000);
  PressOk(script, IDYES);
  // The empty handler only expects the transfer dialog and presses nothing in it.
  script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
  script.MessageBox(Sheet::kQuestionCaption, Sheet::kUpdated, IDOK);
  EXPECT_EQ(RunOk(6, local), 1);
  // Zero pending steps means that each expected box really appeared.
  EXPECT_EQ(script.Pending(), 0);
  const std::string written = testenv::ReadFile(local);
  EXPECT_NE(written.find("<Sv-Protocols Date=\"20051220\" Version=\"0.1\">"), std::string::npos) << written;
  EXPECT_EQ(testenv::ReadFile(Remote()), written);
  const std::vector<std::string> lines = JLines();
  ASSERT_EQ(lines.size(), 2u);
  // The access request comes first and the file notification second. The second field is the frame
  // number, 6 here and 7 in the refusal test.
  EXPECT_EQ(lines[0], "J:0,6,?,9,1");
  EXPECT_EQ(lines[1], "J:0,6,?,3,1,20,CURRENT");
  // The records read back as they were sent.
  CStravelXML back;
  std::vector<ProtocolEntry> protocols;
  ASSERT_EQ(back.ReadProtocols(local.c_str(), protocols), 0);
  EXPECT_EQ(protocols[0].strOutputPresence, "No");
  EXPECT_EQ(back.GetServers().size(), 1u);
}

TEST_F(ProtocolSettingsLiveTest, NoWritesNothing) {
  StartFrames();
  StartFtp();
  const std::string local = DbPath("protocols.xml");
  uitest::ModalScript script(120000);
  PressOk(script, IDNO);
  EXPECT_EQ(RunOk(6, local), 0);
  EXPECT_FALSE(Exists(local));
  EXPECT_FALSE(Exists(Remote()));
  // No J: line at all shows that the question is answered before access is requested.
  EXPECT_TRUE(JLines().empty());
}

TEST_F(ProtocolSettingsLiveTest, ARefusingFrameGetsNoFile) {
  StartFrames();
  StartFtp();
  const std::string local = DbPath("protocols.xml");
  uitest::ModalScript script(120000);
  PressOk(script, IDYES);
  script.MessageBox(Sheet::kQuestionCaption, Sheet::kNoAccess, IDOK);
  EXPECT_EQ(RunOk(7, local), 0);
  EXPECT_EQ(script.Pending(), 0);
  // The missing local file shows that the document is saved only once access is granted.
  EXPECT_FALSE(Exists(local));
  EXPECT_FALSE(Exists(Remote()));
  // Three access requests, no notification.
  const std::vector<std::string> lines = JLines();
  EXPECT_EQ(lines.size(), 3u);
  for (const std::string& l : lines) EXPECT_EQ(l, "J:0,7,?,9,1");
}

TEST_F(ProtocolSettingsLiveTest, AFailedTransferOrAnUnsavedDocumentIsNotNotified) {
  StartFrames();
  StartFtp();
  {
    // The server cannot store the file where a folder of its name is.
    ::mkdir(Remote().c_str(), 0755);
    // Each case has its own block, so the first script is gone before the second starts.
    uitest::ModalScript script(120000);
    PressOk(script, IDYES);
    script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
    script.MessageBox(Sheet::kQuestionCaption, Sheet::kNotUpdated, IDOK);
    EXPECT_EQ(RunOk(6, DbPath("protocols.xml")), 0);
    ::rmdir(Remote().c_str());
  }
  {
    uitest::ModalScript script(120000);
    PressOk(script, IDYES);
    script.MessageBox(Sheet::kQuestionCaption, Sheet::kNotUpdated, IDOK);
    // The parent folders do not exist, so saving fails. No transfer dialog is queued, and the user
    // gets the same message as after a failed transfer.
    EXPECT_EQ(RunOk(6, DbPath("missing/folder/protocols.xml")), 0);
    EXPECT_EQ(script.Pending(), 0);
  }
  EXPECT_FALSE(Exists(Remote()));
  // Access requests are allowed here, but a notification line from either case would fail the
  // comparison.
  for (const std::string& l : JLines()) EXPECT_EQ(l, "J:0,6,?,9,1");
}

// Neither StartFrames nor StartFtp runs here, which is the difference from the other tests;
// Frame() still sets a user name and password.
TEST_F(ProtocolSettingsLiveTest, WithoutAnFtpLoginNothingIsAsked) {
  uitest::ModalScript script(120000);
  PressOk(script, IDYES);
  script.MessageBox(Sheet::kQuestionCaption, Sheet::kNoFtpLogin, IDOK);
  EXPECT_EQ(RunOk(6, DbPath("protocols.xml")), 0);
  EXPECT_EQ(script.Pending(), 0);
}

}  // namespace protocollive
