// The Stravel frame upgrade against the engine host, the router simulator's
// Stravel frame and the test FTP server at the frame's address, on the
// scaled clock: the files a package sends and in which order, the frame's
// replies followed to success or failure, what comes back into the program
// folder, stopping and closing while files go, the upgrade log, the
// router-link notices and the warning before it all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "editor/base/utilities/ScanPath.h"
#include "editor/link/DevicePortSettings.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/TestArchives.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/devicecomm/CommSettingsHost.h"
#include "editor/ui/devicecomm/StravelFirmwareUpgrade.h"
#include "editor/ui/devicecomm/UpgradeProgressDlg.h"
#include "editor/ui/devicecomm/UpgradeWarningDialog.h"
#include "editor/ui/devicecomm/tests/DialogFit.h"
#include "engine/EngineCodes.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Dlg = CUpgradeProgressDlg;
using devicecomm_test::ArchiveEntry;

// Frame 8 installs every package, frame 9 fails its first, frame A never
// answers; each has the test server's login at 127.0.0.3.
constexpr char kFrames[] =
    "device 8 family=stravel ftp=dev,c2VjcmV0 addresses=127.0.0.3\n"
    "device 9 family=stravel ftp=dev,c2VjcmV0 addresses=127.0.0.3 firmware=fail:1\n"
    "device A family=stravel ftp=dev,c2VjcmV0 addresses=127.0.0.3 firmware=silent\n";

// The link settings the dialog changes, as the document would take them.
class RecordingHost : public CCommSettingsHost {
 public:
  BOOL ApplyIpFailover(BOOL b) override {
    failover = b ? 1 : 0;
    return TRUE;
  }
  BOOL ApplyIpRetries(int n) override {
    retries = n;
    return TRUE;
  }
  BOOL GetIpFailover(int& n) const override {
    n = failover;
    return TRUE;
  }
  BOOL GetIpRetries(int& n) const override {
    n = retries;
    return TRUE;
  }
  void SetLinkNoticeReceiver(HWND h) override { receiver = h; }
  int failover = 0;
  int retries = 3;
  HWND receiver = 0;
};

// Runs an action once, from a timer, as soon as a condition holds: the
// files go inside the dialog's own step, which a test's wait below it on
// the stack cannot see until the step ends.
class WhenSeen {
 public:
  WhenSeen(std::function<bool()> pred, std::function<void()> action)
      : m_pred(std::move(pred)), m_action(std::move(action)) {
    s_self = this;
    m_id = ::SetTimer(0, 0, 20, &WhenSeen::Tick);
  }
  ~WhenSeen() {
    ::KillTimer(0, m_id);
    s_self = nullptr;
  }
  bool Done() const { return m_done; }

 private:
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    WhenSeen* self = s_self;
    if (self == nullptr || self->m_done || !self->m_pred()) return;
    self->m_done = true;
    self->m_action();
  }
  static inline WhenSeen* s_self = nullptr;
  std::function<bool()> m_pred;
  std::function<void()> m_action;
  UINT_PTR m_id = 0;
  bool m_done = false;
};

class UpgradeTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    uitest::InitUi();
    setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
    SetTimeScale(0.1);
    UseFixedWaits(1, 3);
    m_previousHost = SetCommSettingsHost(&m_host);
    m_program = testenv::MakeTempDir("program");
    m_work = m_program + "/Upgrade";
    m_firmware = m_program + "/Firmware";
    std::filesystem::create_directories(m_work);
    std::filesystem::create_directories(m_firmware);
  }
  void TearDown() override {
    SetCommSettingsHost(m_previousHost);
    CNX_DownloadableDeviceInterface::SetWaitSettings(CNX_DownloadableDeviceInterface::WaitSettings());
    WriteProfileInt("DeviceNetwork", "FtpPort", 0);
    PanelLinkTest::TearDown();
  }

  // The simulator, the engine and the FTP server (extra members for its
  // configuration); the test's own channel is let go, the dialog opens one.
  void Start(const std::string& extra = "") {
    StartPanelLink(kFrames);
    if (HasFatalFailure()) return;
    m_channel->DetachFromEngine();
    m_channel.reset();
    RegisterStravelInterface();
    // The server starts from the test program's folder.
    const char* program = std::getenv("VT_PROGRAM_DIR");
    const std::string kept = program != nullptr ? program : "";
    unsetenv("VT_PROGRAM_DIR");
    const bool bStarted = m_ftp.Start(extra, "127.0.0.3");
    if (program != nullptr) setenv("VT_PROGRAM_DIR", kept.c_str(), 1);
    ASSERT_TRUE(bStarted);
    std::filesystem::create_directories(m_ftp.Root() + "/ramfs2:TAR");
    WriteProfileInt("DeviceNetwork", "FtpPort", m_ftp.Port());
  }
  void Reach(int nFrameId) {
    m_frame.SetFrameID(nFrameId);
    m_frame.SetFtpUserName("dev");
    m_frame.SetFtpPassword("secret");
    m_frame.GetNetworkPorts()->GetPorts()[0].SetCurrentIPAddress("127.0.0.3");
  }
  // A module of a type with its package.
  CMatrixDisplayInfo& Module(const char* type, int nSlot, const std::string& package) {
    m_rows.push_back(std::make_unique<CMatrixDisplayInfo>());
    CMatrixDisplayInfo& row = *m_rows.back();
    row.SetName(type);
    row.SetSlot(nSlot);
    row.SetItemKind(1);
    row.GetFileList().emplace_back(package.c_str());
    return row;
  }
  // A frame's module of a type whose package is a plain file.
  void PlainModule(int nFrameId, const char* type, const char* file, const std::string& bytes) {
    Reach(nFrameId);
    const std::string package = DbPath(file);
    ASSERT_TRUE(devicecomm_test::WriteFile(package, bytes));
    Module(type, 1, package);
  }
  // The modules, their types in order and the folders.
  void Prepare(Dlg& dlg) {
    std::vector<std::string> types;
    for (const auto& row : m_rows) {
      dlg.AddModule(row.get());
      const std::string type(row->GetName());
      if (std::find(types.begin(), types.end(), type) == types.end()) {
        types.push_back(type);
        dlg.AddModuleType(type.c_str());
      }
    }
    dlg.SetProgramFolder(m_program.c_str());
    dlg.SetWorkFolder(m_work.c_str());
    dlg.SetConfigPath((m_work + "/sv-firmware.xml").c_str());
    dlg.SetFirmwareFolder(m_firmware.c_str());
  }
  // The files the server took, in order.
  std::vector<std::string> Stored() const {
    std::vector<std::string> out;
    const std::string log = m_ftp.Commands();
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
      if (log.compare(at, 5, "STOR ") == 0) out.push_back(log.substr(at + 5, end - at - 5));
    return out;
  }
  // Runs the dialog to its end buttons, then OK.
  void RunToEnd(Dlg& dlg, const char* picture = nullptr) {
    uitest::ModalScript script(240000);
    script.Dialog(Dlg::IDD, [&](CDialog& d) {
      ASSERT_TRUE(uitest::WaitFor([&] { return uitest::Visible(d, IDOK); }, 180000)) << std::string(dlg.GetLogText());
      EXPECT_FALSE(uitest::Visible(d, Dlg::IDC_STOP));
      if (picture != nullptr) dialogfit::Picture(d, picture);
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  std::string UpgradeLog() const { return devicecomm_test::ReadFile(m_firmware + "/upgradeLog.txt"); }

  RecordingHost m_host;
  CCommSettingsHost* m_previousHost = nullptr;
  devicecomm_test::FtpServer m_ftp;
  CStravelRouter m_frame;
  std::vector<std::unique_ptr<CMatrixDisplayInfo>> m_rows;
  std::string m_program, m_work, m_firmware;
};

TEST_F(UpgradeTest, APackageSendsItsFilesTheDocumentLastAndCopiesBackItsOwnXml) {
  Start();
  if (HasFatalFailure()) return;
  Reach(8);
  const std::string package = DbPath("input.zip");
  ASSERT_TRUE(devicecomm_test::MakeZip(package, {{"a.bin", "AAAA"},
                                                 {"b.xml", "<b/>"},
                                                 {"protocols.xml", "<p/>"},
                                                 {"tar.exe", "tool"},
                                                 {"x.zip", "nested"}}));
  Module("SV-IN", 2, package);
  Dlg dlg(m_frame);
  Prepare(dlg);
  RunToEnd(dlg, "firmware-upgrade");

  // The package's own files in the order the walk finds them, the
  // configuration document last; the tool and the nested archive stay.
  std::vector<std::string> walked;
  CScanPath walk;
  walk.Start(m_work.c_str(), [&](const char* path) { walked.push_back(std::filesystem::path(path).filename()); },
             TRUE);
  std::vector<std::string> expected;
  for (const std::string& name : walked)
    if (name == "a.bin" || name == "b.xml" || name == "protocols.xml") expected.push_back(name);
  ASSERT_EQ(expected.size(), 3u);
  expected.push_back("sv-firmware.xml");
  EXPECT_EQ(Stored(), expected);
  EXPECT_TRUE(std::filesystem::exists(m_work + "/tar.exe"));
  EXPECT_EQ(devicecomm_test::ReadFile(m_ftp.Root() + "/ramfs2:TAR/a.bin"), "AAAA");

  std::string sending;
  for (const std::string& name : expected) sending += "Sending " + name + "\r\n";
  EXPECT_EQ(std::string(dlg.GetLogText()),
            "Initializing...\r\n" + sending +
                "Send firmware files...done\r\n"
                "Initialize SV-IN module...Please wait\r\n"
                "Erasing\r\n"
                "Upgrade SV-IN module...done\r\n"
                "Firmware upgrade successful.\r\n");
  // Only the package's own XML comes back.
  EXPECT_EQ(devicecomm_test::ReadFile(m_program + "/b.xml"), "<b/>");
  EXPECT_FALSE(std::filesystem::exists(m_program + "/protocols.xml"));
  // The frame was told and answered.
  EXPECT_EQ(Sent("J:0,8,?,3,1,1000,"), (std::vector<std::string>{"J:0,8,?,3,1,1000,sv-firmware.xml"}));
  EXPECT_EQ(Sent("J:0,8,!,C,1").size(), 1u);
  // The link ran with failover and 100 retries; the receiver is gone.
  EXPECT_EQ(m_host.failover, 1);
  EXPECT_EQ(m_host.retries, 100);
  EXPECT_EQ(m_host.receiver, HWND(0));

  // The log: stamped and tagged lines, no password, saved when the
  // channel closed.
  const std::string log = UpgradeLog();
  for (const char* part : {" [GUI] Communication Connection Established\r\n", " [FTP] Sending a.bin\r\n",
                           " [ TX] J:0,8,?,3,1,1000,sv-firmware.xml\r\n", " [ RX] J:0,8,!,3,1,1000,1\r\n",
                           " [ TX] J:0,8,!,C,1\r\n", " [GUI] Close Communication Connection\r\n"})
    EXPECT_NE(log.find(part), std::string::npos) << part;
  EXPECT_EQ(log.find("secret"), std::string::npos);
  const CString line = Dlg::FormatLogLine("TX", "x");
  ASSERT_EQ(line.GetLength(), 31);
  EXPECT_EQ(std::string(line).substr(23), " [ TX] x");
  EXPECT_TRUE(Dlg::FormatLogLine("GUI", "").IsEmpty());
}

TEST_F(UpgradeTest, AFailedTypeStillUpgradesTheNextAndTheUpgradeFails) {
  Start();
  if (HasFatalFailure()) return;
  Reach(9);
  // A firmware file that is not an archive goes as it is.
  const std::string first = DbPath("in.bin"), second = DbPath("out.bin");
  ASSERT_TRUE(devicecomm_test::WriteFile(first, "IN"));
  ASSERT_TRUE(devicecomm_test::WriteFile(second, "OUT"));
  Module("SV-IN", 1, first);
  Module("SV-OUT", 5, second);
  Dlg dlg(m_frame);
  Prepare(dlg);
  RunToEnd(dlg);

  EXPECT_EQ(Stored(), (std::vector<std::string>{"in.bin", "sv-firmware.xml", "out.bin", "sv-firmware.xml"}));
  const std::string text(dlg.GetLogText());
  EXPECT_NE(text.find("Upgrade SV-IN module...failed\r\nCleanup temp file...Please wait\r\nSending out.bin\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Upgrade SV-OUT module...done\r\nFirmware upgrade failed.\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("successful"), std::string::npos);
}

TEST_F(UpgradeTest, CancelWhileSendingSendsNoAbortAndLeavesTheRestUnsent) {
  // 32 KB at 8 KB a second: the file takes a few seconds, well within the
  // client's wait for the server's reply on a slower clock.
  SetTimeScale(0.5);
  Start("\"throttle\": 8192");
  if (HasFatalFailure()) return;
  PlainModule(8, "SV-IN", "big.bin", std::string(32768, 'x'));
  if (HasFatalFailure()) return;
  Dlg dlg(m_frame);
  Prepare(dlg);
  uitest::ModalScript script(240000);
  script.Dialog(Dlg::IDD, [&](CDialog& d) {
    bool bStopShown = true, bOkShown = false;
    WhenSeen stop([&] { return dlg.IsSending() && dlg.GetLogText().Find("Sending big.bin") >= 0; },
                  [&] {
                    uitest::Click(d, Dlg::IDC_STOP);
                    bStopShown = uitest::Visible(d, Dlg::IDC_STOP);
                    bOkShown = uitest::Visible(d, IDOK);
                  });
    ASSERT_TRUE(uitest::WaitFor([&] { return stop.Done() && !dlg.IsSending(); }, 60000));
    EXPECT_FALSE(bStopShown);
    EXPECT_TRUE(bOkShown);
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(std::string(dlg.GetLogText()), "Initializing...\r\nSending big.bin\r\nFirmware upgrade...aborted\r\n");
  EXPECT_EQ(Stored(), (std::vector<std::string>{"big.bin"}));
  EXPECT_TRUE(Sent("J:0,8,?,7").empty());
  EXPECT_TRUE(Sent("J:0,8,?,3,1,1000").empty());
}

TEST_F(UpgradeTest, TheCloseBoxWhileSendingWarnsAndTheSendStopsBeforeTheNextFile) {
  SetTimeScale(0.5);
  Start("\"throttle\": 8192");
  if (HasFatalFailure()) return;
  Reach(8);
  const std::string package = DbPath("big.zip");
  ASSERT_TRUE(devicecomm_test::MakeZip(package, {{"big.bin", std::string(32768, 'x')}, {"c.bin", "c"}}));
  Module("SV-IN", 1, package);
  Dlg dlg(m_frame);
  Prepare(dlg);
  uitest::ModalScript script(240000);
  script.Dialog(Dlg::IDD, [&](CDialog& d) {
    WhenSeen close([&] { return dlg.IsSending() && dlg.GetLogText().Find("Sending big.bin") >= 0; },
                   [&] { d.PostMessage(WM_CLOSE); });
    ASSERT_TRUE(uitest::WaitFor([&] { return close.Done() && !dlg.IsSending(); }, 60000));
    EXPECT_TRUE(uitest::Visible(d, Dlg::IDC_STOP));
    // Now the close box ends it.
    d.PostMessage(WM_CLOSE);
  });
  script.MessageBox("Firmware Upgrade", "Unable to exit during a file transfer.  Please wait...", IDOK);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  const std::vector<std::string> stored = Stored();
  EXPECT_EQ(std::find(stored.begin(), stored.end(), "sv-firmware.xml"), stored.end());
  EXPECT_LE(stored.size(), 2u);
  EXPECT_TRUE(Sent("J:0,8,?,3,1,1000").empty());
  EXPECT_TRUE(Sent("J:0,8,?,7").empty());
}

TEST_F(UpgradeTest, CancelWhileFollowingAbortsAndTheLogSavedTwiceHoldsTheFirstLinesTwice) {
  Start();
  if (HasFatalFailure()) return;
  PlainModule(0xA, "SV-IN", "in.bin", "IN");
  if (HasFatalFailure()) return;
  Dlg dlg(m_frame);
  Prepare(dlg);
  uitest::ModalScript script(240000);
  script.Dialog(Dlg::IDD, [&](CDialog& d) {
    ASSERT_TRUE(uitest::WaitFor([&] { return dlg.GetLogText().Find("Send firmware files...done") >= 0; }, 60000));
    // "Generate Log File" from the context menu.
    d.SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(d.GetSafeHwnd()), MAKELPARAM(10, 10));
    uitest::Click(d, Dlg::IDC_STOP);
    ASSERT_TRUE(uitest::WaitFor([&] { return dlg.GetLogText().Find("Firmware upgrade aborted.") >= 0; }, 60000));
    EXPECT_TRUE(uitest::Visible(d, IDOK));
    uitest::Click(d, IDOK);
  });
  script.Menu(Dlg::ID_GENERATE_LOG);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(std::string(dlg.GetLogText()),
            "Initializing...\r\nSending in.bin\r\nSending sv-firmware.xml\r\nSend firmware files...done\r\n"
            "Aborting firmware upgrade...Please wait\r\nFirmware upgrade aborted.\r\n");
  EXPECT_EQ(Sent("J:0,A,?,7"), (std::vector<std::string>{"J:0,A,?,7,1"}));
  // Saved by the menu, then again when the channel closed.
  const std::string log = UpgradeLog();
  const std::string first = " [GUI] Communication Connection Established\r\n";
  const std::size_t at = log.find(first);
  ASSERT_NE(at, std::string::npos);
  EXPECT_NE(log.find(first, at + 1), std::string::npos);
  EXPECT_NE(log.find(" [ TX] J:0,A,?,7,1\r\n"), std::string::npos);
}

// The notices the main window forwards while the resource card reboots.
TEST_F(UpgradeTest, OneResourceCardRebootsAndSucceedsAfterTheLinkComesBack) {
  Start();
  if (HasFatalFailure()) return;
  PlainModule(8, "SV-RES", "res.bin", "RES");
  if (HasFatalFailure()) return;
  Dlg dlg(m_frame);
  Prepare(dlg);
  uitest::ModalScript script(240000);
  script.Dialog(Dlg::IDD, [&](CDialog& d) {
    EXPECT_EQ(m_host.receiver, d.GetSafeHwnd());
    ASSERT_TRUE(uitest::WaitFor([&] { return dlg.GetLogText().Find("Reset SV-RES module") >= 0; }, 60000));
    // Another notice is only shown; the engine tries two addresses, then
    // the link is back.
    d.PostMessage(Dlg::WM_LINK_NOTICE, 7, 0);
    d.PostMessage(Dlg::WM_LINK_NOTICE, 212, 0);
    d.PostMessage(Dlg::WM_LINK_NOTICE, 212, 0);
    d.PostMessage(Dlg::WM_LINK_NOTICE, 211, 0);
    ASSERT_TRUE(uitest::WaitFor([&] { return uitest::Visible(d, IDOK); }, 600000)) << std::string(dlg.GetLogText());
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const std::string text(dlg.GetLogText());
  EXPECT_NE(text.find("Upgrade SV-RES module...done\r\nReset SV-RES module...May take up to 10 minutes\r\n"
                      "Communication status: 7\r\nReconnecting to frame...1\r\nReconnecting to frame...2\r\nReboot SV-RES module...done\r\n"
                      "Firmware upgrade successful.\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(Sent("^").size(), 1u);
}

// The main frame's part while the resource card reboots: the engine's
// link notices ("RTTE_InitError") that reach a window attached to it go on
// to the upgrade dialog, registered as the link-notice receiver.
class LinkNoticeForwarder {
 public:
  // notices: the window's "RTTE_InitError:<code>:<lParam>" texts so far.
  LinkNoticeForwarder(std::function<std::vector<std::string>()> notices, const RecordingHost& host)
      : m_notices(std::move(notices)), m_host(host) {
    s_self = this;
    m_id = ::SetTimer(0, 0, 20, &LinkNoticeForwarder::Tick);
  }
  ~LinkNoticeForwarder() {
    ::KillTimer(0, m_id);
    s_self = nullptr;
  }

 private:
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    LinkNoticeForwarder* self = s_self;
    if (self == nullptr) return;
    const std::vector<std::string> notices = self->m_notices();
    for (; self->m_forwarded < notices.size(); ++self->m_forwarded) {
      const std::string& n = notices[self->m_forwarded];
      const std::size_t a = n.find(':'), b = n.find(':', a + 1);
      if (self->m_host.receiver != HWND(0))
        ::PostMessage(self->m_host.receiver, Dlg::WM_LINK_NOTICE, std::stoi(n.substr(a + 1, b - a - 1)), 0);
    }
  }
  static inline LinkNoticeForwarder* s_self = nullptr;
  std::function<std::vector<std::string>()> m_notices;
  const RecordingHost& m_host;
  std::size_t m_forwarded = 0;
  UINT_PTR m_id = 0;
};

// The resource card's reboot on the wire: once the module is reset the
// router drops the link and refuses connections, the engine reconnects
// (212) until it listens again (211), and the upgrade ends successful 30 s
// (scaled) after the link is back, telling the frame "^" first.
TEST_F(UpgradeTest, TheResourceCardsRebootDropsTheLinkAndTheUpgradeSucceedsOnceItIsBack) {
  Start();
  if (HasFatalFailure()) return;
  PlainModule(8, "SV-RES", "res.bin", "RES");
  if (HasFatalFailure()) return;
  Dlg dlg(m_frame);
  Prepare(dlg);
  LinkNoticeForwarder forwarder([&] { return Named(*m_window, {engine::kMsgInitError}); }, m_host);
  std::size_t caretsBefore = 0;
  uitest::ModalScript script(600000);
  script.Dialog(Dlg::IDD, [&](CDialog& d) {
    ASSERT_TRUE(uitest::WaitFor([&] { return dlg.GetLogText().Find("Reset SV-RES module") >= 0; }, 60000));
    ASSERT_TRUE(m_sim.Control("listen off"));
    ASSERT_TRUE(m_sim.Control("drop"));
    ASSERT_TRUE(uitest::WaitFor([&] { return dlg.GetLogText().Find("Reconnecting to frame...1") >= 0; }, 120000))
        << std::string(dlg.GetLogText());
    // Still waiting for the frame: no end buttons while the link is down.
    EXPECT_TRUE(uitest::Visible(d, Dlg::IDC_STOP));
    EXPECT_FALSE(uitest::Visible(d, IDOK));
    caretsBefore = Sent("^").size();
    ASSERT_TRUE(m_sim.Control("listen on"));
    ASSERT_TRUE(uitest::WaitFor([&] { return uitest::Visible(d, IDOK); }, 300000)) << std::string(dlg.GetLogText());
    dialogfit::Picture(d, "firmware-upgrade-resource-card-reboot");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const std::string text(dlg.GetLogText());
  EXPECT_NE(text.find("Upgrade SV-RES module...done\r\nReset SV-RES module...May take up to 10 minutes\r\n"
                      "Reconnecting to frame...1\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Reboot SV-RES module...done\r\nFirmware upgrade successful.\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Unable to reconnect"), std::string::npos) << text;
  // The link came back to the dialog: it told the frame once it was.
  EXPECT_EQ(Sent("^").size(), caretsBefore + 1);
  EXPECT_NE(UpgradeLog().find("Reboot SV-RES module...done"), std::string::npos);
}

TEST_F(UpgradeTest, TheHundredthAttemptStartsTheGiveUpThatAConnectionStops) {
  Start();
  if (HasFatalFailure()) return;
  PlainModule(0xA, "SV-IN", "in.bin", "IN");
  if (HasFatalFailure()) return;
  for (const bool bBack : {true, false}) {
    SCOPED_TRACE(bBack ? "the link comes back" : "it does not");
    Dlg dlg(m_frame);
    Prepare(dlg);
    // Bounds in program time, which runs fast below.
    uitest::ModalScript script(100000000);
    script.Dialog(Dlg::IDD, [&](CDialog& d) {
      ASSERT_TRUE(uitest::WaitFor([&] { return dlg.GetLogText().Find("Send firmware files...done") >= 0; }, 60000));
      // 99 pauses of 15 s between the attempts.
      SetTimeScale(0.01);
      for (int i = 0; i < 100; ++i) d.PostMessage(Dlg::WM_LINK_NOTICE, 212, 0);
      if (bBack) d.PostMessage(Dlg::WM_LINK_NOTICE, 211, 0);
      ASSERT_TRUE(
          uitest::WaitFor([&] { return dlg.GetLogText().Find("Reconnecting to frame...100") >= 0; }, 10000000));
      // Longer than the give-up's 10 s.
      uitest::Drain(20000);
      EXPECT_EQ(uitest::Visible(d, IDOK), !bBack);
      SetTimeScale(0.1);
      uitest::Click(d, bBack ? Dlg::IDC_STOP : IDOK);
      if (bBack) uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::string text(dlg.GetLogText());
    EXPECT_EQ(text.find("Unable to reconnect to the frame.") != std::string::npos, !bBack) << text;
  }
}

TEST_F(UpgradeTest, WithoutTheLinkTheChannelFailsAndOnlyTheCloseBoxEnds) {
  // No engine: the channel cannot connect.
  RegisterStravelInterface();
  Reach(8);
  Dlg dlg(m_frame);
  Prepare(dlg);
  uitest::ModalScript script;
  script.Dialog(Dlg::IDD, [&](CDialog& d) {
    EXPECT_EQ(std::string(dlg.GetLogText()), "Initializing...\r\nFailed to connect to the frame\r\n");
    EXPECT_FALSE(uitest::Visible(d, Dlg::IDC_STOP));
    EXPECT_FALSE(uitest::Visible(d, IDOK));
    d.PostMessage(WM_CLOSE);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_NE(UpgradeLog().find(" [GUI] Communication Connection Failed\r\n"), std::string::npos);
}

TEST_F(UpgradeTest, TheWarningProceedsOnlyOnceTheReadMeIsTicked) {
  struct Case {
    const char* what;
    bool tick;
    int button;
    int result;
  } cases[] = {
      {"cancel", false, IDCANCEL, IDCANCEL},
      {"proceed", true, IDOK, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UpgradeWarningDialog warning;
    uitest::ModalScript script;
    script.Dialog(UpgradeWarningDialog::IDD, [&](CDialog& d) {
      EXPECT_FALSE(uitest::Enabled(d, IDOK));
      uitest::Tick(d, UpgradeWarningDialog::IDC_READ_README, true);
      EXPECT_TRUE(uitest::Enabled(d, IDOK));
      dialogfit::Picture(d, "upgrade-warning");
      EXPECT_TRUE(uitest::ShowsWholeText(d.GetDlgItem(UpgradeWarningDialog::IDC_READ_README)));
      if (!c.tick) {
        uitest::Tick(d, UpgradeWarningDialog::IDC_READ_README, false);
        EXPECT_FALSE(uitest::Enabled(d, IDOK));
      }
      uitest::Click(d, c.button);
    });
    EXPECT_EQ(warning.DoModal(), c.result);
  }
  // The entry the firmware page calls stops at a cancelled warning.
  CStravelRouter frame;
  StravelUpgradeRequest request;
  uitest::ModalScript script;
  script.Dialog(UpgradeWarningDialog::IDD, [](CDialog& d) { uitest::Click(d, IDCANCEL); });
  EXPECT_EQ(RunStravelFirmwareUpgrade(frame, request, nullptr), IDCANCEL);
}

// The shell script before the resource cards, against the fake device
// shell at the frame's address.
class ScriptTest : public UpgradeTest {
 protected:
  void TearDown() override {
    WriteProfileInt("DeviceNetwork", "TelnetPort", 0);
    UpgradeTest::TearDown();
  }
  // The shell with the answers to the script's commands (a list answers
  // in turn across sessions).
  void StartShell(const std::string& slotAnswers) {
    Start();
    if (HasFatalFailure()) return;
    std::string commands = "\"~#setFrameParameterInt(18,1,1)\": \"value = 0 = 0x0\", "
                           "\"~#setFrameParameterInt(18,1,2)\": \"value = 0 = 0x0\", "
                           "\"~#sysSlidGet\": " + slotAnswers;
    for (int n = 0; n < 4; ++n)
      commands += ", " + JsonString("~#ipDetach " + std::to_string(n) + ",\"motscc\"") + ": \"value = 0\"";
    const char* program = std::getenv("VT_PROGRAM_DIR");
    const std::string kept = program != nullptr ? program : "";
    unsetenv("VT_PROGRAM_DIR");
    const bool bStarted =
        m_shell.Start("telnetsim", "\"user\": \"dev\", \"password\": \"secret\", \"commands\": {" + commands + "}",
                      "127.0.0.3");
    if (program != nullptr) setenv("VT_PROGRAM_DIR", kept.c_str(), 1);
    ASSERT_TRUE(bStarted);
    WriteProfileInt("DeviceNetwork", "TelnetPort", m_shell.Port());
    Reach(8);
    const std::string package = DbPath("res.bin");
    ASSERT_TRUE(devicecomm_test::WriteFile(package, "RES"));
    Module("SV-RES", 0, package);
    Module("SV-RES", 1, package);
  }
  // The script's commands the shell received, in order.
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    const std::string log = m_shell.LogText();
    for (std::size_t at = 0; (at = log.find("~#", at)) != std::string::npos;) {
      const std::size_t end = log.find_first_of("\r\n", at);
      out.push_back(log.substr(at, end - at));
      at = end;
    }
    return out;
  }
  devicecomm_test::TestServer m_shell;
};

std::vector<std::string> Detaches() {
  std::vector<std::string> out;
  for (int n = 0; n < 4; ++n) out.push_back("~#ipDetach " + std::to_string(n) + ",\"motscc\"");
  return out;
}

TEST_F(ScriptTest, OneResourceCardRunsTheFourDetachesThenTheUpgrade) {
  StartShell("\"value = 0 = 0x0\"");
  if (HasFatalFailure()) return;
  Dlg dlg(m_frame);
  Prepare(dlg);
  dlg.SetRunPreResourceScript(1);
  dlg.SetRedundantResourceCards(0);
  RunToEnd(dlg);
  EXPECT_EQ(Commands(), Detaches());
  const std::string text(dlg.GetLogText());
  EXPECT_EQ(text.rfind("Running pre-resource upgrade scripts. Please wait...\r\n"
                       "Preparing frame for firmware upgrade...\r\nSending res.bin\r\n",
                       0),
            0u)
      << text;
  // Two resource cards of the type: the second card's reset comes with the
  // success.
  EXPECT_NE(text.find("Reset 2nd SV-RES module...May take up to 10 minutes\r\nFirmware upgrade successful.\r\n"
                      "System is operational\r\n"),
            std::string::npos)
      << text;
  const std::string log = UpgradeLog();
  EXPECT_NE(log.find(" [ TX] Sent username and password\r\n"), std::string::npos);
  EXPECT_NE(log.find(" [GUI] Established Telnet session\r\n"), std::string::npos);
  EXPECT_NE(log.find(" [ RX] value = 0\r\n"), std::string::npos);
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

// The long script for two resource cards: the session closes after each
// parameter change and logs in again 30 s later; the slot is checked after
// each.
TEST_F(ScriptTest, TheLongScriptReconnectsAndChecksTheSlotEachTime) {
  StartShell("[\"value = 0 = 0x0\", \"value = 1 = 0x1\"]");
  if (HasFatalFailure()) return;
  Dlg dlg(m_frame);
  Prepare(dlg);
  dlg.SetRunPreResourceScript(1);
  dlg.SetRedundantResourceCards(1);
  RunToEnd(dlg);
  std::vector<std::string> expected = {"~#setFrameParameterInt(18,1,1)", "~#sysSlidGet"};
  for (const std::string& d : Detaches()) expected.push_back(d);
  expected.push_back("~#setFrameParameterInt(18,1,2)");
  expected.push_back("~#sysSlidGet");
  for (const std::string& d : Detaches()) expected.push_back(d);
  EXPECT_EQ(Commands(), expected);
  const std::string text(dlg.GetLogText());
  EXPECT_NE(text.find("Firmware upgrade successful."), std::string::npos) << text;
  // Each reconnect closes the session and logs in again.
  const std::string log = UpgradeLog();
  std::size_t closed = 0;
  for (std::size_t at = 0; (at = log.find(" [GUI] Closed Telnet session", at)) != std::string::npos; ++at) ++closed;
  EXPECT_GE(closed, 3u);
}

TEST_F(ScriptTest, ASlotOfOneAtTheFirstCheckEndsTheUpgrade) {
  StartShell("[\"value = 1 = 0x1\"]");
  if (HasFatalFailure()) return;
  Dlg dlg(m_frame);
  Prepare(dlg);
  dlg.SetRunPreResourceScript(1);
  dlg.SetRedundantResourceCards(1);
  RunToEnd(dlg);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"~#setFrameParameterInt(18,1,1)", "~#sysSlidGet"}));
  EXPECT_EQ(std::string(dlg.GetLogText()),
            "Running pre-resource upgrade scripts. Please wait...\r\n"
            "Unable to setup firmware upgrade scripts.\r\nFirmware upgrade failed.\r\n");
  EXPECT_TRUE(Sent("J:0,8,").empty());
}

TEST(UpgradeNames, ToolFilesAndProtectedXmlIgnoreCase) {
  for (const char* name : {"tar.exe", "TAR.EXE", "libiconv-2.dll", "LibIntl-2.DLL"}) EXPECT_TRUE(Dlg::IsToolFile(name));
  for (const char* name : {"tar.ex", "x.exe"}) EXPECT_FALSE(Dlg::IsToolFile(name));
  for (const char* name : {"CardEdge.xml", "hwmatrix.xml", "PROTOCOLS.XML", "sv-crosspoint.xml"})
    EXPECT_TRUE(Dlg::IsProtectedXml(name));
  EXPECT_FALSE(Dlg::IsProtectedXml("b.xml"));
}

}  // namespace
