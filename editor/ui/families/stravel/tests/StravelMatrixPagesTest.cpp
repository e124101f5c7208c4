// The Configured Matrices and Monitoring Matrices pages of the Stravel edit
// sheet as a user drives them, on frames of a fixture device list: the
// matrix list and the slot map on each frame size, scrolling, node clicks,
// the menus, the matrix check, the monitor matrices with their limits,
// names, numbers and shared inputs, the quick list, OK writing both lists
// into the frame, and the monitor matrix properties dialog.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/StravelFramePage.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMonitorMatrixDlg.h"
#include "editor/ui/families/stravel/StravelMonitorPage.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "editor/widgets/ButtonST.h"
#include "editor/widgets/FramedButton.h"
#include "editor/widgets/InPlaceComboEx.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace matrixpagestest {

using Sheet = CStravelEditSheet;
using MatrixPage = CStravelMatrixPage;
using MonitorPage = CStravelMonitorPage;
using Props = CStravelMonitorMatrixDlg;

// A picture that cannot be written counts as a failure but does not stop the test, since EXPECT
// lets the caller go on.
void Picture(CWnd& wnd, const std::string& name) {
  EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name.c_str()).c_str()));
}

// The cast to a reference throws std::bad_cast when the window is some other class, so a script
// that met the wrong window fails here and not in a later page access.
Sheet& AsSheet(CWnd& wnd) { return dynamic_cast<Sheet&>(wnd); }

// Brings up one page of the sheet by its slot and returns it in its own class. The cast throws if
// the slot holds a page of another class. Naming the page type wrongly therefore fails at once.
template <class Page>
Page& Show(Sheet& sheet, int nSlot) {
  CPropertyPage* pPage = sheet.GetSlot(nSlot);
  EXPECT_NE(pPage, nullptr);
  sheet.SetActivePage(pPage);
  // Lets pending messages run before the caller reads controls, so that work queued by the page
  // change is done by then.
  uitest::Drain();
  return dynamic_cast<Page&>(*pPage);
}

// A matrix of whole slots (8 ports each): a configured one, or with a
// monitor number a monitor matrix whose inputs follow its monitor entry.
CNX_Matrix* SlotMatrix(const char* name, std::vector<WORD> ins, std::vector<WORD> outs, int nMonitor = -1) {
  // The display row does the port arithmetic here: it is filled from the input slots, and its
  // port, board and kind lists are then copied into the real matrix.
  CMatrixDisplayInfo row;
  // Zero is a valid monitor number, so the test is for "not negative"; the default of -1 makes a
  // configured matrix.
  if (nMonitor >= 0) row.InitMonitorRow(nMonitor, name);
  else row.InitSingleComponent(name);
  // The flags and port counts run parallel to the slots and take their length from them. Slots {0,
  // 1, 2, 3} with 8 ports each give 32 inputs.
  row.UpdateInputBoardsWithKind(ins, std::vector<BYTE>(ins.size(), 1), std::vector<WORD>(ins.size(), 8), 1, FALSE);
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(9);
  CNX_MatrixSize& size = *matrix->GetMatrixSize();
  // The kinds start as the row's own and stay so for a monitor matrix; a configured matrix
  // replaces them below, once its output ports are known.
  std::vector<WORD> outPorts, outBoards, outKinds = row.GetOutputPortKinds();
  if (nMonitor < 0) {
    // Lists the ports slot by slot. Outputs {2, 5} give ports 0-7 on board 2, then 0-7 on board 5,
    // 16 entries in both vectors.
    for (WORD s : outs)
      for (WORD p = 0; p < 8; ++p) {
        outPorts.push_back(p);
        outBoards.push_back(s);
      }
    // The kinds need one entry per output port, so this waits until the loop has filled the port
    // list.
    outKinds.assign(outPorts.size(), 2);
  } else {
    outPorts = row.GetOutputPorts();
    outBoards = row.GetOutputBoards();
  }
  // The size is taken from the lengths of the same lists that go into the port maps below, so
  // counts and maps agree. Four input and four output slots make a 32 by 32 matrix.
  size.SetCustomSize(static_cast<int>(row.GetInputPorts().size()), static_cast<int>(outPorts.size()), true);
  size.SetInputBoardSlots(ins);
  // A monitor matrix gets no output slots, even if the caller passed some; its outputs come from
  // the display row alone.
  size.SetOutputBoardSlots(nMonitor < 0 ? outs : std::vector<WORD>{});
  size.SetInputPortMaps(row.GetInputPorts(), row.GetInputBoards(), row.GetInputPortKinds());
  size.SetOutputPortMaps(outPorts, outBoards, outKinds);
  size.SetMatrixKind(1);
  *matrix->GetComponentManager() = *row.GetComponentManager();
  // A row without output slots still gets an output count of 1, never 0. The row limit test builds
  // many such empty matrices.
  if (CNX_Component* c = matrix->GetComponent(0)) c->SetOutputCount(static_cast<int>(std::max<size_t>(outPorts.size(), 1)));
  if (nMonitor >= 0) {
    matrix->SetOutputMonitoring(1);
    // The number is stored from zero, while the monitor page shows it from one: 0 here reads "1"
    // in the list.
    matrix->SetBncOutputMonitoring(1, CNX_Matrix::kSignalNone, nMonitor);
  }
  return matrix;
}

