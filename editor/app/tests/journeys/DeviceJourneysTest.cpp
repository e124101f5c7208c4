// The devices' journeys on the demo: an entire-system poll, a discovery,
// the component port numbers both personalities' Sources buttons show,
// every downloadable device's download one by one, and a download after
// the engine host was killed. Each checks what reached the simulated devices:
// the router simulator's verdicts, the files the devices' FTP servers
// stored, the master-control simulator's records.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/tests/journeys/JourneyTest.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devicelist/tests/DeviceListTexts.h"
#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "editor/ui/devicecomm/AboutToDownload.h"
#include "editor/ui/devicecomm/AboutToPoll.h"
#include "editor/ui/devicecomm/DiscoverDeviceDlg.h"
#include "editor/model/logicaldb/NX_EditDatabasePreferences.h"
#include "editor/ui/logicaldb/LogicalSheetTexts.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/ui/logicaldb/NX_EditLogicalGrid.h"
#include "editor/ui/logicaldb/NX_EditLogicalSources.h"
#include "platform/testing/TestEnv.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/testing/UiHarness.h"

namespace journeys {
namespace {

using W = CNX_TessalineMainWnd;

constexpr const char* kNotFound = "Not Found";
// A promised status of "found": any status but "Not Found".
constexpr const char* kFound = "";

// A device of the demo's table and the status an entire-system poll
// promises it. fault: the known fault of the demo that keeps the row from
// holding (the row is skipped and says so), null when none.
struct PollRow {
  const char* label;
  const char* status;
  const char* fault;
};

const PollRow kPollRows[] = {
    {"Altrivon 1", "OK", nullptr},
    {"Combiner System 1", "OK", nullptr},
    {"Altrivon 2", "OK", nullptr},
    {"Morvessa 5", "OK", nullptr},
    {"Sundral", kFound, nullptr},
    {"Tornel", kFound, nullptr},
    {"Vestra", kFound, nullptr},
    // No simulator line: the demo's table says they stay unfound.
    {"Generic", kNotFound, nullptr},
    {"Lumo", kNotFound, nullptr},
    {"Routing Device", kNotFound, nullptr},
    {"Studio Stravel", kFound, nullptr},
    {"Stravel 6", "OK", nullptr},
    {"Altrivon 4", "OK", nullptr},
    {"Pindral 13", "OK", nullptr},
    {"Pindral 14", "OK", nullptr},
    {"KMT", "OK", nullptr},
    {"Studio ABA", "OK", nullptr},
    {"VPX-32x32 IDE", "OK", nullptr},
    {"VPX-32x1 IDE", "OK", nullptr},
    {"VPX-16x8 CQS", "Needs Download", nullptr},
    {"VPX-ABA2-XYp", "Needs Download", nullptr},
    {"VPX-ABA2-SBp", "Needs Download", nullptr},
    {"Desk SBA", "Needs Download", nullptr},
    {"Edit 12x2", "Needs Download", nullptr},
    {"Edit 12x2 C", "Needs Download", nullptr},
    {"VPX-16x16p", "Needs Download", nullptr},
    {"VPX-64x1p", "Needs Download", nullptr},
    {"VPX-Dual 16x1p", "Needs Download", nullptr},
    {"Screened ABA SB", kFound, nullptr},
    {"Desk ABA XY", kFound, nullptr},
    {"Booth ABA MB", kFound, nullptr},
    {"Vestra ABA", kFound, nullptr},
    {"Vestra MC", "OK", nullptr},
    // No poll asks the master-control panel (its sheet talks to it): it
    // shows its frame's status; the system shows what its frame and panel
    // show.
    {"Master Control Panel", "OK", nullptr},
    {"Vestra Frame System", "OK", nullptr},
    // The soft panels are the control program's, with no simulator line.
    {"Soft Single-Bus", kNotFound, nullptr},
    {"Soft Multi-Bus", kNotFound, nullptr},
};

// How a download shows at the device.
enum class Reach {
  kAltrivon,       // the frame's settings and its configuration CRC set
  kPanel,          // the panel's lines and a check whose CRC the panel agreed
  kPanelCheck,     // a check the panel agreed (its configuration goes by FTP)
  kLcdPanel,       // the LCD legends of a panel in dip-switch mode
  kFtp,            // the files stored by FTP on the device's server
  kMasterControl,  // the master-control frame's records
  kRouterLink,     // lines the simulator took for the frame's ID
};

struct DownloadRow {
  const char* label;
  int number;  // frame ID or panel address on the router link
  Reach reach;
  const char* server;  // the device's FTP server, or null
  const char* store;   // its root: the device's folder of the file store
  std::vector<std::string> stored;  // files the download stores there ("folder/name")
  const char* fault;
};


const std::vector<DownloadRow>& DownloadRows() {
  static const std::vector<DownloadRow> rows = {
      {"Altrivon 1", 1, Reach::kAltrivon, nullptr, nullptr, {}, nullptr},
      {"Combiner System 1", 2, Reach::kAltrivon, nullptr, nullptr, {}, nullptr},
      {"Altrivon 4", 4, Reach::kAltrivon, nullptr, nullptr, {}, nullptr},
      {"Morvessa 5", 5, Reach::kFtp, "morvessa5", "5",
       {"devfs:/adv.xml", "devfs:/hw.xml", "devfs:/morvessa.xnv", "devfs:/names.txt", "devfs:/namescfg.xml"}, nullptr},
      {"Stravel 6", 6, Reach::kFtp, "stravel6", "6",
       {"vflash:/hardware.xml", "vflash:/HWMatrix.xml", "vflash:/svmp.xml", "vflash:/names.txt", "vflash:/stravel.xnv"},
       nullptr},
      {"Studio Stravel", 7, Reach::kFtp, "device7", "7", {}, nullptr},
      {"Pindral 13", 13, Reach::kFtp, "deviceD", "D", {}, nullptr},
      {"Pindral 14", 14, Reach::kFtp, "deviceE", "E", {}, nullptr},
      {"Studio ABA", 30, Reach::kPanelCheck, "device1E", "1E", {}, nullptr},
      {"VPX-32x32 IDE", 31, Reach::kFtp, "device1F", "1F", {"devfs:/lcddata.txt"}, nullptr},
      {"VPX-32x1 IDE", 44, Reach::kLcdPanel, nullptr, nullptr, {}, nullptr},
      {"VPX-16x8 CQS", 32, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"VPX-ABA2-XYp", 33, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"VPX-ABA2-SBp", 47, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"Desk SBA", 34, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"Edit 12x2", 35, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"Edit 12x2 C", 38, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"VPX-16x16p", 37, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"VPX-64x1p", 39, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"VPX-Dual 16x1p", 40, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"Screened ABA SB", 41, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"Desk ABA XY", 42, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"Booth ABA MB", 43, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"Vestra ABA", 36, Reach::kPanel, nullptr, nullptr, {}, nullptr},
      {"Vestra MC", 1, Reach::kMasterControl, nullptr, nullptr, {}, nullptr},
  };
  return rows;
}

std::string Hex(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", n);
  return text;
}

std::string HexOf(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02x", c);
    out += pair;
  }
  return out;
}

// The files an FTP server stored in a part of its log, as paths below its
// root ("devfs:/adv.xml"), the folder followed through every CWD.
std::set<std::string> Stored(const std::string& log) {
  std::set<std::string> files;
  std::istringstream lines(log);
  std::vector<std::string> folder;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("CWD ", 0) == 0) {
      std::string path = line.substr(4);
      if (!path.empty() && path[0] == '/') folder.clear();
      std::istringstream parts(path);
      for (std::string part; std::getline(parts, part, '/');) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
          if (!folder.empty()) folder.pop_back();
        } else {
          folder.push_back(part);
        }
      }
    }
    if (line.rfind("STOR ", 0) == 0) {
      std::string file;
      for (const std::string& part : folder) file += part + "/";
      files.insert(file + line.substr(5));
    }
  }
  return files;
}

