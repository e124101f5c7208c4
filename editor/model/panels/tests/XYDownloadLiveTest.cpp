// Downloads of XY-family panels against the engine host, the simulator's
// panel bus and the test FTP server: by commands, by LCD pages, and by the
// files "lcddata.txt" and "localpanel.txt" with the check over the channel;
// the FTP login of old IDE panels, another reported CRC and the dip-switch
// question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/link/PanelInterface.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/devices/NX_DownloadableDevice.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_GPIOPanel.h"
#include "editor/model/panels/PanelLCDDownload.h"
#include "editor/model/panels/PanelLCDPageDownload.h"
#include "editor/model/panels/PanelTransfers.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/model/panels/tests/PanelDownloadStandIns.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"

namespace {

using panels_test::CFixedLegends;
using panels_test::CRecordedTransfers;

class XYDownloadLiveTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    // The server starts from the test program's folder, before the engine
    // fixture names a folder of its own (an earlier test's is still set).
    unsetenv("VT_PROGRAM_DIR");
    ASSERT_TRUE(m_ftp.Start());
    LiveTest::SetUp();
    WriteProfileInt("DeviceNetwork", "FtpPort", m_ftp.Port());
    ctx.SetLogicalCounts(kSources, kDestinations);
    ctx.SetLevels({"V", "A1", "A2", "A3"}, 0x7);
    ctx.SetDatabasePath(DbPath("studio.rdb"));
    m_previousLegends = SetPanelLCDDownload(&m_legends);
    m_previousTransfers = SetPanelTransfers(&m_transfers);
    m_previousFiles = SetPanelConfigFiles(&m_transfers);
  }
  void TearDown() override {
    SetPanelLCDDownload(m_previousLegends);
    SetPanelTransfers(m_previousTransfers);
    SetPanelConfigFiles(m_previousFiles);
    PanelLinkTest::TearDown();
    WriteProfileInt("DeviceNetwork", "FtpPort", 0);
  }
  void Start(const std::string& devices) { StartPanelLink(devices); }
  static std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
  }

  // The lines the router took for no command it knows.
  std::vector<std::string> Unknown() const {
    std::vector<std::string> out;
    for (const auto& l : m_sim.Log())
      if (l.dir == "RX" && l.verdict.rfind("unknown", 0) == 0) out.push_back(l.bytes);
    return out;
  }

  devicecomm_test::FtpServer m_ftp;
  CNX_EditorContextFixture ctx;
  CNX_EditorContextScope scope{ctx};
  CFixedLegends m_legends;
  CPanelLCDDownload* m_previousLegends = nullptr;
  CRecordedTransfers m_transfers;
  CNX_PanelTransfers* m_previousTransfers = nullptr;
  CNX_PanelConfigFiles* m_previousFiles = nullptr;
};

TEST_F(XYDownloadLiveTest, ByCommandsThePanelKeepsTheLinesAndReportsTheirCrc) {
  Start("device 5 panel=0902,0,10D,1,0,9,0\n"
        "device 6 panel=0902,0,10D,1,0,9,0 mq=crc:1234\n");
  CXYControlPanel panel;
  panel.ChangePanelModel(6);
  panel.SetPanelId(5);
  panel.SetPanelName("STUDIO");
  for (int i = 0; i < 16; ++i) {
    panel.SetButtonFunction(1, i, {0, 0, 0});
    panel.SetButtonFunction(2, i, {0, 0, 0});
  }
  panel.SetButtonFunction(1, 0, {2, 3, 0});
  panel.SetButtonFunction(2, 2, {1, 0, 4});
  panel.SetFirmwareVersion(0x10D);  // long key records, as the download has them
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  const std::vector<std::string> kept = Kept(5);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front().substr(0, 7), "M:0,B0,");
  EXPECT_NE(std::find(kept.begin(), kept.end(), "M:0,N6,STUDIO,"), kept.end());
  const std::vector<std::string> checks = Sent("MQ");
  ASSERT_EQ(checks.size(), 1u);
  char szCrc[16];
  std::snprintf(szCrc, sizeof szCrc, "MQ0,5,%X,", panel.ComputeConfigurationCRC());
  EXPECT_EQ(checks[0].substr(0, std::strlen(szCrc)), szCrc);

  // The panel reports another CRC: -2.
  panel.SetPanelId(6);
  EXPECT_EQ(panel.Download(m_channel.get()), -2);
  // A panel that does not answer the query: -2.
  panel.SetPanelId(7);
  EXPECT_EQ(panel.Download(m_channel.get()), -2);
  // Keys from a wild panel file that cannot be read: -2, no configuration opened.
  panel.SetPanelId(5);
  panel.SetWildMapping(1);
  const size_t nOpened = Sent("MP").size();
  EXPECT_EQ(panel.Download(m_channel.get()), -2);
  EXPECT_EQ(Sent("MP").size(), nOpened);
  // The carriage return after the panel's report goes bare: framed, it
  // would be "@ 1830", which no router knows.
  EXPECT_EQ(Unknown(), std::vector<std::string>{});
}

