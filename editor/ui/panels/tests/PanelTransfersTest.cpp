// The hard panels' network operations and the physical panel's download
// against the engine host, the router simulator (its panel bus and device
// file store) and the FTP server, on the scaled clock, through the real
// transfer dialogs. The panel's configuration files are read and written by
// a small stand-in that keeps a marker element.
#include <sys/stat.h>
#include <unistd.h>
#include <tinyxml.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "editor/link/PanelInterface.h"
#include "editor/link/tests/RelayWindow.h"
#include "editor/link/tests/TestServers.h"
#include "editor/comm/transfer/DownloadFileDlg.h"
#include "editor/comm/transfer/FTPDialog.h"
#include "editor/comm/transfer/NX_DownloadGenericFile.h"
#include "editor/comm/transfer/tests/DeviceFileFixture.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/PindralSystemInfo.h"
#include "editor/model/families/pindral/documents/DeviceXML.h"
#include "editor/model/families/pindral/documents/PindralGatewayConfigurationInformation.h"
#include "editor/model/families/pindral/documents/PindralReader.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NXPhysicalPanel.h"
#include "editor/model/panels/PindralPanelConfigFiles.h"
#include "editor/ui/families/pindral/PindralCardPages.h"
#include "editor/ui/families/pindral/PindralConfigurationSheet.h"
#include "editor/ui/panels/PanelTransferDialogs.h"
#include "editor/base/utilities/CopyDataRelay.h"
#include "editor/base/utilities/EditorUtilities.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "engine/RouterEngine.h"
#include "platform/core/Collections.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// The configuration files as marker documents.
class CMarkerFiles : public CNX_PanelConfigFiles {
 public:
  // Changes the file in place by marking its root element with updated="1". The tests search the
  // file that reached the device for this mark, so they can tell that the update ran before the
  // send. A file that cannot be loaded or has no root gives FALSE and stays as it was.
  BOOL UpdateSystemConfig(LPCTSTR, const CPindralConfig&, LPCTSTR lpszPath) override {
    TiXmlDocument doc(lpszPath);
    if (!doc.LoadFile() || !doc.RootElement()) return FALSE;
    doc.RootElement()->SetAttribute("updated", "1");
    return doc.SaveFile() ? TRUE : FALSE;
  }
  // A root element without a "configured" attribute still counts as read: the query leaves
  // nAddress at 0, so the configured address becomes 0 and the result is TRUE. Only a file that
  // does not load or has no root fails.
  BOOL ReadSystemConfig(LPCTSTR, LPCTSTR lpszPath, CPindralConfig& config) override {
    TiXmlDocument doc(lpszPath);
    if (!doc.LoadFile() || !doc.RootElement()) return FALSE;
    int nAddress = 0;
    doc.RootElement()->QueryIntAttribute("configured", &nAddress);
    config.GetSystemInfo().SetConfigIpAddress(static_cast<DWORD>(nAddress));
    return TRUE;
  }
  // The two lists run in parallel: ids[i] belongs to addresses[i]. The index into ids is not
  // checked, so ids must hold at least as many entries as addresses.
  BOOL WriteNamesConfig(LPCTSTR lpszPath, int nEnabled, int nNotify, int nRetries, const CStringArray& addresses,
                        const std::vector<int>& ids) override {
    TiXmlDocument doc;
    auto* root = new TiXmlElement("NamesConfig");
    root->SetAttribute("Enabled", nEnabled);
    root->SetAttribute("NotifyClients", nNotify);
    root->SetAttribute("Retries", nRetries);
    for (int i = 0; i < addresses.GetSize(); ++i) {
      auto* server = new TiXmlElement("Server");
      server->SetAttribute("address", static_cast<LPCTSTR>(addresses[i]));
      server->SetAttribute("id", ids[static_cast<size_t>(i)]);
      // LinkEndChild takes the element over without a copy. The root owns the servers and the
      // document owns the root, so the document's destructor frees what was allocated here.
      root->LinkEndChild(server);
    }
    doc.LinkEndChild(root);
    return doc.SaveFile(lpszPath) ? TRUE : FALSE;
  }
  // Succeeds only if the attribute exists and is a number. With any other file nEnabled keeps the
  // value the caller gave it.
  BOOL ReadNamesConfig(LPCTSTR lpszPath, int& nEnabled) override {
    TiXmlDocument doc(lpszPath);
    return doc.LoadFile() && doc.RootElement() && doc.RootElement()->QueryIntAttribute("Enabled", &nEnabled) == TIXML_SUCCESS;
  }
};

