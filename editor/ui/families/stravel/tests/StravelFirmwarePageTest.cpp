// The Stravel edit sheet's "Firmware" page as a user drives it, on a frame
// with a hardware snapshot (resource cards, crosspoint cards, I/O modules,
// a dual-output pair and a four-slot multiviewer) and firmware packages of
// our own (zip archives) in the user's data folder: the package names and
// scan, the version rules, the node columns of each frame size, Assign,
// Change Firmware..., Delete, and the upgrade's checks up to the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/utilities/ScanPath.h"
#include "editor/link/tests/TestArchives.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelModule.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/families/stravel/StravelXpointCardMng.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelControlPage.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFirmwarePage.h"
#include "editor/ui/families/stravel/StravelFirmwareRules.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/widgets/FramedButton.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace fwpagetest {

using Sheet = CStravelEditSheet;
using Page = CStravelFirmwarePage;
namespace fw = stravelfirmware;
namespace fs = std::filesystem;

// Exercises the firmware page in two stages: package names, the scan and the version rules are
// tested as plain functions, then the page is driven inside the edit sheet. The fixture writes
// definitions, a snapshot and packages to a temporary folder and builds a matching frame. A page
// test changes these first, then calls WithPage, which scripts the sheet and the dialogs expected
// after it, opens it and runs the test's body on the page. Packages must be on disk before the
// page needs them. This text is the message of an upgrade that passed the page's checks and then
// found no frame address.
constexpr const char* kNoAddress =
    "Failed to initiate Pass-Thru communication. Please close\nany opened Vantrel panel applications and check the\n"
    "communication wires before trying the upgrade again.";

// A file that cannot be opened yields an empty string and no error, so a comparison with expected
// content fails instead of crashing.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The shipped definitions and three of our own: the multiviewer's main
// module, a 3G crosspoint card and an I/O "+" card whose upgrade is off.
std::string WriteDefinitions(const std::string& folder) {
  std::string text = ReadAll(std::string(STRAVEL_RESOURCES) + "/TEStravelHelper.xml");
  const std::string extra =
      "<Modules>\n"
      "        <Module Id=\"58\" Name=\"PALLASTO-M\" Group=\"2\"><Parameter Name=\"Type\" Value=\"0\"/></Module>\n"
      "        <Module Id=\"13\" Name=\"SV-XP-3G\" Group=\"3\"/>\n";
  // The tag is replaced by itself plus the new modules, which therefore stand ahead of the shipped
  // ones. If the tag were missing, at would be npos and replace would throw std::out_of_range.
  const std::size_t at = text.find("<Modules>");
  text.replace(at, std::string("<Modules>").size(), extra);
  const std::string path = folder + "/definitions.xml";
  // The unnamed stream is closed at the end of this statement, so the text is on disk when a
  // caller loads the returned path.
  std::ofstream(path) << text;
  return path;
}

// A snapshot: the two resource cards (empty: absent), a sync card, an HS-OM
// module, the alarm module, and the crosspoint cards' device texts.
std::string WriteSnapshot(const std::string& folder, const std::string& res2, const std::string& res3) {
  const std::string path = folder + "/frame_snap_6.xml";
  // The stream is closed by its destructor on return, so the frame gets the path of a finished
  // file.
  std::ofstream out(path);
  out << "<SV-HW-CONFIG>\n  <Frame Type=\"SV-FR\"/>\n  <DeviceGroups>\n    <Group Name=\"Control Cards\">\n"
         "      <Slot Id=\"1\"><Detected Device=\"SYNC\" SWVersion=\"1.0\"/></Slot>\n";
  // Slot ids in the snapshot count from 1 while the page's node values count from 0: res2 is
  // written as slot 3 and appears as control node 2, res3 as slot 4 and node 3. An empty string
  // leaves the slot out, which is how a test gets a frame with a single resource card.
  if (!res2.empty()) out << "      <Slot Id=\"3\"><Detected Device=\"SV-RES\" SWVersion=\"" << res2 << "\"/></Slot>\n";
  if (!res3.empty()) out << "      <Slot Id=\"4\"><Detected Device=\"SV-RES\" SWVersion=\"" << res3 << "\"/></Slot>\n";
  out << "      <Slot Id=\"8\"><Detected Device=\"SV-HS-OM\" SWVersion=\"1.2\"/></Slot>\n"
         "      <Slot Id=\"12\"><Detected Device=\"SV-ALARM\" SWVersion=\"1.0\"/></Slot>\n"
         "    </Group>\n    <Group Name=\"Crosspoint Cards\">\n"
         "      <Slot Id=\"1\"><Detected Device=\"SV-XP\" SWVersion=\"3.5\"/></Slot>\n"
         "      <Slot Id=\"2\"><Detected Device=\"SV-XP-3G\" SWVersion=\"2.0\"/></Slot>\n"
         "    </Group>\n  </DeviceGroups>\n</SV-HW-CONFIG>\n";
  return path;
}

// A package of a module: a zip archive holding one file.
std::string MakePackage(const std::string& folder, const std::string& name) {
  // Creates missing parents too and accepts a folder that exists, so callers can name a new
  // subfolder or call this repeatedly.
  fs::create_directories(folder);
  const std::string path = folder + "/" + name;
  // EXPECT is used because googletest's ASSERT macros need a function returning void.
  EXPECT_TRUE(devicecomm_test::MakeZip(path, {{name + ".bin", "firmware of " + name}}));
  return path;
}

// The texts of a list's cells, a row a line: "slot|name|version|new".
std::vector<std::string> RowTexts(CMatrixListCtrl& list) {
  std::vector<std::string> out;
  for (int r = 0; r < list.GetItemCount(); ++r) {
    std::string line;
    for (int c = 0; c < 4; ++c) line += std::string(c ? "|" : "") + list.GetItemText(r, c).GetString();
    out.push_back(line);
  }
  return out;
}

// Every row is deselected first, since setting the state of the wanted rows would otherwise add
// them to the earlier selection. The drain lets the page react to the change before the test goes
// on. Row numbers are list positions, not slots.
void SelectRows(CMatrixListCtrl& list, std::initializer_list<int> rows) {
  for (int r = 0; r < list.GetItemCount(); ++r) list.SetItemState(r, 0, LVIS_SELECTED);
  for (int r : rows) list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
  uitest::Drain();
}

