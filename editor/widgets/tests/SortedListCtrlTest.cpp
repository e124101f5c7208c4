// The sorted report list and its header: header clicks in both directions,
// the derived comparison, the arrow, owned item data, owner drawing and
// grid lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <QImage>

#include "editor/widgets/ItemInfo.h"
#include "editor/widgets/SortHelper.h"
#include "editor/widgets/SortedListCtrl.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr UINT ID_SORTED_LIST = 501;

// A row of a source list: a name and a number.
class SourceRow : public CItemInfo {
 public:
  SourceRow(int id, const char* name, int number) : CItemInfo(id), m_strName(name), m_nNumber(number) {}
  ~SourceRow() override { ++s_nDeleted; }
  CString m_strName;
  int m_nNumber;
  static int s_nDeleted;
};
int SourceRow::s_nDeleted = 0;

// The way the editor's lists compare: names in natural order, numbers by
// value, negated for a descending sort.
class SourceList : public CSortedListCtrl {
 public:
  explicit SourceList(BOOL sortable = TRUE, BOOL owns = FALSE) : CSortedListCtrl(sortable, owns) {}
  int CompareItems(LPARAM a, LPARAM b) override {
    auto* x = reinterpret_cast<SourceRow*>(a);
    auto* y = reinterpret_cast<SourceRow*>(b);
    int r = 0;
    if (GetSortColumn() == 0) r = CSortHelper(3).CompareText(x->m_strName, y->m_strName);
    else r = x->m_nNumber < y->m_nNumber ? -1 : (x->m_nNumber > y->m_nNumber ? 1 : 0);
    return IsSortAscending() ? r : -r;
  }
};

BOOL MakeList(CSortedListCtrl& list, CWnd* parent, DWORD extra = 0) {
  if (!list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | extra, CRect(10, 10, 310, 210), parent, ID_SORTED_LIST))
    return FALSE;
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
  list.InsertColumn(1, "Number", LVCFMT_RIGHT, 80);
  return TRUE;
}

// Adds the rows; the list owns or borrows them as it says.
void Fill(CSortedListCtrl& list, std::vector<SourceRow*>& rows) {
  const struct {
    const char* name;
    int number;
  } data[] = {{"Cam 10", 3}, {"cam 2", 1}, {"Cam 1", 4}, {"VTR", 2}, {"Cam 2b", 5}};
  int i = 0;
  for (const auto& d : data) {
    auto* row = new SourceRow(i, d.name, d.number);
    rows.push_back(row);
    const int at = list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, d.name, 0, 0, 0, reinterpret_cast<LPARAM>(row));
    CString number;
    number.Format("%d", d.number);
    list.SetItemText(at, 1, number);
    ++i;
  }
}

std::vector<std::string> Names(CSortedListCtrl& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetItemCount(); ++i) out.emplace_back(list.GetItemText(i, 0).GetString());
  return out;
}

class SortedListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.Open(400, 260));
    ASSERT_TRUE(MakeList(list, &host));
    Fill(list, rows);
    uitest::Drain();
  }
  void TearDown() override {
    list.DestroyWindow();
    for (SourceRow* r : rows) delete r;
  }

  // A user's click on a column's header item.
  void ClickHeader(int column) {
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect item;
    ASSERT_TRUE(header->GetItemRect(column, &item));
    uitest::ClickAt(header, item.CenterPoint());
  }

  CTestHost host;
  SourceList list;
  std::vector<SourceRow*> rows;
};

}  // namespace

TEST_F(SortedListFixture, NewListHasNoSortColumnAndTheSortedHeader) {
  EXPECT_EQ(list.GetSortColumn(), -1);
  EXPECT_TRUE(list.IsSortAscending());
  EXPECT_EQ(list.GetHeaderCtrl(), &list.GetSortedHeader());
  EXPECT_TRUE(list.GetSortedHeader().IsWindowCreated());
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Cam 10", "cam 2", "Cam 1", "VTR", "Cam 2b"}));
}

TEST_F(SortedListFixture, HeaderClicksSortAndTurnTheDirection) {
  const struct {
    int column;
    int sortColumn;
    BOOL ascending;
    std::vector<std::string> names;
  } steps[] = {
      {0, 0, TRUE, {"Cam 1", "cam 2", "Cam 2b", "Cam 10", "VTR"}},
      {0, 0, FALSE, {"VTR", "Cam 10", "Cam 2b", "cam 2", "Cam 1"}},
      // Another column always starts ascending, whatever the direction was.
      {1, 1, TRUE, {"cam 2", "VTR", "Cam 10", "Cam 1", "Cam 2b"}},
      {1, 1, FALSE, {"Cam 2b", "Cam 1", "Cam 10", "VTR", "cam 2"}},
      {1, 1, TRUE, {"cam 2", "VTR", "Cam 10", "Cam 1", "Cam 2b"}},
      {0, 0, TRUE, {"Cam 1", "cam 2", "Cam 2b", "Cam 10", "VTR"}},
  };
  for (const auto& s : steps) {
    ClickHeader(s.column);
    EXPECT_EQ(list.GetSortColumn(), s.sortColumn);
    EXPECT_EQ(list.IsSortAscending(), s.ascending);
    EXPECT_EQ(Names(list), s.names);
  }
}

