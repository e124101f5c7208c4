// The node widgets of the Stravel pages on a shown window: records and
// lists, binding and scrolling, click selection, groups, frames, colours
// and pictures as drawn, the crosspoint pairs, sorting, the I/O grid and
// its scroll bar, and the rounding helper of the drawing code.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <set>
#include <string>
#include <vector>

#include "editor/ui/families/stravel/IONodeGrid.h"
#include "editor/ui/families/stravel/NodeWidgets.h"
#include "editor/widgets/FramedButton.h"
#include "editor/widgets/IOCardButton.h"
#include "editor/widgets/RoundToInt.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace nodetest {

constexpr int kFirst = 2000;

// A record with a value and a caption, selectable.
CRNodeData* Record(int value, const char* caption = "", int selectable = 1) {
  auto* p = new CRNodeData;
  p->m_nValue = value;
  p->m_strCaption = caption;
  p->m_nSelectable = selectable;
  return p;
}

CRNodeListData* List(int count) {
  auto* list = new CRNodeListData;
  for (int i = 0; i < count; ++i) {
    CString caption;
    caption.Format("Slot %d", i + 1);
    list->Add(Record(i, caption));
  }
  return list;
}

// A list that notes its own deletion.
struct WatchedList : CRNodeListData {
  explicit WatchedList(bool* deleted) : m_deleted(deleted) {}
  ~WatchedList() override { *m_deleted = true; }
  bool* m_deleted;
};

class NodeWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    RegisterStravelNodePictures(CResourceTable::Get());
    ASSERT_TRUE(m_host.Open(520, 420));
  }
  void TearDown() override {
    m_host.DestroyWindow();
    EXPECT_TRUE(uitest::VisibleWindows().empty());
  }
  // A screen point of the host's client area.
  CPoint At(int x, int y) {
    CPoint pt(x, y);
    m_host.ClientToScreen(&pt);
    return pt;
  }
  int MakeColumn(CRNodeListContainer& column, int count, int x = 10) {
    const CPoint pt = At(x, 10);
    const int created = column.Create(pt.x, pt.y, &m_host, kFirst, count, 2, kNodePictureIds);
    column.ShowAll(SW_SHOW);
    return created;
  }
  // The colour drawn in the middle of a node's button.
  static COLORREF Drawn(CRNodeContainer& node) {
    const CRect rc = node.GetWindowRect();
    return PixelOf(*node.GetButton(), rc.Width() - 3, 1);
  }

  CTestHost m_host;
};

TEST_F(NodeWidgetsTest, RoundToIntAddsAHalfAndTruncatesTowardZero) {
  const struct {
    double in;
    int out;
  } cases[] = {{2.5, 3}, {-2.5, -2}, {2.4, 2}, {-0.4, 0}, {0.0, 0}, {7.99, 8}};
  for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
}

TEST_F(NodeWidgetsTest, ColumnOfNoNodesIsNotCreatedAndHasNoRectangle) {
  CRNodeListContainer column;
  EXPECT_EQ(MakeColumn(column, 0), 0);
  EXPECT_EQ(column.GetCount(), 0);
  EXPECT_EQ(column.GetColumnRect(), CRect(0, 0, 0, 0));
  EXPECT_EQ(column.ClickNode(kFirst, 0, 1), -1);
}

