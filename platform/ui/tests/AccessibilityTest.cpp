// What assistive technology reads from the layer's windows, through Qt's
// accessibility interfaces as a screen reader's bridge does: a message box
// is an alert with its caption and message, static texts and group boxes
// are labels named by their text (kept in step with it), list rows read as
// they are shown, those an owner draws included, the lists of a page not on
// top read as not shown, and an editor over a list's cell is the list's
// focused child.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Accessibility.h"
#include "platform/ui/DC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Static.h"
#include "platform/ui/UGArea.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UGCtrl.h"
#include "platform/ui/UGDataSource.h"
#include "platform/ui/UiStyles.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using namespace dlg;

enum : int {
  IDC_LABEL = 100,
  IDC_PLAIN,
  IDC_GROUP,
  IDC_LISTBOX,
  IDC_DRAWN,
  IDC_REPORT,
  IDC_CELL_EDIT,
  IDD_INPUTS_PAGE = 640,
  IDD_OUTPUTS_PAGE,
  IDD_REPORT,
};

QAccessibleInterface* Accessible(CWnd* wnd) {
  return wnd && wnd->GetWidget() ? QAccessible::queryAccessibleInterface(wnd->GetWidget()) : nullptr;
}

CString Name(QAccessibleInterface* a) { return a ? CString(a->text(QAccessible::Name).toLatin1().constData()) : CString(); }

// The child of a window's interface with a name, or null.
QAccessibleInterface* ChildNamed(QAccessibleInterface* parent, const char* name) {
  for (int i = 0; parent && i < parent->childCount(); ++i)
    if (Name(parent->child(i)) == name) return parent->child(i);
  return nullptr;
}

// A dialog with labels, a group and two lists: one of strings, one whose
// rows hold only a number that the dialog draws as a source name.
class CLabelled : public CDialog {
 public:
  std::map<ULONG_PTR, CString> sources{{1, "Camera 1"}, {2, "VTR &A"}};

  void Open() {
    static const DialogTemplate t{
        0,
        "Sources",
        200,
        140,
        WS_POPUP | WS_CAPTION,
        {LTEXT("&Source:", IDC_LABEL, 7, 7, 60, 9),
         CONTROL("Levels && names", IDC_PLAIN, WC_STATIC, SS_LEFT | SS_NOPREFIX, 70, 7, 100, 9),
         GROUPBOX("&Outputs", IDC_GROUP, 7, 20, 186, 112),
         LISTBOX(IDC_LISTBOX, 14, 32, 80, 90, LBS_NOTIFY | WS_BORDER | WS_VSCROLL),
         LISTBOX(IDC_DRAWN, 104, 32, 80, 90, LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_BORDER | WS_VSCROLL)}};
    ASSERT_TRUE(CreateIndirect(t));
    ShowWindow(SW_SHOW);
    uitest::Drain();
  }

 protected:
  void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) override {
    if (id != IDC_DRAWN) return CDialog::OnDrawItem(id, dis);
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect rc(dis->rcItem);
    dc->FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
    // The number in a box, then the name: a reader hears both.
    CString number;
    number.Format("%u", static_cast<unsigned>(dis->itemData));
    dc->TextOut(rc.left + 2, rc.top, number);
    CRect name(rc.left + 24, rc.top, rc.right, rc.bottom);
    dc->DrawText(sources[dis->itemData], &name, DT_SINGLELINE | DT_VCENTER);
  }
};

class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::InitUi(); }
};

TEST_F(AccessibilityTest, AMessageBoxReadsAsAnAlertWithItsCaptionAndMessage) {
  uitest::ModalScript script;
  script.Any([](ModalInfo& info) {
    QAccessibleInterface* box = Accessible(info.wnd);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::AlertMessage);
    EXPECT_EQ(Name(box), CString("Warning"));
    EXPECT_EQ(box->text(QAccessible::Description), QStringLiteral("The router does not answer.\nCheck the link."));
    // Its message is a label of its own, beside the icon and the button.
    QAccessibleInterface* text = ChildNamed(box, "The router does not answer.\nCheck the link.");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->role(), QAccessible::StaticText);
    QAccessibleInterface* ok = ChildNamed(box, "OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->role(), QAccessible::PushButton);
    int pictures = 0;
    for (int i = 0; i < box->childCount(); ++i)
      if (box->child(i)->role() == QAccessible::Graphic) ++pictures;
    EXPECT_EQ(pictures, 1) << "the icon";
    info.end(IDOK);
  });
  EXPECT_EQ(ShowMessageBox(nullptr, "The router does not answer.\nCheck the link.", "Warning", MB_OK | MB_ICONEXCLAMATION),
            IDOK);
}

TEST_F(AccessibilityTest, StaticTextsAndGroupsAreNamedByWhatTheyShowAndFollowIt) {
  CLabelled dlg;
  dlg.Open();
  struct Row {
    int id;
    const char* name;
    QAccessible::Role role;
  } rows[] = {
      {IDC_LABEL, "Source:", QAccessible::StaticText},  // the mnemonic marker is not read
      {IDC_PLAIN, "Levels && names", QAccessible::StaticText},  // SS_NOPREFIX: as it stands
      {IDC_GROUP, "Outputs", QAccessible::Grouping},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QAccessibleInterface* a = Accessible(dlg.GetDlgItem(r.id));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Name(a), CString(r.name));
    EXPECT_EQ(a->role(), r.role);
  }
  // A changed text is read as changed.
  dlg.SetDlgItemText(IDC_LABEL, "&Destination && level:");
  EXPECT_EQ(Name(Accessible(dlg.GetDlgItem(IDC_LABEL))), CString("Destination & level:"));
  dlg.SetDlgItemText(IDC_GROUP, "Inputs");
  EXPECT_EQ(Name(Accessible(dlg.GetDlgItem(IDC_GROUP))), CString("Inputs"));
  uitest::Screenshot(dlg, testenv::ArtifactPath("ui-accessible-labels.png").c_str());
  dlg.DestroyWindow();
}

TEST_F(AccessibilityTest, ListRowsReadAsShownThoseAnOwnerDrawsIncluded) {
  CLabelled dlg;
  dlg.Open();
  auto* list = static_cast<CListBox*>(dlg.GetDlgItem(IDC_LISTBOX));
  list->AddString("Studio A");
  list->AddString("Studio B");
  auto* drawn = static_cast<CListBox*>(dlg.GetDlgItem(IDC_DRAWN));
  drawn->AddString(reinterpret_cast<LPCSTR>(ULONG_PTR{1}));
  drawn->AddString(reinterpret_cast<LPCSTR>(ULONG_PTR{2}));
  uitest::Drain();

  QAccessibleInterface* rows = Accessible(list);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->role(), QAccessible::List);
  ASSERT_EQ(rows->childCount(), 2);
  EXPECT_EQ(Name(rows->child(0)), CString("Studio A"));
  EXPECT_EQ(Name(rows->child(1)), CString("Studio B"));

  QAccessibleInterface* owned = Accessible(drawn);
  ASSERT_NE(owned, nullptr);
  ASSERT_EQ(owned->childCount(), 2);
  EXPECT_EQ(Name(owned->child(0)), CString("1 Camera 1"));
  EXPECT_EQ(Name(owned->child(1)), CString("2 VTR A"));
  // The owner draws something else now: that is what is read.
  dlg.sources[2] = "Graphics";
  EXPECT_EQ(Name(owned->child(1)), CString("2 Graphics"));
  uitest::Screenshot(dlg, testenv::ArtifactPath("ui-accessible-lists.png").c_str());
  dlg.DestroyWindow();
}

