// The gateway's download against the engine host, the router simulator
// with its device file store and the FTP server on loopback, on the scaled
// clock: which path a firmware takes, which files each path sends, what the
// gateway received (read back from the store or the FTP root), and the
// progress steps of the web files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/CopyDataRelay.h"
#include "editor/comm/poll/PindralPollOperations.h"
#include "editor/comm/transfer/DownloadFileDlg.h"
#include "editor/comm/transfer/NX_DownloadGenericFile.h"
#include "editor/comm/transfer/tests/DeviceFileFixture.h"
#include "editor/link/PingAddress.h"
#include "editor/link/SnmpFileHelper.h"
#include "editor/link/tests/RelayWindow.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/families/pindral/NX_LocalWebUserServer.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/PindralInterface.h"
#include "editor/model/families/pindral/PindralPort.h"
#include "editor/model/families/pindral/PindralProtocol.h"
#include "platform/core/Collections.h"
#include "editor/model/families/pindral/transfer/PindralGatewayTransfer.h"
#include "editor/model/panels/PindralPanelConfigFiles.h"
#include "editor/ui/families/pindral/PindralAdvSettings.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "editor/ui/families/pindral/PindralGatewayEditing.h"
#include "editor/ui/families/pindral/PindralTransferDialogs.h"
#include "editor/ui/families/pindral/PindralUserConfigurationDlg.h"
#include "editor/ui/families/pindral/VistrelUserCreation.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "platform/ui/PropertySheet.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "platform/testing/ScopedRuntimeDir.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// Counts the commands a channel reports as sent.
class CStepCounter : public CWnd {
 public:
  CStepCounter() { CreateEx(0, "STATIC", "steps", 0, CRect(0, 0, 1, 1), nullptr, 0); }
  ~CStepCounter() override { DestroyWindow(); }
  int steps = 0;

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == CNX_DownloadableDeviceInterface::WM_DEVICE_COMMAND_SENT) {
      ++steps;
      return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
  }
};

// The gateway's own system configuration.
constexpr char kSysconfig[] = PINDRAL_TEST_DATA "/device-sysconfig.xml";

class PindralDownloadTest : public DeviceFileTest {
 protected:
  void SetUp() override {
    DeviceFileTest::SetUp();
    RegisterPindralDeviceClasses();
    // The definitions and time zones beside the program.
    for (const char* name : {"PindralConfigurationInformation.xml", "TimeZoneInformation.xml"})
      ASSERT_TRUE(devicecomm_test::WriteFile(std::string(getenv("VT_PROGRAM_DIR")) + "/" + name,
                                             ReadWholeFile(std::string(PINDRAL_RESOURCES) + "/" + name)));
    m_previousTransfers = SetPindralTransfers(&m_dialogs);
    RegisterPindralGatewayTransfer();
    CPindralGateway::SetNetworkSettingsRunner(&ApplyPindralNetworkSettings);
    // The export of the logical database stands in: a line with the level
    // count.
    CPindralTransferDialogs::SetNamesFileWriter([](LPCTSTR lpszPath, int nLevels) {
      std::ofstream(lpszPath) << "levels " << nLevels << "\n";
      return TRUE;
    });
    StartFtp();
  }
  void TearDown() override {
    m_channel.reset();
    if (m_relay) CloseEngineSession(m_relay->GetSafeHwnd());
    SetCopyDataRelay(m_previousRelay);
    m_relay.reset();
    CPindralTransferDialogs::SetNamesFileWriter(nullptr);
    SetPindralTransfers(m_previousTransfers);
    WriteProfileString("DeviceNetwork", "FtpPort", nullptr);
    DeviceFileTest::TearDown();
  }
  // The FTP server, from the test program's folder, on 127.0.0.4.
  void StartFtp() {
    const std::string programDir = getenv("VT_PROGRAM_DIR");
    char exe[512] = {0};
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(n, 0);
    const std::string bin(exe, static_cast<size_t>(n));
    setenv("VT_PROGRAM_DIR", bin.substr(0, bin.rfind('/')).c_str(), 1);
    const bool started = m_ftp.Start("", "127.0.0.4");
    setenv("VT_PROGRAM_DIR", programDir.c_str(), 1);
    ASSERT_TRUE(started);
    WriteProfileInt("DeviceNetwork", "FtpPort", m_ftp.Port());
    devicecomm_test::WriteFile(m_ftp.Root() + "/devfs:/sysconfig.xml", ReadWholeFile(kSysconfig));
  }
  // The simulator with gateways 5 to 9 of these firmware versions (hex),
  // each with the FTP login and the server's address, the engine on TCP
  // and a gateway channel (editor address 0).
  void StartWith(const std::vector<std::string>& versions, const std::string& extra = "", bool bSerial = false) {
    Start(bSerial ? SerialSettings() : TcpSettings());
    int id = 5;
    for (const std::string& v : versions) {
      const std::string line = "device " + std::to_string(id) + " type=B4A versions=0," + v +
                               " ftp=dev,c2VjcmV0 net=127.0.0.4,127.0.0.1,255.0.0.0 " + extra;
      ASSERT_TRUE(m_sim.Control(line)) << line;
      PutDeviceFile(id, "devfs:/sysconfig.xml", ReadWholeFile(kSysconfig));
      ++id;
    }
    m_relay = std::make_unique<CRelayWindow>();
    ASSERT_TRUE(OpenEngineSession(nullptr, m_relay->GetSafeHwnd()));
    m_previousRelay = SetCopyDataRelay(m_relay.get());
    m_channel = std::make_unique<CPindralInterface>(m_relay.get());
    m_channel->SetDeviceAddress(0);
    ASSERT_EQ(m_channel->Connect(nullptr), 0);
    if (!bSerial) {
      ASSERT_TRUE(WaitFor([] { return SendRouterCommand("Q?", "Q!", 0) == 1; }, 20000));
    }
    m_channel->SetNotifyWindow(&m_steps);
  }
  // A first-model gateway of that frame ID.
  static std::unique_ptr<CPindralGateway> Gateway(int nFrame) {
    auto gateway = std::make_unique<CPindralGateway>();
    gateway->SetFrameId(nFrame);
    return gateway;
  }
  // Downloads with every link dialog allowed to run to its end.
  int Download(CPindralGateway& gateway, int nLinkDialogs) {
    uitest::ModalScript script(120000);
    for (int i = 0; i < nLinkDialogs; ++i) script.Dialog(0, [](CDialog&) {});
    return gateway.Download(m_channel.get());
  }
  // The files the FTP server took, in order.
  std::vector<std::string> Stored() const {
    std::vector<std::string> out;
    const std::string log = m_ftp.Commands();
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = log.substr(at, end - at);
      if (line.compare(0, 5, "STOR ") == 0 || line.compare(0, 5, "RETR ") == 0) out.push_back(line);
    }
    return out;
  }
  // The files the store took over the link for the gateway, in order.
  std::vector<std::string> Sent(int id) const {
    std::vector<std::string> out;
    const std::string head = "J+0," + std::to_string(id) + ",?,0,";
    for (const std::string& b : Bodies(head)) out.push_back(b.substr(b.rfind(',') + 1));
    return out;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& m : m_ctx.Messages()) out.push_back(m.text);
    return out;
  }

  CNX_EditorContextFixture m_ctx;
  CNX_EditorContextScope m_scope{m_ctx};
  CPindralTransferDialogs m_dialogs;
  CPindralTransfers* m_previousTransfers = nullptr;
  devicecomm_test::FtpServer m_ftp;
  std::unique_ptr<CRelayWindow> m_relay;
  CCopyDataRelay* m_previousRelay = nullptr;
  std::unique_ptr<CPindralInterface> m_channel;
  CStepCounter m_steps;
};