// Makes the panel through the device factory, so RegisterControlPanelClasses() has to run first,
// as the fixture's SetUp and the test without a fixture both do. The result is null if the type is
// no hard panel. Firmware is one packed number: 779 is 0x30B, written "30B" in the simulator's
// device lines.
std::unique_ptr<CHardControlPanel> MakePanel(int nType, int nId, int nFirmware) {
  auto* pDevice = CNX_DownloadableDevice::CreateDevice(nType);
  // The cast also covers a factory that returns null: pPanel is then null too, and deleting a null
  // pointer does nothing.
  auto* pPanel = dynamic_cast<CHardControlPanel*>(pDevice);
  if (!pPanel) {
    delete pDevice;
    return nullptr;
  }
  pPanel->SetDeviceType(nType);
  pPanel->SetPanelId(nId);
  pPanel->SetFirmwareVersion(nFirmware);
  pPanel->SetPanelName("Studio A");
  return std::unique_ptr<CHardControlPanel>(pPanel);
}

class PanelTransfersTest : public DeviceFileTest {
 protected:
  void SetUp() override {
    DeviceFileTest::SetUp();
    RegisterDeviceCommClasses();
    RegisterControlPanelClasses();
    InstallPanelTransferDialogs();
    // The setting keeps a plain pointer to a member of this fixture, so the former value is
    // remembered and put back before the fixture goes away.
    m_previousFiles = SetPanelConfigFiles(&m_files);
    m_ctx.SetPreference("EditorAddress", 0);
    // The export of the logical database stands in as a file of one line.
    CPanelTransferDialogs::SetNamesFileWriter([](LPCTSTR, LPCTSTR lpszPath) { std::ofstream(lpszPath) << "names\n"; });
  }
  void TearDown() override {
    // The order matters: the session is closed while its window handle is still valid, and the
    // global relay is set back before the window it points to is destroyed. The test for null
    // covers a test that ended before StartWith() made the window.
    if (m_relay) CloseEngineSession(m_relay->GetSafeHwnd());
    SetCopyDataRelay(m_previousRelay);
    m_relay.reset();
    SetPanelConfigFiles(m_previousFiles);
    CPanelTransferDialogs::SetNamesFileWriter(nullptr);
    // A null value removes the entry, so the port written by the FTP test does not reach the tests
    // after it.
    WriteProfileString("DeviceNetwork", "FtpPort", nullptr);
    DeviceFileTest::TearDown();
  }
  // The simulator with its store and these device lines, the engine on
  // TCP and the editor's relay window.
  void StartWith(const std::vector<std::string>& devices) {
    Start(TcpSettings());
    // A failed ASSERT leaves only this helper and not the test that called it. The failure is
    // recorded, but the caller goes on.
    for (const std::string& d : devices) ASSERT_TRUE(m_sim.Control(d)) << d;
    m_relay = std::make_unique<CRelayWindow>();
    ASSERT_TRUE(OpenEngineSession(nullptr, m_relay->GetSafeHwnd()));
    m_previousRelay = SetCopyDataRelay(m_relay.get());
    // The engine opens the link for an editor that asks for its text.
    auto channel = Channel();
    // The query is repeated until it is answered once or the wait of 20000 ends. The local channel
    // stays connected meanwhile and goes away on return, so each test that needs a channel opens
    // its own.
    ASSERT_TRUE(WaitFor([] { return SendRouterCommand("Q?", "Q!", 0) == 1; }, 20000));
  }
  // A failed connect is recorded as a test failure, yet the channel is still returned, so callers
  // can use the result without a check for null.
  std::unique_ptr<CPanelInterface> Channel() {
    auto channel = std::make_unique<CPanelInterface>(m_relay.get());
    channel->SetDeviceAddress(0);
    EXPECT_EQ(channel->Connect(nullptr), 0);
    return channel;
  }
  // The texts come in the order in which they were told. Tests compare the whole list, so one
  // message too many fails them just as a wrong one does.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& m : m_ctx.Messages()) out.push_back(m.text);
    return out;
  }
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test without a scan of the rest of the line.
  static bool Begins(const std::string& line, const std::string& head) { return line.rfind(head, 0) == 0; }

  CNX_EditorContextFixture m_ctx;
  CNX_EditorContextScope m_scope{m_ctx};
  CMarkerFiles m_files;
  CNX_PanelConfigFiles* m_previousFiles = nullptr;
  std::unique_ptr<CRelayWindow> m_relay;
  CCopyDataRelay* m_previousRelay = nullptr;
};