// Holds one frame with ID 6 and its files for each test. SetUp builds the 28RU frame; a test that
// needs another size or other resource versions calls MakeFrame again, and one that needs more
// modules calls Card. Both must happen before WithPage, which hands the current frame to the
// sheet. TearDown also checks that no window was left open.
class FirmwarePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_folder = testenv::MakeTempDir("stravelfirmware");
    // The page's package folder is found through this variable, so it must point below m_folder
    // before a sheet opens.
    setenv("XDG_DATA_HOME", (m_folder + "/data").c_str(), 1);
    m_firmware = m_folder + "/data/vantrel/Firmware";
    fs::create_directories(m_firmware);
    m_app.WriteProfileInt(Sheet::kProfileSection, Sheet::kFirmwareKey, 1);
    m_app.WriteProfileInt("Stravel", CStravelControlPage::kWarnKey, 0);
    m_context.SetDatabasePath(m_folder + "/frame.da4");
    // The sheet's pages reach this test's device list, never an earlier one's.
    StravelFrameEditAccess access;
    // Captures this fixture, so TearDown has to install an empty access before the object goes
    // away.
    access.getDeviceList = [this] { return &m_list; };
    InstallStravelFrameEditor(access);
    m_definitions = WriteDefinitions(m_folder);
    // This copy of the definitions serves Card, which takes module numbers from it. WithPage loads
    // the same file into the sheet's own copy, so the numbers stored on the cards mean the same
    // modules there.
    ASSERT_EQ(m_xml.LoadHelperDefinitionsFrom(m_definitions.c_str()), 0);
    MakeFrame(8);
  }
  void TearDown() override {
    InstallStravelFrameEditor(StravelFrameEditAccess());
    EXPECT_TRUE(uitest::VisibleWindows().empty());
    unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    fs::remove_all(m_folder, ec);
  }

  // The frame as its last snapshot left it on a frame of the size code.
  void MakeFrame(int nSize, const std::string& res2 = "3.9", const std::string& res3 = "3.12") {
    // A new frame replaces the old one, so changes made earlier through Card are lost and have to
    // be repeated after this call.
    m_frame = std::make_unique<CStravelRouter>();
    m_frame->SetFrameID(6);
    m_frame->SetFrameName(CString("Firmware Frame"));
    // Sizes other than 9, 6 and 7 are configured as 8, while the detected size keeps the code as
    // given. With code 0 the two differ (8 and 0), and the page test can show which of them
    // decides its layout.
    m_frame->SetFrameSize(nSize == 9 || nSize == 6 || nSize == 7 ? nSize : 8);
    m_frame->SetDetectedFrameSize(nSize);
    m_frame->ResetCardSlots(true);
    m_frame->ResetCardSlots(false);
    m_frame->GetMatrixManager()->AddMatrix(new CNX_Matrix);
    m_frame->SetSnapshotPath(WriteSnapshot(m_folder, res2, res3).c_str());
    CStravelXpointCardMng* pXpoints = m_frame->GetXpointCardManager();
    pXpoints->RemoveAllCards();
    // Eight cards are created but two are marked present, in the slots and at the versions the
    // snapshot reports: 0x0305 for 3.5 and 0x0200 for 2.0. The other slots stay empty nodes.
    pXpoints->CreateCards(8);
    for (int slot : {0, 1}) {
      pXpoints->GetCard(slot)->SetPresent(1);
      pXpoints->GetCard(slot)->SetVersion(slot == 0 ? 0x0305 : 0x0200);
    }
    Card(0, CStravelRouter::kInputCard, "SV-HD-IN", 0x0102);
    // The two + cards differ by one minor version, 2.3 and 2.4, because the rules ask a different
    // resource version of each when going to 3.0: 3.12 for the first and 3.10 for the second.
    Card(1, CStravelRouter::kInputCard, "SV-3G-IN+", 0x0203);
    Card(2, CStravelRouter::kInputCard, "SV-3G-IN+", 0x0204);
    Card(3, CStravelRouter::kInputCard, "SV-HD-IN", 0x0102).SetIncompatible(1);
    // With these flags slots 5 and 6 are drawn as one dual-output pair. The first half has an
    // empty caption and layout state 2, the second shows the name and has state 1.
    Card(4, CStravelRouter::kOutputCard, "SV-HD-DO", 0x0101).SetBackPanelFlags(14);
    Card(5, CStravelRouter::kOutputCard, "SV-HD-DO", 0x0101).SetBackPanelFlags(7);
    // These three slots and the next one form the four-slot multiviewer. The page shows its name
    // on the last slot, 12, and selects the four together.
    for (int slot : {8, 9, 10}) Card(slot, CStravelRouter::kOutputCard, "PALLASTO-S", 0x0200);
    Card(11, CStravelRouter::kOutputCard, "SV-PALLASTO", 0x0200);
    // A module the definitions know by number but not by its reported name.
    Card(12, CStravelRouter::kOutputCard, "SV-HD-OUT", 0x0100).SetCardClassDescr("SV-HD-OUT-X");
  }
  // Slots are numbered from 0 here. An existing card is reused, so a later call for the same slot
  // and type overwrites its module and version; the returned reference lets the caller set further
  // flags on it.
  CNX_AltrivonMatrixCard& Card(int nSlot, int nType, const char* module, int nVersion) {
    CNX_AltrivonMatrixCard* pCard = m_frame->GetDetectedCards()->FindCard(nSlot, nType);
    if (pCard == nullptr) {
      // Beyond a small frame's slots: kept, never shown.
      pCard = new CNX_AltrivonMatrixCard;
      pCard->SetSlot(nSlot);
      pCard->SetCardType(nType);
      m_frame->GetDetectedCards()->AddCard(pCard);
    }
    const CStravelModule* pModule = m_xml.GetModuleHelper().FindModuleByName(module);
    EXPECT_NE(pModule, nullptr) << module;
    // A module of class 15, or one the definitions do not hold, gets class 8; other classes are
    // taken as they are. The missing module has already failed the EXPECT above.
    pCard->SetCardClass(pModule && pModule->GetClass() != 15 ? pModule->GetClass() : 8);
    pCard->SetCardClassID(pModule ? pModule->GetId() : 0);
    pCard->SetCardClassDescr(module);
    pCard->SetVersion(nVersion);
    return *pCard;
  }

  // The edit sheet on the frame with the firmware page shown; the body
  // runs on it, then the sheet is cancelled. extra: what the body opens.
  void WithPage(const std::function<void(Sheet&, Page&)>& body,
                const std::function<void(uitest::ModalScript&)>& extra = nullptr) {
    // The script is filled before DoModal because that call blocks until the sheet closes. The
    // handler can hold body by reference, since it runs inside DoModal and so before this function
    // returns.
    uitest::ModalScript script;
    script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
      Sheet& sheet = dynamic_cast<Sheet&>(wnd);
      ASSERT_EQ(sheet.GetXml().LoadHelperDefinitionsFrom(m_definitions.c_str()), 0);
      auto* page = dynamic_cast<Page*>(sheet.GetSlot(Sheet::kFirmwareSlot));
      ASSERT_NE(page, nullptr);
      sheet.SetActivePage(page);
      uitest::Drain();
      body(sheet, *page);
      uitest::Click(sheet, IDCANCEL);
    });
    // Dialogs the body will raise are added after the sheet's own entry, in the order they are
    // expected. The Pending check at the end makes the test fail when one of them did not appear.
    if (extra) extra(script);
    Sheet sheet(Sheet::kEditCaption, Sheet::kEditing, m_frame.get());
    sheet.DoModal();
    EXPECT_EQ(script.Pending(), 0);
  }
  // The id is a node's position in its column counted from the column's first id. Before
  // scrolling, position equals slot minus 1 for inputs, outputs and control cards, but not for
  // crosspoints, whose first two nodes are swapped. mods carries the Ctrl or Shift state.
  static void ClickNode(Page& page, int nId, UINT mods = 0) {
    CWnd* button = page.GetDlgItem(nId);
    ASSERT_NE(button, nullptr) << nId;
    CRect rc;
    button->GetClientRect(&rc);
    uitest::ClickAt(button, rc.CenterPoint(), uitest::Button::Left, mods);
    uitest::Drain();
  }
  // A right click on a node: the page hears the context menu at its point.
  static void RightClickNode(Page& page, int nId) {
    CWnd* button = page.GetDlgItem(nId);
    ASSERT_NE(button, nullptr) << nId;
    CRect rc;
    // The context menu message carries screen coordinates, so the window rectangle is used here
    // and not the client rectangle that ClickNode needs.
    button->GetWindowRect(&rc);
    const CPoint at = rc.CenterPoint();
    page.SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(page.m_hWnd), MAKELPARAM(at.x, at.y));
    uitest::Drain();
  }
  // The plain click drops the selections in the other columns, so rows are added for this node and
  // whatever the page selects along with it, such as the second resource card.
  static void Assign(Page& page, int nId) {
    ClickNode(page, nId);
    page.OnAssign();
  }
  // Returns node values, which are slots counted from 0, whatever the scroll position. An empty
  // selection gives an empty vector.
  static std::vector<int> Selected(CRNodeListContainer& column) {
    CWordArray values;
    column.GetSelectedValues(values);
    return std::vector<int>(values.GetData(), values.GetData() + values.GetSize());
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  // Refers to m_context, so it has to be declared after it.
  CNX_EditorContextScope m_scope{m_context};
  std::string m_folder, m_firmware, m_definitions;
  CStravelXML m_xml{nullptr};
  std::unique_ptr<CStravelRouter> m_frame;
  CNX_DeviceList m_list;
};

