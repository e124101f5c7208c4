// The router window's poll, discovery and a panel download against the
// engine host and the router simulator's device table and panel bus: what
// an entire-system poll brings into the document and the Status column,
// which commands send no router-link query (the simulator's log), the
// workstation's poll without a question, the offer to delete legacy
// frames, the devices a discovery adds, and a panel's download on the bus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/mainwnd/tests/EditorTestSetUp.h"
#include "editor/comm/transfer/DownloadFileDlg.h"
#include "editor/comm/transfer/NX_DownloadGenericFile.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/comm/poll/NX_AltrivonPollOperations.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/model/devicelist/DatabaseFiles.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/families/pindral/PindralGateway.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/frames/NX_UnknownRouterFrame.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "editor/ui/devicecomm/AboutToPoll.h"
#include "editor/ui/devicecomm/DiscoverDeviceDlg.h"
#include "editor/ui/devicecomm/NX_DownloadDevice.h"
#include "editor/ui/devicecomm/NX_PollProgressWnd.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"
#include "tools/demodb/DemoDevices.h"

namespace {

using W = CNX_TessalineMainWnd;

// Every slot of the frame-definition query answers at once.
std::string EmptySlots() {
  std::string lines;
  for (int s = 0; s < 16; ++s) {
    char line[32];
    std::snprintf(line, sizeof line, "slot %X empty\n", s);
    lines += line;
  }
  return lines;
}

constexpr const char* kFrame5 = "device 5 type=0106 frame=2,8,30,1,1234\n";
constexpr const char* kPanel14 = "device 14 panel=0900,0,10D,1,1234,6,0\n";

class RouterWindowPollTest : public PanelLinkTest {
 protected:
  void SetUp() override {
    PanelLinkTest::SetUp();
    router_window::StartEditorTest();
    CResourceTable::Get().SetFolder(SHELL_RESOURCES);
    CNX_PollProgressWnd::RegisterResources();
    // The legacy search is not part of these polls.
    ::WriteProfileInt("Preferences", "DeleteLegacy", 1);
  }
  void TearDown() override {
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_viewOwner.reset();  // its window went with the frame's
    m_frame.reset();
    if (m_doc) m_doc->SetModifiedFlag(FALSE);
    m_doc.reset();
    m_app.reset();
    PanelLinkTest::TearDown();
  }
  // The simulator with the table, the document and the window.
  void Start(const std::string& devices, const std::vector<std::string>& simArgs = {}) {
    StartPanelLink(devices + EmptySlots(), simArgs);
    UseFixedWaits(2, 8);
    m_app = std::make_unique<CSadiraApp>();
    m_doc = std::make_unique<CSadiraDoc>();
    m_frame = std::make_unique<CFrameWnd>();
    m_frame->m_bAutoDelete = FALSE;
    ASSERT_TRUE(m_frame->Create(nullptr, "Router window", WS_OVERLAPPEDWINDOW));
    std::unique_ptr<W> view = W::Create(m_frame.get(), m_doc.get());
    ASSERT_TRUE(view);
    m_view = view.get();
    m_viewOwner = std::move(view);
    // The window fills the frame, as the editor's main frame lays it out.
    m_frame->MoveWindow(0, 0, 1366, 738);
    m_frame->ShowWindow(SW_SHOW);
    CRect client;
    m_frame->GetClientRect(&client);
    m_view->MoveWindow(&client);
    uitest::Drain();
  }
  CNX_DeviceList& Devices() { return *m_doc->GetDeviceList(); }
  void Rebuild() {
    m_view->RebuildDeviceTree();
    uitest::Drain();
  }
  void Command(UINT id) {
    m_view->SendMessage(WM_COMMAND, id, 0);
    uitest::Drain();
  }
  // How many lines of the router link's poll the simulator received.
  size_t PollQueries() { return Sent("I?").size() + Sent("T,").size(); }
  CMultiColumnTreeCtrl& Tree() { return *m_view->GetDeviceTree(); }
  // The item of a device at any depth (a combiner system's members sit
  // below it).
  HTREEITEM DeepItemOf(const CNX_DownloadableDevice* d, HTREEITEM parent = nullptr) {
    for (HTREEITEM c = parent ? Tree().GetChildItem(parent) : Tree().GetRootItem(); c; c = Tree().GetNextSiblingItem(c)) {
      if (m_view->GetItemRecord(c) && m_view->GetItemRecord(c)->pDevice == d) return c;
      if (const HTREEITEM found = DeepItemOf(d, c)) return found;
    }
    return nullptr;
  }
  HTREEITEM ItemOf(const CNX_DownloadableDevice* d) {
    HTREEITEM found = nullptr;
    for (HTREEITEM r = Tree().GetRootItem(); r && !found; r = Tree().GetNextSiblingItem(r))
      for (HTREEITEM c = Tree().GetChildItem(r); c && !found; c = Tree().GetNextSiblingItem(c))
        if (m_view->GetItemRecord(c) && m_view->GetItemRecord(c)->pDevice == d) found = c;
    return found;
  }

