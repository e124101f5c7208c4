// The Stravel frame's "Communication Settings" against the engine host and
// the router simulator's device table: what the FTP and port pages show
// and store, and "Download", whose "J:" lines the simulator logs, whose
// answers (accepted, refused, none) decide the message, and which rewrites
// the engine's host table when the old address was one of its hosts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/link/DevicePortSettings.h"
#include "editor/link/DevicePortSettingsList.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/families/morvessa/NX_MorvessaRouter.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/ui/devicecomm/CommSettingsHost.h"
#include "editor/ui/devicecomm/DevicePortSettingsEditSheet.h"
#include "editor/ui/devicecomm/tests/DialogFit.h"
#include "editor/widgets/WarningDlg.h"
#include "engine/RouterEngine.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

using Port = CDevicePortSettingsPortPage;
using Ftp = CDevicePortSettingsFTPPage;
using Sheet = CDevicePortSettingsEditSheet;
constexpr int kFrameId = 6;

// The document as far as the sheet needs it: the engine's host table,
// under the key of the editor's main window.
class CEngineHostTable : public CCommSettingsHost {
 public:
  explicit CEngineHostTable(HWND key) : m_key(key) {}
  BOOL GetIpAddressCount(int& n) const override { return ::GetIpAddressCount(&n, m_key) >= 0; }
  BOOL GetIpAddress(CString& s, int i) const override {
    char text[64] = "";
    const BOOL ok = ::GetIpAddress(text, i, m_key) == 0;
    s = text;
    return ok;
  }
  BOOL ClearIpAddresses() override { return ::ClearIpAddresses(m_key) == 0; }
  BOOL AddIpAddress(LPCSTR s) override { return ::AddIpAddress(s, m_key) == 0; }
  void SetModifiedFlag(BOOL b) override { modified = b; }
  HWND GetEngineKey() const override { return m_key; }
  void UpdateConnectionPanes() override { ++paneUpdates; }

  BOOL modified = FALSE;
  int paneUpdates = 0;

 private:
  HWND m_key;
};

CDialog& PageOf(CWnd& sheetWnd, int nPage) {
  auto& sheet = dynamic_cast<Sheet&>(sheetWnd);
  sheet.SetActivePage(nPage);  // the user picks the tab
  return *sheet.GetPage(nPage);
}

class PortSettingsTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    uitest::InitUi();
    setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
    RegisterStravelDeviceClasses();
    m_frame.SetFrameID(kFrameId);
    m_ports.Assign(*m_frame.GetNetworkPorts());
    // A reply that does not come ends a step two quiet seconds later.
    UseFixedWaits(2, 8);
  }
  void TearDown() override {
    SetCommSettingsHost(m_previousHost);
    m_host.reset();
    CNX_DownloadableDeviceInterface::SetWaitSettings(CNX_DownloadableDeviceInterface::WaitSettings());
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    PanelLinkTest::TearDown();
  }
  // The simulator with the Stravel frame (and more lines), the engine on
  // TCP to it, the editor's main window attached and holding the write
  // token, the engine's hosts the given ones, and the link closed again
  // until the sheet's channel opens it.
  void Start(const std::string& frameKeys, const std::vector<std::string>& hosts = {"127.0.0.1"}) {
    StartPanelLink("device 6 type=010F " + frameKeys + "\n");
    m_channel->DetachFromEngine();
    m_channel.reset();
    const HWND key = m_relay->GetSafeHwnd();
    ASSERT_EQ(AcquireWriteToken(key), 1);
    m_host = std::make_unique<CEngineHostTable>(key);
    m_previousHost = SetCommSettingsHost(m_host.get());
    m_host->ClearIpAddresses();
    for (const std::string& h : hosts) ASSERT_TRUE(m_host->AddIpAddress(h.c_str()));
  }
  // The editor alone on the engine (the fixture's window goes).
  void LeaveEditorAlone() {
    CloseEngineSession(m_window->GetSafeHwnd());
    m_attached.clear();
  }
  std::vector<std::string> EngineHosts() const {
    std::vector<std::string> out;
    int n = 0;
    m_host->GetIpAddressCount(n);
    for (int i = 0; i < n; ++i) {
      CString s;
      m_host->GetIpAddress(s, i);
      out.emplace_back(s.GetString());
    }
    return out;
  }
  CDevicePortSettings& Enet(int n) { return m_ports.GetPorts()[static_cast<size_t>(n)]; }
  // ENET 2 with its switch on, a current address and the addresses to program.
  void SetEnet2(const char* current, const char* address, const char* gateway, const char* subnet) {
    CDevicePortSettings& p = Enet(1);
    p.SetEnabledState(1);
    p.SetCurrentIPAddress(current);
    p.SetConfigedIPAddress(address);
    p.SetConfigedGateway(gateway);
    p.SetConfigedSubnet(subnet);
  }
  // Runs the sheet in the mode: the script answers it with the action,
  // then whatever the action raises (the entries "then" adds).
  INT_PTR Run(int nMode, uitest::ModalScript& script, const std::function<void(CWnd&)>& action,
              const std::function<void(uitest::ModalScript&)>& then = {}) {
    script.Sheet("Communication Settings", action);
    if (then) then(script);
    Sheet sheet(&m_frame, nMode, &m_ports);
    return sheet.DoModal();
  }
  // "Programmed", then "Download" on ENET 2.
  static void DownloadEnet2(CWnd& sheet) {
    CDialog& page = PageOf(sheet, 2);
    uitest::Click(page, Port::IDC_PROGRAMMED);
    uitest::Click(page, Port::IDC_DOWNLOAD);
  }

  CStravelRouter m_frame;
  CDevicePortSettingsList m_ports;
  std::unique_ptr<CEngineHostTable> m_host;
  CCommSettingsHost* m_previousHost = nullptr;
};