// A source as large as the status names of a full database: 16 levels of
// 16383 names, each cell's text made from its place, headings numbered.
class LevelsSource : public CUGDataSource {
 public:
  long GetNumRows() override { return 16383; }
  int GetNumCols() override { return 16; }
  int GetCell(int col, long row, CUGCell* cell) override {
    ++calls;
    CString text;
    if (row < 0 && col >= 0) text.Format("Level %d", col + 1);
    else if (col < 0 && row >= 0) text.Format("%ld", row + 1);
    else if (col >= 0 && row >= 0) text.Format("L%d-%ld", col + 1, row + 1);
    if (col >= 0 && row >= 0 && stored.count({col, row})) text = stored[{col, row}];
    cell->SetText(text);
    return 0;
  }
  int SetCell(int col, long row, CUGCell* cell) override {
    stored[{col, row}] = cell->GetTextString();
    return 0;
  }
  long calls = 0;
  std::map<std::pair<int, long>, CString> stored;
};

class AccessibleGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), "Status names",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 700, 420, 0, nullptr));
    m_host.SetForegroundWindow();
    ASSERT_TRUE(m_grid.CreateGrid(WS_VISIBLE, CRect(0, 0, 680, 400), &m_host, 1234));
    m_grid.SetTH_NumberRows(1);
    m_grid.SetTH_Height(24);
    m_grid.SetDefRowHeight(20);
    m_grid.SetSH_Width(50);
    m_grid.SetGridUsingDataSource(m_grid.AddDataSource(&m_source));
    for (int c = 0; c < m_grid.GetNumberCols(); ++c) m_grid.SetColWidth(c, 80);
    uitest::Drain();
  }
  void TearDown() override {
    m_grid.DestroyWindow();
    m_host.DestroyWindow();
  }
  CWnd m_host;
  LevelsSource m_source;
  CUGCtrl m_grid;
};

TEST_F(AccessibleGrid, AFullSizeGridReadsAsATableOfItsWholeSourceAskingOnlyWhatIsRead) {
  m_source.calls = 0;
  EXPECT_EQ(uitest::AccessibleRowCount(&m_grid), 16383);
  EXPECT_EQ(uitest::AccessibleColumnCount(&m_grid), 16);
  EXPECT_EQ(m_source.calls, 0) << "the size is the source's, no cell is asked for it";
  // Any cell, far from the screen, reads as the grid would show it.
  struct Case {
    int row, col;
    const char* text;
  } cases[] = {{0, 0, "L1-1"}, {16382, 15, "L16-16383"}, {8000, 7, "L8-8001"}};
  for (const Case& c : cases) {
    const uitest::AccessibleNode cell = uitest::AccessibleCell(&m_grid, c.row, c.col);
    EXPECT_EQ(cell.role, "Cell");
    EXPECT_EQ(cell.name, c.text);
    EXPECT_EQ(cell.row, c.row);
    EXPECT_EQ(cell.col, c.col);
  }
  EXPECT_TRUE(uitest::AccessibleCell(&m_grid, 16382, 15).Has("offscreen"));
  EXPECT_EQ(uitest::AccessibleColumnHeading(&m_grid, 15), "Level 16");
  EXPECT_EQ(uitest::AccessibleRowHeading(&m_grid, 16382), "16383");
  EXPECT_EQ(uitest::AccessibleCell(&m_grid, 16383, 0).role, "") << "no row past the source's";
  EXPECT_LT(m_source.calls, 50) << "only the cells read were asked";
}

TEST_F(AccessibleGrid, TheTablesChildrenAreTheCellsOnScreenWithTheirHeadings) {
  const uitest::AccessibleNode tree = uitest::ReadAccessible(&m_grid);
  ASSERT_EQ(tree.role, "Table") << uitest::DumpAccessible(tree);
  const long rows = m_grid.GetBottomRow() - m_grid.GetTopRow() + 1;
  const int cols = m_grid.GetRightCol() - m_grid.GetLeftCol() + 1;
  ASSERT_GT(rows, 10);
  ASSERT_GT(cols, 5);
  EXPECT_EQ(static_cast<long>(tree.children.size()), cols + rows * (cols + 1)) << uitest::DumpAccessible(tree);
  EXPECT_EQ(tree.children[0].role, "ColumnHeader");
  EXPECT_EQ(tree.children[0].name, "Level 1");
  const uitest::AccessibleNode& firstRow = tree.children[static_cast<size_t>(cols)];
  EXPECT_EQ(firstRow.role, "RowHeader");
  EXPECT_EQ(firstRow.name, "1");
  EXPECT_EQ(tree.children[static_cast<size_t>(cols) + 2].name, "L2-1");
  // Scrolled, the children follow the screen.
  m_grid.SetTopRow(5000);
  const uitest::AccessibleNode scrolled = uitest::ReadAccessible(&m_grid);
  ASSERT_GT(scrolled.children.size(), static_cast<size_t>(cols) + 1);
  EXPECT_EQ(scrolled.children[static_cast<size_t>(cols)].name, "5001");
  EXPECT_EQ(scrolled.children[static_cast<size_t>(cols) + 1].name, "L1-5001");
}