  std::unique_ptr<CSadiraApp> m_app;
  std::unique_ptr<CSadiraDoc> m_doc;
  std::unique_ptr<CFrameWnd> m_frame;
  W* m_view = nullptr;
  std::unique_ptr<W> m_viewOwner;
};

TEST_F(RouterWindowPollTest, TheEntireSystemPollBringsEveryDeviceWithItsStatus) {
  Start(std::string(kFrame5) + kPanel14);
  m_doc->SetModifiedFlag(FALSE);
  {
    uitest::ModalScript script(120000);
    script.Dialog(CAboutToPoll::IDD, [](CDialog& d) {
      EXPECT_TRUE(uitest::Checked(d, CAboutToPoll::IDC_ENTIRE));
      EXPECT_FALSE(uitest::Enabled(d, CAboutToPoll::IDC_SELECTED));
      uitest::Click(d, IDOK);
    });
    Command(W::ID_POLL);
  }
  ASSERT_EQ(Devices().GetCount(), 2);
  EXPECT_NE(Devices().FindDeviceByNumber(0, 5), nullptr);
  EXPECT_NE(Devices().FindPanelByAddress(0x14), nullptr);
  Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
    const HTREEITEM h = ItemOf(d);
    EXPECT_NE(h, nullptr);
    if (h) {
      EXPECT_EQ(Tree().GetSubItemText(h, 3),
                CString(CNX_DevicePollResult::StatusText(Devices().GetDeviceStatus(d->GetDeviceID()))));
    }
    return true;
  });
  EXPECT_TRUE(m_doc->IsModified());
  EXPECT_EQ(m_view->GetPolledMarker(), 1);
  EXPECT_TRUE(m_view->IsWindowEnabled());
  uitest::Screenshot(*m_frame, testenv::ArtifactPath("router-window-after-poll.png").c_str());
}

// Runs an action on its timer while the test waits inside the poll.
class CTicker : public CWnd {
 public:
  explicit CTicker(std::function<void()> onTick) : m_onTick(std::move(onTick)) {
    CRect rc(0, 0, 10, 10);
    CreateEx(0, nullptr, "ticker", WS_OVERLAPPED, rc, nullptr, 0);
    SetTimer(1, 20);
  }
  ~CTicker() override {
    if (GetSafeHwnd()) DestroyWindow();
  }

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == WM_TIMER) {
      m_onTick();
      *pResult = 0;
      return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
  }

 private:
  std::function<void()> m_onTick;
};