// Holds one Stravel frame in a device list and opens its real edit sheet. The sheet is modal, so a
// test first queues in a ModalScript what shall happen in each window, then calls RunEdit, and
// checks the frame after the sheet has closed.
class StravelMatrixPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_folder = testenv::MakeTempDir("stravelmatrices");
    m_context.SetDatabasePath(m_folder + "/studio.da4");
    CNX_DeviceList warmUp;  // registers every device class
    // Creation goes by type code, so it has to follow the device list above, which registers the
    // classes. The static_cast is unchecked and relies on that code yielding a CStravelRouter.
    m_frame = static_cast<CStravelRouter*>(CNX_DownloadableDevice::CreateDevice(CStravelRouter::kTypeCode));
    m_frame->SetFrameID(3);
    m_frame->SetFrameName(CString("Studio Stravel"));
    m_list.AddDevice(m_frame, TRUE);
    // The callbacks capture this fixture, so they are good only as long as it lives; each SetUp
    // installs new ones. setModified merely counts, which lets a test prove that it was not
    // called.
    StravelFrameEditAccess access;
    access.getDeviceList = [this] { return &m_list; };
    access.setModified = [this] { ++m_modified; };
    InstallStravelFrameEditor(access);
    // The communication warning of the control page stays quiet.
    m_app.WriteProfileInt("Stravel", "DisableIPAddressWarn", 1);
  }
  // A window still visible here means that a test left a dialog or sheet open, which would be in
  // the way of the next test.
  void TearDown() override {
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // The frame at a size with "Cameras" on slots 0-3 and two monitor
  // matrices sharing input slot 1.
  void Populate(int nSize, bool bCameras = true) {
    // The size argument is a code, not a height: the page captions show 7 as 15RU, 8 as 28RU and 9
    // as 5RU, and the crosspoint cases use 6 for 9RU.
    m_frame->SetFrameSize(nSize);
    m_frame->ResetCardSlots(true);
    CNX_MatrixManager& matrices = *m_frame->GetMatrixManager();
    // Emptying the manager first lets a test call Populate once per round on the same frame
    // without piling up matrices.
    matrices.RemoveAll();
    if (bCameras) matrices.AddMatrix(SlotMatrix("Cameras", {0, 1, 2, 3}, {0, 1, 2, 3}));
    matrices.AddMatrix(SlotMatrix("Monitor 1", {0, 1}, {}, 0));
    CNX_Matrix* second = SlotMatrix("Monitor 2", {1, 4}, {}, 1);
    // Replaces the first value that SlotMatrix set, 1, by 2, as the second monitor matrix shares
    // input slot 1 with the first. The number, 1, stays.
    second->SetBncOutputMonitoring(2, CNX_Matrix::kSignalNone, 1);
    matrices.AddMatrix(second);
    // Runs after the last AddMatrix so that the new matrices are all numbered. A test that adds
    // another matrix afterwards has to call it again.
    matrices.SetMatrixIDs();
  }
  // Returns only when the sheet has closed, so the script has to be complete before this call.
  void RunEdit() { m_frame->Edit(nullptr); }
  // The edit sheet on its matrix page, handed to an action, then Cancel.
  void OnMatrixPage(const std::function<void(Sheet&, MatrixPage&)>& action) {
    // Wraps the usual frame around a page check. Because the sheet ends with Cancel, the action
    // can alter rows freely without the result going through OK into the frame.
    uitest::ModalScript script;
    script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
      Sheet& sheet = AsSheet(wnd);
      action(sheet, *sheet.GetMatrixPage());
      uitest::Click(sheet, IDCANCEL);
    });
    RunEdit();
    // Without this check a sheet that never opened would skip the action and the test would pass
    // without having looked at anything.
    EXPECT_EQ(script.Pending(), 0);
  }
  // Replaces the frame's matrices by configured ones over the slots.
  void SetMatrices(int nSize, const std::vector<std::pair<std::vector<WORD>, std::vector<WORD>>>& slots) {
    // Each pair gives the input and output slots of one matrix; an empty pair gives a row without
    // slots. Monitor matrices are removed as well, so the rows on the matrix page match the pairs
    // one to one.
    m_frame->SetFrameSize(nSize);
    m_frame->ResetCardSlots(true);
    CNX_MatrixManager& matrices = *m_frame->GetMatrixManager();
    matrices.RemoveAll();
    for (const auto& [ins, outs] : slots) matrices.AddMatrix(SlotMatrix("Matrix", ins, outs));
    matrices.SetMatrixIDs();
  }

  // The columns the tests read: 1 is the name and 4 the format; on the monitor page 0 is the
  // number, 2 the "*" for a shared input and 3 the number of inputs.
  static CString Cell(CMatrixListCtrl& list, int row, int column) { return list.GetItemText(row, column); }
  static void SelectNone(CMatrixListCtrl& list) {
    // Focus is cleared along with selection, so that no row is left for the page to treat as the
    // current one.
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    uitest::Drain();
  }
  static std::vector<int> Assigned(CRNodeListContainer& column) {
    std::vector<int> values;
    // Reads the column's data and not its buttons, so slots scrolled out of view count too. A
    // column without data gives an empty result, and the values keep the order of the data.
    CRNodeListData* list = column.GetListData();
    for (int i = 0; list && i < list->GetCount(); ++i)
      if (list->GetAt(i)->m_nAssigned) values.push_back(list->GetAt(i)->m_nValue);
    return values;
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  // Declared after the context it refers to: members are built in this order and destroyed in
  // reverse, so the scope ends while the context still exists.
  CNX_EditorContextScope m_scope{m_context};
  std::string m_folder;
  CNX_DeviceList m_list;
  // A plain pointer to the frame handed to m_list; the fixture never deletes it itself.
  CStravelRouter* m_frame = nullptr;
  // Counts the calls of setModified over the whole test; 0 after OK means that the editor reported
  // no change.
  int m_modified = 0;
};

TEST_F(StravelMatrixPagesTest, BothPagesShowTheListsBesideTheSlotMapAndScroll) {
  Populate(8);
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    // The sheet is read before any page change, so this also shows that it opens on the matrix
    // page.
    auto& page = dynamic_cast<MatrixPage&>(*sheet.GetActivePage());
    ASSERT_EQ(&page, sheet.GetMatrixPage());
    EXPECT_EQ(sheet.GetPageIndex(sheet.GetMatrixPage()), 0);
    EXPECT_EQ(sheet.GetPageIndex(sheet.GetMonitorPage()), 1);
    EXPECT_EQ(uitest::Text(page, MatrixPage::IDC_CAPTION), "Stravel Matrix Configuration for 28RU frame:");
    // Monitor matrices never become rows.
    CMatrixListCtrl& list = page.GetList();
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(Cell(list, 0, 0), "WB");
    EXPECT_EQ(Cell(list, 0, 1), "Cameras");
    EXPECT_EQ(Cell(list, 0, 4), "HD-SDI");
    ASSERT_NE(page.GetCurrentRow(), nullptr);
    CStravelSlotMap& map = page.GetSlotMap();
    EXPECT_EQ(Assigned(map.Outputs()), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Assigned(map.Inputs()), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(uitest::Text(page, MatrixPage::IDC_OUTPUT_COUNT), "4 cards");
    EXPECT_EQ(uitest::Text(page, MatrixPage::IDC_ROW_NAME), "Cameras");
    // The map shows 32 slots at a time and this frame has 64, so the bar is needed; the 15RU and
    // 5RU tests expect it hidden.
    EXPECT_TRUE(map.GetScrollBar()->IsWindowVisible());
    // Inputs 0-3 with outputs 0-3 use crosspoint slot 0 only.
    EXPECT_EQ(map.Xpoints().GetListData()->GetAt(0)->m_nAssigned, 1);
    EXPECT_EQ(map.Xpoints().GetListData()->GetAt(4)->m_nAssigned, 0);
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    Picture(sheet, "stravel-matrix-28ru.png");
    // The three scroll positions; codes past the ends stay within 0-2.
    const struct {
      UINT code, thumb;
      int pos;
      const char* first;
      const char* last;
      int firstXpoint;
    } steps[] = {{SB_THUMBPOSITION, 1, 1, "17", "48", 2}, {SB_BOTTOM, 0, 2, "33", "64", 4},
                 {SB_LINEDOWN, 0, 2, "33", "64", 4},      {SB_THUMBTRACK, 7, 2, "33", "64", 4},
                 {SB_TOP, 0, 0, "1", "32", 0},            {SB_LINEUP, 0, 0, "1", "32", 0}};
    // The steps build on each other, as each starts from the position the last one left.
    // SB_LINEDOWN comes at position 2 and SB_LINEUP at 0, so both meet an end and must not move;
    // the thumb value 7 is cut to 2.
    for (const auto& s : steps) {
      page.ScrollBy(s.code, s.thumb);
      EXPECT_EQ(map.GetScrollPos(), s.pos) << s.code;
      CString text;
      map.Numbers().GetLabel(0)->GetWindowText(text);
      EXPECT_EQ(text, s.first);
      map.Numbers().GetLabel(31)->GetWindowText(text);
      EXPECT_EQ(text, s.last);
      // One position moves the map by 16 slots. At position 2 the first button stands for slot
      // value 32 and is labelled "33", the last for value 63, labelled "64".
      EXPECT_EQ(map.Inputs().GetNode(0)->GetNodeData()->m_nValue, s.pos * 16);
      std::vector<int> xpoints;
      for (int i = 0; i < 4; ++i) xpoints.push_back(map.Xpoints().GetNode(i)->GetNodeData()->m_nValue);
      // The four crosspoint buttons need not stand in number order, so their values are sorted
      // before the ends are compared. They advance by two per position: 0-3, 2-5, 4-7.
      std::sort(xpoints.begin(), xpoints.end());
      EXPECT_EQ(xpoints.front(), s.firstXpoint);
      EXPECT_EQ(xpoints.back(), s.firstXpoint + 3);
    }
    // The monitor page: two monitor matrices, the second shares input 1.
    auto& monitors = Show<MonitorPage>(sheet, Sheet::kMonitorSlot);
    EXPECT_EQ(uitest::Text(monitors, MonitorPage::IDC_CAPTION),
              "Stravel Monitoring Matrix Configuration for 28RU frame:");
    ASSERT_EQ(monitors.GetList().GetItemCount(), 2);
    EXPECT_EQ(Cell(monitors.GetList(), 0, 0), "1");
    EXPECT_EQ(Cell(monitors.GetList(), 1, 1), "Monitor 2");
    // Both monitor matrices use input slot 1, but only the later row carries the mark; the first
    // holder stays blank.
    EXPECT_EQ(Cell(monitors.GetList(), 0, 2), "");
    EXPECT_EQ(Cell(monitors.GetList(), 1, 2), "*");
    // The first row is current when the page opens, so the map shows the slots of "Monitor 1".
    EXPECT_EQ(Assigned(monitors.GetSlotMap().Inputs()), (std::vector<int>{0, 1}));
    // The quick list: the whole frame, then "Cameras" with its ports.
    ASSERT_EQ(monitors.GetQuickList().GetCount(), 2);
    CString entry;
    monitors.GetQuickList().GetText(1, entry);
    // The size is counted in ports, not slots: 4 slots of 8 ports on each side give 32x32.
    EXPECT_EQ(entry, "Cameras  [32x32]");
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    Picture(sheet, "stravel-monitor-28ru.png");
    uitest::Click(sheet, IDOK);
  });
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
  // The two pages each write their own list on OK. One configured and two monitor matrices must
  // still be there, neither lost nor doubled.
  EXPECT_EQ(m_frame->GetMatrixManager()->GetCount(), 3);
}

