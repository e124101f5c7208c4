// The grid kit: joined blocks drawn by their origin, locked columns, a
// virtual data source asked only for what is on screen, the kit's own
// editor, pop-up menus per section and sizing by dragging a border.
#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/testing/TestEnv.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UGArea.h"
#include "platform/ui/UGCell.h"
#include "platform/ui/UGCtrl.h"
#include "platform/ui/UGDataSource.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

constexpr COLORREF kOrigin = RGB(255, 0, 0);
constexpr COLORREF kMember = RGB(0, 0, 255);
constexpr COLORREF kAlone = RGB(0, 200, 0);

// Rows in pairs (an item's two rows), two locked columns (name, icon) and
// one level of n columns whose cells join as the logical grids join them:
// not expanded, expanded with the physical index hidden, expanded.
class PairSource : public CUGDataSource {
 public:
  enum Layout { kNotExpanded, kExpandedHidden, kExpanded };
  PairSource(long items, int levelCols, Layout layout) : m_items(items), m_n(levelCols), m_layout(layout) {}

  long GetNumRows() override { return 2 * m_items; }
  int GetNumCols() override { return 2 + m_n; }
  int GetCell(int col, long row, CUGCell* cell) override {
    asked.insert(row);
    ++calls;
    if (row >= GetNumRows()) return 1;
    if (arrowsOf && col < 0 && row >= 0) {
      // The side heading as the logical grids show it: the item's number
      // over its two rows, the current item's with the arrow.
      if (row % 2) {
        cell->SetJoinInfo(FALSE, 0, -1);
        return 0;
      }
      cell->SetJoinInfo(TRUE, 0, 1);
      CString number;
      number.Format("%ld", row / 2 + 1);
      cell->SetText(number);
      if (arrowsOf->GetCurrentRow() / 2 == row / 2) cell->SetCellType(UGCT_ARROW);
      return 0;
    }
    if (row < 0 || col < 0) {
      cell->SetText(row < 0 ? "Head" : "");
      return 0;
    }
    const bool top = row % 2 == 0;
    if (col < 2) {
      // Name and icon: one block over both rows.
      if (top) cell->SetJoinInfo(TRUE, 0, 1);
      else cell->SetJoinInfo(FALSE, 0, -1);
      cell->SetBackColor(top ? kOrigin : kMember);
      cell->SetText(top ? "Name" : "");
      return 0;
    }
    const int n = col - 2;
    if (top) {
      if (n == 0) cell->SetJoinInfo(TRUE, m_n - 1, m_layout == kExpanded ? 0 : 1);
      else cell->SetJoinInfo(FALSE, -n, 0);
      cell->SetBackColor(n == 0 ? kOrigin : kMember);
      return 0;
    }
    switch (m_layout) {
      case kNotExpanded: cell->SetJoinInfo(FALSE, 0, -1); cell->SetBackColor(kMember); break;
      case kExpandedHidden: cell->SetJoinInfo(FALSE, -n, -1); cell->SetBackColor(kMember); break;
      case kExpanded: cell->SetBackColor(kAlone); break;
    }
    return 0;
  }
  int SetCell(int col, long row, CUGCell* cell) override {
    stored.push_back({col, row, cell->GetTextString()});
    return 0;
  }

  struct Stored {
    int col;
    long row;
    CString text;
  };
  std::set<long> asked;
  long calls = 0;
  CUGCtrl* arrowsOf = nullptr;
  std::vector<Stored> stored;

 private:
  long m_items;
  int m_n;
  Layout m_layout;
};

