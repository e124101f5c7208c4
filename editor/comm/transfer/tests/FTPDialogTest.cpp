// The FTP transfer dialog against the test server: results, the status line
// texts, the failure line held for half a second, the abort, and the login
// dialog.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "editor/link/tests/TestServers.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/comm/transfer/FtpLoginDialog.h"
#include "editor/comm/transfer/tests/DialogRecorder.h"
#include "engine/MandatedWaits.h"
#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

using namespace devicecomm_test;

namespace {

class FTPDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    dir = testenv::MakeTempDir("local");
  }
  bool StartServer(const std::string& extra = "") {
    if (!server.Start(extra)) return false;
    WriteProfileInt("DeviceNetwork", "FtpPort", server.Port());
    return true;
  }
  void Fill(CFTPDialog& dlg, UINT op, const char* file) {
    dlg.m_nOperation = op;
    dlg.m_strServer = "127.0.0.1";
    dlg.m_strUserName = "dev";
    dlg.m_strPassword = "secret";
    dlg.m_strRemoteFolder = "devfs:/";
    dlg.m_strRemoteFile = file;
    dlg.m_strLocalPath = (dir + "/" + file).c_str();
    dlg.m_nTransferType = 0;
  }
  // Runs the dialog, answering the message boxes the test expects.
  INT_PTR Run(CFTPDialog& dlg, const char* expectedBox = nullptr) {
    uitest::ModalScript script(60000);
    script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
    if (expectedBox) script.MessageBox(nullptr, expectedBox, IDOK);
    return dlg.DoModal();
  }
  FtpServer server;
  std::string dir;
};

TEST_F(FTPDialogTest, VerifyAnExistingFolderTransfersNothing) {
  ASSERT_TRUE(StartServer());
  CFTPDialog dlg;
  Fill(dlg, CFTPDialog::OP_VERIFY, "x");
  DialogRecorder rec(dlg, CFTPDialog::IDC_STATUS);
  CString caption;
  rec.onTick = [&](DialogRecorder& r) { r.Dialog().GetWindowText(caption); };
  const long waited = GetMandatedWaitTotal();
  EXPECT_EQ(Run(dlg), IDOK);
  // The half second the dialog stays counts among the waits it must keep.
  EXPECT_EQ(GetMandatedWaitTotal() - waited, 500);
  EXPECT_TRUE(rec.Saw("Verifying FTP connection...Please wait"));
  EXPECT_STREQ(caption, "File Transfer");
  const std::string log = server.Commands();
  EXPECT_NE(log.find("CWD devfs:"), std::string::npos) << log;
  EXPECT_EQ(log.find("STOR"), std::string::npos);
  EXPECT_EQ(log.find("RETR"), std::string::npos);
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(FTPDialogTest, BinarySendAndRetrieveAreByteIdentical) {
  ASSERT_TRUE(StartServer());
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 7 + (i >> 8)));
  ASSERT_TRUE(WriteFile(dir + "/fw.bin", bytes));
  CFTPDialog dlg;
  dlg.m_strTitle = "Firmware";
  Fill(dlg, CFTPDialog::OP_SEND, "fw.bin");
  {
    DialogRecorder rec(dlg, CFTPDialog::IDC_STATUS);
    EXPECT_EQ(Run(dlg), IDOK);
    // The first progress line may replace the opening one before a tick sees it.
    EXPECT_TRUE(rec.SawContaining("Sending fw.bin...")) << testing::PrintToString(rec.texts);
  }
  EXPECT_EQ(ReadFile(server.Root() + "/devfs:/fw.bin"), bytes);
  // The same object runs again for the way back.
  ::unlink((dir + "/fw.bin").c_str());
  dlg.m_nOperation = CFTPDialog::OP_RETRIEVE;
  {
    DialogRecorder rec(dlg, CFTPDialog::IDC_STATUS);
    EXPECT_EQ(Run(dlg), IDOK);
    // The first progress line may replace the opening one before a tick sees it.
    EXPECT_TRUE(rec.SawContaining("Retrieving fw.bin...")) << testing::PrintToString(rec.texts);
  }
  EXPECT_EQ(ReadFile(dir + "/fw.bin"), bytes);
}