// A screen reader reads the slot map slot by slot: each slot a check box
// (a slot is picked and let go) named as a sighted user reads it, by its
// column, its slot number and the card it holds, its module in the
// description; no two slots of the page share a name, and the page's tree
// holds them all.
TEST_F(StravelMatrixPagesTest, TheSlotMapReadsEachSlotByItsPlaceAndCard) {
  Populate(8);
  CNX_AltrivonMatrixCardManager& cards = *m_frame->GetConfiguredCards();
  // The cards are set before the sheet opens so that the map finds them there. As the names below
  // show, class 2 reads "SD-SDI" and class 8 "HD-SDI".
  for (int slot : {2, 3}) cards.FindCard(slot, CStravelRouter::kOutputCard)->SetCardClass(2);
  cards.FindCard(0, CStravelRouter::kInputCard)->SetCardClass(8);
  OnMatrixPage([&](Sheet&, MatrixPage& page) {
    CStravelSlotMap& map = page.GetSlotMap();
    auto nameOf = [](CRNodeListContainer& column, int i) {
      CRNodeContainer* node = column.GetNode(i);
      // A missing node gives a text that matches no expected name, so the comparison fails with a
      // readable message and no null pointer is followed.
      return node ? uitest::ReadAccessible(node->GetButton(), 0).name : std::string("(no node)");
    };
    // Two output slots that hold the same card, one input slot with another.
    EXPECT_EQ(nameOf(map.Outputs(), 2), "Output Slot 3, SD-SDI");
    EXPECT_EQ(nameOf(map.Outputs(), 3), "Output Slot 4, SD-SDI");
    EXPECT_EQ(nameOf(map.Inputs(), 0), "Input Slot 1, HD-SDI");
    EXPECT_EQ(nameOf(map.Inputs(), 1), "Input Slot 2");
    // FindWidgetByValue looks for the slot number a button shows, whereas GetNode goes by the
    // button's place; value 1 is the slot labelled 2.
    EXPECT_EQ(uitest::ReadAccessible(map.Xpoints().FindWidgetByValue(1)->GetButton(), 0).name, "Crosspoint Slot 2");
    const uitest::AccessibleNode tree = uitest::ReadAccessible(&page);
    std::set<std::string> names;
    int slots = 0;
    CRNodeListContainer* const columns[] = {&map.Inputs(), &map.Outputs(), &map.Xpoints()};
    for (CRNodeListContainer* column : columns) {
      for (int i = 0; i < column->GetCount(); ++i) {
        CRNodeContainer* node = column->GetNode(i);
        ASSERT_NE(node, nullptr);
        const uitest::AccessibleNode slot = uitest::ReadAccessible(node->GetButton(), 0);
        EXPECT_EQ(slot.role, "CheckBox");
        // insert reports false in its second value when the name is already in the set, so a name
        // used twice fails here, even across two columns.
        EXPECT_TRUE(names.insert(slot.name).second) << slot.name;
        const CString tip = node->GetNodeData() ? node->GetNodeData()->m_strTip : CString();
        // The description carries the slot's state before its tip.
        if (!tip.IsEmpty() && tip != slot.name.c_str()) {
          // With a state, the description reads state, comma, tip; without one, it is the tip
          // alone. Slots whose tip is empty or just repeats the name are passed over.
          EXPECT_EQ(slot.description, slot.value.empty() ? std::string(tip) : slot.value + ", " + std::string(tip)) << i;
        }
        // The name read from the button directly is looked up in the tree read from the page; only
        // slots found in both ways are counted.
        if (uitest::FindAccessible(tree, "CheckBox", slot.name.c_str())) ++slots;
      }
    }
    // 32 inputs, 32 outputs and 4 crosspoints are on view at once, 68 slots in all.
    EXPECT_EQ(slots, 2 * 32 + 4) << uitest::DumpAccessible(tree);
    // Scrolled on, the same buttons read the slots they show now.
    ASSERT_TRUE(map.SetScrollPos(1));
    uitest::Drain();
    auto shownName = [](CRNodeListContainer& column, int value) {
      CRNodeContainer* node = column.FindWidgetByValue(value);
      return node ? uitest::ReadAccessible(node->GetButton(), 0).name : std::string("(not shown)");
    };
    EXPECT_EQ(shownName(map.Inputs(), 16), "Input Slot 17");
    EXPECT_EQ(shownName(map.Xpoints(), 2), "Crosspoint Slot 3");
  });
}

// A slot's reader name: the column's slot words and the slot number, then
// the module a sighted user sees in it (an I/O slot's caption, a crosspoint
// slot's card name: its caption only spells "XPT" and the number).
TEST(StravelSlotMapNames, ASlotReadsItsPlaceAndItsModule) {
  struct Case {
    int column;
    int value;
    const char* caption;
    const char* name;
    const char* expected;
  } cases[] = {
      {2, 2, "SD-SDI", "", "Output Slot 3, SD-SDI"},
      {1, 0, " ", "", "Input Slot 1"},
      {1, 63, "HD-SDI", "", "Input Slot 64, HD-SDI"},
      {3, 1, "X\nP\nT\n\n2\n\n", "", "Crosspoint Slot 2"},
      {3, 0, "X\nP\nT\n\n1\n\n", "ZELM-XP", "Crosspoint Slot 1, ZELM-XP"},
  };
  // By the expected texts, column 1 is input, 2 output and 3 crosspoint. Values count from zero
  // and names from one, so 63 reads "Slot 64". A caption of one blank counts as no module and adds
  // no comma.
  for (const Case& c : cases) {
    CRNodeData node;
    node.m_nValue = c.value;
    node.m_strCaption = c.caption;
    node.m_strName = c.name;
    EXPECT_STREQ(CStravelSlotMap::ReaderName(c.column, node).GetString(), c.expected);
  }
}

TEST_F(StravelMatrixPagesTest, OkWithoutChangesLeavesTheFrameUnmodified) {
  for (bool cameras : {true, false}) {
    // The second round has no "Cameras". The matrix added below takes its place, because with
    // monitor matrices alone OK would stop at the matrix check and the sheet would stay open.
    Populate(8, cameras);
    // A matrix of the catalogue as other frames hold them, without slots.
    if (!cameras) m_frame->GetMatrixManager()->AddMatrix(new CNX_Matrix);
    m_frame->GetMatrixManager()->SetMatrixIDs();
    // As a frame stands after an earlier edit: confirmed, signal types and
    // partner links in the frame's own form.
    m_frame->SetNewDeviceFlag(0);
    m_frame->UpdateComponentSignalTypes(true);
    m_frame->CrossLinkMatrixPartnersByIndex();
    // Copied after the three calls above. Taken earlier, the copy would lack what those calls set,
    // and IsSame could report a difference that OK did not make.
    const CStravelRouter before(*m_frame);
    uitest::ModalScript script;
    script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
      Sheet& sheet = AsSheet(wnd);
      // Opening the monitor page too makes sure that OK works with both pages built, not just with
      // the one shown first.
      Show<MonitorPage>(sheet, Sheet::kMonitorSlot);
      uitest::Click(sheet, IDOK);
    });
    RunEdit();
    EXPECT_EQ(script.Pending(), 0);
    EXPECT_EQ(m_modified, 0) << cameras;
    EXPECT_TRUE(m_frame->IsSame(before, false)) << cameras;
  }
}