TEST_F(PanelTransfersTest, APhysicalPanelDownloadEndsWithTheCrcThePanelReports) {
  // The two panels differ only in "mq=crc:1". Panel 5 ends with 0 and panel 6 with -2, although
  // the lines kept by both are checked to be right. The -2 therefore tells of the closing CRC
  // check and not of a lost line.
  StartWith({"device 5 panel=0901,0,310,1,0,1,0", "device 6 panel=0901,0,310,1,0,1,0 mq=crc:1"});
  m_ctx.SetLogicalCounts(8, 8);
  m_ctx.SetLevels({"V", "A"}, 0x3);
  for (int id : {5, 6}) {
    SCOPED_TRACE(id);
    CNXPhysicalPanel p(m_ctx);
    p.SetPanelModel(2);
    p.SetModelArgument(2);
    p.SetPanelName("Edit 1");
    p.SetKey(2, 0, ButtonFunctionTriple{1, -1, 3});
    p.SetKey(2, 1, ButtonFunctionTriple{2, 4, -1});
    auto channel = Channel();
    channel->SetPanelId(id);
    channel->SetCommandPrefix("MR0,");
    channel->SetCommandFlags(12);
    EXPECT_EQ(p.Download(*channel), id == 5 ? 0 : -2);

    // What the panel kept is what the batch queue holds for the same panel.
    channel->SetBatchMode(1);
    // The configuration is produced a second time from the same panel object, now into the
    // channel's queue, which gives the expected lines without a copy of them in the test.
    ASSERT_EQ(p.SendConfiguration(*channel), 0);
    const std::vector<std::string> expected = channel->GetQueuedLines();
    ASSERT_TRUE(m_sim.Control("panel " + std::to_string(id) + " dump"));
    std::vector<std::string> kept;
    // The dump puts the kept lines into the simulator's log under "PN". The log also holds the
    // first pass when panel 6 is checked, so the lines are picked by panel as well.
    for (const auto& l : m_sim.Log())
      if (l.dir == "PN" && l.conn == std::to_string(id)) kept.push_back(l.bytes);
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(expected.front(), "M:0,B2,0,1,FFFF,3,");
  }
}

TEST_F(PanelTransfersTest, OldIdePanelsAreReachedAtTheirIdPlus128) {
  // ID 5 of old firmware takes "J:" at 85 only; an answer at 5 would come
  // from no panel.
  StartWith({"device 5 panel=0924,0,30B,1,0,0,0 oldide=1 net=10.1.1.5,10.1.1.1,255.255.255.0"});
  // 779 is the last firmware number with the shifted address; the end of the test raises it by one
  // to 780 and gets the plain ID back.
  auto panel = MakePanel(0x4E, 5, 779);
  ASSERT_NE(panel, nullptr);
  // 5 + 128 is 133, or 0x85, and the "J:" lines below carry it in hex as "85".
  EXPECT_EQ(panel->GetLinkAddress(), 0x85);
  uitest::ModalScript none;
  EXPECT_EQ(panel->UpdateEthernetInformation(m_relay.get(), 0x0A010106, 0x0A010101, 0xFFFFFF00), 1);
  const auto lines = Bodies("J:0,");
  ASSERT_EQ(lines.size(), 4u);
  // Only the head of a setting line is compared, up to the comma after the address. What follows
  // it is left open here.
  EXPECT_TRUE(Begins(lines[0], "J:0,85,?,2,11,10.1.1.6,"));
  EXPECT_EQ(lines[3], "J:0,85,?,0,3,AA");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Ethernet Information is updated.  Panel will reboot."});

  panel->SetFirmwareVersion(780);
  EXPECT_EQ(panel->GetLinkAddress(), 5);
}