TEST_F(PindralDownloadTest, FirmwareChoosesThePathAndTheFiles) {
  // 784, 785 and 786.
  StartWith({"310", "311", "312"});
  if (HasFatalFailure()) return;
  ASSERT_EQ(GetConnectionType(), 2);
  // 784: the link path, though the gateway answers FTP.
  auto link = Gateway(5);
  EXPECT_EQ(Download(*link, 4), 0);
  EXPECT_EQ(Sent(5), (std::vector<std::string>{"devfs:/sysconfig.xml", "devfs:/names.txt", "devfs:/morvessa.xnv"}));
  EXPECT_EQ(DeviceFile(5, "devfs:/names.txt"), "levels 16\n");
  EXPECT_EQ(Stored(), std::vector<std::string>{});
  // 785: by FTP, no names configuration.
  auto ftp785 = Gateway(6);
  EXPECT_EQ(Download(*ftp785, 0), 0);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"RETR sysconfig.xml", "STOR sysconfig.xml", "STOR names.txt",
                                                "STOR morvessa.xnv"}));
  // 786: the names configuration goes too.
  auto ftp786 = Gateway(7);
  EXPECT_EQ(Download(*ftp786, 0), 0);
  const std::vector<std::string> stored = Stored();
  ASSERT_GE(stored.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(stored.begin() + 4, stored.end()),
            (std::vector<std::string>{"RETR sysconfig.xml", "STOR sysconfig.xml", "STOR names.txt",
                                      "STOR namescfg.xml", "STOR morvessa.xnv"}));
  // Automation off, no name server.
  EXPECT_NE(ReadWholeFile(m_ftp.Root() + "/devfs:/namescfg.xml")
                .find("<Settings Enabled=\"No\" Retries=\"4\" NotifyClients=\"Yes\" />"),
            std::string::npos);
  CPindralGatewayTransfer files(*ftp786);
  EXPECT_EQ(ReadWholeFile(m_ftp.Root() + "/devfs:/sysconfig.xml"),
            ReadWholeFile(static_cast<LPCTSTR>(files.GetLocalSystemConfigPath())));
  EXPECT_EQ(ReadWholeFile(m_ftp.Root() + "/devfs:/morvessa.xnv"),
            ReadWholeFile(static_cast<LPCTSTR>(CPindralGatewayTransfer::GetTemporaryPath("morvessa.xnv"))));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(PindralDownloadTest, LevelCountFollowsTheFirmwareAndTheConfigurationIsFetchedOnce) {
  // 551 and 552.
  StartWith({"227", "228"});
  if (HasFatalFailure()) return;
  auto old = Gateway(5);
  EXPECT_EQ(Download(*old, 4), 0);
  EXPECT_EQ(DeviceFile(5, "devfs:/names.txt"), "levels 8\n");
  auto newer = Gateway(6);
  EXPECT_EQ(Download(*newer, 4), 0);
  EXPECT_EQ(DeviceFile(6, "devfs:/names.txt"), "levels 16\n");
  // The second download rewrites the stored copy: no fetch.
  EXPECT_EQ(Download(*newer, 3), 0);
  EXPECT_EQ(Bodies("J-0,6,?,8,0,2,devfs:/sysconfig.xml").size(), 1u);
  EXPECT_EQ(DeviceFile(6, "devfs:/sysconfig.xml"),
            ReadWholeFile(static_cast<LPCTSTR>(CPindralGatewayTransfer(*newer).GetLocalSystemConfigPath())));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(PindralDownloadTest, AnOlderGatewayWithANameServerAndAutomationGetsNoNamesFile) {
  // 700, and both sides of 785: 784 over the link, 785 by FTP.
  StartWith({"2BC", "310", "311"});
  if (HasFatalFailure()) return;
  for (int nFrame : {5, 6, 7}) {
    SCOPED_TRACE(nFrame);
    auto gateway = Gateway(nFrame);
    gateway->SetAutomation(1);
    CPindralPort port;
    ASSERT_TRUE(gateway->GetConfig()->GetPort(2, port));
    CPindralProtocol client;
    client.SetProtocolId(5);
    client.SetOption(6, "1");
    client.SetOption(7, "10.0.0.1");
    port.SetProtocol(0, client);
    gateway->GetConfig()->SetPort(2, port);
    CStringArray servers;
    ASSERT_EQ(gateway->GetNameServers(servers), 1);
    // Over the link the configuration is fetched and sent, then the SNMP
    // agent; 785 by FTP.
    EXPECT_EQ(Download(*gateway, nFrame == 7 ? 0 : 3), 0);
  }
  for (int nFrame : {5, 6})
    EXPECT_EQ(Sent(nFrame), (std::vector<std::string>{"devfs:/sysconfig.xml", "devfs:/morvessa.xnv"})) << nFrame;
  EXPECT_EQ(Stored(), (std::vector<std::string>{"RETR sysconfig.xml", "STOR sysconfig.xml", "STOR names.txt",
                                                "STOR morvessa.xnv"}));
  EXPECT_EQ(ReadWholeFile(m_ftp.Root() + "/devfs:/names.txt"), "levels 16\n");
}

TEST_F(PindralDownloadTest, WithoutBothWebFlagsTheFtpPathCountsThirteenStepsAndSendsNoWebFile) {
  StartWith({"311", "311"}, "web=1,0");
  if (HasFatalFailure()) return;
  auto gateway = Gateway(5);
  EXPECT_EQ(Download(*gateway, 0), 0);
  // The version, login and address queries, five carriage returns and the
  // web query, then the thirteen steps of the web files not sent.
  EXPECT_EQ(m_steps.steps, 9 + 13);
  EXPECT_EQ(Bodies("J:0,5,?,D").size(), 1u);
  for (const std::string& line : Stored()) EXPECT_EQ(line.find(".js"), std::string::npos) << line;
  EXPECT_FALSE(std::filesystem::exists(m_ftp.Root() + "/devfs:/sys/affirm.sec"));
}

TEST_F(PindralDownloadTest, FailuresStopTheDownloadWithTheirMessage) {
  StartWith({"310"});
  if (HasFatalFailure()) return;
  // The gateway has no configuration to fetch.
  std::filesystem::remove(StoreRoot() + "/5/devfs:/sysconfig.xml");
  auto gateway = Gateway(5);
  EXPECT_EQ(Download(*gateway, 1), -1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to send configuration for Pindral 5"});
  EXPECT_TRUE(Sent(5).empty());
  // A gateway that does not answer its version query.
  auto silent = Gateway(0x20);
  EXPECT_EQ(silent->Download(m_channel.get()), -6);
}

// On the FTP path too a failed download says why: a configuration the
// gateway does not hand over, or a stored copy that cannot be updated.
TEST_F(PindralDownloadTest, FtpFailuresStopTheDownloadWithTheirMessage) {
  StartWith({"311"});
  if (HasFatalFailure()) return;
  struct {
    const char* name;
    bool bServerCopy;
    const char* localCopy;  // nullptr: none stored
    const char* message;
  } cases[] = {
      // The file, the server and its refusal below the fixed text.
      {"nothing to fetch", false, nullptr,
       "Failed to retrieve configuration for Pindral 5\n\nRetrieving \"devfs:/sysconfig.xml\" from the FTP server at "
       "127.0.0.4: the server answered \"550 No such file or directory.\""},
      {"a damaged stored copy", true, "<Norvex_CFG><System>", "Failed to send configuration for Pindral 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t nBefore = Messages().size();
    const std::string server = m_ftp.Root() + "/devfs:/sysconfig.xml";
    if (c.bServerCopy) ASSERT_TRUE(devicecomm_test::WriteFile(server, ReadWholeFile(kSysconfig)));
    else std::filesystem::remove(server);
    auto gateway = Gateway(5);
    const std::string local = static_cast<LPCTSTR>(CPindralGatewayTransfer(*gateway).GetLocalSystemConfigPath());
    std::filesystem::remove(local);
    if (c.localCopy) {
      ASSERT_TRUE(devicecomm_test::WriteFile(local, c.localCopy));
    }
    EXPECT_EQ(Download(*gateway, 0), -1);
    const std::vector<std::string> all = Messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(nBefore), all.end()),
              std::vector<std::string>{c.message});
    for (const std::string& line : Stored()) EXPECT_NE(line.compare(0, 5, "STOR "), 0) << line;
  }
}

// The snapshot a gateway writes about itself.
constexpr char kSnapshot[] =
    "<Norvex_CFG><FrameInfo>"
    "<General><Device ID=\"5\"/><Versions SW=\"3.12.B45\" FPGA=\"1.2\"/></General>"
    "<Network><Active IP=\"10.1.2.3\" GateWay=\"10.1.2.1\" Netmask=\"255.255.255.0\" MAC=\"00:11:22:33:44:55\"/>"
    "</Network></FrameInfo></Norvex_CFG>";

TEST_F(PindralDownloadTest, UploadComparesTheSnmpFileAndKeepsTheTimeSettings) {
  // 784: over the link.
  StartWith({"310"});
  if (HasFatalFailure()) return;
  PutDeviceFile(5, "sfs:/snapshot.xml", kSnapshot);
  auto gateway = Gateway(5);
  gateway->GetConfig()->GetSnmpData().SetSysName("desk");
  gateway->GetConfig()->GetSystemInfo().SetTimeServerAddress(0x0A0000FE);
  gateway->GetConfig()->GetSystemInfo().SetTimeServerTimeout(700);
  gateway->GetConfig()->GetSystemInfo().SetTimeZoneId(3);
  // The gateway holds the SNMP file the editor would send it.
  const std::string snmp = DbPath("sent.xnv");
  ASSERT_TRUE(CPindralGatewayTransfer(*gateway).WriteSnmpFile(snmp.c_str()));
  PutDeviceFile(5, "devfs:/morvessa.xnv", ReadWholeFile(snmp));
  // The sysconfig's own time settings, which the snapshot does not change.
  CPindralConfig read;
  ASSERT_TRUE(CPindralPanelConfigFiles().ReadSystemConfig(
      (std::string(getenv("VT_PROGRAM_DIR")) + "/PindralConfigurationInformation.xml").c_str(), kSysconfig, read));
  // Each upload fetches the system configuration, the snapshot and the SNMP
  // agent file.
  auto upload = [&](int nCompareOnly) {
    int nStatus = 0;
    uitest::ModalScript script(120000);
    for (int i = 0; i < 3; ++i) script.Dialog(0, [](CDialog&) {});
    EXPECT_EQ(gateway->Upload(m_channel.get(), &nStatus, nCompareOnly), 0);
    return nStatus;
  };
  // Equal: compare-only reads it all.
  EXPECT_EQ(upload(1), 2);
  EXPECT_EQ(std::string(gateway->GetConfig()->GetSnmpData().GetSysName()), "desk");
  const CPindralSystemInfo& info = gateway->GetConfig()->GetSystemInfo();
  EXPECT_EQ(info.GetActiveIpAddress(), 0x0A010203u);
  EXPECT_EQ(info.GetTimeServerAddress(), read.GetSystemInfo().GetTimeServerAddress());
  EXPECT_EQ(info.GetTimeServerTimeout(), read.GetSystemInfo().GetTimeServerTimeout());
  EXPECT_EQ(info.GetTimeZoneId(), read.GetSystemInfo().GetTimeZoneId());
  // Another one: compare-only says so and keeps the old data; without
  // compare-only it is taken.
  CSnmpFileHelper other;
  other.GetData()->SetSysName("elsewhere");
  ASSERT_EQ(other.WriteFile(snmp.c_str(), "Morvessa"), 0);
  PutDeviceFile(5, "devfs:/morvessa.xnv", ReadWholeFile(snmp));
  EXPECT_EQ(upload(1), 4);
  EXPECT_EQ(std::string(gateway->GetConfig()->GetSnmpData().GetSysName()), "desk");
  EXPECT_EQ(upload(0), 2);
  EXPECT_EQ(std::string(gateway->GetConfig()->GetSnmpData().GetSysName()), "elsewhere");
  EXPECT_EQ(Bodies("J-0,5,?,8,0,2,sfs:snapshot.xml").size(), 3u);
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(PindralDownloadTest, ThePollUploadsAGatewayThroughItsFamily) {
  StartWith({"310"});
  if (HasFatalFailure()) return;
  PutDeviceFile(5, "sfs:/snapshot.xml", kSnapshot);
  RegisterPindralPollFamily();
  auto* pFamily = dynamic_cast<CNX_PindralPollFamily*>(CNX_PollFamily::Find(CNX_PollFamily::kPindral));
  ASSERT_NE(pFamily, nullptr);
  auto gateway = Gateway(5);
  {
    // The system configuration and the snapshot; the gateway holds no
    // SNMP file.
    uitest::ModalScript script(120000);
    for (int i = 0; i < 3; ++i) script.Dialog(0, [](CDialog&) {});
    EXPECT_EQ(pFamily->Upload(*gateway, *m_channel, TRUE), 2);
  }
  EXPECT_EQ(gateway->GetConfig()->GetSystemInfo().GetActiveIpAddress(), 0x0A010203u);
}

// A poll's compare-only upload takes the gateway's system configuration
// over, ports included (786, by FTP); the download after it
// rewrites the fetched copy from them. A gateway's file without ports leaves
// no port 2 to build the telnet and VXY settings from: that download stops
// before sending anything and says why.
TEST_F(PindralDownloadTest, ADownloadAfterAPollSendsThePortsThePollRead) {
  StartWith({"312"}, "web=1,0");
  if (HasFatalFailure()) return;
  std::filesystem::create_directories(m_ftp.Root() + "/sfs:");
  ASSERT_TRUE(devicecomm_test::WriteFile(m_ftp.Root() + "/sfs:/snapshot.xml", kSnapshot));
  RegisterPindralPollFamily();
  auto* pFamily = dynamic_cast<CNX_PindralPollFamily*>(CNX_PollFamily::Find(CNX_PollFamily::kPindral));
  ASSERT_NE(pFamily, nullptr);
  const std::string kWithoutPorts =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Norvex_CFG><Header Version=\"3.12\" Model=\"Gateway\" />"
      "<System><DeviceName>Pindral 5</DeviceName><Struct_Parms><Port>NumTelnetPorts=2,TelnetSocketPort=23,"
      "NumVXYPorts=2,VXYSocketPort=52112</Port></Struct_Parms><TIMEZONE>0</TIMEZONE><SNTP>0.0.0.0,5000</SNTP>"
      "</System></Norvex_CFG>\n";
  struct {
    const char* name;
    std::string deviceFile;
    int result;
    std::vector<std::string> messages;
  } cases[] = {
      {"the gateway's ports", ReadWholeFile(kSysconfig), 0, {}},
      {"no ports", kWithoutPorts, -1, {"Failed to send configuration for Pindral 5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string device = m_ftp.Root() + "/devfs:/sysconfig.xml";
    ASSERT_TRUE(devicecomm_test::WriteFile(device, c.deviceFile));
    auto gateway = Gateway(5);
    std::filesystem::remove(static_cast<LPCTSTR>(CPindralGatewayTransfer(*gateway).GetLocalSystemConfigPath()));
    EXPECT_EQ(pFamily->Upload(*gateway, *m_channel, TRUE), 2);
    CPindralConfig read;
    ASSERT_TRUE(CPindralPanelConfigFiles().ReadSystemConfig(
        (std::string(getenv("VT_PROGRAM_DIR")) + "/PindralConfigurationInformation.xml").c_str(),
        device.c_str(), read));
    EXPECT_EQ(gateway->GetConfig()->GetPortCount(), read.GetPortCount());
    const std::size_t nStored = Stored().size();
    const std::size_t nMessages = Messages().size();
    EXPECT_EQ(Download(*gateway, 0), c.result);
    const std::vector<std::string> stored = Stored();
    const std::vector<std::string> after(stored.begin() + static_cast<std::ptrdiff_t>(nStored), stored.end());
    if (c.result == 0) {
      ASSERT_FALSE(after.empty()) << m_ftp.Commands();
      EXPECT_EQ(after.front(), "STOR sysconfig.xml");
    } else {
      EXPECT_EQ(after, std::vector<std::string>{}) << m_ftp.Commands();
    }
    const std::vector<std::string> all = Messages();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(nMessages), all.end()),
              c.messages);
  }
}

TEST_F(PindralDownloadTest, ARefusedSnapshotStillReadsTheDbSyncSettingsByFtp) {
  StartWith({"312"}, "ready=refuse");
  if (HasFatalFailure()) return;
  auto gateway = Gateway(5);
  EXPECT_EQ(Download(*gateway, 0), 0);
  const std::size_t nBefore = Stored().size();
  int nStatus = 0;
  EXPECT_EQ(gateway->Upload(m_channel.get(), &nStatus, 0), 0);
  EXPECT_EQ(nStatus, 4);
  const std::vector<std::string> stored = Stored();
  EXPECT_EQ(std::vector<std::string>(stored.begin() + static_cast<std::ptrdiff_t>(nBefore), stored.end()),
            (std::vector<std::string>{"RETR sysconfig.xml", "RETR namescfg.xml"}));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to retrieve configuration for Pindral 5"});
}

// ---------------------------------------------------------------------------
// The map-names page of the advanced settings: "Update..." on gateway 5.

// Runs "Advance Settings" on the map-names page with the choices and
// "Update...", then closes it with OK; expect adds the modals the update
// brings.
void RunMapNamesUpdate(int nTransfer, int nSource, bool bReboot, std::function<void(uitest::ModalScript&)> expect,
                       int nDevice = 5) {
  CPindralAdvSettingSheet sheet("Advance Settings");
  CPindralAdvMapNamePage& page = sheet.GetMapNamePage();
  page.m_nDeviceAddress = nDevice;
  uitest::ModalScript script(120000);
  script.Sheet("Advance Settings", [&](CWnd& w) {
    auto& adv = dynamic_cast<CPindralAdvSettingSheet&>(w);
    adv.SetActivePage(&adv.GetMapNamePage());
    uitest::Drain();
    CPindralAdvMapNamePage& p = adv.GetMapNamePage();
    uitest::Click(p, nTransfer ? CPindralAdvMapNamePage::IDC_FTP : CPindralAdvMapNamePage::IDC_XY);
    uitest::Click(p, nSource ? CPindralAdvMapNamePage::IDC_EXISTING : CPindralAdvMapNamePage::IDC_AUTO);
    uitest::Tick(p, CPindralAdvMapNamePage::IDC_REBOOT, bReboot);
    uitest::Click(p, CPindralAdvMapNamePage::IDC_UPDATE);
    uitest::Click(w, IDOK);
  });
  expect(script);
  sheet.DoModal();
}

TEST_F(PindralDownloadTest, MapNamesOfAnOldGatewayAskForEightLevels) {
  // 551 and 552.
  StartWith({"227", "228"});
  if (HasFatalFailure()) return;
  RunMapNamesUpdate(0, 0, false, [](uitest::ModalScript& script) {
    script.MessageBoxContaining("supports \"Map Names\" file with up to the first 8 levels", IDNO);
  });
  EXPECT_EQ(Sent(5), std::vector<std::string>{});
  EXPECT_TRUE(Bodies("J:0,5,?,0,3,AA").empty());
  RunMapNamesUpdate(0, 0, true, [](uitest::ModalScript& script) {
    script.MessageBoxContaining("supports \"Map Names\" file with up to the first 8 levels", IDYES);
    script.Dialog(0, [](CDialog&) {});
    script.MessageBox("Map Names File", "Send map names file completed.", IDOK);
  });
  EXPECT_EQ(Sent(5), std::vector<std::string>{"devfs:/names.txt"});
  EXPECT_EQ(DeviceFile(5, "devfs:/names.txt"), "levels 8\n");
  EXPECT_EQ(Bodies("J:0,5,?,0,3,AA").size(), 1u);
}

TEST_F(PindralDownloadTest, MapNamesGoOverTheLinkWithSixteenLevelsAndTheReboot) {
  StartWith({"228"});
  if (HasFatalFailure()) return;
  RunMapNamesUpdate(0, 0, true, [](uitest::ModalScript& script) {
    script.Dialog(0, [](CDialog&) {});
    script.MessageBox("Map Names File", "Send map names file completed.", IDOK);
  });
  EXPECT_EQ(DeviceFile(5, "devfs:/names.txt"), "levels 16\n");
  EXPECT_EQ(Bodies("J:0,5,?,0,3,AA").size(), 1u);
}

TEST_F(PindralDownloadTest, MapNamesRefuseCapitalExtensionsAndMissingAddresses) {
  StartWith({"228"});
  if (HasFatalFailure()) return;
  // Gateway 9 reports neither its network settings nor an FTP login.
  ASSERT_TRUE(m_sim.Control("device 9 type=B4A versions=0,228"));
  const std::string capital = PutLocalFile("NAMES.TXT", "names\n");
  RunMapNamesUpdate(0, 1, false, [&capital](uitest::ModalScript& script) {
    script.FileDialog(capital.c_str());
    script.MessageBox("Map Names File", "Please select a text file (*.txt).", IDOK);
  });
  // No network settings from the gateway and no address of its own.
  RunMapNamesUpdate(
      1, 0, false,
      [](uitest::ModalScript& script) {
        script.MessageBox("Map Names File", "Failed to send Map Names file.", IDOK);
      },
      9);
  EXPECT_EQ(Sent(5), std::vector<std::string>{});
  EXPECT_EQ(Sent(9), std::vector<std::string>{});
}

// ---------------------------------------------------------------------------
// "Download IP Info" of the control card on gateway 5.

TEST_F(PindralDownloadTest, DownloadIpInfoSendsTheAddressesAndTheRebootOnlyWhenValid) {
  StartWith({"312"});
  if (HasFatalFailure()) return;
  auto gateway = Gateway(5);
  struct Case {
    const char *ip, *gateway, *mask, *message;
  };
  const Case cases[] = {
      {"0.0.0.0", "10.0.0.1", "255.0.0.0", "Invalid IP Address."},
      {"10.0.0.5", "10.0.0.1", "0.0.0.0", "Invalid Subnet Address."},
      {"10.0.0.5", "10.0.0.1", "255.0.0.0", "Ethernet Information is updated.  Pindral will reboot."},
  };
  for (const Case& c : cases) {
    CPindralConfigurationSheet sheet(nullptr, "Edit Pindral", 0, 1, 1, gateway.get());
    sheet.m_config = *gateway->GetConfig();
    uitest::ModalScript script(120000);
    script.Sheet("Edit Pindral", [&c](CWnd& w) {
      auto& s = dynamic_cast<CPindralConfigurationSheet&>(w);
      CPindralCtrlCard* card = s.GetControlCardPage();
      s.SetActivePage(card);
      uitest::Drain();
      uitest::Click(*card, CPindralCtrlCard::IDC_PROGRAMMED);
      uitest::TypeAddress(*card, CPindralCtrlCard::IDC_IP, c.ip);
      uitest::TypeAddress(*card, CPindralCtrlCard::IDC_GATEWAY, c.gateway);
      uitest::TypeAddress(*card, CPindralCtrlCard::IDC_MASK, c.mask);
      uitest::Click(*card, CPindralCtrlCard::IDC_DOWNLOAD_IP);
      uitest::Click(w, IDCANCEL);
    });
    script.MessageBox("", c.message, IDOK);
    sheet.DoModal();
    if (c.message[0] == 'I') {
      EXPECT_TRUE(Bodies("J:0,5,?,2,").empty()) << c.message;
    }
  }
  ASSERT_EQ(Bodies("J:0,5,?,2,11,").size(), 1u);
  EXPECT_EQ(Bodies("J:0,5,?,2,11,")[0].substr(0, 22), "J:0,5,?,2,11,10.0.0.5,");
  EXPECT_EQ(Bodies("J:0,5,?,2,12,").size(), 1u);
  EXPECT_EQ(Bodies("J:0,5,?,2,14,").size(), 1u);
  EXPECT_EQ(Bodies("J:0,5,?,0,3,AA").size(), 1u);
}

// The address update of a gateway with web data: its web server's
// configuration follows the configured address by FTP before the
// addresses go, and only where the gateway has both web flags over an IP
// router link.
constexpr char kHttpd[] = "# web server\nListen 10.1.1.1:80\nServerName gw:80\n";

TEST_F(PindralDownloadTest, AddressUpdateRewritesTheWebServerConfigOnlyWithBothWebFlags) {
  // 5 with web data, 6 with one flag, 7 without web data and refusing its
  // new address.
  StartWith({"312", "312", "312"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(m_sim.Control("device 5 web=1,1"));
  ASSERT_TRUE(m_sim.Control("device 6 web=1,0"));
  ASSERT_TRUE(m_sim.Control("script J:0,7,?,2,11,10.0.0.7, => J:0,7,!,2,11,0,10.0.0.7"));
  const std::string httpd = m_ftp.Root() + "/devfs:/apache/conf/httpd.conf";
  std::filesystem::create_directories(m_ftp.Root() + "/devfs:/apache/conf");
  ASSERT_TRUE(devicecomm_test::WriteFile(httpd, kHttpd));
  auto apply = [this](CPindralGateway& gateway, DWORD dwIp, const char* message) {
    uitest::ModalScript script(120000);
    script.MessageBox("", message, IDOK);
    EXPECT_EQ(ApplyPindralNetworkSettings(&m_steps, gateway, dwIp, 0x0A000001, 0xFF000000), 0);
  };
  // One web flag: no FTP connection at all.
  auto one = Gateway(6);
  apply(*one, 0x0A000006, "Ethernet Information is updated.  Pindral will reboot.");
  EXPECT_EQ(m_ftp.Commands().find("USER"), std::string::npos);
  EXPECT_EQ(Bodies("J:0,6,?,0,3,AA").size(), 1u);
  // A refused address: neither gateway nor mask follows.
  auto refused = Gateway(7);
  apply(*refused, 0x0A000007, "Problem updating information.");
  EXPECT_EQ(Bodies("J:0,7,?,2,11,").size(), 1u);
  EXPECT_TRUE(Bodies("J:0,7,?,2,12,").empty());
  EXPECT_TRUE(Bodies("J:0,7,?,2,14,").empty());
  EXPECT_TRUE(Bodies("J:0,7,?,0,3,AA").empty());
  EXPECT_EQ(ReadWholeFile(httpd), kHttpd);
  // Both flags: the configured address (not the one being sent) goes into
  // the web server's configuration first. Another editor's update of its
  // own gateway is half way through in the temporary folder that every
  // program shares: neither update takes the other's copies.
  testenv::ScopedSharedTempDir shared;
  const std::string others = "# another gateway's web server\nListen 10.9.9.9:80\n";
  ASSERT_TRUE(devicecomm_test::WriteFile(shared.Path() + "/oldhttpd.conf", others));
  ASSERT_TRUE(devicecomm_test::WriteFile(shared.Path() + "/httpd.conf", others));
  auto web = Gateway(5);
  web->GetConfig()->GetSystemInfo().SetConfigIpAddress(0xC0A80709);
  apply(*web, 0x0A000005, "Ethernet Information is updated.  Pindral will reboot.");
  EXPECT_EQ(ReadWholeFile(httpd), "# web server\nListen 192.168.7.9:80\nServerName 192.168.7.9:80\n\n");
  EXPECT_EQ(ReadWholeFile(shared.Path() + "/oldhttpd.conf"), others);
  EXPECT_EQ(ReadWholeFile(shared.Path() + "/httpd.conf"), others);
  EXPECT_EQ(Stored(), (std::vector<std::string>{"RETR httpd.conf", "STOR httpd.conf"}));
  EXPECT_EQ(Bodies("J:0,5,?,2,11,").size(), 1u);
  EXPECT_EQ(Bodies("J:0,5,?,0,3,AA").size(), 1u);
}

TEST_F(PindralDownloadTest, AddressUpdateOverASerialLinkLeavesTheWebServerAlone) {
  StartWith({"312"}, "web=1,1", true);
  if (HasFatalFailure()) return;
  const std::string httpd = m_ftp.Root() + "/devfs:/apache/conf/httpd.conf";
  std::filesystem::create_directories(m_ftp.Root() + "/devfs:/apache/conf");
  ASSERT_TRUE(devicecomm_test::WriteFile(httpd, kHttpd));
  auto gateway = Gateway(5);
  gateway->GetConfig()->GetSystemInfo().SetConfigIpAddress(0xC0A80709);
  uitest::ModalScript script(120000);
  script.MessageBox("", "Ethernet Information is updated.  Pindral will reboot.", IDOK);
  EXPECT_EQ(ApplyPindralNetworkSettings(&m_steps, *gateway, 0x0A000005, 0x0A000001, 0xFF000000), 0);
  EXPECT_EQ(m_ftp.Commands().find("USER"), std::string::npos);
  EXPECT_EQ(ReadWholeFile(httpd), kHttpd);
  EXPECT_EQ(Bodies("J:0,5,?,0,3,AA").size(), 1u);
}

// A probe no device answers; it looks at the "Setting IP" window, which is
// up while the gateway is asked.
class CSilentProbe : public CPingProbe {
 public:
  const char* Name() const override { return "silent"; }
  int Send(const in_addr&) override {
    if (HWND hWnd = FindWindow(nullptr, "Setting IP")) {
      CWnd* pWnd = CWnd::FromHandle(hWnd);
      bSeen = pWnd->IsWindowVisible() != FALSE;
      faults = uitest::LayoutFaults(*pWnd).size();
      uitest::Screenshot(*pWnd, testenv::ArtifactPath("pindral-setting-ip.png").c_str());
    }
    return -1;
  }
  BOOL IsAnswer(int) override { return FALSE; }
  bool bSeen = false;
  std::size_t faults = 0;
};

TEST_F(PindralDownloadTest, AnUnreachableGatewayWithWebDataIsWarnedAndStillUpdated) {
  StartWith({"312"}, "web=1,1");
  if (HasFatalFailure()) return;
  // The gateway reports an address nobody answers on.
  ASSERT_TRUE(m_sim.Control("device 5 net=127.0.0.9,127.0.0.1,255.0.0.0"));
  CSilentProbe silent;
  SetPingProbe(&silent);
  struct Restore {
    ~Restore() { SetPingProbe(nullptr); }
  } restore;
  auto gateway = Gateway(5);
  uitest::ModalScript script(120000);
  script.MessageBox("",
                    "Pindral 5 has Vistrel information and therefore needs a valid ethernet connection.  The "
                    "pindral's active IP address 127.0.0.9 is not reachable from this computer.  Correct problem "
                    "before redownloading.",
                    IDOK);
  script.MessageBox("", "Ethernet Information is updated.  Pindral will reboot.", IDOK);
  EXPECT_EQ(ApplyPindralNetworkSettings(&m_steps, *gateway, 0x0A000005, 0x0A000001, 0xFF000000), 0);
  EXPECT_EQ(m_ftp.Commands().find("USER"), std::string::npos);
  EXPECT_EQ(Bodies("J:0,5,?,0,3,AA").size(), 1u);
  EXPECT_TRUE(silent.bSeen);
  EXPECT_EQ(silent.faults, 0u);
  EXPECT_FALSE(FindWindow(nullptr, "Setting IP"));
}

// A gateway with both web flags on the FTP path, with our own web-user
// server: its twelve web files go to their folders in order, and an upload
// merges the gateway's users back.
TEST_F(PindralDownloadTest, WebFilesGoToTheirFoldersAndTheGatewaysUsersComeBack) {
  StartWith({"311"}, "web=1,1");
  if (HasFatalFailure()) return;
  for (const char* sub : {"sys", "apache/htdocs/16x16pan", "apache/htdocs/32x32pan", "apache/htdocs/indexpan"})
    std::filesystem::create_directories(m_ftp.Root() + "/devfs:/" + sub);
  std::filesystem::create_directories(m_ftp.Root() + "/sfs:");
  devicecomm_test::WriteFile(m_ftp.Root() + "/sfs:/snapshot.xml", kSnapshot);
  CNX_LocalWebUserService service;
  CNX_WebUserService* pPrevious = SetWebUserService(&service);
  struct Restore {
    CNX_WebUserService* p;
    ~Restore() { SetWebUserService(p); }
  } restore{pPrevious};
  m_ctx.SetDatabasePath(DbPath("site.vtdb"));
  auto gateway = Gateway(5);
  gateway->GetConfig()->GetSystemInfo().SetName("GW");
  ASSERT_NE(gateway->GetWebUserServer(), nullptr);
  EXPECT_EQ(Download(*gateway, 0), 0);
  const std::vector<std::string> stored = Stored();
  const std::vector<std::string> web = {"STOR affirm.sec",   "STOR 16x1conf.js",  "STOR 16x4conf.js",
                                        "STOR 16x8conf.js",  "STOR 16x16conf.js", "STOR 32x1conf.js",
                                        "STOR 32x4conf.js",  "STOR 32x8conf.js",  "STOR 32x16conf.js",
                                        "STOR 32x32conf.js", "STOR indexconf.js", "STOR vistrel.bin"};
  ASSERT_GE(stored.size(), web.size());
  EXPECT_EQ(std::vector<std::string>(stored.end() - static_cast<std::ptrdiff_t>(web.size()), stored.end()), web);
  // What the gateway received is what the server wrote.
  const std::string work = DbPath("site") + "/GW_5/";
  const std::pair<const char*, const char*> placed[] = {
      {"affirm.sec", "sys/"},          {"16x1conf.js", "apache/htdocs/16x16pan/"},
      {"32x32conf.js", "apache/htdocs/32x32pan/"}, {"indexconf.js", "apache/htdocs/indexpan/"},
      {"vistrel.bin", "apache/htdocs/"}};
  for (const auto& [name, folder] : placed) {
    const std::string received = ReadWholeFile(m_ftp.Root() + "/devfs:/" + folder + name);
    EXPECT_FALSE(received.empty()) << name;
    EXPECT_EQ(received, ReadWholeFile(work + name)) << name;
  }
  // Sent: the web data asks for no download until it changes.
  EXPECT_EQ(gateway->WebDataNeedsDownload(), 0);

  // A user the gateway has and the editor lacks comes back with the upload.
  {
    std::ofstream affirm(m_ftp.Root() + "/devfs:/sys/affirm.sec", std::ios::app);
    affirm << "USER\tdave\t2\t9\t3\tab\tcd\n";
  }
  int nStatus = 0;
  EXPECT_EQ(gateway->Upload(m_channel.get(), &nStatus, 0), 0);
  EXPECT_EQ(nStatus, 2);
  const std::vector<std::string> after = Stored();
  EXPECT_NE(std::find(after.begin(), after.end(), "RETR affirm.sec"), after.end());
  EXPECT_NE(std::find(after.begin(), after.end(), "RETR vistrel.bin"), after.end());
  EXPECT_EQ(std::string(gateway->GetWebUserServer()->GetUserNames()), "admin\ndave");
}

// A web user added on the gateway's sheet: after OK the changed user file
// asks for a download, and the download leaves the user in the security
// file on the gateway.
TEST_F(PindralDownloadTest, AWebUserAddedOnTheSheetAsksForADownloadAndReachesTheGateway) {
  StartWith({"311"}, "web=1,1");
  if (HasFatalFailure()) return;
  for (const char* sub : {"sys", "apache/htdocs/16x16pan", "apache/htdocs/32x32pan", "apache/htdocs/indexpan"})
    std::filesystem::create_directories(m_ftp.Root() + "/devfs:/" + sub);
  CNX_LocalWebUserService service;
  CNX_WebUserService* pPrevious = SetWebUserService(&service);
  CNX_DeviceList list;
  InstallPindralGatewayEditing({[&list] { return &list; }, [] {}, [] {}});
  struct Restore {
    CNX_WebUserService* p;
    ~Restore() {
      SetWebUserService(p);
      InstallPindralGatewayEditing({});
    }
  } restore{pPrevious};
  m_ctx.SetDatabasePath(DbPath("site.vtdb"));
  auto* gateway = new CPindralGateway;
  gateway->SetFrameId(5);
  gateway->SetDefaultConfiguration(1);
  gateway->GetConfig()->GetSystemInfo().SetName("GW");
  list.AddDevice(gateway);
  gateway->SetNewDeviceFlag(0);
  list.SetDeviceStatus(gateway->GetDeviceID(), 2, 0);
  {
    uitest::ModalScript script;
    script.Sheet("Edit Pindral", [&script](CWnd& w) {
      auto& sheet = dynamic_cast<CPindralConfigurationSheet&>(w);
      ASSERT_NE(sheet.GetWebUsersPage(), nullptr);
      ASSERT_NE(sheet.GetWebPanelsPage(), nullptr);
      sheet.SetActivePage(sheet.GetWebUsersPage());
      uitest::Drain();
      script.Dialog(CVistrelUserCreation::IDD, [](CDialog& d) {
        uitest::Type(d, CVistrelUserCreation::IDC_NAME, "carol");
        uitest::Type(d, CVistrelUserCreation::IDC_PASSWORD, "Xy9!");
        uitest::Type(d, CVistrelUserCreation::IDC_CONFIRM, "Xy9!");
        uitest::Click(d, IDOK);
      });
      uitest::Click(*sheet.GetWebUsersPage(), CPindralUserConfigurationDlg::IDC_ADD);
      EXPECT_TRUE(uitest::LayoutFaults(w).empty());
      uitest::Screenshot(w, testenv::ArtifactPath("pindral-web-users.png").c_str());
      uitest::Click(w, IDOK);
    });
    gateway->Edit(nullptr);
  }
  EXPECT_EQ(list.GetDeviceStatus(gateway->GetDeviceID()), CNX_DevicePollResult::NeedsDownload);
  EXPECT_EQ(Download(*gateway, 0), 0);
  const std::string affirm = ReadWholeFile(m_ftp.Root() + "/devfs:/sys/affirm.sec");
  EXPECT_NE(affirm.find("USER\tcarol\t2\t60\t-1\t"), std::string::npos) << affirm;
  EXPECT_EQ(affirm.find("Xy9!"), std::string::npos);
}

}  // namespace
