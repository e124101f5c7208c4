// The device download dialog against the engine host and the simulator's
// panel bus: the panels that answer are sent, a silent one is "Not Found",
// devices that take no download are neither sent nor counted, the summary,
// the one-device layout, the reboot order with and without a caret panel,
// the Altrivon reset, the connection kind and the messages of a failed
// connection.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/NXTag.h"
#include "editor/model/pollresults/NX_OldDevice.h"
#include "editor/comm/poll/RouterLinkName.h"
#include "editor/link/PanelInterface.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/ui/devicecomm/NX_DownloadDevice.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonCombinerSystem.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/families/stravel/StravelInterface.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/panels/ControlPanelClasses.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/model/panels/tests/PanelDownloadStandIns.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/widgets/ShowProgress.h"
#include "engine/RouterEngine.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// The Altrivon family's channel as far as the download needs it: the reset
// of every Altrivon frame.
class CResettingChannel : public CNX_DownloadableDeviceInterface {
 public:
  using CNX_DownloadableDeviceInterface::CNX_DownloadableDeviceInterface;
  bool ResetAllFrames() override {
    ClearReplies();
    CString line;
    line.Format("T,%X,%X,%X,:,", GetDeviceAddress(), 0xFFFF, 0x3A);
    return SendCommand(line) >= 0;
  }
};

// An Altrivon frame whose download is taken; it keeps the connection kind
// of the channel it was given.
class CAcceptingAltrivonFrame : public CNX_AltrivonFrame {
 public:
  int Download(CNX_DownloadableDeviceInterface* pInterface) override {
    kinds.push_back(pInterface->GetConnectionKind());
    return 0;
  }
  std::vector<int> kinds;
};

// A Pindral gateway whose download is taken.
class CAcceptingGateway : public CPindralGateway {
 public:
  int Download(CNX_DownloadableDeviceInterface*) override { return 0; }
};

class DownloadDeviceTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    ctx.SetLogicalCounts(kSources, kDestinations);
    ctx.SetLevels({"V", "A1"}, 0x3);
    ctx.SetPreference("EditorAddress", 0);
    ctx.SetDatabasePath(DbPath("studio.rdb"));
    RegisterDeviceCommClasses();
    RegisterControlPanelClasses();
    m_selection.Create(CNX_DownloadDevice::kIdCount);
    // An IDE panel's legends and configuration files go through these.
    m_previousLegends = SetPanelLCDDownload(&m_legends);
    m_previousTransfers = SetPanelTransfers(&m_transfers);
    m_previousFiles = SetPanelConfigFiles(&m_transfers);
  }
  void TearDown() override {
    CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(1, nullptr);
    CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(5, nullptr);
    SetPanelLCDDownload(m_previousLegends);
    SetPanelTransfers(m_previousTransfers);
    SetPanelConfigFiles(m_previousFiles);
    PanelLinkTest::TearDown();
  }
  void Start(const std::string& devices) { StartPanelLink(devices); }
  // A selected model-6 XY panel at the address.
  int AddPanel(int nAddress) {
    auto* p = new CXYControlPanel;
    p->ChangePanelModel(6);
    p->SetPanelId(nAddress);
    p->SetPanelName("STUDIO");
    p->SetFirmwareVersion(0x10D);
    const int nId = m_devices.AddDevice(p);
    EXPECT_GE(nId, 0);
    m_selection.SetBit(nId);
    return nId;
  }
  // A selected VPX-16x1 IDE panel at the address.
  int AddIdePanel(int nAddress) {
    const int nId = AddPanel(nAddress);
    auto* p = dynamic_cast<CXYControlPanel*>(m_devices.FindDeviceByID(nId));
    EXPECT_NE(p, nullptr);
    if (p != nullptr) p->ChangePanelModel(57);
    return nId;
  }
  // A selected Altrivon frame whose download is taken, with the Altrivon
  // channel registered.
  CAcceptingAltrivonFrame* AddAcceptingFrame(int nFrameId) {
    CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(
        1, [](CWnd* pParent) -> CNX_DownloadableDeviceInterface* { return new CResettingChannel(pParent); });
    auto* pFrame = new CAcceptingAltrivonFrame;
    pFrame->SetFrameID(nFrameId);
    const int nId = m_devices.AddDevice(pFrame);
    EXPECT_GE(nId, 0);
    m_selection.SetBit(nId);
    return pFrame;
  }
  // Runs the dialog over the selection; its summary must begin with the
  // fixed text (the failures follow it, m_box keeps the whole). The range
  // of the current device's bar at the end.
  int Run(const char* pszSummary) {
    CNX_DownloadDevice dlg(m_relay.get());
    dlg.SetSelection(&m_selection);
    dlg.SetDeviceList(&m_devices);
    {
      uitest::ModalAnswers user(120000);
      user.Dialog(CNX_DownloadDevice::IDD);
      user.MessageBoxContaining("", IDOK);
      dlg.DoModal();
      const std::vector<CString> boxes = user.MessageBoxTexts();
      EXPECT_EQ(boxes.size(), 1u);
      m_box = boxes.empty() ? "" : boxes.back().GetString();
      EXPECT_EQ(m_box.compare(0, std::strlen(pszSummary), pszSummary), 0) << m_box;
    }
    m_failures.clear();
    for (const CString& line : dlg.GetFailures()) m_failures.emplace_back(line.GetString());
    return dlg.GetCurrentBar()->GetRange();
  }
  // The panel and frame IDs the reboot lines went to, in order.
  std::vector<std::string> Reboots() const {
    std::vector<std::string> ids;
    for (const auto& l : m_sim.Log()) {
      if (l.dir != "RX") continue;
      std::string b = l.bytes;
      if (b.compare(0, 2, "@ ") == 0) b.erase(0, 2);
      const size_t end = b.find(",?,0,3,AA");
      if (b.compare(0, 4, "J:0,") == 0 && end != std::string::npos) ids.push_back(b.substr(4, end - 4));
    }
    return ids;
  }

  CNX_EditorContextFixture ctx;
  // The failures the last Run's window listed, and its summary box.
  std::vector<std::string> m_failures;
  std::string m_box;
  CNX_EditorContextScope scope{ctx};
  panels_test::CFixedLegends m_legends;
  CPanelLCDDownload* m_previousLegends = nullptr;
  panels_test::CRecordedTransfers m_transfers;
  CNX_PanelTransfers* m_previousTransfers = nullptr;
  CNX_PanelConfigFiles* m_previousFiles = nullptr;
  CNX_DeviceList m_devices;
  CNXTag m_selection;
};

TEST_F(DownloadDeviceTest, SilentPanelsAreNotFoundAndUnknownDevicesDoNotCount) {
  const int n5 = AddPanel(5);
  const int n6 = AddPanel(6);
  const int n8 = AddPanel(8);  // no panel answers at 8
  CNX_DownloadableDevice* pUnknown = CNX_DownloadableDevice::CreateDevice(0x1A);
  ASSERT_NE(pUnknown, nullptr);
  const int nUnknown = m_devices.AddDevice(pUnknown);
  m_selection.SetBit(nUnknown);
  const int nUnknownStatus = m_devices.GetDeviceStatus(nUnknown);
  Start("device 5 panel=0900,0,10D,1,0,6,0\ndevice 6 panel=0900,0,10D,1,0,6,0\n");
  CNX_DownloadDevice dlg(m_relay.get());
  dlg.SetSelection(&m_selection);
  dlg.SetDeviceList(&m_devices);
  {
    uitest::ModalAnswers user(120000);
    user.Dialog(CNX_DownloadDevice::IDD);
    user.MessageBoxContaining("", IDOK);
    dlg.DoModal();
    // The box says which panel was not sent and why, below its fixed text.
    const std::vector<CString> boxes = user.MessageBoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_STREQ(boxes[0].GetString(),
                 ("1 of the 3 devices failed to accept the download!\n\nSTUDIO: not downloaded: the panel at address 8 "
                  "did not answer the panel query, over " +
                  std::string(RouterLinkName().GetString()))
                     .c_str());
  }
  EXPECT_EQ(dlg.GetDeviceCount(), 3);
  EXPECT_EQ(dlg.GetFailedCount(), 1);
  EXPECT_EQ(m_devices.GetDeviceStatus(n5), CNX_DownloadDevice::kOK);
  EXPECT_EQ(m_devices.GetDeviceStatus(n6), CNX_DownloadDevice::kOK);
  EXPECT_EQ(m_devices.GetDeviceStatus(n8), CNX_DownloadDevice::kNotFound);
  EXPECT_EQ(m_devices.GetDeviceStatus(nUnknown), nUnknownStatus);
  // The silent panel was asked and not sent.
  EXPECT_GE(Sent("M?8,?,").size(), 1u);
  EXPECT_EQ(Sent("MP0,8,").size(), 0u);
  EXPECT_EQ(Sent("MP0,5,").size(), 1u);
}