TEST_F(PanelTransfersTest, DownloadIpInfoOfTheDemosIdePanelSendsTheAddressesAndMakesThemActive) {
  // The demo's "VPX-32x32 IDE", panel 31, as the demo's simulator has it.
  StartWith({"device 1F panel=0220,A,312,101,0,35,0 lcd=20 ftp=demo,ZGVtbw== net=127.0.0.7,127.0.0.1,255.0.0.0"});
  auto panel = MakePanel(0x4D, 31, 0x312);
  ASSERT_NE(panel, nullptr);
  panel->SetPanelName("VPX-32x32 IDE");
  panel->SetTransferMode(2);
  CPindralConfigurationSheet sheet(nullptr, "Edit Protocols", 0, 0, 1, panel.get(), "VPX-32x32 IDE");
  // The sheet works on its own copy of the panel's configuration. The addresses that become active
  // are therefore looked up in sheet.m_config at the end of the test, not in the panel.
  sheet.m_config = *panel->GetNetworkConfig();
  {
    uitest::ModalScript script(120000);
    script.Sheet("Edit Protocols", [](CWnd& w) {
      auto& s = dynamic_cast<CPindralConfigurationSheet&>(w);
      // A cast to a reference throws if the window is of another class, so a wrong sheet cannot be
      // used by mistake.
      CPindralCtrlCard* card = s.GetControlCardPage();
      ASSERT_NE(card, nullptr);
      // A property page gets its window and controls when it is first shown. The page is made
      // active and waiting messages are handled before the first control is touched.
      s.SetActivePage(card);
      uitest::Drain();
      uitest::Click(*card, CPindralCtrlCard::IDC_PROGRAMMED);
      uitest::TypeAddress(*card, CPindralCtrlCard::IDC_IP, "10.1.1.31");
      uitest::TypeAddress(*card, CPindralCtrlCard::IDC_GATEWAY, "10.1.1.1");
      uitest::TypeAddress(*card, CPindralCtrlCard::IDC_MASK, "255.255.255.0");
      // The transfer is started while the sheet is still open, and OK only closes the sheet
      // afterwards.
      uitest::Click(*card, CPindralCtrlCard::IDC_DOWNLOAD_IP);
      uitest::Click(w, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Shows that the scripted steps were used. Without this, a sheet that closed by itself would
    // leave the checks inside the handler unrun and unnoticed.
    EXPECT_EQ(script.Pending(), 0);
  }
  const auto lines = Bodies("J:0,1F,");
  // Three settings and the closing "0,3,AA" line make four, so nothing is sent twice and nothing
  // follows the reboot. The panel's ID 31 appears as 1F.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(Begins(lines[0], "J:0,1F,?,2,11,10.1.1.31,"));
  EXPECT_TRUE(Begins(lines[1], "J:0,1F,?,2,12,10.1.1.1,"));
  EXPECT_TRUE(Begins(lines[2], "J:0,1F,?,2,14,255.255.255.0,"));
  EXPECT_EQ(lines[3], "J:0,1F,?,0,3,AA");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Ethernet Information is updated.  Panel will reboot."});
  const CPindralSystemInfo& info = sheet.m_config.GetSystemInfo();
  EXPECT_EQ(info.GetActiveIpAddress(), 0x0A01011Fu);
  EXPECT_EQ(info.GetActiveGateway(), 0x0A010101u);
  EXPECT_EQ(info.GetActiveSubnetMask(), 0xFFFFFF00u);
}

TEST_F(PanelTransfersTest, EthernetSettingsGoInOrderThenThePanelReboots) {
  // Panel 5 accepts its settings. The script line makes panel 7 refuse a gateway, the "*" standing
  // for whatever follows in the request. No panel 9 is set up, which gives the case without an
  // answer.
  StartWith({"device 5 panel=0901,0,310,1,0,1,0 net=10.1.1.5,10.1.1.1,255.255.255.0",
             "device 7 panel=0901,0,310,1,0,1,0 net=10.1.1.7,10.1.1.1,255.255.255.0",
             "script J:0,7,?,2,12,* => J:0,7,!,2,12,0,10.1.1.254"});
  auto panel = MakePanel(0x1F, 5, 0x310);
  ASSERT_NE(panel, nullptr);
  // Transfer mode 2 is what lets this panel type send its settings over the link; the last case of
  // this test shows mode 1 returning 0 at once.
  panel->SetTransferMode(2);
  // The "Setting IP" window is up while the settings go.
  auto* pDialogs = dynamic_cast<CPanelTransferDialogs*>(GetPanelTransfers());
  ASSERT_NE(pDialogs, nullptr);
  EXPECT_EQ(panel->UpdateEthernetInformation(m_relay.get(), 0x0A010106, 0x0A0101FE, 0xFFFF0000), 1);
  EXPECT_EQ(pDialogs->GetSettingIPWindow(), nullptr) << "closed at the end";
  const auto lines = Bodies("J:0,5,");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(Begins(lines[0], "J:0,5,?,2,11,10.1.1.6,"));
  EXPECT_TRUE(Begins(lines[1], "J:0,5,?,2,12,10.1.1.254,"));
  EXPECT_TRUE(Begins(lines[2], "J:0,5,?,2,14,255.255.0.0,"));
  EXPECT_EQ(lines[3], "J:0,5,?,0,3,AA");

  // A refused gateway: no mask, no reboot.
  auto refused = MakePanel(0x1F, 7, 0x310);
  refused->SetTransferMode(2);
  EXPECT_EQ(refused->UpdateEthernetInformation(m_relay.get(), 0x0A010106, 0x0A0101FE, 0xFFFF0000), 0);
  const auto seven = Bodies("J:0,7,");
  // The address and the gateway were sent before the refusal came back, and the sequence stopped
  // there. The address is not taken back by a further line.
  ASSERT_EQ(seven.size(), 2u);
  EXPECT_TRUE(Begins(seven[1], "J:0,7,?,2,12,"));

  // A panel that does not answer.
  auto silent = MakePanel(0x1F, 9, 0x310);
  silent->SetTransferMode(2);
  EXPECT_EQ(silent->UpdateEthernetInformation(m_relay.get(), 0x0A010106, 0x0A0101FE, 0xFFFF0000), 0);
  // Not even the first setting goes out, so the panel's presence is found out before anything is
  // changed.
  EXPECT_TRUE(Bodies("J:0,9,").empty());

  // An ABA panel in another transfer mode does nothing.
  auto other = MakePanel(0x1F, 5, 0x310);
  other->SetTransferMode(1);
  EXPECT_EQ(other->UpdateEthernetInformation(m_relay.get(), 1, 2, 3), 0);

  // Four kinds of call leave three messages: success, refusal and no panel each tell something,
  // while the call in transfer mode 1 stays silent.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Ethernet Information is updated.  Panel will reboot.", "Problem updating information.",
                            "Cannot find panel.  Make sure panel is connected and ID is valid."}));
}