// Download IP Info asks the panel first and addresses it by the firmware
// the panel gives: an IDE panel never polled (stored firmware 0, as the
// demo's "VPX-32x32 IDE") at its ID, an old one stored as new at ID + 128.
TEST_F(XYDownloadLiveTest, DownloadIpInfoAddressesThePanelByTheFirmwareItReports) {
  Start("device 1F panel=0220,A,312,101,0,35,0 net=127.0.0.7,127.0.0.1,255.0.0.0\n"
        "device 5 panel=0924,0,30B,1,0,0,0 oldide=1 net=10.1.1.5,10.1.1.1,255.255.255.0\n");
  // Download IP Info makes its own panel channel.
  CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(
      0, [](CWnd* pParent) -> CNX_DownloadableDeviceInterface* { return new CPanelInterface(pParent); });
  RegisterControlPanelClasses();
  struct Case {
    int id;
    int storedFirmware;
    const char* address;
  };
  const Case cases[] = {{0x1F, 0, "J:0,1F,"}, {5, 0x312, "J:0,85,"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    std::unique_ptr<CNX_DownloadableDevice> device(CNX_DownloadableDevice::CreateDevice(0x4D));
    auto* panel = dynamic_cast<CHardControlPanel*>(device.get());
    ASSERT_NE(panel, nullptr);
    panel->SetDeviceType(0x4D);
    panel->SetPanelId(c.id);
    panel->SetFirmwareVersion(c.storedFirmware);
    panel->SetPanelName("VPX-32x32 IDE");
    const size_t nMessages = ctx.Messages().size();
    EXPECT_EQ(panel->UpdateEthernetInformation(m_relay.get(), 0x0A01011F, 0x0A010101, 0xFFFFFF00), 1);
    ASSERT_EQ(ctx.Messages().size(), nMessages + 1);
    EXPECT_EQ(std::string(ctx.Messages().back().text), "Ethernet Information is updated.  Panel will reboot.");
    const std::vector<std::string> lines = Sent(c.address);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind(std::string(c.address) + "?,2,11,10.1.1.31,", 0), 0u) << lines[0];
    EXPECT_EQ(lines[3], std::string(c.address) + "?,0,3,AA");
  }
  EXPECT_EQ(Unknown(), std::vector<std::string>{});
}

TEST_F(XYDownloadLiveTest, AGpioPanelSendsItsBlockWithoutAQuery) {
  Start("device 5 panel=0902,0,10D,1,0,9,0\n");
  std::ofstream(DbPath("studio.gpi")) << "BEGINGPI\nPanelID=5\nPanelName=gpi 5\nContact1=SOURCE,2\n"
                                         "Contact33=DESTINATION,3\nEndGPI\n";
  CNX_GPIOPanel panel;
  panel.ChangeGPIModel(21);
  panel.SetPanelId(5);
  m_channel->SetCommandFlags(12);
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  EXPECT_TRUE(Sent("M?").empty());
  const std::vector<std::string> kept = Kept(5);
  EXPECT_NE(std::find(kept.begin(), kept.end(), "M:0,B1,0,2,2,0,"), kept.end());
  EXPECT_NE(std::find(kept.begin(), kept.end(), "M:0,B2,0,1,0,1,"), kept.end());
  EXPECT_NE(std::find(kept.begin(), kept.end(), "M:0,N5,GPI 5,"), kept.end());
  // Another panel ID has no block: nothing is opened.
  panel.SetPanelId(6);
  EXPECT_EQ(panel.Download(m_channel.get()), -2);
  EXPECT_EQ(Sent("MP").size(), 1u);
}

