// The Detected Matrices page of the Stravel edit sheet as a user drives it,
// on a frame whose last hardware snapshot (written here, read by the
// frame's reader) reported modules, crosspoint and control cards, and whose
// detected matrices are set on the frame: the layouts of the frame sizes,
// scrolling, card counts and tool tips, the control column and the node
// menus with the live parameter window, the snapshot in the browser, the
// detail dialogs and their messages, and copying the detected matrices
// into the configured ones.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelDetectedPage.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMatrixRows.h"
#include "editor/ui/families/stravel/StravelMonitorMatrixDlg.h"
#include "editor/ui/families/stravel/StravelMonitorPage.h"
#include "editor/ui/families/stravel/StravelPartitionDlg.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "editor/ui/families/stravel/tests/StudioFrame.h"
#include "editor/widgets/ButtonST.h"
#include "editor/widgets/FramedButton.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace detectedpagetest {

using Sheet = CStravelEditSheet;
using Page = CStravelDetectedPage;

// A failed picture is reported but does not stop the test, so the remaining checks still run.
void Picture(CWnd& wnd, const std::string& name) {
  EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name.c_str()).c_str()));
}

// The cast to a reference throws if the window is not the edit sheet, so a wrong window cannot go
// on as a null pointer.
Sheet& AsSheet(CWnd& wnd) { return dynamic_cast<Sheet&>(wnd); }

// Fetches the page by its slot constant, not by its tab index, since the number of tabs varies
// with the profile. The messages are drained so that the page's controls are ready to read on
// return.
Page& ShowDetected(Sheet& sheet) {
  CPropertyPage* pPage = sheet.GetSlot(Sheet::kDetectedSlot);
  EXPECT_NE(pPage, nullptr);
  sheet.SetActivePage(pPage);
  uitest::Drain();
  return dynamic_cast<Page&>(*pPage);
}

// One slot of a detected matrix and the ports the matrix has on it.
struct SlotPorts {
  // Counted from zero, so slot 3 here is Slot Id 4 in a snapshot and "Input Slot 4" in a tool tip.
  WORD slot;
  // Zero puts the slot on the matrix without giving it ports, as for the slot that a dual-output
  // module covers.
  int ports;
};

// A detected matrix over slots (HD-SDI WB unless told); a monitor number
// makes it a monitor matrix of the inputs.
CNX_Matrix* DetectedMatrix(const char* name, const std::vector<SlotPorts>& ins, const std::vector<SlotPorts>& outs,
                           int nMonitor = -1, int nFormat = 9, int nKind = 1) {
  // The matrix is first described as a row and then converted with the same CopyRowToMatrix helper
  // from the Stravel rows code. The caller gets a bare pointer and passes it on to a matrix
  // manager.
  CMatrixDisplayInfo row;
  // Monitor numbers start at 0, so "not a monitor" is -1 and the test is for >= 0.
  if (nMonitor >= 0) row.InitMonitorRow(nMonitor, name);
  else row.InitSingleComponent(name);
  // Three parallel lists with one entry per port. Inputs of {{0, 8}, {1, 8}} give ports 0-7 twice,
  // boards eight times 0 and then eight times 1, and sixteen times kind 1.
  std::vector<WORD> ports, boards, kinds;
  for (const SlotPorts& s : ins) {
    // Done outside the port loop, so that a slot with zero ports is still recorded as belonging to
    // the matrix.
    row.AddInputBoardSlot(s.slot);
    for (int p = 0; p < s.ports; ++p) {
      ports.push_back(static_cast<WORD>(p));
      boards.push_back(s.slot);
      kinds.push_back(1);
    }
  }
  // The inputs are copied away because the same three lists are cleared and filled again for the
  // outputs.
  const std::vector<WORD> inPorts = ports, inBoards = boards, inKinds = kinds;
  ports.clear();
  boards.clear();
  kinds.clear();
  for (const SlotPorts& s : outs) {
    row.AddOutputBoardSlot(s.slot);
    for (int p = 0; p < s.ports; ++p) {
      ports.push_back(static_cast<WORD>(p));
      boards.push_back(s.slot);
      kinds.push_back(2);
    }
  }
  row.SetInputMapWithKinds(inPorts, inBoards, inKinds);
  row.SetOutputMapWithKinds(ports, boards, kinds);
  // The counts come from the lists just built, so they cannot disagree with the port maps. Slots
  // of 16 and 8 ports give 24.
  row.SetInputCount(static_cast<int>(inPorts.size()));
  row.SetOutputCount(static_cast<int>(ports.size()));
  row.SetMatrixKind(1);
  if (CNX_Component* c = row.GetComponentManager()->GetComponent(0)) {
    c->SetInputCount(static_cast<int>(inPorts.size()));
    // A monitor matrix is made with no output slots. Its component still gets one output, so that
    // its size is not zero.
    c->SetOutputCount(static_cast<int>(std::max<size_t>(ports.size(), 1)));
  }
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(nFormat);
  stravelrows::CopyRowToMatrix(row, *matrix, nMonitor >= 0);
  // Set after the copy, because the row was given kind 1 above and a caller may want another.
  matrix->GetMatrixSize()->SetMatrixKind(nKind);
  if (nMonitor >= 0) {
    matrix->SetOutputMonitoring(1);
    // Records which monitor the matrix feeds, using the number that selected the monitor branch at
    // the top.
    matrix->SetBncOutputMonitoring(1, CNX_Matrix::kSignalNone, nMonitor);
  }
  return matrix;
}