TEST_F(AccessibleGrid, TheCurrentCellIsFocusedAndEveryMoveAndEditIsAnnounced) {
  // The grid is the window's first tab stop, so it may have the keyboard
  // already: it comes to it from the window here.
  m_host.SetFocus();
  uitest::Drain();
  uitest::AccessibleEvents events;
  m_grid.m_CUGGrid->SetFocus();
  uitest::Drain();
  EXPECT_TRUE(events.Saw("Focus Cell 'L1-1'")) << ::testing::PrintToString(events.Lines());
  EXPECT_TRUE(uitest::AccessibleCell(&m_grid, 0, 0).Has("focused"));
  events.Clear();
  // Walking with the keys: each cell reached is the focus.
  uitest::Key(m_grid.m_CUGGrid, VK_DOWN);
  uitest::Key(m_grid.m_CUGGrid, VK_RIGHT);
  EXPECT_TRUE(events.Saw("Focus Cell 'L1-2'")) << ::testing::PrintToString(events.Lines());
  EXPECT_TRUE(events.Saw("Focus Cell 'L2-2'")) << ::testing::PrintToString(events.Lines());
  EXPECT_TRUE(uitest::AccessibleCell(&m_grid, 1, 1).Has("focused"));
  EXPECT_FALSE(uitest::AccessibleCell(&m_grid, 0, 0).Has("focused"));
  // A reader moves to a far cell: it becomes current and comes into view.
  ASSERT_TRUE(uitest::FocusAccessibleCell(&m_grid, 12000, 3));
  EXPECT_EQ(m_grid.GetCurrentRow(), 12000);
  EXPECT_EQ(m_grid.GetCurrentCol(), 3);
  EXPECT_FALSE(uitest::AccessibleCell(&m_grid, 12000, 3).Has("offscreen"));
  // An edit in place is read as changed.
  events.Clear();
  m_grid.StartEdit();
  ASSERT_TRUE(m_grid.IsEditing());
  ASSERT_TRUE(m_grid.EditCtrlFinished("Tally", FALSE, FALSE, 0, 0));
  EXPECT_TRUE(events.Saw("NameChanged Cell 'Tally'")) << ::testing::PrintToString(events.Lines());
  EXPECT_EQ(uitest::AccessibleCell(&m_grid, 12000, 3).name, "Tally");
}

// Tab into a grid: the keyboard lands on the grid's cell area, and what a
// reader is told has the focus is the table, named by the label before the
// grid, at its current cell; no nameless object of the grid's own comes
// between them.
TEST(AccessibleGridFocus, TheKeyboardInAGridIsOnANamedTableAtItsCurrentCell) {
  uitest::InitUi();
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), "Status names",
                            WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 500, 300, 0, nullptr));
  host.SetForegroundWindow();
  CStatic label;
  ASSERT_TRUE(label.Create("&Status Names", WS_CHILD | WS_VISIBLE, CRect(5, 5, 200, 20), &host, 1233));
  LevelsSource source;
  CUGCtrl grid;
  ASSERT_TRUE(grid.CreateGrid(WS_VISIBLE | WS_TABSTOP, CRect(0, 24, 480, 270), &host, 1234));
  grid.SetTH_NumberRows(1);
  grid.SetTH_Height(24);
  grid.SetSH_Width(50);
  grid.SetGridUsingDataSource(grid.AddDataSource(&source));
  host.SetFocus();
  uitest::Drain();
  grid.SetFocus();
  uitest::Drain();
  QWidget* keys = QApplication::focusWidget();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys, grid.m_CUGGrid->GetWidget()) << "the keys go to the cells";
  QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(keys);
  ASSERT_TRUE(focused);
  EXPECT_EQ(focused->role(), QAccessible::Table);
  EXPECT_EQ(Name(focused), "Status Names");
  EXPECT_TRUE(focused->state().focused);
  ASSERT_TRUE(focused->tableInterface());
  EXPECT_EQ(focused->tableInterface()->rowCount(), 16383);
  QAccessibleInterface* cell = focused->focusChild();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(Name(cell), "L1-1");
  EXPECT_TRUE(cell->state().focused);
  // Walked from the window, the same: one table, named, focused.
  const uitest::AccessibleNode read = uitest::ReadAccessible(&host, 2);
  std::vector<std::string> unnamed;
  for (const uitest::AccessibleNode& c : read.children)
    if (c.name.empty()) unnamed.push_back(c.role);
  EXPECT_EQ(unnamed, std::vector<std::string>{}) << uitest::DumpAccessible(read);
  const uitest::AccessibleNode* table = uitest::FindAccessible(read, "Table", "Status Names");
  ASSERT_NE(table, nullptr) << uitest::DumpAccessible(read);
  EXPECT_TRUE(table->Has("focused"));
  grid.DestroyWindow();
  host.DestroyWindow();
}

// Items on two rows, as the logical grids show them: the name over both
// rows, a level's physical number over its three columns on the first
// row and a component's port in each column under it; the level's name
// over its columns and each component's name over its own.
class TwoRowSource : public CUGDataSource {
 public:
  long GetNumRows() override { return 2 * 40; }
  int GetNumCols() override { return 4; }
  int GetCell(int col, long row, CUGCell* cell) override {
    if (row >= GetNumRows()) return 1;
    const long item = row / 2;
    const bool top = row % 2 == 0;
    static const char* const components[] = {"Y", "Pb", "Pr"};
    CString text;
    if (row == -2) {
      if (col == 0) cell->SetJoinInfo(TRUE, 0, 1);
      if (col == 1) cell->SetJoinInfo(TRUE, 2, 0);
      if (col > 1) cell->SetJoinInfo(FALSE, 1 - col, 0);
      text = col == 0 ? "Name" : col == 1 ? "Video" : "";
    } else if (row == -1) {
      if (col == 0) cell->SetJoinInfo(FALSE, 0, -1);
      else text = components[col - 1];
    } else if (col < 0) {
      if (top) cell->SetJoinInfo(TRUE, 0, 1);
      else cell->SetJoinInfo(FALSE, 0, -1);
      if (top) text.Format("%ld", item + 1);
    } else if (col == 0) {
      if (top) cell->SetJoinInfo(TRUE, 0, 1);
      else cell->SetJoinInfo(FALSE, 0, -1);
      if (top) text.Format("CAM %ld", item + 1);
    } else if (top) {
      if (col == 1) cell->SetJoinInfo(TRUE, 2, 0);
      else cell->SetJoinInfo(FALSE, 1 - col, 0);
      if (col == 1) text.Format("%ld", item + 1);
    } else {
      text.Format("%ld", 10 * col + item + 1);
    }
    cell->SetText(text);
    return 0;
  }
  int SetCell(int, long, CUGCell*) override { return 0; }
};

