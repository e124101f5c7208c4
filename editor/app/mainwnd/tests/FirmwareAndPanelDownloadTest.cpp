// The router window's firmware upgrade of an IDE panel and the panel list's
// Download, against the engine host, the router simulator's device table
// and panel bus, the fake device shell and the test FTP server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/app/mainwnd/MainWindow.h"
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/mainwnd/tests/EditorTestSetUp.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/comm/transfer/FTPDialogEx.h"
#include "editor/link/PingAddress.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/TestArchives.h"
#include "editor/link/tests/TestServers.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "editor/ui/devicecomm/DoDownload.h"
#include "editor/widgets/NXRightClickListBox.h"
#include "platform/core/Clock.h"
#include "platform/core/FilePath.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/testing/UiHarness.h"

namespace firmware_download {

using W = CNX_TessalineMainWnd;
using namespace devicecomm_test;

// The scripts below expect this caption and these texts whole, so a change of wording in the
// program has to be made here too.
constexpr const char* kCaption = "Firmware Upgrade";
constexpr const char* kNoCommunication = "Failed to establish communication with this VPX-IDe panel.";
constexpr const char* kTypeMismatch =
    "The expected device type for the device you are attempting to upgrade its\nfirmware is not the same as the "
    "actual device type.  Do you wish to continue?";
constexpr const char* kRebootQuestion =
    "A device reboot is required for the changes to\ntake effect. Do you want to reboot the device now?";

// A ping nobody answers.
class CSilentProbe : public CPingProbe {
 public:
  const char* Name() const override { return "silent"; }
  // The send reports -1 and IsAnswer turns down whatever it is given, so no address can count as
  // reachable.
  int Send(const in_addr&) override { return -1; }
  BOOL IsAnswer(int) override { return FALSE; }
};

// Joins the simulated panel link with a real application, document and frame, and one view at a
// time. Tests write profile settings first, then call Start, add devices, and only then open a
// window.
class LiveWindowTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    router_window::StartEditorTest();
    m_context.SetLogicalCounts(64, 64);
    m_context.SetLevels({"V", "A1"}, 0x3);
    m_context.SetPreference("EditorAddress", 0);
  }
  // The probe goes first, since it may point to a local of the finished test. Windows go before
  // the document they show, and the null checks cover a test that ended before Start.
  void TearDown() override {
    SetPingProbe(nullptr);
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_view.reset();
    m_frame.reset();
    if (m_doc) m_doc->SetModifiedFlag(FALSE);
    m_doc.reset();
    m_app.reset();
    m_scope.reset();
    PanelLinkTest::TearDown();
  }
  void Start(const std::string& devices) {
    StartPanelLink(devices);
    UseFixedWaits(2, 8);
    m_app = std::make_unique<CSadiraApp>();
    m_doc = std::make_unique<CSadiraDoc>();
    m_frame = std::make_unique<CFrameWnd>();
    // A frame window deletes its own object when destroyed unless this is off; here the unique_ptr
    // owns it, and both would delete it.
    m_frame->m_bAutoDelete = FALSE;
    ASSERT_TRUE(m_frame->Create(nullptr, "Editor", WS_OVERLAPPEDWINDOW));
    m_frame->MoveWindow(0, 0, 1366, 738);
    m_frame->ShowWindow(SW_SHOW);
    // After the application, whose start sets the program's own context.
    m_scope = std::make_unique<CNX_EditorContextScope>(m_context);
  }
  // An IDE panel (firmware 7.80) at address 0x1F.
  CXYControlPanel* AddIdePanel() {
    auto* panel = new CXYControlPanel;
    panel->ChangePanelModel(57);
    panel->SetPanelId(0x1F);
    panel->SetPanelName("IDE Desk");
    // The version is stored as a number times 100: 0x30C is 780, shown as 7.80.
    panel->SetFirmwareVersion(0x30C);
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_GE(m_doc->GetDeviceList()->AddDevice(panel), 0);
    return panel;
  }
  // Creates the window at the first call and fills its tree only then, so devices must be added
  // before it. m_view owns the window; m_router is the same object under its own type, taken
  // before the move.
  W& RouterWindow() {
    if (!m_router) {
      std::unique_ptr<W> view = W::Create(m_frame.get(), m_doc.get());
      m_router = view.get();
      m_view = std::move(view);
      CRect client;
      m_frame->GetClientRect(&client);
      m_router->MoveWindow(&client);
      m_router->RebuildDeviceTree();
      uitest::Drain();
    }
    return *m_router;
  }
  // Looks only at the direct children of top-level items. With several links to the device the
  // last one stays selected; with none the selection does not change.
  void SelectDevice(const CNX_DownloadableDevice* device) {
    CMultiColumnTreeCtrl& tree = *RouterWindow().GetDeviceTree();
    for (HTREEITEM r = tree.GetRootItem(); r; r = tree.GetNextSiblingItem(r))
      for (HTREEITEM c = tree.GetChildItem(r); c; c = tree.GetNextSiblingItem(c))
        if (RouterWindow().GetItemRecord(c) && RouterWindow().GetItemRecord(c)->pDevice == device) tree.SelectItem(c);
  }
  std::string Package(const char* name) {
    const std::string path = testenv::MakeTempDir("firmware") + "/" + name;
    EXPECT_TRUE(MakeZip(path, {{"kernel.bin", "kernel"}}));
    return path;
  }
  // The script is filled before the command is sent, because SendMessage does not return until the
  // upgrade's dialogs are over.
  void Upgrade(const std::function<void(uitest::ModalScript&)>& script) {
    uitest::ModalScript s(600000);
    script(s);
    RouterWindow().SendMessage(WM_COMMAND, W::ID_FIRMWARE_UPGRADE, 0);
    uitest::Drain();
  }
  // Keeps the received lines whose verdict starts with "reboot", so "reboot 1F" is returned with
  // its address.
  std::vector<std::string> Reboots() const {
    std::vector<std::string> out;
    for (const auto& l : m_sim.Log())
      if (l.dir == "RX" && l.verdict.compare(0, 6, "reboot") == 0) out.push_back(l.verdict);
    return out;
  }

  // Declared before m_scope, which is built on it, so that it is also destroyed after it.
  CNX_EditorContextFixture m_context;
  std::unique_ptr<CNX_EditorContextScope> m_scope;
  std::unique_ptr<CSadiraApp> m_app;
  std::unique_ptr<CSadiraDoc> m_doc;
  std::unique_ptr<CFrameWnd> m_frame;
  std::unique_ptr<CView> m_view;
  W* m_router = nullptr;
};