TEST_F(RouterWindowPollTest, AbortInTheProgressWindowLeavesTheListAsItWas) {
  Start(std::string(kFrame5) + kPanel14);
  m_doc->SetModifiedFlag(FALSE);
  bool seen = false, enabled = false;
  CTicker ticker([&] {
    if (seen) return;
    const HWND h = ::FindWindow(nullptr, "Searching for Downloadable Devices...");
    CWnd* progress = h ? CWnd::FromHandle(h) : nullptr;
    if (!progress) return;
    seen = true;
    CWnd* abort = progress->GetDlgItem(CNX_PollProgressWnd::IDC_ABORT);
    enabled = abort && abort->IsWindowEnabled() && progress->IsWindowEnabled();
    if (enabled) uitest::Click(*progress, CNX_PollProgressWnd::IDC_ABORT);
  });
  {
    uitest::ModalScript script(120000);
    script.Dialog(CAboutToPoll::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
    Command(W::ID_POLL);
  }
  EXPECT_TRUE(seen);
  EXPECT_TRUE(enabled) << "the progress window stays usable while the view is disabled";
  EXPECT_EQ(Devices().GetCount(), 0);
  EXPECT_FALSE(m_doc->IsModified());
  EXPECT_EQ(m_view->GetPolledMarker(), 0);
}

// The objects on the screen a reader can put the keyboard on that tell it
// no name (a table's cells are read with their column's heading).
void CollectUnnamedFocusable(const uitest::AccessibleNode& n, std::vector<std::string>& out) {
  if (n.Has("invisible")) return;
  if (n.name.empty() && n.row < 0 && (n.Has("focusable") || n.Has("focused"))) out.push_back(n.role);
  for (const uitest::AccessibleNode& c : n.children) CollectUnnamedFocusable(c, out);
}

// A poll started by Space on Poll gives the keyboard back to Poll when it
// ends, and what a reader then finds focused is that button by its name.
TEST_F(RouterWindowPollTest, APollStartedBySpaceOnPollGivesTheFocusBackToPoll) {
  Start(kFrame5);
  CWnd* poll = m_view->GetDlgItem(W::IDC_POLL);
  ASSERT_NE(poll, nullptr);
  poll->SetFocus();
  uitest::Drain();
  ASSERT_EQ(CWnd::GetFocus(), poll);
  {
    uitest::ModalScript script(120000);
    script.Dialog(CAboutToPoll::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
    uitest::Key(poll, VK_SPACE);
    uitest::Drain();
    EXPECT_EQ(script.Pending(), 0);
  }
  ASSERT_NE(Devices().FindDeviceByNumber(0, 5), nullptr) << "the poll ran";
  // The progress window has gone; the window manager activates the frame.
  m_frame->SetActiveWindow();
  uitest::Drain();
  EXPECT_EQ(CWnd::GetFocus(), poll);
  const uitest::AccessibleNode read = uitest::ReadAccessible(m_frame.get());
  std::vector<std::string> unnamed;
  CollectUnnamedFocusable(read, unnamed);
  EXPECT_EQ(uitest::FocusedAccessible(read), std::vector<std::string>{"PushButton 'Poll'"}) << uitest::DumpAccessible(read);
  EXPECT_EQ(unnamed, std::vector<std::string>{}) << uitest::DumpAccessible(read);
}

TEST_F(RouterWindowPollTest, CommandsThatSendNoRouterLinkQuery) {
  Start(kFrame5);
  CNX_DownloadableDevice* mc = CNX_DownloadableDevice::CreateDevice(0x33);
  ASSERT_GE(Devices().AddDevice(mc), 0);
  CDeviceTree& tree = Devices().GetDeviceTree();
  tree.Reset();
  CDeviceTree::Node* empty =
      tree.AppendChild(tree.GetRoot(), CDeviceTreeItem(tree.GetIDManager().AllocateID(-1), CDeviceTreeItem::kFolder, "Empty"));
  Rebuild();
  const size_t before = PollQueries();
  // Poll Selected on a master-control frame only.
  const HTREEITEM h = ItemOf(mc);
  ASSERT_NE(h, nullptr);
  Tree().SelectItem(h);
  Command(W::ID_POLL_SELECTED);
  EXPECT_EQ(PollQueries(), before);
  EXPECT_EQ(Devices().GetCount(), 1);
  // A folder with no links.
  Tree().SelectItem(m_view->FindItemOfNode(empty->item.m_nID));
  Command(W::ID_POLL_FOLDER);
  EXPECT_EQ(PollQueries(), before);
  EXPECT_EQ(Devices().GetCount(), 1) << "a poll that brings nothing leaves the list";
}

TEST_F(RouterWindowPollTest, TheWorkstationPollsWithoutAQuestion) {
  Start(kFrame5);
  m_app->m_nTrvOperation = 2;
  m_app->m_bHaveAction = TRUE;
  m_app->m_options.action = {{"poll", ""}};
  m_app->m_bRequestedDatabaseFound = FALSE;
  {
    uitest::ModalScript none;
    m_view->RunCommandLineActions();
    uitest::Drain();
  }
  EXPECT_EQ(Devices().GetCount(), 0) << "a missing workstation database runs no action";
  m_app->m_bRequestedDatabaseFound = TRUE;
  {
    uitest::ModalScript none(120000);
    m_view->RunCommandLineActions();
    uitest::Drain();
  }
  EXPECT_EQ(Devices().GetCount(), 1);
  EXPECT_GT(Sent("I?").size(), 0u);
}

TEST_F(RouterWindowPollTest, LegacyFramesGoOnYes) {
  Start(kFrame5);
  ::WriteProfileInt("Preferences", "DeleteLegacy", 2);
  auto* legacy = dynamic_cast<CNX_UnknownRouterFrame*>(CNX_DownloadableDevice::CreateDevice(0x31));
  ASSERT_NE(legacy, nullptr);
  legacy->SetReportedConfiguration(-1, 0, 16, 16, 0, 0);
  ASSERT_GE(Devices().AddDevice(legacy), 0);
  Rebuild();
  {
    uitest::ModalScript script(120000);
    script.Dialog(CAboutToPoll::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
    script.MessageBox("", "Would you like to delete any Legacy Frames found from the poll.", IDYES);
    Tree().ClearSelection();
    Command(W::ID_POLL);
  }
  bool anyLegacy = false;
  Devices().WalkDevices([&](CNX_DownloadableDevice* d) {
    anyLegacy = anyLegacy || d->GetDeviceType() == 0x31;
    return true;
  });
  EXPECT_FALSE(anyLegacy);
  EXPECT_NE(Devices().FindDeviceByNumber(0, 5), nullptr);
}

TEST_F(RouterWindowPollTest, DiscoverAddsTheAnnouncedDevicesMarkedDiscovered) {
  Start("device 5 type=0106\n");
  {
    uitest::ModalScript script(120000);
    script.Dialog(DiscoverDeviceDlg::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
    Command(W::ID_DISCOVER);
  }
  const CNX_DownloadableDevice* frame = Devices().FindDeviceByNumber(0, 5);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetProvisional(), 1);
  EXPECT_NE(ItemOf(frame), nullptr) << "the tree shows it";
}

TEST_F(RouterWindowPollTest, APanelDownloadReachesThePanelBus) {
  Start("device 5 panel=0900,0,10D,1,0,6,0\n");
  // The panel's keys check against a logical database of 64 x 64 (the
  // document here has no engine to tell its counts).
  CNX_EditorContextFixture context;
  context.SetLogicalCounts(64, 64);
  context.SetLevels({"V", "A1"}, 0x3);
  context.SetPreference("EditorAddress", 0);
  CNX_EditorContextScope scope(context);
  auto* panel = new CXYControlPanel;
  panel->ChangePanelModel(6);
  panel->SetPanelId(5);
  panel->SetPanelName("STUDIO");
  panel->SetFirmwareVersion(0x10D);
  ASSERT_GE(Devices().AddDevice(panel), 0);
  Devices().SetDeviceStatus(panel->GetDeviceID(), 4, 0);
  Rebuild();
  const HTREEITEM h = ItemOf(panel);
  ASSERT_NE(h, nullptr);
  Tree().SelectItem(h);
  {
    uitest::ModalScript script(120000);
    script.Dialog(CAboutToDownload::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
    script.Dialog(CNX_DownloadDevice::IDD, [](CDialog&) {});
    script.MessageBox(nullptr, "The device was successfully downloaded.", IDOK);
    Command(W::ID_DOWNLOAD);
  }
  EXPECT_EQ(Sent("MP0,5,").size(), 1u);
  EXPECT_EQ(Devices().GetDeviceStatus(panel->GetDeviceID()), CNX_DownloadDevice::kOK);
}

TEST_F(RouterWindowPollTest, TheDemosDevicesAnswerThePoll) {
  const std::string path = DbPath("demo-devices.txt");
  ASSERT_EQ(demosite::WriteSimulatorDevices(path), "");
  std::ifstream in(path);
  const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Start(table);
  demosite::BuildDemoDevices(Devices());
  Rebuild();
  {
    uitest::ModalScript script(120000);
    script.Dialog(CAboutToPoll::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
    Tree().ClearSelection();
    Command(W::ID_POLL);
  }
  EXPECT_EQ(m_view->GetPolledMarker(), 1);
  // Every device of the demo is still there, and the frames and panels the
  // poll looks at answered.
  EXPECT_GE(Devices().GetCount(), static_cast<int>(demosite::DemoDeviceTable().size()));
  // Every answering device is one the demo lists: none comes back as new
  // (the KMT did, beside the listed one "Not Found").
  int answered = 0;
  Devices().WalkDevices([&](CNX_DownloadableDevice* device) {
    const int status = Devices().GetDeviceStatus(device->GetDeviceID());
    if (status == 2) ++answered;
    EXPECT_NE(status, 3) << "device " << device->GetDeviceID() << " of type " << device->GetDeviceType();
    return true;
  });
  EXPECT_GT(answered, 0);
  // Every device the demo gives a simulator line is found: none is left
  // "Not Found" (1). A frame goes by its frame name, any other device by
  // the name the tree shows.
  std::map<std::string, int> statuses;
  Devices().WalkDevices([&](CNX_DownloadableDevice* device) {
    DeviceInfo info;
    device->GetDeviceInfo(info);
    CString name = info.strType;
    if (auto* frame = dynamic_cast<CNX_RouterFrame*>(device)) frame->GetFrameName(name);
    statuses[name.GetString()] = Devices().GetDeviceStatus(device->GetDeviceID());
    return true;
  });
  for (const demosite::DemoDevice& d : demosite::DemoDeviceTable()) {
    if (*d.simulatorLine == '\0') continue;
    SCOPED_TRACE(d.name);
    ASSERT_EQ(statuses.count(d.name), 1u);
    EXPECT_NE(statuses[d.name], 1);
  }
  // Both gateways were uploaded from their files in the simulator's store.
  int gateways = 0;
  Devices().WalkDevices([&](CNX_DownloadableDevice* device) {
    if (device->GetDeviceType() != 0x4A) return true;
    ++gateways;
    EXPECT_EQ(Devices().GetDeviceStatus(device->GetDeviceID()), 2)
        << static_cast<CPindralGateway*>(device)->GetFrameId();
    return true;
  });
  EXPECT_EQ(gateways, 2);
  uitest::Screenshot(*m_frame, testenv::ArtifactPath("router-window-demo-poll.png").c_str());
}

// The demo's simulated Altrivon frames, as the editor opens them from the
// demo's device file, against the demo's simulator table (its CRCs those of
// the database this test's engine opened): the poll before any download
// finds each OK, a download of each is taken without the Meshline warning,
// and the poll after it finds each OK again.
TEST_F(RouterWindowPollTest, TheDemosAltrivonFramesPollOkBeforeAndAfterADownload) {
  const std::string path = DbPath("demo-devices.txt");
  ASSERT_EQ(demosite::WriteSimulatorDevices(path, "live.da4"), "");
  std::ifstream in(path);
  const std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Start(table, {"--files", DbPath("files")});
  RegisterAltrivonPollOperations();
  {
    CNX_DeviceList built;
    demosite::BuildDemoDevices(built);
    const std::string file = DbPath("demo.dev");
    std::unique_ptr<CNX_DeviceList> loaded;
    ASSERT_EQ(WriteDeviceFile(file.c_str(), built), kStoredFileOk);
    ASSERT_EQ(ReadDeviceFile(file.c_str(), loaded), kStoredFileOk);
    Devices() = *loaded;
  }
  Rebuild();
  // The poll brings the frames back as new objects: they are looked up by
  // their frame IDs each time.
  const auto frame = [&](int nFrameID) {
    return dynamic_cast<CNX_AltrivonFrame*>(Devices().FindDeviceByNumber(CNX_DeviceList::kFrames, nFrameID));
  };
  const int kFrameIDs[] = {1, 2, 4};
  for (int nFrameID : kFrameIDs) ASSERT_NE(frame(nFrameID), nullptr) << nFrameID;
  const auto pollAll = [&] {
    uitest::ModalScript script(120000);
    script.Dialog(CAboutToPoll::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
    // Each frame's thread file is fetched.
    for (int i = 0; i < 3; ++i) script.Dialog(CDownloadFileDlg::IDD, [](CDialog&) {});
    Tree().ClearSelection();
    Command(W::ID_POLL);
    EXPECT_EQ(script.Pending(), 0);
  };
  // The status and the thread status: the Status column says "OK".
  const auto expectOk = [&](const char* when) {
    for (int nFrameID : kFrameIDs) {
      ASSERT_NE(frame(nFrameID), nullptr) << when << ": Altrivon " << nFrameID;
      EXPECT_EQ(Devices().GetDeviceStatus(frame(nFrameID)->GetDeviceID()), 2) << when << ": Altrivon " << nFrameID;
      const HTREEITEM h = DeepItemOf(frame(nFrameID));
      ASSERT_NE(h, nullptr) << when << ": Altrivon " << nFrameID;
      EXPECT_EQ(std::string(Tree().GetSubItemText(h, 3)), "OK") << when << ": Altrivon " << nFrameID;
    }
  };
  pollAll();
  expectOk("before a download");
  for (int nFrameID : kFrameIDs) {
    SCOPED_TRACE(nFrameID);
    const HTREEITEM h = DeepItemOf(frame(nFrameID));
    ASSERT_NE(h, nullptr);
    Tree().SelectItem(h);
    uitest::ModalScript script(120000);
    script.Dialog(CAboutToDownload::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
    script.Dialog(CNX_DownloadDevice::IDD, [](CDialog&) {});
    // Altrivon 1 and 2 tie lines through Meshline: their file goes first.
    if (nFrameID != 4) script.Dialog(CNX_DownloadGenericFile::IDD, [](CDialog&) {});
    script.MessageBox(nullptr, "The device was successfully downloaded.", IDOK);
    Command(W::ID_DOWNLOAD);
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(Devices().GetDeviceStatus(frame(nFrameID)->GetDeviceID()), CNX_DownloadDevice::kOK);
    // The frame now holds the CRC the editor set.
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "T,0,%X,3,:,", static_cast<unsigned>(nFrameID));
    EXPECT_EQ(Sent(prefix).size(), 1u) << prefix;
  }
  pollAll();
  expectOk("after the downloads");
  uitest::Screenshot(*m_frame, testenv::ArtifactPath("router-window-demo-altrivon-poll.png").c_str());
}

}  // namespace
