// The demo's devices in the router window: every device of the demo's table
// has an item, the combiner member and the Vestra system's frame and panel
// only below their systems, and "Studio A" holds its second links.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <set>

#include "common/NXTag.h"
#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/NX_Error.h"
#include "editor/link/NX_ErrorList.h"
#include "editor/link/SNMPData.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "editor/model/families/pindral/PindralConfig.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/pindral/PindralPort.h"
#include "editor/model/families/pindral/PindralProtocol.h"
#include "editor/model/mastercontrol/NX_VestraMasterControlFrameSystem.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/tielineconnections/NX_TieLineConnectionsManager.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformation.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/model/tielines/NX_TieLineCapableFrame.h"
#include "editor/model/tielines/NX_TieLineConnectionInfo.h"
#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineInList.h"
#include "editor/model/tielines/NX_TieLineRemoteInputs.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/NX_TieLinesRemoteInputsAccessManager.h"
#include "editor/model/tielines/TLM_PhysicalConnectors.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/testing/TreeOutline.h"
#include "platform/ui/testing/UiHarness.h"
#include "tools/demodb/DemoDevices.h"
#include "tools/demodb/DemoSite.h"

namespace router_window {
namespace {

TEST_F(RouterWindowTest, EveryDemoDeviceShows) {
  Open();
  demosite::BuildDemoDevices(Devices());
  ASSERT_EQ(Devices().GetCount(), static_cast<int>(demosite::DemoDeviceTable().size()));
  Rebuild();
  // The items of each device, by the records the window keeps.
  std::map<int, int> items;
  uitest::ForEachTreeItem(Tree(), [&](HTREEITEM h, int) {
    const auto* record = m_view->GetItemRecord(h);
    if (record && record->pDevice && record->nMatrix < 0) ++items[record->pDevice->GetDeviceID()];
  });
  POSITION pos = Devices().GetHeadPosition();
  while (pos) {
    const CNX_DownloadableDevice* device = Devices().GetNextDevice(pos);
    EXPECT_GE(items[device->GetDeviceID()], 1) << device->GetDeviceType();
  }
  const auto outline = Outline();
  EXPECT_NE(std::find(outline.begin(), outline.end(), "Studio A"), outline.end());
  EXPECT_NE(std::find(outline.begin(), outline.end(), "  Desk"), outline.end());
  uitest::Drain(200);
  uitest::Screenshot(*m_frame, testenv::ArtifactPath("router-window-demo.png").c_str());
}

// The demo's Vestra system shows its frame and panel below it with no link
// of their own: Delete on any of the three rows deletes the whole system and
// nothing else, from the menu and from the button; a download takes the
// row's own device.
TEST_F(RouterWindowTest, TheRowsBelowTheVestraSystem) {
  using W = CNX_TessalineMainWnd;
  const char* const question = "The selected items will be DELETED! Are you sure you want to to do this?";
  struct Case {
    const char* name;
    int row;  // 0 the system, 1 its frame, 2 its panel
    bool button;
  } cases[] = {{"the system, from the menu", 0, false}, {"its frame, from the menu", 1, false},
               {"its panel, from the menu", 2, false}, {"its frame, from the button", 1, true},
               {"its panel, from the button", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Open();
    demosite::BuildDemoDevices(Devices());
    Rebuild();
    const CNX_VestraMasterControlFrameSystem* system = nullptr;
    Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
      if (!system) system = dynamic_cast<const CNX_VestraMasterControlFrameSystem*>(d);
      return true;
    });
    ASSERT_NE(system, nullptr);
    const int ids[] = {system->GetDeviceID(), system->GetFrameDeviceId(), system->GetPanelDeviceId()};
    CNX_DownloadableDevice* rowDevice = Devices().FindDeviceByID(ids[c.row]);
    ASSERT_NE(rowDevice, nullptr);
    Tree().Expand(DeviceItem(system), TVE_EXPAND);
    uitest::Drain();
    const HTREEITEM row = DeviceItem(rowDevice);
    ASSERT_NE(row, nullptr);
    Click(row);
    if (c.row > 0) {
      CNXTag download;
      download.Create(W::kDeviceIDs);
      m_view->CollectSelectedForDownload(download);
      EXPECT_EQ(download.CountSet(), 1);
      EXPECT_TRUE(download.TestBit(ids[c.row]));
    }
    const int before = Devices().GetCount();
    {
      uitest::ModalScript script;
      script.MessageBox("", question, IDYES);
      if (c.button)
        uitest::Click(*m_view->GetForm(), W::IDC_DELETE);
      else
        m_view->SendMessage(WM_COMMAND, W::ID_DELETE_DEVICE, 0);
      uitest::Drain();
      EXPECT_EQ(script.Seen().size(), 1u);
    }
    for (int id : ids) EXPECT_EQ(Devices().FindDeviceByID(id), nullptr) << id;
    EXPECT_EQ(Devices().GetCount(), before - 3);
  }
}

// The demo's keys: the XY panel works with the Morvessa frame, and the
// ABA panel holds its alarm.
TEST(DemoKeysTest, TheXYPanelAndTheAlarmKey) {
  CNX_DeviceList devices;
  demosite::BuildDemoDevices(devices);
  const CNX_DownloadableDevice* morvessa = nullptr;
  CControlPanel* xy = nullptr;
  CNX_ABAPanel* aba = nullptr;
  POSITION pos = devices.GetHeadPosition();
  while (pos) {
    CNX_DownloadableDevice* device = devices.GetNextDevice(pos);
    if (device->GetDeviceType() == 0x41) morvessa = device;
    if (device->GetDeviceType() == 0x46) xy = dynamic_cast<CControlPanel*>(device);
    if (device->GetDeviceType() == 0x1F) aba = dynamic_cast<CNX_ABAPanel*>(device);
  }
  ASSERT_TRUE(morvessa && xy && aba);
  EXPECT_EQ(xy->GetAssociatedFrame(), dynamic_cast<const CNX_RouterFrame*>(morvessa)->GetFrameID());
  ASSERT_EQ(aba->GetAlarmsManager()->GetCount(), 1);
  // The XY panel's transition keys run its rule sets, its source keys its
  // alarms.
  EXPECT_GT(xy->GetParametricManager()->GetCount(), 0);
  EXPECT_GT(xy->GetAlarmsManager()->GetCount(), 0);
  // Every XY panel has the demo's levels, so its sheet shows no error.
  pos = devices.GetHeadPosition();
  while (pos) {
    const auto* panel = dynamic_cast<const CXYControlPanel*>(devices.GetNextDevice(pos));
    if (panel != nullptr) {
      EXPECT_NE(panel->GetValidLevelFlags()->Value(), 0u) << panel->GetPanelName();
    }
  }
}

// The demo's IDE panels: the VPX-32x32 IDE turns three pages of its own
// sources and alarm keys with its auxiliary keys; the VPX-32x1 IDE has none.
TEST(DemoKeysTest, TheIdePanelsAndTheirPages) {
  CNX_DeviceList devices;
  demosite::BuildDemoDevices(devices);
  CControlPanel* ide = devices.FindPanelByAddress(31);
  CControlPanel* ide32x1 = devices.FindPanelByAddress(44);
  ASSERT_TRUE(ide && ide32x1);
  EXPECT_STREQ(ide32x1->GetPanelName(), "VPX-32x1 IDE");
  EXPECT_EQ(ide32x1->GetPanelModel(), 55);
  EXPECT_EQ(ide32x1->GetLCDPages().GetPageCount(), 0);
  PanelLCDPageContainer& pages = ide->GetLCDPages();
  ASSERT_EQ(pages.GetPageCount(), 3);
  EXPECT_EQ(ide->GetButtonFunction(0, 0).code, 34);
  EXPECT_EQ(ide->GetButtonFunction(0, 1).code, 35);
  std::set<int> alarms;
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(pages.GetPage(p)->sourceKeys[0].GetAssignment().arg2, 8 * p) << p;
    const ButtonFunctionTriple alarm = pages.GetPage(p)->sourceKeys[31].GetAssignment();
    EXPECT_EQ(alarm.code, 30);
    EXPECT_NE(ide->GetAlarmsManager()->FindAlarm(alarm.arg1), nullptr);
    alarms.insert(alarm.arg1);
  }
  EXPECT_EQ(alarms.size(), 3u);
  EXPECT_EQ(ide->GetButtonFunction(2, 0).arg2, 0);
}