TEST_F(PortSettingsTest, ADownloadSendsGatewaySubnetAndAddressAndRewritesTheEngineHostInPlace) {
  Start("", {"127.0.0.1", "192.168.7.7", "10.0.0.9"});
  LeaveEditorAlone();
  SetEnet2("192.168.7.7", "192.168.7.20", "192.168.7.1", "255.255.255.0");
  uitest::ModalScript script;
  EXPECT_EQ(Run(
                1, script,
                [](CWnd& sheet) {
                  DownloadEnet2(sheet);
                  uitest::Click(sheet, IDCANCEL);
                },
                [](uitest::ModalScript& s) {
                  s.MessageBoxContaining(
                       "Tessaline will adjust your communication settings to reflect this change.\n\n"
                       "Do you wish to continue?",
                       IDYES)
                      .MessageBox(nullptr, "Successfully updated IP settings for ENET 2.", IDOK);
                }),
            IDCANCEL);
  EXPECT_EQ(Sent("J:0,6,?,2,"),
            (std::vector<std::string>{"J:0,6,?,2,12,192.168.7.1,1,", "J:0,6,?,2,14,255.255.255.0,1,",
                                      "J:0,6,?,2,11,192.168.7.20,1,"}));
  EXPECT_EQ(EngineHosts(), (std::vector<std::string>{"127.0.0.1", "192.168.7.20", "10.0.0.9"}));
  EXPECT_TRUE(m_host->modified);
  EXPECT_EQ(m_host->paneUpdates, 1);
  // The frame has the configured values now, whatever the sheet's end.
  EXPECT_STREQ(Enet(1).GetCurrentIPAddress(), "192.168.7.20");
  EXPECT_STREQ(Enet(1).GetCurrentGateway(), "192.168.7.1");
}

TEST_F(PortSettingsTest, WithOtherClientsTheQuestionWarnsOfDisconnectionAndNoSendsNothing) {
  Start("", {"192.168.7.7"});
  SetEnet2("192.168.7.7", "192.168.7.20", "192.168.7.1", "255.255.255.0");
  uitest::ModalScript script;
  Run(
      1, script,
      [](CWnd& sheet) {
        DownloadEnet2(sheet);
        uitest::Click(sheet, IDCANCEL);
      },
      [](uitest::ModalScript& s) {
        s.MessageBoxContaining(
            "WARNING: Any open Vantrel Panels or Meshline Manager sessions will\n"
            "be disconnected from the Router system.",
            IDNO);
      });
  EXPECT_TRUE(Sent("J:").empty());
  EXPECT_EQ(EngineHosts(), (std::vector<std::string>{"192.168.7.7"}));
}

// The answers of the frame, as the user reads them: the step that failed,
// and what went out. An address that is not an engine host asks nothing.
struct RefusalCase {
  const char* name;
  const char* keys;    // of the frame in the device table
  const char* script;  // a simulator rule, or null
  const char* message;
  size_t lines;
};