TEST_F(PanelTransfersTest, FilesGoOverTheRouterLinkAndAStoredConfigurationIsReused) {
  StartWith({"device 5 panel=0901,0,312,1,0,1,0"});
  auto panel = MakePanel(0x1F, 5, 0x312);
  panel->SetTransferMode(2);
  panel->SetAutomation(1);
  // A stored system configuration: sent without a fetch.
  ASSERT_EQ(::mkdir(panel->GetStorageFolder().Left(panel->GetStorageFolder().GetLength() - 1), 0755), 0);
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before the transfer reads it. The mkdir above cuts the closing separator off the folder's
  // path and expects that the folder does not exist yet.
  std::ofstream(static_cast<LPCTSTR>(panel->GetSystemConfigPath())) << "<sysconfig/>";
  EXPECT_TRUE(std::string(panel->GetSystemConfigPath()).find("/live/Panel_0005_sysconfig.xml") != std::string::npos)
      << panel->GetSystemConfigPath();
  auto channel = Channel();
  {
    uitest::ModalScript script(120000);
    // Only the sending dialog is scripted; a fetch would open CDownloadFileDlg, which this script
    // does not expect. The empty handler presses nothing and leaves the dialog to finish by
    // itself.
    script.Dialog(CNX_DownloadGenericFile::IDD, [](CDialog&) {});
    EXPECT_EQ(panel->SendSystemConfigByTransfer(channel.get(), 0x312), 0);
  }
  // The mark was not in the stored file, so finding it on the device shows that the stored file
  // was updated on its way out.
  EXPECT_NE(DeviceFile(5, "devfs:/sysconfig.xml").find("updated=\"1\""), std::string::npos);

  {
    uitest::ModalScript script(120000);
    script.Dialog(CNX_DownloadGenericFile::IDD, [](CDialog&) {});
    EXPECT_EQ(panel->SendDBSyncConfigByTransfer(0x312), 0);
  }
  EXPECT_NE(DeviceFile(5, "devfs:/namescfg.xml").find("Enabled=\"1\""), std::string::npos);

  {
    uitest::ModalScript script(120000);
    script.Dialog(CNX_DownloadGenericFile::IDD, [](CDialog&) {});
    EXPECT_EQ(panel->SendNamesFileByTransfer(0x312), 0);
  }
  // This is the line written by the names writer installed in SetUp, compared as a whole to show
  // that the content arrives unchanged.
  EXPECT_EQ(DeviceFile(5, "devfs:/names.txt"), "names\n");
  EXPECT_TRUE(Messages().empty()) << Messages().front();

  // Without a stored one it is fetched first (the panel has one now).
  ::unlink(panel->GetSystemConfigPath());
  {
    // Two dialogs are expected now: the fetch, then the send. The file on the device is the one
    // sent at the start of this test.
    uitest::ModalScript script(120000);
    script.Dialog(CDownloadFileDlg::IDD, [](CDialog&) {});
    script.Dialog(CNX_DownloadGenericFile::IDD, [](CDialog&) {});
    EXPECT_EQ(panel->SendSystemConfigByTransfer(channel.get(), 0x312), 0);
  }
  EXPECT_TRUE(std::ifstream(static_cast<LPCTSTR>(panel->GetSystemConfigPath())).good()) << "kept for the next time";
  // A panel without one: the fetch fails, nothing is sent.
  ::unlink(panel->GetSystemConfigPath());
  ::unlink((StoreRoot() + "/5/devfs:/sysconfig.xml").c_str());
  {
    uitest::ModalScript script(120000);
    script.Dialog(CDownloadFileDlg::IDD, [](CDialog&) {});
    // With the local and the device copy both removed, the call ends after the fetch dialog. The
    // message below names "Studio A", the name that MakePanel() gives to its panels.
    EXPECT_EQ(panel->SendSystemConfigByTransfer(channel.get(), 0x312), -1);
  }
  EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to send configuration for Panel Studio A"});
}

