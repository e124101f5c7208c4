// The Stravel command channel against the engine host and the router
// simulator's Stravel frames on a loopback port, on the scaled clock: the
// exact lines each operation sends, the answers it takes and those it
// drops, and the frames' file-store folders.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "editor/link/DevicePortSettings.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/TestServers.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/comm/poll/StravelPollOperations.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/pindral/PindralTransfers.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelNamesExport.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "platform/core/Collections.h"
#include "platform/core/Json.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestFiles.h"

namespace {

using Channel = CNX_DownloadableDeviceInterface;

// The names export of the tests: a fixed file. Whether the last export
// could carry salvos (-1: no export yet).
int g_nNamesWithSalvos = -1;
BOOL WriteTestNames(LPCTSTR lpszPath, BOOL, BOOL bSalvos) {
  g_nNamesWithSalvos = bSalvos ? 1 : 0;
  return testenv::WriteFile(lpszPath, "NAMES\r\n") ? TRUE : FALSE;
}

// Frame 5 runs 3.4, refuses its first access request and fails firmware;
// frame 6 refuses notifications; frame 7 refuses every access; frame 9
// reports an empty address; frame 8 answers only the tests' scripts; frame
// F runs 2.0; frame 10 reports its three addresses 3.5 s apart; frames 11,
// 12 and 13 run 2.1, 3.3 and 4.0.
constexpr char kFrames[] =
    "device 5 family=stravel version=3.4 ftp=norvex,c2VjcmV0 addresses=10.0.0.5;10.0.1.5 access=refuse:1 "
    "firmware=fail\n"
    "sport 5 0 10.0.0.5,10.0.0.1,255.255.255.0,00:11:22:33:44:55,0\n"
    "sport 5 1 10.0.1.5,10.0.1.1,255.255.0.0,00:11:22:33:44:56,1\n"
    "device 6 family=stravel version=1.15 notify=refuse\n"
    "device 7 family=stravel access=refuse:10\n"
    "device 9 family=stravel addresses=10.0.0.9;;10.0.1.9\n"
    "device A family=stravel ftp=dev,c2VjcmV0 addresses=127.0.0.9;127.0.0.3\n"
    "sport A 0 127.0.0.3,127.0.0.1,255.0.0.0,00:11:22:33:44:0A,0\n"
    "device B family=stravel ftp=dev,c2VjcmV0\n"
    "device C family=stravel version=1.15\n"
    "device D family=stravel version=3.2\n"
    "device E family=stravel version=3.4 ftp=dev,c2VjcmV0 addresses=127.0.0.3\n"
    "device F family=stravel version=2.0\n"
    "device 11 family=stravel version=2.1\n"
    "device 12 family=stravel version=3.3\n"
    "device 13 family=stravel version=4.0\n"
    "device 10 family=stravel addresses=10.0.0.16;10.0.1.16;10.0.2.16 addressgap=3500\n"
    "sport E 0 127.0.0.3,127.0.0.1,255.0.0.0,00:11:22:33:44:0E,0\n";

class StravelChannelTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    // Answers may be 4 s apart, a whole wait lasts 6 s (program time).
    UseFixedWaits(4, 6);
  }
  void TearDown() override {
    m_frame.reset();
    Channel::SetWaitSettings(Channel::WaitSettings());
    PanelLinkTest::TearDown();
  }

  // The simulator with the frames and a file store, the engine, and a
  // Stravel channel from the factory (editor address 0, command flags 4).
  void Start() {
    m_files = DbPath("files");
    std::filesystem::create_directories(m_files);
    StartPanelLink(kFrames, {"--files", m_files});
    if (HasFatalFailure()) return;
    RegisterStravelDeviceClasses();
    m_frame.reset(static_cast<CStravelInterface*>(
        Channel::CreateInterfaceForDeviceType(CStravelRouter::kTypeCode, m_relay.get())));
    ASSERT_NE(m_frame, nullptr);
    ASSERT_EQ(m_frame->Connect(m_channel.get()), 0);
    m_frame->SetDeviceAddress(0);
    m_frame->SetCommandFlags(4);
  }
  // The channel's lines the simulator received, in order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const std::string& l : Sent(""))
      if (l.compare(0, 1, "E") == 0 || l.compare(0, 2, "J:") == 0 || l.compare(0, 3, "I?V") == 0) out.push_back(l);
    return out;
  }
  bool Logged(const std::string& verdict) const {
    for (const auto& l : m_sim.Log())
      if (l.verdict == verdict) return true;
    return false;
  }

  std::string m_files;
  std::unique_ptr<CStravelInterface> m_frame;
};