TEST_F(AccessibleGrid, ALevelsNumberAndEachComponentsPortAreCellsOfTheirOwnWithTheirOwnPlaceAndHeading) {
  TwoRowSource source;
  m_grid.SetTH_NumberRows(2);
  m_grid.SetTH_Height(40);
  m_grid.SetGridUsingDataSource(m_grid.AddDataSource(&source));
  for (int c = 0; c < m_grid.GetNumberCols(); ++c) m_grid.SetColWidth(c, 80);
  m_grid.EnableJoins(TRUE);
  m_grid.SetReadRowSpan(2);
  uitest::Drain();

  EXPECT_EQ(uitest::AccessibleRowCount(&m_grid), 40);
  ASSERT_EQ(uitest::AccessibleColumnCount(&m_grid), 5);
  struct Case {
    int col;
    const char* heading;
    const char* third;  // the third item's cell
  } cases[] = {{0, "Name", "CAM 3"}, {1, "Video", "3"}, {2, "Video Y", "13"}, {3, "Video Pb", "23"},
               {4, "Video Pr", "33"}};
  QAccessibleInterface* table = Accessible(&m_grid);
  ASSERT_TRUE(table && table->tableInterface());
  std::vector<QRect> rects;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    EXPECT_EQ(uitest::AccessibleColumnHeading(&m_grid, c.col), c.heading);
    const uitest::AccessibleNode cell = uitest::AccessibleCell(&m_grid, 2, c.col);
    EXPECT_EQ(cell.name, c.third);
    EXPECT_EQ(cell.row, 2);
    EXPECT_EQ(cell.col, c.col);
    QAccessibleInterface* a = table->tableInterface()->cellAt(2, c.col);
    ASSERT_TRUE(a);
    rects.push_back(a->rect());
  }
  EXPECT_EQ(uitest::AccessibleRowHeading(&m_grid, 2), "3");
  // Each cell has its own place: the number over the level's columns on
  // the item's first row, each port in its column on the second.
  for (size_t i = 0; i < rects.size(); ++i)
    for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_NE(rects[i], rects[j]) << i << " " << j;
  EXPECT_EQ(rects[0].height(), 40);
  EXPECT_EQ(rects[1].width(), 240);
  EXPECT_EQ(rects[1].height(), 20);
  EXPECT_EQ(rects[2].top(), rects[1].bottom() + 1);
  EXPECT_EQ(rects[3].left(), rects[2].right() + 1);

  // The grid's current cell is the reader's, both ways.
  m_grid.m_CUGGrid->SetFocus();
  m_grid.GotoCell(2, 5);
  uitest::Drain();
  EXPECT_TRUE(uitest::AccessibleCell(&m_grid, 2, 3).Has("focused"));
  EXPECT_FALSE(uitest::AccessibleCell(&m_grid, 2, 1).Has("focused"));
  m_grid.GotoCell(3, 4);
  EXPECT_TRUE(uitest::AccessibleCell(&m_grid, 2, 1).Has("focused"));
  ASSERT_TRUE(uitest::FocusAccessibleCell(&m_grid, 7, 4));
  EXPECT_EQ(m_grid.GetCurrentCol(), 3);
  EXPECT_EQ(m_grid.GetCurrentRow(), 15);
  const uitest::AccessibleNode tree = uitest::ReadAccessible(&m_grid);
  ASSERT_NE(uitest::FindAccessible(tree, "Cell", "11"), nullptr) << uitest::DumpAccessible(tree);
  EXPECT_EQ(uitest::FindAccessible(tree, "Cell", "1 11"), nullptr) << uitest::DumpAccessible(tree);
  m_grid.DestroyWindow();
}

// A window that draws two keys and a lamp and describes them.
class CDrawnKeys : public CWnd {
 public:
  bool lit = false;
  std::vector<CPoint> clicks;
  const CRect keys[2] = {CRect(10, 10, 90, 40), CRect(100, 10, 180, 40)};

  BOOL GetAccessibleItem(int child, ACCITEM* item) override {
    if (child == CHILDID_SELF) {
      item->role = ROLE_SYSTEM_GROUPING;
      item->name = "Keys";
      return TRUE;
    }
    if (child > 2) return FALSE;
    item->role = ROLE_SYSTEM_PUSHBUTTON;
    item->name = child == 1 ? "CAM 1" : "VTR &A";
    item->rect = keys[child - 1];
    item->state = child == 1 && lit ? STATE_SYSTEM_LIT : 0;
    return TRUE;
  }
  int GetAccessibleChildCount() override { return 2; }
  void Light(bool on) {
    lit = on;
    Invalidate();
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, this, OBJID_CLIENT, 1);
  }

 protected:
  void OnLButtonDown(UINT, CPoint point) override { clicks.push_back(point); }
};

TEST_F(AccessibleGrid, TheInCellEditorIsInTheTableAndHasTheFocusWhileACellIsEdited) {
  m_grid.m_CUGGrid->SetFocus();
  uitest::Drain();
  QAccessibleInterface* table = Accessible(&m_grid);
  ASSERT_TRUE(table);
  const int cells = table->childCount();
  ASSERT_EQ(m_grid.StartEdit(), UG_SUCCESS);
  uitest::Drain();
  ASSERT_TRUE(m_grid.IsEditing());
  ASSERT_EQ(table->childCount(), cells + 1);
  QAccessibleInterface* editor = table->child(cells);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->role(), QAccessible::EditableText);
  EXPECT_EQ(editor->text(QAccessible::Value), "L1-1");
  EXPECT_EQ(table->indexOfChild(editor), cells);
  EXPECT_TRUE(editor->state().focused);
  EXPECT_EQ(table->focusChild(), editor);
  // Escape: the editor leaves the table and the cell has the focus again.
  uitest::Key(m_grid.GetEditClass(), VK_ESCAPE);
  uitest::Drain();
  EXPECT_FALSE(m_grid.IsEditing());
  EXPECT_EQ(table->childCount(), cells);
  EXPECT_TRUE(uitest::AccessibleCell(&m_grid, 0, 0).Has("focused"));
}

TEST_F(AccessibleGrid, AGridThatIsNotShownReadsAsNotShownCellsAndAll) {
  EXPECT_FALSE(uitest::AccessibleCell(&m_grid, 0, 0).Has("invisible"));
  // As on a page that is not on top: the grid's parent is hidden.
  m_host.ShowWindow(SW_HIDE);
  uitest::Drain();
  EXPECT_TRUE(uitest::AccessibleCell(&m_grid, 0, 0).Has("invisible"));
  EXPECT_TRUE(uitest::AccessibleCell(&m_grid, 0, 0).Has("offscreen"));
  m_host.ShowWindow(SW_SHOW);
  uitest::Drain();
  EXPECT_FALSE(uitest::AccessibleCell(&m_grid, 0, 0).Has("invisible"));
}

// A page of a sheet with a report list and a plain list of two rows each.
class CListsPage : public CPropertyPage {
 public:
  CListsPage(UINT id, const char* first, const char* second) : CPropertyPage(id), m_first(first), m_second(second) {}
  CListCtrl& Report() { return *static_cast<CListCtrl*>(GetDlgItem(IDC_REPORT)); }
  CListBox& Plain() { return *static_cast<CListBox*>(GetDlgItem(IDC_LISTBOX)); }

 protected:
  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    Report().InsertColumn(0, "Name", LVCFMT_LEFT, 100);
    Report().InsertItem(0, m_first);
    Report().InsertItem(1, m_second);
    Plain().AddString(m_first);
    Plain().AddString(m_second);
    return TRUE;
  }

 private:
  const char* m_first;
  const char* m_second;
};