TEST_F(StravelMatrixPagesTest, SlotClickWithoutRowAndTheMatrixCheck) {
  // The frame then holds monitor matrices only. They do not become rows of the matrix page, so its
  // list is empty although the manager is not.
  Populate(7, false);
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    auto& page = dynamic_cast<MatrixPage&>(*sheet.GetActivePage());
    EXPECT_EQ(page.GetList().GetItemCount(), 0);
    EXPECT_EQ(uitest::Text(page, MatrixPage::IDC_CAPTION), "Stravel Matrix Configuration for 15RU frame:");
    // This frame has 32 slots, which all fit in the map at once.
    EXPECT_FALSE(page.GetSlotMap().GetScrollBar()->IsWindowVisible());
    EXPECT_FALSE(uitest::Enabled(page, MatrixPage::IDC_DELETE));
    // A slot click with no row asks for one.
    uitest::Click(page, CStravelSlotMap::kInputFirst + 2);
    uitest::Drain();
    // The list menu without a row: greyed sync, reference and initial
    // source; the redundancy menu is there on the 15RU frame.
    CMenu menu;
    page.BuildListMenu(menu);
    const CString text = uitest::DescribeMenu(menu.GetSafeHmenu());
    // In the described menu "~" stands before a greyed item, "*" before a ticked one, "|" between
    // items, "-" for a separator, and braces hold a submenu. Find returns -1 when the text is
    // absent.
    EXPECT_NE(text.Find("~Assign Sync"), -1) << text.GetString();
    EXPECT_NE(text.Find("~Audio Reference"), -1);
    EXPECT_NE(text.Find("~Set On-Download Initial Source"), -1);
    EXPECT_EQ(text.Find("~Redundant Switch Mode"), -1);
    EXPECT_NE(text.Find("|Add Matrix...|Add Multiple Matrices..."), -1);
    // OK with no configured matrix: the page says so and stays.
    uitest::Click(sheet, IDOK);
    uitest::Drain();
    EXPECT_EQ(sheet.GetActivePage(), &page);
    uitest::Click(sheet, IDCANCEL);
  });
  // The answers are queued in the order the messages come up: first the slot click without a row,
  // then OK without a configured matrix.
  script.MessageBox(MatrixPage::kSelectCaption, MatrixPage::kSelectFirst, IDOK);
  script.MessageBox(MatrixPage::kInvalidCaption, Sheet::kNoMatrixMessage, IDOK);
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(StravelMatrixPagesTest, MonitorMatricesLimitsNamesNumbersAndSharedInputs) {
  Populate(8);
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    auto& page = Show<MonitorPage>(sheet, Sheet::kMonitorSlot);
    CMatrixListCtrl& list = page.GetList();
    // Names: "Monitor 4" and "Monitor 3" in that order give "Monitor 5".
    auto rename = [&](int row, const char* name) {
      // As the in-place editor ends: the list writes the text back and
      // tells the page.
      reinterpret_cast<CMatrixDisplayInfo*>(list.GetItemData(row))->SetName(name);
      list.RefreshCell(row, kMatrixColName);
      NMLVDISPINFO info{};
      info.item.iItem = row;
      info.item.iSubItem = 1;
      info.item.pszText = const_cast<char*>(name);
      page.SendMessage(WM_MATRIXLIST_CELLEDITED, MonitorPage::IDC_LIST, reinterpret_cast<LPARAM>(&info));
    };
    rename(0, "Monitor 4");
    rename(1, "Monitor 3");
    uitest::Click(page, MonitorPage::IDC_ADD);
    ASSERT_EQ(list.GetItemCount(), 3);
    // The new name takes the highest number in use plus one. The row count would have given
    // "Monitor 3", which is taken, and the last row's name "Monitor 4", also taken. The number in
    // column 0 is independent of the name.
    EXPECT_EQ(Cell(list, 2, 1), "Monitor 5");
    EXPECT_EQ(Cell(list, 2, 0), "3");
    EXPECT_EQ(uitest::Text(page, MonitorPage::IDC_ROW_NAME), "Monitor 5");
    // Input slot 4 is shared with the second monitor matrix: "*".
    uitest::Click(page, CStravelSlotMap::kInputFirst + 4);
    uitest::Drain();
    // The click has only selected the slot; the menu command is what assigns it to the current
    // row.
    page.SendMessage(WM_COMMAND, MonitorPage::ID_ASSIGN, 0);
    EXPECT_EQ(Cell(list, 2, 2), "*");
    // The list counts one input more than the slots supply: one slot of 8 ports reads 9, two read
    // 17, three read 25.
    EXPECT_EQ(Cell(list, 2, 3), "9");
    EXPECT_EQ(uitest::Text(page, MonitorPage::IDC_INPUT_COUNT), "1 card");
    // The fourth can be added, a fifth neither by Add nor by Assign.
    uitest::Click(page, MonitorPage::IDC_ADD);
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_FALSE(uitest::Enabled(page, MonitorPage::IDC_ADD));
    // The button is disabled at four rows, so the page is called directly to reach the limit
    // message.
    page.AddMonitorMatrix("");
    // Takes away the current row, so that Assign has no monitor matrix to work on and answers with
    // its own message; the count must stay at four.
    SelectNone(list);
    uitest::PickList(page, MonitorPage::IDC_QUICK_LIST, 0);
    uitest::Click(page, MonitorPage::IDC_ASSIGN);
    EXPECT_EQ(list.GetItemCount(), 4);
    // Deleting the first renumbers the others; the next loses its "*"
    // with the monitor matrix it shared input 1 with.
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    uitest::Drain();
    uitest::Click(page, MonitorPage::IDC_DELETE);
    ASSERT_EQ(list.GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Cell(list, i, 0), CString(std::to_string(i + 1).c_str()));
    EXPECT_EQ(Cell(list, 0, 1), "Monitor 3");
    EXPECT_EQ(Cell(list, 0, 2), "");
    // "Monitor 5" keeps its mark, because input slot 4 is still also held by "Monitor 3" in the
    // row before it.
    EXPECT_EQ(Cell(list, 1, 2), "*");
    uitest::Click(sheet, IDOK);
  });
  script.MessageBox("Monitor Matrix", "Stravel frame can support only up to 4 monitor matrices.", IDOK);
  script.MessageBox(MonitorPage::kEditingCaption, "Please select a monitor matrix before assigning the physical I/O.",
                    IDOK);
  script.MessageBox("Delete Monitor Matrix", "", IDYES);
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
  // Stored as monitor matrices with their numbers, signals and type 30;
  // the database keeps them.
  auto monitors = [](const CNX_MatrixManager& matrices) {
    std::vector<std::pair<CString, int>> seen;
    for (int i = 0; i < matrices.GetCount(); ++i) {
      const CNX_Matrix* m = matrices.GetMatrix(i);
      // Configured matrices are passed over, so the result lists the monitor matrices alone.
      if (!m->IsOutputMonitoring()) continue;
      EXPECT_EQ(m->GetBncOutputMonitoringSignalFormat(), CNX_Matrix::kSignalNone);
      // Packs two values into one number: the connector as tens and the used value as units.
      // Connector 1 with used value 2 gives 12.
      seen.emplace_back(m->GetComponent(0)->GetName(),
                        m->GetBncOutputMonitoringConnector() * 10 + m->GetBncOutputMonitoringUsed());
    }
    // Sorted by name, so the comparison does not depend on the order in which the manager holds
    // the matrices.
    std::sort(seen.begin(), seen.end());
    return seen;
  };
  const std::vector<std::pair<CString, int>> seen = monitors(*m_frame->GetMatrixManager());
  // "Monitor 3" is now the first and shares with no earlier row: 0 * 10 + 1 = 1. "Monitor 5" is
  // second and shares slot 4: 12. "Monitor 6" is third, without a shared slot: 21.
  const std::vector<std::pair<CString, int>> expected = {{"Monitor 3", 1}, {"Monitor 5", 12}, {"Monitor 6", 21}};
  EXPECT_EQ(seen, expected);
  CNX_MatrixManager reopened;
  // The same matrices go through a stored record into an empty manager, and the same list must
  // come out.
  stored_test::Load(reopened, stored_test::Store(*m_frame->GetMatrixManager()));
  EXPECT_EQ(monitors(reopened), expected);
}