TEST_F(NodeWidgetsTest, BindingShortListsNullAndSecondListsOwnsAndDeletes) {
  CRNodeListContainer column;
  ASSERT_EQ(MakeColumn(column, 6), 1);
  EXPECT_EQ(column.GetNode(5)->GetNumber(), kFirst + 5);
  const CRect rc = column.GetColumnRect();
  EXPECT_EQ(rc.Height(), 14 * 6 - 1);
  bool firstDeleted = false;
  auto* first = new WatchedList(&firstDeleted);
  for (int i = 0; i < 4; ++i) first->Add(Record(i, "x"));
  column.SetListData(first);
  // The two widgets beyond the list: empty and grey.
  for (int i = 4; i < 6; ++i) {
    EXPECT_EQ(column.GetNode(i)->GetNodeData(), nullptr);
    EXPECT_EQ(Drawn(*column.GetNode(i)), CRNodeContainer::kUnselectableColour);
  }
  EXPECT_EQ(column.GetNode(3)->GetNodeData(), first->GetAt(3));
  // A second list deletes the first (the sanitizers see no leak).
  column.SetListData(List(6));
  EXPECT_TRUE(firstDeleted);
  EXPECT_EQ(column.GetNode(5)->GetCaption(), "Slot 6");
  // Null only unbinds.
  column.SetListData(nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(column.GetNode(i)->GetNodeData(), nullptr);
}

TEST_F(NodeWidgetsTest, DrawnColourOfEachState) {
  CRNodeListContainer column;
  ASSERT_EQ(MakeColumn(column, 4), 1);
  CRNodeListData* list = List(4);
  list->GetAt(0)->m_nSelectable = 0;
  list->GetAt(1)->m_nSelected = 1;
  list->GetAt(2)->m_nAssigned = 1;
  column.SetListData(list);
  column.RedrawAll();
  EXPECT_EQ(Drawn(*column.GetNode(0)), 0x808080u);
  EXPECT_EQ(Drawn(*column.GetNode(1)), 0x00FF00u);
  EXPECT_EQ(Drawn(*column.GetNode(2)), 0xFF0000u);
  EXPECT_EQ(Drawn(*column.GetNode(3)), GetSysColor(COLOR_BTNFACE));
  EXPECT_TRUE(uitest::Screenshot(m_host, testenv::ArtifactPath("stravel-node-states.png").c_str()));
}

// A screen reader hears what the colours show: a selected node is a
// checked check box, an assigned one is lit, one that cannot be picked is
// unavailable, and the value says it in words; a click, an assignment and
// a list that goes away are announced.
TEST_F(NodeWidgetsTest, AReaderHearsEachNodesStateAndItsChanges) {
  CRNodeListContainer column;
  ASSERT_EQ(MakeColumn(column, 5), 1);
  CRNodeListData* list = List(5);
  list->GetAt(0)->m_nSelectable = 0;
  list->GetAt(1)->m_nSelected = 1;
  list->GetAt(2)->m_nAssigned = 1;
  list->GetAt(3)->m_nAssigned = 1;
  list->GetAt(3)->m_nSelected = 1;
  column.SetListData(list);
  column.RedrawAll();
  const struct {
    const char* value;
    bool checked, active, disabled;
  } cases[] = {{"Not selectable", false, false, true},
               {"Selected", true, false, false},
               {"Assigned", false, true, false},
               {"Assigned, selected", true, true, false},
               {"", false, false, false}};
  for (int i = 0; i < 5; ++i) {
    const uitest::AccessibleNode node = uitest::ReadAccessible(column.GetNode(i)->GetButton(), 0);
    EXPECT_EQ(node.role, "CheckBox") << i;
    EXPECT_EQ(node.value, cases[i].value) << i;
    EXPECT_EQ(node.description, cases[i].value) << i;
    EXPECT_EQ(node.Has("checked"), cases[i].checked) << i;
    EXPECT_EQ(node.Has("selected"), cases[i].checked) << i;
    EXPECT_EQ(node.Has("active"), cases[i].active) << i;
    EXPECT_EQ(node.Has("disabled"), cases[i].disabled) << i;
  }
  EXPECT_EQ(uitest::ReadAccessible(column.GetNode(2)->GetButton(), 0).name, "Slot 3");

  uitest::AccessibleEvents events;
  // A plain click selects the third node alone: it and the two it took
  // the selection from change; the unselectable one is not touched.
  column.ClickNode(kFirst + 2, 0, 1);
  uitest::Drain();
  EXPECT_TRUE(events.Saw("StateChanged CheckBox 'Slot 3'")) << ::testing::PrintToString(events.Lines());
  EXPECT_TRUE(events.Saw("ValueChanged CheckBox 'Slot 3'")) << ::testing::PrintToString(events.Lines());
  EXPECT_TRUE(events.Saw("StateChanged CheckBox 'Slot 2'")) << ::testing::PrintToString(events.Lines());
  EXPECT_FALSE(events.Saw("StateChanged CheckBox 'Slot 1'")) << ::testing::PrintToString(events.Lines());
  EXPECT_EQ(uitest::ReadAccessible(column.GetNode(2)->GetButton(), 0).value, "Assigned, selected");
  EXPECT_EQ(uitest::ReadAccessible(column.GetNode(1)->GetButton(), 0).value, "");
  // Assigning the selection lights the node and lets the selection go.
  column.SetListData(List(5));
  column.ClickNode(kFirst + 4, 0, 1);
  events.Clear();
  CWordArray values;
  column.AssignSelection(1, values, TRUE);
  column.RedrawAll();
  uitest::Drain();
  const uitest::AccessibleNode assigned = uitest::ReadAccessible(column.GetNode(4)->GetButton(), 0);
  EXPECT_EQ(assigned.value, "Assigned");
  EXPECT_TRUE(assigned.Has("active"));
  EXPECT_FALSE(assigned.Has("checked"));
  EXPECT_TRUE(events.Saw("StateChanged CheckBox 'Slot 5'")) << ::testing::PrintToString(events.Lines());
  // Redrawing what did not change says nothing.
  events.Clear();
  column.RedrawAll();
  uitest::Drain();
  EXPECT_TRUE(events.Lines().empty()) << ::testing::PrintToString(events.Lines());
  // A node beyond a shorter list is drawn grey and read as such.
  column.SetListData(List(4));
  uitest::Drain();
  ASSERT_EQ(Drawn(*column.GetNode(4)), CRNodeContainer::kUnselectableColour);
  const uitest::AccessibleNode beyond = uitest::ReadAccessible(column.GetNode(4)->GetButton(), 0);
  EXPECT_EQ(beyond.value, "Not selectable");
  EXPECT_TRUE(beyond.Has("disabled"));
}

TEST_F(NodeWidgetsTest, PictureOfEachFlagValueAsDrawn) {
  // The distinctive colours of the pictures: the card, the triangle, the mark.
  const QColor card(0, 176, 0);
  const QColor triangle(255, 128, 0);
  const QColor mark(255, 0, 0);
  const struct {
    BYTE flags;
    int id;
    bool card, triangle, mark;
  } cases[] = {
      {3, 440, true, true, false},   {1, 441, true, false, false},  {2, 442, false, true, false},
      {0, 500, false, false, false}, {4, 499, false, false, true},  {8, 499, false, false, true},
      {7, 499, false, false, true},
  };
  CRNodeListContainer column;
  ASSERT_EQ(MakeColumn(column, 1), 1);
  column.SetListData(List(1));
  CRNodeContainer& node = *column.GetNode(0);
  for (const auto& c : cases) {
    node.SetImageFlags(c.flags);
    EXPECT_EQ(node.GetImageId(), c.id) << int(c.flags);
    uitest::Drain();
    const QImage image = uitest::Grab(*node.GetButton());
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) | 0xFF000000u);
    EXPECT_EQ(colours.count(card.rgb()) > 0, c.card) << int(c.flags);
    EXPECT_EQ(colours.count(triangle.rgb()) > 0, c.triangle) << int(c.flags);
    EXPECT_EQ(colours.count(mark.rgb()) > 0, c.mark) << int(c.flags);
    CString name;
    name.Format("stravel-node-picture-%d.png", int(c.flags));
    EXPECT_TRUE(uitest::Screenshot(*node.GetButton(), testenv::ArtifactPath(name.GetString()).c_str()));
  }
}