// Runs without the fixture, as it needs neither a link nor a simulator, and so registers the panel
// classes itself.
TEST(PanelTransferOwnersTest, TheOpenDatabasesDevicesOwnTheNameServers) {
  RegisterControlPanelClasses();
  CNX_DeviceList list;
  auto ide = MakePanel(0x4D, 22, 779);
  ASSERT_NE(ide, nullptr);
  ide->GetNetworkConfig()->GetSystemInfo().SetConfigIpAddress(0x0A000007);
  // release() hands the panel over to the list, so ide is empty from here on. The returned index
  // is what later identifies the asking device.
  const int nIde = list.AddDevice(ide.release());
  CPanelTransferDialogs dialogs;
  CStringArray servers;
  servers.Add("10.0.0.7");
  servers.Add("10.9.9.9");
  std::vector<int> ids;
  // No database handed in: nobody owns them.
  dialogs.FindDevicesOwningNames(servers, ids, -1);
  // The result has one entry for each server, with -1 where no owner is found, even though ids
  // came in empty.
  EXPECT_EQ(ids, (std::vector<int>{-1, -1}));
  CPanelTransferDialogs::SetDeviceListSource([&list]() { return &list; });
  dialogs.FindDevicesOwningNames(servers, ids, -1);
  // The entry is the panel's ID, 22, and not its index in the list, while the last argument of the
  // call is an index, with -1 for no asking device.
  EXPECT_EQ(ids, (std::vector<int>{22, -1}));
  // The device that asks is never its own server's owner.
  dialogs.FindDevicesOwningNames(servers, ids, nIde);
  EXPECT_EQ(ids, (std::vector<int>{-1, -1}));
  // The source refers to the local list by reference, so it has to be taken out before the list
  // goes out of scope.
  CPanelTransferDialogs::SetDeviceListSource(nullptr);
}