class DeviceJourneys : public JourneyTest {
 protected:
  // An entire-system poll as a user starts it; a box is answered and fails
  // the journey.
  static void PollEntireSystem() {
    uitest::ModalAnswers user(kModalBoundMs);
    user.Dialog(CAboutToPoll::IDD, [](CDialog& d) {
      uitest::Click(d, CAboutToPoll::IDC_ENTIRE);
      uitest::Click(d, IDOK);
    });
    // The transfers and uploads of the poll end by themselves.
    user.Dialog(0);
    user.MessageBoxContaining("", IDOK);
    Editor().ClickButton(W::IDC_POLL);
    for (const CString& text : user.MessageBoxTexts()) ADD_FAILURE() << "the poll said: " << text.GetString();
  }
  // What a download of the row reached: checked against the simulators.
  void ExpectReached(const DownloadRow& row, size_t simFrom, const std::string& ftpBefore) {
    const std::vector<std::string> verdicts = VerdictsFrom(simFrom);
    std::string said;
    for (const std::string& v : verdicts) said += "\n  " + v;
    const auto holds = [&](const std::string& prefix, const std::string& suffix = "") {
      for (const std::string& v : verdicts)
        if (v.rfind(prefix, 0) == 0 && v.size() >= suffix.size() && v.compare(v.size() - suffix.size(), suffix.size(), suffix) == 0)
          return true;
      return false;
    };
    switch (row.reach) {
      case Reach::kAltrivon:
        EXPECT_TRUE(holds("altrivon set " + Hex(row.number) + ",3")) << "no configuration CRC was set";
        break;
      case Reach::kPanel:
        EXPECT_TRUE(holds("panel line " + Hex(row.number))) << "no line of the panel was kept; the simulator:" << said;
        EXPECT_TRUE(holds("panel check " + Hex(row.number) + " ", " agreed")) << "the panel did not agree the check";
        break;
      case Reach::kPanelCheck:
        EXPECT_TRUE(holds("panel check " + Hex(row.number) + " ", " agreed")) << "the panel did not agree the check" << said;
        break;
      case Reach::kLcdPanel:
        EXPECT_TRUE(holds("panel LCD close " + Hex(row.number) + " ")) << "no LCD download reached the panel";
        break;
      case Reach::kFtp:
        break;
      case Reach::kRouterLink: {
        bool any = false;
        for (const std::string& v : verdicts) any = any || v.find(" " + Hex(row.number)) != std::string::npos;
        EXPECT_TRUE(any) << "no line for frame " << row.number;
        break;
      }
      case Reach::kMasterControl: {
        // Record 2 of the frame: the host name, NUL-padded.
        const std::string log = Demo().MasterControlLog();
        const std::string name = "W 002 " + HexOf("Vestra MC") + "00";
        EXPECT_NE(log.find(name), std::string::npos) << "the frame's host name record:\n" << log;
        break;
      }
    }
    if (row.server) {
      const std::string log = Demo().FtpLog(row.server);
      const std::set<std::string> stored = Stored(log.substr(std::min(ftpBefore.size(), log.size())));
      std::string shown;
      for (const std::string& file : stored) shown += " " + file;
      EXPECT_FALSE(stored.empty()) << "nothing was stored on " << row.server << ":\n" << log.substr(ftpBefore.size());
      for (const std::string& file : row.stored) {
        EXPECT_EQ(stored.count(file), 1u) << file << " was not stored on " << row.server << "; stored:" << shown;
      }
      for (const std::string& file : stored) {
        const std::string bytes = testenv::ReadFile(Demo().StoreFolder(row.store) + "/" + file);
        EXPECT_FALSE(bytes.empty()) << file << " is empty or missing in the store";
      }
    }
  }
};