// The snapshot groups of the 28RU fixture: two resource cards (3.9 and
// 3.12) and an alarm module, crosspoint cards in slots 1 and 2, HD input
// modules in slots 1-4 (the fourth incompatible), 8 (restricted) and 51,
// an SD one in 7, HD outputs in 1-3 and 51 and a dual-output module in 6
// (covering 5).
const char* const kFullGroups =
    "<Group Name=\"Control Cards\">"
    "<Slot Id=\"3\"><Detected Device=\"SV-RES\" SWVersion=\"3.9\"/></Slot>"
    "<Slot Id=\"4\"><Detected Device=\"SV-RES\" SWVersion=\"3.12\"/></Slot>"
    "<Slot Id=\"12\"><Detected Device=\"SV-ALARM\" SWVersion=\"1.0\"/></Slot></Group>"
    "<Group Name=\"Crosspoint Cards\">"
    "<Slot Id=\"1\"><Detected Device=\"SV-XP\" SWVersion=\"2.1\" XmlName=\"xp1\"/></Slot>"
    "<Slot Id=\"2\"><Detected Device=\"SV-XP\" SWVersion=\"2.1\"/></Slot></Group>"
    "<Group Name=\"Input Cards\">"
    "<Slot Id=\"1\"><Detected Device=\"SV-HD-IN\" SWVersion=\"3.1\"/></Slot>"
    "<Slot Id=\"2\"><Detected Device=\"SV-HD-IN\" SWVersion=\"3.1\"/></Slot>"
    "<Slot Id=\"3\"><Detected Device=\"SV-HD-IN\" SWVersion=\"3.1\"/></Slot>"
    "<Slot Id=\"4\"><Detected Device=\"SV-HD-IN\" SWVersion=\"3.1\" Incompatible=\"1\"/></Slot>"
    "<Slot Id=\"7\"><Detected Device=\"SV-SD-IN\" SWVersion=\"1.5\"/></Slot>"
    "<Slot Id=\"8\"><Detected Device=\"SV-HD-IN\" SWVersion=\"3.1\" Restricted=\"1\"/></Slot>"
    "<Slot Id=\"51\"><Detected Device=\"SV-HD-IN\" SWVersion=\"3.1\"/></Slot></Group>"
    "<Group Name=\"Output Cards\">"
    "<Slot Id=\"1\"><Detected Device=\"SV-HD-OUT\" SWVersion=\"3.1\"/></Slot>"
    "<Slot Id=\"2\"><Detected Device=\"SV-HD-OUT\" SWVersion=\"3.1\"/></Slot>"
    "<Slot Id=\"3\"><Detected Device=\"SV-HD-OUT\" SWVersion=\"3.1\"/></Slot>"
    "<Slot Id=\"6\"><Detected Device=\"SV-HD-DO\" SWVersion=\"3.1\"/></Slot>"
    "<Slot Id=\"51\"><Detected Device=\"SV-HD-OUT\" SWVersion=\"3.1\"/></Slot></Group>";

// Opens the edit sheet on a frame whose detected state is prepared beforehand. Detect writes a
// snapshot and has the frame's reader fill the detected cards, while the detected matrices are
// added by hand. A test then queues its action with OnPage, queues the answers to whatever that
// action opens, and calls RunEdit, which shows the sheet and checks that each entry was used. The
// action runs while the sheet is open and has to close it.
class StravelDetectedPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    // The help test needs a help file name on the application.
    m_app.m_pszHelpFilePath = "Sadira.chm";
    m_folder = testenv::MakeTempDir("stravel detected");
    m_context.SetDatabasePath(m_folder + "/studio.da4");
    m_frame = stravel_ui_test::NewStudioFrame();
    // Gives the frame a configured matrix from the start, so that the copy tests can show it being
    // replaced.
    m_frame->GetMatrixManager()->AddMatrix(DetectedMatrix("Configured", {{0, 8}}, {{0, 8}}));
    m_frame->GetMatrixManager()->SetMatrixIDs();
    m_list.AddDevice(m_frame, TRUE);
    // Cleared after the frame has joined the list, so that Edit treats it as an existing device.
    m_frame->SetNewDeviceFlag(0);
    StravelFrameEditAccess access;
    access.getDeviceList = [this] { return &m_list; };
    access.setModified = [this] { ++m_modified; };
    InstallStravelFrameEditor(access);
    // Fixed profile values keep the sheet the same in each test: no address warning that the
    // script does not expect, and firmware upgrade switched off.
    m_app.WriteProfileInt("Stravel", "DisableIPAddressWarn", 1);
    m_app.WriteProfileInt("Stravel", "EnableFirmwareUpgrade", 0);
  }
  void TearDown() override {
    // The help test leaves a help window open. It is closed before the check for leftover windows.
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    EXPECT_TRUE(uitest::VisibleWindows().empty());
    // Set by the browser test. Removing it here covers a test that ended early too.
    unsetenv("BROWSER");
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be removed does not fail the
    // test.
    std::filesystem::remove_all(m_folder, ec);
  }
  // The snapshot of a detected frame type (1 15RU, 3 5RU, 4 28RU) with the
  // groups, read into the frame as an upload leaves it.
  void Detect(int nFrameType, const char* groups) {
    // The spaces in the name are useful: the browser test checks that the path arrives as a single
    // argument.
    m_snapshot = m_folder + "/studio snap 3.xml";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the reader opens it.
    std::ofstream(m_snapshot) << "<SV-HW-CONFIG><Frame><Parameter Name=\"Frame Id\" Value=\"3\"/>"
                                 "<Parameter Name=\"Detected Frame Type\" Value=\""
                              << nFrameType << "\"/></Frame><DeviceGroups>" << groups
                              << "</DeviceGroups></SV-HW-CONFIG>";
    CStravelXML xml(m_frame);
    // The definitions are loaded before the snapshot is read with the same object.
    ASSERT_EQ(xml.LoadHelperDefinitions(), 0);
    ASSERT_EQ(xml.ReadHardwareSnapshot(m_snapshot.c_str()), 0);
    // The page takes the file for "View Hardware Snapshot File..." from this path, which the test
    // sets itself after the read.
    m_frame->SetSnapshotPath(m_snapshot.c_str());
  }
  // The 28RU fixture's detected matrices.
  void DetectFullFrame() {
    Detect(4, kFullGroups);
    CNX_MatrixManager& detected = *m_frame->GetDetectedMatrixManager();
    // Removes whatever matrices are there, so that the seven below are the only ones and the row
    // counts in the tests hold.
    detected.RemoveAll();
    detected.AddMatrix(DetectedMatrix("Cameras", {{0, 8}, {1, 8}, {2, 8}}, {{0, 8}, {1, 8}, {2, 8}}));
    // Slot 5 has the 16 ports of the dual-output module, and slot 4, which it covers, has none.
    detected.AddMatrix(DetectedMatrix("Pair", {{3, 8}}, {{4, 0}, {5, 16}}));
    detected.AddMatrix(DetectedMatrix("Monitor 1", {{0, 8}, {1, 8}}, {}, 0));
    detected.AddMatrix(DetectedMatrix("High", {{50, 8}}, {{50, 8}}));
    detected.AddMatrix(DetectedMatrix("Middle", {{20, 8}}, {{20, 8}}));
    // With 4 by 4 ports this one is too small for the detail dialog, which the message test relies
    // on.
    detected.AddMatrix(DetectedMatrix("Tiny", {{8, 4}}, {{8, 4}}));
    // Slot 6 is given 16 ports although the snapshot reports the SD input module there. The copy
    // test uses this as its case of too few inputs.
    detected.AddMatrix(DetectedMatrix("Wide", {{6, 16}, {7, 8}}, {{9, 8}}));
    // Gives the matrices the distinct ids 100 to 106.
    for (int i = 0; i < detected.GetCount(); ++i) detected.GetMatrix(i)->SetMatrixID(100 + i);
  }
  // The edit sheet on the Detected Matrices page, handed to an action
  // (the script's later entries answer what the action opens).
  void OnPage(uitest::ModalScript& script, const std::function<void(Sheet&, Page&)>& action) {
    // The action is captured by value because it runs later, from RunEdit, when OnPage has
    // returned. The locals that the action itself refers to live on in the test body.
    script.Sheet(Sheet::kEditCaption, [action](CWnd& wnd) {
      Sheet& sheet = AsSheet(wnd);
      action(sheet, ShowDetected(sheet));
    });
  }
  void RunEdit(uitest::ModalScript& script) {
    // Returns once the sheet is closed, so code after RunEdit sees the frame as OK or Cancel left
    // it.
    m_frame->Edit(nullptr);
    EXPECT_EQ(script.Pending(), 0);
  }
  // Clears each row before selecting one, so exactly one row is selected, or none when nRow is -1.
  static void SelectRow(CMatrixListCtrl& list, int nRow) {
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (nRow >= 0) list.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    uitest::Drain();
  }
  static int RowNamed(CMatrixListCtrl& list, const char* name) {
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (list.GetItemText(i, 1) == name) return i;
    ADD_FAILURE() << "no row " << name;
    // SelectRow takes -1 as "no row", so after a missing name the test goes on with nothing
    // selected and the failure recorded.
    return -1;
  }
  // A right click on a node widget: the window system's context-menu
  // message reaches the page with the point over the node.
  static void RightClick(CRNodeContainer* node) {
    ASSERT_NE(node, nullptr);
    CWnd* page = node->GetButton()->GetParent();
    const CPoint at = node->GetWindowRect().CenterPoint();
    // WM_CONTEXTMENU carries the point in screen coordinates, which is what GetWindowRect gives.
    page->SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(page->m_hWnd), MAKELPARAM(at.x, at.y));
    uitest::Drain();
  }
  static CRNodeContainer* ControlNode(Page& page, int nPosition) {
    return page.GetControlNodes().FindWidgetByValue(nPosition);
  }
  static CString MenuOf(Page& page, CRNodeContainer* node, int nColumn) {
    CMenu menu;
    // Builds the menu without showing it, so no script entry is used. A node without a menu is
    // reported as "(none)".
    if (!page.BuildNodeMenu(menu, node, nColumn)) return "(none)";
    return uitest::DescribeMenu(menu.m_hMenu);
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  // Refers to m_context and is therefore declared after it, which also makes it end first.
  CNX_EditorContextScope m_scope{m_context};
  std::string m_folder;
  std::string m_snapshot;
  CNX_DeviceList m_list;
  CStravelRouter* m_frame = nullptr;
  int m_modified = 0;
};

