// The device discovery against the engine host and the router simulator:
// the panel sweep's times on the wire, the rows that set what answered
// against the database (found, mismatched, doubled, not found, new), their
// colours, the devices "Add Newly Discovered" puts into the database, and
// the names a closed discovery leaves out of it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/link/NX_DownloadableDeviceInterface.h"
#include "editor/comm/poll/NX_DevicePoll.h"
#include "editor/comm/poll/NX_DevicePollFamilies.h"
#include "editor/link/tests/PanelLinkTest.h"
#include "editor/link/tests/RelayWindow.h"
#include "editor/ui/devicecomm/DiscoverDeviceDlg.h"
#include "editor/ui/devicecomm/NX_PollProgressWnd.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/panels/ControlPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/CopyDataRelay.h"
#include "engine/RouterEngine.h"
#include "engine/tests/LiveFixture.h"
#include "platform/core/Clock.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Document.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using D = DiscoverDeviceDlg;

// The Altrivon family as far as the discovery needs it: frame 7 says it is
// in combiner system 0, the others in none.
class CCombinerAnswers : public CNX_AltrivonPollFamily {
 public:
  std::vector<int> asked;
  int CheckDetectedConfiguration(CNX_AltrivonFrame&, CNX_DownloadableDeviceInterface&, int) override { return 0; }
  int QueryFrameState(CNX_DownloadableDeviceInterface&, int) override { return 0; }
  void ClearFrameState(CNX_DownloadableDeviceInterface&, int, WORD) override {}
  int UploadDetectedConfiguration(CNX_AltrivonFrame&, CNX_DownloadableDeviceInterface&, int) override { return 0; }
  int PollFrame(CNX_AltrivonFrame&, CNX_DownloadableDeviceInterface&, int) override { return 0; }
  int RetrieveProgrammedConfiguration(CNX_AltrivonFrame&, CNX_DownloadableDeviceInterface&, int) override {
    return 0;
  }
  int QueryCombinerSystemID(CNX_AltrivonFrame& frame, CNX_DownloadableDeviceInterface&, int nFrameID) override {
    asked.push_back(nFrameID);
    if (nFrameID != 7) return 0;
    frame.SetCombinerSystemID(0);
    return 1;
  }
};

CNX_DownloadableDeviceInterface* MakeAltrivonChannel(CWnd* pParent) {
  return new CNX_DownloadableDeviceInterface(pParent);
}