// ---------------------------------------------------------------------------
// Package names, the scan and the rules (no window)

TEST(FirmwarePackages, NamesSplitIntoModuleVersionAndSuffix) {
  // SV-XP_4_0_3G splits at the underscores into the module, 4, 0 and the rest: the version is 4 *
  // 256 + 0 = 0x0400 and the suffix is the rest with a space in front. A trailing underscore
  // leaves the suffix empty. 255 is the largest part that fits the byte (0x04FF), so 300 is
  // refused, as are a missing part, a sign, a letter and an empty module name.
  const struct {
    const char* path;
    bool package;
    const char* module;
    int version;
    const char* suffix;
  } cases[] = {
      {"/fw/SV-XP_4_0_3G.zip", true, "SV-XP", 0x0400, " 3G"},
      {"/fw/SV-RES_3_12.zip", true, "SV-RES", 0x030C, ""},
      {"SV-RES_3_12_.zip", true, "SV-RES", 0x030C, ""},
      {"/fw/pallasto_2_1.bin", true, "pallasto", 0x0201, ""},
      {"/fw/SV-XP_4_255.zip", true, "SV-XP", 0x04FF, ""},
      // A version part must be a decimal byte.
      {"/fw/SV-XP_4_300.zip", false, "", 0, ""},
      {"/fw/SV-XP_4_x.zip", false, "", 0, ""},
      {"/fw/SV-XP_-1_0.zip", false, "", 0, ""},
      {"/fw/SV-XP_4.zip", false, "", 0, ""},
      {"/fw/SV-XP.zip", false, "", 0, ""},
      {"/fw/_4_0.zip", false, "", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    fw::PackageName name;
    ASSERT_EQ(fw::ParsePackageName(c.path, name), c.package);
    // For a refused name the test makes no demand on the output fields.
    if (!c.package) continue;
    EXPECT_EQ(name.module, c.module);
    EXPECT_EQ(name.version, c.version);
    EXPECT_EQ(name.suffix, c.suffix);
  }
}

// Versions are compared as numbers, so 4.0 (0x0400) beats 3.12 (0x030C) whether it comes first or
// last. One pallasto file sets the version of both the PALLASTO-M and PALLASTO-S modules. Names
// that do not parse and modules the definitions lack are passed over, which leaves SV-RES at 0.
TEST(FirmwarePackages, TheScanKeepsTheHighestVersionInEitherOrderAndFeedsBothMultiviewerModules) {
  const std::string folder = testenv::MakeTempDir("firmwarescan");
  CStravelXML xml(nullptr);
  ASSERT_EQ(xml.LoadHelperDefinitionsFrom(WriteDefinitions(folder).c_str()), 0);
  const std::vector<CString> orders[] = {
      {"/fw/SV-XP_4_0.zip", "/fw/SV-XP_3_12.zip", "/fw/pallasto_2_1.zip", "/fw/SV-RES_3_300.zip", "/fw/x.zip"},
      {"/fw/SV-XP_3_12.zip", "/fw/pallasto_2_1.zip", "/fw/SV-XP_4_0.zip", "/fw/unknown_9_9.zip"},
  };
  for (const auto& files : orders) {
    CStravelXML copy(nullptr);
    // Each order starts from the helper before any package was applied; otherwise the second would
    // begin with the versions found in the first.
    copy.GetModuleHelper() = xml.GetModuleHelper();
    CStravelModuleHelper& helper = copy.GetModuleHelper();
    fw::ApplyPackages(files, helper);
    const CStravelModule* xp = helper.FindModuleByName("SV-XP");
    EXPECT_EQ(xp->GetFirmwareVersion(), 0x0400);
    CStringArray list;
    xp->GetFirmwareFileList(list);
    // The higher version replaces the file list; it does not append to it, so the 3.12 file is
    // gone in the second order too.
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0], "/fw/SV-XP_4_0.zip");
    for (const char* module : {"PALLASTO-M", "PALLASTO-S"}) {
      EXPECT_EQ(helper.FindModuleByName(module)->GetFirmwareVersion(), 0x0201) << module;
    }
    EXPECT_EQ(helper.FindModuleByName("SV-RES")->GetFirmwareVersion(), 0);
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}