// A grid that writes down its notifications.
class RecordingGrid : public CUGCtrl {
 public:
  void OnSetup() override { ++setups; }
  void OnColSizing(int col, int* width) override {
    sizing.push_back({col, *width});
    *width = std::min(*width, 120);
  }
  void OnColSized(int col, int* width) override { sized.push_back({col, *width}); }
  int OnMenuStart(int col, long row, int section) override {
    menuStarts.push_back({section, {col, row}});
    EmptyMenu();
    AddMenuItem(501, "First");
    AddMenuItem(0, nullptr);
    AddMenuItem(502, "Second", TRUE);
    return TRUE;
  }
  void OnMenuCommand(int col, long row, int section, int item) override {
    commands.push_back({section, col, row, item});
  }
  int OnEditContinue(int, long, int* newcol, long* newrow) override {
    continued.push_back({*newcol, *newrow});
    return TRUE;
  }

  struct Command {
    int section, col;
    long row;
    int item;
  };
  int setups = 0;
  std::vector<std::pair<int, int>> sizing, sized;
  std::vector<std::pair<int, std::pair<int, long>>> menuStarts;
  std::vector<Command> commands;
  std::vector<std::pair<int, long>> continued;
};

class GridKit : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), "Grid",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 700, 420, 0, nullptr));
    // Focus changes (which end an edit) need the window to be active.
    m_host.SetForegroundWindow();
    uitest::Drain();
  }
  void TearDown() override {
    m_grid.DestroyWindow();
    m_host.DestroyWindow();
  }
  PairSource& Open(long items, int levelCols, PairSource::Layout layout) {
    m_ds = std::make_unique<PairSource>(items, levelCols, layout);
    Show(*m_ds);
    return *m_ds;
  }
  // The grid on the source: two heading rows, columns of 60, the first two
  // locked, joins on.
  void Show(CUGDataSource& ds) {
    EXPECT_TRUE(m_grid.CreateGrid(WS_VISIBLE, CRect(0, 0, 680, 400), &m_host, 1234));
    m_grid.SetTH_NumberRows(2);
    m_grid.SetTH_Height(40);
    m_grid.SetDefRowHeight(24);
    m_grid.SetSH_Width(40);
    m_grid.SetGridUsingDataSource(m_grid.AddDataSource(&ds));
    for (int c = 0; c < m_grid.GetNumberCols(); ++c) m_grid.SetColWidth(c, 60);
    m_grid.LockColumns(2);
    m_grid.EnableJoins(TRUE);
    uitest::Drain();
  }
  CRect Rect(int col, long row) {
    CRect rc;
    EXPECT_EQ(m_grid.GetCellRect(col, row, &rc), UG_SUCCESS) << col << "," << row;
    return rc;
  }
  QImage GridPicture() { return uitest::Grab(*m_grid.m_CUGGrid); }
  static COLORREF At(const QImage& img, CPoint p) {
    const QRgb c = img.pixel(p.x, p.y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
  }

  CWnd m_host;
  std::unique_ptr<PairSource> m_ds;
  RecordingGrid m_grid;
};