// Runs an action on its timer while the test waits inside a modal loop.
class CTicker : public CWnd {
 public:
  explicit CTicker(std::function<void()> onTick) : m_onTick(std::move(onTick)) {
    CRect rc(0, 0, 10, 10);
    CreateEx(0, nullptr, "ticker", WS_OVERLAPPED, rc, nullptr, 0);
    SetTimer(1, 50);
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

// One row as the user reads it.
// The database's index names as far as a test needs them: every name that
// reaches the table is kept, in order.
class CIndexNameTable : public CNX_NullEditorContext {
 public:
  BOOL GetIndexName(int nIndex, CString& strName) const override {
    if (nIndex < 0 || nIndex >= GetIndexCount()) return FALSE;
    strName = names[static_cast<size_t>(nIndex)].c_str();
    return TRUE;
  }
  int GetIndexCount() const override { return static_cast<int>(names.size()); }
  int AddIndexName(LPCTSTR lpszName) override {
    if (CNX_IndexNameAdditionsHeld::IsHeld()) return CNX_EditorContext::AddIndexName(lpszName);
    const auto it = std::find(names.begin(), names.end(), lpszName);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.emplace_back(lpszName);
    return GetIndexCount() - 1;
  }
  std::vector<std::string> names;
};

struct Row {
  std::string devices, type, id, hw, sw, status;
  bool checked = false;
  bool operator==(const Row& o) const {
    return devices == o.devices && type == o.type && id == o.id && hw == o.hw && sw == o.sw && status == o.status &&
           checked == o.checked;
  }
};
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{" << r.devices << " | " << r.type << " | " << r.id << " | " << r.hw << " | " << r.sw << " | "
            << r.status << (r.checked ? " | checked}" : "}");
}

std::vector<Row> Rows(D& dlg) {
  CListCtrl& list = dlg.GetList();
  std::vector<Row> rows;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    auto text = [&](int c) { return std::string(list.GetItemText(i, c).GetString()); };
    rows.push_back({text(0), text(1), text(2), text(3), text(4), text(5), list.GetCheck(i) != FALSE});
  }
  return rows;
}

// The background the user sees in a row: right of the "ID" text.
QColor RowColour(D& dlg, int nRow) {
  CListCtrl& list = dlg.GetList();
  CRect r;
  list.GetSubItemRect(nRow, D::kColID, LVIR_BOUNDS, r);
  CPoint pt(r.right - 4, r.top + 2);
  list.ClientToScreen(&pt);
  dlg.ScreenToClient(&pt);
  return uitest::Grab(dlg).pixelColor(pt.x, pt.y);
}

// Every slot of the frame-definition query answers at once.
std::string EmptySlotsFrom(int nFirst) {
  std::string lines;
  for (int s = nFirst; s < 16; ++s) {
    char line[32];
    std::snprintf(line, sizeof line, "slot %X empty\n", s);
    lines += line;
  }
  return lines;
}

class DiscoveryTest : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    uitest::InitUi();
    RegisterDeviceListClasses();
    m_previousContext = SetEditorContext(&m_indexNames);
    CResourceTable::Get().SetFolder(SHELL_RESOURCES);
    CNX_PollProgressWnd::RegisterResources();
    // A query ends two quiet seconds after its last answer.
    UseFixedWaits(2, 8);
  }
  void TearDown() override {
    CNX_PollFamily::Register(CNX_PollFamily::kAltrivon, nullptr);
    CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(1, nullptr);
    if (m_relay) CloseEngineSession(m_relay->GetSafeHwnd());
    SetCopyDataRelay(m_previousRelay);
    m_relay.reset();
    CNX_DownloadableDeviceInterface::SetWaitSettings(CNX_DownloadableDeviceInterface::WaitSettings());
    SetEditorContext(m_previousContext);
    LiveTest::TearDown();
  }
  // The simulator with the device table (its log with times), the engine
  // on TCP and the main window's relay.
  void Start(const std::string& devices) {
    const std::string table = DbPath("devices.txt");
    std::ofstream(table) << devices;
    StartSim({"--tcp", "0", "--devices", table, "--log-times"});
    AttachWith(TcpSettings());
    m_relay = std::make_unique<CRelayWindow>();
    ASSERT_TRUE(OpenEngineSession(nullptr, m_relay->GetSafeHwnd()));
    m_previousRelay = SetCopyDataRelay(m_relay.get());
    // The router link is up once the router answers; the dialog attaches
    // its own channel afterwards.
    CNX_DownloadableDeviceInterface channel(m_relay.get());
    ASSERT_EQ(channel.Connect(nullptr), 0);
    ASSERT_TRUE(WaitFor([] { return SendRouterCommand("Q?", "Q!", 0) == 1; }, 20000));
    channel.DetachFromEngine();
  }
  // A device of the database, numbered as the poll numbers it.
  CNX_DownloadableDevice* Add(int nType, int nNumber) {
    CNX_DownloadableDevice* pDevice = CNX_DownloadableDevice::CreateDevice(nType);
    EXPECT_NE(pDevice, nullptr) << nType;
    CNX_DevicePoll::AssignNumber(pDevice, nNumber, nType);
    EXPECT_GE(m_devices.AddDevice(pDevice), 0);
    return pDevice;
  }
  // The received "M?" lines of the sweep (not "M?FFFF"), with their times.
  std::vector<std::pair<std::string, long long>> Sweep() const {
    std::vector<std::pair<std::string, long long>> out;
    for (const auto& l : m_sim.Log()) {
      if (l.dir != "RX") continue;
      std::string b = l.bytes;
      if (b.compare(0, 2, "@ ") == 0) b.erase(0, 2);
      if (b.compare(0, 2, "M?") != 0 || b.compare(0, 6, "M?FFFF") == 0) continue;
      out.emplace_back(b.substr(0, b.find(',')), l.ms);
    }
    return out;
  }

  CIndexNameTable m_indexNames;
  CNX_EditorContext* m_previousContext = nullptr;
  CNX_DeviceList m_devices;
  CDocument m_document;
  std::unique_ptr<CRelayWindow> m_relay;
  CCopyDataRelay* m_previousRelay = nullptr;
};