TEST_F(AccessibilityTest, TheListsOfAPageNotOnTopReadAsNotShownRowsAndAll) {
  constexpr DWORD kPage = WS_CHILD | WS_CAPTION | DS_3DLOOK;
  for (UINT id : {IDD_INPUTS_PAGE, IDD_OUTPUTS_PAGE}) {
    CResourceTable::Get().AddDialog(DialogTemplate{
        id, id == IDD_INPUTS_PAGE ? "Inputs" : "Outputs", 200, 120, kPage,
        {CONTROL("", IDC_REPORT, WC_LISTVIEW, LVS_REPORT | WS_BORDER | WS_TABSTOP, 7, 7, 90, 100),
         LISTBOX(IDC_LISTBOX, 104, 7, 90, 100, LBS_NOTIFY | WS_BORDER | WS_VSCROLL)}});
  }
  CListsPage inputs(IDD_INPUTS_PAGE, "CAM 1", "VTR 2");
  CListsPage outputs(IDD_OUTPUTS_PAGE, "MON 1", "TX");
  CPropertySheet sheet("Lists");
  sheet.AddPage(&inputs);
  sheet.AddPage(&outputs);
  // Every list and every row of it: whether it reads as not shown.
  auto expectShown = [](CListsPage& page, bool shown) {
    for (CWnd* list : {static_cast<CWnd*>(&page.Report()), static_cast<CWnd*>(&page.Plain())}) {
      QAccessibleInterface* view = Accessible(list);
      ASSERT_TRUE(view);
      EXPECT_EQ(view->state().invisible, !shown) << view->text(QAccessible::Name).toStdString();
      int rows = 0;
      for (int i = 0; i < view->childCount(); ++i) {
        QAccessibleInterface* row = view->child(i);
        ASSERT_TRUE(row);
        const QString name = row->text(QAccessible::Name);
        if (name != "CAM 1" && name != "VTR 2" && name != "MON 1" && name != "TX") continue;  // a heading
        ++rows;
        EXPECT_EQ(row->state().invisible, !shown) << name.toStdString();
        EXPECT_EQ(uitest::ReadAccessible(list).children[static_cast<size_t>(i)].Has("offscreen"), !shown);
      }
      EXPECT_EQ(rows, 2);
    }
  };
  uitest::ModalScript script;
  script.Sheet("Lists", [&](CWnd&) {
    EXPECT_TRUE(sheet.SetActivePage(1));
    uitest::Drain();
    SCOPED_TRACE("the second page on top");
    expectShown(inputs, false);
    expectShown(outputs, true);
    EXPECT_TRUE(sheet.SetActivePage(0));
    uitest::Drain();
    SCOPED_TRACE("the first page on top again");
    expectShown(inputs, true);
    expectShown(outputs, false);
    uitest::Click(sheet, IDCANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(AccessibilityTest, AnEditorOverAListCellIsAFocusedChildOfTheListAndTheFocusComesBackToTheCell) {
  CDialog dlg;
  static const DialogTemplate t{
      IDD_REPORT, "Levels", 200, 120, WS_POPUP | WS_CAPTION,
      {CONTROL("", IDC_REPORT, WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 7, 7, 186, 100)}};
  ASSERT_TRUE(dlg.CreateIndirect(t));
  dlg.ShowWindow(SW_SHOW);
  dlg.SetForegroundWindow();
  auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_REPORT));
  list->InsertColumn(0, "Name", LVCFMT_LEFT, 90);
  list->InsertColumn(1, "Number", LVCFMT_LEFT, 60);
  list->InsertItem(0, "Video");
  list->SetItemText(0, 1, "1");
  list->InsertItem(1, "Audio");
  list->SetItemText(1, 1, "2");
  list->SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  list->SetFocus();
  uitest::Drain();
  QAccessibleInterface* view = Accessible(list);
  ASSERT_TRUE(view);
  const int cells = view->childCount();
  QAccessibleInterface* current = view->focusChild();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->text(QAccessible::Name), "Audio");
  EXPECT_TRUE(current->state().focused);
  EXPECT_EQ(view->focusChild(), current) << "a reader finds the same cell each time it asks";

  // The editor over the name of the current row, as an in-place edit opens.
  uitest::AccessibleEvents events;
  CRect cell;
  ASSERT_TRUE(list->GetSubItemRect(1, 0, LVIR_LABEL, cell));
  auto* edit = new CEdit;
  ASSERT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, cell, list, IDC_CELL_EDIT));
  edit->SetWindowText("Audio");
  edit->SetFocus();
  NotifyWinEvent(EVENT_OBJECT_FOCUS, edit, OBJID_CLIENT, CHILDID_SELF);
  uitest::Drain();
  ASSERT_EQ(view->childCount(), cells + 1);
  QAccessibleInterface* editor = view->child(cells);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->role(), QAccessible::EditableText);
  EXPECT_EQ(editor->text(QAccessible::Value), "Audio");
  EXPECT_TRUE(editor->state().focused);
  EXPECT_EQ(editor->parent(), view);
  EXPECT_EQ(view->indexOfChild(editor), cells);
  EXPECT_EQ(view->focusChild(), editor);
  EXPECT_FALSE(current->state().focused) << "the keyboard is in the editor, not on the cell";
  EXPECT_TRUE(events.Saw("Focus EditableText ''")) << ::testing::PrintToString(events.Lines());

  // The edit ends: the list has the focus again and the reader is told
  // the cell it is on.
  events.Clear();
  list->SetFocus();
  NotifyWinEvent(EVENT_OBJECT_FOCUS, list, OBJID_CLIENT, CHILDID_SELF);
  edit->DestroyWindow();
  delete edit;
  uitest::Drain();
  EXPECT_EQ(view->childCount(), cells);
  EXPECT_TRUE(current->state().focused);
  ASSERT_FALSE(events.Lines().empty());
  EXPECT_EQ(events.Lines().front().substr(0, 6), "Focus ");
  EXPECT_NE(events.Lines().front().find("'Audio'"), std::string::npos) << ::testing::PrintToString(events.Lines());
  dlg.DestroyWindow();
}

// A list's current row is where the keyboard is only while the list has
// it: a reader told that a button has the focus hears no row as focused
// (a list rebuilt and reselected behind the button is not announced as
// the place of the keys).
TEST_F(AccessibilityTest, AListsCurrentRowReadsFocusedOnlyWhileTheListHasTheKeyboard) {
  CDialog dlg;
  static const DialogTemplate t{IDD_REPORT,
                                "Levels",
                                200,
                                140,
                                WS_POPUP | WS_CAPTION,
                                {CONTROL("", IDC_REPORT, WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 7,
                                         7, 186, 100),
                                 PUSHBUTTON("Delete", IDC_PLAIN, 7, 112, 50, 14)}};
  ASSERT_TRUE(dlg.CreateIndirect(t));
  dlg.ShowWindow(SW_SHOW);
  dlg.SetForegroundWindow();
  auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(IDC_REPORT));
  list->InsertColumn(0, "Name", LVCFMT_LEFT, 90);
  list->InsertItem(0, "Video");
  list->InsertItem(1, "Audio");
  list->SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  list->SetFocus();
  uitest::Drain();
  ASSERT_EQ(CWnd::GetFocus(), list);
  EXPECT_TRUE(uitest::AccessibleCell(list, 1, 0).Has("focused"));

  dlg.GetDlgItem(IDC_PLAIN)->SetFocus();
  list->SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
  uitest::Drain();
  for (int row : {0, 1}) EXPECT_FALSE(uitest::AccessibleCell(list, row, 0).Has("focused")) << row << ": the keyboard is on Delete";
  const uitest::AccessibleNode read = uitest::ReadAccessible(&dlg);
  const uitest::AccessibleNode* button = uitest::FindAccessible(read, "PushButton", "Delete");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->Has("focused")) << uitest::DumpAccessible(read);
  dlg.DestroyWindow();
}