TEST_F(GridKit, JoinedBlocksAreDrawnByTheirOriginAsTheLogicalGridsJoinThem) {
  struct Case {
    const char* name;
    PairSource::Layout layout;
    // Item 1 (rows 2 and 3) on the level: the block of the second row.
    bool secondRowJoined;
    bool topRowSpansBothRows;
  };
  const Case cases[] = {
      {"not expanded", PairSource::kNotExpanded, true, true},
      {"expanded, physical hidden", PairSource::kExpandedHidden, true, true},
      {"expanded", PairSource::kExpanded, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(4, 3, c.layout);
    // Name block: both rows of the item.
    EXPECT_EQ(Rect(0, 3), Rect(0, 2));
    EXPECT_EQ(Rect(0, 2).Height(), 48);
    // Level block of the top row: the three level columns.
    const CRect top = Rect(2, 2);
    EXPECT_EQ(top.Width(), 180);
    EXPECT_EQ(top.Height(), c.topRowSpansBothRows ? 48 : 24);
    EXPECT_EQ(Rect(4, 2), top);
    for (int col = 2; col < 5; ++col) {
      if (c.secondRowJoined) EXPECT_EQ(Rect(col, 3), top) << col;
      else EXPECT_EQ(Rect(col, 3).Width(), 60) << col;
    }
    int oc = 4;
    long orow = 3;
    m_grid.GetJoinStartCell(&oc, &orow);
    EXPECT_EQ(oc, c.secondRowJoined ? 2 : 4);
    EXPECT_EQ(orow, c.secondRowJoined ? 2 : 3);

    // The picture: every member shows the origin's colour, lone cells their own.
    const QImage img = GridPicture();
    for (int col = 2; col < 5; ++col) {
      const int x = 120 + 60 * (col - 2) + 30;
      EXPECT_EQ(At(img, CPoint(x, 2 * 24 + 12)), kOrigin) << col;
      EXPECT_EQ(At(img, CPoint(x, 3 * 24 + 12)), c.secondRowJoined ? kOrigin : kAlone) << col;
    }
    EXPECT_EQ(At(img, CPoint(30, 3 * 24 + 12)), kOrigin);
    uitest::Screenshot(*m_grid.m_CUGGrid,
                       testenv::ArtifactPath(std::string("grid-kit-joins-") + std::to_string(c.layout) + ".png").c_str());
    m_grid.DestroyWindow();
  }
}

TEST_F(GridKit, LockedColumnsStayWhileTheOthersScroll) {
  Open(10, 20, PairSource::kExpanded);
  const CRect name = Rect(0, 0);
  const CRect icon = Rect(1, 0);
  EXPECT_EQ(Rect(2, 1).left, 120);
  m_grid.SetLeftCol(10);
  uitest::Drain();
  EXPECT_EQ(m_grid.GetLeftCol(), 10);
  EXPECT_EQ(Rect(0, 0), name);
  EXPECT_EQ(Rect(1, 0), icon);
  EXPECT_EQ(Rect(10, 1).left, 120);
  EXPECT_LT(Rect(9, 1).right, 121);
  // The name column still shows; the level column 10 now follows the icon.
  const QImage img = GridPicture();
  EXPECT_EQ(At(img, CPoint(30, 12)), kOrigin);
  EXPECT_EQ(At(img, CPoint(150, 36)), kAlone);
  // A cell right of the view brings its column into view when it becomes current.
  m_grid.GotoCell(21, 1);
  EXPECT_GT(m_grid.GetLeftCol(), 10);
  const CRect last = Rect(21, 1);
  CRect area;
  m_grid.m_CUGGrid->GetClientRect(&area);
  EXPECT_LE(last.right, area.right);
  EXPECT_EQ(Rect(0, 0), name);
}

TEST_F(GridKit, AVirtualSourceIsAskedOnlyForTheCellsOnScreen) {
  PairSource& ds = Open(16383, 64, PairSource::kNotExpanded);
  for (long top : {0L, 20000L, 32766L}) {
    m_grid.SetTopRow(top);
    ds.asked.clear();
    ds.calls = 0;
    GridPicture();
    uitest::Grab(*m_grid.m_CUGSideHdg);
    const long first = m_grid.GetTopRow();
    const long last = m_grid.GetBottomRow();
    EXPECT_LE(last - first, 20);
    for (long row : ds.asked) {
      // A block begins at most one row above the view.
      EXPECT_TRUE(row >= first - 1 && row <= last) << row << " with rows " << first << "-" << last;
    }
    EXPECT_LT(ds.calls, 3000);
  }
  EXPECT_EQ(m_grid.GetBottomRow(), 32765);
}

TEST_F(GridKit, TheKitsEditorStoresAndGoesOnInTheNextBlock) {
  PairSource& ds = Open(5, 3, PairSource::kExpanded);
  // Row 3 of column 3 is a lone cell; Enter goes on below (row 4 is the
  // origin of the next item's level block).
  const CRect rc = Rect(3, 3);
  uitest::ClickAt(m_grid.m_CUGGrid, rc.CenterPoint());
  EXPECT_EQ(m_grid.GetCurrentCol(), 3);
  EXPECT_EQ(m_grid.GetCurrentRow(), 3);
  uitest::Key(m_grid.m_CUGGrid, VK_F2);
  ASSERT_TRUE(m_grid.IsEditing());
  uitest::Type(m_grid.GetEditClass(), "17");
  uitest::Key(m_grid.GetEditClass(), VK_RETURN);
  uitest::Drain();
  ASSERT_EQ(ds.stored.size(), 1u);
  EXPECT_EQ(ds.stored[0].col, 3);
  EXPECT_EQ(ds.stored[0].row, 3);
  EXPECT_STREQ(ds.stored[0].text, "17");
  ASSERT_EQ(m_grid.continued.size(), 1u);
  EXPECT_EQ(m_grid.continued[0], std::make_pair(3, 4L));
  // The next block's origin is edited now; Esc stores nothing.
  EXPECT_TRUE(m_grid.IsEditing());
  EXPECT_EQ(m_grid.GetCurrentCol(), 2);
  EXPECT_EQ(m_grid.GetCurrentRow(), 4);
  uitest::Type(m_grid.GetEditClass(), "9");
  uitest::Key(m_grid.GetEditClass(), VK_ESCAPE);
  uitest::Drain();
  EXPECT_FALSE(m_grid.IsEditing());
  EXPECT_EQ(ds.stored.size(), 1u);
  // Typing on a current cell starts the edit with that character.
  uitest::Type(m_grid.m_CUGGrid, "x");
  ASSERT_TRUE(m_grid.IsEditing());
  EXPECT_STREQ(uitest::Text(m_grid.GetEditClass()), "x");
}

TEST_F(GridKit, ArrowKeysStepOverJoinedBlocks) {
  Open(5, 3, PairSource::kNotExpanded);
  m_grid.GotoCell(0, 0);
  m_grid.m_CUGGrid->SetFocus();
  uitest::Key(m_grid.m_CUGGrid, VK_DOWN);
  EXPECT_EQ(m_grid.GetCurrentRow(), 2);
  uitest::Key(m_grid.m_CUGGrid, VK_RIGHT);
  uitest::Key(m_grid.m_CUGGrid, VK_RIGHT);
  EXPECT_EQ(m_grid.GetCurrentCol(), 2);
  uitest::Key(m_grid.m_CUGGrid, VK_RIGHT);
  EXPECT_EQ(m_grid.GetCurrentCol(), 2);
  uitest::Key(m_grid.m_CUGGrid, VK_UP);
  EXPECT_EQ(m_grid.GetCurrentRow(), 0);
}

// What an area is asked to repaint.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget* w) : m_w(w) { w->installEventFilter(this); }
  ~PaintRecorder() override { m_w->removeEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == m_w && e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }

 private:
  QWidget* m_w;
};