TEST_F(StravelMatrixPagesTest, LinkedMonitorCannotBeEditedButCanBeDeleted) {
  Populate(8);
  CNX_MatrixManager& matrices = *m_frame->GetMatrixManager();
  // The link is set on both sides: "Cameras" is matrix 0 and "Monitor 1" matrix 1. Deleting the
  // monitor matrix must therefore clean up the other side too.
  matrices.GetMatrix(0)->SetLinkedMatrixID(1);
  matrices.GetMatrix(1)->SetLinkedMatrixID(0);
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    auto& page = Show<MonitorPage>(sheet, Sheet::kMonitorSlot);
    uitest::PickList(page, MonitorPage::IDC_QUICK_LIST, 1);
    uitest::Click(page, MonitorPage::IDC_ASSIGN);
    // Two slots of 8 ports and the extra input, as before: the refused Assign has changed nothing.
    EXPECT_EQ(Cell(page.GetList(), 0, 3), "17");
    uitest::Click(page, MonitorPage::IDC_DELETE);
    EXPECT_EQ(page.GetList().GetItemCount(), 1);
    // Its partner lost the link; "Best Guess" stays the partner's choice.
    EXPECT_EQ(sheet.GetMatrixPage()->GetRows().front()->GetAuxValue1(), -1);
    auto& matrixPage = Show<MatrixPage>(sheet, Sheet::kMatrixSlot);
    matrixPage.SendMessage(WM_COMMAND, MatrixPage::ID_INIT_DISCONNECT, 0);
    EXPECT_EQ(matrixPage.GetCurrentRow()->GetAuxValue2(), 0);
    CMenu menu;
    matrixPage.BuildListMenu(menu);
    EXPECT_NE(uitest::DescribeMenu(menu.GetSafeHmenu()).Find("{Best Guess|*Disconnect|First Source}"), -1);
    // Goes back from "Disconnect", whose value is 0. The mode 2 found in the matrix after OK is
    // thus the choice made here.
    matrixPage.SendMessage(WM_COMMAND, MatrixPage::ID_INIT_BEST_GUESS, 0);
    uitest::Click(sheet, IDOK);
  });
  script.MessageBox(MonitorPage::kEditingCaption,
                    "Cannot edit this selected monitor matrix because it is linked to a matrix, Cameras.", IDOK);
  script.MessageBox("Delete Monitor Matrix", "", IDYES);
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
  const CNX_Matrix* cameras = m_frame->GetMatrixManager()->GetMatrix(0);
  EXPECT_EQ(cameras->GetComponent(0)->GetName(), "Cameras");
  EXPECT_EQ(cameras->GetLinkedMatrixID(), -1);
  EXPECT_EQ(cameras->GetInitSourceMode(), 2);
}

TEST_F(StravelMatrixPagesTest, FiveRUFrameAndTheEntireFrame) {
  Populate(9);
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    auto& page = dynamic_cast<MatrixPage&>(*sheet.GetActivePage());
    CStravelSlotMap& map = page.GetSlotMap();
    // The smallest frame is uneven, with one input slot more than outputs. All its slots fit in
    // the map, so there is no scroll bar.
    EXPECT_EQ(map.Inputs().GetCount(), 9);
    EXPECT_EQ(map.Outputs().GetCount(), 8);
    EXPECT_EQ(map.Xpoints().GetCount(), 2);
    EXPECT_FALSE(map.GetScrollBar()->IsWindowVisible());
    EXPECT_TRUE(uitest::Visible(page, MatrixPage::IDC_COMPACT_GROUP));
    EXPECT_FALSE(uitest::Visible(page, MatrixPage::IDC_CONTROL_GROUP));
    EXPECT_EQ(page.GetControlNodes().GetCount(), 8);
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    Picture(sheet, "stravel-matrix-5ru.png");
    // "Entire Frame" with "Add Outputs Only" assigns output slots 0-7.
    auto& monitors = Show<MonitorPage>(sheet, Sheet::kMonitorSlot);
    EXPECT_EQ(uitest::Text(monitors, MonitorPage::IDC_CAPTION), "Stravel Matrix Configuration for 5RU frame:");
    // Add makes a new, empty row the current one, so the slots assigned below belong to it alone
    // and not to "Monitor 1".
    uitest::Click(monitors, MonitorPage::IDC_ADD);
    uitest::Click(monitors, MonitorPage::IDC_ADD_OUTPUTS);
    uitest::PickList(monitors, MonitorPage::IDC_QUICK_LIST, 0);
    uitest::Click(monitors, MonitorPage::IDC_ASSIGN);
    // The map and the row are both checked, so a map that shows the slots while the row lacks them
    // would be noticed.
    EXPECT_EQ(Assigned(monitors.GetSlotMap().Outputs()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(monitors.GetCurrentRow()->GetOutputBoardSlots().size(), 8u);
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty());
    Picture(sheet, "stravel-monitor-5ru.png");
    // A size change on the size page drops the rows of both pages and the
    // maps follow the new size.
    sheet.GetFrame()->SetFrameSize(8);
    sheet.GetFrame()->ResetCardSlots(true);
    // Comes after the new size and the reset of the card slots, since the pages lay out their maps
    // from the frame as it then stands: 64 slots where there were 8 or 9.
    sheet.DiscardMatrixRows(0);
    EXPECT_EQ(monitors.GetList().GetItemCount(), 0);
    EXPECT_EQ(page.GetList().GetItemCount(), 0);
    EXPECT_EQ(monitors.GetSlotMap().GetLayout().nIOSlots, 64);
    EXPECT_EQ(page.GetSlotMap().GetLayout().nIOSlots, 64);
    EXPECT_TRUE(monitors.GetSlotMap().GetScrollBar()->IsWindowVisible());
    uitest::Click(sheet, IDCANCEL);
  });
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(StravelMatrixPagesTest, CrosspointSlotsTheRowsUse) {
  const struct {
    const char* what;
    int size, redundant, path;
    std::vector<WORD> ins, outs;
    std::vector<int> used;
  } cases[] = {
      {"28RU inputs 0-15, outputs 0-31", 8, 0, 0, {0}, {0}, {0}},
      {"28RU inputs 16-31, outputs 32-63", 8, 0, 0, {16}, {40}, {6}},
      {"28RU input 40, output 50: slot 5 only", 8, 0, 0, {40}, {50}, {5}},
      {"28RU inputs 48-63 on both halves", 8, 0, 0, {50}, {1, 33}, {3, 7}},
      {"15RU without redundancy, 7+1", 7, 0, 1, {3}, {3}, {0}},
      {"15RU with redundancy", 7, 1, 1, {3}, {3}, {0, 1}},
      {"15RU inputs 16-31 with 8+1", 7, 0, 2, {20}, {3}, {2, 3}},
      {"9RU", 6, 0, 0, {2}, {15}, {0}},
      {"9RU output 16 uses none", 6, 0, 0, {2}, {16}, {}},
      {"5RU with redundancy", 9, 1, 0, {1}, {7}, {0, 1}},
  };
  // On the 28RU frame each crosspoint slot serves 16 inputs and 32 outputs, and outputs from 32 up
  // lead to the upper four. The numbers there do not simply rise with the input: input 16 gives
  // slot 6, input 40 gives slot 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetMatrices(c.size, {{c.ins, c.outs}});
    // One frame serves all the cases, so both settings are written for each of them, zeros
    // included. With redundancy on, or with path 2, a pair of slots is marked instead of one.
    m_frame->SetXpointRendEnable(c.redundant);
    m_frame->SetRedundantPath(c.path);
    OnMatrixPage([&](Sheet&, MatrixPage& page) {
      CWordArray used;
      // Starts as true, so the false expected below must have been set by ComputeCrosspointUsage.
      bool tdm = true;
      page.ComputeCrosspointUsage(used, tdm);
      std::vector<int> marked;
      for (INT_PTR i = 0; i < used.GetSize(); ++i)
        if (used[i]) marked.push_back(static_cast<int>(i));
      EXPECT_EQ(marked, c.used);
      EXPECT_FALSE(tdm);
      CRNodeListData* xpoints = page.GetSlotMap().Xpoints().GetListData();
      // The map has to mark exactly the slots that the calculation names, and leave the others
      // unmarked.
      for (int i = 0; i < xpoints->GetCount(); ++i)
        EXPECT_EQ(xpoints->GetAt(i)->m_nAssigned != 0, std::count(c.used.begin(), c.used.end(), i) == 1) << i;
    });
  }
}