// The IDE panel's legends give every tab of its "LCD Display" page
// something to show: both fonts, icons, green, amber and red keys, and
// legends that name their keys.
TEST(DemoKeysTest, TheIdeLegendsUseBothFontsIconsAndEveryColour) {
  CNX_DeviceList devices;
  demosite::BuildDemoDevices(devices);
  CControlPanel* ide = devices.FindPanelByAddress(31);
  ASSERT_NE(ide, nullptr);
  std::set<CString> fonts;
  std::set<std::pair<bool, bool>> colours;  // (green, red) of the active LEDs
  int icons = 0;
  for (int p = 0; p < 3; ++p) {
    const PanelLCDPageObject& page = *ide->GetLCDPages().GetPage(p);
    ASSERT_EQ(page.legends.size(), 64u);
    for (const PanelLCDDisplayObject& legend : page.legends) {
      fonts.insert(legend.fontName);
      colours.insert({legend.activeGreen > 0, legend.activeRed > 0});
      if (legend.showIcon && legend.iconIndex >= 0) ++icons;
      const auto& keys = legend.bank == 2 ? page.sourceKeys : page.destinationKeys;
      EXPECT_TRUE(legend.GetTriple() == keys[static_cast<size_t>(legend.index)].GetAssignment()) << legend.index;
    }
    EXPECT_EQ(page.legends[63].code, 30) << p;  // the alarm key's legend
  }
  EXPECT_EQ(fonts, (std::set<CString>{"Default Font", "DejaVu Sans"}));
  EXPECT_EQ(colours, (std::set<std::pair<bool, bool>>{{true, false}, {true, true}, {false, true}}));
  EXPECT_GT(icons, 0);
}

