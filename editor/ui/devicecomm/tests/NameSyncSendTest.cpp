// "Sync..." of the name-synchronisation dialog against the engine host and
// the router simulator's device table and file store: which names file each
// frame takes by its firmware, the address of an old IDE panel, and the
// order of the reboots after the router link's status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/comm/transfer/FTPDialog.h"
#include "editor/comm/transfer/NX_DownloadGenericFile.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/ui/devicecomm/NameSyncConfigDlg.h"
#include "platform/core/Clock.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Dlg = CNameSyncConfigDlg;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class NameSyncSendTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    uitest::InitUi();
    RegisterControlPanelClasses();
    setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
    SetTimeScale(0.5);
    // A question nobody answers ends a step a quiet second later.
    UseFixedWaits(1, 3);
    // The names files say how many levels they were written with.
    Dlg::SetNamesFileWriter([](LPCTSTR lpszPath, int nLevels) -> BOOL {
      std::ofstream(lpszPath) << nLevels << " levels\n";
      return TRUE;
    });
    ::mkdir(DbPath("store").c_str(), 0755);
  }
  void TearDown() override {
    Dlg::SetNamesFileWriter(nullptr);
    CNX_DownloadableDeviceInterface::SetWaitSettings(CNX_DownloadableDeviceInterface::WaitSettings());
    PanelLinkTest::TearDown();
  }
  std::string DeviceFile(const char* id, const char* name) const {
    return ReadAll(DbPath("store") + "/" + id + "/" + name);
  }
  int AddMorvessa(int nFrameID, const char* name) {
    auto* frame = new CNX_MorvessaRouter;
    frame->SetFrameID(nFrameID);
    frame->SetFrameName(name);
    frame->SetControlStyle(2);
    m_devices.AddDevice(frame);
    m_ids.push_back(static_cast<WORD>(frame->GetDeviceID()));
    return frame->GetDeviceID();
  }
  int AddIdePanel(int nPanelID, const char* name) {
    CNX_DownloadableDevice* device = CNX_DownloadableDevice::CreateDevice(0x4D);
    auto* panel = dynamic_cast<CHardControlPanel*>(device);
    panel->SetPanelId(nPanelID);
    panel->SetPanelName(name);
    m_devices.AddDevice(device);
    m_ids.push_back(static_cast<WORD>(device->GetDeviceID()));
    return device->GetDeviceID();
  }

  CNX_DeviceList m_devices;
  std::vector<WORD> m_ids;
};

TEST_F(NameSyncSendTest, SyncSendsEachDeviceItsFilesOverTheLinkAndRebootsTheCaretsDeviceLast) {
  // Frames with firmware 551 and 552, an IDE panel with 779 (addressed
  // 128 higher); the router link's status names frame 11.
  StartPanelLink(
      "device 10 type=0101 versions=0,227\n"
      "device 11 type=0101 versions=0,228\n"
      "device 5 panel=4D02,0,30B,1,0,9,0\n"
      "caret 11 0\n",
      {"--files", DbPath("store")});
  m_channel->DetachFromEngine();
  m_channel.reset();
  AddMorvessa(0x10, "Frame A");
  AddMorvessa(0x11, "Frame B");
  AddIdePanel(5, "Panel C");

  Dlg dlg(m_devices);
  dlg.SetDeviceIDs(m_ids);
  uitest::ModalScript script(240000);
  script.Dialog(Dlg::IDD, [&](CDialog& d) {
    uitest::Click(d, Dlg::IDC_SYNC);
    d.EndDialog(IDCANCEL);
  });
  script.MessageBox("DB Sync Configuration",
                    "Do you want to include the Logical DB names as part of the devices' update?", IDYES);
  // Two transfers a device: the names configuration, then the names file.
  for (int i = 0; i < 6; ++i) script.Dialog(CNX_DownloadGenericFile::IDD, [](CDialog&) {});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);

  EXPECT_EQ(ReadAll(DbPath("names.txt")), "16 levels\n");
  EXPECT_EQ(ReadAll(DbPath("names8.txt")), "8 levels\n");
  struct Row {
    const char* id;
    const char* config;
    const char* names;
  } rows[] = {{"10", "devfs:/namescfg.xml", "8 levels\n"},
              {"11", "devfs:/namescfg.xml", "16 levels\n"},
              {"85", "devfs:/namescfg.txt", "16 levels\n"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_NE(DeviceFile(r.id, r.config).find("<"), std::string::npos);
    EXPECT_EQ(DeviceFile(r.id, "devfs:/names.txt"), r.names);
  }
  // Nothing went to the panel under its own number.
  EXPECT_TRUE(Sent("J+0,5,").empty());
  EXPECT_EQ(Sent("^").size(), 1u);
  std::vector<std::string> reboots;
  for (const std::string& line : Sent("J:0,")) {
    if (line.find(",?,0,3,AA") != std::string::npos) reboots.push_back(line);
  }
  EXPECT_EQ(reboots, (std::vector<std::string>{"J:0,10,?,0,3,AA", "J:0,5,?,0,3,AA", "J:0,11,?,0,3,AA"}));
  EXPECT_FALSE(dlg.IsModified());
}

}  // namespace