TEST_F(LiveWindowTest, AnAddressThatAnswersNoPingEndsTheUpgrade) {
  // The simulator does have a panel at 1F, so the upgrade can fail only through the silent ping.
  Start("device 1F panel=0900,0,30C,101,0,39,0 net=127.0.0.1,127.0.0.1,255.0.0.0\n");
  CSilentProbe silent;
  SetPingProbe(&silent);
  SelectDevice(AddIdePanel());
  Upgrade([&](uitest::ModalScript& s) {
    s.FileDialog(Package("K-VOB-W_2_15.zip").c_str());
    s.MessageBox(kCaption, kNoCommunication, IDOK);
  });
  EXPECT_TRUE(Reboots().empty());
}

TEST_F(LiveWindowTest, ATypeMismatchAsksAndNoEndsTheUpgrade) {
  // No panel answers at the address.
  Start("device 2 type=0B01\n");
  SelectDevice(AddIdePanel());
  Upgrade([&](uitest::ModalScript& s) {
    s.FileDialog(Package("K-VOB-W_2_15.zip").c_str());
    s.MessageBox(kCaption, kTypeMismatch, IDNO);
  });
  // The panel was asked once before the mismatch question came up.
  EXPECT_EQ(Sent("M?1F,?,").size(), 1u);
  EXPECT_TRUE(Sent("J:0,1F,?,2,F").empty()) << "nothing after the No";
}