// What a workstation save of the demo carries beyond the panels' keys: the
// IDE panel's SNMP trap targets, a gateway port option and the web-panel
// folder beside the database.
TEST(DemoKeysTest, TrapTargetsPortOptionsAndTheWebPanelFolder) {
  CNX_DeviceList devices;
  demosite::BuildDemoDevices(devices);
  CControlPanel* ide = devices.FindPanelByAddress(31);
  ASSERT_NE(ide, nullptr);
  const CSNMPData& snmp = ide->GetNetworkConfig()->GetSnmpData();
  ASSERT_EQ(snmp.GetTrapAddressCount(), 2);
  EXPECT_EQ(std::string(snmp.GetTrapAddress(1)->GetAddress()), "127.0.0.6");
  EXPECT_EQ(std::string(snmp.GetTrapAddress(1)->GetVersionName()), "SNMPv1");
  const CPindralGateway* gateway = nullptr;
  POSITION pos = devices.GetHeadPosition();
  while (pos) {
    const auto* device = dynamic_cast<const CPindralGateway*>(devices.GetNextDevice(pos));
    if (device && device->GetFrameId() == 13) gateway = device;
  }
  ASSERT_NE(gateway, nullptr);
  CPindralPort port;
  CPindralProtocol protocol;
  CString baud;
  ASSERT_TRUE(gateway->GetConfig()->GetPort(0, port) && port.GetProtocol(0, protocol));
  ASSERT_TRUE(protocol.GetOption(0, baud));
  EXPECT_EQ(std::string(baud), "9600");

  const std::string folder = testenv::MakeTempDir("demo-web");
  ASSERT_EQ(demosite::WriteDeviceFiles(folder), "");
  EXPECT_NE(testenv::ReadFile(folder + "/demo/studio.html").find("studio.css"), std::string::npos);
  EXPECT_FALSE(testenv::ReadFile(folder + "/demo/studio.css").empty());
}