TEST_F(StravelDetectedPageTest, EachDetectedFrameSizeHasItsLayout) {
  // A fixed screen size, because the layout and the need for a scroll bar are checked against
  // exact expectations.
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  const struct {
    int frameType;
    const char* title;
    int outputs, inputs, xpoints, controls;
    bool scroll, compact;
    const char* picture;
  } cases[] = {
      {3, "Stravel Matrix Configuration for 5RU frame:", 8, 9, 2, 8, false, true, "stravel-detected-5ru.png"},
      {1, "Stravel Detected Matrix Configuration for 15RU frame:", 32, 32, 4, 12, false, false,
       "stravel-detected-15ru.png"},
      {4, "Stravel Detected Matrix Configuration for 28RU frame:", 32, 32, 4, 12, true, false,
       "stravel-detected-28ru.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Detect(c.frameType, kFullGroups);
    // The same frame serves each pass, so the matrix from the pass before is removed to keep the
    // list at one row.
    m_frame->GetDetectedMatrixManager()->RemoveAll();
    m_frame->GetDetectedMatrixManager()->AddMatrix(DetectedMatrix("Cameras", {{0, 8}, {1, 8}}, {{0, 8}, {1, 8}}));
    uitest::ModalScript script;
    OnPage(script, [&](Sheet& sheet, Page& page) {
      EXPECT_EQ(uitest::Text(page, Page::IDC_CAPTION), c.title);
      CStravelSlotMap& map = page.GetSlotMap();
      EXPECT_EQ(map.Outputs().GetCount(), c.outputs);
      EXPECT_EQ(map.Inputs().GetCount(), c.inputs);
      EXPECT_EQ(map.Xpoints().GetCount(), c.xpoints);
      EXPECT_EQ(page.GetControlNodes().GetCount(), c.controls);
      // With this screen the 28RU layout alone is expected to scroll. It shows 32 of its slots at
      // a time, as the 15RU one does.
      EXPECT_EQ(map.GetScrollBar()->IsWindowVisible() != FALSE, c.scroll);
      EXPECT_EQ(uitest::Visible(page, Page::IDC_COMPACT_GROUP), c.compact);
      // The 5RU frame uses the compact group and the larger frames the control group, never both.
      EXPECT_EQ(uitest::Visible(page, Page::IDC_CONTROL_GROUP), !c.compact);
      ASSERT_EQ(page.GetList().GetItemCount(), 1);
      EXPECT_EQ(page.GetList().GetItemText(0, 0), "WB");
      EXPECT_EQ(uitest::Text(page, Page::IDC_ROW_NAME), "Cameras");
      // Compared with an empty list instead of testing for emptiness, so that a failure prints the
      // faults found.
      EXPECT_EQ(uitest::LayoutFaults(sheet), std::vector<CString>());
      Picture(sheet, c.picture);
      uitest::Click(sheet, IDCANCEL);
    });
    RunEdit(script);
  }
  // TearDown does not clear this variable, so the test does.
  unsetenv("VT_SCREEN_SIZE");
}

TEST_F(StravelDetectedPageTest, ScrollingCardCountsAndToolTipsOfTheFullFrame) {
  DetectFullFrame();
  uitest::ModalScript script;
  OnPage(script, [&](Sheet& sheet, Page& page) {
    CStravelSlotMap& map = page.GetSlotMap();
    CMatrixListCtrl& list = page.GetList();
    ASSERT_EQ(list.GetItemCount(), 7);
    EXPECT_EQ(list.GetItemText(RowNamed(list, "Monitor 1"), 0), "MON");
    // The first row is shown: three cards on each side.
    EXPECT_EQ(uitest::Text(page, Page::IDC_ROW_NAME), "Cameras");
    EXPECT_EQ(uitest::Text(page, Page::IDC_OUTPUT_COUNT), "3 cards");
    EXPECT_EQ(uitest::Text(page, Page::IDC_INPUT_COUNT), "3 cards");
    EXPECT_TRUE(uitest::Enabled(page, Page::IDC_VIEW_DETAIL));
    // The counts: the covered slot of a pair is no card; a monitor matrix
    // has no output card.
    const struct {
      const char* row;
      const char* outputs;
      const char* inputs;
    } counts[] = {{"Pair", "1 card", "1 card"}, {"Monitor 1", "0 card", "2 cards"}};
    for (const auto& c : counts) {
      SelectRow(list, RowNamed(list, c.row));
      EXPECT_EQ(uitest::Text(page, Page::IDC_OUTPUT_COUNT), c.outputs) << c.row;
      EXPECT_EQ(uitest::Text(page, Page::IDC_INPUT_COUNT), c.inputs) << c.row;
    }
    // Scrolling: position 1 shows slots 17 to 48; a row whose lowest slot
    // is 50 scrolls to 2; one on slot 20 with 17-48 in view stays.
    page.ScrollBy(SB_THUMBPOSITION, 1);
    CString text;
    map.Numbers().GetLabel(0)->GetWindowText(text);
    EXPECT_EQ(text, "17");
    map.Numbers().GetLabel(31)->GetWindowText(text);
    EXPECT_EQ(text, "48");
    const struct {
      const char* row;
      int position;
    } scrolls[] = {{"Middle", 1}, {"High", 2}, {"Middle", 1}, {"Cameras", 0}};
    for (const auto& s : scrolls) {
      if (s.row == std::string("Middle") && map.GetScrollPos() != 1) page.ScrollBy(SB_THUMBPOSITION, 1);
      SelectRow(list, RowNamed(list, s.row));
      EXPECT_EQ(map.GetScrollPos(), s.position) << s.row;
    }
    // Captions, pictures and tool tips of the detected modules.
    const CRNodeData* empty = map.Outputs().FindNodeByValue(10);
    ASSERT_NE(empty, nullptr);
    // An empty input or output slot has a single space as caption, whereas an empty crosspoint
    // slot further down has an empty string.
    EXPECT_EQ(empty->m_strCaption, " ");
    EXPECT_EQ(empty->m_strTip, "Output Slot 11");
    const CRNodeData* incompatible = map.Inputs().FindNodeByValue(3);
    ASSERT_NE(incompatible, nullptr);
    // Both the incompatible and the restricted module have bit 0x01 set. They differ in the other
    // bit, 0x04 for the former and 0x08 for the latter.
    EXPECT_EQ(incompatible->m_byImageFlags, 0x05);
    EXPECT_NE(incompatible->m_strTip.Find("SV-HD-IN\nSync: "), -1) << incompatible->m_strTip;
    EXPECT_NE(incompatible->m_strTip.Find("\nIs incompatible with current version"), -1);
    const CRNodeData* restricted = map.Inputs().FindNodeByValue(7);
    EXPECT_EQ(restricted->m_byImageFlags, 0x09);
    // 32 is the length of the expected ending, with the line break counted as one character.
    EXPECT_EQ(restricted->m_strTip.Right(32), "\nCannot be used in current frame");
    const CRNodeData* covered = map.Outputs().FindNodeByValue(4);
    const CRNodeData* dual = map.Outputs().FindNodeByValue(5);
    // The dual-output module is reported in Slot Id 6, which is node 5. It has layout state 1, and
    // the node it covers, one slot lower, has state 2.
    EXPECT_EQ(covered->m_nLayoutState, 2);
    EXPECT_EQ(covered->m_strCaption, " ");
    EXPECT_EQ(dual->m_nLayoutState, 1);
    // Crosspoint slots 1 and 2 hold cards.
    const CRNodeData* xp = map.Xpoints().FindNodeByValue(0);
    // The caption is written one letter to a line for the narrow crosspoint nodes, followed by the
    // slot number counted from one.
    EXPECT_EQ(xp->m_strCaption, "X\nP\nT\n\n1\n\n");
    EXPECT_EQ(xp->m_nAssigned, 1);
    EXPECT_EQ(map.Xpoints().FindNodeByValue(2)->m_strCaption, "");
    // A reader hears each slot by its place and the module detected in it.
    EXPECT_EQ(xp->m_strReaderName, "Crosspoint Slot 1, SV-XP");
    EXPECT_EQ(map.Xpoints().FindNodeByValue(2)->m_strReaderName, "Crosspoint Slot 3");
    EXPECT_EQ(incompatible->m_strReaderName, "Input Slot 4, HD-SDI");
    EXPECT_EQ(covered->m_strReaderName, "Output Slot 5");
    EXPECT_EQ(dual->m_strReaderName, "Output Slot 6, HD-SDI");
    EXPECT_EQ(empty->m_strReaderName, "Output Slot 11");
    // Placeholders stand for the empty slots among the detected cards.
    EXPECT_NE(m_frame->GetDetectedCards()->FindCard(40, CStravelRouter::kInputCard), nullptr);
    // No row selected: the fields empty, View Detail grey.
    SelectRow(list, -1);
    EXPECT_EQ(uitest::Text(page, Page::IDC_ROW_NAME), "");
    EXPECT_EQ(uitest::Text(page, Page::IDC_OUTPUT_COUNT), "");
    EXPECT_FALSE(uitest::Enabled(page, Page::IDC_VIEW_DETAIL));
    // Copy stays available without a selection because it takes over the whole list of detected
    // matrices.
    EXPECT_TRUE(uitest::Enabled(page, Page::IDC_COPY));
    uitest::Click(sheet, IDCANCEL);
  });
  RunEdit(script);
}

TEST_F(StravelDetectedPageTest, ControlColumnMenusAndTheLiveWindow) {
  DetectFullFrame();
  uitest::ModalScript script;
  OnPage(script, [&](Sheet& sheet, Page& page) {
    // Versions of the card table; position 0 reported nothing.
    CRNodeContainer* sync = ControlNode(page, 0);
    CRNodeContainer* resource = ControlNode(page, 2);
    CRNodeContainer* spacer = ControlNode(page, 4);
    ASSERT_NE(resource, nullptr);
    // Control node 2 is Slot Id 3 of the snapshot. The tip gives the version as text, so 3.12 on
    // the next node must not come out as 3.1 or as a rounded number.
    EXPECT_EQ(resource->GetNodeData()->m_strTip, "SV-RES\nVersion: 3.9");
    EXPECT_EQ(ControlNode(page, 3)->GetNodeData()->m_strTip, "SV-RES\nVersion: 3.12");
    EXPECT_EQ(sync->GetNodeData()->m_strTip, "SYNC");
    // Neither the version-0 node nor the spacer selects or has a menu.
    const struct {
      CRNodeContainer* node;
      const char* name;
    } silent[] = {{sync, "SYNC"}, {spacer, "spacer"}};
    for (const auto& s : silent) {
      // The node's number is the control id of its button, which is what Click needs.
      uitest::Click(page, s.node->GetNumber());
      uitest::Drain();
      EXPECT_EQ(s.node->IsSelected(), 0) << s.name;
      EXPECT_EQ(MenuOf(page, s.node, Page::kControlColumn), "(none)") << s.name;
      RightClick(s.node);  // the script has no menu for it
    }
    // The description joins the items with "|" and shows a separator as "-".
    EXPECT_EQ(MenuOf(page, resource, Page::kControlColumn),
              "View Control Module...|-|View Frame Settings...|View Hardware Snapshot File...|-|Unselect|Unselect All");
    // No click was made: building the menu for the node has already selected it.
    EXPECT_EQ(resource->IsSelected(), 1);
    const struct {
      int column;
      CRNodeContainer* node;
      const char* first;
    } menus[] = {{Page::kOutputColumn, page.GetSlotMap().Outputs().FindWidgetByValue(0), "View Output Module..."},
                 {Page::kInputColumn, page.GetSlotMap().Inputs().FindWidgetByValue(0), "View Input Module..."},
                 {Page::kXpointColumn, page.GetSlotMap().Xpoints().FindWidgetByValue(0), "View Xpoint Module..."}};
    for (const auto& m : menus) {
      const CString text = MenuOf(page, m.node, m.column);
      EXPECT_EQ(text.Left(static_cast<int>(strlen(m.first))), m.first) << text;
      // A right click selects the node alone.
      EXPECT_EQ(resource->IsSelected(), 0);
    }
    // "View Control Module..." on a resource card opens the live window;
    // "Unselect All" from the same menu deselects the node.
    RightClick(resource);
    // The first right click is answered with ID_VIEW_MODULE from the script, which opens the
    // parameter window. The second, below, gets ID_UNSELECT_ALL.
    ASSERT_NE(page.GetParameterDlg(), nullptr);
    EXPECT_EQ(resource->IsSelected(), 1);
    RightClick(resource);
    EXPECT_EQ(resource->IsSelected(), 0);
    // Deselecting the node leaves the parameter window open. It closes with the sheet, which the
    // window check in TearDown confirms.
    EXPECT_NE(page.GetParameterDlg(), nullptr);
    // Closing the sheet closes the window.
    uitest::Click(sheet, IDCANCEL);
  });
  // Menu answers are used in the order of the right clicks. The silent nodes must not open a menu,
  // or they would take these two answers.
  script.Menu(Page::ID_VIEW_MODULE);
  script.Menu(Page::ID_UNSELECT_ALL);
  RunEdit(script);
}

TEST_F(StravelDetectedPageTest, FrameSettingsWindowGoesWithTheSheetOnOk) {
  DetectFullFrame();
  uitest::ModalScript script;
  OnPage(script, [&](Sheet& sheet, Page& page) {
    // Answered with ID_VIEW_FRAME, which opens the parameter window for the frame's settings.
    RightClick(page.GetSlotMap().Inputs().FindWidgetByValue(1));
    EXPECT_NE(page.GetParameterDlg(), nullptr);
    // Clicks keep the window in step; other columns lose their selection.
    uitest::Click(page, CStravelSlotMap::kOutputFirst + 5);
    uitest::Drain();
    // Control ids in the output column count from one and node values from zero, so the control at
    // kOutputFirst + 5 is node 4.
    EXPECT_EQ(page.GetSlotMap().Outputs().FindNodeByValue(4)->m_nSelected, 1);
    EXPECT_EQ(page.GetSlotMap().Inputs().HasSelection(), 0);
    // Leaves by OK where the menu test leaves by Cancel. The parameter window has to go in both
    // cases, or TearDown finds it still visible.
    uitest::Click(sheet, IDOK);
  });
  script.Menu(Page::ID_VIEW_FRAME);
  RunEdit(script);
}

TEST_F(StravelDetectedPageTest, DetailMessagesAndTheSnapshotInTheBrowser) {
  DetectFullFrame();
  // The browser records how many arguments it got and the first, written
  // aside and moved into place so that the test never reads half a file.
  const std::string record = m_folder + "/browser.txt";
  const std::string browser = m_folder + "/browser.sh";
  // The paths inside the script are in single quotes because the folder's name contains a space.
  std::ofstream(browser) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" << record << ".tmp' && mv '" << record
                         << ".tmp' '" << record << "'\n";
  // The script must be executable before the page can start it as a browser.
  ASSERT_EQ(::chmod(browser.c_str(), 0755), 0);
  setenv("BROWSER", browser.c_str(), 1);
  uitest::ModalScript script;
  OnPage(script, [&](Sheet& sheet, Page& page) {
    CMatrixListCtrl& list = page.GetList();
    EXPECT_EQ(std::string(page.GetSnapshotFilePath()), m_snapshot);
    SelectRow(list, -1);
    // Called directly, first with no row and then with the 4 by 4 matrix. Each call ends in a
    // message box and opens no dialog.
    page.OnViewDetail();
    SelectRow(list, RowNamed(list, "Tiny"));
    page.OnViewDetail();
    // A double click on the monitor matrix's row shows its properties.
    CRect rc;
    list.GetItemRect(RowNamed(list, "Monitor 1"), &rc, LVIR_BOUNDS);
    // Aims a little inside the left edge and at the middle of the row, so that the click lands on
    // this row and not on a neighbour.
    uitest::DoubleClickAt(&list, CPoint(rc.left + 8, rc.CenterPoint().y));
    uitest::Drain();
    SelectRow(list, RowNamed(list, "Cameras"));
    uitest::Click(page, Page::IDC_VIEW_DETAIL);
    uitest::Drain();
    // The snapshot: missing, then there.
    std::filesystem::rename(m_snapshot, m_snapshot + ".away");
    RightClick(page.GetSlotMap().Inputs().FindWidgetByValue(0));
    // The first attempt, with the file moved away, gave the "no snapshot" message. Now the file is
    // back under its name and the same menu command has to succeed.
    std::filesystem::rename(m_snapshot + ".away", m_snapshot);
    RightClick(page.GetSlotMap().Inputs().FindWidgetByValue(0));
    // The browser runs as a process of its own, so the test waits for its record. The record is
    // moved into place whole, so its existence means that it can be read.
    EXPECT_TRUE(uitest::WaitFor([&] { return std::ifstream(record).good(); }, 20000));
    std::ifstream in(record);
    std::string count, path;
    std::getline(in, count);
    std::getline(in, path);
    // One argument shows that the spaces in the snapshot's path did not split it.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(path, m_snapshot);
    uitest::Click(sheet, IDCANCEL);
  });
  // Entries in the order in which the action meets them: no row, matrix too small, double click on
  // the monitor row, View Detail on "Cameras", and then the two snapshot menus with the message of
  // the first between them.
  script.MessageBox(Page::kCaption, Page::kSelectMatrix, IDOK);
  script.MessageBox(Page::kCaption, Page::kTooSmallForDetail, IDOK);
  script.Dialog(CStravelMonitorMatrixDlg::IDD, [](CDialog& dlg) { uitest::Click(dlg, IDCANCEL); });
  script.Dialog(CStravelPartitionDlg::IDD, [](CDialog& dlg) { uitest::Click(dlg, IDCANCEL); });
  script.Menu(Page::ID_VIEW_SNAPSHOT);
  script.MessageBox(Page::kCaption, Page::kNoSnapshot, IDOK);
  script.Menu(Page::ID_VIEW_SNAPSHOT);
  RunEdit(script);
}

TEST_F(StravelDetectedPageTest, CopyFillsTheConfiguredMatricesByTheCardRules) {
  DetectFullFrame();
  // Set to the other large frame size on purpose. The copy has to change it to 8 for the detected
  // 28RU frame, which would prove nothing if it were 8 already.
  m_frame->SetFrameSize(7);
  m_frame->ResetCardSlots(true);
  // Kept by value, so the comparison at the end uses the matrices as they were before the sheet
  // ran.
  const CNX_MatrixManager detected = *m_frame->GetDetectedMatrixManager();
  uitest::ModalScript script;
  OnPage(script, [&](Sheet& sheet, Page& page) {
    uitest::Click(page, Page::IDC_COPY);
    uitest::Drain();
    EXPECT_EQ(sheet.GetFrame()->GetFrameSize(), 8);
    CStravelMatrixPage& matrices = *sheet.GetMatrixPage();
    CMatrixListCtrl& list = matrices.GetList();
    // The monitor matrix makes no configured row but a monitoring row.
    ASSERT_EQ(list.GetItemCount(), 6);
    ASSERT_NE(matrices.GetCurrentRow(), nullptr);
    EXPECT_EQ(matrices.GetCurrentRow()->GetName(), "Cameras");
    ASSERT_EQ(sheet.GetMonitorPage()->GetList().GetItemCount(), 1);
    EXPECT_EQ(sheet.GetMonitorPage()->GetList().GetItemText(0, 1), "Monitor 1");
    // Inside the action the cards are read through the sheet's frame. m_frame is checked after OK
    // has closed the sheet.
    const CNX_AltrivonMatrixCardManager& cards = *sheet.GetFrame()->GetConfiguredCards();
    auto card = [&](int slot, int type) { return cards.FindCard(slot, type); };
    const int in = CStravelRouter::kInputCard, out = CStravelRouter::kOutputCard;
    CStravelSlotMap& map = matrices.GetSlotMap();
    // Slots count from zero. "Pair" supplies slots 4 and 5, and "Wide" supplies inputs 6 and 7 and
    // output 9, so each rule can be traced to one of the matrices in DetectFullFrame.
    const struct {
      const char* what;
      int slot, type;
      int module;  // the card's module id
      int backPanel;
      int layout;     // of the slot's node
      bool differs;   // the node's bit 0x02
    } rules[] = {
        {"detected module copied", 0, in, 24, 0, 0, false},
        {"dual-output module copied", 5, out, 93, 7, 1, false},
        {"covered slot of the pair", 4, out, 0, 14, 2, false},
        // 8 inputs of the SD module on a slot of 16 ports: the row's
        // default module, which differs from the detected card.
        {"too few inputs: the default module", 6, in, 24, 0, 0, true},
        {"agreeing after a mismatch", 7, in, 24, 0, 0, false},
        {"no detected card: the plain output module", 9, out, 34, 0, 0, false},
    };
    for (const auto& r : rules) {
      SCOPED_TRACE(r.what);
      const CNX_AltrivonMatrixCard* c = card(r.slot, r.type);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->GetCardClassID(), r.module);
      EXPECT_EQ(c->GetBackPanelFlags(), r.backPanel);
      EXPECT_EQ(c->GetVersion(), 0);
      const CRNodeData* d = (r.type == in ? map.Inputs() : map.Outputs()).FindNodeByValue(r.slot);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->m_nLayoutState, r.layout);
      // Bit 0x02 is tested alone because the same flags also carry the marks for incompatible and
      // restricted modules.
      EXPECT_EQ((d->m_byImageFlags & 0x02) != 0, r.differs);
    }
    EXPECT_EQ(card(6, in)->GetCardClass(), 8);
    Picture(sheet, "stravel-detected-copied.png");
    uitest::Click(sheet, IDOK);
  });
  script.MessageBox(Page::kCaption, Page::kCopyQuestion, IDYES);
  RunEdit(script);
  // The frame's configured matrices are the detected ones.
  EXPECT_EQ(m_frame->GetFrameSize(), 8);
  const CNX_MatrixManager& configured = *m_frame->GetMatrixManager();
  // The six rows of the matrix page and the one monitoring row are stored together again as seven
  // matrices.
  ASSERT_EQ(configured.GetCount(), 7);
  for (int i = 0; i < detected.GetCount(); ++i) {
    const CNX_Matrix* d = detected.GetMatrix(i);
    // Matched by the name of the first component and not by index, because the monitoring matrices
    // are held on a page of their own and need not return to their old place.
    const CNX_Matrix* c = nullptr;
    for (int j = 0; j < configured.GetCount(); ++j)
      if (configured.GetMatrix(j)->GetComponent(0)->GetName() == d->GetComponent(0)->GetName()) c = configured.GetMatrix(j);
    ASSERT_NE(c, nullptr) << d->GetComponent(0)->GetName();
    SCOPED_TRACE(std::string(d->GetComponent(0)->GetName()));
    EXPECT_EQ(c->GetMatrixType(), d->GetMatrixType());
    EXPECT_EQ(c->IsOutputMonitoring(), d->IsOutputMonitoring());
    std::vector<WORD> a, b, pa, pb;
    c->GetMatrixSize()->GetInputBoardSlots(a);
    d->GetMatrixSize()->GetInputBoardSlots(b);
    EXPECT_EQ(a, b);
    // A monitor matrix's ports are the monitoring page's to lay out.
    if (d->IsOutputMonitoring()) continue;
    EXPECT_EQ(c->GetMatrixSize()->GetInputs(), d->GetMatrixSize()->GetInputs());
    EXPECT_EQ(c->GetMatrixSize()->GetOutputs(), d->GetMatrixSize()->GetOutputs());
    c->GetMatrixSize()->GetOutputBoardSlots(a);
    d->GetMatrixSize()->GetOutputBoardSlots(b);
    EXPECT_EQ(a, b);
    // Fills the port list and the matching slot list together, so a and b are reused here and both
    // pairs are compared.
    c->GetMatrixSize()->GetInputPortMap(pa, a);
    d->GetMatrixSize()->GetInputPortMap(pb, b);
    EXPECT_EQ(pa, pb);
    EXPECT_EQ(a, b);
    EXPECT_EQ(c->GetComponentCount(), d->GetComponentCount());
  }
  EXPECT_EQ(m_frame->GetConfiguredCards()->FindCard(5, CStravelRouter::kOutputCard)->GetCardClassID(), 93);
}