// A panel's failed download names the panel and the step it stopped at in
// the window's failure list: the summary names neither.
TEST_F(DownloadDeviceTest, APanelsFailureNamesThePanelAndTheStep) {
  const struct {
    const char* keys;
    const char* failure;  // the line, or its beginning
  } rows[] = {
      {"mq=crc:1234", "STUDIO: the download failed (-2) at the configuration check (the panel's CRC 1234, the "
                      "configuration's "},
      // The line the panel did not take, and that nothing acknowledged it.
      {"nak=B", "STUDIO: the download failed at the configuration lines: no \"MR0,\" acknowledgement of "
                "\"M:0,B0,0,8,0,0,\" from the router, over the router link to 127.0.0.1"},
  };
  Start("");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    m_devices.RemoveAll();
    m_selection.ClearAll();
    ASSERT_TRUE(m_sim.Control(std::string("device 5 panel=0900,0,10D,1,0,6,0 ") + row.keys));
    AddPanel(5);
    Run("The device failed the download!");
    ASSERT_EQ(m_failures.size(), 1u);
    EXPECT_EQ(m_failures[0].compare(0, std::strlen(row.failure), row.failure), 0) << m_failures[0];
  }
}

// A panel the pre-check refuses is not sent: its status says
// "Configuration Errors" and the box names the panel and why.
TEST_F(DownloadDeviceTest, APanelRefusedByThePreCheckIsNamedWithItsReason) {
  // Type word 0031: the panel answers type 00, which takes transfer mode 0
  // only.
  Start("device 5 panel=0031,0,10D,1,0,6,0\n");
  const int nId = AddPanel(5);
  auto* pPanel = dynamic_cast<CXYControlPanel*>(m_devices.FindDeviceByID(nId));
  ASSERT_NE(pPanel, nullptr);
  pPanel->SetTransferMode(1);
  Run("The device failed the download!");
  EXPECT_EQ(m_devices.GetDeviceStatus(nId), CNX_DownloadDevice::kConfigurationErrors);
  EXPECT_EQ(m_box,
            "The device failed the download!\n\nSTUDIO: not downloaded: the panel at address 5 answered type 00, "
            "which does not take its transfer mode 1");
  EXPECT_EQ(Sent("MP0,5,").size(), 0u);
}

TEST_F(DownloadDeviceTest, OneDeviceHidesTheTotalAndShortensTheDialog) {
  const int n5 = AddPanel(5);
  Start("device 5 panel=0900,0,10D,1,0,6,0\n");
  CNX_DownloadDevice dlg(m_relay.get());
  dlg.SetSelection(&m_selection);
  dlg.SetDeviceList(&m_devices);
  {
    uitest::ModalScript script(120000);
    script.Dialog(CNX_DownloadDevice::IDD, [&](CDialog& d) {
      EXPECT_FALSE(d.GetDlgItem(CNX_DownloadDevice::IDC_TOTAL_LABEL)->IsWindowVisible());
      EXPECT_TRUE(uitest::WaitFor([&] {
        CString device, type;
        d.GetDlgItem(CNX_DownloadDevice::IDC_DEVICE)->GetWindowText(device);
        d.GetDlgItem(CNX_DownloadDevice::IDC_TYPE)->GetWindowText(type);
        return device == "Downloading: STUDIO" && type == "Device Type: VPX-16x16p";
      }));
      EXPECT_FALSE(dlg.GetTotalBar()->IsWindowVisible());
      CRect wnd, group;
      d.GetWindowRect(&wnd);
      d.GetDlgItem(CNX_DownloadDevice::IDC_CURRENT_LABEL)->GetWindowRect(&group);
      CRect abort;
      d.GetDlgItem(CNX_DownloadDevice::IDC_ABORT)->GetWindowRect(&abort);
      EXPECT_EQ(abort.top, group.bottom + 15);
      // The dialog ends below the button: shorter than its template.
      EXPECT_GE(wnd.bottom, abort.bottom + 15);
      EXPECT_LT(wnd.bottom, abort.bottom + 15 + 40);
    });
    script.MessageBox(nullptr, "The device was successfully downloaded.", IDOK);
    dlg.DoModal();
  }
  EXPECT_EQ(m_devices.GetDeviceStatus(n5), CNX_DownloadDevice::kOK);
}

