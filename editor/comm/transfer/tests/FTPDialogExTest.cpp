// The firmware upgrade against the fake device shell and the test FTP
// server, with real packages: the flash check, what is sent where, the
// package checks, the abort and the reboot question.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "editor/link/tests/TestArchives.h"
#include "editor/link/tests/TestServers.h"
#include "editor/comm/transfer/FTPDialogEx.h"
#include "editor/comm/transfer/tests/DialogRecorder.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

using namespace devicecomm_test;

namespace {

// The fixture runs a telnet shell and an FTP server on the loopback address and writes their ports
// to the DeviceNetwork profile section. Each dialog test fills a dialog, then starts it through
// Run, whose script expects the dialog and its message boxes. Where the dialog stays up until a
// button is pressed, a DialogRecorder made before Run presses it from a timer tick. The results
// are read from three places: the dialog's log text, the server's command log and the files under
// the server's root.
constexpr const char* kCaption = "Firmware Upgrade";
constexpr const char* kRebootQuestion =
    "A device reboot is required for the changes to\ntake effect. Do you want to reboot the device now?";
// Yes means go on with the abort, whatever the closing words suggest: the abort test answers IDYES
// and the dialog ends with IDCANCEL.
constexpr const char* kAbortQuestion =
    "Aborting in the middle of a firmware upgrade process may\ncause the device to stop working.  Do you wish to "
    "continue?";

// Asks for presence only, not for read access. access() follows links, so a link counts as present
// when its target exists.
bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

class FTPDialogExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    SetTimeScale(0.1);
    dir = testenv::MakeTempDir("pkg");
  }
  // The time scale is not tied to the fixture object, so it is put back for the tests that follow
  // in the same process.
  void TearDown() override { SetTimeScale(1.0); }

  // The shell and the FTP server; with the web server's folders when asked.
  void StartDevice(const char* flash, bool webServer, const std::string& ftpExtra = "") {
    // A failed ASSERT in this helper leaves StartDevice only; the calling test carries on. The
    // flash text is the line the shell reports, quoted here as a JSON value.
    ASSERT_TRUE(shell.Start("telnetsim", "\"password\": \"secret\", \"flash\": " + JsonString(flash)));
    ASSERT_TRUE(ftp.Start(ftpExtra));
    if (webServer) {
      ASSERT_EQ(::system(("mkdir -p '" + ftp.Root() + "/apache/bin' '" + ftp.Root() + "/apache/htdocs'").c_str()), 0);
      // Gives the upgrade an old server file to delete before it sends the new one.
      WriteFile(ftp.Root() + "/apache/bin/apache.out", "old server");
    }
    // Written on each start, so a test that restarts the servers in a loop points the next dialog
    // at the new ports.
    WriteProfileInt("DeviceNetwork", "TelnetPort", shell.Port());
    WriteProfileInt("DeviceNetwork", "FtpPort", ftp.Port());
  }
  // The password must be the one StartDevice gives the shell.
  void Fill(CFTPDialogEx& dlg, const std::string& package) {
    dlg.m_strAddress = "127.0.0.1";
    dlg.m_strUserName = "dev";
    dlg.m_strPassword = "secret";
    dlg.m_strTitle = "Upgrade Pindral gateway to 5.60 ";
    dlg.m_strPackagePath = package.c_str();
  }
  // Each call uses the same path, so a test has one package at a time. The checks are EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  std::string Package(const std::vector<ArchiveEntry>& entries) {
    const std::string path = dir + "/firmware.zip";
    EXPECT_TRUE(MakeZip(path, entries));
    EXPECT_TRUE(UnzipTestPasses(path));
    return path;
  }
  // Runs the dialog with the message boxes given as (text, answer).
  INT_PTR Run(CFTPDialogEx& dlg, const std::vector<std::pair<const char*, int>>& boxes = {}) {
    uitest::ModalScript script(600000);
    // The dialog is expected but nothing is done to it here; presses come from a recorder's
    // onTick, or the dialog ends by itself.
    script.Dialog(CFTPDialogEx::IDD, [](CDialog&) {});
    for (const auto& b : boxes) script.MessageBox(kCaption, b.first, b.second);
    return dlg.DoModal();
  }
  // Presses OK (shown at the end) once the log holds a text.
  static void OkWhenLogged(DialogRecorder& rec, const char* text, int* extraTicks = nullptr) {
    // The counters live in the lambda, hence mutable. With *extraTicks at 100, the first 100 ticks
    // that see the text only count (waited 0 to 99) and the next one presses. The text and the int
    // are held by pointer and must outlive the dialog's run.
    rec.onTick = [text, extraTicks, waited = 0, done = false](DialogRecorder& r) mutable {
      if (done || r.Last().find(text) == std::string::npos) return;
      if (extraTicks && waited++ < *extraTicks) return;
      // Ticks may still come before the posted press is handled; this keeps it to one press.
      done = true;
      r.Dialog().PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
  }

  TestServer shell;
  FtpServer ftp;
  std::string dir;
};