TEST_F(StravelDetectedPageTest, CopyReprogramsSharedInputsAndFillsMultiviewerOutputs) {
  Detect(4, kFullGroups);
  CNX_MatrixManager& detected = *m_frame->GetDetectedMatrixManager();
  // A WB row programs the default module on empty slots 10-12; the later
  // rows meet those modules already programmed.
  detected.AddMatrix(DetectedMatrix("Video", {{10, 8}, {11, 8}, {12, 8}}, {{10, 8}}));
  // The arguments after the outputs are the monitor number, the format and the kind. Kind 5 is the
  // audio case in the table below, 6 the double density one and 2 the TDM one.
  detected.AddMatrix(DetectedMatrix("Audio", {{10, 8}}, {{20, 8}, {21, 8}, {22, 8}, {23, 8}}, -1, 2, 5));
  detected.AddMatrix(DetectedMatrix("Density", {{11, 8}}, {{30, 8}}, -1, 9, 6));
  detected.AddMatrix(DetectedMatrix("Tdm", {{12, 8}}, {{31, 8}}, -1, 2, 2));
  // A module the definitions do not know counts as one with too few inputs.
  detected.AddMatrix(DetectedMatrix("Unknown", {{13, 8}}, {{32, 8}}));
  // The snapshot reports nothing for this slot, but the detected cards hold a placeholder, which
  // is turned here into a module with an id that the definitions lack.
  CNX_AltrivonMatrixCard* unknown = m_frame->GetDetectedCards()->FindCard(13, CStravelRouter::kInputCard);
  ASSERT_NE(unknown, nullptr);
  unknown->SetCardClass(8);
  unknown->SetCardClassID(999);
  unknown->SetCardClassDescr("SV-LATER-IN");
  uitest::ModalScript script;
  OnPage(script, [&](Sheet& sheet, Page& page) {
    page.OnCopyToConfigured();
    const CNX_AltrivonMatrixCardManager& cards = *sheet.GetFrame()->GetConfiguredCards();
    CStravelSlotMap& map = sheet.GetMatrixPage()->GetSlotMap();
    // options lists the plug-in options expected on an input card. For output cards it is left
    // empty and not compared.
    const struct {
      const char* what;
      int slot, type;
      int module, inputs, outputs;
      std::vector<WORD> options;
      int layout;
    } rules[] = {
        {"Pallasto audio on a video module: the option module with DX", 10, CStravelRouter::kInputCard, 83, 16, 0, {3}, 0},
        {"double density on a video module: the option module with the prescaler", 11, CStravelRouter::kInputCard, 83, 8, 0,
         {2}, 0},
        {"TDM on a video module: the option module with DX", 12, CStravelRouter::kInputCard, 83, 16, 0, {3}, 0},
        {"multiviewer slot", 20, CStravelRouter::kOutputCard, 57, 0, 0, {}, 3},
        {"multiviewer slot", 22, CStravelRouter::kOutputCard, 57, 0, 0, {}, 5},
        {"multiviewer module at the fourth slot", 23, CStravelRouter::kOutputCard, 56, 0, 0, {}, 6},
        {"plain output module", 10, CStravelRouter::kOutputCard, 34, 0, 8, {}, 0},
        {"unknown detected module: the default module", 13, CStravelRouter::kInputCard, 24, 8, 0, {}, 0},
    };
    for (const auto& r : rules) {
      SCOPED_TRACE(std::string(r.what) + " " + std::to_string(r.slot));
      const CNX_AltrivonMatrixCard* c = cards.FindCard(r.slot, r.type);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->GetCardClassID(), r.module);
      // Input cards are compared by inputs and options. The output count is compared just for
      // plain modules with layout 0, so the zeros in the multiviewer rows are fillers, not
      // expectations.
      if (r.type == CStravelRouter::kInputCard) {
        EXPECT_EQ(c->GetNumPhysIns(), r.inputs);
        CWordArray options;
        c->GetPluginOptions(options);
        // Copied into a vector so that it can be compared with the table and printed on failure.
        std::vector<WORD> got;
        for (INT_PTR i = 0; i < options.GetSize(); ++i) got.push_back(options[i]);
        EXPECT_EQ(got, r.options);
      } else if (r.layout == 0) {
        EXPECT_EQ(c->GetNumPhysOuts(), r.outputs);
      }
      const CRNodeData* d =
          (r.type == CStravelRouter::kInputCard ? map.Inputs() : map.Outputs()).FindNodeByValue(r.slot);
      ASSERT_NE(d, nullptr);
      // The multiviewer takes four slots in a row, 20 to 23. Their layout states count up with the
      // position: 3 at slot 20, 5 at slot 22 and 6 at slot 23, where the main module sits.
      EXPECT_EQ(d->m_nLayoutState, r.layout);
    }
    EXPECT_EQ(sheet.GetMatrixPage()->GetList().GetItemCount(), 5);
    uitest::Click(sheet, IDCANCEL);
  });
  script.MessageBox(Page::kCaption, Page::kCopyQuestion, IDYES);
  RunEdit(script);
}