// The test server's "stop_after": it takes the file of that name whole and
// is gone for the next one, as a device's server stopped in the middle of
// a download.
TEST_F(FTPDialogTest, AServerStoppedAfterAFileTakesItAndFailsTheNext) {
  ASSERT_TRUE(StartServer("\"stop_after\": \"adv.xml\""));
  WriteFile(dir + "/adv.xml", "<adv/>");
  WriteFile(dir + "/hw.xml", "<hw/>");
  CFTPDialog first;
  Fill(first, CFTPDialog::OP_SEND, "adv.xml");
  EXPECT_EQ(Run(first), IDOK);
  EXPECT_EQ(ReadFile(server.Root() + "/devfs:/adv.xml"), "<adv/>");
  CFTPDialog next;
  Fill(next, CFTPDialog::OP_SEND, "hw.xml");
  EXPECT_EQ(Run(next, "No FTP server found on the specified address."), IDCANCEL);
  EXPECT_EQ(server.Commands().find("STOR hw.xml"), std::string::npos) << server.Commands();
}

TEST_F(FTPDialogTest, FailuresShowTheirLineForHalfASecondThenCancel) {
  ASSERT_TRUE(StartServer("\"stor_reply\": {\"name\": \"full.bin\", \"code\": 452, \"text\": \"No room.\"}"));
  WriteFile(dir + "/a.txt", "text");
  WriteFile(dir + "/full.bin", "data");
  const struct {
    UINT op;
    const char* folder;
    const char* file;
    int report;
    int componentText;
    const char* last;
  } cases[] = {
      {CFTPDialog::OP_SEND, "nofolder/", "a.txt", 1, 0, "An error occurred while sending a.txt."},
      {CFTPDialog::OP_SEND, "nofolder/", "a.txt", 0, 0, "Sending a.txt..."},
      {CFTPDialog::OP_SEND, "devfs:/", "full.bin", 1, 0, "Unable to send to full.bin.  Server may be low on memory"},
      {CFTPDialog::OP_RETRIEVE, "devfs:/", "none.txt", 1, 0, "An error occurred while retrieving none.txt."},
      {CFTPDialog::OP_RETRIEVE, "devfs:/", "none.txt", 0, 0, "Retrieving none.txt..."},
      {CFTPDialog::OP_VERIFY, "nofolder/", "x", 1, 0, "Verifying FTP connection...Please wait"},
  };
  for (const auto& c : cases) {
    CFTPDialog dlg;
    Fill(dlg, c.op, c.file);
    dlg.m_strRemoteFolder = c.folder;
    dlg.SetReportErrors(c.report);
    dlg.SetShowComponentErrorText(c.componentText);
    DialogRecorder rec(dlg, CFTPDialog::IDC_STATUS);
    // The last moment the line was not up yet: the hold is measured from
    // there, which a slow tick cannot shorten.
    ULONGLONG notYet = GetTickCount64();
    rec.onTick = [&](DialogRecorder& r) {
      if (r.Last() != c.last) notYet = GetTickCount64();
    };
    EXPECT_EQ(Run(dlg), IDCANCEL) << c.last;
    EXPECT_EQ(rec.Last(), c.last);
    EXPECT_GE(GetTickCount64() - notYet, 450u) << c.last;
  }
  EXPECT_EQ(ReadFile(server.Root() + "/devfs:/full.bin"), "");
}

TEST_F(FTPDialogTest, AWrongPasswordFindsNoServer) {
  ASSERT_TRUE(StartServer());
  CFTPDialog dlg;
  Fill(dlg, CFTPDialog::OP_VERIFY, "x");
  dlg.m_strPassword = "wrong";
  EXPECT_EQ(Run(dlg, "No FTP server found on the specified address."), IDCANCEL);
  // Without the warning nothing asks.
  dlg.m_bWarnNoServer = 0;
  EXPECT_EQ(Run(dlg), IDCANCEL);
}