TEST_F(GridKit, MovingTheCurrentRowRepaintsTheWholeSideHeadingOfTheItemsItLeavesAndReaches) {
  PairSource& ds = Open(6, 3, PairSource::kExpanded);
  ds.arrowsOf = &m_grid;
  m_grid.GotoCell(2, 0);
  m_grid.RedrawAll();
  uitest::Drain();
  struct Case {
    int col;
    long row;
    long leftItem, reachedItem;
  } cases[] = {{2, 3, 0, 1}, {3, 8, 1, 4}, {0, 1, 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    PaintRecorder side(m_grid.m_CUGSideHdg->GetClientWidget());
    PaintRecorder grid(m_grid.m_CUGGrid->GetClientWidget());
    m_grid.GotoCell(c.col, c.row);
    uitest::Drain();
    for (long item : {c.leftItem, c.reachedItem}) {
      const QRect strip(0, static_cast<int>(item * 48), 40, 48);
      EXPECT_EQ(side.painted.intersected(strip), QRegion(strip)) << "item " << item;
      const QRect names(0, static_cast<int>(item * 48), 120, 48);
      EXPECT_EQ(grid.painted.intersected(names), QRegion(names)) << "item " << item;
    }
  }
  uitest::Screenshot(*m_grid.m_CUGSideHdg, testenv::ArtifactPath("grid-kit-side-heading.png").c_str());
}

TEST_F(GridKit, EachSectionHasItsMenuWithTheClickedCell) {
  m_grid.EnableMenu(TRUE);
  Open(5, 3, PairSource::kExpanded);
  struct Case {
    CWnd* area;
    int col;
    long row;
    int section;
    UINT answer;
  };
  const Case cases[] = {
      {m_grid.m_CUGGrid, 3, 3, UG_GRID, 502},
      {m_grid.m_CUGTopHdg, 1, -1, UG_TOPHEADING, 501},
      {m_grid.m_CUGSideHdg, -1, 4, UG_SIDEHEADING, 0},
  };
  for (const Case& c : cases) {
    uitest::ModalScript script;
    script.Menu(c.answer);
    uitest::ClickAt(c.area, Rect(c.col, c.row).CenterPoint(), uitest::Button::Right);
  }
  ASSERT_EQ(m_grid.menuStarts.size(), 3u);
  ASSERT_EQ(m_grid.commands.size(), 2u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m_grid.menuStarts[i].first, cases[i].section);
    EXPECT_EQ(m_grid.menuStarts[i].second, std::make_pair(cases[i].col, cases[i].row));
  }
  EXPECT_EQ(m_grid.commands[0].item, 502);
  EXPECT_EQ(m_grid.commands[0].section, UG_GRID);
  EXPECT_EQ(m_grid.commands[1].item, 501);
  EXPECT_EQ(m_grid.commands[1].col, 1);
  EXPECT_EQ(m_grid.commands[1].row, -1);
  // The current cell stays where it was.
  EXPECT_EQ(m_grid.GetCurrentRow(), 0);
}