TEST_F(AccessibilityTest, AWindowThatDrawsItsKeysReadsThemAsButtonsAndPressesThem) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Panel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 120, 0,
                            nullptr));
  CDrawnKeys keys;
  ASSERT_TRUE(keys.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 60), &host, 7));
  uitest::Drain();
  uitest::AccessibleNode tree = uitest::ReadAccessible(&keys);
  EXPECT_EQ(tree.role, "Grouping");
  EXPECT_EQ(tree.name, "Keys");
  ASSERT_EQ(tree.children.size(), 2u) << uitest::DumpAccessible(tree);
  EXPECT_EQ(tree.children[0].role, "PushButton");
  EXPECT_EQ(tree.children[0].name, "CAM 1");
  EXPECT_EQ(tree.children[1].name, "VTR &A") << "the window names its items as it wants them read";
  EXPECT_FALSE(tree.children[0].Has("active"));
  {
    uitest::AccessibleEvents events;
    keys.Light(true);
    EXPECT_TRUE(events.Saw("StateChanged PushButton 'CAM 1'")) << ::testing::PrintToString(events.Lines());
  }
  EXPECT_TRUE(uitest::ReadAccessible(&keys).children[0].Has("active")) << "a lit key reads as active";
  // A reader presses the second key: the window gets the click in its middle.
  ASSERT_TRUE(uitest::PressAccessible(&keys, 1));
  ASSERT_EQ(keys.clicks.size(), 1u);
  EXPECT_EQ(keys.clicks[0], CPoint(140, 25));
  keys.DestroyWindow();
  host.DestroyWindow();
}

// A swatch that draws a colour and shows no text of its own.
class CSwatch : public CWnd {
 public:
  CString name;
  CString value = "Dark Blue";
  BOOL GetAccessibleItem(int child, ACCITEM* item) override {
    if (child != CHILDID_SELF) return FALSE;
    item->role = ROLE_SYSTEM_PUSHBUTTON;
    item->name = name;
    item->value = value;
    return TRUE;
  }
};

// A drawn control without text is named by the label laid out before it,
// a popup it opens by it, and its value in words is read in the
// description (the bus keeps no value that is no number); a row of an
// owner-drawn list that draws no text reads by the name its owner gives.
TEST_F(AccessibilityTest, UnnamedControlsAreNamedByTheirLabelOrOwnerAndValuesReadInTheDescription) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "Colours", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, 0,
                            nullptr));
  CStatic label;
  ASSERT_TRUE(label.Create("&Lock colour", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(10, 10, 90, 30), &host, 1));
  CSwatch swatch;
  ASSERT_TRUE(swatch.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(100, 10, 160, 30), &host, 2));
  CSwatch after;
  ASSERT_TRUE(after.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(170, 10, 230, 30), &host, 3));
  uitest::Drain();
  uitest::AccessibleNode node = uitest::ReadAccessible(&swatch, 0);
  EXPECT_EQ(node.name, "Lock colour");
  EXPECT_EQ(node.value, "Dark Blue");
  EXPECT_EQ(node.description, "Dark Blue");
  // What comes before the second is no label: it stays unnamed.
  EXPECT_EQ(uitest::ReadAccessible(&after, 0).name, "");
  // A value that repeats the name is not read twice.
  after.name = "Dark Blue";
  EXPECT_EQ(uitest::ReadAccessible(&after, 0).description, "");

  CSwatch popup;
  ASSERT_TRUE(popup.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 100, 40, 60, 60,
                             swatch.m_hWnd, nullptr));
  uitest::Drain();
  EXPECT_EQ(uitest::ReadAccessible(&popup, 0).name, "Lock colour");

  CListBox icons;
  ASSERT_TRUE(icons.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | WS_BORDER, CRect(10, 80, 120, 180), &host, 4));
  icons.AddString(reinterpret_cast<LPCSTR>(ULONG_PTR{7}));
  icons.AddString(reinterpret_cast<LPCSTR>(ULONG_PTR{8}));
  EXPECT_EQ(icons.SetItemAccessibleName(1, "Icon 1"), LB_OKAY);
  EXPECT_EQ(icons.SetItemAccessibleName(2, "Icon 2"), LB_ERR);
  uitest::Drain();
  QAccessibleInterface* rows = Accessible(&icons);
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->childCount(), 2);
  EXPECT_EQ(Name(rows->child(0)), CString(""));
  EXPECT_EQ(Name(rows->child(1)), CString("Icon 1"));
  popup.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace

namespace {

enum : int { IDC_BY_NAME = 300, IDC_BY_NUMBER, IDC_BY_TYPE, IDC_COPIES };

// "Print Database"'s choice of order: three automatic radio buttons, one
// group, the dialog's data the index of the checked one.
class CSortOrder : public CDialog {
 public:
  int m_nOrder = 0;
  std::vector<int> clicks;

  void Open() {
    static const DialogTemplate t{
        0,
        "Print Database",
        200,
        80,
        WS_POPUP | WS_CAPTION,
        {AUTORADIOBUTTON("Sort by &name", IDC_BY_NAME, 7, 7, 100, 10, WS_GROUP | WS_TABSTOP),
         AUTORADIOBUTTON("Sort by n&umber", IDC_BY_NUMBER, 7, 20, 100, 10),
         AUTORADIOBUTTON("Sort by &type", IDC_BY_TYPE, 7, 33, 100, 10),
         AUTOCHECKBOX("&Copies", IDC_COPIES, 7, 50, 100, 10, WS_GROUP | WS_TABSTOP)}};
    for (int id : {IDC_BY_NAME, IDC_BY_NUMBER, IDC_BY_TYPE, IDC_COPIES})
      MapCommand(id, [this, id] { clicks.push_back(id); });
    ASSERT_TRUE(CreateIndirect(t));
    ShowWindow(SW_SHOW);
    uitest::Drain();
  }
  std::vector<bool> Checks() {
    std::vector<bool> out;
    for (int id : {IDC_BY_NAME, IDC_BY_NUMBER, IDC_BY_TYPE}) out.push_back(uitest::Checked(*this, id));
    return out;
  }

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, IDC_BY_NAME, m_nOrder); }
};

}  // namespace