TEST_F(StravelMatrixPagesTest, FreeSlotsCardCountsAndRowLimits) {
  // 5RU: the last output slot of a row stays free for the enabling test.
  SetMatrices(9, {{{1}, {2, 5}}});
  OnMatrixPage([](Sheet&, MatrixPage& page) {
    CWordArray ins, outs;
    CStringArray names;
    page.GetFreeSlots(ins, outs, names);
    std::vector<int> free;
    for (INT_PTR i = 0; i < outs.GetSize(); ++i) free.push_back(outs[i]);
    // The row holds output slots 2 and 5. Slot 2 is missing from the free ones, but 5, the row's
    // last, is still offered.
    EXPECT_EQ(free, (std::vector<int>{0, 1, 3, 4, 5, 6, 7}));
    // The frame has 9 input slots and the row uses one of them.
    EXPECT_EQ(ins.GetSize(), 8);
    ASSERT_EQ(names.GetSize(), 1);
  });
  // A dual-output pair counts as one card; a row without slots "0 card".
  SetMatrices(8, {{{0}, {10, 11}}, {{}, {}}});
  // Set after SetMatrices, which resets the card slots. The two flag values make slots 10 and 11 a
  // dual-output pair, so the two slots count as a single card below.
  m_frame->GetConfiguredCards()->FindCard(10, 0)->SetBackPanelFlags(14);
  m_frame->GetConfiguredCards()->FindCard(11, 0)->SetBackPanelFlags(7);
  OnMatrixPage([](Sheet&, MatrixPage& page) {
    EXPECT_EQ(uitest::Text(page, MatrixPage::IDC_OUTPUT_COUNT), "1 card");
    EXPECT_EQ(page.GetSlotMap().Outputs().FindNodeByValue(10)->m_nLayoutState, 2);
    // The first row is let go before the second is selected, and the messages are drained, so that
    // the counts below belong to the empty row alone.
    page.GetList().SetItemState(0, 0, LVIS_SELECTED);
    page.GetList().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    uitest::Drain();
    EXPECT_EQ(uitest::Text(page, MatrixPage::IDC_OUTPUT_COUNT), "0 card");
    EXPECT_EQ(uitest::Text(page, MatrixPage::IDC_INPUT_COUNT), "0 card");
  });
  // 136 rows: no "Add Matrix..."; 135: no "Add Multiple Matrices...".
  for (int rows : {136, 135}) {
    // The vector is made of empty pairs, which gives the wanted number of rows, each without a
    // slot.
    SetMatrices(8, std::vector<std::pair<std::vector<WORD>, std::vector<WORD>>>(static_cast<size_t>(rows)));
    OnMatrixPage([rows](Sheet&, MatrixPage& page) {
      CMenu menu;
      page.BuildListMenu(menu);
      const CString text = uitest::DescribeMenu(menu.GetSafeHmenu());
      // At 135 rows there is still room for one more matrix, so the single item stays usable; at
      // 136 both items are greyed.
      EXPECT_EQ(text.Find("~Add Matrix...") != -1, rows == 136) << text.GetString();
      EXPECT_NE(text.Find("~Add Multiple Matrices..."), -1);
    });
  }
}

TEST_F(StravelMatrixPagesTest, MenusFormatChoicesAndAChangedFormat) {
  Populate(8);
  CNX_Matrix* tdm = SlotMatrix("Audio", {20}, {20});
  // Overrides the kind 1 that SlotMatrix gives each matrix, which makes "Audio" the one row with
  // other format choices.
  tdm->GetMatrixSize()->SetMatrixKind(2);
  m_frame->GetMatrixManager()->AddMatrix(tdm);
  m_frame->GetMatrixManager()->SetMatrixIDs();
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    MatrixPage& page = *sheet.GetMatrixPage();
    CMatrixListCtrl& list = page.GetList();
    ASSERT_EQ(list.GetItemCount(), 2);
    // Every menu greys the redundancy submenu on the 28RU frame.
    CMenu listMenu, outputMenu, inputMenu, xpointMenu;
    page.BuildListMenu(listMenu);
    // The output menu is built with the dual state on and a selection, the input menu with
    // neither. The first therefore has a ticked "Dual Output" and a usable "Unselect", the second
    // a greyed "Unselect" and no dual item.
    page.BuildSlotMenu(outputMenu, true, 1, true);
    page.BuildSlotMenu(inputMenu, false, 0, false);
    page.BuildCrosspointMenu(xpointMenu);
    for (CMenu* menu : {&listMenu, &outputMenu, &inputMenu, &xpointMenu})
      EXPECT_NE(uitest::DescribeMenu(menu->GetSafeHmenu()).Find("~Redundant Switch Mode{*None|Switch All|Switch Next}"),
                -1)
          << uitest::DescribeMenu(menu->GetSafeHmenu()).GetString();
    const CString output = uitest::DescribeMenu(outputMenu.GetSafeHmenu());
    EXPECT_EQ(output.Left(12), "*Dual Output");
    EXPECT_NE(output.Find("|Change Format...|Parameter Settings...|-|Unselect|~Unselect All|-|~Assign to Cameras|"
                          "~Unassign from Cameras"),
              -1)
        << output.GetString();
    EXPECT_NE(uitest::DescribeMenu(inputMenu.GetSafeHmenu()).Find("|~Unselect|"), -1);
    EXPECT_EQ(uitest::DescribeMenu(inputMenu.GetSafeHmenu()).Find("Dual Output"), -1);
    // Format choices by the current row's kind.
    // The list has the focus once the user clicks its "Type" cell.
    auto clickType = [&](int nRow) {
      CRect rc;
      list.GetItemRect(nRow, &rc, LVIR_BOUNDS);
      uitest::ClickAt(&list, CPoint(rc.left + 8, rc.CenterPoint().y));
      uitest::Drain();
    };
    // A click on the focused row's "Format" cell drops its choices.
    auto choices = [&](int nRow) {
      CRect rc;
      list.GetItemRect(nRow, &rc, LVIR_BOUNDS);
      int x = rc.left;
      // Adds the widths of columns 0-3 to reach the left edge of column 4; the click then lands 8
      // pixels inside the "Format" cell.
      for (int c = 0; c < 4; ++c) x += list.GetColumnWidth(c);
      uitest::ClickAt(&list, CPoint(x + 8, rc.CenterPoint().y));
      uitest::Drain();
      // The in-place combo is one shared object that may be missing or have no window. Then
      // nothing is collected, and the empty text fails the comparison.
      CInPlaceComboEx* combo = CInPlaceComboEx::GetShared();
      CString all;
      for (int i = 0; combo && combo->GetSafeHwnd() && i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        all += text + "|";
      }
      // Escape closes the combo without taking a choice, so reading the list leaves the row's
      // format as it was.
      if (combo && combo->GetSafeHwnd()) uitest::Key(combo, VK_ESCAPE);
      uitest::Drain();
      return all;
    };
    clickType(0);
    EXPECT_EQ(choices(0), "HD-SDI|SD-SDI|Analog Video|AES|Analog Audio|Optical|");
    clickType(1);
    EXPECT_EQ(page.GetCurrentRow()->GetName(), "Audio");
    EXPECT_EQ(choices(1), "AES|Analog Audio|");
    // "Cameras" becomes SD-SDI: after OK a new matrix at the end.
    NMLVDISPINFO info{};
    info.item.iItem = 0;
    info.item.iSubItem = 4;
    info.item.pszText = const_cast<char*>("SD-SDI");
    // Unlike the rename in the monitor test, nothing is written to the row beforehand: the page
    // itself takes the new format from the notice, as the cell shows next.
    page.SendMessage(WM_MATRIXLIST_CELLEDITED, MatrixPage::IDC_LIST, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(list.GetItemText(0, 4), "SD-SDI");
    uitest::Click(sheet, IDOK);
  });
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
  const CNX_MatrixManager& matrices = *m_frame->GetMatrixManager();
  // The old "Cameras" is gone and its successor stands last, so the count is unchanged: "Monitor
  // 1", "Monitor 2", "Audio", "Cameras".
  ASSERT_EQ(matrices.GetCount(), 4);
  const CNX_Matrix* last = matrices.GetMatrix(3);
  EXPECT_EQ(last->GetComponent(0)->GetName(), "Cameras");
  EXPECT_EQ(last->GetMatrixType(), 4);
  std::vector<WORD> slots;
  last->GetMatrixSize()->GetOutputBoardSlots(slots);
  EXPECT_EQ(slots, (std::vector<WORD>{0, 1, 2, 3}));
  // The monitor matrices kept their places and values.
  EXPECT_TRUE(matrices.GetMatrix(0)->IsOutputMonitoring());
  EXPECT_EQ(matrices.GetMatrix(1)->GetBncOutputMonitoringUsed(), 2);
}