TEST_F(StravelChannelTest, EachOperationSendsItsLinesAndTakesOnlyItsAnswer) {
  Start();
  if (HasFatalFailure()) return;
  // Frame 8: a notification answered for other bits, a combined one for a
  // shared bit, an access refused and granted in one answer, addresses
  // with a malformed count first.
  for (const char* rule : {"J:0,8,?,3,1,1C,x.xml => J:0,8,!,3,1,1D,1", "J:0,8,?,3,1,91D,CURRENT => J:0,8,!,3,1,1,1",
                           "J:0,8,?,9,1 => J:0,8,!,9,0", "J:0,8,?,9,1 => J:0,8,!,9,1",
                           "J:0,8,?,5 => J:0,8,!,5,Z,0,10.0.0.7", "J:0,8,?,5 => J:0,8,!,5,1,0,10.0.0.8"})
    ASSERT_TRUE(m_sim.Control(std::string("script ") + rule));
  CStringArray addresses;
  struct Case {
    const char* what;
    int frame;
    std::function<void(CStravelInterface&)> run;
    std::vector<std::string> sent;
  } cases[] = {
      {"the hardware notification", 5,
       [](CStravelInterface& c) { EXPECT_EQ(c.NotifyHardwareFilesSent("vflash:hardware.xml"), 0); },
       {"J:0,5,?,3,1,1C,vflash:hardware.xml"}},
      {"an answer for other bits is not the hardware's", 8,
       [](CStravelInterface& c) { EXPECT_EQ(c.NotifyHardwareFilesSent("x.xml"), -6); }, {"J:0,8,?,3,1,1C,x.xml"}},
      {"a combined mask takes a shared bit", 8,
       [](CStravelInterface& c) { EXPECT_EQ(c.NotifyFilesSent("CURRENT", 0x91D), 0); }, {"J:0,8,?,3,1,91D,CURRENT"}},
      {"a refused combined mask", 6,
       [](CStravelInterface& c) { EXPECT_EQ(c.NotifyFilesSent("CURRENT", 0x91D), -6); }, {"J:0,6,?,3,1,91D,CURRENT"}},
      {"the upload preparation", 5, [](CStravelInterface& c) { EXPECT_EQ(c.RequestAllFilesForUpload("CURRENT"), 0); },
       {"J:0,5,?,3,2,91D,CURRENT"}},
      {"access refused three times", 7, [](CStravelInterface& c) { EXPECT_EQ(c.RequestFrameAccess(1), -6); },
       {"J:0,7,?,9,1", "J:0,7,?,9,1", "J:0,7,?,9,1"}},
      {"access refused once, then granted", 5, [](CStravelInterface& c) { EXPECT_EQ(c.RequestFrameAccess(1), 0); },
       {"J:0,5,?,9,1", "J:0,5,?,9,1"}},
      {"a grant after a refusal in one answer", 8, [](CStravelInterface& c) { EXPECT_EQ(c.RequestFrameAccess(1), 0); },
       {"J:0,8,?,9,1"}},
      {"the end of access after an upload", 5, [](CStravelInterface& c) { EXPECT_EQ(c.SignalFrameAccess(0), 0); },
       {"J:0,5,?,A,2"}},
      {"the version", 5,
       [](CStravelInterface& c) {
         int nMajor = -1, nMinor = -1;
         EXPECT_EQ(c.QueryVersionInfo(nMajor, nMinor), 0);
         EXPECT_EQ(nMajor, 3);
         EXPECT_EQ(nMinor, 4);
       },
       {"I?V,B:5,E:5,T:10F"}},
      {"the address list", 5,
       [&](CStravelInterface& c) {
         EXPECT_EQ(c.QueryAddressList(addresses), 0);
         ASSERT_EQ(addresses.GetSize(), 2);
         EXPECT_EQ(std::string(addresses[1]), "10.0.1.5");
       },
       {"J:0,5,?,5"}},
      // The reply deadline (4 s) passes before the second address, the
      // first max-wait one (6 s) before the third: the wait lasts until the
      // later deadline, renewed by each address.
      {"a slow address list is waited for", 0x10,
       [&](CStravelInterface& c) {
         EXPECT_EQ(c.QueryAddressList(addresses), 0);
         ASSERT_EQ(addresses.GetSize(), 3);
         EXPECT_EQ(std::string(addresses[0]), "10.0.0.16");
         EXPECT_EQ(std::string(addresses[2]), "10.0.2.16");
       },
       {"J:0,10,?,5"}},
      {"an empty address is not counted", 9,
       [&](CStravelInterface& c) {
         EXPECT_EQ(c.QueryAddressList(addresses), -6);
         EXPECT_EQ(addresses.GetSize(), 2);
       },
       {"J:0,9,?,5"}},
      {"a malformed count is dropped", 8,
       [&](CStravelInterface& c) {
         EXPECT_EQ(c.QueryAddressList(addresses), 0);
         ASSERT_EQ(addresses.GetSize(), 1);
         EXPECT_EQ(std::string(addresses[0]), "10.0.0.8");
       },
       {"J:0,8,?,5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t nBefore = Lines().size();
    m_frame->SetFrameId(c.frame);
    c.run(*m_frame);
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(nBefore), lines.end()), c.sent);
  }
  EXPECT_TRUE(Logged("stravel notify 1 1C vflash:hardware.xml"));
  EXPECT_TRUE(Logged("stravel access 9 1 refused"));
}