TEST_F(SortedListFixture, ResortKeepsColumnAndDirection) {
  list.SortByColumn(1, FALSE);
  rows[3]->m_nNumber = 99;  // "VTR" goes first on a descending resort
  list.Resort();
  EXPECT_EQ(list.GetSortColumn(), 1);
  EXPECT_FALSE(list.IsSortAscending());
  EXPECT_EQ(Names(list).front(), "VTR");
}

TEST_F(SortedListFixture, SortedColumnsStayOwnerDrawn) {
  CSortedHeaderCtrl& header = list.GetSortedHeader();
  auto format = [&header](int column) {
    HDITEM item{};
    item.mask = HDI_FORMAT;
    header.GetItem(column, &item);
    return item.fmt;
  };
  EXPECT_FALSE(format(0) & HDF_OWNERDRAW);
  EXPECT_NE(list.SortByColumn(0, TRUE), 0);
  EXPECT_TRUE(format(0) & HDF_OWNERDRAW);
  EXPECT_FALSE(format(1) & HDF_OWNERDRAW);
  EXPECT_EQ(header.SetSortImage(1, FALSE), 0);  // the previous sort column
  EXPECT_TRUE(format(0) & HDF_OWNERDRAW);
  EXPECT_TRUE(format(1) & HDF_OWNERDRAW);
  EXPECT_EQ(format(1) & HDF_JUSTIFYMASK, HDF_RIGHT);  // the alignment stays
}

TEST(SortedList, UnsortableListIgnoresSortRequests) {
  CTestHost host;
  ASSERT_TRUE(host.Open(400, 260));
  SourceList list(FALSE, FALSE);
  ASSERT_TRUE(MakeList(list, &host));
  std::vector<SourceRow*> rows;
  Fill(list, rows);
  const std::vector<std::string> before = Names(list);
  EXPECT_EQ(list.SortByColumn(0, TRUE), 0);
  EXPECT_EQ(Names(list), before);
  EXPECT_EQ(list.GetSortColumn(), -1);
  // Its header is the list view's own and never owner-drawn.
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_NE(header, &list.GetSortedHeader());
  HDITEM item{};
  item.mask = HDI_FORMAT;
  ASSERT_TRUE(header->GetItem(0, &item));
  EXPECT_FALSE(item.fmt & HDF_OWNERDRAW);
  list.DestroyWindow();
  for (SourceRow* r : rows) delete r;
}

TEST(SortedList, BaseComparisonKeepsTheListsOrder) {
  CTestHost host;
  ASSERT_TRUE(host.Open(400, 260));
  CSortedListCtrl list(TRUE, FALSE);
  ASSERT_TRUE(MakeList(list, &host));
  std::vector<SourceRow*> rows;
  Fill(list, rows);
  const std::vector<std::string> before = Names(list);
  EXPECT_NE(list.SortByColumn(0, TRUE), 0);
  EXPECT_EQ(Names(list), before);
  EXPECT_EQ(list.GetSortColumn(), 0);
  list.DestroyWindow();
  for (SourceRow* r : rows) delete r;
}

TEST(SortedList, OwnedItemObjectsGoWithTheirRows) {
  CTestHost host;
  ASSERT_TRUE(host.Open(400, 260));
  SourceRow::s_nDeleted = 0;
  {
    SourceList list(TRUE, TRUE);
    ASSERT_TRUE(MakeList(list, &host));
    std::vector<SourceRow*> rows;
    Fill(list, rows);
    const int empty = list.InsertItem(LVIF_TEXT | LVIF_PARAM, 9, "Empty", 0, 0, 0, 0);
    ASSERT_TRUE(list.DeleteItem(empty));  // null item data: nothing to delete
    EXPECT_EQ(SourceRow::s_nDeleted, 0);
    ASSERT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(SourceRow::s_nDeleted, 1);
    EXPECT_TRUE(list.SetOwnsItemData(FALSE));
    ASSERT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(SourceRow::s_nDeleted, 1);
    delete rows[1];  // the row that was deleted while the list did not own it
    EXPECT_EQ(SourceRow::s_nDeleted, 2);
    EXPECT_FALSE(list.SetOwnsItemData(TRUE));
    EXPECT_TRUE(list.GetOwnsItemData());
    // The three rows left go with the list.
  }
  EXPECT_EQ(SourceRow::s_nDeleted, 5);
}