TEST_F(DiscoveryTest, ThePanelSweepAsksEveryAddressTenMillisecondsApartAndWaitsFiftyBefore40) {
  // The simulator stamps its lines on the program clock; at half speed the
  // 40 ms that tell address 40 apart stay well above what the machine's
  // load adds to single lines.
  SetTimeScale(0.5);
  Start("device 5 panel=0000,0,10D,100,0,5,0\n" + EmptySlotsFrom(0));
  CNX_DeviceList found;
  CNX_DevicePoll poll(&found);
  CNX_DownloadableDeviceInterface channel(m_relay.get());
  channel.SetDeviceAddress(0);
  ASSERT_EQ(channel.Connect(nullptr), 0);
  poll.SetChannel(&channel);
  EXPECT_EQ(poll.Discover(), 1);
  channel.DetachFromEngine();

  const auto sweep = Sweep();
  ASSERT_EQ(sweep.size(), 128u);
  std::vector<long long> gaps(128, 0);  // gaps[n]: from address n - 1 to n
  for (int n = 0; n < 128; ++n) {
    char expected[8];
    std::snprintf(expected, sizeof expected, "M?%X", n);
    EXPECT_EQ(sweep[static_cast<size_t>(n)].first, expected);
    ASSERT_GE(sweep[static_cast<size_t>(n)].second, 0) << "the simulator stamps what it receives";
    if (n > 0) gaps[static_cast<size_t>(n)] = sweep[static_cast<size_t>(n)].second - sweep[static_cast<size_t>(n) - 1].second;
  }
  // The engine host adds its own pause after each command (a third of the
  // link's response time, which moves as the link measures it), and the
  // way through the host may shift single lines: only lower bounds hold,
  // and the longer wait before 40 shows against its two neighbours. A line
  // held up on a loaded machine arrives close to the next one, so the
  // pacing shows in the gaps as a rule (their median) and over the whole
  // sweep, not in every single gap.
  std::vector<long long> sorted(gaps.begin() + 1, gaps.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_GE(sorted[sorted.size() / 2], 9) << "the addresses are asked ten milliseconds apart";
  EXPECT_GE(sweep.back().second - sweep.front().second, 127 * 9) << "the sweep takes its ten milliseconds an address";
  const long long neighbours = std::min(gaps[0x3F], gaps[0x41]);
  EXPECT_GE(gaps[0x40], 45);
  EXPECT_GE(gaps[0x40], neighbours + 25) << "the wait before 40 is 40 ms longer than the others";
  ASSERT_EQ(found.GetCount(), 1);
  POSITION pos = found.GetHeadPosition();
  EXPECT_EQ(found.GetDeviceStatus(found.GetNextDevice(pos)->GetDeviceID()), 3) << "the panel is new";
}

TEST_F(DiscoveryTest, RowsSetWhatAnsweredAgainstTheDatabaseAndTheCheckedNewDevicesAreAdded) {
  static CCombinerAnswers combiner;
  combiner.asked.clear();
  CNX_PollFamily::Register(CNX_PollFamily::kAltrivon, &combiner);
  CNX_DownloadableDeviceInterface::RegisterInterfaceCreator(1, &MakeAltrivonChannel);
  Start(
      // Altrivon frames 1 (long answer: firmware 3.05), 4 and 7.
      "device 1 type=0106 long=0,1234,305\n"
      "device 4 type=0106\n"
      "device 7 type=0106\n"
      // Two XY panels answer under 10; a new ABA panel in transfer mode 2
      // at 20 and a new XY panel at 21.
      "device 10 panel=0000,0,10D,100,0,5,0\n"
      "device+ 10 panel=0000,0,10D,100,0,5,0\n"
      "device 20 panel=0201,1,10E,102,0,23,0\n"
      "device 21 panel=0000,0,10D,101,0,5,0\n"
      // A frame definition that names no frame: a legacy frame.
      "slot 0 0 10 0 10 -\n" +
      EmptySlotsFrom(1));
  Add(0x26, 1);   // answered by its own kind: found
  Add(0x41, 4);   // a Morvessa frame whose number an Altrivon frame answers
  Add(0x04, 0x10);  // an XY panel whose number two panels answer
  Add(0x04, 0x30);  // an XY panel nobody answers for
  Add(0x37, 0);   // a combiner system has no row of its own

  std::vector<Row> rows;
  std::vector<QColor> colours;
  bool bAddEnabled = false;
  uitest::ModalScript script(240000);
  script.Dialog(D::IDD, [&](CDialog& d) {
    auto& dlg = static_cast<D&>(d);
    rows = Rows(dlg);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) colours.push_back(RowColour(dlg, i));
    bAddEnabled = uitest::Enabled(dlg, IDOK);
    uitest::Screenshot(dlg, testenv::ArtifactPath("device-discovery.png").c_str());
    // The legacy frame stays out: its box is cleared.
    const int nLast = dlg.GetList().GetItemCount() - 1;
    dlg.GetList().SetCheck(nLast, FALSE);
    uitest::Click(dlg, IDOK);
  });
  D dlg(nullptr);
  dlg.SetDeviceList(&m_devices);
  dlg.SetDocument(&m_document);
  ASSERT_EQ(dlg.DoModal(), IDOK);

  EXPECT_EQ(combiner.asked, (std::vector<int>{1, 4, 7})) << "every new Altrivon frame is asked";
  const std::vector<Row> expected = {
      {"Altrivon", "Altrivon", "  1", "1.00", "3.05", "Found Device", false},
      {"Morvessa", "Morvessa", "  4", "---", "---", "Device Type Mismatch", false},
      {"Panel  16", rows.size() > 2 ? rows[2].type : "", " 16", "---", "---", "Multiple Devices Same ID", false},
      {"Panel  48", rows.size() > 3 ? rows[3].type : "", " 48", "---", "---", "Not Found", false},
      {"Altrivon (Combiner)", "Altrivon", "  7", "1.00", "0.00", "Newly Discovered Device", true},
      {"Panel  32", rows.size() > 5 ? rows[5].type : "", " 32", "1.02", "1.14", "Newly Discovered Device", true},
      {"Panel  33", rows.size() > 6 ? rows[6].type : "", " 33", "1.01", "1.13", "Newly Discovered Device", true},
      {rows.size() > 7 ? rows[7].devices : "", "Unknown Router", rows.size() > 7 ? rows[7].id : "", "0.00", "0.00",
       "Newly Discovered Device", true},
  };
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], expected[i]) << "row " << i;
  EXPECT_FALSE(rows[2].type.empty()) << "a panel shows its model";
  EXPECT_TRUE(bAddEnabled);
  const QColor green(0x80, 0xFF, 0x80), white(0xFF, 0xFF, 0xFF), red(0xFF, 0x80, 0x80);
  const std::vector<QColor> expectedColours = {green, red, red, red, white, white, white, white};
  ASSERT_EQ(colours.size(), expectedColours.size());
  for (size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(colours[i], expectedColours[i]) << "row " << i;

  // The checked new devices joined the database, new, with the discovered
  // flag each starts with; the unchecked legacy frame did not.
  EXPECT_TRUE(m_document.IsModified());
  ASSERT_EQ(m_devices.GetCount(), 5 + 3);
  auto* pFrame = m_devices.FindDeviceByNumber(CNX_DeviceList::kFrames, 7);
  auto* pABA = dynamic_cast<CControlPanel*>(m_devices.FindPanelByAddress(0x20));
  auto* pXY = dynamic_cast<CControlPanel*>(m_devices.FindPanelByAddress(0x21));
  ASSERT_TRUE(pFrame != nullptr && pABA != nullptr && pXY != nullptr);
  EXPECT_TRUE(pABA->IsABAPanel());
  // Its keys name what a panel made anew names.
  if (auto* pKeys = dynamic_cast<CNX_ABAPanel*>(pABA)) {
    ASSERT_NE(pKeys->GetDefaultIndexName(0), nullptr);
    EXPECT_EQ(pKeys->GetKeyIndexName(0), CString(pKeys->GetDefaultIndexName(0)));
  } else {
    ADD_FAILURE() << "the ABA panel is no CNX_ABAPanel";
  }
  EXPECT_EQ(pABA->GetTransferMode(), 2);
  EXPECT_EQ(pABA->GetProvisional(), 1) << "an ABA panel in transfer mode 2 is read at the next poll";
  EXPECT_TRUE(pXY->IsXYPanel());
  EXPECT_EQ(pXY->GetProvisional(), 0);
  EXPECT_EQ(pFrame->GetProvisional(), 1);
  EXPECT_EQ(dynamic_cast<CNX_AltrivonFrame*>(pFrame)->GetCombinerSystemID(), 0);
  for (auto* p : {pFrame, static_cast<CNX_DownloadableDevice*>(pABA), static_cast<CNX_DownloadableDevice*>(pXY)})
    EXPECT_EQ(m_devices.GetDeviceStatus(p->GetDeviceID()), 3);
}