TEST_F(FTPDialogExTest, SmallFlashIsRefusedAndNothingIsSent) {
  // Both are refused: 4 MB is too small, and a size without its unit is parsed as 0.
  for (const char* flash : {"Flash size: 4 MB", "Flash size: 16"}) {
    StartDevice(flash, false);
    CFTPDialogEx dlg;
    Fill(dlg, Package({{"kernel.bin", "k"}}));
    DialogRecorder rec(dlg, CFTPDialogEx::IDC_LOG);
    OkWhenLogged(rec, "on upgrading this device manually.");
    EXPECT_EQ(Run(dlg), IDOK) << flash;
    EXPECT_NE(dlg.GetLogText().Find("Connecting to device. Please wait...\r\nChecking device firmware...\r\n"
                                    "\r\nThis device doesn't support firmware upgrade.\r\n"
                                    "Contact Tolvan representative for instruction\r\n"
                                    "on upgrading this device manually.\r\n"),
              -1)
        << dlg.GetLogText().GetString();
    EXPECT_EQ(ftp.Commands().find("STOR"), std::string::npos);
    EXPECT_FALSE(dlg.IsRebootRequested());
    // The shell got the negotiation answers, the password and "show fs".
    const std::string got = shell.LogText();
    EXPECT_NE(got.find("\xff\xfb\x01\xff\xfd\x03\xff\xfc\x18\r\n"), std::string::npos);
    EXPECT_NE(got.find("secret\r\n"), std::string::npos);
    EXPECT_NE(got.find("show fs\r\n"), std::string::npos);
    shell.Stop();
    ftp.Stop();
  }
}

TEST_F(FTPDialogExTest, WebServerFilesGoToTheirFoldersAndTheRestToDevfs) {
  StartDevice("Flash size: 16 MB", true);
  CFTPDialogEx dlg;
  // Of the eight entries, tar.exe, notes.xml and inner.zip are held back, which leaves the five
  // that the log counts.
  Fill(dlg, Package({{"kernel.bin", "kernel"},
                     {"apache.out", "new server"},
                     {"cgisrc.out", "cgi"},
                     {"start.js", "start()"},
                     {"z.bin", "after start.js"},
                     {"tar.exe", "tool"},
                     {"notes.xml", "<x/>"},
                     {"inner.zip", "zip"}}));
  // No recorder presses OK here: once the reboot question is answered, the dialog closes by
  // itself.
  EXPECT_EQ(Run(dlg, {{kRebootQuestion, IDYES}}), IDOK) << dlg.GetLogText().GetString();
  EXPECT_TRUE(dlg.IsRebootRequested());
  const std::string& root = ftp.Root();
  EXPECT_EQ(ReadFile(root + "/devfs:/kernel.bin"), "kernel");
  EXPECT_EQ(ReadFile(root + "/apache/bin/apache.out"), "new server");
  EXPECT_EQ(ReadFile(root + "/apache/bin/cgisrc.out"), "cgi");
  EXPECT_EQ(ReadFile(root + "/apache/htdocs/start.js"), "start()");
  // Sent after a file for htdocs, so it shows that the upload returns to devfs afterwards.
  EXPECT_EQ(ReadFile(root + "/devfs:/z.bin"), "after start.js");
  for (const char* name : {"tar.exe", "notes.xml", "inner.zip", "firmware.zip", "start.js", "apache.out"})
    EXPECT_FALSE(Exists(root + "/devfs:/" + name)) << name;
  // The old web server goes just before the new one is sent.
  const std::string log = ftp.Commands();
  const size_t dele = log.find("DELE apache.out");
  ASSERT_NE(dele, std::string::npos) << log;
  // The first STOR after the delete must also be the first STOR of apache.out. The two positions
  // differ if another file is sent in between, or if apache.out was sent before the delete.
  EXPECT_EQ(log.find("STOR", dele), log.find("STOR apache.out"));
  EXPECT_NE(dlg.GetLogText().Find("Sending 5 of 5 files\r\nUpgrade firmware completed.\r\n"), -1)
      << dlg.GetLogText().GetString();
  // The tool stays in the work folder; the package copy and its files too.
  EXPECT_TRUE(Exists(std::string(dlg.GetWorkFolder().GetString()) + "/tar.exe"));
}