TEST_F(StravelDetectedPageTest, CopyThatDoesNotFitClearsTheRowsAndGoesToTheFirstPage) {
  Detect(1, kFullGroups);
  std::vector<SlotPorts> wide;
  // Slots 0 to 32 are 33 input slots, one more than the 32 of the 15RU frame detected above.
  for (WORD s = 0; s < 33; ++s) wide.push_back({s, 8});
  m_frame->GetDetectedMatrixManager()->AddMatrix(DetectedMatrix("Too Wide", wide, {{0, 8}}));
  uitest::ModalScript script;
  OnPage(script, [&](Sheet& sheet, Page& page) {
    // Answered with Yes and then with the message that the frame is too small. By then the old
    // rows are gone, so the configured matrix from SetUp is no longer listed either.
    page.OnCopyToConfigured();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(sheet.GetMatrixPage()->GetList().GetItemCount(), 0);
    // Size 7 goes with the detected 15RU frame, as 8 does with the 28RU one in the copy test.
    EXPECT_EQ(sheet.GetFrame()->GetFrameSize(), 7);
    // Declining the question changes nothing.
    page.OnCopyToConfigured();
    EXPECT_EQ(sheet.GetFrame()->GetFrameSize(), 7);
    uitest::Click(sheet, IDCANCEL);
  });
  // The first two boxes belong to the first copy. The No belongs to the second copy, after which
  // no further box may appear.
  script.MessageBox(Page::kCaption, Page::kCopyQuestion, IDYES);
  script.MessageBox(Page::kCaption, Page::kFrameTooSmall, IDOK);
  script.MessageBox(Page::kCaption, Page::kCopyQuestion, IDNO);
  RunEdit(script);
}