TEST_F(StravelMatrixPagesTest, NodeMenusAssignAndRefuseALinkedMonitor) {
  Populate(8);
  // Matrix 2 is "Monitor 2" and id 0 is "Cameras". The link is set on the monitor side alone,
  // which is enough for the page to refuse editing.
  m_frame->GetMatrixManager()->GetMatrix(2)->SetLinkedMatrixID(0);
  // A right click on a node: the window system's context-menu message
  // reaches the page with the point over the node.
  auto rightClick = [](CStravelSlotMap& map, bool input, int slot) {
    CRNodeContainer* node = (input ? map.Inputs() : map.Outputs()).FindWidgetByValue(slot);
    ASSERT_NE(node, nullptr);
    CWnd* page = node->GetButton()->GetParent();
    // WM_CONTEXTMENU carries screen coordinates, so the point comes from the node's window
    // rectangle. The message goes to the page, the parent of the button, which has to find the
    // node from the point.
    const CPoint at = node->GetWindowRect().CenterPoint();
    page->SendMessage(WM_CONTEXTMENU, static_cast<WPARAM>(page->m_hWnd), MAKELPARAM(at.x, at.y));
    uitest::Drain();
  };
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    // The matrix page's input menu: Unselect All empties both columns.
    MatrixPage& matrices = *sheet.GetMatrixPage();
    uitest::Click(matrices, CStravelSlotMap::kInputFirst + 6);
    uitest::Drain();
    // A click selects a slot without assigning it; this selection is what the menu clears next.
    EXPECT_EQ(matrices.GetSlotMap().Inputs().HasSelection(), 1);
    rightClick(matrices.GetSlotMap(), true, 6);
    EXPECT_EQ(matrices.GetSlotMap().Inputs().HasSelection(), 0);
    // The monitor page: input slot 5 assigned to "Monitor 1" by its menu.
    auto& monitors = Show<MonitorPage>(sheet, Sheet::kMonitorSlot);
    EXPECT_EQ(monitors.GetCurrentRow()->GetName(), "Monitor 1");
    rightClick(monitors.GetSlotMap(), true, 5);
    // Slot 5 was not clicked beforehand, so the right click alone is enough for the menu command
    // to reach it.
    EXPECT_EQ(Assigned(monitors.GetSlotMap().Inputs()), (std::vector<int>{0, 1, 5}));
    EXPECT_EQ(Cell(monitors.GetList(), 0, 3), "25");
    // "Monitor 2" is linked to "Cameras": its menu is refused.
    monitors.GetList().SetItemState(0, 0, LVIS_SELECTED);
    monitors.GetList().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    uitest::Drain();
    rightClick(monitors.GetSlotMap(), true, 7);
    // Still two slots of 8 ports plus one, so slot 7 was not taken in.
    EXPECT_EQ(Cell(monitors.GetList(), 1, 3), "17");
    uitest::Click(sheet, IDCANCEL);
  });
  // Three right clicks but only two menus: on the linked row the message box comes up instead of a
  // menu.
  script.Menu(MatrixPage::ID_UNSELECT_ALL);
  script.Menu(MonitorPage::ID_ASSIGN);
  script.MessageBox(MonitorPage::kEditingCaption,
                    "Cannot edit this selected monitor matrix because it is linked to a matrix, Cameras.", IDOK);
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(StravelMatrixPagesTest, WizardBackSkipsTheMatrixCheckOnce) {
  // The wizard works on a frame of its own, handed to the sheet's constructor, so neither m_frame
  // nor Edit takes part.
  CStravelRouter frame;
  frame.SetFrameSize(7);
  uitest::ModalScript script;
  script.Sheet(Sheet::kAddCaption, [&](CWnd& wnd) {
    Sheet& sheet = AsSheet(wnd);
    uitest::Click(sheet, ID_WIZNEXT);
    uitest::Drain();
    ASSERT_EQ(sheet.GetActivePage(), sheet.GetMatrixPage());
    EXPECT_EQ(sheet.GetMatrixPage()->GetSlotMap().GetLayout().nIOSlots, 32);
    // Next without a matrix: the check keeps the page; Back does not ask.
    uitest::Click(sheet, ID_WIZNEXT);
    uitest::Drain();
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetMatrixPage());
    // Only one message box is queued, for the Next before. Back has to leave the page without
    // bringing up the check again.
    uitest::Click(sheet, ID_WIZBACK);
    uitest::Drain();
    EXPECT_EQ(sheet.GetActivePage(), sheet.GetFramePage());
    uitest::Click(sheet, IDCANCEL);
  });
  script.MessageBox(MatrixPage::kInvalidCaption, Sheet::kNoMatrixMessage, IDOK);
  Sheet sheet(Sheet::kAddCaption, Sheet::kAddWizard, &frame);
  // Wizard mode has to be chosen before DoModal, as that call creates the sheet and does not
  // return until it is closed.
  sheet.SetWizardMode();
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(script.Pending(), 0);
}

TEST_F(StravelMatrixPagesTest, PagesAndPropertiesFitASmallScreen) {
  // Set before any sheet is opened, and removed at the end so that later tests do not run on the
  // small screen.
  setenv("VT_SCREEN_SIZE", "1366x768", 1);
  for (int size : {8, 9}) {
    SCOPED_TRACE(size);
    Populate(size);
    uitest::ModalScript script;
    script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
      Sheet& sheet = AsSheet(wnd);
      CRect rc;
      sheet.GetWindowRect(&rc);
      EXPECT_LE(rc.Width(), 1366);
      EXPECT_LE(rc.Height(), 768);
      EXPECT_EQ(uitest::LayoutFaults(sheet), std::vector<CString>());
      auto& monitors = Show<MonitorPage>(sheet, Sheet::kMonitorSlot);
      EXPECT_EQ(uitest::LayoutFaults(sheet), std::vector<CString>());
      // Opens the properties dialog on top of the sheet. The dialog step queued below checks and
      // cancels it, after which the sheet can be cancelled as well.
      uitest::Click(monitors, MonitorPage::IDC_ADVANCED);
      uitest::Drain();
      uitest::Click(sheet, IDCANCEL);
    });
    script.Dialog(Props::IDD, [](CDialog& dlg) {
      EXPECT_EQ(uitest::LayoutFaults(dlg), std::vector<CString>());
      uitest::Click(dlg, IDCANCEL);
    });
    RunEdit();
    EXPECT_EQ(script.Pending(), 0);
  }
  unsetenv("VT_SCREEN_SIZE");
}