TEST_F(StravelChannelTest, ParametersAndTheFirmwareExchange) {
  Start();
  if (HasFatalFailure()) return;
  for (const char* rule : {"J:0,8,?,3,1,1000,p.bin => J:0,8,!,3,1,800,1",
                           "J:0,8,?,3,1,1000,p.bin => J:0,8,!,6,1,2,3,4,Erasing"})
    ASSERT_TRUE(m_sim.Control(std::string("script ") + rule));
  m_frame->SetFrameId(5);
  auto queued = [&](std::size_t n) { return WaitFor([&] { return m_frame->GetReplies().GetCount() >= static_cast<int>(n); }); };

  // A value, a text and a reply for another frame.
  ASSERT_EQ(m_frame->SetParameterValue(1, 2, 3, 1, 0x1F), 0);
  ASSERT_EQ(m_frame->SetParameterText(1, 2, 3, 2, "Auto"), 0);
  ASSERT_EQ(m_frame->QueryParameter(1, 2, 3, 1), 0);
  ASSERT_TRUE(queued(1));
  int p[4] = {0, 0, 0, 0}, nNumber = -1;
  CString text;
  ASSERT_EQ(m_frame->ReadParameterReply(&p[0], &p[1], &p[2], &p[3], &nNumber, text), 0);
  EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(nNumber, 31);
  EXPECT_EQ(std::string(text), "1F");
  ASSERT_EQ(m_frame->QueryParameter(1, 2, 3, 2), 0);
  ASSERT_TRUE(queued(1));
  ASSERT_EQ(m_frame->ReadParameterReply(&p[0], &p[1], &p[2], &p[3], &nNumber, text), 0);
  EXPECT_EQ(nNumber, 0);
  EXPECT_EQ(std::string(text), "Auto");
  ASSERT_EQ(m_frame->QueryParameter(1, 2, 3, 1), 0);
  ASSERT_TRUE(queued(1));
  m_frame->SetFrameId(6);
  EXPECT_EQ(m_frame->ReadParameterReply(&p[0], &p[1], &p[2], &p[3], &nNumber, text), -5);
  EXPECT_EQ(m_frame->ReadParameterReply(&p[0], &p[1], &p[2], &p[3], &nNumber, text), -6);
  EXPECT_TRUE(Logged("stravel set 1,2,3,2=Auto"));

  // The upgrade of frame 5, which fails: taken up, two progress reports,
  // failed; then the confirmation and an abort.
  m_frame->SetFrameId(5);
  CString sent, line;
  ASSERT_EQ(m_frame->NotifyFirmwareSent("pkg.bin", sent), 0);
  EXPECT_EQ(std::string(sent), "J:0,5,?,3,1,1000,pkg.bin");
  ASSERT_TRUE(queued(4));
  int v[4] = {-1, -1, -1, -1};
  EXPECT_EQ(m_frame->ReadUpgradeReply(&v[0], &v[1], &v[2], &v[3], text, line), 0);
  EXPECT_EQ(std::string(line), "J:0,5,!,3,1,1000,0");
  EXPECT_EQ(m_frame->ReadUpgradeReply(&v[0], &v[1], &v[2], &v[3], text, line), 3);
  EXPECT_EQ(std::string(text), "Erasing");
  EXPECT_EQ(m_frame->ReadUpgradeReply(&v[0], &v[1], &v[2], &v[3], text, line), 3);
  EXPECT_EQ(v[3], 4);
  EXPECT_EQ(std::string(text), "Programming");
  EXPECT_EQ(m_frame->ReadUpgradeReply(&v[0], &v[1], &v[2], &v[3], text, line), 2);
  EXPECT_EQ(m_frame->ReadUpgradeReply(&v[0], &v[1], &v[2], &v[3], text, line), -1);
  ASSERT_EQ(m_frame->SendUpgradeReply(sent), 0);
  EXPECT_EQ(std::string(sent), "J:0,5,!,C,1");
  EXPECT_TRUE(WaitFor([&] { return Logged("stravel confirm"); }));
  ASSERT_EQ(m_frame->SendAbort(sent), 0);
  ASSERT_TRUE(queued(1));
  EXPECT_EQ(m_frame->ReadUpgradeReply(&v[0], &v[1], &v[2], &v[3], text, line), 4);

  // Frame 8: an install answer of other bits, then a progress report.
  m_frame->SetFrameId(8);
  ASSERT_EQ(m_frame->NotifyFirmwareSent("p.bin", sent), 0);
  ASSERT_TRUE(queued(2));
  EXPECT_EQ(m_frame->ReadUpgradeReply(&v[0], &v[1], &v[2], &v[3], text, line), -1);
  EXPECT_EQ(m_frame->ReadUpgradeReply(&v[0], &v[1], &v[2], &v[3], text, line), 3);
  EXPECT_EQ(std::vector<int>(v, v + 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(std::string(text), "Erasing");
}

TEST_F(StravelChannelTest, TheDownloadShowsTheStepsOfItsForm) {
  Start();
  if (HasFatalFailure()) return;
  for (const auto& [nFrame, nSteps] : {std::pair{5, 10}, std::pair{0xC, 16}}) {
    CStravelRouter frame;
    frame.SetFrameID(nFrame);
    EXPECT_EQ(frame.GetDownloadStepCountForFirmware(m_frame.get()), nSteps) << nFrame;
  }
}

TEST_F(StravelChannelTest, NetworkPortsEndEachWaitOnceThePortsFourItemsCame) {
  // A minute of program time a port, were the windows waited out.
  UseFixedWaits(60, 60);
  Start();
  if (HasFatalFailure()) return;
  m_frame->SetFrameId(5);
  std::vector<CDevicePortSettings> ports(2);
  const long start = Channel::Clock();
  EXPECT_EQ(m_frame->QueryNetworkPorts(ports), 1);
  EXPECT_LT(Channel::Clock() - start, 30000);
  EXPECT_EQ(std::string(ports[0].GetCurrentSubnet()), "255.255.255.0");
  EXPECT_EQ(std::string(ports[1].GetCurrentMACAddress()), "00:11:22:33:44:56");
  EXPECT_EQ(ports[1].GetCurrentPortID(), 1);
}

TEST_F(StravelChannelTest, NetworkPortsAndTheFramesFolders) {
  Start();
  if (HasFatalFailure()) return;
  m_frame->SetFrameId(5);
  std::vector<CDevicePortSettings> ports(3);
  EXPECT_EQ(m_frame->QueryNetworkPorts(ports), 1);
  EXPECT_EQ(std::string(ports[0].GetCurrentIPAddress()), "10.0.0.5");
  EXPECT_EQ(std::string(ports[0].GetCurrentMACAddress()), "00:11:22:33:44:55");
  EXPECT_EQ(ports[0].GetCurrentPortID(), 0);
  EXPECT_EQ(std::string(ports[1].GetCurrentGateway()), "10.0.1.1");
  EXPECT_EQ(std::string(ports[1].GetCurrentSubnet()), "255.255.0.0");
  EXPECT_EQ(ports[1].GetCurrentPortID(), 1);
  // The frame has no third port: its values are the reset ones.
  EXPECT_EQ(std::string(ports[2].GetCurrentIPAddress()), "0.0.0.0");
  EXPECT_EQ(ports[2].GetCurrentPortID(), -1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"J:0,5,?,5", "J:0,5,?,2,F,0.0.0.0,0", "J:0,5,?,2,F,0.0.0.0,1",
                                               "J:0,5,?,2,F,0.0.0.0,2"}));
  for (const char* folder : {"vflash:", "ramfs2:", "ramfs2:TAR"}) {
    EXPECT_TRUE(std::filesystem::is_directory(m_files + "/5/" + folder)) << folder;
    EXPECT_TRUE(std::filesystem::is_directory(m_files + "/9/" + folder)) << folder;
  }
}

}  // namespace