TEST_F(StravelDetectedPageTest, OkOnThePageRunsTheMatrixCheck) {
  Detect(4, kFullGroups);
  CNX_Matrix* broken = DetectedMatrix("Broken", {{0, 8}}, {{0, 8}});
  // DetectedMatrix sets the component to 8 inputs. Zero makes it invalid while the port maps stay
  // intact, so the copy goes through and the fault first shows when the sheet is closed with OK.
  broken->GetComponent(0)->SetInputCount(0);
  m_frame->GetDetectedMatrixManager()->AddMatrix(broken);
  uitest::ModalScript script;
  OnPage(script, [&](Sheet& sheet, Page& page) {
    page.OnCopyToConfigured();
    // The copied row fails the check: the sheet stays on the page.
    uitest::Click(sheet, IDOK);
    uitest::Drain();
    // The failed check keeps the sheet open on the same page, so the handler still has to close it
    // with Cancel.
    EXPECT_EQ(sheet.GetActivePage(), &page);
    uitest::Click(sheet, IDCANCEL);
  });
  script.MessageBox(Page::kCaption, Page::kCopyQuestion, IDYES);
  script.MessageBox(Page::kInvalidCaption, "Matrix, Broken, has one or more components with invalid input and output size.",
                    IDOK);
  RunEdit(script);
}