TEST_F(DeviceJourneys, EntireSystemPollGivesEveryDeviceItsPromisedStatus) {
  PollEntireSystem();
  uitest::Screenshot(Editor().MainFrame(), testenv::ArtifactPath("journey-after-poll.png").c_str());
  std::string outline;
  for (const std::string& line : Editor().Outline()) outline += line + "\n";
  for (const PollRow& row : kPollRows) {
    SCOPED_TRACE(row.label);
    const HTREEITEM item = Editor().FindItem(row.label);
    if (row.fault) {
      // Known fault of the demo (named in the row); the row holds once it is mended.
      std::printf("[ SKIPPED  ] %s: %s\n", row.label, row.fault);
      continue;
    }
    EXPECT_NE(item, nullptr) << "the tree:\n" << outline;
    if (!item) continue;
    const std::string status = Editor().Column(item, 3);
    if (*row.status) EXPECT_EQ(status, row.status);
    else EXPECT_NE(status, kNotFound);
  }
  // The poll keeps the tree's shape: the master-control system's frame and
  // panel stay below it (and nowhere else), and the system shows a status.
  const HTREEITEM system = Editor().FindItem("Vestra Frame System");
  ASSERT_NE(system, nullptr) << "the tree:\n" << outline;
  EXPECT_NE(Editor().Column(system, 3), "") << "the tree:\n" << outline;
  CMultiColumnTreeCtrl& tree = Editor().Tree();
  std::vector<std::string> members;
  for (HTREEITEM child = tree.GetChildItem(system); child; child = tree.GetNextSiblingItem(child))
    members.push_back(tree.GetItemText(child).GetString());
  EXPECT_EQ(members, (std::vector<std::string>{"Vestra MC", "Master Control Panel"})) << "the tree:\n" << outline;
  for (const char* member : {"Vestra MC", "Master Control Panel"}) {
    int shown = 0;
    for (const std::string& line : Editor().Outline()) {
      const std::string label = line.substr(line.find_first_not_of(' '));
      if (label == member || label.rfind(std::string(member) + " |", 0) == 0) ++shown;
    }
    EXPECT_EQ(shown, 1) << member << " is shown " << shown << " times; the tree:\n" << outline;
  }
}