TEST(FirmwareRules, ResourceAndPlusRowsFromOneVersionToAnother) {
  const struct {
    const char* what;
    const char* name;
    bool resource;
    int current, next, highest;
    fw::Refusal result;
  } cases[] = {
      {"resource 3.9 to 3.10", "SV-RES", true, 0x0309, 0x030A, 0, fw::kResourceRefused},
      {"resource 3.9 to 3.11", "SV-RES", true, 0x0309, 0x030B, 0, fw::kResourceRefused},
      {"resource unknown to 3.10", "SV-RES", true, 0, 0x030A, 0, fw::kAllowed},
      {"resource 3.9 to 3.12", "SV-RES", true, 0x0309, 0x030C, 0, fw::kAllowed},
      {"+ 2.3 to 3.0, resource 3.10", "SV-3G-IN+", false, 0x0203, 0x0300, 0x030A, fw::kNeedsResource3_12},
      {"+ 2.3 to 3.0, resource 3.12", "SV-3G-IN+", false, 0x0203, 0x0300, 0x030C, fw::kAllowed},
      {"+ 2.4 to 3.0, resource 3.9", "SV-3G-IN+", false, 0x0204, 0x0300, 0x0309, fw::kNeedsResource3_10},
      {"+ 2.4 to 3.0, resource 3.10", "SV-3G-IN+", false, 0x0204, 0x0300, 0x030A, fw::kAllowed},
      {"+ 2.4 to 2.6", "SV-3G-IN+", false, 0x0204, 0x0206, 0x030C, fw::kPlusRefused},
      {"+ 2.1 to 2.5", "SV-3G-IN+", false, 0x0201, 0x0205, 0x030C, fw::kPlusRefused},
      {"+ unknown to 3.0", "SV-3G-IN+", false, 0, 0x0300, 0x030C, fw::kUnknownPrevious},
      {"+ unknown to 2.3", "SV-3G-IN+", false, 0, 0x0203, 0, fw::kAllowed},
      {"+ 3.0 to 2.5", "SV-3G-IN+", false, 0x0300, 0x0205, 0, fw::kAllowed},
      {"OBG+ 1.1 to 1.2", "SV-OBG+", false, 0x0101, 0x0102, 0x030C, fw::kPlusRefused},
      {"OBG+ 1.0 to 1.1", "SV-OBG+", false, 0x0100, 0x0101, 0, fw::kAllowed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A resource row is judged by its own two versions. A + row also needs its name, since SV-OBG+
    // has other limits than SV-3G-IN+, and the highest resource version in the frame.
    EXPECT_EQ(c.resource ? fw::CheckResourceRow(c.current, c.next)
                         : fw::CheckPlusRow(c.name, c.current, c.next, c.highest),
              c.result);
  }
  // A plus sign inside the name is not enough: the names with something after it do not count as +
  // cards.
  for (const char* name : {"SV-3G-IN+", "SV-OBG+"}) EXPECT_TRUE(fw::IsPlusCard(name)) << name;
  for (const char* name : {"SV-3G-IN", "SV-HD-IN+MX", "SV-HD-IN+DX"}) EXPECT_FALSE(fw::IsPlusCard(name)) << name;
}

// Seven lines exceed the limit, so the message shows M0 to M4, two lines of dots and the last one,
// M6; M5 on slot 6 is left out. MissingLine takes the slot counted from 0 and prints it from 1.
// The wording switches from singular to plural at two lines.
TEST(FirmwareRules, MissingMessageListsTheFirstFiveThenTheLast) {
  std::vector<CString> lines;
  for (int i = 0; i < 7; ++i) lines.push_back(fw::MissingLine(("M" + std::to_string(i)).c_str(), i));
  EXPECT_EQ(lines[0], "  M0 @ slot 1\n");
  EXPECT_EQ(fw::MissingMessage({lines[0]}),
            "The selected module does not have firmware file.\n\nPlease provide firmware file for this module:\n"
            "  M0 @ slot 1\n");
  EXPECT_EQ(fw::MissingMessage({lines[0], lines[1]}),
            "One or more modules do not have firmware files.\n\nPlease provide firmware files for these modules:\n"
            "  M0 @ slot 1\n  M1 @ slot 2\n");
  EXPECT_EQ(fw::MissingMessage(lines),
            "One or more modules do not have firmware files.\n\nPlease provide firmware files for these modules:\n"
            "  M0 @ slot 1\n  M1 @ slot 2\n  M2 @ slot 3\n  M3 @ slot 4\n  M4 @ slot 5\n   :\n   .\n  M6 @ slot 7\n");
}

// ---------------------------------------------------------------------------
// The page

TEST_F(FirmwarePageTest, TheDetectedSizeGivesTitleColumnsAndScrollBar) {
  // Codes 8 and 0 give the same title and the same 32 rows, but just code 8 brings the scroll bar.
  // Code 9 is the odd one: 9 input rows beside 8 outputs, another title and the small control
  // group with 8 nodes.
  const struct {
    int size;
    const char* title;
    int rows, outputs, xpoints;
    bool scroll, small;
    const char* picture;
  } cases[] = {
      {8, "Stravel Firmware Upgrade for 28RU frame:", 32, 32, 4, true, false, "stravel-firmware-28ru.png"},
      {7, "Stravel Firmware Upgrade for 15RU frame:", 32, 32, 4, false, false, "stravel-firmware-15ru.png"},
      {6, "Stravel Firmware Upgrade for 9RU frame:", 16, 16, 2, false, false, nullptr},
      {0, "Stravel Firmware Upgrade for 28RU frame:", 32, 32, 4, false, false, nullptr},
      {9, "Stravel Matrix Configuration for 5RU frame:", 9, 8, 2, false, true, "stravel-firmware-5ru.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    MakeFrame(c.size);
    WithPage([&](Sheet& sheet, Page& page) {
      EXPECT_EQ(uitest::Text(page, Page::IDC_TITLE), c.title);
      EXPECT_EQ(page.Inputs().GetCount(), c.rows);
      EXPECT_EQ(page.Outputs().GetCount(), c.outputs);
      EXPECT_EQ(page.Xpoints().GetCount(), c.xpoints);
      EXPECT_EQ(page.Numbers().GetCount(), c.rows);
      EXPECT_EQ(page.Controls().GetCount(), c.small ? 8 : 12);
      EXPECT_EQ(page.GetScrollBar()->IsWindowVisible() != FALSE, c.scroll);
      EXPECT_EQ(uitest::Visible(page, Page::IDC_CONTROL_GROUP_SMALL), c.small);
      EXPECT_EQ(uitest::Visible(page, Page::IDC_CONTROL_GROUP), !c.small);
      EXPECT_EQ(uitest::Text(page, Page::IDC_SLOT_LABEL), "Slot");
      // The list's four columns.
      const char* titles[] = {"Slot", "Name", "Version", "New Version"};
      for (int col = 0; col < 4; ++col) {
        char title[32] = {};
        LVCOLUMN column{};
        // GetColumn fills in the text only when the mask asks for it and a buffer with its size is
        // supplied.
        column.mask = LVCF_TEXT;
        column.pszText = title;
        column.cchTextMax = sizeof title;
        page.GetList().GetColumn(col, &column);
        EXPECT_EQ(std::string(title), titles[col]);
      }
      if (c.scroll) {
        // A page down shows slots 33 on; the end stays at position 2.
        page.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), static_cast<LPARAM>(page.GetScrollBar()->m_hWnd));
        // Position 2 is the end of the range, so the following line down must leave it there and
        // not run past the last slots.
        EXPECT_EQ(page.GetScrollPos(), 2);
        EXPECT_EQ(page.Inputs().GetNode(0)->GetNodeData()->m_nValue, 32);
        // Crosspoint nodes are swapped in pairs. At the top, node 0 holds value 1 (slot 2) and
        // node 1 holds value 0; scrolled by four slots, node 0 holds 1 + 4 = 5.
        EXPECT_EQ(page.Xpoints().GetNode(0)->GetNodeData()->m_nValue, 5);
        page.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), static_cast<LPARAM>(page.GetScrollBar()->m_hWnd));
        EXPECT_EQ(page.GetScrollPos(), 2);
        page.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), static_cast<LPARAM>(page.GetScrollBar()->m_hWnd));
        EXPECT_EQ(page.GetScrollPos(), 0);
      }
      if (c.picture != nullptr) {
        EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath(c.picture).c_str()));
      }
    });
  }
}