namespace {

// A Stravel frame reached by FTP on its own loopback address: the names
// configuration and, when included, the names file go into its device
// folder, and the notice's bits say which went.
class NameSyncFtpTest : public NameSyncSendTest {
 protected:
  void SetUp() override {
    NameSyncSendTest::SetUp();
    const char* program = std::getenv("VT_PROGRAM_DIR");
    const std::string kept = program != nullptr ? program : "";
    unsetenv("VT_PROGRAM_DIR");
    const bool bStarted = m_ftp.Start("", "127.0.0.3", 0);
    if (program != nullptr) setenv("VT_PROGRAM_DIR", kept.c_str(), 1);
    ASSERT_TRUE(bStarted);
    WriteProfileInt("DeviceNetwork", "FtpPort", m_ftp.Port());
  }
  void TearDown() override {
    WriteProfileInt("DeviceNetwork", "FtpPort", 0);
    m_ftp.Stop();
    NameSyncSendTest::TearDown();
  }
  void Run(int nIncludeNames, int nSends, const char* notice, const char* names) {
    StartPanelLink(
        "device 6 type=010F versions=0,205 ftp=dev,c2VjcmV0 net=127.0.0.3,0.0.0.0,255.0.0.0\n"
        "caret 0 0\n",
        {"--files", DbPath("store")});
    m_channel->DetachFromEngine();
    m_channel.reset();
    auto* frame = new CStravelRouter;
    frame->SetFrameID(6);
    frame->SetFrameName("Stravel 6");
    // Its own address serves it; a server no listed device has is left out.
    frame->GetNetworkPorts()->GetPorts()[0].SetConfigedIPAddress("127.0.0.3");
    frame->AddNameServer("127.0.0.9");
    frame->AddNameServer("127.0.0.3");
    m_devices.AddDevice(frame);
    m_ids.push_back(static_cast<WORD>(frame->GetDeviceID()));
    Dlg dlg(m_devices);
    dlg.SetDeviceIDs(m_ids);
    uitest::ModalScript script(240000);
    script.Dialog(Dlg::IDD, [&](CDialog& d) {
      uitest::Click(d, Dlg::IDC_SYNC);
      d.EndDialog(IDCANCEL);
    });
    script.MessageBox("DB Sync Configuration",
                      "Do you want to include the Logical DB names as part of the devices' update?", nIncludeNames);
    // The check of the connection, then each send.
    for (int i = 0; i < 1 + nSends; ++i) script.Dialog(CFTPDialog::IDD, [](CDialog&) {});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(Sent("J:0,6,?,3,"), std::vector<std::string>{notice});
    const std::string config = ReadAll(m_ftp.Root() + "/devfs:/namescfg.xml");
    EXPECT_NE(config.find("<Server Address=\"127.0.0.3\" ID=\"6\" />"), std::string::npos) << config;
    EXPECT_EQ(config.find("127.0.0.9"), std::string::npos) << config;
    EXPECT_EQ(ReadAll(m_ftp.Root() + "/devfs:/names.txt"), names);
    EXPECT_TRUE(Sent("J:0,6,?,0,3,AA").empty());
  }
  devicecomm_test::FtpServer m_ftp;
};

TEST_F(NameSyncFtpTest, BothFilesGoAndTheFrameIsToldWith4080) { Run(IDYES, 2, "J:0,6,?,3,1,4080,CURRENT", "16 levels\n"); }

TEST_F(NameSyncFtpTest, WithoutTheNamesTheFrameIsToldWith4000) { Run(IDNO, 1, "J:0,6,?,3,1,4000,CURRENT", ""); }

}  // namespace