// The panels whose key caps print, each with legends on its keys.
TEST(DemoKeysTest, KeyCapPanelsHaveLegends) {
  CNX_DeviceList devices;
  demosite::BuildDemoDevices(devices);
  struct Case {
    int address;
    const char* model;
    int bank;  // -1: the ABA category keys
    int key;
    int code;
  };
  const Case cases[] = {{30, "VPX-ABA-SBp", -1, 0, 1}, {33, "VPX-ABA2-XYp", -1, 47, 1},
                        {34, "VPX-16x1p SBA", -1, -1, -1}, {35, "VPX-12x2p", -1, -1, -1},
                        {36, "Vestra ABA", -1, -1, -1}, {37, "VPX-16x16p", 2, 15, 1},
                        {32, "VPX-16x8 CQS", 0, 0, 30}, {32, "VPX-16x8 CQS", 0, 1, 33},
                        {39, "VPX-64x1p", 2, 63, 1}, {40, "VPX-Dual 16x1p", 2, 47, 1}};
  for (const Case& c : cases) {
    CControlPanel* panel = devices.FindPanelByAddress(c.address);
    ASSERT_NE(panel, nullptr) << c.address;
    EXPECT_STREQ(panel->GetPanelModelName(), c.model) << c.address;
    EXPECT_TRUE(panel->IsDownloadable());
    if (c.code < 0) continue;
    if (c.bank < 0) EXPECT_EQ(dynamic_cast<CNX_ABAPanel*>(panel)->GetKeyDefinition(c.key).code, c.code);
    else EXPECT_EQ(panel->GetButtonFunction(c.bank, c.key).code, c.code);
  }
}

// The demo's tie line: Altrivon 1's first video output into Morvessa 5's
// last video input, reaching Altrivon 1's first four video inputs.
TEST(DemoTieLineTest, MorvessaFiveReachesFourInputsOfAltrivonOne) {
  CNX_DeviceList devices;
  demosite::BuildDemoDevices(devices);
  auto* morvessa = dynamic_cast<CNX_TieLineCapableFrame*>(devices.FindDeviceByNumber(0, 5));
  auto* altrivon = dynamic_cast<CNX_TieLineCapableFrame*>(devices.FindDeviceByNumber(0, 1));
  ASSERT_TRUE(morvessa && altrivon);
  const CNX_AltrivonTieLineInformation* info = morvessa->GetTieLineInformationManager()->FindByLevel(0);
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->GetInputCount(), 1);
  const CNX_TieLineIN* input = info->GetInList()->GetAt(0);
  EXPECT_EQ(input->GetSourceFrameID(), 1);
  EXPECT_EQ(input->GetInputNumber(), 15);
  const CNX_TieLineRemoteInputsList* reach =
      morvessa->GetRemoteInputsAccessManager()->FindRemoteInputsList(input->GetRemoteInputsID());
  ASSERT_NE(reach, nullptr);
  ASSERT_EQ(reach->GetCount(), 1);
  EXPECT_EQ(reach->GetAt(0)->GetFrameID(), 1);
  EXPECT_EQ(reach->GetAt(0)->GetInputCount(), 4);
  EXPECT_EQ(altrivon->GetTieLineMode(), 1);
}

// The tie line as the Meshline page reads it back: an output and an input
// that both frames have (Morvessa 5 has 16 video inputs), each on its
// physical connector, so the page shows the thread's ports.
TEST(DemoTieLineTest, TheThreadHasItsPortsAndConnectors) {
  CNX_DeviceList devices;
  demosite::BuildDemoDevices(devices);
  CNX_TieLineConnectionsManager manager;
  ASSERT_GT(manager.BuildConnections(&devices, TRUE), 0);
  const CNX_TieLineConnectionInfo* thread = manager.GetConnection(0);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(thread->GetOutputNumber(), 0);
  EXPECT_EQ(thread->GetInputNumber(), 15);
  const TLM_PhysicalConnectors& connectors = thread->GetPhysicalConnectors();
  ASSERT_EQ(connectors.GetOutputConnectorCount(), 1);
  EXPECT_EQ(connectors.GetOutputConnectorAt(0), 0);
  ASSERT_EQ(connectors.GetInputConnectorCount(), 1);
  EXPECT_EQ(connectors.GetInputConnectorAt(0), 15);
}

