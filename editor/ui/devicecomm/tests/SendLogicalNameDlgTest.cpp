// The names update of the devices against the engine host and the router
// simulator's device table and file store: one device a second in the
// caller's order, the names file by firmware, the address of an old IDE
// panel, the reboots with the link status's device last, and the devices
// told; without devices the dialog says it cannot start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/comm/transfer/FTPDialog.h"
#include "editor/comm/transfer/NX_DownloadGenericFile.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/devicecomm/NameSyncCommands.h"
#include "editor/ui/devicecomm/NameSyncConfigDlg.h"
#include "editor/ui/devicecomm/SendLogicalNameDlg.h"
#include "editor/ui/devicecomm/tests/DialogFit.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"
#include "tools/demodb/DemoDevices.h"

namespace {

using SendDlg = CSendLogicalNameDlg;

std::string ReadStored(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SendNamesTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    uitest::InitUi();
    RegisterControlPanelClasses();
    setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
    SetTimeScale(0.5);
    UseFixedWaits(1, 3);
    ::mkdir(DbPath("store").c_str(), 0755);
    std::ofstream(DbPath("names.txt")) << "16 levels\n";
    std::ofstream(DbPath("names8.txt")) << "8 levels\n";
  }
  void TearDown() override {
    CNX_DownloadableDeviceInterface::SetWaitSettings(CNX_DownloadableDeviceInterface::WaitSettings());
    PanelLinkTest::TearDown();
  }
  std::string DeviceFile(const char* id) const { return ReadStored(DbPath("store") + "/" + id + "/devfs:/names.txt"); }

  CNX_DeviceList m_devices;
};

