/*
 * Opens the text and icon drop lists the way a grid cell would and checks what each way of closing
 * leaves behind. The fixture points a list at a recording grid and at its own column and row
 * variables; Drop creates the window, items are added, and Show gives it the focus. A choice goes
 * to the grid, which decides by its answer whether the cell text is written, and sets column and
 * row to -1. Losing the focus without a choice sets them to -2 instead. Only an armed list closes
 * when it loses the focus.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/widgets/NX_DropListGrid.h"
#include "editor/widgets/NX_IconListBox.h"
#include "editor/widgets/NX_ListBox.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "editor/widgets/tests/WidgetsTestUtil.h"
#include "platform/ui/Icons.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

// A grid that records what the drop lists tell it.
class FakeGrid : public CNX_DropListGrid {
 public:
  struct Notice {
    long type;
    int col;
    long row;
    long msg;
    long param;
  };
  explicit FakeGrid(CWnd* area) : m_area(area) {}
  int OnCellTypeNotify(long nTypeID, int nCol, long nRow, long nMsg, long nParam) override {
    m_notices.push_back(Notice{nTypeID, nCol, nRow, nMsg, nParam});
    // A non-zero answer lets the list go on to write the cell text; 0 makes it leave the cell
    // alone.
    return m_answer;
  }
  void SetCellText(int, long, LPCSTR lpszText) override { m_cellText = lpszText; }
  // The tests that make a choice expect the focus to return to this window after the list has
  // closed.
  CWnd* GetCellArea() override { return m_area; }

  int m_answer = 1;
  std::vector<Notice> m_notices;
  // Starts with a text that no list item has, so an unwanted write to the cell shows up.
  CString m_cellText = "before";
  CWnd* m_area;
};

template <class List>
class DropListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.Open(300, 300));
    // The list gets the addresses of the column and row, so its results appear in m_col and m_row
    // and can still be read after its window is gone.
    m_list.m_pGrid = &m_grid;
    m_list.m_pCol = &m_col;
    m_list.m_pRow = &m_row;
    m_list.m_nCellTypeID = 42;
  }

  // What the cell type does when the cell's button is pressed.
  void Drop(DWORD extraStyle = 0) {
    // A failed ASSERT in a helper returns only from the helper. The test itself would carry on
    // without a window.
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | extraStyle,
                              CRect(10, 10, 160, 200), &m_host, 1));
  }
  void Show() {
    m_list.ShowWindow(SW_SHOW);
    m_list.SetFocus();
    uitest::Drain();
  }
  CPoint ItemCentre(int index) {
    CRect rc;
    m_list.GetItemRect(index, &rc);
    return rc.CenterPoint();
  }

  CTestHost m_host;
  FakeGrid m_grid{&m_host};
  List m_list;
  int m_col = 3;
  long m_row = 7;
};

class TextDropList : public DropListFixture<CNX_ListBox> {
 protected:
  void Fill() {
    Drop();
    for (const char* s : {"Red", "Green", "Blue"}) m_list.AddString(s);
    Show();
    // Arming comes after Show, so the focus changes made while opening can't close the list. Tests
    // that need an unarmed list call Drop and Show themselves.
    EXPECT_EQ(m_list.SendMessage(CNX_DropListBase::WM_ARMCLOSE), 1);
  }
};

TEST_F(TextDropList, ClickOnAnItemWritesTheCellAndCloses) {
  Fill();
  EXPECT_TRUE(m_list.IsActive());
  EXPECT_TRUE(m_list.IsArmed());
  uitest::ClickAt(&m_list, ItemCentre(1));
  uitest::Drain();
  ASSERT_EQ(m_grid.m_notices.size(), 1u);
  const FakeGrid::Notice& n = m_grid.m_notices[0];
  EXPECT_EQ(n.type, 42);
  EXPECT_EQ(n.col, 3);
  EXPECT_EQ(n.row, 7);
  EXPECT_EQ(n.msg, 101);
  // The parameter is the position of the chosen item: 1 is the second string added, "Green", which
  // is also the text written to the cell.
  EXPECT_EQ(n.param, 1);
  EXPECT_EQ(m_grid.m_cellText, CString("Green"));
  EXPECT_EQ(m_col, -1);
  EXPECT_EQ(m_row, -1);
  EXPECT_FALSE(m_list.IsWindowCreated());
  EXPECT_EQ(CWnd::GetFocus(), &m_host);
}

TEST_F(TextDropList, GridThatAnswersZeroKeepsTheCellButTheListStillCloses) {
  m_grid.m_answer = 0;
  Fill();
  m_list.SetCurSel(2);
  uitest::Key(&m_list, VK_RETURN);
  uitest::Drain();
  ASSERT_EQ(m_grid.m_notices.size(), 1u);
  EXPECT_EQ(m_grid.m_notices[0].param, 2);
  EXPECT_EQ(m_grid.m_cellText, CString("before"));
  EXPECT_EQ(m_col, -1);
  EXPECT_EQ(m_row, -1);
  EXPECT_FALSE(m_list.IsWindowCreated());
  EXPECT_EQ(CWnd::GetFocus(), &m_host);
}

TEST_F(TextDropList, EscapeClosesWithoutTellingTheGrid) {
  Fill();
  // With an item selected, the missing notice is due to Escape and not to having nothing to
  // report.
  m_list.SetCurSel(1);
  uitest::Key(&m_list, VK_ESCAPE);
  uitest::Drain();
  EXPECT_TRUE(m_grid.m_notices.empty());
  EXPECT_FALSE(m_list.IsWindowCreated());
  EXPECT_EQ(m_grid.m_cellText, CString("before"));
}

TEST_F(TextDropList, EnterWithoutSelectionClosesWithoutTellingTheGrid) {
  Fill();
  m_list.SetCurSel(-1);
  uitest::Key(&m_list, VK_RETURN);
  uitest::Drain();
  EXPECT_TRUE(m_grid.m_notices.empty());
  EXPECT_FALSE(m_list.IsWindowCreated());
  EXPECT_FALSE(m_list.IsActive());
}

TEST_F(TextDropList, FocusLossWithoutChoiceLeavesMinusTwo) {
  Fill();
  m_host.SetFocus();
  uitest::Drain();
  EXPECT_TRUE(m_grid.m_notices.empty());
  EXPECT_EQ(m_col, -2);
  EXPECT_EQ(m_row, -2);
  EXPECT_FALSE(m_list.IsWindowCreated());
  EXPECT_FALSE(m_list.IsActive());
  EXPECT_FALSE(m_list.IsSelectionMade());
}

TEST_F(TextDropList, UnarmedListSurvivesFocusLoss) {
  Drop();
  m_list.AddString("Only");
  Show();
  EXPECT_FALSE(m_list.IsArmed());
  m_host.SetFocus();
  uitest::Drain();
  EXPECT_TRUE(m_list.IsWindowCreated());
  // The loss of focus is marked in the column even though the unarmed list stays open, so -2 alone
  // doesn't mean that the window is gone.
  EXPECT_EQ(m_col, -2);
  // Closing clears the flag the arming set.
  m_list.ArmClose();
  m_list.CloseList();
  EXPECT_FALSE(m_list.IsWindowCreated());
  EXPECT_FALSE(m_list.IsArmed());
}

TEST_F(TextDropList, MouseActivationActivates) {
  Drop();
  // For WM_MOUSEACTIVATE, 1 is MA_ACTIVATE: the window is activated and the click is still
  // delivered.
  EXPECT_EQ(m_list.SendMessage(WM_MOUSEACTIVATE), 1);
}

// ---- icon list

class IconDropList : public DropListFixture<CNX_IconListBox> {
 protected:
  void TearDown() override {
    // The icons are destroyed before the table is reset, because the reset forgets the handles and
    // the count. A test that has already reset the table leaves a count of 0 here.
    m_list.DestroyIcons(0, m_list.GetIconCount());
    m_list.ResetIcons();
  }
};

TEST_F(IconDropList, StartsArmedAndStaysArmedAfterClosing) {
  // No arming message is sent in this test: the icon list is armed from the start, and unlike the
  // text list it stays so after closing.
  EXPECT_TRUE(m_list.IsArmed());
  Drop(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  m_list.AddIcon(wtest::MakeIcon(32, 32, RGB(255, 0, 0)));
  Show();
  m_host.SetFocus();
  uitest::Drain();
  EXPECT_FALSE(m_list.IsWindowCreated());
  EXPECT_TRUE(m_list.IsArmed());
  EXPECT_EQ(m_col, -2);
}

TEST_F(IconDropList, ThreeHundredIconsAtMost) {
  Drop(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  HICON icon = wtest::MakeIcon(32, 32, RGB(0, 0, 255));
  for (int i = 0; i < 300; ++i) ASSERT_EQ(m_list.AddIcon(icon, i == 0 ? "first" : nullptr), 1);
  // The refused icon adds no row either, so the icon count and the list's own count both stay at
  // 300.
  EXPECT_EQ(m_list.AddIcon(icon, "extra"), 0);
  EXPECT_EQ(m_list.GetIconCount(), 300);
  EXPECT_EQ(m_list.GetCount(), 300);
  CString text;
  m_list.GetText(0, text);
  EXPECT_EQ(text, CString("first"));
  m_list.GetText(1, text);
  EXPECT_EQ(text, CString(""));
  // The handles are all the same icon: forget them, destroy it once.
  m_list.ResetIcons();
  EXPECT_EQ(m_list.GetIconCount(), 0);
  EXPECT_EQ(m_list.GetIcon(0), nullptr);
  DestroyIcon(icon);
}

TEST_F(IconDropList, DestroyIconsKeepsTheTable) {
  Drop(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  for (int i = 0; i < 3; ++i) m_list.AddIcon(wtest::MakeIcon(32, 32, RGB(0, 0, 255)));
  // Out-of-range bounds are clipped; slots 1 and 2 are destroyed.
  m_list.DestroyIcons(1, 99);
  EXPECT_EQ(m_list.GetIconCount(), 3);
  m_list.DestroyIcons(-5, 1);
  // The table still holds handles that have been destroyed. Emptying it here keeps TearDown from
  // destroying them again.
  m_list.ResetIcons();
}

TEST_F(IconDropList, ChoosingAnIconReportsItsPosition) {
  Drop(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  for (COLORREF c : {RGB(255, 0, 0), RGB(0, 255, 0)}) m_list.AddIcon(wtest::MakeIcon(32, 32, c));
  Show();
  uitest::ClickAt(&m_list, ItemCentre(1));
  uitest::Drain();
  ASSERT_EQ(m_grid.m_notices.size(), 1u);
  EXPECT_EQ(m_grid.m_notices[0].param, 1);
  EXPECT_EQ(m_grid.m_cellText, CString(""));
  EXPECT_EQ(m_col, -1);
}

TEST_F(IconDropList, ItemsAreFiftyWideAndIconHighPlusFour) {
  Drop(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  MEASUREITEMSTRUCT mis{};
  m_list.MeasureItem(&mis);
  EXPECT_EQ(mis.itemWidth, 50u);
  // The height is the icon's 32 plus 4. With text shown, one line of the font is added, so a line
  // of 16 would give 52.
  EXPECT_EQ(mis.itemHeight, 36u);
  EXPECT_EQ(m_list.GetItemHeightPixels(), 36);
  m_list.SetShowText(TRUE);
  m_list.MeasureItem(&mis);
  TEXTMETRIC tm{};
  CClientDC dc(&m_list);
  dc.GetTextMetrics(&tm);
  EXPECT_EQ(static_cast<LONG>(mis.itemHeight), 36 + tm.tmHeight + tm.tmExternalLeading);
}

TEST_F(IconDropList, DrawingFillsFramesAndCentresTheIcon) {
  Drop(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  m_list.AddIcon(wtest::MakeIcon(32, 32, RGB(255, 0, 0)));
  struct Case {
    UINT action;
    UINT state;
    COLORREF fill;
  };
  const Case cases[] = {{ODA_DRAWENTIRE, 0, GetSysColor(COLOR_WINDOW)},
                        {ODA_SELECT, ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHT)}};
  for (const Case& c : cases) {
    wtest::Canvas canvas(60, 50, RGB(1, 2, 3));
    DRAWITEMSTRUCT dis{};
    dis.itemID = 0;
    dis.itemAction = c.action;
    dis.itemState = c.state;
    dis.hDC = canvas.dc().m_hDC;
    dis.rcItem = CRect(0, 0, 50, 40);
    m_list.DrawItem(&dis);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 0));
    // The right and bottom of a rectangle are exclusive, so the last framed pixel of a 50 by 40
    // item is (49, 39).
    EXPECT_EQ(canvas.At(49, 39), RGB(0, 0, 0));
    // This point lies inside the frame and left of the icon, which starts at (50 - 32) / 2 = 9, so
    // it shows the fill alone.
    EXPECT_EQ(canvas.At(2, 20), c.fill);
    // The icon spans x 9 to 40 and y 2 to 33.
    EXPECT_EQ(canvas.At(9, 2), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(40, 33), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(8, 2), c.fill);
    EXPECT_EQ(canvas.At(41, 34), c.fill);
    EXPECT_EQ(canvas.At(55, 20), RGB(1, 2, 3));
  }
  wtest::Canvas untouched(60, 50, RGB(1, 2, 3));
  // The zeroed record names item 0, which exists, so the focus action is what leaves the canvas
  // untouched.
  DRAWITEMSTRUCT focusOnly{};
  focusOnly.itemAction = ODA_FOCUS;
  focusOnly.hDC = untouched.dc().m_hDC;
  focusOnly.rcItem = CRect(0, 0, 50, 40);
  m_list.DrawItem(&focusOnly);
  EXPECT_TRUE(untouched.Untouched());
}

}  // namespace