TEST_F(DownloadDeviceTest, ACombinerSystemBringsItsPrimaryAndCombinerFrames) {
  RegisterAltrivonDeviceClasses();
  auto* pSystem = dynamic_cast<CNX_AltrivonCombinerSystem*>(CNX_DownloadableDevice::CreateDevice(0x37));
  ASSERT_NE(pSystem, nullptr);
  pSystem->SetSystemID(3);
  const int nSystem = m_devices.AddDevice(pSystem);
  ASSERT_GE(nSystem, 0);
  m_selection.SetBit(nSystem);
  struct {
    int nRole, nSystem;
    bool bMember;
    int nId = -1;
  } frames[] = {{2, 3, true}, {3, 3, true}, {1, 3, false}, {2, 4, false}};
  for (auto& f : frames) {
    auto* pFrame = dynamic_cast<CNX_AltrivonFrame*>(CNX_DownloadableDevice::CreateDevice(0x26));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SetTieLineMode(f.nRole);
    pFrame->SetCombinerSystemID(f.nSystem);
    f.nId = m_devices.AddDevice(pFrame);
    ASSERT_GE(f.nId, 0);
  }
  Start("");
  CNX_DownloadDevice dlg(m_relay.get());
  dlg.SetSelection(&m_selection);
  dlg.SetDeviceList(&m_devices);
  {
    // The Altrivon family's channel is not registered here: the members
    // are counted and fail; the system itself takes no download.
    uitest::ModalScript script(120000);
    script.Dialog(CNX_DownloadDevice::IDD, [](CDialog&) {});
    script.MessageBoxContaining("2 of the 2 devices failed to accept the download!\n\n", IDOK);
    dlg.DoModal();
  }
  for (const auto& f : frames) {
    SCOPED_TRACE(f.nId);
    EXPECT_EQ(m_selection.TestBit(f.nId) != 0, f.bMember);
    if (f.bMember) {
      EXPECT_EQ(m_devices.GetDeviceStatus(f.nId), CNX_DownloadDevice::kNeedsDownload);
    }
  }
}

// With "MorvessaRebootAfterDownload" the downloaded IDE panels are rebooted
// where their firmware answers (below 780 at ID + 128); the caret panel, the
// one the editor reaches the link through, goes last; without a caret the
// panels go in list order; without the preference none.
TEST_F(DownloadDeviceTest, TheRebootKeepsTheCaretPanelForLast) {
  struct {
    const char* name;
    int nReboot;
    const char* firmware;  // hexadecimal, of every panel
    std::vector<int> addresses;
    const char* caret;
    std::vector<std::string> reboots;
  } cases[] = {
      {"firmware 700", 1, "2BC", {5}, "caret 0 0", {"85"}},
      {"caret panel 6", 1, "30C", {5, 6, 7}, "caret 6 100", {"5", "7", "6"}},
      {"no caret", 1, "30C", {5, 6, 7}, "caret 6 0", {"5", "6", "7"}},
      {"no reboot", 0, "30C", {5, 6, 7}, "caret 6 100", {}},
  };
  Start("");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ctx.SetPreference("MorvessaRebootAfterDownload", c.nReboot);
    ASSERT_TRUE(m_sim.Control(c.caret));
    m_devices.RemoveAll();
    m_selection.ClearAll();
    for (int a : c.addresses) {
      // Below 780 its "J:" lines reach it at ID + 128.
      const bool bOld = std::stoi(c.firmware, nullptr, 16) < 780;
      const std::string line = "device " + std::to_string(a) + " panel=0007,A," + c.firmware + ",1,0,39,0,1 oldide=" +
                               (bOld ? "1" : "0");
      ASSERT_TRUE(m_sim.Control(line));
      AddIdePanel(a);
    }
    const size_t nBefore = Reboots().size();
    Run(c.addresses.size() == 1 ? "The device was successfully downloaded."
                                : "All of the devices were successfully downloaded.");
    const std::vector<std::string> all = Reboots();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(nBefore), all.end()), c.reboots);
  }
}