namespace {

// The frame's FTP server on its own loopback address, on the profile's
// FTP port.
class StravelFtpTest : public StravelChannelTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartServer(""));
    StravelChannelTest::SetUp();
    WriteProfileInt("DeviceNetwork", "FtpPort", m_ftp.Port());
    m_ctx.SetDatabasePath(DbPath("studio.rdb"));
    m_previousNames = SetStravelNamesExporter(&WriteTestNames);
  }
  void TearDown() override {
    unsetenv("VT_SHARE_DIR");
    SetStravelNamesExporter(m_previousNames);
    StravelChannelTest::TearDown();
    WriteProfileInt("DeviceNetwork", "FtpPort", 0);
  }
  // (Re)starts the server on its port, from the test program's folder; the
  // module definitions are the shipped ones.
  bool StartServer(const std::string& extra) {
    const int nPort = m_ftp.Port();
    m_ftp.Stop();
    const char* program = std::getenv("VT_PROGRAM_DIR");
    const std::string kept = program != nullptr ? program : "";
    unsetenv("VT_PROGRAM_DIR");
    const bool bStarted = m_ftp.Start(extra, "127.0.0.3", nPort);
    if (program != nullptr) setenv("VT_PROGRAM_DIR", kept.c_str(), 1);
    setenv("VT_SHARE_DIR", STRAVEL_RESOURCES, 1);
    if (!bStarted) return false;
    for (const char* folder : {"/vflash:", "/ramfs2:"}) ::mkdir((m_ftp.Root() + folder).c_str(), 0755);
    return true;
  }
  // A frame of the simulator's, its login and its address the server's.
  static void Reach(CStravelRouter& frame, int nFrameId) {
    frame.SetFrameID(nFrameId);
    frame.SetFtpUserName("dev");
    frame.SetFtpPassword("secret");
    frame.GetNetworkPorts()->GetPorts()[0].SetCurrentIPAddress("127.0.0.3");
  }
  // The folders the client went to (from the login folder) and the files
  // the server took, in order.
  std::vector<std::string> Stored() const {
    std::vector<std::string> out;
    std::string log = m_ftp.Commands();
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = log.substr(at, end - at);
      if (line.compare(0, 5, "STOR ") == 0 || (line.compare(0, 4, "CWD ") == 0 && line != "CWD /")) out.push_back(line);
    }
    return out;
  }
  CNX_EditorContextFixture m_ctx;
  CNX_EditorContextScope m_ctxScope{m_ctx};
  StravelNamesExporter m_previousNames = nullptr;
  void StartWithServer() { Start(); }
  devicecomm_test::FtpServer m_ftp;
};