// The keyboard opens the grid's menu too: the Menu key and Shift+F10 open
// it on the current cell; F10 alone and Ctrl+Shift+F10 do not.
TEST_F(GridKit, TheMenuKeyAndShiftF10OpenTheGridsMenuOnTheCurrentCell) {
  m_grid.EnableMenu(TRUE);
  Open(5, 3, PairSource::kExpanded);
  struct Case {
    UINT vk;
    UINT mods;
    int col;
    long row;
    bool opens;
  };
  const Case cases[] = {
      {VK_APPS, 0, 3, 2, true},
      {VK_F10, MK_SHIFT, 1, 4, true},
      {VK_F10, 0, 2, 1, false},
      {VK_F10, MK_SHIFT | MK_CONTROL, 2, 1, false},
  };
  for (const Case& c : cases) {
    m_grid.GotoCell(c.col, c.row);
    m_grid.m_CUGGrid->SetFocus();
    m_grid.menuStarts.clear();
    m_grid.commands.clear();
    {
      uitest::ModalScript script;
      if (c.opens) script.Menu(502);
      uitest::Key(m_grid.m_CUGGrid, c.vk, c.mods);
    }
    if (!c.opens) {
      EXPECT_TRUE(m_grid.menuStarts.empty()) << "key " << c.vk << " with " << c.mods;
      continue;
    }
    ASSERT_EQ(m_grid.menuStarts.size(), 1u) << "key " << c.vk;
    EXPECT_EQ(m_grid.menuStarts[0].first, UG_GRID);
    EXPECT_EQ(m_grid.menuStarts[0].second, std::make_pair(c.col, c.row));
    ASSERT_EQ(m_grid.commands.size(), 1u);
    EXPECT_EQ(m_grid.commands[0].item, 502);
    EXPECT_EQ(m_grid.commands[0].col, c.col);
    EXPECT_EQ(m_grid.commands[0].row, c.row);
  }
}