// Discovery on the demo: each device of the database once, against what
// answered for its number; closed without adding, the document is as it was.
TEST_F(DeviceJourneys, DiscoveryListsEachDeviceOnceAndCloseChangesNothing) {
  // The earlier journeys' changes are not this one's.
  Editor().Document().SetModifiedFlag(FALSE);
  const std::vector<std::string> before = Editor().Outline();
  std::vector<std::string> rows;
  {
    uitest::ModalAnswers user(kModalBoundMs);
    user.Dialog(DiscoverDeviceDlg::IDD, [&](CDialog& d) {
      auto& dlg = static_cast<DiscoverDeviceDlg&>(d);
      CListCtrl& list = dlg.GetList();
      for (int row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(std::string(list.GetItemText(row, 0).GetString()) + " | " +
                       list.GetItemText(row, 2).GetString() + " | " + list.GetItemText(row, 5).GetString());
      uitest::Screenshot(d, testenv::ArtifactPath("journey-discovery.png").c_str());
      uitest::Click(d, IDCANCEL);
    });
    user.Dialog(0);
    user.MessageBoxContaining("", IDOK);
    Editor().ClickButton(W::IDC_DISCOVERY);
    for (const CString& text : user.MessageBoxTexts()) ADD_FAILURE() << "discovery said: " << text.GetString();
  }
  std::string listed;
  for (const std::string& row : rows) listed += row + "\n";
  ASSERT_FALSE(rows.empty());
  for (const char* device : {"Sundral", "Tornel", "Vestra", "VPX-Dual 16x1p"}) {
    SCOPED_TRACE(device);
    int shown = 0;
    for (const std::string& row : rows) {
      if (row.rfind(std::string(device) + " |", 0) != 0) continue;
      ++shown;
      EXPECT_EQ(row.find("Not Found"), std::string::npos) << listed;
      EXPECT_EQ(row.find("Device Type Mismatch"), std::string::npos) << listed;
    }
    EXPECT_EQ(shown, 1) << listed;
  }
  EXPECT_FALSE(Editor().Document().IsModified()) << listed;
  EXPECT_EQ(Editor().Outline(), before);
}

// The component port numbers the Sources page of the sheet shows for CAM 4
// on the Video level (the row below its name), one space apart; a
// component it does not reach shows the unassigned mark.
std::string Cam4VideoPorts(CWnd& wnd) {
  auto& sheet = dynamic_cast<CNX_EditLogicalDatabase&>(wnd);
  CNX_EditLogicalSources& page = sheet.GetSourcesPage();
  sheet.SetActivePage(&page);
  uitest::Drain();
  CNX_EditLogicalGrid* grid = page.GetGrid();
  const CNX_EditDatabasePreferences* prefs = page.GetPreferences();
  if (grid == nullptr || prefs == nullptr) return "(no grid)";
  const int first = prefs->GetFirstLevelColumn(0);
  for (long row = 0; row + 1 < grid->GetNumberRows(); ++row) {
    bool cam4 = false;
    for (int col = 0; col < first && !cam4; ++col) cam4 = grid->QuickGetText(col, row) == "CAM 4";
    if (!cam4) continue;
    std::string ports;
    for (int c = 0; c < prefs->GetLevelColumnCount(0); ++c) {
      CString text = grid->QuickGetText(first + c, row + 1);
      text.Trim();
      ports += (c > 0 ? " " : "") + std::string(text.GetString());
    }
    return ports;
  }
  return "(no CAM 4 row)";
}

// One database, one set of component port numbers: the router window's
// Sources button and the panel list's (whose window runs the common edit
// of the logical database, CMainWindow overriding nothing of it) open the
// sheet on the demo with Studio Stravel's ports numbered alike.
TEST_F(DeviceJourneys, BothPersonalitiesShowOneSetOfComponentPortNumbers) {
  const auto open = [](const std::function<void()>& how) {
    std::string cells;
    uitest::ModalAnswers user(kModalBoundMs);
    user.MessageBoxContaining(logicalsheet::kLoseChanges, IDYES);
    user.Sheet("Edit Logical Database", [&](CWnd& wnd) {
      cells = Cam4VideoPorts(wnd);
      uitest::Screenshot(wnd, testenv::ArtifactPath("journey-sources-cam4.png").c_str());
      uitest::Click(wnd, IDCANCEL);
    });
    how();
    return cells;
  };
  const std::string routerWindow = open([] { Editor().ClickButton(W::IDC_SOURCES); });
  const std::string panelList =
      open([] { Editor().RouterWindow().CNX_CommonMainWnd::EditLogicalDatabase(W::IDC_SOURCES); });
  // The Stravel frames' components numbered by their frames' own ports, as
  // the print gives them ("Stravel Video" from its first slot, 12).
  EXPECT_EQ(routerWindow,
            "4 -------- -------- 4 -------- -------- -------- -------- -------- 100 10 4 12 4 -------- --------");
  EXPECT_EQ(panelList, routerWindow);
  EXPECT_FALSE(Editor().Document().IsModified());
}

TEST_F(DeviceJourneys, EveryDownloadableDeviceDownloadsAndReachesTheDevice) {
  for (const DownloadRow& row : DownloadRows()) {
    SCOPED_TRACE(row.label);
    if (row.fault) {
      std::printf("[ SKIPPED  ] %s: %s\n", row.label, row.fault);
      continue;
    }
    const size_t simFrom = Demo().Simulator().Log().size();
    const std::string ftpBefore = row.server ? Demo().FtpLog(row.server) : "";
    const std::vector<std::string> boxes = Download(row.label);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "The device was successfully downloaded.");
    ExpectReached(row, simFrom, ftpBefore);
  }
  uitest::Screenshot(Editor().MainFrame(), testenv::ArtifactPath("journey-after-downloads.png").c_str());
}