TEST_F(FirmwarePageTest, NodesShowWhatTheSnapshotReported) {
  WithPage([&](Sheet&, Page& page) {
    // value is the slot counted from 0. Empty slots and modules whose upgrade is switched off are
    // not selectable. A pair or multiviewer has its caption on one slot, and its other slots show
    // a blank there, which also leaves the module name out of what a reader hears.
    const struct {
      CRNodeListContainer* column;
      int value;
      const char* caption;
      const char* tip;
      int selectable, layout;
      // What a reader hears: the slot with its module (the control cards
      // read their captions).
      const char* reader;
    } nodes[] = {
        {&page.Inputs(), 0, "SV-HD-IN", "SV-HD-IN\nVersion: 1.2", 1, 0, "Input Slot 1, SV-HD-IN"},
        {&page.Inputs(), 3, "SV-HD-IN", "SV-HD-IN\nVersion: 1.2\nIs incompatible with current version", 1, 0,
         "Input Slot 4, SV-HD-IN"},
        {&page.Inputs(), 7, " ", "Slot 8", 0, 0, "Input Slot 8"},
        {&page.Outputs(), 4, " ", "", 1, 2, "Output Slot 5"},
        {&page.Outputs(), 5, "SV-HD-DO", "SV-HD-DO\nVersion: 1.1", 1, 1, "Output Slot 6, SV-HD-DO"},
        {&page.Outputs(), 8, " ", "Version: 2.0", 1, 3, "Output Slot 9"},
        {&page.Outputs(), 10, " ", "Version: 2.0", 1, 5, "Output Slot 11"},
        {&page.Outputs(), 11, "PALLASTO", "PALLASTO\nVersion: 2.0", 1, 6, "Output Slot 12, PALLASTO"},
        {&page.Xpoints(), 0, "X\nP\nT\n\n1\n\n", "SV-XP\nVersion: 3.5", 1, 0, "Crosspoint Slot 1, SV-XP"},
        {&page.Xpoints(), 2, "", "", 0, 0, "Crosspoint Slot 3"},
        {&page.Controls(), 2, "SV-RES", "SV-RES\nVersion: 3.9", 1, 0, ""},
        {&page.Controls(), 3, "SV-RES", "SV-RES\nVersion: 3.12", 1, 0, ""},
        {&page.Controls(), 4, " ", " ", 0, 0, ""},
        {&page.Controls(), 5, "ZELM-XP", "ZELM-XP", 0, 0, ""},
        {&page.Controls(), 7, "SV-HS-OM", "SV-HS-OM\nVersion: 1.2", 1, 0, ""},
        // The definitions switch the alarm module's upgrade off.
        {&page.Controls(), 11, "SV-ALARM", "SV-ALARM\nVersion: 1.0", 0, 0, ""},
    };
    for (const auto& n : nodes) {
      SCOPED_TRACE(n.tip);
      // Nodes are looked up by value because position and slot differ in the crosspoint column. A
      // value that is not shown gives null, which the ASSERT catches before the fields are read.
      const CRNodeData* d = n.column->FindNodeByValue(n.value);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->m_strCaption, n.caption);
      EXPECT_EQ(d->m_strTip, n.tip);
      EXPECT_EQ(d->m_nSelectable, n.selectable);
      EXPECT_EQ(d->m_nLayoutState, n.layout);
      EXPECT_EQ(d->m_strReaderName, n.reader);
    }
    EXPECT_EQ(page.Inputs().FindNodeByValue(3)->m_byImageFlags, 0x05);
    // The higher of 3.9 (0x0309) and 3.12 (0x030C). This is the figure the + card rule is checked
    // against.
    EXPECT_EQ(page.GetHighestResourceVersion(), 0x030C);
    EXPECT_EQ(page.GetResourceCount(), 2);
    // A plain click on a resource card takes the other along and clears
    // the other columns; an unselectable node takes no click.
    ClickNode(page, Page::kInputFirst + 0);
    ClickNode(page, Page::kControlFirst + 3);
    // One click selected both resource cards and emptied the input column, so a resource card
    // cannot be picked alone with a plain click.
    EXPECT_EQ(Selected(page.Controls()), (std::vector<int>{2, 3}));
    EXPECT_TRUE(Selected(page.Inputs()).empty());
    ClickNode(page, Page::kControlFirst + 11);
    // The click did not select the alarm module, yet it still dropped the two resource cards
    // selected before.
    EXPECT_TRUE(Selected(page.Controls()).empty());
    // An output of a pair takes its partner; a multiviewer slot its group.
    ClickNode(page, Page::kOutputFirst + 5);
    EXPECT_EQ(Selected(page.Outputs()), (std::vector<int>{4, 5}));
    ClickNode(page, Page::kOutputFirst + 9);
    // Slot 10 was clicked, and the group grows in both directions to slots 9 to 12.
    EXPECT_EQ(Selected(page.Outputs()), (std::vector<int>{8, 9, 10, 11}));
    // Ctrl adds a node.
    ClickNode(page, Page::kOutputFirst + 5, MK_CONTROL);
    // Ctrl keeps the multiviewer and brings in the whole pair, not just the clicked half.
    EXPECT_EQ(Selected(page.Outputs()), (std::vector<int>{4, 5, 8, 9, 10, 11}));
  });
}

// The packages cover the scan's cases: two versions of one module, where 3.12 wins over 3.10; a
// file in a subfolder; a suffix; and SV-HD-IN_2_300, which does not parse and so leaves that
// module without firmware.
TEST_F(FirmwarePageTest, AssignListsARowANodeWithTheScannedPackages) {
  MakePackage(m_firmware, "SV-RES_3_12.zip");
  MakePackage(m_firmware, "SV-RES_3_10.zip");
  MakePackage(m_firmware + "/sub", "SV-XP_4_0_3G.zip");
  MakePackage(m_firmware, "pallasto_2_1.zip");
  MakePackage(m_firmware, "SV-HD-DO_1_4.zip");
  MakePackage(m_firmware, "SV-HD-IN_2_300.zip");
  WithPage(
      [&](Sheet&, Page& page) {
        EXPECT_FALSE(uitest::Enabled(page, Page::IDC_UPGRADE_ALL));
        EXPECT_FALSE(uitest::Enabled(page, Page::IDC_DELETE));
        // The resource cards by the node menu.
        RightClickNode(page, Page::kControlFirst + 2);
        // Then the crosspoint card, the pair, the multiviewer, an input
        // without a package, the module the definitions lack.
        Assign(page, Page::kXpointFirst + 1);
        Assign(page, Page::kOutputFirst + 4);
        Assign(page, Page::kOutputFirst + 8);
        Assign(page, Page::kInputFirst + 0);
        Assign(page, Page::kOutputFirst + 12);
        // Rows stand in the order they were assigned. A pair gives one row under its second slot
        // (value 5, shown as 6) and the multiviewer one row under its last (value 11, shown as
        // 12), whichever of its slots was clicked. A new version of 0.0 marks a row for which no
        // package was found.
        EXPECT_EQ(RowTexts(page.GetList()),
                  (std::vector<std::string>{"3|SV-RES|3.9|3.12", "4|SV-RES|3.12|3.12", "1|SV-XP|3.5|4.0 3G",
                                            "6|SV-HD-DO|1.1|1.4", "12|PALLASTO|2.0|2.1", "1|SV-HD-IN|1.2|0.0",
                                            "13|SV-HD-OUT-X|1.0|0.0"}));
        EXPECT_EQ(page.GetList().GetInfoAt(2)->GetFileList().front(), (m_firmware + "/sub/SV-XP_4_0_3G.zip").c_str());
        EXPECT_TRUE(uitest::Enabled(page, Page::IDC_UPGRADE_ALL));
        EXPECT_TRUE(uitest::Enabled(page, Page::IDC_DELETE_ALL));
        // Rows exist but none is selected, so the button for selected rows stays off while the
        // ones for the whole list are on.
        EXPECT_FALSE(uitest::Enabled(page, Page::IDC_UPGRADE));
        // The node selections stay; a slot with a row gets another.
        EXPECT_EQ(Selected(page.Outputs()), (std::vector<int>{12}));
        page.OnAssign();
        // Assign does not look for an existing row: slot 13 now has two, which makes 7 + 1 = 8.
        EXPECT_EQ(page.GetList().GetItemCount(), 8);
      },
      [](uitest::ModalScript& script) { script.Menu(Page::ID_ASSIGN); });
}