TEST_F(StravelMatrixPagesTest, ImportTakesUnlinkedMonitorMatricesOnly) {
  Populate(8);
  // One candidate for each outcome: a monitor row without a link is taken, one with a link is left
  // out, and so is a row that is no monitor row.
  CMatrixDisplayInfo detected, linked, plain;
  detected.InitMonitorRow(0, "Detected 1");
  detected.UpdateInputBoardsWithKind({2, 3}, {1, 1}, {8, 8}, 1, FALSE);
  // The level and the second auxiliary value are given unusual values so that the checks below can
  // tell whether the import carried them over.
  detected.GetComponentManager()->GetComponent(0)->SetLevel(5);
  detected.SetAuxValue2(1);
  linked.InitMonitorRow(1, "Linked");
  linked.SetAuxValue1(0);
  plain.InitSingleComponent("Plain");
  uitest::ModalScript script;
  script.Sheet(Sheet::kEditCaption, [&](CWnd& wnd) {
    auto& page = Show<MonitorPage>(AsSheet(wnd), Sheet::kMonitorSlot);
    page.ImportMonitorMatrices({&detected, &linked, &plain});
    CMatrixListCtrl& list = page.GetList();
    // Two monitor matrices were there already, so three rows mean that just one of the candidates
    // came in.
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(Cell(list, 2, 1), "Detected 1");
    EXPECT_EQ(Cell(list, 2, 3), "17");
    CMatrixDisplayInfo* row = page.GetCurrentRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetComponentManager()->GetComponent(0)->GetLevel(), 5);
    EXPECT_EQ(row->GetAuxValue2(), 1);
    EXPECT_EQ(Assigned(page.GetSlotMap().Inputs()), (std::vector<int>{2, 3}));
    // The port counts follow the cards: unchanged cards change nothing.
    page.RefreshInputPortKinds();
    EXPECT_EQ(Cell(list, 2, 3), "17");
    uitest::Click(AsSheet(wnd), IDCANCEL);
  });
  RunEdit();
  EXPECT_EQ(script.Pending(), 0);
}

// The properties dialog on a monitor matrix row of three slots.
class StravelMonitorMatrixDlgTest : public StravelMatrixPagesTest {};

TEST_F(StravelMonitorMatrixDlgTest, OffsetsClampLevelStaysAndPortsSwap) {
  Populate(8);
  CMatrixDisplayInfo row;
  row.InitMonitorRow(0, "Monitor 1");
  row.UpdateInputBoardsWithKind({0, 1}, {1, 1}, {8, 8}, 1, FALSE);
  // The level list of the dialog has no entry for 20, so the combo shows no selection. OK must
  // then leave the level alone and not store the missing choice.
  row.GetComponentManager()->GetComponent(0)->SetLevel(20);
  int before1 = 0, before3 = 0, b = 0, k = 0;
  // Remembers the ports of inputs 1 and 3 so that the exchange can be proved in the row itself
  // afterwards; b and k only take the values not needed.
  row.GetComponentManager()->GetComponent(0)->GetInputMappingEntry(1, before1, b, k);
  row.GetComponentManager()->GetComponent(0)->GetInputMappingEntry(3, before3, b, k);
  {
    uitest::ModalScript script;
    script.Dialog(Props::IDD, [&](CDialog& dlg) {
      auto& props = dynamic_cast<Props&>(dlg);
      EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(Props::IDC_LEVEL))->GetCurSel(), CB_ERR);
      uitest::Retype(dlg, Props::IDC_INPUT_OFFSET, "9000");
      EXPECT_EQ(uitest::Text(dlg, Props::IDC_INPUT_OFFSET), "8191");
      // The offset counts from zero and the list from one, so the highest offset, 8191, appears as
      // "Input 8192".
      EXPECT_EQ(props.GetInputList().GetItemText(0, 0), "Input 8192");
      // Input 1 takes the port input 3 shows: the two exchange.
      CMatrixListCtrl& inputs = props.GetInputList();
      // Both texts are copied before the edit, as the cells change with it. The notice then points
      // into the copy, which outlives the call.
      const CString first = inputs.GetItemText(1, 1), third = inputs.GetItemText(3, 1);
      EXPECT_EQ(first.Left(3), "IN ");
      NMLVDISPINFO info{};
      info.item.iItem = 1;
      info.item.iSubItem = 1;
      info.item.pszText = const_cast<char*>(third.GetString());
      dlg.SendMessage(WM_MATRIXLIST_CELLEDITED, Props::IDC_INPUTS, reinterpret_cast<LPARAM>(&info));
      EXPECT_EQ(inputs.GetItemText(1, 1), third);
      EXPECT_EQ(inputs.GetItemText(3, 1), first);
      // A port no input holds changes nothing.
      info.item.pszText = const_cast<char*>("OUT 99");
      // The text matches no port in the list, so there is no input to exchange with and both cells
      // must stay as they are.
      dlg.SendMessage(WM_MATRIXLIST_CELLEDITED, Props::IDC_INPUTS, reinterpret_cast<LPARAM>(&info));
      EXPECT_EQ(inputs.GetItemText(1, 1), third);
      Picture(dlg, "stravel-monitor-properties.png");
      EXPECT_TRUE(uitest::LayoutFaults(dlg).empty());
      uitest::Click(dlg, IDOK);
    });
    // The first argument is the read-only flag: FALSE here, TRUE for the second dialog below. The
    // cards are handed over before DoModal, so the dialog has them when it fills its lists.
    Props dlg(FALSE, &row, nullptr);
    dlg.SetCards(*m_frame->GetConfiguredCards());
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  const CNX_Component& c = *row.GetComponentManager()->GetComponent(0);
  EXPECT_EQ(c.GetLevel(), 20);
  EXPECT_EQ(c.GetFirstInput(), 8191);
  int port1 = 0, port3 = 0, board = 0, kind = 0;
  c.GetInputMappingEntry(1, port1, board, kind);
  c.GetInputMappingEntry(3, port3, board, kind);
  // The ports have crossed over: each input now holds the one the other had, so no port is lost or
  // used twice.
  EXPECT_EQ(port1, before3);
  EXPECT_EQ(port3, before1);
  // Read-only: one "OK" and nothing changes.
  uitest::ModalScript script;
  script.Dialog(Props::IDD, [&](CDialog& dlg) {
    EXPECT_FALSE(uitest::Visible(dlg, IDOK));
    // The button that remains is the Cancel button under another caption, so the read-only dialog
    // closes without passing through OK.
    EXPECT_EQ(uitest::Text(dlg, IDCANCEL), "OK");
    EXPECT_FALSE(uitest::Enabled(dlg, Props::IDC_INPUT_OFFSET));
    uitest::Click(dlg, IDCANCEL);
  });
  Props readOnly(TRUE, &row, nullptr);
  readOnly.DoModal();
  EXPECT_EQ(row.GetComponentManager()->GetComponent(0)->GetFirstInput(), 8191);
}

// The face of a colour button left of its caption, as the user sees it.
COLORREF FaceOf(CDialog& dlg, int nID) {
  CWnd* button = dlg.GetDlgItem(nID);
  // CLR_INVALID equals no colour that RGB can make, so a missing button fails the comparison and
  // does not pass for black.
  if (!button) return CLR_INVALID;
  const QImage image = uitest::Grab(*button);
  const QColor c = image.pixelColor(6, image.height() / 2);
  return RGB(c.red(), c.green(), c.blue());
}

TEST_F(StravelMonitorMatrixDlgTest, TheColourButtonShowsTheMatrixColourAndTheOneChosen) {
  Populate(8);
  CMatrixDisplayInfo row;
  row.InitMonitorRow(0, "Monitor 1");
  row.UpdateInputBoardsWithKind({0, 1}, {1, 1}, {8, 8}, 1, FALSE);
  row.GetComponentManager()->GetComponent(0)->SetColor(RGB(200, 30, 40));
  uitest::ModalScript script;
  script.Dialog(Props::IDD, [&](CDialog& dlg) {
    EXPECT_EQ(FaceOf(dlg, Props::IDC_COLOR), RGB(200, 30, 40));
    // A second script, made inside the dialog's own step, because the colour dialog opens and
    // closes during the click below. Its Pending is checked at once to prove that it did.
    uitest::ModalScript colour;
    colour.ColorDialog("10E020");
    uitest::Click(dlg, Props::IDC_COLOR);
    EXPECT_EQ(colour.Pending(), 0);
    // The text "10E020" is read as red, green and blue in hexadecimal. The button shows the new
    // colour while the dialog is still open; the row is checked after OK.
    EXPECT_EQ(FaceOf(dlg, Props::IDC_COLOR), RGB(0x10, 0xE0, 0x20));
    Picture(dlg, "stravel-monitor-colour.png");
    uitest::Click(dlg, IDOK);
  });
  Props dlg(FALSE, &row, nullptr);
  dlg.SetCards(*m_frame->GetConfiguredCards());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(script.Pending(), 0);
  EXPECT_EQ(row.GetComponentManager()->GetComponent(0)->GetColor(), RGB(0x10, 0xE0, 0x20));
}

}  // namespace matrixpagestest