TEST_F(SortedListFixture, OwnerDrawSwitchReportsStyleChanges) {
  EXPECT_TRUE(list.SetOwnerDraw(TRUE));
  EXPECT_TRUE(list.IsOwnerDraw());
  EXPECT_TRUE(list.GetStyle() & LVS_OWNERDRAWFIXED);
  EXPECT_FALSE(list.SetOwnerDraw(TRUE));
  uitest::Drain();
  EXPECT_TRUE(list.SetOwnerDraw(FALSE));
  EXPECT_FALSE(list.GetStyle() & LVS_OWNERDRAWFIXED);
  EXPECT_FALSE(list.SetOwnerDraw(FALSE));
}

TEST_F(SortedListFixture, OwnerDrawnRowsUseTheirColours) {
  list.SetOwnerDraw(TRUE);
  list.SetTextBkColor(RGB(10, 20, 30));
  EXPECT_EQ(list.GetNotedTextBkColor(), RGB(10, 20, 30));
  list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  CRect row1, row2;
  list.GetItemRect(1, &row1, LVIR_BOUNDS);
  list.GetItemRect(2, &row2, LVIR_BOUNDS);

  auto draw = [this](int item, const CRect& rect, wtest::Canvas& canvas) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTVIEW;
    dis.itemID = static_cast<UINT>(item);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = list.m_hWnd;
    dis.hDC = canvas.dc().m_hDC;
    dis.rcItem = rect;
    list.DrawItem(&dis);
  };
  // Without the focus and without show-selection-always a selected row is
  // drawn as any other.
  host.SetFocus();
  {
    wtest::Canvas canvas(400, 300, RGB(1, 1, 1));
    draw(1, row1, canvas);
    EXPECT_EQ(canvas.At(row1.right - 3, row1.top + 1), RGB(10, 20, 30));
  }
  list.SetFocus();
  ASSERT_EQ(CWnd::GetFocus(), &list);
  {
    wtest::Canvas canvas(400, 300, RGB(1, 1, 1));
    draw(1, row1, canvas);
    draw(2, row2, canvas);
    EXPECT_EQ(canvas.At(row1.right - 3, row1.top + 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.At(row2.right - 3, row2.top + 1), RGB(10, 20, 30));
    EXPECT_EQ(canvas.dc().GetTextColor(), RGB(0, 0, 0));  // put back after the highlighted row
  }
}

