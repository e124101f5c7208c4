// The FTP session against the test server: binary files go both ways byte
// for byte, folders start from the login folder, refusals keep their codes,
// and the replies the device sends are bounded and checked.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "editor/link/FtpClient.h"
#include "editor/link/tests/TestServers.h"
#include "platform/core/Json.h"
#include "platform/core/Trace.h"
#include "platform/testing/TestEnv.h"

using namespace devicecomm_test;

namespace {

// Runs the FTP client against a local test server and compares both ends: the files under the
// server's root and the client's state, codes and texts. Most tests start the fixture's server,
// let Open() fill in the session settings, then connect and change folder before moving files. Two
// tests need no server, as they check the size text and the reply parser directly. The last one
// starts its own servers to tell addresses apart.
std::string RandomBytes(size_t n) {
  std::mt19937 rng(7);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  // The count of 6 is explicit because the bytes include a NUL, which would otherwise end the
  // literal after four.
  s.replace(0, 6, "\r\n\n\r\0x", 6);  // line ends a text transfer would change
  return s;
}

class FtpClientTest : public ::testing::Test {
 protected:
  // Only stores settings, so each test still calls Connect(). The server must be started first,
  // because its port is read here.
  void Open(CFtpClient& ftp) {
    ftp.SetServerAddress("127.0.0.1", static_cast<UINT>(server.Port()));
    ftp.SetUserName("dev");
    ftp.SetPassword("secret");
    ftp.SetTransferType(CFtpClient::TYPE_BINARY);
  }
  FtpServer server;
};

TEST(FtpSizeTextTest, FollowsTheProgressLineRules) {
  // The expected texts switch to M above 1024K, not at it. The digits after the point fit the
  // leftover K divided by 100, not a decimal fraction: 2097151 is 2047K, which leaves 1023K over
  // 1M and gives "1.10M", while 1572864 leaves 512K and gives "1.5M".
  const struct {
    ULONGLONG bytes;
    const char* text;
  } cases[] = {{0, "0"},       {1023, "1023"},   {1024, "1K"},      {1048576, "1024K"},
               {1049600, "1M"}, {1572864, "1.5M"}, {2097151, "1.10M"}, {2097152, "2M"}};
  for (const auto& c : cases) EXPECT_STREQ(FormatTransferSize(c.bytes), c.text) << c.bytes;
}

// Doubled quotes inside the path stand for one quote. A path of 259 characters is accepted whole
// and one of 300 is refused rather than cut. A null folder in an accepted row means that just the
// length is compared.
TEST(FtpPwdReplyTest, TakesOnlyAQuotedPathAfter257) {
  const std::string longPath(300, 'a');
  const std::string path259(259, 'b');
  const struct {
    std::string reply;
    bool ok;
    const char* folder;
  } cases[] = {
      {"257 \"/devfs:\" is the current directory.", true, "/devfs:"},
      {"257 \"/a \"\"q\"\" b\"", true, "/a \"q\" b"},
      {"257 \"" + path259 + "\"", true, nullptr},
      {"257 \"" + longPath + "\"", false, nullptr},
      {"257 /devfs: unquoted", false, nullptr},
      {"257 \"/never closed", false, nullptr},
      {"250 \"/devfs:\"", false, nullptr},
      {"", false, nullptr},
  };
  for (const auto& c : cases) {
    CString folder;
    EXPECT_EQ(CFtpClient::ParsePwdReply(c.reply.data(), c.reply.size(), folder) != FALSE, c.ok) << c.reply;
    if (c.ok && c.folder) {
      EXPECT_STREQ(folder, c.folder);
    } else if (c.ok) {
      EXPECT_EQ(folder.GetLength(), 259);
    }
  }
}

TEST_F(FtpClientTest, BinaryFilesGoBothWaysByteForByte) {
  ASSERT_TRUE(server.Start());
  const std::string dir = testenv::MakeTempDir("ftp");
  const std::string bytes = RandomBytes(300000);
  ASSERT_TRUE(WriteFile(dir + "/fw.bin", bytes));
  CFtpClient ftp;
  Open(ftp);
  ULONGLONG lastProgress = 0;
  // The callback stores the value instead of adding it up, so the check after the upload holds
  // only if the reports are running totals that end at the full size.
  ftp.SetProgressCallback([&](ULONGLONG n) { lastProgress = n; });
  ASSERT_TRUE(ftp.Connect()) << ftp.GetErrorDescription().GetString();
  EXPECT_EQ(ftp.GetState(), CFtpClient::STATE_CONNECTED);
  ASSERT_TRUE(ftp.ChangeFolder("devfs:/"));
  ASSERT_TRUE(ftp.SendFile((dir + "/fw.bin").c_str(), "fw.bin")) << ftp.GetErrorDescription().GetString();
  EXPECT_EQ(ReadFile(server.Root() + "/devfs:/fw.bin"), bytes);
  EXPECT_EQ(lastProgress, bytes.size());
  ASSERT_TRUE(ftp.ReceiveFile("fw.bin", (dir + "/back.bin").c_str()));
  EXPECT_EQ(ReadFile(dir + "/back.bin"), bytes);
  CString current;
  ASSERT_TRUE(ftp.GetCurrentFolder(current));
  // The folder was entered as "devfs:/" but is reported in the server's form, with a leading slash
  // and none at the end.
  EXPECT_STREQ(current, "/devfs:");
  ftp.Disconnect();
  EXPECT_EQ(ftp.GetState(), CFtpClient::STATE_NOT_CONNECTED);
}

TEST_F(FtpClientTest, FoldersStartFromTheLoginFolderAndDeleteWorksThere) {
  ASSERT_TRUE(server.Start());
  ASSERT_EQ(::system(("mkdir -p '" + server.Root() + "/apache/bin'").c_str()), 0);
  ASSERT_TRUE(WriteFile(server.Root() + "/apache/bin/apache.out", "old"));
  CFtpClient ftp;
  Open(ftp);
  ASSERT_TRUE(ftp.Connect());
  ASSERT_TRUE(ftp.ChangeFolder("devfs:/"));
  // The session is already in devfs: at this point. Ending in "/apache/bin" rather than
  // "/devfs:/apache/bin" shows that the second change does not build on the first.
  ASSERT_TRUE(ftp.ChangeFolder("/apache/bin"));
  CString current;
  ASSERT_TRUE(ftp.GetCurrentFolder(current));
  EXPECT_STREQ(current, "/apache/bin");
  ASSERT_TRUE(ftp.DeleteFile("apache.out"));
  EXPECT_FALSE(::access((server.Root() + "/apache/bin/apache.out").c_str(), F_OK) == 0);
  // A missing folder fails and leaves the session and the folder as they were.
  EXPECT_FALSE(ftp.ChangeFolder("/apache/htdocs"));
  EXPECT_EQ(ftp.GetState(), CFtpClient::STATE_CONNECTED);
  ASSERT_TRUE(ftp.GetCurrentFolder(current));
  EXPECT_STREQ(current, "/apache/bin");
}

TEST_F(FtpClientTest, RefusalsKeepTheirMeaning) {
  // The JSON fragment makes the server answer an upload named full.bin with 452, so the name used
  // in SendFile below has to match.
  ASSERT_TRUE(server.Start("\"stor_reply\": {\"name\": \"full.bin\", \"code\": 452, \"text\": \"No room.\"}"));
  const std::string dir = testenv::MakeTempDir("ftp");
  ASSERT_TRUE(WriteFile(dir + "/full.bin", "data"));
  CFtpClient ftp;
  Open(ftp);
  // Replaces the password Open() has set. The same client object must be able to log in after the
  // refusal, once the right one is back.
  ftp.SetPassword("wrong");
  EXPECT_FALSE(ftp.Connect());
  EXPECT_EQ(ftp.GetState(), CFtpClient::STATE_NOT_CONNECTED);
  // Each refusal is told in the server's words.
  EXPECT_STREQ(ftp.DescribeFailure(), "the server answered \"530 Authentication failed.\"");
  ftp.SetPassword("secret");
  ASSERT_TRUE(ftp.Connect());
  ASSERT_TRUE(ftp.ChangeFolder("devfs:/"));
  EXPECT_FALSE(ftp.SendFile((dir + "/full.bin").c_str(), "full.bin"));
  EXPECT_EQ(ftp.GetErrorCode(), CFtpClient::ERROR_SERVER_FULL);
  EXPECT_EQ(ftp.GetLastReplyCode(), 452);
  EXPECT_STREQ(ftp.DescribeFailure(), "the server answered \"452 No room.\"");
  EXPECT_FALSE(ftp.ReceiveFile("missing.bin", (dir + "/missing.bin").c_str()));
  // A 550 must not be taken for a full device, nor may the code left by the 452 above survive into
  // this call.
  EXPECT_NE(ftp.GetErrorCode(), CFtpClient::ERROR_SERVER_FULL);
  EXPECT_STREQ(ftp.DescribeFailure(),
               "the server answered \"550 /devfs:/missing.bin is not retrievable.\"");
  // Nothing half-written stays behind.
  EXPECT_FALSE(::access((dir + "/missing.bin").c_str(), F_OK) == 0);
  EXPECT_FALSE(::access((dir + "/missing.bin.part").c_str(), F_OK) == 0);
}

// Captures the "devicecomm" trace lines.
std::string g_trace;
void Capture(const char* text) { g_trace += text; }

TEST_F(FtpClientTest, BadCurrentFolderRepliesFailTheStepWithALogLine) {
  ::setenv("VT_TRACE", "devicecomm", 1);
  // The trace settings have to be read again after the environment variable changes, both here and
  // when it is removed at the end.
  ReloadTraceSettings();
  SetTraceSink(&Capture);
  // One reply lacks the quotes and the other holds a path of 301 characters; both arrive with a
  // valid 257 code, so the code alone cannot decide.
  const std::string cases[] = {"257 /devfs: unquoted", "257 \"/" + std::string(300, 'x') + "\""};
  for (const std::string& reply : cases) {
    g_trace.clear();
    // The reply is fixed when the server starts, so each case starts and stops it anew, and Open()
    // then picks up the current port.
    ASSERT_TRUE(server.Start("\"pwd_reply\": " + JsonString(reply)));
    CFtpClient ftp;
    Open(ftp);
    ftp.SetPassword("secret");
    ASSERT_TRUE(ftp.Connect());
    CString current;
    EXPECT_FALSE(ftp.GetCurrentFolder(current)) << reply;
    EXPECT_NE(g_trace.find("current folder"), std::string::npos) << g_trace;
    // The login password must not show up in the trace.
    EXPECT_EQ(g_trace.find("secret"), std::string::npos);
    server.Stop();
  }
  SetTraceSink(nullptr);
  ::unsetenv("VT_TRACE");
  ReloadTraceSettings();
}

TEST_F(FtpClientTest, CallsServeTheMessageLoopAndAbortEndsATransfer) {
  ASSERT_TRUE(server.Start("\"throttle\": 65536"));
  const std::string dir = testenv::MakeTempDir("ftp");
  // The file is 1 MiB, sixteen times the throttle value, so the upload is still under way when the
  // first progress report comes.
  ASSERT_TRUE(WriteFile(dir + "/big.bin", std::string(1 << 20, 'z')));
  CFtpClient ftp;
  Open(ftp);
  int idle = 0;
  ftp.SetIdleCallback([&] { ++idle; });
  // The abort is requested from inside the transfer's own callback. It ends the whole session, not
  // just the file: the state afterwards is not connected.
  ftp.SetProgressCallback([&](ULONGLONG) { ftp.SetAbort(); });
  ASSERT_TRUE(ftp.Connect());
  ASSERT_TRUE(ftp.ChangeFolder("devfs:/"));
  EXPECT_FALSE(ftp.SendFile((dir + "/big.bin").c_str(), "big.bin"));
  EXPECT_EQ(ftp.GetErrorCode(), CFtpClient::ERROR_ABORTED);
  EXPECT_EQ(ftp.GetState(), CFtpClient::STATE_NOT_CONNECTED);
  EXPECT_GT(idle, 0);
}

}  // namespace