// The master-control frame's whole record (every effect's fields, not
// only the names) and the frame list text a save writes (".ofx").
std::pair<std::string, std::string> MasterControlFrame(CSadiraDoc& doc) {
  std::pair<std::string, std::string> out;
  doc.GetDeviceList()->WalkDevices([&](CNX_DownloadableDevice* device) {
    if (dynamic_cast<CNX_MasterControlFrame*>(device) != nullptr) out.first = devicetexts::DeviceRecord(*device);
    return true;
  });
  out.second = doc.GetDeviceList()->BuildFrameListText();
  return out;
}

// The demo's master-control frame holds what the demo's database holds: an
// entire-system poll gives back every field of its record, and its
// effects' names stay in the frame list.
TEST_F(DeviceJourneys, APollOfTheMasterControlFrameGivesBackItsWholeConfiguration) {
  CSadiraDoc& doc = Editor().Document();
  const auto before = MasterControlFrame(doc);
  ASSERT_FALSE(before.first.empty());
  EXPECT_NE(before.second.find("SQZ B-RT"), std::string::npos) << before.second;
  const std::size_t logFrom = Demo().MasterControlLog().size();
  PollEntireSystem();
  // The poll read the effects' records from the frame.
  const std::string log = Demo().MasterControlLog().substr(logFrom);
  EXPECT_NE(log.find("\nR 354 "), std::string::npos) << log.substr(0, 2000);
  const auto after = MasterControlFrame(doc);
  EXPECT_EQ(after.second, before.second);
  std::size_t at = 0;
  while (at < before.first.size() && at < after.first.size() && before.first[at] == after.first[at]) ++at;
  EXPECT_EQ(after.first.size(), before.first.size());
  EXPECT_EQ(at, before.first.size()) << "the frame's record differs from byte " << at << " on";
}