TEST_F(SortedListFixture, ColoursAndStateImageWidthAreNoted) {
  EXPECT_EQ(list.GetNotedBkColor(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(list.GetNotedTextBkColor(), GetSysColor(COLOR_WINDOW));
  list.SetBkColor(RGB(200, 0, 0));
  EXPECT_EQ(list.GetNotedBkColor(), RGB(200, 0, 0));
  EXPECT_EQ(list.GetBkColor(), RGB(200, 0, 0));
  CImageList states;
  ASSERT_TRUE(states.Create(13, 11, ILC_COLOR24 | ILC_MASK, 2, 1));
  list.SetImageList(&states, LVSIL_SMALL);
  EXPECT_EQ(list.GetStateImageWidth(), 0);
  list.SetImageList(&states, LVSIL_STATE);
  EXPECT_EQ(list.GetStateImageWidth(), 13);
  list.SetImageList(nullptr, LVSIL_STATE);
  EXPECT_EQ(list.GetStateImageWidth(), 0);
  list.SetImageList(nullptr, LVSIL_SMALL);
}

TEST_F(SortedListFixture, GridLinesStopAtTheClientsRightSide) {
  CRect client;
  list.GetClientRect(&client);
  const int w = client.Width();
  ASSERT_GT(w, 120);
  list.SetColumnWidth(0, 50);
  list.SetColumnWidth(1, 50);
  list.InsertColumn(2, "Level", LVCFMT_LEFT, w - 100);  // its border is the right side itself
  list.InsertColumn(3, "More", LVCFMT_LEFT, 40);
  int xs[8] = {};
  EXPECT_EQ(list.GetGridLinePositions(xs, 8), 2);
  EXPECT_EQ(xs[0], 49);
  EXPECT_EQ(xs[1], 99);
  list.SetColumnWidth(2, w - 101);  // one pixel short of the side
  EXPECT_EQ(list.GetGridLinePositions(xs, 8), 3);
  EXPECT_EQ(xs[2], w - 2);
  list.SetGridLines(TRUE);
  EXPECT_TRUE(list.GetGridLines());
  list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

TEST(SortedHeader, ArrowPointsUpAscendingAndDownDescending) {
  CTestHost host;
  ASSERT_TRUE(host.Open(400, 260));
  SourceList list;
  ASSERT_TRUE(MakeList(list, &host));
  CSortedHeaderCtrl& header = list.GetSortedHeader();
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const CRect item(0, 0, 120, 24);
  for (BOOL ascending : {TRUE, FALSE}) {
    header.SetSortImage(0, ascending);
    wtest::Canvas canvas(130, 30, RGB(1, 1, 1));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_HEADER;
    dis.itemID = 0;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = header.m_hWnd;
    dis.hDC = canvas.dc().m_hDC;
    dis.rcItem = item;
    header.DrawItem(&dis);
    const int v = 2 * canvas.dc().GetTextExtent(" ", 1).cx;
    const int r = item.right, b = item.bottom;
    ASSERT_GT(v, 2);
    if (ascending) {
      EXPECT_EQ(canvas.At(r - 2 * v, v - 1), light);              // apex
      EXPECT_EQ(canvas.At(r - 3 * v / 2 - 1, b - v), light);     // base, right end
      EXPECT_EQ(canvas.At(r - 5 * v / 2 - 1, b - v - 1), shadow);  // left side starts
    } else {
      EXPECT_EQ(canvas.At(r - 3 * v / 2 - 1, v - 1), shadow);     // top edge, right
      EXPECT_EQ(canvas.At(r - 5 * v / 2 - 1, v - 1), shadow);     // top edge, left
      EXPECT_EQ(canvas.At(r - 3 * v / 2, v - 1), light);          // right side starts
    }
    EXPECT_EQ(canvas.At(item.left + 1, item.top + 1), face);
    EXPECT_EQ(canvas.At(125, 5), RGB(1, 1, 1));  // outside the item
  }
  // Another column is drawn without an arrow.
  wtest::Canvas canvas(130, 30, RGB(1, 1, 1));
  DRAWITEMSTRUCT dis{};
  dis.itemID = 1;
  dis.hwndItem = header.m_hWnd;
  dis.hDC = canvas.dc().m_hDC;
  dis.rcItem = item;
  header.DrawItem(&dis);
  const int v = 2 * canvas.dc().GetTextExtent(" ", 1).cx;
  EXPECT_EQ(canvas.At(item.right - 3 * v / 2 - 1, v - 1), face);
  EXPECT_EQ(canvas.At(item.right - 2 * v, v - 1), face);
}

// The columns of the text that an item's heading shows, left to right:
// the first and last column of the item's rectangle holding a dark pixel.
std::pair<int, int> TextSpan(const QImage& header, const CRect& item) {
  int first = -1, last = -1;
  for (int x = item.left + 1; x < item.right - 1; ++x)
    for (int y = item.top + 2; y < item.bottom - 2; ++y)
      if (qGray(header.pixel(x, y)) < 100) {
        if (first < 0) first = x - item.left;
        last = x - item.left;
        break;
      }
  return {first, last};
}

// The sorted column's heading is drawn in the font the header shows the
// other headings in, whatever font the list was given, and a column too
// narrow for its heading and the arrow grows to show both: a heading
// written twice is drawn as wide sorted as unsorted, and whole.
TEST(SortedHeader, TheSortedHeadingIsDrawnInTheHeadersFontAndWhole) {
  CFont large;
  ASSERT_TRUE(large.CreatePointFont(140, "DejaVu Sans"));
  struct Case {
    const char* name;
    CFont* font;  // the list's; null: the program's
    int width;    // of each column
  } cases[] = {{"the program's font", nullptr, 140}, {"the list's own font", &large, 220},
               {"a column as narrow as its heading", nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestHost host;
    ASSERT_TRUE(host.Open(600, 200));
    SourceList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(10, 10, 590, 190), &host,
                            ID_SORTED_LIST));
    if (c.font) list.SetFont(c.font);
    list.InsertColumn(0, "From Frame", LVCFMT_LEFT, 140);
    list.InsertColumn(1, "From Frame", LVCFMT_LEFT, 140);
    uitest::Drain();
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect unsorted;
    ASSERT_TRUE(header->GetItemRect(1, &unsorted));
    const std::pair<int, int> plain = TextSpan(uitest::Grab(*header), unsorted);
    ASSERT_GE(plain.first, 0) << "the heading shows";
    // As wide as the heading's text and its insets, without the arrow's room.
    const int width = c.width ? c.width : plain.second + plain.first + 2;
    list.SetColumnWidth(0, width);
    list.SortByColumn(0, TRUE);
    uitest::Drain();
    CRect sorted;
    ASSERT_TRUE(header->GetItemRect(0, &sorted));
    EXPECT_GE(list.GetColumnWidth(0), width);
    if (c.width) {
      EXPECT_EQ(list.GetColumnWidth(0), width) << "a column wide enough keeps its width";
    }
    const std::pair<int, int> drawn = TextSpan(uitest::Grab(*header), sorted);
    EXPECT_NEAR(drawn.second - drawn.first, plain.second - plain.first, 1) << "the heading's text as wide as unsorted";
    list.DestroyWindow();
  }
}