TEST_F(StravelFtpTest, TheLoginAndAnAddressThatTakesIt) {
  StartWithServer();
  if (HasFatalFailure()) return;
  // A frame without a login and without a current address asks for both;
  // the first listed address has no server, the second takes the login.
  CStravelRouter frame;
  frame.SetFrameID(0xA);
  frame.SetFtpUserName("");
  frame.SetFtpPassword("");
  CString address, user, password;
  EXPECT_EQ(frame.GetLoginAndAddress(m_frame.get(), address, user, password), 0);
  EXPECT_EQ(std::string(address), "127.0.0.3");
  EXPECT_EQ(std::string(frame.GetFtpUserName()), "dev");
  EXPECT_EQ(std::string(frame.GetFtpPassword()), "secret");
  EXPECT_EQ(std::string(frame.GetNetworkPorts()->GetPorts()[0].GetCurrentIPAddress()), "127.0.0.3");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"J:0,A,?,4", "J:0,A,?,5"}));
  CStringArray addresses;
  EXPECT_EQ(frame.ListFrameAddresses(addresses), 1);
  CString host;
  EXPECT_TRUE(frame.FindFtpLogin(host, user, password));
  EXPECT_EQ(frame.FindReachableAddress(), host);

  // A file of the frame's folder, and one it does not have.
  ASSERT_TRUE(devicecomm_test::WriteFile(m_ftp.Root() + "/vflash:/tieline.txt", "1,2,3\n"));
  const std::string local = DbPath("tieline.txt");
  EXPECT_EQ(frame.FetchFileByFtp(local.c_str(), "vflash:", "tieline.txt"), 0);
  EXPECT_EQ(devicecomm_test::ReadFile(local), "1,2,3\n");
  EXPECT_EQ(frame.FetchFileByFtp(local.c_str(), "vflash:", "none.txt"), -7);

  // The refresh takes the ports' settings: port 0 had no configured
  // address and takes the current one.
  CStravelRouter fresh;
  fresh.SetFrameID(0xA);
  fresh.SetFtpUserName("dev");
  fresh.SetFtpPassword("secret");
  EXPECT_EQ(fresh.RefreshLoginAndAddress(m_frame.get(), address, user, password), 0);
  EXPECT_EQ(std::string(address), "127.0.0.3");
  EXPECT_EQ(std::string(fresh.GetNetworkPorts()->GetPorts()[0].GetConfigedIPAddress()), "127.0.0.3");
  EXPECT_EQ(std::string(fresh.GetNetworkPorts()->GetPorts()[0].GetCurrentMACAddress()), "00:11:22:33:44:0A");

  // Port 0 without an address and an empty address list: -7.
  CStravelRouter unlisted;
  unlisted.SetFrameID(0xB);
  unlisted.SetFtpUserName("dev");
  unlisted.SetFtpPassword("secret");
  EXPECT_EQ(unlisted.GetLoginAndAddress(m_frame.get(), address, user, password), -7);
  EXPECT_FALSE(unlisted.FindFtpLogin(host, user, password));
}

}  // namespace

namespace {

TEST_F(StravelFtpTest, TheCurrentDownloadSendsEachFileAndClosesWithOneNotification) {
  StartWithServer();
  if (HasFatalFailure()) return;
  CStravelRouter frame;
  Reach(frame, 5);
  EXPECT_EQ(frame.Download(m_frame.get()), 0);
  // Firmware 3.4: the partitions go to "ramfs2:", the names configuration
  // goes too, and the closing bits say so.
  EXPECT_EQ(Stored(), (std::vector<std::string>{"CWD vflash:", "STOR hardware.xml", "CWD vflash:", "STOR HWMatrix.xml",
                                                "CWD ramfs2:", "STOR svmp.xml", "CWD vflash:", "STOR tieline.txt",
                                                "CWD vflash:", "STOR names.txt", "CWD vflash:", "STOR namescfg.xml",
                                                "CWD vflash:", "STOR stravel.xnv"}));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"I?V,B:5,E:5,T:10F", "J:0,5,?,9,1", "J:0,5,?,9,1",
                                               "J:0,5,?,3,1,499D,CURRENT"}));
  for (const char* name : {"hardware.xml", "HWMatrix.xml"}) {
    EXPECT_EQ(testenv::ReadFile(m_ftp.Root() + "/vflash:/" + name), testenv::ReadFile(DbPath(name))) << name;
  }
  EXPECT_EQ(testenv::ReadFile(m_ftp.Root() + "/ramfs2:/svmp.xml"), testenv::ReadFile(DbPath("svmp.xml")));
  EXPECT_EQ(testenv::ReadFile(m_ftp.Root() + "/vflash:/names.txt"), "NAMES\r\n");
  EXPECT_EQ(g_nNamesWithSalvos, 1);
}

// The owners of the database's devices: 10.1.1.1 is device 7's.
class OwnersOfNames : public CPindralTransfers {
 public:
  BOOL FetchDeviceFile(int, int, LPCTSTR, LPCTSTR, LPCTSTR) override { return FALSE; }
  int SendDeviceFile(int, int, LPCTSTR, LPCTSTR, LPCTSTR) override { return kFailed; }
  BOOL WriteNamesFile(LPCTSTR, int) override { return FALSE; }
  void FindDevicesOwningNames(const CStringArray& addresses, std::vector<int>& ids, int nExclude) override {
    excluded = nExclude;
    ids.clear();
    for (INT_PTR i = 0; i < addresses.GetSize(); ++i) ids.push_back(addresses[i] == "10.1.1.1" ? 7 : -1);
  }
  int excluded = 0;
};