TEST_F(StravelDetectedPageTest, EditingSheetListsItsPagesInOrder) {
  DetectFullFrame();
  for (int firmware : {0, 1}) {
    SCOPED_TRACE(firmware);
    // Written before Edit, since the setting has to be in place when the sheet is put together.
    m_app.WriteProfileInt("Stravel", "EnableFirmwareUpgrade", firmware);
    uitest::ModalScript script;
    script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
      Sheet& sheet = AsSheet(wnd);
      // The tabs as the user reads them.
      std::vector<std::string> titles;
      CTabCtrl* tab = sheet.GetTabControl();
      for (int i = 0; i < sheet.GetPageCount(); ++i) {
        char text[64] = "";
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        // The tab control writes the title into the buffer supplied in the item, at most
        // cchTextMax characters with the terminator. The buffer is local to the loop, so the title
        // is copied out at once.
        tab->GetItem(i, &item);
        titles.emplace_back(text);
      }
      // The pages this tree knows, in their order; others may sit between
      // the detected page and the control page.
      ASSERT_GE(titles.size(), 4u);
      EXPECT_EQ(titles[0], "Configured Matrices");
      EXPECT_EQ(titles[1], "Monitoring Matrices");
      EXPECT_EQ(titles[2], "Detected Matrices");
      EXPECT_EQ(titles.back(), "Control Settings");
      // The exact number is checked with the firmware setting off. With it on, further pages may
      // stand before "Control Settings", which is why that title is looked up from the back.
      if (firmware == 0) {
        EXPECT_EQ(titles.size(), 4u);
      }
      // Help on the page opens its topic.
      Page& page = ShowDetected(sheet);
      page.SendMessage(WM_COMMANDHELP, 0, 0);
      uitest::Drain();
      // Reads the topic that the help call recorded. The help window itself is closed in TearDown.
      EXPECT_EQ(GetHelpState().topic, 957u);
      uitest::Click(sheet, IDCANCEL);
    });
    RunEdit(script);
  }
  m_app.WriteProfileInt("Stravel", "EnableFirmwareUpgrade", 0);
}

}  // namespace detectedpagetest