// Once every device took its download (all at once, as a user sends
// them), an entire-system poll finds nothing to download: each device
// holds what it was sent (a panel the CRC it agreed, a frame the files
// and settings of its download) or, an IDE panel in dip-switch mode, the
// system configuration its poll reads.
TEST_F(DeviceJourneys, APollAfterEveryDeviceWasDownloadedFindsNothingToDownload) {
  {
    ASSERT_TRUE(SelectOnly(Editor(), DownloadRows().front().label));
    uitest::ModalAnswers user(kModalBoundMs);
    user.Dialog(CAboutToDownload::IDD, [](CDialog& d) {
      uitest::Click(d, CAboutToDownload::IDC_ALL);
      uitest::Click(d, IDOK);
    });
    user.Dialog(0);
    // The frames are reset by a download of everything: the user goes on.
    user.MessageBoxContaining("Do you wish to continue?", IDYES);
    user.MessageBoxContaining("", IDOK);
    Editor().ClickButton(W::IDC_DOWNLOAD);
    const std::vector<CString> boxes = user.MessageBoxTexts();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), CString("All of the devices were successfully downloaded."));
  }
  PollEntireSystem();
  std::string outline;
  for (const std::string& line : Editor().Outline()) outline += line + "\n";
  for (const DownloadRow& row : DownloadRows()) {
    SCOPED_TRACE(row.label);
    const HTREEITEM item = Editor().FindItem(row.label);
    ASSERT_NE(item, nullptr) << "the tree:\n" << outline;
    EXPECT_EQ(Editor().Column(item, 3), "OK") << "the tree:\n" << outline;
  }
  // Nothing is downloaded to them, yet they are no less there: the panel
  // shows its frame's status, the system its frame's and its panel's.
  for (const char* label : {"Master Control Panel", "Vestra Frame System"}) {
    SCOPED_TRACE(label);
    const HTREEITEM item = Editor().FindItem(label);
    ASSERT_NE(item, nullptr) << "the tree:\n" << outline;
    EXPECT_EQ(Editor().Column(item, 3), "OK") << "the tree:\n" << outline;
  }
}

TEST_F(DeviceJourneys, ADownloadAfterTheEngineHostWasKilledSucceeds) {
  const char* panel = "VPX-16x16p";
  const DownloadRow* row = nullptr;
  for (const DownloadRow& r : DownloadRows())
    if (r.label == std::string(panel)) row = &r;
  ASSERT_NE(row, nullptr);
  std::vector<std::string> boxes = Download(panel);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "The device was successfully downloaded.");
  const int pid = EngineHostPid();
  ASSERT_GT(pid, 0) << "no engine host runs";
  ASSERT_EQ(::kill(pid, SIGKILL), 0);
  // The host is gone once the section says so; the editor then attaches
  // again, which starts a new host, and shows its tree anew.
  ASSERT_TRUE(uitest::WaitFor([&] { return EngineHostPid() != pid; }, kModalBoundMs));
  ASSERT_TRUE(uitest::WaitFor([&] { return EngineHostPid() != 0 && EngineHostPid() != pid; }, kModalBoundMs))
      << "the editor started no new engine host";
  const size_t simFrom = Demo().Simulator().Log().size();
  boxes = Download(panel);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "The device was successfully downloaded.");
  ExpectReached(*row, simFrom, "");
}

}  // namespace
}  // namespace journeys