TEST_F(NodeWidgetsTest, ClicksSelectAloneExtendWithShiftAndToggleWithCtrl) {
  CRNodeListContainer column;
  ASSERT_EQ(MakeColumn(column, 6), 1);
  CRNodeListData* list = List(6);
  list->GetAt(2)->m_nSelectable = 0;
  column.SetListData(list);
  CWordArray values;
  // Shift with nothing selected selects just the clicked node.
  column.ClickNode(kFirst + 4, 16, 1);
  column.GetSelectedValues(values);
  ASSERT_EQ(values.GetSize(), 1);
  EXPECT_EQ(values[0], 4);
  // Shift above the first selected: from the clicked one down to the last,
  // the unselectable record included.
  column.ClickNode(kFirst + 5, 17, 2);
  EXPECT_EQ(column.ClickNode(kFirst + 1, 16, 1), -1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list->GetAt(i)->m_nSelected, i >= 1 ? 1 : 0) << i;
  column.GetSelectedValues(values);
  EXPECT_EQ(values.GetSize(), 4);  // the unselectable one is not reported
  // A plain click selects the node alone; Ctrl toggles.
  column.ClickNode(kFirst + 0, 0, 1);
  column.ClickNode(kFirst + 3, 17, 2);
  column.GetSelectedValues(values);
  ASSERT_EQ(values.GetSize(), 2);
  EXPECT_EQ(values[1], 3);
  column.ClickNode(kFirst + 3, 17, 2);
  EXPECT_EQ(list->GetAt(3)->m_nSelected, 0);
  // Unselectable nodes ignore clicks.
  column.ClickNode(kFirst + 2, 17, 2);
  EXPECT_EQ(list->GetAt(2)->m_nSelected, 0);
  EXPECT_EQ(column.ClickNode(kFirst + 99, 0, 1), -1);
}