// A Pindral gateway goes by its own frame ID, which is not its device ID:
// the progress line names it and the reboot goes to it.
TEST_F(DownloadDeviceTest, AGatewayIsShownAndRebootedByItsFrameId) {
  CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(
      4, [](CWnd* pParent) -> CNX_DownloadableDeviceInterface* { return new CNX_DownloadableDeviceInterface(pParent); });
  Start("");
  ctx.SetPreference("MorvessaRebootAfterDownload", 1);
  ASSERT_TRUE(m_sim.Control("caret 0 0"));
  // Another device first, so that the gateway's device ID is not 13.
  AddPanel(5);
  m_selection.ClearAll();
  auto* pGateway = new CAcceptingGateway;
  pGateway->SetFrameId(13);
  const int nId = m_devices.AddDevice(pGateway);
  ASSERT_GE(nId, 0);
  ASSERT_NE(nId, 13);
  m_selection.SetBit(nId);
  const size_t nBefore = Reboots().size();
  CString shown;
  CNX_DownloadDevice dlg(m_relay.get());
  dlg.SetSelection(&m_selection);
  dlg.SetDeviceList(&m_devices);
  {
    uitest::ModalScript script(120000);
    script.Dialog(CNX_DownloadDevice::IDD, [&](CDialog& d) {
      EXPECT_TRUE(uitest::WaitFor([&] {
        d.GetDlgItem(CNX_DownloadDevice::IDC_DEVICE)->GetWindowText(shown);
        return shown == "Downloading: Pindral ID 13";
      })) << shown.GetString();
    });
    script.MessageBox(nullptr, "The device was successfully downloaded.", IDOK);
    dlg.DoModal();
  }
  CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(4, nullptr);
  const std::vector<std::string> all = Reboots();
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(nBefore), all.end()),
            std::vector<std::string>{"D"});
}

// The downloaded Altrivon frames get their family's reset unless
// "NoDownloadReboot" is set.
TEST_F(DownloadDeviceTest, NoDownloadRebootKeepsTheAltrivonResetBack) {
  Start("");
  AddAcceptingFrame(3);
  for (int nNoReboot : {0, 1}) {
    SCOPED_TRACE(nNoReboot);
    ctx.SetPreference("NoDownloadReboot", nNoReboot);
    const size_t nBefore = Sent("T,0,FFFF,3A,:,").size();
    Run("The device was successfully downloaded.");
    EXPECT_EQ(Sent("T,0,FFFF,3A,:,").size() - nBefore, nNoReboot == 0 ? 1u : 0u);
  }
}

// The family channels work with the document's connection kind.
TEST_F(DownloadDeviceTest, FamilyChannelsTakeTheDocumentsConnectionKind) {
  Start("");
  CAcceptingAltrivonFrame* pFrame = AddAcceptingFrame(3);
  for (int nMode : {0, 2}) {
    ctx.SetDeviceInterfaceMode(nMode);
    Run("The device was successfully downloaded.");
  }
  EXPECT_EQ(pFrame->kinds, (std::vector<int>{0, 2}));
}