TEST_F(FTPDialogTest, CancelBeforeTheConnectionEndsAtOnce) {
  // A server that takes the connection and never greets.
  int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(listener, 4), 0);
  socklen_t len = sizeof a;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  WriteProfileInt("DeviceNetwork", "FtpPort", ntohs(a.sin_port));
  CFTPDialog dlg;
  Fill(dlg, CFTPDialog::OP_SEND, "a.txt");
  DialogRecorder rec(dlg, CFTPDialog::IDC_STATUS);
  rec.onTick = [](DialogRecorder& r) {
    if (r.ticks == 3) r.PressCancel();
  };
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(Run(dlg), IDCANCEL);
  // Well before the server's reply time-out (30 s), without a failure line.
  EXPECT_LT(GetTickCount64() - start, 10000u);
  EXPECT_FALSE(rec.SawContaining("error"));
  ::close(listener);
}

TEST_F(FTPDialogTest, CancelDuringAThrottledTransferAborts) {
  // A file larger than the socket's buffers, and one they take whole at once,
  // after which the client only waits for the server's closing reply (the
  // server reads 8 KB a second: eight seconds of waiting).
  struct Case {
    const char* throttle;
    size_t bytes;
  };
  for (const Case& c : {Case{"\"throttle\": 32768", size_t{1} << 20}, Case{"\"throttle\": 8192", size_t{64} << 10}}) {
    SCOPED_TRACE(c.bytes);
    FtpServer throttled;
    ASSERT_TRUE(throttled.Start(c.throttle));
    WriteProfileInt("DeviceNetwork", "FtpPort", throttled.Port());
    WriteFile(dir + "/big.bin", std::string(c.bytes, 'b'));
    CFTPDialog dlg;
    Fill(dlg, CFTPDialog::OP_SEND, "big.bin");
    DialogRecorder rec(dlg, CFTPDialog::IDC_STATUS);
    int ticksAtCancel = -1;
    rec.onTick = [&](DialogRecorder& r) {
      if (ticksAtCancel < 0 && r.Last().find(" bytes") != std::string::npos) {
        ticksAtCancel = r.ticks;
        r.PressCancel();
      }
    };
    EXPECT_EQ(Run(dlg), IDCANCEL);
    ASSERT_GE(ticksAtCancel, 0) << testing::PrintToString(rec.texts);
    EXPECT_TRUE(rec.SawContaining("Sending big.bin... ")) << testing::PrintToString(rec.texts);
    EXPECT_EQ(rec.Last(), "Aborting file transfer operation...Please wait.");
    // The loop kept turning while the transfer ran and while it wound down.
    EXPECT_GE(ticksAtCancel, 1);
    EXPECT_GT(rec.ticks, ticksAtCancel + 2);
  }
}

TEST(FtpLoginDialogTest, ShowsThePresetValuesAndKeepsWhatWasTyped) {
  uitest::InitUi();
  CFtpLoginDialog dlg;
  dlg.m_strTitle = "FTP Login for 10.0.0.5";
  dlg.m_strUserName = "admin";
  CString caption, user, password;
  uitest::ModalScript script;
  script.Dialog(CFtpLoginDialog::IDD, [&](CDialog& d) {
    d.GetWindowText(caption);
    user = uitest::Text(d, CFtpLoginDialog::IDC_USERNAME);
    uitest::Retype(d, CFtpLoginDialog::IDC_USERNAME, "root");
    uitest::Retype(d, CFtpLoginDialog::IDC_PASSWORD, "pw");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(caption, "FTP Login for 10.0.0.5");
  EXPECT_STREQ(user, "admin");
  EXPECT_STREQ(dlg.m_strUserName, "root");
  EXPECT_STREQ(dlg.m_strPassword, "pw");
  CFtpLoginDialog plain;
  EXPECT_STREQ(plain.m_strTitle, "FTP Login");
}

}  // namespace