TEST_F(AccessibilityTest, RadioButtonsReadAsRadioButtonsAndTheReadersActionIsAClick) {
  CSortOrder dlg;
  dlg.Open();
  for (int id : {IDC_BY_NAME, IDC_BY_NUMBER, IDC_BY_TYPE}) {
    QAccessibleInterface* a = Accessible(dlg.GetDlgItem(id));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->role(), QAccessible::RadioButton) << id;
    EXPECT_TRUE(a->state().checkable);
  }
  EXPECT_EQ(Name(Accessible(dlg.GetDlgItem(IDC_BY_NUMBER))), "Sort by number");
  EXPECT_EQ(Accessible(dlg.GetDlgItem(IDC_COPIES))->role(), QAccessible::CheckBox);
  EXPECT_EQ(dlg.Checks(), (std::vector<bool>{true, false, false}));

  // The reader's toggle, then its press: each checks one and only one,
  // tells the dialog, and the dialog's data follows.
  struct Step {
    int id;
    bool toggle;
    std::vector<bool> checks;
    int order;
  } steps[] = {{IDC_BY_TYPE, true, {false, false, true}, 2}, {IDC_BY_NUMBER, false, {false, true, false}, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.id);
    QAccessibleInterface* a = Accessible(dlg.GetDlgItem(s.id));
    QAccessibleActionInterface* act = a ? a->actionInterface() : nullptr;
    ASSERT_TRUE(act);
    const QString action = s.toggle ? QAccessibleActionInterface::toggleAction() : QAccessibleActionInterface::pressAction();
    ASSERT_TRUE(act->actionNames().contains(action));
    dlg.clicks.clear();
    act->doAction(action);
    uitest::Drain();
    EXPECT_EQ(dlg.Checks(), s.checks);
    EXPECT_EQ(dlg.clicks, std::vector<int>{s.id});
    EXPECT_TRUE(a->state().checked);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nOrder, s.order);
  }
  dlg.DestroyWindow();
}

// A reader's toggle of a check box, like its press, is a click: the box
// changes and the dialog hears of it, as it does of the space bar, so
// that what hangs on the box (the fields it enables) follows.
TEST_F(AccessibilityTest, ACheckBoxToggledByAReaderTellsTheDialog) {
  CSortOrder dlg;
  dlg.Open();
  QAccessibleInterface* a = Accessible(dlg.GetDlgItem(IDC_COPIES));
  QAccessibleActionInterface* act = a ? a->actionInterface() : nullptr;
  ASSERT_TRUE(act);
  EXPECT_EQ(Name(a), "Copies");
  struct Step {
    QString action;
    bool checked;
  } steps[] = {{QAccessibleActionInterface::toggleAction(), true},
               {QAccessibleActionInterface::toggleAction(), false},
               {QAccessibleActionInterface::pressAction(), true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.action.toStdString());
    ASSERT_TRUE(act->actionNames().contains(s.action));
    dlg.clicks.clear();
    act->doAction(s.action);
    uitest::Drain();
    EXPECT_EQ(uitest::Checked(dlg, IDC_COPIES), s.checked);
    EXPECT_EQ(a->state().checked, s.checked);
    EXPECT_TRUE(a->state().checkable);
    EXPECT_EQ(dlg.clicks, std::vector<int>{IDC_COPIES});
  }
  dlg.DestroyWindow();
}

TEST_F(AccessibilityTest, ArrowsMoveWithinARadioGroupCheckingAsTheyGo) {
  CSortOrder dlg;
  dlg.Open();
  CWnd* first = dlg.GetDlgItem(IDC_BY_NAME);
  first->SetFocus();
  uitest::Drain();
  struct Step {
    UINT vk;
    int focus;
    std::vector<bool> checks;
  } steps[] = {
      {VK_DOWN, IDC_BY_NUMBER, {false, true, false}},
      {VK_RIGHT, IDC_BY_TYPE, {false, false, true}},
      // Round the end of the group, not on to the check box after it.
      {VK_DOWN, IDC_BY_NAME, {true, false, false}},
      {VK_UP, IDC_BY_TYPE, {false, false, true}},
      {VK_LEFT, IDC_BY_NUMBER, {false, true, false}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.focus);
    uitest::Key(uitest::FocusIn(dlg), s.vk);
    uitest::Drain();
    ASSERT_TRUE(uitest::FocusIn(dlg));
    EXPECT_EQ(uitest::FocusIn(dlg)->GetDlgCtrlID(), s.focus);
    EXPECT_EQ(dlg.Checks(), s.checks);
  }
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_nOrder, 1);
  dlg.DestroyWindow();
}