TEST_F(PanelTransfersTest, APanelDownloadSendsItsConfigurationInTheGatewayFormats) {
  // The gateway family's files, with the definitions and time zones beside
  // the program.
  for (const char* name : {"PindralConfigurationInformation.xml", "TimeZoneInformation.xml"})
    ASSERT_TRUE(testenv::WriteFile(std::string(getenv("VT_PROGRAM_DIR")) + "/" + name,
                                   testenv::ReadFile(std::string(PINDRAL_RESOURCES) + "/" + name)));
  CPindralPanelConfigFiles files;
  SetPanelConfigFiles(&files);
  StartWith({"device 5 panel=0901,0,312,1,0,1,0"});
  // The panel's own file, with an element the editor does not own.
  const std::string own =
      "<Norvex_CFG><System><Struct_Parms><Port>NumTelnetPorts=1,TelnetSocketPort=1,NumVXYPorts=1,VXYSocketPort=1"
      "</Port></Struct_Parms><Keypad Layout=\"2\"/><SerialPort Num=\"0\"/></System></Norvex_CFG>";
  PutDeviceFile(5, "devfs:/sysconfig.xml", own);

  auto panel = MakePanel(0x1F, 5, 0x312);
  panel->SetTransferMode(2);
  panel->SetAutomation(1);
  panel->SetDefaultPortConfiguration();
  CPindralConfig& config = *panel->GetNetworkConfig();
  CPindralPort serial;
  // The port can be read only because the default port configuration was set just before.
  ASSERT_TRUE(config.GetPort(0, serial));
  CPindralProtocol protocol;
  serial.GetProtocol(0, protocol);
  protocol.SetOption(0, "9600");
  // GetPort and GetProtocol fill local objects, so a change has to be written back from the inside
  // out: the option into the protocol, the protocol into the port, the port into the
  // configuration. Storing the port first would leave out the new option.
  serial.SetProtocol(0, protocol);
  config.SetPort(0, serial);
  config.GetSystemInfo().SetTimeServerAddress(0x0A000001);
  auto channel = Channel();
  {
    uitest::ModalScript script(120000);
    script.Dialog(CDownloadFileDlg::IDD, [](CDialog&) {});         // the panel's file is fetched,
    script.Dialog(CNX_DownloadGenericFile::IDD, [](CDialog&) {});  // updated and sent,
    script.Dialog(CNX_DownloadGenericFile::IDD, [](CDialog&) {});  // the name mapping file,
    script.Dialog(CNX_DownloadGenericFile::IDD, [](CDialog&) {});  // the DB-sync file
    EXPECT_EQ(panel->Download(channel.get()), 0);
  }
  EXPECT_TRUE(Messages().empty()) << Messages().front();

  // What the panel kept: its ports and time server as the panel's
  // configuration has them, its own element as it was.
  const std::string kept = DeviceFile(5, "devfs:/sysconfig.xml");
  // The file went in with "2"/> and is looked for with a blank before the slash, because saving
  // the document writes the element in the XML writer's own form.
  EXPECT_NE(kept.find("<Keypad Layout=\"2\" />"), std::string::npos) << kept;
  const std::string readBack = PutLocalFile("kept-sysconfig.xml", kept);
  CPindralGatewayConfigurationInformation info;
  ASSERT_TRUE(info.ReadFile(GetPindralConfigurationInfoPath()));
  CPindralReader reader;
  // The reader is given the definitions before it reads, so the kept file is taken apart by the
  // gateway family's own rules and not by a text search.
  reader.SetConfigurationInformation(&info);
  ASSERT_TRUE(reader.ReadSystemConfig(readBack.c_str()));
  EXPECT_EQ(reader.GetConfig()->GetPortNumbers(), config.GetPortNumbers());
  // Each port is compared as a whole object, so a protocol option such as the "9600" set on port 0
  // must survive the way out and back.
  for (int nPort : config.GetPortNumbers()) {
    CPindralPort sent, back;
    config.GetPort(nPort, sent);
    reader.GetConfig()->GetPort(nPort, back);
    EXPECT_EQ(back, sent) << nPort;
  }
  EXPECT_EQ(reader.GetConfig()->GetSystemInfo().GetTimeServerAddress(), 0x0A000001u);
  EXPECT_EQ(reader.GetConfig()->GetSystemInfo().GetTimeZoneId(), config.GetSystemInfo().GetTimeZoneId());

  CDeviceXML names;
  // The path returned by PutLocalFile is a temporary that lives until the end of the full
  // expression, which is long enough for the call that uses its c_str().
  ASSERT_EQ(names.ReadNamesConfig(PutLocalFile("kept-namescfg.xml", DeviceFile(5, "devfs:/namescfg.xml")).c_str()), 0);
  int nEnabled = 0, nNotify = 0, nRetries = 0;
  names.GetNamesConfigSettings(&nEnabled, &nNotify, &nRetries);
  EXPECT_EQ(nEnabled, 1);
  EXPECT_EQ(nNotify, 1);
  EXPECT_EQ(nRetries, 4);
}