TEST_F(FTPDialogExTest, WithoutTheWebServerItsFilesAreSkipped) {
  StartDevice("Flash size: 16 MB", false);
  CFTPDialogEx dlg;
  Fill(dlg, Package({{"apache.out", "s"}, {"cgisrc.out", "c"}, {"kernel.bin", "k"}, {"start.js", "j"}}));
  // Declining the reboot still ends with IDOK; only IsRebootRequested tells the two answers apart.
  EXPECT_EQ(Run(dlg, {{kRebootQuestion, IDNO}}), IDOK);
  EXPECT_FALSE(dlg.IsRebootRequested());
  EXPECT_EQ(ReadFile(ftp.Root() + "/devfs:/kernel.bin"), "k");
  for (const char* name : {"apache.out", "cgisrc.out", "start.js"}) EXPECT_FALSE(Exists(ftp.Root() + "/devfs:/" + name));
  EXPECT_EQ(ftp.Commands().find("DELE"), std::string::npos);
}

TEST_F(FTPDialogExTest, PackagesWithNothingToSendOrUnsafeEntriesSendNothing) {
  // The first case has nothing to send and logs no failure, so it waits for the initializing line.
  // In the other two a good kernel.bin comes before the bad entry, and it must not be sent either.
  const struct {
    const char* what;
    std::vector<ArchiveEntry> entries;
    const char* waitFor;
  } cases[] = {
      {"only tools, archives and XML", {{"TAR.EXE", "t"}, {"libiconv-2.dll", "l"}, {"a.zip", "z"}, {"b.xml", "x"}},
       "Initializing device for firmware upgrade..."},
      {"parent step", {{"kernel.bin", "k"}, {"../evil", "bad"}}, "Upgrade firmware failed."},
      {"link", {{"kernel.bin", "k"}, {"evil", "/etc/passwd", true}}, "Upgrade firmware failed."},
  };
  for (const auto& c : cases) {
    StartDevice("Flash size: 16 MB", false);
    CFTPDialogEx dlg;
    Fill(dlg, Package(c.entries));
    DialogRecorder rec(dlg, CFTPDialogEx::IDC_LOG);
    int settle = 100;  // ticks after the line: the file phase has long run
    OkWhenLogged(rec, c.waitFor, &settle);
    EXPECT_EQ(Run(dlg), IDOK) << c.what;
    // No USER means that not even a login was tried, which is stricter than finding no STOR.
    EXPECT_EQ(ftp.Commands().find("USER"), std::string::npos) << c.what;
    const std::string data = GetDataDir().GetString();
    // From the Upgrade folder, "../evil" would land in the data folder itself, while the link
    // would lie inside Upgrade; both places are checked.
    EXPECT_FALSE(Exists(data + "/evil")) << c.what;
    EXPECT_FALSE(Exists(data + "/Upgrade/evil")) << c.what;
    EXPECT_EQ(dlg.GetLogText().Find("Sending"), -1) << c.what;
    shell.Stop();
    ftp.Stop();
  }
}