// Simulated devices share one FTP port, each server on its own address of
// 127.0.0.0/8 with its own root; an address off the loopback is refused.
TEST(FtpServerAddressTest, DevicesShareOnePortOnTheirOwnLoopbackAddresses) {
  FtpServer first, second, outside;
  ASSERT_TRUE(first.Start("", "127.0.0.2"));
  // Passing the first server's port makes both listen on the same number, so only the address can
  // tell them apart.
  ASSERT_TRUE(second.Start("", "127.0.0.3", first.Port()));
  EXPECT_EQ(second.Port(), first.Port());
  ASSERT_TRUE(WriteFile(first.Root() + "/devfs:/which.txt", "first"));
  ASSERT_TRUE(WriteFile(second.Root() + "/devfs:/which.txt", "second"));
  const std::string dir = testenv::MakeTempDir("ftp");
  // Both servers hold a which.txt with different contents, which shows who answered. The second
  // pass receives into the same local file, so it must replace what the first one left.
  for (const auto& [address, expected] : {std::pair{"127.0.0.2", "first"}, std::pair{"127.0.0.3", "second"}}) {
    CFtpClient ftp;
    ftp.SetServerAddress(address, static_cast<UINT>(first.Port()));
    ftp.SetUserName("dev");
    ftp.SetPassword("secret");
    ASSERT_TRUE(ftp.Connect()) << address;
    ASSERT_TRUE(ftp.ChangeFolder("devfs:/"));
    ASSERT_TRUE(ftp.ReceiveFile("which.txt", (dir + "/which.txt").c_str()));
    EXPECT_EQ(ReadFile(dir + "/which.txt"), expected);
    ftp.Disconnect();
  }
  EXPECT_FALSE(outside.Start("", "10.1.2.3"));
}