TEST_F(PanelTransfersTest, FilesGoByFtpIntoTheDeviceFolder) {
  // The server program is beside the test program, not in the engine's
  // program folder of the fixture.
  devicecomm_test::FtpServer ftp;
  {
    // The value is copied into a string at once, because the setenv below may make the pointer
    // from getenv invalid.
    const std::string programDir = getenv("VT_PROGRAM_DIR");
    char exe[512] = {0};
    // readlink writes no closing zero. The returned length is therefore used to build the string,
    // and one byte of the buffer is kept back.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(n, 0);
    std::string bin(exe, static_cast<size_t>(n));
    setenv("VT_PROGRAM_DIR", bin.substr(0, bin.rfind('/')).c_str(), 1);
    // The outcome is stored and checked only after the program folder has been put back, so a
    // server that fails to start does not leave the changed variable behind.
    const bool started = ftp.Start();
    setenv("VT_PROGRAM_DIR", programDir.c_str(), 1);
    ASSERT_TRUE(started);
  }
  WriteProfileInt("DeviceNetwork", "FtpPort", ftp.Port());
  // No panel is on the bus in this test, so the files can reach their place only by FTP.
  StartWith({});
  auto panel = MakePanel(0x1F, 5, 0x312);
  panel->SetTransferMode(2);
  const std::string host = "127.0.0.1";
  // "devfs:" is an ordinary folder name below the server's root. The file has to be there first,
  // since the protocol configuration is fetched before it is sent.
  devicecomm_test::WriteFile(ftp.Root() + "/devfs:/sysconfig.xml", "<sysconfig/>");
  {
    uitest::ModalScript script(120000);
    for (int i = 0; i < 4; ++i) script.Dialog(CFTPDialog::IDD, [](CDialog&) {});  // fetch and send, two sends
    EXPECT_EQ(panel->SendProtocolConfigByFtp(5, host.c_str(), "dev", "secret"), 0);
    EXPECT_EQ(panel->SendDBSyncConfigByFtp(host.c_str(), "dev", "secret"), 0);
    EXPECT_EQ(panel->SendNamesFileByFtp(host.c_str(), "dev", "secret"), 0);
  }
  EXPECT_NE(devicecomm_test::ReadFile(ftp.Root() + "/devfs:/sysconfig.xml").find("updated"), std::string::npos);
  EXPECT_NE(devicecomm_test::ReadFile(ftp.Root() + "/devfs:/namescfg.xml").find("NamesConfig"), std::string::npos);
  EXPECT_FALSE(devicecomm_test::ReadFile(ftp.Root() + "/devfs:/names.txt").empty());
  EXPECT_TRUE(Messages().empty());

  // Without the configuration files of the gateway family nothing is sent
  // and the failure is told.
  SetPanelConfigFiles(nullptr);
  // No dialog is scripted for this call, as it fails before any transfer starts.
  EXPECT_EQ(panel->SendDBSyncConfigByFtp(host.c_str(), "dev", "secret"), -1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Failed to send panel DB-Sync Configuration File."});
  SetPanelConfigFiles(&m_files);
}

TEST_F(PanelTransfersTest, ReadingAnExistingPanelKeepsItsConfiguredAddresses) {
  StartWith({"device 5 panel=0901,0,312,1,0,1,0 net=10.1.1.5,10.1.1.1,255.255.255.0"});
  auto panel = MakePanel(0x1F, 5, 0x312);
  CPindralSystemInfo& info = panel->GetNetworkConfig()->GetSystemInfo();
  info.SetConfigIpAddress(0x0A000002);
  info.SetConfigGateway(0x0A000001);
  info.SetConfigSubnetMask(0xFF000000);
  auto channel = Channel();
  int nStatus = 0;
  {
    // No FTP login: the configuration comes over the router link (the
    // panel has no file: the fetch fails quietly), then the DB-sync file.
    uitest::ModalScript script(120000);
    script.Dialog(CDownloadFileDlg::IDD, [](CDialog&) {});
    script.Dialog(CDownloadFileDlg::IDD, [](CDialog&) {});
    // TRUE stands for a panel that already exists, FALSE further down for a new one. The result is
    // 0 although the fetch of the configuration fails, since the addresses came from the panel's
    // own answer.
    EXPECT_EQ(panel->ReadPanelConfiguration(channel.get(), nStatus, TRUE), 0);
  }
  EXPECT_EQ(info.GetActiveIpAddress(), 0x0A010105u);
  EXPECT_EQ(info.GetActiveGateway(), 0x0A010101u);
  EXPECT_EQ(info.GetActiveSubnetMask(), 0xFFFFFF00u);
  EXPECT_EQ(info.GetConfigIpAddress(), 0x0A000002u);
  EXPECT_EQ(info.GetConfigGateway(), 0x0A000001u);
  EXPECT_EQ(info.GetConfigSubnetMask(), 0xFF000000u);

  // A new panel takes them as configured ones too.
  auto fresh = MakePanel(0x1F, 5, 0x312);
  {
    uitest::ModalScript script(120000);
    script.Dialog(CDownloadFileDlg::IDD, [](CDialog&) {});
    script.Dialog(CDownloadFileDlg::IDD, [](CDialog&) {});
    EXPECT_EQ(fresh->ReadPanelConfiguration(channel.get(), nStatus, FALSE), 0);
  }
  EXPECT_EQ(fresh->GetNetworkConfig()->GetSystemInfo().GetConfigIpAddress(), 0x0A010105u);

  // An unanswered query: -2, nothing told.
  auto missing = MakePanel(0x1F, 9, 0x312);
  // No download dialog is scripted: the call gives up at the query and does not try the files. The
  // check for messages after it covers the whole test, including the quiet fetches above.
  EXPECT_EQ(missing->ReadPanelConfiguration(channel.get(), nStatus, TRUE), -2);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