TEST_F(XYDownloadLiveTest, PagesOfAnIdePanelByCommands) {
  Start("device 5 panel=0902,0,311,1,0,9,0,1 ftp=dev,c2VjcmV0 net=127.0.0.1,127.0.0.1,255.0.0.0\n");
  CXYControlPanel panel;
  panel.ChangePanelModel(57);
  panel.SetPanelId(5);
  panel.SetButtonFunction(0, 0, {35, 0, 0});
  panel.SetButtonFunction(1, 0, {2, 1, 0});
  for (int p = 0; p < 2; ++p) {
    PanelLCDPageObject page;
    for (int i = 0; i < 16; ++i) {
      PanelLCDPageButton button;
      button.SetAssignment(1, 0, (i + p) % kSources);
      page.sourceKeys.push_back(button);
    }
    panel.GetLCDPages().AddPage(page);
  }
  panel.SetFirmwareVersion(0x311);
  // Firmware 785 on a network link: by commands, even with FTP reachable.
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  std::vector<std::string> keys;
  for (const std::string& line : Kept(5))
    if (line.compare(0, 6, "M:0,B2") == 0) keys.push_back(line.substr(0, line.find(',', 7)));
  ASSERT_EQ(keys.size(), 32u);
  EXPECT_EQ(keys.front(), "M:0,B2,10");
  EXPECT_EQ(keys[15], "M:0,B2,1F");
  EXPECT_EQ(keys[16], "M:0,B2,20");
  EXPECT_EQ(keys.back(), "M:0,B2,2F");
  EXPECT_EQ(Sent("M:00,IN").size(), 2u) << "the legends of both pages";
  EXPECT_EQ(Sent("M$").size(), 1u);
  char szCrc[16];
  std::snprintf(szCrc, sizeof szCrc, "MQ0,5,%X,", panel.ComputeConfigurationCRC());
  ASSERT_EQ(Sent("MQ").size(), 1u);
  EXPECT_EQ(Sent("MQ")[0].substr(0, std::strlen(szCrc)), szCrc);
  EXPECT_TRUE(Sent("J:0,85,").empty());
  EXPECT_FALSE(Sent("J:0,5,?,4").empty());
  // The configuration files went first, over the router link; no DB-sync
  // configuration before firmware 786.
  ASSERT_FALSE(m_transfers.link.empty());
  EXPECT_NE(m_transfers.link.front().find("sysconfig.xml"), std::string::npos);
  for (const std::string& name : m_transfers.link) EXPECT_EQ(name.find("namescfg.xml"), std::string::npos);
  EXPECT_TRUE(m_transfers.ftp.empty());
}

TEST_F(XYDownloadLiveTest, OldIdePanelsGiveTheirLoginAtIdPlus128) {
  Start("device 5 panel=0902,0,2BC,1,0,9,0,1 oldide=1 ftp=dev,c2VjcmV0 net=127.0.0.1,127.0.0.1,255.0.0.0\n");
  CXYControlPanel panel;
  panel.ChangePanelModel(53);
  panel.SetPanelId(5);
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  EXPECT_FALSE(Sent("J:0,85,?,4").empty());
  EXPECT_TRUE(Sent("J:0,5,?,4").empty());
}

TEST_F(XYDownloadLiveTest, ByFilesOverFtp) {
  Start("device 5 panel=0902,0,312,1,0,9,0,1 ftp=dev,c2VjcmV0 net=127.0.0.1,127.0.0.1,255.0.0.0\n");
  ASSERT_EQ(GetConnectionType(), 2);
  CXYControlPanel panel;
  panel.ChangePanelModel(55);
  panel.SetPanelId(5);
  panel.SetFirmwareVersion(0x312);
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  const std::string lcd = devicecomm_test::ReadFile(m_ftp.Root() + "/devfs:/lcddata.txt");
  EXPECT_EQ(lcd.substr(0, 7), "M:00,IN");
  EXPECT_EQ(lcd.find("\r\n") + 2 < lcd.size(), true);
  const std::string local = devicecomm_test::ReadFile(m_ftp.Root() + "/devfs:/localpanel.txt");
  EXPECT_NE(local.find("M:0,M37,37,\r\n"), std::string::npos);
  EXPECT_EQ(local.find("MP"), std::string::npos);
  const std::vector<std::string> opens = Sent("MP");
  const std::vector<std::string> checks = Sent("MQ");
  ASSERT_EQ(opens.size(), 1u);
  ASSERT_EQ(checks.size(), 1u);
  char szCrc[16];
  std::snprintf(szCrc, sizeof szCrc, "MQ0,5,%X,", panel.ComputeConfigurationCRC());
  EXPECT_EQ(checks[0].substr(0, std::strlen(szCrc)), szCrc);
  // The configuration files went by FTP first, the DB-sync one with them.
  ASSERT_FALSE(m_transfers.ftp.empty());
  EXPECT_EQ(m_transfers.ftp.front(), "sysconfig.xml");
  EXPECT_NE(std::find(m_transfers.ftp.begin(), m_transfers.ftp.end(), "namescfg.xml"), m_transfers.ftp.end());
  EXPECT_TRUE(m_transfers.link.empty());
}