// The router frames as the device file brings them back: every frame of the
// demo's table keeps its frame ID and its name.
TEST(DemoDeviceFileTest, EveryFrameKeepsItsIdAndName) {
  const std::string folder = testenv::MakeTempDir("demo-frames");
  ASSERT_EQ(demosite::WriteDeviceFiles(folder), "");
  std::unique_ptr<CNX_DeviceList> loaded;
  ASSERT_EQ(ReadDeviceFile((folder + "/" + demosite::kDeviceFileName).c_str(), loaded), kStoredFileOk);
  std::map<std::string, int> frames;
  loaded->WalkDevices([&](CNX_DownloadableDevice* device) {
    if (auto* frame = dynamic_cast<CNX_RouterFrame*>(device)) {
      CString name;
      frame->GetFrameName(name);
      frames[name.GetString()] = frame->GetFrameID();
    }
    return true;
  });
  CNX_DeviceList built;
  demosite::BuildDemoDevices(built);
  int count = 0;
  built.WalkDevices([&](CNX_DownloadableDevice* device) {
    auto* frame = dynamic_cast<CNX_RouterFrame*>(device);
    if (frame == nullptr) return true;
    ++count;
    CString name;
    frame->GetFrameName(name);
    SCOPED_TRACE(name.GetString());
    EXPECT_EQ(frames.count(name.GetString()), 1u);
    EXPECT_EQ(frames[name.GetString()], frame->GetFrameID());
    return true;
  });
  EXPECT_EQ(static_cast<int>(frames.size()), count);
  // The unknown frame keeps the matrix its definition reported, which its
  // sheet shows ("Matrix Size:  16x8").
  const CNX_UnknownRouterFrame* legacy = nullptr;
  loaded->WalkDevices([&](CNX_DownloadableDevice* device) {
    if (auto* frame = dynamic_cast<CNX_UnknownRouterFrame*>(device)) legacy = frame;
    return legacy == nullptr;
  });
  ASSERT_NE(legacy, nullptr);
  EXPECT_EQ(legacy->GetReportedConfiguration().nInputs, 16);
  EXPECT_EQ(legacy->GetReportedConfiguration().nOutputs, 8);
  EXPECT_EQ(legacy->GetReportedConfiguration().nLevel, 0);
}

// Every demo panel takes a download: as the demo's device file brings it,
// its key check finds nothing against the demo database (32 sources, 16
// destinations, three levels) and the panel files beside it (the GPI
// panel's block of demo.GPI).
TEST(DemoKeysTest, EveryPanelPassesItsCheck) {
  const std::string folder = testenv::MakeTempDir("demo-checks");
  ASSERT_EQ(demosite::WriteDeviceFiles(folder), "");
  std::unique_ptr<CNX_DeviceList> loaded;
  ASSERT_EQ(ReadDeviceFile((folder + "/" + demosite::kDeviceFileName).c_str(), loaded), kStoredFileOk);
  CNX_EditorContextFixture context;
  context.SetDatabasePath(folder + "/" + demosite::kDatabaseName);
  context.SetLogicalCounts(demosite::kSources, demosite::kDestinations);
  context.SetLevels({"Video", "Audio 1", "Audio 2"}, 0x7);
  CNX_EditorContextScope scope(context);
  loaded->WalkDevices([&](CNX_DownloadableDevice* device) {
    auto* panel = dynamic_cast<CControlPanel*>(device);
    if (panel == nullptr || !panel->IsDownloadable()) return true;
    SCOPED_TRACE(panel->GetPanelName());
    CNX_ErrorList errors;
    EXPECT_TRUE(panel->CheckAllPages(errors));
    for (int i = 0; i < errors.GetCount(); ++i) {
      char text[256] = {0};
      errors.GetAt(i)->GetErrorText(text, sizeof text);
      ADD_FAILURE() << panel->GetPanelName() << ": " << text;
    }
    return true;
  });
}

// The panels whose download goes by FTP keep a system configuration in
// their folders of the simulator's store, which the download fetches,
// updates and sends back ("Failed to send panel protocol configuration"
// without it).
TEST(DemoDeviceFileTest, TheFtpPanelsHoldTheirSystemConfiguration) {
  const std::string folder = testenv::MakeTempDir("demo-store");
  ASSERT_EQ(demosite::WriteSimulatorDevices(folder + "/" + demosite::kSimulatorDevicesFileName), "");
  for (const char* panel : {"1E", "1F"}) {
    SCOPED_TRACE(panel);
    const std::string sysconfig = testenv::ReadFile(folder + "/files/" + panel + "/devfs:/sysconfig.xml");
    EXPECT_NE(sysconfig.find("<Norvex_CFG>"), std::string::npos);
    EXPECT_NE(sysconfig.find("<System>"), std::string::npos);
  }
}

}  // namespace
}  // namespace router_window