TEST_F(NodeWidgetsTest, GroupsFramesAndTextsByLayoutState) {
  CRNodeListContainer column;
  ASSERT_EQ(MakeColumn(column, 6), 1);
  CRNodeListData* list = List(6);
  column.SetListData(list);
  CRNodeContainer& n0 = *column.GetNode(0);
  CRNodeContainer& n1 = *column.GetNode(1);
  // State 2 whose neighbour is not in state 1: nothing, its own value.
  n0.SetLayoutState(2, TRUE);
  EXPECT_EQ(column.SetSelectedPair(kFirst, 1), 0);
  EXPECT_EQ(list->GetAt(1)->m_nSelected, 0);
  // With the partner in state 1 the pair goes together; the last's value.
  n1.SetLayoutState(1, TRUE);
  EXPECT_EQ(column.SetSelectedPair(kFirst, 1), 1);
  EXPECT_EQ(list->GetAt(1)->m_nSelected, 1);
  // State 3 on a node in state 2 is refused; 1 shrinks it back a pixel.
  const int tall = n0.GetWindowRect().Height();
  EXPECT_EQ(tall, 14);
  EXPECT_EQ(n0.ApplyFrame(3, TRUE), 2);
  EXPECT_EQ(n0.ApplyFrame(1, TRUE), 1);
  EXPECT_EQ(n0.GetWindowRect().Height(), 13);
  EXPECT_EQ(n0.ApplyFrame(0, TRUE), 0);
  EXPECT_EQ(n0.ApplyFrame(0, TRUE), 0);
  // Texts of a node in state 2 stay.
  list->GetAt(4)->m_nLayoutState = 2;
  column.SetNodeTexts(4, "new", "tip");
  EXPECT_EQ(column.SetNodeFirstText(4, "other"), list->GetAt(4));
  EXPECT_EQ(list->GetAt(4)->m_strCaption, "Slot 5");
  EXPECT_EQ(list->GetAt(4)->m_strTip, "");
  column.SetNodeTexts(5, "new", "tip");
  EXPECT_EQ(list->GetAt(5)->m_strCaption, "new");
  EXPECT_EQ(column.CountAssigned(FALSE), 0);
}

TEST_F(NodeWidgetsTest, CrosspointPairsSwapAndSortingOrders) {
  CRXpointNodeListContainer xpoint;
  const CPoint pt = At(300, 10);
  ASSERT_EQ(xpoint.Create(pt.x, pt.y, &m_host, kFirst, 4, 2, kNodePictureIds, 0), 1);
  xpoint.ShowAll(SW_SHOW);
  CRNodeListData* list = List(3);
  xpoint.SetListData(list);
  EXPECT_EQ(xpoint.GetNode(0)->GetNodeData(), list->GetAt(1));
  EXPECT_EQ(xpoint.GetNode(1)->GetNodeData(), list->GetAt(0));
  EXPECT_EQ(xpoint.GetNode(2)->GetNodeData(), nullptr);  // entry 3 is missing
  EXPECT_EQ(xpoint.GetNode(3)->GetNodeData(), nullptr);
  EXPECT_EQ(Drawn(*xpoint.GetNode(3)), CRNodeContainer::kUnselectableColour);
  EXPECT_EQ(xpoint.GetFirstNodeRect().Width(), 61);

  CRNodeListData sorted;
  for (const char* caption : {"Slot 10", "Slot 9", "slot 1"}) sorted.Add(Record(0, caption));
  CRNodeListData byCase(sorted);
  sorted.Sort(3);
  byCase.Sort(2);
  const char* natural[] = {"slot 1", "Slot 9", "Slot 10"};
  const char* plain[] = {"slot 1", "Slot 10", "Slot 9"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sorted.GetAt(i)->m_strCaption, natural[i]);
    EXPECT_EQ(sorted.GetAt(i)->m_nIndex, i);
    EXPECT_EQ(byCase.GetAt(i)->m_strCaption, plain[i]);
  }
  EXPECT_TRUE(uitest::Screenshot(m_host, testenv::ArtifactPath("stravel-node-crosspoints.png").c_str()));
}