// The page asks three times and the script answers in the same order. Rows of different modules
// end the first request before a file is asked for, a foreign file ends the second, and the third
// is accepted.
TEST_F(FirmwarePageTest, ChangeFirmwareRefusesAFileOfAnotherModuleAndChangesNothing) {
  const std::string first = MakePackage(m_folder + "/chosen", "SV-RES_3_14.zip");
  const std::string second = MakePackage(m_folder + "/chosen", "SV-RES_3_15_b.zip");
  const std::string other = MakePackage(m_folder + "/chosen", "SV-XP_4_1.zip");
  MakePackage(m_firmware, "SV-RES_3_12.zip");
  WithPage(
      [&](Sheet& sheet, Page& page) {
        ClickNode(page, Page::kControlFirst + 2);
        page.OnAssign();
        Assign(page, Page::kXpointFirst + 1);
        // The click on one resource card brought two rows, 0 and 1, and the crosspoint card is row
        // 2; the selections below rely on these positions.
        ASSERT_EQ(page.GetList().GetItemCount(), 3);
        // Rows of two modules.
        SelectRows(page.GetList(), {0, 2});
        page.OnChangeFirmware();
        // Both resource rows, one file of another module.
        SelectRows(page.GetList(), {0, 1});
        page.OnChangeFirmware();
        // The first of the two chosen files did fit, but the foreign one rejects the whole choice:
        // neither the row nor the module's definition has moved from 3.12.
        EXPECT_EQ(RowTexts(page.GetList())[0], "3|SV-RES|3.9|3.12");
        EXPECT_EQ(sheet.GetXml().GetModuleHelper().FindModuleByName("SV-RES")->GetFirmwareVersion(), 0x030C);
        // Two files of the module: the version of the first, the suffix of
        // the last, for both rows and the definition.
        page.OnChangeFirmware();
        // SV-RES_3_14 supplies the version and SV-RES_3_15_b the suffix, so the row reads 3.14 b.
        // Both files are kept in the row's list, and the definition takes 0x030E, which is 3.14.
        EXPECT_EQ(RowTexts(page.GetList())[0], "3|SV-RES|3.9|3.14 b");
        EXPECT_EQ(RowTexts(page.GetList())[1], "4|SV-RES|3.12|3.14 b");
        EXPECT_EQ(page.GetList().GetInfoAt(1)->GetFileList(), (std::vector<CString>{first.c_str(), second.c_str()}));
        EXPECT_EQ(sheet.GetXml().GetModuleHelper().FindModuleByName("SV-RES")->GetFirmwareVersion(), 0x030E);
      },
      [&](uitest::ModalScript& script) {
        script.MessageBox("Select Firmware", "Please select modules of same type.", IDOK);
        // A general handler is used here because the test also checks the dialog's caption.
        // Several chosen files are passed as one text separated by newlines.
        script.Any([&](ModalInfo& info) {
          EXPECT_EQ(info.caption, "Get Firmware File for SV-RES");
          info.answer((first + "\n" + other).c_str());
          info.end(IDOK);
        });
        script.MessageBox("Select Firmware", "The file, SV-XP_4_1.zip, cannot be used for SV-RES module.", IDOK);
        script.FileDialog((first + "\n" + second).c_str());
      });
}

// A 3G crosspoint card at 2.0 cannot go to 4.x or 2.3: Assign takes the
// folder's "_3_0" package instead of the definition's 4.0 (none without
// that file), and Change Firmware refuses a 4.x file.
TEST_F(FirmwarePageTest, AThreeGCrosspointCardKeepsToItsFirmwareLine) {
  MakePackage(m_firmware, "SV-XP-3G_4_0.zip");
  // The order of the passes matters: packages stay in the folder, so the pass without the 3.0 file
  // has to come first. The 4.0 package is there in both.
  for (bool bWithThree : {false, true}) {
    SCOPED_TRACE(bWithThree);
    if (bWithThree) MakePackage(m_firmware, "SV-XP-3G_3_0.zip");
    const std::string later = MakePackage(m_folder + "/chosen", "SV-XP-3G_4_2.zip");
    const std::string fits = MakePackage(m_folder + "/chosen", "SV-XP-3G_3_4.zip");
    WithPage(
        [&](Sheet&, Page& page) {
          // Crosspoint slot 2 is the first node of the first row.
          Assign(page, Page::kXpointFirst + 0);
          ASSERT_EQ(page.GetList().GetItemCount(), 1);
          EXPECT_EQ(RowTexts(page.GetList())[0], bWithThree ? "2|SV-XP-3G|2.0|3.0" : "2|SV-XP-3G|2.0|0.0");
          SelectRows(page.GetList(), {0});
          page.OnChangeFirmware();
          // The refused 4.2 file leaves the row as Assign made it, in the first pass still at 0.0.
          EXPECT_EQ(RowTexts(page.GetList())[0], bWithThree ? "2|SV-XP-3G|2.0|3.0" : "2|SV-XP-3G|2.0|0.0");
          page.OnChangeFirmware();
          EXPECT_EQ(RowTexts(page.GetList())[0], "2|SV-XP-3G|2.0|3.4");
        },
        [&](uitest::ModalScript& script) {
          script.FileDialog(later.c_str());
          script.MessageBox("Select Firmware", "The file, SV-XP-3G_4_2.zip, cannot be used for SV-XP-3G module.", IDOK);
          script.FileDialog(fits.c_str());
        });
  }
}

TEST_F(FirmwarePageTest, DeletingOneResourceRowDeletesBoth) {
  MakePackage(m_firmware, "SV-RES_3_12.zip");
  WithPage(
      [&](Sheet&, Page& page) {
        // Nothing is listed yet, so this call just raises the request to select a module, the
        // first message in the script.
        page.OnDelete();
        ClickNode(page, Page::kControlFirst + 2);
        page.OnAssign();
        Assign(page, Page::kInputFirst + 0);
        ASSERT_EQ(page.GetList().GetItemCount(), 3);
        // Setting the state directly selects row 1 alone; the page adds the other resource row in
        // answer to the click below.
        SelectRows(page.GetList(), {1});
        // A click on the list makes the other resource row selected too.
        CRect row;
        page.GetList().GetItemRect(1, &row, LVIR_BOUNDS);
        uitest::ClickAt(&page.GetList(), row.CenterPoint());
        uitest::Drain();
        EXPECT_EQ(page.GetList().GetSelectedCount(), 2u);
        page.OnDelete();
        EXPECT_EQ(RowTexts(page.GetList()), (std::vector<std::string>{"1|SV-HD-IN|1.2|0.0"}));
        // Deleting rows also deselects their nodes. The input's row is still listed, so its node
        // stays selected.
        EXPECT_TRUE(Selected(page.Controls()).empty());
        EXPECT_EQ(Selected(page.Inputs()), (std::vector<int>{0}));
        // The script answers No to this call and Yes to the next, so the row survives the first
        // and is gone after the second.
        page.OnDeleteAll();
        EXPECT_EQ(page.GetList().GetItemCount(), 1);
        page.OnDeleteAll();
        EXPECT_EQ(page.GetList().GetItemCount(), 0);
        EXPECT_TRUE(Selected(page.Inputs()).empty());
        EXPECT_FALSE(uitest::Enabled(page, Page::IDC_DELETE_ALL));
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("Delete Module", "Please select a module.", IDOK);
        script.MessageBox("Delete Module",
                          "You are about to delete selected module(s).\nAre you sure you want to continue?", IDYES);
        script.MessageBox("Delete Module", "You are about to delete all modules.\nAre you sure you want to continue?",
                          IDNO);
        script.MessageBox("Delete Module", "You are about to delete all modules.\nAre you sure you want to continue?",
                          IDYES);
      });
}