TEST_F(GridKit, DraggingAColumnBorderSizesTheColumnWithinTheOwnersLimits) {
  Open(5, 3, PairSource::kExpanded);
  EXPECT_EQ(m_grid.setups, 1);
  const CRect head = Rect(2, -1);
  uitest::Drag(m_grid.m_CUGTopHdg, CPoint(head.right - 1, head.CenterPoint().y), m_grid.m_CUGTopHdg,
               CPoint(head.right + 100, head.CenterPoint().y), 5);
  ASSERT_FALSE(m_grid.sizing.empty());
  EXPECT_EQ(m_grid.sizing.front().first, 2);
  EXPECT_EQ(m_grid.GetColWidth(2), 120);
  ASSERT_EQ(m_grid.sized.size(), 1u);
  EXPECT_EQ(m_grid.sized[0], std::make_pair(2, 120));
  // The top heading's lower border sizes the heading.
  uitest::Drag(m_grid.m_CUGTopHdg, CPoint(head.CenterPoint().x, 39), m_grid.m_CUGTopHdg,
               CPoint(head.CenterPoint().x, 69), 3);
  EXPECT_EQ(m_grid.GetTH_Height(), 70);
}

// Two heading rows as the logical grids head their levels: the name and
// icon columns under one heading, and one heading joined across every level
// column over a row of the columns' own.
class LevelHeadingSource : public CUGDataSource {
 public:
  explicit LevelHeadingSource(int levelCols) : m_n(levelCols) {}
  long GetNumRows() override { return 4; }
  int GetNumCols() override { return 2 + m_n; }
  int GetCell(int col, long row, CUGCell* cell) override {
    if (row == -2 && col >= 0) {
      if (col == 0) {
        cell->SetJoinInfo(TRUE, 1, 0);
        cell->SetText("Items");
      } else if (col == 1) {
        cell->SetJoinInfo(FALSE, -1, 0);
      } else if (col == 2) {
        cell->SetJoinInfo(TRUE, m_n - 1, 0);
        cell->SetText("Level\\Physical Inputs");
      } else {
        cell->SetJoinInfo(FALSE, 2 - col, 0);
      }
    }
    return 0;
  }

 private:
  int m_n;
};

// The first and last column of the band that hold a dark pixel (-1 when none).
std::pair<int, int> DarkColumns(const QImage& img, int top, int bottom, int left, int right) {
  int first = -1, last = -1;
  for (int x = std::max(0, left); x < std::min(img.width(), right); ++x)
    for (int y = std::max(0, top); y < std::min(img.height(), bottom); ++y)
      if (qGray(img.pixel(x, y)) < 100) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// A heading joined across more columns than the grid shows is drawn in the
// part in sight, whole, however far the columns are scrolled; one that is
// in sight whole stays centred over its columns.
TEST_F(GridKit, AHeadingJoinedPastTheViewShowsItsTextInTheVisiblePart) {
  struct Case {
    int levelCols;
    int leftCol;
  } cases[] = {{20, 2}, {20, 9}, {20, 30}, {4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levelCols << " columns from " << c.leftCol);
    LevelHeadingSource ds(c.levelCols);
    Show(ds);
    m_grid.SetLeftCol(c.leftCol);
    uitest::Drain();
    CRect heading;
    m_grid.m_CUGTopHdg->GetClientRect(&heading);
    const QImage img = uitest::Grab(*m_grid.m_CUGTopHdg);
    // The first heading row; the level columns start after the locked two.
    const int locked = 120;
    const std::pair<int, int> text = DarkColumns(img, 2, 18, locked + 1, heading.right - 1);
    ASSERT_GE(text.first, 0) << "the level heading's text is in sight";
    EXPECT_GT(text.first, locked + 2);
    EXPECT_LT(text.second, heading.right - 2);
    const int end = locked + 60 * (c.levelCols - (m_grid.GetLeftCol() - 2));
    const int shown = std::min<int>(heading.right, end);
    EXPECT_NEAR((text.first + text.second) / 2, (locked + shown) / 2, 3) << "centred in the part in sight";
    uitest::Screenshot(*m_grid.m_CUGTopHdg,
                       testenv::ArtifactPath("grid-kit-level-heading-" + std::to_string(c.levelCols) + "-" +
                                             std::to_string(c.leftCol) + ".png")
                           .c_str());
    m_grid.DestroyWindow();
  }
}

}  // namespace