TEST_F(SendNamesTest, WithoutDevicesItCannotStart) {
  SendDlg dlg(m_devices);
  uitest::ModalScript script;
  script.Dialog(SendDlg::IDD, [](CDialog& d) {
    EXPECT_EQ(uitest::Text(d, SendDlg::IDC_LOG), "Failed to establish connection to the routing system\r\n");
    EXPECT_TRUE(uitest::Visible(d, IDCANCEL));
    EXPECT_FALSE(uitest::Visible(d, IDOK));
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(dlg.GetNotifiedIDs().empty());
}

TEST_F(SendNamesTest, UpdatesEachDeviceInTurnAndRebootsTheLinkStatusDeviceLast) {
  // A Morvessa frame with firmware 784 on a network link still takes the
  // file over the router link; a gateway with 551 takes the 8-level file;
  // an IDE panel with 779 and ID 3 is 131 on the wire.
  StartPanelLink(
      "device 10 type=0101 versions=0,310\n"
      "device 4 type=0B01 versions=0,227\n"
      "device 3 panel=4D02,0,30B,1,0,9,0\n"
      "caret 4 0\n",
      {"--files", DbPath("store")});
  m_channel->DetachFromEngine();
  m_channel.reset();
  auto* frame = new CNX_MorvessaRouter;
  frame->SetFrameID(0x10);
  frame->SetControlStyle(2);
  m_devices.AddDevice(frame);
  auto* gateway = new CPindralGateway;
  gateway->SetFrameId(4);
  m_devices.AddDevice(gateway);
  CNX_DownloadableDevice* panel = CNX_DownloadableDevice::CreateDevice(0x4D);
  dynamic_cast<CHardControlPanel*>(panel)->SetPanelId(3);
  m_devices.AddDevice(panel);

  SendDlg dlg(m_devices);
  dlg.AddDevice(static_cast<WORD>(frame->GetDeviceID()), 0x10, "Frame 16");
  dlg.AddDevice(static_cast<WORD>(gateway->GetDeviceID()), 4, "Pindral 4");
  dlg.AddDevice(static_cast<WORD>(panel->GetDeviceID()), 3, "Panel 3");
  dlg.SetNamesPaths(DbPath("names.txt").c_str(), DbPath("names8.txt").c_str());
  uitest::ModalScript script(240000);
  script.Dialog(SendDlg::IDD, [&](CDialog& d) {
    ASSERT_TRUE(uitest::WaitFor([&] { return uitest::Visible(d, IDOK); }, 180000));
    EXPECT_FALSE(uitest::Visible(d, IDCANCEL));
    dialogfit::Picture(d, "send-logical-names");
    uitest::Click(d, IDOK);
  });
  for (int i = 0; i < 3; ++i) script.Dialog(CNX_DownloadGenericFile::IDD, [](CDialog&) {});
  EXPECT_EQ(dlg.DoModal(), IDOK);

  const std::string sending =
      "  Querying for device's network information...\r\n"
      "  Sending Logical Database Names file...\r\n"
      "  File send is completed\r\n";
  EXPECT_EQ(std::string(dlg.GetLogText()),
            "Initializing.  Please wait...\r\n"
            "Updating Frame 16\r\n" + sending + "Updating Pindral 4\r\n" + sending + "Updating Panel 3\r\n" + sending +
                "Notifying devices...\r\nUpdate is completed\r\n");
  EXPECT_EQ(DeviceFile("10"), "16 levels\n");
  EXPECT_EQ(DeviceFile("4"), "8 levels\n");
  EXPECT_EQ(DeviceFile("83"), "16 levels\n");
  EXPECT_TRUE(Sent("J+0,3,").empty());
  std::vector<std::string> reboots;
  for (const std::string& line : Sent("J:0,")) {
    if (line.find(",?,0,3,AA") != std::string::npos) reboots.push_back(line);
  }
  EXPECT_EQ(reboots, (std::vector<std::string>{"J:0,10,?,0,3,AA", "J:0,3,?,0,3,AA", "J:0,4,?,0,3,AA"}));
  EXPECT_EQ(dlg.GetNotifiedIDs(), (std::vector<WORD>{static_cast<WORD>(frame->GetDeviceID()),
                                                      static_cast<WORD>(gateway->GetDeviceID()),
                                                      static_cast<WORD>(panel->GetDeviceID())}));
  EXPECT_EQ(dlg.GetSentFlags(), (std::vector<WORD>{1, 1, 1}));
}

// The offer after a logical edit, as the router window makes it: only the
// devices without a name server of their own are updated.
TEST_F(SendNamesTest, TheOfferUpdatesTheDevicesWithoutNameServers) {
  StartPanelLink(
      "device 4 type=0B01 versions=0,228\n"
      "device 6 type=010F versions=0,205\n"
      "caret 0 0\n",
      {"--files", DbPath("store")});
  m_channel->DetachFromEngine();
  m_channel.reset();
  CNameSyncConfigDlg::SetNamesFileWriter([](LPCTSTR lpszPath, int nLevels) -> BOOL {
    std::ofstream(lpszPath) << "offered " << nLevels << "\n";
    return TRUE;
  });
  auto* gateway = new CPindralGateway;
  gateway->SetFrameId(4);
  m_devices.AddDevice(gateway);
  auto* stravel = new CStravelRouter;
  stravel->SetFrameID(6);
  stravel->AddNameServer("10.0.0.4");
  m_devices.AddDevice(stravel);
  namesync::InstallNameSyncCommands();
  ASSERT_TRUE(CNX_RouterWindowFlows::Get().offerNameUpdate);

  struct Case {
    int answer;
    std::vector<int> told;
  } cases[] = {{IDNO, {}}, {IDYES, {gateway->GetDeviceID()}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    uitest::ModalScript script(240000);
    script.MessageBox("", "Do you want to update the devices with the logical changes?", c.answer);
    if (c.answer == IDYES) {
      script.Dialog(SendDlg::IDD, [&](CDialog& d) {
        ASSERT_TRUE(uitest::WaitFor([&] { return uitest::Visible(d, IDOK); }, 180000));
        EXPECT_NE(std::string(uitest::Text(d, SendDlg::IDC_LOG)).find("Updating Pindral 4\r\n"), std::string::npos);
        uitest::Click(d, IDOK);
      });
      script.Dialog(CNX_DownloadGenericFile::IDD, [](CDialog&) {});
    }
    EXPECT_EQ(CNX_RouterWindowFlows::Get().offerNameUpdate(nullptr, m_devices), c.told);
  }
  EXPECT_EQ(DeviceFile("4"), "offered 16\n");
  EXPECT_TRUE(Sent("I?V,B:6,").empty());
  CNameSyncConfigDlg::SetNamesFileWriter(nullptr);
  CNX_RouterWindowFlows::Get().Reset();
}

// A Stravel frame takes the names file by FTP into its persistent folder
// once it accepts the transfer flag; a busy frame gets nothing.
class SendNamesFtpTest : public SendNamesTest {
 protected:
  void SetUp() override {
    SendNamesTest::SetUp();
    const char* program = std::getenv("VT_PROGRAM_DIR");
    const std::string kept = program != nullptr ? program : "";
    unsetenv("VT_PROGRAM_DIR");
    const bool bStarted = m_ftp.Start("", "127.0.0.3", 0);
    if (program != nullptr) setenv("VT_PROGRAM_DIR", kept.c_str(), 1);
    ASSERT_TRUE(bStarted);
    ::mkdir((m_ftp.Root() + "/vflash:").c_str(), 0755);
    WriteProfileInt("DeviceNetwork", "FtpPort", m_ftp.Port());
  }
  void TearDown() override {
    WriteProfileInt("DeviceNetwork", "FtpPort", 0);
    m_ftp.Stop();
    SendNamesTest::TearDown();
  }
  devicecomm_test::FtpServer m_ftp;
};

struct StravelCase {
  const char* flag;
  const char* stored;
  const char* lines;
  const char* end;
  std::vector<std::string> notices;
};

// One frame a test: the simulator's table says whether it takes the flag.
class SendNamesFtpCase : public SendNamesFtpTest {
 protected:
  void Run(const StravelCase& c) {
    StartPanelLink(std::string("device 6 type=010F versions=0,205 ftp=dev,c2VjcmV0 net=127.0.0.3,0.0.0.0,255.0.0.0 "
                               "flag=") +
                       c.flag + "\ncaret 0 0\n",
                   {"--files", DbPath("store")});
    m_channel->DetachFromEngine();
    m_channel.reset();
    auto* frame = new CStravelRouter;
    frame->SetFrameID(6);
    m_devices.AddDevice(frame);
    SendDlg dlg(m_devices);
    dlg.AddDevice(static_cast<WORD>(frame->GetDeviceID()), 6, "Stravel 6");
    dlg.SetNamesPaths(DbPath("names.txt").c_str(), DbPath("names8.txt").c_str());
    uitest::ModalScript script(240000);
    script.Dialog(SendDlg::IDD, [&](CDialog& d) {
      ASSERT_TRUE(uitest::WaitFor([&] { return uitest::Visible(d, IDOK); }, 180000));
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(std::string(dlg.GetLogText()), std::string("Initializing.  Please wait...\r\nUpdating Stravel 6\r\n"
                                                         "  Querying for device's network information...\r\n"
                                                         "  Sending Logical Database Names file...\r\n") +
                                                 c.lines + c.end);
    EXPECT_EQ(ReadStored(m_ftp.Root() + "/vflash:/names.txt"), c.stored);
    EXPECT_EQ(Sent("J:0,6,?,3,"), c.notices);
  }
};

TEST_F(SendNamesFtpCase, AStravelFrameTakesTheFileByFtpIntoItsPersistentFolder) {
  Run({"accept", "16 levels\n", "  File send is completed\r\nNotifying devices...\r\n", "Update is completed\r\n",
       {"J:0,6,?,3,1,80,CURRENT"}});
}

TEST_F(SendNamesFtpCase, ABusyStravelFrameGetsNothing) {
  Run({"refuse", "", "  Device is busy\r\nNotifying devices...\r\n", "Update failed\r\n", {}});
}

// The demo's five name-sync devices as tools/demodb builds them, against
// its simulator table and file store, each with an FTP server of its own at
// its own address on the one FTP port, rooted at its folder of the store
// (as scripts/demo starts them).
class DemoNamesTest : public SendNamesTest {
 protected:
  struct Device {
    const char* name;
    const char* address;
    const char* store;  // its folder in the simulator's file store
  };
  static constexpr Device kDevices[] = {{"Morvessa 5", "127.0.0.2", "5"},
                                        {"Pindral 13", "127.0.0.4", "D"},
                                        {"Stravel 6", "127.0.0.3", "6"},
                                        {"Studio ABA", "127.0.0.8", "1E"},
                                        {"VPX-32x32 IDE", "127.0.0.7", "1F"}};

  void SetUp() override {
    SendNamesTest::SetUp();
    CNameSyncConfigDlg::SetNamesFileWriter([](LPCTSTR lpszPath, int nLevels) -> BOOL {
      std::ofstream(lpszPath) << nLevels << " levels\n";
      return TRUE;
    });
  }
  void TearDown() override {
    CNameSyncConfigDlg::SetNamesFileWriter(nullptr);
    WriteProfileInt("DeviceNetwork", "FtpPort", 0);
    for (auto& server : m_servers) server->Stop();
    SendNamesTest::TearDown();
  }
  void Start() {
    const std::string table = DbPath("demo-devices.txt");
    ASSERT_EQ(demosite::WriteSimulatorDevices(table), "");
    StartPanelLink(ReadStored(table), {"--files", DbPath("files")});
    if (HasFatalFailure()) return;
    m_channel->DetachFromEngine();
    m_channel.reset();
    demosite::BuildDemoDevices(m_devices);
    const char* program = std::getenv("VT_PROGRAM_DIR");
    const std::string kept = program != nullptr ? program : "";
    unsetenv("VT_PROGRAM_DIR");
    // The servers share the port the first one was given, each on its own
    // address; no one can reserve it on the other addresses meanwhile, and
    // another program may hold it on one of them: the set then starts again
    // on a new port.
    int nPort = 0;
    std::string failed;
    for (int attempt = 0; attempt < 10; ++attempt) {
      for (auto& server : m_servers) server->Stop();
      m_servers.clear();
      nPort = 0;
      failed.clear();
      for (const Device& device : kDevices) {
        m_servers.push_back(std::make_unique<devicecomm_test::FtpServer>());
        const std::string root = Folder(device);
        if (!m_servers.back()->Start("\"root\": " + JsonString(root) + ", \"user\": \"demo\", \"password\": \"demo\"",
                                     device.address, nPort)) {
          failed = device.address;
          break;
        }
        if (nPort == 0) nPort = m_servers.back()->Port();
      }
      if (failed.empty()) break;
    }
    ASSERT_EQ(failed, "") << "no FTP server on port " << nPort;
    if (program != nullptr) setenv("VT_PROGRAM_DIR", kept.c_str(), 1);
    WriteProfileInt("DeviceNetwork", "FtpPort", nPort);
  }
  std::string Folder(const Device& device) const { return DbPath("files") + "/" + device.store; }
  // The demo's device of that name as the name-sync dialog lists it, with
  // its number; its listed address is the device's own.
  CNX_DownloadableDevice* Listed(const Device& device, int& nNumber) {
    CNX_DownloadableDevice* pFound = nullptr;
    m_devices.WalkDevices([&](CNX_DownloadableDevice* pDevice) {
      if (CNameSyncConfigDlg::KindOf(*pDevice) == CNameSyncConfigDlg::kNotListed) return true;
      CString name;
      CStringArray addresses;
      int n = -1;
      CNameSyncConfigDlg::Describe(*pDevice, name, n, &addresses);
      if (name != device.name) return true;
      EXPECT_GE(addresses.GetSize(), 1) << device.name;
      if (addresses.GetSize() >= 1) {
        EXPECT_EQ(std::string(addresses[0]), device.address) << device.name;
      }
      pFound = pDevice;
      nNumber = n;
      return false;
    });
    return pFound;
  }
  // The files each server took, in order.
  std::vector<std::string> Stored(std::size_t nServer) const {
    std::vector<std::string> out;
    const std::string log = m_servers[nServer]->Commands();
    for (std::size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
      if (log.compare(at, 5, "STOR ") == 0) out.push_back(log.substr(at + 5, end - at - 5));
    return out;
  }

  std::vector<std::unique_ptr<devicecomm_test::FtpServer>> m_servers;
};

// The update of the names (the offer after a logical edit): each takes the
// names file by FTP, the Stravel frame into its persistent folder.
TEST_F(DemoNamesTest, TheUpdateSendsEachItsNamesByFtpAtItsOwnAddress) {
  Start();
  if (HasFatalFailure()) return;
  SendDlg dlg(m_devices);
  std::string expected = "Initializing.  Please wait...\r\n";
  for (const Device& device : kDevices) {
    int nNumber = -1;
    CNX_DownloadableDevice* pDevice = Listed(device, nNumber);
    ASSERT_NE(pDevice, nullptr) << device.name;
    dlg.AddDevice(static_cast<WORD>(pDevice->GetDeviceID()), nNumber, device.name);
    expected += std::string("Updating ") + device.name +
                "\r\n  Querying for device's network information...\r\n"
                "  Sending Logical Database Names file...\r\n  File send is completed\r\n";
  }
  dlg.SetNamesPaths(DbPath("names.txt").c_str(), DbPath("names8.txt").c_str());
  uitest::ModalScript script(240000);
  script.Dialog(SendDlg::IDD, [&](CDialog& d) {
    ASSERT_TRUE(uitest::WaitFor([&] { return uitest::Visible(d, IDOK); }, 180000));
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(std::string(dlg.GetLogText()), expected + "Notifying devices...\r\nUpdate is completed\r\n");
  for (std::size_t i = 0; i < m_servers.size(); ++i) {
    SCOPED_TRACE(kDevices[i].name);
    const std::string folder = std::string(kDevices[i].store) == "6" ? "/vflash:" : "/devfs:";
    EXPECT_EQ(ReadStored(Folder(kDevices[i]) + folder + "/names.txt"), "16 levels\n");
    EXPECT_EQ(Stored(i), std::vector<std::string>{"names.txt"});
  }
  EXPECT_EQ(Sent("J:0,6,?,3,"), std::vector<std::string>{"J:0,6,?,3,1,80,CURRENT"});
}

// "Sync..." of the name-synchronisation dialog on the five: the Stravel
// frame and the panels take both files by FTP into "devfs:", the frames
// over the router link; the Stravel frame is told, the others rebooted.
TEST_F(DemoNamesTest, SyncReachesEachWithBothFiles) {
  Start();
  if (HasFatalFailure()) return;
  std::vector<WORD> ids;
  for (const Device& device : kDevices) {
    int nNumber = -1;
    CNX_DownloadableDevice* pDevice = Listed(device, nNumber);
    ASSERT_NE(pDevice, nullptr) << device.name;
    ids.push_back(static_cast<WORD>(pDevice->GetDeviceID()));
  }
  CNameSyncConfigDlg dlg(m_devices);
  dlg.SetDeviceIDs(ids);
  uitest::ModalScript script(240000);
  script.Dialog(CNameSyncConfigDlg::IDD, [&](CDialog& d) {
    uitest::Click(d, CNameSyncConfigDlg::IDC_SYNC);
    d.EndDialog(IDCANCEL);
  });
  script.MessageBox("DB Sync Configuration",
                    "Do you want to include the Logical DB names as part of the devices' update?", IDYES);
  // In the list's order: the frames' connection checks and their two
  // transfers over the link; then the check and both sends by FTP.
  for (int frame = 0; frame < 2; ++frame) {
    script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
    for (int i = 0; i < 2; ++i) script.Dialog(CNX_DownloadGenericFile::IDD, [](CDialog&) {});
  }
  for (int i = 0; i < 9; ++i) script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(script.Pending(), 0);
  for (std::size_t i = 0; i < m_servers.size(); ++i) {
    SCOPED_TRACE(kDevices[i].name);
    EXPECT_NE(ReadStored(Folder(kDevices[i]) + "/devfs:/namescfg.xml").find("<"), std::string::npos);
    EXPECT_EQ(ReadStored(Folder(kDevices[i]) + "/devfs:/names.txt"), "16 levels\n");
    // The frames took theirs over the link; the others by FTP.
    const std::vector<std::string> stored = i < 2 ? std::vector<std::string>() : std::vector<std::string>{"namescfg.xml", "names.txt"};
    EXPECT_EQ(Stored(i), stored);
  }
  EXPECT_EQ(Sent("J:0,6,?,3,"), std::vector<std::string>{"J:0,6,?,3,1,4080,CURRENT"});
  std::vector<std::string> reboots;
  for (const std::string& line : Sent("J:0,"))
    if (line.find(",?,0,3,AA") != std::string::npos) reboots.push_back(line);
  EXPECT_EQ(reboots.size(), 4u);
  EXPECT_TRUE(Sent("J:0,6,?,0,3,AA").empty());
}

}  // namespace