// What an upgrade of the assigned rows says before anything reaches the
// frame (the frame has no address, so a request that passes every check
// ends at the address search).
TEST_F(FirmwarePageTest, UpgradeChecksEndTheRequestBeforeTheFrame) {
  // Refused upgrades come beside accepted ones that differ in a single version. From 2.3 to 3.0
  // with the resource card at 3.10 the page names 3.12 as the need; with 3.12 the request goes on
  // and ends with kNoAddress, the sign that the rules let it through.
  const struct {
    const char* what;
    const char* res2;
    const char* res3;
    std::vector<std::string> packages;
    std::vector<int> nodes;
    const char* caption;
    std::string text;
  } cases[] = {
      {"resource 3.9 to 3.10", "3.9", "", {"SV-RES_3_10.zip"}, {Page::kControlFirst + 2}, "Upgrade Error",
       "Cannot upgrade the current resource card version to the targetted version."},
      {"+ 2.3 to 3.0 needs 3.12", "3.10", "", {"SV-3G-IN+_3_0.zip"}, {Page::kInputFirst + 1}, "Upgrade Error",
       "Cannot upgrade the current input/output + card version to the targetted version unless the resource card is "
       "version 3.12 or greater."},
      {"+ 2.3 to 3.0 with 3.12", "3.12", "", {"SV-3G-IN+_3_0.zip"}, {Page::kInputFirst + 1}, "Firmware Upgrade",
       kNoAddress},
      {"+ 2.4 to 3.0 needs 3.10", "3.9", "", {"SV-3G-IN+_3_0.zip"}, {Page::kInputFirst + 2}, "Upgrade Error",
       "Cannot upgrade the current input/output + card version to the targetted version unless the resource card is "
       "version 3.10 or greater."},
      {"+ 2.4 to 3.0 with 3.10", "3.10", "", {"SV-3G-IN+_3_0.zip"}, {Page::kInputFirst + 2}, "Firmware Upgrade",
       kNoAddress},
      {"+ 2.4 to 2.6", "3.12", "", {"SV-3G-IN+_2_6.zip"}, {Page::kInputFirst + 2}, "Upgrade Error",
       "Cannot upgrade the current input/output + card version to the targetted version."},
      {"a row without package and one at 0.0", "3.12", "", {"SV-HD-IN_0_0.zip"},
       {Page::kInputFirst + 0, Page::kOutputFirst + 12}, "Firmware Upgrade",
       "One or more modules do not have firmware files.\n\nPlease provide firmware files for these modules:\n"
       "  SV-HD-IN @ slot 1\n  SV-HD-OUT-X @ slot 13\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    // Packages of the previous case would be scanned as well and could hide a missing one.
    // MakePackage creates the folder again.
    fs::remove_all(m_firmware, ec);
    for (const std::string& p : c.packages) MakePackage(m_firmware, p);
    MakeFrame(8, c.res2, c.res3);
    WithPage(
        [&](Sheet&, Page& page) {
          // In the last case two rows lack firmware for different reasons: one package says 0.0,
          // which counts as no version, and the other module has no package. Both end up in the
          // same message.
          for (int id : c.nodes) Assign(page, id);
          page.OnUpgradeAll();
        },
        [&](uitest::ModalScript& script) { script.MessageBox(c.caption, c.text.c_str(), IDOK); });
  }
}

TEST_F(FirmwarePageTest, SevenRowsWithoutPackageAreListedAsFiveAndTheLast) {
  // Fills input slots 5 to 8, which are empty in the fixture's frame, so that a range of eight
  // slots gives eight rows.
  for (int slot = 4; slot < 8; ++slot) Card(slot, CStravelRouter::kInputCard, "SV-HD-IN", 0x0102);
  WithPage(
      [&](Sheet&, Page& page) {
        // Slots 1 to 8 by a Shift click.
        ClickNode(page, Page::kInputFirst + 0);
        ClickNode(page, Page::kInputFirst + 7, MK_SHIFT);
        page.OnAssign();
        ASSERT_EQ(page.GetList().GetItemCount(), 8) << RowTexts(page.GetList()).size();
        // Row 2, slot 3, is left out, so seven rows are sent. The message then names slots 1, 2,
        // 4, 5 and 6, skips slot 7 and ends with slot 8.
        SelectRows(page.GetList(), {0, 1, 3, 4, 5, 6, 7});
        page.OnUpgrade();
      },
      [](uitest::ModalScript& script) {
        script.MessageBox("Firmware Upgrade",
                          "One or more modules do not have firmware files.\n\nPlease provide firmware files for these "
                          "modules:\n  SV-HD-IN @ slot 1\n  SV-3G-IN+ @ slot 2\n  SV-HD-IN @ slot 4\n"
                          "  SV-HD-IN @ slot 5\n  SV-HD-IN @ slot 6\n   :\n   .\n  SV-HD-IN @ slot 8\n",
                          IDOK);
      });
}

// The rows are selected in list order and run in that order, with the multiviewer's single row
// turned into four entries, one a slot. The number after @ is the slot counted from 0.
TEST_F(FirmwarePageTest, TheMultiviewerRowRunsAsThreeSlotRowsAndTheMainAndOneResourceCardTakesTheOther) {
  MakePackage(m_firmware, "SV-RES_3_12.zip");
  // The combined package holds the two inner packages of its version and
  // an older one that is not taken.
  const std::string combined = m_firmware + "/pallasto_2_1.zip";
  ASSERT_TRUE(devicecomm_test::MakeZip(combined, {{"pallasto-s_2_1.zip", "S"},
                                                  {"pallasto-m_2_1.zip", "M"},
                                                  {"pallasto-s_2_0.zip", "old"}}));
  WithPage(
      [&](Sheet&, Page& page) {
        Assign(page, Page::kOutputFirst + 11);
        ClickNode(page, Page::kControlFirst + 2);
        page.OnAssign();
        // The multiviewer gives row 0 and the one click on a resource card gives rows 1 and 2.
        ASSERT_EQ(page.GetList().GetItemCount(), 3);
        // The multiviewer row and one resource row.
        SelectRows(page.GetList(), {0, 2});
        page.OnUpgrade();
        // Just the resource row of slot 4 was selected; the card in slot 3 is added behind it as
        // SV-RES@2, so the two resource cards are upgraded together.
        EXPECT_EQ(page.GetLastRun(), (std::vector<CString>{"PALLASTO-S@8", "PALLASTO-S@9", "PALLASTO-S@10",
                                                           "PALLASTO-M@11", "SV-RES@3", "SV-RES@2"}));
        // Each module is listed once here, however many slots it has in the run.
        EXPECT_EQ(page.GetLastTypes(), (std::vector<CString>{"PALLASTO-S", "PALLASTO-M", "SV-RES"}));
        const std::string temp(page.GetTempFolder());
        // The inner packages are taken out by name and version into a temporary folder. With 2.1
        // assigned, the 2.0 file stays in the archive.
        EXPECT_EQ(ReadAll(temp + "/pallasto-s_2_1.zip"), "S");
        EXPECT_EQ(ReadAll(temp + "/pallasto-m_2_1.zip"), "M");
        EXPECT_FALSE(fs::exists(temp + "/pallasto-s_2_0.zip"));
        // The unpacked files are gone from the work folder; the rows stay.
        EXPECT_TRUE(CScanPath::ListFiles(page.GetUpgradeFolder()).empty());
        EXPECT_EQ(page.GetList().GetItemCount(), 3);
        // A combined package the unpacking refuses: both paths empty, and
        // the run reports the rows without packages.
        CString s = "x", m = "x";
        // Both strings hold text beforehand, so the checks prove that a failure clears them and
        // does not merely leave them alone.
        page.ExtractPallastoPackages((m_folder + "/missing.zip").c_str(), 0x0201, s, m);
        EXPECT_TRUE(s.IsEmpty());
        EXPECT_TRUE(m.IsEmpty());
      },
      [](uitest::ModalScript& script) { script.MessageBox("Firmware Upgrade", kNoAddress, IDOK); });
}

TEST_F(FirmwarePageTest, ResourceCardsOnOldFirmwareAskForTheScriptFirst) {
  MakePackage(m_firmware, "SV-RES_3_12.zip");
  MakePackage(m_firmware, "SV-HD-IN_1_4.zip");
  // Two flags are set for a run: one that the script is needed and one that there are two resource
  // cards. A card at 3.5 sets the first, alone or beside a 3.9, but 3.10 beside 3.9 does not, nor
  // does a lone 3.0. A run without a resource card leaves both at 0 whatever the frame holds.
  const struct {
    const char* res2;
    const char* res3;
    int node;
    int script, redundant;
  } cases[] = {
      {"3.5", "3.9", Page::kControlFirst + 2, 1, 1},
      {"3.5", "", Page::kControlFirst + 2, 1, 0},
      {"3.10", "3.9", Page::kControlFirst + 2, 0, 0},
      {"3.0", "", Page::kControlFirst + 2, 0, 0},
      // No resource card in the run.
      {"3.5", "3.9", Page::kInputFirst + 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.res2) + " " + c.res3 + " " + std::to_string(c.node));
    MakeFrame(8, c.res2, c.res3);
    WithPage(
        [&](Sheet&, Page& page) {
          Assign(page, c.node);
          page.OnUpgradeAll();
          // The run was put together although it ended at the missing address; without this check
          // the zero flags could also come from a request that stopped earlier.
          EXPECT_FALSE(page.GetLastRun().empty());
          EXPECT_EQ(page.GetLastScriptFlag(), c.script);
          EXPECT_EQ(page.GetLastRedundantFlag(), c.redundant);
        },
        [](uitest::ModalScript& script) { script.MessageBox("Firmware Upgrade", kNoAddress, IDOK); });
  }
}