TEST_F(StravelFtpTest, TheNamesConfigurationNamesEachServersOwner) {
  StartWithServer();
  if (HasFatalFailure()) return;
  OwnersOfNames owners;
  CPindralTransfers* pPrevious = SetPindralTransfers(&owners);
  CStravelRouter frame;
  Reach(frame, 0xE);
  frame.SetAutomation(1);
  CStringArray servers;
  servers.Add("10.1.1.1");
  servers.Add("10.1.1.9");
  frame.SetNameServers(servers);
  EXPECT_EQ(frame.Download(m_frame.get()), 0);
  SetPindralTransfers(pPrevious);
  EXPECT_EQ(owners.excluded, frame.GetDeviceID());
  // The frame took the file the download wrote; it names the owned server
  // with its owner, and the one no device owns not at all.
  const std::string sent = m_ftp.Root() + "/vflash:/namescfg.xml";
  ASSERT_EQ(testenv::ReadFile(sent), testenv::ReadFile(DbPath("namescfg.xml")));
  CDeviceXML names;
  ASSERT_EQ(names.ReadNamesConfig(sent.c_str()), 0);
  CStringArray addresses;
  CWordArray ids;
  names.GetNameServers(addresses, ids);
  ASSERT_EQ(addresses.GetSize(), 1);
  EXPECT_EQ(std::string(addresses[0]), "10.1.1.1");
  EXPECT_EQ(ids[0], 7);
}

TEST_F(StravelFtpTest, TheFormsOfTheFirmwareVersions) {
  StartWithServer();
  if (HasFatalFailure()) return;
  // 1.x: the classic form, a carriage return before each transfer and a
  // notification after each file.
  CStravelRouter classic;
  Reach(classic, 0xC);
  EXPECT_EQ(classic.Download(m_frame.get()), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"I?V,B:C,E:C,T:10F", "J:0,C,?,3,1,1C,vflash:hardware.xml",
                                               "J:0,C,?,3,1,1,svmp.xml", "J:0,C,?,3,1,800,tieline.txt"}));
  std::vector<std::string> withReturns;
  for (const std::string& l : Sent(""))
    if (l.empty() || l.compare(0, 2, "J:") == 0) withReturns.push_back(l.empty() ? "CR" : l);
  EXPECT_EQ(withReturns, (std::vector<std::string>{"CR", "CR", "J:0,C,?,3,1,1C,vflash:hardware.xml", "CR",
                                                   "J:0,C,?,3,1,1,svmp.xml", "CR", "J:0,C,?,3,1,800,tieline.txt",
                                                   "CR"}));
  EXPECT_EQ(Stored(), (std::vector<std::string>{"CWD vflash:", "STOR hardware.xml", "CWD vflash:", "STOR HWMatrix.xml",
                                                "CWD vflash:", "STOR svmp.xml", "CWD vflash:", "STOR tieline.txt"}));

  // 3.2: the partitions go to "vflash:", no names configuration, 0x99D.
  ASSERT_TRUE(StartServer(""));
  const std::size_t nBefore = Lines().size();
  CStravelRouter older;
  Reach(older, 0xD);
  EXPECT_EQ(older.Download(m_frame.get()), 0);
  std::vector<std::string> lines = Lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(nBefore), lines.end()),
            (std::vector<std::string>{"I?V,B:D,E:D,T:10F", "J:0,D,?,9,1", "J:0,D,?,3,1,99D,CURRENT"}));
  const std::vector<std::string> stored = Stored();
  EXPECT_EQ(std::vector<std::string>(stored.begin() + 4, stored.begin() + 6),
            (std::vector<std::string>{"CWD vflash:", "STOR svmp.xml"}));
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "STOR namescfg.xml"), 0);
  EXPECT_EQ(g_nNamesWithSalvos, 1);

  // 2.0: the current form, its names file without salvos.
  g_nNamesWithSalvos = -1;
  CStravelRouter first;
  Reach(first, 0xF);
  EXPECT_EQ(first.Download(m_frame.get()), 0);
  EXPECT_EQ(g_nNamesWithSalvos, 0);
  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().back(), "J:0,F,?,3,1,99D,CURRENT");
}

// Each firmware switch of the current download, tried on both sides: x.0
// takes no salvos in its names file; from 3.3 the partition document goes
// where the frame reads it, "ramfs2:"; from 3.4 the names configuration
// goes too and the notification says so.
TEST_F(StravelFtpTest, EachFirmwareSwitchOfTheDownloadIsTriedOnBothSides) {
  StartWithServer();
  if (HasFatalFailure()) return;
  struct Case {
    const char* version;
    int id;
    const char* partitionFolder;
    bool bNamesConfiguration;
    int nNamesWithSalvos;
    const char* notification;
  } cases[] = {
      {"2.0", 0xF, "vflash:", false, 0, "J:0,F,?,3,1,99D,CURRENT"},
      {"2.1", 0x11, "vflash:", false, 1, "J:0,11,?,3,1,99D,CURRENT"},
      {"3.2", 0xD, "vflash:", false, 1, "J:0,D,?,3,1,99D,CURRENT"},
      {"3.3", 0x12, "ramfs2:", false, 1, "J:0,12,?,3,1,99D,CURRENT"},
      {"3.4", 0xE, "ramfs2:", true, 1, "J:0,E,?,3,1,499D,CURRENT"},
      {"4.0", 0x13, "ramfs2:", true, 0, "J:0,13,?,3,1,499D,CURRENT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    ASSERT_TRUE(StartServer(""));
    g_nNamesWithSalvos = -1;
    CStravelRouter frame;
    Reach(frame, c.id);
    EXPECT_EQ(frame.Download(m_frame.get()), 0);
    const std::vector<std::string> stored = Stored();
    const auto partitions = std::find(stored.begin(), stored.end(), "STOR svmp.xml");
    ASSERT_NE(partitions, stored.end());
    ASSERT_NE(partitions, stored.begin());
    EXPECT_EQ(*(partitions - 1), std::string("CWD ") + c.partitionFolder);
    EXPECT_EQ(testenv::ReadFile(m_ftp.Root() + "/" + c.partitionFolder + "/svmp.xml"),
              testenv::ReadFile(DbPath("svmp.xml")));
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "STOR namescfg.xml"), c.bNamesConfiguration ? 1 : 0);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "STOR names.txt"), 1);
    EXPECT_EQ(g_nNamesWithSalvos, c.nNamesWithSalvos);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back(), c.notification);
  }
}