TEST_F(DiscoveryTest, NothingNewLeavesAddDisabledAndCloseChangesNothing) {
  // The ABA panel the discovery makes for 20 starts with its default key
  // names; none of them may reach the database.
  Start("device 1 type=0106 long=0,1234,305\n"
        "device 20 panel=0201,1,10E,102,0,23,0\n" +
        EmptySlotsFrom(0));
  Add(0x26, 1);
  Add(0x04, 0x30);
  Add(0x20, 0x20);
  m_indexNames.names.clear();
  std::vector<Row> rows;
  bool bAddEnabled = true;
  uitest::ModalScript script(240000);
  script.Dialog(D::IDD, [&](CDialog& d) {
    auto& dlg = static_cast<D&>(d);
    rows = Rows(dlg);
    bAddEnabled = uitest::Enabled(dlg, IDOK);
    uitest::Click(dlg, IDCANCEL);
  });
  D dlg(nullptr);
  dlg.SetDeviceList(&m_devices);
  dlg.SetDocument(&m_document);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].status, "Found Device");
  EXPECT_EQ(rows[1].status, "Not Found");
  EXPECT_EQ(rows[2].status, "Found Device");
  EXPECT_FALSE(bAddEnabled);
  EXPECT_EQ(m_devices.GetCount(), 3);
  EXPECT_FALSE(m_document.IsModified());
  EXPECT_EQ(m_indexNames.names, std::vector<std::string>{}) << "names the discovery gave the database";
}