// A Stravel frame's progress counts the steps its firmware takes: 16
// before 2.0, 10 from 2.0 on; without an answer the one step of the frame.
// (Its download itself comes with the family and fails here.)
TEST_F(DownloadDeviceTest, AStravelFrameCountsTheStepsOfItsFirmware) {
  CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(
      5, [](CWnd* pParent) -> CNX_DownloadableDeviceInterface* { return new CStravelInterface(pParent); });
  Start("");
  ASSERT_TRUE(m_sim.Control("script I?V,B:7,E:7,T:10F => I!V,7,10F,0,0,0,105"));
  ASSERT_TRUE(m_sim.Control("script I?V,B:8,E:8,T:10F => I!V,8,10F,0,0,0,200"));
  struct {
    int nFrame, nSteps;
  } cases[] = {{7, 16}, {8, 10}, {9, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nFrame);
    m_devices.RemoveAll();
    m_selection.ClearAll();
    auto* pFrame = new CStravelRouter;
    pFrame->SetFrameID(c.nFrame);
    const int nId = m_devices.AddDevice(pFrame);
    ASSERT_GE(nId, 0);
    m_selection.SetBit(nId);
    EXPECT_EQ(Run("The device failed the download!"), c.nSteps);
    // The message names neither the device nor the step; the window's
    // failure list (and the trace) do.
    ASSERT_EQ(m_failures.size(), 1u);
    const std::string device = "Stravel ID " + std::to_string(c.nFrame) + ": the download failed ";
    EXPECT_EQ(m_failures[0].compare(0, device.size(), device), 0) << m_failures[0];
    EXPECT_NE(m_failures[0].find(" at "), std::string::npos) << m_failures[0];
    if (c.nFrame == 9) {
      // The frame that does not answer: the query and the wait (its
      // seconds grow with the router's measured response time).
      const std::regex line(device + "at the version query: \"I\\?V,B:9,E:9,T:10F\" had no answer within [0-9]+ s, "
                            "over " + RouterLinkName().GetString());
      EXPECT_TRUE(std::regex_match(m_failures[0], line)) << m_failures[0];
      // The box keeps its fixed text and shows the failure below it.
      EXPECT_EQ(m_box, "The device failed the download!\n\n" + m_failures[0]);
    }
  }
}

// The summary keeps its fixed text and lists the failures below it; a box
// for a large selection stops after twelve so that it fits the screen.
TEST(DownloadDeviceMessages, TheSummaryListsTheFailuresBelowItsFixedText) {
  std::vector<CString> many;
  for (int i = 1; i <= 14; ++i) {
    CString line;
    line.Format("Frame ID %d: the download failed (-2)", i);
    many.push_back(line);
  }
  std::string twelve;
  for (int i = 1; i <= 12; ++i) twelve += "\nFrame ID " + std::to_string(i) + ": the download failed (-2)";
  const struct {
    int nFailed, n;
    std::vector<CString> failures;
    std::string text;
  } cases[] = {
      {0, 1, {}, "The device was successfully downloaded."},
      {0, 3, {}, "All of the devices were successfully downloaded."},
      {1, 1, {}, "The device failed the download!"},
      {1, 1, {"STUDIO: the download failed (-2) at the configuration lines"},
       "The device failed the download!\n\nSTUDIO: the download failed (-2) at the configuration lines"},
      {14, 20, many,
       "14 of the 20 devices failed to accept the download!\n" + twelve +
           "\n... and 2 more (the \"devicecomm\" trace lists them all)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(std::string(CNX_DownloadDevice::SummaryText(c.nFailed, c.n, c.failures).GetString()), c.text);
  }
}

TEST(DownloadDeviceMessages, ConnectFailures) {
  uitest::InitUi();
  struct {
    int nResult;
    const char* text;
  } cases[] = {
      {-1, "Sorry, can't communicate with panels at a remote system. If you have a need to do so, please call the "
           "factory for assistance."},
      {-3, "Sorry, can't communicate with panels while other Vantrel applications are running in Demo-Mode. Please, "
           "close these other applications and try again."},
      {-4, "An internal error has occurred. Please, call the Norvex factory for assistance."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nResult);
    uitest::ModalScript script;
    script.MessageBox(nullptr, c.text, IDOK);
    CNX_DownloadDevice::ShowConnectError(c.nResult);
  }
  uitest::ModalScript none;  // -2 says nothing
  CNX_DownloadDevice::ShowConnectError(-2);
}

}  // namespace