class PortSettingsRefusalTest : public PortSettingsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PortSettingsRefusalTest, StopsTheDownloadAtTheStepThatFailed) {
  const RefusalCase& c = GetParam();
  Start(c.keys, {"127.0.0.1"});
  if (c.script) {
    ASSERT_TRUE(m_sim.Control(std::string("script ") + c.script));
  }
  SetEnet2("10.0.0.5", "10.0.0.6", "10.0.0.1", "255.255.0.0");
  uitest::ModalScript script;
  Run(
      1, script,
      [](CWnd& sheet) {
        DownloadEnet2(sheet);
        uitest::Click(sheet, IDCANCEL);
      },
      [&](uitest::ModalScript& s) { s.MessageBox(nullptr, c.message, IDOK); });
  EXPECT_EQ(Sent("J:0,6,?,2,").size(), c.lines);
  EXPECT_EQ(EngineHosts(), (std::vector<std::string>{"127.0.0.1"}));
  // A failed address step takes the configured values as current.
  EXPECT_STREQ(Enet(1).GetCurrentIPAddress(), c.lines == 3 ? "10.0.0.6" : "10.0.0.5");
  EXPECT_FALSE(m_host->modified);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PortSettingsRefusalTest,
    ::testing::Values(
        RefusalCase{"RefusedGateway", "fault=refuse", nullptr,
                    "Failed to set frame gateway. Network address may be in an undesireable state. Please check the "
                    "card edge.",
                    1},
        RefusalCase{"RefusedSubnet", "", "J:0,6,?,2,14,* => J:0,6,!,2,14,0,255.255.0.0,1",
                    "Failed to set frame subnet. Network address may be in an undesireable state. Please check the "
                    "card edge.",
                    2},
        RefusalCase{"SilentAddress", "", "J:0,6,?,2,11,* =>", "Failed to set frame IP address.", 3}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(PortSettingsTest, AFrameThatCannotBeReachedSaysSo) {
  Start("");
  m_sim.Stop();
  SetEnet2("10.0.0.5", "10.0.0.6", "10.0.0.1", "255.255.0.0");
  uitest::ModalScript script;
  Run(
      1, script,
      [](CWnd& sheet) {
        DownloadEnet2(sheet);
        uitest::Click(sheet, IDCANCEL);
      },
      [&](uitest::ModalScript& s) { s.MessageBox(nullptr, "Unable to connect to the frame.", IDOK); });
  EXPECT_STREQ(Enet(1).GetCurrentIPAddress(), "10.0.0.5");
}

// A blank or 0.0.0.0 field stops "Download" after the warning, and
// silently once the warning is turned off.
TEST_F(PortSettingsTest, IncompleteAddressesStopTheDownload) {
  Start("");
  SetEnet2("10.0.0.5", "10.0.0.6", "0.0.0.0", "255.255.0.0");
  uitest::ModalScript script;
  Run(
      1, script,
      [](CWnd& sheet) {
        CDialog& page = PageOf(sheet, 2);
        DownloadEnet2(sheet);
        uitest::TypeAddress(page, Port::IDC_GATEWAY, "10.0..1");
        uitest::Click(page, Port::IDC_DOWNLOAD);
        uitest::Click(page, Port::IDC_DOWNLOAD);  // silent now
        uitest::Click(sheet, IDCANCEL);
      },
      [&](uitest::ModalScript& s) {
        s.Dialog(CWarningDlg::IDD, [](CDialog& warning) {
          CString caption;
          warning.GetWindowText(caption);
          EXPECT_STREQ(caption, " ENET 2 ");
          EXPECT_NE(uitest::Text(warning, CWarningDlg::IDC_MESSAGE).Find("The FTP port settings are incomplete"), -1);
          uitest::Click(warning, IDOK);
        });
        s.Dialog(CWarningDlg::IDD, [](CDialog& warning) {
          uitest::Tick(warning, CWarningDlg::IDC_DONT_SHOW, true);
          uitest::Click(warning, IDOK);
        });
      });
  EXPECT_TRUE(Sent("J:").empty());
  EXPECT_EQ(::GetProfileInt("Stravel", "DisableIPAddressWarn", 0), 1u);
}

// What the port pages show and store: the switch of ENET 2, the MAC
// address, "Current" in mode 0, and OK.
TEST_F(PortSettingsTest, PortPagesShowAndStoreTheirValues) {
  Start("");
  Enet(0).SetEnabled(1);
  Enet(0).SetCurrentMACAddress("0011AABBCCDD");
  Enet(0).SetCurrentIPAddress("10.0.0.5");
  SetEnet2("10.0.1.5", "10.0.1.6", "10.0.1.1", "255.255.255.0");
  Enet(1).SetEnabled(1);
  uitest::ModalScript script;
  EXPECT_EQ(Run(1, script,
                [](CWnd& sheet) {
                  CDialog& enet1 = PageOf(sheet, 1);
                  EXPECT_FALSE(uitest::Visible(enet1, Port::IDC_SWITCH));
                  EXPECT_TRUE(uitest::Checked(enet1, Port::IDC_CURRENT));
                  EXPECT_FALSE(uitest::Visible(enet1, Port::IDC_DOWNLOAD));
                  EXPECT_STREQ(uitest::Text(enet1, Port::IDC_MAC), "00-11-AA-BB-CC-DD");
                  EXPECT_STREQ(uitest::Text(enet1, Port::IDC_IP_ADDRESS), "10.0.0.5");
                  EXPECT_FALSE(uitest::Enabled(enet1, Port::IDC_IP_ADDRESS));
                  dialogfit::Picture(sheet, "sadira-port-settings-enet1-current");
                  CDialog& enet2 = PageOf(sheet, 2);
                  EXPECT_TRUE(uitest::Checked(enet2, Port::IDC_SWITCH));
                  uitest::Click(enet2, Port::IDC_PROGRAMMED);
                  EXPECT_TRUE(uitest::Visible(enet2, Port::IDC_DOWNLOAD));
                  EXPECT_FALSE(uitest::Visible(enet2, Port::IDC_MAC));
                  uitest::TypeAddress(enet2, Port::IDC_IP_ADDRESS, "10.0.1.99");
                  dialogfit::Picture(sheet, "sadira-port-settings-enet2-programmed");
                  // Unchecked, the switch greys the page and OK keeps
                  // only its state.
                  uitest::Tick(enet2, Port::IDC_SWITCH, false);
                  EXPECT_FALSE(uitest::Enabled(enet2, Port::IDC_PROGRAMMED));
                  EXPECT_FALSE(uitest::Enabled(enet2, Port::IDC_CURRENT));
                  EXPECT_FALSE(uitest::Enabled(enet2, Port::IDC_IP_ADDRESS));
                  EXPECT_FALSE(uitest::Enabled(enet2, Port::IDC_DOWNLOAD));
                  EXPECT_FALSE(uitest::Enabled(enet2, Port::IDC_IP_LABEL));
                  uitest::Click(sheet, IDOK);
                }),
            IDOK);
  EXPECT_EQ(Enet(0).GetEnabled(), 0);
  EXPECT_EQ(Enet(1).GetEnabledState(), 0);
  EXPECT_EQ(Enet(1).GetEnabled(), 1);
  EXPECT_STREQ(Enet(1).GetConfigedIPAddress(), "10.0.1.6");
  EXPECT_EQ(Enet(1).GetChangedFlag(), 0);
  // ENET 1 showed its current values: they are not taken as programmed.
  EXPECT_STREQ(Enet(0).GetConfigedIPAddress(), "0.0.0.0");
  EXPECT_EQ(m_frame.GetNetworkSettingsChanged(), 0);
}

TEST_F(PortSettingsTest, AProgrammedChangeMarksThePortAndTheFrame) {
  Start("");
  SetEnet2("10.0.1.5", "10.0.1.6", "10.0.1.1", "255.255.255.0");
  uitest::ModalScript script;
  Run(1, script, [](CWnd& sheet) {
    CDialog& enet2 = PageOf(sheet, 2);
    uitest::Click(enet2, Port::IDC_PROGRAMMED);
    uitest::TypeAddress(enet2, Port::IDC_IP_ADDRESS, "10.0.1.99");
    uitest::Click(sheet, IDOK);
  });
  EXPECT_STREQ(Enet(1).GetConfigedIPAddress(), "10.0.1.99");
  EXPECT_EQ(Enet(1).GetChangedFlag(), 1);
  EXPECT_EQ(Enet(1).GetEnabled(), 1);
  EXPECT_EQ(m_frame.GetNetworkSettingsChanged(), 1);
}

TEST_F(PortSettingsTest, AFrameBeingAddedShowsProgrammedValuesAndClearsFlagB) {
  Start("");
  Enet(0).SetConfigedIPAddress("10.0.0.9");
  uitest::ModalScript script;
  Run(0, script, [&](CWnd& sheet) {
    // Every page was made when the sheet opened.
    EXPECT_EQ(Enet(0).GetConfigedFlagB(), 0);
    EXPECT_EQ(Enet(1).GetConfigedFlagB(), 0);
    CDialog& enet1 = PageOf(sheet, 1);
    EXPECT_TRUE(uitest::Checked(enet1, Port::IDC_PROGRAMMED));
    EXPECT_FALSE(uitest::Enabled(enet1, Port::IDC_CURRENT));
    EXPECT_TRUE(uitest::Visible(enet1, Port::IDC_DOWNLOAD));
    EXPECT_STREQ(uitest::Text(enet1, Port::IDC_IP_ADDRESS), "10.0.0.9");
    Enet(0).SetConfigedFlagB(1);
    PageOf(sheet, 0);
    PageOf(sheet, 1);
    EXPECT_EQ(Enet(0).GetConfigedFlagB(), 0);
    uitest::Click(sheet, IDCANCEL);
  });
}

TEST_F(PortSettingsTest, TheFtpPageCleansTheLoginAndChecksTheConfirmation) {
  Start("");
  m_frame.SetFtpUserName("");
  m_frame.SetFtpPassword("secret");
  uitest::ModalScript script;
  EXPECT_EQ(Run(
                1, script,
                [](CWnd& sheet) {
                  CDialog& ftp = PageOf(sheet, 0);
                  EXPECT_STREQ(uitest::Text(ftp, Ftp::IDC_USERNAME), "norvex");
                  EXPECT_STREQ(uitest::Text(ftp, Ftp::IDC_CONFIRM), "secret");
                  dialogfit::Picture(sheet, "sadira-port-settings-ftp");
                  uitest::Retype(ftp, Ftp::IDC_USERNAME, "a/b");
                  EXPECT_STREQ(uitest::Text(ftp, Ftp::IDC_USERNAME), "ab");
                  uitest::Retype(ftp, Ftp::IDC_PASSWORD, "p/w");
                  EXPECT_STREQ(uitest::Text(ftp, Ftp::IDC_PASSWORD), "pw");
                  // Leaving the page with a password that differs from its
                  // confirmation stays; so does OK.
                  auto& s = dynamic_cast<Sheet&>(sheet);
                  s.SetActivePage(1);
                  EXPECT_EQ(s.GetActiveIndex(), 0);
                  uitest::Click(sheet, IDOK);
                  EXPECT_EQ(s.GetActiveIndex(), 0);
                  // An empty password passes whatever Confirm holds.
                  uitest::Retype(ftp, Ftp::IDC_PASSWORD, "");
                  uitest::Click(sheet, IDOK);
                },
                [](uitest::ModalScript& s) {
                  s.MessageBox(
                       "Invalid Name",
                       "Name cannot contain any of the following characters, \"/\\,~.!?{}[]|%#@*&^`=+<>;:$()\",\n"
                       "or any non-printable ASCII characters.",
                       IDOK)
                      .MessageBox("Communication Settings", "Please confirm login password before continue.", IDOK)
                      .MessageBox("Communication Settings", "Please confirm login password before continue.", IDOK);
                }),
            IDOK);
  EXPECT_STREQ(m_frame.GetFtpUserName(), "ab");
  EXPECT_STREQ(m_frame.GetFtpPassword(), "");
}

TEST_F(PortSettingsTest, HelpFollowsThePageAndAnotherDeviceGetsNoPages) {
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  CStravelRouter stravel;
  CDevicePortSettingsList ports;
  ports.Assign(*stravel.GetNetworkPorts());
  Sheet sheet(&stravel, 1, &ports);
  EXPECT_EQ(sheet.GetPageCount(), 3);
  uitest::ModalScript script;
  script.Sheet("Communication Settings", [](CWnd& wnd) {
    auto& s = dynamic_cast<Sheet&>(wnd);
    const UINT topics[3] = {46, 50, 52};
    for (int page = 0; page < 3; ++page) {
      s.SetActivePage(page);
      // F1 on a page's control goes up to the sheet.
      HELPINFO info{};
      s.GetPage(page)
          ->GetDlgItem(page == 0 ? Ftp::IDC_USERNAME : Port::IDC_CURRENT)
          ->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
      EXPECT_EQ(GetHelpState().topic, topics[page]) << page;
    }
    uitest::Click(wnd, IDCANCEL);
  });
  sheet.DoModal();

  CNX_MorvessaRouter morvessa;
  Sheet other(&morvessa, 1, &ports);
  EXPECT_EQ(other.GetPageCount(), 0);
  EXPECT_EQ(other.HelpTopic(), Sheet::kSheetHelpTopic);
}

}  // namespace