TEST_F(DiscoveryTest, EveryFrameModelAndACompatiblePanelAreFoundUnderTheirNumbers) {
  // Sundral 8, Tornel 9 and Vestra 11 announce themselves; the dual 16x1
  // panel at 40 answers with the code of the 16x16 panel, which the poll
  // takes for it.
  Start("device 8 type=0104\n"
        "device 9 type=0102\n"
        "device B type=0108\n"
        "device 28 panel=0001,0,10D,1,0,7,0\n" +
        EmptySlotsFrom(0));
  for (const auto& [nType, nFrameID] : {std::pair{0x28, 8}, std::pair{0x2A, 9}, std::pair{0x40, 11}}) {
    auto* pFrame = dynamic_cast<CNX_RouterFrame*>(CNX_DownloadableDevice::CreateDevice(nType));
    ASSERT_NE(pFrame, nullptr) << nType;
    pFrame->SetFrameID(nFrameID);
    ASSERT_GE(m_devices.AddDevice(pFrame), 0);
  }
  Add(0x06, 0x28);
  std::vector<Row> rows;
  uitest::ModalScript script(240000);
  script.Dialog(D::IDD, [&](CDialog& d) {
    rows = Rows(static_cast<D&>(d));
    uitest::Click(d, IDCANCEL);
  });
  D dlg(nullptr);
  dlg.SetDeviceList(&m_devices);
  dlg.SetDocument(&m_document);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  std::vector<std::string> listed;
  for (const Row& row : rows) listed.push_back(row.devices + " | " + row.status);
  EXPECT_EQ(listed, (std::vector<std::string>{"Sundral | Found Device", "Tornel | Found Device",
                                               "Vestra | Found Device", "Panel  40 | Found Device"}));
  EXPECT_FALSE(m_document.IsModified());
}

TEST_F(DiscoveryTest, AbortDuringTheSearchEndsTheDialogCancelledBeforeThePanelSweep) {
  Start("device 1 type=0106\n"
        "device 5 panel=0000,0,10D,100,0,5,0\n" +
        EmptySlotsFrom(0));
  Add(0x26, 1);
  // The user presses Abort as soon as the progress window shows.
  bool bPressed = false;
  std::string statusWhenPressed;
  CTicker ticker([&] {
    if (bPressed) return;
    const HWND hProgress = FindWindow(nullptr, "Searching for Downloadable Devices...");
    if (hProgress == 0) return;
    CWnd* pProgress = CWnd::FromHandle(hProgress);
    // The search has begun once its step shows.
    statusWhenPressed = uitest::Text(*pProgress, CNX_PollProgressWnd::IDC_STATUS_LINE).GetString();
    if (statusWhenPressed != "Status: Searching for Devices...") return;
    bPressed = true;
    uitest::Click(*pProgress, CNX_PollProgressWnd::IDC_ABORT);
  });
  uitest::ModalScript script;  // nothing may show
  D dlg(nullptr);
  dlg.SetDeviceList(&m_devices);
  dlg.SetDocument(&m_document);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(bPressed);
  EXPECT_EQ(statusWhenPressed, "Status: Searching for Devices...");
  EXPECT_EQ(FindWindow(nullptr, "Searching for Downloadable Devices..."), HWND(0)) << "the progress window is gone";
  EXPECT_TRUE(Sweep().empty()) << "the discovery stopped at its first check";
  EXPECT_EQ(m_devices.GetCount(), 1);
  EXPECT_FALSE(m_document.IsModified());
}

TEST_F(DiscoveryTest, ADiscoveryThatCannotConnectEndsCancelledWithoutAMessage) {
  // No main window to attach: the channel cannot connect.
  m_previousRelay = SetCopyDataRelay(nullptr);
  Add(0x26, 1);
  uitest::ModalScript script;  // nothing may show
  D dlg(nullptr);
  dlg.SetDeviceList(&m_devices);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(m_devices.GetCount(), 1);
}

}  // namespace