// The label before a field, a combo box, a list, a tree, a slider or an
// address names it, once, in the layer: the control reads the label's text
// (without its mnemonic) and is labelled by it, the label is the label for
// it; an address's fields read their place too. A control with a text of
// its own, or with no label before it, keeps its own name.
TEST_F(AccessibilityTest, ControlsAreNamedAndLabelledByTheLabelBeforeThem) {
  enum : int { IDC_L1 = 400, IDC_FIELD, IDC_L2, IDC_COMBO, IDC_L3, IDC_LIST, IDC_L4, IDC_ADDRESS, IDC_L5, IDC_TREE,
               IDC_L6, IDC_SLIDER, IDC_L7, IDC_BUTTON, IDC_UNLABELLED, IDC_G1, IDC_NAME, IDC_G2, IDC_LEVELS,
               IDC_DEFINE, IDC_G3, IDC_FROM, IDC_TO };
  static const DialogTemplate t{
      0,
      "Backup",
      262,
      170,
      WS_POPUP | WS_CAPTION,
      {LTEXT("&Backup path:", IDC_L1, 7, 7, 60, 9), EDITTEXT(IDC_FIELD, 70, 7, 120, 12),
       LTEXT("Matrix &Type:", IDC_L2, 7, 24, 60, 9), COMBOBOX(IDC_COMBO, 70, 22, 120, 60, CBS_DROPDOWNLIST),
       LTEXT("&Levels", IDC_L3, 7, 40, 60, 9), LISTBOX(IDC_LIST, 70, 40, 120, 30, WS_VSCROLL),
       LTEXT("&IP Address:", IDC_L4, 7, 76, 60, 9),
       CONTROL("", IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP, 70, 74, 100, 12),
       LTEXT("&Devices", IDC_L5, 7, 92, 60, 9),
       CONTROL("", IDC_TREE, WC_TREEVIEW, WS_BORDER | WS_TABSTOP, 70, 92, 120, 30),
       LTEXT("&Volume", IDC_L6, 7, 128, 60, 9),
       CONTROL("", IDC_SLIDER, TRACKBAR_CLASS, WS_TABSTOP, 70, 126, 120, 14),
       LTEXT("Not its name", IDC_L7, 7, 146, 60, 9), PUSHBUTTON("&Browse...", IDC_BUTTON, 70, 144, 50, 14),
       EDITTEXT(IDC_UNLABELLED, 130, 144, 60, 12),
       // A group box names the one control in it that a label would.
       GROUPBOX("Router Name", IDC_G1, 200, 4, 56, 24), EDITTEXT(IDC_NAME, 204, 12, 48, 12),
       GROUPBOX("Levels", IDC_G2, 200, 30, 56, 60), LISTBOX(IDC_LEVELS, 204, 40, 48, 30, WS_VSCROLL),
       PUSHBUTTON("Define", IDC_DEFINE, 204, 72, 48, 14),
       GROUPBOX("Range", IDC_G3, 200, 92, 56, 40), EDITTEXT(IDC_FROM, 204, 100, 48, 12),
       EDITTEXT(IDC_TO, 204, 116, 48, 12)}};
  CDialog dlg(t);
  ASSERT_TRUE(dlg.CreateIndirect(t));
  dlg.ShowWindow(SW_SHOW);
  uitest::Drain();
  struct Case {
    int control;
    int label;  // 0: none
    const char* name;
  };
  const Case cases[] = {
      {IDC_FIELD, IDC_L1, "Backup path:"}, {IDC_COMBO, IDC_L2, "Matrix Type:"}, {IDC_LIST, IDC_L3, "Levels"},
      {IDC_ADDRESS, IDC_L4, "IP Address:"}, {IDC_TREE, IDC_L5, "Devices"},     {IDC_SLIDER, IDC_L6, "Volume"},
      {IDC_BUTTON, 0, "Browse..."},         {IDC_UNLABELLED, 0, ""},           {IDC_NAME, IDC_G1, "Router Name"},
      {IDC_LEVELS, IDC_G2, "Levels"},       {IDC_FROM, 0, ""},                  {IDC_TO, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    QAccessibleInterface* a = Accessible(dlg.GetDlgItem(c.control));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Name(a), CString(c.name));
    const auto labelledBy = a->relations(QAccessible::Labelled);
    if (!c.label) {
      EXPECT_TRUE(labelledBy.isEmpty());
      continue;
    }
    QAccessibleInterface* label = Accessible(dlg.GetDlgItem(c.label));
    ASSERT_EQ(labelledBy.size(), 1);
    EXPECT_EQ(labelledBy[0].first, label);
    if (label->role() != QAccessible::StaticText) continue;
    const auto labelFor = label->relations(QAccessible::Label);
    ASSERT_EQ(labelFor.size(), 1);
    EXPECT_EQ(labelFor[0].first, a);
  }
  // The address's four fields.
  QWidget* address = dlg.GetDlgItem(IDC_ADDRESS)->GetWidget();
  const auto fields = address->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(fields.size(), 4);
  for (int i = 0; i < 4; ++i) {
    QAccessibleInterface* f = QAccessible::queryAccessibleInterface(fields[i]);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Name(f), CString("IP Address:, field ") + CString(std::to_string(i + 1).c_str()) + " of 4");
    EXPECT_EQ(f->role(), QAccessible::EditableText);
  }
  dlg.DestroyWindow();
}

// Tab goes control by control: a radio group is one stop, on its checked
// button (the arrows go on inside it), and an address is one stop, on its
// first field; Shift+Tab comes back the same way, from any field of the
// address.
TEST_F(AccessibilityTest, ARadioGroupAndAnAddressAreOneTabStopEach) {
  enum : int { IDC_NAME = 500, IDC_STANDARD, IDC_ENHANCED, IDC_LITE, IDC_ADDRESS, IDC_PORT };
  // Every button of the group a Tab stop, as the programs' tables give them.
  static const DialogTemplate t{
      0,
      "Control Card",
      200,
      110,
      WS_POPUP | WS_CAPTION,
      {EDITTEXT(IDC_NAME, 7, 7, 100, 12),
       AUTORADIOBUTTON("&Standard", IDC_STANDARD, 7, 24, 80, 10).With(WS_GROUP | WS_TABSTOP),
       AUTORADIOBUTTON("&Enhanced", IDC_ENHANCED, 7, 36, 80, 10).With(WS_TABSTOP),
       AUTORADIOBUTTON("&Lite", IDC_LITE, 7, 48, 80, 10).With(WS_TABSTOP),
       CONTROL("", IDC_ADDRESS, WC_IPADDRESS, WS_TABSTOP | WS_GROUP, 7, 64, 100, 12),
       EDITTEXT(IDC_PORT, 7, 80, 40, 12), DEFPUSHBUTTON("OK", IDOK, 143, 89, 50, 14)}};
  CDialog dlg(t);
  ASSERT_TRUE(dlg.CreateIndirect(t));
  dlg.ShowWindow(SW_SHOW);
  dlg.SetForegroundWindow();
  dlg.CheckRadioButton(IDC_STANDARD, IDC_LITE, IDC_ENHANCED);
  uitest::Drain();
  QWidget* address = dlg.GetDlgItem(IDC_ADDRESS)->GetWidget();
  const auto fields = address->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(fields.size(), 4);
  auto at = [&]() -> std::string {
    QWidget* f = QApplication::focusWidget();
    for (int i = 0; i < 4; ++i)
      if (f == fields[i]) return "address field " + std::to_string(i + 1);
    CWnd* w = uitest::FocusIn(dlg);
    return w ? std::to_string(w->GetDlgCtrlID()) : "nothing";
  };
  dlg.GetDlgItem(IDC_NAME)->SetFocus();
  uitest::Drain();
  struct Step {
    UINT vk;
    UINT mods;
    std::string focus;
  };
  const Step steps[] = {
      {VK_TAB, 0, std::to_string(IDC_ENHANCED)},  // the group's checked button
      {VK_TAB, 0, "address field 1"},
      {VK_TAB, 0, std::to_string(IDC_PORT)},
      {VK_TAB, MK_SHIFT, "address field 1"},
      {VK_RIGHT, 0, "address field 2"},  // an empty field: the arrow goes on
      {VK_RIGHT, 0, "address field 3"},
      {VK_TAB, MK_SHIFT, std::to_string(IDC_ENHANCED)},
      {VK_DOWN, 0, std::to_string(IDC_LITE)},  // the arrow checks the next
      {VK_TAB, MK_SHIFT, std::to_string(IDC_NAME)},
      {VK_TAB, 0, std::to_string(IDC_LITE)},  // the stop followed the check
  };
  for (const Step& s : steps) {
    uitest::KeyHere(s.vk, s.mods);
    uitest::Drain();
    EXPECT_EQ(at(), s.focus) << "after " << (s.mods ? "Shift+" : "") << s.vk;
  }
  dlg.DestroyWindow();
}