// With the IDE panels' own LCD download, "lcddata.txt" holds the file
// form's lines of the panel's page, CR LF after each.
TEST_F(XYDownloadLiveTest, TheLcdFileHoldsTheLegendLines) {
  CPanelLCDPageDownload legends;
  SetPanelLCDDownload(&legends);
  Start("device 5 panel=0902,0,312,1,0,9,0,1 ftp=dev,c2VjcmV0 net=127.0.0.1,127.0.0.1,255.0.0.0\n");
  CXYControlPanel panel;
  panel.ChangePanelModel(55);
  panel.SetPanelId(5);
  panel.SetFirmwareVersion(0x312);
  PanelLCDPageObject page;
  PanelLCDDisplayObject legend;
  legend.showText = legend.showIcon = 0;
  page.legends.assign(16, legend);
  panel.GetLCDPages().AddPage(page);
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  std::string expected;
  for (int n = 1; n <= 16; ++n) {
    char line[40];
    std::snprintf(line, sizeof line, "M:00,IL%02X,$FA00$B30000,\r\n", n);
    expected += line;
  }
  expected +=
      "M:00,IB01,0202020202020202,\r\nM:00,IB09,0202020202020202,\r\n"
      "M:00,IR01,0F0F0F0F0F0F0F0F,\r\nM:00,IR09,0F0F0F0F0F0F0F0F,\r\n"
      "M:00,IN01,1111111111111111,\r\nM:00,ID01,0000000000000000,\r\n"
      "M:00,IC00,10,\r\nM:00,IM01,0C01,\r\nM:00,IM02,0C01,\r\n";
  EXPECT_EQ(devicecomm_test::ReadFile(m_ftp.Root() + "/devfs:/lcddata.txt"), expected);
  SetPanelLCDDownload(&m_legends);
}

TEST_F(XYDownloadLiveTest, CancelInDipSwitchOrLcdOnlyModeSendsNothingMore) {
  Start("device 5 panel=0902,A,311,1,0,9,0,0 ftp=dev,c2VjcmV0 net=127.0.0.1,127.0.0.1,255.0.0.0\n");
  CXYControlPanel panel;
  panel.ChangePanelModel(55);
  panel.SetPanelId(5);
  // The poll before the download keeps the panel's mode in the channel.
  m_channel->SetPanelId(5);
  m_channel->SetCommandPrefix("MR0,");
  m_channel->SetCommandFlags(12);
  ASSERT_EQ(m_channel->CollectPanelInfo(5), 1);
  ASSERT_EQ(m_channel->GetPanelAnswerMode(), 0);
  ctx.SetYesNoAnswer(FALSE);
  EXPECT_EQ(panel.Download(m_channel.get()), -2);
  EXPECT_EQ(ctx.Questions(), std::vector<std::string>{"Panel is in dip switch mode.  Only LCD displays will be downloaded."});
  EXPECT_EQ(ctx.QuestionButtonSets(), std::vector<CNX_EditorContextFixture::QuestionButtons>{
                                          CNX_EditorContextFixture::kOkCancel});
  EXPECT_TRUE(Sent("M:").empty());
  EXPECT_TRUE(Sent("MP").empty());
  // OK: only the legends go (in their own LCD download), no keys and no check.
  ctx.SetYesNoAnswer(TRUE);
  EXPECT_EQ(panel.Download(m_channel.get()), 0);
  EXPECT_EQ(Sent("M:00,IN").size(), 1u);
  EXPECT_EQ(Sent("M$").size(), 1u);
  EXPECT_TRUE(Sent("M:0,").empty());
  EXPECT_TRUE(Sent("MQ").empty());
  EXPECT_TRUE(m_transfers.link.empty() && m_transfers.ftp.empty()) << "no configuration files in dip-switch mode";

  // A panel that takes LCD data only is asked the same way, before the
  // dip-switch question; Cancel sends nothing more.
  m_channel->SetPanelDownloadMode(1);
  ctx.SetYesNoAnswer(FALSE);
  const size_t asked = ctx.Questions().size();
  EXPECT_EQ(panel.Download(m_channel.get()), -2);
  ASSERT_EQ(ctx.Questions().size(), asked + 1);
  EXPECT_EQ(ctx.Questions().back(), "Only LCD displays will be downloaded.");
  ASSERT_FALSE(ctx.QuestionButtonSets().empty());
  EXPECT_EQ(ctx.QuestionButtonSets().back(), CNX_EditorContextFixture::kOkCancel);
  EXPECT_EQ(Sent("M$").size(), 1u);
}

}  // namespace