TEST_F(FTPDialogExTest, AbortDuringTheSendEndsWithCancel) {
  // At 8192 bytes a second each 16384-byte part takes about two seconds, so the cancel arrives
  // with most of the package unsent.
  StartDevice("Flash size: 16 MB", false, "\"throttle\": 8192");
  std::vector<ArchiveEntry> files;
  for (int i = 0; i < 5; ++i) files.push_back({"part" + std::to_string(i) + ".bin", std::string(16384, 'p')});
  CFTPDialogEx dlg;
  Fill(dlg, Package(files));
  DialogRecorder rec(dlg, CFTPDialogEx::IDC_LOG);
  ULONGLONG abortedAt = 0;
  // Keeps the first tick that sees the line. It stays 0 if the dialog closes before a tick can see
  // it.
  std::function<void(DialogRecorder&)> watchEnd = [&](DialogRecorder& r) {
    if (!abortedAt && r.Last().find("Firmware upgrade...aborted") != std::string::npos) abortedAt = GetTickCount64();
  };
  rec.onTick = [&, pressed = false](DialogRecorder& r) mutable {
    if (!pressed && r.Last().find("Sending 1 of 5 files") != std::string::npos) {
      pressed = true;
      r.PressCancel();
    }
    watchEnd(r);
  };
  EXPECT_EQ(Run(dlg, {{kAbortQuestion, IDYES}}), IDCANCEL);
  const CString log = dlg.GetLogText();
  EXPECT_NE(log.Find("Aborting firmware upgrade...Please wait\r\nFirmware upgrade...aborted\r\n"), -1)
      << log.GetString();
  // The line is 26 characters plus CR and LF, so this proves that nothing was logged after it.
  EXPECT_EQ(log.Right(28), CString("Firmware upgrade...aborted\r\n"));
  EXPECT_FALSE(dlg.IsRebootRequested());
  // The dialog was still up after the last line (it closes on a timer).
  EXPECT_NE(abortedAt, 0u);
  // What was sent stays; the rest never went.
  EXPECT_TRUE(Exists(ftp.Root() + "/devfs:/part0.bin"));
  EXPECT_FALSE(Exists(ftp.Root() + "/devfs:/part4.bin"));
}

TEST_F(FTPDialogExTest, TelnetFailures) {
  // A device whose connection never completes: the accept queue is full.
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, so the system picks a free one, which getsockname reads back below.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(listener, 0), 0);
  socklen_t len = sizeof a;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  std::vector<int> fillers;
  for (int i = 0; i < 4; ++i) {
    // Non-blocking, because nobody accepts: once the queue is full a blocking connect would hang
    // the test. The sockets stay open until the dialog has run, to keep the queue full.
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    fillers.push_back(s);
  }
  ::usleep(100000);
  WriteProfileInt("DeviceNetwork", "TelnetPort", ntohs(a.sin_port));
  {
    CFTPDialogEx dlg;
    Fill(dlg, dir + "/none.zip");
    // A connection that never completes brings up a message box and ends with IDCANCEL. The
    // failures further down only log a line and wait for OK, so they end with IDOK.
    EXPECT_EQ(Run(dlg, {{"Failed to establish telnet connection!", IDOK}}), IDCANCEL);
    EXPECT_NE(dlg.GetLogText().Find("Failed to establish telnet connection.\r\n"), -1) << dlg.GetLogText().GetString();
  }
  for (int s : fillers) ::close(s);
  ::close(listener);

  // A shell that refuses, and an address that cannot be reached at all.
  ASSERT_TRUE(shell.Start("telnetsim", "\"refuse\": true"));
  WriteProfileInt("DeviceNetwork", "TelnetPort", shell.Port());
  for (const char* address : {"127.0.0.1", "not-an-address"}) {
    CFTPDialogEx dlg;
    Fill(dlg, dir + "/none.zip");
    dlg.m_strAddress = address;
    DialogRecorder rec(dlg, CFTPDialogEx::IDC_LOG);
    OkWhenLogged(rec, "Failed to establish device connection");
    EXPECT_EQ(Run(dlg), IDOK) << address;
  }
}

TEST(FTPDialogExRules, FlashSizeAndToolNames) {
  EXPECT_EQ(CFTPDialogEx::ParseFlashSize("Flash size: 16 MB"), 16);
  EXPECT_EQ(CFTPDialogEx::ParseFlashSize("Flash size: 4 MB"), 4);
  // Without the MB unit the size counts as unknown and gives 0.
  EXPECT_EQ(CFTPDialogEx::ParseFlashSize("Flash size: 16"), 0);
  EXPECT_EQ(CFTPDialogEx::ParseFlashSize("Flash size:"), 0);
  EXPECT_TRUE(CFTPDialogEx::IsToolFile("Tar.Exe"));
  EXPECT_TRUE(CFTPDialogEx::IsToolFile("libintl-2.dll"));
  // The whole name is compared, ignoring case, so a tool's name with something added is an
  // ordinary file.
  EXPECT_FALSE(CFTPDialogEx::IsToolFile("tar.exe.bak"));
}

}  // namespace