TEST_F(LiveWindowTest, ACompletedUpgradeRebootsThePanel) {
  // The servers are beside the test program; the engine's fixture moved
  // the program's folder.
  char exe[4096] = "";
  // readlink writes no end mark; the zeroed buffer and the size less one keep the path terminated.
  ASSERT_GT(::readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  for (const char* server : {"telnetsim", "ftpserver"}) {
    const std::string link = std::string(GetProgramDir().GetString()) + "/" + server;
    ::unlink(link.c_str());
    // symlink fails when the name exists, hence the unlink before it.
    ASSERT_EQ(::symlink((std::string(PathFolder(exe).GetString()) + "/" + server).c_str(), link.c_str()), 0);
  }
  SetTimeScale(0.1);
  TestServer shell;
  FtpServer ftp;
  ASSERT_TRUE(shell.Start("telnetsim", "\"password\": \"secret\", \"flash\": \"Flash size: 16 MB\""));
  ASSERT_TRUE(ftp.Start());
  // The ports are known only once the servers run, so they are written to the profile here, before
  // Start and the upgrade.
  WriteProfileInt("DeviceNetwork", "TelnetPort", shell.Port());
  WriteProfileInt("DeviceNetwork", "FtpPort", ftp.Port());
  Start("device 1F panel=0900,0,30C,101,0,39,0 net=127.0.0.1,127.0.0.1,255.0.0.0 ftp=dev,c2VjcmV0\n");
  SelectDevice(AddIdePanel());
  CString title;
  Upgrade([&](uitest::ModalScript& s) {
    s.FileDialog(Package("K-VOB-W_2_15_beta.zip").c_str());
    // The title is read while the dialog is open. Nothing is clicked, so the dialog has to close
    // by itself.
    s.Dialog(CFTPDialogEx::IDD, [&](CDialog& d) { d.GetWindowText(title); });
    s.MessageBox(kCaption, kRebootQuestion, IDYES);
  });
  SetTimeScale(1.0);
  // The version and the suffix come from the package name: "_2_15_beta" becomes "2.15  beta", with
  // two spaces.
  EXPECT_STREQ(title, "Upgrade VPX-IDe panel to 2.15  beta");
  EXPECT_EQ(ReadFile(ftp.Root() + "/devfs:/kernel.bin"), "kernel");
  // The reboot may reach the simulator's log after the command has returned, so the test waits for
  // it.
  ASSERT_TRUE(uitest::WaitFor([&] { return !Reboots().empty(); }, 20000));
  EXPECT_EQ(Reboots(), (std::vector<std::string>{"reboot 1F"}));
}

TEST_F(LiveWindowTest, ThePanelListsDownloadReachesThePanelBus) {
  WriteProfileInt("Preferences", "Quillon", 1);
  CMainWindow::RegisterForms();
  Start("device 5 panel=0900,0,10D,1,0,6,0\n");
  auto* panel = new CXYControlPanel;
  panel->ChangePanelModel(6);
  panel->SetPanelId(5);
  panel->SetPanelName("STUDIO");
  panel->SetFirmwareVersion(0x10D);
  ASSERT_GE(m_doc->GetDeviceList()->AddDevice(panel), 0);
  // Puts "Needs Download" in the panel's line; the last check expects the download to have removed
  // it.
  m_doc->GetDeviceList()->SetPanelState(5, CNX_DeviceList::kPanelNeedsDownload);
  std::unique_ptr<CMainWindow> view = CMainWindow::Create(CMainWindow::IDD_PANELS, m_frame.get(), m_doc.get());
  ASSERT_TRUE(view);
  CMainWindow* window = view.get();
  m_view = std::move(view);
  uitest::Drain();
  ASSERT_TRUE(uitest::Enabled(*window->GetForm(), CMainWindow::IDC_DOWNLOAD));
  {
    uitest::ModalScript script(120000);
    script.Dialog(CAboutToDownload::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
    // The empty handler lets the download run until the dialog ends itself.
    script.Dialog(CDoDownload::IDD, [](CDialog&) {});
    script.MessageBoxContaining("successfully downloaded", IDOK);
    uitest::Click(*window->GetForm(), CMainWindow::IDC_DOWNLOAD);
    uitest::Drain();
  }
  EXPECT_EQ(Sent("MP0,5,").size(), 1u);
  CString line;
  window->GetPanelList()->GetText(0, line);
  // Find returns -1 when the text is not in the line.
  EXPECT_EQ(line.Find("Needs Download"), -1) << line.GetString();
}

}  // namespace firmware_download