TEST_F(FirmwarePageTest, AnUpgradeFolderThatCannotBeMadeIsReported) {
  MakePackage(m_firmware, "SV-RES_3_12.zip");
  // A file where the folder should be.
  const std::string upgrade = m_folder + "/data/vantrel/Upgrade";
  // A regular file already has the folder's name, so creating the folder fails on account of the
  // path itself and not of permissions.
  std::ofstream(upgrade) << "not a folder";
  WithPage(
      [&](Sheet&, Page& page) {
        ClickNode(page, Page::kControlFirst + 2);
        page.OnAssign();
        page.OnUpgradeAll();
        // The request ended before a run was put together, so a failed folder leaves nothing half
        // started.
        EXPECT_TRUE(page.GetLastRun().empty());
      },
      [&](uitest::ModalScript& script) {
        script.MessageBox("Firmware Upgrade", ("Cannot create the folder " + upgrade + ".").c_str(), IDOK);
      });
}

TEST_F(FirmwarePageTest, TheSheetListsFirmwareBeforeControlSettingsOnlyWhenEnabled) {
  for (int enabled : {0, 1}) {
    SCOPED_TRACE(enabled);
    // The setting is written before the sheet is constructed, and a new sheet is made for each
    // value, because the pages are read right after construction.
    m_app.WriteProfileInt(Sheet::kProfileSection, Sheet::kFirmwareKey, enabled);
    Sheet sheet(Sheet::kEditCaption, Sheet::kEditing, m_frame.get());
    std::vector<CPropertyPage*> pages;
    for (int i = 0; i < sheet.GetPageCount(); ++i) pages.push_back(sheet.GetPage(i));
    // The pages this build makes, in their order.
    std::vector<CPropertyPage*> expected;
    // A slot without a page gives null and is skipped, so the expected list adapts to the pages
    // that exist. The firmware page is left out when the setting is off.
    for (int slot : {Sheet::kMatrixSlot, Sheet::kMonitorSlot, Sheet::kDetectedSlot, Sheet::kFirmwareSlot,
                     Sheet::kControlSlot})
      if (CPropertyPage* p = sheet.GetSlot(slot); p && (enabled || slot != Sheet::kFirmwareSlot)) expected.push_back(p);
    EXPECT_EQ(pages, expected);
    // Guards the index size() - 2 below, which would wrap around for a shorter list.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[pages.size() - 2]->GetCaption() == "Firmware", enabled == 1);
    EXPECT_EQ(pages.back()->GetCaption(), "Control Settings");
  }
  // The add wizard has none.
  CStravelRouter frame;
  Sheet wizard(Sheet::kAddCaption, Sheet::kAddWizard, &frame);
  EXPECT_EQ(wizard.GetSlot(Sheet::kFirmwareSlot), nullptr);
}

// The frame itself has a matrix, so the rows are cleared in the open sheet to make the check fail.
// OK then raises the message and keeps the sheet open, which is why a Cancel click has to follow.
TEST_F(FirmwarePageTest, OkOnThePageChecksTheFrameKeepsAMatrix) {
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = dynamic_cast<Sheet&>(wnd);
    CPropertyPage* page = sheet.GetSlot(Sheet::kFirmwareSlot);
    sheet.SetActivePage(page);
    uitest::Drain();
    // The configured matrices dropped from another page (as a failed copy
    // of the detected matrices does).
    sheet.ClearConfiguredMatrixRows();
    uitest::Click(sheet, IDOK);
    uitest::Drain();
    // The sheet stays on the page.
    EXPECT_EQ(sheet.GetActivePage(), page);
    uitest::Click(sheet, IDCANCEL);
  });
  script.MessageBox(Page::kInvalidData, "A router requires to have at least one matrix.", IDOK);
  Sheet sheet(Sheet::kEditCaption, Sheet::kEditing, m_frame.get());
  // IDCANCEL proves that the sheet was closed by the second click and that OK did not end it.
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(FirmwarePageTest, ThePageFitsASmallScreenAndItsHelpIsTopic41) {
  // Set before the sheet is created, so that it is laid out for this size, and removed at the end
  // because the environment is shared with later tests in the process.
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  WithPage([&](Sheet& sheet, Page& page) {
    CRect rc;
    sheet.GetWindowRect(&rc);
    EXPECT_LE(rc.Width(), 1366);
    EXPECT_LE(rc.Height(), 768);
    // Each fault is reported on its own, so one run shows them together and not just the first.
    for (const CString& fault : uitest::LayoutFaults(sheet)) ADD_FAILURE() << fault.GetString();
    EXPECT_EQ(sheet.GetHelpTopic(), 41u);
    EXPECT_EQ(&page, sheet.GetActivePage());
  });
  unsetenv("VT_SCREEN_SIZE");
}

}  // namespace fwpagetest