TEST_F(NodeWidgetsTest, IoGridScrollsByRowsAndShowsItsScrollBar) {
  CRIONodeListContainer grid;
  const CPoint pt = At(10, 10);
  ASSERT_EQ(grid.Create(pt.x, pt.y, &m_host, kFirst, 3000, 3, 2, 8, 2), 1);
  grid.ShowAll(SW_SHOW);
  CWordArray rows;
  for (WORD r : {0, 1, 2}) rows.Add(r);
  grid.SetColumnLabels(rows);
  CRNodeListData* list = List(24);
  grid.SetListData(list, TRUE);
  EXPECT_EQ(grid.GetButtonCount(), 16);
  EXPECT_EQ(grid.GetNode(15)->GetNodeData(), list->GetAt(15));
  ASSERT_NE(grid.GetScrollBar(), nullptr);
  EXPECT_TRUE(grid.GetScrollBar()->IsWindowVisible());
  int lo = -1, hi = -1;
  grid.GetScrollBar()->GetScrollRange(&lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 2);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  grid.GetScrollBar()->GetScrollInfo(&info, SIF_PAGE);
  EXPECT_EQ(info.nPage, 8u);
  EXPECT_TRUE(grid.OwnsScrollBar(grid.GetScrollBar()));
  grid.ScrollToRow(1);
  EXPECT_EQ(grid.GetNode(0)->GetNodeData(), list->GetAt(8));
  EXPECT_EQ(grid.GetNode(15)->GetNodeData(), list->GetAt(23));
  CString label;
  grid.GetLabel(0)->GetWindowText(label);
  EXPECT_EQ(label, "2");
  grid.GetLabel(1)->GetWindowText(label);
  EXPECT_EQ(label, "3");
  // The current row again changes nothing, labels included.
  grid.GetLabel(0)->SetWindowText("x");
  grid.ScrollToRow(1);
  grid.GetLabel(0)->GetWindowText(label);
  EXPECT_EQ(label, "x");
  EXPECT_TRUE(uitest::Screenshot(m_host, testenv::ArtifactPath("stravel-io-grid.png").c_str()));
}

TEST_F(NodeWidgetsTest, IoGridShortListMarksAndPartitionColours) {
  CRIONodeListContainer grid;
  const CPoint pt = At(10, 10);
  ASSERT_EQ(grid.Create(pt.x, pt.y, &m_host, kFirst, 3000, 2, 2, 8, 2), 1);
  grid.ShowAll(SW_SHOW);
  CRNodeListData* list = List(10);
  list->GetAt(9)->m_nSelectable = 0;
  list->GetAt(9)->m_crColour = 0x123456;
  grid.SetListData(list, TRUE);
  for (int i = 10; i < 16; ++i) {
    EXPECT_EQ(grid.GetNode(i)->GetNodeData(), nullptr);
    EXPECT_EQ(grid.GetNode(i)->GetButton()->GetFillColor(), CRIONodeContainer::kUnselectableColour);
    EXPECT_EQ(grid.GetNode(i)->GetButton()->GetTipText(), "Not use");
  }
  EXPECT_FALSE(grid.GetScrollBar()->IsWindowVisible());
  // Partitions: only assigned records of the owner take the colour.
  EXPECT_EQ(grid.SetAssignedByNumber(kFirst + 0, 1, 0x0000FF), 0);
  grid.SetAssignedByNumber(kFirst + 1, 1, 0x0000FF);
  list->GetAt(0)->m_nOwner = 4;
  list->GetAt(1)->m_nOwner = 5;
  list->GetAt(2)->m_nOwner = 4;  // not assigned
  list->GetAt(0)->m_strTip = "P4";
  grid.SetPartitionColor(4, 0x00AA00);
  EXPECT_EQ(list->GetAt(0)->m_crColour, 0x00AA00u);
  EXPECT_EQ(list->GetAt(1)->m_crColour, 0x0000FFu);
  EXPECT_EQ(list->GetAt(2)->m_crColour, 0xFF0000u);
  EXPECT_EQ(grid.GetNode(0)->GetButton()->GetFillColor(), 0x00AA00u);
  EXPECT_EQ(grid.SetAssignedByNumber(kFirst + 12, 1, 0), -1);
  // Clearing the marks: every record loses assignment, owner and tip; the
  // unselectable one keeps its colour.
  grid.ClearMarks(TRUE);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(list->GetAt(i)->m_nAssigned, 0);
    EXPECT_EQ(list->GetAt(i)->m_nOwner, -1);
    EXPECT_EQ(list->GetAt(i)->m_strTip, "");
  }
  EXPECT_EQ(list->GetAt(9)->m_crColour, 0x123456u);
  EXPECT_EQ(list->GetAt(0)->m_crColour, 0xFF0000u);
  // Selection as in the columns.
  grid.ClickNode(kFirst + 3, 0, 1);
  EXPECT_EQ(grid.HasSelection(), 1);
  EXPECT_EQ(grid.GetNode(3)->GetButton()->GetFillColor(), 0u);
  grid.DeselectAll();
  EXPECT_EQ(grid.HasSelection(), 0);
}

}  // namespace nodetest