TEST_F(StravelFtpTest, DownloadsThatSendNothing) {
  StartWithServer();
  if (HasFatalFailure()) return;
  // No login at any address: -1, and only the version query went out.
  CStravelRouter unreachable;
  Reach(unreachable, 5);
  unreachable.SetFtpPassword("wrong");
  EXPECT_EQ(unreachable.Download(m_frame.get()), -1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"I?V,B:5,E:5,T:10F"}));

  // "NoDownloadConfig": the files are written, nothing is sent or
  // announced, only two lone carriage returns go out.
  m_ctx.SetPreference("NoDownloadConfig", 1);
  CStravelRouter quiet;
  Reach(quiet, 5);
  quiet.SetFtpPassword("wrong");
  const std::size_t nSent = Sent("").size();
  EXPECT_EQ(quiet.Download(m_frame.get()), 0);
  std::vector<std::string> sent = Sent("");
  sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(nSent));
  // A link that reconnects on a loaded machine asks its "? 3" again: the
  // link's own probe, not the download's.
  sent.erase(std::remove(sent.begin(), sent.end(), "? 3"), sent.end());
  EXPECT_EQ(sent, (std::vector<std::string>{"I?V,B:5,E:5,T:10F", "", ""}));
  EXPECT_TRUE(Stored().empty());
  EXPECT_FALSE(testenv::ReadFile(DbPath("svmp.xml")).empty());
  m_ctx.SetPreference("NoDownloadConfig", 0);

  // The server refuses the matrix document: -7 and no later file.
  ASSERT_TRUE(StartServer("\"stor_reply\": {\"name\": \"HWMatrix.xml\", \"code\": 553}"));
  CStravelRouter refused;
  Reach(refused, 5);
  EXPECT_EQ(refused.Download(m_frame.get()), -7);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"CWD vflash:", "STOR hardware.xml", "CWD vflash:", "STOR HWMatrix.xml"}));

  // A database folder that cannot be written: -7 with nothing sent.
  ASSERT_TRUE(StartServer(""));
  m_ctx.SetDatabasePath(DbPath("no/such/folder/studio.rdb"));
  CStravelRouter unwritable;
  Reach(unwritable, 5);
  EXPECT_EQ(unwritable.Download(m_frame.get()), -7);
  EXPECT_TRUE(Stored().empty());
}

}  // namespace

namespace {

// The upload: the frame's FTP root is its folder in the simulator's file
// store, where it prepares the documents a test put in "prepare".
class StravelUploadTest : public StravelFtpTest {
 protected:
  // A frame of two cards and one wideband matrix of two components.
  static void Configure(CStravelRouter& frame, int nFrameId) {
    Reach(frame, nFrameId);
    for (const auto& [nSlot, nType, nId, nClass, nPorts] :
         {std::tuple{0, 1, 24, 8, 8}, std::tuple{0, 0, 34, 8, 8}}) {
      CNX_AltrivonMatrixCard& card = *frame.GetConfiguredCards()->FindCard(nSlot, nType);
      card.SetCardClass(nClass);
      card.SetCardClassID(nId);
      card.SetCardClassDescr(nType == 1 ? "SV-HD-IN" : "SV-HD-OUT");
      if (nType == 1) card.SetNumPhysIns(nPorts);
      if (nType == 0) card.SetNumPhysOuts(nPorts);
    }
    CNX_Matrix* pMatrix = CNX_Matrix::CreateMatrix(3);
    pMatrix->GetMatrixSize()->SetCustomSize(8, 8, true);
    pMatrix->GetMatrixSize()->SetInputBoardSlotList({});
    pMatrix->GetMatrixSize()->SetOutputBoardSlotList({});
    for (int c = 0; c < 2; ++c) {
      auto* pComponent = new CNX_Component;
      pComponent->SetLevel(c);
      pComponent->SetFirstInput(4 * c);
      pComponent->SetFirstOutput(4 * c);
      pComponent->SetInputCount(4);
      pComponent->SetOutputCount(4);
      for (int i = 0; i < 4; ++i) {
        pComponent->SetInputMappingEntry(i, 4 * c + i, 0, 1);
        pComponent->SetOutputMappingEntry(i, 4 * c + i, 0, 2);
      }
      pMatrix->GetComponentManager()->AddComponent(pComponent);
      CStravelXML::CopyComponentMapping(false, *pComponent, *pMatrix->GetMatrixSize());
    }
    frame.GetConfiguredMatrixManager()->AddMatrix(pMatrix);
  }
  // The frame's documents, as it would prepare them, written by the
  // editor's writers for that frame; its FTP server on its folder.
  void Prepare(CStravelRouter& frame, bool bPartitions = true) {
    char id[16];
    std::snprintf(id, sizeof id, "%X", static_cast<unsigned>(frame.GetFrameID()));
    const std::string folder = m_files + "/" + id;
    std::filesystem::create_directories(folder + "/prepare");
    CStravelXML xml(&frame);
    ASSERT_EQ(xml.LoadHelperDefinitions(), 0);
    xml.SetVersion(3, 4);
    ASSERT_EQ(xml.WriteHardwareConfig((folder + "/prepare/snapshot.xml").c_str()), 0);
    ASSERT_EQ(xml.WriteMatrixConfig((folder + "/prepare/HWMatrix.xml").c_str()), 0);
    std::filesystem::remove(folder + "/prepare/partitions.xml");
    if (bPartitions) {
      ASSERT_EQ(xml.WritePartitionConfig((folder + "/prepare/partitions.xml").c_str()), 0);
    }
    ASSERT_TRUE(StartServer("\"root\": " + JsonString(folder)));
  }
};

TEST_F(StravelUploadTest, AKeepUploadComparesAndANewFrameIsTakenOver) {
  StartWithServer();
  if (HasFatalFailure()) return;
  m_ctx.SetDatabaseName("studio");
  CStravelRouter stored;
  Configure(stored, 0xE);
  Prepare(stored);
  if (HasFatalFailure()) return;

  // The frame describes what is stored: 2, nothing changed.
  CStravelRouter same(stored);
  int nStatus = 0;
  EXPECT_EQ(same.Upload(m_frame.get(), &nStatus, true), 0);
  EXPECT_EQ(nStatus, 2);
  EXPECT_TRUE(*same.GetConfiguredCards() == *stored.GetConfiguredCards());
  EXPECT_TRUE(*same.GetConfiguredMatrixManager() == *stored.GetConfiguredMatrixManager());
  EXPECT_EQ(std::string(same.GetSnapshotPath()), DbPath("studio_snap_14.xml"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{"I?V,B:E,E:E,T:10F", "J:0,E,?,5", "J:0,E,?,2,F,0.0.0.0,0",
                                               "J:0,E,?,2,F,0.0.0.0,1", "J:0,E,?,3,2,91D,CURRENT", "J:0,E,?,A,2"}));

  // The device poll's Stravel family compares a known frame (keep).
  RegisterStravelPollFamily();
  auto* pPoll = dynamic_cast<CNX_StravelPollFamily*>(CNX_PollFamily::Find(CNX_PollFamily::kStravel));
  ASSERT_NE(pPoll, nullptr);
  CStravelRouter polled(stored);
  EXPECT_EQ(pPoll->Upload(polled, *m_frame, TRUE), 2);

  // Another module in the input slot: 4, and the stored cards come back.
  CStravelRouter other(stored);
  CNX_AltrivonMatrixCard& input = *other.GetConfiguredCards()->FindCard(0, 1);
  input.SetCardClassID(21);
  input.SetCardClassDescr("SV-SD-IN");
  const CNX_AltrivonMatrixCardManager held = *other.GetConfiguredCards();
  EXPECT_EQ(other.Upload(m_frame.get(), &nStatus, true), 0);
  EXPECT_EQ(nStatus, 4);
  EXPECT_TRUE(*other.GetConfiguredCards() == held);

  // A new frame takes the frame's configuration over.
  CStravelRouter fresh;
  Reach(fresh, 0xE);
  EXPECT_EQ(fresh.Upload(m_frame.get(), &nStatus, false), 0);
  EXPECT_EQ(nStatus, 3);
  EXPECT_EQ(fresh.GetConfiguredCards()->FindCard(0, 1)->GetCardClassID(), 24);
  ASSERT_EQ(fresh.GetConfiguredMatrixManager()->GetCount(), 1);
  EXPECT_EQ(fresh.GetConfiguredMatrixManager()->GetMatrix(0)->GetComponentCount(), 2);
  EXPECT_EQ(fresh.GetDetectedMatrixManager()->GetCount(), 1);

  // Started by the workstation software, the snapshot takes the
  // configuration's name without its spaces.
  m_ctx.SetWorkstationConfigName("Main Studio A");
  CStravelRouter workstation;
  Reach(workstation, 0xE);
  EXPECT_EQ(workstation.Upload(m_frame.get(), &nStatus, false), 0);
  EXPECT_EQ(std::string(workstation.GetSnapshotPath()), DbPath("MainStudioA_snap_14.xml"));
  EXPECT_TRUE(std::filesystem::exists(DbPath("MainStudioA_snap_14.xml")));
}

TEST_F(StravelUploadTest, FailedUploadsGiveTheirFormsStatus) {
  StartWithServer();
  if (HasFatalFailure()) return;
  // The current form without the partition document: -7, status 25.
  CStravelRouter stored;
  Configure(stored, 0xE);
  Prepare(stored, false);
  if (HasFatalFailure()) return;
  int nStatus = 0;
  EXPECT_EQ(stored.Upload(m_frame.get(), &nStatus, true), -7);
  EXPECT_EQ(nStatus, 25);
  // The classic form: port 0 without an address and an empty address
  // list, -7 and status 1.
  CStravelRouter classic;
  Reach(classic, 0xC);
  classic.GetNetworkPorts()->GetPorts()[0].SetCurrentIPAddress("");
  EXPECT_EQ(classic.Upload(m_frame.get(), &nStatus, true), -7);
  EXPECT_EQ(nStatus, 1);
}

}  // namespace
